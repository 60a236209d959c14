/*
 * Tests for the toolbar's design-time property page. Each test puts two toolbars on a design-mode
 * form and shows the page in a property-page frame. It selects a toolbar, drives the page's
 * controls (the index scroll bar, the action buttons, the fields and the combos), then checks what
 * the page shows and what it writes into the toolbar's buttons. Pending edits reach the toolbar
 * through frame.apply(), or as a side effect of scrolling, moving a button or selecting another
 * toolbar. Changed() reports whether edits are still pending. Dialogs are scripted, so message
 * boxes and file requests are recorded for checking.
 */
#include "toolbar_test_support.h"

#include "controls/toolbar/toolbar_property_page.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "platform/forms/ambient.h"
#include "platform/propertypage/property_page_frame.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>

namespace {

// Two toolbars on a form in design mode, the first selected in the designer's frame with the
// toolbar's page; dialogs scripted.
class ToolbarPageTest : public ::testing::Test
{
protected:
    // Design mode is switched on before the toolbars are created and initialised, so each one
    // starts as a freshly placed design-time toolbar. The page goes into the frame last, because
    // select() and frame.apply() reach the page through the frame.
    void SetUp() override
    {
        setDesignMode(&form, true);
        // The loop takes each array slot by reference so that it stores the new pointer. The form
        // is the Qt parent, so the form deletes the toolbars.
        for (ThemedToolbar *&toolbar : toolbars) {
            toolbar = new ThemedToolbar(&form);
            toolbar->InitProperties();
        }
        page = new ppgThemedToolbar;
        frame.setPage(page);
    }

    // Exactly one toolbar is selected in the frame. The page then loads that toolbar's buttons and
    // shows them starting from the first.
    void select(ThemedToolbar *toolbar) { frame.setSelectedControls({toolbar}); }

    // Buttons are numbered from 1, so n = 3 gives captions B1, B2, B3 with keys k1, k2, k3. The
    // leading 0 is the type; the shared helper passes 1 to add a separator.
    void addButtons(ThemedToolbar *toolbar, int n)
    {
        for (int i = 1; i <= n; ++i) {
            toolbar->AddButton(0, QStringLiteral("B%1").arg(i), QStringLiteral("k%1").arg(i));
        }
    }

    // btnAction(0) inserts a button. The tests use 1 to remove, 2 to move left and 3 to move
    // right.
    void insert() { page->btnAction(0)->click(); }

    // dialogs is declared before scope, so it is built first and destroyed last, which keeps it
    // alive for as long as scope refers to it.
    ScriptedDialogs dialogs;
    ScopedDialogs scope{dialogs};
    QWidget form;
    ThemedToolbar *toolbars[2] = {};
    PropertyPageFrame frame;
    ppgThemedToolbar *page = nullptr;
};

// With no buttons the type combo is disabled but insert stays enabled. After one insert, both move
// buttons are disabled because the single button has no neighbour. The page also reports a pending
// change.
TEST_F(ToolbarPageTest, FirstButtonInsertedIsShownWithItsDefaults)
{
    select(toolbars[0]);
    EXPECT_FALSE(page->cboType()->isEnabled());
    EXPECT_TRUE(page->btnAction(0)->isEnabled());
    insert();
    ASSERT_EQ(toolbars[0]->ButtonCount(), 1);
    EXPECT_TRUE(page->cboType()->isEnabled());
    EXPECT_EQ(page->txtField(0)->text(), QStringLiteral("1"));
    EXPECT_EQ(page->CboIconSize()->currentText(), QStringLiteral("16"));
    EXPECT_EQ(page->CboBtnAlign()->currentText(), QStringLiteral("IconLeftTextRight"));
    EXPECT_EQ(page->CboState()->currentText(), QStringLiteral("Normal"));
    EXPECT_EQ(page->cboStyle()->currentText(), QStringLiteral("Normal button"));
    EXPECT_TRUE(page->chkUseMask()->isChecked());
    EXPECT_EQ(page->maskColor(), 0xFF00FFu);
    EXPECT_FALSE(page->btnAction(2)->isEnabled()); // left
    EXPECT_FALSE(page->btnAction(3)->isEnabled()); // right
    EXPECT_TRUE(page->Changed());
}

// Removing button 3 of 3 shows its left neighbour: index 2, caption B2. Removing the last button
// disables the fields and shows no message.
TEST_F(ToolbarPageTest, RemovingShowsTheNeighbourAndTheLastOneDisablesTheFields)
{
    addButtons(toolbars[0], 3);
    select(toolbars[0]);
    page->hsbIDX()->setValue(3);
    page->btnAction(1)->click();
    EXPECT_EQ(toolbars[0]->ButtonCount(), 2);
    EXPECT_EQ(page->shownIndex(), 2);
    EXPECT_EQ(page->txtField(2)->text(), QStringLiteral("B2"));
    page->btnAction(1)->click();
    page->btnAction(1)->click();
    EXPECT_EQ(toolbars[0]->ButtonCount(), 0);
    EXPECT_FALSE(page->cboType()->isEnabled());
    EXPECT_TRUE(dialogs.messages().empty());
}

// Move left applies the pending caption before moving, so "Moved" ends up at position 1 and B1 at
// position 2. The index follows the button to 1, where move left is no longer offered.
TEST_F(ToolbarPageTest, MoveLeftAppliesPendingEditsAndFollowsTheButton)
{
    addButtons(toolbars[0], 3);
    select(toolbars[0]);
    page->hsbIDX()->setValue(2);
    EXPECT_TRUE(page->btnAction(2)->isEnabled());
    page->txtField(2)->setText(QStringLiteral("Moved"));
    page->btnAction(2)->click();
    EXPECT_EQ(toolbars[0]->BtnCaption(1), QStringLiteral("Moved"));
    EXPECT_EQ(toolbars[0]->BtnCaption(2), QStringLiteral("B1"));
    EXPECT_EQ(page->hsbIDX()->value(), 1);
    EXPECT_EQ(page->txtField(2)->text(), QStringLiteral("Moved"));
    EXPECT_FALSE(page->btnAction(2)->isEnabled());
}

// The edit goes into button 2, the one shown when it was typed, not into button 3, which is
// scrolled to. After the write nothing is pending.
TEST_F(ToolbarPageTest, ScrollingWritesTheEditsIntoTheButtonTheyWereMadeFor)
{
    addButtons(toolbars[0], 3);
    select(toolbars[0]);
    page->hsbIDX()->setValue(2);
    page->txtField(2)->setText(QStringLiteral("Edited"));
    EXPECT_TRUE(page->Changed());
    page->hsbIDX()->setValue(3);
    EXPECT_EQ(toolbars[0]->BtnCaption(2), QStringLiteral("Edited"));
    EXPECT_EQ(toolbars[0]->BtnCaption(3), QStringLiteral("B3"));
    EXPECT_FALSE(page->Changed());
}

// The stored alignment is 2, yet the alignment combo shows no selection once the type is set to
// separator. When applied, a separator stores type 1 and zero for alignment, state and style, with
// an empty caption.
TEST_F(ToolbarPageTest, SeparatorTurnsOffItsFieldsButNotTheKeyLabelAndWritesZeros)
{
    addButtons(toolbars[0], 1);
    toolbars[0]->setBtnAlignment(1, 2);
    select(toolbars[0]);
    page->cboType()->setCurrentIndex(1);
    EXPECT_FALSE(page->txtField(2)->isEnabled());
    EXPECT_FALSE(page->CboState()->isEnabled());
    EXPECT_FALSE(page->Frame2()->isEnabled());
    EXPECT_TRUE(page->lblHdr(2)->isEnabled());
    EXPECT_TRUE(page->cboType()->isEnabled());
    EXPECT_EQ(page->CboBtnAlign()->currentIndex(), -1);
    ASSERT_TRUE(frame.apply());
    EXPECT_EQ(toolbars[0]->BtnType(1), 1);
    EXPECT_EQ(toolbars[0]->BtnAlignment(1), 0);
    EXPECT_EQ(toolbars[0]->btnState(1), 0);
    EXPECT_EQ(toolbars[0]->BtnStyle(1), 0);
    EXPECT_EQ(toolbars[0]->BtnCaption(1), QString());
}

// The icon size combo offers entries beyond 32: it shows a stored 64, and choosing 128 writes 128.
TEST_F(ToolbarPageTest, LargeIconSizesShowAndWriteTheirEntries)
{
    addButtons(toolbars[0], 1);
    toolbars[0]->setBtnIconSize(1, 64);
    select(toolbars[0]);
    EXPECT_EQ(page->CboIconSize()->currentText(), QStringLiteral("64"));
    page->CboIconSize()->setCurrentIndex(page->CboIconSize()->findText(QStringLiteral("128")));
    ASSERT_TRUE(frame.apply());
    EXPECT_EQ(toolbars[0]->BtnIconSize(1), 128);
}

// A button of the normal style shows its check box unticked and disabled even though its stored
// value is true. Switching the style to index 1 enables the box.
TEST_F(ToolbarPageTest, NormalButtonShowsCheckedUntickedAndOff)
{
    addButtons(toolbars[0], 1);
    toolbars[0]->setBtnValue(1, true);
    select(toolbars[0]);
    EXPECT_FALSE(page->chkCheck()->isChecked());
    EXPECT_FALSE(page->chkCheck()->isEnabled());
    page->cboStyle()->setCurrentIndex(1);
    EXPECT_TRUE(page->chkCheck()->isEnabled());
}

// Selecting the toolbar that is already selected keeps the typed "Pending". Selecting the other
// toolbar writes "Pending" into the first toolbar, loads "Other" and clears Changed().
TEST_F(ToolbarPageTest, SameToolbarKeepsEditsAndAnotherGetsThemAppliedFirst)
{
    addButtons(toolbars[0], 1);
    addButtons(toolbars[1], 1);
    toolbars[1]->setBtnCaption(1, QStringLiteral("Other"));
    select(toolbars[0]);
    page->txtField(2)->setText(QStringLiteral("Pending"));
    select(toolbars[0]);
    EXPECT_EQ(page->txtField(2)->text(), QStringLiteral("Pending"));
    EXPECT_TRUE(page->Changed());
    select(toolbars[1]);
    EXPECT_EQ(toolbars[0]->BtnCaption(1), QStringLiteral("Pending"));
    EXPECT_EQ(toolbars[1]->BtnCaption(1), QStringLiteral("Other"));
    EXPECT_EQ(page->txtField(2)->text(), QStringLiteral("Other"));
    EXPECT_FALSE(page->Changed());
}

// A path that cannot be loaded gives exactly one warning. It leaves the preview, the Changed()
// flag and the icon written on apply as they were. The file request carries the title "Browse
// Picture".
TEST_F(ToolbarPageTest, PictureThatFailsToLoadChangesNothing)
{
    addButtons(toolbars[0], 1);
    const Picture icon = squareBitmap(16, Qt::green, Qt::red);
    toolbars[0]->setBtnIcon(1, icon);
    select(toolbars[0]);
    dialogs.answerFile(QStringLiteral("/nonexistent/picture.ico"));
    page->btnBrowse()->click();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Warning);
    EXPECT_FALSE(page->Changed());
    EXPECT_EQ(page->previewPicture().image, icon.image);
    ASSERT_TRUE(frame.apply());
    EXPECT_EQ(toolbars[0]->BtnIcon(1).image, icon.image);
    EXPECT_EQ(dialogs.fileRequests()[0].title, QStringLiteral("Browse Picture"));
}

// The icon is transparent except for pixel (8,8). After loading, the transparent corner (0,0)
// reads as 255,0,255 and the opaque centre keeps 1,2,3, so the picture has been drawn over that
// colour as a bitmap.
TEST_F(ToolbarPageTest, PictureLoadedIsComposedOnTheMaskColour)
{
    addButtons(toolbars[0], 1);
    select(toolbars[0]);
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    icon.setPixel(8, 8, qRgb(1, 2, 3));
    const QString path = QStringLiteral(TAVVIK_BUILD_OUTPUT_DIR "/toolbar_page_icon.ico");
    ASSERT_TRUE(icon.save(path, "ICO"));
    dialogs.answerFile(path);
    page->btnBrowse()->click();
    EXPECT_TRUE(page->Changed());
    ASSERT_EQ(page->previewPicture().type, PictureType::Bitmap);
    EXPECT_EQ(page->previewPicture().image.pixel(0, 0), qRgb(255, 0, 255));
    EXPECT_EQ(page->previewPicture().image.pixel(8, 8), qRgb(1, 2, 3));
}

// The page shows button 1, so move left has nowhere to go; enabling the button by hand lets the
// click through anyway. The page refuses with one message and button 1 keeps key k1.
TEST_F(ToolbarPageTest, MovesBeyondTheEndsAreRefusedWithAMessage)
{
    addButtons(toolbars[0], 2);
    select(toolbars[0]);
    page->btnAction(2)->setEnabled(true); // as if clicked before the page caught up
    page->btnAction(2)->click();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text,
              QStringLiteral("Button cannot be moved any further left."));
    EXPECT_EQ(toolbars[0]->BtnKey(1), QStringLiteral("k1"));
}

} // namespace
