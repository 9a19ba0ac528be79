/*
 * Every message box goes through one static function. show closes any splash screen, then either
 * records the box and returns the installed test answer, or runs a modal QMessageBox and returns
 * the button pressed. The answer and the record are function-local statics shared by the whole
 * process, and BoxMessageSink forwards a sink's messages to show over its parent.
 */
#include "main/MessageBoxes.h"

#include <QApplication>
#include <QWidget>

namespace nocturva {
namespace {

MessageBoxes::Answer &automaticAnswer()
{
    static MessageBoxes::Answer answer;
    return answer;
}

QMessageBox::Icon qtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Exclamation: return QMessageBox::Warning;
    case MessageIcon::Stop: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// A start-up picture never hides a message: it goes before the box shows.
void closeSplashes()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowType() == Qt::SplashScreen)
            window->close();
}

}  // namespace

QMessageBox::StandardButton MessageBoxes::show(QWidget *parent, const QString &text, const QString &caption,
                                               MessageIcon icon, QMessageBox::StandardButtons buttons)
{
    const ShownBox box{text, caption, icon, buttons};
    closeSplashes();
    // With an answer installed no box is shown; the box is recorded before the answer runs, so the
    // answer already finds it in recorded().
    if (automaticAnswer()) {
        recorded().push_back(box);
        return automaticAnswer()(box);
    }
    QMessageBox message(qtIcon(icon), caption, text, buttons, parent);
    return static_cast<QMessageBox::StandardButton>(message.exec());
}

void MessageBoxes::setAutomaticAnswer(Answer answer)
{
    automaticAnswer() = std::move(answer);
    // Installing or removing an answer also empties the record.
    recorded().clear();
}

std::vector<ShownBox> &MessageBoxes::recorded()
{
    static std::vector<ShownBox> boxes;
    return boxes;
}

void BoxMessageSink::show(const std::string &text, const std::string &caption, MessageIcon icon)
{
    MessageBoxes::show(parent_, QString::fromStdString(text), QString::fromStdString(caption), icon);
}

}  // namespace nocturva
