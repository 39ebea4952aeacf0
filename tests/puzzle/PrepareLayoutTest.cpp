// Quote preparation and the column layout: which characters split words, the
// row boundaries that neighbouring rows share, the W - 1 / W / W + 1 limits,
// the 22-row cut, centring, and the trimming of empty edge columns.
#include "puzzle/ColumnLayout.h"
#include "support/PuzzleFixture.h"

namespace {

using PrepareQuoteTest = PuzzleTest;
using LayOutQuoteTest = PuzzleTest;
using TrimEdgeColumnsTest = PuzzleTest;

// PrepareQuote rewrites its buffer in place, so the text is copied with its ending zero and the
// new length is read back. Nothing checks the size: text and zero must fit a ZText.
std::string Prepared(const std::string& text) {
    ZText z;
    std::memcpy(z, text.c_str(), text.size() + 1);
    PrepareQuote(z);
    return std::string(z, ZLength(z));
}

// A run of separators, spaces included, collapses into one black square, and a missing leading
// square is added. The apostrophe counts as a letter, so Don't stays one word.
TEST_F(PrepareQuoteTest, SplitsAtPunctuationOnly) {
    struct {
        const char* Text;
        const char* Expected;
    } cases[] = {
        {"Don't stop, it's fine.#", "#Don't#stop#it's#fine#"},
        {"well-known  fact#", "#well#known#fact#"},
        {"!?! ... -- #", "#"},
        {"#already#prepared#", "#already#prepared#"},
        {"<a>[b]{c}\x82t\xe9#", "#<a>[b]{c}\x82t\xe9#"}, // word characters all
        {"a\"b#c$d%e&f(g)h*i+j/k:l;m=n?o@p\\q^r_s`t|u~v#",
         "#a#b#c#d#e#f#g#h#i#j#k#l#m#n#o#p#q#r#s#t#u#v#"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(Prepared(Black(c.Text)), Black(c.Expected)) << c.Text;
        // A prepared text stays as it is.
        EXPECT_EQ(Prepared(Black(c.Expected)), Black(c.Expected)) << c.Expected;
    }
}

// 1023 letters and the closing square make 1024 characters. The leading square moves them all up
// by one, so the closing square drops out and the text ends in a letter.
TEST_F(PrepareQuoteTest, FullTextLosesItsLastCharacterToTheLeadingSquare) {
    std::string text(1023, 'w');
    text += Black("#");
    std::string result = Prepared(text);
    EXPECT_EQ(result.size(), 1024u);
    EXPECT_EQ(result, Black("#") + std::string(1023, 'w'));
}

TEST_F(PrepareQuoteTest, StartUpDelimiterStaysInTheSetAfterAChange) {
    // 0xFA in the text still splits the words, but the square written is the current delimiter,
    // 0xFE.
    DelimiterChar = 0xFE; // the set was built with 0xFA
    EXPECT_EQ(Prepared("one\xFAtwo"), "\xFEone\xFEtwo");
}

struct LayoutCase {
    const char* Name;
    const char* Text;
    int Width;
    std::vector<const char*> Rows;
};

TEST_F(LayOutQuoteTest, RowsOfTable) {
    // Thirty one-letter words at width 2 would take a row each, which is more than the 22 allowed.
    std::string a30;
    for (int i = 0; i < 30; ++i)
        a30 += "#a";
    a30 += "#";
    // At width 4 the square that ends #ab# also opens the next row; #cde# is W + 1 long and loses
    // its closing square; #f# gets its one spare square at the right. At width 9, #ab# has five to
    // spare: two go left, three right.
    LayoutCase cases[] = {
        {"shared boundaries, W+1 row, centred last row", "#ab#cde#f#", 4, {"#ab#", "#cde", "#f##"}},
        {"a word of W-1 letters fills a row", "#abc#de#", 4, {"#abc", "#de#"}},
        {"a word of W letters stops the layout", "#ab#cdef#g#", 4, {"#ab#"}},
        {"first word too long: no rows", "#abcd#", 4, {}},
        {"punctuation only: no rows", "#", 10, {}},
        {"centred, even fill", "#ab#", 10, {"####ab####"}},
        {"centred, odd fill goes right", "#ab#", 9, {"###ab####"}},
        {"22-row cut", a30.c_str(), 2, std::vector<const char*>(22, "#a")},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        int rows = LayOutQuote(Black(c.Text).c_str(), c.Width);
        ASSERT_EQ(rows, static_cast<int>(c.Rows.size()));
        for (int i = 1; i <= rows; ++i)
            EXPECT_EQ(AnswerGrid[i], Black(c.Rows[i - 1])) << i;
        // The row after the last must be empty; when no word fitted, that is row 1.
        if (rows < MaxRows) {
            EXPECT_TRUE(AnswerGrid[rows + 1].empty());
        }
    }
}

TEST_F(LayOutQuoteTest, EveryRowHasTheWidthAndBeginsBlack) {
    const char* quote = "Four score and seven years ago our fathers brought forth on this "
                        "continent, a new nation, conceived in Liberty.#";
    std::string text = Prepared(Black(quote));
    // Width 10 is the least this quote can take: continent and conceived have nine letters, the W
    // - 1 limit.
    for (int width : {10, 11, 17, 38, 60, 79, 80}) {
        int rows = LayOutQuote(text.c_str(), width);
        ASSERT_GT(rows, 0) << width;
        std::string joined;
        for (int i = 1; i <= rows; ++i) {
            ASSERT_EQ(AnswerGrid[i].size(), static_cast<size_t>(width)) << width << " row " << i;
            EXPECT_EQ(AnswerGrid[i][0], static_cast<char>(DelimiterChar));
            joined += AnswerGrid[i];
        }
        // No letter lost: the words read in order across the rows.
        std::string letters, expected;
        // Squares are left out on both sides, as shared boundaries and fill change their number.
        for (char c : joined)
            if (c != static_cast<char>(DelimiterChar)) letters += c;
        for (char c : text)
            if (c != static_cast<char>(DelimiterChar)) expected += c;
        EXPECT_EQ(letters, expected) << width;
    }
}

TEST_F(LayOutQuoteTest, ALongerLayoutIsFullyReplaced) {
    // Four one-letter words fill rows 1 to 4, so row 2 holds old text that the one-row layout must
    // clear.
    LayOutQuote(Black("#a#b#c#d#").c_str(), 2);
    EXPECT_EQ(LayOutQuote(Black("#abc#").c_str(), 10), 1);
    EXPECT_TRUE(AnswerGrid[2].empty());
}

TEST_F(TrimEdgeColumnsTest, RemovesEdgesWhileEveryRowIsEmptyThere) {
    // In the first case one column goes at the left and two at the right, until the a and the b
    // over c stop the trimming.
    struct {
        const char* Name;
        std::vector<const char*> Rows;
        std::vector<const char*> Expected;
    } cases[] = {
        {"both edges, right goes on", {"#ab##", "##c##"}, {"ab", "#c"}},
        {"right edge black in every row", {"#ab###", "#cd###", "#e####"}, {"ab", "cd", "e#"}},
        {"blank cells count as empty", {"# ab ", "#cd# "}, {" ab", "cd#"}},
        {"one row with a letter at the right", {"##ab"}, {"ab"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        RowCount = static_cast<int>(c.Rows.size());
        ColumnCount = static_cast<int>(std::string(c.Rows[0]).size());
        for (int i = 1; i <= RowCount; ++i)
            AnswerGrid[i] = Black(c.Rows[i - 1]);
        TrimEdgeColumns();
        int width = static_cast<int>(std::string(c.Expected[0]).size());
        EXPECT_EQ(ColumnCount, width);
        for (int i = 1; i <= RowCount; ++i)
            EXPECT_EQ(AnswerGrid[i], Black(c.Expected[i - 1]));
        TrimEdgeColumns(); // a second trim finds nothing more
        EXPECT_EQ(ColumnCount, width);
    }
}

TEST_F(TrimEdgeColumnsTest, NoRowsNothingChanges) {
    // With no rows, every column counts as empty in all of them, so without a stop all 40 would be
    // trimmed.
    RowCount = 0;
    ColumnCount = 40;
    AnswerGrid[1] = Black("#x#");
    TrimEdgeColumns();
    EXPECT_EQ(ColumnCount, 40);
    EXPECT_EQ(AnswerGrid[1], Black("#x#"));
}

} // namespace
