// TSplashDlg: the start-up picture, a night sky over a hill with the
// product line in yellow, shown centred on the desktop for two seconds
// while the sky view loads its data. It never holds anything up: it paints
// once, then closes itself on its timer (or when a message box needs the
// screen, see MessageBoxes).
#pragma once

#include <QPixmap>
#include <QWidget>

class QTimer;

namespace nocturva {

class TSplashDlg : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 242;
    static constexpr int kHeight = 226;
    static constexpr int kShowMilliseconds = 2000;

    explicit TSplashDlg(QWidget *parent = nullptr);

    // Makes the splash, shows it centred on the desktop and paints it at
    // once; it deletes itself when it closes.
    static TSplashDlg *showAtStart();

    // The picture without the texts: drawn in code, the same every time.
    static QImage nightSky();

    QTimer *timer() const { return timer_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap picture_;
    QTimer *timer_;
};

}  // namespace nocturva
