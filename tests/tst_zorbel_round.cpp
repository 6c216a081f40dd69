#include "tst_zorbel_session.h"

class ZorbelRoundTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundShouldRunFromTheSpokenWordToTheStarPanel()
    {
        // A wait long enough that nothing can tick before the checks right after the drop.
        Session session(oneFamily({QStringLiteral("cat.mp3")}), 1, 400);
        Zorbel *zorbel = session.play();

        QCOMPARE(zorbel->windowTitle(), QStringLiteral("Vantix Zorbel"));
        QCOMPARE(zorbel->size(), QSize(975, 659));
        QVERIFY(!session.screens->isVisible(ScreenId::Welcome));
        QCOMPARE(zorbel->ListOfMP3, QStringList{QStringLiteral("cat.mp3")});
        QCOMPARE(zorbel->FileChosenLBL, QStringLiteral("cat.mp3"));
        QCOMPARE(zorbel->CorrectAnsLBL, QStringLiteral("cat"));
        QCOMPARE(zorbel->CharNumberLBL, QStringLiteral("3"));
        QCOMPARE(zorbel->PlayerAnswer, QStringLiteral("   "));
        QCOMPARE(zorbel->SelectedSlot, -1);
        QCOMPARE(zorbel->HintList, (QStringList{"1", "2", "3"}));
        QCOMPARE(zorbel->LetterLBL[2], QStringLiteral("t"));
        QCOMPARE(zorbel->LetterLBL[3], QString());
        QCOMPARE(zorbel->SlotHitLeft, 60.0f);
        QCOMPARE(zorbel->SlotHitBottom, 1455.0f);
        QCOMPARE(zorbel->TimeLBL, QStringLiteral("0"));
        QVERIFY(!zorbel->CorrectTimer->isActive());

        // Slots, hint row and tiles where the layout puts them.
        QCOMPARE(zorbel->lblWordLetter.size(), 3);
        const float slotLefts[] = {3960, 5520, 7080};
        const float hintLefts[] = {4680, 5760, 6840};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(TwipsPlace::left(zorbel->lblWordLetter[i]), slotLefts[i]);
            QCOMPARE(zorbel->lblWordLetter[i]->geometry().topLeft(),
                     QPoint(Twips::toPixels(slotLefts[i]), Twips::toPixels(5160)));
            QCOMPARE(zorbel->lblWordLetter[i]->text(), QStringLiteral(" "));
            QVERIFY(zorbel->lblWordLetter[i]->isVisible());
            QCOMPARE(TwipsPlace::left(zorbel->HintIMG[i]), hintLefts[i]);
            QCOMPARE(TwipsPlace::left(zorbel->HintLBL[i]), hintLefts[i]);
            QCOMPARE(TwipsPlace::top(zorbel->HintLBL[i]), 2760.0f);
            QVERIFY(zorbel->HintLBL[i]->isVisible());
        }
        QVERIFY(!zorbel->HintIMG[3]->isVisible());
        QCOMPARE(zorbel->imgLetter.size(), Zorbel::TileCount);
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

        // The word was looked up under the recordings folder and played.
        const QString recording = QStringLiteral("/ResourceFiles/MP3Files/at family/cat.mp3");
        QCOMPARE(zorbel->Pathway2, session.fixture.appFolder() + recording);
        QCOMPARE(*session.commands,
                 (QStringList{"close MP3Player", session.openCommand(recording), "seek MP3Player to start",
                              "play MP3Player"}));

        const QString correct = session.openCommand(QStringLiteral("/ResourceFiles/correct.mp3"));
        const QString applause = session.openCommand(QStringLiteral("/ResourceFiles/applause.mp3"));

        dropOnSlot(zorbel, tileOf('c'), 0);
        QCOMPARE(zorbel->lblWordLetter[0]->text(), QStringLiteral("c"));
        QCOMPARE(zorbel->PlayerAnswer, QStringLiteral("c  "));
        QVERIFY(!zorbel->CheckMarkIMG[0]->isHidden());
        QCOMPARE(TwipsPlace::left(zorbel->CheckMarkIMG[0]), 3960.0f);
        QCOMPARE(session.count(correct), 1);
        QCOMPARE(TwipsPlace::left(zorbel->imgLetter[tileOf('c')]), 60.0f + 2 * 930);

        dropOnSlot(zorbel, tileOf('x'), 1);
        QCOMPARE(zorbel->PlayerAnswer, QStringLiteral("cx "));
        QVERIFY(!zorbel->CheckMarkIMG[0]->isHidden());
        QVERIFY(zorbel->CheckMarkIMG[1]->isHidden());
        QCOMPARE(session.count(correct), 2);
        QVERIFY(zorbel->imgStar->isHidden());
        QVERIFY(!zorbel->CorrectTimer->isActive());

        dropOnSlot(zorbel, tileOf('a'), 1);
        dropOnSlot(zorbel, tileOf('t'), 2);
        QCOMPARE(zorbel->PlayerAnswer, QStringLiteral("cat"));
        QVERIFY(!zorbel->imgStar->isHidden());
        QVERIFY(zorbel->CorrectTimer->isActive());
        QCOMPARE(session.count(correct), 2 + 2 + 3);
        // The star flag is up, but the panel comes into view only at the timer's tick.
        QCOMPARE(TwipsPlace::left(zorbel->imgStar), 16560.0f);
        QCOMPARE(session.count(applause), 0);

        QTRY_COMPARE(TwipsPlace::left(zorbel->imgStar), 2040.0f);
        QCOMPARE(TwipsPlace::top(zorbel->imgStar), 2160.0f);
        QVERIFY(zorbel->imgStar->isVisible());
        QVERIFY(zorbel->PlayAgainButton->isVisible());
        QCOMPARE(session.count(applause), 1);
        QVERIFY(!zorbel->CorrectTimer->isActive());
        QCOMPARE(zorbel->TimeLBL, QStringLiteral("0"));
        QTest::qWait(500);
        QCOMPARE(session.count(applause), 1);
    }

    void layoutShouldFollowTheWordLength_data()
    {
        QTest::addColumn<QString>("word");
        QTest::newRow("one-letter") << "a";
        QTest::newRow("five-letters") << "house";
        QTest::newRow("eight-letters") << "absolute";
    }

    void layoutShouldFollowTheWordLength()
    {
        QFETCH(QString, word);
        Session session(oneFamily({word + QStringLiteral(".mp3")}));
        Zorbel *zorbel = session.play();
        const int n = int(word.size());
        QCOMPARE(zorbel->CharNumberLBL, QString::number(n));
        QCOMPARE(zorbel->lblWordLetter.size(), n);
        QCOMPARE(zorbel->PlayerAnswer, QString(n, QLatin1Char(' ')));
        const QList<int> slotLefts = PlacementTable::slotLefts(n);
        const QList<int> hintLefts = PlacementTable::hintLefts(n);
        QStringList positions;
        for (int i = 0; i < n; ++i) {
            QCOMPARE(TwipsPlace::left(zorbel->lblWordLetter[i]), float(slotLefts[i]));
            QCOMPARE(TwipsPlace::top(zorbel->lblWordLetter[i]), 5160.0f);
            QCOMPARE(TwipsPlace::left(zorbel->HintIMG[i]), float(hintLefts[i]));
            QVERIFY(zorbel->HintIMG[i]->isVisible());
            QCOMPARE(zorbel->LetterLBL[i], QString(word.at(i)));
            positions.append(QString::number(i + 1));
        }
        for (int i = n; i < Zorbel::HintPositions; ++i) {
            QVERIFY(!zorbel->HintIMG[i]->isVisible());
            QVERIFY(!zorbel->HintLBL[i]->isVisible());
            QCOMPARE(zorbel->LetterLBL[i], QString());
        }
        QCOMPARE(zorbel->HintList, positions);
    }

    void starPanelShouldFollowTheFlagAfterTheWin()
    {
        // A longer wait, so that a drop fits between the completing release and the tick.
        Session session(oneFamily({QStringLiteral("cat.mp3")}), 1, 400);
        Zorbel *zorbel = session.play();
        const QString applause = session.openCommand(QStringLiteral("/ResourceFiles/applause.mp3"));
        dropOnSlot(zorbel, tileOf('c'), 0);
        dropOnSlot(zorbel, tileOf('a'), 1);
        dropOnSlot(zorbel, tileOf('t'), 2);
        QVERIFY(zorbel->CorrectTimer->isActive());

        // A wrong drop in the wait clears the flag but not the timer: the win still comes.
        dropOnSlot(zorbel, tileOf('x'), 2);
        QVERIFY(zorbel->imgStar->isHidden());
        QVERIFY(zorbel->CorrectTimer->isActive());
        QTRY_COMPARE(session.count(applause), 1);
        QCOMPARE(TwipsPlace::left(zorbel->imgStar), 2040.0f);
        QVERIFY(zorbel->imgStar->isVisible());

        // A release that leaves the flag set brings another win, with applause.
        QWindow *window = zorbel->windowHandle();
        QTest::mousePress(window, Qt::LeftButton, {}, centre(zorbel->imgLetter[tileOf('z')]));
        QTest::mouseRelease(window, Qt::LeftButton, {}, centre(zorbel->imgLetter[tileOf('z')]));
        QVERIFY(zorbel->CorrectTimer->isActive());
        QTRY_COMPARE(session.count(applause), 2);

        // A tile pressed outside the panel and dropped wrong on a slot under it hides the
        // panel; the right letter brings it back at once, where the win put it.
        dropOnSlot(zorbel, tileOf('x'), 2);
        QVERIFY(zorbel->imgStar->isHidden());
        QVERIFY(!zorbel->PlayAgainButton->isVisible());
        QVERIFY(!zorbel->CorrectTimer->isActive());
        dropOnSlot(zorbel, tileOf('t'), 2);
        QVERIFY(zorbel->imgStar->isVisible());
        QCOMPARE(TwipsPlace::left(zorbel->imgStar), 2040.0f);
        QVERIFY(zorbel->CorrectTimer->isActive());
    }

    void playAgainShouldOpenAFreshScreen()
    {
        Session session(oneFamily({QStringLiteral("cat.mp3")}));
        QPointer<Zorbel> first = session.play();
        // Leave marks on the first screen: every hint taken and a wrong letter in place.
        for (int click = 0; click < 3; ++click)
            QTest::mouseClick(first->windowHandle(), Qt::LeftButton, {}, centre(first->HintButton));
        QVERIFY(first->HintButton->isHidden());
        QCOMPARE(first->HintLBL[1]->text(), QStringLiteral("a"));
        dropOnSlot(first, tileOf('x'), 1);
        for (char letter : {'c', 'a', 't'})
            dropOnSlot(first, tileOf(letter), letter == 'c' ? 0 : letter == 'a' ? 1 : 2);
        QTRY_COMPARE(TwipsPlace::left(first->imgStar), 2040.0f);
        QTest::mouseClick(first->PlayAgainButton, Qt::LeftButton);

        QTRY_VERIFY(first.isNull());
        auto *next = session.screens->get<Zorbel>(ScreenId::Zorbel);
        QVERIFY(session.screens->isVisible(ScreenId::Zorbel));
        QCOMPARE(next->CorrectAnsLBL, QStringLiteral("cat"));
        QCOMPARE(next->PlayerAnswer, QStringLiteral("   "));
        for (const QLabel *slot : std::as_const(next->lblWordLetter))
            QCOMPARE(slot->text(), QStringLiteral(" "));
        QVERIFY(next->imgStar->isHidden());
        QCOMPARE(TwipsPlace::left(next->imgStar), 16560.0f);
        QCOMPARE(next->TimeLBL, QStringLiteral("0"));
        QVERIFY(!next->CorrectTimer->isActive());
        for (const PictureElement *check : next->CheckMarkIMG)
            QVERIFY(check->isHidden());
        for (int i = 0; i < 3; ++i)
            QCOMPARE(next->HintLBL[i]->text(), QStringLiteral("?"));
        QVERIFY(next->HintButton->isVisible());
        QCOMPARE(next->HinkPickLBL, QStringLiteral("Label1"));
        QCOMPARE(next->HintList, (QStringList{"1", "2", "3"}));
    }

    void generatorShouldBeReseededAtEveryWordStartAndBeforeEveryHint()
    {
        Session session(oneFamily({QStringLiteral("cat.mp3"), QStringLiteral("dog.mp3")}), 40);
        Zorbel *zorbel = session.play();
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
        Session session(oneFamily({QStringLiteral("cat.mp3")}), 1, 5000);
        QPointer<Zorbel> zorbel = session.play();
        for (char letter : {'c', 'a', 't'})
            dropOnSlot(zorbel, tileOf(letter), letter == 'c' ? 0 : letter == 'a' ? 1 : 2);
        QVERIFY(zorbel->CorrectTimer->isActive());
        // Closed, and not yet deleted: its timer must already be off.
        session.screens->close(ScreenId::Zorbel);
        QVERIFY(!zorbel.isNull());
        QVERIFY(!zorbel->CorrectTimer->isActive());
    }

    void playWordAgainShouldReplayTheRecordingOnly()
    {
        Session session(oneFamily({QStringLiteral("cat.mp3")}));
        Zorbel *zorbel = session.play();
        dropOnSlot(zorbel, tileOf('c'), 0);
        session.commands->clear();
        QTest::mouseClick(zorbel->PlayWordAgainButton, Qt::LeftButton);
        QCOMPARE(session.count(session.openCommand(QStringLiteral("/ResourceFiles/MP3Files/at family/cat.mp3"))), 1);
        QCOMPARE(zorbel->PlayerAnswer, QStringLiteral("c  "));
        QVERIFY(!zorbel->CheckMarkIMG[0]->isHidden());
    }

    void missingRecordingShouldLeaveTheWordSilentButPlayable()
    {
        Session session(oneFamily({QStringLiteral("cat.mp3")}));
        // The pool was listed at start; the recording goes missing afterwards.
        QVERIFY(QFile::remove(session.fixture.path(QStringLiteral("ResourceFiles/MP3Files/at family/cat.mp3"))));
        Zorbel *zorbel = session.play();
        QCOMPARE(zorbel->CorrectAnsLBL, QStringLiteral("cat"));
        QCOMPARE(zorbel->Pathway2, QStringLiteral("Label1"));
        QCOMPARE(zorbel->lblWordLetter.size(), 3);
        QCOMPARE(session.count(QStringLiteral("open \"Label1\" alias MP3Player")), 1);
        dropOnSlot(zorbel, tileOf('c'), 0);
        QVERIFY(!zorbel->CheckMarkIMG[0]->isHidden());
    }
};

QTEST_MAIN(ZorbelRoundTest)
#include "tst_zorbel_round.moc"
