/*
 * Checks how readWordFamilies merges the family list files of a temporary layout built by Fixture,
 * and what isPlainFamilyName accepts. Each case writes the shipped, lab and user WordFamilies.txt
 * files it needs, picks the build or installed locations, and reads the list. It then compares the
 * names in order, the usersOwn and systemWide flags, and each family's folder. Shipped names come
 * first, then the names each system folder adds in turn, then the user's new names; the lab case
 * lists the user's names only in the installed layout.
 */
#include "DataPaths.h"
#include "Fixture.h"
#include "WordFamilyList.h"

#include <QTest>

class WordFamilyListTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // With installed true, repeated lines inside the shipped file stay, while the user's file adds
    // only names not yet listed, so "b, a, b" over a shipped "a" adds b once. Names compare
    // case-sensitively and blank lines are dropped. A missing or unreadable user file leaves just
    // the shipped list. Names with dots or slashes are listed unchanged; isPlainFamilyName is
    // checked on its own below.
    void familiesShouldListShippedFirstThenTheUsersNewOnes_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QByteArray>("shipped"); // "<none>": no file
        QTest::addColumn<QByteArray>("users"); // "<none>": no file, "<folder>": unreadable
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<bool>>("usersOwn");
        // With installed false the fixture's plain locations are used, and the row expects each
        // shipped line once, neither marked as the user's own.
        QTest::newRow("one-folder-reads-its-file-once") << false << QByteArray("a\r\nb\r\n") << QByteArray("<none>")
                                                        << QStringList{"a", "b"} << QList<bool>{false, false};
        QTest::newRow("one-folder-keeps-equal-lines") << false << QByteArray("a\r\na\r\n") << QByteArray("<none>")
                                                      << QStringList{"a", "a"} << QList<bool>{false, false};
        QTest::newRow("users-families-follow") << true << QByteArray("a\r\nb\r\n") << QByteArray("c\r\n")
                                               << QStringList{"a", "b", "c"} << QList<bool>{false, false, true};
        QTest::newRow("shipped-name-not-listed-twice") << true << QByteArray("a\r\n") << QByteArray("b\r\na\r\nb\r\n")
                                                       << QStringList{"a", "b"} << QList<bool>{false, true};
        QTest::newRow("shipped-equal-lines-stay") << true << QByteArray("a\r\na\r\n") << QByteArray("a\r\n")
                                                  << QStringList{"a", "a"} << QList<bool>{false, false};
        QTest::newRow("case-makes-another-family") << true << QByteArray("at\r\n") << QByteArray("At\r\n")
                                                   << QStringList{"at", "At"} << QList<bool>{false, true};
        QTest::newRow("no-users-file") << true << QByteArray("a\r\n") << QByteArray("<none>") << QStringList{"a"}
                                       << QList<bool>{false};
        // A folder where the user file should be makes it unreadable; the read still returns the
        // shipped family instead of failing.
        QTest::newRow("unreadable-users-file")
            << true << QByteArray("a\r\n") << QByteArray("<folder>") << QStringList{"a"} << QList<bool>{false};
        QTest::newRow("no-shipped-file") << true << QByteArray("<none>") << QByteArray("\r\nc\r\n\r\n")
                                         << QStringList{"c"} << QList<bool>{true};
        QTest::newRow("unsafe-names-listed-as-today")
            << true << QByteArray("..\r\n") << QByteArray("a/b\r\n.\r\n") << QStringList{"..", "a/b", "."}
            << QList<bool>{false, true, true};
    }
    void familiesShouldListShippedFirstThenTheUsersNewOnes()
    {
        QFETCH(bool, installed);
        QFETCH(QByteArray, shipped);
        QFETCH(QByteArray, users);
        QFETCH(QStringList, names);
        QFETCH(QList<bool>, usersOwn);
        Fixture fixture;
        if (shipped != "<none>")
            fixture.writeFamilies(shipped);
        if (users == "<folder>")
            fixture.makeFolder(QStringLiteral("user/WordFamilies.txt"));
        else if (users != "<none>")
            fixture.writeFile(QStringLiteral("user/WordFamilies.txt"), users);
        // The layout is chosen after the files are written, so either layout sees the same fixture
        // files.
        const DataLocations locations = installed ? fixture.installedLocations() : fixture.locations();

        const QList<WordFamily> families = readWordFamilies(locations);
        QStringList gotNames;
        QList<bool> gotOwn;
        for (const WordFamily &family : families) {
            gotNames.append(family.name);
            gotOwn.append(family.usersOwn);
            // Every family's folder is its source folder plus "/MP3Files/<name>/", e.g. the user
            // family c in users-families-follow must be userFolder + "/MP3Files/c/".
            const QString folder = family.usersOwn ? locations.userFolder : locations.shippedFolder;
            QCOMPARE(family.folder, folder + QStringLiteral("/MP3Files/") + family.name + QLatin1Char('/'));
        }
        QCOMPARE(gotNames, names);
        QCOMPARE(gotOwn, usersOwn);
    }

    void labFamiliesShouldFollowTheShippedOnesInEveryLayout_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("build-folder") << false << QStringList{"a", "s", "t"};
        QTest::newRow("installed") << true << QStringList{"a", "s", "t", "u"};
    }
    void labFamiliesShouldFollowTheShippedOnesInEveryLayout()
    {
        QFETCH(bool, installed);
        QFETCH(QStringList, names);
        Fixture fixture;
        fixture.writeFamilies("a\r\n");
        // lab-a adds only s, since a is already shipped; lab-b adds only t, since s came from
        // lab-a; the user's file adds only u, since s is already listed.
        fixture.writeFile(QStringLiteral("lab-a/WordFamilies.txt"), "s\r\na\r\n");
        fixture.writeFile(QStringLiteral("lab-b/WordFamilies.txt"), "s\r\nt\r\n");
        fixture.writeFile(QStringLiteral("user/WordFamilies.txt"), "u\r\ns\r\n");
        DataLocations locations = installed ? fixture.installedLocations() : fixture.locations();
        // The system folders are set after the layout is chosen, so the build and installed
        // layouts read the same two lab folders.
        locations.systemFolders = {fixture.path(QStringLiteral("lab-a")), fixture.path(QStringLiteral("lab-b"))};

        const QList<WordFamily> families = readWordFamilies(locations);
        QStringList gotNames;
        for (const WordFamily &family : families)
            gotNames.append(family.name);
        QCOMPARE(gotNames, names);
        QVERIFY(!families.at(0).systemWide && !families.at(0).usersOwn);
        QVERIFY(families.at(1).systemWide && !families.at(1).usersOwn);
        // A family named in more than one system folder takes its folder from the first one, so s
        // lives under lab-a, not lab-b.
        QCOMPARE(families.at(1).folder, fixture.path(QStringLiteral("lab-a/MP3Files/s/")));
        QCOMPARE(families.at(2).folder, fixture.path(QStringLiteral("lab-b/MP3Files/t/")));
        // Only the installed layout lists the user's u, as the fourth entry.
        if (installed)
            QVERIFY(families.at(3).usersOwn && !families.at(3).systemWide);
    }

    // Only the exact names "." and ".." are rejected as dots, so "..." passes; a slash or a NUL
    // character makes a name fail, while spaces and parentheses pass.
    void plainNamesShouldBeOneFolderDeep_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        QTest::newRow("family") << "-at (cat)" << true;
        QTest::newRow("spaces") << " " << true;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dot-dot") << ".." << false;
        QTest::newRow("three-dots") << "..." << true;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("nul") << QString(QStringLiteral("a") + QChar(u'\0')) << false;
    }
    void plainNamesShouldBeOneFolderDeep()
    {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        QCOMPARE(isPlainFamilyName(name), plain);
    }
};

QTEST_APPLESS_MAIN(WordFamilyListTest)
#include "tst_wordfamilylist.moc"
