// The fixed colours of the file module, which draws in attributes of its own
// rather than the program's colour settings.
#pragma once
#include <cstdint>

constexpr uint8_t FileColor = 0x07;
constexpr uint8_t DirectoryColor = 0x0F;
constexpr uint8_t ErasedColor = 0x04;
constexpr uint8_t MarkedColor = 0x3F;
constexpr uint8_t HighlightColor = 0x70;
constexpr uint8_t MarkSign = 0x11; // a left-pointing triangle
