/*
 * Stands in for the window behind the data-file commands: tests set the public fields directly,
 * the getters hand them back, and each command call appends one text entry to `log` so a test can
 * compare the exact sequence of calls. The getters are never logged. Some commands also change the
 * stored lists, the compare value or the saved flag, so later getters see their effect.
 */
#pragma once

#include "core/data_files/data_file_host.h"

#include <QStringList>

// The window's side of the file commands over plain values; every change is logged in order.
class FakeHost : public DataFileHost
{
public:
    QStringList visual;
    QStringList audio;
    // The titles start as "3" and "4", so a test that never sets them still gets non-empty
    // settings.
    QString viks = QStringLiteral("3");
    QString attempts = QStringLiteral("4");
    int compare = 0;
    bool saved = false;
    QStringList log;

    QStringList visualResults() const override { return visual; }
    QStringList audioResults() const override { return audio; }
    QString viksTitle() const override { return viks; }
    QString attemptsTitle() const override { return attempts; }
    int compareValue() const override { return compare; }
    bool dataSaved() const override { return saved; }
    void setDataSaved(bool value) override
    {
        saved = value;
        log << QStringLiteral("saved %1").arg(value);
    }
    // With no owner widget, any dialog the commands raise has no parent.
    QWidget *dialogOwner() const override { return nullptr; }
    void abortRun() override { log << QStringLiteral("abort"); }
    // Empties both result lists but leaves `saved` and `compare` as they were.
    void clearResults() override
    {
        visual.clear();
        audio.clear();
        log << QStringLiteral("clear");
    }
    void setCompareValue(int value) override
    {
        compare = value;
        log << QStringLiteral("compare %1").arg(value);
    }
    void selectViks(int value) override { log << QStringLiteral("viks %1").arg(value); }
    void selectAttempts(int value) override { log << QStringLiteral("attempts %1").arg(value); }
    void arrangeLists() override { log << QStringLiteral("arrange"); }
    void showAudioChoice(bool visible) override
    {
        log << QStringLiteral("audio choice %1").arg(visible);
    }
    void tickVisualChoice() override { log << QStringLiteral("tick visual"); }
    // Both lists are extended, but the log entry counts only the visual results, so "add 2" stands
    // for two visual entries whatever `a` held.
    void addResults(const QStringList &v, const QStringList &a) override
    {
        visual += v;
        audio += a;
        log << QStringLiteral("add %1").arg(v.size());
    }
    void lockSettings() override { log << QStringLiteral("lock"); }
    void setResultsCounter(int count) override { log << QStringLiteral("counter %1").arg(count); }
};
