// The shell's file work while the editor runs: picking or typing a name,
// opening another file in place of the open one, the save question, saving,
// the exit question, and the file commands of the exit codes 0, 1, 4, 8, 11
// and -1. A changed text is never dropped without the save question, and a
// file switch whose save failed does not happen.
#include "dialogs/Dialogs.h"
#include "editor/EditorShell.h"
#include "files/PickFile.h"
#include "platform/dos/Dos.h"
#include "platform/program/RecoveryFile.h"
#include "ui/Keyboard.h"
#include "ui/Screen.h"
#include "ui/TextUtil.h"
#include "ui/Windows.h"

static std::string PickFromCurrentDirectory() {
    std::string directory = DosCurrentDirectory();
    if (directory.empty()) return "";
    return PickFile(directory, "*.*", true, true);
}

std::string PickFileToEdit() {
    std::string directory = DosCurrentDirectory();
    if (directory.empty()) return "";
    std::string picked = UpperCase(Trim(PickFile(directory, "*.*", true, true)));
    if (!picked.empty()) return picked;
    return AskFileToEdit();
}

std::string AskFileToEdit() {
    uint8_t attr = TextAttr;
    int left = WorkLeft, top = WorkTop, right = WorkRight, bottom = WorkBottom;
    TextAttr = EditorWindowColor;
    SetWorkArea(1, 1, 80, 24); // a long answer wraps inside the editor window
    WorkClearEndOfLine();
    WorkWrite("Enter file name to edit: ");
    std::string answer = WorkReadLine(255);
    TextAttr = attr;
    WorkLeft = left;
    WorkTop = top;
    WorkRight = right;
    WorkBottom = bottom;
    return UpperCase(Trim(DosTypedName(answer)));
}

void OpenInEditor(const std::string& name) {
    if (name.empty()) {
        std::string answer = AskFileToEdit();
        if (answer.empty()) return;
        EditFileName = answer;
    } else {
        EditFileName = name;
    }
    EditorRelease(Editor);
    int result = InitEditor();
    ReportInitResult(result);
    if (result != EditorInitOk) {
        InitFailed = true;
        return;
    }
    result = LoadEditFile();
    ReportLoadResult(result, EditorFullName(Editor));
    if (result >= EditorLoadTooLarge) {
        LoadFailed = true;
        return;
    }
    EditorStart(Editor);
    StartKeys.clear();
    ArmRecoveryFile();
    ReportFileCoding();
}

void ArmRecoveryFile() {
    RecoveryArm(EditorFullName(Editor), &Editor.Text, &Editor.Length, &Editor.Modified);
}

bool OfferSave() {
    if (!EditorModified(Editor)) return true;
    HideCursor();
    bool kept = true;
    if (AskYesNoLine("File modified. Save it? (Y/N) ")) {
        SaveEditedFile();
        kept = !EditorModified(Editor);
    }
    ClearEditorLine();
    NormalCursor();
    return kept;
}

bool SaveEditedFile() {
    if (!OverwriteAllowed() || !ConfirmReplacingSave()) return false;
    int result = EditorSave(Editor, true);
    ReportSaveResult(result, EditorFullName(Editor));
    if (result == EditorSaveOk) NoteFileOnDisk();
    return result == EditorSaveOk;
}

bool AskExitEditor(bool afterFailedSave) {
    bool opened = OpenWindow(8, 5, 38, 7, 0x70, 0x0F, 0x0F, " Exit ? ");
    bool yes = KeyYesNo(" Exit from Editor?   ", 6, 9, 0x70, afterFailedSave ? 'N' : 'Y');
    if (opened) CloseTopWindow();
    return yes;
}

bool EditorFileAction(int code) {
    switch (code) {
    case ExitQuit:
    case ExitF10: return AskExitEditor(!OfferSave());
    case ExitSaveAndQuit: return AskExitEditor(!SaveEditedFile());
    case ExitSave:
    case ExitSaveKeepEditing:
        HideCursor();
        ShowEditorMessage("Saving file " + EditFileName);
        SaveEditedFile();
        ClearEditorLine();
        NormalCursor();
        return false;
    case ExitNewFile:
        // A text whose save was asked for and failed stays: switching would drop it.
        if (!OfferSave()) return false;
        InitFailed = false;
        LoadFailed = false;
        OpenInEditor("");
        return false;
    case ExitPickFile: {
        std::string picked = PickFromCurrentDirectory();
        if (Trim(picked).empty()) return false;
        if (OfferSave()) OpenInEditor(picked);
        return false;
    }
    default: return false;
    }
}
