#pragma once

#include "controls/toolbar/themed_toolbar.h"

#include <QImage>
#include <QPainter>

// What the toolbar tests share: the main window's nine entries and small pictures.

// A w x h bitmap of `background` with a `foreground` square inset by a quarter on each side.
inline Picture squareBitmap(int size, QColor background, QColor foreground)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    painter.fillRect(size / 4, size / 4, size / 2, size / 2, foreground);
    painter.end();
    return Picture::bitmap(image);
}

// The main window's toolbar: Open, Clear, Save, a separator, Record, a separator, Averages,
// Groups, Compare; 32-pixel icons keyed on pure green, the view buttons as check buttons.
inline void addMainWindowEntries(ThemedToolbar &toolbar)
{
    const QColor green(0, 255, 0);
    const QColor tiles[] = {Qt::darkBlue,   Qt::darkRed, Qt::darkCyan, Qt::darkMagenta,
                            Qt::darkYellow, Qt::blue,    Qt::red};
    struct Entry
    {
        const char *key;
        const char *tip;
        int style;
    };
    const Entry buttons[] = {{"Open", "Open Data File.", -1},
                             {"Clear", "New Data File (clear data)", -1},
                             {"Save", "Save Data File", -1},
                             {nullptr, nullptr, 0},
                             {"Record", "Record Tavvik reaction times", 1},
                             {nullptr, nullptr, 0},
                             {"Averages", "Averages and Ranges", 1},
                             {"Groups", "Grouped Data", 1},
                             {"Compare", "Compare visual and audio", 1}};
    int tile = 0;
    for (const Entry &entry : buttons) {
        if (!entry.key) {
            toolbar.AddButton(1);
            continue;
        }
        toolbar.AddButton(0, QString(), QString::fromLatin1(entry.key),
                          squareBitmap(32, green, tiles[tile++]), 32, 0,
                          QString::fromLatin1(entry.tip), DefaultButtonForeColor, std::nullopt,
                          entry.style, 0, true, rgbColor(0, 255, 0));
    }
}

// Text measured as 6 pixels per character and 13 high, whatever the font.
inline TextMeasure fixedMeasure()
{
    return [](const QString &text, const QFont &) { return QSizeF(6.0 * text.size(), 13.0); };
}
