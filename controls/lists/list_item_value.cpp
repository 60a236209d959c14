/*
 * Turns the text or number a host passes for a list item into stored text, and tells whether that
 * value is a numeric zero. Both functions use std::visit with a local visitor, so each alternative
 * gets its own overload and none is converted to another first.
 */
#include "controls/lists/list_item_value.h"

#include "platform/number_text.h"

QString itemValueText(const ListItemValue &value)
{
    struct Visitor
    {
        QString operator()(const QString &text) const { return text; }
        QString operator()(int number) const { return QString::number(number); }
        QString operator()(float number) const { return formatSingle(number); }
        QString operator()(double number) const { return formatDouble(number); }
    };
    return std::visit(Visitor{}, value);
}

bool isNumericZero(const ListItemValue &value)
{
    struct Visitor
    {
        bool operator()(const QString &) const { return false; }
        bool operator()(int number) const { return number == 0; }
        bool operator()(float number) const { return number == 0.0f; }
        bool operator()(double number) const { return number == 0.0; }
    };
    return std::visit(Visitor{}, value);
}
