#include "platform/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// The common case of whole numbers, halves and quarters (data values, ranks and their
// differences) without the round trip through scientific text: such a value with at most
// `significantDigits` digits (its fraction counted) is exact in that many digits, so its plain
// text is what the general form gives. Nothing for any other value.
std::optional<QString> quarterText(double value, int significantDigits)
{
    const double quarters = std::abs(value) * 4.0; // exact: a power of two
    if (!(quarters < 1e16) || quarters != std::trunc(quarters)) {
        return std::nullopt;
    }
    const auto whole = static_cast<long long>(quarters) / 4;
    const auto fraction = static_cast<int>(static_cast<long long>(quarters) % 4);
    static constexpr int fractionDigits[] = {0, 2, 1, 2};
    long long limit = 1; // 10 to the power of the digits left for the whole part
    for (int i = fractionDigits[fraction]; i < significantDigits; ++i) {
        limit *= 10;
    }
    if (whole >= limit) {
        return std::nullopt;
    }
    char buffer[32];
    char *end = buffer;
    if (value < 0) {
        *end++ = '-';
    }
    end = std::to_chars(end, buffer + 24, whole).ptr;
    static constexpr const char *fractions[] = {"", ".25", ".5", ".75"};
    for (const char *c = fractions[fraction]; *c != '\0'; ++c) {
        *end++ = *c;
    }
    return QString::fromLatin1(buffer, end - buffer);
}

} // namespace

QString formatGeneral(double value, int significantDigits)
{
    if (value == 0.0) {
        return QStringLiteral("0");
    }
    if (significantDigits >= 3 && significantDigits <= 15) {
        if (std::optional<QString> text = quarterText(value, significantDigits)) {
            return *std::move(text);
        }
    }
    if (std::isnan(value)) {
        return QStringLiteral("NaN");
    }
    if (std::isinf(value)) {
        return value < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
    }
    // Round to the wanted significant digits first; the exponent of the rounded value decides
    // between the fixed and the scientific form (9.9999999 rounds up to 10).
    // std::to_chars ignores the C locale (QCoreApplication adopts the user's locale on Unix,
    // which would put a decimal comma into stored files through printf).
    char buffer[64];
    const auto converted = std::to_chars(buffer, buffer + sizeof buffer, value,
                                         std::chars_format::scientific, significantDigits - 1);
    std::string text(buffer, converted.ptr);
    const auto ePos = text.find('e');
    const int exponent = std::atoi(text.c_str() + ePos + 1);
    std::string mantissa = text.substr(0, ePos);
    const bool negative = mantissa.front() == '-';
    if (negative) {
        mantissa.erase(0, 1);
    }
    std::string digits;
    for (char c : mantissa) {
        if (c != '.') {
            digits += c;
        }
    }
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }

    std::string result;
    if (exponent < -4 || exponent >= significantDigits) {
        result = digits.substr(0, 1);
        if (digits.size() > 1) {
            result += '.' + digits.substr(1);
        }
        const int magnitude = std::abs(exponent);
        result += exponent < 0 ? "E-" : "E+";
        if (magnitude < 10) {
            result += '0';
        }
        result += std::to_string(magnitude);
    } else if (exponent < 0) {
        result = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else {
        const auto intDigits = static_cast<size_t>(exponent + 1);
        if (digits.size() <= intDigits) {
            result = digits + std::string(intDigits - digits.size(), '0');
        } else {
            result = digits.substr(0, intDigits) + '.' + digits.substr(intDigits);
        }
    }
    if (negative) {
        result.insert(0, 1, '-');
    }
    return QString::fromLatin1(result.c_str());
}

QString formatSingle(float value)
{
    return formatGeneral(static_cast<double>(value), 7);
}

QString formatDouble(double value)
{
    return formatGeneral(value, 15);
}

double Val(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto isDigit = [&](qsizetype k) { return k < n && text[k] >= u'0' && text[k] <= u'9'; };
    while (i < n && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r')) {
        ++i;
    }
    std::string number;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        number += static_cast<char>(text[i].unicode());
        ++i;
    }
    bool anyDigit = false;
    while (isDigit(i)) {
        number += static_cast<char>(text[i++].unicode());
        anyDigit = true;
    }
    if (i < n && text[i] == u'.') {
        number += '.';
        ++i;
        while (isDigit(i)) {
            number += static_cast<char>(text[i++].unicode());
            anyDigit = true;
        }
    }
    if (!anyDigit) {
        return 0.0;
    }
    if (i < n && (text[i] == u'E' || text[i] == u'e')) {
        qsizetype j = i + 1;
        std::string exponent = "e";
        if (j < n && (text[j] == u'+' || text[j] == u'-')) {
            exponent += static_cast<char>(text[j++].unicode());
        }
        if (isDigit(j)) {
            while (isDigit(j)) {
                exponent += static_cast<char>(text[j++].unicode());
            }
            number += exponent;
        }
    }
    double value = 0.0;
    std::from_chars(number.data() + (number.front() == '+' ? 1 : 0), number.data() + number.size(),
                    value);
    return value;
}
