// ToolBarEditor: what the tool bar customisation dialog does, without the
// dialog. Two lists: the buttons that are not on the tool bar (in the
// catalogue's order at first, then wherever the user put them back) and the
// tool bar itself (command ids, kToolBarSeparator for a separator, which may
// occur any number of times and is never an available button). Each list
// has a selected row, -1 for none.
#pragma once

#include <cstddef>
#include <vector>

namespace nocturva {

class ToolBarEditor {
public:
    // buttons: every command that may sit on the tool bar, in the order
    // the dialog offers them; toolBar: the tool bar as it stands. Ids of
    // the tool bar that are neither a button nor a separator (a damaged
    // list) are dropped.
    ToolBarEditor(const std::vector<int> &buttons, const std::vector<int> &toolBar);

    const std::vector<int> &available() const { return available_; }
    const std::vector<int> &toolBar() const { return toolBar_; }
    int availableRow() const { return availableRow_; }
    int toolBarRow() const { return toolBarRow_; }
    void selectAvailable(int row);
    void selectToolBar(int row);

    // Each returns whether it changed the tool bar.
    // The selected available button goes onto the tool bar before its
    // selected row (at the end with none selected).
    bool add();
    // The selected tool bar row leaves it; a button goes back into the
    // available list before that list's selected row.
    bool remove();
    bool moveUp();
    bool moveDown();
    // A separator before the selected tool bar row.
    bool insertSeparator();

    // The button states.
    bool canAdd() const;
    bool canRemove() const;
    bool canMoveUp() const;
    bool canMoveDown() const;
    bool canInsertSeparator() const;

private:
    bool fits(int extraId) const;
    static int selectionAfterErase(int row, std::size_t size);

    std::vector<int> available_;
    std::vector<int> toolBar_;
    int availableRow_ = -1;
    int toolBarRow_ = -1;
};

}  // namespace nocturva
