// Every message box of the program goes through here, so that tests can
// answer and record them instead of a person.
#pragma once

#include "common/MessageSink.h"

#include <QMessageBox>
#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace nocturva {

struct ShownBox {
    QString text;
    QString caption;
    MessageIcon icon;
    QMessageBox::StandardButtons buttons;
};

class MessageBoxes {
public:
    // Shows a modal box and returns the button pressed. With an automatic
    // answer installed, records the box and returns that answer instead.
    static QMessageBox::StandardButton show(QWidget *parent, const QString &text, const QString &caption,
                                            MessageIcon icon,
                                            QMessageBox::StandardButtons buttons = QMessageBox::Ok);

    // For tests: answer every box with `answer` (nullptr: ask a person again).
    using Answer = std::function<QMessageBox::StandardButton(const ShownBox &)>;
    static void setAutomaticAnswer(Answer answer);
    static std::vector<ShownBox> &recorded();
};

// The loader's and the settings' messages, shown as boxes over a window.
class BoxMessageSink : public MessageSink {
public:
    explicit BoxMessageSink(QWidget *parent = nullptr) : parent_(parent) {}
    void show(const std::string &text, const std::string &caption, MessageIcon icon) override;

private:
    QWidget *parent_;
};

// Makes every failed write of a settings file (VORU.INI) tell the user, in
// one box per run, that the settings could not be saved and why; the file
// on disk then still holds the settings saved before. Installed by the frame
// when it sets up; installing again starts a new run.
void installSettingsWriteReport();

}  // namespace nocturva
