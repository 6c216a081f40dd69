#pragma once

#include <QRandomGenerator>

#include <functional>

// The game's random generator: reseeded at every word start and before every hint
// shuffle, each draw a single-precision number r with 0 <= r < 1. Seeds come from the
// outside (the program passes the clock, tests pass fixed values).
class RandomSource
{
public:
    explicit RandomSource(std::function<quint32()> seed = {});

    // Takes the next seed from the seed function, or from the clock when there is none.
    void reseed();

    // The next draw, 0 <= r < 1. Built from 24 random bits, which a float holds exactly,
    // so rounding can never turn a draw into 1.0.
    float next();

    // The whole part of n * r for a fresh draw r: an index below n (0 when n <= 0).
    int nextIndex(int n);

private:
    std::function<quint32()> m_seed;
    QRandomGenerator m_generator;
};
