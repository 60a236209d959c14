// Makes the program's four built-in sounds, 16-bit PCM mono at 22 050 Hz, into the folder given
// as the first argument (default resources/sounds):
//   SOUND1  a 0.3 s neutral tone (never played; the resource must exist)
//   SOUND2  the audio cue: a 0.8 s beep train that loops seamlessly and starts at full strength
//   SOUND3  the click feedback: a pop of 90 ms
//   SOUND4  the walker entering: four footsteps in 0.9 s, nothing like a beep
// The output is the same on every run (the noise comes from a fixed-seed generator).
#include "platform/sound/wave_parser.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

constexpr int Rate = 22050;
constexpr double Tau = 2 * std::numbers::pi;

using Samples = std::vector<double>; // -1 .. 1

int samplesFor(double seconds)
{
    return static_cast<int>(std::lround(seconds * Rate));
}

// A raised-cosine ramp from 0 to 1 over `n` samples, for fades that do not click.
double ramp(int i, int n)
{
    return i >= n ? 1.0 : 0.5 - 0.5 * std::cos(std::numbers::pi * i / n);
}

// Fixed-seed white noise in -1 .. 1.
class Noise
{
public:
    double next()
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(m_state >> 11) / static_cast<double>(1ULL << 52) - 1.0;
    }

private:
    std::uint64_t m_state = 0x5EEDF00DULL;
};

Samples neutralTone()
{
    const int n = samplesFor(0.3);
    const int fade = samplesFor(0.015);
    Samples s(n);
    for (int i = 0; i < n; ++i) {
        s[i] = 0.5 * std::sin(Tau * 523.25 * i / Rate) * ramp(i, fade) * ramp(n - 1 - i, fade);
    }
    return s;
}

// Four beeps of 0.1 s, each followed by 0.1 s of silence. The tone (880 Hz with a third
// harmonic) is a multiple of 10 Hz, so each beep holds whole cycles: it starts and ends on a
// zero crossing, the loop point falls in silence, and the first beep is at full strength from
// its first cycle. Only the end of a beep fades (4 ms), so the beep stops without a click.
Samples beepTrain()
{
    const int period = samplesFor(0.2);
    const int on = samplesFor(0.1);
    const int n = 4 * period;
    const int fade = samplesFor(0.004);
    Samples s(n, 0.0);
    for (int i = 0; i < n; ++i) {
        const int k = i % period;
        if (k < on) {
            const double t = static_cast<double>(k) / Rate;
            const double tone = 0.6 * std::sin(Tau * 880 * t) + 0.2 * std::sin(Tau * 2640 * t);
            s[i] = tone * ramp(on - 1 - k, fade);
        }
    }
    return s;
}

// A short pop: a falling sine sweep with a fast decay and a few samples of noise for the attack.
Samples pop()
{
    const int n = samplesFor(0.09);
    Noise noise;
    Samples s(n);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / Rate;
        const double frequency = 180 + 700 * std::exp(-t / 0.012);
        phase += Tau * frequency / Rate;
        const double body = std::sin(phase) * std::exp(-t / 0.018);
        const double attack = i < 40 ? 0.3 * noise.next() * (1.0 - i / 40.0) : 0.0;
        s[i] = 0.8 * (body + attack) * ramp(i, 8) * ramp(n - 1 - i, samplesFor(0.01));
    }
    return s;
}

// Four soft steps: each a low thud under a burst of smoothed noise (the shoe on gravel),
// heel and toe a few milliseconds apart.
Samples footsteps()
{
    const int n = samplesFor(0.9);
    const double starts[] = {0.02, 0.24, 0.46, 0.68};
    Noise noise;
    Samples s(n, 0.0);
    for (const double start : starts) {
        const int first = samplesFor(start);
        const int length = samplesFor(0.16);
        double smooth = 0;
        for (int k = 0; k < length && first + k < n; ++k) {
            const double t = static_cast<double>(k) / Rate;
            smooth += 0.25 * (noise.next() - smooth);
            const double heel = std::exp(-t / 0.02);
            const double toe = t > 0.05 ? 0.6 * std::exp(-(t - 0.05) / 0.025) : 0.0;
            const double thud = std::sin(Tau * 95 * t) * std::exp(-t / 0.03);
            s[first + k] += (0.9 * smooth * (heel + toe) + 0.5 * thud) * ramp(k, 20) *
                            ramp(length - 1 - k, samplesFor(0.01));
        }
    }
    return s;
}

QByteArray toPcm(const Samples &samples)
{
    QByteArray bytes(static_cast<qsizetype>(samples.size() * 2), Qt::Uninitialized);
    for (size_t i = 0; i < samples.size(); ++i) {
        const double clipped = std::clamp(samples[i], -1.0, 1.0);
        const auto value = static_cast<qint16>(std::lround(clipped * 32767));
        qToLittleEndian(value, bytes.data() + 2 * i);
    }
    return bytes;
}

bool writeSound(const QDir &folder, const char *name, const Samples &samples)
{
    QFile file(folder.filePath(QString::fromLatin1(name) + ".wav"));
    const QByteArray bytes = waveFileBytes({Rate, 1, 16}, toPcm(samples));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    const QString target =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources/sounds");
    QDir folder;
    if (!folder.mkpath(target)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(target));
        return 1;
    }
    folder.setPath(target);
    const bool ok =
        writeSound(folder, "SOUND1", neutralTone()) && writeSound(folder, "SOUND2", beepTrain()) &&
        writeSound(folder, "SOUND3", pop()) && writeSound(folder, "SOUND4", footsteps());
    return ok ? 0 : 1;
}
