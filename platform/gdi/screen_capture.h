#pragma once

#include <QImage>
#include <QRect>

#include <optional>

// Copies of what the screen shows, for drawings that take the pixels beneath a window (a
// shadow). Code asks `screenSource()` for the current source; tests install their own picture
// of a screen with `ScopedScreenSource`.
class ScreenSource
{
public:
    virtual ~ScreenSource() = default;
    // The pixels of `area` (screen pixels) as an image of the area's size, or nothing when the
    // window system gives none (a platform that cannot read the screen).
    virtual std::optional<QImage> grab(const QRect &area) = 0;
};

// A source showing a fixed picture as the whole screen from (0, 0); parts of an area outside
// the picture are black. With a null picture it gives nothing, like a failing screen.
class ImageScreenSource : public ScreenSource
{
public:
    explicit ImageScreenSource(QImage screen);
    std::optional<QImage> grab(const QRect &area) override;

private:
    QImage m_screen;
};

// The current source: the primary screen unless a test installed another.
ScreenSource &screenSource();

// Installs `source` for its lifetime and puts the previous one back afterwards.
class ScopedScreenSource
{
public:
    explicit ScopedScreenSource(ScreenSource &source);
    ~ScopedScreenSource();
    ScopedScreenSource(const ScopedScreenSource &) = delete;
    ScopedScreenSource &operator=(const ScopedScreenSource &) = delete;

private:
    ScreenSource *m_previous;
};
