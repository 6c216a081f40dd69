/*
 * Checks that changes to the word-family library on disk reach the program while it runs, and that
 * changes to the game's other files beside the list do not. The first tests arm a FamilyWatcher
 * directly and count its familiesChanged notices with a QSignalSpy after each kind of file change.
 * The later tests run a whole TestProgram and check three things after the files are rewritten:
 * the main menu's family list with its picks, the saved choices and the word pool. Notices come
 * through the event loop, so every check on them waits with QTRY_COMPARE_WITH_TIMEOUT, bounded by
 * ShowsWithinMs.
 */
#include "Elements.h"
#include "FamilyWatcher.h"
#include "MainMenu.h"
#include "TestProgram.h"
#include "TextFile.h"
#include "Zorbel.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTest>

namespace {

// Well past the watcher's settling time, well inside the two seconds an adult waits.
constexpr int ShowsWithinMs = 2000;

// Clicks the centre of the row's on-screen rectangle on the viewport, so the pick goes through the
// list's own mouse handling as a user's click would; the row must exist, because item(row) is null
// out of range.
void clickEntry(QListWidget *list, int row)
{
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// Lists the rows in order with " *" after each selected one, so one comparison checks names and
// picks together: {"at family *", "ig family"} means only the first row is picked.
QStringList shownFamilies(const QListWidget *list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names.append(list->item(i)->text() + (list->item(i)->isSelected() ? QStringLiteral(" *") : QString()));
    return names;
}

// Replaces a file by a rename, as the family commands write their list.
void replaceFile(const QString &path, const QByteArray &bytes)
{
    // QSaveFile writes a temporary file and renames it over path on commit, so the watcher sees
    // the list replaced rather than changed in place. A failing QVERIFY here returns from this
    // helper only, and the calling test goes on.
    QSaveFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    QVERIFY(file.commit());
}

void appendToFile(const QString &path, const QByteArray &bytes)
{
    // Append keeps the same file and writes onto its end; the bytes reach the disk when file
    // closes at the end of this scope.
    QFile file(path);
    QVERIFY(file.open(QIODevice::Append));
    file.write(bytes);
}

} // namespace

class FamilyRefreshTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // What the watcher takes for a change of the families, and what it leaves alone: the
    // game's own files beside the list.
    void watcherShouldTellFamilyChangesOnly_data()
    {
        // Each row names one change made on disk and whether it must bring a notice.
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("told");
        QTest::newRow("list replaced by a rename") << "replace-list" << true;
        QTest::newRow("list written in place") << "append-list" << true;
        QTest::newRow("list removed") << "remove-list" << true;
        QTest::newRow("family folder added") << "add-folder" << true;
        QTest::newRow("recording added to a family") << "add-recording" << true;
        QTest::newRow("recording removed from a family") << "remove-recording" << true;
        // The last two rows touch files in ResourceFiles, the folder that also holds
        // WordFamilies.txt, so the watcher must tell them apart from the list by name.
        QTest::newRow("choices saved beside the list") << "save-choices" << false;
        QTest::newRow("learning record written beside the list") << "write-record" << false;
    }
    void watcherShouldTellFamilyChangesOnly()
    {
        QFETCH(QString, change);
        QFETCH(bool, told);
        Fixture fixture;
        fixture.writeSmallLibrary();
        const QString data = fixture.path(QStringLiteral("ResourceFiles"));
        FamilyWatcher watcher(fixture.locations());
        // The at family folder is handed to rearm; the add-recording and remove-recording rows
        // change files inside it.
        watcher.rearm({data + QStringLiteral("/MP3Files/at family/")});
        // The spy connects after rearm, so it counts only the change made below.
        QSignalSpy spy(&watcher, &FamilyWatcher::familiesChanged);

        const QString list = data + QStringLiteral("/WordFamilies.txt");
        if (change == QLatin1String("replace-list"))
            replaceFile(list, "at family\r\nig family\r\nop family\r\n");
        else if (change == QLatin1String("append-list"))
            appendToFile(list, "op family\r\n");
        else if (change == QLatin1String("remove-list"))
            QVERIFY(QFile::remove(list));
        else if (change == QLatin1String("add-folder"))
            fixture.makeFolder(QStringLiteral("ResourceFiles/MP3Files/op family"));
        else if (change == QLatin1String("add-recording"))
            fixture.addRecordings(QStringLiteral("at family"), {QStringLiteral("bat.mp3")});
        else if (change == QLatin1String("remove-recording"))
            QVERIFY(QFile::remove(data + QStringLiteral("/MP3Files/at family/cat.mp3")));
        else if (change == QLatin1String("save-choices"))
            replaceFile(data + QStringLiteral("/SavedData.txt"), "at family\r\n");
        else if (change == QLatin1String("write-record")) {
            // A journal appears and is removed before the record itself is written. None of the
            // three steps may bring a notice.
            fixture.writeFile(QStringLiteral("ResourceFiles/LearningRecord.sqlite-journal"), "journal");
            QVERIFY(QFile::remove(data + QStringLiteral("/LearningRecord.sqlite-journal")));
            fixture.writeFile(QStringLiteral("ResourceFiles/LearningRecord.sqlite"), "record");
        }

        if (told) {
            // Waits for the first notice, then waits two settle times more. The count must still
            // be one, because a change made in several file steps, such as QSaveFile's write and
            // rename, must come as a single notice.
            QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 1, ShowsWithinMs);
            // Several steps of one change come as one notice once they have settled.
            QTest::qWait(2 * FamilyWatcher::SettleMs);
            QCOMPARE(spy.size(), 1);
        } else {
            // Three settle times give a stray notice time to arrive before the test asserts that
            // none came.
            QTest::qWait(3 * FamilyWatcher::SettleMs);
            QCOMPARE(spy.size(), 0);
        }
    }

    // Each pass replaces the list by rename, waits for that pass's notice, then rearms with no
    // family folders and checks that the list path is among the watched paths again. On failure
    // the watched paths are printed.
    void watcherShouldSeeAListReplacedAgainAfterARearm()
    {
        Fixture fixture;
        fixture.writeSmallLibrary();
        const QString list = fixture.path(QStringLiteral("ResourceFiles/WordFamilies.txt"));
        FamilyWatcher watcher(fixture.locations());
        QSignalSpy spy(&watcher, &FamilyWatcher::familiesChanged);
        for (int time = 1; time <= 3; ++time) {
            // The list holds one, two and then three lines, so each pass writes content that
            // differs from the last.
            replaceFile(list, QByteArray("at family\r\n").repeated(time));
            QTRY_COMPARE_WITH_TIMEOUT(spy.size(), time, ShowsWithinMs);
            watcher.rearm({});
            QVERIFY2(watcher.watched().contains(list), qPrintable(watcher.watched().join(u',')));
        }
    }

    // A family written into the data folder by another process while the list screen
    // shows appears there, and what the adult picked but has not saved stays picked.
    void familyAddedElsewhereShouldAppearKeepingUnsavedPicks()
    {
        // The saved choice is ig family, so before any refresh the pool holds its recording
        // pig.mp3 only.
        TestProgram program(smallLibrary("ig family\r\n"));
        program.program->watchFamilies();
        Screens &screens = program.screens();
        program.start();
        screens.show(ScreenId::MainMenu);
        auto *menu = screens.get<MainMenu>(ScreenId::MainMenu);
        QListWidget *list = menu->UsingList;
        // The two clicks leave at family picked and ig family unpicked, with nothing saved; these
        // unsaved picks are what the refresh must keep.
        clickEntry(list, 0);
        clickEntry(list, 1);
        QCOMPARE(shownFamilies(list), (QStringList{"at family *", "ig family"}));

        // The op family recordings are written before the list names op family, so the family has
        // recordings by the time the list shows it.
        program.fixture.addRecordings(QStringLiteral("op family"),
                                      {QStringLiteral("hop.mp3"), QStringLiteral("top.mp3")});
        replaceFile(program.fixture.path(QStringLiteral("ResourceFiles/WordFamilies.txt")),
                    "at family\r\nig family\r\nop family\r\n");
        // A third row means the rewritten list has been read.
        QTRY_COMPARE_WITH_TIMEOUT(list->count(), 3, ShowsWithinMs);
        QCOMPARE(shownFamilies(list), (QStringList{"at family *", "ig family", "op family"}));
        // The pool still holds the saved choices only.
        QCOMPARE(program.program->lists().TotalFileNamesList, QStringList{"pig.mp3"});

        // A recording added to a saved family joins the pool.
        program.fixture.addRecordings(QStringLiteral("ig family"), {QStringLiteral("wig.mp3")});
        // wig.mp3 joins ig family, whose saved choice puts it in the pool. The pool grows from one
        // entry to two while the list file stays the same.
        QTRY_COMPARE_WITH_TIMEOUT(program.program->lists().TotalFileNamesList.size(), 2, ShowsWithinMs);
        QCOMPARE(shownFamilies(list), (QStringList{"at family *", "ig family", "op family"}));

        // The family removed again leaves the list; the others keep their picks.
        replaceFile(program.fixture.path(QStringLiteral("ResourceFiles/WordFamilies.txt")),
                    "at family\r\nig family\r\n");
        // Dropping op family from the list takes the menu back to two rows, and at family stays
        // picked.
        QTRY_COMPARE_WITH_TIMEOUT(list->count(), 2, ShowsWithinMs);
        QCOMPARE(shownFamilies(list), (QStringList{"at family *", "ig family"}));
    }

    // Calls refreshFamilies directly, without a watcher. The family it names is picked on top of
    // the saved ones but is written only when Save choices is clicked. After that, the pool holds
    // both saved families' recordings in list order.
    void refreshShouldPickTheFamilyAskedForWithoutSavingIt()
    {
        TestProgram program(smallLibrary("ig family\r\n"));
        Screens &screens = program.screens();
        program.start();
        screens.show(ScreenId::MainMenu);
        auto *menu = screens.get<MainMenu>(ScreenId::MainMenu);
        program.fixture.addRecordings(QStringLiteral("op family"), {QStringLiteral("hop.mp3")});
        program.fixture.writeFamilies("at family\r\nig family\r\nop family\r\n");
        menu->refreshFamilies(QStringLiteral("op family"));
        // ig family is picked from the saved choices and op family from the argument; at family is
        // not picked.
        QCOMPARE(shownFamilies(menu->UsingList), (QStringList{"at family", "ig family *", "op family *"}));
        QCOMPARE(program.fixture.saved(), QByteArray("ig family\r\n"));
        click(menu->SaveChoicesButton);
        QCOMPARE(program.fixture.saved(), QByteArray("ig family\r\nop family\r\n"));
        QCOMPARE(program.program->lists().TotalFileNamesList, (QStringList{"pig.mp3", "hop.mp3"}));
    }

    // The word on the game screen is kept: the game copies the pool only when it loads.
    void refreshShouldKeepTheWordBeingPlayed()
    {
        TestProgram program(oneFamily({QStringLiteral("cat.mp3")}));
        program.program->watchFamilies();
        Zorbel *zorbel = program.play();
        // The word is read before the list changes, to compare it after the refresh.
        const QString word = zorbel->round().CorrectAnsLBL();
        QVERIFY(!word.isEmpty());
        program.fixture.addRecordings(QStringLiteral("ig family"), {QStringLiteral("pig.mp3")});
        appendToFile(program.fixture.path(QStringLiteral("ResourceFiles/WordFamilies.txt")), "ig family\r\n");
        // Two families in UsingList show that the refresh has happened. The game screen must then
        // be the same Zorbel, still visible, with the same word.
        QTRY_COMPARE_WITH_TIMEOUT(program.program->lists().UsingList.size(), 2, ShowsWithinMs);
        QCOMPARE(program.screens().get<Zorbel>(ScreenId::Zorbel), zorbel);
        QVERIFY(zorbel->isVisible());
        QCOMPARE(zorbel->round().CorrectAnsLBL(), word);
    }

    // A list file that is there but cannot be read is said on the list screen, and the
    // notice goes when the file is mended.
    void unreadableListShouldBeSaidOnTheListScreen_data()
    {
        // Each row makes the list unreadable in one way and gives the phrase the notice must show
        // right after "WordFamilies.txt ".
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder") << "folder"
                                << "is a folder";
        QTest::newRow("too large") << "large"
                                   << "is larger than";
    }
    void unreadableListShouldBeSaidOnTheListScreen()
    {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        // The setup removes the list and puts in its place either a folder with the same path or a
        // file one byte over TextFile::MaxFileBytes.
        TestProgram program([&fault](const Fixture &fixture) {
            fixture.writeSmallLibrary();
            const QString list = fixture.path(QStringLiteral("ResourceFiles/WordFamilies.txt"));
            QFile::remove(list);
            if (fault == QLatin1String("folder"))
                QDir().mkpath(list);
            else
                fixture.writeFile(QStringLiteral("ResourceFiles/WordFamilies.txt"),
                                  QByteArray(TextFile::MaxFileBytes + 1, 'a'));
        });
        program.program->watchFamilies();
        program.start();
        program.screens().show(ScreenId::MainMenu);
        auto *menu = program.screens().get<MainMenu>(ScreenId::MainMenu);
        QVERIFY(menu->FamilyListProblem->isVisible());
        QVERIFY2(menu->FamilyListProblem->text().contains(QStringLiteral("WordFamilies.txt ") + reason),
                 qPrintable(menu->FamilyListProblem->text()));
        // While the list cannot be read, no families are listed.
        QCOMPARE(menu->UsingList->count(), 0);

        const QString list = program.fixture.path(QStringLiteral("ResourceFiles/WordFamilies.txt"));
        // The faulty entry is removed the way its kind needs: the folder recursively, the file
        // plainly. Then a one-family list is written by rename.
        QVERIFY(fault == QLatin1String("folder") ? QDir(list).removeRecursively() : QFile::remove(list));
        replaceFile(list, "at family\r\n");
        // The one family shows, and the notice is hidden again.
        QTRY_COMPARE_WITH_TIMEOUT(menu->UsingList->count(), 1, ShowsWithinMs);
        QVERIFY(!menu->FamilyListProblem->isVisible());
    }
};

QTEST_MAIN(FamilyRefreshTest)
#include "tst_faults_refresh.moc"
