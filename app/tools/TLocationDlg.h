// TLocationDlg: "観測地の一覧", the site list picker of the site dialog. It
// reads LOCATION.CSV (at most 200 rows) into an unsorted list (101) each
// time it opens and preselects the row named as the site dialog's display
// copy (row 0 when none is). OK or a double click copies the chosen row into
// the display copy. A file that cannot be read is refused as a whole with a
// message, and the picker closes as if cancelled. Help: VORU.HLP context 31.
#pragma once

#include "catalogue/ObservingSite.h"

#include <QDialog>

#include <vector>

class QListWidget;

namespace nocturva {

class TLocationDlg : public QDialog {
    Q_OBJECT
public:
    // displayCopy must outlive the dialog.
    explicit TLocationDlg(ObservingSite &displayCopy, QWidget *parent = nullptr);

    // Fills the list from LOCATION.CSV of the working directory. On failure
    // shows the message and returns false; the list stays empty.
    bool load();
    // load(), then the modal loop; Rejected at once when load() failed.
    int exec() override;
    void accept() override;

    const std::vector<ObservingSite> &table() const { return table_; }

signals:
    void helpRequested(const QString &file, int context);

private:
    ObservingSite &displayCopy_;
    std::vector<ObservingSite> table_;
    QListWidget *list_;
};

}  // namespace nocturva
