// TMoveDlg: the object search ("天体の検索"), modal. Radio buttons 104 to
// 108 in the group "分類" pick the category, check box 103 "観測可能な天体"
// keeps only what is above the horizon, list box 101 shows the category in
// catalogue order (double click = OK). A text field (109) above the list
// narrows it as the user types, whatever the kana, width or case; in the
// star category it also takes a designation of any catalogue star
// ("α Ori", "58 Ori", "HR 2061") and offers that star at the top of the
// list. Text that names nothing of the shown category switches to the first
// category where it names something. Category, filter, typed text and selection live in one static
// transfer record, so they survive between openings (not between runs).
// Section MOVE.
#pragma once

#include "sky/ObjectSearch.h"
#include "tools/ToolWindow.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace nocturva {

class Catalogue;
struct Projection;

class TMoveDlg : public ToolWindow {
    Q_OBJECT
public:
    // What the dialog keeps between openings; taken over on OK.
    struct Transfer {
        QStringList list;          // the list's lines
        QString selection;         // the selected line
        // Check states of the radio buttons in the order 105 (nebulae and
        // clusters), 104 (constellations), 106 (solar system), 107 (comets),
        // 108 (stars).
        std::array<int, 5> radios{};
        int observable = 0;        // 103
        QString typed;             // the narrowing text
    };
    static Transfer &transfer();
    // Forgets the record, as a fresh run of the program would.
    static void resetTransfer();

    // The catalogue and the projection (built for the current instant, the
    // sky state updated) must outlive the dialog.
    TMoveDlg(Profile &profile, const Catalogue &catalogue, const Projection &projection, QWidget *parent = nullptr);

    SearchCategory category() const;
    // After OK: the chosen line (its category, table index and CP932 text).
    const std::optional<SearchEntry> &chosen() const { return chosen_; }

    void accept() override;

signals:
    // The help button: VORU.HLP at a context number.
    void helpRequested(const QString &file, int context);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The list of a category for the filter and the typed text.
    std::vector<SearchEntry> entriesFor(SearchCategory shown) const;
    void fillList();
    void selectRow(int row);

    const Catalogue &catalogue_;
    const Projection &projection_;
    std::array<QRadioButton *, 5> radios_{};  // transfer order
    QCheckBox *observable_;
    QLineEdit *typed_;
    QListWidget *list_;
    QPushButton *ok_;
    std::vector<SearchEntry> entries_;       // the lines of the list
    std::optional<SearchEntry> chosen_;
};

}  // namespace nocturva
