#include "platform/forms/ambient.h"

#include <QVariant>
#include <QWidget>

namespace {
constexpr char DesignModeProperty[] = "tavvikDesignMode";
}

bool isUserMode(const QWidget *control)
{
    // The flag is only ever a dynamic property: looking among those alone spares a search
    // through every property that each widget class declares (this runs on every frame shown).
    for (const QWidget *w = control; w; w = w->parentWidget()) {
        if (w->dynamicPropertyNames().contains(DesignModeProperty)) {
            return !w->property(DesignModeProperty).toBool();
        }
    }
    return true;
}

void setDesignMode(QWidget *host, bool designMode)
{
    host->setProperty(DesignModeProperty, designMode);
}
