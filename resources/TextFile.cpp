#include "TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace TextFile {

namespace {

constexpr QChar Cr(u'\r');
constexpr QChar Lf(u'\n');

// Windows-1252 for the bytes 0x80 to 0x9F; the other bytes are Latin-1. The five unused
// bytes map to the C1 controls as the platform's own conversion does.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString decodeCp1252(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        text.append(byte >= 0x80 && byte < 0xA0 ? QChar(Cp1252High[byte - 0x80]) : QChar(byte));
    }
    return text;
}

// The reader takes one byte order mark off the start of a file; a text that itself begins
// with U+FEFF therefore gets a second one in front.
QByteArray encode(const QString &text)
{
    QByteArray bytes;
    if (text.startsWith(QChar(0xFEFF)))
        bytes = QByteArrayLiteral("\xEF\xBB\xBF");
    bytes += text.toUtf8();
    return bytes;
}

// Whether a value written plain would read back as something else: a comma or a line end
// would split it, a leading space would be skipped, a leading double quote would be taken
// as an opening quote. A value holding a double quote cannot be quoted, as the reader has
// no escape for it; the reader never gives such a value that needs quotes.
bool needsQuotes(const QString &value)
{
    if (value.contains(u'"'))
        return false;
    if (value.startsWith(u' '))
        return true;
    return value.contains(u',') || value.contains(Cr) || value.contains(Lf);
}

// A folder that refuses new files has no room for the temporary file of an atomic save;
// a writable file in it is then written in place, read back to confirm, and given its
// old bytes back when that fails. A file that cannot be read is not written in place:
// the write could be neither confirmed nor undone.
bool writeInPlace(QSaveFile &file, const QString &path, const QByteArray &bytes)
{
    const std::optional<QByteArray> old = readBytes(path);
    if (!old)
        return false;
    file.setDirectWriteFallback(true);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()
        && readBytes(path) == bytes)
        return true;
    file.cancelWriting();
    QFile restore(path);
    if (restore.open(QIODevice::WriteOnly | QIODevice::Truncate))
        restore.write(*old);
    return false;
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    // A file the user made read-only is left alone, although its folder would let us
    // replace it.
    if (info.exists() && (!info.isFile() || !info.isWritable()))
        return false;
    QSaveFile file(path);
    if (info.exists() && !QFileInfo(info.absolutePath()).isWritable())
        return writeInPlace(file, path, bytes);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The write is buffered: a full disk shows only when the buffer is flushed, and the
    // old file must not be replaced by a short one then.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

QString decode(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return decodeCp1252(bytes);
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (text[i] != Cr)
            continue;
        lines.append(text.mid(start, i - start));
        if (i + 1 < size && text[i + 1] == Lf)
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(text.mid(start));
    return lines;
}

QStringList splitValues(const QString &text, qsizetype maxValues)
{
    QStringList values;
    const qsizetype size = text.size();
    qsizetype i = 0;
    const auto isLineEnd = [](QChar c) { return c == Cr || c == Lf; };
    while (values.size() < maxValues) {
        while (i < size && text[i] == u' ')
            ++i;
        if (i >= size)
            break;
        QString value;
        if (text[i] == u'"') {
            const qsizetype close = text.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? size : close;
            value = text.mid(i + 1, end - i - 1);
            i = close < 0 ? size : close + 1;
            // Whatever stands between the closing quote and the separator is not part of
            // any value.
            while (i < size && text[i] != u',' && !isLineEnd(text[i]))
                ++i;
        } else {
            const qsizetype begin = i;
            while (i < size && text[i] != u',' && !isLineEnd(text[i]))
                ++i;
            value = text.mid(begin, i - begin);
        }
        values.append(value);
        if (i < size) {
            // Consume one separator: a comma, or a line end (CR LF counting as one).
            if (text[i] == Cr && i + 1 < size && text[i + 1] == Lf)
                ++i;
            ++i;
        }
    }
    return values;
}

QByteArray joinLines(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return encode(text);
}

QByteArray joinValues(const QStringList &values)
{
    QString text;
    for (const QString &value : values) {
        if (needsQuotes(value)) {
            text += QLatin1Char('"');
            text += value;
            text += QLatin1Char('"');
        } else {
            text += value;
        }
        text += QLatin1String("\r\n");
    }
    return encode(text);
}

std::optional<QByteArray> readBytes(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 size = file.size();
    if (size > MaxFileBytes)
        return std::nullopt;
    // What the file held when its size was asked, and one byte more to see whether it has
    // grown since; if so, the rest up to one byte past the limit. (A read allocates all it
    // asks for, so the limit itself is not asked for at every read.)
    QByteArray bytes = file.read(size + 1);
    if (bytes.size() > size)
        bytes += file.read(MaxFileBytes + 1 - bytes.size());
    if (file.error() != QFileDevice::NoError || bytes.size() > MaxFileBytes)
        return std::nullopt;
    return bytes;
}

std::optional<QStringList> readLines(const QString &path)
{
    const std::optional<QByteArray> bytes = readBytes(path);
    if (!bytes)
        return std::nullopt;
    return splitLines(decode(*bytes));
}

std::optional<QStringList> readValues(const QString &path, qsizetype maxValues)
{
    const std::optional<QByteArray> bytes = readBytes(path);
    if (!bytes)
        return std::nullopt;
    return splitValues(decode(*bytes), maxValues);
}

bool writeLines(const QString &path, const QStringList &lines)
{
    return writeBytes(path, joinLines(lines));
}

bool writeValues(const QString &path, const QStringList &values)
{
    return writeBytes(path, joinValues(values));
}

} // namespace TextFile
