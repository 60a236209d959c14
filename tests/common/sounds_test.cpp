/*
 * Tests the sound layer: the four built-in WAVE sounds, loading a user's WAVE file into a numbered
 * slot, playing and stopping through a recording engine, and choosing per slot between a file
 * named in the settings and the built-in sound. Sounds and Ini_File are program-wide, so tests
 * reset Sounds and the settings guard restores Ini_File. Loaded files are kept byte for byte and
 * parsed with parseWave to check which samples they carry.
 */
#include "common/sounds.h"

#include "common/program_state.h"

#include "platform/sound/fake_sound_engine.h"
#include "platform/sound/wave_parser.h"
#include "tests/support/named_pipe_watch.h"
#include "tests/support/unprivileged.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Decodes little-endian 16-bit samples two bytes at a time; a trailing odd byte is ignored.
std::vector<int> samplesOf(const WaveSound &sound)
{
    std::vector<int> out;
    for (qsizetype i = 0; i + 1 < sound.samples.size(); i += 2) {
        out.push_back(qFromLittleEndian<qint16>(sound.samples.constData() + i));
    }
    return out;
}

// Largest absolute sample in [from, to), with to clamped to the sample count; 0 for an empty
// range.
int peakOf(const std::vector<int> &samples, size_t from, size_t to)
{
    int peak = 0;
    for (size_t i = from; i < std::min(to, samples.size()); ++i) {
        peak = std::max(peak, std::abs(samples[i]));
    }
    return peak;
}

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// 800 bytes of 16-bit mono samples at 8000 a second: 400 samples, 0.05 s, written as a complete
// file.
const QByteArray shortWave = waveFileBytes({8000, 1, 16}, QByteArray(800, '\x11'));

} // namespace

TEST(BuiltInSounds, AreSixteenBitMonoOfTheirLengths)
{
    struct Row
    {
        const char *name;
        int number;
        double shortest;
        double longest;
    };
    const Row rows[] = {
        {"neutral tone", 1, 0.29, 0.31},
        {"audio cue", 2, 0.5, 1.0},
        {"click pop", 3, 0.01, 0.15},
        {"walker", 4, 0.7, 1.0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<WaveSound> sound = parseWave(Built_In_Sound(row.number));
        ASSERT_TRUE(sound.has_value());
        EXPECT_EQ(sound->format.bitsPerSample, 16);
        EXPECT_EQ(sound->format.channels, 1);
        // Two bytes per sample, since each sound was just checked to be 16-bit mono.
        const double seconds =
            static_cast<double>(sound->samples.size()) / 2 / sound->format.sampleRate;
        EXPECT_GE(seconds, row.shortest);
        EXPECT_LE(seconds, row.longest);
    }
    // Numbers outside 1 to 4 give no sound at all.
    EXPECT_TRUE(Built_In_Sound(0).isEmpty());
    EXPECT_TRUE(Built_In_Sound(5).isEmpty());
}

// The cue is timed from its first sample and loops until the click.
TEST(BuiltInSounds, AudioCueStartsAtOnceAndLoopsWithoutAClick)
{
    const std::optional<WaveSound> sound = parseWave(Built_In_Sound(2));
    ASSERT_TRUE(sound.has_value());
    const std::vector<int> s = samplesOf(*sound);
    const int peak = peakOf(s, 0, s.size());
    const size_t oneMillisecond = static_cast<size_t>(sound->format.sampleRate / 1000);
    EXPECT_GE(peakOf(s, 0, oneMillisecond), peak / 2) << "no fade-in";
    // Across the loop point (last sample to first) the step is no larger than between
    // neighbours inside the sound.
    int largestStep = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    }
    // The wrap from the last sample to the first must be at most a quarter of the largest step
    // inside the sound, and the last sample near silence, at most 1/50 of the peak.
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep / 4);
    EXPECT_LE(std::abs(s.back()), peak / 50);
}

namespace {

// `samples` in `format` as a writer to a pipe leaves them: the RIFF and data sizes are
// placeholders, and the file ends where the writer stopped, after `tail`.
QByteArray streamedWave(const WaveFormat &format, const QByteArray &samples, const QByteArray &tail)
{
    // left() keeps the 44-byte header and the samples, dropping anything waveFileBytes puts after
    // them; tail is then added as the bytes the writer got out before stopping.
    QByteArray bytes = waveFileBytes(format, samples).left(44 + samples.size()) + tail;
    // The sizes at offsets 4 (RIFF) and 40 (data) are overwritten with values far larger than the
    // bytes present.
    qToLittleEndian<quint32>(0x7FFFF024u, bytes.data() + 4);
    qToLittleEndian<quint32>(0x7FFFF000u, bytes.data() + 40);
    return bytes;
}

} // namespace

TEST(LoadWaveFile, TheSoundEndsWithTheFilesLastWholeFrame)
{
    // Sixteen bytes: 16 frames as 8-bit mono, 8 frames as 16-bit mono.
    const QByteArray ramp = QByteArray::fromHex("80a0c0e0ffe0c0a08060402000204060");
    struct Row
    {
        const char *name;
        QByteArray file;
        QByteArray samples;
    };
    // The third row appends one byte, half a 16-bit frame: the file is kept whole, but parsing
    // stops after the 8 complete frames of the ramp.
    const Row rows[] = {
        {"complete 16-bit file", shortWave, QByteArray(800, '\x11')},
        {"streamed 8-bit mono", streamedWave({8000, 1, 8}, ramp, {}), ramp},
        {"streamed 16-bit mono cut after a half frame", streamedWave({8000, 1, 16}, ramp, "\x7f"),
         ramp},
    };
    QTemporaryDir dir;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Clearing the program-wide slots lets the check on Sound1_Data show that only slot 3 was
        // written.
        Sounds = {};
        ASSERT_TRUE(Load_Wave_File(writeFile(dir, "mine.wav", row.file), 3));
        // The stored bytes are the file exactly, placeholder sizes and trailing byte included.
        EXPECT_EQ(Sounds.Sound3_Data, row.file);
        const std::optional<WaveSound> sound = parseWave(Sounds.Sound3_Data);
        ASSERT_TRUE(sound.has_value());
        EXPECT_EQ(sound->samples, row.samples);
        EXPECT_TRUE(Sounds.Sound1_Data.isEmpty());
    }
}

TEST(LoadWaveFile, LeavesTheSoundAloneForFilesItCannotUse)
{
    QTemporaryDir dir;
    QByteArray truncated = shortWave.left(40); // cut before its first sample
    const QString big = dir.filePath("huge.wav");
    {
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(shortWave);
        // The first bytes are a valid WAVE, so size alone must cause the refusal.
        ASSERT_TRUE(file.resize(MaxSoundFileBytes + 1)); // sparse: costs no disk
    }
    const QString fifo = dir.filePath("pipe.wav");
    // The FIFO has no writer, so a plain open would block; NamedPipeWatch below reports whether
    // the load waited.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    struct Row
    {
        const char *name;
        QString path;
        int number;
    };
    // Rows are initialised in order, so ok.wav exists by the time the sound number 5 row reuses
    // its path; those two rows fail only because of the slot number.
    const Row rows[] = {
        {"missing file", dir.filePath("none.wav"), 2},
        {"folder missing", dir.filePath("no/such/folder/x.wav"), 2},
        {"a folder, not a file", dir.path(), 2},
        {"empty path", QString(), 2},
        {"WAVE cut before its samples", writeFile(dir, "cut.wav", truncated), 2},
        {"not a WAVE", writeFile(dir, "text.wav", "hello, not a sound"), 2},
        {"empty file", writeFile(dir, "empty.wav", {}), 2},
        {"larger than the cap", big, 2},
        {"named pipe (opening it would wait for a writer)", fifo, 2},
        {"device without a length", QStringLiteral("/dev/zero"), 2},
        {"sound number 0", writeFile(dir, "ok.wav", shortWave), 0},
        {"sound number 5", dir.filePath("ok.wav"), 5},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Sounds = {};
        // A marker showing that a failed load leaves the slot's previous contents in place.
        Sounds.Sound2_Data = "before";
        NamedPipeWatch watch(row.path);
        EXPECT_FALSE(Load_Wave_File(row.path, row.number));
        EXPECT_FALSE(watch.waited()) << "the load waited for a writer";
        EXPECT_EQ(Sounds.Sound2_Data, "before");
    }
}

TEST(LoadWaveFile, UnreadableFileIsRefused)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "locked.wav", shortWave);
    // No permission bits at all; the check runs as an unprivileged user because a privileged one
    // could read the file anyway, and it is skipped when runUnprivileged gives a reason.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions()));
    ASSERT_TRUE(giveToUnprivilegedUser(dir.path()));
    const std::optional<std::string> skipped = runUnprivileged([&] {
        Sounds = {};
        EXPECT_FALSE(Load_Wave_File(path, 4));
        EXPECT_TRUE(Sounds.Sound4_Data.isEmpty());
    });
    if (skipped) {
        GTEST_SKIP() << *skipped;
    }
}

TEST(PlaySound, PlaysTheNumberedSoundAndStops)
{
    ScopedFakeSoundEngine fake;
    // Aggregate order fills Sound1_Data to Sound4_Data, so number 2 plays "two".
    Sounds = {"one", "two", "three", "four"};
    Play_Sound(2, true);
    Play_Sound(3, false);
    // Numbers 0 and 5 never reach the engine, so only three calls are recorded: two plays and the
    // stop.
    Play_Sound(0, false);
    Play_Sound(5, true);
    Stop_Sound();
    ASSERT_EQ(fake.calls().size(), 3u);
    EXPECT_EQ(fake.calls()[0].wave, "two");
    EXPECT_TRUE(fake.calls()[0].loop);
    EXPECT_EQ(fake.calls()[1].wave, "three");
    EXPECT_FALSE(fake.calls()[1].loop);
    EXPECT_EQ(fake.calls()[2].kind, FakeSoundEngine::Call::Stop);
    Sounds = {};
}

namespace {

// Points the settings file at `contents` for the life of the guard.
class ScopedSettingsFile
{
public:
    // Saves the current Ini_File before pointing it at a fresh file in its own temporary folder;
    // the destructor puts the old path back.
    explicit ScopedSettingsFile(const QByteArray &contents)
        : m_saved(Ini_File)
    {
        Ini_File = m_dir.filePath("Tavviks.ini");
        QFile file(Ini_File);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    ~ScopedSettingsFile() { Ini_File = m_saved; }

    const QTemporaryDir &dir() const { return m_dir; }

private:
    QTemporaryDir m_dir;
    QString m_saved;
};

} // namespace

TEST(LoadSounds, NoEntriesGiveTheBuiltInSounds)
{
    ScopedSettingsFile settings("[Settings]\r\nLastOpenedFolder=/tmp\r\n");
    Sounds = {};
    Load_Sounds();
    EXPECT_EQ(Sounds.Sound1_Data, Built_In_Sound(1));
    EXPECT_EQ(Sounds.Sound2_Data, Built_In_Sound(2));
    EXPECT_EQ(Sounds.Sound3_Data, Built_In_Sound(3));
    EXPECT_EQ(Sounds.Sound4_Data, Built_In_Sound(4));
    EXPECT_FALSE(Sounds.Sound2_Data.isEmpty());
}

// Each slot is judged alone: only Sound3 names a usable file, while a folder, a missing file and a
// truncated WAVE each fall back to that slot's built-in. Section and key case vary, and Sound3's
// path is quoted, to show neither matters.
TEST(LoadSounds, ANamedWaveReplacesOnlyItsSound)
{
    QTemporaryDir files;
    const QString mine = writeFile(files, "mine.wav", shortWave);
    const QString broken = writeFile(files, "broken.wav", shortWave.left(40));
    ScopedSettingsFile settings("[settings]\r\n"
                                "sound1=" +
                                files.path().toUtf8() +
                                "\r\n"
                                "SOUND2=" +
                                files.filePath("missing.wav").toUtf8() +
                                "\r\n"
                                "Sound3=\"" +
                                mine.toUtf8() +
                                "\"\r\n"
                                "SOUND4=" +
                                broken.toUtf8() + "\r\n");
    Sounds = {};
    Load_Sounds();
    EXPECT_EQ(Sounds.Sound3_Data, shortWave);
    EXPECT_EQ(Sounds.Sound1_Data, Built_In_Sound(1)) << "a folder";
    EXPECT_EQ(Sounds.Sound2_Data, Built_In_Sound(2)) << "a missing file";
    EXPECT_EQ(Sounds.Sound4_Data, Built_In_Sound(4)) << "a WAVE cut before its samples";
}

TEST(LoadSounds, MissingSettingsFileGivesTheBuiltInSounds)
{
    const QString saved = Ini_File;
    QTemporaryDir dir;
    // The folder does not exist, so there is no settings file to read.
    Ini_File = dir.filePath("none/Tavviks.ini");
    Sounds = {};
    Load_Sounds();
    Ini_File = saved;
    EXPECT_EQ(Sounds.Sound4_Data, Built_In_Sound(4));
}
