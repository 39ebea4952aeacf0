// QuoteCommand and ListQuote. The listing goes through the work area's
// console output (rows 2..24), which scrolls when full.
#include "commands/QuoteCommand.h"
#include "commands/ReadQuoteFile.h"
#include "dialogs/AppState.h"
#include "dialogs/AskFileName.h"
#include "dialogs/Dialogs.h"
#include "files/PickFile.h"
#include "platform/dos/Dos.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/QuoteReader.h"
#include "puzzle/SetupBlock.h"
#include "puzzle/ZText.h"
#include "ui/FieldEditors.h"
#include "ui/Keyboard.h"
#include "ui/Screen.h"
#include "ui/TextUtil.h"

namespace {

constexpr int ListWidth = 72;

bool IsBreak(char c) {
    return c == ' ' || c == '!' || c == ',' || c == '.' || c == '?';
}

// Ending the line first moves the cursor, so the test sees the row the next line would use.
// QuoteCount must already be set: after the last quote the listing stays on screen for the
// question that follows.
void EndListLine(int number, int lastRow) {
    WorkEndLine();
    if (CursorRow > lastRow) {
        PressAnyKeyLine();
        ReadKeyCode();
        if (number < QuoteCount) WorkClear();
    }
}

} // namespace

void ListQuote(int number, int lastRow, const char* text) {
    TextAttr = NormalColor;
    WorkWrite(NumberText(number, 2) + " ");
    int length = ZLength(text);
    if (length < ListWidth) {
        WorkWrite(std::string(text, static_cast<size_t>(length)));
        EndListLine(number, lastRow);
        return;
    }
    int start = 0;
    while (start < length) {
        int piece;
        if (length - start <= ListWidth) {
            piece = length - start;
        } else {
            // At most 73 characters, ending on the last break character.
            piece = 1;
            // The remainder exceeds 72 characters, so start + 72 is still inside the text. With
            // 100 characters and the last break in reach at index 70, the piece is 71 long and the
            // remaining 29 go out whole. Without a break the piece stays 1, so start still
            // advances.
            for (int p = start + ListWidth; p >= start; --p) {
                if (IsBreak(text[p])) {
                    piece = p - start + 1;
                    break;
                }
            }
        }
        WorkGoto(4, WorkCursorRow());
        WorkWrite(std::string(text + start, static_cast<size_t>(piece)));
        EndListLine(number, lastRow);
        start += piece;
    }
}

void QuoteCommand() {
    SetWorkArea(1, 2, 80, 24);
    WorkHome();
    WriteAt(PadRight(" Enter name of QUOTES file.   Press <ESC> to pick from Directory. ", 80), 25,
            1, HelpColor);

    std::string name = Trim(QuoteFileName);
    QuoteFileName = name.empty() ? name : FullPathName(UpperCase(name));
    // The prompt edits a scratch copy, which leaves QuoteFileName as the fallback when nothing is
    // picked.
    WorkFileName = QuoteFileName;
    bool given = AskFileName("Quote file : ", WorkFileName);
    ClearStatusLine(StatusColor);
    WorkFileName = Trim(WorkFileName);

    // Esc leaves the old name in WorkFileName, so the result must be tested as well as the text.
    if (!given || WorkFileName.empty()) {
        std::string directory = DosCurrentDirectory();
        if (directory.empty()) {
            WorkFileName = QuoteFileName;
        } else {
            std::string picked = Trim(PickFile(directory, "*.*", true, true));
            WorkFileName = picked.empty() ? QuoteFileName : picked;
        }
    }
    // Stored before the file is checked, so a name that is not found is offered again next time,
    // while the quotes already loaded stay.
    QuoteFileName = WorkFileName;

    // A file that can be read counts as present, read-only ones included.
    if (QuoteFileName.empty() || !DosFileReadable(QuoteFileName)) {
        MessageBox(11, "File " + QuoteFileName + " not found ");
        return;
    }

    QuoteCount = ReadQuoteFile(QuoteFileName);
    TextAttr = NormalColor;
    WorkClear();
    const std::string lone(1, static_cast<char>(DelimiterChar));
    for (int n = 1; n <= QuoteCount; ++n) {
        // A slot holding just the delimiter is not listed, but the others keep their numbers.
        if (QuoteSlots[n] != lone) ListQuote(n, 23, QuoteSlots[n]);
    }

    ClearStatusLine(BrightColor);
    if (QuoteFileReadAsUtf8) WriteAt("The file was read as UTF-8", 25, 20, BrightColor);
    long chosen = CurrentQuote;
    if (EditNumber("Which quote: ", 25, 1, 2, PromptsColor, BrightColor, 1, QuoteCount, chosen))
        CurrentQuote = static_cast<int>(chosen);
    // Depends on the count alone: Esc at the question keeps CurrentQuote and still leaves the
    // quotes loaded.
    QuotesLoaded = QuoteCount > 0;
}
