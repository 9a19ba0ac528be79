/*
 * Builds the modal print size dialog from two identical groups, each a check box, a track bar and
 * an edit, made by makeGroup from the PRINT settings record passed in. The record is read only
 * while building. Within each group, two connections keep the track bar and the edit in step, and
 * the check box enables or disables both through applyEnableRule. Only accept writes back: both
 * edit texts and both check states go into the record before the base accept runs, so cancel
 * leaves the record as it was.
 */
#include "tools/TPOption.h"

#include "common/DecimalText.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace nocturva {
namespace {

constexpr const char *kSection = "PRINT";
constexpr const char *kHelpFile = "VORU.HLP";
constexpr int kMaxTextLength = 255;
constexpr int kTickInterval = 100;

// Object names are "id" plus the control number, e.g. 103 gives "id103"; the constructor finds the
// group boxes again by these names.
QString idName(int id)
{
    return QStringLiteral("id%1").arg(id);
}

}  // namespace

TPOption::TPOption(PrintSettings &settings, Profile &profile, QWidget *parent)
    : ToolWindow(profile, kSection, parent, Qt::Dialog), settings_(settings)
{
    setWindowTitle(QStringLiteral("印刷サイズ変更"));
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    size_ = makeGroup("全体的大きさに関わる係数", 103, 115, 107, 102, 100, 6000, settings.option1,
                      settings.option1Value);
    ratio_ = makeGroup("大小比率に関わる係数", 104, 116, 101, 105, 100, 2000, settings.option2,
                       settings.option2Value);
    // The group boxes are parented to the dialog in makeGroup and fetched back here by name, to go
    // into the layout in size, then ratio, order.
    layout->addWidget(findChild<QGroupBox *>(idName(103)));
    layout->addWidget(findChild<QGroupBox *>(idName(104)));

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    QPushButton *cancel = buttons->addButton(QStringLiteral("ｷｬﾝｾﾙ"), QDialogButtonBox::RejectRole);
    QPushButton *help = buttons->addButton(QStringLiteral("ﾍﾙﾌﾟ"), QDialogButtonBox::HelpRole);
    ok->setObjectName(idName(1));
    cancel->setObjectName(idName(2));
    help->setObjectName(idName(9));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TPOption::accept);
    connect(cancel, &QPushButton::clicked, this, &TPOption::reject);
    connect(help, &QPushButton::clicked, this,
            [this] { emit helpRequested(QString::fromLatin1(kHelpFile), kPrintHelpContext); });
    layout->addWidget(buttons);
}

TPOption::Group TPOption::makeGroup(const char *title, int groupId, int checkId, int trackBarId, int editId,
                                    int minimum, int maximum, int automatic, const std::string &value)
{
    auto *box = new QGroupBox(QString::fromUtf8(title), this);
    box->setObjectName(idName(groupId));
    Group group{new QCheckBox(QStringLiteral("自動設定"), box), new QSlider(Qt::Horizontal, box),
                new QLineEdit(box)};
    group.automatic->setObjectName(idName(checkId));
    group.trackBar->setObjectName(idName(trackBarId));
    group.edit->setObjectName(idName(editId));

    // The range is 100..6000 for size and 100..2000 for ratio; arrow keys move the bar by 10 and
    // page keys by 100, one tick interval.
    group.trackBar->setRange(minimum, maximum);
    group.trackBar->setTickInterval(kTickInterval);
    group.trackBar->setTickPosition(QSlider::TicksBelow);
    group.trackBar->setSingleStep(kTickInterval / 10);
    group.trackBar->setPageStep(kTickInterval);
    group.trackBar->setMinimumWidth(320);
    group.edit->setMaxLength(kMaxTextLength);
    group.edit->setMaximumWidth(90);

    // The edit shows the track bar's position: a stored text outside the
    // range (or no number at all) opens at the nearest end.
    group.trackBar->setValue(decimalInt(value));
    // The valueChanged connection is made only below, so the edit is filled by hand here from the
    // clamped position: if the stored text gives 9000, the size group shows 6000.
    group.edit->setText(QString::number(group.trackBar->value()));
    // Only 1 counts as automatic; any other stored value opens unchecked and is written back as 0
    // on OK.
    group.automatic->setChecked(automatic == 1);
    // Sets the first enabled state, since the toggled connection below fires only on later
    // changes.
    applyEnableRule(group);

    connect(group.trackBar, &QSlider::valueChanged, group.edit,
            [edit = group.edit](int position) { edit->setText(QString::number(position)); });
    connect(group.edit, &QLineEdit::textEdited, group.trackBar, [bar = group.trackBar](const QString &text) {
        bool ok = false;
        const int typed = text.trimmed().toInt(&ok);
        // Text that is not a whole number, or lies outside the range, leaves the track bar where
        // it is, so the edit can show 50 while the bar stays at 100, and OK stores the 50 as
        // typed.
        if (ok && typed >= bar->minimum() && typed <= bar->maximum()) {
            const QSignalBlocker quiet(bar);  // the edit keeps what was typed
            bar->setValue(typed);
        }
    });
    // The group is captured by value; it holds only the three widget pointers, and all three
    // widgets are children of the box.
    connect(group.automatic, &QCheckBox::toggled, this, [group] { applyEnableRule(group); });

    auto *grid = new QGridLayout(box);
    grid->addWidget(group.automatic, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("小"), box), 1, 0);
    grid->addWidget(group.trackBar, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("大"), box), 1, 2);
    grid->addWidget(group.edit, 1, 3);
    return group;
}

void TPOption::applyEnableRule(const Group &group)
{
    const bool manual = !group.automatic->isChecked();
    group.trackBar->setEnabled(manual);
    group.edit->setEnabled(manual);
}

void TPOption::accept()
{
    // The edit's text is stored, not the track bar's position, and never more than 255 characters.
    settings_.option1Value = size_.edit->text().left(kMaxTextLength).toStdString();
    settings_.option2Value = ratio_.edit->text().left(kMaxTextLength).toStdString();
    settings_.option1 = size_.automatic->isChecked() ? 1 : 0;
    settings_.option2 = ratio_.automatic->isChecked() ? 1 : 0;
    ToolWindow::accept();
}

}  // namespace nocturva
