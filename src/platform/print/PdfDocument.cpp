// The PDF document on cairo's PDF surface, written into a string through the
// surface's stream callback. Text goes through cairo's own simple font
// selection (fontconfig underneath), which is enough for the two faces used.
#include "platform/print/PdfDocument.h"
#include "platform/cp437/Cp437.h"
#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <cstdlib>
#include <ctime>
#include <fontconfig/fontconfig.h>

// Draws pages through a cairo context and gathers the finished file in a string. PdfOpenAs makes
// the surface for the chosen kind with the document as stream closure, so cairo's output reaches
// Bytes through AppendBytes. The drawing calls then act on Cr, and PdfClose flushes, hands Bytes
// over and frees everything. The font chosen by PdfSetFont stays in the context and governs later
// measuring and text, so set it first. The document must keep its address while the surface lives.
struct PdfDocument {
    PdfKind Kind;
    cairo_surface_t* Surface;
    cairo_t* Cr;
    std::string Bytes;
};

static cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<PdfDocument*>(closure)->Bytes.append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// cairo and fontconfig keep the fonts they found for the whole run; they are
// given back at exit, so that a leak check sees only real leaks.
static void ReleaseFonts() {
    // cairo goes first, because it holds fontconfig objects that must be released before FcFini
    // tears the library down.
    cairo_debug_reset_static_data();
    FcFini();
}

PdfDocument* PdfOpen(double width, double height) {
    return PdfOpenAs(PdfKindPdf, width, height);
}

PdfDocument* PdfOpenAs(PdfKind kind, double width, double height) {
    // The static registers the handler once per run, however many documents are opened, and only
    // in runs that open one.
    static bool releaseAtExit = std::atexit(ReleaseFonts) == 0;
    (void)releaseAtExit;
    auto* doc = new PdfDocument{kind, nullptr, nullptr, {}};
    if (kind == PdfKindSvg) {
        doc->Surface = cairo_svg_surface_create_for_stream(AppendBytes, doc, width, height);
    } else if (kind == PdfKindEps) {
        doc->Surface = cairo_ps_surface_create_for_stream(AppendBytes, doc, width, height);
        cairo_ps_surface_set_eps(doc->Surface, 1);
    } else {
        doc->Surface = cairo_pdf_surface_create_for_stream(AppendBytes, doc, width, height);
    }
    doc->Cr = cairo_create(doc->Surface);
    // cairo_create on a failed surface gives a context in the same error state, so this one test
    // covers both steps.
    if (cairo_status(doc->Cr) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(doc->Cr);
        cairo_surface_destroy(doc->Surface);
        delete doc;
        return nullptr;
    }
    if (kind != PdfKindPdf) return doc;
    cairo_pdf_surface_set_metadata(doc->Surface, CAIRO_PDF_METADATA_CREATOR, "Skelvane");
    // The creation date is the one thing that differs between two runs; the
    // usual SOURCE_DATE_EPOCH fixes it, so that the same input gives the same
    // bytes.
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    char* end = nullptr;
    long long seconds = epoch ? std::strtoll(epoch, &end, 10) : 0;
    // Empty text, trailing characters and negative numbers are ignored, and cairo then dates the
    // file itself. "86400" gives 1970-01-02T00:00:00Z, while "12x" stops at the x and is refused.
    if (epoch && *epoch && end && *end == 0 && seconds >= 0) {
        time_t when = static_cast<time_t>(seconds);
        struct tm utc;
        char date[32];
        if (gmtime_r(&when, &utc) && std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%SZ", &utc))
            cairo_pdf_surface_set_metadata(doc->Surface, CAIRO_PDF_METADATA_CREATE_DATE, date);
    }
    return doc;
}

void PdfSetTitle(PdfDocument* doc, const std::string& cp437) {
    // Calling the PDF-only function on an SVG or EPS surface would put that surface in an error
    // state, which PdfClose would report.
    if (doc->Kind != PdfKindPdf) return;
    cairo_pdf_surface_set_metadata(doc->Surface, CAIRO_PDF_METADATA_TITLE,
                                   Cp437ToUtf8(cp437).c_str());
}

void PdfNextPage(PdfDocument* doc) {
    cairo_show_page(doc->Cr);
}

void PdfSetFont(PdfDocument* doc, PdfFace face, double size) {
    const char* family = face == PdfMono ? "DejaVu Sans Mono" : "DejaVu Sans";
    cairo_select_font_face(doc->Cr, family,
                           face == PdfSansOblique ? CAIRO_FONT_SLANT_OBLIQUE
                                                  : CAIRO_FONT_SLANT_NORMAL,
                           face == PdfSansBold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(doc->Cr, size);
}

void PdfFontMetrics(PdfDocument* doc, double& ascent, double& descent) {
    cairo_font_extents_t extents;
    cairo_font_extents(doc->Cr, &extents);
    ascent = extents.ascent;
    descent = extents.descent;
}

double PdfTextWidth(PdfDocument* doc, const std::string& cp437) {
    cairo_text_extents_t extents;
    cairo_text_extents(doc->Cr, Cp437ToUtf8(cp437).c_str(), &extents);
    return extents.x_advance;
}

void PdfText(PdfDocument* doc, double x, double y, const std::string& cp437) {
    // Boxes leave their grey as the source colour, so black is set again for each text.
    cairo_set_source_rgb(doc->Cr, 0, 0, 0);
    cairo_move_to(doc->Cr, x, y);
    cairo_show_text(doc->Cr, Cp437ToUtf8(cp437).c_str());
}

void PdfTextCentred(PdfDocument* doc, double centreX, double y, const std::string& cp437) {
    // With centreX 300 and a text 80 points wide, the text starts at 260.
    PdfText(doc, centreX - PdfTextWidth(doc, cp437) / 2, y, cp437);
}

void PdfFillBox(PdfDocument* doc, double x, double y, double w, double h, double grey) {
    cairo_set_source_rgb(doc->Cr, grey, grey, grey);
    cairo_rectangle(doc->Cr, x, y, w, h);
    cairo_fill(doc->Cr);
}

void PdfFrameBox(PdfDocument* doc, double x, double y, double w, double h, double lineWidth,
                 double grey) {
    cairo_set_source_rgb(doc->Cr, grey, grey, grey);
    cairo_set_line_width(doc->Cr, lineWidth);
    cairo_rectangle(doc->Cr, x, y, w, h);
    // The line is centred on the box's edge: a width of 2 reaches 1 point outside it.
    cairo_stroke(doc->Cr);
}

bool PdfClose(PdfDocument* doc, std::string& pdf, std::string& reason) {
    cairo_destroy(doc->Cr);
    // Finishing sends the remaining output through AppendBytes, so it must come before Bytes is
    // taken. The status is read after that, while the surface still exists. On failure pdf is left
    // as it was.
    cairo_surface_finish(doc->Surface);
    cairo_status_t status = cairo_surface_status(doc->Surface);
    cairo_surface_destroy(doc->Surface);
    bool good = status == CAIRO_STATUS_SUCCESS;
    if (good)
        pdf.swap(doc->Bytes);
    else
        reason = std::string("cannot make the PDF: ") + cairo_status_to_string(status);
    delete doc;
    return good;
}
