// Page geometry and highlight moves of the listing.
#include "files/PageLayout.h"
#include "files/FileTable.h"
#include "platform/screen/Keys.h"

// Turns item numbers into screen positions and arrow keys into new item numbers, using no state
// beyond the arguments. The window and the items share column 6 and a step of 14, so both must
// change together: item 32 stands at column 34, row 5.
PageFrame PageGeometry(int entries, int page, int pages) {
    int columns = entries <= RowsPerColumn ? 1 : (entries + RowsPerColumn - 1) / RowsPerColumn;
    int rows = entries > RowsPerColumn ? RowsPerColumn : (entries < 1 ? 1 : entries);
    PageFrame frame{4, 3, 6 + 14 * columns, 4 + rows, "", "", 0};
    if (pages > 1) {
        frame.Title = "< " + std::to_string(page) + " >";
        if (page == 1)
            frame.Label = "<PgDn>";
        else if (page == pages)
            frame.Label = "<PgUp>";
        else
            frame.Label = "<PgUp/PgDn>";
        // With 75 entries, Right is 76 and "<PgUp/PgDn>" starts at column 63.
        frame.LabelColumn = frame.Right - static_cast<int>(frame.Label.size()) - 2;
    }
    return frame;
}

int ItemColumn(int item) {
    return 6 + 14 * ((item - 1) / RowsPerColumn);
}

int ItemRow(int item) {
    return 4 + (item - 1) % RowsPerColumn;
}

int MoveItem(uint8_t scan, int item, int entries) {
    switch (scan) {
    case ScanUp: return item > 1 ? item - 1 : item;
    case ScanDown: return item < entries ? item + 1 : item;
    case ScanRight:
        if (item + RowsPerColumn <= entries) return item + RowsPerColumn;
        // With no item 15 further on, Right goes to the next row of the first column: of 33
        // entries, 20 leads to 6.
        if (item < entries) return item % RowsPerColumn + 1;
        return item;
    case ScanLeft: return item > RowsPerColumn ? item - RowsPerColumn : item;
    default: return item;
    }
}
