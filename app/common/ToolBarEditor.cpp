/*
 * Keeps the tool bar dialog's two lists consistent. Each edit either moves an id between the
 * available list and the tool bar or reorders the tool bar, and then selects the row it touched.
 * Every edit first calls the matching can-method, so a disabled button and a direct call refuse
 * the same cases. Adding a button and inserting a separator are refused when the saved list would
 * outgrow its value.
 */
#include "common/ToolBarEditor.h"

#include "catalogue/Settings.h"
#include "common/Commands.h"

#include <algorithm>

namespace nocturva {

namespace {

// VORU.INI holds the tool bar list in a 255-byte value; a longer list would
// not be saved at exit, so the dialog does not let the user build one.
constexpr std::size_t kMaxListBytes = 255;

bool contains(const std::vector<int> &list, int id)
{
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

ToolBarEditor::ToolBarEditor(const std::vector<int> &buttons, const std::vector<int> &toolBar)
{
    // Tool bar order is kept, and a button listed twice survives here; remove puts it back in the
    // available list only when its last copy goes.
    for (int id : toolBar)
        if (id == kToolBarSeparator || contains(buttons, id))
            toolBar_.push_back(id);
    // Only buttons absent from the filtered tool bar become available, in the order of buttons,
    // and a separator never does.
    for (int id : buttons)
        if (id != kToolBarSeparator && !contains(toolBar_, id))
            available_.push_back(id);
    // A non-empty list starts with its first row selected.
    availableRow_ = available_.empty() ? -1 : 0;
    toolBarRow_ = toolBar_.empty() ? -1 : 0;
}

void ToolBarEditor::selectAvailable(int row)
{
    availableRow_ = row >= 0 && row < static_cast<int>(available_.size()) ? row : -1;
}

void ToolBarEditor::selectToolBar(int row)
{
    toolBarRow_ = row >= 0 && row < static_cast<int>(toolBar_.size()) ? row : -1;
}

// For example, erasing row 3 of four rows leaves size 3, so the selection becomes 2; erasing the
// only row gives -1.
int ToolBarEditor::selectionAfterErase(int row, std::size_t size)
{
    // The same index, or the new last row when the last one went.
    return std::min(row, static_cast<int>(size) - 1);
}

bool ToolBarEditor::fits(int extraId) const
{
    // Tests the saved form of the tool bar with one more id appended, the same test for a button
    // or a separator.
    std::vector<int> longer = toolBar_;
    longer.push_back(extraId);
    return formatToolBarList(longer).size() <= kMaxListBytes;
}

bool ToolBarEditor::canAdd() const
{
    // The short circuit keeps available_ from being indexed with -1.
    return availableRow_ >= 0 && fits(available_[availableRow_]);
}

bool ToolBarEditor::canInsertSeparator() const
{
    return fits(kToolBarSeparator);
}

bool ToolBarEditor::canRemove() const
{
    return toolBarRow_ >= 0;
}

bool ToolBarEditor::canMoveUp() const
{
    // Row 0 has nothing above it. A selection is -1 or in range, because the select methods, the
    // constructor and every edit keep it so.
    return toolBarRow_ > 0;
}

bool ToolBarEditor::canMoveDown() const
{
    return toolBarRow_ >= 0 && toolBarRow_ + 1 < static_cast<int>(toolBar_.size());
}

bool ToolBarEditor::add()
{
    if (!canAdd())
        return false;
    const int id = available_[availableRow_];
    available_.erase(available_.begin() + availableRow_);
    // The available selection keeps its index, which now holds the next button, or falls back to
    // the new last one.
    availableRow_ = selectionAfterErase(availableRow_, available_.size());
    const int at = toolBarRow_ >= 0 ? toolBarRow_ : static_cast<int>(toolBar_.size());
    toolBar_.insert(toolBar_.begin() + at, id);
    // The new button becomes selected, so successive adds each land before the previous one.
    // Adding A and then B before row 2 gives B, A.
    toolBarRow_ = at;
    return true;
}

bool ToolBarEditor::remove()
{
    if (!canRemove())
        return false;
    const int id = toolBar_[toolBarRow_];
    toolBar_.erase(toolBar_.begin() + toolBarRow_);
    toolBarRow_ = selectionAfterErase(toolBarRow_, toolBar_.size());
    // A damaged list may hold a button twice; it is available again only
    // when its last copy leaves.
    if (id != kToolBarSeparator && !contains(toolBar_, id)) {
        const int at = availableRow_ >= 0 ? availableRow_ : static_cast<int>(available_.size());
        available_.insert(available_.begin() + at, id);
        availableRow_ = at;
    }
    return true;
}

bool ToolBarEditor::moveUp()
{
    if (!canMoveUp())
        return false;
    // The selection follows the moved id, so repeated moves keep carrying the same row.
    std::swap(toolBar_[toolBarRow_], toolBar_[toolBarRow_ - 1]);
    --toolBarRow_;
    return true;
}

bool ToolBarEditor::moveDown()
{
    if (!canMoveDown())
        return false;
    std::swap(toolBar_[toolBarRow_], toolBar_[toolBarRow_ + 1]);
    ++toolBarRow_;
    return true;
}

bool ToolBarEditor::insertSeparator()
{
    if (!canInsertSeparator())
        return false;
    // The placement rule is the same as in add, and the new separator becomes selected.
    const int at = toolBarRow_ >= 0 ? toolBarRow_ : static_cast<int>(toolBar_.size());
    toolBar_.insert(toolBar_.begin() + at, kToolBarSeparator);
    toolBarRow_ = at;
    return true;
}

}  // namespace nocturva
