// The PDF renderer read back with poppler's tools: printer text as pages of
// monospaced text (the CP437 glyphs as themselves, the moves of a line
// printer's head, pages that fill up or end at a form feed), on the paper
// asked for.
#include "platform/print/PrinterTextPdf.h"
#include "support/PrintServer.h"
#include <gtest/gtest.h>
#include <regex>

using namespace std::string_literals;

namespace {

std::string Pages(const std::string& text, const std::string& paperName = "a4") {
    PaperPoints paper;
    EXPECT_TRUE(NamedPaper(paperName, paper));
    std::string pdf, reason;
    EXPECT_TRUE(PrinterTextPdf(text, paper, pdf, reason)) << reason;
    return pdf;
}

TEST(PrinterTextPdf, GlyphsReadBackAsThemselves) {
    // A box, a block, accented letters and a control picture, in CP437.
    std::string text = "\xDA\xC4\xC4\xBF caf\x82 \xDB\xDB na\x8Bve \x01\r\n"
                       "\xC0\xC4\xC4\xD9 \x9C 5\r\n";
    std::string read = PdfToText(Pages(text));
    EXPECT_NE(read.find("┌──┐ café ██ naïve ☺"), std::string::npos) << read;
    EXPECT_NE(read.find("└──┘ £ 5"), std::string::npos) << read;
}

TEST(PrinterTextPdf, HeadMovesOfALinePrinter) {
    struct Case {
        const char* Text;
        const char* Read; // one line of pdftotext -layout
    } cases[] = {
        {"ABCD\rX\r\n", "XBCD"},      // a lone CR overprints from the start
        {"AB\bC\r\n", "AC"},          // backspace steps back
        {"one\ntwo\r\n", "one\ntwo"}, // LF alone ends a line too
        {"A\r\n\r\nB\r\n", "A\n\nB"}, // an empty line stays
    };
    for (const Case& c : cases) {
        std::string read = PdfToText(Pages(c.Text));
        EXPECT_NE(read.find(c.Read), std::string::npos) << "text " << c.Text << " read " << read;
    }
    // The blank glyphs print nothing, so they hide nothing they overprint,
    // and a page they alone would blank still comes out.
    std::string blanks = PdfToText(Pages("AB\r\0\xFF\r\n"s));
    EXPECT_NE(blanks.find("AB"), std::string::npos) << blanks;
    std::string after = Pages("one\f\nAB\r\0\0\r\n"s);
    EXPECT_NE(PdfToText(after).find("AB"), std::string::npos);
    EXPECT_EQ(PdfInfo(after, "Pages"), "2");
    // A tab goes to the next multiple of 8: B stands in the ninth column in both lines.
    std::string read = PdfToText(Pages("A\tB\r\n12345678B\r\n"));
    size_t second = read.find("12345678B");
    ASSERT_NE(second, std::string::npos) << read;
    size_t lineStart = read.rfind('\n', second - 1);
    size_t firstB = read.find('B');
    EXPECT_EQ(firstB - read.rfind('\n', firstB), second + 8 - lineStart) << read;
}

TEST(PrinterTextPdf, FormFeedsAndFullPagesStartPages) {
    std::string many;
    for (int i = 1; i <= 130; ++i)
        many += "line " + std::to_string(i) + "\r\n";
    struct Case {
        std::string Text;
        const char* Pages;
    } cases[] = {
        {"A\r\n", "1"},
        {"A\r\n\fB\r\n", "2"},
        {"A\r\n\f", "1"},          // a form feed at the end leaves no blank sheet
        {"A\f\r\n\r\n \f\f", "1"}, // nor do several, with blank lines between
        {"\fA\r\n", "2"},          // one at the start ejects an empty page
        {"A\f\fB", "3"},
        {"", "1"},
        {many, "3"}, // 130 lines at about 60 a page
    };
    for (const Case& c : cases)
        EXPECT_EQ(PdfInfo(Pages(c.Text), "Pages"), c.Pages) << "text " << c.Text.substr(0, 20);

    std::string pdf = Pages("first\fsecond");
    EXPECT_EQ(WithoutBlanks(PdfToText(pdf, 2, 2)), "second");
    std::string last = PdfToText(Pages(many), 3, 3);
    EXPECT_NE(last.find("line 130"), std::string::npos) << last;
    EXPECT_EQ(PdfToText(Pages(many), 1, 1).find("line 100"), std::string::npos);
}

// Every word of a long text stands inside the half-inch margins, and a full
// page is full: its last line ends within a line of the bottom margin.
TEST(PrinterTextPdf, FullPagesKeepTheMargins) {
    std::string many;
    for (int i = 1; i <= 130; ++i)
        many += "line " + std::to_string(i) + "\r\n";
    for (const char* paperName : {"a4", "letter"}) {
        SCOPED_TRACE(paperName);
        std::string boxes = PdfWordBoxes(Pages(many, paperName));
        std::smatch m;
        ASSERT_TRUE(std::regex_search(boxes, m,
                                      std::regex("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\"")))
            << boxes.substr(0, 300);
        const double width = std::stod(m[1]), height = std::stod(m[2]), margin = 36;
        const std::regex word("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                              "yMax=\"([0-9.]+)\">([^<]*)</word>");
        double lowestOfFirstPage = 0;
        size_t firstPageEnd = boxes.find("</page>");
        int words = 0;
        for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word);
             it != std::sregex_iterator(); ++it) {
            const std::smatch& w = *it;
            ++words;
            EXPECT_GE(std::stod(w[1]), margin - 0.5) << w[5];
            EXPECT_GE(std::stod(w[2]), margin - 0.5) << w[5];
            EXPECT_LE(std::stod(w[3]), width - margin + 0.5) << w[5];
            EXPECT_LE(std::stod(w[4]), height - margin + 0.5) << w[5];
            if (static_cast<size_t>(w.position(0)) < firstPageEnd)
                lowestOfFirstPage = std::max(lowestOfFirstPage, std::stod(w[4]));
        }
        EXPECT_EQ(words, 260);
        EXPECT_GT(lowestOfFirstPage, height - margin - 14) << "the first page is not full";
    }
}

TEST(PrinterTextPdf, LinesFitAcrossThePaper) {
    std::string wide(150, 'w');
    wide.replace(140, 4, "TAIL");
    for (const char* paper : {"a4", "letter"}) {
        std::string pdf = Pages(wide + "\r\n", paper);
        EXPECT_NE(PdfToText(pdf).find("TAIL"), std::string::npos) << paper;
    }
    EXPECT_EQ(PdfInfo(Pages("x", "a4"), "Page size"), "595 x 842 pts (A4)");
    EXPECT_EQ(PdfInfo(Pages("x", "letter"), "Page size"), "612 x 792 pts (letter)");
}

TEST(PrinterTextPdf, SourceDateEpochMakesTheSameBytes) {
    setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
    std::string first = Pages("same\r\n");
    EXPECT_EQ(Pages("same\r\n"), first);
    EXPECT_NE(first.find("/CreationDate (20231114221320"), std::string::npos);
    setenv("SOURCE_DATE_EPOCH", "not a number", 1); // ignored: today's date
    EXPECT_EQ(Pages("same\r\n").find("20231114221320"), std::string::npos);
    unsetenv("SOURCE_DATE_EPOCH");
}

TEST(PaperSizes, NamedAndSystem) {
    PaperPoints paper;
    EXPECT_TRUE(NamedPaper("A4", paper));
    EXPECT_EQ(paper.Width, 595.0);
    EXPECT_TRUE(NamedPaper("Letter", paper));
    EXPECT_EQ(paper.Height, 792.0);
    EXPECT_FALSE(NamedPaper("legal", paper));

    setenv("PAPERSIZE", "letter", 1);
    EXPECT_EQ(SystemPaper().Name, "letter");
    setenv("PAPERSIZE", "a5", 1);
    EXPECT_EQ(SystemPaper().Name, "a5");
    EXPECT_NEAR(SystemPaper().Width, 420, 1);
    setenv("PAPERSIZE", "no such paper", 1);
    EXPECT_EQ(SystemPaper().Name, "a4");
    unsetenv("PAPERSIZE");
}

} // namespace
