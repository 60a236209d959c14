#pragma once

#include "platform/colors.h"

#include <QImage>

#include <vector>

// A strip of square images cut from one bitmap, with one colour made transparent: the list
// controls draw their item icons from it by number.
class ImageList
{
public:
    ImageList() = default;
    // Cuts `strip` into `size` x `size` tiles from left to right; pixels of `maskColor` (an RGB
    // value, or -1 for no mask) become transparent. A size below 1 gives an empty list.
    ImageList(const QImage &strip, OleColor maskColor, int size);

    int size() const { return m_size; }
    int count() const { return static_cast<int>(m_images.size()); }
    bool isEmpty() const { return m_images.empty(); }
    // Image `index`, or a null image when there is none.
    QImage image(int index) const;

private:
    std::vector<QImage> m_images;
    int m_size = 0;
};
