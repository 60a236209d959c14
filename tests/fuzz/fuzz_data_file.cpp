// Data files come from anywhere: any bytes must read without a crash or hang, give no more
// results than the lists hold, keep the two compare lists row-aligned, and give values the
// analysis can take.
#include "core/analysis_views/averages.h"
#include "core/analysis_views/data_sets.h"
#include "core/analysis_views/spearman.h"
#include "core/data_files/rtd_file.h"

#include <cstdint>
#include <cstdlib>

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

    // The reader against its own writer: what was read, saved and read again keeps every row
    // and setting. An item may still change from one round to the next, but only by losing the
    // blanks round it or a pair of quotes (each round drops one: """x""" reads as "x", then as
    // x) or by the point taking a decimal comma's place, so the items settle after a few rounds
    // and never run on. A compare-mode row whose entry would be longer than an entry is read
    // (a number in its long form) comes back cut, as the format has it: the rounds are tried on
    // rows that fit.
    const auto saved = [](const RtdContents &read) {
        RtdSaveData save;
        save.viks = QString::number(read.viks.value_or(3));
        save.attempts = QString::number(read.attempts.value_or(4));
        save.sample = read.compare ? 1 : 0;
        save.visual = read.visual;
        save.audio = read.audio;
        return rtdFileText(save);
    };
    const auto same = [](const RtdContents &a, const RtdContents &b) {
        return a.compare == b.compare && a.viks == b.viks && a.attempts == b.attempts &&
               a.visual == b.visual && a.audio == b.audio;
    };
    const auto fits = [](const RtdContents &read) {
        for (qsizetype i = 0; read.compare && i < read.visual.size(); ++i) {
            if (read.visual[i].size() + 1 + read.audio[i].size() > RtdItemLength) {
                return false;
            }
        }
        return true;
    };
    RtdContents round = contents;
    for (int rounds = 0; rounds <= RtdItemLength + 2; ++rounds) {
        const std::optional<QByteArray> text = saved(round);
        if (!text || !fits(round)) {
            return 0;
        }
        const RtdContents again = readRtdFile(*text);
        if (again.visual.size() != round.visual.size() || again.compare != round.compare ||
            (round.viks && again.viks != round.viks) ||
            (round.attempts && again.attempts != round.attempts)) {
            std::abort();
        }
        if (same(again, round)) {
            return 0;
        }
        round = again;
    }
    std::abort(); // items that never settle
}
