#include "tools/TWakuseiLocView.h"

#include "common/Cp932.h"
#include "sky/PositionList.h"

#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace nocturva {
namespace {

constexpr int kHelpContext = 79;

}  // namespace

TWakuseiLocView::TWakuseiLocView(const Catalogue &catalogue, QWidget *parent)
    : QDialog(parent), list_(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("太陽系天体位置の表示"));
    list_->setObjectName("id101");
    // The lines are laid out in columns of half-width characters, a kanji
    // taking two: a fixed-pitch Japanese face keeps them aligned.
    QFont fixed(QStringLiteral("ＭＳ ゴシック"));
    fixed.setStyleHint(QFont::Monospace);
    list_->setFont(fixed);
    for (const std::string &line : positionLines(catalogue))
        list_->addItem(QString::fromStdString(cp932ToUtf8(line)));
    const QFontMetrics metrics(fixed);
    list_->setMinimumWidth(metrics.horizontalAdvance(QString(64, QLatin1Char('0'))) + 24);
    list_->setMinimumHeight(metrics.height() * (list_->count() + 2));

    auto *ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName("id1");
    ok->setDefault(true);
    auto *help = new QPushButton(QStringLiteral("ヘルプ"), this);
    help->setObjectName("id9");
    help->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(help);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &TWakuseiLocView::accept);
    connect(help, &QPushButton::clicked, this,
            [this] { emit helpRequested(QStringLiteral("VORU.HLP"), kHelpContext); });
}

}  // namespace nocturva
