#pragma once

#include "platform/colors.h"

#include <QImage>

#include <vector>

// A list of equal-sized images numbered from 0, cut from bitmap strips with one colour made
// transparent, or added one icon at a time: the list box and the list view draw their icons
// from it by number.
class ImageList
{
public:
    ImageList() = default;
    // An empty list of `width` x `height` images; a size below 1 gives a list that takes none.
    ImageList(int width, int height);
    // Cuts `strip` into `size` x `size` tiles from left to right; pixels of `maskColor` (an RGB
    // value, or -1 for no mask) become transparent. A size below 1 gives an empty list.
    ImageList(const QImage &strip, OleColor maskColor, int size);

    // The width of one image (the list box's square icon size).
    int size() const { return m_width; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    int count() const { return static_cast<int>(m_images.size()); }
    bool isEmpty() const { return m_images.empty(); }
    // Image `index`, or a null image when there is none.
    QImage image(int index) const;

    // Appends the tiles of `strip` (as the constructor cuts them, a strip narrower than one
    // image giving one image) and returns the index of the first; -1 when nothing was added.
    int addStrip(const QImage &strip, OleColor maskColor);
    // Appends `icon` scaled to the image size, keeping its own transparency; its index, or -1.
    int addIcon(const QImage &icon);

private:
    std::vector<QImage> m_images;
    int m_width = 0;
    int m_height = 0;
};
