// The drawings for layout programs: the SVG rendered by librsvg and the EPS
// by ghostscript give the picture the same drawing gives as PDF (rendered by
// poppler), within a few pixels of anti-aliasing; they are pure black and
// white, sized by the cell or the width asked for, with the key a second
// file beside the puzzle's.
#include "batch/LayoutDrawing.h"
#include "BatchFixture.h"
#include "pages/PageItems.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

struct Picture {
    int Width = 0, Height = 0;
    std::vector<uint8_t> Grey;
};

// A binary PGM (P5, maxval 255) as written by pdftoppm and ghostscript
// (which puts a comment line after the magic number).
Picture ReadPgm(const std::string& file) {
    Picture p;
    std::string bytes = ReadHostFile(file);
    if (bytes.compare(0, 3, "P5\n") == 0 && bytes.size() > 3 && bytes[3] == '#')
        bytes.erase(3, bytes.find('\n', 3) - 2);
    int maxval = 0;
    int used = 0;
    if (std::sscanf(bytes.c_str(), "P5 %d %d %d%n", &p.Width, &p.Height, &maxval, &used) != 3 ||
        maxval != 255)
        return {};
    size_t at = static_cast<size_t>(used) + 1;
    size_t size = static_cast<size_t>(p.Width) * static_cast<size_t>(p.Height);
    if (bytes.size() < at + size) return {};
    p.Grey.assign(bytes.begin() + static_cast<long>(at),
                  bytes.begin() + static_cast<long>(at + size));
    return p;
}

bool Shell(const std::string& command) {
    return std::system(("(" + command + ") >/dev/null 2>&1").c_str()) == 0;
}

// How far two renderings of one drawing are apart: the greatest difference
// of mean grey (0 to 255) between the same 12-pixel blocks of the two, at the
// best of the shifts of up to two pixels each way (renderers round the
// drawing's place differently). Anti-aliasing and stroke rounding keep it
// under about 40; a black square or a letter missing or out of place puts it
// near 100 or above. 255 when the sizes differ by more than three pixels.
double Apart(const Picture& a, const Picture& b) {
    if (std::abs(a.Width - b.Width) > 3 || std::abs(a.Height - b.Height) > 3) return 255;
    constexpr int Block = 12;
    const int w = std::min(a.Width, b.Width);
    const int h = std::min(a.Height, b.Height);
    double best = 255;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            double most = 0;
            for (int top = 2; top + Block + 2 <= h; top += Block)
                for (int left = 2; left + Block + 2 <= w; left += Block) {
                    long sa = 0;
                    long sb = 0;
                    for (int y = top; y < top + Block; ++y)
                        for (int x = left; x < left + Block; ++x) {
                            sa += a.Grey[static_cast<size_t>(y * a.Width + x)];
                            sb += b.Grey[static_cast<size_t>((y + dy) * b.Width + x + dx)];
                        }
                    most = std::max(most, std::abs(static_cast<double>(sa - sb)) / (Block * Block));
                }
            best = std::min(best, most);
        }
    return best;
}

double DarkShare(const Picture& p) {
    long dark = 0;
    for (uint8_t g : p.Grey)
        if (g < 128) ++dark;
    return p.Grey.empty() ? 0 : static_cast<double>(dark) / static_cast<double>(p.Grey.size());
}

class LayoutDrawingTest : public BatchTest {
  protected:
    ScratchDirectory Scratch;
};

TEST_F(LayoutDrawingTest, SvgAndEpsRenderAsThePdfDrawing) {
    if (!Shell("command -v rsvg-convert && command -v gs && command -v pdftoppm"))
        GTEST_SKIP() << "rsvg-convert (librsvg2-bin), gs (ghostscript) or pdftoppm missing";
    std::string svg = Scratch.Path("p.svg");
    std::string eps = Scratch.Path("p.eps");
    ASSERT_EQ(RunBatchWith({SampleQuotes, "-q", "2", "-w", "20", "--seed", "7", "--format", "eps",
                            "-o", eps})
                  .Code,
              0);
    ASSERT_EQ(RunBatchWith({SampleQuotes, "-q", "2", "-w", "20", "--seed", "7", "--format", "svg",
                            "-o", svg})
                  .Code,
              0);
    PuzzlePage page = CurrentPuzzlePage(1, "");
    for (bool key : {false, true}) {
        SCOPED_TRACE(key ? "key" : "puzzle");
        std::string pdf;
        std::string reason;
        ASSERT_TRUE(LayoutDrawing(page, key, PdfKindPdf, 7 * 72 / 25.4, pdf, reason)) << reason;
        std::string suffix = key ? "-key" : "";
        std::string ref = Scratch.Write("ref" + suffix + ".pdf", pdf);
        ASSERT_TRUE(Shell("pdftoppm -gray -r 100 -singlefile '" + ref + "' '" +
                          Scratch.Path("ref" + suffix) + "'"));
        ASSERT_TRUE(Shell(
            "rsvg-convert -f pdf -b white -o '" + Scratch.Path("svg" + suffix + ".pdf") + "' '" +
            Scratch.Path("p" + suffix + ".svg") +
            "' && pdftoppm -gray -r 100 "
            "-singlefile '" +
            Scratch.Path("svg" + suffix + ".pdf") + "' '" + Scratch.Path("svg" + suffix) + "'"));
        // The EPS on a page of the drawing's own size, placed at its origin as
        // a layout program places it (no cropping to its whole-point box).
        double width = 0;
        double height = 0;
        LayoutDrawingSize(page, key, 7 * 72 / 25.4, width, height);
        ASSERT_TRUE(
            Shell("gs -q -dSAFER -dBATCH -dNOPAUSE -dTextAlphaBits=4 -dGraphicsAlphaBits=4 "
                  "-dFIXEDMEDIA -dDEVICEWIDTHPOINTS=" +
                  std::to_string(width) + " -dDEVICEHEIGHTPOINTS=" + std::to_string(height) +
                  " -sDEVICE=pgmraw -r100 -sOutputFile='" + Scratch.Path("eps" + suffix + ".pgm") +
                  "' '" + Scratch.Path("p" + suffix + ".eps") + "'"));
        Picture reference = ReadPgm(Scratch.Path("ref" + suffix + ".pgm"));
        ASSERT_GT(reference.Width, 0);
        // At 7 mm a square is 27.6 pixels: the columns and the edges.
        EXPECT_NEAR(reference.Width, page.Columns * 7 / 25.4 * 100, 8);
        EXPECT_GT(DarkShare(reference), key ? 0.15 : 0.05);
        for (const char* other : {"svg", "eps"}) {
            Picture picture = ReadPgm(Scratch.Path(other + suffix + ".pgm"));
            ASSERT_GT(picture.Width, 0) << other;
            EXPECT_LT(Apart(reference, picture), 60)
                << other << ": " << picture.Width << "x" << picture.Height << " against "
                << reference.Width << "x" << reference.Height;
        }
    }
}

TEST_F(LayoutDrawingTest, PureBlackAndSizedAsAsked) {
    std::string svg = Scratch.Path("w.svg");
    ASSERT_EQ(RunBatchWith({SampleQuotes, "-q", "2", "-w", "20", "--seed", "7", "--format", "svg",
                            "--drawing-width", "90mm", "--no-key", "-o", svg})
                  .Code,
              0);
    std::string text = ReadHostFile(svg);
    double width = 0;
    size_t at = text.find("width=\"");
    ASSERT_NE(at, std::string::npos);
    width = std::atof(text.c_str() + at + 7);
    EXPECT_NEAR(width, 90 * 72 / 25.4, 0.5);
    // No colour but black and white: every fill and stroke is rgb(0,0,0) or
    // white (cairo writes rgb(0%,0%,0%)).
    for (size_t i = text.find("rgb("); i != std::string::npos; i = text.find("rgb(", i + 1)) {
        std::string colour = text.substr(i, text.find(')', i) - i + 1);
        EXPECT_TRUE(colour == "rgb(0%,0%,0%)" || colour == "rgb(100%,100%,100%)") << colour;
    }
    EXPECT_FALSE(std::filesystem::exists(Scratch.Path("w-key.svg")));
    // With the key asked for, a second file beside it.
    ASSERT_EQ(RunBatchWith({SampleQuotes, "-q", "2", "-w", "20", "--seed", "7", "--format", "svg",
                            "--cell", "0.25in", "-o", Scratch.Path("c.svg")})
                  .Code,
              0);
    EXPECT_TRUE(std::filesystem::exists(Scratch.Path("c-key.svg")));
    for (const auto& args : std::vector<std::vector<std::string>>{
             {SampleQuotes, "--format", "svg"},
             {SampleQuotes, "--format", "eps", "-q", "all", "-o", Scratch.Path("one.eps")},
             {SampleQuotes, "--format", "pdf", "--cell", "7mm"},
             {SampleQuotes, "--format", "svg", "--cell", "7", "-o", svg},
             {SampleQuotes, "--format", "svg", "--cell", "7mm", "--drawing-width", "9cm", "-o",
              svg},
         })
        EXPECT_EQ(RunBatchWith(args).Code, ExitBadUsage) << args[2] << " " << args.back();
}

} // namespace
