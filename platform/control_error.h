#pragma once

#include <QString>

#include <stdexcept>

// The numbered run-time error a control raises to its caller for a bad argument (380 invalid
// property value, 381 invalid property array index, 9 subscript out of range, 6 overflow,
// 481 invalid picture, ...). It is the control's contract with its caller; nothing throws it out
// of an event handler or a slot.
class ControlError : public std::runtime_error
{
public:
    explicit ControlError(int number, QString description = {}, QString source = {})
        : std::runtime_error("run-time error " + std::to_string(number))
        , m_number(number)
        , m_description(std::move(description))
        , m_source(std::move(source))
    {}

    int number() const { return m_number; }
    const QString &description() const { return m_description; }
    const QString &source() const { return m_source; }

private:
    int m_number;
    QString m_description;
    QString m_source;
};
