// ApplyDialog: the common ground of the settings dialogs that can apply
// their controls before they close. "更新" (150) applies the controls at
// once and asks the sky view to redraw (UM_SKYUPDATE); then OK reads "閉じる"
// and cancel is disabled, since nothing is left to cancel. Any change of a
// control enables "更新" again, gives OK back its "OK" and enables cancel.
// OK applies and closes; cancel closes and keeps what "更新" applied.
#pragma once

#include "tools/ToolWindow.h"

class QBoxLayout;
class QPushButton;

namespace nocturva {

class ApplyDialog : public ToolWindow {
    Q_OBJECT
public:
    // skyView receives UM_SKYUPDATE; helpContext is the VORU.HLP topic of
    // the help button.
    ApplyDialog(Profile &profile, const char *section, QObject *skyView, int helpContext,
                QWidget *parent = nullptr);

    ~ApplyDialog() override;

    void accept() override;

    QPushButton *updateButton() const { return update_; }
    QPushButton *okButton() const { return ok_; }
    QPushButton *cancelButton() const { return cancel_; }

signals:
    // The help button: a help file at a context number.
    void helpRequested(const QString &file, int context);

protected:
    // Copies the controls into the shared records.
    virtual void transfer() = 0;

    // A control was changed by the user.
    void markChanged();
    // The state of a freshly opened dialog: nothing to apply.
    void markUnchanged();
    // The row of buttons, to be placed by the dialog's layout once its
    // controls are made (the buttons come last in the tab order).
    QBoxLayout *buttonRow();

private:
    void apply();

    QObject *skyView_;
    QPushButton *update_;
    QPushButton *ok_;
    QPushButton *cancel_;
    QPushButton *help_;
    QBoxLayout *buttons_;
};

// A push button that Enter in an edit does not press.
QPushButton *dialogButton(const char *id, const QString &text, QWidget *parent);

}  // namespace nocturva
