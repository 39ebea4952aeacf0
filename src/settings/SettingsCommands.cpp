// The Settings items. The character items share one routine, so do the four
// Files items; the table below ties each code to its prompt, working value and
// field of the record.
#include "settings/SettingsCommands.h"
#include "dialogs/AppState.h"
#include "dialogs/AskFileName.h"
#include "dialogs/Dialogs.h"
#include "dialogs/MenuCodes.h"
#include "puzzle/SetupBlock.h"
#include "settings/ColourChooser.h"
#include "settings/SaveSetup.h"
#include "ui/FieldEditors.h"
#include "ui/Keyboard.h"
#include "ui/Screen.h"
#include "ui/TextUtil.h"

namespace {

// Ties a menu code to two one-byte copies of the same setting: Working is the value in use, Stored
// its field in the settings record. Whoever writes one must write the other.
struct CharItem {
    long Code;
    const char* Prompt;
    uint8_t* Working;
    uint8_t* Stored;
};

const CharItem CharItems[] = {
    {CodeBlock, "Press block character: ", &BlockChar, &SetupBlock.BlockChar},
    {CodeDelimiter, "Press Delimiter character: ", &DelimiterChar, &SetupBlock.DelimiterChar},
    {CodeDivider, "Press Divider character: ", &DividerChar, &SetupBlock.DividerChar},
    {CodeSpace, "Press Space character: ", &SpaceChar, &SetupBlock.SpaceChar},
    {CodeComment, "Press Comment character: ", &CommentChar, &SetupBlock.CommentChar},
    {CodeAuthor, "Press Author character: ", &AuthorChar, &SetupBlock.AuthorChar},
    {CodeUser, "Press User character: ", &UserChar, &SetupBlock.UserChar},
};

// Working holds the name as the prompt left it, Stored the shorter counted form kept in the
// record, so the two need not be the same text.
struct FileItem {
    long Code;
    const char* Prompt;
    std::string* Working;
    CountedName15* Stored;
};

const FileItem FileItems[] = {
    {CodeQuotesFile, "Quote file : ", &QuoteFileName, &SetupBlock.QuoteFileName},
    {CodePuzzlesFile, "Puzzle file : ", &PuzzleFileName, &SetupBlock.PuzzleFileName},
    {CodeHelpFile, "Help file : ", &HelpFileName, &SetupBlock.HelpFileName},
    {CodeEditorFile, "Editor file : ", &EditorFileName, &SetupBlock.EditorFileName},
};

// The result points into the static table and stays valid; nullptr only means that the code is not
// a character item, so callers go on to the next kind.
const CharItem* FindCharItem(long code) {
    for (const CharItem& item : CharItems)
        if (item.Code == code) return &item;
    return nullptr;
}

const FileItem* FindFileItem(long code) {
    for (const FileItem& item : FileItems)
        if (item.Code == code) return &item;
    return nullptr;
}

// No cancel branch is needed: on Enter or Esc CharPrompt returns the current value, and both
// copies are written with what they should hold anyway.
void CharacterItem(const CharItem& item) {
    uint8_t chosen = CharPrompt(item.Prompt, *item.Working);
    *item.Working = chosen;
    *item.Stored = chosen;
    ClearStatusLine(StatusColor);
}

void CopyrightItem() {
    // WorkFileName serves as the edit buffer here, so its previous content is lost even when the
    // input is cancelled.
    WorkFileName = CopyrightText();
    bool trimming = EditTrimBlanks;
    EditTrimBlanks = false;
    if (InputLine("Enter the copyright notice : ", 11, 72, NormalColor, BrightColor, ReverseColor,
                  ReverseColor, true, WorkFileName))
        StoreCopyright(WorkFileName);
    // Put back on both outcomes, since the flag is shared with other input lines.
    EditTrimBlanks = trimming;
}

void CheckItem() {
    StrictCheck = !StrictCheck;
    SetupBlock.StrictCheck = StrictCheck ? 1 : 0;
}

void FilesItem(const FileItem& item) {
    // A refused prompt leaves the record untouched.
    if (!AskFileName(item.Prompt, *item.Working)) return;
    StoreRecordName(*item.Stored, DrivePrefix(*item.Working) + FileNamePart(*item.Working));
}

void ColorsItem() {
    WriteAt(CenterText(StatusHelpText, ' ', 80), 25, 1, PromptsColor);
    EditColours();
}

} // namespace

uint8_t CharPrompt(const std::string& prompt, uint8_t current) {
    ClearStatusLine(PromptsColor);
    bool echo = ReadChoiceEcho;
    ReadChoiceEcho = true;
    // 13 and 27 must be in the set as well, or Enter and Esc could not end the prompt.
    CharSet accepted = CharSetRange(32, 255);
    accepted.set(13);
    accepted.set(27);
    std::string text = prompt + " (" + std::string(1, static_cast<char>(current)) + ")  ";
    uint8_t key = ReadChoice(text, 25, 1, PromptsColor, accepted);
    ReadChoiceEcho = echo;
    // Both ending keys are below 32, so one comparison separates them from a character: with '#'
    // current, Esc (27) gives '#'.
    return key >= 32 ? key : current;
}

void SettingsCommand(long code) {
    if (const CharItem* item = FindCharItem(code)) {
        CharacterItem(*item);
    } else if (const FileItem* file = FindFileItem(code)) {
        FilesItem(*file);
    } else if (code == CodeCopyright) {
        CopyrightItem();
    } else if (code == CodeColors) {
        ColorsItem();
    } else if (code == CodeCheck) {
        CheckItem();
    } else if (code == CodeSaveSetup) {
        SaveSetup();
    }
}

std::string SettingLabel(const std::string& rowText, long code) {
    std::string value;
    if (const CharItem* item = FindCharItem(code)) {
        value = "[ " + std::string(1, static_cast<char>(*item->Working)) + " ]";
    } else if (code == CodeCheck) {
        value = StrictCheck ? "STRICT" : "SIMPLE";
    } else if (const FileItem* file = FindFileItem(code)) {
        value = UpperCase(DrivePrefix(*file->Working) + FileNamePart(*file->Working));
    } else {
        return rowText;
    }
    // The brackets keep a blank character visible as "[   ]"; an empty file name leaves nothing
    // and the row stays as it is.
    value = Trim(value);
    if (value.empty()) return rowText;

    // The value may use the row from one blank after the label up to the
    // last-but-one position; a longer value is cut and marked.
    int width = static_cast<int>(rowText.size());
    int labelEnd = static_cast<int>(TrimTrail(rowText).size()); // characters up to the label's end
    // In a row of 30 with the label ending at 12, room is 16. A 12-character value fills indexes
    // 17 to 28; one of 20 is cut to 15 plus the mark and starts at 13.
    int room = width - 1 - (labelEnd + 1);
    // Must come before the cut: with room 0, room - 1 would turn into a huge length and nothing
    // would be cut.
    if (room <= 0) return rowText;
    if (static_cast<int>(value.size()) > room) value = value.substr(0, room - 1) + "\xAF";
    std::string row = rowText;
    // Replaces as many characters as it puts in, so the row keeps its width.
    row.replace(width - 1 - value.size(), value.size(), value);
    return row;
}
