// Writing the puzzle with the program's own stop check: a key typed while the
// clues or the grid are written asks whether to quit, and only a yes stops.
#include "commands/QuitWriting.h"
#include "output/PuzzleText.h"
#include "platform/screen/Headless.h"
#include "support/OutputFixture.h"
#include "ui/Windows.h"

namespace {

// The program's own stop check: a key typed while the clues or the grid are
// written is taken and the user is asked; only a yes stops the text.
class WritePuzzleKeysTest : public ::testing::Test {
  protected:
    void SetUp() override { MakeSmallPuzzle(); }
    std::string WrittenWithKeys(const std::string& keys) {
        HeadlessStart(keys);
        std::string text;
        TextOutput output = MemoryOutput(text);
        WritePuzzle(output, true);
        OutputFlush(output);
        EXPECT_EQ(HeadlessKeysLeft(), 0) << keys;
        return text;
    }
};

TEST_F(WritePuzzleKeysTest, OnlyYesToTheQuitQuestionStops) {
    const struct {
        const char* Keys;
        bool Stops;
    } cases[] = {
        {"", false},  {"xN", false}, {"x<Enter>", false}, {"x<Esc>", false},
        {"xY", true}, {"xy", true},  {"<F1>Y", true}, // an extended key is taken whole
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Keys);
        EXPECT_EQ(
            WrittenWithKeys(c.Keys),
            c.Stops ? "\xB3"
                      "C"
                    : std::string(SmallPuzzleClues).append(SmallPuzzleGrid).append(SmallPuzzleKey));
    }
}

TEST_F(WritePuzzleKeysTest, QuestionIsAskedAtRowTenWithDefaultNo) {
    HeadlessStart("x");
    std::string text;
    TextOutput output = MemoryOutput(text);
    EXPECT_THROW(WritePuzzle(output, false), KeyScriptEnded);
    EXPECT_NE(ScreenRowBytes(11).find("Do you want to Quit ? [N]"), std::string::npos)
        << ScreenDump();
    while (OpenWindowCount() > 0)
        CloseTopWindow();
}

// A key typed while the answer key is written is left for the next reader.
TEST_F(WritePuzzleKeysTest, KeyDuringTheAnswerKeyStaysWaiting) {
    static int StopCalls;
    StopCalls = 0;
    HeadlessStart("");
    std::string text;
    TextOutput output = MemoryOutput(text);
    // Only the twelve clue and grid cells are checked; a key arriving after
    // them is not read by the writer.
    WritePuzzleText(output, true, [] {
        bool stop = QuitWritingAsked();
        if (++StopCalls == 12) HeadlessKeys("z");
        return stop;
    });
    OutputFlush(output);
    EXPECT_EQ(text, SmallPuzzleClues + SmallPuzzleGrid + SmallPuzzleKey);
    EXPECT_EQ(HeadlessKeysLeft(), 1);
}

} // namespace
