#pragma once

#include <QString>
#include <QStringView>

// Number <-> text in the language runtime's general form, independent of the user's locale:
// the decimal point is always ".", so stored files read back the same everywhere.

// Shortest text of `value` with at most `significantDigits` significant digits: no trailing
// zeros, no leading "+", "0." before a fraction; scientific form ("1E-05", "1.5E+20") when the
// decimal exponent is below -4 or not below `significantDigits`.
QString formatGeneral(double value, int significantDigits);

// A single-precision value: 7 significant digits (0.34567f gives "0.34567").
QString formatSingle(float value);

// A double-precision value: 15 significant digits.
QString formatDouble(double value);

// The longest leading number of `text` (blanks skipped, optional sign, digits, one ".", an
// optional exponent "E"/"e" with digits); 0 when there is none. Only "." is a decimal point.
double Val(QStringView text);
