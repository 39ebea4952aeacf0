// The built programs read: the code each holds (nm) and the shared libraries
// it loads (ldd). skelvn-batch carries no window, dialog or key-reading code
// and loads no terminal library; the screen program does both, so that the
// readings can fail.
#include "LoadedLibraries.h"
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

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

const char* const TerminalLibraries[] = {"libncurses", "libtinfo"};

// The command-line maker runs where there is no terminal: it loads no
// terminal library. The screen program does, so the reading can fail.
TEST(Layers, TheBatchProgramLoadsNoTerminalLibrary) {
    std::string batch = LoadedLibraries(SKELVN_BATCH_BIN);
    std::string screen = LoadedLibraries(SKELVN_BIN);
    ASSERT_NE(batch.find("\nlibc.so"), std::string::npos) << "no libraries read:" << batch;
    for (const char* name : TerminalLibraries)
        EXPECT_EQ(batch.find(std::string("\n") + name), std::string::npos)
            << name << " is loaded by skelvn-batch:" << batch;
    EXPECT_NE(screen.find("\nlibncursesw"), std::string::npos) << screen;
}

} // namespace
