#pragma once

class AnalysisData;
class DataFileHost;

// The toolbar's "Clear" and "Save" commands with what they refresh ("Open" is Open_Data
// itself).
class FileCommands
{
public:
    FileCommands(DataFileHost &host, AnalysisData &data);

    // Asks first when unsaved results would be lost. Then ends an active run, empties the
    // results and every statistic, refreshes the shown analysis view and sets the results
    // counter to "Data Collected: (0)", which brings the recording view back. Returns false,
    // having changed nothing, when the user answered "No".
    bool clear();
    void save();

private:
    DataFileHost &m_host;
    AnalysisData &m_data;
};
