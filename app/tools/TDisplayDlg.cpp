#include "tools/TDisplayDlg.h"

#include "catalogue/Settings.h"
#include "common/DecimalText.h"
#include "sky/Projection.h"
#include "tools/SpinButtons.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace nocturva {
namespace {

constexpr const char *kSection = "DISPLAY";
constexpr int kHelpContext = 17;
constexpr int kTextBytes = 255;

struct Field {
    const char *edit;
    const char *spin;
    int minimum;
    int maximum;
    std::string DisplaySettings::*text;
};
constexpr std::array<Field, 4> kFields{
    Field{"id104", "id108", 0, 359, &DisplaySettings::azimuthDegrees},
    Field{"id105", "id109", 0, 59, &DisplaySettings::azimuthMinutes},
    Field{"id106", "id110", 0, 90, &DisplaySettings::altitudeDegrees},
    Field{"id107", "id111", 0, 59, &DisplaySettings::altitudeMinutes},
};

}  // namespace

TDisplayDlg::TDisplayDlg(Profile &profile, DisplaySettings &display, QObject *skyView, QWidget *parent)
    : ApplyDialog(profile, kSection, skyView, kHelpContext, parent),
      display_(display),
      field_(new QScrollBar(Qt::Horizontal, this)),
      level_(new QLabel(this))
{
    setWindowTitle(QStringLiteral("観測方向・視野の設定"));

    // ---- Direction: two rows of degrees and minutes. Made in reading
    // order so that the tab order follows the layout.
    auto *direction = new QGroupBox(QStringLiteral("観測方向"), this);
    auto *grid = new QGridLayout;
    const char *const rowCaptions[] = {"方位", "高度"};
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        const Field &f = kFields[i];
        const int row = static_cast<int>(i / 2);
        const int column = static_cast<int>(i % 2) * 4 + 1;
        if (i % 2 == 0)
            grid->addWidget(new QLabel(QString::fromUtf8(rowCaptions[row]), this), row, 0);
        auto *edit = new QLineEdit(this);
        edit->setObjectName(f.edit);
        edit->setMaxLength(kTextBytes - 1);
        edit->setAlignment(Qt::AlignRight);
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-+]?[0-9]*")), edit));
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
        auto *spin = new SpinButtons(edit, this);
        spin->setObjectName(f.spin);
        spin->setRange(f.minimum, f.maximum);
        edits_[i] = edit;
        spins_[i] = spin;
        auto *unit = new QLabel(i % 2 == 0 ? QStringLiteral("度") : QStringLiteral("分"), this);
        grid->addWidget(edit, row, column);
        grid->addWidget(spin, row, column + 1);
        grid->addWidget(unit, row, column + 2);
    }
    grid->setColumnMinimumWidth(4, 12);
    grid->setColumnStretch(8, 1);
    auto *hint = new QLabel(QStringLiteral("方位は南を 0 度として東回り（東 90・北 180・西 270）"), this);
    hint->setEnabled(false);
    auto *directionLayout = new QVBoxLayout(direction);
    directionLayout->addLayout(grid);
    directionLayout->addWidget(hint);

    // ---- Field of view.
    auto *view = new QGroupBox(QStringLiteral("視野"), this);
    auto *viewRow = new QHBoxLayout(view);
    field_->setObjectName("id103");
    field_->setRange(kMinFieldOfViewLevel, kMaxFieldOfViewLevel);
    field_->setPageStep(1);
    field_->setMinimumWidth(field_->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 24);
    level_->setObjectName("id100");
    level_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    level_->setAlignment(Qt::AlignCenter);
    level_->setMinimumWidth(level_->fontMetrics().horizontalAdvance(QStringLiteral("000")));
    viewRow->addWidget(new QLabel(QStringLiteral("狭い"), this));
    viewRow->addWidget(field_, 1);
    viewRow->addWidget(new QLabel(QStringLiteral("広い"), this));
    viewRow->addSpacing(12);
    viewRow->addWidget(new QLabel(QStringLiteral("レベル"), this));
    viewRow->addWidget(level_);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(direction);
    layout->addWidget(view);
    layout->addLayout(buttonRow());
    layout->setSizeConstraint(QLayout::SetFixedSize);

    for (std::size_t i = 0; i < kFields.size(); ++i)
        edits_[i]->setText(QString::fromStdString(display_.*kFields[i].text));
    field_->setValue(std::clamp(decimalInt(display_.scale), kMinFieldOfViewLevel, kMaxFieldOfViewLevel));
    level_->setText(QString::fromStdString(display_.scale));

    for (QLineEdit *edit : edits_)
        connect(edit, &QLineEdit::textChanged, this, &TDisplayDlg::markChanged);
    connect(field_, &QScrollBar::valueChanged, this, [this](int value) {
        level_->setText(QString::number(value));
        markChanged();
    });
    markUnchanged();
}

void TDisplayDlg::transfer()
{
    for (std::size_t i = 0; i < kFields.size(); ++i)
        display_.*kFields[i].text = edits_[i]->text().toStdString();
    display_.scale = level_->text().toStdString();
}

}  // namespace nocturva
