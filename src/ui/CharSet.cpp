// CharSetOf and CharSetRange.
#include "ui/CharSet.h"

// Builds the sets one bit at a time; unsigned char keeps codes above 127 from becoming negative
// indexes.
CharSet CharSetOf(const std::string& chars) {
    CharSet set;
    for (unsigned char c : chars)
        set.set(c);
    return set;
}

CharSet CharSetRange(int low, int high) {
    CharSet set;
    for (int c = low < 0 ? 0 : low; c <= high && c <= 255; c++)
        set.set(c);
    return set;
}
