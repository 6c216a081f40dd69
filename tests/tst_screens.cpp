/*
 * Drives the three screens through the Screens registry: the start screen, the list screen where
 * families and grade tiles are picked and saved, and the game screen. The list screen is loaded
 * hidden at start and after that is only shown or hidden, while the game screen is loaded on Play
 * and unloaded on Exit. Family clicks change only the on-screen selection until Save, grade tile
 * clicks write their file and rebuild the pool at once, and a game copies the pool as it stands
 * when the game starts. Each test builds its own library in a fixture and checks the saved files'
 * bytes.
 */
#include "Elements.h"
#include "MainMenu.h"
#include "TestProgram.h"
#include "Welcome.h"
#include "Zorbel.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

namespace {

// The click goes to the viewport, the widget that receives mouse events in an item view, at the
// centre of the row's rectangle.
void clickEntry(QListWidget *list, int row)
{
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// One flag per row, in row order, taken from the selection state.
QList<bool> shownChoices(QListWidget *list)
{
    QList<bool> flags;
    for (int i = 0; i < list->count(); ++i)
        flags.append(list->item(i)->isSelected());
    return flags;
}

} // namespace

class ScreensTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startShouldLoadTheListScreenHiddenWithItsPoolBeforeTheStartScreenShows()
    {
        // The first argument is the saved families and the second the grade flags, one line per
        // grade tile.
        TestProgram program(smallLibrary("ig family\r\n", "ON\r\nOFF\r\nOFF\r\nOFF\r\nOFF\r\n"));
        Screens &screens = program.screens();

        auto *welcome = screens.get<Welcome>(ScreenId::Welcome);
        QVERIFY(screens.isLoaded(ScreenId::MainMenu));
        QVERIFY(!screens.isVisible(ScreenId::MainMenu));
        // The pool holds the saved family's word first, then the words of the grade that is
        // switched on.
        QCOMPARE(program.program->lists().TotalFileNamesList, (QStringList{"pig.mp3", "a.mp3", "the.mp3"}));
        // The game screen is loaded only when a game starts.
        QVERIFY(!screens.isLoaded(ScreenId::Zorbel));

        screens.show(ScreenId::Welcome);
        QVERIFY(QTest::qWaitForWindowExposed(welcome));
        QCOMPARE(welcome->windowTitle(), QStringLiteral("Welcome"));
        QCOMPARE(welcome->size(), QSize(702, 635));
        QVERIFY(!screens.isVisible(ScreenId::MainMenu));
        // All three buttons share one size.
        for (QWidget *button : {welcome->PlayGameButton, welcome->Editbutton, welcome->ExitButton})
            QCOMPARE(button->size(), QSize(457, 80));
        QCOMPARE(welcome->Version1->geometry(), QRect(560, 552, 132, 77));
    }

    void editPlaylistShouldShowTheListScreenOverTheStartScreenAndGoBackHideIt()
    {
        TestProgram program(smallLibrary());
        Screens &screens = program.screens();
        screens.show(ScreenId::Welcome);
        auto *welcome = screens.get<Welcome>(ScreenId::Welcome);
        click(welcome->Editbutton);
        auto *menu = screens.get<MainMenu>(ScreenId::MainMenu);
        // Edit shows the list screen without hiding the start screen.
        QVERIFY(menu->isVisible());
        QVERIFY(welcome->isVisible());
        QCOMPARE(menu->size(), QSize(976, 659));
        QCOMPARE(menu->windowTitle(), QStringLiteral("Vantix Zorbel"));

        click(menu->GoBackButton);
        QVERIFY(!menu->isVisible());
        QVERIFY(screens.isLoaded(ScreenId::MainMenu));

        // The close box does what Go Back does.
        screens.show(ScreenId::MainMenu);
        // close returns false because the close is refused; the screen only hides and stays
        // loaded.
        QVERIFY(!menu->close());
        QVERIFY(!menu->isVisible());
        QVERIFY(screens.isLoaded(ScreenId::MainMenu));
        QVERIFY(welcome->isVisible());
    }

    void exitShouldCloseEveryScreenAndEndTheProgram_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("exit-button") << false;
        QTest::newRow("close-box") << true;
    }
    void exitShouldCloseEveryScreenAndEndTheProgram()
    {
        QFETCH(bool, closeBox);
        TestProgram program(smallLibrary());
        Screens &screens = program.screens();
        // noScreenLoaded must fire exactly once, when the last screen goes.
        QSignalSpy ended(&screens, &Screens::noScreenLoaded);
        screens.show(ScreenId::Welcome);
        auto *welcome = screens.get<Welcome>(ScreenId::Welcome);
        if (closeBox)
            welcome->close();
        else
            click(welcome->ExitButton);
        // Either way, the list screen, which was loaded but hidden, is unloaded too.
        QVERIFY(!screens.isLoaded(ScreenId::Welcome));
        QVERIFY(!screens.isLoaded(ScreenId::MainMenu));
        QVERIFY(!screens.isLoaded(ScreenId::Zorbel));
        QCOMPARE(ended.size(), 1);
    }

    void familyClicksShouldToggleAndCountOnlyOnceSaved()
    {
        TestProgram program(smallLibrary("ig family\r\n"));
        Screens &screens = program.screens();
        const Fixture &fixture = program.fixture;
        screens.show(ScreenId::Welcome);
        screens.show(ScreenId::MainMenu);
        auto *menu = screens.get<MainMenu>(ScreenId::MainMenu);
        QListWidget *list = menu->UsingList;
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(0)->text(), QStringLiteral("at family"));
        // Only the saved ig family starts selected.
        QCOMPARE(shownChoices(list), (QList<bool>{false, true}));
        QCOMPARE(list->font().pointSize(), 24);
        QVERIFY(list->font().bold());

        // Clicks toggle rows: the first selects at family and the second deselects ig family.
        clickEntry(list, 0);
        clickEntry(list, 1);
        QCOMPARE(shownChoices(list), (QList<bool>{true, false}));
        // The pool still matches the saved file, since nothing has been saved yet.
        QCOMPARE(program.program->lists().TotalFileNamesList, QStringList{"pig.mp3"});
        clickEntry(list, 1);
        QCOMPARE(shownChoices(list), (QList<bool>{true, true}));

        QVERIFY(!menu->SaveCompleteIMG->isVisible());
        click(menu->SaveChoicesButton);
        // Families are saved in the list's row order, one per line with CR LF.
        QCOMPARE(fixture.saved(), QByteArray("at family\r\nig family\r\n"));
        // Saving rebuilds the pool from both families, with at family's words before ig family's.
        QCOMPARE(program.program->lists().TotalFileNamesList, (QStringList{"cat.mp3", "hat.mp3", "pig.mp3"}));
        QVERIFY(menu->SaveCompleteIMG->isVisible());
        QCOMPARE(menu->SaveCompleteIMG->geometry(), QRect(184, 248, 590, 310));

        // The confirmation stays up across Go Back until OK.
        click(menu->GoBackButton);
        screens.show(ScreenId::MainMenu);
        QVERIFY(menu->SaveCompleteIMG->isVisible());
        click(menu->OkButton);
        QVERIFY(!menu->SaveCompleteIMG->isVisible());
        // OK hides the panel without moving it.
        QCOMPARE(menu->SaveCompleteIMG->pos(), QPoint(184, 248));
    }

    void failedSaveShouldShowItsOwnPanelInTheConfirmationsPlace()
    {
        TestProgram program(smallLibrary());
        Screens &screens = program.screens();
        const Fixture &fixture = program.fixture;
        // A folder where SavedData.txt should be: the save fails, even for root.
        QVERIFY(QFile::remove(fixture.path(QStringLiteral("ResourceFiles/SavedData.txt"))));
        fixture.makeFolder(QStringLiteral("ResourceFiles/SavedData.txt"));
        screens.show(ScreenId::Welcome);
        screens.show(ScreenId::MainMenu);
        auto *menu = screens.get<MainMenu>(ScreenId::MainMenu);
        QVERIFY(!menu->SaveFailedIMG->isVisible());

        // Picks the second row, ig family, while the file cannot be written.
        clickEntry(menu->UsingList, 1);
        click(menu->SaveChoicesButton);
        QVERIFY(!menu->SaveCompleteIMG->isVisible());
        QVERIFY(menu->SaveFailedIMG->isVisible());
        QCOMPARE(menu->SaveFailedIMG->geometry(), QRect(184, 248, 590, 310));
        // The failed panel's OK sits exactly where the confirmation's OK does.
        QCOMPARE(menu->SaveFailedOkButton->geometry(), menu->OkButton->geometry());
        // The choices hold for this run all the same.
        QCOMPARE(program.program->lists().TotalFileNamesList, QStringList{"pig.mp3"});

        click(menu->GoBackButton);
        screens.show(ScreenId::MainMenu);
        // The failure panel, like the confirmation, stays up across Go Back.
        QVERIFY(menu->SaveFailedIMG->isVisible());
        click(menu->SaveFailedOkButton);
        QVERIFY(!menu->SaveFailedIMG->isVisible());
        QVERIFY(!menu->SaveCompleteIMG->isVisible());

        // Once the file can be written again, a save shows the confirmation only.
        QVERIFY(QDir(fixture.path(QStringLiteral("ResourceFiles/SavedData.txt"))).removeRecursively());
        click(menu->SaveChoicesButton);
        QVERIFY(menu->SaveCompleteIMG->isVisible());
        QVERIFY(!menu->SaveFailedIMG->isVisible());
        // Only ig family is written, so the pick made before the failure was kept.
        QCOMPARE(fixture.saved(), QByteArray("ig family\r\n"));
    }

    void gradeTileClickShouldSwapTilesSaveAndDropUnsavedPicks()
    {
        // Grade flags, where the fifth line is neither ON nor OFF.
        TestProgram program(smallLibrary({}, "OFF\r\nON\r\nOFF\r\nOFF\r\nnope\r\n"));
        Screens &screens = program.screens();
        const Fixture &fixture = program.fixture;
        screens.show(ScreenId::Welcome);
        screens.show(ScreenId::MainMenu);
        auto *menu = screens.get<MainMenu>(ScreenId::MainMenu);
        QVERIFY(menu->checkedTiles[1]->isVisible() && !menu->uncheckTiles[1]->isVisible());
        // A flag that is neither ON nor OFF shows neither tile.
        QVERIFY(!menu->checkedTiles[4]->isVisible() && !menu->uncheckTiles[4]->isVisible());
        QCOMPARE(menu->checkedTiles[1]->geometry(), QRect(144, 88, 128, 109));

        // An unsaved family pick, which the tile click is expected to drop.
        clickEntry(menu->UsingList, 0);
        click(menu->checkedTiles[1]);
        QVERIFY(!menu->checkedTiles[1]->isVisible() && menu->uncheckTiles[1]->isVisible());
        // The tile click writes only its own line, now OFF, and leaves the unrecognised line as it
        // was.
        QCOMPARE(fixture.dolch(), QByteArray("OFF\r\nOFF\r\nOFF\r\nOFF\r\nnope\r\n"));
        // The tile click put the family rows back to the saved state, which here is none.
        QCOMPARE(shownChoices(menu->UsingList), (QList<bool>{false, false}));
        // With no family saved and no grade on, the pool is empty.
        QVERIFY(program.program->lists().TotalFileNamesList.isEmpty());

        click(menu->uncheckTiles[3]);
        QVERIFY(menu->checkedTiles[3]->isVisible());
        // Switching a grade on rebuilds the pool at once with that grade's words.
        QCOMPARE(program.program->lists().TotalFileNamesList, QStringList{"always.mp3"});
    }

    void gameShouldCopyThePoolAsTheListScreenLastBuiltIt()
    {
        TestProgram program(smallLibrary("ig family\r\n"));
        Screens &screens = program.screens();
        const Fixture &fixture = program.fixture;
        screens.show(ScreenId::Welcome);
        auto *welcome = screens.get<Welcome>(ScreenId::Welcome);
        auto *menu = screens.get<MainMenu>(ScreenId::MainMenu);

        // A pick that is not saved does not reach the game.
        click(welcome->Editbutton);
        // Picked but not saved, then Go Back.
        clickEntry(menu->UsingList, 0);
        click(menu->GoBackButton);
        click(welcome->PlayGameButton);
        QVERIFY(!welcome->isVisible());
        auto *game = screens.get<Zorbel>(ScreenId::Zorbel);
        QVERIFY(game->isVisible());
        // The game's list is the saved pool, which holds only pig.
        QCOMPARE(game->round().ListOfMP3(), QStringList{"pig.mp3"});
        QCOMPARE(game->round().CorrectAnsLBL(), QStringLiteral("pig"));
        click(game->ExitButton);
        // Runs the pending deferred delete so the game screen is gone before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!screens.isLoaded(ScreenId::Zorbel));
        QVERIFY(welcome->isVisible());
        QVERIFY(screens.isLoaded(ScreenId::MainMenu) && !menu->isVisible());

        // Saved choices and a grade switched on are in the next game's copy.
        click(welcome->Editbutton);
        // The earlier unsaved pick still shows as selected, so saving now writes both families.
        QCOMPARE(shownChoices(menu->UsingList), (QList<bool>{true, true}));
        click(menu->SaveChoicesButton);
        click(menu->OkButton);
        // The picks were saved before this tile click, so they survive it; the click turns the
        // fifth grade on.
        click(menu->uncheckTiles[4]);
        click(menu->GoBackButton);
        click(welcome->PlayGameButton);
        game = screens.get<Zorbel>(ScreenId::Zorbel);
        // Family words come first, then the grade's.
        QCOMPARE(game->round().ListOfMP3(), (QStringList{"cat.mp3", "hat.mp3", "pig.mp3", "about.mp3"}));
        QCOMPARE(fixture.saved(), QByteArray("at family\r\nig family\r\n"));
        // Only the fifth flag is ON.
        QCOMPARE(fixture.dolch(), QByteArray("OFF\r\nOFF\r\nOFF\r\nOFF\r\nON\r\n"));
    }
};

QTEST_MAIN(ScreensTest)
#include "tst_screens.moc"
