// Draws every picture of the program (animals, scene, messages, formulas, icons, control
// pictures) and writes them below the resources folder, plus a contact sheet to judge them by.
//
//     make_pictures <resources folder> <contact sheet .png>

#include "pictures/animals.h"
#include "pictures/contact_sheet.h"
#include "pictures/icons.h"
#include "pictures/scene.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

using namespace pictures;

namespace {

void writeCheckPictures(Writer &writer)
{
    const char *looks[] = {"idle", "mouseover", "pushed", "disabled"};
    const char *values[] = {"unchecked", "checked", "greyed"};
    for (int look = 0; look < 4; ++look) {
        for (int value = 0; value < 3; ++value) {
            writer.image(QStringLiteral("pictures/check/%1_%2.png")
                             .arg(QLatin1String(looks[look]), QLatin1String(values[value])),
                         checkPicture(look, value), "PNG");
        }
    }
}

// The panels as the program lays them out at full width (816 pixels): five animals centred
// edge to edge at y 35 with the message beside the first, and the audio panel with the
// listener (shown at 96 x 343), the walker on its way and the listener's message.
void addScenePreviews(const Writer &writer, ContactSheet &sheet)
{
    const QImage background =
        writer.written(QStringLiteral("pictures/panel_background.png")).front();
    const auto row1 = writer.written(QStringLiteral("gif/row1.gif"));
    const auto row2 = writer.written(QStringLiteral("gif/row2.gif"));
    const auto listener = writer.written(QStringLiteral("gif/listener.gif"));
    const auto walker = writer.written(QStringLiteral("gif/walker.gif"));
    const auto messageRecord = writer.written(QStringLiteral("gif/message_record.gif"));
    const auto messageAudio = writer.written(QStringLiteral("gif/message_audio.gif"));
    if (row1.size() < 4 || row2.size() < 4 || listener.size() < 3 || walker.size() < 14 ||
        messageRecord.empty() || messageAudio.empty()) {
        return;
    }
    const auto panel = [&background] {
        QImage image(816, 532, QImage::Format_RGB32);
        image.fill(QColor(224, 224, 224));
        QPainter p(&image);
        p.drawImage(0, 0, background);
        return image;
    };

    QImage recording = panel();
    {
        QPainter p(&recording);
        const QImage animals[] = {row1[0], row2[1], row1[2], row2[3], row2[0]};
        const int left0 = (816 - 90 * 5) / 2;
        for (int i = 0; i < 5; ++i) {
            p.drawImage(left0 + 90 * i, 35, animals[i]);
        }
        p.drawImage(left0 + 45, 0, messageRecord[0]);
    }
    sheet.add(QStringLiteral("preview: recording panel (rest, twitch, stimulus, reaction, rest)"),
              {recording});

    QImage audio = panel();
    {
        QPainter p(&audio);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        const int listenerLeft = (816 - 96) / 2;
        p.drawImage(QRect(listenerLeft, 31, 96, 343), listener[1]);
        p.drawImage(560, 193, walker[2]);
        p.drawImage(40, 193, walker[10]);
        p.drawImage(listenerLeft + 48, -3, messageAudio[0]);
    }
    sheet.add(QStringLiteral("preview: audio panel (listener, walker walking and waving)"),
              {audio});
}

} // namespace

int main(int argc, char **argv)
{
    // No window is ever shown; text and painting only need the offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_pictures <resources folder> <contact sheet .png>\n");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    ContactSheet sheet;
    Writer writer(root, sheet);

    writer.gif(QStringLiteral("gif/row1.gif"), rowAnimal(sandyTavvik(), sandyStartled()), 1);
    writer.gif(QStringLiteral("gif/row2.gif"), rowAnimal(tealTavvik(), tealStartled()), 1);
    writer.gif(QStringLiteral("gif/listener.gif"), listenerAnimal(), 1);
    writer.gif(QStringLiteral("gif/walker.gif"), walkerAnimal(), 1);
    writer.image(QStringLiteral("pictures/panel_background.png"), panelBackground(), "PNG");
    writer.gif(
        QStringLiteral("gif/message_record.gif"),
        {{speechBubble(225, 178, QStringLiteral("Press Start, then click the Tavvik that moves!")),
          0}},
        1);
    writer.gif(
        QStringLiteral("gif/message_audio.gif"),
        {{speechBubble(218, 183,
                       QStringLiteral("Press Start, then click me as soon as you hear the sound!")),
          0}},
        1);
    writer.image(QStringLiteral("pictures/sum_d2.png"), sumOfSquaresPicture(), "PNG");
    writer.image(QStringLiteral("pictures/spearman_formula.png"), spearmanFormulaPicture(), "PNG");
    writer.image(QStringLiteral("bitmaps/toolbar.bmp"), toolbarStrip(), "BMP");
    writer.image(QStringLiteral("icons/app32.png"), appIcon(32), "PNG");
    writer.image(QStringLiteral("icons/app16.png"), appIcon(16), "PNG");
    // The icon theme's larger sizes (16 and 32 are the window's), installed with the program
    // and not compiled in.
    for (const int size : {48, 64, 128, 256}) {
        writer.image(QStringLiteral("desktop/icons/%1/tavvik-reaction-times.png").arg(size),
                     appIcon(size), "PNG");
    }
    writer.image(QStringLiteral("icons/info16.png"), infoIcon(), "PNG");
    writer.image(QStringLiteral("bitmaps/panel_title.bmp"), panelTitlePicture(), "BMP");
    writeCheckPictures(writer);
    writer.image(QStringLiteral("bitmaps/msgbox_icons.bmp"), messageBoxIcons(), "BMP");
    for (const auto &[name, image] : propertyPageIcons()) {
        writer.image(QStringLiteral("icons/propertypage_%1.png").arg(name), image, "PNG");
    }

    addScenePreviews(writer, sheet);
    if (!sheet.save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "cannot write the contact sheet\n");
        return 1;
    }
    return writer.failed() ? 1 : 0;
}
