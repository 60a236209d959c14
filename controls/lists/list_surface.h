#pragma once

#include <QImage>
#include <QWidget>

// The list box's drawing surface: it only shows the image its owner composed. Input reaches
// the owner through an event filter.
class ListSurface : public QWidget
{
    Q_OBJECT

public:
    ListSurface(const QImage *image, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const QImage *m_image;
};
