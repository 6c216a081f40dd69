/*
 * Tests the game's text file reading and writing and its folder listing against raw bytes: how
 * decoded text splits into lines or comma-separated values, that writing gives CR LF lines that
 * read back unchanged, and that a failed write leaves the old file as it was. Each test builds its
 * files in a fresh Fixture folder, and the failure cases are forced by a folder in the file's
 * place, a missing parent folder, file permissions or a lowered file size limit. Tests that make a
 * folder read-only give it write permission back before any check, so the Fixture can still remove
 * it.
 */
#include "Fixture.h"
#include "FolderListing.h"
#include "TextFile.h"
#include "Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <csignal>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// Lowers the largest file this process may write, as a full disk would stop it; writes
// past it fail with an error instead of a signal.
class FileSizeLimit
{
public:
    // Only the soft limit changes; the hard limit is copied from the saved one. SIGXFSZ is ignored
    // first, so a write past the limit fails instead of ending the test process.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_oldHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The old limit comes back before the old handler, so no write can raise SIGXFSZ once that
    // handler is active again.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_saved{};
    sighandler_t m_oldHandler = nullptr;
};

} // namespace

class TextFileTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Only CR and CR LF end a line; a lone LF stays in the text. With "a\r\r\nb" the first CR ends
    // "a" and the CR LF then ends an empty line, giving "a", "", "b". A final line end adds no
    // empty line, and a last line without one is kept.
    void linesShouldEndAtCrAndCrLfOnly_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty-file") << QByteArray() << QStringList();
        QTest::newRow("crlf") << QByteArray("at\r\nig\r\n") << QStringList{"at", "ig"};
        QTest::newRow("last-line-without-end") << QByteArray("at\r\nig") << QStringList{"at", "ig"};
        QTest::newRow("lone-cr") << QByteArray("at\rig\r") << QStringList{"at", "ig"};
        QTest::newRow("lone-lf-stays") << QByteArray("at\nig\n") << QStringList{"at\nig\n"};
        QTest::newRow("lf-then-crlf") << QByteArray("a\n\r\nb") << QStringList{"a\n", "b"};
        QTest::newRow("cr-cr-lf") << QByteArray("a\r\r\nb") << QStringList{"a", "", "b"};
        QTest::newRow("empty-lines-kept") << QByteArray("\r\n\r\nx\r\n") << QStringList{"", "", "x"};
        QTest::newRow("spaces-kept") << QByteArray("  \r\n at \r\n") << QStringList{"  ", " at "};
        QTest::newRow("utf8") << QByteArray("caf\xc3\xa9\r\n") << QStringList{QString::fromUtf8("café")};
        // These bytes are not valid UTF-8, so decode falls back to Windows-1252, where the bytes
        // E9, 80 and 96 read as é, € and –.
        QTest::newRow("cp1252-fallback") << QByteArray("caf\xe9 \x80\x96\r\n")
                                         << QStringList{QString::fromUtf8("café €–")};
    }
    void linesShouldEndAtCrAndCrLfOnly()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QCOMPARE(TextFile::splitLines(TextFile::decode(bytes)), lines);
    }

    // Unlike splitLines, a lone LF ends a value here. Leading spaces are skipped and case is kept.
    // A quoted value keeps its commas and line ends, an unterminated quote runs to the end of the
    // input, and any text after a closing quote is dropped up to the next comma.
    void valuesShouldSplitAtCommasAndLineEnds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("empty-file") << QByteArray() << QStringList();
        QTest::newRow("five-lines") << QByteArray("ON\r\nON\r\nOFF\r\nOFF\r\nOFF\r\n")
                                    << QStringList{"ON", "ON", "OFF", "OFF", "OFF"};
        QTest::newRow("comma-on-one-line") << QByteArray("ON,OFF\r\n") << QStringList{"ON", "OFF"};
        QTest::newRow("leading-spaces-skipped") << QByteArray("  ON,   OFF") << QStringList{"ON", "OFF"};
        QTest::newRow("quoted") << QByteArray("\"Pre - K, Dolch\"\r\nON") << QStringList{"Pre - K, Dolch", "ON"};
        QTest::newRow("unterminated-quote") << QByteArray("\"ON\r\nOFF") << QStringList{"ON\r\nOFF"};
        QTest::newRow("lower-case-kept") << QByteArray("on\r\n") << QStringList{"on"};
        QTest::newRow("lf-line-ends") << QByteArray("ON\nOFF\n") << QStringList{"ON", "OFF"};
        QTest::newRow("empty-line-between") << QByteArray("ON\r\n\r\nOFF") << QStringList{"ON", "", "OFF"};
        QTest::newRow("trailing-comma") << QByteArray("ON,\r\n") << QStringList{"ON", ""};
        QTest::newRow("text-after-closing-quote") << QByteArray("\"ON\"x,OFF") << QStringList{"ON", "OFF"};
    }
    void valuesShouldSplitAtCommasAndLineEnds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, values);
        QCOMPARE(TextFile::splitValues(TextFile::decode(bytes)), values);
        // With a limit of one only the first value comes back; for the empty file mid(0, 1) is
        // still an empty list.
        QCOMPARE(TextFile::splitValues(TextFile::decode(bytes), 1), values.mid(0, 1));
    }

    void writtenLinesShouldEachEndInCrLfAndReadBackUnchanged_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("none") << QStringList() << QByteArray();
        QTest::newRow("dolch") << QStringList{"ON", "ON", "OFF", "OFF", "OFF"}
                               << QByteArray::fromHex("4F4E0D0A4F4E0D0A4F46460D0A4F46460D0A4F46460D0A");
        QTest::newRow("non-ascii") << QStringList{QString::fromUtf8("été")} << QByteArray("\xc3\xa9t\xc3\xa9\r\n");
    }
    void writtenLinesShouldEachEndInCrLfAndReadBackUnchanged()
    {
        QFETCH(QStringList, lines);
        QFETCH(QByteArray, bytes);
        Fixture fixture;
        const QString path = fixture.path(QStringLiteral("out.txt"));
        // The old content is longer than any new one, so bytes left over from a write that did not
        // shorten the file would show in the comparison.
        fixture.writeFile(QStringLiteral("out.txt"), "old content that is longer than the new");
        QVERIFY(TextFile::writeLines(path, lines));
        QCOMPARE(fixture.readFile(QStringLiteral("out.txt")), bytes);
        QCOMPARE(TextFile::readLines(path).value(), lines);
    }

    // joinValues quotes a value only when plain writing would read back differently: a comma, a
    // line end or a leading space. A trailing space or an inner quote is written as it is, and an
    // empty value becomes an empty line.
    void writtenValuesShouldReadBackAsTheSameValues_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("dolch-plain") << QStringList{"ON", "OFF", "on", "Grade 2 Dolch", ""}
                                     << QByteArray("ON\r\nOFF\r\non\r\nGrade 2 Dolch\r\n\r\n");
        QTest::newRow("comma-quoted") << QStringList{"ON,ON", "OFF"} << QByteArray("\"ON,ON\"\r\nOFF\r\n");
        QTest::newRow("line-ends-quoted") << QStringList{"a\r\nb", "c\nd"} << QByteArray("\"a\r\nb\"\r\n\"c\nd\"\r\n");
        QTest::newRow("leading-space-quoted") << QStringList{" ON", "ON "} << QByteArray("\" ON\"\r\nON \r\n");
        QTest::newRow("inner-quote-plain") << QStringList{"a\"b"} << QByteArray("a\"b\r\n");
        // Reading drops one byte order mark at the start of the file, so a value that begins with
        // U+FEFF is written with a second mark in front and reads back whole.
        QTest::newRow("leading-bom-kept")
            << QStringList{QStringLiteral("\uFEFFON")} << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFON\r\n");
    }
    void writtenValuesShouldReadBackAsTheSameValues()
    {
        QFETCH(QStringList, values);
        QFETCH(QByteArray, bytes);
        QCOMPARE(TextFile::joinValues(values), bytes);
        QCOMPARE(TextFile::splitValues(TextFile::decode(bytes)), values);
    }

    void linesBeginningWithAByteOrderMarkShouldReadBackUnchanged()
    {
        const QStringList lines{QStringLiteral("\uFEFFat"), QStringLiteral("\uFEFFig")};
        const QByteArray bytes = TextFile::joinLines(lines);
        // Only the start of the file gets the extra mark; the mark that begins the second line is
        // written once and kept.
        QCOMPARE(bytes, QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                                   "at\r\n\xEF\xBB\xBFig\r\n"));
        QCOMPARE(TextFile::splitLines(TextFile::decode(bytes)), lines);
    }

    // readLines and readValues return an empty optional, not an empty list, when the file is
    // missing, is a folder or is too large.
    void missingOrUnreadableFilesShouldReadAsNothing()
    {
        Fixture fixture;
        fixture.makeFolder(QStringLiteral("a-folder.txt"));
        QVERIFY(!TextFile::readLines(fixture.path(QStringLiteral("missing.txt"))));
        QVERIFY(!TextFile::readValues(fixture.path(QStringLiteral("a-folder.txt"))));

        // A file at the size limit is read; one byte more is not.
        fixture.writeFile(QStringLiteral("at-limit.txt"), "ON\r\n");
        QFile atLimit(fixture.path(QStringLiteral("at-limit.txt")));
        // resize pads the file with zero bytes, so the file reads as "ON" and then one long last
        // line of NUL characters with no line end, which makes two lines.
        QVERIFY(atLimit.resize(TextFile::MaxFileBytes));
        const std::optional<QStringList> lines = TextFile::readLines(atLimit.fileName());
        QVERIFY(lines);
        QCOMPARE(lines->first(), QStringLiteral("ON"));
        QCOMPARE(lines->size(), 2);
        QVERIFY(atLimit.resize(TextFile::MaxFileBytes + 1));
        QVERIFY(!TextFile::readLines(atLimit.fileName()));
        QVERIFY(!TextFile::readValues(atLimit.fileName()));
    }

    void aFailedWriteShouldLeaveTheOldFileWhole()
    {
        Fixture fixture;
        // A folder in the file's place cannot be replaced by a file.
        fixture.makeFolder(QStringLiteral("blocked.txt"));
        QVERIFY(!TextFile::writeLines(fixture.path(QStringLiteral("blocked.txt")), {"ON"}));
        // No folder to write into.
        QVERIFY(!TextFile::writeLines(fixture.path(QStringLiteral("no/such/folder/x.txt")), {"ON"}));

        // A disk that fills up during the write: the old file stays whole.
        fixture.writeFile(QStringLiteral("full.txt"), "ON\r\nOFF\r\n");
        {
            // The new text is 24 bytes and the old file 9, both over the 4-byte limit, so the
            // write fails part way. The braces restore the limit before the old bytes are checked.
            FileSizeLimit limit(4);
            QVERIFY(
                !TextFile::writeLines(fixture.path(QStringLiteral("full.txt")), {"OFF", "ON", "OFF", "OFF", "OFF"}));
        }
        QCOMPARE(fixture.readFile(QStringLiteral("full.txt")), QByteArray("ON\r\nOFF\r\n"));
    }

    void readOnlyFilesAndFoldersShouldKeepTheirBytes()
    {
        // Root ignores permission bits, so without an ordinary user these writes would succeed.
        RUN_AS_UNPRIVILEGED_WHEN_ROOT();
        Fixture fixture;
        fixture.writeFile(QStringLiteral("ro.txt"), "OFF\r\n");
        QFile::setPermissions(fixture.path(QStringLiteral("ro.txt")), QFile::ReadOwner);
        // The folder is still writable, yet the read-only file is neither replaced nor changed.
        QVERIFY(!TextFile::writeLines(fixture.path(QStringLiteral("ro.txt")), {"ON"}));
        QCOMPARE(fixture.readFile(QStringLiteral("ro.txt")), QByteArray("OFF\r\n"));

        // A read-only file in a read-only folder, and a new file there.
        fixture.writeFile(QStringLiteral("ro-folder/x.txt"), "OFF\r\n");
        QFile::setPermissions(fixture.path(QStringLiteral("ro-folder/x.txt")), QFile::ReadOwner);
        QFile::setPermissions(fixture.path(QStringLiteral("ro-folder")), QFile::ReadOwner | QFile::ExeOwner);
        QVERIFY(!TextFile::writeLines(fixture.path(QStringLiteral("ro-folder/x.txt")), {"ON"}));
        QVERIFY(!TextFile::writeValues(fixture.path(QStringLiteral("ro-folder/new.txt")), {"ON"}));
        QCOMPARE(fixture.readFile(QStringLiteral("ro-folder/x.txt")), QByteArray("OFF\r\n"));
        QVERIFY(!fixture.exists(QStringLiteral("ro-folder/new.txt")));
        // Write permission comes back so the Fixture can remove the folder afterwards.
        QFile::setPermissions(fixture.path(QStringLiteral("ro-folder")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The rows make the file longer, shorter and empty, so a write in place must also cut off any
    // old bytes past the new end.
    void writableFileInReadOnlyFolderShouldBeWrittenInPlace_data()
    {
        QTest::addColumn<QByteArray>("old");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("longer") << QByteArray("OFF\r\n") << QStringList{"ON", "ON", "OFF", "OFF", "OFF"};
        QTest::newRow("shorter") << QByteArray("a long old line\r\nanother\r\n") << QStringList{"at"};
        QTest::newRow("emptied") << QByteArray("at\r\n") << QStringList();
    }
    void writableFileInReadOnlyFolderShouldBeWrittenInPlace()
    {
        RUN_AS_UNPRIVILEGED_WHEN_ROOT();
        QFETCH(QByteArray, old);
        QFETCH(QStringList, lines);
        Fixture fixture;
        fixture.writeFile(QStringLiteral("ro-folder/x.txt"), old);
        const QString folder = fixture.path(QStringLiteral("ro-folder"));
        // With the folder read-only no other file can be made beside x.txt, so the only way to
        // succeed is to write into x.txt itself.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        const bool written = TextFile::writeLines(fixture.path(QStringLiteral("ro-folder/x.txt")), lines);
        // The listing shows that nothing beyond x.txt is left in the folder after the write.
        const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        // Permissions come back before the checks: a failed check returns at once, and the Fixture
        // could not clear a read-only folder.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(written);
        QCOMPARE(fixture.readFile(QStringLiteral("ro-folder/x.txt")), TextFile::joinLines(lines));
        QCOMPARE(entries, QStringList{"x.txt"});
    }

    // The file is write-only, so its old bytes cannot be read; the test expects writeLines to
    // refuse and leave "ON\r\n" in place.
    void unreadableFileInReadOnlyFolderShouldNotBeWrittenInPlace()
    {
        RUN_AS_UNPRIVILEGED_WHEN_ROOT();
        Fixture fixture;
        fixture.writeFile(QStringLiteral("ro-folder/x.txt"), "ON\r\n");
        const QString file = fixture.path(QStringLiteral("ro-folder/x.txt"));
        const QString folder = fixture.path(QStringLiteral("ro-folder"));
        QFile::setPermissions(file, QFile::WriteOwner);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        const bool written = TextFile::writeLines(file, {"OFF"});
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(!written);
        QCOMPARE(fixture.readFile(QStringLiteral("ro-folder/x.txt")), QByteArray("ON\r\n"));
    }

    void inPlaceWriteOnAFullDiskShouldGiveTheOldBytesBack()
    {
        RUN_AS_UNPRIVILEGED_WHEN_ROOT();
        Fixture fixture;
        fixture.writeFile(QStringLiteral("ro-folder/x.txt"), "ON\r\nOFF\r\n");
        const QString folder = fixture.path(QStringLiteral("ro-folder"));
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        bool written = true;
        {
            // The 12-byte limit stops the 24-byte new text part way, yet still lets the 9 old
            // bytes be written back, which is what the final comparison expects.
            FileSizeLimit limit(12);
            written = TextFile::writeLines(fixture.path(QStringLiteral("ro-folder/x.txt")),
                                           {"OFF", "ON", "OFF", "OFF", "OFF"});
        }
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!written);
        QCOMPARE(fixture.readFile(QStringLiteral("ro-folder/x.txt")), QByteArray("ON\r\nOFF\r\n"));
    }

    // A bare extension gets "*." in front, a text that is already a pattern stays as it is, and a
    // blank extension matches every file with "*.*".
    void patternShouldFollowTheExtension_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("mp3") << "mp3"
                             << "*.mp3";
        QTest::newRow("already-pattern") << "*.wav"
                                         << "*.wav";
        QTest::newRow("blank") << "   "
                               << "*.*";
    }
    void patternShouldFollowTheExtension()
    {
        QFETCH(QString, extension);
        QFETCH(QString, pattern);
        QCOMPARE(FolderListing::patternFor(extension), pattern);
    }

    // Only files lying directly in the folder count, and the suffix matches in any case, so
    // DOG.MP3 is taken. The hidden file, the file named just mp3, the text file, the file in sub
    // and the folder named folder.mp3 are all left out.
    void listingShouldTakeOnlyTheFolderOwnMp3FilesInNameOrder()
    {
        Fixture fixture;
        fixture.addRecordings(QStringLiteral("f"), {"cat.mp3", "Cat.mp3", "a.b.mp3", "DOG.MP3", ".hidden.mp3",
                                                    "notes.txt", "mp3", "sub/deep.mp3"});
        fixture.makeFolder(QStringLiteral("ResourceFiles/MP3Files/f/folder.mp3"));
        const QString folder = fixture.path(QStringLiteral("ResourceFiles/MP3Files/f/"));
        // The order is by character code, so upper-case names come before lower-case ones; the
        // trailing slash in the folder path makes no difference.
        QCOMPARE(FolderListing::matchingFiles(folder, QStringLiteral("*.mp3")),
                 (QStringList{"Cat.mp3", "DOG.MP3", "a.b.mp3", "cat.mp3"}));
        // A folder that does not exist gives an empty list, not an error.
        QCOMPARE(FolderListing::matchingFiles(fixture.path(QStringLiteral("nowhere")), QStringLiteral("*.mp3")),
                 QStringList());
    }
};

// No application object is built; these tests only touch files and strings.
QTEST_APPLESS_MAIN(TextFileTest)
#include "tst_textfile.moc"
