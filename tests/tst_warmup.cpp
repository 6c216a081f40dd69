/*
 * Tests WarmUp::installOnFirstPress, which places a WarmUp object under qApp that runs the given
 * callback on the first mouse press. That press must still reach the widget pressed, and the
 * WarmUp then schedules its own deletion. PressCounter counts the presses it receives, and a
 * QPointer watches the WarmUp so that its deletion shows once the posted DeferredDelete events are
 * sent.
 */
#include "WarmUp.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>

namespace {

class PressCounter : public QWidget
{
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        ++presses;
        event->accept();
    }
};

} // namespace

// The warm-up at the first press must never take the press away from the element
// pressed, and must be gone afterwards.
class WarmUpTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theFirstPressShouldReachItsElementAndEndTheWarmUp()
    {
        int fontSetUps = 0;
        WarmUp::installOnFirstPress([&] { ++fontSetUps; });
        const QPointer<WarmUp> warmUp = qApp->findChild<WarmUp *>();
        QVERIFY(warmUp);
        PressCounter widget;
        widget.resize(50, 50);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));

        QTest::mousePress(widget.windowHandle(), Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseRelease(widget.windowHandle(), Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(widget.presses, 1);
        QCOMPARE(fontSetUps, 1);
        // deleteLater only takes effect when DeferredDelete events are delivered; without this the
        // QPointer would still hold the object.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!warmUp);

        QTest::mousePress(widget.windowHandle(), Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(widget.presses, 2);
        QCOMPARE(fontSetUps, 1);
    }
};

QTEST_MAIN(WarmUpTest)
#include "tst_warmup.moc"
