// The ZText operations at their limits: positions beyond the end, counts cut
// at the end, the 1024-character ceiling and overlapping buffers.
#include "support/PuzzleFixture.h"

namespace {

// Takes the length from ZLength, so a wrong length shows up in every comparison made through this
// helper.
std::string Z(const char* text) {
    return std::string(text, ZLength(text));
}

TEST(ZText, CopyAndDeleteCutAtTheEnd) {
    ZText text, out;
    StringToZ("abcdef", text);
    // A negative start is raised to 0 without shortening the count: -2 with count 2 gives "ab",
    // not an empty text.
    struct {
        int Start, Count;
        const char* Expected;
    } copies[] = {{0, 3, "abc"}, {4, 10, "ef"}, {6, 1, ""}, {9, 2, ""}, {-2, 2, "ab"}};
    for (auto& c : copies) {
        ZCopy(text, c.Start, c.Count, out);
        EXPECT_EQ(Z(out), c.Expected) << "copy " << c.Start << "," << c.Count;
    }
    // The loop wrote only to out, so text still holds "abcdef" here.
    ZCopy(text, 2, 3, text); // same buffer
    EXPECT_EQ(Z(text), "cde");

    struct {
        int Position, Count;
        const char* Expected;
    } deletes[] = {{0, 2, "cdef"}, {4, 9, "abcd"}, {6, 1, "abcdef"}, {2, 0, "abcdef"}};
    for (auto& d : deletes) {
        // ZDelete works in place, so each row needs a fresh text.
        StringToZ("abcdef", text);
        ZDelete(text, d.Position, d.Count);
        EXPECT_EQ(Z(text), d.Expected) << "delete " << d.Position << "," << d.Count;
    }
}

TEST(ZText, AppendAndInsertKeepTheLimit) {
    ZText text;
    std::string thousand(1020, 'x');
    // Copied directly because StringToZ would stop at 255. Of the eight characters appended next,
    // four fit: 1020 + 4 = 1024.
    std::memcpy(text, thousand.c_str(), thousand.size() + 1);
    ZAppend(text, "abcdefgh", text);
    EXPECT_EQ(ZLength(text), ZTextLimit);
    EXPECT_EQ(Z(text).substr(1016), "xxxxabcd");

    ZInsert("12", text, 0); // the last two characters are pushed out
    EXPECT_EQ(ZLength(text), ZTextLimit);
    EXPECT_EQ(Z(text).substr(0, 4), "12xx");
    EXPECT_EQ(Z(text).substr(1018), "xxxxab");

    StringToZ("abc", text);
    ZInsert("XY", text, 1);
    EXPECT_EQ(Z(text), "aXYbc");
    ZInsert("!", text, 99); // beyond the end: appended
    EXPECT_EQ(Z(text), "aXYbc!");
}

TEST(ZText, TrimTakesCodesUpTo32AsBlanks) {
    ZText text, out;
    // The blank after \x1f also ends the escape; a directly following "a" would be read as another
    // hex digit.
    StringToZ("\t \x1f  a b \r\n", text);
    ZTrimLeft(text, out);
    EXPECT_EQ(Z(out), "a b \r\n");
    ZTrim(text, out);
    EXPECT_EQ(Z(out), "a b");
    StringToZ(" \t ", text);
    ZTrim(text, text);
    EXPECT_EQ(Z(text), "");
}

TEST(ZText, StringConversionsStopAt255) {
    ZText text;
    StringToZ(std::string(300, 'q'), text);
    EXPECT_EQ(ZLength(text), 255);
    std::string long1000(1000, 'r');
    // The 1001st byte is the terminating zero, which ZLength needs to find the end.
    std::memcpy(text, long1000.c_str(), 1001);
    EXPECT_EQ(ZToString(text).size(), 255u);
}

} // namespace
