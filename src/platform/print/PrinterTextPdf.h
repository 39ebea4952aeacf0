// Printer text as PDF: the pages a line printer would have printed, drawn as
// a PDF document on the paper.
#pragma once
#include "platform/print/PaperPoints.h"
#include <string>

// Printer text (CP437 bytes as a line printer takes them: CR LF or LF ends a
// line, a lone CR returns to the line's start and overprints, a form feed
// starts a new page, a tab goes to the next multiple of 8, backspace steps
// back) as pages of monospaced text on the paper. At least 80 columns fit
// across; a longer line makes the text smaller. False with a reason when
// cairo fails.
bool PrinterTextPdf(const std::string& text, const PaperPoints& paper, std::string& pdf,
                    std::string& reason);
