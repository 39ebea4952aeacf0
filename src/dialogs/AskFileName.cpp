// The file-name prompt: a "File Name" window at rows 17..19 with one edit
// field whose visible part narrows as the prompt grows.
#include "dialogs/AskFileName.h"
#include "platform/dos/Dos.h"
#include "puzzle/SetupBlock.h"
#include "ui/FieldEditors.h"
#include "ui/TextUtil.h"
#include "ui/Windows.h"

constexpr size_t FieldLength = 64;

bool AskFileName(const std::string& prompt, std::string& name) {
    bool opened = OpenWindow(11, 17, 67, 19, BrightColor, NormalColor, NormalColor, "File Name");
    int widthBefore = EditFieldWidth;
    EditFieldWidth = 55 - static_cast<int>(prompt.size());
    if (EditFieldWidth < 1) EditFieldWidth = 1;
    // A name longer than the field is offered in its shortest form, never cut
    // (a cut name would stand for another file, or for none).
    std::string text = name.size() > FieldLength ? DosShortestName(name) : name;
    bool accepted =
        EditString(prompt, 18, 12, static_cast<int>(FieldLength), PromptsColor, BrightColor, text);
    EditFieldWidth = widthBefore;
    if (opened) CloseTopWindow();
    if (!accepted || Trim(text).empty()) return false;
    // A real host name typed becomes the DOS name of its entry; any other
    // name is cut to 8.3 as it always was.
    name = DosCut83(UpperCase(DosTypedName(text)));
    return true;
}
