#include "tst_zorbel_session.h"

#include <memory>

class ZorbelDragTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pointerShouldBeTheHandOnlyWhileATileIsHeld()
    {
        Session session(oneFamily({QStringLiteral("cat.mp3")}));
        Zorbel *zorbel = session.play();
        QWindow *window = zorbel->windowHandle();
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
        QVERIFY(tile->parentWidget()->children().indexOf(tile)
                > tile->parentWidget()->children().indexOf(zorbel->lblWordLetter[2]));
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, start + (slot2 - start) * step / 20);
        QCOMPARE(zorbel->SelectedSlot, 2);
        const QColor highlight = zorbel->palette().color(QPalette::Highlight);
        QCOMPARE(zorbel->lblWordLetter[2]->palette().color(QPalette::Window), highlight);
        QCOMPARE(zorbel->lblWordLetter[0]->palette().color(QPalette::Window),
                 zorbel->palette().color(QPalette::Base));

        // Away from every slot and out of the window: the tile still follows.
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, slot2 + (outside - slot2) * step / 20);
        QVERIFY(TwipsPlace::left(tile) < 0);
        QCOMPARE(zorbel->SelectedSlot, 2);
        QCOMPARE(zorbel->lblWordLetter[2]->palette().color(QPalette::Window),
                 zorbel->palette().color(QPalette::Base));
        QTest::mouseRelease(window, Qt::LeftButton, {}, outside);

        QCOMPARE(zorbel->lblWordLetter[2]->text(), QStringLiteral("t"));
        QCOMPARE(zorbel->PlayerAnswer, QStringLiteral("  t"));
        QCOMPARE(zorbel->SelectedSlot, -1);
        QCOMPARE(TwipsPlace::left(tile), 60.0f + 6 * 930);
        QCOMPARE(TwipsPlace::top(tile), 7440.0f + 1110);
    }

    void secondButtonShouldNotStrandTheTile()
    {
        Session session(oneFamily({QStringLiteral("cat.mp3")}));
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
        QCOMPARE(zorbel->MousePointer, 99);
        for (int step = 11; step <= 20; ++step)
            QTest::mouseMove(window, start + (target - start) * step / 20);
        QTest::mouseRelease(window, Qt::LeftButton, {}, target);

        QCOMPARE(zorbel->MousePointer, 0);
        QCOMPARE(zorbel->PlayerAnswer, QStringLiteral("c  "));
        QCOMPARE(TwipsPlace::left(tile), 60.0f + 2 * 930);
        QCOMPARE(TwipsPlace::top(tile), 7440.0f);
    }

    void touchShouldDragATileLikeTheMouse()
    {
        Session session(oneFamily({QStringLiteral("cat.mp3")}));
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
        QCOMPARE(zorbel->PlayerAnswer, QStringLiteral(" a "));
        QVERIFY(!zorbel->CheckMarkIMG[1]->isHidden());
    }

    void hintsShouldUncoverEachPositionOnceAndThenHideTheButton()
    {
        Session session(oneFamily({QStringLiteral("cat.mp3")}), 42);
        Zorbel *zorbel = session.play();

        // A click on the question mark at position 1 shows its letter and leaves the list.
        QTest::mouseClick(zorbel->HintLBL[1], Qt::LeftButton);
        QCOMPARE(zorbel->HintLBL[1]->text(), QStringLiteral("a"));
        QCOMPARE(zorbel->HintList.size(), 3);

        QSet<QString> picks;
        for (int click = 1; click <= 3; ++click) {
            QVERIFY(zorbel->HintButton->isVisible());
            QTest::mouseClick(zorbel->HintButton, Qt::LeftButton);
            QVERIFY(!picks.contains(zorbel->HinkPickLBL));
            picks.insert(zorbel->HinkPickLBL);
            QCOMPARE(zorbel->HintList.size(), 3 - click);
        }
        QCOMPARE(picks, (QSet<QString>{"1", "2", "3"}));
        QVERIFY(!zorbel->HintButton->isVisible());
        QCOMPARE(zorbel->HintLBL[0]->text(), QStringLiteral("c"));
        QCOMPARE(zorbel->HintLBL[2]->text(), QStringLiteral("t"));
        // Hints never fill a slot.
        QCOMPARE(zorbel->PlayerAnswer, QStringLiteral("   "));
        for (const PictureElement *check : zorbel->CheckMarkIMG)
            QVERIFY(check->isHidden());
    }
};

QTEST_MAIN(ZorbelDragTest)
#include "tst_zorbel_drag.moc"
