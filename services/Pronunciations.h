#pragma once

#include <QHash>
#include <QString>

// Words whose stand-alone reading by the voice is not the one a child learns, with the
// syllables (Festival lexicon phones and stress) to say instead. The list ships with the
// game's data, "Pronunciations.txt", and is read when recording starts, so that the
// shipped recordings (tools/make_recordings.sh) and the adult's own are spoken alike.
namespace Pronunciations {

// One line per word: the word, white space, its syllables, e.g. "read ((r iy d) 1)";
// "#" starts a comment. Lines whose word the tiles cannot spell, or whose syllables hold
// anything but phones, stress digits, brackets and spaces, are left out: the syllables go
// into the voice's script as they stand. A missing or unreadable file gives no fixes.
QHash<QString, QString> read(const QString &path);

} // namespace Pronunciations
