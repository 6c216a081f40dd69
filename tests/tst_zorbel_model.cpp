#include "DragTracker.h"
#include "SlotCursor.h"
#include "ZorbelRound.h"

#include <QSet>
#include <QTest>

#include <memory>
#include <utility>

namespace {

// A round whose reseeds count up from the first seed.
std::unique_ptr<ZorbelRound> countingRound(quint32 firstSeed = 1)
{
    auto seed = std::make_shared<quint32>(firstSeed);
    return std::make_unique<ZorbelRound>([seed] { return (*seed)++; });
}

// Everything a round reports, in order, as one line each.
struct RoundLog
{
    explicit RoundLog(ZorbelRound &round)
    {
        QObject::connect(&round, &ZorbelRound::slotChanged, [this](const ZorbelRound::SlotChange &change) {
            lines.append(QStringLiteral("slot %1 '%2' chimes %3 star %4")
                             .arg(change.slot)
                             .arg(change.caption)
                             .arg(change.chimes)
                             .arg(change.star));
        });
        QObject::connect(&round, &ZorbelRound::roundEndStarted, [this] { lines.append(QStringLiteral("wait")); });
        QObject::connect(&round, &ZorbelRound::hintChanged, [this](const ZorbelRound::HintChange &change) {
            lines.append(QStringLiteral("hint %1 button %2").arg(change.position).arg(change.buttonShown));
        });
        QObject::connect(&round, &ZorbelRound::wordWon, [this] { lines.append(QStringLiteral("won")); });
    }
    QStringList take() { return std::exchange(lines, {}); }
    QStringList lines;
};

constexpr int tileOf(char letter)
{
    return letter - 'a';
}

// The tile is held at this point (twips, relative to the tile).
constexpr float GrabX = 480;
constexpr float GrabY = 570;

// Moves the held tile so that the tested point lands on (px, py). The tile moves by the
// pointer's offset from the grab point, and the point tested is the tile's new place plus
// the pointer's position, so the pointer goes halfway.
std::optional<QList<bool>> moveTestPointTo(DragTracker &drag, int tile, float px, float py)
{
    const TwipsRect from = drag.tilePlace(tile);
    return drag.imgLetter_MouseMove(tile, (px - from.left + GrabX) / 2, (py - from.top + GrabY) / 2);
}

QPointF centreOf(const TwipsRect &place)
{
    return {place.left + place.width / 2, place.top + place.height / 2};
}

} // namespace

class ZorbelModelTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startShouldLayOutTheWordAndItsHints_data()
    {
        QTest::addColumn<QStringList>("pool");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QList<float>>("slotLefts");
        QTest::addColumn<QList<float>>("hintLefts");
        QTest::newRow("one-letter") << QStringList{"a.mp3"} << "a" << QList<float>{5640} << QList<float>{5640};
        // Only "cat" can be spelled with the tiles.
        QTest::newRow("three-letters") << QStringList{"Cat.mp3", "cat.mp3"} << "cat" << QList<float>{3960, 5520, 7080}
                                       << QList<float>{4680, 5760, 6840};
        // The uneven eight-slot row: only its ends are checked here.
        QTest::newRow("eight-letters") << QStringList{"absolute.mp3"} << "absolute" << QList<float>{120, 10850}
                                       << QList<float>{1920, 9480};
    }
    void startShouldLayOutTheWordAndItsHints()
    {
        QFETCH(QStringList, pool);
        QFETCH(QString, word);
        QFETCH(QList<float>, slotLefts);
        QFETCH(QList<float>, hintLefts);
        auto round = countingRound();
        QVERIFY(round->startWord(pool));
        const int n = int(word.size());
        QCOMPARE(round->CorrectAnsLBL(), word);
        QCOMPARE(round->FileChosenLBL(), word + QStringLiteral(".mp3"));
        QCOMPARE(round->slotCount(), n);
        QCOMPARE(round->PlayerAnswer(), QString(n, QLatin1Char(' ')));
        QCOMPARE(round->hintsInView(), n);
        QVERIFY(round->hintButtonShown());
        QList<int> positions;
        for (int i = 0; i < n; ++i) {
            QCOMPARE(round->slotCaption(i), QStringLiteral(" "));
            QCOMPARE(round->slotPlace(i).top, 5160.0f);
            QCOMPARE(round->hintPlace(i).top, 2760.0f);
            QCOMPARE(round->hintCaption(i), QStringLiteral("?"));
            QCOMPARE(round->LetterLBL(i), QString(word.at(i)));
            positions.append(i + 1);
        }
        QCOMPARE(round->LetterLBL(n), QString());
        QCOMPARE(round->HintList(), positions);
        QCOMPARE(round->slotPlace(0).left, slotLefts.first());
        QCOMPARE(round->slotPlace(n - 1).left, slotLefts.last());
        QCOMPARE(round->hintPlace(0).left, hintLefts.first());
        QCOMPARE(round->hintPlace(n - 1).left, hintLefts.last());
        if (slotLefts.size() == n) {
            for (int i = 0; i < n; ++i) {
                QCOMPARE(round->slotPlace(i).left, slotLefts[i]);
                QCOMPARE(round->hintPlace(i).left, hintLefts[i]);
            }
        }
        QVERIFY(!round->starFlag());
        QVERIFY(!round->roundEndArmed());
        for (int i = 0; i < ZorbelRound::MaxLetters; ++i)
            QVERIFY(!round->checkMarkShown(i));
    }

    void tilesShouldStandInTwoRowsOfThirteen()
    {
        // 930 twips apart: the tile less the 2 pixels neighbours overlap.
        QCOMPARE(ZorbelRound::tilePlace(0), (TwipsRect{60, 7440, 960, 1140}));
        QCOMPARE(ZorbelRound::tilePlace(12).left, 60.0f + 12 * 930);
        QCOMPARE(ZorbelRound::tilePlace(13), (TwipsRect{60, 7440 + 1110, 960, 1140}));
        QCOMPARE(ZorbelRound::tilePlace(25), (TwipsRect{60 + 12 * 930, 7440 + 1110, 960, 1140}));
    }

    void poolWithoutAFinishableWordShouldLayOutNothing_data()
    {
        QTest::addColumn<QStringList>("pool");
        QTest::newRow("empty") << QStringList();
        QTest::newRow("nothing-spellable") << QStringList{"Cat.mp3", "a.b.mp3", "elephants.mp3", ".mp3"};
    }
    void poolWithoutAFinishableWordShouldLayOutNothing()
    {
        QFETCH(QStringList, pool);
        auto round = countingRound();
        RoundLog log(*round);
        QVERIFY(!round->startWord(pool));
        QVERIFY(!round->hasWord());
        QCOMPARE(round->ListOfMP3(), pool);
        QCOMPARE(round->slotCount(), 1);
        QVERIFY(round->PlayerAnswer().isEmpty());
        QVERIFY(round->HintList().isEmpty());
        // Nothing to place a letter in.
        QCOMPARE(round->placeLetter(0, u'c').slot, -1);
        QVERIFY(log.lines.isEmpty());
    }

    // A whole word through the round's own steps: no window, no pointer, no coordinates.
    void wholeWordShouldBePlayedThroughTheRoundAlone()
    {
        auto round = countingRound();
        QVERIFY(round->startWord({QStringLiteral("cat.mp3")}));
        RoundLog log(*round);

        ZorbelRound::SlotChange change = round->placeLetter(0, u'c');
        QCOMPARE(change.slot, 0);
        QCOMPARE(change.caption, QStringLiteral("c"));
        QVERIFY(change.right);
        QCOMPARE(change.checkMarks, (QList<bool>{true, false, false}));
        QCOMPARE(change.chimes, 1);
        QVERIFY(!change.star);
        QVERIFY(!change.roundEndArmed);
        QVERIFY(round->checkMarkShown(0));
        QCOMPARE(round->checkMarkLeft(0), 3960.0f);

        // A wrong letter: its slot gets no check mark, and the right one still sounds.
        change = round->placeLetter(1, u'x');
        QVERIFY(!change.right);
        QCOMPARE(change.checkMarks, (QList<bool>{true, false, false}));
        QCOMPARE(change.chimes, 1);
        QCOMPARE(round->PlayerAnswer(), QStringLiteral("cx "));

        QVERIFY(round->HintButton_Click().has_value());

        round->placeLetter(1, u'a');
        change = round->placeLetter(2, u't');
        QCOMPARE(change.chimes, 3);
        QVERIFY(change.star);
        QVERIFY(change.roundEndArmed);
        QVERIFY(round->starFlag());
        QVERIFY(round->roundEndArmed());
        // The star flag is up, but the panel comes into view only when the wait ends.
        QCOMPARE(round->starPlace(), ZorbelLayout::StarOutOfSight);

        QVERIFY(round->CorrectTimer_Timer());
        QCOMPARE(round->starPlace(), ZorbelLayout::StarInView);
        QVERIFY(!round->roundEndArmed());
        // Off, the timer's tick does nothing.
        QVERIFY(!round->CorrectTimer_Timer());

        const QString hint = QStringLiteral("hint %1 button 1").arg(round->HinkPickLBL() - 1);
        QCOMPARE(log.take(), (QStringList{"slot 0 'c' chimes 1 star 0", "slot 1 'x' chimes 1 star 0", hint,
                                          "slot 1 'a' chimes 2 star 0", "slot 2 't' chimes 3 star 1", "wait", "won"}));
    }

    void clearSlotShouldEmptyItSilentlyAndTakeTheStarAway()
    {
        auto round = countingRound();
        QVERIFY(round->startWord({QStringLiteral("cat.mp3")}));
        for (const auto &[slot, letter] : {std::pair{0, u'c'}, {1, u'a'}, {2, u't'}})
            round->placeLetter(slot, letter);
        QVERIFY(round->roundEndArmed());
        RoundLog log(*round);

        const ZorbelRound::SlotChange change = round->clearSlot(1);
        QCOMPARE(change.slot, 1);
        QCOMPARE(change.caption, QStringLiteral(" "));
        QVERIFY(!change.right);
        QCOMPARE(change.checkMarks, (QList<bool>{true, false, true}));
        QCOMPARE(change.chimes, 0);
        QVERIFY(!change.star);
        QVERIFY(!change.roundEndArmed);
        QCOMPARE(round->PlayerAnswer(), QStringLiteral("c t"));
        QCOMPARE(round->slotCaption(1), QStringLiteral(" "));
        QVERIFY(!round->checkMarkShown(1));
        // As a wrong drop in the wait, a clearing leaves the timer on: the win still comes.
        QVERIFY(round->roundEndArmed());
        QCOMPARE(log.take(), QStringList{"slot 1 ' ' chimes 0 star 0"});
        QVERIFY(round->CorrectTimer_Timer());
        QVERIFY(round->starFlag());
    }

    void stepsOutsideTheWordShouldChangeNothing_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QChar>("letter");
        QTest::newRow("slot-past-the-word") << 3 << QChar(u'a');
        QTest::newRow("negative-slot") << -1 << QChar(u'a');
        QTest::newRow("capital") << 0 << QChar(u'C');
        QTest::newRow("digit") << 0 << QChar(u'1');
        QTest::newRow("clear-past-the-word") << 3 << QChar();
    }
    void stepsOutsideTheWordShouldChangeNothing()
    {
        QFETCH(int, slot);
        QFETCH(QChar, letter);
        auto round = countingRound();
        QVERIFY(round->startWord({QStringLiteral("cat.mp3")}));
        round->placeLetter(0, u'c');
        RoundLog log(*round);
        const ZorbelRound::SlotChange change =
            letter.isNull() ? round->clearSlot(slot) : round->placeLetter(slot, letter);
        QCOMPARE(change.slot, -1);
        QCOMPARE(round->PlayerAnswer(), QStringLiteral("c  "));
        QVERIFY(round->checkMarkShown(0));
        QVERIFY(log.lines.isEmpty());
    }

    void everyReleaseThatLeavesTheWordRightShouldStartTheWaitAgain()
    {
        auto round = countingRound();
        QVERIFY(round->startWord({QStringLiteral("cat.mp3")}));
        RoundLog log(*round);
        // Before the word is right a release starts nothing.
        QVERIFY(!round->releaseWithoutPlacing().roundEndArmed);
        for (const auto &[slot, letter] : {std::pair{0, u'c'}, {1, u'a'}, {2, u't'}})
            round->placeLetter(slot, letter);
        QVERIFY(round->CorrectTimer_Timer());
        log.take();

        QVERIFY(round->releaseWithoutPlacing().roundEndArmed);
        QVERIFY(round->placeLetter(2, u't').roundEndArmed);
        QCOMPARE(log.take(), (QStringList{"wait", "slot 2 't' chimes 3 star 1", "wait"}));
        QVERIFY(round->CorrectTimer_Timer());

        // A wrong letter after the win takes the star away and starts nothing; the right
        // one brings it back where the win put it.
        QVERIFY(!round->placeLetter(2, u'x').roundEndArmed);
        QVERIFY(!round->starFlag());
        QVERIFY(!round->releaseWithoutPlacing().roundEndArmed);
        QVERIFY(round->placeLetter(2, u't').roundEndArmed);
        QVERIFY(round->starFlag());
        QCOMPARE(round->starPlace(), ZorbelLayout::StarInView);
    }

    void hintButtonShouldUncoverEachPositionOnceThenHide()
    {
        for (quint32 seed : {1u, 24u, 1000u}) {
            auto round = countingRound(seed);
            QVERIFY(round->startWord({QStringLiteral("ship.mp3")}));
            RoundLog log(*round);
            // A click on a question mark shows its letter and leaves the button's list alone.
            round->HintLBL_Click(1);
            QCOMPARE(round->hintCaption(1), QStringLiteral("h"));
            QCOMPARE(round->HintList().size(), 4);
            QCOMPARE(log.take(), QStringList{"hint 1 button 1"});

            QSet<int> uncovered;
            for (int click = 1; click <= 4; ++click) {
                QVERIFY(round->hintButtonShown());
                const std::optional<int> position = round->HintButton_Click();
                QVERIFY(position.has_value());
                QVERIFY2(!uncovered.contains(*position), qPrintable(QStringLiteral("seed %1").arg(seed)));
                uncovered.insert(*position);
                QCOMPARE(round->HinkPickLBL(), *position + 1);
                QCOMPARE(round->hintCaption(*position), QString(QStringLiteral("ship").at(*position)));
                QCOMPARE(log.take(), QStringList{QStringLiteral("hint %1 button %2").arg(*position).arg(click < 4)});
            }
            QVERIFY(!round->hintButtonShown());
            QVERIFY(round->HintList().isEmpty());
            QCOMPARE(round->hintCaption(4), QStringLiteral("?"));
            // Hints never fill a slot.
            QCOMPARE(round->PlayerAnswer(), QStringLiteral("    "));
            QVERIFY(!round->checkMarkShown(0));
        }
    }

    void dragShouldPlaceInTheLastSlotEntered_data()
    {
        QTest::addColumn<QList<int>>("path");
        QTest::addColumn<int>("placed");
        // The slots the test point passes over, -1 for a point away from every slot.
        QTest::newRow("released-over-a-slot") << QList<int>{-1, 2} << 2;
        QTest::newRow("left-the-slot-before-release") << QList<int>{2, -1} << 2;
        QTest::newRow("over-one-then-another") << QList<int>{1, -1, 0} << 0;
        QTest::newRow("never-over-a-slot") << QList<int>{-1, -1} << -1;
        QTest::newRow("no-move") << QList<int>() << -1;
    }
    void dragShouldPlaceInTheLastSlotEntered()
    {
        QFETCH(QList<int>, path);
        QFETCH(int, placed);
        auto round = countingRound();
        QVERIFY(round->startWord({QStringLiteral("cat.mp3")}));
        DragTracker drag(*round);
        RoundLog log(*round);
        const int tile = tileOf('t');
        const TwipsRect home = ZorbelRound::tilePlace(tile);

        // Moves before a press are ignored.
        QVERIFY(!drag.imgLetter_MouseMove(tile, 100, 100).has_value());
        drag.imgLetter_MouseDown(tile, GrabX, GrabY);
        QCOMPARE(drag.MousePointer(), DragTracker::PointerTileHeld);
        for (int slot : path) {
            const QPointF target = slot >= 0 ? centreOf(round->slotPlace(slot)) : QPointF(200, 200);
            const std::optional<QList<bool>> lit = moveTestPointTo(drag, tile, target.x(), target.y());
            QVERIFY(lit.has_value());
            QList<bool> expected(round->slotCount(), false);
            if (slot >= 0)
                expected[slot] = true;
            QCOMPARE(*lit, expected);
            // The tile went with the pointer.
            QVERIFY(drag.tilePlace(tile) != home);
        }
        const ZorbelRound::SlotChange change = drag.imgLetter_MouseUp(tile);

        QCOMPARE(change.slot, placed);
        QString answer(3, QLatin1Char(' '));
        if (placed >= 0)
            answer[placed] = QLatin1Char('t');
        QCOMPARE(round->PlayerAnswer(), answer);
        QCOMPARE(log.lines.size(), placed >= 0 ? 1 : 0);
        QCOMPARE(drag.tilePlace(tile), home);
        QCOMPARE(drag.MousePointer(), DragTracker::PointerDefault);
        QCOMPARE(drag.SelectedSlot(), -1);
    }

    void dragShouldKeepTheGrabPointUnderThePointerAndSkipZoneEdges()
    {
        auto round = countingRound();
        QVERIFY(round->startWord({QStringLiteral("cat.mp3")}));
        DragTracker drag(*round);
        // The drop zone keeps 4 pixels clear of the slot's edges.
        QCOMPARE(drag.hitZone().left, 60.0f);
        QCOMPARE(drag.hitZone().top, 60.0f);
        QCOMPARE(drag.hitZone().right, 1335.0f);
        QCOMPARE(drag.hitZone().bottom, 1455.0f);

        drag.imgLetter_MouseDown(0, 300, 450);
        // The pointer 600, 900 from the tile's place: the tile moves by 300, 450.
        QCOMPARE(drag.imgLetter_MouseMove(0, 600, 900), (QList<bool>{false, false, false}));
        QCOMPARE(drag.tilePlace(0).left, 360.0f);
        QCOMPARE(drag.tilePlace(0).top, 7890.0f);
        // A test point exactly on slot 0's zone edge (Left 3960 + 60) selects nothing.
        const float y = round->slotPlace(0).top + 700;
        drag.imgLetter_MouseMove(0, (3960 + 60 - drag.tilePlace(0).left + 300) / 2,
                                 (y - drag.tilePlace(0).top + 450) / 2);
        QCOMPARE(drag.SelectedSlot(), -1);
        drag.imgLetter_MouseMove(0, (3960 + 61 - drag.tilePlace(0).left + 300) / 2,
                                 (y - drag.tilePlace(0).top + 450) / 2);
        QCOMPARE(drag.SelectedSlot(), 0);
        QCOMPARE(drag.imgLetter_MouseUp(0).caption, QStringLiteral("a"));
    }

    // Keys as letters: a to z type, < and > move the selection, # is Backspace.
    void typingShouldFollowTheSelectedSlot_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("selected");
        QTest::newRow("letters-fill-in-order") << "cat"
                                               << "cat" << -1;
        QTest::newRow("nothing-past-the-last-slot") << "catx"
                                                    << "cat" << -1;
        QTest::newRow("left-then-overwrite") << "cx<a"
                                             << "ca " << 2;
        QTest::newRow("backspace-empties-a-filled-slot") << "ca<#"
                                                         << "c  " << 1;
        QTest::newRow("backspace-on-an-empty-slot-goes-back") << "ca#"
                                                              << "c  " << 1;
        QTest::newRow("backspace-after-the-last-slot") << "cat#"
                                                       << "ca " << 2;
        QTest::newRow("backspace-at-the-first-slot") << ">#"
                                                     << "   " << 0;
        QTest::newRow("first-empty-when-none-selected") << "cat<<#>xa"
                                                        << "cax" << 2;
        QTest::newRow("right-stops-at-the-last") << ">>>>"
                                                 << "   " << 2;
        QTest::newRow("left-from-none-selects-the-last") << "<"
                                                         << "   " << 2;
        QTest::newRow("left-stops-at-the-first") << "<<<<"
                                                 << "   " << 0;
    }
    void typingShouldFollowTheSelectedSlot()
    {
        QFETCH(QString, keys);
        QFETCH(QString, answer);
        QFETCH(int, selected);
        auto round = countingRound();
        QVERIFY(round->startWord({QStringLiteral("cat.mp3")}));
        SlotCursor typing(*round);
        for (QChar key : keys) {
            if (key == u'<')
                typing.moveLeft();
            else if (key == u'>')
                typing.moveRight();
            else if (key == u'#')
                typing.backspace();
            else
                typing.typeLetter(key);
        }
        QCOMPARE(round->PlayerAnswer(), answer);
        QCOMPARE(typing.selected(), selected);
    }

    void typedLetterShouldHaveTheEffectsOfADrop()
    {
        auto dropped = countingRound();
        auto typed = countingRound();
        QVERIFY(dropped->startWord({QStringLiteral("cat.mp3")}));
        QVERIFY(typed->startWord({QStringLiteral("cat.mp3")}));
        RoundLog droppedLog(*dropped);
        RoundLog typedLog(*typed);
        DragTracker drag(*dropped);
        SlotCursor typing(*typed);
        for (const auto &[slot, letter] : {std::pair{0, 'c'}, {1, 'x'}, {1, 'a'}, {2, 't'}}) {
            drag.imgLetter_MouseDown(tileOf(letter), GrabX, GrabY);
            const QPointF target = centreOf(dropped->slotPlace(slot));
            moveTestPointTo(drag, tileOf(letter), target.x(), target.y());
            drag.imgLetter_MouseUp(tileOf(letter));
            typing.select(slot);
            typing.typeLetter(QLatin1Char(letter));
        }
        QCOMPARE(typedLog.lines, droppedLog.lines);
        QCOMPARE(typed->PlayerAnswer(), QStringLiteral("cat"));
        QVERIFY(typed->roundEndArmed());
    }
};

QTEST_APPLESS_MAIN(ZorbelModelTest)
#include "tst_zorbel_model.moc"
