#pragma once

#include <QString>
#include <QtGlobal>

// The runtime's conversion of text assigned to a whole-number property (a designer's text box
// put into a count or an index): blanks around the number are ignored; a decimal number may
// carry a sign, a fraction (rounded to the nearest whole number, halves to even) and an
// exponent; "&H" and "&O" introduce hexadecimal and octal numbers. Only "." is a decimal point.
//
// Text that is no number throws ControlError(13) (type mismatch); a number beyond the 16-bit
// (or 32-bit) range throws ControlError(6) (overflow).
qint16 textToInteger16(const QString &text);
qint32 textToInteger32(const QString &text);
