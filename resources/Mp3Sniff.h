#pragma once

#include <QByteArray>
#include <QString>

// A light check that a file holds MPEG audio the game's sound layer can open: after an
// optional ID3v2 tag, a run of valid frame headers, each found where the frame before it
// ends. It reads no more than the bytes given and needs no sound device, so it can judge
// a file before it is copied anywhere or listed. A text, a picture, a WAV or a truncated
// download renamed to .mp3 fails it.
namespace Mp3Sniff {

// Why bytes do not hold MPEG audio, or empty when they do.
QString problem(const QByteArray &bytes);

inline bool looksLikeMp3(const QByteArray &bytes)
{
    return problem(bytes).isEmpty();
}

// The length in bytes of the MPEG audio frame whose header starts at offset, or 0 when
// the four bytes there are no valid frame header (or lie outside bytes). Free-format
// frames count as none. RecordingCheck reads frames with it too.
qsizetype frameLength(const QByteArray &bytes, qsizetype offset);

} // namespace Mp3Sniff
