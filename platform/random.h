#pragma once

#include <deque>

// The program's random numbers: r uniform in [0, 1), never 1, so that an index computed as
// Int(n * r + 1) - 1 always stays below n. Tests script the values with ScriptedRandom.

class RandomSource
{
public:
    virtual ~RandomSource() = default;
    virtual double next() = 0;
};

// The next r of the installed source (a generator seeded once per run by default).
double randomUnit();

// Answers the scripted values in order; once they run out, 0.
class ScriptedRandom : public RandomSource
{
public:
    void push(double value) { m_values.push_back(value); }
    int drawn() const { return m_drawn; }

    double next() override
    {
        ++m_drawn;
        if (m_values.empty()) {
            return 0.0;
        }
        const double value = m_values.front();
        m_values.pop_front();
        return value;
    }

private:
    std::deque<double> m_values;
    int m_drawn = 0;
};

// Installs `source` for its lifetime and puts the previous one back afterwards.
class ScopedRandom
{
public:
    explicit ScopedRandom(RandomSource &source);
    ~ScopedRandom();
    ScopedRandom(const ScopedRandom &) = delete;
    ScopedRandom &operator=(const ScopedRandom &) = delete;

private:
    RandomSource *m_previous;
};

// The unit value of 64 random bits: the top 53 bits times 2^-53, in [0, 1).
double unitFromBits(unsigned long long bits);
