// The comet editor ("彗星の詳細設定"): the user's list of comets, edited on
// a copy of the sky's CometList. Rows are added (before the selected one),
// edited, deleted, moved and shown or hidden here; "更新" copies the rows
// into the CometList and asks the sky to recompute, OK does the same and
// closes, the close box drops whatever was not applied. "保存" writes the
// rows as they stand to COMET.DAT. "インポート" adds comets read from the
// Minor Planet Center's one-line elements.
//
// TCometEdit2 ("彗星の追加" / "彗星の編集") edits the ten texts of one
// record; TCometImportDlg picks the comets of an elements file to add.
#pragma once

#include "catalogue/Catalogue.h"
#include "catalogue/MpcCometElements.h"

#include <QDialog>

#include <array>
#include <filesystem>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace nocturva {

class CommandSet;
class SkyContext;

class TCometEdit2 : public QDialog {
    Q_OBJECT
public:
    // buffer: the record whose ten texts are edited; OK copies the edits
    // into it, cancel leaves it as it was. visible and dir are not touched.
    TCometEdit2(CometRecord &buffer, const QString &title, QWidget *parent = nullptr);

    void accept() override;

signals:
    void helpRequested(const QString &file, int context);

private:
    CometRecord &buffer_;
    std::array<QLineEdit *, 10> edits_{};
};

class TCometImportDlg : public QDialog {
    Q_OBJECT
public:
    // Lists the comets found, none checked; "n 件を読み込みました、m 行を
    // 読み飛ばしました" above them.
    TCometImportDlg(const CometImport &found, QWidget *parent = nullptr);

    // The checked comets, in file order.
    std::vector<CometRecord> checked() const;

private:
    const CometImport &found_;
    QListWidget *list_;
};

class TCometEdit : public QDialog {
    Q_OBJECT
public:
    // catalogue: its CometList is read now and written at "更新" and OK;
    // skyView receives UM_SKYUPDATE; cometFile is where "保存" writes.
    TCometEdit(Catalogue &catalogue, QObject *skyView, std::filesystem::path cometFile,
               QWidget *parent = nullptr);

    // The rows as the dialog holds them.
    const std::vector<CometEntry> &rows() const { return rows_; }
    // Whether "更新" or OK copied the rows into the CometList.
    bool applied() const { return applied_; }

    // Reads an elements file, lets the user check comets and adds them
    // before the selected row. What "インポート" runs after its file dialog.
    void importFrom(const QString &path);

    void accept() override;

    // The report line of an import.
    static QString importReport(int read, int skipped);

signals:
    void helpRequested(const QString &file, int context);

private:
    void fillList();
    void setRowLabel(int row);
    void insertRow(int at, const CometRecord &record);
    int selectedRow() const;
    void select(int row);
    void updateStates();

    void add();
    void edit();
    void remove();
    void move(int by);
    void setShown(bool shown);
    void apply();
    void save();
    void chooseImport();
    void postSkyUpdate();

    Catalogue &catalogue_;
    QObject *skyView_;
    std::filesystem::path cometFile_;
    std::vector<CometEntry> rows_;
    bool applied_ = false;

    QListWidget *list_;
    QPushButton *add_;
    QPushButton *edit_;
    QPushButton *delete_;
    QPushButton *up_;
    QPushButton *down_;
    QCheckBox *show_;
    QPushButton *update_;
    QPushButton *save_;
    QPushButton *import_;
};

// Registers command 55531: the comet editor over the sky's CometList.
void addCometEditorCommand(CommandSet &commands, SkyContext &sky);

}  // namespace nocturva
