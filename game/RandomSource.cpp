#include "RandomSource.h"

#include <QDateTime>

#include <algorithm>

RandomSource::RandomSource(std::function<quint32()> seed)
    : m_seed(std::move(seed))
{
}

void RandomSource::reseed()
{
    const quint32 seed = m_seed ? m_seed() : quint32(QDateTime::currentMSecsSinceEpoch());
    m_generator.seed(seed);
}

float RandomSource::next()
{
    return float(m_generator.generate() >> 8) * (1.0f / 16777216.0f);
}

int RandomSource::nextIndex(int n)
{
    if (n <= 0)
        return 0;
    // In double the product stays below n, where a float product could round up to n.
    const int k = int(double(n) * double(next()));
    return std::clamp(k, 0, n - 1);
}
