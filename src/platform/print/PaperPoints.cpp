// The paper sizes: the two named ones are fixed here, the system's comes from
// libpaper, which knows every size /etc/papersize may name.
#include "platform/print/PaperPoints.h"
#include <cctype>
#include <cstdlib>
#include <paper.h>

// The one table of the named sizes, in both units (points as libpaper
// rounds them).
static const PaperPoints A4Paper = {"a4", 595.0, 842.0, 210.0, 297.0};
static const PaperPoints LetterPaper = {"letter", 612.0, 792.0, 215.9, 279.4};

bool NamedPaper(const std::string& name, PaperPoints& paper) {
    std::string lower;
    for (char c : name)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "a4") {
        paper = A4Paper;
        return true;
    }
    if (lower == "letter") {
        paper = LetterPaper;
        return true;
    }
    return false;
}

PaperPoints SystemPaper() {
    PaperPoints paper = A4Paper;
    paperinit();
    char* name = systempapername();
    const struct paper* info = name ? paperinfo(name) : nullptr;
    if (info && paperpswidth(info) > 0 && paperpsheight(info) > 0) {
        paper.Name = papername(info);
        paper.Width = paperpswidth(info);
        paper.Height = paperpsheight(info);
        paper.WidthMm = paper.Width * 25.4 / 72;
        paper.HeightMm = paper.Height * 25.4 / 72;
    }
    free(name);
    paperdone();
    return paper;
}
