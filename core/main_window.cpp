#include "core/main_window.h"

#include "common/drawing.h"
#include "common/program_state.h"

#include <QFile>
#include <QIcon>
#include <QPainter>

namespace {

QIcon programIcon()
{
    QIcon icon;
    for (const QString &name :
         {QStringLiteral(":/res/icons/app32.png"), QStringLiteral(":/res/icons/app16.png")}) {
        if (QFile::exists(name)) {
            icon.addFile(name);
        }
    }
    return icon;
}

} // namespace

MainFrm::MainFrm(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(Program_Title);
    const QIcon icon = programIcon();
    if (!icon.isNull()) {
        setWindowIcon(icon);
    }
    // The gradient covers every pixel, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(DesignClientSize);
}

MainFrm::~MainFrm()
{
    if (Main_Form == this) {
        Main_Form = nullptr;
    }
}

void MainFrm::Form_Paint()
{
    // The ramp runs to the window's outer height, not the client height, as the original's
    // did: the bottom of the client area stays a shade lighter than the end colour.
    const int outerHeight = std::max(frameGeometry().height(), height());
    QImage image(size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    Gradient_Fill_Rect(image, 0, 0, width(), outerHeight, rgbColor(255, 255, 255),
                       rgbColor(50, 50, 50), true);
    m_background = std::move(image);
    update();
}

void MainFrm::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.drawImage(0, 0, m_background);
}

void MainFrm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Paint();
}

void MainFrm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The frame's size is known only once the window is on screen.
    Form_Paint();
}
