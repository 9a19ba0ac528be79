/*
 * Paints a colour sample: a black field inset 3 pixels from each edge, crossed at mid-height by a
 * one-pixel line in the current colour. setColor repaints only when it gets a different colour.
 */
#include "tools/TSample.h"

#include <QPainter>

namespace nocturva {
namespace {

constexpr int kInset = 3;

}  // namespace

TSample::TSample(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setMinimumSize(120, 24);
}

void TSample::setColor(const QColor &color)
{
    if (color == color_)
        return;
    color_ = color;
    update();
}

QSize TSample::sizeHint() const
{
    return {200, 36};
}

void TSample::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect field = rect().adjusted(kInset, kInset, -kInset, -kInset);
    painter.fillRect(field, Qt::black);
    painter.setPen(QPen(color_, 1));
    const int y = height() / 2;
    painter.drawLine(kInset, y, field.right(), y);
}

}  // namespace nocturva
