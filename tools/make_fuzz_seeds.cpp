// Writes the larger seeds of the data-file fuzzer into the folder given (by hand:
// make_fuzz_seeds tests/fuzz/corpus/data_file). A fuzzer left alone grows its inputs slowly and
// never reaches a full file; these give it one as the program saves it, and the shapes that
// hand-edited files take.
#include "core/data_files/rtd_file.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <cstdio>

namespace {

bool write(const QDir &folder, const char *name, const QByteArray &bytes)
{
    QFile file(folder.filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", name);
        return false;
    }
    return true;
}

// Reaction times in seconds, spread as a class's are.
QString time(int i, int salt)
{
    return QStringLiteral("0.%1").arg(150000 + (i * 7919 + salt * 104729) % 700000, 6, 10,
                                      QLatin1Char('0'));
}

// The most results a file may hold, in compare mode, as the program saves them.
QByteArray fullComparePairs()
{
    RtdSaveData data;
    data.viks = QStringLiteral("5");
    data.attempts = QStringLiteral("10");
    data.sample = 1;
    for (int i = 0; i < MaxRtdItems; ++i) {
        data.visual << time(i, 1);
        data.audio << time(i, 2);
    }
    return rtdFileText(data).value_or(QByteArray());
}

// What an editor leaves: comments, blank lines, blanks and quotes round names and values,
// names in other cases, LF line ends, a header with a comment after it.
QByteArray editedByHand()
{
    QByteArray text = "; class 7B, second lesson\n\n[rtdinfo]\n  Viks = 4 \n"
                      "ATTEMPTS=\"6\"\n; DataItems=3\ndataitems = 400\nSample=0\n\n"
                      "[ DATA ] ; the results\n";
    for (int i = 1; i <= 400; ++i) {
        if (i % 37 == 0) {
            text += "; a run left out\n";
            continue;
        }
        text += (i % 3 == 0 ? "data" : "Data") + QByteArray::number(i) +
                (i % 5 == 0 ? " = '" : "=") + time(i, 3).toLatin1() + (i % 5 == 0 ? "'" : "") +
                (i % 7 == 0 ? "   \n" : "\n");
    }
    return text;
}

// Names given twice: the first section and the first key of a name count.
QByteArray repeatedNames()
{
    QByteArray text = "[RTDINFO]\r\nViks=2\r\nViks=5\r\nAttempts=8\r\nDataItems=600\r\n"
                      "Sample=1\r\nSample=0\r\n[DATA]\r\n";
    for (int i = 1; i <= 600; ++i) {
        const QByteArray key = "Data" + QByteArray::number(i) + '=';
        text += key + time(i, 4).toLatin1() + ',' + time(i, 5).toLatin1() + "\r\n";
        if (i % 4 == 0) {
            text += key + "9.9,9.9\r\n";
        }
    }
    text += "[RTDINFO]\r\nSample=0\r\n[DATA]\r\nData1=0.1,0.1\r\nData601=0.2,0.2\r\n";
    return text;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const bool written = write(folder, "full_compare_pairs.rtd", fullComparePairs()) &&
                         write(folder, "edited_by_hand.rtd", editedByHand()) &&
                         write(folder, "repeated_names.rtd", repeatedNames());
    return written ? 0 : 1;
}
