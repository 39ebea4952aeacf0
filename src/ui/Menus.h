// Pull-down menus: a menu is a tree of frames (a bar or a list, framed or
// not) holding items; an item may open a submenu frame. Menus live in a fixed
// table and are named by a handle. The menu remembers which frames are open
// and which item each highlights (the menu stack) across ChooseFromMenu,
// EraseMenu and RedrawMenu, so it comes back exactly as it was left.
//
// Geometry. A frame's box has its top-left corner at (Left, Top); inside a
// frame the first inner cell is (Left + 1, Top + 1), for a frameless one it is
// (Left, Top). A bar item's Pos is its column counted from 1 from the first
// inner column; a list item's Pos is its line counted from 1 from the first
// inner row. A list's row text is a blank, the label and blanks up to the inner
// width (the longest label + 2); a bar's row text is the label. A framed bar
// ends one blank after its last item; a frameless bar reaches column 80.
//
// Keys in ChooseFromMenu: Left/Right move along a bar (wrapping); inside a
// submenu of a bar they move to the neighbouring bar item and open its
// submenu. Up/Down move in a list (wrapping); Down on a bar opens the
// highlighted item's submenu. Home/End go to the first/last item. Enter picks
// the item or opens its submenu. A hot letter (either case) picks its item or
// opens its submenu; when several items of the frame share the letter, it
// moves the highlight to the next of them instead. Esc closes the innermost
// open submenu; on the top frame it ends the choice. A select key (an extended
// key added with AddMenuSelectKey) ends the choice from anywhere.
#pragma once
#include "platform/screen/Keys.h"
#include "ui/Windows.h"
#include <bitset>
#include <cstdint>
#include <string>

constexpr int MaxMenus = 8;       // menus alive at once
constexpr int MaxMenuFrames = 8;  // frames of one menu, the top frame included
constexpr int MaxFrameItems = 24; // items of one frame

enum MenuKind : uint8_t { MenuBar, MenuList };

// The menu's colours: the six of its frames and items, then the two further
// ones: BarFill for the cells of a bar between and after its items, HelpFill
// for the rest of the help row after an item's help text.
struct MenuColors {
    uint8_t Frame, Title, Body, Select, Pick, Help;
    uint8_t BarFill, HelpFill;
};

// Called for every item row before it is drawn, with the row text and the
// item's code; returns the text to draw (same length expected; it is cut or
// padded to the row's width).
using MenuLabelFunc = std::string (*)(const std::string& rowText, long code);

struct MenuItem {
    std::string Text;
    int Pos;      // column on a bar / line in a list, from 1
    int HotIndex; // position of the hot letter in Text, from 1 (0: none)
    long Code;
    int Submenu; // frame opened by this item, 0 for none
    std::string Help;
};

struct MenuFrame {
    int Left, Top;
    MenuKind Kind;
    bool Framed;
    FrameChars Chars; // the frame characters in force when the frame was added
    std::string Title;
    MenuItem Items[MaxFrameItems + 1]; // 1-based
    int ItemCount;
    int Parent, ParentItem; // 0 for the top frame
    int Current;            // highlighted item (1 when the frame has items)
    SavedRect Under;        // what the frame covers while it is drawn
};

struct MenuRecord {
    bool InUse;
    MenuColors Colors;
    MenuFrame Frames[MaxMenuFrames + 1]; // 1-based; frame 1 is the top frame
    int FrameCount;
    MenuLabelFunc Label;
    std::bitset<256> SelectScans; // scan codes of the select keys
    int HelpRow;                  // row of item help texts (25)
    SavedRect HelpUnder;          // that row while the menu is drawn (when any item has help)
    int Open[MaxMenuFrames + 1];  // open frames, Open[1] = 1 .. Open[OpenCount]
    int OpenCount;
    bool Drawn;
};

using MenuHandle = int; // 1..MaxMenus, 0 for none
extern MenuRecord Menus[MaxMenus + 1];

// Building. NewMenu gives a handle (0 when the table is full). AddMenuFrame
// adds a frame: the first is the top frame (parentFrame 0); any other is the
// submenu of item parentItem of parentFrame. Both give the new index (0 when
// full). AddMenuItem returns the item's index in its frame.
MenuHandle NewMenu(const MenuColors& colors);
int AddMenuFrame(MenuHandle menu, int parentFrame, int parentItem, int left, int top, MenuKind kind,
                 bool framed, const std::string& title);
int AddMenuItem(MenuHandle menu, int frame, const std::string& text, int pos, int hotIndex,
                long code, const std::string& help = "");
void SetMenuLabel(MenuHandle menu, MenuLabelFunc label);
// An extra key, by scan code, that ends the choice from anywhere in the menu.
void AddMenuSelectKey(MenuHandle menu, uint8_t scan);

// Lets the user choose. Draws the menu as it was last left when it is not on
// the screen. Returns the code of the highlighted item of the innermost open
// frame and sets exitKey to 13 (Enter or a hot letter), 27 (Esc on the top
// frame) or a select key's scan code + 128. The menu stays on the screen.
long ChooseFromMenu(MenuHandle menu, int& exitKey);
// Takes the menu off the screen (what it covered comes back), remembering
// the open submenus and highlighted items.
void EraseMenu(MenuHandle menu);
// Draws the menu as it was when it was erased.
void RedrawMenu(MenuHandle menu);
// Closes every submenu and highlights the first item of every frame.
void ResetMenu(MenuHandle menu);
// Erases the menu when it is shown and frees its slot; the handle becomes 0.
void DisposeMenu(MenuHandle& menu);

// The menu library file: entries of menu definitions by name. Saving replaces
// an entry of the same name (names compare in upper case) and keeps the
// others. Loading builds a new menu (its labelling function is not stored).
// Both give a DOS error number; 0 for success, DosFileNotFound for an entry
// not in the library, and DosReadFault for a file not in the library format.
int SaveMenuLibrary(MenuHandle menu, const std::string& libraryName, const std::string& entryName);
int LoadMenuLibrary(const std::string& libraryName, const std::string& entryName, MenuHandle& menu);
