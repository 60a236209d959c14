#include "platform/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

QString formatGeneral(double value, int significantDigits)
{
    if (std::isnan(value)) {
        return QStringLiteral("NaN");
    }
    if (std::isinf(value)) {
        return value < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
    }
    if (value == 0.0) {
        return QStringLiteral("0");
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
