/*
 * Carries out the Clear and Save commands over a DataFileHost and an AnalysisData, holding both by
 * reference, so both must outlive it.
 */
#include "core/data_files/file_commands.h"

#include "core/analysis_views/analysis_data.h"
#include "core/data_files/data_file_host.h"
#include "core/data_files/data_files.h"
#include "platform/dialogs/dialogs.h"

FileCommands::FileCommands(DataFileHost &host, AnalysisData &data)
    : m_host(host)
    , m_data(data)
{}

bool FileCommands::clear()
{
    // The question is asked only when results exist and are unsaved; an empty list or saved data
    // clears at once.
    if (!m_host.visualResults().isEmpty() && !m_host.dataSaved() &&
        dialogs().message({QStringLiteral("Clear data"),
                           QStringLiteral("You have Collected Data that has not yet been saved!\n"
                                          "Clearing will remove this data\n\n"
                                          "Do you wish to continue?"),
                           MessageIcon::Question, MessageButtons::YesNo, m_host.dialogOwner()}) !=
            MessageAnswer::Yes) {
        return false;
    }
    m_host.abortRun();
    m_data.Reset_tags();
    m_data.Clear_Data();
    // Refresh runs after the data are cleared, so the views show the empty state.
    m_data.Refresh_Data();
    m_host.setResultsCounter(0);
    return true;
}

void FileCommands::save()
{
    Save_Data(m_host);
}
