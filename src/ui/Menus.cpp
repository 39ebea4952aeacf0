// The menu engine: building, drawing, the choice loop, erasing and redrawing
// from the remembered open frames, disposing. Each drawn frame holds a saved
// copy of what it covers; erasing gives the copies back from the newest frame
// to the oldest, so the screen is exactly as it was before the menu was drawn.
#include "ui/Menus.h"
#include "platform/cp437/Cp437.h"
#include "ui/Keyboard.h"
#include "ui/Screen.h"
#include "ui/TextUtil.h"

// Keeps menus in a fixed table whose index is the handle, and runs them as a stack of open frames.
// Building links each later frame to an item of an earlier one; drawing, erasing and choosing all
// follow Open[1..OpenCount], where the last entry is the frame that takes the keys. The stack and
// each frame's current item outlive a choice and an erase, so a redrawn menu comes back as it was
// left until ResetMenu. Frames must close from the top down, because each one's saved cells may
// hold parts of the frames below it.
MenuRecord Menus[MaxMenus + 1];

// Slot 0 is never handed out, so handle 0 can stand for no menu. Callers treat a null result as
// nothing to do.
static MenuRecord* MenuOf(MenuHandle menu) {
    if (menu < 1 || menu > MaxMenus || !Menus[menu].InUse) return nullptr;
    return &Menus[menu];
}

// ---- Building -----------------------------------------------------------------

MenuHandle NewMenu(const MenuColors& colors) {
    for (int h = 1; h <= MaxMenus; h++) {
        if (Menus[h].InUse) continue;
        MenuRecord& m = Menus[h];
        // Clears whatever an earlier menu left in the slot, so a new menu starts with no frames,
        // select keys or label function.
        m = MenuRecord{};
        m.InUse = true;
        m.Colors = colors;
        m.HelpRow = ScreenRows;
        m.HelpUnder = SavedRect{0, 0, -1, -1, nullptr};
        return h;
    }
    return 0;
}

int AddMenuFrame(MenuHandle menu, int parentFrame, int parentItem, int left, int top, MenuKind kind,
                 bool framed, const std::string& title) {
    MenuRecord* m = MenuOf(menu);
    if (!m || m->FrameCount >= MaxMenuFrames) return 0;
    // The first frame is the root, whatever parent was passed. A later one needs an existing
    // parent item that has no submenu yet; the tests come before FrameCount grows, so a refused
    // call changes nothing.
    if (m->FrameCount == 0) {
        parentFrame = 0;
        parentItem = 0;
    } else {
        if (parentFrame < 1 || parentFrame > m->FrameCount) return 0;
        MenuFrame& p = m->Frames[parentFrame];
        if (parentItem < 1 || parentItem > p.ItemCount || p.Items[parentItem].Submenu) return 0;
    }
    int f = ++m->FrameCount;
    MenuFrame& fr = m->Frames[f];
    fr = MenuFrame{};
    fr.Left = left;
    fr.Top = top;
    fr.Kind = kind;
    fr.Framed = framed;
    // The border characters are fixed when the frame is added; a later change of CurrentFrame does
    // not alter this frame.
    fr.Chars = CurrentFrame;
    fr.Title = title;
    fr.Parent = parentFrame;
    fr.ParentItem = parentItem;
    fr.Current = 1;
    fr.Under = SavedRect{0, 0, -1, -1, nullptr};
    if (parentFrame) m->Frames[parentFrame].Items[parentItem].Submenu = f;
    if (f == 1) {
        m->Open[1] = 1;
        m->OpenCount = 1;
    }
    return f;
}

// Items count from 1 in the order added, while pos places them: a row inside a list, a column
// inside a bar. Add them before the frame is drawn, since BoxOf measures the items afresh and the
// saved background covers only the box as it was at drawing.
int AddMenuItem(MenuHandle menu, int frame, const std::string& text, int pos, int hotIndex,
                long code, const std::string& help) {
    MenuRecord* m = MenuOf(menu);
    if (!m || frame < 1 || frame > m->FrameCount) return 0;
    MenuFrame& fr = m->Frames[frame];
    if (fr.ItemCount >= MaxFrameItems) return 0;
    int i = ++fr.ItemCount;
    fr.Items[i] = MenuItem{text, pos, hotIndex, code, 0, help};
    return i;
}

void SetMenuLabel(MenuHandle menu, MenuLabelFunc label) {
    if (MenuRecord* m = MenuOf(menu)) m->Label = label;
}

// ChooseFromMenu tests these keys before its own, so registering a cursor key here takes it away
// from moving the highlight.
void AddMenuSelectKey(MenuHandle menu, uint8_t scan) {
    if (MenuRecord* m = MenuOf(menu)) m->SelectScans.set(scan);
}

// ---- Geometry -------------------------------------------------------------------

struct FrameBox {
    int Left, Top, Right, Bottom;         // the whole box
    int InLeft, InTop, InWidth, InHeight; // the inside
};

static int LongestLabel(const MenuFrame& fr) {
    int n = 0;
    for (int i = 1; i <= fr.ItemCount; i++)
        if (static_cast<int>(fr.Items[i].Text.size()) > n)
            n = static_cast<int>(fr.Items[i].Text.size());
    return n;
}

// Works out the box from the items at each call. A framed list at Left 10, Top 5 with a longest
// label of 8 and a highest Pos of 4 has its inside at column 11, row 6, 10 wide and 4 high, and
// the whole box ends at column 21, row 10.
static FrameBox BoxOf(const MenuFrame& fr) {
    FrameBox b;
    int edge = fr.Framed ? 1 : 0;
    b.Left = fr.Left;
    b.Top = fr.Top;
    b.InLeft = fr.Left + edge;
    b.InTop = fr.Top + edge;
    if (fr.Kind == MenuList) {
        // One blank on each side of the longest label. The height follows the highest Pos, not the
        // item count, so gaps between items are kept.
        b.InWidth = LongestLabel(fr) + 2;
        b.InHeight = 1;
        for (int i = 1; i <= fr.ItemCount; i++)
            if (fr.Items[i].Pos > b.InHeight) b.InHeight = fr.Items[i].Pos;
    } else {
        b.InHeight = 1;
        if (fr.Framed) {
            int last = 0;
            for (int i = 1; i <= fr.ItemCount; i++) {
                int end = fr.Items[i].Pos + static_cast<int>(fr.Items[i].Text.size()) - 1;
                if (end > last) last = end;
            }
            // Leaves one blank after the item that ends furthest right: 5 characters at Pos 8 end
            // at 12, so the inside is 13 wide. Without a frame the bar runs to the screen edge
            // instead.
            b.InWidth = last + 1;
        } else {
            b.InWidth = ScreenCols - b.InLeft + 1;
        }
    }
    if (b.InWidth < 1) b.InWidth = 1;
    b.Right = b.InLeft + b.InWidth - 1 + edge;
    b.Bottom = b.InTop + b.InHeight - 1 + edge;
    return b;
}

// ---- Drawing ----------------------------------------------------------------------

static void DrawItem(const MenuRecord& m, const MenuFrame& fr, const FrameBox& b, int i) {
    const MenuItem& it = fr.Items[i];
    int row, col;
    std::string text;
    if (fr.Kind == MenuList) {
        row = b.InTop + it.Pos - 1;
        col = b.InLeft;
        text = PadRight(" " + it.Text, b.InWidth);
    } else {
        row = b.InTop;
        col = b.InLeft + it.Pos - 1;
        text = it.Text;
    }
    // The width is taken before the label function runs, and its result is cut or padded to it, so
    // a changing label can neither spill over its neighbours nor leave old characters behind.
    size_t width = text.size();
    if (m.Label) {
        text = m.Label(text, it.Code);
        text = PadRight(text.substr(0, width), static_cast<int>(width));
    }
    bool selected = i == fr.Current;
    WriteAt(text, row, col, selected ? m.Colors.Select : m.Colors.Body);
    if (!selected && it.HotIndex >= 1 && it.HotIndex <= static_cast<int>(it.Text.size())) {
        // A list item is drawn with a leading blank, hence the extra column: HotIndex 1 at col 11
        // colours column 12.
        int hotCol = col + it.HotIndex - 1 + (fr.Kind == MenuList ? 1 : 0);
        ChangeAttr(row, hotCol, 1, m.Colors.Pick);
    }
}

static void DrawItems(const MenuRecord& m, const MenuFrame& fr) {
    FrameBox b = BoxOf(fr);
    for (int i = 1; i <= fr.ItemCount; i++)
        DrawItem(m, fr, b, i);
}

static void DrawHelp(const MenuRecord& m) {
    if (!m.HelpUnder.Cells) return; // no item has a help text
    const MenuFrame& fr = m.Frames[m.Open[m.OpenCount]];
    std::string help = fr.Current >= 1 ? fr.Items[fr.Current].Help : "";
    WriteAt(RepeatChar(' ', ScreenCols), m.HelpRow, 1, m.Colors.HelpFill);
    WriteAt(help, m.HelpRow, 1, m.Colors.Help);
}

static void DrawFrameOf(MenuRecord& m, int f) {
    MenuFrame& fr = m.Frames[f];
    FrameBox b = BoxOf(fr);
    SaveRect(b.Left, b.Top, b.Right, b.Bottom, fr.Under); // drawn even when short of memory
    FillRect(b.InLeft, b.InTop, b.InLeft + b.InWidth - 1, b.InTop + b.InHeight - 1,
             fr.Kind == MenuBar ? m.Colors.BarFill : m.Colors.Body);
    // DrawFrame is not given the border characters, so the frame's own set is put into
    // CurrentFrame for the call and the program's set is restored after it.
    if (fr.Framed) {
        FrameChars keep = CurrentFrame;
        CurrentFrame = fr.Chars;
        DrawFrame(b.Left, b.Top, b.Right, b.Bottom, m.Colors.Frame, m.Colors.Title, fr.Title);
        CurrentFrame = keep;
    }
    DrawItems(m, fr);
}

static void UndrawFrame(MenuRecord& m, int f) {
    RestoreRect(m.Frames[f].Under);
}

static bool AnyHelp(const MenuRecord& m) {
    for (int f = 1; f <= m.FrameCount; f++)
        for (int i = 1; i <= m.Frames[f].ItemCount; i++)
            if (!m.Frames[f].Items[i].Help.empty()) return true;
    return false;
}

void RedrawMenu(MenuHandle menu) {
    MenuRecord* m = MenuOf(menu);
    // Drawing a menu already on the screen would save its own cells as the background, and erasing
    // could then not remove it.
    if (!m || m->Drawn || m->FrameCount == 0) return;
    // Saved before the frames and given back after them in EraseMenu, so a frame reaching into the
    // help row leaves nothing behind.
    if (AnyHelp(*m)) SaveRect(1, m->HelpRow, ScreenCols, m->HelpRow, m->HelpUnder);
    for (int k = 1; k <= m->OpenCount; k++)
        DrawFrameOf(*m, m->Open[k]);
    m->Drawn = true;
    DrawHelp(*m);
}

void EraseMenu(MenuHandle menu) {
    MenuRecord* m = MenuOf(menu);
    if (!m || !m->Drawn) return;
    for (int k = m->OpenCount; k >= 1; k--)
        UndrawFrame(*m, m->Open[k]);
    RestoreRect(m->HelpUnder);
    m->Drawn = false;
}

void ResetMenu(MenuHandle menu) {
    MenuRecord* m = MenuOf(menu);
    if (!m) return;
    bool drawn = m->Drawn;
    // Must come before OpenCount is cut to 1: EraseMenu walks the open stack, and submenus dropped
    // from it first would stay on the screen.
    EraseMenu(menu);
    for (int f = 1; f <= m->FrameCount; f++)
        m->Frames[f].Current = m->Frames[f].ItemCount ? 1 : 0;
    m->OpenCount = m->FrameCount ? 1 : 0;
    if (drawn) RedrawMenu(menu);
}

void DisposeMenu(MenuHandle& menu) {
    if (!MenuOf(menu)) {
        menu = 0;
        return;
    }
    // The record holds the saved cells, so the screen is restored before the slot is cleared.
    EraseMenu(menu);
    Menus[menu] = MenuRecord{};
    menu = 0;
}

// ---- The choice -----------------------------------------------------------------

static void OpenSubmenu(MenuRecord& m, int f) {
    if (m.OpenCount >= MaxMenuFrames) return;
    MenuFrame& fr = m.Frames[f];
    // A submenu opens on the item it was last left at; only a position outside its items falls
    // back to the first.
    if (fr.Current < 1 || fr.Current > fr.ItemCount) fr.Current = fr.ItemCount ? 1 : 0;
    m.Open[++m.OpenCount] = f;
    DrawFrameOf(m, f);
}

static void CloseTopFrame(MenuRecord& m) {
    // The root frame stays open here; only EraseMenu takes it off the screen.
    if (m.OpenCount <= 1) return;
    UndrawFrame(m, m.Open[m.OpenCount--]);
}

// fr has to be the top open frame, because redrawing its items would otherwise write over the
// frames above it.
static void Highlight(MenuRecord& m, MenuFrame& fr, int item) {
    if (item < 1 || item > fr.ItemCount || item == fr.Current) return;
    fr.Current = item;
    DrawItems(m, fr);
}

static int Wrap(int i, int n) {
    return i < 1 ? n : (i > n ? 1 : i);
}

// Left or Right inside a submenu of a bar: back to the nearest bar among the
// open frames, to its neighbouring item, and into that item's submenu.
static void MoveAlongBar(MenuRecord& m, int step) {
    MenuFrame& active = m.Frames[m.Open[m.OpenCount]];
    if (active.Kind == MenuBar) {
        Highlight(m, active, Wrap(active.Current + step, active.ItemCount));
        return;
    }
    // With a bar, its list and a list below that open, k goes from 2 to 1, both lists close, and
    // only then does the bar's highlight move. With no bar below, Left and Right do nothing.
    int k = m.OpenCount - 1;
    while (k >= 1 && m.Frames[m.Open[k]].Kind != MenuBar)
        k--;
    if (k < 1) return;
    while (m.OpenCount > k)
        CloseTopFrame(m);
    MenuFrame& bar = m.Frames[m.Open[k]];
    Highlight(m, bar, Wrap(bar.Current + step, bar.ItemCount));
    if (int sub = bar.Items[bar.Current].Submenu) OpenSubmenu(m, sub);
}

long ChooseFromMenu(MenuHandle menu, int& exitKey) {
    MenuRecord* mp = MenuOf(menu);
    exitKey = 27;
    if (!mp || mp->FrameCount == 0) return 0;
    MenuRecord& m = *mp;
    if (!m.Drawn) RedrawMenu(menu);
    for (;;) {
        MenuFrame& a = m.Frames[m.Open[m.OpenCount]];
        // Esc and the select keys also return the highlighted item's code, so a caller has to look
        // at exitKey to tell a choice from a cancel.
        long code = a.Current >= 1 ? a.Items[a.Current].Code : 0;
        uint16_t key = ReadKeyCode();
        uint8_t ch = static_cast<uint8_t>(key & 0xFF), scan = static_cast<uint8_t>(key >> 8);
        // Settled before Items[a.Current] is used, since an empty frame has no current item; only
        // Esc and Enter end the loop here.
        if (a.ItemCount == 0) {
            if (ch == 27 || ch == 13) return exitKey = ch, 0;
            continue;
        }
        int sub = a.Items[a.Current].Submenu;
        // These keys end the choice even on an item with a submenu, which Enter would open. Scan
        // code 59 is reported as 187.
        if (ch == 0 && m.SelectScans.test(scan)) {
            exitKey = scan + 128;
            return code;
        }
        if (ch == 0) {
            switch (scan) {
            case ScanLeft: MoveAlongBar(m, -1); break;
            case ScanRight: MoveAlongBar(m, +1); break;
            case ScanUp:
                // On a bar, Up opens a submenu only when it lies above the bar, while Down opens
                // one wherever it lies.
                if (a.Kind == MenuList)
                    Highlight(m, a, Wrap(a.Current - 1, a.ItemCount));
                else if (sub && m.Frames[sub].Top < a.Top)
                    OpenSubmenu(m, sub);
                break;
            case ScanDown:
                if (a.Kind == MenuList)
                    Highlight(m, a, Wrap(a.Current + 1, a.ItemCount));
                else if (sub)
                    OpenSubmenu(m, sub);
                break;
            case ScanHome: Highlight(m, a, 1); break;
            case ScanEnd: Highlight(m, a, a.ItemCount); break;
            default: break;
            }
        } else if (ch == 13) {
            if (sub) {
                OpenSubmenu(m, sub);
            } else {
                exitKey = 13;
                return code;
            }
        } else if (ch == 27) {
            if (m.OpenCount > 1) {
                CloseTopFrame(m);
            } else {
                exitKey = 27;
                return code;
            }
        } else {
            // Hot letters: one match picks it, several step through them.
            uint8_t want = Cp437Upper(ch);
            // With the same hot letter on items 1, 3 and 5 and item 3 current, first is 1 and next
            // is 5; from item 5 next stays 0 and the highlight goes round to item 1.
            int matches = 0, first = 0, next = 0;
            for (int i = 1; i <= a.ItemCount; i++) {
                const MenuItem& it = a.Items[i];
                if (it.HotIndex < 1 || it.HotIndex > static_cast<int>(it.Text.size())) continue;
                if (Cp437Upper(static_cast<uint8_t>(it.Text[it.HotIndex - 1])) != want) continue;
                matches++;
                if (!first) first = i;
                if (!next && i > a.Current) next = i;
            }
            // A single match acts like Enter on that item, opening its submenu or ending with its
            // code; several matches only move the highlight.
            if (matches == 1) {
                Highlight(m, a, first);
                if (int s = a.Items[first].Submenu) {
                    OpenSubmenu(m, s);
                } else {
                    exitKey = 13;
                    return a.Items[first].Code;
                }
            } else if (matches > 1) {
                Highlight(m, a, next ? next : first);
            }
        }
        DrawHelp(m);
    }
}
