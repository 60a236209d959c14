/*
 * Holds a font's face, point size and style flags. Each setter stores a new value and emits
 * FontChanged with the property's name, and does nothing when the value equals the current one.
 * toQFont turns the stored values into a QFont for a given resolution.
 */
#include "platform/forms/std_font.h"

#include "platform/fonts.h"
#include "platform/twips.h"

StdFont::StdFont(QObject *parent)
    : QObject(parent)
{}

void StdFont::setName(const QString &name)
{
    if (name == m_name) {
        return;
    }
    m_name = name;
    emit FontChanged(QStringLiteral("Name"));
}

void StdFont::setSize(double size)
{
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    if (!(size >= 1.0 && size <= 2048.0) || size == m_size) {
        return;
    }
    m_size = size;
    emit FontChanged(QStringLiteral("Size"));
}

void StdFont::setBold(bool bold)
{
    if (bold == m_bold) {
        return;
    }
    m_bold = bold;
    emit FontChanged(QStringLiteral("Bold"));
}

void StdFont::setItalic(bool italic)
{
    if (italic == m_italic) {
        return;
    }
    m_italic = italic;
    emit FontChanged(QStringLiteral("Italic"));
}

void StdFont::setUnderline(bool underline)
{
    if (underline == m_underline) {
        return;
    }
    m_underline = underline;
    emit FontChanged(QStringLiteral("Underline"));
}

void StdFont::setStrikethrough(bool strikethrough)
{
    if (strikethrough == m_strikethrough) {
        return;
    }
    m_strikethrough = strikethrough;
    emit FontChanged(QStringLiteral("Strikethrough"));
}

void StdFont::setCharset(int charset)
{
    if (charset == m_charset) {
        return;
    }
    m_charset = charset;
    emit FontChanged(QStringLiteral("Charset"));
}

void StdFont::assign(const StdFont &other)
{
    setName(other.m_name);
    setSize(other.m_size);
    setBold(other.m_bold);
    setItalic(other.m_italic);
    setUnderline(other.m_underline);
    setStrikethrough(other.m_strikethrough);
    setCharset(other.m_charset);
}

QFont StdFont::toQFont(int dotsPerInch) const
{
    const int points = roundEven(m_size);
    // Example: 8.25 points at 96 dpi rounds to 8 points, then 8 × 96 / 72 = 10.67 rounds to 11
    // pixels.
    const int pixels = roundEven(points * static_cast<double>(dotsPerInch) / 72.0);
    // The height goes to fontFromHeight negated and never below 1 pixel; bold maps to weight 700,
    // otherwise 400.
    QFont font =
        fontFromHeight(m_name, -std::max(1, pixels), m_bold ? 700 : 400, m_italic, m_underline);
    font.setStrikeOut(m_strikethrough);
    return font;
}
