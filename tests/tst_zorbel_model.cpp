/*
 * Exercises ZorbelRound on its own, with no window: laying out a word picked from a pool of
 * recording names, refusing pools with no spellable name, placing and clearing letters, uncovering
 * hints and the timed win. Each case builds a round with countingRound and, where it matters,
 * attaches a RoundLog that records each slot change, hint, wait and win as a line. The returned
 * SlotChange and the round's own queries are then checked against each other. All places are in
 * twips, and the data rows give the expected left edges.
 */
#include "RoundTesting.h"

#include <QSet>
#include <QTest>

using namespace RoundTesting;

class ZorbelModelTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row gives a pool, the word the round must pick from it, and the expected left edges of
    // slots and hints. When a row lists fewer lefts than letters, only the first and last
    // positions are compared.
    void startShouldLayOutTheWordAndItsHints_data()
    {
        QTest::addColumn<QStringList>("pool");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QList<float>>("slotLefts");
        QTest::addColumn<QList<float>>("hintLefts");
        // A one-letter word puts its single slot and its single hint at the same left, 5640.
        QTest::newRow("one-letter") << QStringList{"a.mp3"} << "a" << QList<float>{5640} << QList<float>{5640};
        // Only "cat" can be spelled with the tiles.
        QTest::newRow("three-letters") << QStringList{"Cat.mp3", "cat.mp3"} << "cat" << QList<float>{3960, 5520, 7080}
                                       << QList<float>{4680, 5760, 6840};
        // The uneven eight-slot row: only its ends are checked here.
        QTest::newRow("eight-letters") << QStringList{"absolute.mp3"} << "absolute" << QList<float>{120, 10850}
                                       << QList<float>{1920, 9480};
    }
    // Checks every visible part of a freshly started word: labels, slot and hint captions, tops,
    // lefts, the hint list, and that no star, wait or check mark is left over.
    void startShouldLayOutTheWordAndItsHints()
    {
        QFETCH(QStringList, pool);
        QFETCH(QString, word);
        QFETCH(QList<float>, slotLefts);
        QFETCH(QList<float>, hintLefts);
        auto round = countingRound();
        QVERIFY(round->startWord(pool));
        // The word length n drives every count checked below: slots, hints, answer length and hint
        // positions.
        const int n = int(word.size());
        QCOMPARE(round->CorrectAnsLBL(), word);
        QCOMPARE(round->FileChosenLBL(), word + QStringLiteral(".mp3"));
        QCOMPARE(round->slotCount(), n);
        // The answer starts as one space per empty slot, so "cat" starts as three spaces.
        QCOMPARE(round->PlayerAnswer(), QString(n, QLatin1Char(' ')));
        QCOMPARE(round->hintsInView(), n);
        QVERIFY(round->hintButtonShown());
        QList<int> positions;
        for (int i = 0; i < n; ++i) {
            // All slots share top 5160 and all hints share top 2760, so the hint row stands above
            // the slots.
            QCOMPARE(round->slotCaption(i), QStringLiteral(" "));
            QCOMPARE(round->slotPlace(i).top, 5160.0f);
            QCOMPARE(round->hintPlace(i).top, 2760.0f);
            QCOMPARE(round->hintCaption(i), QStringLiteral("?"));
            // LetterLBL(i) is the word's i-th letter; one past the end, at index n, it gives an
            // empty string.
            QCOMPARE(round->LetterLBL(i), QString(word.at(i)));
            positions.append(i + 1);
        }
        QCOMPARE(round->LetterLBL(n), QString());
        // HintList holds 1-based positions, {1, 2, 3} for "cat"; these are what the hint button
        // draws from.
        QCOMPARE(round->HintList(), positions);
        QCOMPARE(round->slotPlace(0).left, slotLefts.first());
        QCOMPARE(round->slotPlace(n - 1).left, slotLefts.last());
        QCOMPARE(round->hintPlace(0).left, hintLefts.first());
        QCOMPARE(round->hintPlace(n - 1).left, hintLefts.last());
        // Only rows that list every left are compared at each position. For "cat" this checks
        // slots 1560 twips apart and hints 1080 apart.
        if (slotLefts.size() == n) {
            for (int i = 0; i < n; ++i) {
                QCOMPARE(round->slotPlace(i).left, slotLefts[i]);
                QCOMPARE(round->hintPlace(i).left, hintLefts[i]);
            }
        }
        // The check-mark loop runs over all MaxLetters places, including those past the word's
        // end.
        QVERIFY(!round->starFlag());
        QVERIFY(!round->roundEndArmed());
        for (int i = 0; i < ZorbelRound::MaxLetters; ++i)
            QVERIFY(!round->checkMarkShown(i));
    }

    // Tiles 0 to 12 fill the first row at top 7440, and 13 to 25 fill a second row 1110 twips
    // lower. Tile 25 therefore sits directly below tile 12.
    void tilesShouldStandInTwoRowsOfThirteen()
    {
        // 930 twips apart: the tile less the 2 pixels neighbours overlap.
        QCOMPARE(ZorbelRound::tilePlace(0), (TwipsRect{60, 7440, 960, 1140}));
        // 12 * 930 = 11160, so tile 12 starts at left 11220.
        QCOMPARE(ZorbelRound::tilePlace(12).left, 60.0f + 12 * 930);
        QCOMPARE(ZorbelRound::tilePlace(13), (TwipsRect{60, 7440 + 1110, 960, 1140}));
        QCOMPARE(ZorbelRound::tilePlace(25), (TwipsRect{60 + 12 * 930, 7440 + 1110, 960, 1140}));
    }

    // None of these names can be spelled: a capital, an extra dot, a nine-letter name and an empty
    // name.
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
        RoundLog log(*round);
        // startWord returns false but keeps the pool exactly as given. It still leaves one slot,
        // an empty answer and an empty hint list.
        QVERIFY(!round->startWord(pool));
        QVERIFY(!round->hasWord());
        QCOMPARE(round->ListOfMP3(), pool);
        QCOMPARE(round->slotCount(), 1);
        QVERIFY(round->PlayerAnswer().isEmpty());
        QVERIFY(round->HintList().isEmpty());
        // Nothing to place a letter in.
        QCOMPARE(round->placeLetter(0, u'c').slot, -1);
        // Neither the failed start nor the refused placement writes a log line.
        QVERIFY(log.lines.isEmpty());
    }

    // A whole word through the round's own steps: no window, no pointer, no coordinates.
    void wholeWordShouldBePlayedThroughTheRoundAlone()
    {
        auto round = countingRound();
        QVERIFY(round->startWord({QStringLiteral("cat.mp3")}));
        // The log is attached after startWord, so the start itself is not among its lines.
        RoundLog log(*round);

        // A right letter reports its slot, caption and right flag, plus the check marks of all
        // slots. Chimes equals the right letters now in place, which is 1 here.
        ZorbelRound::SlotChange change = round->placeLetter(0, u'c');
        QCOMPARE(change.slot, 0);
        QCOMPARE(change.caption, QStringLiteral("c"));
        QVERIFY(change.right);
        QCOMPARE(change.checkMarks, (QList<bool>{true, false, false}));
        QCOMPARE(change.chimes, 1);
        QVERIFY(!change.star);
        QVERIFY(!change.roundEndArmed);
        QVERIFY(round->checkMarkShown(0));
        // The check mark takes its slot's left, 3960.
        QCOMPARE(round->checkMarkLeft(0), 3960.0f);

        // A wrong letter: its slot gets no check mark, and the right one still sounds.
        change = round->placeLetter(1, u'x');
        // Chimes stays 1 because the 'c' in slot 0 is still the only right letter.
        QVERIFY(!change.right);
        QCOMPARE(change.checkMarks, (QList<bool>{true, false, false}));
        QCOMPARE(change.chimes, 1);
        QCOMPARE(round->PlayerAnswer(), QStringLiteral("cx "));

        // A hint click returns the position it uncovered. Since that position depends on the seed,
        // it is read back later through HinkPickLBL, which is the position plus one.
        QVERIFY(round->HintButton_Click().has_value());

        round->placeLetter(1, u'a');
        change = round->placeLetter(2, u't');
        // With all three letters right, chimes is 3, the star flag rises and the end wait is
        // armed; the log shows this as "wait".
        QCOMPARE(change.chimes, 3);
        QVERIFY(change.star);
        QVERIFY(change.roundEndArmed);
        QVERIFY(round->starFlag());
        QVERIFY(round->roundEndArmed());
        // The star flag is up, but the panel comes into view only when the wait ends.
        QCOMPARE(round->starPlace(), ZorbelLayout::StarOutOfSight);

        // CorrectTimer_Timer returns true only while the wait is armed. It moves the star into
        // view, disarms the wait and logs "won".
        QVERIFY(round->CorrectTimer_Timer());
        QCOMPARE(round->starPlace(), ZorbelLayout::StarInView);
        QVERIFY(!round->roundEndArmed());
        // Off, the timer's tick does nothing.
        QVERIFY(!round->CorrectTimer_Timer());

        // The expected hint line is built from HinkPickLBL because the uncovered position varies
        // with the seed. "button 1" means the hint button is still shown afterwards.
        const QString hint = QStringLiteral("hint %1 button 1").arg(round->HinkPickLBL() - 1);
        QCOMPARE(log.take(), (QStringList{"slot 0 'c' chimes 1 star 0", "slot 1 'x' chimes 1 star 0", hint,
                                          "slot 1 'a' chimes 2 star 0", "slot 2 't' chimes 3 star 1", "wait", "won"}));
    }

    void clearSlotShouldEmptyItSilentlyAndTakeTheStarAway()
    {
        auto round = countingRound();
        QVERIFY(round->startWord({QStringLiteral("cat.mp3")}));
        for (const auto &[slot, letter] : {std::pair{0, u'c'}, {1, u'a'}, {2, u't'}})
            round->placeLetter(slot, letter);
        QVERIFY(round->roundEndArmed());
        RoundLog log(*round);

        // Clearing a right letter brings the caption back to a space, with no chimes and the star
        // flag down. Only that slot loses its check mark; the others keep theirs.
        const ZorbelRound::SlotChange change = round->clearSlot(1);
        QCOMPARE(change.slot, 1);
        QCOMPARE(change.caption, QStringLiteral(" "));
        QVERIFY(!change.right);
        QCOMPARE(change.checkMarks, (QList<bool>{true, false, true}));
        QCOMPARE(change.chimes, 0);
        QVERIFY(!change.star);
        QVERIFY(!change.roundEndArmed);
        QCOMPARE(round->PlayerAnswer(), QStringLiteral("c t"));
        QCOMPARE(round->slotCaption(1), QStringLiteral(" "));
        QVERIFY(!round->checkMarkShown(1));
        // As a wrong drop in the wait, a clearing leaves the timer on: the win still comes.
        QVERIFY(round->roundEndArmed());
        // The clearing is logged as an ordinary slot change with a blank caption and zero chimes.
        QCOMPARE(log.take(), QStringList{"slot 1 ' ' chimes 0 star 0"});
        QVERIFY(round->CorrectTimer_Timer());
        QVERIFY(round->starFlag());
    }

    // Each row is a step the round must refuse: slot 3 is past "cat", -1 is before slot 0, and a
    // capital or a digit is not a tile letter. A null QChar selects clearSlot instead of
    // placeLetter.
    void stepsOutsideTheWordShouldChangeNothing_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QChar>("letter");
        QTest::newRow("slot-past-the-word") << 3 << QChar(u'a');
        QTest::newRow("negative-slot") << -1 << QChar(u'a');
        QTest::newRow("capital") << 0 << QChar(u'C');
        QTest::newRow("digit") << 0 << QChar(u'1');
        QTest::newRow("clear-past-the-word") << 3 << QChar();
    }
    void stepsOutsideTheWordShouldChangeNothing()
    {
        QFETCH(int, slot);
        QFETCH(QChar, letter);
        auto round = countingRound();
        QVERIFY(round->startWord({QStringLiteral("cat.mp3")}));
        round->placeLetter(0, u'c');
        RoundLog log(*round);
        const ZorbelRound::SlotChange change =
            letter.isNull() ? round->clearSlot(slot) : round->placeLetter(slot, letter);
        QCOMPARE(change.slot, -1);
        // A refused step returns slot -1 and leaves the earlier 'c' and its check mark untouched,
        // with no log line.
        QCOMPARE(round->PlayerAnswer(), QStringLiteral("c  "));
        QVERIFY(round->checkMarkShown(0));
        QVERIFY(log.lines.isEmpty());
    }

    void everyReleaseThatLeavesTheWordRightShouldStartTheWaitAgain()
    {
        auto round = countingRound();
        QVERIFY(round->startWord({QStringLiteral("cat.mp3")}));
        RoundLog log(*round);
        // Before the word is right a release starts nothing.
        QVERIFY(!round->releaseWithoutPlacing().roundEndArmed);
        for (const auto &[slot, letter] : {std::pair{0, u'c'}, {1, u'a'}, {2, u't'}})
            round->placeLetter(slot, letter);
        QVERIFY(round->CorrectTimer_Timer());
        // The first win's lines are taken here, so the next comparison sees only what follows.
        log.take();

        // Once the word is right, both a bare release and re-placing the right letter re-arm the
        // wait, and each logs "wait".
        QVERIFY(round->releaseWithoutPlacing().roundEndArmed);
        QVERIFY(round->placeLetter(2, u't').roundEndArmed);
        QCOMPARE(log.take(), (QStringList{"wait", "slot 2 't' chimes 3 star 1", "wait"}));
        QVERIFY(round->CorrectTimer_Timer());

        // A wrong letter after the win takes the star away and starts nothing; the right
        // one brings it back where the win put it.
        QVERIFY(!round->placeLetter(2, u'x').roundEndArmed);
        // While the wrong letter stands, a bare release arms nothing either.
        QVERIFY(!round->starFlag());
        QVERIFY(!round->releaseWithoutPlacing().roundEndArmed);
        QVERIFY(round->placeLetter(2, u't').roundEndArmed);
        QVERIFY(round->starFlag());
        QCOMPARE(round->starPlace(), ZorbelLayout::StarInView);
    }

    // Three seeds vary the order in which positions are uncovered. Every click must still find a
    // position not uncovered before.
    void hintButtonShouldUncoverEachPositionOnceThenHide()
    {
        for (quint32 seed : {1u, 24u, 1000u}) {
            auto round = countingRound(seed);
            QVERIFY(round->startWord({QStringLiteral("ship.mp3")}));
            RoundLog log(*round);
            // A click on a question mark shows its letter and leaves the button's list alone.
            round->HintLBL_Click(1);
            QCOMPARE(round->hintCaption(1), QStringLiteral("h"));
            QCOMPARE(round->HintList().size(), 4);
            QCOMPARE(log.take(), QStringList{"hint 1 button 1"});

            QSet<int> uncovered;
            for (int click = 1; click <= 4; ++click) {
                QVERIFY(round->hintButtonShown());
                const std::optional<int> position = round->HintButton_Click();
                QVERIFY(position.has_value());
                QVERIFY2(!uncovered.contains(*position), qPrintable(QStringLiteral("seed %1").arg(seed)));
                uncovered.insert(*position);
                // HinkPickLBL follows each pick, one above the uncovered position.
                QCOMPARE(round->HinkPickLBL(), *position + 1);
                QCOMPARE(round->hintCaption(*position), QString(QStringLiteral("ship").at(*position)));
                // The log's button flag is 1 for the first three clicks and 0 on the fourth, after
                // which the button is hidden.
                QCOMPARE(log.take(), QStringList{QStringLiteral("hint %1 button %2").arg(*position).arg(click < 4)});
            }
            QVERIFY(!round->hintButtonShown());
            QVERIFY(round->HintList().isEmpty());
            // The hint at position 4, past the end of "ship", keeps its question mark.
            QCOMPARE(round->hintCaption(4), QStringLiteral("?"));
            // Hints never fill a slot.
            QCOMPARE(round->PlayerAnswer(), QStringLiteral("    "));
            QVERIFY(!round->checkMarkShown(0));
        }
    }
};

// QTEST_APPLESS_MAIN runs the cases without an application object, since the round needs no
// widgets.
QTEST_APPLESS_MAIN(ZorbelModelTest)
#include "tst_zorbel_model.moc"
