#pragma once

#include <QString>

#include <variant>

// What a host may hand to AddItem, InsertItem and ModifyItem as an item's text: a text or a
// number. Numbers keep the precision they came with, so a single is written from its single
// value (0.34567f stays "0.34567") and never widened to a double first.
using ListItemValue = std::variant<QString, int, float, double>;

// The stored text of `value`: a text as it is, an integer in decimal, a single with 7 and a
// double with 15 significant digits in the general form, always with "." as decimal point.
QString itemValueText(const ListItemValue &value);

// True for the numbers equal to 0 (ModifyItem leaves the text alone for them); a text is never
// a number, so "0" is not.
bool isNumericZero(const ListItemValue &value);
