// Data files come from anywhere: any bytes must read without a crash or hang, give no more
// results than the lists hold, keep the two compare lists row-aligned, and give values the
// analysis can take.
#include "core/analysis_views/averages.h"
#include "core/analysis_views/data_sets.h"
#include "core/analysis_views/spearman.h"
#include "core/data_files/rtd_file.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Whether a value written as `written` reads back as it stands: the profile rules drop blanks
// and one pair of quotes round a value, only 19 characters of an item are read (a compare pair
// longer than that is cut), and a cut that split a character beyond the 16-bit range left
// half of it, which is no text to save.
bool readsBackAsWritten(const QString &written)
{
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f'; };
    if (written.size() > RtdItemLength || !written.isValidUtf16()) {
        return false;
    }
    if (!written.isEmpty() && (blank(written.front()) || blank(written.back()))) {
        return false;
    }
    return !(written.size() >= 2 && (written.front() == u'"' || written.front() == u'\'') &&
             written.back() == written.front());
}

// The lists read from a saved file hold as many rows as those saved, and every row that can
// come back is the same.
bool sameRows(const RtdContents &again, const RtdContents &saved)
{
    if (again.visual.size() != saved.visual.size() || again.audio.size() != saved.audio.size()) {
        return false;
    }
    for (qsizetype i = 0; i < saved.visual.size(); ++i) {
        const QString written =
            saved.compare ? saved.visual[i] + u',' + saved.audio[i] : saved.visual[i];
        if (readsBackAsWritten(written) && (again.visual[i] != saved.visual[i] ||
                                            (saved.compare && again.audio[i] != saved.audio[i]))) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const RtdContents contents = readRtdFile(bytes);

    if (contents.visual.size() > MaxRtdItems) {
        std::abort();
    }
    if (contents.compare ? contents.audio.size() != contents.visual.size()
                         : !contents.audio.isEmpty()) {
        std::abort();
    }
    if ((contents.viks && (*contents.viks < 1 || *contents.viks > 5)) ||
        (contents.attempts && (*contents.attempts < 4 || *contents.attempts > 10))) {
        std::abort();
    }
    // Outside compare mode an item is its entry's text, cut; in compare mode it is a number in
    // the general form, which may be longer ("1.66666666666667E+15").
    for (const QString &item : contents.visual) {
        if (!contents.compare && item.size() > RtdItemLength) {
            std::abort();
        }
    }

    // What the views make of it.
    for (int accuracy = 0; accuracy < 3; ++accuracy) {
        (void)computeAverages(contents.visual, accuracy, accuracy == 1);
    }
    const DataSet visual = dataSetOf(contents.visual, 2);
    const DataSet audio = dataSetOf(contents.audio, 2);
    (void)pairListing(visual, audio);
    const SpearmanTable table = spearmanTable(visual, audio);
    (void)rsText(table);

    // Saving what was read and reading it again gives the same settings and the same lists,
    // item for item. A compare-mode row whose entry is longer than an entry is read (a number
    // in its long form) comes back cut, as the format has it, so such a file is not compared.
    for (qsizetype i = 0; contents.compare && i < contents.visual.size(); ++i) {
        if (contents.visual[i].size() + 1 + contents.audio[i].size() > RtdItemLength) {
            return 0;
        }
    }
    RtdSaveData save;
    save.viks = QString::number(contents.viks.value_or(3));
    save.attempts = QString::number(contents.attempts.value_or(4));
    save.sample = contents.compare ? 1 : 0;
    save.visual = contents.visual;
    save.audio = contents.audio;
    const std::optional<QByteArray> text = rtdFileText(save);
    if (text) {
        const RtdContents again = readRtdFile(*text);
        if (again.compare != contents.compare || again.viks != contents.viks.value_or(3) ||
            again.attempts != contents.attempts.value_or(4) || !sameRows(again, contents)) {
            std::abort();
        }
    }
    return 0;
}
