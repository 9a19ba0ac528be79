#include "tools/TAboutDlg.h"

#include "common/BuildInfo.h"
#include "common/Commands.h"
#include "main/CommandSet.h"
#include "main/Icons.h"
#include "main/MessageBoxes.h"
#include "main/SkyContext.h"

#include <ephra.h>

#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

namespace nocturva {

namespace {

// Where the sky comes from; the licences are in ATTRIBUTION.md beside the
// data files.
const char *const kCredits =
    "星のデータ: Yale Bright Star Catalogue (第5版)\n"
    "星座・星雲星団・天の川: d3-celestial (Olaf Frohn)\n"
    "世界地図: Natural Earth (world-atlas 経由)";

QLabel *label(QWidget *parent, const char *id, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(id));
    return l;
}

}  // namespace

TAboutDlg::TAboutDlg(Profile &profile, QWidget *parent)
    : ToolWindow(profile, "ABOUT", parent,
                 Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("バージョン情報"));
    setModal(true);

    auto *picture = new QLabel(this);
    picture->setPixmap(programIcon().pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    // The static's own text stands between name and version, as in
    // "Nocturva Version 0.30".
    const QString product = QString::asprintf("%s %s %s", productName(), "Version", productVersion());
    const QString library = QString::asprintf("EPHRA.DLL Version %.2lf", DLL_Version());

    auto *texts = new QVBoxLayout;
    texts->addWidget(label(this, "id22001", product));
    texts->addWidget(label(this, "id22002", QString::fromUtf8(legalNotice())));
    texts->addWidget(label(this, "id12345", library));
    texts->addSpacing(8);
    QLabel *credits = label(this, "credits", QString::fromUtf8(kCredits));
    texts->addWidget(credits);

    auto *ok = new QPushButton(QStringLiteral("確認"), this);
    ok->setObjectName(QStringLiteral("id1"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *top = new QHBoxLayout;
    top->addWidget(picture);
    top->addLayout(texts, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Centred on the desktop; the saved place, if any, wins when it opens.
    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->availableGeometry();
        move(desktop.center() - QPoint(width() / 2, height() / 2));
    }
}

bool openHomePage(QWidget *parent, const QString &address, const UrlOpener &open)
{
    if (address.isEmpty())
        return false;
    const QUrl url(address, QUrl::StrictMode);
    const bool opened = url.isValid() && (open ? open(url) : QDesktopServices::openUrl(url));
    if (!opened)
        MessageBoxes::show(parent, QStringLiteral("WWWブラウザを起動できません．"), QStringLiteral("エラーメッセージ"),
                           MessageIcon::Exclamation);
    return opened;
}

void addAboutCommands(CommandSet &commands, SkyContext &sky)
{
    commands.add(cmd::About, [&sky] {
        TAboutDlg dialog(sky.profile(), sky.skyView());
        dialog.exec();
    });
    commands.add(cmd::HomePage, [&sky] { openHomePage(sky.skyView(), QString::fromUtf8(homePageAddress())); },
                 [] { return *homePageAddress() != '\0'; });
}

}  // namespace nocturva
