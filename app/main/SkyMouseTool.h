// SkyMouseTool: a tool that takes over the sky view's mouse while it is
// active (the sky editor draws with it). The view offers each mouse event to
// the installed tool first and handles it itself only when the tool does not.
#pragma once

class QMenu;
class QMouseEvent;
class QPoint;

namespace nocturva {

class SkyMouseTool {
public:
    // True when the tool handled the event.
    virtual bool mousePress(QMouseEvent &event) = 0;
    virtual bool mouseMove(QMouseEvent &event) = 0;
    virtual bool mouseRelease(QMouseEvent &event) = 0;
    virtual bool mouseDoubleClick(QMouseEvent &event) = 0;
    // Adds the tool's items at the top of the context menu of a right click.
    virtual void addContextItems(QMenu &menu, const QPoint &pos) = 0;

protected:
    ~SkyMouseTool() = default;
};

}  // namespace nocturva
