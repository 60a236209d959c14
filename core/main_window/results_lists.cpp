#include "core/main_window/results_lists.h"

#include "common/program_state.h"
#include "controls/lists/owner_list.h"
#include "core/main_window.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/picture_box.h"

#include <algorithm>

namespace {

// Selects `index` in `list` when the list has that row.
void mirrorSelection(OwnerList &list, int index)
{
    if (index >= -1 && index < list.ListCount()) {
        list.setListIndex(index);
    }
}

} // namespace

ResultsLists::ResultsLists(MainFrm &form, MainControls &controls)
    : m_form(form)
    , m_c(controls)
{}

void ResultsLists::arange_data_lists()
{
    // Drawing is frozen so the lists do not flicker through their intermediate sizes.
    const bool wasEnabled = m_form.updatesEnabled();
    m_form.setUpdatesEnabled(false);
    const float w = m_c.P2->ScaleWidth();
    const float h = m_c.P2->ScaleHeight();
    OwnerList &visual = *m_c.cl2;
    OwnerList &audio = *m_c.CL4;
    audio.Move(w / 2, audio.Top(), w / 2, std::max(0.0f, h - audio.Top()));
    audio.setBackNormal(Color_Back);
    visual.setLeft(0);
    if (m_c.Check4->Value() == 1) {
        visual.setWidth(audio.Left());
        audio.setVisible(true);
    } else {
        visual.setWidth(w);
        audio.setVisible(false);
    }
    visual.setBackNormal(Color_Back);
    visual.setHeight(std::max(0.0f, h - visual.Top()));
    m_form.setUpdatesEnabled(wasEnabled);
}

void ResultsLists::Check4_Click()
{
    CheckControl &visualChoice = *m_c.Check5[0];
    CheckControl &audioChoice = *m_c.Check5[1];
    switch (m_c.Check4->Value()) {
    case 0:
        m_c.CL4->setVisible(false);
        m_c.cl2->setWidth(m_c.P2->ScaleWidth());
        // Without audio results there is no audio list to analyse: a choice of it left from
        // compare mode would report the visual results as none.
        audioChoice.setVisible(false);
        visualChoice.setValue(1);
        audioChoice.setValue(0);
        break;
    case 1:
        m_c.CL4->setVisible(true);
        m_c.cl2->setWidth(m_c.CL4->Left());
        audioChoice.setVisible(true);
        break;
    default:
        break;
    }
}

void ResultsLists::cl2_Mouse()
{
    if (m_c.CL4->Visible()) {
        mirrorSelection(*m_c.CL4, m_c.cl2->ListIndex());
    }
}

void ResultsLists::CL4_Mouse()
{
    mirrorSelection(*m_c.cl2, m_c.CL4->ListIndex());
}

void ResultsLists::cmdRemove_Click()
{
    const int i = m_c.cl2->ListIndex();
    if (i == -1) {
        dialogs().message({QStringLiteral("No Time Selected"),
                           QStringLiteral("Please select an averaged reaction time to remove!"),
                           MessageIcon::Information, MessageButtons::Ok, &m_form});
        return;
    }
    // Row i of the visual list decides for both lists; the audio list may be short after a
    // damaged file, so its row goes only when it exists.
    if (m_c.Check4->Value() == 1 && i < m_c.CL4->ListCount()) {
        m_c.CL4->RemoveItem(i);
    }
    m_c.cl2->RemoveItem(i);
    // The lists differ from the file now: closing or opening another file must ask first.
    m_form.Data_Saved = false;
    m_form.Show_Results_Count();
}
