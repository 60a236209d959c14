/*
 * Saves pictures under a root folder and lays every saved picture out on one overview image.
 * Writer writes each GIF or still, keeps the frames as written under their name, and passes them
 * with a label to the shared ContactSheet. For a GIF, the kept frames are redrawn from the written
 * palette. Callers can fetch those frames again with written() to build previews, so a picture
 * must be written before it is fetched. A failure is printed and remembered in a flag rather than
 * stopping the run, so every picture is still tried and failed() reports the outcome at the end.
 */
#pragma once

// Collects every written picture (every frame of every GIF, as the palette made it) and lays
// them out on a checkerboard, so a person can judge transparency, sizes and poses together.

#include "gif_writer.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdio>
#include <map>
#include <vector>

namespace pictures {

class ContactSheet
{
public:
    // Small pictures are enlarged so their pixels can be judged.
    void add(const QString &label, std::vector<QImage> frames)
    {
        // Only stores the label and frames in order; the enlargement is chosen later, in save,
        // through zoomFor.
        m_rows.push_back({label, std::move(frames)});
    }

    // Each picture is a block (its label above its frames side by side); blocks flow left to
    // right and wrap at a fixed width.
    bool save(const QString &path) const
    {
        constexpr int margin = 12;
        constexpr int labelHeight = 16;
        constexpr int maxWidth = 1500;
        struct Placed
        {
            QPoint at;
            QImage image;
            int zoom;
        };
        std::vector<std::pair<QPoint, QString>> labels;
        std::vector<Placed> placed;
        int x = margin;
        int y = margin;
        int lineHeight = 0;
        int sheetWidth = 0;
        // Chunks are limited to the width minus both margins, so a chunk starting at the left
        // margin fits on a line.
        for (const auto &row : chunked(maxWidth - 2 * margin)) {
            int blockWidth = 0;
            int blockHeight = 0;
            for (const QImage &frame : row.frames) {
                // Each frame takes its zoomed width plus a 4-pixel gap; four 90 x 322 row frames
                // (zoom 1) need 4 x 94 = 376.
                blockWidth += frame.width() * zoomFor(frame) + 4;
                blockHeight = std::max(blockHeight, frame.height() * zoomFor(frame));
            }
            // Label width is estimated at 7 pixels per character, so a 40-character label reserves
            // 280 pixels.
            const int labelWidth = int(row.label.size()) * 7;
            blockWidth = std::max(blockWidth, labelWidth);
            // Wraps only when the block is not already at the line start, so an over-wide block
            // takes a line of its own instead of wrapping again.
            if (x + blockWidth > maxWidth && x > margin) {
                x = margin;
                y += lineHeight + margin;
                lineHeight = 0;
            }
            labels.push_back({QPoint(x, y), row.label});
            int fx = x;
            for (const QImage &frame : row.frames) {
                // Frames sit below the label strip, side by side with the same 4-pixel gap counted
                // above.
                placed.push_back({QPoint(fx, y + labelHeight), frame, zoomFor(frame)});
                fx += frame.width() * zoomFor(frame) + 4;
            }
            x += blockWidth + margin;
            sheetWidth = std::max(sheetWidth, x);
            // A line is as tall as its tallest block plus the label strip.
            lineHeight = std::max(lineHeight, labelHeight + blockHeight);
        }
        y += lineHeight + margin;
        // The sheet is never narrower than 400 pixels.
        QImage sheet(std::max(sheetWidth, 400), y, QImage::Format_RGB32);
        QPainter p(&sheet);
        p.fillRect(sheet.rect(), QColor(70, 70, 80));
        for (const auto &item : placed) {
            const QRect target(item.at, item.image.size() * item.zoom);
            // Squares of 8 pixels are counted from each image's own corner; intersected trims the
            // last row and column so the board never spills past the image.
            for (int cy = target.top(); cy <= target.bottom(); cy += 8) {
                for (int cx = target.left(); cx <= target.right(); cx += 8) {
                    const bool dark = ((cx - target.left()) / 8 + (cy - target.top()) / 8) % 2;
                    p.fillRect(QRect(cx, cy, 8, 8).intersected(target),
                               dark ? QColor(190, 190, 190) : QColor(240, 240, 240));
                }
            }
            // Drawing into the zoomed rectangle enlarges the image over the board, letting
            // transparent pixels show the checks.
            p.drawImage(target, item.image);
        }
        p.setPen(Qt::white);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(11);
        p.setFont(font);
        for (const auto &[at, text] : labels) {
            p.drawText(QRect(at, QSize(maxWidth, labelHeight)), Qt::AlignLeft | Qt::AlignVCenter,
                       text);
        }
        p.end();
        return sheet.save(path);
    }

private:
    struct Row
    {
        QString label;
        std::vector<QImage> frames;
    };

    // Rows wider than the sheet are cut into several blocks.
    std::vector<Row> chunked(int width) const
    {
        std::vector<Row> rows;
        for (const auto &row : m_rows) {
            Row current{row.label, {}};
            int used = 0;
            for (const QImage &frame : row.frames) {
                const int w = frame.width() * zoomFor(frame) + 4;
                // A new chunk starts only if the current one already holds a frame, so a frame
                // wider than the limit still forms a chunk by itself.
                if (used + w > width && !current.frames.empty()) {
                    rows.push_back(current);
                    current = Row{row.label + QStringLiteral(" (continued)"), {}};
                    used = 0;
                }
                current.frames.push_back(frame);
                used += w;
            }
            rows.push_back(current);
        }
        return rows;
    }

    static int zoomFor(const QImage &image)
    {
        // A 16 x 16 or 32 x 32 icon gets 4, a 48 x 48 icon or the 179 x 174 walker gets 2, and the
        // 110 x 394 listener gets 1.
        if (image.height() <= 32) {
            return 4;
        }
        return std::max(image.width(), image.height()) <= 180 ? 2 : 1;
    }

    std::vector<Row> m_rows;
};

// Writes pictures below the resources folder, reports failures and feeds the contact sheet.
class Writer
{
public:
    Writer(QDir root, ContactSheet &sheet)
        : m_root(std::move(root))
        , m_sheet(sheet)
    {}

    void gif(const QString &name, const std::vector<GifFrame> &frames, int loopCount)
    {
        const QString path = prepare(name);
        IndexedAnimation written;
        // An empty message means success; the sheet then shows the palette frames from written
        // rather than the source frames, so colour loss is visible.
        const QString error = writeAnimatedGif(path, frames, loopCount, &written);
        if (!error.isEmpty()) {
            fail(name, error);
            return;
        }
        const QImage &first = frames.front().image;
        m_rendered[name] = renderIndexed(written, first.width(), first.height());
        m_sheet.add(QStringLiteral("%1  %2 x %3, %4 frames, %5 colours")
                        .arg(name)
                        .arg(first.width())
                        .arg(first.height())
                        .arg(frames.size())
                        .arg(written.palette.size()),
                    m_rendered[name]);
    }

    // format "PNG" or "BMP"; a BMP is written without alpha.
    void image(const QString &name, const QImage &image, const char *format)
    {
        const QString path = prepare(name);
        // Converting to RGB32 drops the alpha channel before the BMP is saved.
        const QImage out =
            QByteArray(format) == "BMP" ? image.convertToFormat(QImage::Format_RGB32) : image;
        if (!out.save(path, format)) {
            fail(name, QStringLiteral("cannot save"));
            return;
        }
        // Writing a name again replaces what written() returns for it, while the sheet keeps both
        // entries.
        m_rendered[name] = {out};
        m_sheet.add(QStringLiteral("%1  %2 x %3").arg(name).arg(out.width()).arg(out.height()),
                    {out});
    }

    // The frames as written (GIFs as their palette made them); empty for an unknown name.
    std::vector<QImage> written(const QString &name) const
    {
        const auto found = m_rendered.find(name);
        return found == m_rendered.end() ? std::vector<QImage>() : found->second;
    }

    bool failed() const { return m_failed; }

private:
    QString prepare(const QString &name)
    {
        const QString path = m_root.filePath(name);
        // The result of mkpath is not checked; a folder that cannot be made surfaces as a failed
        // save.
        QDir().mkpath(QFileInfo(path).absolutePath());
        return path;
    }

    void fail(const QString &name, const QString &error)
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(error));
        // Once set, the flag is never cleared.
        m_failed = true;
    }

    QDir m_root;
    ContactSheet &m_sheet;
    bool m_failed = false;
    std::map<QString, std::vector<QImage>> m_rendered;
};

} // namespace pictures
