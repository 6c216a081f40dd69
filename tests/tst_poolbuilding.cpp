#include "FolderListing.h"
#include "ListSelection.h"

#include "Fixture.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// The listing as Qt's own directory reader gives it: what the pool took before the
// folders were read directly.
QStringList qtListing(const QString &folder, const QString &pattern)
{
    const QString filter = pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern;
    QStringList names = QDir(folder).entryList({filter}, QDir::Files, QDir::Unsorted);
    std::sort(names.begin(), names.end());
    return names;
}

timespec modificationTime(const QString &path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return info.st_mtim;
}

bool setModificationTime(const QString &path, timespec time)
{
    const timespec times[2] = {{0, UTIME_OMIT}, time};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

// The changes made to one family folder between two rebuilds.
const QStringList Changes{
    "nothing",
    "file-added",
    "file-removed",
    "file-renamed-to-capitals",
    "file-made-hidden",
    "other-file-added",
    "sub-folder-added",
    "file-added-in-sub-folder",
    "folder-removed",
    "folder-replaced-keeping-its-time",
    "file-added-time-set-back",
    "folder-made-a-link",
    "grade-switched-on",
};

} // namespace

class PoolBuildingTest : public QObject
{
    Q_OBJECT

    // One library for the rebuild table: a family folder per row, made and left alone
    // long enough before the table runs that its listing is remembered.
    Fixture m_library;

    QString familyFolder(const QString &name) const
    {
        return m_library.path(QStringLiteral("ResourceFiles/MP3Files/") + name);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QByteArray families = "common\r\n";
        m_library.addRecordings(QStringLiteral("common"), {"cat.mp3", "hat.mp3"});
        m_library.addRecordings(QStringLiteral("other"), {"zig.mp3", "zag.mp3"});
        for (const QString &change : Changes) {
            m_library.addRecordings(change, {"b.mp3", "a.mp3", "c.Mp3", "sub/deep.mp3"});
            families += change.toUtf8() + "\r\n";
        }
        m_library.addRecordings(QStringLiteral("PREKDolch"), {"the.mp3"});
        m_library.addRecordings(QStringLiteral("KDolch"), {"you.mp3", "cat.mp3"});
        m_library.writeFamilies(families);
        // A listing is remembered only once its folder has been left alone for the
        // settling time; the rows below change their folder long after that.
        QTest::qSleep((FolderListing::Cache::SettleSeconds + 1) * 1000);
    }

    // The folder is read directly, without a stat per file; what it lists is exactly what
    // Qt's directory reader lists, for every kind of entry and pattern.
    void listingShouldMatchQtsDirectoryReader_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::newRow("mp3") << "*.mp3";
        QTest::newRow("capitals") << "*.MP3";
        QTest::newRow("every-file") << "*.*";
        QTest::newRow("question-mark") << "*.m?3";
        QTest::newRow("prefix") << "c*.mp3";
        QTest::newRow("two-dots") << "*.b.mp3";
        QTest::newRow("brackets") << "*.[m]p3";
    }
    void listingShouldMatchQtsDirectoryReader()
    {
        QFETCH(QString, pattern);
        Fixture fixture;
        fixture.addRecordings(QStringLiteral("f"),
                              {"cat.mp3", "Cat.mp3", "DOG.MP3", "a.b.mp3", ".hidden.mp3", "notes.txt", "mp3",
                               "x.mp3.bak", "sp ace.mp3", QStringLiteral("\u00fcber.mp3"), "sub/deep.mp3"});
        fixture.makeFolder(QStringLiteral("ResourceFiles/MP3Files/f/folder.mp3"));
        const QString folder = fixture.path(QStringLiteral("ResourceFiles/MP3Files/f/"));
        QVERIFY(QFile::link(folder + QStringLiteral("cat.mp3"), folder + QStringLiteral("link-to-file.mp3")));
        QVERIFY(QFile::link(folder + QStringLiteral("sub"), folder + QStringLiteral("link-to-folder.mp3")));
        QVERIFY(QFile::link(folder + QStringLiteral("nowhere"), folder + QStringLiteral("broken-link.mp3")));
        QCOMPARE(::mkfifo(QFile::encodeName(folder + QStringLiteral("pipe.mp3")).constData(), 0600), 0);

        const QStringList expected = qtListing(folder, pattern);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(FolderListing::matchingFiles(folder, pattern), expected);
        FolderListing::Cache cache;
        QCOMPARE(cache.matchingFiles(folder, pattern), expected);
        QCOMPARE(cache.matchingFiles(folder, pattern), expected);
        QCOMPARE(FolderListing::matchingFiles(folder + QStringLiteral("missing/"), pattern), QStringList());
        QCOMPARE(cache.matchingFiles(folder + QStringLiteral("missing/"), pattern), QStringList());
    }

    // A rebuild reads again only the folders that changed, and gives exactly the pool a
    // fresh build gives, in its order.
    void rebuiltPoolShouldEqualAFreshBuild_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("reads");
        // A folder that is gone costs a stat and no read; a grade switched on reads its
        // folder for the first time.
        for (const QString &change : Changes) {
            const bool unread =
                change == u"nothing" || change == u"file-added-in-sub-folder" || change == u"folder-removed";
            QTest::newRow(qPrintable(change)) << change << (unread ? 0 : 1);
        }
    }
    void rebuiltPoolShouldEqualAFreshBuild()
    {
        QFETCH(QString, change);
        QFETCH(int, reads);
        m_library.writeSaved("common\r\n" + change.toUtf8() + "\r\n");
        m_library.writeDolch("OFF\r\nON\r\nOFF\r\nOFF\r\nOFF\r\n");
        const QString folder = familyFolder(change) + u'/';

        ListSelection lists(m_library.locations());
        lists.loadStep();
        const int before = lists.folderReads();
        lists.rebuildPool();
        QCOMPARE(lists.folderReads(), before);

        const timespec oldTime = modificationTime(folder);
        if (change == u"file-added") {
            m_library.addRecordings(change, {"aa.mp3"});
        } else if (change == u"file-removed") {
            QVERIFY(QFile::remove(folder + QStringLiteral("a.mp3")));
        } else if (change == u"file-renamed-to-capitals") {
            QVERIFY(QFile::rename(folder + QStringLiteral("a.mp3"), folder + QStringLiteral("A.MP3")));
        } else if (change == u"file-made-hidden") {
            QVERIFY(QFile::rename(folder + QStringLiteral("a.mp3"), folder + QStringLiteral(".a.mp3")));
        } else if (change == u"other-file-added") {
            m_library.addRecordings(change, {"notes.txt"});
        } else if (change == u"sub-folder-added") {
            m_library.addRecordings(change, {"more/deeper.mp3"});
        } else if (change == u"file-added-in-sub-folder") {
            m_library.addRecordings(change, {"sub/deeper.mp3"});
        } else if (change == u"folder-removed") {
            QVERIFY(QDir(folder).removeRecursively());
        } else if (change == u"folder-replaced-keeping-its-time") {
            // As a copy that keeps times (cp -a, an unpacked archive) would leave it.
            QVERIFY(QDir(folder).removeRecursively());
            m_library.addRecordings(change, {"new.mp3"});
            QVERIFY(setModificationTime(folder, oldTime));
        } else if (change == u"file-added-time-set-back") {
            m_library.addRecordings(change, {"aa.mp3"});
            QVERIFY(setModificationTime(folder, oldTime));
        } else if (change == u"folder-made-a-link") {
            QVERIFY(QDir(folder).removeRecursively());
            QVERIFY(QFile::link(familyFolder(QStringLiteral("other")), familyFolder(change)));
        } else if (change == u"grade-switched-on") {
            lists.gradeTileClicked(0, false);
        }
        lists.rebuildPool();
        QCOMPARE(lists.folderReads() - before, reads);

        ListSelection fresh(m_library.locations());
        fresh.loadStep();
        QCOMPARE(lists.TotalFileNamesList, fresh.TotalFileNamesList);
        QCOMPARE(lists.MasterList, fresh.MasterList);
        if (change == u"nothing")
            QCOMPARE(lists.TotalFileNamesList,
                     (QStringList{"cat.mp3", "hat.mp3", "a.mp3", "b.mp3", "c.Mp3", "cat.mp3", "you.mp3"}));
    }

    // A folder read within the settling time of its last change is read again at the next
    // rebuild: a change in the same tick of the file system's clock would keep its time.
    void aFolderChangedJustNowShouldBeReadAgain()
    {
        Fixture fixture;
        fixture.addRecordings(QStringLiteral("new family"), {"cat.mp3"});
        const QString folder = fixture.path(QStringLiteral("ResourceFiles/MP3Files/new family/"));
        FolderListing::Cache cache;
        QCOMPARE(cache.matchingFiles(folder, QStringLiteral("*.mp3")), QStringList{"cat.mp3"});
        fixture.addRecordings(QStringLiteral("new family"), {"hat.mp3"});
        QCOMPARE(cache.matchingFiles(folder, QStringLiteral("*.mp3")), (QStringList{"cat.mp3", "hat.mp3"}));
        QCOMPARE(cache.matchingFiles(folder, QStringLiteral("*.mp3")), (QStringList{"cat.mp3", "hat.mp3"}));
        QCOMPARE(cache.readCount(), 3);
    }
};

QTEST_APPLESS_MAIN(PoolBuildingTest)
#include "tst_poolbuilding.moc"
