#include "tools/TToolBarSetDlg.h"

#include "common/Commands.h"
#include "main/CommandSet.h"
#include "main/Icons.h"
#include "main/SkyMessages.h"
#include "main/TInfoDlg.h"  // TStarWin.h holds a QPointer to it
#include "main/TMainFrame.h"
#include "main/TStarWin.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace nocturva {

namespace {

const char *const kHelpFile = "VORU.HLP";

// The raised 24 x 24 frame a button sits in on the tool bar.
QPixmap buttonFramePicture(const QPalette &palette)
{
    QPixmap frame(24, 24);
    frame.fill(palette.color(QPalette::Button));
    QPainter p(&frame);
    p.setPen(palette.color(QPalette::Light));
    p.drawLine(0, 0, 22, 0);
    p.drawLine(0, 0, 0, 22);
    p.setPen(palette.color(QPalette::Dark));
    p.drawLine(1, 22, 22, 22);
    p.drawLine(22, 1, 22, 22);
    p.setPen(palette.color(QPalette::Shadow));
    p.drawLine(0, 23, 23, 23);
    p.drawLine(23, 0, 23, 23);
    return frame;
}

QString description(int id)
{
    if (id == kToolBarSeparator)
        return QStringLiteral("区切り");
    const CommandEntry *entry = findCommand(id);
    return entry && entry->toolBarText ? QString::fromUtf8(entry->toolBarText) : QString::number(id);
}

// A row: the button in its frame (or the separator) and its description.
class ButtonRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        return QSize(option.rect.width(), TToolBarSetDlg::kRowHeight);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QRect r = option.rect;
        const QPalette &pal = option.palette;
        const bool selected = option.state & QStyle::State_Selected;
        const bool focused = selected && (option.state & QStyle::State_HasFocus);
        painter->save();
        QColor text = Qt::black;
        if (focused) {
            painter->fillRect(r, pal.color(QPalette::Highlight));
            text = pal.color(QPalette::HighlightedText);
        } else {
            painter->fillRect(r, selected ? pal.color(QPalette::Base) : QColor(Qt::white));
            if (selected) {
                painter->setPen(pal.color(QPalette::Highlight));
                painter->drawRect(r.adjusted(0, 0, -1, -1));
            }
        }
        const int id = index.data(Qt::UserRole).toInt();
        if (id == kToolBarSeparator) {
            painter->drawPixmap(r.left() + 4, r.top() + 8, separatorPicture());
        } else {
            painter->drawPixmap(r.left() + 2, r.top() + 1, buttonFramePicture(pal));
            painter->drawPixmap(r.left() + 4, r.top() + 3, commandIcon(id).pixmap(20, 20));
        }
        painter->setPen(text);
        painter->drawText(QRect(r.left() + 33, r.top() + 6, r.width() - 35, r.height() - 6),
                          Qt::AlignLeft | Qt::AlignTop, index.data(Qt::DisplayRole).toString());
        if (focused) {
            painter->setPen(QPen(pal.color(QPalette::HighlightedText), 1, Qt::DotLine));
            painter->drawRect(r.adjusted(0, 0, -1, -1));
        }
        painter->restore();
    }
};

QListWidget *buttonList(QWidget *parent, const char *id)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(id));
    list->setItemDelegate(new ButtonRowDelegate(list));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setUniformItemSizes(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setMinimumSize(220, 10 * TToolBarSetDlg::kRowHeight);
    return list;
}

QPushButton *button(QWidget *parent, const char *id, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(id));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

TToolBarSetDlg::TToolBarSetDlg(Profile &profile, std::vector<int> &toolBar, QObject *frame, QWidget *parent)
    : ToolWindow(profile, "ToolBar", parent,
                 Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      editor_(toolBarCommands(), toolBar),
      toolBar_(toolBar),
      frame_(frame)
{
    setWindowTitle(QStringLiteral("ツールバーの変更"));
    setModal(true);

    available_ = buttonList(this, "id101");
    onBar_ = buttonList(this, "id102");
    addButton_ = button(this, "id103", QStringLiteral("追加 →"));
    removeButton_ = button(this, "id104", QStringLiteral("← 削除"));
    upButton_ = button(this, "id105", QStringLiteral("↑"));
    downButton_ = button(this, "id106", QStringLiteral("↓"));
    separatorButton_ = button(this, "id108", QStringLiteral("区切りの挿入"));
    QPushButton *close = button(this, "id1", QStringLiteral("終了"));
    close->setDefault(true);
    QPushButton *help = button(this, "id9", QStringLiteral("ヘルプ"));

    auto *middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(addButton_);
    middle->addWidget(removeButton_);
    middle->addSpacing(12);
    middle->addWidget(separatorButton_);
    middle->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(close);
    right->addWidget(help);
    right->addSpacing(24);
    right->addWidget(upButton_);
    right->addWidget(downButton_);
    right->addStretch();

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("利用できるボタン"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("ツールバーのボタン"), this), 0, 2);
    grid->addWidget(available_, 1, 0);
    grid->addLayout(middle, 1, 1);
    grid->addWidget(onBar_, 1, 2);
    grid->addLayout(right, 1, 3);

    connect(addButton_, &QPushButton::clicked, this, &TToolBarSetDlg::add);
    connect(removeButton_, &QPushButton::clicked, this, &TToolBarSetDlg::remove);
    connect(upButton_, &QPushButton::clicked, this, &TToolBarSetDlg::moveUp);
    connect(downButton_, &QPushButton::clicked, this, &TToolBarSetDlg::moveDown);
    connect(separatorButton_, &QPushButton::clicked, this, &TToolBarSetDlg::insertSeparator);
    connect(available_, &QListWidget::itemDoubleClicked, this, &TToolBarSetDlg::add);
    connect(onBar_, &QListWidget::itemDoubleClicked, this, &TToolBarSetDlg::remove);
    connect(available_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!filling_) {
            editor_.selectAvailable(row);
            updateButtons();
        }
    });
    connect(onBar_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!filling_) {
            editor_.selectToolBar(row);
            updateButtons();
        }
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(help, &QPushButton::clicked, this,
            [this] { emit helpRequested(QString::fromLatin1(kHelpFile), kHelpContext); });

    fillLists();
    updateButtons();
}

void TToolBarSetDlg::add()
{
    if (editor_.add())
        changed();
}

void TToolBarSetDlg::remove()
{
    if (editor_.remove())
        changed();
}

void TToolBarSetDlg::moveUp()
{
    if (editor_.moveUp())
        changed();
}

void TToolBarSetDlg::moveDown()
{
    if (editor_.moveDown())
        changed();
}

void TToolBarSetDlg::insertSeparator()
{
    if (editor_.insertSeparator())
        changed();
}

void TToolBarSetDlg::changed()
{
    fillLists();
    updateButtons();
    toolBar_ = editor_.toolBar();
    QCoreApplication::postEvent(frame_, new SkyMessageEvent(UM_TOOLBARCHANGED));
}

void TToolBarSetDlg::fillLists()
{
    filling_ = true;
    const auto fill = [](QListWidget *list, const std::vector<int> &ids, int row) {
        list->clear();
        for (int id : ids) {
            auto *item = new QListWidgetItem(description(id), list);
            item->setData(Qt::UserRole, id);
        }
        list->setCurrentRow(row);
    };
    fill(available_, editor_.available(), editor_.availableRow());
    fill(onBar_, editor_.toolBar(), editor_.toolBarRow());
    filling_ = false;
}

void TToolBarSetDlg::updateButtons()
{
    addButton_->setEnabled(editor_.canAdd());
    removeButton_->setEnabled(editor_.canRemove());
    upButton_->setEnabled(editor_.canMoveUp());
    downButton_->setEnabled(editor_.canMoveDown());
    separatorButton_->setEnabled(editor_.canInsertSeparator());
}

void addToolBarSetCommand(CommandSet &commands, TMainFrame &frame)
{
    commands.add(cmd::ToolBarSettings, [&frame] {
        TToolBarSetDlg dialog(frame.starWin()->profile(), frame.toolBarList(), &frame, &frame);
        QObject::connect(&dialog, &TToolBarSetDlg::helpRequested, &frame, &TMainFrame::showHelp);
        dialog.exec();
    });
}

}  // namespace nocturva
