// The file-name prompt: a "File Name" window at rows 17..19 with one edit
// field whose visible part narrows as the prompt grows.
#include "dialogs/AskFileName.h"
#include "platform/dos/Dos.h"
#include "puzzle/SetupBlock.h"
#include "ui/FieldEditors.h"
#include "ui/TextUtil.h"
#include "ui/Windows.h"

bool AskFileName(const std::string& prompt, std::string& name) {
    bool opened = OpenWindow(11, 17, 67, 19, BrightColor, NormalColor, NormalColor, "File Name");
    int widthBefore = EditFieldWidth;
    EditFieldWidth = 55 - static_cast<int>(prompt.size());
    if (EditFieldWidth < 1) EditFieldWidth = 1;
    std::string text = name;
    bool accepted = EditString(prompt, 18, 12, 64, PromptsColor, BrightColor, text);
    EditFieldWidth = widthBefore;
    if (opened) CloseTopWindow();
    if (!accepted || Trim(text).empty()) return false;
    name = DosCut83(UpperCase(text));
    return true;
}
