// A small seeded random-mutation driver for the fuzz targets, used where
// libFuzzer is not available (the g++ build). It takes the same options and
// arguments as libFuzzer, so one command line serves both:
//   fuzz_x [-max_total_time=S] [-runs=N] [-seed=N] [-timeout=S] [-max_len=N]
//          [-dict=FILE] [-artifact_prefix=P] corpus-dirs-or-files...
// Every corpus input is run once first; then inputs are mutated from the
// corpus until the time or the run count is used up. Given only files, it
// replays them and stops. The one thing to know: a crash, a sanitizer report
// or a hang (no return within -timeout seconds) writes the input that caused
// it to <artifact_prefix>crash-<hash> and names that file and the seed.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// Runs a fuzz target in this same process, so a failing run ends the driver, and the handlers must
// save the input first. main parses the options, prepares ArtifactPath and Seed, installs the
// handlers and loads the corpus before it calls RunOne. RunOne publishes the current input through
// CurrentData and CurrentSize, which SaveCurrentInput reads whether it is entered from a signal or
// from the sanitizer's death callback. Mutator edits copies of corpus entries, and the corpus
// itself does not grow from what the runs find.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" __attribute__((weak)) void __sanitizer_set_death_callback(void (*callback)());

namespace {

using Bytes = std::vector<uint8_t>;

// The input being run, for the crash handlers (plain pointers: they run in
// signal context).
const uint8_t* CurrentData = nullptr;
size_t CurrentSize = 0;
char ArtifactPath[4096];
uint64_t Seed = 0;

void WriteText(const char* text) {
    ssize_t ignored = write(2, text, strlen(text));
    (void)ignored;
}

// Writes the current input beside the artifact prefix; signal-safe.
void SaveCurrentInput() {
    // Outside a run there is nothing to save. The same test makes a second call harmless, as when
    // an abort handler has already saved the input and the death callback follows.
    if (CurrentData == nullptr) return;
    // The file name depends on the bytes alone, so the same input found again overwrites its
    // earlier file.
    uint64_t hash = 1469598103934665603ull;
    for (size_t i = 0; i < CurrentSize; i++)
        hash = (hash ^ CurrentData[i]) * 1099511628211ull;
    size_t at = strlen(ArtifactPath);
    const char* digits = "0123456789abcdef";
    char* end = ArtifactPath + at;
    memcpy(end, "crash-", 6);
    // Hex digits go highest first: the shift is 60 for i = 0 and falls by 4 to 0 for i = 15. With
    // the six letters before them they fill 22 characters, which puts the closing zero at end[22].
    for (int i = 0; i < 16; i++)
        end[6 + i] = digits[(hash >> (60 - 4 * i)) & 15];
    end[22] = 0;
    int fd = open(ArtifactPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        ssize_t ignored = write(fd, CurrentData, CurrentSize);
        (void)ignored;
        close(fd);
    } else {
        WriteText("\nfuzz: cannot write the input that failed");
    }
    char seedText[32];
    int n = 0;
    uint64_t s = Seed;
    char rev[24];
    // The digits come out lowest first and are turned round below: 407 gives 7, 0, 4 in rev.
    // Testing after the step makes seed 0 print as one digit, and the largest 64-bit value has 20
    // digits, so both buffers hold it.
    do {
        rev[n++] = static_cast<char>('0' + s % 10);
        s /= 10;
    } while (s > 0);
    for (int i = 0; i < n; i++)
        seedText[i] = rev[n - 1 - i];
    seedText[n] = 0;
    WriteText("\nfuzz: input that failed written to ");
    WriteText(ArtifactPath);
    WriteText(" (seed ");
    WriteText(seedText);
    WriteText(")\n");
    *end = 0;
    CurrentData = nullptr;
}

void OnDeath() {
    SaveCurrentInput();
}

// After saving, the default action is restored and the signal raised again, so the process still
// ends by the signal and its caller sees a crash. A timeout exits with status 70 instead.
void OnSignal(int signal) {
    if (signal == SIGALRM) WriteText("\nfuzz: timeout, the input did not return\n");
    SaveCurrentInput();
    std::signal(signal, SIG_DFL);
    if (signal == SIGALRM) _exit(70);
    raise(signal);
}

// Seconds given to alarm for each single run, not for the whole session; 0 sets no alarm, so a
// hang would then go on.
int TimeoutSeconds = 10;

void RunOne(const Bytes& input) {
    // A private copy of exactly the input's size, so that reads past its end
    // are caught by the address sanitizer.
    auto* copy = static_cast<uint8_t*>(malloc(input.size() + 1));
    if (!input.empty()) memcpy(copy, input.data(), input.size());
    CurrentData = copy;
    CurrentSize = input.size();
    alarm(static_cast<unsigned>(TimeoutSeconds));
    // An empty input reaches the target as a null pointer with size 0, while CurrentData still
    // points at the copy, so a failure on it is saved as an empty file.
    LLVMFuzzerTestOneInput(input.empty() ? nullptr : copy, input.size());
    alarm(0);
    // Cleared before the free, so that a later failure cannot make the handlers read released
    // memory.
    CurrentData = nullptr;
    free(copy);
}

bool ReadFile(const std::string& path, Bytes& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool IsDirectory(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void ReadDirectory(const std::string& path, std::vector<Bytes>& corpus) {
    DIR* dir = opendir(path.c_str());
    if (dir == nullptr) return;
    std::vector<std::string> names;
    while (dirent* entry = readdir(dir))
        if (entry->d_name[0] != '.') names.push_back(entry->d_name);
    closedir(dir);
    // readdir gives names in no fixed order. Sorting keeps corpus indexes stable, which a seed
    // needs to pick the same inputs again.
    std::sort(names.begin(), names.end());
    for (const auto& name : names) {
        Bytes bytes;
        std::string full = path;
        full += "/";
        full += name;
        if (!IsDirectory(full) && ReadFile(full, bytes)) corpus.push_back(bytes);
    }
}

// A libFuzzer dictionary: lines of name="text" or "text" with \\, \" and \xNN.
void ReadDictionary(const std::string& path, std::vector<Bytes>& tokens) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // Anything before the first quote, such as the name, is skipped. The line kw="a\x41\""
        // gives the three bytes 61, 41 and 22 in hex.
        size_t open = line.find('"');
        if (line.empty() || line[0] == '#' || open == std::string::npos) continue;
        Bytes token;
        for (size_t i = open + 1; i < line.size() && line[i] != '"'; i++) {
            if (line[i] == '\\' && i + 1 < line.size()) {
                char next = line[++i];
                // Both hex digits must lie within the line; otherwise the x itself is stored, like
                // any other character after a backslash.
                if (next == 'x' && i + 2 < line.size()) {
                    token.push_back(
                        static_cast<uint8_t>(std::stoi(line.substr(i + 1, 2), nullptr, 16)));
                    i += 2;
                } else {
                    token.push_back(static_cast<uint8_t>(next));
                }
            } else {
                token.push_back(static_cast<uint8_t>(line[i]));
            }
        }
        if (!token.empty()) tokens.push_back(token);
    }
}

const uint8_t Interesting[] = {0,   1,   7,   8,    9,    10,  13,  26,  27,  32,
                               '"', '$', '%', '\'', '*',  '+', ',', '-', '.', '/',
                               '0', '9', ':', ';',  '\\', 'A', 'f', 127, 128, 255};

// Corpus and Tokens are borrowed and must outlive the mutator. Every choice draws from Random, so
// adding, removing or reordering draws changes what an already reported seed produces.
struct Mutator {
    std::mt19937_64 Random;
    const std::vector<Bytes>* Corpus;
    const std::vector<Bytes>* Tokens;
    size_t MaxLen;

    // Gives 0 to n - 1. Insert positions therefore ask for Below(size + 1), which also allows the
    // very end and works on an empty input.
    size_t Below(size_t n) { return n == 0 ? 0 : Random() % n; }

    void MutateOnce(Bytes& b) {
        switch (Below(9)) {
        case 0: // flip a bit
            if (!b.empty()) b[Below(b.size())] ^= static_cast<uint8_t>(1u << Below(8));
            break;
        case 1: // a random byte
            if (!b.empty()) b[Below(b.size())] = static_cast<uint8_t>(Random());
            break;
        case 2: // an interesting byte
            if (!b.empty()) b[Below(b.size())] = Interesting[Below(sizeof Interesting)];
            break;
        case 3: { // insert bytes
            size_t at = Below(b.size() + 1), n = 1 + Below(8);
            for (size_t i = 0; i < n; i++)
                b.insert(b.begin() + static_cast<long>(at),
                         Below(2) ? static_cast<uint8_t>(Random())
                                  : Interesting[Below(sizeof Interesting)]);
            break;
        }
        case 4: { // erase a range
            if (b.empty()) break;
            // The length is held to what remains after at: with 10 bytes and at = 7, n is 1 to 3,
            // so the range never passes the end.
            size_t at = Below(b.size()), n = 1 + Below(std::min<size_t>(b.size() - at, 64));
            b.erase(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + n));
            break;
        }
        case 5: { // copy a range of itself elsewhere
            if (b.empty()) break;
            size_t from = Below(b.size()), n = 1 + Below(std::min<size_t>(b.size() - from, 300));
            // Copied out first, because a vector's insert may not take a range of the vector
            // itself.
            Bytes piece(b.begin() + static_cast<long>(from),
                        b.begin() + static_cast<long>(from + n));
            b.insert(b.begin() + static_cast<long>(Below(b.size() + 1)), piece.begin(),
                     piece.end());
            break;
        }
        case 6: { // splice with another corpus input
            if (Corpus->empty()) break;
            const Bytes& other = (*Corpus)[Below(Corpus->size())];
            if (other.empty()) break;
            size_t from = Below(other.size()), n = 1 + Below(other.size() - from);
            b.insert(b.begin() + static_cast<long>(Below(b.size() + 1)),
                     other.begin() + static_cast<long>(from),
                     other.begin() + static_cast<long>(from + n));
            break;
        }
        case 7: { // a dictionary token
            if (Tokens->empty()) break;
            const Bytes& t = (*Tokens)[Below(Tokens->size())];
            b.insert(b.begin() + static_cast<long>(Below(b.size() + 1)), t.begin(), t.end());
            break;
        }
        default: { // repeat one byte many times (long lines, long numbers)
            // Starts from a letter when the input is empty, so this step can still make it grow.
            uint8_t c = b.empty() ? 'A' : b[Below(b.size())];
            b.insert(b.begin() + static_cast<long>(Below(b.size() + 1)), 1 + Below(600), c);
            break;
        }
        }
        // Cut after each step, so one step's growth is not carried into the next beyond the limit.
        // Corpus inputs longer than MaxLen are still run whole in the first pass.
        if (b.size() > MaxLen) b.resize(MaxLen);
    }
};

bool Option(const char* arg, const char* name, std::string& value) {
    size_t n = strlen(name);
    // The equals sign must follow the name at once: "-runs=100" matches with n = 5 and leaves
    // "100", while "-runs" alone does not match and is reported as ignored.
    if (strncmp(arg, name, n) != 0 || arg[n] != '=') return false;
    value = arg + n + 1;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // The symbol is weak, so its address is null when the target defines no such function. It is
    // called before the options are read because it may change argc and argv.
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    double maxSeconds = 10;
    // A negative count means no limit, leaving the time as the only bound.
    long maxRuns = -1;
    size_t maxLen = 4096;
    bool seedGiven = false;
    std::string prefix;
    std::vector<std::string> paths, dictionaries;
    for (int i = 1; i < argc; i++) {
        std::string v;
        if (Option(argv[i], "-max_total_time", v))
            maxSeconds = std::stod(v);
        else if (Option(argv[i], "-runs", v))
            maxRuns = std::stol(v);
        else if (Option(argv[i], "-seed", v))
            Seed = std::stoull(v), seedGiven = true;
        else if (Option(argv[i], "-timeout", v))
            TimeoutSeconds = std::stoi(v);
        else if (Option(argv[i], "-max_len", v))
            maxLen = std::stoul(v);
        else if (Option(argv[i], "-dict", v))
            dictionaries.push_back(v);
        else if (Option(argv[i], "-artifact_prefix", v))
            prefix = v;
        else if (argv[i][0] == '-')
            fprintf(stderr, "fuzz: option %s ignored\n", argv[i]);
        else
            paths.push_back(argv[i]);
    }
    // Mixing in the process id gives drivers started in the same second different seeds.
    if (!seedGiven)
        Seed = static_cast<uint64_t>(time(nullptr)) ^ (static_cast<uint64_t>(getpid()) << 32);
    // The 32 bytes held back leave room for the 23 that SaveCurrentInput appends, closing zero
    // included.
    snprintf(ArtifactPath, sizeof ArtifactPath - 32, "%s", prefix.c_str());
    // With a sanitizer present its own handlers for memory faults stay in place, so its report is
    // still printed, and the callback saves the input.
    if (__sanitizer_set_death_callback) {
        __sanitizer_set_death_callback(OnDeath);
    } else {
        std::signal(SIGSEGV, OnSignal);
        std::signal(SIGBUS, OnSignal);
        std::signal(SIGFPE, OnSignal);
    }
    // Needed in both cases, since a failed FUZZ_CHECK ends in abort.
    std::signal(SIGABRT, OnSignal);
    std::signal(SIGALRM, OnSignal);

    std::vector<Bytes> corpus, tokens;
    bool onlyFiles = !paths.empty();
    for (const auto& path : paths) {
        if (IsDirectory(path)) {
            onlyFiles = false;
            ReadDirectory(path, corpus);
        } else {
            Bytes bytes;
            if (ReadFile(path, bytes))
                corpus.push_back(bytes);
            else
                fprintf(stderr, "fuzz: cannot read %s\n", path.c_str());
        }
    }
    for (const auto& path : dictionaries)
        ReadDictionary(path, tokens);

    // The clock starts before the corpus pass, so a long replay uses up mutation time. Corpus
    // inputs count towards the run limit too; the empty input run first does not.
    auto start = std::chrono::steady_clock::now();
    long runs = 0;
    RunOne(Bytes());
    for (const auto& input : corpus) {
        RunOne(input);
        runs++;
    }
    if (onlyFiles) {
        fprintf(stderr, "fuzz: %ld inputs replayed\n", runs);
        return 0;
    }
    // The loop below indexes the corpus with Below(size), so at least one entry must exist.
    if (corpus.empty()) corpus.push_back(Bytes());
    Mutator mutator{std::mt19937_64(Seed), &corpus, &tokens, maxLen};
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // Both limits are tested between runs, so a run already begun is finished even when the time
    // is up.
    while ((maxRuns < 0 || runs < maxRuns) && elapsed() < maxSeconds) {
        Bytes input = corpus[mutator.Below(corpus.size())];
        // One to six changes are stacked on each copy.
        int steps = 1 + static_cast<int>(mutator.Below(6));
        for (int i = 0; i < steps; i++)
            mutator.MutateOnce(input);
        RunOne(input);
        runs++;
    }
    fprintf(stderr, "fuzz: %ld runs in %.1f s, seed %llu, no failure\n", runs, elapsed(),
            static_cast<unsigned long long>(Seed));
    return 0;
}
