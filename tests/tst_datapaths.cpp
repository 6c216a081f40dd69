/*
 * Checks the helpers that build paths under a data folder: the recordings root, fixed file names,
 * family and grade folders, and single-letter recordings. Inputs outside their range give an empty
 * string instead of a path.
 */
#include "DataPaths.h"

#include <QTest>

class DataPathsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The three rows show the separator is collapsed: a data folder of "/" or one ending in "/"
    // still gives exactly one slash before MP3Files.
    void recordingsRootShouldHaveOneSlashBetweenParts_data()
    {
        QTest::addColumn<QString>("dataFolder");
        QTest::addColumn<QString>("root");
        QTest::newRow("drive-root") << "/"
                                    << "/MP3Files/";
        QTest::newRow("folder") << "/games/ResourceFiles"
                                << "/games/ResourceFiles/MP3Files/";
        QTest::newRow("folder-with-slash") << "/games/ResourceFiles/"
                                           << "/games/ResourceFiles/MP3Files/";
    }
    void recordingsRootShouldHaveOneSlashBetweenParts()
    {
        QFETCH(QString, dataFolder);
        QFETCH(QString, root);
        QCOMPARE(DataPaths::recordingsRoot(dataFolder), root);
    }

    void pathsInADataFolderShouldJoinTheFixedTextAfterResourceFiles()
    {
        QCOMPARE(
            DataPaths::inDataFolder(QStringLiteral("/home/a/.local/share/vantix-zorbel"), DataPaths::DolchListsFile),
            QStringLiteral("/home/a/.local/share/vantix-zorbel/DolchLists.txt"));
        QCOMPARE(DataPaths::familyFolderIn(QStringLiteral("/g/ResourceFiles"), QStringLiteral("at family")),
                 QStringLiteral("/g/ResourceFiles/MP3Files/at family/"));
        // Only grade indexes 0 to 4 have a folder: 0 gives PREKDolch and 4 gives GRADE3Dolch,
        // while 5 and -1 give an empty string.
        QCOMPARE(DataPaths::dolchFolderIn(QStringLiteral("/g/ResourceFiles"), 0),
                 QStringLiteral("/g/ResourceFiles/MP3Files/PREKDolch/"));
        QCOMPARE(DataPaths::dolchFolderIn(QStringLiteral("/g/ResourceFiles"), 4),
                 QStringLiteral("/g/ResourceFiles/MP3Files/GRADE3Dolch/"));
        QVERIFY(DataPaths::dolchFolderIn(QStringLiteral("/g/ResourceFiles"), 5).isEmpty());
        QVERIFY(DataPaths::dolchFolderIn(QStringLiteral("/g/ResourceFiles"), -1).isEmpty());
    }

    // Only the lower-case letters a to z have a recording. The characters just outside that range,
    // '`' and '{', an upper-case letter, a slash and an accented letter all give an empty path.
    void aLettersNameShouldLieInTheLettersFolderAndOnlyForATile_data()
    {
        QTest::addColumn<QChar>("letter");
        QTest::addColumn<QString>("path");
        QTest::newRow("a") << QChar(u'a') << "/g/ResourceFiles/Letters/a.mp3";
        QTest::newRow("z") << QChar(u'z') << "/g/ResourceFiles/Letters/z.mp3";
        QTest::newRow("upper-case") << QChar(u'A') << QString();
        QTest::newRow("after-z") << QChar(u'{') << QString();
        QTest::newRow("before-a") << QChar(u'`') << QString();
        QTest::newRow("slash") << QChar(u'/') << QString();
        QTest::newRow("accented") << QChar(u'\u00e9') << QString();
    }
    void aLettersNameShouldLieInTheLettersFolderAndOnlyForATile()
    {
        QFETCH(QChar, letter);
        QFETCH(QString, path);
        QCOMPARE(DataPaths::letterNameIn(QStringLiteral("/g/ResourceFiles"), letter), path);
    }
};

// No application object is created, since the helpers need no event loop.
QTEST_APPLESS_MAIN(DataPathsTest)
#include "tst_datapaths.moc"
