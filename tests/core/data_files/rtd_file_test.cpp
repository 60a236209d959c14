/*
 * Checks the RTD data file in both directions. rtdFileText turns an RtdSaveData into the exact CR
 * LF bytes of an [RTDINFO] header and a [DATA] list of numbered entries, or gives a result that
 * tests false. readRtdFile turns bytes back into an RtdContents with optional Viks and Attempts, a
 * compare flag and the visual and audio lists. The writing tests compare against literal bytes and
 * against a ProfileDocument filled one key at a time. The reading tests run a case table, stored
 * fixture files, and every encoding and line end the test support offers. A last test pins valText
 * to formatDouble(Val(text)) over fixed and random number texts.
 */
#include "core/data_files/rtd_file.h"

#include "tests/support/test_support.h"
#include "tests/support/text_encodings.h"

#include <gtest/gtest.h>

#include <QFile>

#include "platform/ini/profile_document.h"
#include "platform/number_text.h"

#include <random>

namespace {

// Loads one file from the rtd fixture folder. If the file cannot be opened, the EXPECT records a
// failure under the file's name and readAll yields no bytes, which the caller then reads as an
// empty file.
QByteArray fixture(const QString &name)
{
    QFile file(fixturePath(QStringLiteral("rtd/") + name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// Keys are written in a fixed order: Viks, Attempts, DataItems, Sample. DataItems is the length of
// the visual list, 3 here, and every line ends in CR LF.
TEST(RtdFile, WritesThreeVisualResultsExactly)
{
    RtdSaveData data;
    data.viks = QStringLiteral("3");
    data.attempts = QStringLiteral("4");
    data.sample = 0;
    data.visual = {QStringLiteral("0.31245"), QStringLiteral("0.2"), QStringLiteral("0.456")};
    data.audio = {QStringLiteral("0.9")}; // not written outside compare mode
    EXPECT_EQ(rtdFileText(data),
              QByteArray("[RTDINFO]\r\nViks=3\r\nAttempts=4\r\nDataItems=3\r\nSample=0\r\n"
                         "[DATA]\r\nData1=0.31245\r\nData2=0.2\r\nData3=0.456\r\n"));
}

// With Sample=1 each DataN holds the Nth visual text, a comma, then the Nth audio text, so the
// first pair gives Data1=0.34567,0.41234.
TEST(RtdFile, WritesCompareRowsAsVisualCommaAudio)
{
    RtdSaveData data;
    data.viks = QStringLiteral("5");
    data.attempts = QStringLiteral("10");
    data.sample = 1;
    data.visual = {QStringLiteral("0.34567"), QStringLiteral("0.3")};
    data.audio = {QStringLiteral("0.41234"), QStringLiteral("0.25")};
    EXPECT_EQ(rtdFileText(data),
              QByteArray("[RTDINFO]\r\nViks=5\r\nAttempts=10\r\nDataItems=2\r\nSample=1\r\n"
                         "[DATA]\r\nData1=0.34567,0.41234\r\nData2=0.3,0.25\r\n"));
}

// The bytes must equal what the profile writer makes of the same keys set one by one, so blanks,
// quotes, non-ASCII text and an empty value are written exactly as ProfileDocument writes them.
TEST(RtdFile, WritesWhatOneWritePerEntryWouldWrite)
{
    RtdSaveData data;
    data.viks = QStringLiteral(" 4 ");
    data.attempts = QStringLiteral("\"6\"");
    data.sample = 1;
    data.visual = {QStringLiteral("0.3"), QStringLiteral("caf\u00e9 =x"), QString()};
    data.audio = {QStringLiteral("0.4"), QStringLiteral("\u00fcber")};
    ProfileDocument oneByOne = ProfileDocument::parse({});
    oneByOne.setValue(QStringLiteral("RTDINFO"), QStringLiteral("Viks"), data.viks);
    oneByOne.setValue(QStringLiteral("RTDINFO"), QStringLiteral("Attempts"), data.attempts);
    oneByOne.setValue(QStringLiteral("RTDINFO"), QStringLiteral("DataItems"), QStringLiteral("3"));
    oneByOne.setValue(QStringLiteral("RTDINFO"), QStringLiteral("Sample"), QStringLiteral("1"));
    // Runs three rows against two audio texts. QStringList::value gives an empty string past the
    // end, so row three expects an empty visual text plus a comma, that is a bare ",".
    for (int i = 0; i < 3; ++i) {
        oneByOne.setValue(QStringLiteral("DATA"), QStringLiteral("Data%1").arg(i + 1),
                          data.visual[i] + QLatin1Char(',') + data.audio.value(i));
    }
    EXPECT_EQ(rtdFileText(data), oneByOne.toBytes());
    // The read-back shows that the blanks round " 4 " and the quotes round "6" are removed again,
    // giving the numbers 4 and 6.
    const RtdContents read = readRtdFile(*rtdFileText(data));
    EXPECT_EQ(read.viks, 4);
    EXPECT_EQ(read.attempts, 6);
}

// A CR or LF inside any value, in the header or in a data entry, would start a new line in the
// file; the first case would even open a second [DATA] section. So rtdFileText writes nothing and
// returns a result that tests false.
TEST(RtdFile, RefusesTextThatCannotStandOnOneLine)
{
    RtdSaveData data;
    data.viks = QStringLiteral("3\r\n[DATA]");
    data.visual = {QStringLiteral("0.3")};
    EXPECT_FALSE(rtdFileText(data));
    data.viks = QStringLiteral("3");
    data.visual = {QStringLiteral("0.3"), QStringLiteral("0.4\r")};
    EXPECT_FALSE(rtdFileText(data));
}

// A round trip in both modes. With Sample 0 the file reads back as not compare and with no audio
// list, although audio was filled; with Sample 1 both lists come back in row order.
TEST(RtdFile, SavedFilesReadBackRowByRow)
{
    for (const int sample : {0, 1}) {
        SCOPED_TRACE(sample);
        RtdSaveData data;
        data.viks = QStringLiteral("2");
        data.attempts = QStringLiteral("7");
        data.sample = sample;
        data.visual = {QStringLiteral("0.34567"), QStringLiteral("0.3"), QStringLiteral("1.25")};
        data.audio = {QStringLiteral("0.41234"), QStringLiteral("0.5"), QStringLiteral("0.4")};
        const RtdContents read = readRtdFile(*rtdFileText(data));
        EXPECT_EQ(read.compare, sample == 1);
        EXPECT_EQ(read.viks, 2);
        EXPECT_EQ(read.attempts, 7);
        EXPECT_EQ(read.visual, data.visual);
        EXPECT_EQ(read.audio, sample == 1 ? data.audio : QStringList());
    }
}

// One row of the reading table: the input bytes and the RtdContents fields expected from them,
// with viks and attempts empty where the file gives no usable value.
struct ReadCase
{
    const char *name;
    QByteArray text;
    bool compare;
    std::optional<int> viks;
    std::optional<int> attempts;
    QStringList visual;
    QStringList audio;
};

// Section and key names match in any case and with blanks around them. DataItems sets how many
// entries are looked for: a count of two billion still yields only the three entries present, a
// negative count yields none, and a count below the entries present cuts the list. In visual mode
// a gap below the last entry present reads as empty text. In compare mode an entry that is missing
// or has no comma is skipped, so the two lists stay paired.
TEST(RtdFile, ReadsWhatTheFileGivesAndNoMore)
{
    // In compare mode each half goes through a number conversion: "  .5" gives 0.5, "abc" gives 0,
    // 1e300 gives 1E+300, and a third comma part is dropped. In visual mode "0,35" reads as the
    // decimal comma 0.35, while "1,2,3" and "0.4,5" stay as written. In compare mode "0,35,0,41"
    // splits into 0.35 and 0.41. Viks 9, Attempts 3, Sample 2, zero and words are all ignored.
    const ReadCase cases[] = {
        {"LF line ends, lower-case names",
         "[rtdinfo]\nviks=4\nattempts=6\ndataitems=2\nsample=0\n"
         "[data]\ndata1=0.3\ndata2=0.45\n",
         false,
         4,
         6,
         {"0.3", "0.45"},
         {}},
        {"upper-case keys, blanks round names and values",
         "[ RTDINFO ]\r\n VIKS = 1 \r\nATTEMPTS=10\r\nDATAITEMS=1\r\nSAMPLE=1\r\n[DATA]\r\n"
         "DATA1 =  0.34567,0.41234 \r\n",
         true,
         1,
         10,
         {"0.34567"},
         {"0.41234"}},
        {"a count of two billion with three entries",
         "[RTDINFO]\r\nDataItems=2000000000\r\n[DATA]\r\nData1=1\r\nData2=2\r\nData3=3\r\n",
         false,
         {},
         {},
         {"1", "2", "3"},
         {}},
        {"a negative count reads nothing",
         "[RTDINFO]\r\nDataItems=-5\r\n[DATA]\r\nData1=1\r\n",
         false,
         {},
         {},
         {},
         {}},
        {"a count below the entries present",
         "[RTDINFO]\r\nDataItems=1\r\n[DATA]\r\nData1=1\r\nData2=2\r\n",
         false,
         {},
         {},
         {"1"},
         {}},
        {"a missing entry below the last lists as empty text",
         "[RTDINFO]\r\nDataItems=4\r\n[DATA]\r\nData1=1\r\nData3=3\r\n",
         false,
         {},
         {},
         {"1", "", "3"},
         {}},
        {"a missing compare entry and one without a comma are skipped",
         "[RTDINFO]\r\nDataItems=4\r\nSample=1\r\n[DATA]\r\nData1=0.3,0.4\r\nData3=0.5\r\n"
         "Data4=0.6,0.7\r\n",
         true,
         {},
         {},
         {"0.3", "0.6"},
         {"0.4", "0.7"}},
        {"an item cut to 19 characters",
         "[RTDINFO]\r\nDataItems=1\r\n[DATA]\r\nData1=0.12345678901234567890123\r\n",
         false,
         {},
         {},
         {"0.12345678901234567"},
         {}},
        {"compare halves read as numbers",
         "[RTDINFO]\r\nDataItems=3\r\nSample=1\r\n[DATA]\r\nData1=  .5,abc\r\n"
         "Data2=0.3,0.4,0.5\r\nData3=1e300,-5\r\n",
         true,
         {},
         {},
         {"0.5", "0.3", "1E+300"},
         {"0", "0.4", "-5"}},
        {"decimal commas from a comma locale",
         "[RTDINFO]\r\nDataItems=3\r\nSample=0\r\n[DATA]\r\nData1=0,35\r\nData2=1,2,3\r\n"
         "Data3=0.4,5\r\n",
         false,
         {},
         {},
         {"0.35", "1,2,3", "0.4,5"},
         {}},
        {"compare decimal commas",
         "[RTDINFO]\r\nDataItems=1\r\nSample=1\r\n[DATA]\r\n"
         "Data1=0,35,0,41\r\n",
         true,
         {},
         {},
         {"0.35"},
         {"0.41"}},
        {"settings out of range are ignored",
         "[RTDINFO]\r\nViks=9\r\nAttempts=3\r\nSample=2\r\nDataItems=0\r\n",
         false,
         {},
         {},
         {},
         {}},
        {"zero and words are no settings",
         "[RTDINFO]\r\nViks=0\r\nAttempts=ten\r\nSample=yes\r\n",
         false,
         {},
         {},
         {},
         {}},
        {"no sections at all", "Viks=3\r\nData1=0.3\r\n", false, {}, {}, {}, {}},
        {"empty bytes", "", false, {}, {}, {}, {}},
    };
    // Each case runs on its own. SCOPED_TRACE adds the case name to any failure, so one bad row
    // does not hide the rest.
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.name);
        const RtdContents read = readRtdFile(c.text);
        EXPECT_EQ(read.compare, c.compare);
        EXPECT_EQ(read.viks, c.viks);
        EXPECT_EQ(read.attempts, c.attempts);
        EXPECT_EQ(read.visual, c.visual);
        EXPECT_EQ(read.audio, c.audio);
    }
}

// valText must agree with formatDouble(Val(text)) on every input: hand-picked edge texts with
// blanks, signs, exponents, extra dots and commas, plus 20000 random digit strings.
TEST(RtdFile, NumberTextsAsTheGeneralConversionWritesThem)
{
    QStringList texts = {"0.34567",
                         " .5",
                         "abc",
                         "",
                         "-0",
                         "+0.000",
                         "00012.3400",
                         "5.",
                         ".",
                         "-.0001",
                         "0.00001",
                         "123456789012345",
                         "1234567890123456",
                         "1e3",
                         "2E+",
                         "7e-2x",
                         "0.1234567890123456",
                         "\t\r\n42",
                         "-",
                         "1.5.5",
                         "99999999999999.9",
                         "0.41,x",
                         "1,5"};
    // The fixed seed 11 makes every run test the same texts. Lengths are 1 to 18 digits and the
    // dot place is drawn from 0 to 18.
    std::mt19937 random(11);
    std::uniform_int_distribution<int> digits(0, 9);
    std::uniform_int_distribution<int> length(1, 18);
    std::uniform_int_distribution<int> place(0, 18);
    for (int i = 0; i < 20000; ++i) {
        QString text;
        const int count = length(random);
        for (int k = 0; k < count; ++k) {
            text += QChar(u'0' + digits(random));
        }
        // std::min keeps the dot inside the string. With 5 digits and a drawn place of 12 the dot
        // goes at the end, as in "12345.", and a place of 0 puts it in front.
        text.insert(std::min(place(random), int(text.size())), QLatin1Char('.'));
        texts << text << QLatin1Char('-') + text;
    }
    for (const QString &text : texts) {
        // ASSERT stops at the first mismatch and prints the text that failed, so 40000 random
        // inputs do not flood the output.
        ASSERT_EQ(valText(text), formatDouble(Val(text))) << text.toStdString();
    }
}

// Stored files are held to the same rules. Only windows_compare.rtd is in compare mode and so
// yields an audio list, and missing_keys.rtd expects empty text for its gap.
TEST(RtdFile, ReadsFixtureFiles)
{
    struct FixtureCase
    {
        const char *file;
        bool compare;
        std::optional<int> viks;
        QStringList visual;
        QStringList audio;
    };
    const FixtureCase cases[] = {
        {"windows_compare.rtd", true, 3, {"0.34567", "0.29871", "0.41"}, {"0.41234", "0.3", "0.5"}},
        {"visual_lf.rtd", false, 2, {"0.31245", "0.2", "0.456"}, {}},
        {"missing_keys.rtd", false, {}, {"0.3", "", "0.5"}, {}},
        {"huge_count.rtd", false, 5, {"0.25", "0.3"}, {}},
    };
    for (const FixtureCase &c : cases) {
        SCOPED_TRACE(c.file);
        const RtdContents read = readRtdFile(fixture(QString::fromLatin1(c.file)));
        EXPECT_EQ(read.compare, c.compare);
        EXPECT_EQ(read.viks, c.viks);
        EXPECT_EQ(read.visual, c.visual);
        EXPECT_EQ(read.audio, c.audio);
    }
}

// The same hand-edited lines go through every text encoding and line end. Whatever the bytes, the
// reader must find compare mode, Viks 4 and Attempts 6, and the three pairs with their quotes and
// trailing blank removed.
TEST(RtdFile, OpensTheSameListsInEveryEncodingAndLineEnd)
{
    // Blanks, quotes, a name in another case and a comment, as hand-edited files have them.
    const QStringList lines = {"; opened in a text editor",
                               "[RTDINFO]",
                               "Viks = 4",
                               "attempts=\"6\"",
                               "DataItems=3",
                               "Sample=1",
                               "",
                               "[Data]",
                               "Data1 = 0.31,0.4 ",
                               "Data2='0.28,0.52'",
                               "DATA3=0.35,0.47"};
    // Every pair of TextEncodings and LineEnds is tried. The trace names both, so a failure shows
    // which pair caused it.
    for (const TextEncoding &encoding : TextEncodings) {
        for (const LineEnd &end : LineEnds) {
            SCOPED_TRACE(std::string(encoding.name) + ", " + end.name);
            const RtdContents read = readRtdFile(encoding.encode(withLineEnds(lines, end)));
            EXPECT_TRUE(read.compare);
            EXPECT_EQ(read.viks, 4);
            EXPECT_EQ(read.attempts, 6);
            EXPECT_EQ(read.visual, QStringList({"0.31", "0.28", "0.35"}));
            EXPECT_EQ(read.audio, QStringList({"0.4", "0.52", "0.47"}));
        }
    }
}

} // namespace
