#include "tools/TColEdit.h"

#include "tools/TSample.h"

#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace nocturva {
namespace {

constexpr const char *kSection = "COLOR";
constexpr int kHelpContext = 59;

constexpr std::array<const char *, TColEdit::kItemCount> kItems{
    "赤経・赤緯線", "高度・方位線", "黄経・黄緯線", "天の赤道", "天の黄道",   "惑星名称",
    "星雲・星団",   "方位",         "星座名",       "恒星を結ぶ線", "恒星名(ﾊﾞｲｴﾙ名)", "観測日時",
    "地平線塗潰",   "地平線",       "マーカー",     "恒星名(固有名)", "センターマーク", "***",
};

// Kept for the rest of the run: the item last chosen, and the 16 custom
// colours of the colour dialog, which start black.
int lastItem = 0;
std::array<QRgb, 16> customColors{};
bool customColorsSet = false;

QColor colorOf(RgbValue rgb)
{
    return QColor::fromRgb(rgb);
}

RgbValue rgbOf(const QColor &color)
{
    return static_cast<RgbValue>(color.rgb() & 0xFFFFFFu);
}

}  // namespace

TColEdit::TColEdit(Profile &profile, SkyPalette &palette, ColorSettings &colors, QObject *skyView,
                   QWidget *parent)
    : ApplyDialog(profile, kSection, skyView, kHelpContext, parent),
      palette_(palette),
      colors_(colors),
      items_(new QComboBox(this)),
      sample_(new TSample(this))
{
    setWindowTitle(QStringLiteral("色のカスタマイズ"));
    for (std::size_t i = 0; i < local_.size(); ++i)
        local_[i] = palette_.color(SkyPalette::kFirstUser + static_cast<int>(i));

    items_->setObjectName("id101");
    for (const char *item : kItems)
        items_->addItem(QString::fromUtf8(item));
    items_->setMaxVisibleItems(kItemCount);
    items_->setCurrentIndex(lastItem >= 0 && lastItem < kItemCount ? lastItem : 0);
    sample_->setObjectName("id10");
    QPushButton *customize = dialogButton("id102", QStringLiteral("カスタマイズ(&C)..."), this);

    auto *caption = new QLabel(QStringLiteral("指定する部分"), this);
    caption->setBuddy(items_);
    auto *grid = new QGridLayout;
    grid->addWidget(caption, 0, 0);
    grid->addWidget(items_, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("見本"), this), 1, 0);
    grid->addWidget(sample_, 1, 1);
    grid->addWidget(customize, 1, 2);
    grid->setColumnStretch(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttonRow());
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(items_, &QComboBox::currentIndexChanged, this, [this](int index) {
        lastItem = index;
        showSample();
    });
    connect(customize, &QPushButton::clicked, this, &TColEdit::customize);
    showSample();
    markUnchanged();
}

TColEdit::~TColEdit() = default;

void TColEdit::resetForNewRun()
{
    lastItem = 0;
    customColors.fill(0);
    customColorsSet = false;
}

QColor TColEdit::sampleColor() const
{
    return sample_->color();
}

// The sample shows the edited colour of the selected item. It keeps the
// colour itself: no entry of the sky's palette is borrowed for it, so the
// constellation colours stay as they are while the dialog is open.
void TColEdit::showSample()
{
    const int item = items_->currentIndex();
    if (item >= 0 && item < static_cast<int>(local_.size()))
        sample_->setColor(colorOf(local_[static_cast<std::size_t>(item)]));
}

void TColEdit::customize()
{
    if (!customColorsSet) {
        customColors.fill(qRgb(0, 0, 0));
        customColorsSet = true;
    }
    for (int i = 0; i < static_cast<int>(customColors.size()); ++i)
        QColorDialog::setCustomColor(i, QColor::fromRgb(customColors[static_cast<std::size_t>(i)]));
    QColorDialog dialog(sample_->color(), this);
    dialog.setObjectName("colorDialog");
    const bool chosen = dialog.exec() == QDialog::Accepted;
    for (int i = 0; i < static_cast<int>(customColors.size()); ++i)
        customColors[static_cast<std::size_t>(i)] = QColorDialog::customColor(i).rgb();
    const int item = items_->currentIndex();
    if (chosen && item >= 0 && item < kItemCount) {
        const QColor color = dialog.selectedColor();
        local_[static_cast<std::size_t>(item)] = rgbOf(color);
        sample_->setColor(colorOf(rgbOf(color)));
        markChanged();
    }
    sample_->update();
}

void TColEdit::transfer()
{
    for (std::size_t i = 0; i < local_.size(); ++i) {
        const int entry = SkyPalette::kFirstUser + static_cast<int>(i);
        palette_.setColor(entry, local_[i]);
        const RgbValue rgb = local_[i];
        colors_.entry(entry) = Rgb{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                                   static_cast<std::uint8_t>(rgb)};
    }
}

}  // namespace nocturva
