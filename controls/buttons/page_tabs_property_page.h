#pragma once

#include "platform/propertypage/property_page.h"

class QLineEdit;
class QScrollBar;

// The tab strip's design-time page: the number of tabs, the active tab, and the caption of
// the tab the scroll bar chooses. It reads from and applies to the first selected tab strip
// only.
//
// Apply converts and checks all three fields before it changes anything (ControlError 13 for
// text that is no number, 6 beyond 16 bits, 380 or 381 outside the strip's limits), then sets
// ActiveTab, NumberOfTabs and the captions in that order, so lowering the count to the active
// index or below makes the first tab active. A caption edited for one index is kept when the
// scroll bar moves to another, and Apply writes every caption so kept. Filling the fields on a
// selection change or a scroll does not mark the page changed.
class PageTabsPropertyPage : public PropertyPage
{
    Q_OBJECT

public:
    explicit PageTabsPropertyPage(QWidget *parent = nullptr);

    void SelectionChanged() override;
    void ApplyChanges() override;

    QLineEdit *txtNumberOfTabs() const { return m_numberOfTabs; }
    QLineEdit *txtActiveTab() const { return m_activeTab; }
    QScrollBar *HScroll1() const { return m_scroll; }
    QLineEdit *txtIndex() const { return m_index; }
    QLineEdit *txtCaption() const { return m_caption; }

private:
    void scrolled(int value);
    void fieldEdited();
    void captionEdited();
    void fillCaption();

    QLineEdit *m_numberOfTabs;
    QLineEdit *m_activeTab;
    QScrollBar *m_scroll;
    QLineEdit *m_index;
    QLineEdit *m_caption;
    // Captions edited but not applied, by tab index.
    std::map<int, QString> m_pendingCaptions;
    bool m_filling = false;
};
