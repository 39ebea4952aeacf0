// Drawings of a puzzle for layout programs (SVG and EPS): the clue rows over
// the empty grid, or the key's filled grid, alone, with no heading or text
// around them (the page's designer sets those), at a chosen cell size, in
// pure black on white. The drawing's size is its content's, lines included.
#pragma once
#include "pages/PageItems.h"
#include "platform/print/PdfDocument.h"
#include <string>

// The drawing's width and height in points for a cell size in points.
void LayoutDrawingSize(const PuzzlePage& page, bool key, double cell, double& width,
                       double& height);
// The cell size that makes the drawing the width given (points).
double LayoutCellForWidth(const PuzzlePage& page, double width);
// The drawing as SVG, EPS or (for comparison) PDF. False with a reason.
bool LayoutDrawing(const PuzzlePage& page, bool key, PdfKind kind, double cell, std::string& bytes,
                   std::string& reason);
