/*
 * Stores a control's properties as an ordered list of key and value entries, found by a linear
 * case-insensitive search, and moves them to and from a JSON object of the form {"order": [...],
 * "values": {...}}. Byte arrays go out as base64 objects. On the way in, base64 and resource
 * objects both come back as byte arrays, so a bag read from a resource reference writes base64
 * when it is saved again.
 */
#include "platform/forms/property_bag.h"

#include <QFile>
#include <QJsonArray>
#include <QStringList>

namespace {

// A byte value kept in the program's compiled-in resources: {"resource": ":/res/gif/row1.gif"}.
// Only resource paths are read (a form file never reaches into the file system); a missing
// resource, or one past the cap, gives no bytes.
QByteArray resourceBytes(const QString &path)
{
    // 16 MiB; a larger resource gives no bytes and is not read at all.
    constexpr qint64 MaxResourceBytes = 16LL * 1024 * 1024;
    // The ":/" prefix is Qt's resource scheme; any other path, absolute or relative, is refused
    // before a file is opened.
    if (!path.startsWith(QStringLiteral(":/"))) {
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxResourceBytes) {
        return {};
    }
    return file.readAll();
}

} // namespace

const PropertyBag::Entry *PropertyBag::find(const QString &key) const
{
    for (const Entry &entry : m_entries) {
        // The first entry that matches without regard to case wins, so "backcolor" finds an entry
        // written as "BackColor".
        if (entry.key.compare(key, Qt::CaseInsensitive) == 0) {
            return &entry;
        }
    }
    return nullptr;
}

QVariant PropertyBag::ReadProperty(const QString &key, const QVariant &defaultValue) const
{
    const Entry *entry = find(key);
    return entry ? entry->value : defaultValue;
}

void PropertyBag::WriteProperty(const QString &key, const QVariant &value,
                                const QVariant &defaultValue)
{
    if (defaultValue.isValid() && value == defaultValue) {
        return;
    }
    // The const_cast only drops the const that find adds; the entry belongs to this non-const bag.
    // A rewrite keeps the key's first spelling and its place in the order.
    if (auto *entry = const_cast<Entry *>(find(key))) {
        entry->value = value;
        return;
    }
    m_entries.push_back({key, value});
}

bool PropertyBag::contains(const QString &key) const
{
    return find(key) != nullptr;
}

QStringList PropertyBag::keys() const
{
    QStringList result;
    for (const Entry &entry : m_entries) {
        result << entry.key;
    }
    return result;
}

QJsonObject PropertyBag::toJson() const
{
    // A JSON object has no order of its own, so the order goes alongside.
    QJsonObject values;
    QJsonArray order;
    for (const Entry &entry : m_entries) {
        order.append(entry.key);
        // Byte arrays have no JSON form of their own, so they are wrapped as {"base64": ...},
        // which fromJson turns back into bytes.
        if (entry.value.typeId() == QMetaType::QByteArray) {
            values.insert(entry.key,
                          QJsonObject{{QStringLiteral("base64"),
                                       QString::fromLatin1(entry.value.toByteArray().toBase64())}});
        } else {
            values.insert(entry.key, QJsonValue::fromVariant(entry.value));
        }
    }
    return QJsonObject{{QStringLiteral("order"), order}, {QStringLiteral("values"), values}};
}

PropertyBag PropertyBag::fromJson(const QJsonObject &object)
{
    PropertyBag bag;
    const QJsonObject values = object.value(QStringLiteral("values")).toObject();
    QStringList order;
    for (const QJsonValue &key : object.value(QStringLiteral("order")).toArray()) {
        order << key.toString();
    }
    // Keys missing from "order" follow the listed ones, in QJsonObject's sorted key order; for
    // example, order ["B"] with values {A, B, C} gives B, A, C.
    for (const QString &key : values.keys()) {
        if (!order.contains(key)) {
            order << key;
        }
    }
    for (const QString &key : order) {
        const QJsonValue value = values.value(key);
        // A key listed in "order" with no value is dropped.
        if (value.isUndefined()) {
            continue;
        }
        if (value.isObject() && value.toObject().contains(QStringLiteral("resource"))) {
            bag.m_entries.push_back(
                {key,
                 resourceBytes(value.toObject().value(QStringLiteral("resource")).toString())});
        } else if (value.isObject() && value.toObject().contains(QStringLiteral("base64"))) {
            bag.m_entries.push_back(
                {key, QByteArray::fromBase64(
                          value.toObject().value(QStringLiteral("base64")).toString().toLatin1())});
        } else {
            bag.m_entries.push_back({key, value.toVariant()});
        }
    }
    return bag;
}

bool PropertyBag::operator==(const PropertyBag &other) const
{
    if (m_entries.size() != other.m_entries.size()) {
        return false;
    }
    for (size_t i = 0; i < m_entries.size(); ++i) {
        // Keys compare with case here, and order counts: the same entries written in another order
        // are unequal.
        if (m_entries[i].key != other.m_entries[i].key ||
            m_entries[i].value != other.m_entries[i].value) {
            return false;
        }
    }
    return true;
}
