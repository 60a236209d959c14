#pragma once

#include "platform/picture/picture.h"

#include <QByteArray>

// Makes a picture from file bytes held in memory: a GIF through our GIF decoder (its first
// image, transparent index included), anything else Qt can read through QImage. The picture
// keeps the bytes it was made from. Returns a null picture for data that are not a picture.
Picture pictureFromBytes(const QByteArray &bytes);
