// Fuzz entry point for the WAVE reader: any bytes must give a sound whose samples lie inside
// the input and hold whole frames, or no sound, and never a crash.
#include "platform/sound/wave_parser.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const std::optional<WaveSound> sound = parseWave(bytes);
    if (sound) {
        const int frame = sound->format.frameBytes();
        if (frame <= 0 || sound->samples.isEmpty() || sound->samples.size() % frame != 0 ||
            sound->samples.size() > bytes.size()) {
            std::abort();
        }
        (void)toPcm16(*sound);
    }
    return 0;
}
