#pragma once

#include <QJsonObject>
#include <QString>
#include <QVariant>

#include <vector>

// The settings a host form keeps for one of its controls: named keys, looked up without regard
// to case, kept in the order they were first written (controls write them in a fixed order).
//
// WriteProperty stores a key only when the value differs from its default; a write equal to
// the default leaves an earlier write of that key in place. ReadProperty returns the stored
// value, or the default when the key is missing.
class PropertyBag
{
public:
    QVariant ReadProperty(const QString &key, const QVariant &defaultValue = {}) const;
    void WriteProperty(const QString &key, const QVariant &value,
                       const QVariant &defaultValue = {});

    bool contains(const QString &key) const;
    // The stored keys in the order they were first written.
    QStringList keys() const;
    bool isEmpty() const { return m_entries.empty(); }
    void clear() { m_entries.clear(); }

    // Form files keep a bag as a JSON object; byte arrays are stored as {"base64": "..."}, or
    // read from a compiled-in resource as {"resource": ":/res/..."}.
    QJsonObject toJson() const;
    static PropertyBag fromJson(const QJsonObject &object);

    bool operator==(const PropertyBag &other) const;

private:
    struct Entry
    {
        QString key;
        QVariant value;
    };
    const Entry *find(const QString &key) const;

    std::vector<Entry> m_entries;
};
