// The full-screen text-editor component: one text in one buffer, edited with
// the classic Ctrl-K / Ctrl-Q control keys, drawn inside a window of the
// screen. The program around it (the editor shell) calls the operations below
// and reads or sets the public part of the state record between runs.
//
// What a reader must know: the text is one contiguous byte array, lines end
// with CR LF or LF alone (new lines take the text's own kind), and every position (cursor, block
// ends, markers) is a byte offset from the start of the text, from 0. Between runs the shell may
// read and replace bytes of Text[0..Length), set Cursor, BlockStart, BlockEnd and Modified; the
// next EditorRun continues from there.
//
// Screen: the window's top row is the component's status line (file name,
// line, column, insert and indent modes, modified mark, "UTF-8" for a file
// kept in UTF-8); its prompts and
// messages appear there too, so they never hide the cursor's line. The text
// fills the rows below it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Sizes.
constexpr long EditorBufferSize = 65504; // what the shell asks for
constexpr int EditorWorkSpace = 4848;    // kept for the component's own data
constexpr int EditorTextRoom = 60656;    // text bytes a 65,504-byte buffer holds
constexpr int EditorLineLength = 250;    // columns a typed line may reach
constexpr int EditorExitKeysSize = 256;  // bytes of the exit-key table kept
constexpr int EditorMarkerCount = 10;    // place markers 0..9
constexpr int EditorLowRoom = 1024;      // below this many free bytes, a warning

// Start options of EditorInit (or-ed together).
constexpr uint8_t EditorOptInsert = 1; // insert mode on
constexpr uint8_t EditorOptIndent = 2; // automatic indentation on

// Results.
constexpr int EditorInitOk = 0;
constexpr int EditorInitNoMemory = 1;

constexpr int EditorLoadOk = 0;
constexpr int EditorLoadCannotOpen = 1; // the text is empty (a new file)
constexpr int EditorLoadTooLarge = 2;   // nothing read, the text stays empty
constexpr int EditorLoadReadError = 3;  // opened but not readable; text empty

constexpr int EditorSaveOk = 0;
constexpr int EditorSaveCannotCreate = 1; // also: the backup could not be made
constexpr int EditorSaveWriteError = 2;   // short write or write error
constexpr int EditorSaveCannotClose = 3;

// EditorRun ends with the position (from 0) of the matching exit-key entry,
// or with this for the component's own save-and-exit command, Ctrl-K Ctrl-D.
constexpr int EditorExitSave = -1;

// The component's colours, chosen by the display mode at EditorInit.
struct EditorColourSet {
    uint8_t Text;   // the text, and EditorWrite
    uint8_t Prompt; // status line, prompts, questions
    uint8_t Block;  // the marked block
    uint8_t Error;  // error messages
};

// The display mode the colours are chosen by (7 monochrome, 0 and 2 black and
// white, anything else colour). The host's terminal counts as colour (3).
extern int EditorVideoMode;
// The set in use (the colour set until EditorInit chooses).
extern EditorColourSet EditorColours;
EditorColourSet EditorColoursFor(int videoMode);

// How the loaded file holds its text. A CP437 file is the text's own bytes;
// a UTF-8 file (told as the quote reader tells one) is shown in CP437, each
// of its characters a unit of the text, and saved in UTF-8 again.
struct EditorCodingUnit {
    uint32_t ShownStart; // offset in the text as loaded
    uint8_t ShownLength; // bytes it shows as (a plain form may take several, or none)
    uint32_t RawStart;   // offset in the file's bytes (after a byte-order mark)
    uint8_t RawLength;   // bytes of its UTF-8 form
    bool Unmappable;     // no CP437 form: shown in a plain form or as "?"
};
struct EditorCoding {
    bool Utf8 = false;
    bool ByteOrderMark = false; // the file started with one (a save keeps it)
    bool EndMark = true;        // the file ended with a Ctrl-Z (a CP437 save always adds one)
    int Unmappable = 0;         // characters without a CP437 form in the file
    bool Picture[33] = {};      // control bytes 0x00-0x1F, 0x7F (slot 32) written as their pictures
    std::string Raw;            // the file's bytes the text stands for
    std::string Shown;          // the text as loaded or last saved
    std::vector<EditorCodingUnit> Units;
};

// The state of one editor. Plain data: the first group is what the shell reads
// and sets between runs; the rest is the component's own.
struct TextEditor {
    // ---- Shared with the shell ----
    uint8_t* Text = nullptr; // the buffer; Text[0..Length) is the text
    uint16_t Length = 0;     // text length in bytes
    uint16_t Cursor = 0;     // byte offset of the cursor, 0..Length
    uint16_t BlockStart = 0; // marked block: bytes BlockStart..BlockEnd-1;
    uint16_t BlockEnd = 0;   //   empty when BlockStart >= BlockEnd
    bool Modified = false;   // set on every change, cleared by a good save
    std::string FullName;    // the file's full name (see EditorFullName)
    EditorCoding Coding;     // read it; set by EditorLoad and EditorSave

    // ---- The component's own ----
    long BufferSize = 0;
    int Room = 0;                                   // text bytes the buffer holds
    int Left = 1, Top = 1, Right = 80, Bottom = 24; // window, 1-based, inclusive
    bool SnowCheck = false;
    bool Insert = true;
    bool AutoIndent = true;
    bool BlockHidden = false; // Ctrl-K H: block kept but neither shown nor used
    std::string DefaultExtension;
    uint8_t ExitKeys[EditorExitKeysSize] = {}; // count-prefixed entries, count 0 ends
    uint16_t Markers[EditorMarkerCount] = {};
    bool MarkerSet[EditorMarkerCount] = {};
    uint16_t TopLine = 0;  // offset of the first line shown
    int LeftColumn = 0;    // first display column shown (from 0)
    int WantedColumn = -1; // column kept by up and down moves (-1: none)
    std::string FindText;  // last find and replace, for Ctrl-L
    std::string ReplaceText;
    std::string FindOptions;
    bool LastWasReplace = false;
    bool HaveLastFind = false;
    std::string BlockFileName; // last name given to Ctrl-K R or Ctrl-K W
};

// Sets up an editor: allocates a buffer of bufferSize bytes (the room for text
// is bufferSize - EditorWorkSpace), the window (columns left..right, rows
// top..bottom, from 1), the start options, the default file-name extension
// ("" keeps a name without one as it is) and the exit-key table: entries of a
// count byte n and n key bytes (a plain key its character, an extended key 0
// and its scan code), ended by a count of 0. 0: ready, empty text, cursor at
// 0, no block, not modified. 1: not enough free memory; nothing is allocated.
int EditorInit(TextEditor& ed, long bufferSize, int left, int top, int right, int bottom,
               bool snowCheck, uint8_t options, const std::string& defaultExtension,
               const uint8_t* exitKeys);

// Loads a file (the name is first turned into its full form, kept in
// FullName). A UTF-8 file is read into CP437 (Coding says how; its text must
// fit the room once converted). 0: read; a Ctrl-Z within the last 512 bytes of the file ends the
// text before it. 1: cannot be opened, the text is empty. 2: the text (what
// the Ctrl-Z rule keeps) is larger than the room; nothing read. 3: opened but
// a read failed; the text is empty.
int EditorLoad(TextEditor& ed, const std::string& fileName);

// Cursor to the top of the text; block and place markers cleared.
void EditorStart(TextEditor& ed);

// Redraws the window, takes startKeys as typed (plain characters: CR is
// Enter, LF is ignored), then reads the keyboard until an exit key sequence
// (matched before the component's own keys; a letter as second or later key
// counts as its control key) or Ctrl-K Ctrl-D. Returns the entry's position
// in the exit-key table, or EditorExitSave. The state is up to date after it.
int EditorRun(TextEditor& ed, const std::string& startKeys);

bool EditorModified(const TextEditor& ed);
// The full name: the current drive put in front when the name has none, the
// current directory of that drive when it does not begin with a backslash,
// cut before the first blank, control character, '"' or any of + , / ; < = >
// [ ] |, upper-cased; at most 255 characters.
std::string EditorFullName(const TextEditor& ed);

// Saves the text under the full name, followed by one Ctrl-Z byte; a UTF-8
// file in UTF-8 with its own byte-order mark and end mark, or none. With
// makeBackup and an existing file, the file is first renamed to its backup
// name (an older backup erased). 0: saved, Modified cleared. 1: the file
// cannot be created, or the backup could not be made (the file is then left
// as it was). 2: a write failed or was short. 3: the file cannot be closed.
// On 1 to 3 the text stays in the buffer, still modified, and the old text is
// kept in the file or its backup.
int EditorSave(TextEditor& ed, bool makeBackup);

// The characters without a CP437 form that a save of the text as it stands
// would replace by what the text shows for them (those inside the stretch
// from the first to the last change since the load or the last save); 0 for
// a CP437 file.
int EditorReplacedOnSave(const TextEditor& ed);

// Frees the buffer and everything the editor holds (safe to call twice).
void EditorRelease(TextEditor& ed);

// Writes text on the screen at (col, row), from 1, in the component's text
// colour, clipped at column 80; the cursor does not move.
void EditorWrite(int col, int row, const std::string& text);

// Name helpers, also used by the component's own block files.
std::string EditorMakeFullName(const std::string& name, const std::string& defaultExtension);
// The backup name of a full name: "C:\DATA\QUOTES.DAT" gives "C:\DATA\QUOTES.BAK",
// "C:\DATA.V1\README" gives "C:\DATA.V1\README.BAK".
std::string EditorBackupName(const std::string& fullName);
