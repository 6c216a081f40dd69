#include "DataPaths.h"

#include <QTest>

class DataPathsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void searchRootShouldHaveOneSlashBetweenParts_data()
    {
        QTest::addColumn<QString>("appFolder");
        QTest::addColumn<QString>("root");
        QTest::newRow("drive-root") << "/" << "/ResourceFiles/MP3Files/";
        QTest::newRow("folder") << "/games" << "/games/ResourceFiles/MP3Files/";
        QTest::newRow("folder-with-slash") << "/games/" << "/games/ResourceFiles/MP3Files/";
    }
    void searchRootShouldHaveOneSlashBetweenParts()
    {
        QFETCH(QString, appFolder);
        QFETCH(QString, root);
        QCOMPARE(DataPaths::searchRoot(appFolder), root);
    }

    void dataPathsShouldJoinTheFixedTextUnchanged()
    {
        QCOMPARE(DataPaths::dataPath(QStringLiteral("/"), DataPaths::DolchListsFile),
                 QStringLiteral("//ResourceFiles/DolchLists.txt"));
        QCOMPARE(DataPaths::familyFolder(QStringLiteral("/g"), QStringLiteral("at family")),
                 QStringLiteral("/g/ResourceFiles/MP3Files/at family/"));
        QCOMPARE(DataPaths::dolchFolder(QStringLiteral("/g"), 0), QStringLiteral("/g/ResourceFiles/MP3Files/PREKDolch/"));
        QCOMPARE(DataPaths::dolchFolder(QStringLiteral("/g"), 4), QStringLiteral("/g/ResourceFiles/MP3Files/GRADE3Dolch/"));
        QVERIFY(DataPaths::dolchFolder(QStringLiteral("/g"), 5).isEmpty());
    }
};

QTEST_APPLESS_MAIN(DataPathsTest)
#include "tst_datapaths.moc"
