/*
 * Hosts one PropertyPage above a status line and an Apply button. The button follows the page's
 * changed flag through ChangedChanged, and apply() runs the page's ApplyChanges, reporting a
 * ControlError in the status line.
 */
#include "platform/propertypage/property_page_frame.h"

#include "platform/control_error.h"
#include "platform/propertypage/property_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PropertyPageFrame::PropertyPageFrame(QWidget *parent)
    : QWidget(parent)
    , m_applyButton(new QPushButton(tr("Apply"), this))
    , m_status(new QLabel(this))
{
    auto *layout = new QVBoxLayout(this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_status, 1);
    buttons->addWidget(m_applyButton);
    layout->addLayout(buttons);
    m_applyButton->setEnabled(false);
    connect(m_applyButton, &QPushButton::clicked, this, [this] { apply(); });
}

void PropertyPageFrame::setPage(PropertyPage *page)
{
    if (m_page) {
        delete m_page.data();
    }
    m_page = page;
    if (page) {
        page->setParent(this);
        // Index 0 puts the page above the button row; stretch 1 lets it take the spare height.
        static_cast<QVBoxLayout *>(layout())->insertWidget(0, page, 1);
        connect(page, &PropertyPage::ChangedChanged, this, &PropertyPageFrame::updateApplyButton);
    }
    updateApplyButton();
}

void PropertyPageFrame::setSelectedControls(const QList<QWidget *> &controls)
{
    if (!m_page) {
        return;
    }
    // The selection is set before SelectionChanged, so the page reads the new controls.
    m_page->setSelection(controls);
    m_page->SelectionChanged();
    updateApplyButton();
}

bool PropertyPageFrame::apply(int *errorNumber)
{
    if (!m_page) {
        return false;
    }
    try {
        m_page->ApplyChanges();
    } catch (const ControlError &error) {
        m_lastError = error.number();
        m_status->setText(tr("Error %1 %2").arg(error.number()).arg(error.description()));
        if (errorNumber) {
            *errorNumber = error.number();
        }
        return false;
    }
    m_lastError.reset();
    m_status->clear();
    // Clearing the flag emits ChangedChanged, which disables Apply through the connection made in
    // setPage.
    m_page->setChanged(false);
    emit Applied();
    return true;
}

void PropertyPageFrame::updateApplyButton()
{
    m_applyButton->setEnabled(m_page && m_page->Changed());
}
