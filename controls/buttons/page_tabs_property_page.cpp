/*
 * Backs the design-time page that shows the first selected tab strip's tab count, its active tab,
 * and one caption chosen by a scroll bar over indexes 0 to 9, and writes them back on Apply.
 * SelectionChanged and scrolled refill the fields with m_filling set, so the textChanged handlers
 * leave the page unchanged. Captions the user edits wait in m_pendingCaptions by index until
 * ApplyChanges, which checks every field before it calls any setter.
 */
#include "controls/buttons/page_tabs_property_page.h"

#include "controls/buttons/page_tabs.h"
#include "platform/control_error.h"
#include "platform/forms/text_to_number.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QScrollBar>

namespace {

constexpr int InvalidPropertyValue = 380;
constexpr int InvalidArrayIndex = 381;

} // namespace

PageTabsPropertyPage::PageTabsPropertyPage(QWidget *parent)
    : PropertyPage(parent)
    , m_numberOfTabs(new QLineEdit(this))
    , m_activeTab(new QLineEdit(this))
    , m_scroll(new QScrollBar(Qt::Horizontal, this))
    , m_index(new QLineEdit(QStringLiteral("0"), this))
    , m_caption(new QLineEdit(this))
{
    // Indexes 0 to 9 cover the ten tabs that ApplyChanges allows at most.
    m_scroll->setRange(0, 9);
    m_index->setReadOnly(true);
    auto *layout = new QFormLayout(this);
    layout->addRow(tr("Tabs:"), m_numberOfTabs);
    layout->addRow(tr("ActiveTab:"), m_activeTab);
    layout->addRow(QString(), m_scroll);
    layout->addRow(tr("Index"), m_index);
    layout->addRow(tr("Caption:"), m_caption);

    connect(m_numberOfTabs, &QLineEdit::textChanged, this, &PageTabsPropertyPage::fieldEdited);
    connect(m_activeTab, &QLineEdit::textChanged, this, &PageTabsPropertyPage::fieldEdited);
    connect(m_caption, &QLineEdit::textChanged, this, &PageTabsPropertyPage::captionEdited);
    connect(m_scroll, &QScrollBar::valueChanged, this, &PageTabsPropertyPage::scrolled);
}

void PageTabsPropertyPage::SelectionChanged()
{
    // Pending captions belong to the strip that was selected before, so they are dropped before
    // the fields refill.
    m_pendingCaptions.clear();
    const PageTabs *tabs = firstSelected<PageTabs>();
    m_filling = true;
    m_activeTab->setText(tabs ? QString::number(tabs->ActiveTab()) : QString());
    m_numberOfTabs->setText(tabs ? QString::number(tabs->NumberOfTabs()) : QString());
    m_filling = false;
    fillCaption();
}

void PageTabsPropertyPage::fillCaption()
{
    const int index = m_scroll->value();
    QString caption;
    // A caption that was edited but not yet applied wins over the strip's stored one, so scrolling
    // away and back shows the user's text.
    if (const auto pending = m_pendingCaptions.find(index); pending != m_pendingCaptions.end()) {
        caption = pending->second;
    } else if (const PageTabs *tabs = firstSelected<PageTabs>()) {
        // An index beyond the strip's caption fields shows as empty.
        try {
            caption = tabs->Caption(index);
        } catch (const ControlError &) {
            caption.clear();
        }
    }
    m_filling = true;
    m_caption->setText(caption);
    m_filling = false;
}

void PageTabsPropertyPage::scrolled(int value)
{
    m_filling = true;
    m_index->setText(QString::number(value));
    m_filling = false;
    fillCaption();
}

void PageTabsPropertyPage::fieldEdited()
{
    if (!m_filling) {
        setChanged(true);
    }
}

void PageTabsPropertyPage::captionEdited()
{
    if (m_filling) {
        return;
    }
    // Keyed by scroll position, so editing the same index twice keeps only the last text.
    m_pendingCaptions[m_scroll->value()] = m_caption->text();
    setChanged(true);
}

void PageTabsPropertyPage::ApplyChanges()
{
    PageTabs *tabs = firstSelected<PageTabs>();
    if (!tabs) {
        return;
    }
    // Each field is converted and checked against what its set will see, in the order the
    // sets run, before the first set: a bad field applies nothing, and the error reported is
    // the one the first failing set would raise.
    const int active = textToInteger16(m_activeTab->text());
    // Checked against the strip's current NumberOfTabs, because setActiveTab runs before
    // setNumberOfTabs. With 3 tabs, active 3 is rejected even if the count field says 5.
    if (active < 0 || active >= tabs->NumberOfTabs()) {
        throw ControlError(InvalidPropertyValue, QStringLiteral("Invalid property value"));
    }
    const int count = textToInteger16(m_numberOfTabs->text());
    if (count < 1 || count > 10) {
        throw ControlError(InvalidPropertyValue, QStringLiteral("Invalid property value"));
    }
    // Captions "A|B|" give 2 fields, so a pending caption at index 2 makes Apply throw 381 and
    // apply nothing.
    const int fields = TabCaptions::fieldCount(tabs->Captions());
    for (const auto &[index, caption] : m_pendingCaptions) {
        if (index >= fields) {
            throw ControlError(InvalidArrayIndex, QStringLiteral("Invalid property array index"));
        }
    }
    tabs->setActiveTab(active);
    tabs->setNumberOfTabs(count);
    for (const auto &[index, caption] : m_pendingCaptions) {
        tabs->setCaption(index, caption);
    }
    // Reached only after every set succeeds; if a setter throws, the pending captions stay for the
    // next Apply.
    m_pendingCaptions.clear();
}
