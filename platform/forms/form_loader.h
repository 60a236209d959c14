#pragma once

#include "platform/forms/control_array.h"
#include "platform/forms/form_control.h"
#include "platform/forms/property_bag.h"

#include <QByteArray>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <optional>

// The control types a form file may name, each with the function that makes one.
class FormControlRegistry
{
public:
    using Factory = std::function<FormControl *(QWidget *parent)>;

    // Adds or replaces the type `type` (names are compared exactly).
    void add(const QString &type, Factory factory);
    bool contains(const QString &type) const;
    // The factory of `type`, or an empty function when it is unknown.
    Factory factory(const QString &type) const;

    // Label, Frame, TextBox, Image, Shape, Timer, ListBox and PictureBox.
    static FormControlRegistry standard();

private:
    std::map<QString, Factory> m_factories;
};

// The controls one form file placed on its host, found by name (not case-sensitive).
class FormControls
{
public:
    // The single control `name`; null when there is none or `name` is a control array.
    FormControl *control(const QString &name) const;
    template<class T>
    T *control(const QString &name) const
    {
        FormControl *found = control(name);
        return found ? dynamic_cast<T *>(found) : nullptr;
    }
    // The control array `name`, or null.
    ControlArray *array(const QString &name) const;
    // The form's own settings.
    const PropertyBag &formProperties() const { return m_formProperties; }

private:
    friend class FormLoader;
    struct Single
    {
        QPointer<QWidget> widget;
        FormControl *control = nullptr;
    };
    std::map<QString, Single> m_controls;               // by lower-case name
    std::map<QString, QPointer<ControlArray>> m_arrays; // by lower-case name
    PropertyBag m_formProperties;
};

// Reads a form file and builds its controls on a host widget.
//
// A form file is a JSON object: {"properties": {...}, "controls": [control, ...]}, where a
// control is {"type": "Label", "name": "Label1", "index": 0, "left": 120, "top": 240,
// "width": 1815, "height": 255, "visible": true, "properties": {...}, "controls": [...]}.
// Positions and sizes are twips from the container's top-left corner; "index" makes the
// control an element of the control array of that name; "visible" defaults to true;
// "controls" holds the controls inside a container. "properties" is the control's own
// settings: a plain object of values, or a bag as PropertyBag::toJson writes it (a byte array
// as {"base64": "..."}).
//
// Each control is made by its type's factory, named, placed, given its property bag, then
// reads its common settings and its own (ReadProperties). The controls of a container are
// stacked in file order, lightweight ones beneath all windowed ones.
class FormLoader
{
public:
    explicit FormLoader(FormControlRegistry registry = FormControlRegistry::standard());

    // The controls built on `host`, or nullopt with `error` set. A file that fails leaves
    // nothing on the host: what was built is removed again.
    std::optional<FormControls> load(const QByteArray &json, QWidget *host,
                                     QString *error = nullptr) const;
    // The same from a file or resource path (":/res/forms/...").
    std::optional<FormControls> loadFile(const QString &path, QWidget *host,
                                         QString *error = nullptr) const;

private:
    class Builder;
    FormControlRegistry m_registry;
};
