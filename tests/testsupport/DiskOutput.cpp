/*
 * Reads the raw disk-driver file back as first-channel frames and finds its loud stretches, each
 * with its pitch.
 */
#include "DiskOutput.h"

#include <QFile>

#include <cstdlib>

QList<qint16> DiskOutput::frames() const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || channels <= 0)
        return {};
    const QByteArray bytes = file.readAll();
    const auto *samples = reinterpret_cast<const qint16 *>(bytes.constData());
    // Whole frames only: a frame cut off at the end of a still-growing file is left out.
    const qsizetype count = bytes.size() / qsizetype(sizeof(qint16) * channels);
    QList<qint16> result(count);
    for (qsizetype i = 0; i < count; ++i)
        result[i] = samples[i * channels];
    return result;
}

QList<Segment> DiskOutput::segments(const QList<qint16> &f) const
{
    QList<Segment> found;
    // Ten milliseconds of frames, for example 220 at 22050 Hz.
    const qsizetype bridge = rate / 100;
    for (qsizetype i = 0; i < f.size(); ++i) {
        if (std::abs(int(f[i])) < Threshold)
            continue;
        if (!found.isEmpty() && i - found.last().end <= bridge)
            found.last().end = i + 1;
        else
            found.append({i, i + 1, 0});
    }
    for (Segment &s : found) {
        int crossings = 0;
        for (qsizetype i = s.begin + 1; i < s.end; ++i)
            crossings += (f[i - 1] < 0) != (f[i] < 0);
        // A sine crosses zero twice per cycle: 132 crossings over 6615 frames at 22050 Hz give 220
        // Hz.
        s.hz = crossings * double(rate) / (2.0 * double(s.end - s.begin));
    }
    return found;
}
