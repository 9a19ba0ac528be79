// The tool bar customisation as the dialog drives it: the two lists, their
// selections, the button states and the limit of the saved list.
#include "catalogue/Settings.h"
#include "common/Commands.h"
#include "common/ToolBarEditor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace nocturva;

namespace {

constexpr int kSep = kToolBarSeparator;

// toolBarCommands must list exactly the catalogue rows that have a tool bar text; equal sets plus
// equal sizes mean no id appears twice.
TEST(ToolBarButtons, AreTheCatalogueRowsWithAToolBarTextOnceEach)
{
    const std::vector<int> buttons = toolBarCommands();
    std::set<int> expected;
    for (const CommandEntry &entry : commandCatalogue())
        if (entry.toolBarText)
            expected.insert(entry.id);
    EXPECT_EQ(std::set<int>(buttons.begin(), buttons.end()), expected);
    EXPECT_EQ(buttons.size(), expected.size());
    // The dialog's order: saving and printing first, the help last.
    EXPECT_EQ(buttons.front(), cmd::SaveBitmap);
    EXPECT_EQ(buttons[16], cmd::ToolBarSettings);
    EXPECT_EQ(buttons.back(), cmd::HelpSearch);
}

TEST(ToolBarEditor, OpensWithTheButtonsNotOnTheBarInCatalogueOrder)
{
    // The editor takes every button and the saved bar list: ids on the bar leave the available
    // list, which keeps catalogue order, ids that are no button (4242) are dropped from the bar,
    // and separators stay.
    const ToolBarEditor editor({1, 2, 5, 8, 9}, {8, kSep, 1, kSep, 4242});
    EXPECT_EQ(editor.available(), (std::vector<int>{2, 5, 9}));
    EXPECT_EQ(editor.toolBar(), (std::vector<int>{8, kSep, 1, kSep}));  // 4242 is no button
    EXPECT_EQ(editor.availableRow(), 0);
    EXPECT_EQ(editor.toolBarRow(), 0);

    // An empty bar has no bar row (−1), so adding is the only action allowed.
    const ToolBarEditor empty({1, 2}, {});
    EXPECT_EQ(empty.toolBarRow(), -1);
    EXPECT_FALSE(empty.canRemove());
    EXPECT_FALSE(empty.canMoveUp());
    EXPECT_FALSE(empty.canMoveDown());
    EXPECT_TRUE(empty.canAdd());
}

TEST(ToolBarEditor, RemovingTheLastButtonEmptiesTheBarAndDisablesRemoveAndMoves)
{
    ToolBarEditor editor({1, 2, 5}, {2, 1});
    // The selected available row is where a removed button returns: it takes that row and pushes
    // the rest down.
    editor.selectAvailable(0);  // 5
    editor.selectToolBar(1);
    EXPECT_TRUE(editor.remove());
    EXPECT_EQ(editor.toolBar(), (std::vector<int>{2}));
    EXPECT_EQ(editor.toolBarRow(), 0);  // the new last row
    EXPECT_FALSE(editor.canMoveUp());
    EXPECT_FALSE(editor.canMoveDown());
    // Button 1 went back before 5, and 2 now goes before 1, giving 2, 1, 5.
    EXPECT_TRUE(editor.remove());
    EXPECT_TRUE(editor.toolBar().empty());
    EXPECT_EQ(editor.toolBarRow(), -1);
    EXPECT_FALSE(editor.canRemove());
    EXPECT_FALSE(editor.canMoveUp());
    EXPECT_FALSE(editor.canMoveDown());
    EXPECT_FALSE(editor.remove());
    EXPECT_EQ(editor.available(), (std::vector<int>{2, 1, 5}));
}

TEST(ToolBarEditor, SeparatorsGoInManyTimesAndNeverBecomeAvailable)
{
    ToolBarEditor editor({1, 2}, {1});
    // A separator goes in before the selected bar row; with no row selected (−1) it is appended,
    // and the new separator becomes the selected row 3.
    EXPECT_TRUE(editor.insertSeparator());  // before row 0
    EXPECT_TRUE(editor.insertSeparator());
    editor.selectToolBar(-1);
    EXPECT_TRUE(editor.insertSeparator());  // at the end
    EXPECT_EQ(editor.toolBar(), (std::vector<int>{kSep, kSep, 1, kSep}));
    EXPECT_EQ(editor.toolBarRow(), 3);
    // Removing rows 3, 0 and 0 takes out the three separators one by one as the rows shift up;
    // none joins the available list.
    for (int row : {3, 0, 0}) {
        editor.selectToolBar(row);
        EXPECT_TRUE(editor.remove());
    }
    EXPECT_EQ(editor.toolBar(), (std::vector<int>{1}));
    EXPECT_EQ(editor.available(), (std::vector<int>{2}));
    EXPECT_EQ(std::count(editor.available().begin(), editor.available().end(), kSep), 0);
}

// Adding takes the selected available button out and leaves the selection on the same index, now
// the next button; on an empty bar the button goes to row 0.
TEST(ToolBarEditor, AButtonAddedAndRemovedReturnsAtTheSelectedPlace)
{
    ToolBarEditor editor({1, 2, 5, 8, 9}, {});
    editor.selectAvailable(1);  // 2
    EXPECT_TRUE(editor.add());
    EXPECT_EQ(editor.available(), (std::vector<int>{1, 5, 8, 9}));
    EXPECT_EQ(editor.availableRow(), 1);  // the same index: 5
    EXPECT_EQ(editor.toolBar(), (std::vector<int>{2}));
    EXPECT_EQ(editor.toolBarRow(), 0);

    editor.selectAvailable(3);  // 9, the last row
    EXPECT_TRUE(editor.add());  // goes before the selected bar row
    EXPECT_EQ(editor.toolBar(), (std::vector<int>{9, 2}));
    // Taking the last available row clamps the selection to the new last row, 2 (button 8).
    EXPECT_EQ(editor.availableRow(), 2);  // the new last row

    editor.selectAvailable(0);
    editor.selectToolBar(1);  // 2
    EXPECT_TRUE(editor.remove());
    EXPECT_EQ(editor.available(), (std::vector<int>{2, 1, 5, 8}));  // not catalogue order
    EXPECT_EQ(editor.availableRow(), 0);
    EXPECT_EQ(editor.toolBar(), (std::vector<int>{9}));

    // With no available row selected adding is refused, and a removed button is appended at the
    // end and selected there, row 4.
    editor.selectAvailable(-1);
    EXPECT_FALSE(editor.canAdd());
    EXPECT_FALSE(editor.add());
    editor.selectToolBar(0);
    EXPECT_TRUE(editor.remove());  // with nothing selected: at the end
    EXPECT_EQ(editor.available(), (std::vector<int>{2, 1, 5, 8, 9}));
    EXPECT_EQ(editor.availableRow(), 4);
}

// The selected row starts at 0; each move swaps it with its neighbour and the selection follows,
// so two moves down carry 1 to the bottom.
TEST(ToolBarEditor, MovesUpAndDownWithinTheBar)
{
    ToolBarEditor editor({1, 2, 5}, {1, kSep, 2});
    EXPECT_FALSE(editor.canMoveUp());
    EXPECT_TRUE(editor.moveDown());
    EXPECT_TRUE(editor.moveDown());
    EXPECT_EQ(editor.toolBar(), (std::vector<int>{kSep, 2, 1}));
    EXPECT_EQ(editor.toolBarRow(), 2);
    EXPECT_FALSE(editor.canMoveDown());
    EXPECT_FALSE(editor.moveDown());
    EXPECT_TRUE(editor.moveUp());
    EXPECT_EQ(editor.toolBar(), (std::vector<int>{kSep, 1, 2}));
    EXPECT_EQ(editor.toolBarRow(), 1);
}

// A saved list with button 1 twice keeps 1 off the available list until its last copy goes; the
// first removal returns true but frees nothing.
TEST(ToolBarEditor, ADamagedListWithAButtonTwiceFreesItWithItsLastCopy)
{
    ToolBarEditor editor({1, 2}, {1, 1});
    EXPECT_EQ(editor.available(), (std::vector<int>{2}));
    EXPECT_TRUE(editor.remove());
    EXPECT_EQ(editor.available(), (std::vector<int>{2}));
    EXPECT_TRUE(editor.remove());
    EXPECT_EQ(editor.available(), (std::vector<int>{1, 2}));
}

// canAdd and insertSeparator refuse any entry that would make formatToolBarList's text longer than
// 255 characters; once full, the text is at least 253 long.
TEST(ToolBarEditor, NeverBuildsAListTooLongToSave)
{
    ToolBarEditor editor(toolBarCommands(), {});
    while (editor.canAdd())
        EXPECT_TRUE(editor.add());
    EXPECT_TRUE(editor.available().empty());
    int separators = 0;
    while (editor.insertSeparator())
        ++separators;
    EXPECT_GT(separators, 0);
    EXPECT_FALSE(editor.canInsertSeparator());
    const std::string text = formatToolBarList(editor.toolBar());
    EXPECT_LE(text.size(), 255u);
    EXPECT_GT(text.size() + 3, 255u);  // one more separator would not fit
    // Removing a button makes room for it again.
    editor.selectToolBar(static_cast<int>(editor.toolBar().size()) - 1);
    ASSERT_NE(editor.toolBar().back(), kSep);
    EXPECT_TRUE(editor.remove());
    EXPECT_TRUE(editor.canAdd());
}

}  // namespace
