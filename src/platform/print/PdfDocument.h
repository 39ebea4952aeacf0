// PDF documents drawn with cairo: pages of a given size in points, text in
// the program's two faces (DejaVu Sans Mono and DejaVu Sans, through
// fontconfig), and boxes. Text is CP437 and drawn by its glyphs (box
// characters, blocks, accented letters as themselves), so what is printed
// looks as it does on the screen. The document is gathered in memory.
// Printer text (PrinterTextPdf.h) and the puzzle pages are drawn on it.
#pragma once
#include <string>

struct PdfDocument;

enum PdfFace { PdfMono, PdfSans, PdfSansBold, PdfSansOblique };

// A new document whose first page is open; null when cairo cannot make one.
PdfDocument* PdfOpen(double width, double height);
// The same drawing as SVG (one page; text as glyph outlines) or EPS (one
// page; fonts embedded), for layout programs to place.
enum PdfKind { PdfKindPdf, PdfKindSvg, PdfKindEps };
PdfDocument* PdfOpenAs(PdfKind kind, double width, double height);
// The document's title, which viewers and print queues show (CP437).
void PdfSetTitle(PdfDocument* doc, const std::string& cp437);
// Ends the page and opens the next.
void PdfNextPage(PdfDocument* doc);
void PdfSetFont(PdfDocument* doc, PdfFace face, double size);
// The current font's ascent and descent (their sum is the line height at
// which box characters join).
void PdfFontMetrics(PdfDocument* doc, double& ascent, double& descent);
// The advance of a CP437 text in the current font.
double PdfTextWidth(PdfDocument* doc, const std::string& cp437);
// Text with its baseline at y (points from the top of the page).
void PdfText(PdfDocument* doc, double x, double y, const std::string& cp437);
void PdfTextCentred(PdfDocument* doc, double centreX, double y, const std::string& cp437);
// A box filled with a grey (0 black, 1 white), and a box's outline.
void PdfFillBox(PdfDocument* doc, double x, double y, double w, double h, double grey);
void PdfFrameBox(PdfDocument* doc, double x, double y, double w, double h, double lineWidth,
                 double grey);
// Finishes the document and frees it; the PDF bytes, or false when cairo
// reports a failure (the reason in words).
bool PdfClose(PdfDocument* doc, std::string& pdf, std::string& reason);
