#pragma once

class MainFrm;
struct MainControls;

// The results lists: cl2 with the visual averages and, in compare mode, CL4 with the audio
// averages beside it, row i of both being one person's pair. They are the store of record.
class ResultsLists
{
public:
    ResultsLists(MainFrm &form, MainControls &controls);

    // Lays cl2 and CL4 out inside P2 for the current compare mode: CL4 in the right half and
    // shown in compare mode, cl2 in the left half or across the whole width.
    void arange_data_lists();
    // After the user toggled Check4: 0 hides CL4 and widens cl2, 1 shows CL4 and halves cl2,
    // 2 changes nothing.
    void Check4_Click();
    // A mouse press or release over one list selects the same row in the other: from cl2 only
    // while CL4 is visible, from CL4 always; a row the other list does not have is left alone.
    void cl2_Mouse();
    void CL4_Mouse();
    // Removes the selected row of cl2 (and of CL4 in compare mode, when it has that row), or
    // asks the user to select one first.
    void cmdRemove_Click();

private:
    MainFrm &m_form;
    MainControls &m_c;
};
