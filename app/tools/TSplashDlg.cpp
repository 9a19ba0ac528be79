#include "tools/TSplashDlg.h"

#include "common/BuildInfo.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>

#include <cstdint>

namespace nocturva {

namespace {

const QColor kYellow(255, 255, 0);

// A small fixed generator, so the picture is the same on every start.
struct Lcg {
    std::uint32_t state;
    std::uint32_t next()
    {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
    double unit() { return next() / double(1u << 24); }
};

QFont face(int pixelHeight)
{
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(pixelHeight);
    // Crisp yellow on the dark sky, as a bitmap font would draw it.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

}  // namespace

QImage TSplashDlg::nightSky()
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&image);
    // Deep blue at the zenith, a faint glow along the horizon.
    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0.0, QColor(2, 4, 20));
    sky.setColorAt(0.65, QColor(10, 22, 60));
    sky.setColorAt(1.0, QColor(40, 50, 90));
    p.fillRect(image.rect(), sky);

    // A band of faint light across the picture: the Milky Way.
    Lcg random{20260101u};
    for (int i = 0; i < 1400; ++i) {
        const double t = random.unit();
        const double spread = (random.unit() + random.unit() + random.unit() - 1.5) * 22;
        const int x = int(t * kWidth);
        const int y = int(170 - t * 150 + spread);
        const int level = 40 + int(random.unit() * 40);
        if (y >= 0 && y < kHeight)
            image.setPixel(x, y, qRgb(level, level, level + 20));
    }
    // Stars, most faint, a few bright with a cross of light.
    for (int i = 0; i < 260; ++i) {
        const int x = int(random.unit() * kWidth);
        const int y = int(random.unit() * kHeight * 0.85);
        const double brightness = random.unit();
        const int level = 90 + int(brightness * brightness * 165);
        const QRgb colour = qRgb(level, level, std::min(255, level + 25));
        image.setPixel(x, y, colour);
        if (brightness > 0.93) {
            p.setPen(QColor(colour));
            p.drawLine(x - 2, y, x + 2, y);
            p.drawLine(x, y - 2, x, y + 2);
        }
    }
    // A few figures of the winter sky, low in the east.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(80, 110, 170), 1));
    const QPointF orion[] = {{150, 92}, {176, 96}, {160, 118}, {165, 120}, {170, 122}, {152, 146}, {180, 142}};
    p.drawLine(orion[0], orion[2]);
    p.drawLine(orion[1], orion[4]);
    p.drawLine(orion[2], orion[3]);
    p.drawLine(orion[3], orion[4]);
    p.drawLine(orion[2], orion[5]);
    p.drawLine(orion[4], orion[6]);
    p.setPen(Qt::NoPen);
    for (const QPointF &star : orion) {
        p.setBrush(QColor(230, 235, 255));
        p.drawEllipse(star, 1.6, 1.6);
    }
    p.setBrush(QColor(255, 190, 140));  // Betelgeuse
    p.drawEllipse(orion[0], 2.0, 2.0);

    // The hill and a lone tree against the sky.
    QPainterPath hill;
    hill.moveTo(0, kHeight);
    hill.lineTo(0, 196);
    hill.cubicTo(60, 178, 120, 204, 170, 192);
    hill.cubicTo(200, 186, 225, 190, kWidth, 184);
    hill.lineTo(kWidth, kHeight);
    hill.closeSubpath();
    p.setBrush(QColor(4, 6, 10));
    p.drawPath(hill);
    p.drawRect(QRectF(57, 168, 3, 20));
    p.drawEllipse(QPointF(58.5, 164), 9, 11);
    return image;
}

TSplashDlg::TSplashDlg(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      picture_(QPixmap::fromImage(nightSky())),
      timer_(new QTimer(this))
{
    setObjectName(QStringLiteral("splash"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The product line and the notice, for the window's accessible text;
    // the picture carries the visible product line.
    auto *product = new QLabel(QString::asprintf("%s %s %s", productName(), "Version", productVersion()), this);
    product->setObjectName(QStringLiteral("id22001"));
    product->hide();
    auto *notice = new QLabel(QString::fromUtf8(legalNotice()), this);
    notice->setObjectName(QStringLiteral("id22002"));
    notice->hide();
    setWindowTitle(product->text());

    setFixedSize(kWidth, kHeight);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->geometry();
        move(desktop.center() - QPoint(kWidth / 2, kHeight / 2));
    }
    timer_->setSingleShot(true);
    timer_->setInterval(kShowMilliseconds);
    connect(timer_, &QTimer::timeout, this, &QWidget::close);
    timer_->start();
}

TSplashDlg *TSplashDlg::showAtStart()
{
    auto *splash = new TSplashDlg;
    splash->show();
    splash->repaint();  // now, before the data loading blocks the loop
    return splash;
}

void TSplashDlg::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(0, 0, picture_);
    p.setPen(kYellow);
    p.setFont(face(12));
    p.drawText(QRect(50, 20, kWidth - 50, 16), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("星空観望シミュレーション"));
    p.setFont(face(24));
    p.drawText(QRect(20, 40, kWidth - 20, 30), Qt::AlignLeft | Qt::AlignTop,
               QString::fromUtf8(productName()) + QStringLiteral(" for Linux"));
}

}  // namespace nocturva
