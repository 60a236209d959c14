// Pictures of the drop-down panel, the check box and the tab strip in each of their states, in
// one sheet for a person to look at: build/panel_controls_gallery.png.
#include "common/program_state.h"
#include "controls/buttons/check_box.h"
#include "controls/buttons/drop_down_panel.h"
#include "controls/buttons/page_tabs.h"
#include "controls/buttons/page_tabs_property_page.h"
#include "platform/cursor.h"
#include "platform/cursor_source.h"
#include "platform/fonts.h"
#include "platform/forms/property_bag.h"
#include "platform/propertypage/property_page_frame.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>

namespace {

constexpr OleColor Backdrop = rgbColor(210, 210, 192);
constexpr int Scale = 2;

class Sheet
{
public:
    Sheet()
        : m_image(900, 2000, QImage::Format_ARGB32)
    {
        m_image.fill(toQColor(Backdrop));
    }

    // Places `picture` on the next free spot of the current row.
    void add(const QImage &picture)
    {
        const QImage scaled = picture.scaled(picture.size() * Scale);
        if (m_x + scaled.width() > m_image.width()) {
            newRow();
        }
        QPainter painter(&m_image);
        painter.drawImage(m_x, m_y, scaled);
        m_x += scaled.width() + 12;
        m_rowHeight = std::max(m_rowHeight, scaled.height());
    }
    void newRow()
    {
        m_x = 8;
        m_y += m_rowHeight + 12;
        m_rowHeight = 0;
    }
    bool save(const QString &name) const
    {
        return m_image.copy(0, 0, m_image.width(), m_y + m_rowHeight + 8)
            .save(buildOutputPath(name));
    }

private:
    QImage m_image;
    int m_x = 8;
    int m_y = 8;
    int m_rowHeight = 0;
};

class GalleryCheck : public Check
{
public:
    using Check::Check;
    using Check::pollPointer;
};

} // namespace

TEST(PanelControlsGallery, WritesEachControlInEachState)
{
    installFontSubstitutions();
    QWidget host;
    host.resize(600, 600);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    Sheet sheet;

    // The panel: first run (solid), gradients horizontal and vertical, a bordered title with
    // its picture, each alignment; collapsed and expanded.
    const bool iniExisted = Ini_Existed;
    struct PanelCase
    {
        bool iniExisted;
        int gradient;
        int border;
        int useIcon;
        int align;
        bool expanded;
    };
    const PanelCase panelCases[] = {
        {false, 0, 0, 0, 0, false},
        {true, 0, 0, 0, 0, false},
        {true, 2, 1, 1, 1, false},
        {true, 0, 1, 0, 2, true},
    };
    for (const PanelCase &row : panelCases) {
        Ini_Existed = row.iniExisted;
        QWidget panelHost;
        panelHost.resize(200, 200);
        DDFrm panel(&panelHost);
        panel.setName(QStringLiteral("DD2"));
        panel.Move(0, 0, 110 * 15, 90 * 15);
        PropertyBag bag;
        bag.WriteProperty(QStringLiteral("Title"), QStringLiteral("Attempts 6"));
        bag.WriteProperty(QStringLiteral("TitleHeight"), 300);
        bag.WriteProperty(QStringLiteral("TitleBackColor"), static_cast<qint32>(0xF0C090));
        bag.WriteProperty(QStringLiteral("TitleGradient"), row.gradient);
        bag.WriteProperty(QStringLiteral("TitleBorder"), row.border);
        bag.WriteProperty(QStringLiteral("TitleBorderColor"), static_cast<qint32>(0x800000));
        bag.WriteProperty(QStringLiteral("UseIcon"), row.useIcon);
        bag.WriteProperty(QStringLiteral("TitleAlign"), row.align);
        panel.ReadProperties(bag);
        panelHost.show();
        // Shown at run time it is collapsed to its title bar.
        if (row.expanded) {
            panel.Expand();
        }
        sheet.add(panel.grab().toImage());
    }
    Ini_Existed = iniExisted;
    sheet.newRow();

    // The check box in each look for each value, driven as a user would: idle, the pointer
    // over it (a poll tick), held down, disabled; then a caption with an access key and a
    // doubled ampersand, enabled and disabled.
    for (int value = 0; value < 3; ++value) {
        for (int look = 0; look < 4; ++look) {
            GalleryCheck check(&host);
            check.setName(QStringLiteral("Check1"));
            check.Move(0, 0, 150 * 15, 19 * 15);
            check.InitProperties();
            check.setCaption(QStringLiteral("Value %1").arg(value));
            check.setValue(value);
            const QPoint box = checkBoxGeometry(check.size()).picture.center();
            switch (static_cast<CheckPictureLook>(look)) {
            case CheckPictureLook::Idle:
                break;
            case CheckPictureLook::MouseOver: {
                ScopedCursorPosition cursor(check.mapToGlobal(box));
                CursorSource::Override under([&check](const QPoint &) { return &check; });
                check.pollPointer();
                break;
            }
            case CheckPictureLook::Pushed:
                QTest::mousePress(&check, Qt::LeftButton, {}, box);
                break;
            case CheckPictureLook::Disabled:
                check.setEnabled(false);
                break;
            }
            sheet.add(check.grab().toImage());
        }
        sheet.newRow();
    }
    for (const bool enabled : {true, false}) {
        Check check(&host);
        check.setName(QStringLiteral("Check4"));
        check.Move(0, 0, 170 * 15, 19 * 15);
        check.InitProperties();
        check.setCaption(QStringLiteral("Compare visual && &audio"));
        check.setBackColor(0x8000000Fu);
        check.setValue(1);
        check.setEnabled(enabled);
        sheet.add(check.grab().toImage());
    }
    sheet.newRow();

    // The tab strip with the first, a middle and the last tab active, a single tab, and
    // FirstTabLeft 10, as its window shape lets it show.
    struct TabCase
    {
        int count;
        int active;
        int firstLeft;
    };
    const TabCase tabCases[] = {{4, 0, 2}, {4, 2, 2}, {4, 3, 2}, {1, 0, 2}, {4, 0, 10}};
    for (const TabCase &row : tabCases) {
        PageTabs tabs(&host);
        tabs.setGeometry(0, 0, 260, 60);
        tabs.InitProperties();
        tabs.setCaption(0, QStringLiteral("Means"));
        tabs.setCaption(1, QStringLiteral("Medians"));
        tabs.setInactiveTabTextColor(0x404040);
        tabs.setNumberOfTabs(row.count);
        tabs.setFirstTabLeft(row.firstLeft);
        tabs.setActiveTab(row.active);
        tabs.show();
        sheet.add(tabs.composedImage(toQColor(Backdrop)));
        if (row.active == 2) {
            // The corners and notches up close: build/panel_tabs_corners.png.
            const QImage corner = tabs.composedImage(toQColor(Backdrop)).copy(0, 0, 150, 30);
            EXPECT_TRUE(corner.scaled(corner.size() * 6)
                            .save(buildOutputPath(QStringLiteral("panel_tabs_corners.png"))));
        }
    }
    sheet.newRow();

    // The tab strip's page in the designer's frame, a strip selected.
    PageTabs selected(&host);
    selected.InitProperties();
    PropertyPageFrame frame;
    frame.setPage(new PageTabsPropertyPage);
    frame.setSelectedControls({&selected});
    frame.resize(260, 200);
    sheet.add(frame.grab().toImage());
    EXPECT_TRUE(sheet.save(QStringLiteral("panel_controls_gallery.png")));
}
