/*
 * End-to-end widget tests of the Zorbel letter-dragging screen, reached from Welcome as at program
 * start. Session builds a temporary installation with Fixture and gives ScreenServices a sink that
 * logs every media command into one shared list, a seed counter and a short round-end wait, then
 * shows Welcome. play() presses Play and waits for the Zorbel window. Tests send mouse and touch
 * events to that window and compare Zorbel's public fields, TwipsPlace positions and the logged
 * commands. A round plays the recording, drops open the correct sound, and a completed word arms
 * CorrectTimer, whose tick shows the star panel with applause.
 */
#include "app/Elements.h"
#include "app/ScreenRegistration.h"
#include "app/Screens.h"
#include "app/Welcome.h"
#include "game/PlacementTable.h"
#include "game/TileElement.h"
#include "game/TwipsPlace.h"
#include "game/Zorbel.h"
#include "resources/Twips.h"
#include "services/MediaCommandSink.h"
#include "testsupport/Fixture.h"

#include <QLabel>
#include <QPointingDevice>
#include <QTest>
#include <QTimer>

namespace {

// Logs each command into the shared list and returns 0 for every one; sharing the list lets every
// sink the screens make write where the Session reads.
class RecordingSink : public MediaCommandSink
{
public:
    explicit RecordingSink(std::shared_ptr<QStringList> log)
        : m_log(std::move(log))
    {
    }
    int send(const QString &command) override
    {
        m_log->append(command);
        return 0;
    }

private:
    std::shared_ptr<QStringList> m_log;
};

// A temporary installation, the three screens with a recording sound sink, fixed seeds
// and a short round-end wait, started as the program starts.
struct Session
{
    // prepare writes the files before Screens is built, so they are in place when the screens
    // first read them.
    explicit Session(const std::function<void(const Fixture &)> &prepare, quint32 firstSeed = 1,
                     int roundEndIntervalMs = 20)
    {
        prepare(fixture);
        // Each randomSeed call returns the counter and then increments it, so with firstSeed 1 the
        // calls get 1, 2, 3 and so on.
        auto seed = std::make_shared<quint32>(firstSeed);
        ScreenServices services;
        services.appFolder = fixture.appFolder();
        // commands already holds its list here, since member initializers run before the
        // constructor body, so each sink copies a pointer to the same list.
        services.makeMediaSink = [log = commands] { return std::make_unique<RecordingSink>(log); };
        services.randomSeed = [seed] { return (*seed)++; };
        services.roundEndIntervalMs = roundEndIntervalMs;
        screens = std::make_unique<Screens>(std::move(services));
        registerScreens(*screens);
        screens->show(ScreenId::Welcome);
    }

    Zorbel *play()
    {
        // The click handler is called directly instead of clicking, and waiting for exposure makes
        // sure later events sent to windowHandle() reach a mapped window.
        screens->get<Welcome>(ScreenId::Welcome)->PlayGameButton_Click();
        auto *zorbel = screens->get<Zorbel>(ScreenId::Zorbel);
        QTest::qWaitForWindowExposed(zorbel);
        return zorbel;
    }

    // Counts exact matches only, so a command must equal the text openCommand builds in full.
    int count(const QString &command) const { return int(commands->count(command)); }
    QString openCommand(const QString &relative) const
    {
        // e.g. relative "/ResourceFiles/correct.mp3" gives open
        // "<appFolder>/ResourceFiles/correct.mp3" alias MP3Player, with the path in double quotes.
        return QStringLiteral("open \"%1%2\" alias MP3Player").arg(fixture.appFolder(), relative);
    }

    Fixture fixture;
    std::shared_ptr<QStringList> commands = std::make_shared<QStringList>();
    std::unique_ptr<Screens> screens;
};

// One family holding the given recordings, chosen, every Dolch grade off.
std::function<void(const Fixture &)> oneFamily(const QStringList &recordings)
{
    // recordings is captured by value so the returned function still works after the caller's list
    // is gone, as when a test calls it from inside its own prepare lambda.
    return [recordings](const Fixture &fixture) {
        fixture.addRecordings(QStringLiteral("at family"), recordings);
        fixture.writeFamilies("at family\r\n");
        fixture.writeSaved("at family\r\n");
        fixture.writeDolch("OFF\r\nOFF\r\nOFF\r\nOFF\r\nOFF\r\n");
    };
}

QPoint centre(const QWidget *element)
{
    // Events go to the top-level window, so widget centres are mapped into that window's
    // coordinates.
    return element->mapTo(element->window(), element->rect().center());
}

// Presses a tile, moves the pointer to the target in small steps, as a hand does, and
// releases it there, all through the window so that Qt's mouse grab routes the events.
void drag(Zorbel *zorbel, int tile, QPoint target)
{
    QWindow *window = zorbel->windowHandle();
    const QPoint start = centre(zorbel->imgLetter[tile]);
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    constexpr int Steps = 20;
    // Each step moves a twentieth of the way: from (100,500) to (300,300), step 10 gives (100,500)
    // + (200,-200)*10/20 = (200,400).
    for (int step = 1; step <= Steps; ++step)
        QTest::mouseMove(window, start + (target - start) * step / Steps);
    QTest::mouseRelease(window, Qt::LeftButton, {}, target);
}

void dropOnSlot(Zorbel *zorbel, int tile, int slot)
{
    drag(zorbel, tile, centre(zorbel->lblWordLetter[slot]));
}

int tileOf(char letter)
{
    // Tiles are in alphabet order, so the tile index is the letter's offset from 'a', e.g. 'c'
    // gives 2 and 't' gives 19.
    return letter - 'a';
}

} // namespace

class ZorbelTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundShouldRunFromTheSpokenWordToTheStarPanel()
    {
        Session session(oneFamily({QStringLiteral("cat.mp3")}));
        Zorbel *zorbel = session.play();

        QCOMPARE(zorbel->windowTitle(), QStringLiteral("Vantix Zorbel"));
        QCOMPARE(zorbel->size(), QSize(975, 659));
        QVERIFY(!session.screens->isVisible(ScreenId::Welcome));
        // The family holds only cat.mp3, so it is the word: the answer is the file name without
        // ".mp3", and its length 3 sets the slot count.
        QCOMPARE(zorbel->ListOfMP3, QStringList{QStringLiteral("cat.mp3")});
        QCOMPARE(zorbel->FileChosenLBL, QStringLiteral("cat.mp3"));
        QCOMPARE(zorbel->CorrectAnsLBL, QStringLiteral("cat"));
        QCOMPARE(zorbel->CharNumberLBL, QStringLiteral("3"));
        // PlayerAnswer keeps one character per slot, a space while the slot is empty.
        QCOMPARE(zorbel->PlayerAnswer, QStringLiteral("   "));
        QCOMPARE(zorbel->SelectedSlot, -1);
        // HintList holds the hint positions as 1-based strings.
        QCOMPARE(zorbel->HintList, (QStringList{"1", "2", "3"}));
        QCOMPARE(zorbel->LetterLBL[2], QStringLiteral("t"));
        QCOMPARE(zorbel->LetterLBL[3], QString());
        QCOMPARE(zorbel->SlotHitLeft, 60.0f);
        QCOMPARE(zorbel->SlotHitBottom, 1455.0f);
        QCOMPARE(zorbel->TimeLBL, QStringLiteral("0"));
        QVERIFY(!zorbel->CorrectTimer->isActive());

        // Slots, hint row and tiles where the layout puts them.
        QCOMPARE(zorbel->lblWordLetter.size(), 3);
        // Slots sit 1560 twips apart and hint positions 1080 apart; the slot twips are also
        // checked against pixel geometry through Twips::toPixels, with slots at top 5160.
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
        // Tiles fill two rows of 13: tile 12 ends the first row, tile 13 starts the second at the
        // left edge 74 pixels lower, and tile 25 ends it.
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
        // The first commands must be exactly close, open, seek and play, in that order, with
        // Pathway2 holding the absolute path that is opened.
        QCOMPARE(zorbel->Pathway2, session.fixture.appFolder() + recording);
        QCOMPARE(*session.commands,
                 (QStringList{"close MP3Player", session.openCommand(recording), "seek MP3Player to start",
                              "play MP3Player"}));

        const QString correct = session.openCommand(QStringLiteral("/ResourceFiles/correct.mp3"));
        const QString applause = session.openCommand(QStringLiteral("/ResourceFiles/applause.mp3"));

        // Dropping c on slot 0 fills it, shows its check mark at the slot's left and sends the
        // tile back home: column 2 of the first row, 60 + 2*930 = 1920 twips.
        dropOnSlot(zorbel, tileOf('c'), 0);
        QCOMPARE(zorbel->lblWordLetter[0]->text(), QStringLiteral("c"));
        QCOMPARE(zorbel->PlayerAnswer, QStringLiteral("c  "));
        QVERIFY(!zorbel->CheckMarkIMG[0]->isHidden());
        QCOMPARE(TwipsPlace::left(zorbel->CheckMarkIMG[0]), 3960.0f);
        QCOMPARE(session.count(correct), 1);
        QCOMPARE(TwipsPlace::left(zorbel->imgLetter[tileOf('c')]), 60.0f + 2 * 930);

        // A wrong letter still goes into the answer but gets no check mark.
        dropOnSlot(zorbel, tileOf('x'), 1);
        QCOMPARE(zorbel->PlayerAnswer, QStringLiteral("cx "));
        QVERIFY(!zorbel->CheckMarkIMG[0]->isHidden());
        QVERIFY(zorbel->CheckMarkIMG[1]->isHidden());
        // The correct sound is opened once per slot holding its right letter after each drop: 1
        // after c, 1 more after x since only c is right, 2 after a and 3 after t, giving the 7
        // checked below.
        QCOMPARE(session.count(correct), 2);
        QVERIFY(zorbel->imgStar->isHidden());
        QVERIFY(!zorbel->CorrectTimer->isActive());

        dropOnSlot(zorbel, tileOf('a'), 1);
        dropOnSlot(zorbel, tileOf('t'), 2);
        QCOMPARE(zorbel->PlayerAnswer, QStringLiteral("cat"));
        // The word is complete, so the star flag shows and CorrectTimer is armed, but no applause
        // has played yet.
        QVERIFY(!zorbel->imgStar->isHidden());
        QVERIFY(zorbel->CorrectTimer->isActive());
        QCOMPARE(session.count(correct), 2 + 2 + 3);
        // The star flag is up, but the panel comes into view only at the timer's tick.
        QCOMPARE(TwipsPlace::left(zorbel->imgStar), 16560.0f);
        QCOMPARE(session.count(applause), 0);

        // QTRY waits for the tick of the 20 ms round-end timer, which moves the star panel to
        // 2040, 2160 twips and plays applause once.
        QTRY_COMPARE(TwipsPlace::left(zorbel->imgStar), 2040.0f);
        QCOMPARE(TwipsPlace::top(zorbel->imgStar), 2160.0f);
        QVERIFY(zorbel->imgStar->isVisible());
        QVERIFY(zorbel->PlayAgainButton->isVisible());
        QCOMPARE(session.count(applause), 1);
        QVERIFY(!zorbel->CorrectTimer->isActive());
        QCOMPARE(zorbel->TimeLBL, QStringLiteral("0"));
        // Three more intervals pass with no second applause, so the timer stays stopped after the
        // win.
        QTest::qWait(60);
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
        // Expected positions come from PlacementTable for length n, while slot tops stay at 5160
        // twips.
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
        // Positions past the word up to HintPositions stay hidden and hold no letter.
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
        // Completing the word arms the 400 ms timer set in this Session.
        QVERIFY(zorbel->CorrectTimer->isActive());

        // A wrong drop in the wait clears the flag but not the timer: the win still comes.
        dropOnSlot(zorbel, tileOf('x'), 2);
        QVERIFY(zorbel->imgStar->isHidden());
        QVERIFY(zorbel->CorrectTimer->isActive());
        QTRY_COMPARE(session.count(applause), 1);
        // The win still puts the star panel at 2040 twips, although the wrong drop had hidden the
        // flag.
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
        // The wrong drop also stops the pending timer and hides Play again.
        QVERIFY(!zorbel->CorrectTimer->isActive());
        dropOnSlot(zorbel, tileOf('t'), 2);
        QVERIFY(zorbel->imgStar->isVisible());
        QCOMPARE(TwipsPlace::left(zorbel->imgStar), 2040.0f);
        QVERIFY(zorbel->CorrectTimer->isActive());
    }

    void pointerShouldBeTheHandOnlyWhileATileIsHeld()
    {
        Session session(oneFamily({QStringLiteral("cat.mp3")}));
        Zorbel *zorbel = session.play();
        QWindow *window = zorbel->windowHandle();
        // The custom pointer is loaded at start; MousePointer reads 0 with the arrow cursor and 99
        // while a tile is held, when the widget takes MouseIcon's shape.
        QVERIFY(zorbel->MouseIcon.has_value());
        QCOMPARE(zorbel->MousePointer, 0);
        QCOMPARE(zorbel->cursor().shape(), Qt::ArrowCursor);

        QTest::mousePress(window, Qt::LeftButton, {}, centre(zorbel->imgLetter[0]));
        QCOMPARE(zorbel->MousePointer, 99);
        QCOMPARE(zorbel->cursor().shape(), zorbel->MouseIcon->shape());
        QTest::mouseRelease(window, Qt::LeftButton, {}, centre(zorbel->imgLetter[0]));
        QCOMPARE(zorbel->MousePointer, 0);
        QCOMPARE(zorbel->cursor().shape(), Qt::ArrowCursor);
        // A press and release without a move changes nothing.
        QCOMPARE(zorbel->PlayerAnswer, QStringLiteral("   "));
        QCOMPARE(TwipsPlace::left(zorbel->imgLetter[0]), 60.0f);
    }

    void dragShouldReachThePressedTileOutsideTheWindowAndKeepTheLastSlot()
    {
        Session session(oneFamily({QStringLiteral("cat.mp3")}));
        Zorbel *zorbel = session.play();
        QWindow *window = zorbel->windowHandle();
        TileElement *tile = zorbel->imgLetter[tileOf('t')];
        const QPoint start = centre(tile);
        const QPoint slot2 = centre(zorbel->lblWordLetter[2]);
        const QPoint outside(-40, 700);

        QTest::mousePress(window, Qt::LeftButton, {}, start);
        // On press the tile is moved after the slots in its parent's child list, so it paints over
        // slot 2 while dragged.
        QVERIFY(tile->parentWidget()->children().indexOf(tile)
                > tile->parentWidget()->children().indexOf(zorbel->lblWordLetter[2]));
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, start + (slot2 - start) * step / 20);
        // The slot under the pointer becomes SelectedSlot and takes the palette's Highlight colour
        // as its Window colour; the other slots keep the screen's Window colour.
        QCOMPARE(zorbel->SelectedSlot, 2);
        const QColor highlight = zorbel->palette().color(QPalette::Highlight);
        QCOMPARE(zorbel->lblWordLetter[2]->palette().color(QPalette::Window), highlight);
        QCOMPARE(zorbel->lblWordLetter[0]->palette().color(QPalette::Window),
                 zorbel->palette().color(QPalette::Window));

        // Away from every slot and out of the window: the tile still follows.
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, slot2 + (outside - slot2) * step / 20);
        // The mouse grab keeps moves coming after the pointer leaves the window, so the tile goes
        // to a negative left.
        QVERIFY(TwipsPlace::left(tile) < 0);
        // Away from every slot SelectedSlot still keeps slot 2 while its highlight is cleared, and
        // the release outside the window drops t there.
        QCOMPARE(zorbel->SelectedSlot, 2);
        QCOMPARE(zorbel->lblWordLetter[2]->palette().color(QPalette::Window),
                 zorbel->palette().color(QPalette::Window));
        QTest::mouseRelease(window, Qt::LeftButton, {}, outside);

        QCOMPARE(zorbel->lblWordLetter[2]->text(), QStringLiteral("t"));
        QCOMPARE(zorbel->PlayerAnswer, QStringLiteral("  t"));
        QCOMPARE(zorbel->SelectedSlot, -1);
        // t is tile 19, column 6 of the second row: left 60 + 6*930 = 5640 and top 7440 + 1110 =
        // 8550 twips.
        QCOMPARE(TwipsPlace::left(tile), 60.0f + 6 * 930);
        QCOMPARE(TwipsPlace::top(tile), 7440.0f + 1110);
    }

    void touchShouldDragATileLikeTheMouse()
    {
        Session session(oneFamily({QStringLiteral("cat.mp3")}));
        Zorbel *zorbel = session.play();
        QPointingDevice *screenTouch = QTest::createTouchDevice();
        const QPoint start = centre(zorbel->imgLetter[tileOf('a')]);
        const QPoint target = centre(zorbel->lblWordLetter[1]);
        // A touch drag from a's tile to slot 1 must fill that slot and show its check mark, as a
        // mouse drag does.
        QTest::touchEvent(zorbel->windowHandle(), screenTouch).press(0, start);
        for (int step = 1; step <= 20; ++step)
            QTest::touchEvent(zorbel->windowHandle(), screenTouch).move(0, start + (target - start) * step / 20);
        QTest::touchEvent(zorbel->windowHandle(), screenTouch).release(0, target);
        QCOMPARE(zorbel->PlayerAnswer, QStringLiteral(" a "));
        QVERIFY(!zorbel->CheckMarkIMG[1]->isHidden());
    }

    void hintsShouldUncoverEachPositionOnceAndThenHideTheButton()
    {
        // Seed 42 fixes which positions the hint button picks.
        Session session(oneFamily({QStringLiteral("cat.mp3")}), 42);
        Zorbel *zorbel = session.play();

        // A click on the question mark at position 1 shows its letter and leaves the list.
        QTest::mouseClick(zorbel->HintLBL[1], Qt::LeftButton);
        QCOMPARE(zorbel->HintLBL[1]->text(), QStringLiteral("a"));
        // HintList still holds three positions after the click on a hint label.
        QCOMPARE(zorbel->HintList.size(), 3);

        QSet<QString> picks;
        for (int click = 1; click <= 3; ++click) {
            QVERIFY(zorbel->HintButton->isVisible());
            // Each click picks a position not picked before, shows it in HinkPickLBL and removes
            // it from HintList, so after three clicks the list is empty and the button hides.
            QTest::mouseClick(zorbel->HintButton, Qt::LeftButton);
            QVERIFY(!picks.contains(zorbel->HinkPickLBL));
            picks.insert(zorbel->HinkPickLBL);
            QCOMPARE(zorbel->HintList.size(), 3 - click);
        }
        QCOMPARE(picks, (QSet<QString>{"1", "2", "3"}));
        QVERIFY(!zorbel->HintButton->isVisible());
        // The revealed letters show in their hint labels.
        QCOMPARE(zorbel->HintLBL[0]->text(), QStringLiteral("c"));
        QCOMPARE(zorbel->HintLBL[2]->text(), QStringLiteral("t"));
        // Hints never fill a slot.
        QCOMPARE(zorbel->PlayerAnswer, QStringLiteral("   "));
        for (const PictureElement *check : zorbel->CheckMarkIMG)
            QVERIFY(check->isHidden());
    }

    void playAgainShouldOpenAFreshScreen()
    {
        Session session(oneFamily({QStringLiteral("cat.mp3")}));
        // The QPointer becomes null once the first screen is destroyed, which QTRY_VERIFY waits
        // for below.
        QPointer<Zorbel> first = session.play();
        for (char letter : {'c', 'a', 't'})
            dropOnSlot(first, tileOf(letter), letter == 'c' ? 0 : letter == 'a' ? 1 : 2);
        QTRY_COMPARE(TwipsPlace::left(first->imgStar), 2040.0f);
        QTest::mouseClick(first->PlayAgainButton, Qt::LeftButton);

        QTRY_VERIFY(first.isNull());
        // The Zorbel fetched now is a new screen with the same word and every round state back at
        // its start: empty answer, star parked at 16560 twips, timer off, no check marks and hints
        // showing "?".
        auto *next = session.screens->get<Zorbel>(ScreenId::Zorbel);
        QVERIFY(session.screens->isVisible(ScreenId::Zorbel));
        QCOMPARE(next->CorrectAnsLBL, QStringLiteral("cat"));
        QCOMPARE(next->PlayerAnswer, QStringLiteral("   "));
        QVERIFY(next->imgStar->isHidden());
        QCOMPARE(TwipsPlace::left(next->imgStar), 16560.0f);
        QCOMPARE(next->TimeLBL, QStringLiteral("0"));
        QVERIFY(!next->CorrectTimer->isActive());
        for (const PictureElement *check : next->CheckMarkIMG)
            QVERIFY(check->isHidden());
        QCOMPARE(next->HintLBL[0]->text(), QStringLiteral("?"));
    }

    void playWordAgainShouldReplayTheRecordingOnly()
    {
        Session session(oneFamily({QStringLiteral("cat.mp3")}));
        Zorbel *zorbel = session.play();
        dropOnSlot(zorbel, tileOf('c'), 0);
        // Clearing the log leaves only what the replay sends.
        session.commands->clear();
        QTest::mouseClick(zorbel->PlayWordAgainButton, Qt::LeftButton);
        // The replay opens the recording once and leaves the answer and the check mark as they
        // were.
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
        // With the recording missing, Pathway2 holds "Label1", that text goes into the open
        // command, and the word stays playable.
        QCOMPARE(zorbel->Pathway2, QStringLiteral("Label1"));
        QCOMPARE(zorbel->lblWordLetter.size(), 3);
        QCOMPARE(session.count(QStringLiteral("open \"Label1\" alias MP3Player")), 1);
        dropOnSlot(zorbel, tileOf('c'), 0);
        QVERIFY(!zorbel->CheckMarkIMG[0]->isHidden());
    }

    void poolWithoutAFinishableWordShouldOpenTheEmptyPanel_data()
    {
        QTest::addColumn<QStringList>("recordings");
        QTest::newRow("empty-pool") << QStringList();
        QTest::newRow("only-unfinishable") << QStringList{"Cat.mp3", "a.b.mp3", "I.mp3", "beautiful.mp3"};
    }
    void poolWithoutAFinishableWordShouldOpenTheEmptyPanel()
    {
        QFETCH(QStringList, recordings);
        Session session([&](const Fixture &fixture) {
            oneFamily(recordings)(fixture);
            // The folder is made even when no recording is listed, so the empty-pool row still has
            // a family folder, with no files in it.
            fixture.makeFolder(QStringLiteral("ResourceFiles/MP3Files/at family"));
        });
        // The saved choice is read before play so the screen can be shown not to rewrite it.
        const QByteArray savedBefore = session.fixture.saved();
        Zorbel *zorbel = session.play();

        // No file yields a word the game can finish, so the screen shows the empty panel at 2040,
        // 2160 twips. It keeps one hidden tile and one hidden slot, hides the hints and the hint
        // button, and sends no media command, while ListOfMP3 still lists every file.
        QVERIFY(zorbel->hasNoWord());
        QCOMPARE(zorbel->ListOfMP3.size(), recordings.size());
        QVERIFY(zorbel->EmptyPoolPanel->isVisible());
        QCOMPARE(TwipsPlace::left(zorbel->EmptyPoolPanel), 2040.0f);
        QCOMPARE(TwipsPlace::top(zorbel->EmptyPoolPanel), 2160.0f);
        QCOMPARE(zorbel->EmptyPoolPanel->pictureName(), QStringLiteral("empty_pool_panel"));
        QCOMPARE(zorbel->imgLetter.size(), 1);
        QVERIFY(!zorbel->imgLetter[0]->isVisible());
        QCOMPARE(zorbel->lblWordLetter.size(), 1);
        QVERIFY(!zorbel->lblWordLetter[0]->isVisible());
        for (int i = 0; i < Zorbel::HintPositions; ++i)
            QVERIFY(!zorbel->HintLBL[i]->isVisible());
        QVERIFY(!zorbel->HintButton->isVisible());
        QVERIFY(zorbel->ExitButton->isVisible());
        QVERIFY(session.commands->isEmpty());
        QCOMPARE(session.fixture.saved(), savedBefore);

        // Exit unloads the screen and shows Welcome, still without any sound.
        QTest::mouseClick(zorbel->ExitButton, Qt::LeftButton);
        QVERIFY(!session.screens->isLoaded(ScreenId::Zorbel));
        QVERIFY(session.screens->isVisible(ScreenId::Welcome));
        QVERIFY(session.commands->isEmpty());
    }

    void choiceShouldSkipWordsThatCannotBeFinished()
    {
        const QStringList recordings{"Cat.mp3", "a.b.mp3", "pig.mp3", "beautiful.mp3", "x1.mp3"};
        // Across four seeds the choice always lands on pig, the only finishable file, while
        // ListOfMP3 keeps all five; sorting both lists compares them regardless of order.
        for (quint32 seed : {1u, 2u, 3u, 99u}) {
            Session session(oneFamily(recordings), seed);
            Zorbel *zorbel = session.play();
            QCOMPARE(zorbel->CorrectAnsLBL, QStringLiteral("pig"));
            QStringList pool = zorbel->ListOfMP3;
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
        Session session(oneFamily({QStringLiteral("cat.mp3")}));
        Zorbel *zorbel = session.play();
        // Closing the window through its close box does what Exit does: Zorbel is unloaded and
        // Welcome shown, while MainMenu stays loaded.
        zorbel->close();
        QVERIFY(!session.screens->isLoaded(ScreenId::Zorbel));
        QVERIFY(session.screens->isVisible(ScreenId::Welcome));
        QVERIFY(session.screens->isLoaded(ScreenId::MainMenu));

        // play() works again after the close, since the Zorbel screen is loaded anew.
        zorbel = session.play();
        QTest::mouseClick(zorbel->ExitButton, Qt::LeftButton);
        QVERIFY(!session.screens->isLoaded(ScreenId::Zorbel));
        QVERIFY(session.screens->isVisible(ScreenId::Welcome));
    }
};

// Creates a full application object, which the widgets need.
QTEST_MAIN(ZorbelTest)
#include "tst_zorbel.moc"
