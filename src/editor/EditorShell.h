// The editor shell: one visit to the full-screen editor (EditFile), choosing
// and loading the file, saving with a backup copy, switching files, the exit
// questions, the error boxes and row 25 of the screen while the editor runs.
//
// The one thing to know: the shell owns row 25 and the text-editor component
// owns rows 1 to 24. The component runs until one of the eighteen keys of
// EditorExitKeys (or its own Ctrl-K Ctrl-D) hands control back with an exit
// code; EditorCommand carries the command out and says whether to leave.
// The shell draws in fixed attributes, never in the program's colour settings.
#pragma once
#include "texteditor/TextEditor.h"
#include <cstdint>
#include <string>

// ---- Program-wide state of the shell ------------------------------------------
extern std::string EditFileName; // the open file's name as given, picked or typed
extern std::string StartKeys;    // keys handed to the next EditorRun (plain characters)
extern bool InitFailed;          // EditorInit failed while switching files
extern bool LoadFailed;          // EditorLoad gave 2 or more while switching files
extern TextEditor Editor;        // the component's state

// The exit-key table given to EditorInit: eighteen count-prefixed entries,
// then a count of 0. An entry's position (from 0) is its exit code.
extern const uint8_t EditorExitKeys[];

// Exit codes of EditorRun (positions in EditorExitKeys, and the component's
// own save-and-exit command).
constexpr int ExitQuit = 0;                     // Ctrl-K Ctrl-Q
constexpr int ExitF10 = 1;                      // F10
constexpr int ExitDeleteLine = 2;               // F5
constexpr int ExitHelp = 3;                     // F1
constexpr int ExitSave = 4;                     // F2
constexpr int ExitHelpLine = 5;                 // Alt-F2
constexpr int ExitInsertLine = 6;               // F6
constexpr int ExitKeyLine = 7;                  // F9
constexpr int ExitNewFile = 8;                  // F4
constexpr int ExitLowerBlock = 9;               // Alt-F4
constexpr int ExitUpperBlock = 10;              // Alt-F3
constexpr int ExitPickFile = 11;                // F3
constexpr int ExitFind = 12;                    // Alt-F
constexpr int ExitGoToByte = 13;                // Alt-B
constexpr int ExitCharCase = 14;                // Alt-C
constexpr int ExitDateTime = 15;                // Alt-T
constexpr int ExitDrive = 16;                   // Alt-D
constexpr int ExitSaveKeepEditing = 17;         // Ctrl-K S
constexpr int ExitSaveAndQuit = EditorExitSave; // Ctrl-K Ctrl-D

// The shell's fixed attributes.
constexpr uint8_t EditorWindowColor = 0x0F; // editor window and row 25
constexpr uint8_t ErrorBodyColor = 0x70;    // the memory and size failures
constexpr uint8_t ErrorPlainColor = 0x0F;   // file failures, and every error frame

// ---- The visit ------------------------------------------------------------------
// Edits a file on the full screen. name may be empty (the user picks or types
// one; "NONAME" when nothing is given). On return name holds the file's name
// when the user left with a yes to the exit question, is empty when the editor
// could not be set up or a file could not be loaded, and is unchanged when the
// screen could not be saved. Screen, cursor, attribute and work area come back
// as they were.
void EditFile(std::string& name);

// ---- Choosing, opening and saving files ---------------------------------------------
// EditorInit with the shell's arguments (the whole buffer, rows 1 to 24,
// insert and indentation on, no default extension, EditorExitKeys).
int InitEditor();
// Loads EditFileName into the component with EditorLoad, whose result it
// gives (the component takes "/" in the name as "\\", so host-style paths
// work too).
int LoadEditFile();
// The directory picker on the current directory; a picked name trimmed and
// upper-cased, else the typed answer of AskFileToEdit.
std::string PickFileToEdit();
// "Enter file name to edit: " on row 1; the answer trimmed and upper-cased.
std::string AskFileToEdit();
// Releases the text and loads another file (an empty name asks for one; an
// empty answer keeps the open file). Sets InitFailed or LoadFailed on failure.
void OpenInEditor(const std::string& name);
// Asks "File modified. Save it? (Y/N) " on row 25 when the text is modified.
// False only when the user asked for the save and it failed (the text is
// still modified and not on disk); true when the text may be let go.
bool OfferSave();
// Arms the recovery file for the open text: its name with the extension SAV,
// beside it, written should a signal end the program while the text is
// modified. RecoveryDisarm (platform/program/RecoveryFile.h) when the visit ends.
void ArmRecoveryFile();
// Saves with a backup copy and reports a failure; true when saved. A file
// changed on disk since it was loaded or saved is saved over only after a Y
// to OverwriteAllowed.
bool SaveEditedFile();
// Notes the open file's stamp on disk (after a load and a save).
void NoteFileOnDisk();
// True when the open file is as the editor last read or wrote it (or gone);
// otherwise asks "File changed on disk. Overwrite it? (Y/N) [N] " on row 25
// and is true only for Y (row 25 is put back after the answer).
bool OverwriteAllowed();
// The exit question in its window; true for yes. Its default is Y, or N
// right after a save that failed, so that Enter does not drop the text.
bool AskExitEditor(bool afterFailedSave);
// The file actions: codes 0, 1, 4, 8, 11, 17 and -1. True when the editor is to be left.
bool EditorFileAction(int code);

// ---- Reports ----------------------------------------------------------------------------
void ReportInitResult(int result);
void ReportLoadResult(int result, const std::string& fullName);
void ReportSaveResult(int result, const std::string& fullName);
// A framed " ERROR " box centred at rows row..row + 3 with the text; waits
// for a key. A text too long for one line of the screen goes on two lines of a
// box as wide as the screen (its middle cut when even two lines are too few).
void EditorErrorBox(int row, const std::string& text, uint8_t bodyAttr, uint8_t frameAttr);

// ---- Row 25 --------------------------------------------------------------------------
// Blanks row 25 and writes the text at its column 1 in the component's text colour.
void ShowEditorMessage(const std::string& text);
// Blanks row 25 in attribute 0x0F.
void ClearEditorLine();
// The question on row 25 with a blinking block after it; true for Y, false for N.
bool AskYesNoLine(const std::string& question);
// The same question with N as its answer by default: Enter and Esc answer N.
bool AskNoByDefaultLine(const std::string& question);

// ---- A UTF-8 file's characters without a CP437 form ----------------------------------
// Says on row 25 how many the loaded file holds (nothing when it holds none).
void ReportFileCoding();
// Before a save that would replace some of them by what the text shows:
// asks, N by default. True when the save may go on.
bool ConfirmReplacingSave();
