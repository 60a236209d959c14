#pragma once

#include <QSize>

#include <optional>

// The size the window had before it was last maximised or made full screen: the size a window
// manager gives back when it restores the window.
//
// While it restores, a manager reports the new state, moves and sizes the window, and its new
// frame reaches the window in any order among these: for a moment the frame read may be the
// maximised one (openbox: a 19 pixel title bar and no side borders), or the one from before the
// maximise followed by the maximised one. A minimum size taken from the maximised frame is
// larger than the size the manager gives back, and the manager would grow the window to it.
// So once the window has been maximised, its minimum never rises above the size before: with
// the frame of the normal state the minimum is within that size anyway, since the window had
// it there.
class RestoreSize
{
public:
    // Takes the window's size and state now.
    void note(QSize size, bool maximised);

    // `minimum`, no larger than the size before the last maximise (as it is before the first).
    QSize bound(QSize minimum) const;

private:
    QSize m_normal;
    bool m_maximised = false;
    std::optional<QSize> m_beforeMaximise;
};
