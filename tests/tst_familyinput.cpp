/*
 * Unit tests for FamilyInput's checks, run without a QApplication. Family names are normalised
 * (trimmed and Unicode-composed) and then checked against a list of taken names. Typed word lists
 * are split, lower-cased, deduplicated and judged one word at a time. The number of distinct
 * accepted words must be from one to fifty. For names only a fragment of the reason is compared,
 * so the wording around it can change without breaking the rows.
 */
#include "FamilyInput.h"

#include <QTest>

using FamilyInput::WordVerdict;

class FamilyInputTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nameShouldBeRefusedWithAReason_data();
    void nameShouldBeRefusedWithAReason();
    void wordsShouldBeSplitFoldedAndChecked_data();
    void wordsShouldBeSplitFoldedAndChecked();
    void wordCountShouldBeOneToFifty();
    void nameShouldBeKeptComposed();
};

void FamilyInputTest::nameShouldBeKeptComposed()
{
    // The plain e followed by a combining acute accent becomes the single precomposed é, and the
    // spaces on both sides are dropped.
    QCOMPARE(FamilyInput::normalisedName(QStringLiteral(u" Cafe\u0301 ")), QStringLiteral(u"Caf\u00E9"));
}

void FamilyInputTest::nameShouldBeRefusedWithAReason_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("reason"); // a part of the reason; empty: accepted

    QTest::newRow("plain") << "Week 12"
                           << "";
    QTest::newRow("forty-characters") << QString(40, QLatin1Char('x')) << "";
    QTest::newRow("spaces-around-are-dropped") << "  Week 12  "
                                               << "";
    QTest::newRow("accents") << "Wörter für Lea"
                             << "";
    QTest::newRow("empty") << ""
                           << "needs a name";
    QTest::newRow("only-spaces") << "   "
                                 << "needs a name";
    // One over the forty-character limit; the reason quotes the actual length.
    QTest::newRow("forty-one-characters") << QString(41, QLatin1Char('x')) << "41 characters";
    QTest::newRow("dot") << "."
                         << "cannot be a family name";
    QTest::newRow("dot-dot") << ".."
                             << "cannot be a family name";
    QTest::newRow("hidden") << ".words"
                            << "begin with";
    QTest::newRow("slash") << "a/b"
                           << "\"/\"";
    // The expected reason is the leading-dot one, not the one for "/".
    QTest::newRow("leads-out") << "../x"
                               << "begin with";
    QTest::newRow("tab-inside") << "a\tb"
                                << "control characters";
    QTest::newRow("line-break-inside") << "a\nb"
                                       << "control characters";
    // The length 3 is needed because without it the NUL would end the string at "a".
    QTest::newRow("nul-inside") << QString::fromUtf16(u"a\0b", 3) << "control characters";
    // Matching against taken names ignores case: "At Family" hits "at family".
    QTest::newRow("listed-family") << "At Family"
                                   << "already a family";
    // This row and the next check that names are compared in composed form on both sides,
    // whichever side was typed decomposed.
    QTest::newRow("decomposed-typed-composed-listed") << QStringLiteral(u"Cafe\u0301") << "already a family";
    QTest::newRow("composed-typed-decomposed-listed") << QStringLiteral(u"R\u00E9sum\u00E9") << "already a family";
    // U+FFFD is the Unicode replacement character, and it is taken as a sign of text that was not
    // valid UTF-8.
    QTest::newRow("not-utf8") << QStringLiteral(u"Week\uFFFD12") << "not UTF-8";
    // A high surrogate with no low surrogate after it has no UTF-8 encoding.
    QTest::newRow("lone-surrogate") << QString(QChar(0xD800)) + QStringLiteral("x") << "not UTF-8";
    // Invisible and direction-changing characters are refused, and the reason names them by code
    // point.
    QTest::newRow("only-zero-width-space") << QStringLiteral(u"\u200B") << "U+200B";
    QTest::newRow("right-to-left-mark") << QStringLiteral(u"ab\u200F") << "U+200F";
    QTest::newRow("right-to-left-override") << QStringLiteral(u"\u202Eevil") << "U+202E";
    QTest::newRow("first-strong-isolate") << QStringLiteral(u"a\u2068b") << "U+2068";
    // Matches the mixed-case taken name "KDolch" regardless of case.
    QTest::newRow("dolch-folder") << "kdolch"
                                  << "already a family";
}

void FamilyInputTest::nameShouldBeRefusedWithAReason()
{
    QFETCH(QString, typed);
    QFETCH(QString, reason);
    // Taken names mix lower case, mixed case, a composed é and a decomposed one, so case and
    // normalisation matching are tried in both directions.
    const QStringList taken{QStringLiteral("at family"), QStringLiteral("KDolch"), QStringLiteral(u"caf\u00E9"),
                            QStringLiteral(u"Re\u0301sume\u0301")};
    // nameProblem gets the already-normalised name; an empty result means accepted.
    const QString problem = FamilyInput::nameProblem(FamilyInput::normalisedName(typed), taken);
    if (reason.isEmpty())
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    else
        QVERIFY2(problem.contains(reason), qPrintable(problem));
}

void FamilyInputTest::wordsShouldBeSplitFoldedAndChecked_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("accepted");
    QTest::addColumn<QStringList>("rejected");
    QTest::addColumn<int>("duplicates");

    // Spaces, commas, LF and CRLF all separate words, and runs of separators such as ",," yield no
    // empty words.
    QTest::newRow("spaces-commas-lines") << "cat, hat\nbat\r\n  mat,,sat"
                                         << QStringList{"cat", "hat", "bat", "mat", "sat"} << QStringList{} << 0;
    QTest::newRow("upper-case-folds") << "Cat HAT" << QStringList{"cat", "hat"} << QStringList{} << 0;
    // Only the first "cat" is accepted; each later one, after lower-casing, counts as a duplicate,
    // giving 2.
    QTest::newRow("duplicate-dropped-after-folding") << "cat Cat cat" << QStringList{"cat"} << QStringList{} << 2;
    // Eight letters is the longest accepted word; the next row's nine letters are refused.
    QTest::newRow("eight-letters") << "elephant" << QStringList{"elephant"} << QStringList{} << 0;
    QTest::newRow("nine-letters") << "elephants" << QStringList{} << QStringList{"elephants"} << 0;
    // Only a to z are allowed, so an apostrophe, digit, accent or hyphen rejects the whole word
    // rather than splitting it.
    QTest::newRow("apostrophe") << "don't go" << QStringList{"go"} << QStringList{"don't"} << 0;
    QTest::newRow("digit") << "cat2" << QStringList{} << QStringList{"cat2"} << 0;
    QTest::newRow("accent") << "café" << QStringList{} << QStringList{"café"} << 0;
    QTest::newRow("hyphen") << "ice-cream" << QStringList{} << QStringList{"ice-cream"} << 0;
    // Separators only: no verdicts of any kind.
    QTest::newRow("nothing") << " , \n" << QStringList{} << QStringList{} << 0;
}

void FamilyInputTest::wordsShouldBeSplitFoldedAndChecked()
{
    QFETCH(QString, text);
    QFETCH(QStringList, accepted);
    QFETCH(QStringList, rejected);
    QFETCH(int, duplicates);

    const QList<WordVerdict> verdicts = FamilyInput::checkWords(text);
    QCOMPARE(FamilyInput::acceptedWords(verdicts), accepted);
    QStringList rejectedTyped;
    // Rejected verdicts are compared by their typed text.
    for (const WordVerdict &verdict : FamilyInput::rejectedWords(verdicts)) {
        QVERIFY2(!verdict.reason.isEmpty(), qPrintable(verdict.typed)); // every refusal says why
        rejectedTyped.append(verdict.typed);
    }
    QCOMPARE(rejectedTyped, rejected);
    // Duplicates are in neither the accepted nor the rejected list, so they are counted separately
    // by kind.
    QCOMPARE(std::count_if(verdicts.cbegin(), verdicts.cend(),
                           [](const WordVerdict &v) { return v.kind == WordVerdict::Kind::Duplicate; }),
             duplicates);
}

void FamilyInputTest::wordCountShouldBeOneToFifty()
{
    QStringList words;
    // Builds 52 distinct two-letter words aa, ab, ba, bb … za, zb: 26 first letters times 2 second
    // letters.
    for (char a = 'a'; a <= 'z'; ++a) {
        for (char b = 'a'; b <= 'b'; ++b)
            words.append(QString(QLatin1Char(a)) + QLatin1Char(b));
    }
    QCOMPARE(words.size(), 52);
    // Empty text gives no accepted words, which is below the minimum of one.
    QVERIFY(FamilyInput::wordCountProblem(FamilyInput::checkWords(QString())).contains("at least one"));
    QVERIFY(FamilyInput::wordCountProblem(FamilyInput::checkWords(words.mid(0, 50))).isEmpty());
    // 51 words is one over the limit, and the message gives the count.
    QVERIFY(FamilyInput::wordCountProblem(FamilyInput::checkWords(words.mid(0, 51))).contains("51 words"));
    // A repeated word does not count twice.
    QVERIFY(FamilyInput::wordCountProblem(FamilyInput::checkWords(words.mid(0, 50) + QStringList{"aa"})).isEmpty());
}

QTEST_APPLESS_MAIN(FamilyInputTest)
#include "tst_familyinput.moc"
