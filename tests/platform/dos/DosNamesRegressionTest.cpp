// Names that random input found mishandled, kept so that they stay mended.
// Each case's first test is the shape of a full name the rest of the program
// relies on: drive, root, components of 1 to 12 characters, and expanding a
// full name again changes nothing.
#include "DosTree.h"

namespace {

class DosNamesRegression : public DosTree {};

TEST_F(DosNamesRegression, ComponentsCutToNothingArePassedOver) {
    MakeDir("SUB");
    ASSERT_TRUE(DosSetDrive('D'));
    ASSERT_EQ(DosChangeDirectory("D:\\SUB"), DosOk);
    struct {
        const char* Name;
        const char* Full;
    } cases[] = {
        // Found by the name fuzzer: "..\x1C.C:." is cut to an empty component.
        {"..\x1C.C:.\\a.\xBF.c", "D:\\SUB\\A.\xBF"},
        {"..x", "D:\\SUB"},
        {"..x\\y", "D:\\SUB\\Y"},
        {"\\..x\\..y\\z", "D:\\Z"},
        {"..x\\..", "D:\\"},
    };
    for (auto c : cases) {
        std::string full = DosFullName(c.Name);
        EXPECT_EQ(full, c.Full) << c.Name;
        EXPECT_EQ(full.find("\\\\"), std::string::npos) << c.Name;
        EXPECT_EQ(DosFullName(full), full) << c.Name;
    }
}

} // namespace
