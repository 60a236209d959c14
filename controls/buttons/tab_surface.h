#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

class QMouseEvent;

// A child surface of the tab strip that keeps what was drawn on it (a persistent image) and
// swallows mouse presses, handing them to `onPress` when one is set.
class TabSurface : public QWidget
{
public:
    explicit TabSurface(QWidget *parent);

    QImage &image() { return m_image; }
    const QImage &image() const { return m_image; }
    // Resizes the widget and starts a new image of that size.
    void setSurfaceGeometry(const QRect &rect);
    void setOnPress(std::function<void(QMouseEvent *)> onPress) { m_onPress = std::move(onPress); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QImage m_image;
    std::function<void(QMouseEvent *)> m_onPress;
};
