// The push buttons of the dialogs: named by their control id, and never the
// automatic default, so Enter goes to the button the dialog chose.
#pragma once

#include <QPushButton>
#include <QString>

namespace nocturva {

inline QPushButton *button(const char *id, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(id);
    b->setAutoDefault(false);
    return b;
}

}  // namespace nocturva
