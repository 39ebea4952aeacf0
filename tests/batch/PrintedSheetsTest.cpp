// Sheets for people, read back from the PDF with poppler's tools: the clue
// letters under the grid (--bank below), starters printed in the grid and
// taken out of the clues, large print (squares and type measured, a quote
// too wide for the paper left out), several puzzles a page with the keys at
// the end, and a booklet's half pages in folding order with their numbers.
#include "BatchFixture.h"
#include "batch/AutoWidth.h"
#include "batch/BatchPuzzle.h"
#include "batch/LayoutDrawing.h"
#include "platform/cp437/Cp437.h"
#include "puzzle/ClueCheck.h"
#include "support/PrintServer.h"
#include <algorithm>
#include <map>

namespace {

class PrintedSheetsTest : public BatchTest {
  protected:
    ScratchDirectory Scratch;
    void TearDown() override {
        StarterCount = 0;
        Starters.clear();
        LargePrintWidths = false;
    }
    // A run writing a PDF: its words, or a failure with what it said.
    std::vector<PdfWord> PdfOf(std::vector<std::string> args, int code = 0) {
        args.insert(args.end(), {"--format", "pdf", "--paper", "a4", "-o", Scratch.Path("p.pdf")});
        BatchOutcome run = RunBatchWith(args);
        EXPECT_EQ(run.Code, code) << run.Stderr;
        Pdf = Scratch.Read("p.pdf");
        return PdfWords(Pdf);
    }
    std::string Pdf;
};

// The words of one page whose text is a single letter, under its heading
// and line of instructions: clue letters, starters, key letters; from the
// top down.
std::vector<PdfWord> Letters(const std::vector<PdfWord>& words, int page) {
    double under = 0;
    for (const PdfWord& w : words)
        if (w.Page == page && (w.Text == "Drop" || w.Text == "Answer")) under = w.Bottom;
    std::vector<PdfWord> letters;
    for (const PdfWord& w : words)
        if (w.Page == page && w.Text.size() == 1 && w.Top > under) letters.push_back(w);
    std::stable_sort(letters.begin(), letters.end(),
                     [](const PdfWord& a, const PdfWord& b) { return a.Top < b.Top - 2; });
    return letters;
}

const PdfWord* Find(const std::vector<PdfWord>& words, const std::string& text, int page = 0) {
    for (const PdfWord& w : words)
        if (w.Text == text && (page == 0 || w.Page == page)) return &w;
    return nullptr;
}

// The clue letters of the shared state, row by row, as a page reads them.
std::string ClueLetters() {
    std::string letters;
    for (int i = 1; i <= RowCount; ++i)
        for (char c : ClueGrid[i])
            if (c != ' ') letters += c;
    return letters;
}

// Words in reading order: by line (tops within 2 pt), then across.
std::vector<PdfWord> SortedAcross(std::vector<PdfWord> words) {
    std::stable_sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
        if (a.Top < b.Top - 2 || a.Top > b.Top + 2) return a.Top < b.Top;
        return a.Left < b.Left;
    });
    return words;
}

std::string ReadAcross(const std::vector<PdfWord>& words) {
    std::string text;
    for (const PdfWord& w : SortedAcross(words))
        text += w.Text;
    return text;
}

TEST_F(PrintedSheetsTest, StartersAreFirstLettersOfTheLongestWordsInUnsettledColumns) {
    // Column 1 holds S and B, column 2 only E's (settled from the start),
    // column 3 E and A, column 4 N and S, column 6 A and L.
    const std::string rows[] = {"SEEN#AT#", "BEASTLY#"};
    RowCount = 2;
    ColumnCount = 8;
    for (int i = 1; i <= 2; ++i)
        AnswerGrid[i] = Black(rows[i - 1]);
    auto places = [](const std::vector<StarterPlace>& chosen) {
        std::string text;
        for (const StarterPlace& p : chosen)
            text += std::to_string(p.Row) + "," + std::to_string(p.Column) + " ";
        return text;
    };
    // BEASTLY first; SEEN's S and E are settled by then, so its third
    // letter; AT's A; then BEASTLY again, whose second and third columns
    // are settled: its S.
    EXPECT_EQ(places(ChooseStarters(4)), "2,1 1,3 1,6 2,4 ");
    EXPECT_EQ(places(ChooseStarters(2)), "2,1 1,3 ");
    // Asked for more than help: it stops when every column is settled.
    std::vector<StarterPlace> all = ChooseStarters(99);
    EXPECT_LT(all.size(), 13u);
    std::map<int, std::string> left;
    for (int j = 1; j <= 8; ++j)
        for (int i = 1; i <= 2; ++i) {
            char c = AnswerGrid[i][static_cast<size_t>(j - 1)];
            bool given = std::any_of(all.begin(), all.end(), [&](const StarterPlace& p) {
                return p.Row == i && p.Column == j;
            });
            if (static_cast<uint8_t>(c) != DelimiterChar && !given) left[j] += c;
        }
    for (const auto& [column, letters] : left)
        EXPECT_EQ(letters.find_first_not_of(letters[0]), std::string::npos)
            << "column " << column << " still holds " << letters;
}

TEST_F(PrintedSheetsTest, StartersPrintInTheGridAndLeaveTheClues) {
    std::vector<PdfWord> words =
        PdfOf({SampleQuotes, "-q", "2", "-w", "30", "--seed", "5", "--starters", "6"});
    ASSERT_EQ(Starters.size(), 6u);
    // Each column's clue letters and its starters are its answer letters.
    for (int j = 1; j <= ColumnCount; ++j) {
        std::string clues;
        std::string answer;
        for (int i = 1; i <= RowCount; ++i) {
            if (static_cast<size_t>(j) <= ClueGrid[i].size() && ClueGrid[i][j - 1] != ' ')
                clues += ClueGrid[i][static_cast<size_t>(j - 1)];
            uint8_t c = static_cast<uint8_t>(AnswerGrid[i][static_cast<size_t>(j - 1)]);
            if (c != DelimiterChar && c != ' ') answer += static_cast<char>(Cp437Upper(c));
        }
        for (const StarterPlace& p : Starters)
            if (p.Column == j)
                clues += static_cast<char>(Cp437Upper(
                    static_cast<uint8_t>(AnswerGrid[p.Row][static_cast<size_t>(j - 1)])));
        std::sort(clues.begin(), clues.end());
        std::sort(answer.begin(), answer.end());
        EXPECT_EQ(clues, answer) << "column " << j;
    }
    EXPECT_FALSE(SearchClues(true, nullptr)) << FoundWord;

    // On the page: the clue letters, then the six starters in the grid below
    // them, in their squares' order, then the author.
    std::vector<PdfWord> letters = Letters(words, 1);
    const PdfWord* author = Find(words, "Henry", 1);
    ASSERT_NE(author, nullptr);
    std::string clues = ClueLetters();
    ASSERT_GT(letters.size(), clues.size());
    std::vector<PdfWord> top(letters.begin(), letters.begin() + static_cast<long>(clues.size()));
    std::vector<PdfWord> grid(letters.begin() + static_cast<long>(clues.size()), letters.end());
    EXPECT_EQ(ReadAcross(top), clues);
    std::string starters;
    std::vector<StarterPlace> ordered = Starters;
    std::sort(ordered.begin(), ordered.end(), [](const StarterPlace& a, const StarterPlace& b) {
        return a.Row != b.Row ? a.Row < b.Row : a.Column < b.Column;
    });
    for (const StarterPlace& p : ordered)
        starters += static_cast<char>(
            Cp437Upper(static_cast<uint8_t>(AnswerGrid[p.Row][static_cast<size_t>(p.Column - 1)])));
    EXPECT_EQ(ReadAcross(grid), starters);
    for (const PdfWord& w : grid) {
        EXPECT_GT(w.Top, top.back().Bottom);
        EXPECT_LT(w.Bottom, author->Top);
    }
    // The key is as before: every letter of the grid.
    size_t cells = 0;
    for (int i = 1; i <= RowCount; ++i)
        for (char c : AnswerGrid[i])
            cells += static_cast<uint8_t>(c) != DelimiterChar && c != ' ';
    EXPECT_EQ(Letters(words, 2).size(), cells);
}

TEST_F(PrintedSheetsTest, StartersShowInTheDrawings) {
    // The drawing as a PDF page, read as the SVG and EPS are drawn.
    ASSERT_EQ(RunBatchWith({SampleQuotes, "-q", "2", "-w", "30", "--seed", "5", "--starters", "4",
                            "--format", "svg", "--no-key", "-o", Scratch.Path("d.svg")})
                  .Code,
              0);
    PuzzlePage page = CurrentPuzzlePage(1, "");
    for (const StarterPlace& p : Starters)
        page.Starters.push_back({p.Row - 1, p.Column - 1});
    std::string pdf;
    std::string reason;
    ASSERT_TRUE(LayoutDrawing(page, false, PdfKindPdf, 20, pdf, reason)) << reason;
    std::vector<PdfWord> letters = Letters(PdfWords(pdf), 1);
    std::string clues = ClueLetters();
    ASSERT_EQ(letters.size(), clues.size() + 4);
    EXPECT_EQ(ReadAcross({letters.begin(), letters.begin() + static_cast<long>(clues.size())}),
              clues);
    EXPECT_FALSE(Scratch.Read("d.svg").empty());
}

TEST_F(PrintedSheetsTest, BankBelowPrintsTheCluesUnderTheGrid) {
    // A starter marks the grid on the page: over every clue letter with the
    // bank below, under every one without.
    for (bool below : {false, true}) {
        SCOPED_TRACE(below ? "below" : "above");
        std::vector<std::string> args = {SampleQuotes, "-q", "1",          "-w", "17",
                                         "--seed",     "3",  "--starters", "1"};
        if (below) args.insert(args.end(), {"--bank", "below"});
        std::vector<PdfWord> letters = Letters(PdfOf(args), 1);
        std::string clues = ClueLetters();
        ASSERT_EQ(letters.size(), clues.size() + 1);
        const PdfWord& starter = below ? letters.front() : letters.back();
        std::vector<PdfWord> bank(letters.begin() + (below ? 1 : 0),
                                  letters.end() - (below ? 0 : 1));
        EXPECT_EQ(ReadAcross(bank), clues);
        for (const PdfWord& w : bank)
            if (below)
                EXPECT_GT(w.Top, starter.Bottom);
            else
                EXPECT_LT(w.Bottom, starter.Top);
    }
    BatchOutcome text = RunBatchWith({SampleQuotes, "--bank", "below", "--format", "ipuz"});
    EXPECT_EQ(text.Code, ExitBadUsage);
}

TEST_F(PrintedSheetsTest, LargePrintKeepsSquaresAndTypeLargeAndLeavesOutWhatCannotFit) {
    std::vector<PdfWord> words =
        PdfOf({SampleQuotes, "-q", "all", "--seed", "2", "--large-print", "--copyright", "(c) T"},
              ExitQuotesLeftOut);
    ASSERT_FALSE(words.empty());
    const double paperWidth = 595.28;
    const double margin = 15 * 72 / 25.4;
    int pages = 0;
    for (const PdfWord& w : words) {
        pages = std::max(pages, w.Page);
        // pdftotext boxes a word from the font's ascent to its descent,
        // 1.16 times the size in DejaVu: 12 pt type is 13.9 pt high.
        EXPECT_GE(w.Bottom - w.Top, 12 * 1.16 - 0.05) << w.Text << " on page " << w.Page;
        EXPECT_GE(w.Left, margin - 0.5) << w.Text;
        EXPECT_LE(w.Right, paperWidth - margin + 0.5) << w.Text;
    }
    EXPECT_EQ(pages, 38); // 19 puzzles and their keys
    // Squares: neighbouring letters of a key's row stand 7.62 mm apart or more.
    double closest = 1e9;
    std::vector<PdfWord> key = SortedAcross(Letters(words, 2));
    for (size_t k = 1; k < key.size(); ++k)
        if (std::abs(key[k].Top - key[k - 1].Top) < 1)
            closest = std::min(
                closest, (key[k].Left + key[k].Right - key[k - 1].Left - key[k - 1].Right) / 2);
    EXPECT_GE(closest, 7.62 * 72 / 25.4 - 0.5);
    EXPECT_LT(closest, 1e9);

    // The width given: a grid wider than the paper is named and not made.
    BatchOutcome wide = RunBatchWith({SampleQuotes, "-q", "2", "-w", "40", "--large-print",
                                      "--format", "pdf", "-o", Scratch.Path("w.pdf")});
    EXPECT_EQ(wide.Code, ExitQuotesLeftOut);
    EXPECT_NE(wide.Stderr.find("quote 2: at width 40 its grid"), std::string::npos) << wide.Stderr;
    EXPECT_NE(wide.Stderr.find("does not fit the paper in large print"), std::string::npos);
    // The width chosen: the narrowest that fits the paper at the large square.
    WordBook none;
    LargePrintWidths = true;
    LargePrintPaper = PaperA4;
    std::string problem;
    ASSERT_TRUE(LoadBatchQuotes(SampleQuotes, EncodingCp437, problem)) << problem;
    WidthChoice gettysburg = ChooseWidth(7, false, none, {1000, 2.0}, 5000);
    EXPECT_FALSE(gettysburg.Found);
    EXPECT_NE(gettysburg.Reason.find("fits the paper in large print"), std::string::npos);
    WidthChoice eleven = ChooseWidth(11, false, none, {1000, 2.0}, 5000);
    ASSERT_TRUE(eleven.Found);
    EXPECT_LE(ColumnCount * 7.62, 180.0);
    EXPECT_TRUE(LayoutFitsLargePrint(PaperA4));
}

TEST_F(PrintedSheetsTest, SeveralPuzzlesAPageWithTheKeysAtTheEnd) {
    struct Case {
        const char* PerPage;
        int Pages, Across, Down;
    };
    for (const Case& c : {Case{"2", 20, 1, 2}, Case{"4", 10, 2, 2}, Case{"6", 8, 2, 3}}) {
        SCOPED_TRACE(std::string("--per-page ") + c.PerPage);
        std::vector<PdfWord> words = PdfOf({SampleQuotes, "-q", "all", "--seed", "4", "--per-page",
                                            c.PerPage, "--copyright", "(c) Tests"});
        EXPECT_EQ(PdfInfo(Pdf, "Pages"), std::to_string(c.Pages));
        const int perPage = c.Across * c.Down;
        // Page 1: puzzles 1.. in rows of slots, left to right, top to bottom,
        // one line of instructions and one notice.
        std::vector<const PdfWord*> heads;
        for (size_t k = 0; k + 1 < words.size(); ++k)
            if (words[k].Page == 1 && words[k].Text == "Puzzle") heads.push_back(&words[k + 1]);
        ASSERT_EQ(heads.size(), static_cast<size_t>(perPage));
        for (int n = 1; n <= perPage; ++n)
            EXPECT_EQ(std::stoi(heads[static_cast<size_t>(n - 1)]->Text), n);
        for (int n = 1; n < perPage; ++n) {
            const PdfWord& a = *heads[static_cast<size_t>(n - 1)];
            const PdfWord& b = *heads[static_cast<size_t>(n)];
            if (n % c.Across != 0)
                EXPECT_GT(b.Left, a.Right) << n; // beside
            else
                EXPECT_GT(b.Top, a.Bottom + 100) << n; // the next row of slots
        }
        int drops = 0;
        int notices = 0;
        for (const PdfWord& w : words) {
            drops += w.Page == 1 && w.Text == "Drop";
            notices += w.Page == 1 && w.Text == "Tests";
        }
        EXPECT_EQ(drops, 1);
        EXPECT_EQ(notices, 1);
        // The keys start on the first page after the puzzles.
        int firstKeys = (20 + perPage - 1) / perPage + 1;
        std::string keyPage = PdfToText(Pdf, firstKeys, firstKeys);
        EXPECT_NE(keyPage.find("Answer to puzzle 1"), std::string::npos) << keyPage;
        EXPECT_NE(keyPage.find("Answer to puzzle " + std::to_string(perPage)), std::string::npos);
        EXPECT_EQ(PdfToText(Pdf, firstKeys - 1, firstKeys - 1).find("Answer"), std::string::npos);
    }
    BatchOutcome after = RunBatchWith({SampleQuotes, "--per-page", "4", "--keys", "after",
                                       "--format", "pdf", "-o", Scratch.Path("x.pdf")});
    EXPECT_EQ(after.Code, ExitBadUsage);
    EXPECT_EQ(RunBatchWith({SampleQuotes, "--per-page", "3", "--format", "pdf"}).Code,
              ExitBadUsage);
}

TEST_F(PrintedSheetsTest, BookletPagesInFoldingOrderWithTheirNumbers) {
    struct Case {
        std::vector<std::string> Options;
        int Pages; // as read, before the blanks that make it a multiple of 4
    };
    for (const Case& c :
         {Case{{"-q", "all"}, 40}, Case{{"-q", "all", "--no-key"}, 20}, Case{{"-q", "3"}, 2}}) {
        SCOPED_TRACE(testing::PrintToString(c.Options));
        std::vector<std::string> args = {SampleQuotes, "--seed", "4", "--booklet"};
        args.insert(args.end(), c.Options.begin(), c.Options.end());
        std::vector<PdfWord> words = PdfOf(args);
        const int n = (c.Pages + 3) / 4 * 4;
        ASSERT_EQ(PdfInfo(Pdf, "Pages"), std::to_string(n / 2));
        EXPECT_EQ(PdfInfo(Pdf, "Page size"), "842 x 595 pts (A4)");
        // Each side carries two numbered pages at the foot of each half; side
        // 2s + 1 (from 1) pages n - 2s and 2s + 1, side 2s + 2 pages 2s + 2
        // and n - 2s - 1.
        for (int side = 1; side <= n / 2; ++side) {
            int s = (side - 1) / 2;
            int left = side % 2 == 1 ? n - 2 * s : 2 * s + 2;
            int right = side % 2 == 1 ? 2 * s + 1 : n - 2 * s - 1;
            std::map<bool, std::string> numbers;
            for (const PdfWord& w : words)
                if (w.Page == side && w.Top > 540 &&
                    w.Text.find_first_not_of("0123456789") == std::string::npos)
                    numbers[w.Left > 842.0 / 2] += w.Text;
            auto expected = [&](int page) {
                return page <= c.Pages ? std::to_string(page) : std::string();
            };
            EXPECT_EQ(numbers[false], expected(left)) << "side " << side;
            EXPECT_EQ(numbers[true], expected(right)) << "side " << side;
        }
        // Page 1 is the first puzzle, on the right half of the first side.
        bool first = false;
        for (size_t k = 0; k + 1 < words.size(); ++k)
            first |= words[k].Page == 1 && words[k].Text == "Puzzle" && words[k].Left > 842.0 / 2 &&
                     std::stoi(words[k + 1].Text) == 1;
        EXPECT_TRUE(first);
    }
    EXPECT_EQ(RunBatchWith({SampleQuotes, "--booklet", "--format", "web"}).Code, ExitBadUsage);
}

TEST_F(PrintedSheetsTest, OptionsThatCannotGoTogetherAreRefused) {
    const struct {
        std::vector<std::string> Options;
        const char* Said;
    } cases[] = {
        {{"--starters", "2"}, "--starters prints letters in the grid"},
        {{"--starters", "2", "--format", "utf8"}, "--starters prints letters in the grid"},
        {{"--starters", "100", "--format", "pdf"}, "--starters"},
        {{"--large-print", "--format", "ipuz"}, "--large-print sizes the printed pages"},
        {{"--per-page", "6", "--format", "svg", "--no-key"}, "--per-page lays out"},
        {{"--per-page", "5", "--format", "pdf"}, "--per-page"},
        {{"--per-page", "4", "--large-print", "--format", "html"}, "give one of them"},
        {{"--per-page", "2", "--keys", "after", "--format", "pdf"}, "gathers the keys at the end"},
        {{"--per-page", "2", "--booklet", "--format", "pdf"}, "exclude each other"},
        {{"--booklet", "--format", "web"}, "--booklet folds the printed pages"},
        {{"--booklet", "--large-print", "--format", "pdf"}, "give one of them"},
        {{"--bank", "below", "--format", "text"}, "--bank below prints the letters under"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {SampleQuotes, "-o", Scratch.Path("x")};
        args.insert(args.end(), c.Options.begin(), c.Options.end());
        BatchOutcome run = RunBatchWith(args);
        EXPECT_EQ(run.Code, ExitBadUsage) << testing::PrintToString(c.Options);
        EXPECT_NE(run.Stderr.find(c.Said), std::string::npos) << run.Stderr;
        EXPECT_FALSE(std::filesystem::exists(Scratch.Path("x")));
    }
    // Several a page and the booklet go to a print queue as to a file.
    EXPECT_EQ(RunBatchWith({SampleQuotes, "--per-page", "4", "--print", "--no-key", "--width", "10",
                            "-q", "999"})
                  .Code,
              ExitBadInput);
}

} // namespace
