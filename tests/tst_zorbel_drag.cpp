/*
 * Qt Test cases that drive a Zorbel game screen, started by TestProgram for one word family
 * holding cat, through mouse, touch and click events on its window. Each test builds its own
 * session, so no state carries from one test to the next. They check the held-tile state through
 * drag(), the round's answer, where tiles end up and how slots and hints look. tilePlace values
 * are compared with each tile's widget geometry through Placement::pixels.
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

#include <memory>

class ZorbelDragTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pointerShouldBeTheHandOnlyWhileATileIsHeld()
    {
        TestProgram session(oneFamily({QStringLiteral("cat.mp3")}));
        Zorbel *zorbel = session.play();
        QWindow *window = zorbel->windowHandle();
        QVERIFY(zorbel->MouseIcon.has_value());
        QCOMPARE(zorbel->drag().MousePointer(), 0);
        QCOMPARE(zorbel->cursor().shape(), Qt::ArrowCursor);

        QTest::mousePress(window, Qt::LeftButton, {}, centre(zorbel->imgLetter[0]));
        // While a tile is held, MousePointer reads 99 and the screen's cursor takes MouseIcon's
        // shape. Both go back to 0 and the arrow on release.
        QCOMPARE(zorbel->drag().MousePointer(), 99);
        QCOMPARE(zorbel->cursor().shape(), zorbel->MouseIcon->shape());
        QTest::mouseRelease(window, Qt::LeftButton, {}, centre(zorbel->imgLetter[0]));
        QCOMPARE(zorbel->drag().MousePointer(), 0);
        QCOMPARE(zorbel->cursor().shape(), Qt::ArrowCursor);
        // A press and release without a move changes nothing.
        QCOMPARE(zorbel->round().PlayerAnswer(), QStringLiteral("   "));
        // Tile 0 keeps its starting left of 60, so a press without a move leaves the tile where it
        // was.
        QCOMPARE(zorbel->drag().tilePlace(0).left, 60.0f);
    }

    void dragShouldReachThePressedTileOutsideTheWindowAndKeepTheLastSlot()
    {
        TestProgram session(oneFamily({QStringLiteral("cat.mp3")}));
        Zorbel *zorbel = session.play();
        QWindow *window = zorbel->windowHandle();
        TileElement *tile = zorbel->imgLetter[tileOf('t')];
        const QPoint start = centre(tile);
        const QPoint slot2 = centre(zorbel->lblWordLetter[2]);
        const QPoint outside(-40, 700);

        QTest::mousePress(window, Qt::LeftButton, {}, start);
        // A later place in the parent's child list paints on top, so the pressed tile is raised
        // above slot 2 and stays visible while it passes over it.
        QVERIFY(tile->parentWidget()->children().indexOf(tile)
                > tile->parentWidget()->children().indexOf(zorbel->lblWordLetter[2]));
        // Twenty steps send a move event at each point between the two centres, so the drag passes
        // through each spot on the way.
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, start + (slot2 - start) * step / 20);
        QCOMPARE(zorbel->drag().SelectedSlot(), 2);
        const QColor highlight = zorbel->palette().color(QPalette::Highlight);
        // The slot under the tile takes the palette's Highlight as its Window colour; the other
        // slots keep Base.
        QCOMPARE(zorbel->lblWordLetter[2]->palette().color(QPalette::Window), highlight);
        QCOMPARE(zorbel->lblWordLetter[0]->palette().color(QPalette::Window), zorbel->palette().color(QPalette::Base));

        // Away from every slot and out of the window: the tile still follows.
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, slot2 + (outside - slot2) * step / 20);
        QVERIFY(zorbel->drag().tilePlace(tileOf('t')).left < 0);
        QVERIFY(tile->x() < 0);
        // Leaving every slot clears the highlight, but SelectedSlot keeps 2, so the release
        // outside the window still drops t on slot 2.
        QCOMPARE(zorbel->drag().SelectedSlot(), 2);
        QCOMPARE(zorbel->lblWordLetter[2]->palette().color(QPalette::Window), zorbel->palette().color(QPalette::Base));
        QTest::mouseRelease(window, Qt::LeftButton, {}, outside);

        QCOMPARE(zorbel->lblWordLetter[2]->text(), QStringLiteral("t"));
        // The answer holds one space for each empty slot, so three characters for cat.
        QCOMPARE(zorbel->round().PlayerAnswer(), QStringLiteral("  t"));
        QCOMPARE(zorbel->drag().SelectedSlot(), -1);
        // After the drop the tile sits at a grid spot 930 across and 1110 down per step from (60,
        // 7440), not where it was released.
        QCOMPARE(zorbel->drag().tilePlace(tileOf('t')).left, 60.0f + 6 * 930);
        QCOMPARE(zorbel->drag().tilePlace(tileOf('t')).top, 7440.0f + 1110);
        QCOMPARE(tile->geometry(), Placement::pixels(zorbel->drag().tilePlace(tileOf('t'))));
    }

    void secondButtonShouldNotStrandTheTile()
    {
        TestProgram session(oneFamily({QStringLiteral("cat.mp3")}));
        Zorbel *zorbel = session.play();
        QWindow *window = zorbel->windowHandle();
        TileElement *tile = zorbel->imgLetter[tileOf('c')];
        const QPoint start = centre(tile);
        const QPoint target = centre(zorbel->lblWordLetter[0]);
        QTest::mousePress(window, Qt::LeftButton, {}, start);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(window, start + (target - start) * step / 20);
        const QPoint halfway = start + (target - start) / 2;
        QTest::mousePress(window, Qt::RightButton, Qt::NoModifier, halfway);
        QTest::mouseRelease(window, Qt::RightButton, Qt::NoModifier, halfway);
        // A right press and release mid-drag leaves the tile held; only the left release ends the
        // drag.
        QCOMPARE(zorbel->drag().MousePointer(), 99);
        for (int step = 11; step <= 20; ++step)
            QTest::mouseMove(window, start + (target - start) * step / 20);
        QTest::mouseRelease(window, Qt::LeftButton, {}, target);

        QCOMPARE(zorbel->drag().MousePointer(), 0);
        QCOMPARE(zorbel->round().PlayerAnswer(), QStringLiteral("c  "));
        // c lands at 60 + 2 × 930 on the first row (top 7440), on the same grid as t in the test
        // above.
        QCOMPARE(zorbel->drag().tilePlace(tileOf('c')).left, 60.0f + 2 * 930);
        QCOMPARE(zorbel->drag().tilePlace(tileOf('c')).top, 7440.0f);
        QCOMPARE(tile->geometry(), Placement::pixels(zorbel->drag().tilePlace(tileOf('c'))));
    }

    void touchShouldDragATileLikeTheMouse()
    {
        TestProgram session(oneFamily({QStringLiteral("cat.mp3")}));
        Zorbel *zorbel = session.play();
        // The test owns the device it asks for.
        const std::unique_ptr<QPointingDevice> touch(QTest::createTouchDevice());
        QPointingDevice *screenTouch = touch.get();
        const QPoint start = centre(zorbel->imgLetter[tileOf('a')]);
        const QPoint target = centre(zorbel->lblWordLetter[1]);
        QTest::touchEvent(zorbel->windowHandle(), screenTouch).press(0, start);
        for (int step = 1; step <= 20; ++step)
            QTest::touchEvent(zorbel->windowHandle(), screenTouch).move(0, start + (target - start) * step / 20);
        QTest::touchEvent(zorbel->windowHandle(), screenTouch).release(0, target);
        QCOMPARE(zorbel->round().PlayerAnswer(), QStringLiteral(" a "));
        QVERIFY(!zorbel->CheckMarkIMG[1]->isHidden());
    }

    // The hint row shows what the round uncovers (the round's own test checks the order).
    void hintClicksShouldShowTheRoundsHintRow()
    {
        TestProgram session(oneFamily({QStringLiteral("cat.mp3")}), 42);
        Zorbel *zorbel = session.play();

        // Clicking one hint label uncovers only its own letter; the others keep showing "?".
        QTest::mouseClick(zorbel->HintLBL[1], Qt::LeftButton);
        QCOMPARE(zorbel->HintLBL[1]->text(), QStringLiteral("a"));
        QCOMPARE(zorbel->HintLBL[0]->text(), QStringLiteral("?"));

        for (int click = 1; click <= 3; ++click) {
            QVERIFY(zorbel->HintButton->isVisible());
            QTest::mouseClick(zorbel->HintButton, Qt::LeftButton);
            // Each HintButton click takes one entry off HintList, and each label shows the round's
            // hintCaption for its index.
            QCOMPARE(zorbel->round().HintList().size(), 3 - click);
            for (int i = 0; i < 3; ++i)
                QCOMPARE(zorbel->HintLBL[i]->text(), zorbel->round().hintCaption(i));
        }
        // After three clicks the button is hidden and every label shows its letter.
        QVERIFY(!zorbel->HintButton->isVisible());
        QCOMPARE(zorbel->HintLBL[0]->text(), QStringLiteral("c"));
        QCOMPARE(zorbel->HintLBL[2]->text(), QStringLiteral("t"));
        // Hints never fill a slot.
        for (const QLabel *slot : std::as_const(zorbel->lblWordLetter))
            QCOMPARE(slot->text(), QStringLiteral(" "));
        for (const PictureElement *check : zorbel->CheckMarkIMG)
            QVERIFY(check->isHidden());
    }
};

// QTEST_MAIN builds the application and runs each private slot as a test. The moc include is
// needed because the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(ZorbelDragTest)
#include "tst_zorbel_drag.moc"
