// The word list of the answer search: which entries are taken (capitalised
// names only when asked for, short words only when real), and the book's
// index finding every word that fits a run when a length holds more words
// than one block of the index.
#include "batch/WordList.h"
#include "BatchFixture.h"
#include "batch/AnswerSearch.h"
#include "batch/BatchPuzzle.h"
#include "puzzle/PuzzleState.h"

namespace {

TEST_F(BatchTest, WordListEntriesTaken) {
    const std::string list = "Aaron\nabbey\r\nAB\nab\nam\nPR\nml\nii\nI\na\nca\nsaid\nThad\n"
                             "caf\xC3\xA9\n\xC3\x89mile\nx-ray\nAs\n\nsnow \xE2\x98\x83\n";
    struct Case {
        bool Names;
        std::vector<std::string> Words;
    };
    const Case cases[] = {
        {false, {"ABBEY", "AM", "I", "A", "SAID", "CAF\x90", "AS"}},
        {true, {"AARON", "ABBEY", "AM", "I", "A", "SAID", "THAD", "CAF\x90", "\x90MILE", "AS"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WordsOfList(list, c.Names), c.Words) << (c.Names ? "with names" : "without");
    for (const char* word : {"A", "I", "AN", "OF", "IT", "TO"})
        EXPECT_TRUE(RealShortWord(word)) << word;
    for (const char* word : {"PR", "SF", "HF", "TN", "NT", "II", "ML", "AF"})
        EXPECT_FALSE(RealShortWord(word)) << word;
}

// Three rows of one run each over the same three columns, and every word of
// three letters from A to E listed (125 words, two blocks of the index): the
// fillings are the orders of the column letters that the rows can take.
TEST_F(BatchTest, IndexedBookFindsEveryWordThatFits) {
    std::vector<std::string> words;
    for (char a = 'A'; a <= 'E'; ++a)
        for (char b = 'A'; b <= 'E'; ++b)
            for (char c = 'A'; c <= 'E'; ++c)
                words.push_back(std::string{a, b, c});
    WordBook book;
    AddToWordBook(book, words);
    ASSERT_EQ(book.Index[3].Blocks, 2u);
    struct Case {
        std::vector<std::string> Grid;
        long Answers; // (3! per column, letters all different) or fewer with repeats
    };
    const Case cases[] = {
        {GridOf({"ABC", "BCD", "CDE"}), 6 * 6 * 6},
        {GridOf({"AAE", "AAE", "EEE"}), 3 * 3 * 1},
        {GridOf({"#EE", "#ED"}), 1 * 2},
    };
    for (const Case& c : cases) {
        int columns = static_cast<int>(c.Grid[1].size());
        AnswerReport report = CountAnswers(c.Grid.data(), static_cast<int>(c.Grid.size()) - 1,
                                           columns, book, {1000000, 30.0});
        EXPECT_EQ(report.Stop, SearchFinished) << Hashed(c.Grid[1]);
        EXPECT_EQ(report.Answers, c.Answers) << Hashed(c.Grid[1]);
    }
}

} // namespace

namespace {

// The host's own list (Debian's wamerican): "Well done is better than well
// said." at width 17 has one answer with the list's words, and a second one
// ("DONA", "THEN") once its proper names count too.
TEST_F(BatchTest, HostListNamesOnlyWhenAsked) {
    const std::string list = "/usr/share/dict/words";
    ASSERT_TRUE(std::filesystem::exists(list)) << "Debian's wamerican is needed";
    std::string problem;
    ASSERT_TRUE(LoadBatchQuotes(std::string(SKELVN_SOURCE_DIR) + "/data/QUOTES.DAT", EncodingCp437,
                                problem))
        << problem;
    for (bool names : {false, true}) {
        SCOPED_TRACE(names ? "with names" : "without names");
        std::vector<std::string> words;
        std::string notice;
        ASSERT_TRUE(LoadWordList(list, names, words, problem, notice)) << problem;
        EXPECT_EQ(notice, "");
        WordBook book;
        AddToWordBook(book, words);
        EXPECT_EQ(BookHas(book, "DONA"), names);
        EXPECT_EQ(BookHas(book, "PR"), false); // an abbreviation, capital or not
        EXPECT_TRUE(BookHas(book, "I"));
        EXPECT_TRUE(BookHas(book, "SAID"));
        ASSERT_EQ(LayOutBatchQuote(1, 17).Fault, LayoutFits);
        AnswerReport report = CountAnswers(AnswerGrid, RowCount, ColumnCount, book, {1000, 5.0});
        EXPECT_EQ(report.Stop, SearchFinished);
        EXPECT_EQ(report.Answers, names ? 2 : 1);
        if (names) {
            ASSERT_EQ(report.Alternative.size(), 4u);
            EXPECT_EQ(Hashed(report.Alternative[1]), "#WELL#DONA#IS###");
        }
    }
}

} // namespace
