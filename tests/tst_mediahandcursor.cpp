#include "HandCursor.h"

#include <QTest>

class HandCursorTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyReadShouldGiveANewHandPointer()
    {
        const HandCursor cursor;
        std::optional<QCursor> first = cursor.Picture();
        std::optional<QCursor> second = cursor.Picture();
        QVERIFY(first.has_value());
        QVERIFY(second.has_value());
        QCOMPARE(first->shape(), Qt::PointingHandCursor);
        QCOMPARE(second->shape(), Qt::PointingHandCursor);

        // Each is a picture of its own: changing one leaves the other a hand.
        first->setShape(Qt::ArrowCursor);
        QCOMPARE(second->shape(), Qt::PointingHandCursor);
        QCOMPARE(cursor.Picture()->shape(), Qt::PointingHandCursor);
    }
};

QTEST_MAIN(HandCursorTest)
#include "tst_mediahandcursor.moc"
