// The item codes of the main menu and its submenus, and the menu exit keys of
// the hot keys: the spine dispatches on them and the Settings commands are
// keyed by them.
#pragma once

// Item codes of the main menu.
constexpr long CodeQuote = 1, CodeColumns = 2, CodeEditor = 3, CodeMake = 4, CodePrint = 5,
               CodeFile = 6, CodeInfo = 8, CodeExit = 9;
constexpr long CodeBlock = 7100, CodeDelimiter = 7200, CodeDivider = 7300, CodeSpace = 7400,
               CodeComment = 7500, CodeAuthor = 7600, CodeUser = 7610, CodeCopyright = 7620,
               CodeColors = 7700, CodeCheck = 7800, CodeQuotesFile = 7910, CodePuzzlesFile = 7920,
               CodeHelpFile = 7930, CodeEditorFile = 7940, CodeSaveSetup = 7999;

// Menu exit keys of the hot keys (scan code + 128).
constexpr int HotF1 = 187, HotF2 = 188, HotF9 = 195, HotAltF1 = 232, HotAltF2 = 233;
