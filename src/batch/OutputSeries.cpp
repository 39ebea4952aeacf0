// OutputIsSeries and SeriesFileName.
#include "batch/OutputSeries.h"
#include <cstdio>
#include <filesystem>

namespace {

// Where the number goes: the place of "%d" or "%0Nd" and its length, and the
// width N (0 for none). False when the name holds none.
bool NumberPlace(const std::string& name, size_t& at, size_t& length, int& width) {
    // Tries each percent sign in turn, so in "100%-%d" the first is passed over and the second is
    // taken.
    for (size_t i = name.find('%'); i != std::string::npos; i = name.find('%', i + 1)) {
        size_t j = i + 1;
        int digits = 0;
        while (j < name.size() && name[j] >= '0' && name[j] <= '9' && digits < 2) {
            // "%03d" gives width 3 and length 4; the leading zero adds nothing.
            width = width * 10 + (name[j] - '0');
            ++j;
            ++digits;
        }
        if (j < name.size() && name[j] == 'd') {
            at = i;
            length = j + 1 - i;
            return true;
        }
        // Drops digits read after a percent sign that proved no placeholder, so that "%5x%d" does
        // not give the later one width 5.
        width = 0;
    }
    return false;
}

} // namespace

bool OutputIsSeries(const std::string& output) {
    size_t at = 0;
    size_t length = 0;
    int width = 0;
    if (NumberPlace(output, at, length, width)) return true;
    std::error_code error;
    // With the error code, a path that cannot be examined gives false instead of throwing.
    return !output.empty() && std::filesystem::is_directory(output, error);
}

std::string SeriesFileName(const std::string& output, int number, const std::string& extension) {
    size_t at = 0;
    size_t length = 0;
    int width = 0;
    char digits[32];
    if (NumberPlace(output, at, length, width)) {
        // Width 3 turns 7 into "007"; width 0, from a plain "%d", leaves "7".
        std::snprintf(digits, sizeof digits, "%0*d", width, number);
        return output.substr(0, at) + digits + output.substr(at + length);
    }
    // Three digits are a minimum: 1000 gives "puzzle-1000".
    std::snprintf(digits, sizeof digits, "%03d", number);
    std::string folder = output;
    if (folder.back() != '/') folder += '/';
    return folder + "puzzle-" + digits + "." + extension;
}
