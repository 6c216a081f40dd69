#pragma once

#include <QList>
#include <QString>

// A stretch of sound in the output: frames [begin, end) and its pitch in Hz.
struct Segment
{
    qsizetype begin = 0;
    qsizetype end = 0;
    double hz = 0;
};

// The raw file SDL's disk driver writes while the device is open: 16-bit native samples,
// interleaved, silence whenever nothing plays, growing in real time.
class DiskOutput
{
public:
    QString path;
    int rate = 0;
    int channels = 0;

    // Frames of the first channel.
    QList<qint16> frames() const;

    // Stretches louder than the threshold, with gaps shorter than 10 ms (a sine's zero
    // crossings) bridged, each with its pitch from its zero crossings.
    QList<Segment> segments(const QList<qint16> &frames) const;

    double seconds(qsizetype frameCount) const { return double(frameCount) / rate; }

    static constexpr int Threshold = 1000;
};
