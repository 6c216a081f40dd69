#pragma once

#include <QString>

// Whether a recording can be played: the check the family list and the import of a family
// share. It reads the start of the file, as a decoder does, and looks for MPEG audio
// frames after any ID3v2 tag: a frame header that the one after it confirms. An empty,
// truncated or garbled file, or some other kind of file under an .mp3 name, fails it.
// Nothing is decoded, so a file that passes can still hold damaged frames further on;
// those play as silence or noise, as the sound player makes of them. Frame headers are
// read by Mp3Sniff::frameLength, the one reader of them; Mp3Sniff judges bytes in memory
// (a shared family's recordings before any is written), this a file as the player opens it.
namespace RecordingCheck {

// Why the file at path cannot be played, in a few words ("is empty", "holds no MP3
// audio"), or an empty text when it looks playable.
QString problem(const QString &path);

} // namespace RecordingCheck
