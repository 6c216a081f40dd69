/*
 * Tests the two ways a letter reaches a slot without the game screen: a DragTracker driven by
 * mouse-down, move and mouse-up calls on a tile, and a SlotCursor driven by letter, arrow and
 * Backspace calls. Every test plays "cat.mp3" on a round from countingRound, a word of three
 * slots. RoundLog records the lines the round writes, so the effects of the two ways can be
 * compared. tileOf finds a letter's tile. moveTestPointTo steers the drag so its test point lands
 * on a target, and it returns which slots are lit.
 */
#include "RoundTesting.h"
#include "SlotCursor.h"

#include <QTest>

using namespace RoundTesting;

// The ways a letter reaches a slot without the screen: the drag and the slot cursor that
// keys, taps and screen readers use.
class GameInputTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row lists the slots the test point visits in turn and the slot the release must fill,
    // where -1 means none.
    void dragShouldPlaceInTheLastSlotEntered_data()
    {
        QTest::addColumn<QList<int>>("path");
        QTest::addColumn<int>("placed");
        // The slots the test point passes over, -1 for a point away from every slot.
        QTest::newRow("released-over-a-slot") << QList<int>{-1, 2} << 2;
        // Leaving a slot does not clear it, so a release away from every slot still fills the last
        // slot entered.
        QTest::newRow("left-the-slot-before-release") << QList<int>{2, -1} << 2;
        QTest::newRow("over-one-then-another") << QList<int>{1, -1, 0} << 0;
        QTest::newRow("never-over-a-slot") << QList<int>{-1, -1} << -1;
        // A press and release with no move between them places nothing.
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
            // The point 200, 200 lies away from every slot.
            const QPointF target = slot >= 0 ? centreOf(round->slotPlace(slot)) : QPointF(200, 200);
            const std::optional<QList<bool>> lit = moveTestPointTo(drag, tile, target.x(), target.y());
            QVERIFY(lit.has_value());
            // Only the slot under the test point may be lit; every other slot stays dark.
            QList<bool> expected(round->slotCount(), false);
            if (slot >= 0)
                expected[slot] = true;
            QCOMPARE(*lit, expected);
            // The tile went with the pointer.
            QVERIFY(drag.tilePlace(tile) != home);
        }
        const ZorbelRound::SlotChange change = drag.imgLetter_MouseUp(tile);

        QCOMPARE(change.slot, placed);
        // The expected answer is three spaces, with 't' at the slot that was filled.
        QString answer(3, QLatin1Char(' '));
        if (placed >= 0)
            answer[placed] = QLatin1Char('t');
        QCOMPARE(round->PlayerAnswer(), answer);
        // A placement writes one log line, and a drop that fills nothing writes none.
        QCOMPARE(log.lines.size(), placed >= 0 ? 1 : 0);
        // After the release, whatever happened, the tile is back home, the pointer is back to
        // default and no slot is selected.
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
        // The test point is the new tile place plus the pointer offset, so a pointer p from a tile
        // at left L, grabbed at 300, puts the point at L + 2p - 300. Solving for a point at 3960 +
        // 60 gives this expression, and y is chosen the same way, 700 twips below the slot's top.
        drag.imgLetter_MouseMove(0, (3960 + 60 - drag.tilePlace(0).left + 300) / 2,
                                 (y - drag.tilePlace(0).top + 450) / 2);
        QCOMPARE(drag.SelectedSlot(), -1);
        // One twip further right, at 4021, the point is inside the zone and slot 0 is selected.
        drag.imgLetter_MouseMove(0, (3960 + 61 - drag.tilePlace(0).left + 300) / 2,
                                 (y - drag.tilePlace(0).top + 450) / 2);
        QCOMPARE(drag.SelectedSlot(), 0);
        // The change carries the tile's letter; tile 0 is a.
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
        // c fills slot 0 and x fills slot 1. The < moves back to slot 1, a overwrites the x, and
        // the selection moves on to 2.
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
        // After cat nothing is selected. The first < selects slot 2, the second selects slot 1,
        // and # empties slot 1 to give "c t". The > selects slot 2, where x overwrites t, and the
        // selection clears after the last slot. With nothing selected, a goes to the first empty
        // slot, 1, and the selection moves on to 2.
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
        // Each key character maps to one call: < moves left, > moves right, # is Backspace, and
        // anything else is typed as a letter.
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

    // Makes the same four placements on two rounds, one by drag and one by typing, including a
    // wrong x at slot 1 that is then replaced by a. The two logs must match line for line, and the
    // typed round must end on "cat" with its round end armed.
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
            // Selecting the slot first makes each typed letter land in the slot the drop just
            // filled.
            typing.select(slot);
            typing.typeLetter(QLatin1Char(letter));
        }
        QCOMPARE(typedLog.lines, droppedLog.lines);
        QCOMPARE(typed->PlayerAnswer(), QStringLiteral("cat"));
        QVERIFY(typed->roundEndArmed());
    }
};

QTEST_APPLESS_MAIN(GameInputTest)
#include "tst_game_input.moc"
