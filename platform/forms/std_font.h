#pragma once

#include <QFont>
#include <QObject>
#include <QString>

// The runtime's standard font object: a face name, a size in points and style flags that a
// control hands out and follows. Each change of one of its properties emits FontChanged with
// the property's name, so a control that returned the object re-fonts itself when its host
// sets, for example, Size on it.
class StdFont : public QObject
{
    Q_OBJECT

public:
    explicit StdFont(QObject *parent = nullptr);

    QString Name() const { return m_name; }
    void setName(const QString &name);
    double Size() const { return m_size; }
    // Sizes below 1 point or above 2048 are out of range and change nothing.
    void setSize(double size);
    bool Bold() const { return m_bold; }
    void setBold(bool bold);
    bool Italic() const { return m_italic; }
    void setItalic(bool italic);
    bool Underline() const { return m_underline; }
    void setUnderline(bool underline);
    bool Strikethrough() const { return m_strikethrough; }
    void setStrikethrough(bool strikethrough);
    int Charset() const { return m_charset; }
    void setCharset(int charset);

    // Copies every property of `other`, one FontChanged per property that changed.
    void assign(const StdFont &other);

    // The font for a surface of `dotsPerInch` logical resolution: its character height in
    // pixels is the size rounded to whole points (halves to even) times dpi / 72, rounded.
    QFont toQFont(int dotsPerInch = 96) const;

signals:
    void FontChanged(const QString &PropertyName);

private:
    QString m_name = QStringLiteral("MS Sans Serif");
    double m_size = 8.25;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    bool m_strikethrough = false;
    int m_charset = 0;
};
