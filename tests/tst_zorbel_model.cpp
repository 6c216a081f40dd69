#include "PlacementTable.h"
#include "ZorbelRound.h"

#include <QSet>
#include <QTest>

#include <memory>

namespace {

// A round whose reseeds count up from 1.
std::unique_ptr<ZorbelRound> countingRound()
{
    auto seed = std::make_shared<quint32>(1);
    return std::make_unique<ZorbelRound>([seed] { return (*seed)++; });
}

// The point (twips, relative to the tile) at which a tile is held, and the move that brings
// that point to the centre of a slot.
constexpr float GrabX = 480;
constexpr float GrabY = 570;

void dropOnSlot(ZorbelRound &round, int tile, int slot)
{
    round.imgLetter_MouseDown(tile, GrabX, GrabY);
    const TwipsRect from = round.tilePlaces[tile];
    const TwipsRect to = round.slotPlaces[slot];
    // One move. The tile moves by the pointer's offset from the grab point and the point
    // tested is the new place plus the pointer's offset, so this X, Y tests the slot's centre.
    const float x = (to.left + to.width / 2 - from.left + GrabX) / 2;
    const float y = (to.top + to.height / 2 - from.top + GrabY) / 2;
    QVERIFY(round.imgLetter_MouseMove(tile, x, y).has_value());
}

} // namespace

class ZorbelModelTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startShouldLayOutTheWordTilesAndHints()
    {
        auto round = countingRound();
        QVERIFY(round->startWord({QStringLiteral("Cat.mp3"), QStringLiteral("train.mp3")}));
        // Only "train" can be spelled with the tiles.
        QCOMPARE(round->FileChosenLBL, QStringLiteral("train.mp3"));
        QCOMPARE(round->CorrectAnsLBL, QStringLiteral("train"));
        QCOMPARE(round->CharNumberLBL, 5);
        QCOMPARE(round->PlayerAnswer, QStringLiteral("     "));
        QCOMPARE(round->slotCaptions, QStringList(5, QStringLiteral(" ")));
        QCOMPARE(round->HintList, (QList<int>{1, 2, 3, 4, 5}));
        QCOMPARE(round->hintsInView, 5);
        QCOMPARE(round->LetterLBL[4], QStringLiteral("n"));
        QCOMPARE(round->LetterLBL[5], QString());

        const QList<int> slotLefts = PlacementTable::slotLefts(5);
        const QList<int> hintLefts = PlacementTable::hintLefts(5);
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(round->slotPlaces[i].left, float(slotLefts[i]));
            QCOMPARE(round->hintPlaces[i].left, float(hintLefts[i]));
            QCOMPARE(round->hintPlaces[i].top, ZorbelLayout::HintRowTop);
        }
        // Two rows of 13 tiles, 930 twips apart (the tile less 2 pixels).
        QCOMPARE(round->tilePlaces.size(), 26);
        QCOMPARE(round->tilePlaces[12].left, 60.0f + 12 * 930);
        QCOMPARE(round->tilePlaces[13].left, 60.0f);
        QCOMPARE(round->tilePlaces[13].top, 7440.0f + 1110);
        QVERIFY(!round->starShown);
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
        QVERIFY(!round->startWord(pool));
        QVERIFY(!round->hasWord());
        QCOMPARE(round->ListOfMP3, pool);
        QCOMPARE(round->tilePlaces.size(), 1);
        QCOMPARE(round->slotPlaces.size(), 1);
        QVERIFY(round->HintList.isEmpty());
    }

    void dropsShouldFillTheAnswerMarkRightSlotsAndWaitForTheWin()
    {
        auto round = countingRound();
        QVERIFY(round->startWord({QStringLiteral("cat.mp3")}));

        // A wrong letter: no check mark, no star.
        dropOnSlot(*round, 'x' - 'a', 0);
        QCOMPARE(round->SelectedSlot, 0);
        ZorbelRound::Drop drop = round->imgLetter_MouseUp('x' - 'a');
        QCOMPARE(drop.slot, 0);
        QCOMPARE(drop.rightSlots, (QList<bool>{false, false, false}));
        QVERIFY(!drop.waitForWin);
        QCOMPARE(round->PlayerAnswer, QStringLiteral("x  "));
        QCOMPARE(round->SelectedSlot, -1);
        // The tile is back home and no longer held.
        QCOMPARE(round->tilePlaces['x' - 'a'].left, 60.0f + 10 * 930);
        QCOMPARE(round->MousePointer, ZorbelRound::PointerDefault);

        dropOnSlot(*round, 'c' - 'a', 0);
        drop = round->imgLetter_MouseUp('c' - 'a');
        QCOMPARE(drop.rightSlots, (QList<bool>{true, false, false}));
        QVERIFY(round->checkMarkShown[0]);
        QCOMPARE(round->checkMarkLefts[0], round->slotPlaces[0].left);

        dropOnSlot(*round, 'a' - 'a', 1);
        round->imgLetter_MouseUp(0);
        dropOnSlot(*round, 't' - 'a', 2);
        drop = round->imgLetter_MouseUp('t' - 'a');
        QCOMPARE(drop.rightSlots, (QList<bool>{true, true, true}));
        QVERIFY(drop.waitForWin);
        QVERIFY(round->starShown);
        QCOMPARE(round->starPlace, ZorbelLayout::StarOutOfSight);

        // The first tick of the wait brings the star panel into view.
        QVERIFY(round->CorrectTimer_Timer());
        QCOMPARE(round->starPlace, ZorbelLayout::StarInView);
        QCOMPARE(round->TimeLBL, 0);

        // Overwriting a right letter takes the star away again.
        dropOnSlot(*round, 'b' - 'a', 2);
        drop = round->imgLetter_MouseUp('b' - 'a');
        QVERIFY(!drop.waitForWin);
        QVERIFY(!round->starShown);
        QVERIFY(!round->checkMarkShown[2]);
    }

    void releaseOutsideEverySlotShouldDropNothing()
    {
        auto round = countingRound();
        QVERIFY(round->startWord({QStringLiteral("cat.mp3")}));
        // Moves before a press are ignored.
        QVERIFY(!round->imgLetter_MouseMove(2, 100, 100).has_value());
        round->imgLetter_MouseDown(2, GrabX, GrabY);
        const std::optional<QList<bool>> highlighted = round->imgLetter_MouseMove(2, GrabX + 15, GrabY + 15);
        QCOMPARE(highlighted, (QList<bool>{false, false, false}));
        QCOMPARE(round->tilePlaces[2].left, 60.0f + 2 * 930 + 15);
        const ZorbelRound::Drop drop = round->imgLetter_MouseUp(2);
        QCOMPARE(drop.slot, -1);
        QVERIFY(drop.rightSlots.isEmpty());
        QCOMPARE(round->PlayerAnswer, QStringLiteral("   "));
        QCOMPARE(round->tilePlaces[2].left, 60.0f + 2 * 930);
    }

    void hintButtonShouldUncoverEachPositionOnceThenHide()
    {
        auto round = countingRound();
        QVERIFY(round->startWord({QStringLiteral("ship.mp3")}));
        QSet<int> uncovered;
        for (int click = 1; click <= 4; ++click) {
            QVERIFY(round->hintButtonInView);
            const std::optional<int> position = round->HintButton_Click();
            QVERIFY(position.has_value());
            QVERIFY(!uncovered.contains(*position));
            uncovered.insert(*position);
            QCOMPARE(round->HinkPickLBL, *position + 1);
            QCOMPARE(round->hintCaptions[*position], QString(QStringLiteral("ship").at(*position)));
        }
        QVERIFY(!round->hintButtonInView);
        QCOMPARE(round->hintCaptions[4], QStringLiteral("?"));
    }
};

QTEST_APPLESS_MAIN(ZorbelModelTest)
#include "tst_zorbel_model.moc"
