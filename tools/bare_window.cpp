// The reference for scripts/measure_startup.sh and scripts/measure_idle.sh: a bare Qt window
// with the main window's title and size, centred the same way, and nothing in it.
#include <QApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Tavvik Reaction Times"));
    window.resize(785, 617);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        window.move(screen->geometry().center() - window.rect().center());
    }
    window.show();
    return app.exec();
}
