// What the fuzz targets share: a scratch host directory mounted as a DOS drive
// (made once per process, emptied of nothing: targets overwrite their own
// files), and a reader that takes parameters off the front of an input.
#pragma once
#include "platform/dos/Dos.h"
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

// The host directory mounted as drive letter; made on the first call.
inline const std::string& FuzzScratchDrive(char letter) {
    static std::string host;
    if (host.empty()) {
        char pattern[] = "/tmp/skelvn-fuzz-XXXXXX";
        host = mkdtemp(pattern);
        std::atexit([] { std::system(("rm -rf '" + host + "'").c_str()); });
    }
    DosMount(letter, host);
    return host;
}

inline void FuzzWriteFile(const std::string& hostPath, const uint8_t* data, size_t size) {
    std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Takes bytes off the front of the input; 0 once it is used up.
struct FuzzBytes {
    const uint8_t* Data;
    size_t Size;
    uint8_t Take() {
        if (Size == 0) return 0;
        Size--;
        return *Data++;
    }
    std::string Rest() {
        std::string all(reinterpret_cast<const char*>(Data), Size);
        Data += Size;
        Size = 0;
        return all;
    }
    // A piece up to the next byte equal to stop (which is used up), or the rest.
    std::string Until(uint8_t stop) {
        std::string piece;
        while (Size > 0) {
            uint8_t c = Take();
            if (c == stop) break;
            piece += static_cast<char>(c);
        }
        return piece;
    }
};

// Stops the process with a message when a property of the code under test fails,
// so that the fuzzer keeps the input.
#define FUZZ_CHECK(condition, what)                                                                \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "fuzz check failed: %s (%s)\n", what, #condition);                \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)
