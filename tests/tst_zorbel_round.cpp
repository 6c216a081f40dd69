/*
 * Drives a whole Zorbel screen through TestProgram: the layout taken from the round, drops on
 * slots with their chimes and check marks, the timed star panel and applause, play again,
 * reseeding, closing and missing recordings. dropOnSlot and tileOf move tiles onto slots,
 * session.plays records every sound request, and session.played counts those of one sound kind and
 * path. Most cases call CorrectTimer_Timer by hand instead of waiting; only one waits for the real
 * timer.
 */
#include "Elements.h"
#include "TestProgram.h"
#include "TileElement.h"
#include "Zorbel.h"

#include <QLabel>
#include <QPointer>
#include <QPointingDevice>
#include <QSet>
#include <QTest>
#include <QTimer>

class ZorbelRoundTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The pictures read ahead before the first word are the ones a round shows: those of
    // the screen's picture elements, bar the empty-pool panel, and the letter tile under
    // the tiles' lettering.
    void picturesReadAheadShouldBeThoseARoundShows()
    {
        TestProgram session(oneFamily({QStringLiteral("cat.mp3")}));
        Zorbel *zorbel = session.play();
        QSet<QString> shown{QString::fromLatin1(Art::LetterTile.name)};
        for (const PictureElement *element : zorbel->findChildren<PictureElement *>()) {
            // Picture elements with no picture name show nothing, so they are left out of the
            // comparison.
            if (element != zorbel->EmptyPoolPanel && !element->pictureName().isEmpty())
                shown.insert(element->pictureName());
        }
        QSet<QString> readAhead;
        for (const Artwork &picture : Zorbel::Pictures)
            readAhead.insert(QString::fromLatin1(picture.name));
        QCOMPARE(readAhead, shown);
    }

    void roundShouldRunFromTheSpokenWordToTheStarPanel()
    {
        TestProgram session(oneFamily({QStringLiteral("cat.mp3")}));
        Zorbel *zorbel = session.play();

        QCOMPARE(zorbel->windowTitle(), QStringLiteral("Vantix Zorbel"));
        // The screen is 975 by 659 pixels.
        QCOMPARE(zorbel->size(), QSize(975, 659));
        QVERIFY(!session.screens().isVisible(ScreenId::Welcome));
        QCOMPARE(zorbel->round().ListOfMP3(), QStringList{QStringLiteral("cat.mp3")});
        QCOMPARE(zorbel->round().FileChosenLBL(), QStringLiteral("cat.mp3"));
        QCOMPARE(zorbel->round().CorrectAnsLBL(), QStringLiteral("cat"));
        // No slot is selected before any tile is dragged.
        QCOMPARE(zorbel->drag().SelectedSlot(), -1);
        QVERIFY(!zorbel->round().roundEndArmed());
        QVERIFY(!zorbel->CorrectTimer->isActive());

        // Slots and hint row where the round puts them (its own test checks the places).
        QCOMPARE(zorbel->lblWordLetter.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(zorbel->lblWordLetter[i]->geometry(), Placement::pixels(zorbel->round().slotPlace(i)));
            QCOMPARE(zorbel->lblWordLetter[i]->text(), QStringLiteral(" "));
            QVERIFY(zorbel->lblWordLetter[i]->isVisible());
            QVERIFY(zorbel->HintLBL[i]->isVisible());
        }
        QVERIFY(!zorbel->HintIMG[3]->isVisible());
        QCOMPARE(zorbel->imgLetter.size(), ZorbelRound::TileCount);
        // At 15 twips per pixel, tile 12 at 11220 by 7440 twips lands at 748 by 496. The second
        // row, at 8550 twips, lands at 570.
        QCOMPARE(zorbel->imgLetter[12]->geometry().topLeft(), QPoint(748, 496));
        QCOMPARE(zorbel->imgLetter[13]->geometry().topLeft(), QPoint(4, 570));
        QCOMPARE(zorbel->imgLetter[25]->geometry().topLeft(), QPoint(748, 570));
        for (const TileElement *tile : zorbel->imgLetter) {
            QVERIFY(tile->isVisible());
            QVERIFY(!tile->pixmap().isNull());
        }
        QVERIFY(zorbel->imgStar->isHidden());
        for (const PictureElement *check : zorbel->CheckMarkIMG)
            QVERIFY(check->isHidden());

        // The word was looked up under the recordings folder and played, and nothing else.
        const QString recording = QStringLiteral("/ResourceFiles/MP3Files/at family/cat.mp3");
        // At start, the only sound is the word's recording, looked up under the family folder.
        QCOMPARE(*session.plays, (QList<GameSounds::Played>{session.playOf(GameSounds::Sound::Word, recording)}));

        const QString correct = QStringLiteral("/ResourceFiles/correct.mp3");
        const QString applause = QStringLiteral("/ResourceFiles/applause.mp3");

        dropOnSlot(zorbel, tileOf('c'), 0);
        QCOMPARE(zorbel->lblWordLetter[0]->text(), QStringLiteral("c"));
        QCOMPARE(zorbel->round().PlayerAnswer(), QStringLiteral("c  "));
        QVERIFY(!zorbel->CheckMarkIMG[0]->isHidden());
        QCOMPARE(zorbel->round().checkMarkLeft(0), 3960.0f);
        QCOMPARE(session.played(GameSounds::Sound::Chime, correct), 1);
        // After the drop, the 'c' tile stands back at the third tile place, 60 + 2 * 930 twips.
        QCOMPARE(zorbel->drag().tilePlace(tileOf('c')).left, 60.0f + 2 * 930);

        dropOnSlot(zorbel, tileOf('x'), 1);
        QCOMPARE(zorbel->round().PlayerAnswer(), QStringLiteral("cx "));
        QVERIFY(!zorbel->CheckMarkIMG[0]->isHidden());
        QVERIFY(zorbel->CheckMarkIMG[1]->isHidden());
        // The wrong drop still chimes once, for the 'c' that is right, bringing the total to 2.
        QCOMPARE(session.played(GameSounds::Sound::Chime, correct), 2);
        QVERIFY(zorbel->imgStar->isHidden());
        QVERIFY(!zorbel->CorrectTimer->isActive());

        dropOnSlot(zorbel, tileOf('a'), 1);
        dropOnSlot(zorbel, tileOf('t'), 2);
        QCOMPARE(zorbel->round().PlayerAnswer(), QStringLiteral("cat"));
        QVERIFY(!zorbel->imgStar->isHidden());
        QVERIFY(zorbel->CorrectTimer->isActive());
        // Dropping 'a' and then 't' chimes 2 and 3 times, once per right letter, for 7 in all.
        QCOMPARE(session.played(GameSounds::Sound::Chime, correct), 2 + 2 + 3);
        // The star flag is up, but the panel comes into view only at the timer's tick.
        QCOMPARE(zorbel->round().starPlace().left, 16560.0f);
        // No applause plays before the timer's tick.
        QCOMPARE(session.played(GameSounds::Sound::Applause, applause), 0);

        zorbel->CorrectTimer_Timer();
        // In view, the star stands at 2040 by 2160 twips, which is 136 by 144 pixels.
        QCOMPARE(zorbel->round().starPlace().left, 2040.0f);
        QCOMPARE(zorbel->round().starPlace().top, 2160.0f);
        // imgStar must be at 136 by 144 pixels, the place the round gives the star in view.
        QCOMPARE(zorbel->imgStar->pos(), QPoint(136, 144));
        QVERIFY(zorbel->imgStar->isVisible());
        QVERIFY(zorbel->PlayAgainButton->isVisible());
        QCOMPARE(session.played(GameSounds::Sound::Applause, applause), 1);
        // The tick plays one applause and leaves the timer off.
        QVERIFY(!zorbel->CorrectTimer->isActive());
        QVERIFY(!zorbel->round().roundEndArmed());
    }

    void layoutShouldFollowTheWordLength_data()
    {
        QTest::addColumn<QString>("word");
        QTest::newRow("one-letter") << "a";
        QTest::newRow("five-letters") << "house";
        QTest::newRow("eight-letters") << "absolute";
    }

    // The screen shows the round's layout: one slot per letter and one hint per letter,
    // where the round puts them, and no more.
    void layoutShouldFollowTheWordLength()
    {
        QFETCH(QString, word);
        TestProgram session(oneFamily({word + QStringLiteral(".mp3")}));
        Zorbel *zorbel = session.play();
        const int n = int(word.size());
        QCOMPARE(zorbel->round().slotCount(), n);
        QCOMPARE(zorbel->lblWordLetter.size(), n);
        for (int i = 0; i < n; ++i) {
            // Slots and hints are placed from the round's twips through Placement::pixels.
            QCOMPARE(zorbel->lblWordLetter[i]->geometry(), Placement::pixels(zorbel->round().slotPlace(i)));
            QCOMPARE(zorbel->HintIMG[i]->geometry(), Placement::pixels(zorbel->round().hintPlace(i)));
            // Each hint label sits exactly on its hint picture.
            QCOMPARE(zorbel->HintLBL[i]->pos(), zorbel->HintIMG[i]->pos());
            QVERIFY(zorbel->HintIMG[i]->isVisible());
            QVERIFY(zorbel->HintLBL[i]->isVisible());
        }
        // Hint places past the word, up to MaxLetters, stay hidden.
        for (int i = n; i < ZorbelRound::MaxLetters; ++i) {
            QVERIFY(!zorbel->HintIMG[i]->isVisible());
            QVERIFY(!zorbel->HintLBL[i]->isVisible());
        }
    }

    void starPanelShouldFollowTheFlagAfterTheWin()
    {
        TestProgram session(oneFamily({QStringLiteral("cat.mp3")}));
        Zorbel *zorbel = session.play();
        const QString applause = QStringLiteral("/ResourceFiles/applause.mp3");
        dropOnSlot(zorbel, tileOf('c'), 0);
        dropOnSlot(zorbel, tileOf('a'), 1);
        dropOnSlot(zorbel, tileOf('t'), 2);
        QVERIFY(zorbel->CorrectTimer->isActive());

        // A wrong drop in the wait clears the flag but not the timer: the win still comes.
        dropOnSlot(zorbel, tileOf('x'), 2);
        QVERIFY(zorbel->imgStar->isHidden());
        QVERIFY(zorbel->CorrectTimer->isActive());
        zorbel->CorrectTimer_Timer();
        QCOMPARE(session.played(GameSounds::Sound::Applause, applause), 1);
        QVERIFY(!zorbel->CorrectTimer->isActive());
        QCOMPARE(zorbel->round().starPlace().left, 2040.0f);
        QVERIFY(zorbel->imgStar->isVisible());

        // A release that leaves the flag set brings another win, with applause.
        QWindow *window = zorbel->windowHandle();
        // Pressing and releasing on the same tile, not over a slot, is a release without placing.
        // Since the word is still right, the wait is armed again.
        QTest::mousePress(window, Qt::LeftButton, {}, centre(zorbel->imgLetter[tileOf('z')]));
        QTest::mouseRelease(window, Qt::LeftButton, {}, centre(zorbel->imgLetter[tileOf('z')]));
        QVERIFY(zorbel->CorrectTimer->isActive());
        zorbel->CorrectTimer_Timer();
        QCOMPARE(session.played(GameSounds::Sound::Applause, applause), 2);

        // A tile pressed outside the panel and dropped wrong on a slot under it hides the
        // panel; the right letter brings it back at once, where the win put it.
        dropOnSlot(zorbel, tileOf('x'), 2);
        QVERIFY(zorbel->imgStar->isHidden());
        QVERIFY(!zorbel->PlayAgainButton->isVisible());
        QVERIFY(!zorbel->CorrectTimer->isActive());
        dropOnSlot(zorbel, tileOf('t'), 2);
        QVERIFY(zorbel->imgStar->isVisible());
        QCOMPARE(zorbel->round().starPlace().left, 2040.0f);
        QVERIFY(zorbel->CorrectTimer->isActive());
    }

    void playAgainShouldOpenAFreshScreen()
    {
        TestProgram session(oneFamily({QStringLiteral("cat.mp3")}));
        // A QPointer lets the case see when the first screen has been deleted.
        QPointer<Zorbel> first = session.play();
        // Leave marks on the first screen: every hint taken and a wrong letter in place.
        for (int click = 0; click < 3; ++click)
            QTest::mouseClick(first->windowHandle(), Qt::LeftButton, {}, centre(first->HintButton));
        // Three clicks use up the three hints of "cat" and hide the button.
        QVERIFY(first->HintButton->isHidden());
        QCOMPARE(first->HintLBL[1]->text(), QStringLiteral("a"));
        dropOnSlot(first, tileOf('x'), 1);
        for (char letter : {'c', 'a', 't'})
            dropOnSlot(first, tileOf(letter), letter == 'c' ? 0 : letter == 'a' ? 1 : 2);
        first->CorrectTimer_Timer();
        QCOMPARE(first->round().starPlace().left, 2040.0f);
        QTest::mouseClick(first->PlayAgainButton, Qt::LeftButton);

        // Play again deletes the old screen, possibly not at once, so the check polls until the
        // pointer is null.
        QTRY_VERIFY(first.isNull());
        auto *next = session.screens().get<Zorbel>(ScreenId::Zorbel);
        QVERIFY(session.screens().isVisible(ScreenId::Zorbel));
        // The pool holds only "cat", so the next screen starts the same word, with none of the
        // hints, letters, star, check marks or timer carried over.
        QCOMPARE(next->round().CorrectAnsLBL(), QStringLiteral("cat"));
        QCOMPARE(next->round().PlayerAnswer(), QStringLiteral("   "));
        for (const QLabel *slot : std::as_const(next->lblWordLetter))
            QCOMPARE(slot->text(), QStringLiteral(" "));
        QVERIFY(next->imgStar->isHidden());
        QCOMPARE(next->round().starPlace().left, 16560.0f);
        QVERIFY(!next->round().roundEndArmed());
        QVERIFY(!next->CorrectTimer->isActive());
        for (const PictureElement *check : next->CheckMarkIMG)
            QVERIFY(check->isHidden());
        for (int i = 0; i < 3; ++i)
            QCOMPARE(next->HintLBL[i]->text(), QStringLiteral("?"));
        QVERIFY(next->HintButton->isVisible());
        // HinkPickLBL is 0 until a hint has been picked.
        QCOMPARE(next->round().HinkPickLBL(), 0);
        QCOMPARE(next->round().HintList(), (QList<int>{1, 2, 3}));
    }

    void generatorShouldBeReseededAtEveryWordStartAndBeforeEveryHint()
    {
        TestProgram session(oneFamily({QStringLiteral("cat.mp3"), QStringLiteral("dog.mp3")}), 40);
        Zorbel *zorbel = session.play();
        // From seed 40, starting the word reseeds once (41), each hint click once more (43), and
        // the next word's start once again (44).
        QCOMPARE(*session.seed, 41u);
        QTest::mouseClick(zorbel->windowHandle(), Qt::LeftButton, {}, centre(zorbel->HintButton));
        QTest::mouseClick(zorbel->windowHandle(), Qt::LeftButton, {}, centre(zorbel->HintButton));
        QCOMPARE(*session.seed, 43u);
        QTest::mouseClick(zorbel->windowHandle(), Qt::LeftButton, {}, centre(zorbel->ExitButton));
        session.play();
        QCOMPARE(*session.seed, 44u);
    }

    void closedScreenShouldNotPlayTheApplauseOfItsRound()
    {
        TestProgram session(oneFamily({QStringLiteral("cat.mp3")}));
        QPointer<Zorbel> zorbel = session.play();
        for (char letter : {'c', 'a', 't'})
            dropOnSlot(zorbel, tileOf(letter), letter == 'c' ? 0 : letter == 'a' ? 1 : 2);
        QVERIFY(zorbel->CorrectTimer->isActive());
        // Closed, and not yet deleted: its timer must already be off.
        session.screens().close(ScreenId::Zorbel);
        QVERIFY(!zorbel.isNull());
        QVERIFY(!zorbel->CorrectTimer->isActive());
    }

    // The one test that waits for the real timer: a short wait, and the win comes by itself.
    void realTimerShouldBringTheWinAfterTheWait()
    {
        TestProgram session(oneFamily({QStringLiteral("cat.mp3")}), 1, 20);
        Zorbel *zorbel = session.play();
        for (char letter : {'c', 'a', 't'})
            dropOnSlot(zorbel, tileOf(letter), letter == 'c' ? 0 : letter == 'a' ? 1 : 2);
        // Polls until the real timer's tick has moved the star into view, then checks for exactly
        // one applause.
        QTRY_COMPARE(zorbel->round().starPlace(), ZorbelLayout::StarInView);
        QVERIFY(zorbel->PlayAgainButton->isVisible());
        QCOMPARE(session.played(GameSounds::Sound::Applause, QStringLiteral("/ResourceFiles/applause.mp3")), 1);
        QVERIFY(!zorbel->CorrectTimer->isActive());
    }

    void playWordAgainShouldReplayTheRecordingOnly()
    {
        TestProgram session(oneFamily({QStringLiteral("cat.mp3")}));
        Zorbel *zorbel = session.play();
        dropOnSlot(zorbel, tileOf('c'), 0);
        // The sounds from the start and the drop are cleared, so only the replay is compared.
        session.plays->clear();
        QTest::mouseClick(zorbel->PlayWordAgainButton, Qt::LeftButton);
        QCOMPARE(*session.plays,
                 (QList<GameSounds::Played>{session.playOf(
                     GameSounds::Sound::Word, QStringLiteral("/ResourceFiles/MP3Files/at family/cat.mp3"))}));
        // The replay leaves the answer and the check mark as they were.
        QCOMPARE(zorbel->round().PlayerAnswer(), QStringLiteral("c  "));
        QVERIFY(!zorbel->CheckMarkIMG[0]->isHidden());
    }

    void missingRecordingShouldLeaveTheWordSilentButPlayable()
    {
        TestProgram session(oneFamily({QStringLiteral("cat.mp3")}));
        // The pool was listed at start; the recording goes missing afterwards.
        session.start();
        QVERIFY(QFile::remove(session.fixture.path(QStringLiteral("ResourceFiles/MP3Files/at family/cat.mp3"))));
        Zorbel *zorbel = session.play();
        QCOMPARE(zorbel->round().CorrectAnsLBL(), QStringLiteral("cat"));
        QCOMPARE(zorbel->lblWordLetter.size(), 3);
        // No made-up path reaches the sound layer: the word is simply silent.
        QVERIFY(session.plays->isEmpty());
        QTest::mouseClick(zorbel->PlayWordAgainButton, Qt::LeftButton);
        QVERIFY(session.plays->isEmpty());
        dropOnSlot(zorbel, tileOf('c'), 0);
        QVERIFY(!zorbel->CheckMarkIMG[0]->isHidden());
    }
};

QTEST_MAIN(ZorbelRoundTest)
#include "tst_zorbel_round.moc"
