/*
 * Tests the reading and writing of a family archive, a zip holding a family.txt list and one MP3
 * per word. A family that is written and read back must compare equal, and each write of it must
 * give identical bytes. The list parser must accept either line end. A table of hostile or broken
 * zips must each be refused with a problem text naming the reason; most of them are built with
 * libzip and some are patched afterwards.
 */
#include "FamilyArchive.h"

#include <QFile>
#include <QTest>

#include <zip.h>

using FamilyArchive::Family;

namespace {

// Returns an empty array when the file cannot be opened, which initTestCase catches by refusing an
// empty tone.
QByteArray testFile(const char *name)
{
    QFile file(QStringLiteral(ZORBEL_TEST_DATA_DIR "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A zip of the given entries, made with libzip as any other program would, so that the
// table below can hold what the game itself never writes.
QByteArray zipOf(const QList<std::pair<QByteArray, QByteArray>> &entries)
{
    zip_error_t error;
    zip_error_init(&error);
    // The archive writes into an in-memory buffer source. zip_source_keep holds an extra
    // reference, so closing the archive leaves the buffer alive to be read back.
    zip_source_t *target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t *archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    zip_source_keep(target);
    for (const auto &[name, bytes] : entries) {
        zip_source_t *entry = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        const zip_int64_t index = zip_file_add(archive, name.constData(), entry, ZIP_FL_ENC_RAW);
        // Entries are stored uncompressed, so the size patching and the name replacement in the
        // duplicate-entry row find names and sizes as plain bytes.
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
    }
    zip_close(archive);
    zip_source_open(target);
    zip_stat_t stat;
    zip_source_stat(target, &stat);
    QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
    zip_source_read(target, bytes.data(), stat.size);
    zip_source_close(target);
    zip_source_free(target);
    zip_error_fini(&error);
    return bytes;
}

// Sets the uncompressed size of the entry name in its local header and in the central
// directory, so that the zip stays consistent but declares a size it does not hold.
QByteArray withDeclaredSize(QByteArray zip, const QByteArray &name, quint32 size)
{
    // Writes size as four little-endian bytes at the given offset, the way the zip format stores
    // its sizes.
    const auto put = [&](qsizetype at) {
        for (int i = 0; i < 4; ++i)
            zip[at + i] = char((size >> (8 * i)) & 0xFF);
    };
    // Each local header has its name at offset 30 and its uncompressed size at 22. Only headers
    // whose name matches are patched, and the search resumes four bytes on to find the next
    // signature.
    qsizetype local = zip.indexOf(QByteArray("PK\x03\x04", 4));
    while (local >= 0) {
        if (zip.mid(local + 30, name.size()) == name)
            put(local + 22);
        local = zip.indexOf(QByteArray("PK\x03\x04", 4), local + 4);
    }
    // Central directory entries have the name at offset 46 and the uncompressed size at 24, so
    // both records agree on the false size.
    qsizetype central = zip.indexOf(QByteArray("PK\x01\x02", 4));
    while (central >= 0) {
        if (zip.mid(central + 46, name.size()) == name)
            put(central + 24);
        central = zip.indexOf(QByteArray("PK\x01\x02", 4), central + 4);
    }
    return zip;
}

} // namespace

class FamilyArchiveTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void writtenFamilyShouldReadBackByteForByte();
    void listShouldReadWithEitherLineEnd();
    void hostileFileShouldBeRefusedWithItsReason_data();
    void hostileFileShouldBeRefusedWithItsReason();

private:
    QByteArray m_tone;
    QByteArray m_otherTone;
    // A valid list: the family name, then one word with a respelling and one without. The good
    // zips pair it with read.mp3 and cat.mp3.
    QByteArray m_goodList = "Week 12\nread=reed\ncat\n";
};

void FamilyArchiveTest::initTestCase()
{
    m_tone = testFile("tone440.mp3");
    m_otherTone = testFile("tone1760.mp3");
    QVERIFY(!m_tone.isEmpty() && m_tone != m_otherTone);
}

void FamilyArchiveTest::writtenFamilyShouldReadBackByteForByte()
{
    // A name with a non-ASCII letter, and one word with and one without a respelling, so both line
    // forms and UTF-8 are exercised.
    const Family family{
        QStringLiteral("Week 12 ü"),
        {{QStringLiteral("read"), QStringLiteral("reed"), m_tone}, {QStringLiteral("cat"), QString(), m_otherTone}}};
    const QByteArray zip = FamilyArchive::write(family);
    QVERIFY(!zip.isEmpty());
    const FamilyArchive::ReadResult read = FamilyArchive::read(zip);
    QVERIFY2(read.family, qPrintable(read.problem));
    QCOMPARE(*read.family, family);
    // The same family always gives the same file, whenever it is written.
    QCOMPARE(FamilyArchive::write(family), zip);
    QCOMPARE(FamilyArchive::listText(family), QByteArray("Week 12 \xC3\xBC\nread=reed\ncat\n"));
    // A family that breaks the rules is never written.
    QVERIFY(FamilyArchive::write(Family{QStringLiteral("x"), {{QStringLiteral("Cat"), {}, m_tone}}}).isEmpty());
}

void FamilyArchiveTest::listShouldReadWithEitherLineEnd()
{
    // The leading byte-order mark, the spaces around the name and around '=', the CRLF line ends
    // and the trailing blank line are all dropped.
    const FamilyArchive::ReadResult read =
        FamilyArchive::parseList("\xEF\xBB\xBF  Week 12 \r\nread = reed  \r\ncat\r\n\r\n");
    QVERIFY2(read.family, qPrintable(read.problem));
    QCOMPARE(read.family->name, QStringLiteral("Week 12"));
    QCOMPARE(read.family->words.size(), 2);
    QCOMPARE(read.family->words.at(0).word, QStringLiteral("read"));
    QCOMPARE(read.family->words.at(0).respelling, QStringLiteral("reed"));
    QCOMPARE(read.family->words.at(1).respelling, QString());
}

void FamilyArchiveTest::hostileFileShouldBeRefusedWithItsReason_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("says");
    using Entries = QList<std::pair<QByteArray, QByteArray>>;
    // Builds a zip of the valid list and its two recordings plus the extra entries, so each row
    // differs from a readable archive only by what it adds.
    const auto good = [this](Entries extra) {
        Entries entries{{"family.txt", m_goodList}, {"read.mp3", m_tone}, {"cat.mp3", m_tone}};
        return zipOf(entries + extra);
    };
    // Fifty-one three-letter words, "waa" through "wby", each with a recording, so only the word
    // count breaks the rules. The family name is prepended once the loop has filled the list.
    Entries many{{"family.txt", {}}};
    for (int i = 0; i < 51; ++i) {
        const QByteArray word = QByteArray("w") + char('a' + i / 26) + char('a' + i % 26);
        many.first().second += word + '\n';
        many.append({word + ".mp3", m_tone});
    }
    many.first().second.prepend("Many\n");

    QTest::newRow("not-a-zip") << QByteArray("Week 12\ncat\n") << "not a zip";
    QTest::newRow("empty-file") << QByteArray() << "not a zip";
    // Cut to its first 200 bytes, the archive loses its end, so the problem still mentions the
    // zip.
    QTest::newRow("truncated-zip") << good({}).left(200) << "zip";
    QTest::newRow("parent-entry") << good({{"../cat.mp3", m_tone}}) << "\"..\"";
    QTest::newRow("parent-in-folder") << good({{"a/../../b.mp3", m_tone}}) << "\"..\"";
    QTest::newRow("absolute-entry") << good({{"/tmp/cat.mp3", m_tone}}) << "leads outside";
    QTest::newRow("windows-absolute") << good({{"C:\\cat.mp3", m_tone}}) << "leads outside";
    QTest::newRow("folder-entry") << good({{"words/", {}}}) << "a folder";
    QTest::newRow("entry-in-folder") << good({{"words/dog.mp3", m_tone}}) << "a folder";
    QTest::newRow("other-file") << good({{"run.sh", "#!/bin/sh\n"}}) << "neither family.txt";
    QTest::newRow("recording-of-bad-word") << good({{"Dog.mp3", m_tone}}) << "neither family.txt";
    QTest::newRow("unlisted-recording") << good({{"dog.mp3", m_tone}}) << "does not name";
    // Replacing the bytes of "cbt.mp3" in both its local header and its central entry leaves two
    // entries called cat.mp3. The name length is unchanged, so all offsets stay valid and only the
    // duplicate is wrong.
    QTest::newRow("twice-the-same-entry") << good({{"cbt.mp3", m_tone}}).replace("cbt.mp3", "cat.mp3") << "damaged";
    QTest::newRow("no-list") << zipOf({{"cat.mp3", m_tone}}) << "no family.txt";
    QTest::newRow("list-not-utf8") << zipOf({{"family.txt", "Woche \xFC\ncat\n"}, {"cat.mp3", m_tone}}) << "UTF-8";
    QTest::newRow("no-words") << zipOf({{"family.txt", "Week 12\n"}}) << "no words";
    QTest::newRow("fifty-one-words") << zipOf(many) << "at most 50";
    QTest::newRow("word-too-long") << zipOf({{"family.txt", "W\nelephants\n"}}) << "\"elephants\" is not 1 to 8";
    QTest::newRow("recording-of-too-long-word")
        << zipOf({{"family.txt", "W\ncat\n"}, {"cat.mp3", m_tone}, {"elephants.mp3", m_tone}}) << "elephants.mp3";
    QTest::newRow("word-with-path") << zipOf({{"family.txt", "W\n../cat\n"}}) << "is not 1 to 8";
    QTest::newRow("word-twice") << zipOf({{"family.txt", "W\ncat\ncat\n"}, {"cat.mp3", m_tone}}) << "listed twice";
    QTest::newRow("name-with-slash") << zipOf({{"family.txt", "a/b\ncat\n"}, {"cat.mp3", m_tone}}) << "\"/\"";
    QTest::newRow("name-dot-dot") << zipOf({{"family.txt", "..\ncat\n"}, {"cat.mp3", m_tone}}) << "family name";
    QTest::newRow("name-empty") << zipOf({{"family.txt", "\ncat\n"}, {"cat.mp3", m_tone}}) << "needs a name";
    QTest::newRow("name-control-char") << zipOf({{"family.txt", "a\x1b[2Jb\ncat\n"}, {"cat.mp3", m_tone}})
                                       << "control characters";
    QTest::newRow("respelling-scheme") << zipOf({{"family.txt", "W\ncat=\") (system \"rm\n"}, {"cat.mp3", m_tone}})
                                       << "respelling";
    QTest::newRow("recording-missing") << zipOf({{"family.txt", m_goodList}, {"read.mp3", m_tone}})
                                       << "recording of \"cat\" is missing";
    QTest::newRow("recording-not-mp3") << zipOf({{"family.txt", "W\ncat\n"}, {"cat.mp3", QByteArray(2299, 'x')}})
                                       << "not an MP3";
    // Five hundred copies of the tone make a single recording that the reader must refuse as over
    // 1 MB.
    QTest::newRow("recording-over-1mb") << zipOf({{"family.txt", "W\ncat\n"}, {"cat.mp3", m_tone.repeated(500)}})
                                        << "over 1 MB";
    // An empty expected text matches any problem, so this row only asks that a zip claiming 100
    // more bytes than an entry holds is refused.
    QTest::newRow("declares-more-than-it-holds")
        << withDeclaredSize(good({}), "cat.mp3", quint32(m_tone.size() + 100)) << "";
    QTest::newRow("declares-huge-size") << withDeclaredSize(good({}), "cat.mp3", 0x7FFFFFFF) << "over 1 MB";
    // One byte past the archive limit is refused for its size alone, whatever the bytes are.
    QTest::newRow("over-20mb") << QByteArray(FamilyArchive::MaxArchiveBytes + 1, 'P') << "larger than 20 MB";
}

void FamilyArchiveTest::hostileFileShouldBeRefusedWithItsReason()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, says);
    const FamilyArchive::ReadResult read = FamilyArchive::read(file);
    // Each row must give no family and a non-empty problem containing the expected text; on
    // failure the actual problem is printed.
    QVERIFY(!read.family);
    QVERIFY(!read.problem.isEmpty());
    QVERIFY2(read.problem.contains(says), qPrintable(read.problem));
}

QTEST_APPLESS_MAIN(FamilyArchiveTest)
#include "tst_familyarchive.moc"
