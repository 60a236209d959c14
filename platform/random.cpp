#include "platform/random.h"

#include <chrono>
#include <random>

namespace {

RandomSource *installedSource = nullptr;

// Seeded once; the original reseeded from the clock before each draw, which nobody can
// observe and which made draws within one clock tick alike.
class GeneratorSource : public RandomSource
{
public:
    GeneratorSource()
        : m_engine(seed())
    {}

    double next() override { return unitFromBits(m_engine()); }

private:
    static std::uint64_t seed()
    {
        std::random_device device;
        const auto time =
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        return (std::uint64_t(device()) << 32) ^ device() ^ time;
    }

    std::mt19937_64 m_engine;
};

} // namespace

double unitFromBits(unsigned long long bits)
{
    return double(bits >> 11) * 0x1.0p-53;
}

double randomUnit()
{
    if (installedSource) {
        return installedSource->next();
    }
    static GeneratorSource generator;
    return generator.next();
}

ScopedRandom::ScopedRandom(RandomSource &source)
    : m_previous(installedSource)
{
    installedSource = &source;
}

ScopedRandom::~ScopedRandom()
{
    installedSource = m_previous;
}
