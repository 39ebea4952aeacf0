// The whole program driven headless by long seeded streams of random keys,
// weighted toward the menus, the dialogs, the file browser and the editor,
// on a temporary directory tree that is all the DOS world there is (drive C:
// is mounted on it, D: on a folder in it; the printer is the fake one). Each
// stream ends with keys that leave whatever is open and choose eXit; after it
// the program must have returned by itself, the screen must be sound, and no
// file outside the tree may have changed.
//
// SKELVN_RANDOM_STREAMS=n runs n streams (default 40), SKELVN_RANDOM_KEYS=k
// makes each k keys long (default 2000), SKELVN_RANDOM_SEED=s runs the one
// stream of that seed (the seed a failure names).
#include "app/Skelvane.h"
#include "editor/EditorShell.h"
#include "platform/dos/Dos.h"
#include "platform/print/Printer.h"
#include "platform/screen/Headless.h"
#include "platform/screen/Video.h"
#include "puzzle/SetupBlock.h"
#include "support/HostFiles.h"
#include "support/ProgramRun.h"
#include "ui/Windows.h"
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <unistd.h>
#include <vector>

extern "C" __attribute__((weak)) void __sanitizer_set_death_callback(void (*callback)());

namespace {

namespace fs = std::filesystem;

// ---- The seed of the stream being run, named when the process dies ------------
char SeedText[64] = "";

void SayFailingSeed() {
    const char* lead = "\nrandom keys: the stream that failed has seed ";
    // Only write(2) is safe here; what it cannot write is lost.
    if (write(2, lead, strlen(lead)) < 0 || write(2, SeedText, strlen(SeedText)) < 0) return;
    if (write(2, " (replay with SKELVN_RANDOM_SEED)\n", 34) < 0) return;
}

void OnFatalSignal(int signal) {
    if (signal == SIGALRM) {
        const char* text = "\nrandom keys: the stream did not end in time (a hang)";
        ssize_t ignored = write(2, text, strlen(text));
        (void)ignored;
    }
    SayFailingSeed();
    std::signal(signal, SIG_DFL);
    raise(signal == SIGALRM ? SIGABRT : signal);
}

long EnvNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

// ---- The keys -------------------------------------------------------------------
// One token of the stream is one key of the script (or one wait).
using Tokens = std::vector<std::string>;

struct KeyGroup {
    int Weight;
    std::vector<const char*> Keys; // one is chosen; a string of several keys is a macro
};

const std::vector<KeyGroup>& Groups() {
    static const std::vector<KeyGroup> groups = {
        // The main menu's letters (eXit rare: it ends the run, which then starts anew).
        {14, {"q", "c", "e", "m", "p", "f", "s", "i", "Q", "C", "E", "M"}},
        {1, {"x"}},
        // Moving about menus, lists, the browser and the editor.
        {22, {"<Up>",        "<Down>",      "<Left>",       "<Right>",     "<Enter>",
              "<Enter>",     "<Esc>",       "<Esc>",        "<Home>",      "<End>",
              "<PgUp>",      "<PgDn>",      "<Tab>",        "<Space>",     "<Ctrl-PgUp>",
              "<Ctrl-PgDn>", "<Ctrl-Left>", "<Ctrl-Right>", "<Ctrl-Home>", "<Ctrl-End>"}},
        // Answers to questions.
        {10, {"y", "n", "Y", "N", "a", "o", "A", "O", "1", "2", "3", "0", "9"}},
        // Function and Alt keys: hot keys, the editor's commands, the eraser.
        {10, {"<F1>",    "<F2>",     "<F3>",     "<F4>",     "<F5>",     "<F6>",    "<F9>",
              "<F10>",   "<Alt-F1>", "<Alt-F2>", "<Alt-F3>", "<Alt-F4>", "<Alt-E>", "<Alt-D>",
              "<Alt-T>", "<Alt-C>",  "<Alt-B>",  "<Alt-F>",  "<Ins>",    "<Del>",   "<BS>"}},
        // The editor's control keys, alone and in their pairs.
        {8, {"<Ctrl-Y>",  "<Ctrl-T>",  "<Ctrl-L>",         "<Ctrl-N>",         "<Ctrl-V>",
             "<Ctrl-Z>",  "<Ctrl-C>",  "<Ctrl-K><Ctrl-B>", "<Ctrl-K><Ctrl-K>", "<Ctrl-K>c",
             "<Ctrl-K>v", "<Ctrl-K>y", "<Ctrl-K>h",        "<Ctrl-K>r",        "<Ctrl-K>w",
             "<Ctrl-K>p", "<Ctrl-K>1", "<Ctrl-Q>1",        "<Ctrl-Q>f",        "<Ctrl-Q>a",
             "<Ctrl-Q>y", "<Ctrl-Q>c", "<Ctrl-Q>r",        "<Ctrl-Q>b"}},
        // Typed text: names inside the tree, masks, numbers, plain words.
        {8, {"QUOTES.DAT", "SK.PRN",     "SUB\\",   "..",         "D:",  "C:\\",  "*.DAT",
             "OUT.TXT",    "SUB\\A.TXT", "NEW.TXT", "D:LIST.TXT", "25",  "70",    "10",
             "the",        "Well done",  "\\",      "/",          "*.*", "QUOTE", "zz"}},
        // Waits, so that a question that throws typed-ahead keys away sees the next one.
        {16, {"<Wait 1>", "<Wait 1>", "<Wait 2>", "<Wait 30>"}},
        // Roads deep into the program.
        {4,
         {"q<Wait 1><Enter><Wait 1>1<Enter><Wait 1>", "c<Wait 1><Right><Left><Enter><Wait 1>",
          "m<Wait 20>y<Wait 1>", "f<Wait 1>OUT.TXT<Enter><Wait 1>o<Wait 1>y<Wait 1>",
          "p<Wait 1><Enter><Wait 1>", "e<Wait 1>", "s<Wait 1><Down><Enter><Wait 1>",
          "q<Wait 1><Ctrl-Y><Enter><Wait 1>", "<Alt-F1><Wait 1>"}},
    };
    return groups;
}

// Splits a script piece into its tokens (a named key or a single character).
void AddPiece(const std::string& piece, Tokens& tokens) {
    for (size_t i = 0; i < piece.size();) {
        if (piece[i] == '<') {
            size_t end = piece.find('>', i);
            tokens.push_back(piece.substr(i, end - i + 1));
            i = end + 1;
        } else {
            tokens.push_back(piece.substr(i, 1));
            i++;
        }
    }
}

Tokens RandomStream(uint64_t seed, long keys) {
    std::mt19937_64 random(seed);
    int total = 0;
    for (const KeyGroup& g : Groups())
        total += g.Weight;
    Tokens tokens;
    while (static_cast<long>(tokens.size()) < keys) {
        int pick = static_cast<int>(random() % static_cast<uint64_t>(total));
        for (const KeyGroup& g : Groups()) {
            if (pick < g.Weight) {
                AddPiece(g.Keys[random() % g.Keys.size()], tokens);
                break;
            }
            pick -= g.Weight;
        }
    }
    return tokens;
}

// Keys that leave whatever is open and choose eXit: Esc for dialogs, menus,
// notices and the browser; x for the menu bar; F10, "no" to saving and "yes"
// to leaving for the editor; End and Enter, which end a typed line and, on
// the menu bar, choose its last item, eXit.
std::string ClosingKeys() {
    std::string keys;
    for (int round = 0; round < 10; round++) {
        for (int i = 0; i < 6; i++)
            keys += "<Esc><Wait 1>";
        keys += "x<Wait 1><F10><Wait 1>N<Wait 1>Y<Wait 1><End><Wait 1><Enter><Wait 1>";
    }
    return keys;
}

std::string Join(const Tokens& tokens, size_t from) {
    std::string all;
    for (size_t i = from; i < tokens.size(); i++)
        all += tokens[i];
    return all;
}

// ---- The world outside the tree -------------------------------------------------------
// Every file below a directory with its size, time and bytes.
std::map<std::string, std::string> Snapshot(const std::vector<std::string>& roots) {
    std::map<std::string, std::string> files;
    for (const std::string& root : roots) {
        std::error_code ec;
        if (fs::is_regular_file(root, ec)) {
            files[root] = std::to_string(fs::last_write_time(root, ec).time_since_epoch().count()) +
                          ":" + std::to_string(std::hash<std::string>()(ReadHostFile(root)));
            continue;
        }
        for (auto it = fs::recursive_directory_iterator(root, ec);
             it != fs::recursive_directory_iterator(); it.increment(ec)) {
            std::string path = it->path().string();
            if (!it->is_regular_file()) {
                files[path] = "entry";
                continue;
            }
            files[path] = std::to_string(fs::file_size(path, ec)) + ":" +
                          std::to_string(it->last_write_time(ec).time_since_epoch().count()) + ":" +
                          std::to_string(std::hash<std::string>()(ReadHostFile(path)));
        }
    }
    return files;
}

class RandomKeys : public ::testing::Test {
  protected:
    std::string Base;    // holds the tree and the outside directory
    std::string Tree;    // drive C:
    std::string Outside; // the host working directory: must stay as it was
    std::string OldCwd, OldPath;
    SetupRecord SavedBlock = SetupBlock;
    CopyrightRecord SavedNotice = CopyrightNotice;

    void SetUp() override {
        char pattern[] = "/tmp/skelvn-random-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        Base = pattern;
        Outside = Base + "/outside";
        fs::create_directories(Outside + "/inner");
        std::ofstream(Outside + "/QUOTES.DAT") << "outside\r\n\r\n";
        std::ofstream(Outside + "/inner/KEEP.TXT") << "keep";
        OldCwd = fs::current_path().string();
        fs::current_path(Outside);
        OldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(SayFailingSeed);
        for (int s : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGALRM})
            std::signal(s, OnFatalSignal);
        std::signal(SIGXFSZ, SIG_IGN);
    }

    void TearDown() override {
        alarm(0);
        std::signal(SIGALRM, SIG_DFL);
        fs::current_path(OldCwd);
        setenv("PATH", OldPath.c_str(), 1);
        ReleaseProgramState();
        EditorRelease(Editor);
        SetupBlock = SavedBlock;
        CopyrightNotice = SavedNotice;
        PrinterUseHost();
        DosReset();
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(Base, ec);
             it != fs::recursive_directory_iterator(); it.increment(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(Base, ec);
    }

    // A fresh tree: the sample quote and setup files, a folder with a few
    // files (D:), the help document in a folder put on the PATH.
    void MakeTree() {
        std::error_code ec;
        fs::remove_all(Tree, ec);
        Tree = Base + "/tree";
        fs::create_directories(Tree + "/SUB/DEEP");
        fs::create_directories(Tree + "/DOC");
        std::string data = std::string(SKELVN_SOURCE_DIR) + "/data/";
        fs::copy_file(data + "QUOTES.DAT", Tree + "/QUOTES.DAT");
        fs::copy_file(data + "SK.PRN", Tree + "/SK.PRN");
        fs::copy_file(data + "SKELVN.DOC", Tree + "/DOC/SKELVN.DOC");
        fs::copy_file(data + "QUOTES.DAT", Tree + "/SUB/MORE.DAT");
        std::ofstream(Tree + "/SUB/A.TXT") << "a file\r\n";
        std::ofstream(Tree + "/SUB/long file name.text") << "long\r\n";
        std::ofstream(Tree + "/SUB/DEEP/B.TXT") << "b\r\n";
        fs::permissions(Tree + "/SUB/DEEP/B.TXT", fs::perms::owner_read | fs::perms::group_read);
        DosReset();
        DosMount('C', Tree);
        DosMount('D', Tree + "/SUB");
        DosSetDrive('C');
        DosChangeDirectory("C:\\");
        setenv("PATH", (Tree + "/DOC:" + OldPath).c_str(), 1);
        const uint8_t ready[] = {0x90};
        PrinterUseFake(ready, 1);
        SetupBlock = SavedBlock;
        CopyrightNotice = SavedNotice;
    }

    // Runs the program on the script; true when it returned by itself.
    static bool RunProgram(const std::string& script) {
        HeadlessStart(script);
        HeadlessSetPollLimit(20000);
        try {
            return RunStartedProgram();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the program threw: " << e.what() << "\nthe screen:\n" << ScreenDump();
            return false;
        }
    }

    // One stream: the random keys (the program started again whenever they
    // choose eXit), then the closing keys, which must end the program.
    void RunStream(uint64_t seed, long keys) {
        snprintf(SeedText, sizeof SeedText, "%llu", static_cast<unsigned long long>(seed));
        SCOPED_TRACE("stream seed " + std::string(SeedText) + " (replay with SKELVN_RANDOM_SEED)");
        MakeTree();
        std::vector<std::string> watched = {Outside, fs::read_symlink("/proc/self/exe").string()};
        auto before = Snapshot(watched);
        alarm(static_cast<unsigned>(EnvNumber("SKELVN_RANDOM_SECONDS", 300)));

        // The random keys and then the closing keys, in one run of the
        // program; an eXit among the random keys starts it again on the rest.
        Tokens tokens = RandomStream(seed, keys);
        size_t closingAt = tokens.size();
        AddPiece(ClosingKeys(), tokens);
        size_t from = 0;
        int starts = 0;
        bool ended = false;
        for (;;) {
            starts++;
            if (!RunProgram(Join(tokens, from))) break; // keys used up inside the program
            // Where the keys not read begin.
            size_t left = static_cast<size_t>(HeadlessKeysLeft()), keysSeen = 0;
            size_t next = tokens.size();
            while (next > from && keysSeen < left) {
                next--;
                if (tokens[next].rfind("<Wait", 0) != 0) keysSeen++;
            }
            if (next >= closingAt) { // the closing keys reached eXit
                ended = true;
                break;
            }
            from = next;
            ReleaseProgramState();
            EditorRelease(Editor);
        }
        alarm(0);
        std::fprintf(stderr, "random keys: stream %s, %zu keys, the program started %d times\n",
                     SeedText, closingAt, starts);

        EXPECT_TRUE(ended) << "the closing keys did not reach eXit; the screen:\n" << ScreenDump();
        EXPECT_EQ(OpenWindowCount(), 0) << "windows left open after eXit";
        EXPECT_TRUE(CursorRow >= 1 && CursorRow <= 25 && CursorCol >= 1 && CursorCol <= 80)
            << "cursor at " << CursorRow << "," << CursorCol;
        auto after = Snapshot(watched);
        for (const auto& [path, state] : before) {
            auto it = after.find(path);
            EXPECT_TRUE(it != after.end() && it->second == state) << "changed outside: " << path;
        }
        for (const auto& [path, state] : after)
            EXPECT_TRUE(before.count(path)) << "made outside: " << path;
        EXPECT_EQ(ReadHostFile(Outside + "/QUOTES.DAT"), "outside\r\n\r\n");
        ReleaseProgramState();
        EditorRelease(Editor);
    }
};

// The streams are dealt round to four tests, which ctest runs side by side;
// a single seed asked for runs in the first.
constexpr long Shares = 4;
class RandomKeyShare : public RandomKeys, public ::testing::WithParamInterface<long> {};

TEST_P(RandomKeyShare, StreamsEndCleanlyAndTouchNothingOutsideTheTree) {
    long keys = EnvNumber("SKELVN_RANDOM_KEYS", 2000);
    const char* one = std::getenv("SKELVN_RANDOM_SEED");
    if (one && *one) {
        if (GetParam() == 0) RunStream(std::strtoull(one, nullptr, 10), keys);
        return;
    }
    long streams = EnvNumber("SKELVN_RANDOM_STREAMS", 40);
    uint64_t first = static_cast<uint64_t>(EnvNumber("SKELVN_RANDOM_FIRST", 1));
    for (long i = GetParam(); i < streams && !HasFailure(); i += Shares)
        RunStream(first + static_cast<uint64_t>(i), keys);
}

INSTANTIATE_TEST_SUITE_P(Share, RandomKeyShare, ::testing::Range(0L, Shares));

} // namespace
