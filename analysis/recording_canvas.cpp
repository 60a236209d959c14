/*
 * Records each chart canvas call as a CanvasCall and forwards it to an ImageCanvas it owns, so
 * that pixel reads see the drawing. record() stamps each call with the pen in force. The width and
 * colour are read back from the image. The pen style, fill colour and fill style are mirrored in
 * members, because the image canvas has setters but no getters for them. lines(), texts() and
 * callsOf() filter the list by operation, and log() and describe() turn it into text for test
 * messages.
 */
#include "analysis/recording_canvas.h"

namespace {

// Colours read as rrggbb, the way people write them (the value itself holds red low).
QString colorText(OleColor color)
{
    // Moves red to the high byte, so red 0x12, green 0x34, blue 0x56 prints as "123456". Values
    // are zero-padded to six hex digits, so pure blue prints as "0000ff".
    const quint32 rgb = (static_cast<quint32>(redOf(color)) << 16) |
                        (static_cast<quint32>(greenOf(color)) << 8) | blueOf(color);
    return QStringLiteral("%1").arg(rgb, 6, 16, QLatin1Char('0'));
}

QString pointText(QPoint p)
{
    return QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
}

QString styleText(PenStyle style)
{
    switch (style) {
    case PenStyle::Solid:
        return QStringLiteral("solid");
    case PenStyle::Dot:
        return QStringLiteral("dot");
    case PenStyle::Null:
        return QStringLiteral("null");
    }
    // Reached only by a value outside the three enumerators cast from an int; it yields an empty
    // word.
    return {};
}

} // namespace

RecordingCanvas::RecordingCanvas(QSize size, OleColor backColor)
    : m_image(size, backColor)
{}

CanvasCall &RecordingCanvas::record(CanvasOp op)
{
    // A fresh call each time: fields the operation does not set keep their defaults, such as box
    // at a null QRect.
    CanvasCall call;
    call.op = op;
    call.penWidth = m_image.penWidth();
    call.penColor = m_image.foreColor();
    call.penStyle = m_penStyle;
    call.fillColor = m_fillColor;
    call.fillStyle = m_fillStyle;
    m_calls.push_back(call);
    // The reference lets each caller fill in its own fields. It is valid only until the next
    // push_back, which may reallocate the vector.
    return m_calls.back();
}

void RecordingCanvas::clear()
{
    record(CanvasOp::Clear);
    // The position goes back to 0,0, so a lineTo with no moveTo after a clear records its segment
    // as starting at the origin.
    m_image.clear();
    m_position = QPoint();
}

void RecordingCanvas::setScale(ChartScale scale)
{
    record(CanvasOp::Scale).value = static_cast<int>(scale);
    m_image.setScale(scale);
}

void RecordingCanvas::setPenWidth(int width)
{
    // The image is set before recording, so the stamp already carries the new width:
    // setPenWidth(3) records 3 both as the value and as the pen.
    m_image.setPenWidth(width);
    record(CanvasOp::PenWidth).value = width;
}

void RecordingCanvas::setForeColor(OleColor color)
{
    m_image.setForeColor(color);
    record(CanvasOp::ForeColor).color = color;
}

void RecordingCanvas::setPenStyle(PenStyle style)
{
    m_image.setPenStyle(style);
    // The mirror is updated before record() so that the stamp shows the style just set.
    m_penStyle = style;
    record(CanvasOp::PenStyle).value = static_cast<int>(style);
}

void RecordingCanvas::setFillColor(OleColor color)
{
    m_image.setFillColor(color);
    m_fillColor = color;
    record(CanvasOp::FillColor).color = color;
}

void RecordingCanvas::setFillStyle(BrushStyle style)
{
    m_image.setFillStyle(style);
    m_fillStyle = style;
    record(CanvasOp::FillStyle).value = static_cast<int>(style);
}

void RecordingCanvas::moveTo(int x, int y)
{
    m_image.moveTo(x, y);
    // The position is kept here because each lineTo must record where its segment began.
    m_position = QPoint(x, y);
    record(CanvasOp::MoveTo).to = m_position;
}

void RecordingCanvas::lineTo(int x, int y)
{
    m_image.lineTo(x, y);
    CanvasCall &call = record(CanvasOp::LineTo);
    // The start is the previous end. Example: moveTo(10,20), lineTo(30,20), lineTo(30,40) records
    // 10,20 -> 30,20 and then 30,20 -> 30,40.
    call.from = m_position;
    call.to = QPoint(x, y);
    m_position = call.to;
}

void RecordingCanvas::ellipse(int left, int top, int right, int bottom)
{
    m_image.ellipse(left, top, right, bottom);
    // Built from two points, box.bottomRight() gives back right and bottom exactly as passed, so
    // the log shows the four arguments unchanged.
    record(CanvasOp::Ellipse).box = QRect(QPoint(left, top), QPoint(right, bottom));
}

void RecordingCanvas::floodFill(int x, int y, OleColor border)
{
    m_image.floodFill(x, y, border);
    CanvasCall &call = record(CanvasOp::FloodFill);
    call.to = QPoint(x, y);
    // Here color holds the border; the colour used for the fill is the stamped fill colour.
    call.color = border;
}

void RecordingCanvas::drawText(int x, int y, const QString &text, const TextOptions &options)
{
    m_image.drawText(x, y, text, options);
    CanvasCall &call = record(CanvasOp::Text);
    call.to = QPoint(x, y);
    call.text = text;
    call.textOptions = options;
}

void RecordingCanvas::refresh()
{
    // The image canvas's refresh does nothing, so the call is only recorded.
    record(CanvasOp::Refresh);
}

std::vector<RecordedLine> RecordingCanvas::lines() const
{
    std::vector<RecordedLine> found;
    for (const CanvasCall &call : m_calls) {
        if (call.op == CanvasOp::LineTo) {
            // Each segment carries the pen stamped when it was drawn, not the pen in force at the
            // end.
            found.push_back({call.from, call.to, call.penWidth, call.penColor, call.penStyle});
        }
    }
    return found;
}

std::vector<RecordedText> RecordingCanvas::texts() const
{
    std::vector<RecordedText> found;
    for (const CanvasCall &call : m_calls) {
        if (call.op == CanvasOp::Text) {
            found.push_back({call.to, call.text, call.textOptions});
        }
    }
    return found;
}

std::vector<CanvasCall> RecordingCanvas::callsOf(CanvasOp op) const
{
    std::vector<CanvasCall> found;
    for (const CanvasCall &call : m_calls) {
        if (call.op == op) {
            found.push_back(call);
        }
    }
    return found;
}

QStringList RecordingCanvas::log() const
{
    QStringList lines;
    for (const CanvasCall &call : m_calls) {
        lines << describe(call);
    }
    return lines;
}

// Turns every operation into a fixed word followed by its arguments. All colours are printed as
// rrggbb through colorText.
QString describe(const CanvasCall &call)
{
    switch (call.op) {
    case CanvasOp::Clear:
        return QStringLiteral("clear");
    case CanvasOp::Scale:
        return call.value == static_cast<int>(ChartScale::Pixels) ? QStringLiteral("scale pixels")
                                                                  : QStringLiteral("scale twips");
    case CanvasOp::PenWidth:
        return QStringLiteral("penWidth %1").arg(call.value);
    case CanvasOp::ForeColor:
        return QStringLiteral("foreColor %1").arg(colorText(call.color));
    case CanvasOp::PenStyle:
        return QStringLiteral("penStyle %1").arg(styleText(static_cast<PenStyle>(call.value)));
    case CanvasOp::FillColor:
        return QStringLiteral("fillColor %1").arg(colorText(call.color));
    case CanvasOp::FillStyle:
        return call.value == static_cast<int>(BrushStyle::Solid)
                   ? QStringLiteral("fillStyle solid")
                   : QStringLiteral("fillStyle transparent");
    case CanvasOp::MoveTo:
        return QStringLiteral("moveTo %1").arg(pointText(call.to));
    case CanvasOp::LineTo:
        return QStringLiteral("lineTo %1 -> %2 pen %3 %4 %5")
            .arg(pointText(call.from), pointText(call.to))
            .arg(call.penWidth)
            .arg(styleText(call.penStyle), colorText(call.penColor));
    case CanvasOp::Ellipse:
        // The fill part appears only when the stamped fill style is Solid; otherwise the fifth
        // argument is empty.
        return QStringLiteral("ellipse %1 %2 pen %3 %4%5")
            .arg(pointText(call.box.topLeft()), pointText(call.box.bottomRight()))
            .arg(call.penWidth)
            .arg(colorText(call.penColor),
                 call.fillStyle == BrushStyle::Solid
                     ? QStringLiteral(" filled %1").arg(colorText(call.fillColor))
                     : QString());
    case CanvasOp::FloodFill:
        return QStringLiteral("floodFill %1 with %2 border %3")
            .arg(pointText(call.to), colorText(call.fillColor), colorText(call.color));
    case CanvasOp::Text:
        // Italic and underline add a word when set. Disabled adds a word when enabled is false, so
        // normal text has no flag words.
        return QStringLiteral("text %1 \"%2\" height %3 %4 weight %5%6%7%8")
            .arg(pointText(call.to), call.text)
            .arg(call.textOptions.height)
            .arg(colorText(call.textOptions.color))
            .arg(call.textOptions.weight)
            .arg(call.textOptions.italic ? QStringLiteral(" italic") : QString(),
                 call.textOptions.underline ? QStringLiteral(" underline") : QString(),
                 call.textOptions.enabled ? QString() : QStringLiteral(" disabled"));
    case CanvasOp::Refresh:
        return QStringLiteral("refresh");
    }
    return {};
}
