#include "app/Elements.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

// Picture elements draw their artwork when first seen: a screen built hidden costs no
// drawing, and what is shown is the same picture it would have drawn at once.
class PictureElementTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aPictureShouldBeDrawnWhenFirstSeen_data()
    {
        QTest::addColumn<bool>("hiddenInShownWindow");
        QTest::newRow("hidden-window-then-shown") << false;
        QTest::newRow("hidden-panel-in-shown-window") << true;
    }
    void aPictureShouldBeDrawnWhenFirstSeen()
    {
        QFETCH(bool, hiddenInShownWindow);
        QWidget window;
        window.resize(300, 200);
        PictureElement *button = Elements::makePicture(&window, "button_ok", {224, 105}, 0, 0, 3360, 1575);
        if (hiddenInShownWindow) {
            button->hide();
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
        }
        QVERIFY(button->pixmap().isNull());
        QCOMPARE(button->pictureName(), QStringLiteral("button_ok"));

        if (hiddenInShownWindow)
            button->show();
        else
            window.show();
        const QPixmap shown = button->pixmap();
        QVERIFY(!shown.isNull());
        const qreal ratio = button->devicePixelRatioF();
        QCOMPARE(shown.size(), QSize(224, 105) * ratio);
        QCOMPARE(shown.toImage(), Elements::svgPixmap(QStringLiteral("button_ok"), {224, 105}, ratio).toImage());
    }

    void aNewPictureOnAShownElementShouldBeDrawnAtOnce()
    {
        QWidget window;
        PictureElement *element = Elements::makePicture(&window, "check_mark", {72, 59}, 0, 0, 1080, 885);
        window.show();
        element->setPicture(QStringLiteral("button_ok"), {224, 105});
        QCOMPARE(element->pixmap().size(), QSize(224, 105) * element->devicePixelRatioF());
    }
};

QTEST_MAIN(PictureElementTest)
#include "tst_pictureelement.moc"
