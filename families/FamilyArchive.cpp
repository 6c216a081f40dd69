/*
 * Reads and writes word family files: zip archives holding a list entry (the family name on the
 * first line, then one word per line with an optional "=respelling") and one MP3 recording per
 * word, named "<word>.mp3". read() checks the size, then every entry name and declared size,
 * before it unpacks the list, parses it with parseList() and then unpacks each listed word's
 * recording. parseList() and write() both judge the family with problem(). Every libzip call goes
 * through the loaded ZipLibrary, and read() and write() check that it is there first.
 */
#include "FamilyArchive.h"

#include "FamilyInput.h"
#include "FamilyRespellings.h"
#include "Mp3Sniff.h"
#include "SpellableWord.h"
#include "ZipLibrary.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <memory>

namespace FamilyArchive {

namespace {

constexpr char RecordingSuffix[] = ".mp3";
const QString MissingLibrary =
    QStringLiteral("Word family files cannot be opened: the zip library (libzip4) is missing.");

// The loaded library; read() and write() check that it is there before anything here
// calls it.
const ZipLibrary &lib()
{
    return *ZipLibrary::get();
}

struct ArchiveCloser
{
    // Drops the archive without writing anything, on every return from read().
    void operator()(zip_t *archive) const { lib().zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryFileCloser
{
    // Closes an entry opened by zip_fopen_index on every return from entryBytes.
    void operator()(zip_file_t *file) const { lib().zip_fclose(file); }
};

ReadResult refused(const QString &problem)
{
    return {std::nullopt, problem};
}

QString megabytes(qint64 bytes)
{
    // Whole megabytes rounded down: 5,500,000 bytes shows as "5 MB".
    return QStringLiteral("%1 MB").arg(bytes / (1024 * 1024));
}

// Why an entry's name is not one a family file holds, or empty.
QString entryNameProblem(const QByteArray &name)
{
    // The name is HTML-escaped before it goes into any message below.
    const QString shown = QString::fromUtf8(name).toHtmlEscaped();
    if (name.isEmpty())
        return QStringLiteral("It holds an entry without a name.");
    // Names starting at a root, and names with a drive letter such as "C:x", are refused before
    // anything else is looked at.
    if (name.startsWith('/') || name.startsWith('\\') || (name.size() >= 2 && name.at(1) == ':'))
        return QStringLiteral("It holds \"%1\", a name that leads outside the family.").arg(shown);
    if (name.contains(".."))
        return QStringLiteral("It holds \"%1\", a name with \"..\".").arg(shown);
    // Any separator still present means a path inside a folder; family entries sit at the top
    // level only.
    if (name.contains('/') || name.contains('\\'))
        return QStringLiteral("It holds \"%1\", a folder; a family file holds none.").arg(shown);
    if (name == ListEntry)
        return {};
    // A recording is any "<word>.mp3" whose stem is spellable: chopped removes the four characters
    // of ".mp3", so "cat.mp3" gives "cat". read() checks later whether the list names that word.
    if (name.endsWith(RecordingSuffix)
        && SpellableWord::isSpellable(QString::fromLatin1(name.chopped(int(sizeof(RecordingSuffix) - 1)))))
        return {};
    return QStringLiteral("It holds \"%1\", which is neither %2 nor a word's recording.")
        .arg(shown, QLatin1String(ListEntry));
}

// One entry's bytes, read whole and checked against the size it declares; libzip checks
// the entry's CRC once the end is read.
std::optional<QByteArray> entryBytes(zip_t *archive, zip_uint64_t index, qint64 declared, QString *problem)
{
    std::unique_ptr<zip_file_t, EntryFileCloser> file(lib().zip_fopen_index(archive, index, 0));
    if (!file) {
        // Password errors get their own message; any other failure to open shows libzip's text.
        const int code = lib().zip_error_code_zip(lib().zip_get_error(archive));
        *problem = code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD
                       ? QStringLiteral("It is locked with a password.")
                       : QStringLiteral("An entry cannot be unpacked (%1).")
                             .arg(QString::fromUtf8(lib().zip_strerror(archive)));
        return std::nullopt;
    }
    // One byte more than declared is asked for, so an entry that holds more shows up as a total
    // above the declared size: declared 10, buffer 11, 11 bytes read gives "more than 10".
    QByteArray bytes(qsizetype(declared) + 1, Qt::Uninitialized);
    qint64 total = 0;
    // zip_fread may return fewer bytes than asked for, so reading goes on until the buffer is
    // full, an error, or the end (0).
    while (total < bytes.size()) {
        const zip_int64_t got = lib().zip_fread(file.get(), bytes.data() + total, zip_uint64_t(bytes.size() - total));
        if (got < 0) {
            *problem = QStringLiteral("It is damaged: %1.").arg(QString::fromUtf8(lib().zip_file_strerror(file.get())));
            return std::nullopt;
        }
        if (got == 0)
            break;
        total += got;
    }
    // An entry declared as 10 bytes that holds 7 gives "holds 7".
    if (total != declared) {
        *problem = QStringLiteral("It declares an entry of %1 bytes that holds %2%3.")
                       .arg(declared)
                       .arg(total > declared ? QStringLiteral("more than ") : QString())
                       .arg(qMin(total, declared));
        return std::nullopt;
    }
    // Drops the spare byte, which is unused once total equals declared.
    bytes.truncate(qsizetype(total));
    return bytes;
}

} // namespace

QByteArray listText(const Family &family)
{
    // Writes the form parseList reads back: the name line, then "word" or "word=respelling" on
    // each line, and every line ends with a newline.
    QByteArray text = family.name.toUtf8() + '\n';
    for (const Word &word : family.words) {
        text += word.word.toUtf8();
        if (!word.respelling.isEmpty())
            text += '=' + word.respelling.toUtf8();
        text += '\n';
    }
    return text;
}

ReadResult parseList(const QByteArray &text)
{
    // The byte limit is checked before any decoding.
    if (text.size() > MaxListBytes)
        return refused(QStringLiteral("Its %1 is larger than a family's list can be.").arg(QLatin1String(ListEntry)));
    // The whole text is decoded at once, and any invalid UTF-8 sequence refuses the list.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(text);
    if (utf8.hasError())
        return refused(QStringLiteral("Its %1 is not UTF-8 text.").arg(QLatin1String(ListEntry)));
    // Splitting at '\n' and dropping one trailing '\r' accepts both "\n" and "\r\n" line ends.
    QStringList lines = decoded.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    // Trailing blank lines, such as the one after the final newline, are dropped; blank lines
    // between words stay as words for problem() to judge.
    while (!lines.isEmpty() && lines.constLast().trimmed().isEmpty())
        lines.removeLast();
    Family family;
    if (!lines.isEmpty()) {
        // The first line is the name; a leading byte order mark (U+FEFF) is removed and the rest
        // is normalised again.
        family.name = FamilyInput::normalisedName(lines.takeFirst());
        if (family.name.startsWith(QChar(0xFEFF)))
            family.name = FamilyInput::normalisedName(family.name.mid(1));
    }
    for (const QString &line : std::as_const(lines)) {
        // Only the first '=' splits the line: the word before it is trimmed and everything after
        // it goes to the respelling normaliser; a line without '=' has no respelling.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        Word word;
        word.word = (equals < 0 ? line : line.left(equals)).trimmed();
        if (equals >= 0)
            word.respelling = FamilyRespellings::normalised(line.mid(equals + 1));
        family.words.append(word);
    }
    // All the rules for a family are kept in problem(), which write() uses as well.
    if (const QString why = problem(family); !why.isEmpty())
        return refused(why);
    return {family, {}};
}

QString problem(const Family &family)
{
    if (const QString why = FamilyInput::nameProblem(family.name, {}); !why.isEmpty())
        return QStringLiteral("Its family name is refused: %1").arg(why);
    if (family.words.isEmpty())
        return QStringLiteral("It holds no words; a family has 1 to %1.").arg(FamilyInput::MaxWords);
    if (family.words.size() > FamilyInput::MaxWords)
        return QStringLiteral("It holds %1 words; a family has at most %2.")
            .arg(family.words.size())
            .arg(FamilyInput::MaxWords);
    // Words are checked in list order and the first broken rule is the one reported.
    QSet<QString> seen;
    for (const Word &word : family.words) {
        if (!SpellableWord::isSpellable(word.word)) {
            return QStringLiteral("Its word \"%1\" is not 1 to %2 letters a to z.")
                .arg(word.word.left(40).toHtmlEscaped())
                .arg(SpellableWord::MaxLetters);
        }
        if (seen.contains(word.word))
            return QStringLiteral("Its word \"%1\" is listed twice.").arg(word.word);
        seen.insert(word.word);
        if (!word.respelling.isEmpty()) {
            if (const QString why = FamilyRespellings::problem(word.respelling); !why.isEmpty())
                return QStringLiteral("The respelling of \"%1\" is refused: %2").arg(word.word, why);
        }
    }
    return {};
}

ReadResult read(const QByteArray &bytes)
{
    // libzip takes no bytes at all for an empty zip.
    if (bytes.isEmpty())
        return refused(QStringLiteral("It is empty: not a word family file (not a zip)."));
    // The size limit is checked before the library is looked for or libzip is used.
    if (bytes.size() > MaxArchiveBytes)
        return refused(QStringLiteral("It is larger than %1.").arg(megabytes(MaxArchiveBytes)));
    if (!ZipLibrary::get())
        return refused(MissingLibrary);
    zip_error_t error;
    lib().zip_error_init(&error);
    // The source reads the caller's bytes in place and does not free them (freep 0); bytes lives
    // for the whole call, longer than the archive.
    zip_source_t *source = lib().zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    if (!source) {
        lib().zip_error_fini(&error);
        return refused(QStringLiteral("It cannot be read."));
    }
    Archive archive(lib().zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!archive) {
        const int code = lib().zip_error_code_zip(&error);
        // After a failed open the source is not owned by any archive and is freed here.
        lib().zip_source_free(source);
        lib().zip_error_fini(&error);
        if (code == ZIP_ER_NOZIP)
            return refused(QStringLiteral("It is not a word family file (not a zip)."));
        return refused(QStringLiteral("It is a damaged zip."));
    }
    lib().zip_error_fini(&error);

    // Every name and declared size is checked before anything is unpacked.
    const zip_int64_t count = lib().zip_get_num_entries(archive.get(), 0);
    // Maps each entry name to its index, for unpacking after all the checks.
    QHash<QByteArray, zip_uint64_t> entries;
    qint64 declaredTotal = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        lib().zip_stat_init(&stat);
        // ZIP_FL_ENC_RAW gives the names as stored bytes, undecoded; an entry without a name or a
        // size counts as damage.
        if (lib().zip_stat_index(archive.get(), zip_uint64_t(i), ZIP_FL_ENC_RAW, &stat) != 0
            || !(stat.valid & ZIP_STAT_NAME) || !(stat.valid & ZIP_STAT_SIZE))
            return refused(QStringLiteral("It is a damaged zip."));
        const QByteArray name(stat.name);
        if (const QString why = entryNameProblem(name); !why.isEmpty())
            return refused(why);
        // A name seen twice is refused, so the hash never silently keeps only one of them.
        if (entries.contains(name))
            return refused(QStringLiteral("It holds \"%1\" twice.").arg(QString::fromLatin1(name)));
        // The list and each recording have their own limits, and the declared sizes together may
        // not pass the archive limit; entryBytes then holds each entry to its declared size, so no
        // archive unpacks to more than that.
        const qint64 limit = name == ListEntry ? MaxListBytes : MaxRecordingBytes;
        if (stat.size > zip_uint64_t(limit)) {
            return refused(name == ListEntry
                               ? QStringLiteral("Its %1 is larger than a family's list can be.").arg(name)
                               : QStringLiteral("Its recording %1 is over %2.").arg(name, megabytes(limit)));
        }
        declaredTotal += qint64(stat.size);
        if (declaredTotal > MaxArchiveBytes)
            return refused(QStringLiteral("It unpacks to more than %1.").arg(megabytes(MaxArchiveBytes)));
        entries.insert(name, zip_uint64_t(i));
    }
    if (!entries.contains(ListEntry))
        return refused(QStringLiteral("It holds no %1.").arg(QLatin1String(ListEntry)));

    QString why;
    // Each entry's size is read again by its index, just before it is unpacked.
    const auto declaredSize = [&](zip_uint64_t index) {
        zip_stat_t stat;
        lib().zip_stat_init(&stat);
        lib().zip_stat_index(archive.get(), index, 0, &stat);
        return qint64(stat.size);
    };
    const zip_uint64_t listIndex = entries.value(ListEntry);
    const std::optional<QByteArray> list = entryBytes(archive.get(), listIndex, declaredSize(listIndex), &why);
    if (!list)
        return refused(why);
    // A list that parseList refuses is returned as it is, with its problem.
    ReadResult result = parseList(*list);
    if (!result.family)
        return result;
    // More entries than words plus the list means a recording of an unlisted word, and this loop
    // names it; when the counts match, any unlisted recording leaves a listed word without one,
    // which the next loop reports.
    if (entries.size() - 1 > result.family->words.size()) {
        for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
            const QString word = QString::fromLatin1(it.key()).chopped(int(sizeof(RecordingSuffix) - 1));
            const bool listed = std::any_of(result.family->words.cbegin(), result.family->words.cend(),
                                            [&](const Word &w) { return w.word == word; });
            if (it.key() != ListEntry && !listed)
                return refused(
                    QStringLiteral("It holds %1, a word its list does not name.").arg(QString::fromLatin1(it.key())));
        }
    }
    // Recordings are unpacked in list order, and each is checked as MP3 before it is stored in its
    // word.
    for (Word &word : result.family->words) {
        const QByteArray entry = word.word.toLatin1() + RecordingSuffix;
        const auto found = entries.constFind(entry);
        if (found == entries.cend())
            return refused(QStringLiteral("The recording of \"%1\" is missing.").arg(word.word));
        const std::optional<QByteArray> recording = entryBytes(archive.get(), *found, declaredSize(*found), &why);
        if (!recording)
            return refused(why);
        if (const QString notMp3 = Mp3Sniff::problem(*recording); !notMp3.isEmpty())
            return refused(QStringLiteral("The recording of \"%1\" %2.").arg(word.word, notMp3));
        word.recording = *recording;
    }
    return result;
}

ReadResult readFile(const QString &path)
{
    // Reading stops at one byte past the limit, so a larger file is refused without being read
    // whole.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused(QStringLiteral("It cannot be read: %1.").arg(file.errorString()));
    // The size of a pipe or device is unknown: read one byte beyond the limit to tell.
    const QByteArray bytes = file.read(MaxArchiveBytes + 1);
    if (bytes.size() > MaxArchiveBytes)
        return refused(QStringLiteral("It is larger than %1.").arg(megabytes(MaxArchiveBytes)));
    return read(bytes);
}

QByteArray write(const Family &family)
{
    // A family that problem() refuses and a missing library both give empty bytes, as every other
    // failure here does.
    if (!problem(family).isEmpty() || !ZipLibrary::get())
        return {};
    zip_error_t error;
    lib().zip_error_init(&error);
    // The target is an empty in-memory buffer, and ZIP_TRUNCATE starts the archive in it as an
    // empty zip.
    zip_source_t *target = lib().zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!target) {
        lib().zip_error_fini(&error);
        return {};
    }
    zip_t *archive = lib().zip_open_from_source(target, ZIP_TRUNCATE, &error);
    lib().zip_error_fini(&error);
    if (!archive) {
        lib().zip_source_free(target);
        return {};
    }
    // The buffer outlives zip_close(), which writes into it.
    lib().zip_source_keep(target);
    // libzip reads the entries' bytes at zip_close(); they stay alive until then.
    QList<QByteArray> contents{listText(family)};
    for (const Word &word : family.words)
        contents.append(word.recording);
    bool ok = true;
    // Entry 0 is the list, and entry i is the recording of word i - 1.
    for (qsizetype i = 0; ok && i < contents.size(); ++i) {
        const QByteArray name =
            i == 0 ? QByteArray(ListEntry) : family.words.at(i - 1).word.toLatin1() + RecordingSuffix;
        zip_source_t *entry =
            lib().zip_source_buffer(archive, contents.at(i).constData(), zip_uint64_t(contents.at(i).size()), 0);
        const zip_int64_t index = entry ? lib().zip_file_add(archive, name.constData(), entry, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            lib().zip_source_free(entry);
            ok = false;
            break;
        }
        // MP3 is compressed already; a fixed time makes the same family give the same file.
        ok =
            lib().zip_set_file_compression(archive, zip_uint64_t(index), i == 0 ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) == 0
            && lib().zip_file_set_mtime(archive, zip_uint64_t(index), 315532800 + 86400, 0) == 0;
    }
    // After any failure the archive is discarded without writing, and the target, still kept, is
    // freed.
    if (!ok || lib().zip_close(archive) != 0) {
        lib().zip_discard(archive);
        lib().zip_source_free(target);
        return {};
    }
    QByteArray bytes;
    // After zip_close the target holds the finished zip, which is read whole by its reported size;
    // a short read leaves bytes empty.
    if (lib().zip_source_open(target) == 0) {
        zip_stat_t stat;
        lib().zip_stat_init(&stat);
        if (lib().zip_source_stat(target, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)) {
            bytes.resize(qsizetype(stat.size));
            if (lib().zip_source_read(target, bytes.data(), stat.size) != zip_int64_t(stat.size))
                bytes.clear();
        }
        lib().zip_source_close(target);
    }
    // Releases the reference taken by zip_source_keep.
    lib().zip_source_free(target);
    return bytes;
}

} // namespace FamilyArchive
