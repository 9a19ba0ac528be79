#include "tools/TCometEdit.h"

#include "tools/DialogButton.h"

#include "catalogue/CometFile.h"
#include "common/Commands.h"
#include "common/Cp932.h"
#include "common/RegularFile.h"
#include "main/CommandSet.h"
#include "main/MessageBoxes.h"
#include "main/SkyContext.h"
#include "main/SkyMessages.h"
#include "render/ComposeFrame.h"
#include "tools/NameOnlyIconProvider.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace nocturva {
namespace {

constexpr int kEditorHelpContext = 61;
constexpr int kRecordHelpContext = 67;
// An elements file of every known comet is a few hundred kilobytes.
constexpr std::uintmax_t kLargestImport = 16u << 20;

QString fromCp932(std::string_view bytes)
{
    return QString::fromStdString(cp932ToUtf8(bytes));
}

// The ten texts of the record editor: control, label, field.
struct Field {
    const char *id;
    const char *label;   // nullptr: placed beside the previous field
    const char *unit;
    std::size_t offset;
    std::size_t width;   // bytes, with the terminating NUL
};
constexpr std::array<Field, 10> kFields{
    Field{"id105", "名称１", nullptr, offsetof(CometRecord, name1), 64},
    Field{"id106", "名称２", nullptr, offsetof(CometRecord, name2), 64},
    Field{"id107", "近日点通過(&T)", "年", offsetof(CometRecord, periYear), 16},
    Field{"id108", nullptr, "月", offsetof(CometRecord, periMonth), 16},
    Field{"id109", nullptr, "日", offsetof(CometRecord, periDay), 16},
    Field{"id110", "離心率(&E)", nullptr, offsetof(CometRecord, ecc), 16},
    Field{"id111", "近日点距離(&Q)", "AU", offsetof(CometRecord, q), 16},
    Field{"id112", "近日点引数(&W)", "度", offsetof(CometRecord, argPeri), 16},
    Field{"id113", "昇高点黄経(&O)", "度", offsetof(CometRecord, node), 16},
    Field{"id114", "軌道傾斜角(&I)", "度", offsetof(CometRecord, incl), 16},
};

char *fieldOf(CometRecord &record, const Field &f)
{
    return reinterpret_cast<char *>(&record) + f.offset;
}

// Keeps an edit's text within maxBytes of CP932, as the field will hold it.
void limitToCp932(QLineEdit *edit, std::size_t maxBytes)
{
    edit->setMaxLength(static_cast<int>(maxBytes));
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, maxBytes](const QString &text) {
        const std::string bytes = utf8ToCp932(text.toStdString());
        if (bytes.size() <= maxBytes)
            return;
        const int cursor = edit->cursorPosition();
        const QString kept = fromCp932(std::string_view(bytes).substr(0, cp932PrefixLength(bytes, maxBytes)));
        edit->setText(kept);
        edit->setCursorPosition(std::min(cursor, static_cast<int>(kept.size())));
    });
}


}  // namespace

// ---- TCometEdit2 ---------------------------------------------------------

TCometEdit2::TCometEdit2(CometRecord &buffer, const QString &title, QWidget *parent)
    : QDialog(parent), buffer_(buffer)
{
    setWindowTitle(title);
    auto *group = new QGroupBox(QStringLiteral("軌道要素"), this);
    auto *grid = new QGridLayout(group);
    int row = -1, column = 0;
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        const Field &f = kFields[i];
        auto *edit = new QLineEdit(group);
        edit->setObjectName(f.id);
        limitToCp932(edit, f.width - 1);
        const char *text = fieldOf(buffer_, f);
        edit->setText(fromCp932(std::string_view(text, strnlen(text, f.width))));
        edits_[i] = edit;
        if (f.label) {
            ++row;
            column = 1;
            auto *label = new QLabel(QString::fromUtf8(f.label), group);
            label->setBuddy(edit);
            grid->addWidget(label, row, 0);
        }
        const bool name = f.width == 64;
        if (!name)  // room for the fifteen characters the field holds
            edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 16);
        grid->addWidget(edit, row, column, 1, name ? 6 : 1);
        column += name ? 6 : 1;
        if (f.unit)
            grid->addWidget(new QLabel(QString::fromUtf8(f.unit), group), row, column++);
    }
    QPushButton *ok = button("id1", QStringLiteral("OK"), this);
    QPushButton *cancel = button("id2", QStringLiteral("キャンセル"), this);
    QPushButton *help = button("id9", QStringLiteral("ﾍﾙﾌﾟ"), this);
    ok->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TCometEdit2::accept);
    connect(cancel, &QPushButton::clicked, this, &TCometEdit2::reject);
    connect(help, &QPushButton::clicked, this,
            [this] { emit helpRequested(QStringLiteral("VORU.HLP"), kRecordHelpContext); });
}

void TCometEdit2::accept()
{
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        const Field &f = kFields[i];
        const std::string bytes = utf8ToCp932(edits_[i]->text().toStdString());
        char *field = fieldOf(buffer_, f);
        std::memset(field, 0, f.width);
        std::memcpy(field, bytes.data(), cp932PrefixLength(bytes, f.width - 1));
    }
    QDialog::accept();
}

// ---- TCometImportDlg -----------------------------------------------------

TCometImportDlg::TCometImportDlg(const CometImport &found, QWidget *parent)
    : QDialog(parent), found_(found), list_(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("彗星のインポート"));
    list_->setObjectName("id101");
    for (const ImportedComet &comet : found.comets) {
        const CometRecord &r = comet.record;
        auto *item = new QListWidgetItem(
            QStringLiteral("%1    近日点 %2/%3/%4  q=%5  e=%6")
                .arg(QString::fromStdString(comet.designation), fromCp932(fieldText(r.periYear)),
                     fromCp932(fieldText(r.periMonth)), fromCp932(fieldText(r.periDay)), fromCp932(fieldText(r.q)),
                     fromCp932(fieldText(r.ecc))),
            list_);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }
    auto *report = new QLabel(TCometEdit::importReport(static_cast<int>(found.comets.size()), found.skippedLines), this);
    report->setObjectName("id102");
    auto *filter = new QLineEdit(this);
    filter->setObjectName("id103");
    filter->setPlaceholderText(QStringLiteral("名前で絞り込み"));
    connect(filter, &QLineEdit::textChanged, this, [this](const QString &text) {
        for (int i = 0; i < list_->count(); ++i)
            list_->item(i)->setHidden(!list_->item(i)->text().contains(text, Qt::CaseInsensitive));
    });
    QPushButton *all = button("id104", QStringLiteral("すべて選択"), this);
    QPushButton *none = button("id105", QStringLiteral("すべて解除"), this);
    auto setShownChecks = [this](Qt::CheckState state) {
        for (int i = 0; i < list_->count(); ++i)
            if (!list_->item(i)->isHidden())
                list_->item(i)->setCheckState(state);
    };
    connect(all, &QPushButton::clicked, this, [=] { setShownChecks(Qt::Checked); });
    connect(none, &QPushButton::clicked, this, [=] { setShownChecks(Qt::Unchecked); });
    QPushButton *ok = button("id1", QStringLiteral("追加"), this);
    QPushButton *cancel = button("id2", QStringLiteral("キャンセル"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TCometImportDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &TCometImportDlg::reject);

    auto *filterRow = new QHBoxLayout;
    filterRow->addWidget(filter);
    filterRow->addWidget(all);
    filterRow->addWidget(none);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(report);
    layout->addLayout(filterRow);
    layout->addWidget(list_);
    layout->addLayout(buttons);
    resize(640, 420);
}

std::vector<CometRecord> TCometImportDlg::checked() const
{
    std::vector<CometRecord> records;
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->checkState() == Qt::Checked)
            records.push_back(found_.comets[static_cast<std::size_t>(i)].record);
    return records;
}

// ---- TCometEdit ----------------------------------------------------------

TCometEdit::TCometEdit(Catalogue &catalogue, QObject *skyView, std::filesystem::path cometFile, QWidget *parent)
    : QDialog(parent),
      catalogue_(catalogue),
      skyView_(skyView),
      cometFile_(std::move(cometFile)),
      rows_(catalogue.comets()),
      list_(new QListWidget(this)),
      add_(button("id107", QStringLiteral("追加(&A)"), this)),
      edit_(button("id103", QStringLiteral("編集(&E)"), this)),
      delete_(button("id102", QStringLiteral("削除(&D)"), this)),
      up_(button("id106", QStringLiteral("↑"), this)),
      down_(button("id105", QStringLiteral("↓"), this)),
      show_(new QCheckBox(QStringLiteral("この彗星を表示する(&V)"), this)),
      update_(button("id104", QStringLiteral("更新(&U)"), this)),
      save_(button("id108", QStringLiteral("保存(&S)"), this)),
      import_(button("id116", QStringLiteral("インポート(&I)..."), this))
{
    setWindowTitle(QStringLiteral("彗星の詳細設定"));
    list_->setObjectName("id101");
    list_->setAccessibleName(QStringLiteral("ListBoxComet"));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    show_->setObjectName("id115");
    QPushButton *ok = button("id1", QStringLiteral("OK"), this);
    QPushButton *help = button("id9", QStringLiteral("ﾍﾙﾌﾟ"), this);
    ok->setDefault(true);

    auto *group = new QGroupBox(QStringLiteral("彗星の一覧"), this);
    auto *groupLayout = new QHBoxLayout(group);
    groupLayout->addWidget(list_);
    auto *side = new QVBoxLayout;
    side->addWidget(add_);
    side->addWidget(edit_);
    side->addWidget(delete_);
    auto *moves = new QHBoxLayout;
    moves->addWidget(up_);
    moves->addWidget(down_);
    side->addLayout(moves);
    side->addStretch();
    side->addWidget(import_);
    groupLayout->addLayout(side);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(update_);
    buttons->addWidget(save_);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(help);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(show_);
    layout->addLayout(buttons);
    resize(520, 360);

    connect(list_, &QListWidget::currentRowChanged, this, &TCometEdit::updateStates);
    connect(list_, &QListWidget::itemDoubleClicked, this, &TCometEdit::edit);
    connect(add_, &QPushButton::clicked, this, &TCometEdit::add);
    connect(edit_, &QPushButton::clicked, this, &TCometEdit::edit);
    connect(delete_, &QPushButton::clicked, this, &TCometEdit::remove);
    connect(up_, &QPushButton::clicked, this, [this] { move(-1); });
    connect(down_, &QPushButton::clicked, this, [this] { move(+1); });
    connect(show_, &QCheckBox::clicked, this, &TCometEdit::setShown);
    connect(update_, &QPushButton::clicked, this, &TCometEdit::apply);
    connect(save_, &QPushButton::clicked, this, &TCometEdit::save);
    connect(import_, &QPushButton::clicked, this, &TCometEdit::chooseImport);
    connect(ok, &QPushButton::clicked, this, &TCometEdit::accept);
    connect(help, &QPushButton::clicked, this,
            [this] { emit helpRequested(QStringLiteral("VORU.HLP"), kEditorHelpContext); });

    fillList();
    select(rows_.empty() ? -1 : 0);
    updateStates();
}

QString TCometEdit::importReport(int read, int skipped)
{
    return QStringLiteral("%1 件を読み込みました、%2 行を読み飛ばしました").arg(read).arg(skipped);
}

void TCometEdit::fillList()
{
    list_->clear();
    for (std::size_t i = 0; i < rows_.size(); ++i)
        list_->addItem(fromCp932(rows_[i].label));
}

void TCometEdit::setRowLabel(int row)
{
    CometEntry &entry = rows_[static_cast<std::size_t>(row)];
    entry.label = cometLabel(entry.record);
    list_->item(row)->setText(fromCp932(entry.label));
}

void TCometEdit::insertRow(int at, const CometRecord &record)
{
    rows_.insert(rows_.begin() + at, cometEntry(record));
    list_->insertItem(at, fromCp932(rows_[static_cast<std::size_t>(at)].label));
}

int TCometEdit::selectedRow() const
{
    const int row = list_->currentRow();
    return row >= 0 && row < static_cast<int>(rows_.size()) ? row : -1;
}

void TCometEdit::select(int row)
{
    list_->setCurrentRow(row);
    updateStates();
}

void TCometEdit::updateStates()
{
    const int row = selectedRow();
    const int count = static_cast<int>(rows_.size());
    const bool any = count > 0;
    edit_->setEnabled(any);
    delete_->setEnabled(any);
    show_->setEnabled(any);
    // "保存" stays enabled without rows: a list emptied here must be savable.
    save_->setEnabled(true);
    up_->setEnabled(any && row != 0);
    down_->setEnabled(any && row != count - 1);
    show_->setChecked(row >= 0 && rows_[static_cast<std::size_t>(row)].record.visible == 1);
}

void TCometEdit::add()
{
    CometRecord buffer = newCometRecord();
    TCometEdit2 editor(buffer, QStringLiteral("彗星の追加"), this);
    connect(&editor, &TCometEdit2::helpRequested, this, &TCometEdit::helpRequested);
    if (editor.exec() != QDialog::Accepted)
        return;
    buffer.visible = 1;
    buffer.dir = {};
    const int at = std::max(selectedRow(), 0);
    insertRow(at, buffer);
    select(at);
}

void TCometEdit::edit()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    CometRecord buffer = rows_[static_cast<std::size_t>(row)].record;
    TCometEdit2 editor(buffer, QStringLiteral("彗星の編集"), this);
    connect(&editor, &TCometEdit2::helpRequested, this, &TCometEdit::helpRequested);
    if (editor.exec() != QDialog::Accepted)
        return;
    rows_[static_cast<std::size_t>(row)].record = buffer;
    setRowLabel(row);
    select(row);
}

void TCometEdit::remove()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    const QString name = fromCp932(fieldText(rows_[static_cast<std::size_t>(row)].record.name1));
    if (MessageBoxes::show(this, QStringLiteral("%1 を削除します\nよろしいですか？").arg(name),
                           QStringLiteral("彗星の削除"), MessageIcon::Question,
                           QMessageBox::Ok | QMessageBox::Cancel)
        != QMessageBox::Ok)
        return;
    rows_.erase(rows_.begin() + row);
    delete list_->takeItem(row);
    select(rows_.empty() ? -1 : std::max(row - 1, 0));
}

void TCometEdit::move(int by)
{
    const int row = selectedRow();
    const int to = row + by;
    if (row < 0 || to < 0 || to >= static_cast<int>(rows_.size()))
        return;
    std::swap(rows_[static_cast<std::size_t>(row)], rows_[static_cast<std::size_t>(to)]);
    setRowLabel(row);
    setRowLabel(to);
    select(to);
}

void TCometEdit::setShown(bool shown)
{
    const int row = selectedRow();
    if (row < 0)
        return;
    rows_[static_cast<std::size_t>(row)].record.visible = shown ? 1 : 0;
    setRowLabel(row);
    select(row);
}

void TCometEdit::apply()
{
    catalogue_.comets() = rows_;
    applied_ = true;
    postSkyUpdate();
}

void TCometEdit::accept()
{
    // Comets added here have no direction yet: the sky recomputes now, so
    // that the search and the position list never meet an unplaced comet.
    apply();
    QDialog::accept();
}

void TCometEdit::save()
{
    if (MessageBoxes::show(this,
                           QStringLiteral("編集中の彗星データを保存します．\n既にファイルが存在する場合には上書きされます．\n"
                                          "よろしいですか？"),
                           QStringLiteral("確認"), MessageIcon::Question, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    if (!writeCometFile(cometFile_, rows_)) {
        // The old file is still there and the rows stay, so the user can try
        // again or apply them.
        MessageBoxes::show(this, QStringLiteral("ディスクの用意ができていません．-  COMET.DAT"),
                           QStringLiteral("ファイルのオープンに失敗しました"), MessageIcon::Exclamation);
    }
}

void TCometEdit::chooseImport()
{
    // Starts in the last folder an import came from, else the home folder,
    // never in a folder the file dialog remembers from elsewhere.
    static QString lastFolder;
    QFileDialog dialog(this, QStringLiteral("彗星の軌道要素を開く"), lastFolder.isEmpty() ? QDir::homePath() : lastFolder,
                       QStringLiteral("彗星の軌道要素 (*.txt *.TXT *.dat *.DAT);;すべてのファイル (*)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    NameOnlyIconProvider icons;
    dialog.setIconProvider(&icons);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    lastFolder = QFileInfo(path).absolutePath();
    importFrom(path);
}

void TCometEdit::importFrom(const QString &path)
{
    const std::filesystem::path file(path.toStdString());
    std::error_code ec;
    // Only regular files: a device, a pipe or a kernel file such as
    // /proc/kmsg could be read for ever.
    if (!regularFileProblem(file, FileUse::Open).empty()) {
        MessageBoxes::show(this, QStringLiteral("%1 は読み込めるファイルではありません").arg(path),
                           QStringLiteral("ファイルエラー"), MessageIcon::Exclamation);
        return;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > kLargestImport) {
        MessageBoxes::show(this, QStringLiteral("%1 は彗星の軌道要素のファイルとしては大きすぎます").arg(path),
                           QStringLiteral("ファイルエラー"), MessageIcon::Exclamation);
        return;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text;
    if (in)
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        MessageBoxes::show(this, QStringLiteral("%1 を読み込めませんでした").arg(path), QStringLiteral("ファイルエラー"),
                           MessageIcon::Exclamation);
        return;
    }
    const CometImport found = parseMpcCometElements(text);
    if (found.comets.empty()) {
        MessageBoxes::show(this, importReport(0, found.skippedLines), QStringLiteral("インポート"),
                           MessageIcon::Information);
        return;
    }
    TCometImportDlg picker(found, this);
    if (picker.exec() != QDialog::Accepted)
        return;
    const std::vector<CometRecord> chosen = picker.checked();
    if (chosen.empty())
        return;
    const int at = std::max(selectedRow(), 0);
    for (std::size_t i = 0; i < chosen.size(); ++i)
        insertRow(at + static_cast<int>(i), chosen[i]);
    select(at);
}

void TCometEdit::postSkyUpdate()
{
    if (skyView_)
        QCoreApplication::postEvent(skyView_, new SkyMessageEvent(UM_SKYUPDATE));
}

void addCometEditorCommand(CommandSet &commands, SkyContext &sky)
{
    commands.add(cmd::CometEditor, [&sky] {
        TCometEdit dialog(sky.model().catalogue, sky.skyView(), kCometFileName, sky.skyView());
        QObject::connect(&dialog, &TCometEdit::helpRequested,
                         [&sky](const QString &file, int context) { sky.requestHelp(file, context); });
        dialog.exec();
    });
}

}  // namespace nocturva
