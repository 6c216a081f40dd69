/*
 * Tests writing a staged family into place and removing it again. FamilyStaging gives a hidden
 * folder to fill with recordings. commit moves that folder under the user folder's MP3Files and
 * appends the name to the user's WordFamilies.txt, and FamilyFiles::removeFamily takes the folder
 * and its lines out again. The tests cover both layouts, a name whose folder is taken, cleanup of
 * a dropped staging, sweeping the staging of a dead process and refusing to remove families the
 * user did not add. They also cover a lock file that makes changes wait, report busy or take over
 * an abandoned lock. hiddenEntries is used throughout to prove that nothing hidden is left behind.
 */
#include "FamilyWriter.h"
#include "Fixture.h"
#include "WordFamilyList.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QLockFile>
#include <QTest>
#include <QThread>

#include <thread>

// Writing a staged family into place and removing it again, where the game runs from a
// build folder (one data folder) and where it is installed (shipped and user folders).
class FamilyWriterTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void commitShouldMoveFolderAndAppendLine_data();
    void commitShouldMoveFolderAndAppendLine();
    void commitShouldChangeNothingWhenFolderIsTaken();
    void droppedStagingShouldLeaveNothing();
    void stagingOfAKilledRunShouldBeSweptAway();
    void removeShouldTakeFolderAndBothLines_data();
    void removeShouldTakeFolderAndBothLines();
    void removeShouldRefuseWhatTheUserDidNotAdd_data();
    void removeShouldRefuseWhatTheUserDidNotAdd();
    void addHeldAtItsFolderMoveShouldKeepAFamilyAddedMeanwhile();
    void changeShouldSayBusyWhileAnotherHoldsTheFamilies();
    void lockLeftEmptyByAKilledRunShouldBeTakenOver();
    void shippedFamilyShouldStayInEveryLayout_data();
    void shippedFamilyShouldStayInEveryLayout();

private:
    // Writes a three-byte placeholder per word into the staging folder. A QVERIFY failure here
    // returns only from this helper, though QTest still records the failure.
    static void stage(FamilyStaging &staging, const QStringList &words)
    {
        for (const QString &word : words) {
            QFile file(staging.folder() + QLatin1Char('/') + word + QStringLiteral(".mp3"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("mp3");
        }
    }
    // Names starting with a dot, such as staging folders and the lock file; an empty result means
    // a change left none behind.
    static QStringList hiddenEntries(const QString &folder)
    {
        return QDir(folder)
            .entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot)
            .filter(QRegularExpression("^\\."));
    }
};

void FamilyWriterTest::commitShouldMoveFolderAndAppendLine_data()
{
    QTest::addColumn<bool>("installed");
    // In the build-folder rows the user folder is the data folder itself, so this replaces the
    // shipped list.
    QTest::addColumn<QByteArray>("userList"); // the user's WordFamilies.txt before; "-": none
    QTest::addColumn<QByteArray>("expectedList"); // after

    QTest::newRow("build-folder") << false << QByteArray("at family\r\nig family\r\n")
                                  << QByteArray("at family\r\nig family\r\nWeek 12\r\n");
    // A list whose last line lacks "\r\n" must get one before the new name, not become "ig
    // familyWeek 12".
    QTest::newRow("build-folder-last-line-open")
        << false << QByteArray("at family\r\nig family") << QByteArray("at family\r\nig family\r\nWeek 12\r\n");
    QTest::newRow("installed-first-family") << true << QByteArray("-") << QByteArray("Week 12\r\n");
    QTest::newRow("installed-second-family") << true << QByteArray("Spring\r\n") << QByteArray("Spring\r\nWeek 12\r\n");
}

void FamilyWriterTest::commitShouldMoveFolderAndAppendLine()
{
    QFETCH(bool, installed);
    QFETCH(QByteArray, userList);
    QFETCH(QByteArray, expectedList);
    Fixture fixture;
    fixture.writeSmallLibrary();
    const DataLocations locations = installed ? fixture.installedLocations() : fixture.locations();
    const QByteArray shippedList = fixture.readFile(QStringLiteral("ResourceFiles/WordFamilies.txt"));
    // writeFile takes paths relative to the app folder, hence the conversion from the user folder.
    if (userList != "-")
        fixture.writeFile(QDir(fixture.appFolder()).relativeFilePath(locations.userFolder + "/WordFamilies.txt"),
                          userList);

    FamilyStaging staging(locations);
    QVERIFY(staging.isValid());
    stage(staging, {"cat", "dog"});
    const FamilyChange change = staging.commit(QStringLiteral("Week 12"));
    QVERIFY2(change.ok(), qPrintable(change.message));

    QFile list(locations.userFolder + "/WordFamilies.txt");
    QVERIFY(list.open(QIODevice::ReadOnly));
    QCOMPARE(list.readAll(), expectedList);
    QCOMPARE(QDir(locations.userFolder + "/MP3Files/Week 12").entryList(QDir::Files),
             QStringList({"cat.mp3", "dog.mp3"}));
    QCOMPARE(hiddenEntries(locations.userFolder), QStringList());
    // In the installed layout only the user's list may change; the shipped list stays byte for
    // byte.
    if (installed)
        QCOMPARE(fixture.readFile(QStringLiteral("ResourceFiles/WordFamilies.txt")), shippedList);

    // The merged list offers it after the shipped families.
    const QList<WordFamily> families = readWordFamilies(locations);
    QVERIFY(!families.isEmpty());
    QCOMPARE(families.last().name, QStringLiteral("Week 12"));
    QCOMPARE(families.first().name, QStringLiteral("at family"));
}

// Week 12 has a recordings folder but no list line. The commit must still refuse it, and leave the
// old folder, the list and no staging behind once the staging goes out of scope.
void FamilyWriterTest::commitShouldChangeNothingWhenFolderIsTaken()
{
    Fixture fixture;
    fixture.writeSmallLibrary();
    fixture.addRecordings(QStringLiteral("Week 12"), {"old.mp3"});
    const QByteArray before = fixture.readFile(QStringLiteral("ResourceFiles/WordFamilies.txt"));
    {
        FamilyStaging staging(fixture.locations());
        stage(staging, {"cat"});
        const FamilyChange change = staging.commit(QStringLiteral("Week 12"));
        QCOMPARE(change.status, FamilyChange::Status::BadInput);
    }
    QCOMPARE(fixture.readFile(QStringLiteral("ResourceFiles/WordFamilies.txt")), before);
    QCOMPARE(QDir(fixture.path("ResourceFiles/MP3Files/Week 12")).entryList(QDir::Files), QStringList{"old.mp3"});
    QCOMPARE(hiddenEntries(fixture.path("ResourceFiles")), QStringList());
}

// Destroying a staging without committing removes its hidden folder, so ResourceFiles lists
// exactly what it did before.
void FamilyWriterTest::droppedStagingShouldLeaveNothing()
{
    Fixture fixture;
    fixture.writeSmallLibrary();
    const QStringList before =
        QDir(fixture.path("ResourceFiles")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    {
        FamilyStaging staging(fixture.locations());
        stage(staging, {"cat", "hat"});
        QVERIFY(QFileInfo::exists(staging.folder()));
    }
    QCOMPARE(QDir(fixture.path("ResourceFiles")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             before);
}

void FamilyWriterTest::stagingOfAKilledRunShouldBeSweptAway()
{
    Fixture fixture;
    fixture.writeSmallLibrary();
    // A process id above the kernel's limit (2^22) belongs to no process.
    fixture.addRecordings(QStringLiteral("../.new-family-99999999-abcdef"), {"cat.mp3"});
    // This process is alive: its folder may be in use.
    const QString alive = QStringLiteral(".new-family-%1-abcdef").arg(QCoreApplication::applicationPid());
    fixture.makeFolder(QStringLiteral("ResourceFiles/") + alive);
    QVERIFY(fixture.exists(QStringLiteral("ResourceFiles/.new-family-99999999-abcdef/cat.mp3")));
    {
        // Constructing a staging sweeps away stale stagings. Only the one whose process id is dead
        // goes; the live process's folder stays.
        FamilyStaging staging(fixture.locations());
        QVERIFY(staging.isValid());
    }
    QCOMPARE(hiddenEntries(fixture.path("ResourceFiles")), QStringList{alive});
}

void FamilyWriterTest::removeShouldTakeFolderAndBothLines_data()
{
    QTest::addColumn<bool>("installed");
    QTest::newRow("build-folder") << false;
    QTest::newRow("installed") << true;
}

// After a commit, Week 12 is also written into SavedData. Removal must take the folder and the
// line from both the user's list and SavedData.
void FamilyWriterTest::removeShouldTakeFolderAndBothLines()
{
    QFETCH(bool, installed);
    Fixture fixture;
    fixture.writeSmallLibrary();
    const DataLocations locations = installed ? fixture.installedLocations() : fixture.locations();
    const QString user = QDir(fixture.appFolder()).relativeFilePath(locations.userFolder);
    FamilyStaging staging(locations);
    stage(staging, {"cat"});
    QVERIFY(staging.commit(QStringLiteral("Week 12")).ok());
    // Installed, the user's list held only Week 12, so it ends up empty. In the build folder it
    // returns to the two shipped lines.
    const QByteArray listWithout = installed ? QByteArray() : QByteArray("at family\r\nig family\r\n");
    fixture.writeFile(user + "/SavedData.txt", "at family\r\nWeek 12\r\n");

    const FamilyChange change = FamilyFiles::removeFamily(locations, QStringLiteral("Week 12"));
    QVERIFY2(change.ok(), qPrintable(change.message));
    QVERIFY(!fixture.exists(user + "/MP3Files/Week 12"));
    QCOMPARE(fixture.readFile(user + "/WordFamilies.txt"), listWithout);
    QCOMPARE(fixture.readFile(user + "/SavedData.txt"), QByteArray("at family\r\n"));
    QCOMPARE(hiddenEntries(locations.userFolder), QStringList());
}

// Rows cover a shipped family, a Dolch folder in both layouts, an unknown name, a name leading out
// of MP3Files, and a name matching a listed family only when case is ignored. All must be refused.
void FamilyWriterTest::removeShouldRefuseWhatTheUserDidNotAdd_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("name");
    QTest::newRow("installed-shipped-family") << true << "at family";
    QTest::newRow("installed-dolch-folder") << true << "KDolch";
    QTest::newRow("build-folder-dolch-folder") << false << "KDolch";
    QTest::newRow("build-folder-unknown") << false << "nobody";
    QTest::newRow("build-folder-leads-out") << false << "..";
    QTest::newRow("build-folder-other-case") << false << "AT FAMILY";
}

void FamilyWriterTest::removeShouldRefuseWhatTheUserDidNotAdd()
{
    QFETCH(bool, installed);
    QFETCH(QString, name);
    Fixture fixture;
    fixture.writeSmallLibrary();
    fixture.writeSaved("at family\r\n");
    const DataLocations locations = installed ? fixture.installedLocations() : fixture.locations();
    const QByteArray list = fixture.readFile(QStringLiteral("ResourceFiles/WordFamilies.txt"));

    const FamilyChange change = FamilyFiles::removeFamily(locations, name);
    QCOMPARE(change.status, FamilyChange::Status::BadInput);
    QVERIFY(change.message.contains(name));
    // The refusal message names the family, and the list, the saved data and both recording
    // folders are untouched.
    QCOMPARE(fixture.readFile(QStringLiteral("ResourceFiles/WordFamilies.txt")), list);
    QCOMPARE(fixture.saved(), QByteArray("at family\r\n"));
    QVERIFY(fixture.exists(QStringLiteral("ResourceFiles/MP3Files/at family/cat.mp3")));
    QVERIFY(fixture.exists(QStringLiteral("ResourceFiles/MP3Files/KDolch/cat.mp3")));
}

void FamilyWriterTest::addHeldAtItsFolderMoveShouldKeepAFamilyAddedMeanwhile()
{
    Fixture fixture;
    fixture.writeSmallLibrary();
    const DataLocations locations = fixture.installedLocations();
    FamilyStaging first(locations);
    FamilyStaging second(locations);
    stage(first, {"cat"});
    stage(second, {"hat"});

    // The first add has read the list and is about to move its folder when the second
    // runs; the second must wait for the first to finish rather than be overwritten.
    FamilyChange secondChange;
    std::thread other;
    // The callback runs inside the first commit, before its move. It starts the second commit on
    // another thread and sleeps 300 ms, so the second tries while the first still holds the
    // families.
    first.holdBeforeMove([&] {
        other = std::thread([&] { secondChange = second.commit(QStringLiteral("B")); });
        QThread::msleep(300);
    });
    const FamilyChange firstChange = first.commit(QStringLiteral("A"));
    // Joined only after the first commit returns, because the thread started inside it.
    other.join();

    QVERIFY2(firstChange.ok(), qPrintable(firstChange.message));
    QVERIFY2(secondChange.ok(), qPrintable(secondChange.message));
    // "A" before "B" shows that the second commit waited for the first and then appended to its
    // result.
    QCOMPARE(fixture.readFile(QStringLiteral("user/WordFamilies.txt")), QByteArray("A\r\nB\r\n"));
    QVERIFY(fixture.exists(QStringLiteral("user/MP3Files/A/cat.mp3")));
    QVERIFY(fixture.exists(QStringLiteral("user/MP3Files/B/hat.mp3")));
    // Removing B leaves A, so the second commit had not rebuilt the list from a copy without A.
    QVERIFY(FamilyFiles::removeFamily(locations, QStringLiteral("B")).ok());
    QCOMPARE(fixture.readFile(QStringLiteral("user/WordFamilies.txt")), QByteArray("A\r\n"));
}

void FamilyWriterTest::changeShouldSayBusyWhileAnotherHoldsTheFamilies()
{
    Fixture fixture;
    fixture.writeSmallLibrary();
    const DataLocations locations = fixture.installedLocations();
    FamilyStaging earlier(locations);
    stage(earlier, {"cat"});
    QVERIFY(earlier.commit(QStringLiteral("A")).ok());
    const QMap<QString, QByteArray> before = Fixture::snapshot(fixture.appFolder());

    FamilyStaging staging(locations);
    stage(staging, {"hat"});
    const QMap<QString, QByteArray> staged = Fixture::snapshot(fixture.appFolder());
    {
        // This lock stands in for another change in progress. tryLock(0) takes it at once or
        // fails.
        QLockFile other(FamilyFiles::lockFile(locations));
        QVERIFY(other.tryLock(0));
        // The extra argument is a wait limit; after 200 ms the commit gives up as WriteFailed with
        // "busy".
        const FamilyChange added = staging.commit(QStringLiteral("B"), 200);
        QCOMPARE(added.status, FamilyChange::Status::WriteFailed);
        QVERIFY2(added.message.contains(QStringLiteral("busy")), qPrintable(added.message));
        const FamilyChange removed = FamilyFiles::removeFamily(locations, QStringLiteral("A"), 200);
        QCOMPARE(removed.status, FamilyChange::Status::WriteFailed);
        QVERIFY2(removed.message.contains(QStringLiteral("busy")), qPrintable(removed.message));
        // Neither refused change wrote anything; the only new file is the lock held here.
        QCOMPARE(Fixture::snapshot(fixture.appFolder()).size(), staged.size() + 1); // the lock itself
    }
    // Once the other change is over, the same staging goes in.
    QVERIFY(staging.commit(QStringLiteral("B"), 200).ok());
    QVERIFY(FamilyFiles::removeFamily(locations, QStringLiteral("B"), 200).ok());
    // Committing and then removing B leaves exactly the snapshot taken after A, with the staging
    // consumed and the lock file gone.
    QCOMPARE(Fixture::snapshot(fixture.appFolder()), before);
}

void FamilyWriterTest::lockLeftEmptyByAKilledRunShouldBeTakenOver()
{
    Fixture fixture;
    fixture.writeSmallLibrary();
    const DataLocations locations = fixture.installedLocations();
    // Killed after it made the lock file and before it wrote its id there, two seconds ago.
    fixture.writeFile(QStringLiteral("user/.WordFamilies.lock"), "");
    QFile lock(FamilyFiles::lockFile(locations));
    QVERIFY(lock.open(QIODevice::ReadWrite));
    QVERIFY(lock.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-2), QFileDevice::FileModificationTime));
    lock.close();

    FamilyStaging staging(locations);
    stage(staging, {"cat"});
    // Given 500 ms, the commit takes over the abandoned lock instead of reporting busy, and
    // removes the lock file when done.
    const FamilyChange added = staging.commit(QStringLiteral("A"), 500);
    QVERIFY2(added.ok(), qPrintable(added.message));
    QVERIFY(!lock.exists());
}

void FamilyWriterTest::shippedFamilyShouldStayInEveryLayout_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("userListsItToo"); // a user folder with a copy of the same name
    QTest::newRow("build-folder") << false << false;
    QTest::newRow("installed") << true << false;
    // A user folder that also lists and holds a copy of the shipped family must still not make it
    // removable.
    QTest::newRow("installed-user-copy-behind-shipped") << true << true;
}

void FamilyWriterTest::shippedFamilyShouldStayInEveryLayout()
{
    QFETCH(bool, installed);
    QFETCH(bool, userListsItToo);
    const QString shipped = QStringLiteral("-at (cat)");
    // The name must count as shipped before the rest of the test means anything.
    QVERIFY(isShippedFamily(shipped));
    Fixture fixture;
    fixture.writeSmallLibrary();
    fixture.writeFamilies("at family\r\n-at (cat)\r\n");
    fixture.addRecordings(shipped, {"cat.mp3"});
    fixture.writeSaved("-at (cat)\r\n");
    const DataLocations locations = installed ? fixture.installedLocations() : fixture.locations();
    if (userListsItToo) {
        fixture.writeFile(QStringLiteral("user/WordFamilies.txt"), "-at (cat)\r\n");
        fixture.writeFile(QStringLiteral("user/SavedData.txt"), "-at (cat)\r\n");
        fixture.writeFile(QStringLiteral("user/MP3Files/-at (cat)/cat.mp3"), "x");
    }
    const QMap<QString, QByteArray> before = Fixture::snapshot(fixture.appFolder());

    // Removal of a shipped family is refused in every layout, and nothing under the app folder
    // changes, not even the user's copy.
    QVERIFY(!FamilyFiles::isUsersFamily(locations, shipped));
    const FamilyChange change = FamilyFiles::removeFamily(locations, shipped);
    QCOMPARE(change.status, FamilyChange::Status::BadInput);
    QVERIFY(change.message.contains(shipped));
    QCOMPARE(Fixture::snapshot(fixture.appFolder()), before);
}

QTEST_APPLESS_MAIN(FamilyWriterTest)
#include "tst_familywriter.moc"
