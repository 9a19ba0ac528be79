#include "tools/SpinButtons.h"

#include "common/DecimalText.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace nocturva {

SpinButtons::SpinButtons(QLineEdit *buddy, QWidget *parent) : QWidget(parent), buddy_(buddy)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *up = new QToolButton(this);
    auto *down = new QToolButton(this);
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    for (QToolButton *button : {up, down}) {
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);  // Tab goes from edit to edit, not through the arrows
        button->setFixedSize(16, 11);
        layout->addWidget(button);
    }
    connect(up, &QToolButton::clicked, this, &SpinButtons::stepUp);
    connect(down, &QToolButton::clicked, this, &SpinButtons::stepDown);
}

void SpinButtons::setRange(int minimum, int maximum)
{
    minimum_ = std::min(minimum, maximum);
    maximum_ = std::max(minimum, maximum);
}

void SpinButtons::stepBy(int delta)
{
    const int value = std::clamp(decimalInt(buddy_->text().toStdString()), minimum_, maximum_);
    const int next = std::clamp(value + delta, minimum_, maximum_);
    buddy_->setText(QString::number(next));
}

}  // namespace nocturva
