/*
 * Checks the grown-ups gate and window. A HoldGate driven by a hand-moved clock and by simulated
 * pointer or Space presses must emit passed only after a continuous hold of HoldGate::HoldMs.
 * Holding the start screen's gate opens a GrownUpsWindow while leaving the screens as they were
 * and playing nothing. The window's pages are checked for their order, for keyboard reach and for
 * accessible names, and the Progress page must either come from its module or be a label that says
 * why it cannot. Each test builds its own gate or TestProgram, so no state carries over between
 * tests.
 */
#include "Elements.h"
#include "FamilyPage.h"
#include "GateTesting.h"
#include "GrownUpsWindow.h"
#include "HoldGate.h"
#include "ProgressModule.h"
#include "TestProgram.h"
#include "Welcome.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

// A clock the test moves by hand.
struct HandClock
{
    // The time is held behind a shared pointer, so every closure made by clock() reads the same
    // value that the test advances with *time.now += ms.
    std::shared_ptr<qint64> now = std::make_shared<qint64>(1000);
    HoldGate::Clock clock() const
    {
        // The init-capture copies the shared pointer, so the closure keeps the counter alive and
        // stays valid even after the HandClock that made it is gone.
        return [now = now] { return *now; };
    }
};

// Both input ways press at the widget's centre, so the same data rows exercise the pointer path
// and the Space-key path alike.
void pressGate(HoldGate *gate, bool withKeyboard)
{
    if (withKeyboard)
        QTest::keyPress(gate, Qt::Key_Space);
    else
        QTest::mousePress(gate, Qt::LeftButton, {}, gate->rect().center());
}

// The release happens at the same centre point as the press, so it never counts as sliding off the
// button.
void releaseGate(HoldGate *gate, bool withKeyboard)
{
    if (withKeyboard)
        QTest::keyRelease(gate, Qt::Key_Space);
    else
        QTest::mouseRelease(gate, Qt::LeftButton, {}, gate->rect().center());
}

} // namespace

// Every slot builds its own gate or program, so no test depends on another's leftovers.
class GrownUpsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Five hold lengths are given for each input way, which makes ten rows. The pair HoldMs - 1
    // (closed) and HoldMs (open) pins the boundary: a hold of exactly HoldMs must be enough.
    void gateShouldOpenOnlyAfterAHoldOfTwoSeconds_data()
    {
        QTest::addColumn<bool>("withKeyboard");
        QTest::addColumn<int>("heldMs");
        QTest::addColumn<bool>("opens");
        for (const bool keyboard : {false, true}) {
            const QByteArray by = keyboard ? "-space" : "-pointer";
            QTest::newRow("quick-press" + by) << keyboard << 0 << false;
            QTest::newRow("tap" + by) << keyboard << 150 << false;
            QTest::newRow("almost" + by) << keyboard << HoldGate::HoldMs - 1 << false;
            QTest::newRow("two-seconds" + by) << keyboard << HoldGate::HoldMs << true;
            QTest::newRow("held-on-long" + by) << keyboard << 5 * HoldGate::HoldMs << true;
        }
    }

    // Time moves only when tick() reads the hand clock. The press records the start, the clock
    // then jumps by heldMs, and two ticks see that elapsed time, so a gate that opens must still
    // emit passed just once. A tick after the release must not open it. In every row the gate then
    // ends up not held, with its progress back at 0.0.
    void gateShouldOpenOnlyAfterAHoldOfTwoSeconds()
    {
        QFETCH(bool, withKeyboard);
        QFETCH(int, heldMs);
        QFETCH(bool, opens);
        HandClock time;
        HoldGate gate;
        gate.setClock(time.clock());
        // Sizing the gate to its hint gives it a real area, so rect().center() is a point on the
        // widget.
        gate.resize(gate.sizeHint());
        QSignalSpy passed(&gate, &HoldGate::passed);

        pressGate(&gate, withKeyboard);
        QVERIFY(gate.isHeld());
        *time.now += heldMs;
        gate.tick();
        gate.tick();
        releaseGate(&gate, withKeyboard);
        gate.tick();
        QCOMPARE(passed.count(), opens ? 1 : 0);
        QVERIFY(!gate.isHeld());
        QCOMPARE(gate.progress(), 0.0);
    }

    // Checks that the fill is shown and that letting go resets it. It also checks that separate
    // holds never add up, and that moving the pointer off the button ends the hold.
    void gateShouldShowItsFillAndStartAgainAfterLettingGo()
    {
        HandClock time;
        HoldGate gate;
        gate.setClock(time.clock());
        gate.resize(gate.sizeHint());
        QSignalSpy passed(&gate, &HoldGate::passed);

        pressGate(&gate, false);
        *time.now += HoldGate::HoldMs / 2;
        gate.tick();
        // Half of HoldMs has passed since the press, so the fill reads exactly 0.5.
        QCOMPARE(gate.progress(), 0.5);
        releaseGate(&gate, false);

        // Two holds just short of the time do not add up.
        pressGate(&gate, false);
        *time.now += HoldGate::HoldMs / 2 + 100;
        // This hold counts from its own press, so the fill is (HoldMs/2 + 100) / HoldMs, which is
        // under 1. Added to the earlier half, the two holds would have passed HoldMs.
        gate.tick();
        QVERIFY(gate.progress() < 1);
        releaseGate(&gate, false);
        QCOMPARE(passed.count(), 0);

        // Sliding off the button lets go too.
        pressGate(&gate, false);
        *time.now += HoldGate::HoldMs / 2;
        // The pointer moves 20 pixels past the bottom-right corner before any tick. So the full
        // HoldMs added next finds the gate already let go, and it never opens.
        QTest::mouseMove(&gate, QPoint(gate.width() + 20, gate.height() + 20));
        *time.now += HoldGate::HoldMs;
        gate.tick();
        QCOMPARE(passed.count(), 0);
        QVERIFY(!gate.isHeld());
    }

    // Checks that the gate sits in free space inside the start screen. A 300 ms hold must leave no
    // window, and a full hold must open one with four pages in a fixed order, showing the family
    // page first.
    void holdingTheStartScreenGateShouldOpenTheGrownUpsWindowAndChangeNoScreen()
    {
        TestProgram program(smallLibrary());
        program.start();
        auto *welcome = program.screens().get<Welcome>(ScreenId::Welcome);
        QVERIFY(QTest::qWaitForWindowExposed(welcome));
        HoldGate *gate = welcome->grownUpsGate;
        QVERIFY(gate->isVisible());
        // In free space: over none of the start screen's elements.
        for (QWidget *element :
             {welcome->Image1, welcome->PlayGameButton, welcome->Editbutton, welcome->ExitButton, welcome->Version1})
            QVERIFY(!element->geometry().intersects(gate->geometry()));
        QVERIFY(welcome->rect().contains(gate->geometry()));

        HandClock time;
        gate->setClock(time.clock());
        holdGateWithMouse(gate, *time.now, 300);
        // grownUps() stays null until the gate has passed.
        QVERIFY(!program.program->grownUps());

        holdGateWithMouse(gate, *time.now, HoldGate::HoldMs);
        GrownUpsWindow *window = program.program->grownUps();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->pageCount(), 4);
        QCOMPARE(window->pageName(0), QStringLiteral("Word families"));
        QCOMPARE(window->pageName(1), QStringLiteral("Settings"));
        QCOMPARE(window->pageName(2), QStringLiteral("Children"));
        QCOMPARE(window->pageName(3), QStringLiteral("Progress"));
        QCOMPARE(window->currentIndex(), 0);
        QVERIFY(qobject_cast<FamilyPage *>(window->page(0)));
        QVERIFY(window->page(0)->isVisible());

        // The start screen is still shown, the main menu is loaded but hidden, Zorbel was never
        // loaded, and no play command was sent. So opening the window changed no screen and made
        // no sound.
        QVERIFY(welcome->isVisible());
        QVERIFY(program.screens().isLoaded(ScreenId::MainMenu));
        QVERIFY(!program.screens().isVisible(ScreenId::MainMenu));
        QVERIFY(!program.screens().isLoaded(ScreenId::Zorbel));
        QCOMPARE(program.count(QStringLiteral("play MP3Player from 0")), 0);
    }

    // Selects each page in turn, then checks every widget on it that the keyboard can reach. Each
    // such widget must have a non-blank accessible name. Any that lack one are gathered into a
    // single failure message that names each of them.
    void everyControlOnEveryPageShouldHaveAnAccessibleName()
    {
        TestProgram program(smallLibrary());
        program.program->openGrownUps();
        GrownUpsWindow *window = program.program->grownUps();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        int checked = 0;
        QStringList unnamed;
        for (int page = 0; page < window->pageCount(); ++page) {
            window->setCurrentIndex(page);
            const QList<QWidget *> widgets = window->page(page)->findChildren<QWidget *>();
            for (QWidget *widget : widgets) {
                // What a person can act on: whatever the keyboard can reach in this window
                // (a combo box's own pop-up list is a window of its own).
                if (!(widget->focusPolicy() & Qt::TabFocus) || widget->focusProxy() || widget->window() != window)
                    continue;
                QAccessibleInterface *node = QAccessible::queryAccessibleInterface(widget);
                QVERIFY(node);
                // The name is trimmed first, so a name of spaces only counts as missing. Each
                // entry reads like "Settings: ClassName in ParentClassName".
                if (node->text(QAccessible::Name).trimmed().isEmpty()) {
                    const QWidget *parent = widget->parentWidget();
                    unnamed.append(window->pageName(page) + QLatin1String(": ")
                                   + QLatin1String(widget->metaObject()->className()) + QLatin1String(" in ")
                                   + QLatin1String(parent ? parent->metaObject()->className() : "nothing"));
                }
                ++checked;
            }
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1String("; "))));
        // Requiring at least 20 checked widgets keeps a filter that matches nothing from passing
        // the test unnoticed.
        QVERIFY(checked >= 20);
    }

    // Finds the Progress page by its name rather than by its position. It checks that the page
    // offers the module's two buttons. It then checks that a module folder that is empty or not
    // there yields an explanatory label instead.
    void progressPageShouldComeFromItsModuleOrSayWhyItCannot()
    {
        TestProgram program(smallLibrary());
        program.program->openGrownUps();
        GrownUpsWindow *window = program.program->grownUps();
        // The index stays -1 if no page is named Progress, and the QVERIFY below then fails.
        int progress = -1;
        for (int page = 0; page < window->pageCount(); ++page) {
            if (window->pageName(page) == QLatin1String("Progress"))
                progress = page;
        }
        QVERIFY(progress >= 0);
        // The module's page, with its two ways out.
        const QWidget *page = window->page(progress);
        QStringList buttons;
        for (const QAbstractButton *button : page->findChildren<QAbstractButton *>())
            buttons.append(button->text());
        // On failure, the message lists every button text joined by '|', so what was there can be
        // seen.
        QVERIFY2(buttons.contains(QStringLiteral("Export CSV…")), qPrintable(buttons.join(u'|')));
        QVERIFY(buttons.contains(QStringLiteral("Print / Save as PDF…")));

        // A module that is not there: the page says so, and nothing else breaks.
        for (const QString &folder : {QString(), QStringLiteral("/nonexistent-module-folder")}) {
            // The test owns the returned widget through the unique_ptr, so it is deleted at the
            // end of each pass of the loop.
            std::unique_ptr<QWidget> missing(
                ProgressModule::createPage(folder, QDir::tempPath(), [] { return QString(); }));
            const auto *label = qobject_cast<QLabel *>(missing.get());
            QVERIFY(label);
            // Only the start of the text is fixed, so the reason that follows it may vary.
            QVERIFY2(label->text().startsWith(QStringLiteral("The Progress page cannot be shown")),
                     qPrintable(label->text()));
        }
    }

    // Checks addPage: it appends and returns the index equal to the old page count, and it leaves
    // the current page alone. The Down arrow steps one page at a time, and Home goes back to the
    // first page. The listed kinds of control all take Tab focus. Opening the window again reuses
    // it.
    void grownUpsWindowShouldListPagesInOrderAndReachEveryControlByKeyboard()
    {
        TestProgram program(smallLibrary());
        program.program->openGrownUps();
        GrownUpsWindow *window = program.program->grownUps();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const int pages = window->pageCount();
        auto *added = new QLineEdit;
        QCOMPARE(window->addPage(QStringLiteral("Extra"), added), pages);
        QCOMPARE(window->pageName(pages), QStringLiteral("Extra"));
        QCOMPARE(window->currentIndex(), 0);

        // The arrow keys in the page list change the page.
        window->pageList()->setFocus();
        // Running i from 1 to pages inclusive means the last Down press lands on the added page,
        // at index pages.
        for (int i = 1; i <= pages; ++i) {
            QTest::keyClick(window->pageList(), Qt::Key_Down);
            QCOMPARE(window->currentIndex(), i);
        }
        QVERIFY(added->isVisible());
        QTest::keyClick(window->pageList(), Qt::Key_Home);
        QCOMPARE(window->currentIndex(), 0);

        // Every control of the window takes focus from the keyboard.
        const QList<QWidget *> controls = window->findChildren<QWidget *>();
        int checked = 0;
        for (QWidget *control : controls) {
            // Only buttons, line edits, plain text edits and list widgets are counted; every other
            // kind of widget is skipped.
            if (!qobject_cast<QAbstractButton *>(control) && !qobject_cast<QLineEdit *>(control)
                && !qobject_cast<QPlainTextEdit *>(control) && !qobject_cast<QListWidget *>(control))
                continue;
            QVERIFY2(control->focusPolicy() & Qt::TabFocus, qPrintable(control->metaObject()->className()));
            ++checked;
        }
        // At least five controls must be checked, so a filter that matches nothing cannot pass.
        QVERIFY(checked >= 5);

        // Opening again shows the same window, with its pages.
        program.program->openGrownUps();
        // The same pointer comes back, and the page count still includes the added page, so the
        // window was not rebuilt.
        QCOMPARE(program.program->grownUps(), window);
        QCOMPARE(window->pageCount(), pages + 1);
    }
};

QTEST_MAIN(GrownUpsTest)
#include "tst_grownups.moc"
