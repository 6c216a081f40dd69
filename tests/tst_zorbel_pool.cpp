/*
 * Opens Zorbel screens through TestProgram with a single family of recordings. It checks what a
 * round opens with: the empty-pool panel when no name can be spelled, otherwise the one spellable
 * name. It also checks that exit and the close box both return to the start screen. oneFamily
 * fills the fixture with recordings, session.play opens the screen, and session.plays records
 * every sound request.
 */
#include "Elements.h"
#include "TestProgram.h"
#include "TileElement.h"
#include "Zorbel.h"

#include <QLabel>
#include <QPointer>
#include <QPointingDevice>
#include <QTest>
#include <QTimer>

class ZorbelPoolTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void poolWithoutAFinishableWordShouldOpenTheEmptyPanel_data()
    {
        QTest::addColumn<QStringList>("recordings");
        QTest::newRow("empty-pool") << QStringList();
        // Neither an empty pool nor one holding only these names (a capital, an extra dot, a lone
        // capital, nine letters) gives a word.
        QTest::newRow("only-unfinishable") << QStringList{"Cat.mp3", "a.b.mp3", "I.mp3", "beautiful.mp3"};
    }

    void poolWithoutAFinishableWordShouldOpenTheEmptyPanel()
    {
        QFETCH(QStringList, recordings);
        TestProgram session([&](const Fixture &fixture) {
            oneFamily(recordings)(fixture);
            // The family folder is made even when the recording list is empty.
            fixture.makeFolder(QStringLiteral("ResourceFiles/MP3Files/at family"));
        });
        // The saved data is captured first to show that an empty round writes nothing.
        const QByteArray savedBefore = session.fixture.saved();
        Zorbel *zorbel = session.play();

        QVERIFY(zorbel->hasNoWord());
        QCOMPARE(zorbel->round().ListOfMP3().size(), recordings.size());
        QVERIFY(zorbel->EmptyPoolPanel->isVisible());
        // The panel takes the star's in-view place: 2040 by 2160 twips, which is 136 by 144 pixels
        // as the next line expects.
        QCOMPARE(zorbel->EmptyPoolPanel->geometry(), Placement::pixels(ZorbelLayout::StarInView));
        QCOMPARE(zorbel->EmptyPoolPanel->pos(), QPoint(136, 144));
        QCOMPARE(zorbel->EmptyPoolPanel->pictureName(), QStringLiteral("empty_pool_panel"));
        // With no word, a single tile and a single slot remain, and both are hidden.
        QCOMPARE(zorbel->imgLetter.size(), 1);
        QVERIFY(!zorbel->imgLetter[0]->isVisible());
        QCOMPARE(zorbel->lblWordLetter.size(), 1);
        QVERIFY(!zorbel->lblWordLetter[0]->isVisible());
        for (int i = 0; i < ZorbelRound::MaxLetters; ++i)
            QVERIFY(!zorbel->HintLBL[i]->isVisible());
        QVERIFY(!zorbel->HintButton->isVisible());
        QVERIFY(zorbel->ExitButton->isVisible());
        // No recording is played when there is no word.
        QVERIFY(session.plays->isEmpty());
        QCOMPARE(session.fixture.saved(), savedBefore);

        // Exit still works from the empty-pool panel: the screen is unloaded and Welcome comes
        // back, still without sound.
        QTest::mouseClick(zorbel->ExitButton, Qt::LeftButton);
        QVERIFY(!session.screens().isLoaded(ScreenId::Zorbel));
        QVERIFY(session.screens().isVisible(ScreenId::Welcome));
        QVERIFY(session.plays->isEmpty());
    }

    void choiceShouldSkipWordsThatCannotBeFinished()
    {
        const QStringList recordings{"Cat.mp3", "a.b.mp3", "pig.mp3", "beautiful.mp3", "x1.mp3"};
        // Across four seeds the pick is always "pig", the only spellable name. The pool still
        // keeps all five names, in some order, which is why both lists are sorted before
        // comparing.
        for (quint32 seed : {1u, 2u, 3u, 99u}) {
            TestProgram session(oneFamily(recordings), seed);
            Zorbel *zorbel = session.play();
            QCOMPARE(zorbel->round().CorrectAnsLBL(), QStringLiteral("pig"));
            QStringList pool = zorbel->round().ListOfMP3();
            pool.sort();
            QStringList all = recordings;
            all.sort();
            QCOMPARE(pool, all);
            QVERIFY(!zorbel->hasNoWord());
            QVERIFY(!zorbel->EmptyPoolPanel->isVisible());
        }
    }

    void exitAndCloseBoxShouldReturnToTheStartScreen()
    {
        TestProgram session(oneFamily({QStringLiteral("cat.mp3")}));
        Zorbel *zorbel = session.play();
        // Closing with the close box unloads the screen but leaves MainMenu loaded behind Welcome.
        zorbel->close();
        QVERIFY(!session.screens().isLoaded(ScreenId::Zorbel));
        QVERIFY(session.screens().isVisible(ScreenId::Welcome));
        QVERIFY(session.screens().isLoaded(ScreenId::MainMenu));

        zorbel = session.play();
        // A second screen, opened in the same session, leaves the same way through its exit
        // button.
        QTest::mouseClick(zorbel->ExitButton, Qt::LeftButton);
        QVERIFY(!session.screens().isLoaded(ScreenId::Zorbel));
        QVERIFY(session.screens().isVisible(ScreenId::Welcome));
    }
};

QTEST_MAIN(ZorbelPoolTest)
#include "tst_zorbel_pool.moc"
