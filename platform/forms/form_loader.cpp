/*
 * Turns a JSON form description into live controls on a host widget. FormControlRegistry maps a
 * type string to a factory. FormLoader::load parses the bytes and hands the top object to a
 * Builder, which walks the nested "controls" lists depth first. For each control it makes the
 * widget through the registry, checks its name, index and extent, and records it as a single
 * control or as an element of a ControlArray, keyed by its lower-cased name in FormControls. When
 * any step fails, or a control throws ControlError, the Builder's destructor deletes every widget
 * and array it made, and the caller gets nullopt with a message.
 */
#include "platform/forms/form_loader.h"

#include "platform/control_error.h"
#include "platform/forms/frame.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/shape.h"
#include "platform/forms/text_box.h"
#include "platform/forms/timer_control.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <vector>

void FormControlRegistry::add(const QString &type, Factory factory)
{
    // A second add for the same type replaces the earlier factory; keys are compared exactly, so
    // "label" and "Label" are two different types.
    m_factories[type] = std::move(factory);
}

bool FormControlRegistry::contains(const QString &type) const
{
    return m_factories.count(type) > 0;
}

FormControlRegistry::Factory FormControlRegistry::factory(const QString &type) const
{
    const auto found = m_factories.find(type);
    // Returning an empty std::function lets callers test the result with operator bool, as
    // buildControl does, so they need not call contains first.
    return found == m_factories.end() ? Factory{} : found->second;
}

FormControlRegistry FormControlRegistry::standard()
{
    FormControlRegistry registry;
    // Each factory passes the parent it is given to the control's constructor, so a new control
    // starts out inside that widget.
    registry.add(QStringLiteral("Label"), [](QWidget *parent) { return new Label(parent); });
    registry.add(QStringLiteral("Frame"), [](QWidget *parent) { return new Frame(parent); });
    registry.add(QStringLiteral("TextBox"), [](QWidget *parent) { return new TextBox(parent); });
    registry.add(QStringLiteral("Image"), [](QWidget *parent) { return new Image(parent); });
    registry.add(QStringLiteral("Shape"), [](QWidget *parent) { return new Shape(parent); });
    registry.add(QStringLiteral("Timer"), [](QWidget *parent) { return new TimerControl(parent); });
    registry.add(QStringLiteral("ListBox"), [](QWidget *parent) { return new ListBox(parent); });
    registry.add(QStringLiteral("PictureBox"),
                 [](QWidget *parent) { return new PictureBox(parent); });
    return registry;
}

FormControl *FormControls::control(const QString &name) const
{
    // The name is lower-cased the same way buildControl stored it, so "Label1" and "LABEL1" find
    // the same entry.
    const auto found = m_controls.find(name.toLower());
    // The QPointer in the entry becomes null once the widget is destroyed elsewhere; checking it
    // keeps a stale FormControl pointer from being returned.
    if (found == m_controls.end() || !found->second.widget) {
        return nullptr;
    }
    return found->second.control;
}

ControlArray *FormControls::array(const QString &name) const
{
    const auto found = m_arrays.find(name.toLower());
    // QPointer::data gives null when the array object has been deleted, so a destroyed array reads
    // as absent.
    return found == m_arrays.end() ? nullptr : found->second.data();
}

namespace {

// Containers nest this deep at most (the program's forms use three levels).
constexpr int MaxDepth = 16;

// Accepts both shapes of "properties": an object that already has "values" is read as a full bag,
// and anything else is wrapped as {"values": object}. A missing or non-object value converts to an
// empty object, and so to an empty bag.
PropertyBag bagFrom(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    if (object.contains(QStringLiteral("values"))) {
        return PropertyBag::fromJson(object);
    }
    return PropertyBag::fromJson(QJsonObject{{QStringLiteral("values"), object}});
}

} // namespace

// One load: builds the controls and undoes everything when a control fails.
class FormLoader::Builder
{
public:
    Builder(const FormControlRegistry &registry, QWidget *host)
        : m_registry(registry)
        , m_host(host)
    {}

    // Only a failed load cleans up; after a successful one the widgets stay with their Qt parents
    // and the arrays stay in the returned FormControls.
    ~Builder()
    {
        if (m_failed) {
            // Widgets are deleted newest first, so each child goes before its container; entries
            // already nulled by an earlier deletion are null and deleting them does nothing.
            for (auto it = m_built.rbegin(); it != m_built.rend(); ++it) {
                delete it->data();
            }
            // m_controls still holds the arrays here, because takeControls is only reached after a
            // successful build.
            for (const auto &[name, array] : m_controls.m_arrays) {
                delete array.data();
            }
        }
    }

    bool build(const QJsonObject &form)
    {
        m_controls.m_formProperties = bagFrom(form.value(QStringLiteral("properties")));
        // Top-level controls take the host as parent and start at depth 0.
        return buildChildren(form.value(QStringLiteral("controls")), m_host, 0);
    }

    // Returns false so callers can write return fail(...); each call overwrites m_error, so the
    // last message is the one reported.
    bool fail(const QString &message)
    {
        m_failed = true;
        m_error = message;
        return false;
    }

    FormControls takeControls() { return std::move(m_controls); }
    const QString &error() const { return m_error; }

private:
    bool buildChildren(const QJsonValue &list, QWidget *parent, int depth)
    {
        // A missing "controls" key just means a control with no children; null or any other
        // non-array value fails.
        if (list.isUndefined()) {
            return true;
        }
        if (!list.isArray()) {
            return fail(QStringLiteral("\"controls\" is not a list"));
        }
        // The top list is depth 0 and each container adds one, so a "controls" list at depth 16
        // fails even when it is empty.
        if (depth >= MaxDepth) {
            return fail(QStringLiteral("containers nested too deep"));
        }
        // Kept aside so they can be pushed beneath their windowed siblings once every sibling
        // exists.
        std::vector<FormControl *> lightweight;
        for (const QJsonValue &entry : list.toArray()) {
            FormControl *control = buildControl(entry, parent, depth);
            if (!control) {
                // buildControl has already called fail, so the error only needs to propagate.
                return false;
            }
            if (control->isLightweight()) {
                lightweight.push_back(control);
            }
        }
        // Lowered last first, so the lightweight ones keep their order among themselves.
        for (auto it = lightweight.rbegin(); it != lightweight.rend(); ++it) {
            (*it)->widget()->lower();
        }
        return true;
    }

    FormControl *buildControl(const QJsonValue &entry, QWidget *parent, int depth)
    {
        if (!entry.isObject()) {
            fail(QStringLiteral("a control is not an object"));
            return nullptr;
        }
        const QJsonObject object = entry.toObject();
        const QString type = object.value(QStringLiteral("type")).toString();
        const QString name = object.value(QStringLiteral("name")).toString();
        // The name is the lookup key, so it is required; a missing "type" becomes an empty string
        // and then fails as unknown.
        if (name.isEmpty()) {
            fail(QStringLiteral("a control of type \"%1\" has no name").arg(type));
            return nullptr;
        }
        const FormControlRegistry::Factory factory = m_registry.factory(type);
        if (!factory) {
            fail(QStringLiteral("control \"%1\" has the unknown type \"%2\"").arg(name, type));
            return nullptr;
        }
        std::optional<int> index;
        if (object.contains(QStringLiteral("index"))) {
            const double value = object.value(QStringLiteral("index")).toDouble(-1);
            if (value < 0 || value > 32767 || value != std::floor(value)) {
                fail(QStringLiteral("control \"%1\" has a bad index").arg(name));
                return nullptr;
            }
            index = static_cast<int>(value);
        }
        // Missing coordinates stay 0. Width and height must not be negative, but left and top may
        // be. A string such as "120" fails the isDouble test.
        float extent[4] = {0, 0, 0, 0};
        const char *keys[4] = {"left", "top", "width", "height"};
        for (int i = 0; i < 4; ++i) {
            const QJsonValue value = object.value(QLatin1String(keys[i]));
            if (value.isUndefined()) {
                continue;
            }
            if (!value.isDouble() || !std::isfinite(value.toDouble()) ||
                (i >= 2 && value.toDouble() < 0)) {
                fail(QStringLiteral("control \"%1\" has a bad %2")
                         .arg(name, QLatin1String(keys[i])));
                return nullptr;
            }
            extent[i] = static_cast<float>(value.toDouble());
        }
        const QString key = name.toLower();
        // An array element may share its name only with the other elements of its array.
        const bool takenBySingle = m_controls.m_controls.count(key) > 0;
        const bool takenByArray = m_controls.m_arrays.count(key) > 0;
        // For example, a single "Cmd" followed by an element "cmd" index 0 fails through
        // takenBySingle, and an element followed by a single fails through takenByArray. Two
        // elements of one array pass here and are checked index by index below.
        if (takenBySingle || (!index && takenByArray)) {
            fail(QStringLiteral("the name \"%1\" is used twice").arg(name));
            return nullptr;
        }
        ControlArray *array = nullptr;
        if (index) {
            array = arrayFor(key, name, factory, type);
            if (!array) {
                return nullptr;
            }
            // A duplicate index is caught before any widget is made for it.
            if (array->at(*index)) {
                fail(QStringLiteral("\"%1(%2)\" is given twice").arg(name).arg(*index));
                return nullptr;
            }
        }

        // Before this point the only object created is a new array, and the destructor removes
        // that on failure.
        FormControl *control = factory(parent);
        if (!control) {
            fail(QStringLiteral("control \"%1\" could not be made").arg(name));
            return nullptr;
        }
        // The widget is recorded as soon as it exists, so cleanup covers it even if a later step
        // fails or throws.
        m_built.push_back(control->widget());
        // The name, bag and extent are all set before ReadCommonProperties and ReadProperties run.
        // A ControlError thrown by those reads unwinds to load.
        control->setName(name);
        const PropertyBag bag = bagFrom(object.value(QStringLiteral("properties")));
        control->setPropertyBag(bag);
        control->Move(extent[0], extent[1], extent[2], extent[3]);
        // "visible" is taken as true when it is absent or not a boolean.
        control->widget()->setVisible(object.value(QStringLiteral("visible")).toBool(true));
        control->ReadCommonProperties(bag);
        control->ReadProperties(bag);
        // The control is registered before its children are built, so a child that reuses its name
        // is reported as used twice.
        if (array) {
            array->add(*index, control);
        } else {
            m_controls.m_controls[key] = {control->widget(), control};
        }
        // Children are parented to this control's widget, so their left and top are measured from
        // it.
        if (!buildChildren(object.value(QStringLiteral("controls")), control->widget(),
                           depth + 1)) {
            return nullptr;
        }
        return control;
    }

    ControlArray *arrayFor(const QString &key, const QString &name,
                           const FormControlRegistry::Factory &factory, const QString &type)
    {
        const auto found = m_controls.m_arrays.find(key);
        if (found != m_controls.m_arrays.end()) {
            // Every element of an array must have the type string of its first element, which
            // m_arrayTypes keeps under the same key.
            if (m_arrayTypes[key] != type) {
                fail(QStringLiteral("control array \"%1\" mixes types").arg(name));
                return nullptr;
            }
            return found->second;
        }
        // The array is registered at once, so the destructor deletes it if this load fails later.
        auto *array = new ControlArray(name, factory, m_host);
        m_controls.m_arrays[key] = array;
        m_arrayTypes[key] = type;
        return array;
    }

    const FormControlRegistry &m_registry;
    QWidget *m_host;
    FormControls m_controls;
    std::map<QString, QString> m_arrayTypes;
    // QPointer, so widgets already destroyed along with a deleted parent are not deleted a second
    // time.
    std::vector<QPointer<QWidget>> m_built;
    QString m_error;
    bool m_failed = false;
};

FormLoader::FormLoader(FormControlRegistry registry)
    : m_registry(std::move(registry))
{}

std::optional<FormControls> FormLoader::load(const QByteArray &json, QWidget *host,
                                             QString *error) const
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // Always returns nullopt; the message is stored only when the caller passed a pointer.
    auto failWith = [error](const QString &message) {
        if (error) {
            *error = message;
        }
        return std::nullopt;
    };
    // fromJson gives a null document on a syntax error, and parseError then holds the reason.
    if (document.isNull()) {
        return failWith(QStringLiteral("not a form file: ") + parseError.errorString());
    }
    if (!document.isObject()) {
        return failWith(QStringLiteral("not a form file: no object at the top"));
    }
    Builder builder(m_registry, host);
    bool built = false;
    // A ControlError from a control is turned into a failure here, so the Builder's destructor
    // still removes everything that was built; other exceptions pass through.
    try {
        built = builder.build(document.object());
    } catch (const ControlError &problem) {
        builder.fail(
            QStringLiteral("a control refused its settings (error %1)").arg(problem.number()));
    }
    if (!built) {
        return failWith(builder.error());
    }
    // The Builder is destroyed after the result is moved out; m_failed is false, so it deletes
    // nothing.
    return builder.takeControls();
}

std::optional<FormControls> FormLoader::loadFile(const QString &path, QWidget *host,
                                                 QString *error) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) {
            *error = QStringLiteral("cannot read the form file ") + path;
        }
        return std::nullopt;
    }
    return load(file.readAll(), host, error);
}
