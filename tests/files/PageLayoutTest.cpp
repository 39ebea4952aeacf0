// Page split, window geometry, titles and labels, and the highlight moves.
#include "files/PageLayout.h"
#include "files/FileTable.h"
#include "platform/screen/Keys.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

struct PageCase {
    int Entries;
    struct Page {
        int Count, Right, Bottom;
        const char* Title;
        const char* Label;
        // Compared only when Label is not empty; the 0 of a page without a label is a filler.
        int LabelColumn;
    };
    std::vector<Page> Pages;
};

TEST(PageLayout, PagesWindowsTitlesAndLabels) {
    // A column holds 15 entries and is 14 wide, so Right is 6 + 14 * columns: 20 for one, 34 for
    // two, 76 for five. A label begins at Right - 2 - its length: 76 - 2 - 11 = 63 for
    // "<PgUp/PgDn>".
    const PageCase cases[] = {
        {1, {{1, 20, 5, "", "", 0}}},
        {15, {{15, 20, 19, "", "", 0}}},
        {16, {{16, 34, 19, "", "", 0}}},
        {20, {{20, 34, 19, "", "", 0}}},
        {75, {{75, 76, 19, "", "", 0}}},
        {76, {{75, 76, 19, "< 1 >", "<PgDn>", 68}, {1, 20, 5, "< 2 >", "<PgUp>", 12}}},
        {151,
         {{75, 76, 19, "< 1 >", "<PgDn>", 68},
          {75, 76, 19, "< 2 >", "<PgUp/PgDn>", 63},
          {1, 20, 5, "< 3 >", "<PgUp>", 12}}},
        {150, {{75, 76, 19, "< 1 >", "<PgDn>", 68}, {75, 76, 19, "< 2 >", "<PgUp>", 68}}},
        {450,
         {{75, 76, 19, "< 1 >", "<PgDn>", 68},
          {75, 76, 19, "< 2 >", "<PgUp/PgDn>", 63},
          {75, 76, 19, "< 3 >", "<PgUp/PgDn>", 63},
          {75, 76, 19, "< 4 >", "<PgUp/PgDn>", 63},
          {75, 76, 19, "< 5 >", "<PgUp/PgDn>", 63},
          {75, 76, 19, "< 6 >", "<PgUp>", 68}}},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE("entries " + std::to_string(c.Entries));
        // Only the number is set and the table stays empty, as the page split needs no entries.
        FileCount = c.Entries;
        CountPages();
        // The loop below takes c.Pages[p - 1] for every page, so a wrong count has to stop the
        // test here.
        ASSERT_EQ(PageCount, static_cast<int>(c.Pages.size()));
        for (int p = 1; p <= PageCount; p++) {
            SCOPED_TRACE("page " + std::to_string(p));
            const PageCase::Page& want = c.Pages[p - 1];
            EXPECT_EQ(PageEntries[p], want.Count);
            PageFrame frame = PageGeometry(PageEntries[p], p, PageCount);
            EXPECT_EQ(frame.Left, 4);
            EXPECT_EQ(frame.Top, 3);
            EXPECT_EQ(frame.Right, want.Right);
            EXPECT_EQ(frame.Bottom, want.Bottom);
            EXPECT_EQ(frame.Title, want.Title);
            EXPECT_EQ(frame.Label, want.Label);
            if (!frame.Label.empty()) {
                EXPECT_EQ(frame.LabelColumn, want.LabelColumn);
            }
        }
    }
    // The count is shared with other tests, and 450 would promise entries that the table does not
    // have.
    FileCount = 0;
}

TEST(PageLayout, ItemPositionsFillColumnsTopDown) {
    const struct {
        // Item 16 opens the second column: 6 + 14 = 20, back on row 4.
        int Item, Column, Row;
    } cases[] = {{1, 6, 4}, {15, 6, 18}, {16, 20, 4}, {20, 20, 8}, {61, 62, 4}, {75, 62, 18}};
    for (const auto& c : cases) {
        SCOPED_TRACE("item " + std::to_string(c.Item));
        EXPECT_EQ(ItemColumn(c.Item), c.Column);
        EXPECT_EQ(ItemRow(c.Item), c.Row);
    }
}

TEST(PageLayout, MovesOnATwentyEntryPage) {
    // Right adds 15 where that item exists: 5 goes to 20. From 6 it would be 21, so the bar goes
    // to the start of the next row, item 7, and from row 15 to item 1. The last item stays.
    const struct {
        uint8_t Scan;
        int From, To;
    } cases[] = {
        {ScanRight, 5, 20}, {ScanRight, 6, 7}, {ScanRight, 15, 1}, {ScanRight, 20, 20},
        {ScanRight, 1, 16}, {ScanLeft, 20, 5}, {ScanLeft, 15, 15}, {ScanLeft, 16, 1},
        {ScanUp, 1, 1},     {ScanUp, 16, 15},  {ScanDown, 20, 20}, {ScanDown, 15, 16},
        {ScanPgUp, 7, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("scan " + std::to_string(c.Scan) + " from " + std::to_string(c.From));
        EXPECT_EQ(MoveItem(c.Scan, c.From, 20), c.To);
    }
}

TEST(PageLayout, RightWrapsToTheNextRowOnAFullPage) {
    EXPECT_EQ(MoveItem(ScanRight, 60, 75), 75);
    // Item 70 is in row 10 of the last column, so Right goes to the start of row 11.
    EXPECT_EQ(MoveItem(ScanRight, 70, 75), 11);
    EXPECT_EQ(MoveItem(ScanRight, 75, 75), 75);
    EXPECT_EQ(MoveItem(ScanRight, 1, 1), 1);
}

} // namespace
