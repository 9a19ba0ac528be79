/*
 * Builds the display settings dialog as three columns of group boxes and records each control
 * under its control number in boxes_, edits_ and companions_; the name limit combo is kept apart.
 * The table from viewSettingFields drives both directions: load copies each flag and text of the
 * model's view record into the control with that number, and transfer writes them back. The combo
 * maps to the model's labelConstellation. applyDependencies enables or disables the dependent
 * controls from the check boxes as they stand, and any change to a box, edit or combo calls
 * markChanged.
 */
#include "tools/TSettingDlg.h"

#include "catalogue/ViewSettingFields.h"
#include "render/ComposeFrame.h"
#include "tools/SpinButtons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>

namespace nocturva {
namespace {

constexpr const char *kSection = "SETTING";
constexpr int kHelpContext = 32;
constexpr int kTextBytes = 255;
constexpr int kFaintestSpin = 7;
constexpr int kBrightestSpin = -3;

// Controls.
constexpr int kStarBright = 103;
constexpr int kStarBrightSpin = 134;
constexpr int kNameLimit = 132;
constexpr int kCenterRadius = 136;
constexpr int kBoundaries = 145;
constexpr int kPictures = 146;

// Left margin of a switch that depends on the one above it.
constexpr int kIndent = 20;

QString labelOf(int controlId)
{
    const ViewSettingField *field = viewSettingField(controlId);
    // A control with no entry in the field table gets an empty caption.
    return field ? QString::fromUtf8(field->label) : QString();
}

}  // namespace

TSettingDlg::TSettingDlg(Profile &profile, SkyModel &model, QObject *skyView, QWidget *parent)
    : ApplyDialog(profile, kSection, skyView, kHelpContext, parent), model_(model)
{
    setWindowTitle(QStringLiteral("画面表示の設定"));
    // The layout must come first: load and applyDependencies look controls up with at(), which
    // throws std::out_of_range for a number whose control was never made.
    buildLayout();
    load();

    // Drawings that are not there cannot be switched on.
    if (model_.catalogue.constellationBoundaries().points.empty())
        boxes_.at(kBoundaries)->setEnabled(false);
    if (model_.catalogue.constellationPictures().points.empty())
        boxes_.at(kPictures)->setEnabled(false);
    applyDependencies();

    // Connections are made only after load, so filling the controls does not mark the dialog
    // changed; a toggled box first updates the enabled states, then marks the dialog changed.
    for (const auto &[id, b] : boxes_)
        connect(b, &QCheckBox::toggled, this, [this] {
            applyDependencies();
            markChanged();
        });
    for (const auto &[id, e] : edits_)
        connect(e, &QLineEdit::textChanged, this, &TSettingDlg::markChanged);
    connect(nameLimit_, &QComboBox::currentIndexChanged, this, &TSettingDlg::markChanged);
    // Whatever the steps above did, the dialog opens in the unchanged state.
    markUnchanged();
}

QCheckBox *TSettingDlg::box(int controlId)
{
    auto *b = new QCheckBox(labelOf(controlId), this);
    b->setObjectName(QStringLiteral("id%1").arg(controlId));
    // A second box with the same number would replace the first in boxes_, and load and transfer
    // would then never reach the first.
    boxes_[controlId] = b;
    return b;
}

QLineEdit *TSettingDlg::numberEdit(int controlId, int widthChars)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(QStringLiteral("id%1").arg(controlId));
    // The validator accepts, for example, "-1.5", "+12.25" or an empty text, but not "1234" or
    // "1.2345"; the 254-character cap lies far above anything it lets through.
    e->setMaxLength(kTextBytes - 1);
    // Decimal numbers of sensible size only: a magnitude or a radius in
    // degrees needs no more, and a longer number would overflow the star
    // limit in tenths.
    e->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-+]?[0-9]{0,3}(\\.[0-9]{0,3})?")), e));
    e->setAlignment(Qt::AlignRight);
    const QString sample(widthChars, QLatin1Char('0'));
    // The width is that of widthChars zero digits plus 16 pixels, which is four digits for both
    // the limit and the radius.
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(sample) + 16);
    edits_[controlId] = e;
    return e;
}

QGroupBox *TSettingDlg::group(const QString &title)
{
    return new QGroupBox(title, this);
}

// Widgets are made in reading order (down each column, column after column)
// so that the tab order follows the layout.
void TSettingDlg::buildLayout()
{
    // Wraps a widget in a row with kIndent pixels of space before it and a stretch after it,
    // marking it as dependent on the switch above.
    auto indented = [](QWidget *w) {
        auto *row = new QHBoxLayout;
        row->addSpacing(kIndent);
        row->addWidget(w);
        row->addStretch();
        return row;
    };

    // ---- Stars
    QGroupBox *stars = group(QStringLiteral("恒星"));
    auto *starsLayout = new QVBoxLayout(stars);
    {
        auto *row = new QHBoxLayout;
        QLineEdit *limit = numberEdit(kStarBright, 4);
        // The spin buttons are built on the limit edit, with the range
        // kBrightestSpin..kFaintestSpin, that is −3 to 7.
        auto *spin = new SpinButtons(limit, this);
        spin->setObjectName(QStringLiteral("id%1").arg(kStarBrightSpin));
        spin->setRange(kBrightestSpin, kFaintestSpin);
        row->addWidget(limit);
        row->addWidget(spin);
        auto *unit = new QLabel(labelOf(kStarBright), this);
        unit->setBuddy(limit);
        row->addWidget(unit);
        row->addStretch();
        starsLayout->addLayout(row);
    }
    starsLayout->addWidget(box(102));
    starsLayout->addWidget(box(130));
    starsLayout->addLayout(indented(box(131)));
    starsLayout->addLayout(indented(box(143)));
    {
        auto *row = new QHBoxLayout;
        row->addSpacing(kIndent);
        auto *caption = new QLabel(labelOf(kNameLimit), this);
        nameLimit_ = new QComboBox(this);
        nameLimit_->setObjectName(QStringLiteral("id%1").arg(kNameLimit));
        nameLimit_->setMaxVisibleItems(20);
        caption->setBuddy(nameLimit_);
        // The caption is listed as a companion, so it is enabled and disabled together with the
        // combo.
        companions_[kNameLimit] = {caption};
        row->addWidget(caption);
        row->addWidget(nameLimit_, 1);
        starsLayout->addLayout(row);
    }
    starsLayout->addWidget(box(129));
    starsLayout->addWidget(box(133));

    // ---- Constellations
    QGroupBox *constellations = group(QStringLiteral("星座"));
    auto *constellationsLayout = new QGridLayout(constellations);
    constellationsLayout->addWidget(box(114), 0, 0, 1, 3);
    {
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("星座名:"), this));
        row->addWidget(box(111));
        row->addWidget(box(112));
        row->addWidget(box(113));
        row->addStretch();
        constellationsLayout->addLayout(row, 1, 0, 1, 3);
    }
    constellationsLayout->addWidget(box(kBoundaries), 2, 0, 1, 3);
    constellationsLayout->addWidget(box(kPictures), 3, 0, 1, 3);

    // ---- Nebulae, clusters and the Milky Way
    QGroupBox *deepSky = group(QStringLiteral("星雲・星団・天の川"));
    auto *deepSkyLayout = new QVBoxLayout(deepSky);
    deepSkyLayout->addWidget(box(121));
    deepSkyLayout->addLayout(indented(box(122)));
    deepSkyLayout->addLayout(indented(box(124)));
    deepSkyLayout->addWidget(box(142));

    // ---- Horizon
    QGroupBox *horizon = group(QStringLiteral("地平線"));
    auto *horizonLayout = new QVBoxLayout(horizon);
    horizonLayout->addWidget(box(125));
    horizonLayout->addLayout(indented(box(115)));
    horizonLayout->addLayout(indented(box(116)));
    horizonLayout->addLayout(indented(box(126)));
    horizonLayout->addWidget(box(123));

    // ---- Trails
    QGroupBox *trails = group(QStringLiteral("描画"));
    auto *trailsLayout = new QVBoxLayout(trails);
    trailsLayout->addWidget(box(148));
    trailsLayout->addWidget(box(147));
    auto *note = new QLabel(QStringLiteral("！ 描画に時間を要します"), this);
    trailsLayout->addLayout(indented(note));

    // ---- Grids and great circles
    QGroupBox *grids = group(QStringLiteral("座標線"));
    auto *gridsLayout = new QGridLayout(grids);
    struct GridRow {
        const char *caption;
        int grid;
        int circle;  // 0: none
    };
    // Each row holds a caption, a grid switch and a great circle switch; the 地平座標 row has circle
    // 0, so only its grid box is made.
    const GridRow rows[] = {
        {"視位置", 105, 108},
        {"J2000", 140, 141},
        {"黄道座標", 106, 109},
        {"地平座標", 107, 0},
    };
    int r = 0;
    for (const GridRow &row : rows) {
        gridsLayout->addWidget(new QLabel(QString::fromUtf8(row.caption), this), r, 0);
        gridsLayout->addWidget(box(row.grid), r, 1);
        if (row.circle)
            gridsLayout->addWidget(box(row.circle), r, 2);
        ++r;
    }
    // After the loop r is 4, so this box sits below the four rows and spans the grid and circle
    // columns.
    gridsLayout->addWidget(box(144), r, 1, 1, 2);
    // The empty fourth column takes the spare width, which keeps the boxes packed to the left.
    gridsLayout->setColumnStretch(3, 1);

    // ---- Sun, Moon, planets and comets
    QGroupBox *solar = group(QStringLiteral("太陽系"));
    auto *solarLayout = new QVBoxLayout(solar);
    solarLayout->addWidget(box(118));
    solarLayout->addLayout(indented(box(119)));
    solarLayout->addWidget(box(139));

    // ---- Centre mark
    QGroupBox *center = group(QStringLiteral("センターマーク"));
    auto *centerLayout = new QVBoxLayout(center);
    centerLayout->addWidget(box(135));
    {
        auto *row = new QHBoxLayout;
        row->addSpacing(kIndent);
        auto *caption = new QLabel(labelOf(kCenterRadius), this);
        QLineEdit *radius = numberEdit(kCenterRadius, 4);
        caption->setBuddy(radius);
        auto *unit = new QLabel(QStringLiteral("度"), this);
        // Both the caption and the 度 unit follow the radius edit's enabled state.
        companions_[kCenterRadius] = {caption, unit};
        row->addWidget(caption);
        row->addWidget(radius);
        row->addWidget(unit);
        row->addStretch();
        centerLayout->addLayout(row);
    }
    centerLayout->addLayout(indented(box(137)));

    auto *columns = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(stars);
    left->addWidget(constellations);
    left->addStretch();
    auto *middle = new QVBoxLayout;
    middle->addWidget(deepSky);
    middle->addWidget(horizon);
    middle->addWidget(trails);
    middle->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(grids);
    right->addWidget(solar);
    right->addWidget(center);
    right->addStretch();
    columns->addLayout(left);
    columns->addLayout(middle);
    columns->addLayout(right);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttonRow());
    // The dialog takes the layout's size hint as its fixed size, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TSettingDlg::load()
{
    const ViewSettings &view = model_.settings.view;
    for (const ViewSettingField &f : viewSettingFields()) {
        switch (f.kind) {
        // Only the value 1 checks a box; any other value opens unchecked and is written back as 0.
        case ViewFieldKind::Flag: boxes_.at(f.controlId)->setChecked(view.*f.flag == 1); break;
        case ViewFieldKind::Text: edits_.at(f.controlId)->setText(QString::fromStdString(view.*f.text)); break;
        // The name limit is not part of the view record; the combo is filled from the model below.
        case ViewFieldKind::NameLimit: break;
        }
    }
    // "（限定しない）", then the constellations in record order; the choice
    // stays with the sky view for the rest of the run.
    nameLimit_->addItem(QStringLiteral("（限定しない）"));
    for (const QString &name : model_.resources.constellationJapanese)
        nameLimit_->addItem(name);
    const int limit = model_.labelConstellation;
    // An index out of range, such as −1 or one past the last entry, falls back to 0, the no-limit
    // entry.
    nameLimit_->setCurrentIndex(limit >= 0 && limit < nameLimit_->count() ? limit : 0);
}

ViewSettings TSettingDlg::checkedState() const
{
    ViewSettings state;
    // Only flag fields are filled; text fields keep the values of a default-made ViewSettings.
    for (const ViewSettingField &f : viewSettingFields())
        if (f.kind == ViewFieldKind::Flag)
            state.*f.flag = boxes_.at(f.controlId)->isChecked() ? 1 : 0;
    return state;
}

void TSettingDlg::applyDependencies()
{
    const ViewSettings state = checkedState();
    // Each dependent number is looked up first as the name limit, then among the boxes, then among
    // the edits. A number found in none of these still has its companions switched.
    for (int id : dependentViewControls()) {
        const bool enabled = viewControlEnabled(state, id);
        if (id == kNameLimit)
            nameLimit_->setEnabled(enabled);
        else if (auto b = boxes_.find(id); b != boxes_.end())
            b->second->setEnabled(enabled);
        else if (auto e = edits_.find(id); e != edits_.end())
            e->second->setEnabled(enabled);
        if (auto c = companions_.find(id); c != companions_.end())
            for (QWidget *w : c->second)
                w->setEnabled(enabled);
    }
}

void TSettingDlg::transfer()
{
    // currentIndex is −1 on an empty combo, and that case is stored as 0.
    model_.labelConstellation = std::max(nameLimit_->currentIndex(), 0);
    ViewSettings &view = model_.settings.view;
    for (const ViewSettingField &f : viewSettingFields()) {
        switch (f.kind) {
        // Disabled boxes are written too, with the check they kept.
        case ViewFieldKind::Flag: view.*f.flag = boxes_.at(f.controlId)->isChecked() ? 1 : 0; break;
        // The edit text goes in as typed, so an empty or partial number such as "-" is stored
        // unchanged.
        case ViewFieldKind::Text: view.*f.text = edits_.at(f.controlId)->text().toStdString(); break;
        case ViewFieldKind::NameLimit: break;
        }
    }
}

}  // namespace nocturva
