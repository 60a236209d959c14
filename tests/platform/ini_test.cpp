/*
 * Tests the profile functions that read and write INI-style settings files by section and key, and
 * ProfileDocument, the parsed form they work through. Reads follow fixed rules: names compare
 * without case, one pair of quotes is stripped, results are cut to size minus one, and a missing
 * file, section or key gives the default. Writes change only the one entry, keep every other line
 * and the file's own encoding, end lines with CRLF and put a new file in place; a write the reader
 * cannot base on the file's whole content fails and leaves the file untouched. Some tests run code
 * in a child process or as an unprivileged user.
 */
#include "platform/ini/profile.h"
#include "platform/ini/profile_document.h"

#include "tests/support/named_pipe_watch.h"
#include "tests/support/peak_memory.h"
#include "tests/support/socket_file.h"
#include "tests/support/test_support.h"
#include "tests/support/text_encodings.h"
#include "tests/support/unprivileged.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>
#include <tuple>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Gives each test its own temporary folder; files are named inside it and go away with it.
class IniTest : public ::testing::Test
{
protected:
    QString path(const QString &name = QStringLiteral("test.ini")) const
    {
        return m_dir.filePath(name);
    }

    // WriteOnly truncates, so the file holds exactly these bytes; the ASSERT on a failed open
    // returns only from this helper, though it still fails the test.
    void writeBytes(const QString &file, const QByteArray &bytes)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }

    // Gives an empty array when the file cannot be opened, so a missing file compares equal to an
    // empty one.
    static QByteArray readBytes(const QString &file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
};

TEST_F(IniTest, ReadStringFollowsProfileRules)
{
    const struct
    {
        const char *name;
        std::optional<QByteArray> file; // nothing: no file at all
        const char *section;
        const char *key;
        const char *defaultValue;
        // The result holds at most size - 1 characters, and sizes 0 and 1 both give empty text.
        int size;
        // Blanks around names and values go but inner runs stay, and one matching pair of quotes
        // is removed; with size 20, 0.123456789012345678901234 keeps its first 19 characters,
        // 0.12345678901234567. The first key or section of a name wins over later ones.
        QString expected;
    } rows[] = {
        {"plain entry", "[Settings]\r\nKey=value\r\n", "Settings", "Key", "d", 255, "value"},
        {"names not case-sensitive", "[settings]\nlastsavedfolder=/a/b\n", "Settings",
         "LastSavedFolder", "d", 255, "/a/b"},
        {"blanks round names and value", "  [ Settings ]  \n  Key   =   two  words   \n",
         "Settings", "Key", "d", 255, "two  words"},
        {"double quotes removed", "[S]\nK=\" spaced \"\n", "S", "K", "d", 255, " spaced "},
        {"single quotes removed", "[S]\nK='x'\n", "S", "K", "d", 255, "x"},
        {"only one pair of quotes removed", "[S]\nK=\"\"x\"\"\n", "S", "K", "d", 255, "\"x\""},
        {"unmatched quote kept", "[S]\nK=\"abc\n", "S", "K", "d", 255, "\"abc"},
        {"first key of a name wins", "[S]\nK=1\nk=2\n", "S", "K", "d", 255, "1"},
        {"only the first section of a name counts", "[S]\nA=1\n[s]\nB=2\n", "S", "B", "d", 255,
         "d"},
        {"equals sign inside the value", "[S]\nK=a=b\n", "S", "K", "d", 255, "a=b"},
        {"empty value is not the default", "[S]\nK=\n", "S", "K", "d", 255, ""},
        {"missing file", std::nullopt, "S", "K", "dflt", 255, "dflt"},
        {"missing section", "[Other]\nK=1\n", "S", "K", "dflt", 255, "dflt"},
        {"missing key", "[S]\nOther=1\n", "S", "K", "dflt", 255, "dflt"},
        {"value cut to size - 1", "[DATA]\nData1=0.123456789012345678901234\n", "DATA", "Data1", "",
         20, "0.12345678901234567"},
        {"default cut to size - 1", "", "S", "K", "abcdef", 4, "abc"},
        {"size 1 gives empty text", "[S]\nK=v\n", "S", "K", "d", 1, ""},
        {"size 0 gives empty text", "[S]\nK=v\n", "S", "K", "d", 0, ""},
        {"last line without line end", "[S]\nK=end", "S", "K", "d", 255, "end"},
        {"comment is not an entry", "[S]\n;K=commented\nK=real\n", "S", "K", "d", 255, "real"},
        {"entries before any section belong to none", "K=loose\n[S]\n", "S", "K", "d", 255, "d"},
        {"line without equals sign is skipped", "[S]\nK\nK=v\n", "S", "K", "d", 255, "v"},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF[S]\r\nK=v\r\n", "S", "K", "d", 255, "v"},
        {"Latin-1 value", "[S]\nName=M\xfcller\n", "S", "Name", "", 255,
         QStringLiteral("M\u00fcller")},
        {"UTF-8 value", "[S]\nName=M\xc3\xbcller\n", "S", "Name", "", 255,
         QStringLiteral("M\u00fcller")},
    };
    // Each row starts from no file and writes its own bytes, if it has any.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QFile::remove(path());
        if (row.file) {
            writeBytes(path(), *row.file);
        }
        // Latin-1 and UTF-8 bytes for ü in the file both read back as the same character.
        EXPECT_EQ(readProfileString(QString::fromLatin1(row.section), QString::fromLatin1(row.key),
                                    QString::fromLatin1(row.defaultValue), row.size, path()),
                  row.expected);
    }
}

TEST_F(IniTest, ReadIntTakesSignAndLeadingDigits)
{
    const struct
    {
        const char *name;
        const char *value; // nullptr: no such key
        // Text after the digits is ignored, a sign with no digits gives 0, quotes are stripped
        // first, and 4294967297, which is 2^32 + 1, wraps to 1.
        int expected;
    } rows[] = {
        {"digits", "12", 12},
        {"minus sign", "-7", -7},
        {"plus sign", "+5", 5},
        {"digits then text", "12abc", 12},
        {"no digits", "abc", 0},
        {"sign alone", "-", 0},
        {"empty value", "", 0},
        {"quoted number", "\"42\"", 42},
        {"beyond 32 bits wraps", "4294967297", 1},
        {"missing key gives the default", nullptr, 99},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QByteArray text = "[RTDINFO]\r\n";
        if (row.value) {
            // Blanks round the equals sign are trimmed, and the lowercase section and key below
            // match the file's other spellings.
            text += QByteArray("Viks = ") + row.value + "\r\n";
        }
        QFile::remove(path());
        writeBytes(path(), text);
        EXPECT_EQ(readProfileInt(QStringLiteral("rtdinfo"), QStringLiteral("viks"), 99, path()),
                  row.expected);
    }
}

TEST_F(IniTest, WriteChangesOnlyItsEntry)
{
    const struct
    {
        const char *name;
        std::optional<QByteArray> before;
        const char *section;
        const char *key;
        const char *value;
        // The exact bytes expected afterwards; every line comes back with CRLF, including lines
        // that had LF or none.
        QByteArray after;
    } rows[] = {
        {"creates the file", std::nullopt, "Settings", "Key", "v", "[Settings]\r\nKey=v\r\n"},
        {"empty file gets the section", "", "S", "K", "v", "[S]\r\nK=v\r\n"},
        {"replaces in place, keeping the key's spelling and every other line",
         "; top\r\n[settings]\r\nlastSavedFolder = /old\r\nOther=1\r\n", "Settings",
         "LastSavedFolder", "/new", "; top\r\n[settings]\r\nlastSavedFolder=/new\r\nOther=1\r\n"},
        {"appends a key after its section's last line, before the blank lines",
         "[A]\nx=1\n; note\n\n[B]\ny=2\n", "a", "z", "3",
         "[A]\r\nx=1\r\n; note\r\nz=3\r\n\r\n[B]\r\ny=2\r\n"},
        {"appends a missing section at the end", "[A]\nx=1", "B", "k", "v",
         "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
        {"writes into the first section of a name", "[S]\na=1\n[S]\nb=2\n", "S", "b", "3",
         "[S]\r\na=1\r\nb=3\r\n[S]\r\nb=2\r\n"},
        {"keeps unparsable lines and foreign bytes", "junk\n[S]\nno equals\nN=M\xfcller\n", "S",
         "K", "v", "junk\r\n[S]\r\nno equals\r\nN=M\xfcller\r\nK=v\r\n"},
        {"keeps a byte-order mark", "\xEF\xBB\xBF[S]\nK=1\n", "S", "K", "2",
         "\xEF\xBB\xBF[S]\r\nK=2\r\n"},
    };
    // A key keeps its spelling in the file while blanks round the equals sign go; a new key goes
    // after its section's last non-blank line, a comment counting as one; a missing section goes
    // at the end; only the first of two same-named sections is written; unparsable lines, Latin-1
    // bytes and a UTF-8 mark are kept byte for byte.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QFile::remove(path());
        if (row.before) {
            writeBytes(path(), *row.before);
        }
        EXPECT_TRUE(writeProfileString(QString::fromLatin1(row.section),
                                       QString::fromLatin1(row.key), QString::fromLatin1(row.value),
                                       path()));
        EXPECT_EQ(readBytes(path()), row.after);
    }
}

// Each row could not be read back as the same entry: a key K=1 with value v would read as key K
// with value 1=v, since a read splits at the first equals sign, and line breaks would split the
// line.
TEST_F(IniTest, RefusedWritesReportFailureAndLeaveTheFileAlone)
{
    const QByteArray before = "[S]\r\nK=1\r\n";
    const struct
    {
        const char *name;
        QString section;
        QString key;
        QString value;
    } rows[] = {
        {"line break in the value", "S", "K", "a\nb"},
        {"carriage return in the key", "S", "K\r", "v"},
        {"equals sign in the key", "S", "K=1", "v"},
        {"empty key", "S", " ", "v"},
        {"bracket in the section", "S]x", "K", "v"},
        {"empty section", "", "K", "v"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        writeBytes(path(), before);
        EXPECT_FALSE(writeProfileString(row.section, row.key, row.value, path()));
        // The bytes are unchanged after every refusal.
        EXPECT_EQ(readBytes(path()), before);
    }
}

TEST_F(IniTest, WriteFailsWhereNoFileCanBe)
{
    // A file in a folder that does not exist cannot be written, and the folder is not created.
    EXPECT_FALSE(writeProfileString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v"),
                                    path(QStringLiteral("missing-folder/test.ini"))));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("missing-folder"))));
    // A folder with the file's name fails both ways: the write returns false and the read gives
    // the default.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder.ini")));
    EXPECT_FALSE(writeProfileString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v"),
                                    path(QStringLiteral("folder.ini"))));
    EXPECT_EQ(readProfileString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("d"), 255,
                                path(QStringLiteral("folder.ini"))),
              QStringLiteral("d"));
}

// Leaves the file writable but not readable by its owner, then tries the write as a user without
// extra rights, so the old content cannot be read first.
TEST_F(IniTest, UnreadableFileIsNeverReplaced)
{
    const QByteArray before = "[S]\r\nK=1\r\nOther=2\r\n";
    writeBytes(path(), before);
    ASSERT_TRUE(giveToUnprivilegedUser(m_dir.path()));
    ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::WriteOwner));
    // runUnprivileged gives a reason text when the code could not be run that way, and the test
    // then skips.
    const std::optional<std::string> skipped = runUnprivileged([&] {
        EXPECT_FALSE(writeProfileString(QStringLiteral("S"), QStringLiteral("K"),
                                        QStringLiteral("9"), path()));
    });
    // Read permission comes back before any skip, so the folder can be removed with its file.
    QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (skipped) {
        GTEST_SKIP() << *skipped;
    }
    // A write that cannot read the old file must not put a file with only its one entry in that
    // place.
    EXPECT_EQ(readBytes(path()), before);
}

// A write to a path whose file the reader refuses leaves that file as it is, rather than putting
// a file holding the one entry in its place.
TEST_F(IniTest, WriteLeavesAFileItRefusesToReadAsItWas)
{
    const QString large = path(QStringLiteral("large.ini"));
    writeBytes(large, "[S]\r\nK=1\r\n");
    // The file ends one byte past MaxProfileFileSize.
    ASSERT_TRUE(QFile::resize(large, MaxProfileFileSize + 1)); // sparse: costs no disk
    const QString pipe = path(QStringLiteral("pipe.ini"));
    // A named pipe that only the owner can use.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString socket = path(QStringLiteral("socket.ini"));
    ASSERT_TRUE(makeSocketFile(socket));
    // Inode, type and size of the path, so replacing or changing the file shows as a difference.
    const auto identity = [](const QString &file) {
        struct stat status = {};
        EXPECT_EQ(::stat(QFile::encodeName(file).constData(), &status), 0);
        return std::tuple(status.st_ino, status.st_mode, status.st_size);
    };
    const struct
    {
        const char *name;
        QString file;
    } rows[] = {
        {"larger than the cap", large},
        {"named pipe", pipe},
        {"socket", socket},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const auto before = identity(row.file);
        // Opening a named pipe for reading blocks until a writer opens it; the watch reports
        // whether the write waited in that way.
        NamedPipeWatch watch(row.file);
        EXPECT_FALSE(writeProfileString(QStringLiteral("S"), QStringLiteral("K"),
                                        QStringLiteral("2"), row.file));
        EXPECT_FALSE(watch.waited()) << "the write waited for a writer to the pipe";
        EXPECT_EQ(identity(row.file), before);
    }
}

TEST_F(IniTest, WriteReplacesTheFileAtomically)
{
    // An atomic write puts a new file in place; writing into the old one would keep its inode.
    writeBytes(path(), "[S]\r\nK=1\r\n");
    // A second name for the same inode: after a write that puts a new file in place, the link
    // keeps the old bytes while the path has the new ones.
    const QString link = path(QStringLiteral("hard-link"));
    ASSERT_EQ(::link(QFile::encodeName(path()).constData(), QFile::encodeName(link).constData()),
              0);
    EXPECT_TRUE(
        writeProfileString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("2"), path()));
    EXPECT_EQ(readBytes(path()), QByteArray("[S]\r\nK=2\r\n"));
    EXPECT_EQ(readBytes(link), QByteArray("[S]\r\nK=1\r\n"));
}

TEST_F(IniTest, FileChangedBehindOurBackIsReadAgain)
{
    writeBytes(path(), "[S]\r\nK=1\r\n");
    EXPECT_EQ(readProfileInt(QStringLiteral("S"), QStringLiteral("K"), 0, path()), 1);
    // Same size, new content: only the modification time tells.
    writeBytes(path(), "[S]\r\nK=2\r\n");
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Moving the modification time 5 seconds ahead makes it differ from the first write's even
    // where file times are coarse.
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(5),
                                 QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(readProfileInt(QStringLiteral("S"), QStringLiteral("K"), 0, path()), 2);
}

TEST_F(IniTest, WindowsFileReadsAndKeepsItsBytes)
{
    // A settings file kept with the tests in its own bytes; every later check compares against
    // them.
    const QString fixture = fixturePath(QStringLiteral("ini/windows_settings.ini"));
    const QByteArray original = readBytes(fixture);
    ASSERT_FALSE(original.isEmpty());
    writeBytes(path(), original);
    // The value holds ö and backslashes, and the section and key are asked for in another case.
    EXPECT_EQ(readProfileString(QStringLiteral("Settings"), QStringLiteral("LastOpenedFolder"), {},
                                255, path()),
              QStringLiteral("C:\\Users\\J\u00f6rg\\Documents"));
    EXPECT_EQ(
        readProfileString(QStringLiteral("settings"), QStringLiteral("sound1"), {}, 255, path()),
        QStringLiteral("C:\\Sounds\\bell.wav"));
    EXPECT_TRUE(writeProfileString(QStringLiteral("RTDINFO"), QStringLiteral("Attempts"),
                                   QStringLiteral("4"), path()));
    // The new entry becomes the file's last line, and every earlier byte stays the same.
    EXPECT_EQ(readBytes(path()), original + "Attempts=4\r\n");
}

TEST_F(IniTest, SettingsReadTheSameInEveryEncodingAndLineEnd)
{
    // A quoted folder holding ö and a space, a comment, and a Sound1 in a later section that must
    // not be found.
    const QStringList lines = {
        "[Settings]",  "LastOpenedFolder = \"/home/j\u00f6rg/Reaction times\"",
        "; a comment", "Sound1=bell.wav",
        "[Other]",     "Sound1=wrong"};
    // Every pairing of a test encoding and a line-end style; the file name is the encoding's
    // position in TextEncodings plus the line-end name, so each pairing gets its own file.
    for (const TextEncoding &encoding : TextEncodings) {
        for (const LineEnd &end : LineEnds) {
            SCOPED_TRACE(std::string(encoding.name) + ", " + end.name);
            const QString file =
                path(QStringLiteral("%1-%2.ini").arg(&encoding - TextEncodings).arg(end.name));
            writeBytes(file, encoding.encode(withLineEnds(lines, end)));
            // The quotes are stripped on reading but stay in the file, since the folder's line is
            // never rewritten.
            EXPECT_EQ(readProfileString(QStringLiteral("settings"),
                                        QStringLiteral("LastOpenedFolder"), {}, 255, file),
                      QStringLiteral("/home/j\u00f6rg/Reaction times"));
            EXPECT_EQ(readProfileString(QStringLiteral("Settings"), QStringLiteral("sound1"), {},
                                        255, file),
                      QStringLiteral("bell.wav"));
            // Written back in the file's own encoding with CRLF line ends, every other line
            // kept, and read back as written.
            ASSERT_TRUE(writeProfileString(QStringLiteral("Settings"), QStringLiteral("Sound1"),
                                           QStringLiteral("horn.wav"), file));
            QStringList written = lines;
            // Index 3 is the Sound1 line of Settings, the only line the first write changes.
            written[3] = QStringLiteral("Sound1=horn.wav");
            EXPECT_EQ(readBytes(file), encoding.encode(written.join("\r\n") + "\r\n"));
            ASSERT_TRUE(writeProfileString(QStringLiteral("Other"), QStringLiteral("Sound2"),
                                           QStringLiteral("h\u00f6rn.wav"), file));
            // Other is the last section, so its new key is appended at the file's end.
            written << QStringLiteral("Sound2=h\u00f6rn.wav");
            EXPECT_EQ(readBytes(file), encoding.encode(written.join("\r\n") + "\r\n"));
            EXPECT_EQ(readProfileString(QStringLiteral("settings"),
                                        QStringLiteral("LastOpenedFolder"), {}, 255, file),
                      QStringLiteral("/home/j\u00f6rg/Reaction times"));
            EXPECT_EQ(
                readProfileString(QStringLiteral("Other"), QStringLiteral("Sound2"), {}, 255, file),
                QStringLiteral("h\u00f6rn.wav"));
        }
    }
}

// Bytes that are not the text of their encoding: what can be read is read, but a write would
// put back only what the parser made of them, so the file is left as it is.
TEST_F(IniTest, FileThatDoesNotDecodeIsNeverRewritten)
{
    const QByteArray settings = "[Settings]\r\nSound1=bell.wav\r\n";
    const struct
    {
        const char *name;
        QByteArray bytes;
        bool readable; // Sound1 still reads as bell.wav
    } rows[] = {
        {"UTF-16BE with an odd last byte", utf16BeWithMark(QString::fromLatin1(settings)) + "x",
         true},
        {"UTF-16LE with a lone surrogate",
         utf16LeWithMark(QString::fromLatin1(settings) + QChar(0xD800) + "x\r\n"), true},
        {"UTF-16BE ending in half a surrogate pair",
         utf16BeWithMark(QString::fromLatin1(settings) + QChar(0xD800)), true},
        {"UTF-32LE (the UTF-16LE mark, then NUL characters)",
         QByteArray("\xFF\xFE\0\0", 4) + QByteArray("[\0\0\0S\0\0\0]\0\0\0", 12), false},
        {"UTF-16LE without a byte-order mark",
         utf16LeWithMark(QString::fromLatin1(settings)).mid(2), false},
        {"8-bit text with a NUL byte", settings + QByteArray("Note=a\0b\r\n", 10), true},
    };
    // In each row the read gives bell.wav or the default as the flag says, the write returns
    // false, and the bytes stay as written.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        writeBytes(path(), row.bytes);
        EXPECT_EQ(readProfileString(QStringLiteral("Settings"), QStringLiteral("Sound1"),
                                    QStringLiteral("none"), 255, path()),
                  row.readable ? QStringLiteral("bell.wav") : QStringLiteral("none"));
        EXPECT_FALSE(writeProfileString(QStringLiteral("Settings"), QStringLiteral("Sound1"),
                                        QStringLiteral("horn.wav"), path()));
        EXPECT_EQ(readBytes(path()), row.bytes);
    }
}

// A file has one byte-order mark, its encoding's; a U+FEFF after it is a character of the text,
// read as one and written back, and a second save gives the bytes of the first.
TEST_F(IniTest, OneMarkIsTheFilesAndEveryOtherIsText)
{
    // U+FEFF, the character an encoding's byte-order mark is made from.
    const QString mark(QChar(0xFEFF));
    const struct
    {
        const char *name;
        QString text;    // after the file's own mark
        QString written; // after the mark, once read and written back
        QString value;   // of K in S; empty where there is none
    } rows[] = {
        {"a second mark", mark, mark + "\r\n", {}},
        {"two more marks", mark + mark, mark + mark + "\r\n", {}},
        {"a mark before a section header, which it makes a line of text",
         mark + "[S]\r\nK=v\r\n",
         mark + "[S]\r\nK=v\r\n",
         {}},
        {"a mark starting a value", "[S]\nK=" + mark + "v\n", "[S]\r\nK=" + mark + "v\r\n",
         mark + "v"},
        {"a byte-swapped mark", QChar(0xFFFE) + QString("\r\n[S]\r\nK=v"),
         QChar(0xFFFE) + QString("\r\n[S]\r\nK=v\r\n"), "v"},
    };
    for (const TextEncoding &encoding : TextEncodings) {
        // Encoding empty text yields only the encoding's own mark.
        const QByteArray fileMark = encoding.encode(QString());
        if (fileMark.isEmpty()) {
            continue; // plain UTF-8: a mark at its start is the file's
        }
        for (const auto &row : rows) {
            SCOPED_TRACE(std::string(encoding.name) + ", " + row.name);
            const QByteArray bytes = encoding.encode(row.text);
            // Parses, reads K in S, writes back, and parses the written bytes once more: the
            // second save must give the bytes of the first.
            const ProfileDocument read = ProfileDocument::parse(bytes);
            EXPECT_TRUE(read.isDecodable());
            EXPECT_EQ(read.value(u"S", u"K").value_or(QString()), row.value);
            const QByteArray once = read.toBytes();
            EXPECT_EQ(once, encoding.encode(row.written));
            EXPECT_EQ(ProfileDocument::parse(once).toBytes(), once);
        }
        // Through the settings file: a write keeps every mark.
        SCOPED_TRACE(encoding.name);
        // The file has the encoding's mark and then two U+FEFF characters as its first line of
        // text.
        writeBytes(path(), encoding.encode(mark + mark));
        ASSERT_TRUE(writeProfileString(QStringLiteral("S"), QStringLiteral("K"),
                                       QStringLiteral("v"), path()));
        ASSERT_TRUE(writeProfileString(QStringLiteral("S"), QStringLiteral("K"),
                                       QStringLiteral("w"), path()));
        // Both writes keep that line; the second only changes K's value, so the section appears
        // once.
        EXPECT_EQ(readBytes(path()), encoding.encode(mark + mark + "\r\n[S]\r\nK=w\r\n"));
    }
}

TEST_F(IniTest, LargestDataFileReadsEntryByEntry)
{
    // A data file of the largest size the lists allow, written and read entry by entry.
    ProfileDocument document = ProfileDocument::parse({});
    // 32767 entries, Data1 to Data32767, all in one DATA section.
    for (int i = 1; i <= 32767; ++i) {
        ASSERT_TRUE(document.setValue(QStringLiteral("DATA"), QStringLiteral("Data%1").arg(i),
                                      QStringLiteral("0.%1").arg(i)));
    }
    writeBytes(path(), document.toBytes());
    for (int i = 1; i <= 32767; ++i) {
        // Size 20 leaves room for 19 characters, more than the longest value, 0.32767, needs.
        ASSERT_EQ(readProfileString(QStringLiteral("DATA"), QStringLiteral("Data%1").arg(i), {}, 20,
                                    path()),
                  QStringLiteral("0.%1").arg(i));
    }
}

// Settings and data files come from outside: whatever they hold, reading one must take memory
// in proportion to its size. Each file is read in a child process, whose peak resident size is
// measured from the moment before the read.
TEST_F(IniTest, HostileFilesReadInBoundedMemory)
{
#ifdef TAVVIK_SANITIZED
    GTEST_SKIP() << "the sanitizers' own memory hides what the parser takes";
#endif
    // resetPeak fails where the kernel cannot reset the peak resident size, and the test skips
    // there.
    if (!peak_memory::resetPeak()) {
        GTEST_SKIP() << "this kernel cannot reset the peak resident size";
    }
    // Each file is built to at least 16 MiB by repeating one unit.
    constexpr qsizetype Size = 16 * 1024 * 1024;
    const struct
    {
        const char *name;
        QByteArray unit;
    } rows[] = {
        {"one-key sections", "[s]\r\nk=v\r\n"}, {"bare section headers", "[s]\n"},
        {"empty section names", "[]\n"},        {"one section of short keys", "k=\n"},
        {"distinct section names", {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QByteArray bytes;
        bytes.reserve(Size + 64);
        // An empty unit stands for headers with distinct names, numbered in base 36.
        if (row.unit.isEmpty()) {
            for (int i = 0; bytes.size() < Size; ++i) {
                bytes += "[" + QByteArray::number(i, 36) + "]\nk=v\n";
            }
        } else {
            while (bytes.size() < Size) {
                bytes += row.unit;
            }
        }
        writeBytes(path(), bytes);
        // The size in KiB sets the bound below; the bytes are freed before the fork.
        const qint64 fileKb = bytes.size() / 1024;
        bytes = {};

        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        // The child resets its peak, notes its resident size, reads one key, and sends the peak
        // minus that start, in KiB, through the pipe.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // _exit ends the child without running the exit handlers and stdio flushing it shares with
        // the parent.
        if (child == 0) {
            ::close(pipeEnds[0]);
            peak_memory::resetPeak();
            const long before = peak_memory::residentKb();
            const QString value =
                readProfileString(QStringLiteral("t"), QStringLiteral("k"), {}, 255, path());
            const long used = peak_memory::peakKb() - before + long(value.size());
            (void)!::write(pipeEnds[1], &used, sizeof used);
            ::_exit(0);
        }
        ::close(pipeEnds[1]);
        long usedKb = -1;
        // A short read or a child that did not exit with status 0 fails the test before the bound
        // is checked.
        const bool read = ::read(pipeEnds[0], &usedKb, sizeof usedKb) == sizeof usedKb;
        ::close(pipeEnds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(read && WIFEXITED(status) && WEXITSTATUS(status) == 0);
        // The bound is eight times the file size plus 8 MiB: for a 16384 KiB file, 139264 KiB.
        EXPECT_LE(usedKb, 8 * fileKb + 8 * 1024) << "file " << fileKb << " KiB";
    }
}

} // namespace
