// Paper sizes in PostScript points (1/72 inch): the two a user names (a4,
// letter) and the system's own, which libpaper reads from PAPERSIZE or
// /etc/papersize.
#pragma once
#include <string>

struct PaperPoints {
    std::string Name; // lower case, as libpaper names it
    double Width;     // points
    double Height;
    double WidthMm;  // the same in millimetres: exact for the two named
    double HeightMm; // sizes (A4 is 210 x 297), else from the points
};

// A4 or Letter by name (any case); false for any other name.
bool NamedPaper(const std::string& name, PaperPoints& paper);
// The system's paper size; A4 when the system names none libpaper knows.
PaperPoints SystemPaper();
