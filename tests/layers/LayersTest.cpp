// The layers of the source tree, checked: every #include under src/ goes to
// the including file's own folder or to a folder below it in the table, and
// skelvn-batch carries no window, dialog or key-reading code. A climbing
// include is a build that still links today and tangles tomorrow, so it fails
// here instead.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What each folder may include besides itself. The models may use the
// toolkit's text utilities and nothing else of it.
struct LayerRule {
    const char* Folder;
    std::vector<std::string> Below;
};

const std::array<LayerRule, 12> LayerRules = {{
    {"platform", {}},
    {"ui", {"platform"}},
    {"texteditor", {"platform"}},
    {"puzzle", {"platform", "ui/TextUtil.h"}},
    {"output", {"puzzle", "platform", "ui/TextUtil.h"}},
    {"dialogs", {"puzzle", "ui", "platform"}},
    {"files", {"dialogs", "ui", "platform"}},
    {"editor", {"files", "dialogs", "texteditor", "ui", "platform"}},
    {"settings", {"dialogs", "puzzle", "ui", "platform"}},
    {"commands",
     {"editor", "files", "dialogs", "output", "puzzle", "texteditor", "ui", "platform"}},
    {"app",
     {"commands", "settings", "editor", "files", "dialogs", "output", "puzzle", "texteditor", "ui",
      "platform"}},
    {"batch", {"output", "puzzle", "platform", "ui/TextUtil.h"}},
}};

const LayerRule* RuleOf(const std::string& folder) {
    for (const LayerRule& rule : LayerRules)
        if (folder == rule.Folder) return &rule;
    return nullptr;
}

// The layer folder of a path below src/ ("platform/dos/Dos.h" is platform's).
std::string FolderOf(const std::string& relative) {
    size_t slash = relative.find('/');
    return slash == std::string::npos ? "" : relative.substr(0, slash);
}

bool Allowed(const std::string& from, const std::string& included) {
    std::string to = FolderOf(included);
    if (to == from) return true;
    const LayerRule* rule = RuleOf(from);
    if (!rule) return false;
    for (const std::string& below : rule->Below)
        if (below == to || below == included) return true;
    return false;
}

// Every include of the tree that its layer does not allow, as
// "file: included"; a file in a folder of no layer is reported too.
std::vector<std::string> ClimbingIncludes(const fs::path& srcRoot) {
    std::vector<std::string> found;
    const std::regex includeLine(R"re(^\s*#\s*include\s*"([^"]+)")re");
    for (const auto& entry : fs::recursive_directory_iterator(srcRoot)) {
        if (!entry.is_regular_file()) continue;
        std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        std::string relative = fs::relative(entry.path(), srcRoot).generic_string();
        std::string from = FolderOf(relative);
        if (!RuleOf(from)) {
            found.push_back(relative + ": in no layer");
            continue;
        }
        std::ifstream in(entry.path());
        std::string line;
        std::smatch match;
        while (std::getline(in, line))
            if (std::regex_search(line, match, includeLine) && !Allowed(from, match[1].str()))
                found.push_back(relative + ": " + match[1].str());
    }
    return found;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

struct ScratchTree {
    fs::path Root;
    ScratchTree() {
        char pattern[] = "/tmp/skelvn-layers-XXXXXX";
        Root = mkdtemp(pattern);
    }
    ~ScratchTree() { fs::remove_all(Root); }
    void Write(const std::string& relative, const std::string& text) const {
        fs::create_directories((Root / relative).parent_path());
        std::ofstream(Root / relative) << text;
    }
};

TEST(Layers, NoIncludeUnderSrcClimbs) {
    std::vector<std::string> found = ClimbingIncludes(fs::path(SKELVN_SOURCE_DIR) / "src");
    EXPECT_TRUE(found.empty()) << Joined(found);
}

// The checker itself: a planted include of each kind is caught, and the
// includes a layer may make are not.
TEST(Layers, APlantedClimbIsCaught) {
    ScratchTree tree;
    tree.Write("puzzle/Model.cpp", "#include \"puzzle/Model.h\"\n#include \"ui/TextUtil.h\"\n"
                                   "#include \"platform/dos/Dos.h\"\n#include <string>\n");
    tree.Write("puzzle/Climb.cpp",
               "// a model that shows a dialog\n#include \"dialogs/Dialogs.h\"\n");
    tree.Write("output/Window.cpp", "  #  include \"ui/Windows.h\"\n");
    tree.Write("batch/Menu.cpp", "#include \"app/MainMenu.h\"\n");
    tree.Write("app/Spine.cpp", "#include \"commands/MakeCommand.h\"\n#include \"ui/Menus.h\"\n");
    tree.Write("stray/Loose.cpp", "#include \"platform/screen/Video.h\"\n");
    std::vector<std::string> found = ClimbingIncludes(tree.Root);
    std::set<std::string> got(found.begin(), found.end());
    std::set<std::string> want = {"puzzle/Climb.cpp: dialogs/Dialogs.h",
                                  "output/Window.cpp: ui/Windows.h",
                                  "batch/Menu.cpp: app/MainMenu.h", "stray/Loose.cpp: in no layer"};
    EXPECT_EQ(got, want) << Joined(found);
}

// The defined function symbols of a program, one "name(arguments)" a line.
std::string DefinedFunctions(const std::string& program) {
    std::string command = "nm -C --defined-only '" + program + "'";
    FILE* pipe = popen(command.c_str(), "r");
    std::string symbols;
    if (!pipe) return symbols;
    char line[8192];
    while (fgets(line, sizeof line, pipe)) {
        // "0000000000401a2b T OpenWindow(int, int)": keep the code symbols.
        char* kind = std::strchr(line, ' ');
        if (!kind || !std::strchr("TtWw", kind[1]) || kind[2] != ' ') continue;
        symbols += "\n";
        symbols += kind + 3;
    }
    pclose(pipe);
    return symbols;
}

const char* const ScreenRoutines[] = {
    "OpenWindow(",    "CloseTopWindow(", "DrawFrame(",   "MessageBox(",     "AskYesNo(",
    "ShowNotice(",    "InputLine(",      "ReadKeyCode(", "ReadKeyChar(",    "KeyWaiting(",
    "KeyRead(",       "EditString(",     "EditNumber(",  "ChooseFromMenu(", "NewMenu(",
    "HeadlessStart(", "TerminalStart("};

// The command-line maker links the models only: no window, dialog, menu or
// key-reading routine may end up in it.
TEST(Layers, TheBatchProgramHoldsNoScreenCode) {
    std::string symbols = DefinedFunctions(SKELVN_BATCH_BIN);
    ASSERT_NE(symbols.find("\nScrambleUntilClean("), std::string::npos) << "no symbols read";
    for (const char* name : ScreenRoutines)
        EXPECT_EQ(symbols.find(std::string("\n") + name), std::string::npos)
            << name << " is in skelvn-batch";
}

// The same reading finds such code in the screen program, so it can fail.
TEST(Layers, TheScreenProgramHoldsTheScreenCode) {
    std::string symbols = DefinedFunctions(SKELVN_BIN);
    EXPECT_NE(symbols.find("\nOpenWindow("), std::string::npos);
    EXPECT_NE(symbols.find("\nMessageBox("), std::string::npos);
    EXPECT_NE(symbols.find("\nReadKeyCode("), std::string::npos);
}

// The shared libraries a program loads, one name a line ("libc.so.6").
std::string SharedLibraries(const std::string& program) {
    std::string command = "ldd '" + program + "'";
    FILE* pipe = popen(command.c_str(), "r");
    std::string names;
    if (!pipe) return names;
    char line[4096];
    while (fgets(line, sizeof line, pipe)) {
        // "\tlibncursesw.so.6 => /lib/x86_64-linux-gnu/libncursesw.so.6 (0x...)"
        const char* name = line + std::strspn(line, " \t");
        names += "\n" + std::string(name, std::strcspn(name, " \t\n"));
    }
    pclose(pipe);
    return names;
}

const char* const TerminalLibraries[] = {"libncurses", "libtinfo"};

// The command-line maker runs where there is no terminal: it loads no
// terminal library. The screen program does, so the reading can fail.
TEST(Layers, TheBatchProgramLoadsNoTerminalLibrary) {
    std::string batch = SharedLibraries(SKELVN_BATCH_BIN);
    std::string screen = SharedLibraries(SKELVN_BIN);
    ASSERT_NE(batch.find("\nlibc.so"), std::string::npos) << "no libraries read:" << batch;
    for (const char* name : TerminalLibraries)
        EXPECT_EQ(batch.find(std::string("\n") + name), std::string::npos)
            << name << " is loaded by skelvn-batch:" << batch;
    EXPECT_NE(screen.find("\nlibncursesw"), std::string::npos) << screen;
}

} // namespace
