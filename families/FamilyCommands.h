#pragma once

#include "DataLocations.h"
#include "VoiceTools.h"

#include <QString>
#include <QStringList>

class QTextStream;

// The terminal forms of the family maker, for scripts and classrooms. They open no
// window and need no display; each returns the exit status: 0 done, 1 bad input, 2 no
// voice (or the voice failed), 3 could not write.
namespace FamilyCommands {

// Records the words (separated by spaces or commas, in one argument or many) and adds the
// family. An argument "word=respelling" is a word said as its respelling, which the family
// keeps. Prints one line per word recorded. SIGTERM, SIGHUP or SIGINT meanwhile stop the
// voice programs and remove the recordings begun; the status is then 128 and the signal's
// number, and nothing is added.
int addFamily(const DataLocations &locations, const VoiceTools &tools, const QString &name, const QStringList &words,
              QTextStream &out, QTextStream &err);

// One family per line, the shipped ones first: "shipped", "system" (a lab's, for every
// user) or "user", a tab, the name with control and format characters escaped
// (escapedForTerminal). On err, each recording that would not play (RecordingCheck), and
// each family list file that is there but cannot be read; the latter makes the status 1.
int listFamilies(const DataLocations &locations, QTextStream &out, QTextStream &err);

// text with every control or format character (and a lone surrogate half) written as
// "\xNN" or "\uNNNN", and a backslash doubled, so that a name cannot move the terminal's
// cursor, change its colours or hide in it.
QString escapedForTerminal(const QString &text);

int removeFamily(const DataLocations &locations, const QString &name, QTextStream &out, QTextStream &err);

// Writes the listed family name as a family file at path (or "<name>.zorbelfamily" in the
// folder path).
int exportFamily(const DataLocations &locations, const QString &name, const QString &path, QTextStream &out,
                 QTextStream &err);

// Adds the family of the family file at path; refused whole, nothing written, when the
// file breaks any rule. A family of the same name is kept and the new one added as
// "<name> (2)".
// forEveryone: add it to the first system folder instead, for every user (as root).
int importFamily(const DataLocations &locations, const QString &path, bool forEveryone, QTextStream &out,
                 QTextStream &err);

// Records words as <outFolder>/<word>.mp3 and nothing else, with the pronunciation fixes
// of pronunciationsFile; tools/make_recordings.sh makes the shipped recordings with it, so
// that they and the adult's own are made alike.
int recordWords(const VoiceTools &tools, const QString &pronunciationsFile, const QString &outFolder,
                const QStringList &words, QTextStream &out, QTextStream &err);

} // namespace FamilyCommands
