#pragma once

// Writes animated GIFs with giflib's encoder. Frames are drawn antialiased in ARGB; here they
// are cut to one shared palette of at most 255 colours plus one transparent index, so every
// frame keeps the same colours and the player never has to juggle local colour tables.

#include <gif_lib.h>

#include <QImage>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace pictures {

struct GifFrame
{
    QImage image;     // ARGB32 premultiplied or not; alpha below 128 becomes transparent
    int delayCs = 10; // hundredths of a second
};

namespace detail {

constexpr int kTransparentIndex = 0;
constexpr int kMaxOpaqueColours = 255;

// A pixel that is at least half covered is drawn in its own colour without the alpha, so
// antialiased edges stay crisp on any background instead of carrying a halo of the canvas.
inline bool isOpaque(QRgb pixel)
{
    return qAlpha(pixel) >= 128;
}

inline QRgb opaqueColour(QRgb pixel)
{
    return qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

struct ColourBox
{
    std::vector<std::pair<QRgb, int>> colours; // colour and how often it occurs

    int range(int channel) const
    {
        int low = 255;
        int high = 0;
        for (const auto &[colour, count] : colours) {
            const int value = channel == 0   ? qRed(colour)
                              : channel == 1 ? qGreen(colour)
                                             : qBlue(colour);
            low = std::min(low, value);
            high = std::max(high, value);
        }
        return high - low;
    }

    QRgb average() const
    {
        double red = 0;
        double green = 0;
        double blue = 0;
        double total = 0;
        for (const auto &[colour, count] : colours) {
            red += qRed(colour) * double(count);
            green += qGreen(colour) * double(count);
            blue += qBlue(colour) * double(count);
            total += count;
        }
        return qRgb(int(red / total + 0.5), int(green / total + 0.5), int(blue / total + 0.5));
    }
};

// Median cut over the colour histogram. Deterministic: the histogram is ordered and ties are
// broken by colour value, so the same pictures always give the same palette.
inline std::vector<QRgb> medianCut(const std::map<QRgb, int> &histogram, int maxColours)
{
    std::vector<QRgb> palette;
    if (int(histogram.size()) <= maxColours) {
        for (const auto &entry : histogram) {
            palette.push_back(entry.first);
        }
        return palette;
    }
    std::vector<ColourBox> boxes(1);
    boxes[0].colours.assign(histogram.begin(), histogram.end());
    while (int(boxes.size()) < maxColours) {
        int best = -1;
        int bestScore = 0;
        int bestChannel = 0;
        for (int i = 0; i < int(boxes.size()); ++i) {
            if (boxes[i].colours.size() < 2) {
                continue;
            }
            long long weight = 0;
            for (const auto &entry : boxes[i].colours) {
                weight += entry.second;
            }
            for (int channel = 0; channel < 3; ++channel) {
                // Range weighted by a damped pixel count: big flat areas get their own entry,
                // but rare edge colours still split where they differ most.
                const int score = int(boxes[i].range(channel) * (1.0 + std::sqrt(double(weight))));
                if (score > bestScore) {
                    bestScore = score;
                    best = i;
                    bestChannel = channel;
                }
            }
        }
        if (best < 0) {
            break;
        }
        auto &split = boxes[best].colours;
        const auto channelOf = [bestChannel](QRgb colour) {
            return bestChannel == 0   ? qRed(colour)
                   : bestChannel == 1 ? qGreen(colour)
                                      : qBlue(colour);
        };
        std::sort(split.begin(), split.end(), [&](const auto &a, const auto &b) {
            return channelOf(a.first) != channelOf(b.first)
                       ? channelOf(a.first) < channelOf(b.first)
                       : a.first < b.first;
        });
        long long total = 0;
        for (const auto &entry : split) {
            total += entry.second;
        }
        long long running = 0;
        size_t cut = 1;
        for (size_t i = 0; i + 1 < split.size(); ++i) {
            running += split[i].second;
            cut = i + 1;
            if (running * 2 >= total) {
                break;
            }
        }
        ColourBox upper;
        upper.colours.assign(split.begin() + long(cut), split.end());
        split.resize(cut);
        boxes.push_back(std::move(upper));
    }
    for (const auto &box : boxes) {
        palette.push_back(box.average());
    }
    return palette;
}

inline int nearestIndex(const std::vector<QRgb> &palette, QRgb colour)
{
    int best = 0;
    int bestDistance = 1 << 30;
    for (int i = 0; i < int(palette.size()); ++i) {
        const int dr = qRed(palette[i]) - qRed(colour);
        const int dg = qGreen(palette[i]) - qGreen(colour);
        const int db = qBlue(palette[i]) - qBlue(colour);
        // Weighted as the eye weighs the channels, so skin tones keep their hue.
        const int distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

struct GifCloser
{
    void operator()(GifFileType *gif) const
    {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};

struct MapFreer
{
    void operator()(ColorMapObject *map) const { GifFreeMapObject(map); }
};

} // namespace detail

// Indexed frames and the shared palette (index 0 is the transparent colour).
struct IndexedAnimation
{
    std::vector<QRgb> palette; // up to 256 entries, entry 0 transparent
    std::vector<std::vector<uint8_t>> frames;
};

inline IndexedAnimation quantise(const std::vector<GifFrame> &frames)
{
    std::map<QRgb, int> histogram;
    std::vector<QImage> argb;
    for (const auto &frame : frames) {
        argb.push_back(frame.image.convertToFormat(QImage::Format_ARGB32));
        const QImage &image = argb.back();
        for (int y = 0; y < image.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if (detail::isOpaque(line[x])) {
                    ++histogram[detail::opaqueColour(line[x])];
                }
            }
        }
    }
    IndexedAnimation result;
    const std::vector<QRgb> opaque = detail::medianCut(histogram, detail::kMaxOpaqueColours);
    result.palette.push_back(qRgb(255, 0, 255));
    result.palette.insert(result.palette.end(), opaque.begin(), opaque.end());
    std::unordered_map<QRgb, uint8_t> lookup;
    for (const QImage &image : argb) {
        std::vector<uint8_t> indices(size_t(image.width()) * size_t(image.height()));
        for (int y = 0; y < image.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                uint8_t index = detail::kTransparentIndex;
                if (detail::isOpaque(line[x])) {
                    const QRgb colour = detail::opaqueColour(line[x]);
                    auto found = lookup.find(colour);
                    if (found == lookup.end()) {
                        const int nearest = detail::nearestIndex(opaque, colour) + 1;
                        found = lookup.emplace(colour, uint8_t(nearest)).first;
                    }
                    index = found->second;
                }
                indices[size_t(y) * size_t(image.width()) + size_t(x)] = index;
            }
        }
        result.frames.push_back(std::move(indices));
    }
    return result;
}

// The frames as the player will show them, for the contact sheet.
inline std::vector<QImage> renderIndexed(const IndexedAnimation &animation, int width, int height)
{
    std::vector<QImage> images;
    for (const auto &indices : animation.frames) {
        QImage image(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const uint8_t index = indices[size_t(y) * size_t(width) + size_t(x)];
                line[x] = index == detail::kTransparentIndex ? qRgba(0, 0, 0, 0)
                                                             : animation.palette[index];
            }
        }
        images.push_back(image);
    }
    return images;
}

// Writes a GIF89a with a NETSCAPE loop count, one graphic control block per frame (delay,
// disposal "restore to background", transparent index 0) and one global colour table.
// Returns an empty string on success, else what failed.
inline QString writeAnimatedGif(const QString &path, const std::vector<GifFrame> &frames,
                                int loopCount, IndexedAnimation *written = nullptr)
{
    if (frames.empty()) {
        return QStringLiteral("no frames");
    }
    const int width = frames.front().image.width();
    const int height = frames.front().image.height();
    for (const auto &frame : frames) {
        if (frame.image.size() != QSize(width, height)) {
            return QStringLiteral("frames differ in size");
        }
    }
    IndexedAnimation animation = quantise(frames);

    int tableSize = 2;
    while (tableSize < int(animation.palette.size())) {
        tableSize *= 2;
    }
    std::vector<GifColorType> colours(size_t(tableSize), GifColorType{0, 0, 0});
    for (size_t i = 0; i < animation.palette.size(); ++i) {
        colours[i] = GifColorType{GifByteType(qRed(animation.palette[i])),
                                  GifByteType(qGreen(animation.palette[i])),
                                  GifByteType(qBlue(animation.palette[i]))};
    }
    std::unique_ptr<ColorMapObject, detail::MapFreer> map(
        GifMakeMapObject(tableSize, colours.data()));
    if (!map) {
        return QStringLiteral("no colour map");
    }

    int error = 0;
    std::unique_ptr<GifFileType, detail::GifCloser> gif(
        EGifOpenFileName(path.toLocal8Bit().constData(), false, &error));
    if (!gif) {
        return QStringLiteral("cannot create %1: %2")
            .arg(path, QString::fromUtf8(GifErrorString(error)));
    }
    EGifSetGifVersion(gif.get(), true);
    if (EGifPutScreenDesc(gif.get(), width, height, 8, detail::kTransparentIndex, map.get()) ==
        GIF_ERROR) {
        return QStringLiteral("screen descriptor");
    }

    const std::array<GifByteType, 11> netscape{'N', 'E', 'T', 'S', 'C', 'A',
                                               'P', 'E', '2', '.', '0'};
    const std::array<GifByteType, 3> loop{1, GifByteType(loopCount & 0xff),
                                          GifByteType((loopCount >> 8) & 0xff)};
    if (EGifPutExtensionLeader(gif.get(), APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif.get(), int(netscape.size()), netscape.data()) == GIF_ERROR ||
        EGifPutExtensionBlock(gif.get(), int(loop.size()), loop.data()) == GIF_ERROR ||
        EGifPutExtensionTrailer(gif.get()) == GIF_ERROR) {
        return QStringLiteral("loop extension");
    }

    for (size_t f = 0; f < frames.size(); ++f) {
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSE_BACKGROUND;
        control.UserInputFlag = false;
        control.DelayTime = frames[f].delayCs;
        control.TransparentColor = detail::kTransparentIndex;
        std::array<GifByteType, 4> block{};
        const size_t length = EGifGCBToExtension(&control, block.data());
        if (EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, int(length), block.data()) ==
            GIF_ERROR) {
            return QStringLiteral("graphic control of frame %1").arg(f + 1);
        }
        if (EGifPutImageDesc(gif.get(), 0, 0, width, height, false, nullptr) == GIF_ERROR) {
            return QStringLiteral("image descriptor of frame %1").arg(f + 1);
        }
        for (int y = 0; y < height; ++y) {
            auto *line = animation.frames[f].data() + size_t(y) * size_t(width);
            if (EGifPutLine(gif.get(), line, width) == GIF_ERROR) {
                return QStringLiteral("line %1 of frame %2").arg(y).arg(f + 1);
            }
        }
    }
    GifFileType *raw = gif.release();
    if (EGifCloseFile(raw, &error) == GIF_ERROR) {
        return QStringLiteral("closing %1").arg(path);
    }
    if (written) {
        *written = std::move(animation);
    }
    return {};
}

} // namespace pictures
