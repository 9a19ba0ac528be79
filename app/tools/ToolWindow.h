// ToolWindow: the common ground of the small windows around the sky view.
// Each remembers its top-left corner (pos(), the window manager's frame
// included) in a VORU.INI section of its own: it moves there when it is
// opened (size unchanged) and writes its place back when it is closed.
// Before a window is first framed by the window manager its frame is not
// known, and a place given then may be taken for the client area's; the
// client is then placed inside the frame by the main frame's own margins,
// so that a window opens again exactly where it was. Without a saved place it opens at its first place (a corner of the
// sky) when it has one, else where it was made.
#pragma once

#include <QDialog>
#include <QPointer>

namespace nocturva {

class Profile;

class ToolWindow : public QDialog {
    Q_OBJECT
public:
    // The profile (VORU.INI) must outlive the window. Tool windows are
    // modeless (Qt::Tool); dialogs pass their own flags.
    ToolWindow(Profile &profile, const char *section, QWidget *parent, Qt::WindowFlags flags = Qt::Tool);
    ~ToolWindow() override;

    // The place of a first opening: inside the given corner of anchor's
    // area, a small margin away from its edges.
    void setFirstPlace(QWidget *anchor, Qt::Corner corner);

    void setVisible(bool visible) override;

signals:
    // The window was closed by its command, its close box or Esc.
    void hidden();

protected:
    void hideEvent(QHideEvent *event) override;

    Profile &profile() { return profile_; }

private:
    void moveToPlace();
    void placeFrame(const QPoint &frameCorner);
    void savePosition();

    Profile &profile_;
    const char *section_;
    QPointer<QWidget> anchor_;
    Qt::Corner corner_ = Qt::TopLeftCorner;
};

}  // namespace nocturva
