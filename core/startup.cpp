#include "core/startup.h"

#include <QApplication>
#include <QWidget>

int Main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Tavvik Reaction Times"));
    window.show();
    return app.exec();
}
