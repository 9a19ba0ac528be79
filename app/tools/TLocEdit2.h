// TLocEdit2: "観測地の編集", the editor of the site list LOCATION.CSV. An
// unsorted list of the sites (101) with add 107, edit 103 (or a double
// click), delete 102, up 106 and down 105. Each row owns its record. OK
// writes the whole list back in list order (replacing the file safely) and
// closes; cancel and the close box close without writing. When the file
// cannot be written the dialog says so and stays open with the edits.
// Help: VORU.HLP context 60.
#pragma once

#include "catalogue/ObservingSite.h"

#include <QDialog>

#include <vector>

class QListWidget;
class QPushButton;

namespace nocturva {

class TLocEdit2 : public QDialog {
    Q_OBJECT
public:
    explicit TLocEdit2(QWidget *parent = nullptr);

    // Fills an empty list from LOCATION.CSV (no row limit), selects row 0
    // and sets the button states. On failure shows the message and returns
    // false.
    bool load();
    // load(), then the modal loop; Rejected at once when load() failed.
    int exec() override;
    void accept() override;

    // The records in list order.
    std::vector<ObservingSite> sites() const;

    void addRow();
    void editRow();
    void deleteRow();
    void moveRow(int delta);

signals:
    void helpRequested(const QString &file, int context);

private:
    void updateButtons();

    QListWidget *list_;
    QPushButton *edit_;
    QPushButton *delete_;
    QPushButton *up_;
    QPushButton *down_;
};

}  // namespace nocturva
