#pragma once

#include <QMap>
#include <QString>

#include <optional>

// "Say it as": for a word the voice says wrongly, the text the voice speaks instead (a
// respelling such as "reed" for the verb read). They are kept with the family, in
// "Respellings.txt" in its recordings folder, one "word=respelling" a line, so that
// recording a word again gives the same sound and a shared family takes them along. The
// folder listing takes only "*.mp3", so the game never mistakes the file for a word.
namespace FamilyRespellings {

inline constexpr char FileName[] = "Respellings.txt";

using Map = QMap<QString, QString>; // word -> respelling

// Why text cannot be a respelling, or empty: the voice's own rule (Respelling).
QString problem(const QString &text);

// The respelling as kept: spaces at either end dropped, runs of spaces made one.
QString normalised(const QString &typed);

// The lines of a "Respellings.txt"; lines that break the rules are left out.
Map parse(const QStringList &lines);
QStringList lines(const Map &respellings);

// The respellings kept in a family's recordings folder; none when there is no file, and
// nothing when the file cannot be read.
std::optional<Map> read(const QString &familyFolder);

// Replaces the folder's file atomically; an empty map removes it. False when the file
// could not be written or removed, the old one then unchanged.
bool write(const QString &familyFolder, const Map &respellings);

} // namespace FamilyRespellings
