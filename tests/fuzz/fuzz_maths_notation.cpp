// A box's message is the caller's text: any text must lay out without a crash or an endless
// loop, with a bounded number of runs, none starting left of the picture.
#include "dialogs/maths_notation.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

// Widths in proportion to the text, so the wrapping is exercised without fonts.
class ProportionalMetrics : public NotationMetrics
{
public:
    int textWidth(int height, const QString &text) const override
    {
        return (std::abs(height) / 2 + 1) * static_cast<int>(text.size()) + 1;
    }
    int lineHeight(int height) const override { return std::abs(height) + 3; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const ProportionalMetrics metrics;
    for (const int width : {0, 60, 300}) {
        const std::vector<NotationRun> runs = layoutNotation(text, -13, width, metrics);
        // Four renderings at most, each of at most one run per character and a few extra.
        if (runs.size() > 4 * (static_cast<size_t>(text.size()) + 8)) {
            std::abort();
        }
        for (const NotationRun &run : runs) {
            if (run.x < 0 || run.y < 0) {
                std::abort();
            }
        }
    }
    return 0;
}
