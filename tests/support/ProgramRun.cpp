// Runs the whole program headless on a key script.
#include "support/ProgramRun.h"
#include "app/Skelvane.h"
#include "platform/dos/Dos.h"
#include "platform/screen/Headless.h"

std::string WithWaits(std::string keys) {
    // The replacement contains no "~", so searching again from the start still ends.
    for (size_t at; (at = keys.find('~')) != std::string::npos;)
        keys.replace(at, 1, "<Wait 1>");
    return keys;
}

bool RunStartedProgram(std::vector<std::string> args) {
    static std::string name = "skelvn";
    std::vector<char*> argv;
    // The pointers refer to the characters of name and args, which both outlive the call. The
    // closing null is not counted in the argument count, hence the - 1.
    argv.push_back(name.data());
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    try {
        RunSkelvane(static_cast<int>(argv.size()) - 1, argv.data());
        return true;
    } catch (const KeyScriptEnded&) {
        // The exception has left the program midway; ProgramTest::TearDown frees what remains.
        return false;
    }
}

bool RunProgram(const std::string& keys, std::vector<std::string> args) {
    HeadlessStart(WithWaits(keys));
    return RunStartedProgram(std::move(args));
}

void ProgramTest::TearDown() {
    ReleaseProgramState();
    SetupBlock = SavedBlock;
    DosReset();
}
