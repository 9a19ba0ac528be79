// TSample: the colour sample of the colour dialog. A black field with a
// one-pixel line across its middle in the sample colour, as the sky's lines
// are drawn.
#pragma once

#include <QColor>
#include <QWidget>

namespace nocturva {

class TSample : public QWidget {
    Q_OBJECT
public:
    explicit TSample(QWidget *parent = nullptr);

    QColor color() const { return color_; }
    void setColor(const QColor &color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor color_ = Qt::black;
};

}  // namespace nocturva
