// The private messages between the program's windows, posted as one custom
// event type that carries the message number and its parameter. The numbers
// keep their values (WM_USER = 0x400).
#pragma once

#include <QEvent>

namespace nocturva {

inline constexpr int kWmUser = 0x400;
inline constexpr int UM_TIMESTEP = kWmUser + 13;         // wParam: a time-step command
inline constexpr int UM_TOOLBARCHANGED = kWmUser + 107;  // to the frame: rebuild the tool bar
inline constexpr int UM_AUTORUN = kWmUser + 109;         // wParam 1 forward, 2 reverse
inline constexpr int UM_SKYUPDATE = kWmUser + 150;       // recompute and repaint
inline constexpr int UM_EDITSELECT = 0x342D;             // redraw the user drawings, selection marked

// UM_SKYUPDATE's wParam when the sky was turned or moved (a new site): the
// trails kept so far belong to another sky and start afresh.
inline constexpr long long kSkyUpdateNewView = 1;

class SkyMessageEvent : public QEvent {
public:
    static QEvent::Type eventType()
    {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }
    SkyMessageEvent(int message, long long wParam = 0) : QEvent(eventType()), message_(message), wParam_(wParam) {}
    int message() const { return message_; }
    long long wParam() const { return wParam_; }

private:
    int message_;
    long long wParam_;
};

}  // namespace nocturva
