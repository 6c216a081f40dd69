/*
 * Tests how ListSelection turns a recordings library and its three text files into the lists a
 * game plays from. The files are the family list, the saved family picks and the five-line
 * grade-state file DolchLists.txt. Each slot builds its own Fixture and writes only the files it
 * needs. It constructs a ListSelection from the fixture's locations and calls loadStep before
 * reading any field, since loadStep fills UsingList, MasterList, TotalFileNamesList, the grade
 * captions DolchLBL and the tile flags. Later calls (saveChoices, gradeTileClicked,
 * OkButton_Click) act on that loaded state, and the file contents are compared byte for byte
 * afterwards.
 */
#include "Fixture.h"
#include "ListSelection.h"
#include "TextFile.h"
#include "Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <unistd.h>

namespace {

// Gives the loaded family names in UsingList order, so one comparison checks which lines became
// entries, their order and their exact text.
QStringList familyTexts(const ListSelection &lists)
{
    QStringList texts;
    for (const auto &entry : lists.UsingList)
        texts.append(entry.text);
    return texts;
}

// Gives the selection flags in the same order as familyTexts, so index i of both describes the
// same entry.
QList<bool> chosen(const ListSelection &lists)
{
    QList<bool> flags;
    for (const auto &entry : lists.UsingList)
        flags.append(entry.selected);
    return flags;
}

// Builds a MasterList entry as the tests expect it. The trailing slash is part of the expected
// text, and QCOMPARE on strings is exact.
QString folder(const Fixture &fixture, const QString &name)
{
    return fixture.appFolder() + QStringLiteral("/ResourceFiles/MP3Files/") + name + QLatin1Char('/');
}

} // namespace

class ListSelectionTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The expected pool is traced from the small library. "at family" gives cat and hat, "ig
    // family" gives pig, and the one ON grade (the second, KDolch) gives cat and you. A file found
    // in two folders appears twice.
    void loadStepShouldListFamiliesInListOrderThenGradesOnce()
    {
        Fixture fixture;
        fixture.writeSmallLibrary();
        // Saved in the other order than the list: the list's order decides.
        fixture.writeSaved("ig family\r\nat family\r\n");
        // Only the second line is ON, so only the KDolch folder joins MasterList after the two
        // families.
        fixture.writeDolch("OFF\r\nON\r\nOFF\r\nOFF\r\nOFF\r\n");

        ListSelection lists(fixture.locations());
        lists.loadStep();

        QCOMPARE(lists.TotalFileNamesList, (QStringList{"cat.mp3", "hat.mp3", "pig.mp3", "cat.mp3", "you.mp3"}));
        QCOMPARE(lists.MasterList,
                 (QStringList{folder(fixture, "at family"), folder(fixture, "ig family"), folder(fixture, "KDolch")}));
        // The state file is rewritten at every start.
        QCOMPARE(fixture.dolch(), QByteArray("OFF\r\nON\r\nOFF\r\nOFF\r\nOFF\r\n"));
    }

    void loadStepShouldRunItsStepsInOrder()
    {
        Fixture fixture;
        fixture.writeSmallLibrary();
        fixture.writeSaved("at family\r\n");
        fixture.writeDolch("ON\r\nOFF\r\nOFF\r\nOFF\r\nOFF\r\n");
        ListSelection lists(fixture.locations());
        QStringList poolBetweenSteps;
        QStringList gradesBetweenSteps;
        // The callback runs between the load's steps and captures by reference, so it sees the
        // lists part-way through.
        lists.loadStep([&] {
            poolBetweenSteps = lists.TotalFileNamesList;
            // DolchLBL is copied through its iterators because it is not itself a QStringList.
            gradesBetweenSteps = QStringList(lists.DolchLBL.begin(), lists.DolchLBL.end());
        });
        // By the time the game screen is closed, the families are chosen and the grade
        // states read; only the grades had been listed, which the load then discards.
        QCOMPARE(chosen(lists), (QList<bool>{true, false}));
        // Mid-load the grade captions already hold the file's states.
        QCOMPARE(gradesBetweenSteps, (QStringList{"ON", "OFF", "OFF", "OFF", "OFF"}));
        // Mid-load the pool holds only the ON grade's recordings, a and the.
        QCOMPARE(poolBetweenSteps, (QStringList{"a.mp3", "the.mp3"}));
        // The final pool is rebuilt with the chosen families first, so the mid-load list is
        // replaced rather than added to.
        QCOMPARE(lists.TotalFileNamesList, (QStringList{"cat.mp3", "hat.mp3", "a.mp3", "the.mp3"}));
    }

    void familyListAndSavedPicksShouldMatchExactly()
    {
        Fixture fixture;
        // The " " folder makes a name of only spaces usable, so its pick can add sp.mp3.
        fixture.addRecordings(QStringLiteral("at"), {"cat.mp3"});
        fixture.addRecordings(QStringLiteral("  "), {"sp.mp3"});
        // The blank line is dropped. A lone LF does not end a line, so "lf\nname" stays one entry,
        // and the repeated "at" is kept.
        fixture.writeFamilies("at\r\n\r\n  \r\nig\r\nat\r\nlf\nname");
        // "IG" differs from "ig" by case, and "not listed" matches no entry, so neither picks
        // anything.
        fixture.writeSaved("at\r\nIG\r\nnot listed\r\n\r\n  \r\n");
        fixture.writeDolch("OFF\r\nOFF\r\nOFF\r\nOFF\r\nOFF\r\n");
        ListSelection lists(fixture.locations());
        lists.loadStep();
        QCOMPARE(familyTexts(lists), (QStringList{"at", "  ", "ig", "at", "lf\nname"}));
        // Both equal entries are chosen; letter case counts; a line of spaces is a name.
        QCOMPARE(chosen(lists), (QList<bool>{true, true, false, true, false}));
        // Both "at" entries add cat.mp3, so it appears twice; no grade is ON, so nothing follows.
        QCOMPARE(lists.TotalFileNamesList, (QStringList{"cat.mp3", "sp.mp3", "cat.mp3"}));
    }

    void missingFilesAndFoldersShouldGiveAnEmptyStartNotAFailure()
    {
        Fixture fixture;
        // Only the data folder exists: there is no family list, no saved picks and no grade file.
        fixture.makeFolder(QStringLiteral("ResourceFiles"));
        ListSelection lists(fixture.locations());
        lists.loadStep();
        QVERIFY(lists.UsingList.isEmpty());
        QVERIFY(lists.TotalFileNamesList.isEmpty());
        // A missing state file counts as every grade off, and is written back.
        QCOMPARE(fixture.dolch(), QByteArray("OFF\r\nOFF\r\nOFF\r\nOFF\r\nOFF\r\n"));
        // With no file, every grade shows its plain tile and none shows the ticked one.
        for (int grade = 0; grade < ListSelection::GradeCount; ++grade)
            QVERIFY(lists.UncheckTileVisible[grade] && !lists.CheckedTileVisible[grade]);
    }

    void missingChosenFolderShouldAddNothingButStillBeRecorded()
    {
        Fixture fixture;
        fixture.writeSmallLibrary();
        fixture.writeFamilies("gone\r\nat family\r\n");
        fixture.writeSaved("gone\r\nat family\r\n");
        fixture.writeDolch("ON\r\nOFF\r\nOFF\r\nOFF\r\nOFF\r\n");
        // The first grade's folder is removed while its line is ON, so that grade adds nothing to
        // the pool.
        QVERIFY(QDir(fixture.path("ResourceFiles/MP3Files/PREKDolch")).removeRecursively());
        ListSelection lists(fixture.locations());
        lists.loadStep();
        // Neither "gone" nor PREKDolch contributes, yet both keep their places in MasterList.
        QCOMPARE(lists.TotalFileNamesList, (QStringList{"cat.mp3", "hat.mp3"}));
        QCOMPARE(lists.MasterList,
                 (QStringList{folder(fixture, "gone"), folder(fixture, "at family"), folder(fixture, "PREKDolch")}));
    }

    void dolchFileShouldSetTheGradesAndBeRewrittenWithFiveLines_data()
    {
        // The raw DolchLists.txt content given to the load.
        QTest::addColumn<QByteArray>("file");
        // DolchLBL after the load, which is also exactly what the file is rewritten with.
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("tiles"); // per grade: c ticked, p plain, - none
        // The pool expected from the ON grades alone, since this test saves no family picks.
        QTest::addColumn<QStringList>("pool");
        // The captions a grade keeps when the file gives it no line.
        const QStringList initial{"Pre - K Dolch", "Kindergarten Dolch", "Grade 1 Dolch", "Grade 2 Dolch",
                                  "Grade 3 Dolch"};
        // The first and third grades are ON, giving a, the from the first grade and after from the
        // third.
        QTest::newRow("five") << QByteArray("ON\r\nOFF\r\nON\r\nOFF\r\nOFF\r\n")
                              << QStringList{"ON", "OFF", "ON", "OFF", "OFF"} << "cpcpp"
                              << QStringList{"a.mp3", "the.mp3", "after.mp3"};
        // Only three lines: the last two grades keep their initial captions and show no tile.
        QTest::newRow("three") << QByteArray("OFF\r\nON\r\nOFF\r\n")
                               << QStringList{"OFF", "ON", "OFF", "Grade 2 Dolch", "Grade 3 Dolch"} << "pcp--"
                               << QStringList{"cat.mp3", "you.mp3"};
        QTest::newRow("four") << QByteArray("OFF\r\nOFF\r\nOFF\r\nOFF\r\n")
                              << QStringList{"OFF", "OFF", "OFF", "OFF", "Grade 3 Dolch"} << "pppp-" << QStringList();
        // An empty file leaves every initial caption, and those captions are written back.
        QTest::newRow("zero") << QByteArray() << initial << "-----" << QStringList();
        // "on" is neither ON nor OFF, so that grade shows no tile and adds nothing; the last
        // grade's ON adds about.mp3.
        QTest::newRow("lower-case") << QByteArray("on\r\nOFF\r\nOFF\r\nOFF\r\nON\r\n")
                                    << QStringList{"on", "OFF", "OFF", "OFF", "ON"} << "-pppc"
                                    << QStringList{"about.mp3"};
        // The comma splits a line into two values, so "ON,OFF" fills the first two grades and
        // three more lines fill the rest.
        QTest::newRow("two-on-one-line") << QByteArray("ON,OFF\r\nOFF\r\nOFF\r\nOFF\r\n")
                                         << QStringList{"ON", "OFF", "OFF", "OFF", "OFF"} << "cpppp"
                                         << QStringList{"a.mp3", "the.mp3"};
        // A sixth line is ignored, and the rewrite keeps only five.
        QTest::newRow("six") << QByteArray("OFF\r\nOFF\r\nOFF\r\nOFF\r\nON\r\nON\r\n")
                             << QStringList{"OFF", "OFF", "OFF", "OFF", "ON"} << "ppppc" << QStringList{"about.mp3"};
    }
    void dolchFileShouldSetTheGradesAndBeRewrittenWithFiveLines()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, captions);
        QFETCH(QString, tiles);
        QFETCH(QStringList, pool);
        Fixture fixture;
        fixture.writeSmallLibrary();
        fixture.writeDolch(file);
        ListSelection lists(fixture.locations());
        lists.loadStep();
        QCOMPARE(QStringList(lists.DolchLBL.begin(), lists.DolchLBL.end()), captions);
        QString shown;
        for (int grade = 0; grade < ListSelection::GradeCount; ++grade) {
            // A grade never shows both tiles at once.
            QVERIFY(!(lists.CheckedTileVisible[grade] && lists.UncheckTileVisible[grade]));
            // Encodes each grade as c for ticked, p for plain and - for neither, matching the
            // tiles column.
            shown += lists.CheckedTileVisible[grade] ? 'c' : lists.UncheckTileVisible[grade] ? 'p' : '-';
        }
        QCOMPARE(shown, tiles);
        QCOMPARE(lists.TotalFileNamesList, pool);
        // The rewritten file is the captions joined by CRLF, with a CRLF after the last.
        QCOMPARE(fixture.dolch(), (captions.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    }

    void gradeClickShouldFlipSaveAndRebuildFromSavedChoices()
    {
        Fixture fixture;
        fixture.writeSmallLibrary();
        fixture.writeSaved("ig family\r\n");
        fixture.writeDolch("OFF\r\nON\r\nOFF\r\nOFF\r\nOFF\r\n");
        ListSelection lists(fixture.locations());
        lists.loadStep();
        // "ig family" gives pig, then the ON KDolch grade gives cat and you.
        QCOMPARE(lists.TotalFileNamesList, (QStringList{"pig.mp3", "cat.mp3", "you.mp3"}));

        // An unsaved pick is dropped by the click.
        lists.UsingList[0].selected = true;
        // The second argument says whether the ticked tile was the one clicked. Here it turns
        // KDolch OFF.
        lists.gradeTileClicked(1, true); // the ticked Kindergarten tile
        // The pick made only in memory is lost because the rebuild rereads the saved picks.
        QCOMPARE(chosen(lists), (QList<bool>{false, true}));
        // With the grade OFF, only the saved family's recording is left.
        QCOMPARE(lists.TotalFileNamesList, QStringList{"pig.mp3"});
        QCOMPARE(fixture.dolch(), QByteArray("OFF\r\nOFF\r\nOFF\r\nOFF\r\nOFF\r\n"));
        // After the click the grade shows its plain tile instead of the ticked one.
        QVERIFY(lists.UncheckTileVisible[1] && !lists.CheckedTileVisible[1]);

        lists.gradeTileClicked(0, false); // the plain Pre-K tile
        lists.gradeTileClicked(1, false);
        // Grade recordings follow grade order, first grade before second, after the family's.
        QCOMPARE(lists.TotalFileNamesList, (QStringList{"pig.mp3", "a.mp3", "the.mp3", "cat.mp3", "you.mp3"}));
        // Turning the first grade OFF and back ON must return to the same pool.
        lists.gradeTileClicked(0, true);
        lists.gradeTileClicked(0, false);
        // Repeated clicks never make the pool grow.
        QCOMPARE(lists.TotalFileNamesList, (QStringList{"pig.mp3", "a.mp3", "the.mp3", "cat.mp3", "you.mp3"}));
        // One family folder plus two grade folders: the rebuild clears MasterList before filling
        // it.
        QCOMPARE(lists.MasterList.size(), 3);
        QCOMPARE(fixture.dolch(), QByteArray("ON\r\nON\r\nOFF\r\nOFF\r\nOFF\r\n"));
    }

    void saveShouldWriteChosenFamiliesInListOrder_data()
    {
        QTest::addColumn<QList<bool>>("picks");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("pool");
        // No picks write an empty file, and the pool is just the ON first grade's recordings.
        QTest::newRow("none") << QList<bool>{false, false} << QByteArray() << QStringList{"a.mp3", "the.mp3"};
        QTest::newRow("one") << QList<bool>{false, true} << QByteArray("ig family\r\n")
                             << QStringList{"pig.mp3", "a.mp3", "the.mp3"};
        QTest::newRow("both") << QList<bool>{true, true} << QByteArray("at family\r\nig family\r\n")
                              << QStringList{"cat.mp3", "hat.mp3", "pig.mp3", "a.mp3", "the.mp3"};
    }
    void saveShouldWriteChosenFamiliesInListOrder()
    {
        QFETCH(QList<bool>, picks);
        QFETCH(QByteArray, file);
        QFETCH(QStringList, pool);
        Fixture fixture;
        fixture.writeSmallLibrary();
        fixture.writeSaved("at family\r\n");
        fixture.writeDolch("ON\r\nOFF\r\nOFF\r\nOFF\r\nOFF\r\n");
        ListSelection lists(fixture.locations());
        lists.loadStep();
        for (int i = 0; i < picks.size(); ++i)
            lists.UsingList[i].selected = picks[i];
        lists.saveChoices();
        QCOMPARE(fixture.saved(), file);
        QCOMPARE(lists.TotalFileNamesList, pool);
        // A second save with the same picks must give the same bytes and pool, so saving neither
        // appends nor doubles entries.
        lists.saveChoices();
        QCOMPARE(fixture.saved(), file);
        QCOMPARE(lists.TotalFileNamesList, pool);
        QCOMPARE(chosen(lists), picks);
    }

    // Choices that cannot be written, in the one data folder of a build as in the user's
    // folder of an installed game, still hold for this run; nothing is written anywhere.
    void unwritableFilesShouldKeepTheChoicesForThisRun_data()
    {
        // Chooses between the build's single data folder and the installed layout with a separate
        // user folder.
        QTest::addColumn<bool>("installed");
        // Folders in the files' places: nothing can be written there, not even as root.
        QTest::newRow("single-folder-files-are-folders") << false;
        QTest::newRow("installed-user-folder-cannot-be-made") << true;
    }
    void unwritableFilesShouldKeepTheChoicesForThisRun()
    {
        QFETCH(bool, installed);
        Fixture fixture;
        fixture.writeSmallLibrary();
        DataLocations locations = fixture.locations();
        if (installed) {
            locations = fixture.installedLocations();
            // A user folder that does not exist and is marked unwritable, so no save has anywhere
            // to go.
            locations.userFolder = fixture.path(QStringLiteral("no-such/folder"));
            locations.userFolderWritable = false;
        } else {
            QVERIFY(QFile::remove(fixture.path("ResourceFiles/SavedData.txt")));
            QVERIFY(QFile::remove(fixture.path("ResourceFiles/DolchLists.txt")));
            // Folders at the files' paths make every write fail.
            fixture.makeFolder(QStringLiteral("ResourceFiles/SavedData.txt"));
            fixture.makeFolder(QStringLiteral("ResourceFiles/DolchLists.txt"));
        }
        // Records every file under the app folder so the end of the test can show that nothing
        // changed.
        const QMap<QString, QByteArray> before = Fixture::snapshot(fixture.appFolder());
        ListSelection lists(locations);
        lists.loadStep();

        // Picks "ig family", whose only recording is pig.mp3.
        lists.UsingList[1].selected = true;
        lists.saveChoices();
        // The save fails, yet the picks and the pool below still reflect the new choice.
        QVERIFY(!lists.lastSaveSucceeded());
        QCOMPARE(chosen(lists), (QList<bool>{false, true}));
        QCOMPARE(lists.TotalFileNamesList, QStringList{"pig.mp3"});

        // A grade click rebuilds from the choices that could not be saved.
        lists.gradeTileClicked(2, false);
        QVERIFY(!lists.lastSaveSucceeded());
        // The plain third-grade tile was clicked, so its caption becomes ON even though the grade
        // file cannot be written.
        QCOMPARE(lists.DolchLBL[2], QStringLiteral("ON"));
        QCOMPARE(chosen(lists), (QList<bool>{false, true}));
        // The failed save's picks are still used, unlike the click that rereads a saved file, so
        // pig stays and after.mp3 is added.
        QCOMPARE(lists.TotalFileNamesList, (QStringList{"pig.mp3", "after.mp3"}));
        QCOMPARE(Fixture::snapshot(fixture.appFolder()), before);
    }

    void saveShouldSayWhetherTheChoicesWereWritten()
    {
        Fixture fixture;
        fixture.writeSmallLibrary();
        ListSelection lists(fixture.locations());
        lists.loadStep();
        // A load alone sets no notice.
        QCOMPARE(lists.saveNotice(), ListSelection::SaveNotice::None);
        lists.UsingList[0].selected = true;
        lists.saveChoices();
        QCOMPARE(lists.saveNotice(), ListSelection::SaveNotice::Saved);

        // A folder where the file should be: even root cannot write it.
        QVERIFY(QFile::remove(fixture.path("ResourceFiles/SavedData.txt")));
        fixture.makeFolder(QStringLiteral("ResourceFiles/SavedData.txt"));
        lists.saveChoices();
        QCOMPARE(lists.saveNotice(), ListSelection::SaveNotice::NotSaved);
        // OkButton_Click dismisses the notice, setting it back to None.
        lists.OkButton_Click();
        QCOMPARE(lists.saveNotice(), ListSelection::SaveNotice::None);
        // A grade click saves the grades, not the choices: it brings up no panel.
        lists.gradeTileClicked(0, false);
        // A grade click leaves the notice at None.
        QCOMPARE(lists.saveNotice(), ListSelection::SaveNotice::None);
        lists.saveChoices();
        QCOMPARE(lists.saveNotice(), ListSelection::SaveNotice::NotSaved);

        QVERIFY(QDir(fixture.path("ResourceFiles/SavedData.txt")).removeRecursively());
        // With the folder removed the save succeeds again and writes the first family, the only
        // one picked.
        lists.saveChoices();
        QCOMPARE(lists.saveNotice(), ListSelection::SaveNotice::Saved);
        QCOMPARE(fixture.saved(), QByteArray("at family\r\n"));
    }

    void restartsShouldKeepWhatTheFilesMean_data()
    {
        QTest::addColumn<QByteArray>("families");
        QTest::addColumn<QByteArray>("dolch");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QList<bool>>("picks");
        // The UTF-8 byte order mark, repeated twice at the start of the family file.
        const QByteArray bom("\xEF\xBB\xBF");
        // The quoted value stays one caption, "ON,ON", which is not a state. The rewrite must
        // quote it again or the next start would read two ONs.
        QTest::newRow("quoted-comma-stays-one-unset-grade")
            << QByteArray("at family\r\n") << QByteArray("\"ON,ON\"\r\nOFF\r\nOFF\r\nOFF\r\nOFF\r\n")
            << QStringList{"ON,ON", "OFF", "OFF", "OFF", "OFF"} << QList<bool>{true};
        // Two marks mean the first family name can still start with one after reading. Its saved
        // pick must keep matching it on every start.
        QTest::newRow("family-name-beginning-with-bom")
            << (bom + bom + "at family\r\nig family\r\n") << QByteArray("OFF\r\nON\r\nOFF\r\nOFF\r\nOFF\r\n")
            << QStringList{"OFF", "ON", "OFF", "OFF", "OFF"} << QList<bool>{true, false};
        // The quotes keep the leading space, so " ON" is a caption that is neither ON nor OFF.
        QTest::newRow("leading-space-grade")
            << QByteArray("at family\r\n") << QByteArray("\" ON\"\r\nOFF\r\nOFF\r\nOFF\r\nOFF\r\n")
            << QStringList{" ON", "OFF", "OFF", "OFF", "OFF"} << QList<bool>{true};
    }
    // Each start rewrites DolchLists.txt and a save writes SavedData.txt; three starts in a
    // row must leave the grades and the chosen families as the first start read them.
    void restartsShouldKeepWhatTheFilesMean()
    {
        QFETCH(QByteArray, families);
        QFETCH(QByteArray, dolch);
        QFETCH(QStringList, captions);
        QFETCH(QList<bool>, picks);
        Fixture fixture;
        fixture.writeSmallLibrary();
        fixture.writeFamilies(families);
        fixture.writeDolch(dolch);
        {
            ListSelection lists(fixture.locations());
            lists.loadStep();
            for (int i = 0; i < picks.size(); ++i)
                lists.UsingList[i].selected = picks[i];
            lists.saveChoices();
            QVERIFY(lists.lastSaveSucceeded());
        }
        // Each later start reads the files the previous start rewrote.
        for (int start = 0; start < 3; ++start) {
            ListSelection lists(fixture.locations());
            lists.loadStep();
            QCOMPARE(QStringList(lists.DolchLBL.begin(), lists.DolchLBL.end()), captions);
            QCOMPARE(chosen(lists), picks);
        }
        // After four rewrites the grade file is byte for byte what the test first wrote.
        QCOMPARE(fixture.dolch(), dolch);
    }

    void familyNamesShouldNotLeadOutOfTheRecordingsFolder()
    {
        Fixture fixture;
        fixture.writeSmallLibrary();
        // Every line is also saved as picked, so any of them could add recordings if allowed.
        fixture.writeFamilies("..\r\n.\r\nat family/../ig family\r\nig family\r\n");
        fixture.writeSaved("..\r\n.\r\nat family/../ig family\r\nig family\r\n");
        // A recording directly in the recordings folder, which "." would reach and ".." would pass
        // through.
        fixture.writeFile(QStringLiteral("ResourceFiles/MP3Files/stray.mp3"), "ID3");
        ListSelection lists(fixture.locations());
        lists.loadStep();
        // Only the plain "ig family" adds a recording; the other names add nothing.
        QCOMPARE(lists.TotalFileNamesList, QStringList{"pig.mp3"});
        // All four picked names still get a MasterList entry.
        QCOMPARE(lists.MasterList.size(), 4);
    }

    // An unreadable DolchLists.txt stands for the adult's choice, in the one data folder
    // of a build as in the user's folder of an installed game: a start neither takes it
    // nor the shipped defaults, and writes nothing over it. A grade click is a new choice
    // and is saved.
    void unreadableDolchFileShouldNotBeWrittenOverAtStart_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("how");
        // Six rows: each way of being unreadable, in both layouts.
        for (const bool installed : {false, true}) {
            for (const char *how : {"folder-in-its-place", "no-read-permission", "too-large"})
                QTest::addRow("%s-%s", installed ? "installed" : "single-folder", how)
                    << installed << QString::fromLatin1(how);
        }
    }
    void unreadableDolchFileShouldNotBeWrittenOverAtStart()
    {
        QFETCH(bool, installed);
        QFETCH(QString, how);
        const bool byPermissions = how == u"no-read-permission";
        // A root process can read a file without read permission, so this row needs an
        // unprivileged run.
        if (byPermissions)
            RUN_AS_UNPRIVILEGED_WHEN_ROOT();
        Fixture fixture;
        fixture.writeSmallLibrary();
        // Written to the build's data folder as the defaults.
        const QByteArray shipped("ON\r\nOFF\r\nOFF\r\nOFF\r\nOFF\r\n");
        // The user's own states, with the second grade ON, so they can be told apart from the
        // defaults.
        const QByteArray own("OFF\r\nON\r\nOFF\r\nOFF\r\nOFF\r\n");
        fixture.writeDolch(shipped);
        const QString relative =
            installed ? QStringLiteral("user/DolchLists.txt") : QStringLiteral("ResourceFiles/DolchLists.txt");
        const QString file = fixture.path(relative);
        if (how == u"folder-in-its-place") {
            QFile::remove(file);
            fixture.makeFolder(relative);
        } else {
            fixture.writeFile(relative, own);
            if (byPermissions)
                QVERIFY(QFile::setPermissions(file, QFile::WriteOwner));
            else
                QVERIFY(QFile::resize(file, TextFile::MaxFileBytes + 1));
        }
        ListSelection lists(installed ? fixture.installedLocations() : fixture.locations());
        lists.loadStep();
        // All five OFF matches neither own nor shipped, so the start took neither file.
        QCOMPARE(QStringList(lists.DolchLBL.begin(), lists.DolchLBL.end()), QStringList(5, QStringLiteral("OFF")));

        // Read permission is restored so the test can read the file back.
        if (byPermissions)
            QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
        if (how == u"folder-in-its-place") {
            QVERIFY(QFileInfo(file).isDir());
        } else if (how == u"too-large") {
            QCOMPARE(QFileInfo(file).size(), TextFile::MaxFileBytes + 1);
            QVERIFY(fixture.readFile(relative).startsWith(own));
        } else {
            QCOMPARE(fixture.readFile(relative), own);
        }
        // In the installed layout the shipped defaults in the data folder are also left as
        // written.
        if (installed)
            QCOMPARE(fixture.dolch(), shipped);

        if (byPermissions) {
            // Write-only again: the click's save must write without reading the file first.
            QVERIFY(QFile::setPermissions(file, QFile::WriteOwner));
            lists.gradeTileClicked(2, false);
            QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
            // The click turns the third grade ON on top of the all-OFF state the start used.
            QCOMPARE(fixture.readFile(relative), QByteArray("OFF\r\nOFF\r\nON\r\nOFF\r\nOFF\r\n"));
        }
    }

    // 33000 is beyond 32767, the largest signed 16-bit value, so a 16-bit count or index would
    // stop or wrap.
    void poolShouldNotStopAt32767Entries()
    {
        Fixture fixture;
        QStringList names;
        for (int i = 0; i < 33000; ++i)
            names.append(QStringLiteral("w%1.mp3").arg(i, 5, 10, QLatin1Char('0')));
        fixture.addRecordings(QStringLiteral("big"), names);
        fixture.writeFamilies("big\r\n");
        fixture.writeSaved("big\r\n");
        ListSelection lists(fixture.locations());
        lists.loadStep();
        QCOMPARE(lists.TotalFileNamesList.size(), 33000);
        // The last entry shows that the pool is complete and in order up to the final name.
        QCOMPARE(lists.TotalFileNamesList.last(), QStringLiteral("w32999.mp3"));
    }
};

// Runs every private slot without creating an application object.
QTEST_APPLESS_MAIN(ListSelectionTest)
#include "tst_listselection.moc"
