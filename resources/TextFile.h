#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <limits>
#include <optional>

// The byte format of the game's three small text files.
//
// Line reading: a line ends at a CR, and a CR directly followed by an LF counts as one
// line end; a lone LF does not end a line and stays in the text; text after the last line
// end is a last line of its own, so an empty file has no line.
//
// Value reading: values are separated by commas and line ends; spaces before a value are
// skipped; a value that begins with a double quote runs to the next double quote, which is
// not part of it; any other value runs to the next comma or line end.
//
// Writing: every line is followed by CR LF, the last one included; the file is replaced
// atomically, so a crash or a full disk never leaves it half written. What is written
// reads back with the same meaning: a text that begins with U+FEFF gets one more byte
// order mark in front, which the reader takes away again, and a value that plain text
// would not give back (a comma, a line end, a leading space or double quote) is written
// between double quotes. Anything else is written exactly as it stands.
//
// Text is read as UTF-8 when the bytes are valid UTF-8 and otherwise as Windows-1252, the
// code page of files made on the original platform; it is written as UTF-8, which is the
// same bytes for plain ASCII.
namespace TextFile {

QString decode(const QByteArray &bytes);
QStringList splitLines(const QString &text);
// At most maxValues values are taken; the rest of the text is not looked at.
QStringList splitValues(const QString &text, qsizetype maxValues = std::numeric_limits<qsizetype>::max());
QByteArray joinLines(const QStringList &lines);
// One value per line, each quoted only where plain text would not read back the same.
QByteArray joinValues(const QStringList &values);

// The largest file read. The game's lists are a few kilobytes; a file far beyond any list
// a person keeps (one replaced by something else, or filled by a fault) would otherwise
// be read whole into memory and shown as one enormous family name. It reads as a file
// that cannot be read, which the callers never write over at start.
constexpr qsizetype MaxFileBytes = 4 * 1024 * 1024;

// The whole file, or nothing when it is missing, cannot be read or is larger than
// MaxFileBytes.
std::optional<QByteArray> readBytes(const QString &path);

// The file's lines or values; nothing when readBytes gives nothing.
std::optional<QStringList> readLines(const QString &path);
std::optional<QStringList> readValues(const QString &path, qsizetype maxValues = std::numeric_limits<qsizetype>::max());

// Replaces the file with the lines, or the values. Returns false, leaving any previous
// file complete and unchanged, when the file cannot be written. A writable file in a
// folder that takes no new file (so no temporary file can stand beside it) is written in
// place and read back to confirm.
bool writeLines(const QString &path, const QStringList &lines);
bool writeValues(const QString &path, const QStringList &values);

} // namespace TextFile
