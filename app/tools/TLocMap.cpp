/*
 * Lets the user point at a place on a TWorldMap and writes it back into a caller's MapPosition.
 * The constructor puts the marker where that position falls in map pixels, and the read-only text
 * follows every markerMoved. accept copies the marked position to the caller; cancel leaves it
 * untouched.
 */
#include "tools/TLocMap.h"

#include "tools/DialogButton.h"

#include "tools/TWorldMap.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace nocturva {
namespace {

constexpr int kHelpContext = 68;

}  // namespace

TLocMap::TLocMap(MapPosition &position, QWidget *parent)
    : QDialog(parent), position_(position), map_(new TWorldMap(this)), text_(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("世界地図から設定"));
    map_->setObjectName("id6");
    text_->setObjectName("id101");
    text_->setReadOnly(true);
    // The position text is shown in a fixed-pitch font; the typewriter hint lets Qt pick a
    // fixed-pitch substitute when the named family is absent.
    QFont fixed = text_->font();
    fixed.setFamily(QStringLiteral("ＭＳ ゴシック"));
    fixed.setStyleHint(QFont::TypeWriter);
    text_->setFont(fixed);

    QPushButton *ok = button("id1", QStringLiteral("OK"), this);
    QPushButton *cancel = button("id2", QStringLiteral("キャンセル"), this);
    QPushButton *help = button("id9", QStringLiteral("ヘルプ"), this);
    ok->setDefault(true);
    auto *row = new QHBoxLayout;
    row->addWidget(text_, 1);
    row->addWidget(ok);
    row->addWidget(cancel);
    row->addWidget(help);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(map_);
    layout->addLayout(row);
    // SetFixedSize holds the dialog at its layout's size, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The given position is converted to pixels for the map's own width and height before it
    // becomes the marker.
    map_->setMarker(mapPixelOf(position_, map_->mapWidth(), map_->mapHeight()));
    // The text shows the marker's position as the map reports it, not the given one, so it shows
    // what OK would write.
    showPosition(map_->markedPosition());
    connect(map_, &TWorldMap::markerMoved, this, &TLocMap::showPosition);
    connect(ok, &QPushButton::clicked, this, &TLocMap::accept);
    connect(cancel, &QPushButton::clicked, this, &TLocMap::reject);
    connect(help, &QPushButton::clicked, this,
            [this] { emit helpRequested(QStringLiteral("VORU.HLP"), kHelpContext); });
}

void TLocMap::showPosition(const MapPosition &position)
{
    text_->setText(QString::fromStdString(mapPositionText(position)));
}

void TLocMap::accept()
{
    // The caller receives the marked position as the map reports it, not a value read back from
    // the text.
    position_ = map_->markedPosition();
    QDialog::accept();
}

}  // namespace nocturva
