// The text-file readers against the writers: any bytes read as lines or as values, written
// back and read again, give the same lines and values.
#include "FuzzCheck.h"

#include "TextFile.h"

#include <QStringDecoder>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = TextFile::decode(bytes);

    const QStringList lines = TextFile::splitLines(text);
    const QByteArray writtenLines = TextFile::joinLines(lines);
    FUZZ_CHECK(TextFile::splitLines(TextFile::decode(writtenLines)) == lines);
    // What is written is UTF-8, so it is never read back through the 8-bit fallback.
    QStringDecoder utf8(QStringDecoder::Utf8);
    (void)utf8.decode(writtenLines);
    FUZZ_CHECK(!utf8.hasError());

    const QStringList values = TextFile::splitValues(text);
    FUZZ_CHECK(TextFile::splitValues(TextFile::decode(TextFile::joinValues(values))) == values);

    // The Dolch file is read five values at most; those five survive a rewrite.
    const QStringList five = TextFile::splitValues(text, 5);
    FUZZ_CHECK(five.size() <= 5 && five == values.mid(0, 5));
    FUZZ_CHECK(TextFile::splitValues(TextFile::decode(TextFile::joinValues(five)), 5) == five);
    return 0;
}
