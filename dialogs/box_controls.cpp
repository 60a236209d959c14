/*
 * Factory helpers that create the preset, mostly hidden controls the balloon boxes are built from,
 * each parented to the form or panel it is given. Form controls (Label, Image, BoxPanel,
 * GelButton) are placed through their own twips-based Move. Plain Qt widgets go through
 * placeTwips, which converts twips to pixels. Text controls share one sans-serif family, with the
 * form's 8.25 pt size as the usual default. Buttons get their whole look written into a property
 * bag and read back in one pass.
 */
#include "dialogs/box_controls.h"

#include "controls/buttons/gel_button.h"
#include "dialogs/box_panel.h"
#include "platform/fonts.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/property_bag.h"
#include "platform/twips.h"

#include <QCheckBox>

namespace {

const QString SansSerif = QStringLiteral("MS Sans Serif");

} // namespace

void placeTwips(QWidget *widget, double left, double top, double width, double height)
{
    // Each of the four values is converted on its own, so rounding can make the right edge differ
    // by a pixel from converting left + width.
    widget->setGeometry(pixelsFromTwips(left), pixelsFromTwips(top), pixelsFromTwips(width),
                        pixelsFromTwips(height));
}

QFont formFont()
{
    return fontFromPoints(SansSerif, 8.25);
}

QFont messageFont(double points)
{
    return fontFromPoints(SansSerif, points);
}

BoxPanel *makePanel(QWidget *form, int index)
{
    // Every panel gets the same name "F1"; only the index tells the form's panels apart.
    auto *panel = new BoxPanel(form);
    panel->setName(QStringLiteral("F1"));
    panel->setIndex(index);
    panel->setFont(formFont());
    // Stays hidden until the box's prepare step moves it into place and shows it.
    panel->setVisible(false);
    return panel;
}

Label *makeTitleLabel(QWidget *panel, const QString &name, float left, float top, float width,
                      float height)
{
    auto *label = new Label(panel);
    label->setName(name);
    // Same family and size as formFont, but with the extra flag passed to fontFromPoints.
    label->setFont(fontFromPoints(SansSerif, 8.25, true));
    label->setBackStyle(Label::vbTransparent);
    label->setWordWrap(false);
    label->Move(left, top, width, height);
    return label;
}

Label *makeMessageLabel(QWidget *panel, const QString &name, float left, float top, float width,
                        float height, double points)
{
    auto *label = new Label(panel);
    label->setName(name);
    // Unlike the title and prompt labels, word wrap is left at the Label's own setting here.
    label->setFont(messageFont(points));
    label->setBackStyle(Label::vbTransparent);
    label->Move(left, top, width, height);
    return label;
}

Label *makePromptLabel(QWidget *panel, const QString &name, float left, float top, float width,
                       float height)
{
    auto *label = new Label(panel);
    label->setName(name);
    label->setFont(formFont());
    label->setBackStyle(Label::vbTransparent);
    label->setWordWrap(false);
    label->Move(left, top, width, height);
    return label;
}

Image *makeIconImage(QWidget *panel, const QString &name, float left, float top)
{
    auto *image = new Image(panel);
    image->setName(name);
    // The size is fixed in twips; only the position comes from the caller.
    image->Move(left, top, 240, 240);
    return image;
}

QCheckBox *makeCheckBox(QWidget *panel, const QString &name, float left, float top, float width,
                        float height)
{
    auto *check = new QCheckBox(panel);
    check->setObjectName(name);
    check->setFont(formFont());
    // QCheckBox is not a form control and has no twips Move, so it is placed through the pixel
    // conversion instead.
    placeTwips(check, left, top, width, height);
    check->setVisible(false);
    return check;
}

void setCheckBoxBack(QCheckBox *check, OleColor colour)
{
    // The window colour is set to match the panel and the text is forced to black whatever the
    // palette held before.
    QPalette palette = check->palette();
    palette.setColor(QPalette::Window, toQColor(colour));
    palette.setColor(QPalette::WindowText, Qt::black);
    check->setPalette(palette);
    // The panel beneath is of the same colour: let it show through.
    check->setAutoFillBackground(false);
}

GelButton *makeBoxButton(QWidget *panel, const QString &name, int index, const QString &caption)
{
    auto *button = new GelButton(panel);
    button->setName(name);
    button->setIndex(index);
    // All of the button's look goes through one bag, applied by ReadProperties, the same path a
    // stored control's properties take.
    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("Font"), fontFromPoints(QStringLiteral("Tahoma"), 9));
    bag.WriteProperty(QStringLiteral("Caption"), caption);
    bag.WriteProperty(QStringLiteral("ColorButtonHover"), static_cast<qint32>(0xFFC090));
    bag.WriteProperty(QStringLiteral("ColorButtonUp"), static_cast<qint32>(0xE99950));
    bag.WriteProperty(QStringLiteral("ColorButtonDown"), static_cast<qint32>(0xE99950));
    bag.WriteProperty(QStringLiteral("ColorBright"), static_cast<qint32>(0xFFEDB0));
    bag.WriteProperty(QStringLiteral("BorderBrightness"), 0);
    bag.WriteProperty(QStringLiteral("DisplayHand"), false);
    bag.WriteProperty(QStringLiteral("Checked"), false);
    bag.WriteProperty(QStringLiteral("ColorScheme"), 0);
    bag.WriteProperty(QStringLiteral("IconHighLiteColor"), 0);
    bag.WriteProperty(QStringLiteral("CaptionHighLiteColor"), 0);
    button->ReadProperties(bag);
    button->setCaption(caption);
    // Hidden like the other helpers' controls; the dialog that owns it decides when it shows.
    button->setVisible(false);
    return button;
}
