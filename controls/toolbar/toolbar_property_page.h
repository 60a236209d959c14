#pragma once

#include "platform/colors.h"
#include "platform/picture/picture.h"
#include "platform/propertypage/property_page.h"

#include <QFont>
#include <QPointer>

#include <optional>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QToolButton;
class ThemedToolbar;

// The toolbar's design-time page "Toolbar buttons": adds, removes and moves the buttons of the
// first selected toolbar and edits one button at a time (type, key, caption, tool tip, icon
// size, alignment, state, style and value, font, picture and mask colour). It works through the
// toolbar's public members only and keeps no copy of its buttons.
//
// Fields are written into the shown button when the page is applied, before another index is
// shown, before a move, an insert or a removal, and before another toolbar is selected. A
// separator writes 0 into its alignment, state and style. A picture that cannot be loaded is
// reported and changes nothing. Errors of the toolbar's members are reported in a message box.
class ppgThemedToolbar : public PropertyPage
{
    Q_OBJECT

public:
    explicit ppgThemedToolbar(QWidget *parent = nullptr);

    void SelectionChanged() override;
    void ApplyChanges() override;

    // The page's controls, by their names.
    QLineEdit *txtField(int index) const { return m_txtField.at(index); }
    QLabel *lblHdr(int index) const { return m_lblHdr.at(index); }
    QScrollBar *hsbIDX() const { return m_hsbIDX; }
    QAbstractButton *btnAction(int index) const { return m_btnAction.at(index); }
    QComboBox *cboType() const { return m_cboType; }
    QComboBox *CboIconSize() const { return m_cboIconSize; }
    QComboBox *CboBtnAlign() const { return m_cboBtnAlign; }
    QComboBox *CboState() const { return m_cboState; }
    QComboBox *cboStyle() const { return m_cboStyle; }
    QCheckBox *chkCheck() const { return m_chkCheck; }
    QCheckBox *chkUseMask() const { return m_chkUseMask; }
    QFrame *shpCol() const { return m_shpCol; }
    QLabel *picImg() const { return m_picImg; }
    QToolButton *btnBrowse() const { return m_btnBrowse; }
    QToolButton *btnClear() const { return m_btnClear; }
    QPushButton *cmdBrowse() const { return m_cmdBrowse; }
    QPushButton *cmdBrowseFont() const { return m_cmdBrowseFont; }
    QGroupBox *Frame2() const { return m_frame2; }
    // The button whose values the fields show (0 before one was shown).
    int shownIndex() const { return m_shownIndex; }
    const Picture &previewPicture() const { return m_picture; }
    OleColor maskColor() const { return m_maskColor; }

private:
    void buildControls();
    void showButton();
    void applyTo(int index);
    void enableTagged(bool enabled);
    void EnableFieldsForType(bool enabled);
    void typeChosen();
    void styleChosen();
    void fieldEdited();
    void insertClicked();
    void removeClicked();
    void moveClicked(int direction);
    void browsePicture();
    void clearPicture();
    void browseMaskColor();
    void browseFont();
    void setPreview(const Picture &picture);
    void setMaskColor(OleColor color);
    void ShowPicturePreview();
    void message(const QString &text, int icon);
    // Runs a toolbar call from a handler: a numbered error is reported, never thrown on.
    template<class Call>
    bool reported(Call &&call);
    bool eventFilter(QObject *watched, QEvent *event) override;

    QPointer<ThemedToolbar> m_editedToolbar;
    int m_shownIndex = 0;
    std::optional<QFont> m_editedFont;
    Picture m_picture;
    OleColor m_maskColor = 0xFF00FFu;
    bool m_filling = false;

    std::vector<QLineEdit *> m_txtField;
    std::vector<QLabel *> m_lblHdr;
    std::vector<QAbstractButton *> m_btnAction;
    QScrollBar *m_hsbIDX = nullptr;
    QComboBox *m_cboType = nullptr;
    QComboBox *m_cboIconSize = nullptr;
    QComboBox *m_cboBtnAlign = nullptr;
    QComboBox *m_cboState = nullptr;
    QComboBox *m_cboStyle = nullptr;
    QCheckBox *m_chkCheck = nullptr;
    QCheckBox *m_chkUseMask = nullptr;
    QFrame *m_shpCol = nullptr;
    QLabel *m_picImg = nullptr;
    QToolButton *m_btnBrowse = nullptr;
    QToolButton *m_btnClear = nullptr;
    QPushButton *m_cmdBrowse = nullptr;
    QPushButton *m_cmdBrowseFont = nullptr;
    QGroupBox *m_frame1 = nullptr;
    QGroupBox *m_frame2 = nullptr;
    QGroupBox *m_frame3 = nullptr;
    QGroupBox *m_frame4 = nullptr;
    QFrame *m_frame5 = nullptr;
    // The controls tagged "E": enabled while a button is shown.
    std::vector<QWidget *> m_tagged;
};
