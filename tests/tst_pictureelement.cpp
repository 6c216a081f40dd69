/*
 * Checks that a picture element leaves its pixmap empty until it is first seen, and then draws its
 * art at a size taken from its rect. Both data rows start unseen. In one, the whole window was
 * never shown. In the other, the window is shown and exposed but the element itself is hidden.
 * Showing whichever part was missing must produce the drawing.
 */
#include "Artwork.h"
#include "Elements.h"
#include "GameFont.h"
#include "PictureCache.h"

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
        GameFont font;
        PictureCache pictures(font, QString());
        QWidget window;
        window.resize(300, 200);
        // The rect's 3360 by 1575 comes out as a 224 by 105 picture, each side divided by 15.
        PictureElement *button = PictureElement::make(&window, pictures, Art::ButtonOk, {0, 0, 3360, 1575});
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
        // The pixmap that was drawn must match, pixel for pixel, what the cache renders for the
        // same name, size and pixel ratio.
        QCOMPARE(shown.toImage(), pictures.render(QStringLiteral("button_ok"), {224, 105}, ratio));
    }

    void aNewPictureOnAShownElementShouldBeDrawnAtOnce()
    {
        GameFont font;
        PictureCache pictures(font, QString());
        QWidget window;
        PictureElement *element = PictureElement::make(&window, pictures, Art::CheckMark, {0, 0, 1080, 885});
        window.show();
        // The element is already shown, so the new picture is drawn at once, at ButtonOk's 224 by
        // 105 rather than the check mark's size.
        element->setPicture(pictures, Art::ButtonOk);
        QCOMPARE(element->pixmap().size(), QSize(224, 105) * element->devicePixelRatioF());
    }
};

QTEST_MAIN(PictureElementTest)
#include "tst_pictureelement.moc"
