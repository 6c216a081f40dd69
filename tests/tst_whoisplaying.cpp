/*
 * Tests Play Game through the Welcome, WhoIsPlaying and Zorbel screens, run by a TestProgram whose
 * fixture is prepared by a callback and whose word draws follow an optional seed.
 * childrenAndFourWords writes one four-word family and adds the named children to the
 * LearningRecord kept in ResourceFiles. The tests click Play Game, choose a child, then check
 * which screen shows and which word was started. The record is read by a fresh LearningRecord only
 * after session.program.reset(), so the attempts checked are those left once the program is gone.
 */
#include "ChildrenPage.h"
#include "Elements.h"
#include "GrownUpsWindow.h"
#include "LearningRecord.h"
#include "TestProgram.h"
#include "Welcome.h"
#include "WhoIsPlaying.h"
#include "Zorbel.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>

// Play Game with the children the adult named: none or one go straight to the game, two
// or more are asked "Who's playing?" first; the words then belong to the child chosen, and
// that child's tricky words come back when the adult turned the setting on.
class WhoIsPlayingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void playGameShouldAskOnlyWhenTwoOrMoreChildrenAreNamed_data();
    void playGameShouldAskOnlyWhenTwoOrMoreChildrenAreNamed();
    void theChosenChildShouldOwnTheWordsInTheReport();
    void aChildShouldBeChosenFromTheKeyboardByName();
    void goBackShouldReturnToTheStartScreen_data();
    void goBackShouldReturnToTheStartScreen();
    void dueWordsShouldComeBackOnlyWhileTheSettingIsOn_data();
    void dueWordsShouldComeBackOnlyWhileTheSettingIsOn();
    void aDueWordJustPlayedShouldNotComeStraightBack();
    void theAdultsChangesShouldReachTheNextWord();

private:
    // Setup and checks both open the learning record in this folder, so what one writes the other
    // reads.
    static QString recordFolder(const Fixture &fixture) { return fixture.path(QStringLiteral("ResourceFiles")); }

    // One family of four words (cat, dog, hen, pig, in pool order) and the named children.
    static std::function<void(const Fixture &)> childrenAndFourWords(const QStringList &names)
    {
        // The lambda copies the names because it runs later, when TestProgram prepares its
        // fixture. Pictures are handed out in turn, wrapping with the modulo, so thirteen children
        // each get one whatever the number of pictures.
        return [names](const Fixture &fixture) {
            oneFamily({QStringLiteral("cat.mp3"), QStringLiteral("dog.mp3"), QStringLiteral("hen.mp3"),
                       QStringLiteral("pig.mp3")})(fixture);
            LearningRecord record(recordFolder(fixture));
            const QStringList animals = LearningRecord::pictures();
            for (int i = 0; i < names.size(); ++i)
                QVERIFY(record.addChild(names.at(i), animals.at(i % animals.size())));
        };
    }

    // Starts the session, then calls the Welcome slot directly instead of simulating a mouse
    // click.
    static void clickPlayGame(TestProgram &session)
    {
        session.start();
        session.screens().get<Welcome>(ScreenId::Welcome)->PlayGameButton_Click();
    }

    // QTest::qFail records the failure because QVERIFY, which returns without a value, cannot be
    // used in a function that returns a pointer.
    static WhoIsPlaying *askedWhoIsPlaying(TestProgram &session)
    {
        auto *screen = session.screens().get<WhoIsPlaying>(ScreenId::WhoIsPlaying);
        if (!QTest::qWaitForWindowExposed(screen))
            QTest::qFail("the who's playing screen never showed", __FILE__, __LINE__);
        return screen;
    }

    // Reads the name that assistive tools see for the widget, or an empty string when it has no
    // accessible interface.
    static QString accessibleName(QWidget *widget)
    {
        QAccessibleInterface *element = QAccessible::queryAccessibleInterface(widget);
        return element ? element->text(QAccessible::Name) : QString();
    }
};

// "none" and "one" expect no question; "two" and "thirteen" expect one, the last with a
// twenty-letter name among thirteen buttons.
void WhoIsPlayingTest::playGameShouldAskOnlyWhenTwoOrMoreChildrenAreNamed_data()
{
    QTest::addColumn<QStringList>("children");
    QTest::addColumn<bool>("asked");
    QTest::newRow("none") << QStringList{} << false;
    QTest::newRow("one") << QStringList{"Ann"} << false;
    QTest::newRow("two") << QStringList{"Ann", "Ben"} << true;
    QTest::newRow("thirteen")
        << QStringList{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "Abcdefghijklmnopqrst"} << true;
}

// Without the question, Zorbel is loaded at once and WhoIsPlaying never shows; with it, the
// reverse.
void WhoIsPlayingTest::playGameShouldAskOnlyWhenTwoOrMoreChildrenAreNamed()
{
    QFETCH(QStringList, children);
    QFETCH(bool, asked);
    TestProgram session(childrenAndFourWords(children));
    clickPlayGame(session);

    QVERIFY(!session.screens().isVisible(ScreenId::Welcome));
    QCOMPARE(session.screens().isLoaded(ScreenId::Zorbel), !asked);
    QCOMPARE(session.screens().isVisible(ScreenId::WhoIsPlaying), asked);
    if (!asked) {
        // No child to choose: the word goes to the one child, or to the unnamed player.
        Zorbel *zorbel = session.screens().get<Zorbel>(ScreenId::Zorbel);
        QVERIFY(QTest::qWaitForWindowExposed(zorbel));
        QVERIFY(zorbel->round().hasWord());
        session.program.reset();
        LearningRecord record(recordFolder(session.fixture));
        const QList<Attempt> attempts = record.attempts();
        QCOMPARE(attempts.size(), 1);
        // For "none", children.value(0) is an empty string, so the single attempt goes to the
        // unnamed player.
        QCOMPARE(attempts.constFirst().childName, children.value(0));
        return;
    }
    WhoIsPlaying *screen = askedWhoIsPlaying(session);
    // Children come by name, as the record lists them, each a big button named after them.
    QStringList sorted = children;
    sorted.sort(Qt::CaseInsensitive);
    QCOMPARE(screen->PlayerButton.size(), children.size());
    for (int i = 0; i < sorted.size(); ++i) {
        QWidget *button = screen->PlayerButton.at(i);
        QCOMPARE(accessibleName(button), sorted.at(i));
        // Every button must be at least 44 by 44 pixels and reachable with Tab.
        QVERIFY(button->width() >= 44 && button->height() >= 44);
        QCOMPARE(button->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    }
    // The screen asks; no word is started yet.
    session.program.reset();
    LearningRecord record(recordFolder(session.fixture));
    // An empty attempt list shows that asking starts no word.
    QVERIFY(record.attempts().isEmpty());
}

// Ben owns the word: the buttons are sorted, so index 1 is Ben.
void WhoIsPlayingTest::theChosenChildShouldOwnTheWordsInTheReport()
{
    TestProgram session(childrenAndFourWords({QStringLiteral("Ann"), QStringLiteral("Ben")}));
    clickPlayGame(session);
    WhoIsPlaying *screen = askedWhoIsPlaying(session);
    click(screen->PlayerButton.at(1));

    Zorbel *zorbel = session.screens().get<Zorbel>(ScreenId::Zorbel);
    QVERIFY(QTest::qWaitForWindowExposed(zorbel));
    // QTRY keeps processing events until the who's playing screen is unloaded after the choice.
    QTRY_VERIFY(!session.screens().isLoaded(ScreenId::WhoIsPlaying));
    const QString word = zorbel->round().CorrectAnsLBL();
    // Dropping each letter's tile on its slot spells the word in full at the first try.
    for (int slot = 0; slot < word.size(); ++slot)
        dropOnSlot(zorbel, tileOf(char(word.at(slot).unicode())), slot);
    zorbel->ExitButton_Click();
    QVERIFY(session.screens().isVisible(ScreenId::Welcome));

    // The next Play Game asks again.
    session.screens().get<Welcome>(ScreenId::Welcome)->PlayGameButton_Click();
    // The choice is not remembered: a second Play Game asks again.
    QVERIFY(askedWhoIsPlaying(session));
    session.program.reset();

    // The adult's report, from a terminal.
    const QString program = session.fixture.path(QStringLiteral("vantix-zorbel"));
    // The built executable is copied into the fixture folder and run from there as the adult's
    // report for this fixture's record.
    QVERIFY(QFile::copy(QStringLiteral(ZORBEL_EXECUTABLE), program));
    for (const QString &child : {QStringLiteral("Ben"), QStringLiteral("Ann")}) {
        QProcess report;
        report.start(program, {QStringLiteral("--report"), QStringLiteral("--child"), child});
        QVERIFY(report.waitForFinished(30000));
        QCOMPARE(report.exitCode(), 0);
        // After trimming, the output splits into lines: Ann, who played nothing, gets one line,
        // and Ben's word follows it as a second.
        const QList<QByteArray> rows = report.readAllStandardOutput().trimmed().split('\n');
        if (child == QLatin1String("Ann")) {
            QCOMPARE(rows.size(), 1);
            continue;
        }
        QCOMPARE(rows.size(), 2);
        const QList<QByteArray> row = rows.at(1).trimmed().split(',');
        QCOMPARE(row.at(0), QByteArray("Ben"));
        QCOMPARE(row.at(1), word.toLatin1());
        QCOMPARE(row.at(5), QByteArray("yes"));
        QCOMPARE(row.at(9), QByteArray("yes"));
    }
}

// Keyboard-only choice: focus starts on the first button, Tab moves to Ben's, and Return chooses
// it.
void WhoIsPlayingTest::aChildShouldBeChosenFromTheKeyboardByName()
{
    TestProgram session(childrenAndFourWords({QStringLiteral("Ann"), QStringLiteral("Ben"), QStringLiteral("Cy")}));
    clickPlayGame(session);
    WhoIsPlaying *screen = askedWhoIsPlaying(session);
    // The first child has the focus; Tab goes on to the next, Enter chooses.
    QTRY_COMPARE(QApplication::focusWidget(), screen->PlayerButton.at(0));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), screen->PlayerButton.at(1));
    QCOMPARE(accessibleName(QApplication::focusWidget()), QStringLiteral("Ben"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    // The game screen is loaded as soon as Return is handled, and the attempt is recorded for Ben.
    QVERIFY(session.screens().isLoaded(ScreenId::Zorbel));
    QVERIFY(QTest::qWaitForWindowExposed(session.screens().get<Zorbel>(ScreenId::Zorbel)));
    session.program.reset();
    LearningRecord record(recordFolder(session.fixture));
    const QList<Attempt> attempts = record.attempts();
    QCOMPARE(attempts.size(), 1);
    QCOMPARE(attempts.constFirst().childName, QStringLiteral("Ben"));
}

void WhoIsPlayingTest::goBackShouldReturnToTheStartScreen_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("go-back-button") << "button";
    QTest::newRow("escape") << "escape";
    QTest::newRow("close-box") << "close";
}

// Each of the three ways returns to Welcome without loading the game, and the who's playing screen
// is unloaded soon after.
void WhoIsPlayingTest::goBackShouldReturnToTheStartScreen()
{
    QFETCH(QString, way);
    TestProgram session(childrenAndFourWords({QStringLiteral("Ann"), QStringLiteral("Ben")}));
    clickPlayGame(session);
    WhoIsPlaying *screen = askedWhoIsPlaying(session);
    if (way == QLatin1String("button"))
        click(screen->GoBackButton);
    else if (way == QLatin1String("escape"))
        QTest::keyClick(screen, Qt::Key_Escape);
    else
        screen->close();

    QVERIFY(session.screens().isVisible(ScreenId::Welcome));
    QVERIFY(!session.screens().isLoaded(ScreenId::Zorbel));
    QTRY_VERIFY(!session.screens().isLoaded(ScreenId::WhoIsPlaying));
}

void WhoIsPlayingTest::dueWordsShouldComeBackOnlyWhileTheSettingIsOn_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<bool>("trickyWords");
    // Whose "hen" is due again: Ann's (the player's), Ben's, or nobody's.
    QTest::addColumn<QString>("dueFor");
    QTest::addColumn<QString>("word");

    // The word start's first draw r1 and second r2 for each seed: 1 (0.199, 0.558),
    // 2 (0.616, 0.697), 4 (0.366, 0.109), 5 (0.885, 0.886). Off, the word is the whole
    // part of 4 * r1; on, r1 < 0.5 picks among the due words, else 4 * r2 over the pool.
    QTest::newRow("off-seed-1") << 1u << false << "Ann"
                                << "cat";
    // With the setting off, 4 × 0.366 = 1.46 gives index 1, dog; seed 5 gives 4 × 0.885 = 3.54,
    // index 3, pig.
    QTest::newRow("off-seed-4") << 4u << false << "Ann"
                                << "dog";
    QTest::newRow("off-seed-5") << 5u << false << "Ann"
                                << "pig";
    // With the setting on, r1 = 0.199 < 0.5 picks among the due words, and hen is the only one.
    QTest::newRow("on-seed-1") << 1u << true << "Ann"
                               << "hen";
    QTest::newRow("on-seed-4") << 4u << true << "Ann"
                               << "hen";
    QTest::newRow("on-seed-5-whole-pool") << 5u << true << "Ann"
                                          << "pig";
    // r1 = 0.616 goes to the whole pool; 4 × 0.697 = 2.79 gives index 2, hen.
    QTest::newRow("on-seed-2-whole-pool") << 2u << true << "Ann"
                                          << "hen";
    // Only Ben's hen is due; Ann has none, so the word is cat, the same as with the setting off (4
    // × 0.199 gives index 0).
    QTest::newRow("on-but-due-for-another") << 1u << true << "Ben"
                                            << "cat";
    // Nobody's hen is due, so seed 4 gives dog, as it does with the setting off.
    QTest::newRow("on-but-nothing-due") << 4u << true << ""
                                        << "dog";
}

void WhoIsPlayingTest::dueWordsShouldComeBackOnlyWhileTheSettingIsOn()
{
    QFETCH(quint32, seed);
    QFETCH(bool, trickyWords);
    QFETCH(QString, dueFor);
    QFETCH(QString, word);
    // The setting is stored only for Ann, who plays in every row; the "dog" attempts make dog not
    // due for any child.
    const auto prepare = [&](const Fixture &fixture) {
        childrenAndFourWords({QStringLiteral("Ann"), QStringLiteral("Ben")})(fixture);
        LearningRecord record(recordFolder(fixture));
        const Child ann = record.childNamed(QStringLiteral("Ann")).value();
        QVERIFY(record.setTrickyWords(ann.id, trickyWords));
        // Missed 30 days ago: box 1, due again after a day. Everyone met "dog" an hour
        // ago and spelled it right: not due.
        for (const Child &child : record.children()) {
            Attempt dog;
            dog.childId = child.id;
            dog.word = QStringLiteral("dog");
            dog.started = QDateTime::currentDateTime().addSecs(-3600);
            dog.firstTry = true;
            dog.finished = true;
            QVERIFY(record.saveAttempt(dog));
            if (child.name != dueFor)
                continue;
            Attempt hen;
            hen.childId = child.id;
            hen.word = QStringLiteral("hen");
            hen.started = QDateTime::currentDateTime().addDays(-30);
            QVERIFY(record.saveAttempt(hen));
        }
    };
    // The seed fixes the draws that the word start uses, so each row's word is known in advance.
    TestProgram session(prepare, seed);
    clickPlayGame(session);
    WhoIsPlaying *screen = askedWhoIsPlaying(session);
    // Button 0 is Ann in sorted order.
    click(screen->PlayerButton.at(0));
    Zorbel *zorbel = session.screens().get<Zorbel>(ScreenId::Zorbel);
    QCOMPARE(zorbel->round().CorrectAnsLBL(), word);
}

void WhoIsPlayingTest::aDueWordJustPlayedShouldNotComeStraightBack()
{
    // Seed 3 starts hen (draws 0.187, due words); seed 4 (0.366) would pick it again while
    // it is due, and dog once it is not.
    const auto prepare = [](const Fixture &fixture) {
        childrenAndFourWords({QStringLiteral("Ann")})(fixture);
        LearningRecord record(recordFolder(fixture));
        const Child ann = record.childNamed(QStringLiteral("Ann")).value();
        QVERIFY(record.setTrickyWords(ann.id, true));
        Attempt hen;
        hen.childId = ann.id;
        hen.word = QStringLiteral("hen");
        hen.started = QDateTime::currentDateTime().addDays(-30);
        QVERIFY(record.saveAttempt(hen));
    };
    // The prepared hen makes seed 3's first word hen.
    TestProgram session(prepare, 3);
    QPointer<Zorbel> first = session.play();
    QCOMPARE(first->round().CorrectAnsLBL(), QStringLiteral("hen"));
    // Left unfinished at once: back to box 1, seen now, due again tomorrow.
    first->PlayAgainButton_Click();
    Zorbel *next = session.screens().get<Zorbel>(ScreenId::Zorbel);
    QVERIFY(next != first);
    QCOMPARE(next->round().CorrectAnsLBL(), QStringLiteral("dog"));

    session.program.reset();
    LearningRecord record(recordFolder(session.fixture));
    const QList<Attempt> attempts = record.attempts();
    // The three attempts are the prepared hen, the hen left unfinished just now, and dog.
    QCOMPARE(attempts.size(), 3);
    QCOMPARE(attempts.at(1).word, QStringLiteral("hen"));
    QVERIFY(!attempts.at(1).finished);
    QCOMPARE(attempts.at(2).word, QStringLiteral("dog"));
}

void WhoIsPlayingTest::theAdultsChangesShouldReachTheNextWord()
{
    // Ann's hen is due, her setting off. Seed 3 draws cat uniformly; seed 4 draws dog
    // uniformly, or hen once her tricky words come back.
    const auto prepare = [](const Fixture &fixture) {
        childrenAndFourWords({QStringLiteral("Ann"), QStringLiteral("Ben")})(fixture);
        LearningRecord record(recordFolder(fixture));
        Attempt hen;
        hen.childId = record.childNamed(QStringLiteral("Ann")).value().id;
        hen.word = QStringLiteral("hen");
        hen.started = QDateTime::currentDateTime().addDays(-30);
        QVERIFY(record.saveAttempt(hen));
    };
    TestProgram session(prepare, 3);
    clickPlayGame(session);
    click(askedWhoIsPlaying(session)->PlayerButton.at(0));
    QPointer<Zorbel> first = session.screens().get<Zorbel>(ScreenId::Zorbel);
    QCOMPARE(first->round().CorrectAnsLBL(), QStringLiteral("cat"));

    // The adult turns Ann's tricky words on in the Grown-ups window.
    session.program->openGrownUps();
    GrownUpsWindow *window = session.program->grownUps();
    ChildrenPage *page = nullptr;
    // Looks for the ChildrenPage among the window's pages and makes it current; when several
    // match, the last one wins.
    for (int i = 0; i < window->pageCount(); ++i) {
        if (auto *children = qobject_cast<ChildrenPage *>(window->page(i))) {
            page = children;
            window->setCurrentIndex(i);
        }
    }
    QVERIFY(page);
    QVERIFY(QTest::qWaitForWindowExposed(page));
    // Row 0 is Ann, which the name field confirms.
    page->childList()->setCurrentRow(0);
    QCOMPARE(page->nameField()->text(), QStringLiteral("Ann"));
    // The box is clicked while Ann's first word is still open; the next word started must already
    // follow the new setting.
    page->trickyWordsBox()->click();
    first->PlayAgainButton_Click();
    Zorbel *second = session.screens().get<Zorbel>(ScreenId::Zorbel);
    QCOMPARE(second->round().CorrectAnsLBL(), QStringLiteral("hen"));

    // Ann forgotten while her word is open: that word is not kept, and the next ones go to
    // the one child left.
    page->childList()->setCurrentRow(0);
    // Forgetting asks for confirmation first; clicking its AcceptRole button removes Ann.
    page->forgetButton()->click();
    QVERIFY(page->confirmation());
    for (QAbstractButton *button : page->confirmation()->buttons()) {
        if (page->confirmation()->buttonRole(button) == QMessageBox::AcceptRole) {
            button->click();
            break;
        }
    }
    QCOMPARE(page->childList()->count(), 1);
    // Ann's open word is dropped, and the word started here goes to Ben, the only child left.
    second->PlayAgainButton_Click();
    const QString third = session.screens().get<Zorbel>(ScreenId::Zorbel)->round().CorrectAnsLBL();

    session.program.reset();
    LearningRecord record(recordFolder(session.fixture));
    const QList<Attempt> attempts = record.attempts();
    // Only Ben's attempt remains: Ann's attempts, the prepared hen included, went with her.
    QCOMPARE(attempts.size(), 1);
    QCOMPARE(attempts.constFirst().childName, QStringLiteral("Ben"));
    QCOMPARE(attempts.constFirst().word, third);
}

QTEST_MAIN(WhoIsPlayingTest)
#include "tst_whoisplaying.moc"
