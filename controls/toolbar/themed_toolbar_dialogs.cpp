// The toolbar's common dialogs (colour, open file, font), through the platform's dialogs.
#include "controls/toolbar/themed_toolbar.h"

#include "common/program_state.h"
#include "platform/dialogs/dialogs.h"
#include "platform/fonts.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace {

// "description NUL pattern NUL ..." as Qt filter texts "description (pattern)".
QStringList qtFilters(const QString &filter)
{
    const QStringList parts = filter.split(QChar(0));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty() && parts[i + 1].isEmpty()) {
            break;
        }
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString shown = QLatin1Char('(') + patterns + QLatin1Char(')');
        // A description that already shows its patterns is used as it is.
        filters << (parts[i].contains(shown) ? parts[i] : parts[i] + QLatin1Char(' ') + shown);
    }
    return filters;
}

double pointSizeOf(const QFont &font)
{
    return font.pixelSize() > 0 ? font.pixelSize() * 72.0 / 96.0 : font.pointSizeF();
}

} // namespace

qint64 ThemedToolbar::ShowColor(QWidget *hWndParent, OleColor DefColor)
{
    Q_UNUSED(DefColor); // the dialog opens without a preselected colour
    ColorDialogRequest request;
    request.owner = hWndParent;
    for (const OleColor color : m_customColors) {
        request.customColors << toQColor(color);
    }
    const std::optional<QColor> chosen = dialogs().color(request);
    if (!chosen) {
        return -1;
    }
    const QList<QColor> custom = dialogs().customColors();
    for (int i = 0; i < std::min<int>(custom.size(), int(m_customColors.size())); ++i) {
        m_customColors[i] = fromQColor(custom[i]);
    }
    return fromQColor(*chosen);
}

QString ThemedToolbar::ShowOpen(const QString &mFilter, int mFlags, const QString &mInitDir,
                                const QString &mTitle)
{
    Q_UNUSED(mFlags); // read-only boxes are hidden and the file must exist in an open dialog
    FileDialogRequest request;
    request.mode = FileDialogMode::Open;
    request.fileMustExist = true;
    request.startFolder = mInitDir;
    if (request.startFolder.isEmpty()) {
        request.startFolder = App_Path.isEmpty()
                                  ? QCoreApplication::applicationDirPath() + QLatin1Char('/')
                                  : App_Path;
    }
    const QString filter = mFilter.isEmpty() ? QStringLiteral("All Files (*.*)") + QChar(0) +
                                                   QStringLiteral("*.*") + QChar(0)
                                             : mFilter;
    request.filters = qtFilters(filter);
    request.title = mTitle.isEmpty() ? QGuiApplication::applicationDisplayName() : mTitle;
    const std::optional<QString> path = dialogs().file(request);
    if (!path) {
        return {};
    }
    return path->section(QChar(0), 0, 0);
}

bool ThemedToolbar::ShowFont(QFont &MyFont)
{
    // Only the name and the size go into the dialog.
    FontDialogRequest request;
    QFont initial(MyFont.family());
    initial.setPointSizeF(std::max(1.0, pointSizeOf(MyFont)));
    request.initial = initial;
    const std::optional<QFont> chosen = dialogs().font(request);
    if (!chosen) {
        return false;
    }
    // The dialog answers in tenths of a point, within its 8 to 72 points.
    const double size = std::clamp(std::round(pointSizeOf(*chosen) * 10.0) / 10.0, 8.0, 72.0);
    QFont font = fontFromPoints(chosen->family(), size);
    // Heavier than bold (800, 900) is bold too.
    font.setBold(chosen->weight() >= QFont::Bold);
    font.setItalic(chosen->italic());
    font.setUnderline(chosen->underline());
    font.setStrikeOut(chosen->strikeOut());
    MyFont = font;
    return true;
}
