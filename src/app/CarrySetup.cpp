// skelvn-carry-setup FROM TO: copies the settings record and the copyright
// notice that Save Setup wrote into the program file FROM into the program
// file TO, each to its own place there. The install step runs it when it puts
// a new skelvn over an installed one, so that a reinstall keeps the settings.
#include "platform/program/ProgramBlocks.h"
#include "puzzle/SetupBlock.h"
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: skelvn-carry-setup FROM TO\n");
        return 2;
    }
    static_assert(sizeof(SetupBlock) == sizeof(CopyrightNotice), "both blocks are 81 bytes");
    const std::string names[] = {"SetupBlock", "CopyrightNotice"};
    std::string reason;
    if (!CopyProgramBlocks(argv[1], argv[2], names, 2, sizeof SetupBlock, reason)) {
        std::fprintf(stderr, "skelvn-carry-setup: %s\n", reason.c_str());
        return 1;
    }
    return 0;
}
