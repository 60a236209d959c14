/*
 * Reads text as a 16- or 32-bit whole number. wholeNumber turns the text into a rounded double,
 * taking hexadecimal or octal after "&H" or "&O" and a C-locale decimal otherwise. convert then
 * checks that double against the target type's range before casting. A text that holds no number
 * fails with type mismatch before any range is looked at, so overflow is raised only for a number
 * that was read.
 */
#include "platform/forms/text_to_number.h"

#include "platform/control_error.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace {

constexpr int TypeMismatch = 13;
constexpr int Overflow = 6;

// The number `text` holds, rounded to a whole number; throws 13 when it holds none.
double wholeNumber(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(QLatin1String("&H"), Qt::CaseInsensitive) ||
        trimmed.startsWith(QLatin1String("&O"), Qt::CaseInsensitive)) {
        const int base = trimmed.at(1).toUpper() == QLatin1Char('H') ? 16 : 8;
        bool ok = false;
        const qulonglong value = trimmed.mid(2).toULongLong(&ok, base);
        // A bare "&H" or "&O" has nothing after the prefix and counts as no number.
        if (!ok || trimmed.size() < 3) {
            throw ControlError(TypeMismatch, QStringLiteral("Type mismatch"));
        }
        // The digits are read unsigned, so "&HFFFF" gives 65535, which textToInteger16 then finds
        // beyond 32767.
        return static_cast<double>(value);
    }
    bool ok = false;
    const double value = QLocale::c().toDouble(trimmed, &ok);
    // The C locale reads "inf" and "nan" too; the runtime knows no such numbers.
    if (!ok || !std::isfinite(value)) {
        throw ControlError(TypeMismatch, QStringLiteral("Type mismatch"));
    }
    // Rounds to nearest with halves to even under the default rounding mode: 2.5 gives 2 and 3.5
    // gives 4.
    return std::nearbyint(value);
}

template<class Integer>
Integer convert(const QString &text)
{
    const double value = wholeNumber(text);
    // The range is checked on the double, because casting an out-of-range double to an integer is
    // undefined. For example, "40000" gives 40000, which is above 32767 and so overflows qint16.
    if (value < static_cast<double>(std::numeric_limits<Integer>::min()) ||
        value > static_cast<double>(std::numeric_limits<Integer>::max())) {
        throw ControlError(Overflow, QStringLiteral("Overflow"));
    }
    return static_cast<Integer>(value);
}

} // namespace

qint16 textToInteger16(const QString &text)
{
    return convert<qint16>(text);
}

qint32 textToInteger32(const QString &text)
{
    return convert<qint32>(text);
}
