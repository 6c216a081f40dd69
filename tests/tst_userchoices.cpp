/*
 * Tests how ListSelection reads and writes the word-list choices of an installed game, with
 * shipped defaults under ResourceFiles and the user's own copies under a user folder. Each test
 * builds an Installed fixture, constructs ListSelection from its locations and calls loadStep
 * before it reads UsingList, DolchLBL or TotalFileNamesList. It calls saveChoices before it checks
 * the files written. The checks compare raw file bytes, CRLF endings included, to show that a save
 * writes the user's copies and leaves the shipped ones as they were. The last test resolves the
 * user folder through XDG_DATA_HOME for a copy whose data folder the user may not write.
 */
#include "DataPaths.h"
#include "Fixture.h"
#include "ListSelection.h"
#include "RecordingLookup.h"
#include "Unprivileged.h"

#include <QFile>
#include <QTest>

namespace {

// The small library as an installed game ships it, Pre-K on and "at family" chosen, and
// an empty user folder.
struct Installed
{
    // Writes the shipped files: one selected family line in SavedData and five grade states, the
    // first ON. The byte comparisons below expect exactly these lines with their CRLF endings.
    Installed()
    {
        fixture.writeSmallLibrary();
        fixture.writeSaved("at family\r\n");
        fixture.writeDolch("ON\r\nOFF\r\nOFF\r\nOFF\r\nOFF\r\n");
        locations = fixture.installedLocations();
    }

    // Both helpers read a file by its path under the fixture root; a file that was never written
    // reads back as the "<missing>" marker the first test expects.
    QByteArray user(const QString &name) const { return fixture.readFile(QStringLiteral("user/") + name); }
    QByteArray shipped(const QString &name) const { return fixture.readFile(QStringLiteral("ResourceFiles/") + name); }

    Fixture fixture;
    DataLocations locations;
};

} // namespace

// The list selection of an installed game: shipped defaults, choices in the user folder.
class UserChoicesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // With an empty user folder, loadStep takes its state from the shipped files. So the first
    // family is selected, the second is not, the first grade is ON, and the pool holds the
    // family's words followed by that grade's words.
    void firstRunShouldStartFromTheShippedDefaults()
    {
        Installed installed;
        ListSelection lists(installed.locations);
        lists.loadStep();
        QCOMPARE(lists.UsingList.at(0).selected, true);
        QCOMPARE(lists.UsingList.at(1).selected, false);
        QCOMPARE(lists.DolchLBL[0], QStringLiteral("ON"));
        QCOMPARE(lists.TotalFileNamesList, QStringList({"cat.mp3", "hat.mp3", "a.mp3", "the.mp3"}));
        // The states are written back at every start, to the user's copy.
        QCOMPARE(installed.user("DolchLists.txt"), QByteArray("ON\r\nOFF\r\nOFF\r\nOFF\r\nOFF\r\n"));
        // Only the grade states are written back at start; the user's SavedData stays absent until
        // saveChoices runs.
        QCOMPARE(installed.user("SavedData.txt"), QByteArray("<missing>"));
    }

    // gradeTileClicked(1, false) turns the second grade on, so the saved states become ON, ON,
    // OFF, OFF, OFF. Switching the selection from the first family to the second saves "ig
    // family".
    void gradeClickAndSaveShouldWriteOnlyTheUsersCopies()
    {
        Installed installed;
        {
            // The inner scope destroys lists before any file is read, so the files checked are
            // those left once the object is gone.
            ListSelection lists(installed.locations);
            lists.loadStep();
            lists.gradeTileClicked(1, false);
            lists.UsingList[0].selected = false;
            lists.UsingList[1].selected = true;
            lists.saveChoices();
            QVERIFY(lists.lastSaveSucceeded());
        }
        QCOMPARE(installed.user("DolchLists.txt"), QByteArray("ON\r\nON\r\nOFF\r\nOFF\r\nOFF\r\n"));
        QCOMPARE(installed.user("SavedData.txt"), QByteArray("ig family\r\n"));
        // The shipped copies still hold the bytes written by Installed.
        QCOMPARE(installed.shipped("DolchLists.txt"), QByteArray("ON\r\nOFF\r\nOFF\r\nOFF\r\nOFF\r\n"));
        QCOMPARE(installed.shipped("SavedData.txt"), QByteArray("at family\r\n"));

        // The next run starts from the user's choices.
        ListSelection next(installed.locations);
        // A fresh ListSelection reads the user's copies: pig from "ig family", then the words of
        // both grades that are now ON, in grade order.
        next.loadStep();
        QCOMPARE(next.TotalFileNamesList, QStringList({"pig.mp3", "a.mp3", "the.mp3", "cat.mp3", "you.mp3"}));
    }

    // Empty saved choices with every grade OFF give an empty pool; the shipped "at family" is not
    // used in their place. In the garbled row, no saved line matches a family once the lines are
    // split, so no family is chosen. The second grade line reads ON, so only that grade's two
    // words make the pool.
    void usersCopyShouldStandForTheUserEvenWhenEmptyOrGarbled_data()
    {
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<QByteArray>("dolch");
        QTest::addColumn<QStringList>("pool");
        QTest::newRow("empty-means-nothing-chosen")
            << QByteArray("") << QByteArray("OFF\r\nOFF\r\nOFF\r\nOFF\r\nOFF\r\n") << QStringList();
        QTest::newRow("garbled-chooses-nothing-it-cannot-match")
            << QByteArray("\xff\xfe\r\nig family\n\x01") << QByteArray("\xff\r\nON\r\n")
            << QStringList({"cat.mp3", "you.mp3"});
    }
    // Each row replaces the user's copies before construction. After loadStep, the user's
    // SavedData must be byte for byte what the row wrote, so the loader neither rewrites nor
    // repairs it.
    void usersCopyShouldStandForTheUserEvenWhenEmptyOrGarbled()
    {
        QFETCH(QByteArray, saved);
        QFETCH(QByteArray, dolch);
        QFETCH(QStringList, pool);
        Installed installed;
        installed.fixture.writeFile(QStringLiteral("user/SavedData.txt"), saved);
        installed.fixture.writeFile(QStringLiteral("user/DolchLists.txt"), dolch);
        ListSelection lists(installed.locations);
        lists.loadStep();
        QCOMPARE(lists.TotalFileNamesList, pool);
        QCOMPARE(installed.user("SavedData.txt"), saved);
        QCOMPARE(installed.shipped("SavedData.txt"), QByteArray("at family\r\n"));
    }

    // The user's WordFamilies lists a new family and a second "at family". UsingList gets the two
    // shipped families first, then "-zz (buzz)" marked usersOwn; the duplicate name is not added
    // again, which gives three entries.
    void usersOwnFamilyShouldFollowTheShippedOnesAndJoinThePool()
    {
        Installed installed;
        installed.fixture.writeFile(QStringLiteral("user/WordFamilies.txt"), "-zz (buzz)\r\nat family\r\n");
        installed.fixture.writeFile(QStringLiteral("user/MP3Files/-zz (buzz)/buzz.mp3"), "ID3");
        installed.fixture.writeFile(QStringLiteral("user/MP3Files/at family/mat.mp3"), "ID3");
        ListSelection lists(installed.locations);
        lists.loadStep();
        QCOMPARE(lists.UsingList.size(), 3);
        QCOMPARE(lists.UsingList.at(0).text, QStringLiteral("at family"));
        QVERIFY(!lists.UsingList.at(0).usersOwn);
        QCOMPARE(lists.UsingList.at(2).text, QStringLiteral("-zz (buzz)"));
        QVERIFY(lists.UsingList.at(2).usersOwn);

        // Selecting the user's family and saving writes it after "at family", in UsingList order.
        lists.UsingList[2].selected = true;
        lists.saveChoices();
        QCOMPARE(installed.user("SavedData.txt"), QByteArray("at family\r\n-zz (buzz)\r\n"));
        // The shipped "at family" is the one listed; the user's folder of that name is not.
        QCOMPARE(lists.TotalFileNamesList, QStringList({"cat.mp3", "hat.mp3", "buzz.mp3", "a.mp3", "the.mp3"}));
        // The second MasterList entry is the user family's folder path, ending in a slash; the
        // shipped "at family" holds the first.
        QCOMPARE(lists.MasterList.at(1), installed.fixture.path(QStringLiteral("user/MP3Files/-zz (buzz)/")));
    }

    // A copy of the game in a folder this user may not write (another user's unpacked
    // archive, a read-only share): its shipped families and grades still make the pool, a
    // word's recording is found, and the states written back at start are the shipped
    // ones, in the user's own folder.
    void readOnlyCopyRunByAnotherUserShouldPlayItsShippedWords()
    {
        RUN_AS_UNPRIVILEGED_WHEN_ROOT();
        Installed copy;
        const QString data = copy.fixture.path(QStringLiteral("ResourceFiles"));
        // XDG_DATA_HOME must be set before setApplicationNames, so that the writable data location
        // resolves under the fixture's xdg folder.
        qputenv("XDG_DATA_HOME", QFile::encodeName(copy.fixture.path(QStringLiteral("xdg"))));
        DataLocations::setApplicationNames();
        // Leaves the owner only read and search rights on ResourceFiles; the snapshot taken next
        // records every shipped file to compare at the end.
        QVERIFY(QFile::setPermissions(data, QFile::ReadOwner | QFile::ExeOwner));
        const QMap<QString, QByteArray> before = Fixture::snapshot(data);

        const DataLocations locations = DataLocations::forExecutable(copy.fixture.appFolder());
        ListSelection lists(locations);
        lists.loadStep();
        // Write rights come back straight after loadStep and before any check, because a failing
        // QCOMPARE returns from the test and would otherwise leave the folder unwritable.
        QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QCOMPARE(lists.UsingList.size(), 2);
        QCOMPARE(lists.TotalFileNamesList, QStringList({"cat.mp3", "hat.mp3", "a.mp3", "the.mp3"}));
        // RecordingIndex searches the roots given by the locations and finds hat.mp3 in the
        // shipped "at family" folder.
        RecordingIndex index;
        QCOMPARE(index.find(locations.recordingRoots(), QStringLiteral("hat.mp3")),
                 std::optional<QString>(data + QStringLiteral("/MP3Files/at family/hat.mp3")));
        // The grade states written back at start are the shipped ones, placed in the XDG user
        // folder rather than next to the program.
        QCOMPARE(copy.fixture.readFile(QStringLiteral("xdg/vantix-zorbel/DolchLists.txt")),
                 copy.shipped("DolchLists.txt"));
        // An equal snapshot shows that nothing in the read-only copy was created, changed or
        // removed.
        QCOMPARE(Fixture::snapshot(data), before);
    }
};

QTEST_APPLESS_MAIN(UserChoicesTest)
#include "tst_userchoices.moc"
