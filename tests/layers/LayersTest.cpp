// The layers of the source tree, checked against their one table,
// src/Layers.txt: every #include under src/, followed through the headers it
// includes, goes to the file's own folder or to what the table lets that
// folder use; each routine a header declares is defined in that header's
// folder; the README's table of the layers says what the table says. A
// climbing include is a build that still links today and tangles tomorrow, so
// it fails here instead.
#include "IncludeCheck.h"
#include "LayerTable.h"
#include "RoutineCheck.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path SrcRoot = fs::path(SKELVN_SOURCE_DIR) / "src";

std::vector<LayerRule> TheTable() {
    std::vector<std::string> faults;
    std::vector<LayerRule> rules = ReadLayerTable((SrcRoot / "Layers.txt").string(), faults);
    EXPECT_TRUE(faults.empty()) << faults.front();
    return rules;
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

// Every folder of the table holds sources, and every use names a folder
// below it (which keeps the layers free of cycles).
TEST(Layers, TheTableNamesFoldersFromTheBottomUp) {
    std::vector<std::string> faults;
    std::vector<LayerRule> rules = ReadLayerTable((SrcRoot / "Layers.txt").string(), faults);
    EXPECT_TRUE(faults.empty()) << Joined(faults);
    ASSERT_GT(rules.size(), 10u);
    for (const LayerRule& rule : rules)
        EXPECT_TRUE(fs::is_directory(SrcRoot / rule.Folder)) << rule.Folder;

    ScratchTree tree;
    tree.Write("Layers.txt", "# a comment\nlow:\nhigh: low low/One.h\nloop: later\nlater: loop\n"
                             "no colon here\n");
    std::vector<std::string> planted;
    ReadLayerTable((tree.Root / "Layers.txt").string(), planted);
    EXPECT_EQ(planted, (std::vector<std::string>{"loop uses later, which is not below it",
                                                 "no colon: no colon here"}));
}

TEST(Layers, NoIncludeUnderSrcClimbs) {
    std::vector<std::string> found = ClimbingIncludes(SrcRoot, TheTable());
    EXPECT_TRUE(found.empty()) << Joined(found);
}

// The table names what the folders use, no more: a use nothing makes would
// let a climb through unseen.
TEST(Layers, EveryUseTheTableGivesIsMade) {
    std::vector<std::string> found = UnusedUses(SrcRoot, TheTable());
    EXPECT_TRUE(found.empty()) << Joined(found);
}

// The checker itself, with the project's table: a planted include of each
// kind is caught, a header seen through another too, and the includes a
// layer may make are not.
TEST(Layers, APlantedClimbIsCaught) {
    ScratchTree tree;
    tree.Write("ui/TextUtil.h", "#include \"ui/CharSet.h\"\n#include \"ui/Keyboard.h\"\n");
    tree.Write("ui/CharSet.h", "#include <bitset>\n");
    tree.Write("ui/Keyboard.h", "#include \"platform/screen/Keys.h\"\n");
    tree.Write("puzzle/Model.cpp", "#include \"puzzle/Model.h\"\n#include \"ui/CharSet.h\"\n"
                                   "#include \"platform/dos/Dos.h\"\n#include <string>\n");
    tree.Write("puzzle/Placement.cpp", "#include \"puzzle/Model.h\"\n#include \"ui/TextUtil.h\"\n");
    tree.Write("puzzle/Climb.cpp",
               "// a model that shows a dialog\n#include \"dialogs/Dialogs.h\"\n");
    tree.Write("output/Window.cpp", "  #  include \"ui/Windows.h\"\n");
    tree.Write("batch/Menu.cpp", "#include \"app/MainMenu.h\"\n");
    tree.Write("app/Spine.cpp", "#include \"commands/MakeCommand.h\"\n#include \"ui/Menus.h\"\n");
    tree.Write("stray/Loose.cpp", "#include \"platform/screen/Video.h\"\n");
    std::vector<LayerRule> rules = TheTable();
    std::vector<std::string> found = ClimbingIncludes(tree.Root, rules);
    std::set<std::string> got(found.begin(), found.end());
    std::set<std::string> want = {"puzzle/Placement.cpp: ui/Keyboard.h (through ui/TextUtil.h)",
                                  std::string("puzzle/Placement.cpp: platform/screen/Keys.h") +
                                      " (through ui/TextUtil.h)",
                                  "puzzle/Climb.cpp: dialogs/Dialogs.h",
                                  "output/Window.cpp: ui/Windows.h",
                                  "batch/Menu.cpp: app/MainMenu.h",
                                  "stray/Loose.cpp: in no layer"};
    EXPECT_EQ(got, want) << Joined(found);
    // Of puzzle's uses the tree leaves out the clock and the CP437 table.
    std::vector<std::string> unused = UnusedUses(tree.Root, rules);
    std::set<std::string> puzzleUnused;
    for (const std::string& use : unused)
        if (use.starts_with("puzzle: ")) puzzleUnused.insert(use);
    EXPECT_EQ(puzzleUnused,
              (std::set<std::string>{"puzzle: platform/screen/Clock.h", "puzzle: platform/cp437"}));
}

TEST(Layers, EachRoutineIsDeclaredInTheFolderThatDefinesIt) {
    std::vector<std::string> found = MisplacedDeclarations(SrcRoot);
    EXPECT_TRUE(found.empty()) << Joined(found);
}

// What the reading takes for a declaration and a definition: routines at
// namespace level, not members, variables, aliases or what comments and
// strings hold.
TEST(Layers, RoutinesAreReadAtNamespaceLevel) {
    RoutineNames names = ScanRoutines(R"src(
#include "x/Y.h"
#define TWICE(x) \
    int Twice(x);
using Check = bool (*)();
extern int Count;
constexpr int Width = Measure(3);
// void Commented(int);
const char* Text = "void Quoted(int);";
struct Record {
    int Member(int a);
    void Inline() { Called(1); }
};
namespace {
bool Helper(const std::string& s) {
    auto each = [](int) { return Nested(2); };
    return s.empty();
}
} // namespace
std::string Shown(const std::string& text,
                  int width = Default(4));
template <typename T> T Largest(T a, T b);
std::vector<int> Numbers(int count) { return {}; }
int Record::Member(int a) { return a; }
static const bool Registered = (Register(), true);
)src");
    EXPECT_EQ(names.Declared, (std::vector<std::string>{"Shown"}));
    EXPECT_EQ(names.Defined, (std::vector<std::string>{"Helper", "Numbers"}));
}

// A routine declared in one folder's header and defined in another's file
// is caught; one declared and defined in the same folder is not.
TEST(Layers, AMisplacedDeclarationIsCaught) {
    ScratchTree tree;
    tree.Write("output/PuzzleText.h", "// the text\nbool WritePuzzleText(int withKey);\n"
                                      "void WritePuzzle(int withKey);\n");
    tree.Write("output/PuzzleText.cpp",
               "bool WritePuzzleText(int withKey) {\n    return true;\n}\n");
    tree.Write("commands/QuitWriting.cpp", "void WritePuzzle(int withKey) {\n}\n");
    tree.Write("ui/Lost.h", "int NeverDefined();\n");
    std::vector<std::string> found = MisplacedDeclarations(tree.Root);
    EXPECT_EQ(found,
              (std::vector<std::string>{"output/PuzzleText.h: WritePuzzle is defined in commands",
                                        "ui/Lost.h: NeverDefined is defined in no folder"}));
}

// The README's table of the layers, one row a folder: "`src/ui/`" in the
// folder column, and the uses ("`platform/dos`", "`ui/TextUtil.h`") in the
// last column, as the table has them.
TEST(Layers, TheReadmeTableIsTheTable) {
    std::ifstream in(fs::path(SKELVN_SOURCE_DIR) / "README.md");
    std::string line;
    bool inLayout = false;
    std::map<std::string, std::set<std::string>> readme;
    const std::regex quoted("`([^`]+)`");
    while (std::getline(in, line)) {
        if (line.starts_with("## ")) inLayout = line == "## Source layout";
        if (!inLayout || !line.starts_with("| ")) continue;
        std::vector<std::string> cells;
        size_t at = 1;
        for (size_t bar; (bar = line.find(" |", at)) != std::string::npos; at = bar + 2)
            cells.push_back(line.substr(at, bar - at));
        if (cells.size() != 4) continue;
        std::smatch match;
        std::string folder = cells[1];
        if (!std::regex_search(folder, match, quoted) || !match[1].str().starts_with("src/"))
            continue;
        folder = match[1].str().substr(4);
        if (folder.ends_with("/")) folder.pop_back();
        std::set<std::string>& uses = readme[folder];
        for (std::sregex_iterator it(cells[3].begin(), cells[3].end(), quoted), end; it != end;
             ++it)
            uses.insert((*it)[1].str());
    }
    std::map<std::string, std::set<std::string>> table;
    for (const LayerRule& rule : TheTable())
        table[rule.Folder] = std::set<std::string>(rule.Below.begin(), rule.Below.end());
    EXPECT_EQ(readme, table);
}

} // namespace
