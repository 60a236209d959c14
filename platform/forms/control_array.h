#pragma once

#include "platform/forms/form_control.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <vector>

// The elements of one control array, by Index (0 to 32767, gaps allowed). Handlers attached
// with onEvent receive the Index of the element that raised the event first, and they are
// attached to elements loaded later too.
class ControlArray : public QObject
{
    Q_OBJECT
public:
    // Makes a new element of the array's type on `parent`.
    using Factory = std::function<FormControl *(QWidget *parent)>;

    explicit ControlArray(QString name, Factory factory = {}, QObject *parent = nullptr);

    const QString &name() const { return m_name; }

    // The element at `index`, or null when there is none.
    FormControl *at(int index) const;
    template<class T>
    T *item(int index) const
    {
        FormControl *control = at(index);
        return control ? dynamic_cast<T *>(control) : nullptr;
    }
    // The lowest and highest Index and the number of elements; LBound and UBound are 0 and -1
    // for an empty array.
    int LBound() const;
    int UBound() const;
    int Count() const;
    std::vector<int> indexes() const;

    // Adds an element made elsewhere (the form loader's design-time elements). Returns false,
    // adding nothing, when the index is out of range or taken.
    bool add(int index, FormControl *control);

    // Creates element `index` beside the lowest element, with that element's settings and size
    // and Visible False. Throws ControlError(360) when the index is taken, 340 when it is out of
    // range, and 340 as well when the array has no element to copy or no factory.
    FormControl *Load(int index);
    // Removes an element loaded with Load. Throws ControlError(340) when there is none and
    // 362 for an element that came from the form file.
    void Unload(int index);

    // Connects `signal` of every element, present and future, to `handler(Index, args...)`.
    template<class Control, class... Args, class Handler>
    void onEvent(void (Control::*signal)(Args...), Handler handler)
    {
        Connector connect = [this, signal, handler](int index, FormControl *element) {
            auto *control = dynamic_cast<Control *>(element);
            if (!control) {
                return;
            }
            QObject::connect(control, signal, this,
                             [handler, index](Args... args) { handler(index, args...); });
        };
        for (const auto &[index, element] : m_elements) {
            if (FormControl *control = live(element)) {
                connect(index, control);
            }
        }
        m_connectors.push_back(std::move(connect));
    }

private:
    using Connector = std::function<void(int, FormControl *)>;
    struct Element
    {
        QPointer<QWidget> widget;
        FormControl *control = nullptr;
        bool loadedAtRunTime = false;
    };
    static FormControl *live(const Element &element);
    void insert(int index, FormControl *control, bool loadedAtRunTime);

    QString m_name;
    Factory m_factory;
    std::map<int, Element> m_elements;
    std::vector<Connector> m_connectors;
};
