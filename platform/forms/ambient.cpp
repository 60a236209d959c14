#include "platform/forms/ambient.h"

#include <QVariant>
#include <QWidget>

namespace {
constexpr char DesignModeProperty[] = "tavvikDesignMode";
}

bool isUserMode(const QWidget *control)
{
    for (const QWidget *w = control; w; w = w->parentWidget()) {
        const QVariant flag = w->property(DesignModeProperty);
        if (flag.isValid()) {
            return !flag.toBool();
        }
    }
    return true;
}

void setDesignMode(QWidget *host, bool designMode)
{
    host->setProperty(DesignModeProperty, designMode);
}
