// The File command: the puzzle file's name, append or overwrite, the key
// question, then the puzzle written with WritePuzzle. A name ending in .PDF
// gets the puzzle's PDF pages instead, and one ending in .HTM or .HTML its
// playable web page, each as skelvn-batch writes them; such a file is whole
// or nothing, so it cannot be appended to, a new one that fails to be
// written is erased again, and it is not opened in the editor afterwards: a
// message names it. Every step that touches the disk is
// checked: a failure is shown with the file's name and the DOS error, what
// was written stays in the file, and the command ends. An existing file that
// is overwritten is replaced through the DOS layer's replace routine only
// once the new text is wholly written, so a failure leaves its old text, and
// it keeps its mode, owner and link.
#include "commands/OutputCommands.h"
#include "commands/QuitWriting.h"
#include "dialogs/AppState.h"
#include "dialogs/AskFileName.h"
#include "dialogs/Dialogs.h"
#include "editor/EditorShell.h"
#include "output/DosErrorText.h"
#include "output/PuzzleText.h"
#include "pages/PuzzleDocuments.h"
#include "platform/cp437/Cp437.h"
#include "platform/dos/Dos.h"
#include "puzzle/SetupBlock.h"
#include "ui/Screen.h"
#include "ui/TextUtil.h"

char LastOutputChoice = 0;

enum PuzzleFileKind { PuzzleFileText, PuzzleFilePdf, PuzzleFileWebPage };

// What a puzzle file's name asks for, by its extension in any case.
static PuzzleFileKind KindOfPuzzleFile(const std::string& name) {
    std::string part = UpperCase(FileNamePart(name));
    size_t dot = part.rfind('.');
    std::string extension = dot == std::string::npos ? "" : part.substr(dot);
    if (extension == ".PDF") return PuzzleFilePdf;
    if (extension == ".HTM" || extension == ".HTML") return PuzzleFileWebPage;
    return PuzzleFileText;
}

// The full name, or its last part when the message would not fit one line
// with the words around it.
static std::string ShownName(const std::string& name, size_t around) {
    std::string shown = FullPathName(name);
    if (around + shown.size() > 76) shown = FileNamePart(shown);
    return shown;
}

// Names the file in full, or by its last part when the full name would not
// leave the message on one line.
static void ReportFileError(const std::string& what, const std::string& name, int error) {
    std::string reason = ": " + DosErrorText(error) + " (DOS error " + NumberText(error) + ") ";
    MessageBox(11, " " + what + " " + ShownName(name, what.size() + reason.size() + 2) + reason);
}

// The user sees the puzzle just written, in the editor; the name the editor
// gives back is not used.
static void ShowWrittenPuzzle() {
    ClearTopLine();
    NormalCursor();
    WorkFileName = PuzzleFileName;
    EditFile(WorkFileName);
    HideCursor();
}

void FileCommand() {
    if (!OutputCommandStart()) return;
    ClearStatusLine(BrightColor);

    WorkFileName = UpperCase(Trim(PuzzleFileName));
    WriteAt(CenterText("Enter name of Puzzle file to create", ' ', 80), 25, 1, PromptsColor);
    if (!AskFileName("Puzzle file : ", WorkFileName)) return;
    std::string name = Trim(WorkFileName);
    if (name.empty()) return;
    PuzzleFileName = name;

    if (DosFileExists(name)) {
        ClearStatusLine(StatusColor);
        AskLetter(15, "<A>ppend or <O>verwrite ? ", AppendMode ? 'A' : 'O', LastOutputChoice);
        if (LastOutputChoice != 'O') LastOutputChoice = 'A';
        AppendMode = LastOutputChoice == 'A';
    } else {
        AppendMode = false;
    }

    PuzzleFileKind kind = KindOfPuzzleFile(name);
    if (AppendMode && kind != PuzzleFileText) {
        MessageBox(11, kind == PuzzleFilePdf
                           ? " Cannot append to a PDF file: answer O to overwrite it "
                           : " Cannot append to a web page: answer O to overwrite it ");
        return;
    }

    bool escaped = false;
    WriteKey = AskYesNo(14, "Write KEY with puzzle? ", WriteKey ? 'Y' : 'N', escaped);
    if (escaped) return;

    std::string document;
    if (kind == PuzzleFilePdf) {
        std::string reason;
        if (!CurrentPuzzlePdf(WriteKey, document, reason)) {
            MessageBox(11, " Cannot make the PDF: " + Utf8ToCp437(reason) + " ");
            return;
        }
    } else if (kind == PuzzleFileWebPage) {
        document = CurrentPuzzleWebPage(WriteKey);
        if (document.empty()) {
            MessageBox(11, " Cannot make the web page ");
            return;
        }
    }

    DosFile file = -1;
    DosReplacement replacement;
    bool replacing = !AppendMode && DosFileExists(name);
    int error = AppendMode  ? DosAppend(name, file)
                : replacing ? DosReplaceBegin(name, replacement)
                            : DosCreate(name, file);
    if (error != DosOk) {
        ReportFileError(AppendMode ? "Cannot open" : "Cannot create", name, error);
        return;
    }
    if (replacing) file = replacement.File;
    TextOutput output = FileOutput(file);
    if (AppendMode) {
        OutputEndLine(output);
        OutputEndLine(output);
    }
    if (kind == PuzzleFileText)
        WritePuzzle(output, WriteKey);
    else
        OutputBytes(output, document.data(), static_cast<int>(document.size()));
    if (replacing) {
        // The old text goes only now, when the new one is whole on the disk.
        OutputFlush(output);
        error = output.Error;
        if (error != DosOk) {
            DosReplaceCancel(replacement);
        } else {
            error = DosReplaceFinish(replacement);
            if (error != DosOk && error != DosWriteFault) {
                ReportFileError("Cannot create", name, error);
                return;
            }
        }
    } else {
        error = OutputClose(output);
        // Part of a PDF or a web page is of no use: a new one goes again.
        if (error != DosOk && kind != PuzzleFileText) DosErase(name);
    }
    if (error != DosOk) {
        ReportFileError("Error writing", name, error);
        return;
    }
    if (kind != PuzzleFileText) {
        std::string what = kind == PuzzleFilePdf ? "PDF" : "Web page";
        MessageBox(11, " " + what + " written to " + ShownName(name, what.size() + 14) + " ");
        return;
    }
    ShowWrittenPuzzle();
}
