// The current puzzle's documents and the titles of pages. The web page is
// titled by its one puzzle's title as the quote file gives it, without its
// leading blanks ("Skelvane puzzle" when it has none) or,
// holding several, "Skelvane puzzles"; a print job by its one puzzle's title,
// else "Skelvane puzzles".
#include "pages/PuzzleDocuments.h"
#include "pages/PdfPage.h"
#include "pages/WebPage.h"
#include "platform/print/PaperPoints.h"
#include "puzzle/PuzzleState.h"

PaperSize SystemPaperSize() {
    return SystemPaper().Name == "letter" ? PaperLetter : PaperA4;
}

std::string WebPageTitle(const std::vector<PuzzlePage>& pages) {
    if (pages.size() != 1) return "Skelvane puzzles";
    int quote = pages[0].Quote;
    std::string own = quote >= 1 && quote <= MaxQuotes ? QuoteTitles[quote] : "";
    size_t first = own.find_first_not_of(' ');
    return first == std::string::npos ? "Skelvane puzzle" : own.substr(first);
}

std::string PrintJobTitle(const std::vector<PuzzlePage>& pages) {
    return pages.size() == 1 && !pages[0].Title.empty() ? pages[0].Title : "Skelvane puzzles";
}

bool CurrentPuzzlePdf(bool withKey, std::string& pdf, std::string& reason) {
    std::vector<PuzzlePage> pages = {CurrentPuzzlePage(1, DefaultInstructions)};
    return PdfPuzzlePages(pages, withKey ? KeysAfterEach : KeysNone, SystemPaper(), pdf, reason);
}

std::string CurrentPuzzleWebPage(bool withKey) {
    std::vector<PuzzlePage> pages = {CurrentPuzzlePage(1, DefaultInstructions)};
    return WebPage(pages, withKey ? KeysAfterEach : KeysNone, SystemPaperSize(),
                   WebPageTitle(pages));
}
