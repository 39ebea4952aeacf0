// What ldd says a built program loads, for the layer tests that check which
// libraries each program brings in at start.
#pragma once
#include <cstdio>
#include <cstring>
#include <string>

// The shared libraries a program loads, each after a newline ("\nlibc.so.6").
inline std::string LoadedLibraries(const std::string& program) {
    std::string names;
    FILE* pipe = popen(("ldd '" + program + "'").c_str(), "r");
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
