#include "platform/gdi/device_context.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

QRgb rgbOf(OleColor color)
{
    return toQColor(color).rgb() | 0xFF000000u;
}

bool isDirect32(const QImage &image)
{
    const QImage::Format format = image.format();
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

// Writes opaque pixels into a 32-bit image straight through its scan lines; other formats go
// through QImage::setPixel. Callers clip.
class PixelWriter
{
public:
    // A 32-bit image is detached once here, not on every pixel; it must not be reallocated
    // while the writer lives.
    explicit PixelWriter(QImage &image)
        : m_image(image)
        , m_direct(isDirect32(image))
        , m_bits(m_direct ? image.bits() : nullptr)
        , m_bytesPerLine(image.bytesPerLine())
    {}

    // The colour at (x, y) of a 32-bit image, inside it.
    QRgb at(int x, int y) const
    {
        return reinterpret_cast<const QRgb *>(m_bits +
                                              static_cast<qsizetype>(y) * m_bytesPerLine)[x];
    }

    bool isDirect() const { return m_direct; }

    void put(int x, int y, QRgb rgb)
    {
        if (m_direct) {
            reinterpret_cast<QRgb *>(m_bits + static_cast<qsizetype>(y) * m_bytesPerLine)[x] = rgb;
        } else {
            m_image.setPixel(x, y, rgb);
        }
    }

    void putClipped(int x, int y, QRgb rgb)
    {
        if (x >= 0 && y >= 0 && x < m_image.width() && y < m_image.height()) {
            put(x, y, rgb);
        }
    }

    void span(int y, int x0, int x1, QRgb rgb)
    {
        if (y < 0 || y >= m_image.height()) {
            return;
        }
        x0 = std::max(x0, 0);
        x1 = std::min(x1, m_image.width() - 1);
        for (int x = x0; x <= x1; ++x) {
            put(x, y, rgb);
        }
    }

private:
    QImage &m_image;
    bool m_direct;
    uchar *m_bits;
    qsizetype m_bytesPerLine;
};

void preparePainter(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

// "&x" -> "x", "&&" -> "&", as prefix text is shown.
QString withoutMnemonics(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            ++i;
            if (i >= text.size()) {
                break;
            }
        }
        shown += text[i];
    }
    return shown;
}

// The widest half-span d (|2x - centre2| <= d, d of the parity of w - 1) of a row at doubled
// distance ry from the centre of a w x h ellipse; -1 when the row holds no pixel.
std::int64_t halfSpan(std::int64_t w, std::int64_t h, std::int64_t ry)
{
    const double limit =
        static_cast<double>(w) *
        std::sqrt(std::max(0.0, 1.0 - static_cast<double>(ry * ry) / static_cast<double>(h * h)));
    std::int64_t d = static_cast<std::int64_t>(limit) + 1;
    const bool exact = w < (1 << 15) && h < (1 << 15);
    auto fits = [&](std::int64_t candidate) {
        if (exact) {
            return candidate * candidate * h * h + ry * ry * w * w <= w * w * h * h;
        }
        return static_cast<double>(candidate) <= limit;
    };
    while (d >= 0 && (((d - (w - 1)) % 2 != 0) || !fits(d))) {
        --d;
    }
    return d;
}

// One row's stretch of a border flood fill, x0 to x1 inclusive.
struct FillRun
{
    int y = 0;
    int x0 = 0;
    int x1 = 0;
};
using FillRuns = std::vector<FillRun>;

// The runs of the region 4-connected to `seed` within `bounds` whose pixels are not the border
// (`isBorder`); `seed` is inside `bounds` and not a border pixel. The fill colour may equal
// colours already in the region, so progress is tracked apart from the pixels: per row of
// `bounds`, the runs found so far.
template<class IsBorder>
FillRuns borderFillRuns(QPoint seed, const QRect &bounds, const IsBorder &isBorder)
{
    std::vector<std::vector<std::pair<int, int>>> found(static_cast<std::size_t>(bounds.height()));
    auto visited = [&](int px, int py) {
        for (const auto &[from, to] : found[static_cast<std::size_t>(py - bounds.top())]) {
            if (px >= from && px <= to) {
                return true;
            }
        }
        return false;
    };
    auto open = [&](int px, int py) { return !isBorder(px, py) && !visited(px, py); };
    FillRuns runs;
    std::vector<QPoint> stack{seed};
    while (!stack.empty()) {
        const QPoint next = stack.back();
        stack.pop_back();
        const int sy = next.y();
        if (!open(next.x(), sy)) {
            continue;
        }
        int x0 = next.x();
        int x1 = next.x();
        while (x0 > bounds.left() && open(x0 - 1, sy)) {
            --x0;
        }
        while (x1 < bounds.right() && open(x1 + 1, sy)) {
            ++x1;
        }
        found[static_cast<std::size_t>(sy - bounds.top())].emplace_back(x0, x1);
        runs.push_back({sy, x0, x1});
        for (const int ny : {sy - 1, sy + 1}) {
            if (ny < bounds.top() || ny > bounds.bottom()) {
                continue;
            }
            bool inRun = false;
            for (int px = x0; px <= x1; ++px) {
                const bool fillable = open(px, ny);
                if (fillable && !inRun) {
                    stack.emplace_back(px, ny);
                }
                inRun = fillable;
            }
        }
    }
    return runs;
}

// The largest area of `likely` walked pixel by pixel.
constexpr int SmallFill = 256;

struct SmallRegion
{
    std::array<QPoint, SmallFill> pixels;
    int count = 0;
};

// Puts into `region` the pixels 4-connected to `seed` within `bounds` (at most SmallFill
// pixels) that are not the border; false when one of them lies on an edge of `bounds` that
// `onInnerEdge` names, since the region may go on beyond it.
template<class IsBorder, class OnInnerEdge>
bool smallBorderFill(QPoint seed, const QRect &bounds, const IsBorder &isBorder,
                     const OnInnerEdge &onInnerEdge, SmallRegion &region)
{
    std::array<bool, SmallFill> seen{};
    const auto index = [&](int px, int py) {
        return size_t((py - bounds.top()) * bounds.width() + (px - bounds.left()));
    };
    region.pixels[0] = seed;
    region.count = 1;
    seen[index(seed.x(), seed.y())] = true;
    // The region's pixels double as the list still to look around.
    for (int next = 0; next < region.count; ++next) {
        const QPoint at = region.pixels[size_t(next)];
        if (onInnerEdge(at.x(), at.y())) {
            return false;
        }
        for (const QPoint step : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)}) {
            const QPoint near = at + step;
            // QRect::contains is a call into the library; this is the hot loop.
            const bool inside = near.x() >= bounds.left() && near.x() <= bounds.right() &&
                                near.y() >= bounds.top() && near.y() <= bounds.bottom();
            if (!inside || seen[index(near.x(), near.y())]) {
                continue;
            }
            seen[index(near.x(), near.y())] = true;
            if (!isBorder(near.x(), near.y())) {
                region.pixels[size_t(region.count++)] = near;
            }
        }
    }
    return true;
}

} // namespace

QFont deviceTextFont(QFont font)
{
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setKerning(false);
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

DeviceContext::DeviceContext(QImage *image)
    : m_image(image)
{}

void DeviceContext::setImage(QImage *image)
{
    m_image = image;
}

bool DeviceContext::isValid() const
{
    return m_image != nullptr && !m_image->isNull();
}

int DeviceContext::width() const
{
    return isValid() ? m_image->width() : 0;
}

int DeviceContext::height() const
{
    return isValid() ? m_image->height() : 0;
}

void DeviceContext::setPen(int width, OleColor color, PenStyle style)
{
    m_penWidth = width;
    m_penColor = color;
    m_penStyle = style;
}

void DeviceContext::setBrush(OleColor color, BrushStyle style)
{
    m_brushColor = color;
    m_brushStyle = style;
}

QPoint DeviceContext::moveTo(int x, int y)
{
    const QPoint previous = m_position;
    m_position = QPoint(x, y);
    return previous;
}

void DeviceContext::lineTo(int x, int y)
{
    const QPoint from = m_position;
    const QPoint to(x, y);
    m_position = to;
    if (!isValid() || m_penStyle == PenStyle::Null || from == to) {
        return;
    }
    if (m_penWidth <= 1) {
        thinLine(from, to);
    } else {
        wideLine(from, to);
    }
}

// Pixel i of the line (0 = the start) lies i steps along the major axis and
// round(i * minor / major) along the minor axis, halves away from the start. Computing each
// pixel from i rather than by accumulation lets the loop visit only the steps whose major
// coordinate falls inside the image, so a line to a far-off point costs no more than one
// across the image.
void DeviceContext::thinLine(QPoint from, QPoint to)
{
    const std::int64_t dx = std::int64_t{to.x()} - from.x();
    const std::int64_t dy = std::int64_t{to.y()} - from.y();
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t major = xMajor ? std::llabs(dx) : std::llabs(dy);
    const std::int64_t minor = xMajor ? std::llabs(dy) : std::llabs(dx);
    const int majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const std::int64_t majorStart = xMajor ? from.x() : from.y();
    const std::int64_t minorStart = xMajor ? from.y() : from.x();
    const std::int64_t majorLimit = xMajor ? m_image->width() : m_image->height();

    // Steps i in [0, major) whose major coordinate lies in [0, majorLimit).
    std::int64_t first = 0;
    std::int64_t last = major - 1;
    if (majorStep > 0) {
        first = std::max(first, -majorStart);
        last = std::min(last, majorLimit - 1 - majorStart);
    } else {
        first = std::max(first, majorStart - (majorLimit - 1));
        last = std::min(last, majorStart);
    }

    const QRgb on = rgbOf(m_penColor);
    const QRgb off = rgbOf(m_backgroundColor);
    const bool dotted = m_penStyle == PenStyle::Dot;
    const bool paintGaps = dotted && m_backgroundMode == BackgroundMode::Opaque;
    PixelWriter writer(*m_image);
    for (std::int64_t i = first; i <= last; ++i) {
        const bool gap = dotted && (i % 6) >= 3;
        if (gap && !paintGaps) {
            continue;
        }
        const std::int64_t along = majorStart + majorStep * i;
        // 128 bits: i and minor may each span the whole 32-bit range.
        const auto offset = static_cast<std::int64_t>(
            (static_cast<__int128>(2 * i) * minor + major) / (2 * static_cast<__int128>(major)));
        const std::int64_t across = minorStart + minorStep * offset;
        const std::int64_t px = xMajor ? along : across;
        const std::int64_t py = xMajor ? across : along;
        if (px >= 0 && py >= 0 && px < m_image->width() && py < m_image->height()) {
            writer.put(static_cast<int>(px), static_cast<int>(py), gap ? off : on);
        }
    }
}

void DeviceContext::wideLine(QPoint from, QPoint to)
{
    QPainter painter(m_image);
    preparePainter(painter);
    QPen pen(toQColor(m_penColor), m_penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    // Through the pixel centres, so the stroke is centred on the pixels of the thin line.
    painter.drawLine(QPointF(from) + QPointF(0.5, 0.5), QPointF(to) + QPointF(0.5, 0.5));
}

void DeviceContext::ellipse(int left, int top, int right, int bottom)
{
    if (!isValid()) {
        return;
    }
    const QRect box = QRect(QPoint(std::min(left, right), std::min(top, bottom)),
                            QPoint(std::max(left, right) - 1, std::max(top, bottom) - 1));
    if (box.width() <= 0 || box.height() <= 0) {
        return;
    }
    if (m_penWidth <= 1 || m_penStyle == PenStyle::Null) {
        thinEllipse(box);
    } else {
        wideEllipse(box);
    }
}

// The pixels whose centres lie in the ellipse inscribed in the box make rows of nested spans.
// The outline is every such pixel with a 4-neighbour outside; whatever else is inside can
// reach the outside only through the outline, so a 4-connected border fill started inside
// never leaks.
void DeviceContext::thinEllipse(const QRect &box)
{
    const std::int64_t w = box.width();
    const std::int64_t h = box.height();
    const std::int64_t centreX2 = std::int64_t{box.left()} + box.right();
    const std::int64_t centreY2 = std::int64_t{box.top()} + box.bottom();
    auto spanOf = [&](std::int64_t y, std::int64_t &x0, std::int64_t &x1) {
        if (y < box.top() || y > box.bottom()) {
            return false;
        }
        const std::int64_t ry = 2 * y - centreY2;
        // A box narrower or flatter than the pixel grid can show still has its ellipse touch
        // all four sides: the middle row spans the full width, every row holds the middle.
        const std::int64_t d =
            std::llabs(ry) <= (h - 1) % 2 ? w - 1 : std::max(halfSpan(w, h, ry), (w - 1) % 2);
        x0 = (centreX2 - d) / 2;
        x1 = (centreX2 + d) / 2;
        return true;
    };

    const bool outline = m_penStyle != PenStyle::Null;
    const bool fill = m_brushStyle == BrushStyle::Solid;
    const QRgb penRgb = rgbOf(m_penColor);
    const QRgb brushRgb = rgbOf(m_brushColor);
    PixelWriter writer(*m_image);
    const int yFirst = std::max(box.top(), 0);
    const int yLast = std::min(box.bottom(), m_image->height() - 1);
    auto clampX = [](std::int64_t x) {
        return static_cast<int>(std::clamp<std::int64_t>(x, -1, INT32_MAX));
    };
    for (int y = yFirst; y <= yLast; ++y) {
        std::int64_t x0 = 0;
        std::int64_t x1 = 0;
        if (!spanOf(y, x0, x1)) {
            continue;
        }
        // The part of this row whose upper and lower neighbours are inside too.
        std::int64_t above0 = 0;
        std::int64_t above1 = 0;
        std::int64_t below0 = 0;
        std::int64_t below1 = 0;
        std::int64_t in0 = 1;
        std::int64_t in1 = 0;
        if (spanOf(y - 1, above0, above1) && spanOf(y + 1, below0, below1)) {
            in0 = std::max({above0, below0, x0 + 1});
            in1 = std::min({above1, below1, x1 - 1});
        }
        if (!outline) {
            if (fill) {
                writer.span(y, clampX(x0), clampX(x1), brushRgb);
            }
            continue;
        }
        if (in0 > in1) {
            writer.span(y, clampX(x0), clampX(x1), penRgb);
            continue;
        }
        writer.span(y, clampX(x0), clampX(in0 - 1), penRgb);
        writer.span(y, clampX(in1 + 1), clampX(x1), penRgb);
        if (fill) {
            writer.span(y, clampX(in0), clampX(in1), brushRgb);
        }
    }
}

void DeviceContext::wideEllipse(const QRect &box)
{
    QPainter painter(m_image);
    preparePainter(painter);
    painter.setPen(
        QPen(toQColor(m_penColor), m_penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (m_brushStyle == BrushStyle::Solid) {
        painter.setBrush(toQColor(m_brushColor));
    } else {
        painter.setBrush(Qt::NoBrush);
    }
    painter.drawEllipse(
        QRectF(box.left() + 0.5, box.top() + 0.5, box.width() - 1.0, box.height() - 1.0));
}

bool DeviceContext::floodFillBorder(int x, int y, OleColor border)
{
    return floodFillBorder(x, y, border, QRect());
}

bool DeviceContext::floodFillBorder(int x, int y, OleColor border, const QRect &likely)
{
    if (!isValid() || x < 0 || y < 0 || x >= m_image->width() || y >= m_image->height()) {
        return false;
    }
    const QRgb borderRgb = rgbOf(border) & 0xFFFFFFu;
    PixelWriter writer(*m_image);
    auto isBorder = [&](int px, int py) {
        const QRgb rgb = writer.isDirect() ? writer.at(px, py) : m_image->pixel(px, py);
        return (rgb & 0xFFFFFFu) == borderRgb;
    };
    if (isBorder(x, y)) {
        return false;
    }
    if (m_brushStyle == BrushStyle::Null) {
        return true;
    }
    // The region is found before anything is painted. Found within `likely`, it is the whole
    // region when it touches no edge of `likely` inside the image: every pixel it holds then has
    // its four neighbours within `likely` too, and they were looked at.
    const QRect image = m_image->rect();
    const QRect bounds = likely.intersected(image);
    const QRgb fillRgb = rgbOf(m_brushColor);
    const auto onInnerEdge = [&](int px, int py) {
        return (px == bounds.left() && bounds.left() > 0) ||
               (px == bounds.right() && bounds.right() < image.right()) ||
               (py == bounds.top() && bounds.top() > 0) ||
               (py == bounds.bottom() && bounds.bottom() < image.bottom());
    };
    std::optional<FillRuns> runs;
    if (bounds.contains(x, y) && bounds.width() * bounds.height() <= SmallFill) {
        // A data point's few pixels: walked one by one, with no allocation.
        SmallRegion region;
        if (smallBorderFill(QPoint(x, y), bounds, isBorder, onInnerEdge, region)) {
            for (int i = 0; i < region.count; ++i) {
                writer.put(region.pixels[size_t(i)].x(), region.pixels[size_t(i)].y(), fillRgb);
            }
            return true;
        }
    } else if (bounds.contains(x, y)) {
        runs = borderFillRuns(QPoint(x, y), bounds, isBorder);
        const bool escapes = std::any_of(runs->begin(), runs->end(), [&](const FillRun &run) {
            return onInnerEdge(run.x0, run.y) || onInnerEdge(run.x1, run.y);
        });
        if (escapes) {
            runs.reset();
        }
    }
    if (!runs) {
        runs = borderFillRuns(QPoint(x, y), image, isBorder);
    }
    for (const FillRun &run : *runs) {
        for (int px = run.x0; px <= run.x1; ++px) {
            writer.put(px, run.y, fillRgb);
        }
    }
    return true;
}

OleColor DeviceContext::pixel(int x, int y) const
{
    if (!isValid() || x < 0 || y < 0 || x >= m_image->width() || y >= m_image->height()) {
        return CLR_INVALID;
    }
    const QRgb rgb = m_image->pixel(x, y);
    return rgbColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

void DeviceContext::setPixel(int x, int y, OleColor color)
{
    if (!isValid()) {
        return;
    }
    PixelWriter(*m_image).putClipped(x, y, rgbOf(color));
}

void DeviceContext::fillRect(const QRect &rect, OleColor color)
{
    if (!isValid()) {
        return;
    }
    const QRect clipped = rect.normalized().intersected(m_image->rect());
    PixelWriter writer(*m_image);
    const QRgb rgb = rgbOf(color);
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        writer.span(y, clipped.left(), clipped.right(), rgb);
    }
}

void DeviceContext::drawTextOnce(QPainter &painter, int x, int y, const QString &text, int flags,
                                 OleColor color)
{
    painter.setPen(toQColor(color));
    // A plain left-to-right line with nothing for the mnemonic, line-break or tab handling to
    // do is drawn straight at its baseline, where the formatted drawing puts its one line (the
    // first line of a top-aligned layout lies at the rectangle's top): the same glyphs at the
    // same place, without laying out a paragraph for each text.
    const bool plain = std::none_of(text.begin(), text.end(), [](QChar c) {
        return c == u'&' || c.unicode() < 0x20 || c.category() == QChar::Separator_Line ||
               c.category() == QChar::Separator_Paragraph;
    });
    if (plain && !text.isRightToLeft()) {
        painter.drawText(QPointF(x, y + QFontMetricsF(painter.font()).ascent()), text);
        return;
    }
    painter.drawText(QRect(x, y, 1 << 20, 1 << 20), flags, text);
}

bool DeviceContext::drawText(int x, int y, const QString &text, bool prefix, bool disabled,
                             int escapement)
{
    if (!isValid()) {
        return false;
    }
    QPainter painter(m_image);
    preparePainter(painter);
    painter.setFont(deviceTextFont(m_font));
    if (escapement != 0) {
        painter.translate(x, y);
        painter.rotate(-escapement / 10.0);
        painter.translate(-x, -y);
    }
    if (m_backgroundMode == BackgroundMode::Opaque) {
        painter.fillRect(QRect(QPoint(x, y), textExtent(text, prefix)),
                         toQColor(m_backgroundColor));
    }
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip |
                      (prefix ? Qt::TextShowMnemonic : 0);
    if (disabled) {
        drawTextOnce(painter, x + 1, y + 1, text, flags, 0x80000000u | COLOR_BTNHIGHLIGHT);
        drawTextOnce(painter, x, y, text, flags, 0x80000000u | COLOR_BTNSHADOW);
    } else {
        drawTextOnce(painter, x, y, text, flags, m_textColor);
    }
    return true;
}

QSize DeviceContext::textExtent(const QString &text, bool prefix) const
{
    const QFontMetrics metrics(deviceTextFont(m_font));
    const QString shown = prefix ? withoutMnemonics(text) : text;
    return QSize(shown.isEmpty() ? 0 : metrics.horizontalAdvance(shown), metrics.height());
}
