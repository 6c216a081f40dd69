#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// One word family as a single file to pass on: "NAME.zorbelfamily", a zip holding
// "family.txt" (UTF-8: the family's name on the first line, then one word a line, with
// "=respelling" where the word has one) and one "<word>.mp3" per word.
//
// A file that comes from elsewhere is trusted in nothing: it is refused whole, with the
// reason, when it is not a zip, is larger than MaxArchiveBytes, declares sizes it does
// not hold, has an entry other than "family.txt" and "<word>.mp3" (a folder, an absolute
// name, one holding ".."), breaks the family rules (1 to 8 letters a to z a word, 1 to 50
// words, a name the game takes), or lacks a recording, has one over MaxRecordingBytes or
// one that is not MPEG audio.
namespace FamilyArchive {

inline constexpr char Suffix[] = ".zorbelfamily";
inline constexpr char ListEntry[] = "family.txt";
inline constexpr qint64 MaxArchiveBytes = 20 * 1024 * 1024;
inline constexpr qint64 MaxRecordingBytes = 1024 * 1024;
// family.txt: 50 lines of a word and a respelling, with room to spare.
inline constexpr qint64 MaxListBytes = 16 * 1024;

struct Word
{
    QString word;
    QString respelling; // empty: the voice's own reading
    QByteArray recording; // the MP3 file's bytes

    bool operator==(const Word &) const = default;
};

struct Family
{
    QString name;
    QList<Word> words;

    bool operator==(const Family &) const = default;
};

struct ReadResult
{
    std::optional<Family> family;
    QString problem; // why the file is refused, when family is empty
};

// The family a file holds, or why it is refused. Reads only from memory.
ReadResult read(const QByteArray &bytes);

// Reads the file at path; a file over MaxArchiveBytes is refused before it is read.
ReadResult readFile(const QString &path);

// family.txt of a family, and the family's name and words read back from one (the
// recordings left empty), or why the text is refused.
QByteArray listText(const Family &family);
ReadResult parseList(const QByteArray &text);

// The zip of a family that passes the rules; empty when it does not, or libzip fails.
QByteArray write(const Family &family);

// Why a family cannot be shared as it stands (the rules read() applies), or empty.
QString problem(const Family &family);

} // namespace FamilyArchive
