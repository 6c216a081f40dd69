/*
 * Tests the game's rules that need no widgets: where slots and hints sit in a row, drop-zone hits
 * and tile moves in twips, choosing a word from a pool of recording names, the seeded random
 * source, the hint-order shuffle and the answer checks. Each test calls static functions with
 * fixed numbers. fixedSource makes random draws repeat by feeding RandomSource a counter that
 * starts at a given seed.
 */
#include "AnswerCheck.h"
#include "DropZones.h"
#include "HintState.h"
#include "PlacementTable.h"
#include "RandomSource.h"
#include "WordChoice.h"
#include "ZorbelLayout.h"

#include <QTest>

#include <algorithm>

namespace {

// Drop-zone offsets of a slot 1395 x 1515 twips at 96 dots per inch.
constexpr DropZones::HitZone SlotZone{60, 60, 1335, 1455};

// The counter lives in a shared_ptr, so every copy of the lambda shares one count. Each call
// returns the current value and then adds one, so two sources built with the same first seed are
// fed the same sequence.
RandomSource fixedSource(quint32 firstSeed)
{
    auto seed = std::make_shared<quint32>(firstSeed);
    return RandomSource([seed] { return (*seed)++; });
}

} // namespace

class GameRulesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Properties of every row rather than its numbers: n places, left to right, each
    // slot and hint clear of its neighbour, the whole row inside the play area.
    void placementRowsShouldFitThePlayAreaWithoutOverlap_data()
    {
        QTest::addColumn<QList<int>>("lefts");
        QTest::addColumn<float>("width");
        QTest::addColumn<int>("n");
        // Adds one slot row and one hint row for every count from 1 to PlacementTable::MaxSlots,
        // each with the width that its rows must keep clear.
        for (int n = 1; n <= PlacementTable::MaxSlots; ++n) {
            QTest::addRow("slots-%d", n) << PlacementTable::slotLefts(n) << ZorbelLayout::Slot0.width << n;
            QTest::addRow("hints-%d", n) << PlacementTable::hintLefts(n) << ZorbelLayout::HintTileWidth << n;
        }
    }
    void placementRowsShouldFitThePlayAreaWithoutOverlap()
    {
        QFETCH(QList<int>, lefts);
        QFETCH(float, width);
        QFETCH(int, n);
        QCOMPARE(lefts.size(), n);
        QVERIFY(lefts.first() >= 0);
        QVERIFY(lefts.last() + width <= ZorbelLayout::Sidebar.left);
        // Each place must start at or after the end of the place before it; a failure names the
        // place.
        for (int i = 1; i < n; ++i)
            QVERIFY2(lefts[i - 1] + width <= lefts[i], qPrintable(QStringLiteral("place %1").arg(i)));
    }

    void placementShouldGiveNoRowOutsideOneToEight()
    {
        // Counts of zero or below, or one past eight, give empty rows for both slots and hints.
        for (int n : {0, -1, 9}) {
            QVERIFY(PlacementTable::slotLefts(n).isEmpty());
            QVERIFY(PlacementTable::hintLefts(n).isEmpty());
        }
    }

    void dropZoneShouldExcludeItsEdges_data()
    {
        QTest::addColumn<float>("px");
        QTest::addColumn<float>("py");
        QTest::addColumn<bool>("inside");
        // Slot at Left 3960, Top 5160: the zone runs from 4020 to 5295 and 5220 to 6615.
        QTest::newRow("centre") << 4500.0f << 5800.0f << true;
        // The zone is open: a point on any edge is outside, while a point one twip inside (4021)
        // or half a twip inside (6614.5) counts as in.
        QTest::newRow("on-left-edge") << 4020.0f << 5800.0f << false;
        QTest::newRow("just-right-of-left-edge") << 4021.0f << 5800.0f << true;
        QTest::newRow("on-right-edge") << 5295.0f << 5800.0f << false;
        QTest::newRow("on-top-edge") << 4500.0f << 5220.0f << false;
        QTest::newRow("on-bottom-edge") << 4500.0f << 6615.0f << false;
        QTest::newRow("just-above-bottom-edge") << 4500.0f << 6614.5f << true;
        QTest::newRow("outside-the-slot") << 3000.0f << 5800.0f << false;
    }
    void dropZoneShouldExcludeItsEdges()
    {
        QFETCH(float, px);
        QFETCH(float, py);
        QFETCH(bool, inside);
        // The slot sits at 3960, 5160, and SlotZone gives its zone offsets.
        QCOMPARE(DropZones::contains({3960, 5160}, SlotZone, px, py), inside);
    }

    void selectShouldKeepTheLastEnteredSlotAndPreferTheHighestOverlap()
    {
        // Slots 1 and 2 overlap between 2000 and 2395.
        const QList<DropZones::SlotPlace> places{{0, 0}, {1000, 0}, {1000 + 1000, 0}};
        // x 2100 lies in slot 1's zone (1060 to 2335) and in slot 2's zone (2060 to 3335), so both
        // slots light up and lastInside takes the higher index, 2. y 500 is inside every zone's 60
        // to 1455.
        DropZones::Selection selection = DropZones::select(places, SlotZone, 2100, 500);
        QCOMPARE(selection.highlighted, (QList<bool>{false, true, true}));
        QCOMPARE(selection.lastInside, 2);
        // x 500 falls in slot 0's zone (60 to 1335) only.
        selection = DropZones::select(places, SlotZone, 500, 500);
        QCOMPARE(selection.highlighted, (QList<bool>{true, false, false}));
        QCOMPARE(selection.lastInside, 0);
        // Leaving every zone highlights nothing and selects nothing new.
        selection = DropZones::select(places, SlotZone, 9000, 500);
        QCOMPARE(selection.highlighted, (QList<bool>{false, false, false}));
        QCOMPARE(selection.lastInside, -1);
    }

    void moveShouldKeepTheGrabPointUnderThePointer()
    {
        // Grabbed at 300, 450; the pointer is 600, 900 from the tile's old place: the tile
        // moves by 300, 450.
        const DropZones::TileMove move = DropZones::moveTile(60, 7440, 600, 900, 300, 450);
        QCOMPARE(move.left, 360.0f);
        QCOMPARE(move.top, 7890.0f);
        QCOMPARE(move.px, 960.0f);
        QCOMPARE(move.py, 8790.0f);
    }

    void wordShouldBeTheNameUpToItsLastDot_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("finishable");
        // The word is the name before its last dot, or the whole name when it has no dot. In these
        // rows only words of one to eight lowercase letters a to z can be finished.
        QTest::newRow("cat") << "cat.mp3"
                             << "cat" << true;
        QTest::newRow("capital") << "Cat.mp3"
                                 << "Cat" << false;
        QTest::newRow("inner-dot") << "a.b.mp3"
                                   << "a.b" << false;
        QTest::newRow("no-characters") << ".mp3"
                                       << "" << false;
        QTest::newRow("eight-letters") << "absolute.mp3"
                                       << "absolute" << true;
        QTest::newRow("nine-letters") << "beautiful.mp3"
                                      << "beautiful" << false;
        QTest::newRow("digit") << "a1.mp3"
                               << "a1" << false;
        QTest::newRow("space") << "a b.mp3"
                               << "a b" << false;
        QTest::newRow("accent") << QString::fromUtf8("caf\u00e9.mp3") << QString::fromUtf8("caf\u00e9") << false;
        QTest::newRow("no-dot") << "dog"
                                << "dog" << true;
    }
    void wordShouldBeTheNameUpToItsLastDot()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, word);
        QFETCH(bool, finishable);
        QCOMPARE(WordChoice::wordOf(fileName), word);
        QCOMPARE(WordChoice::canBeFinished(word), finishable);
    }

    void choiceShouldDrawOnlyAmongFinishableEntriesInPoolOrder_data()
    {
        QTest::addColumn<QStringList>("pool");
        QTest::addColumn<float>("r");
        QTest::addColumn<int>("entry");
        const QStringList mixed{"Cat.mp3", "cat.mp3", "a.b.mp3", "pig.mp3", "beautiful.mp3", "hat.mp3"};
        // Finishable: positions 1, 3 and 5; a third of the range picks each.
        QTest::newRow("lowest-draw") << mixed << 0.0f << 1;
        // The draw is spread over the three finishable entries. 0.33 is below a third and picks
        // entry 1. 0.5 gives 0.5 × 3 = 1.5, the second third, which is entry 3. 0.99999994, the
        // largest float below one, stays in the last third, entry 5.
        QTest::newRow("below-a-third") << mixed << 0.33f << 1;
        QTest::newRow("middle") << mixed << 0.5f << 3;
        QTest::newRow("highest-draw") << mixed << 0.99999994f << 5;
        // With all four entries finishable, 0.5 × 4 = 2 picks entry 2.
        QTest::newRow("all-finishable") << QStringList{"a.mp3", "b.mp3", "c.mp3", "d.mp3"} << 0.5f << 2;
    }
    void choiceShouldDrawOnlyAmongFinishableEntriesInPoolOrder()
    {
        QFETCH(QStringList, pool);
        QFETCH(float, r);
        QFETCH(int, entry);
        QCOMPARE(WordChoice::chooseEntry(pool, r).value_or(-1), entry);
    }

    // A picker from outside sees the finishable words only, in pool order, and its answer
    // leads back to the pool entry; without one, the one uniform draw stays.
    void pickerShouldChooseAmongFinishableWordsOnly_data()
    {
        QTest::addColumn<bool>("withPicker");
        QTest::addColumn<int>("picked");
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("draws");
        // Without a picker, the one draw of 0.5 picks entry 3. With a picker, the count is two:
        // the picker's two calls of next each draw once, and pickEntry makes no draw of its own.
        QTest::newRow("no-picker-draws-once") << false << 0 << 3 << 1;
        QTest::newRow("first-word") << true << 0 << 1 << 2;
        QTest::newRow("last-word") << true << 2 << 5 << 2;
        // A picker's answer out of range is held to the words there are.
        QTest::newRow("below-range") << true << -1 << 1 << 2;
        QTest::newRow("above-range") << true << 7 << 5 << 2;
    }
    void pickerShouldChooseAmongFinishableWordsOnly()
    {
        QFETCH(bool, withPicker);
        QFETCH(int, picked);
        QFETCH(int, entry);
        QFETCH(int, draws);
        const QStringList pool{"Cat.mp3", "cat.mp3", "a.b.mp3", "pig.mp3", "beautiful.mp3", "hat.mp3"};
        int drawn = 0;
        const auto draw = [&drawn] {
            ++drawn;
            return 0.5f;
        };
        QStringList seen;
        WordChoice::Picker picker;
        if (withPicker) {
            picker = [&](const QStringList &words, const std::function<double()> &next) {
                seen = words;
                next();
                next();
                return picked;
            };
        }
        QCOMPARE(WordChoice::pickEntry(pool, picker, draw).value_or(-1), entry);
        QCOMPARE(drawn, draws);
        if (withPicker)
            QCOMPARE(seen, (QStringList{"cat", "pig", "hat"}));
        // A pool with nothing finishable gives no entry, whether or not a picker is set.
        QVERIFY(!WordChoice::pickEntry({"Cat.mp3", "beautiful.mp3"}, picker, draw));
    }

    void randomDrawsShouldStayBelowOneAndRepeatForTheSameSeed()
    {
        RandomSource first = fixedSource(24);
        RandomSource second = fixedSource(24);
        // Two sources fed the same counter must give the same ten thousand draws, each within [0,
        // 1).
        first.reseed();
        second.reseed();
        for (int i = 0; i < 10000; ++i) {
            const float r = first.next();
            QVERIFY(r >= 0.0f && r < 1.0f);
            QCOMPARE(second.next(), r);
        }
        const int k = first.nextIndex(30000);
        QVERIFY(k >= 0 && k < 30000);
        // An index below zero cannot exist, so nextIndex(0) gives 0.
        QCOMPARE(first.nextIndex(0), 0);
    }

    void hintListShouldCountUpToTheSlotCount_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("list");
        QTest::newRow("five") << 5 << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("one") << 1 << QList<int>{1};
        QTest::newRow("eight") << 8 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8};
        QTest::newRow("nine") << 9 << QList<int>();
        QTest::newRow("none") << 0 << QList<int>();
    }
    void hintListShouldCountUpToTheSlotCount()
    {
        QFETCH(int, count);
        QFETCH(QList<int>, list);
        QCOMPARE(HintState::initialHintList(count), list);
    }

    void shuffleShouldKeepTheEntriesAndFollowTheSeed()
    {
        RandomSource first = fixedSource(7);
        RandomSource second = fixedSource(7);
        QList<int> a = HintState::initialHintList(8);
        QList<int> b = a;
        HintState::shuffle(a, first);
        HintState::shuffle(b, second);
        // The same seed gives the same order. Sorting the result back to 1 to 8 shows the shuffle
        // only reorders the entries, adding or losing none.
        QCOMPARE(a, b);
        QList<int> sorted = a;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(sorted, HintState::initialHintList(8));

        QList<int> one{1};
        // A single entry stays as it is, even from a source that has already drawn.
        HintState::shuffle(one, first);
        QCOMPARE(one, QList<int>{1});
    }

    void shuffleShouldSwapEachEntryWithAFreshDrawInTwoPasses()
    {
        // Seed 1 gives these indexes below 4, one per entry and pass.
        RandomSource twin([] { return 1u; });
        twin.reseed();
        QList<int> draws;
        for (int i = 0; i < 8; ++i)
            draws.append(twin.nextIndex(4));
        QCOMPARE(draws, (QList<int>{0, 2, 2, 2, 2, 0, 3, 0}));

        // Pass 1: i=0 with 0, i=1 with 2, i=2 with 2, i=3 with 2 gives 1 3 4 2;
        // pass 2: i=0 with 2, i=1 with 0, i=2 with 3, i=3 with 0 gives 1 4 2 3.
        RandomSource random([] { return 1u; });
        QList<int> hintList = HintState::initialHintList(4);
        HintState::shuffle(hintList, random);
        QCOMPARE(hintList, (QList<int>{1, 4, 2, 3}));
    }

    void letterAtShouldBeEmptyBeyondTheWord()
    {
        QCOMPARE(HintState::letterAt(QStringLiteral("cat"), 1), QStringLiteral("a"));
        // An index past the word's end gives an empty string, not an error.
        QCOMPARE(HintState::letterAt(QStringLiteral("cat"), 3), QString());
        QCOMPARE(HintState::letterAt(QStringLiteral("I"), 0), QStringLiteral("I"));
    }

    void rightSlotsShouldCompareEachSlotWithItsLetter()
    {
        const QString cat = QStringLiteral("cat");
        // Each slot is compared with the word's letter at the same place, and a space matches
        // nothing.
        QCOMPARE(AnswerCheck::rightSlots(3, QStringLiteral("cx "), cat), (QList<bool>{true, false, false}));
        QCOMPARE(AnswerCheck::rightSlots(3, cat, cat), (QList<bool>{true, true, true}));
        QCOMPARE(AnswerCheck::rightSlots(3, QStringLiteral(" at"), cat), (QList<bool>{false, true, true}));
        // Slot counts of zero, or one past eight, give an empty list.
        QVERIFY(AnswerCheck::rightSlots(9, cat, cat).isEmpty());
        QVERIFY(AnswerCheck::rightSlots(0, QStringLiteral(" "), cat).isEmpty());
        // Tile indexes 0 to 25 stand for the letters a to z.
        QCOMPARE(AnswerCheck::tileLetter(0), QChar(u'a'));
        QCOMPARE(AnswerCheck::tileLetter(25), QChar(u'z'));
        QVERIFY(AnswerCheck::isComplete(QStringLiteral("cat"), QStringLiteral("cat")));
        // The comparison is case-sensitive, so "Cat" is not a complete answer for "cat".
        QVERIFY(!AnswerCheck::isComplete(QStringLiteral("Cat"), QStringLiteral("cat")));
    }
};

QTEST_APPLESS_MAIN(GameRulesTest)
#include "tst_game_rules.moc"
