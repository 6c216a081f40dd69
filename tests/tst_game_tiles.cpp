#include "Artwork.h"
#include "GameFont.h"
#include "PictureCache.h"
#include "TilePainter.h"

#include <QImage>
#include <QTest>

namespace {

// Pixels drawn in the (pure red) foreground, which neither the green tile nor its
// lettering uses.
bool isForeground(QRgb pixel)
{
    return qRed(pixel) > 170 && qGreen(pixel) < 110 && qBlue(pixel) < 110;
}

QRect inkInside(const QImage &image, const QRect &area)
{
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (isForeground(image.pixel(x, y)))
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// The painter as the game screen makes it: the game font and the tile picture, with a
// pure red foreground.
TilePainter redPainter(qreal ratio)
{
    GameFont font;
    PictureCache pictures(font);
    return TilePainter(QSize(64, 76), ratio, Qt::red, font.font(36),
                       pictures.picture(QString::fromLatin1(Art::LetterTile.name), Art::LetterTile.pixels, ratio));
}

} // namespace

class GameTilesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tileShouldCarryAnOutlineOnePixelInsideItsEdge_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("standard-screen") << 1.0;
        QTest::newRow("dense-screen") << 2.0;
    }
    void tileShouldCarryAnOutlineOnePixelInsideItsEdge()
    {
        QFETCH(qreal, ratio);
        const TilePainter painter = redPainter(ratio);
        const QPixmap tile = painter.paint(QLatin1Char('o'));
        QCOMPARE(tile.devicePixelRatio(), ratio);
        QCOMPARE(tile.size(), QSize(64, 76) * ratio);
        const QImage image = tile.toImage();
        auto at = [&](qreal x, qreal y) { return image.pixel(int(x * ratio), int(y * ratio)); };
        // The 2-pixel line is centred on the rectangle from (1, 1) to (63, 75).
        QVERIFY(isForeground(at(1, 38)));
        QVERIFY(isForeground(at(63 - 0.5, 38)));
        QVERIFY(isForeground(at(32, 1)));
        QVERIFY(isForeground(at(32, 75 - 0.5)));
        QVERIFY(!isForeground(at(5, 38)));
    }

    void letterShouldBeCentredOnTheTile_data()
    {
        QTest::addColumn<QChar>("letter");
        QTest::newRow("o") << QChar(u'o');
        QTest::newRow("m") << QChar(u'm');
        QTest::newRow("w") << QChar(u'w');
    }
    void letterShouldBeCentredOnTheTile()
    {
        QFETCH(QChar, letter);
        const TilePainter painter = redPainter(1.0);
        const QImage image = painter.paint(letter).toImage();
        const QRect ink = inkInside(image, QRect(4, 4, 56, 68));
        QVERIFY(!ink.isEmpty());
        QVERIFY2(qAbs(ink.center().x() - 32) <= 2, qPrintable(QStringLiteral("ink centre %1").arg(ink.center().x())));
        // A letter without ascender or descender sits in the middle band of the tile.
        QVERIFY2(ink.top() > 20 && ink.bottom() < 60,
                 qPrintable(QStringLiteral("ink from %1 to %2").arg(ink.top()).arg(ink.bottom())));
    }
};

QTEST_MAIN(GameTilesTest)
#include "tst_game_tiles.moc"
