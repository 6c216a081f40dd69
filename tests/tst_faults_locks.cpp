#include "FamilyEditor.h"
#include "FamilyWriter.h"
#include "Fixture.h"
#include "GameSettings.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTest>

namespace {

// The id of a process that has ended, as a holder killed outright leaves it in its lock.
qint64 endedProcessId()
{
    QProcess process;
    process.start(QStringLiteral("true"), {});
    if (!process.waitForStarted())
        return 0;
    const qint64 pid = process.processId();
    process.waitForFinished();
    return pid;
}

// A lock file as QLockFile writes it: the holder's id, its name and the machine.
void writeLock(const QString &path, const QString &kind)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    if (kind == QLatin1String("dead")) {
        const qint64 pid = endedProcessId();
        QVERIFY(pid > 0);
        file.write(QByteArray::number(pid) + "\nvantix-zorbel\n" + QSysInfo::machineHostName().toUtf8() + '\n');
    }
    file.close();
    // Left by a process killed two seconds ago.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-2), QFileDevice::FileModificationTime));
}

} // namespace

// What a change of the families or of the settings killed at any moment leaves in the way
// of the next one: never more than a moment's wait, however the kill fell. A lock held by
// a live change still makes the next one wait and then say the families are busy.
class LockLeftoversTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void leftoversShouldNotKeepTheFamiliesBusy_data() { leftovers(); }
    void settingsLeftoversShouldNotDelayASave_data() { leftovers(); }

    void leftovers()
    {
        QTest::addColumn<QString>("lock");
        QTest::addColumn<QString>("guard");
        QTest::newRow("killed holding the lock") << "dead"
                                                 << "none";
        QTest::newRow("killed while creating the lock") << "empty"
                                                        << "none";
        QTest::newRow("killed while clearing a stale lock") << "dead"
                                                            << "empty";
        QTest::newRow("killed after guarding a stale lock") << "dead"
                                                            << "dead";
    }
    void leftoversShouldNotKeepTheFamiliesBusy()
    {
        QFETCH(QString, lock);
        QFETCH(QString, guard);
        Fixture fixture;
        fixture.writeSmallLibrary();
        const DataLocations locations = fixture.locations();
        const QString path = FamilyFiles::lockFile(locations);
        if (lock != QLatin1String("none"))
            writeLock(path, lock);
        if (guard != QLatin1String("none"))
            writeLock(path + QStringLiteral(".rmlock"), guard);

        FamilyStaging staging(locations);
        QVERIFY(staging.isValid());
        QFile recording(staging.folder() + QStringLiteral("/hop.mp3"));
        QVERIFY(recording.open(QIODevice::WriteOnly));
        recording.write("ID3");
        recording.close();
        // Far less than QLockFile's own 30 s for a file without an id.
        const FamilyChange change = staging.commit(QStringLiteral("op family"), 5000);
        QVERIFY2(change.ok(), qPrintable(change.message));
        QCOMPARE(fixture.readFile(QStringLiteral("ResourceFiles/WordFamilies.txt")),
                 QByteArray("at family\r\nig family\r\nop family\r\n"));
        QVERIFY(!QFile::exists(path));
    }

    // The Settings page saves through QSettings, which takes "<file>.lock" for the write.
    void settingsLeftoversShouldNotDelayASave()
    {
        QFETCH(QString, lock);
        QFETCH(QString, guard);
        Fixture fixture;
        fixture.writeFile(QStringLiteral("home/game.conf"), "[input]\nsayLetters=true\n");
        const QString file = fixture.path(QStringLiteral("home/game.conf"));
        const QString path = file + QStringLiteral(".lock");
        if (lock != QLatin1String("none"))
            writeLock(path, lock);
        if (guard != QLatin1String("none"))
            writeLock(path + QStringLiteral(".rmlock"), guard);

        const GameSettings settings(file, {});
        QElapsedTimer timer;
        timer.start();
        QString error;
        QVERIFY2(settings.set(GameSettings::TapToPlace, true, &error), qPrintable(error));
        // Far less than QLockFile's own 30 s for a file without an id, with the page frozen.
        QVERIFY2(timer.elapsed() < 10000, qPrintable(QStringLiteral("%1 ms").arg(timer.elapsed())));
        QVERIFY(settings.tapToPlace() && settings.sayLetters());
        QVERIFY(!QFile::exists(path));
        QVERIFY(!QFile::exists(path + QStringLiteral(".rmlock")));
    }

    // A rename from "Edit A" to "Edit B" killed after the list took the new name, before
    // the saved choices did: both folders are marked, the new one with the name it had.
    // The next change keeps the family chosen, and renaming it back must not find the old
    // name taken by the folder left under it.
    void renameKilledMidwayShouldKeepTheChoiceAndTheName()
    {
        Fixture fixture;
        fixture.writeSmallLibrary();
        fixture.addRecordings(QStringLiteral("Edit B"), {QStringLiteral("dog.mp3"), QStringLiteral("log.mp3")});
        fixture.writeFamilies("at family\r\nig family\r\nEdit B\r\n");
        fixture.writeSaved("Edit A\r\n");
        fixture.addRecordings(QStringLiteral("Edit A"), {QStringLiteral("dog.mp3"), QStringLiteral("log.mp3")});
        const qint64 killed = endedProcessId();
        QVERIFY(killed > 0);
        fixture.writeFile(QStringLiteral("ResourceFiles/MP3Files/Edit A/.pending"), QByteArray::number(killed));
        fixture.writeFile(QStringLiteral("ResourceFiles/MP3Files/Edit B/.pending"),
                          QByteArray::number(killed) + "\nEdit A");

        FamilyEditor editor(fixture.locations(), VoiceTools{});
        FamilyChange finished{FamilyChange::Status::BadInput, QStringLiteral("not finished")};
        connect(&editor, &FamilyEditor::changeFinished, this,
                [&finished](const FamilyChange &result) { finished = result; });
        FamilyEditor::Change change;
        change.name = QStringLiteral("Edit B");
        change.newName = QStringLiteral("Edit A");
        change.words = QStringList{QStringLiteral("dog"), QStringLiteral("log")};
        const FamilyChange started = editor.start(change);
        QVERIFY2(started.ok(), qPrintable(started.message));
        QVERIFY2(finished.ok(), qPrintable(finished.message));
        QCOMPARE(fixture.readFile(QStringLiteral("ResourceFiles/WordFamilies.txt")),
                 QByteArray("at family\r\nig family\r\nEdit A\r\n"));
        QVERIFY(!fixture.exists(QStringLiteral("ResourceFiles/MP3Files/Edit B")));
        QVERIFY(!fixture.exists(QStringLiteral("ResourceFiles/MP3Files/Edit A/.pending")));
        QCOMPARE(fixture.saved(), QByteArray("Edit A\r\n"));
    }

    // A change of "Edit B" under its own name, on a file system that cannot exchange two
    // folders in one step, killed between its two renames: the family's folder is aside,
    // the new one still in its staging folder, which names the family it replaces.
    void replacingKilledBetweenItsRenamesShouldLeaveTheFamilyWhole()
    {
        Fixture fixture;
        fixture.writeSmallLibrary();
        fixture.writeFamilies("at family\r\nig family\r\nEdit B\r\n");
        const qint64 killed = endedProcessId();
        QVERIFY(killed > 0);
        const QString staging = QStringLiteral("ResourceFiles/.new-family-%1-AbCdEf").arg(killed);
        fixture.writeFile(staging + QStringLiteral("/dog.mp3"), "new dog");
        fixture.writeFile(staging + QStringLiteral("/log.mp3"), "new log");
        fixture.writeFile(staging + QStringLiteral("/.replaces"), QByteArray::number(killed) + "\nEdit B");
        fixture.writeFile(staging + QStringLiteral(".old/dog.mp3"), "old dog");
        fixture.writeFile(staging + QStringLiteral(".old/log.mp3"), "old log");

        // The next change of any family finds it.
        FamilyStaging next(fixture.locations());
        QVERIFY(next.isValid());
        QCOMPARE(fixture.readFile(QStringLiteral("ResourceFiles/MP3Files/Edit B/dog.mp3")), QByteArray("new dog"));
        QCOMPARE(fixture.readFile(QStringLiteral("ResourceFiles/MP3Files/Edit B/log.mp3")), QByteArray("new log"));
        QVERIFY(!fixture.exists(QStringLiteral("ResourceFiles/MP3Files/Edit B/.replaces")));
        QVERIFY(!fixture.exists(staging));
        QVERIFY(!fixture.exists(staging + QStringLiteral(".old")));
        QVERIFY(FamilyFiles::isUsersFamily(fixture.locations(), QStringLiteral("Edit B")));
    }

    void liveHolderShouldKeepTheFamiliesBusy()
    {
        Fixture fixture;
        fixture.writeSmallLibrary();
        const DataLocations locations = fixture.locations();
        QLockFile held(FamilyFiles::lockFile(locations));
        QVERIFY(held.tryLock(0));
        // However old its file: the holder is alive.
        QFile file(FamilyFiles::lockFile(locations));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
        file.close();
        FamilyStaging staging(locations);
        const FamilyChange change = staging.commit(QStringLiteral("op family"), 1500);
        QVERIFY(!change.ok());
        QVERIFY2(change.message.contains(QStringLiteral("busy")), qPrintable(change.message));
        QCOMPARE(fixture.readFile(QStringLiteral("ResourceFiles/WordFamilies.txt")),
                 QByteArray("at family\r\nig family\r\n"));
    }
};

QTEST_GUILESS_MAIN(LockLeftoversTest)
#include "tst_faults_locks.moc"
