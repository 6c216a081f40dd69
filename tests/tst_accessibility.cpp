/*
 * Checks the accessibility trees of the start, list and game screens. collect walks a window's
 * tree depth first and checks that parents and child indexes agree. controlNames reduces that tree
 * to the names of the press or toggle controls in view. Each test builds a TestProgram over a
 * prepared folder and starts it. It then drives the program through accessible actions, through
 * keys sent to the focused widget, or through clicks on the window; keys need the window to be
 * made active first.
 */
#include "AccessibleElement.h"
#include "Elements.h"
#include "HoldGate.h"
#include "MainMenu.h"
#include "ScreenFocusRing.h"
#include "TestProgram.h"
#include "Welcome.h"
#include "Zorbel.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QListWidget>
#include <QTest>

// The start screen and the list screen as the keyboard, a screen reader and a switch tool
// meet them: names, roles and actions of every control, the focus ring, and the keys.
// Offscreen there is no accessibility bus, so the events that tell a screen reader of a
// change are checked by the AT-SPI test (tests/a11y).
namespace {

// Preorder, so nodes holds each parent before its children and the window itself first. A failed
// check returns from this call only and skips that subtree; the failure is still recorded, and the
// walk of the siblings above goes on.
void collect(QAccessibleInterface *node, QList<QAccessibleInterface *> &nodes)
{
    nodes.append(node);
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface *child = node->child(i);
        QVERIFY2(child, qPrintable(node->text(QAccessible::Name)));
        QCOMPARE(child->parent()->object(), node->object());
        QCOMPARE(node->indexOfChild(child), i);
        collect(child, nodes);
    }
}

QList<QAccessibleInterface *> tree(QWidget *window)
{
    QList<QAccessibleInterface *> nodes;
    collect(QAccessible::queryAccessibleInterface(window), nodes);
    return nodes;
}

QStringList actionsOf(QAccessibleInterface *node)
{
    // A node with no action interface gives an empty list and so counts as no control.
    return node->actionInterface() ? node->actionInterface()->actionNames() : QStringList();
}

bool isActionable(QAccessibleInterface *node)
{
    const QStringList actions = actionsOf(node);
    // Nodes that offer neither press nor toggle are not treated as controls.
    return actions.contains(QAccessibleActionInterface::pressAction())
           || actions.contains(QAccessibleActionInterface::toggleAction());
}

// The names of the controls in view, in tree order.
QStringList controlNames(QWidget *window)
{
    QStringList names;
    for (QAccessibleInterface *node : tree(window)) {
        // List items are left out, so a family list's entries never appear among the names;
        // neither does anything marked invisible.
        if (isActionable(node) && !node->state().invisible && node->role() != QAccessible::ListItem)
            names.append(node->text(QAccessible::Name));
    }
    return names;
}

void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    // Keys go to the focused widget, as a keyboard's keys do; when no widget has focus, the check
    // fails and no key is sent.
    QWidget *focused = QApplication::focusWidget();
    QVERIFY(focused);
    QTest::keyClick(focused, key, modifiers);
}

void activate(QWidget *window)
{
    // Focus and the focus ring follow keys only in an active window, so the tests wait until the
    // window is active.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

ScreenFocusRing *ringOf(QWidget *window)
{
    // The first ScreenFocusRing among all the window's descendants, or null when there is none.
    return window->findChild<ScreenFocusRing *>();
}

} // namespace

class AccessibilityTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyControlInViewShouldHaveItsNameARoleAnActionAndRoomForAFinger()
    {
        // The saved picks choose "ig family", and the grade states turn Pre-K on and every other
        // grade off, as the expected names below spell out.
        TestProgram program(smallLibrary("ig family\r\n", "ON\r\nOFF\r\nOFF\r\nOFF\r\nOFF\r\n"));
        program.start();
        auto *welcome = program.screens().get<Welcome>(ScreenId::Welcome);
        auto *menu = program.screens().get<MainMenu>(ScreenId::MainMenu);
        program.screens().show(ScreenId::MainMenu);
        QVERIFY(QTest::qWaitForWindowExposed(menu));

        // The start screen's controls, in tree order.
        QCOMPARE(controlNames(welcome), (QStringList{"Play Game", "Edit Playlist", "Exit", "Grown-ups"}));
        QCOMPARE(controlNames(menu),
                 (QStringList{"Pre-K Dolch words, on", "Kindergarten Dolch words, off", "Grade 1 Dolch words, off",
                              "Grade 2 Dolch words, off", "Grade 3 Dolch words, off", "Save choices", "Go Back",
                              "New family"}));

        // Every node of both screens is checked: a control must be a focusable, named button or
        // check box at least 44 by 44.
        for (QWidget *window : {static_cast<QWidget *>(welcome), static_cast<QWidget *>(menu)}) {
            for (QAccessibleInterface *node : tree(window)) {
                auto *element = qobject_cast<QWidget *>(node->object());
                // Only the family list's entries are not widgets; they are checked below.
                if (!element) {
                    QCOMPARE(node->role(), QAccessible::ListItem);
                    continue;
                }
                const QString name = node->text(QAccessible::Name);
                // What is in the tree says what it is: no unnamed pictures.
                QVERIFY2(node->role() != QAccessible::Graphic, qPrintable(element->objectName()));
                if (!isActionable(node))
                    continue;
                // An unnamed control has no name to report, so its class name becomes the message.
                QVERIFY2(!name.isEmpty(), element->metaObject()->className());
                QVERIFY2(node->role() == QAccessible::Button || node->role() == QAccessible::CheckBox,
                         qPrintable(name));
                QVERIFY2(node->state().focusable, qPrintable(name));
                QVERIFY2(element->width() >= 44 && element->height() >= 44, qPrintable(name));
            }
        }

        // The family list: its entries by name, with the chosen one selected, each tall
        // enough to pick with a finger.
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(menu->UsingList);
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Word families"));
        QStringList entries;
        QList<bool> selected;
        for (int i = 0; i < list->childCount(); ++i) {
            QAccessibleInterface *entry = list->child(i);
            if (entry->role() != QAccessible::ListItem)
                continue;
            entries.append(entry->text(QAccessible::Name));
            // Children with other roles are skipped, so only the entries are compared.
            selected.append(entry->state().selected);
        }
        QCOMPARE(entries, (QStringList{"at family", "ig family"}));
        // Only the second entry is selected, which matches the saved pick "ig family".
        QCOMPARE(selected, (QList<bool>{false, true}));
        // Row rectangles are measured on the list widget itself, because the entries have no
        // widgets of their own.
        for (int row = 0; row < menu->UsingList->count(); ++row)
            QVERIFY(menu->UsingList->visualItemRect(menu->UsingList->item(row)).height() >= 44);
    }

    void decorativePicturesShouldStayOutOfTheTree()
    {
        TestProgram program(smallLibrary());
        program.start();
        auto *welcome = program.screens().get<Welcome>(ScreenId::Welcome);
        auto *menu = program.screens().get<MainMenu>(ScreenId::MainMenu);
        QList<QObject *> inTree;
        for (QWidget *window : {static_cast<QWidget *>(welcome), static_cast<QWidget *>(menu)}) {
            for (QAccessibleInterface *node : tree(window))
                inTree.append(node->object());
        }
        // Each of these four widgets must be absent from both trees, and so must the start
        // screen's focus ring.
        for (QWidget *decoration : {welcome->Image1, welcome->Version1, menu->Image1, menu->Image2})
            QVERIFY(!inTree.contains(decoration));
        QVERIFY(!inTree.contains(ringOf(welcome)));
        // The panels stay, named, as the groups or notices that they are.
        for (QWidget *panel : {menu->Picture1, menu->WordFamilyBACK, menu->SaveCompleteIMG, menu->SaveFailedIMG}) {
            QVERIFY(inTree.contains(panel));
            QVERIFY(!QAccessible::queryAccessibleInterface(panel)->text(QAccessible::Name).isEmpty());
        }
    }

    // The game screen, with a check mark in view: its controls are named buttons with room
    // for a finger, and no picture that only decorates is in the tree.
    void theGameScreenShouldShowItsControlsAndLeaveItsPicturesOut()
    {
        TestProgram program(oneFamily({QStringLiteral("cat.mp3")}));
        Zorbel *zorbel = program.play();
        // Dropping tile c on the first slot of the word from cat.mp3 fills that slot rightly,
        // which brings its check mark into view.
        dropOnSlot(zorbel, tileOf('c'), 0);
        QVERIFY(zorbel->CheckMarkIMG[0]->isVisible());

        QList<QObject *> inTree;
        for (QAccessibleInterface *node : tree(zorbel)) {
            inTree.append(node->object());
            auto *element = qobject_cast<QWidget *>(node->object());
            QVERIFY(element);
            const QByteArray what = element->metaObject()->className() + QByteArray(" ")
                                    + element->objectName().toUtf8() + " " + node->text(QAccessible::Name).toUtf8();
            QVERIFY2(node->role() != QAccessible::Graphic, what.constData());
            // An unnamed node passes only when it is the window itself or a widget with children,
            // such as a container that groups others.
            QVERIFY2(element == zorbel || !node->text(QAccessible::Name).isEmpty() || element->children().size(),
                     what.constData());
            // Hidden widgets and nodes that are not controls are skipped: only controls in view
            // must be focusable buttons with room for a finger.
            if (!isActionable(node) || !element->isVisible())
                continue;
            QVERIFY2(node->role() == QAccessible::Button, what.constData());
            QVERIFY2(node->state().focusable, what.constData());
            QVERIFY2(element->width() >= 44 && element->height() >= 44, what.constData());
        }
        // The background, the toolbar, the hint and check mark pictures of every letter place, and
        // the focus ring must all stay out of the tree.
        QList<QWidget *> decorations{zorbel->Background, zorbel->TopToolbar, zorbel->Image1};
        for (int i = 0; i < ZorbelRound::MaxLetters; ++i)
            decorations << zorbel->HintIMG[i] << zorbel->CheckMarkIMG[i];
        decorations << zorbel->findChild<ScreenFocusRing *>();
        for (QWidget *decoration : decorations)
            QVERIFY2(!inTree.contains(decoration), decoration->metaObject()->className());

        const QStringList names = controlNames(zorbel);
        for (const char *name : {"letter a", "letter z", "slot 1 of 3, c, right", "slot 2 of 3, empty",
                                 "slot 3 of 3, empty", "hint 1 of 3", "hint 3 of 3", "Hint", "Play word again", "Exit"})
            QVERIFY2(names.contains(name), qPrintable(name));
        // 26 letter tiles, 3 slots and 3 hints for the three-letter word, plus the Hint, Play word
        // again and Exit buttons: 35 names, so no other control is in view.
        QCOMPARE(names.size(), 26 + 3 + 3 + 3);
    }

    void aGradeTilesActionShouldFlipTheGradeAndSayItsNewState()
    {
        TestProgram program(smallLibrary());
        program.start();
        auto *menu = program.screens().get<MainMenu>(ScreenId::MainMenu);
        program.screens().show(ScreenId::MainMenu);
        // Index 1 is Kindergarten in both arrays; the plain tile shows while the grade is off, and
        // the ticked tile shows while it is on.
        QAccessibleInterface *plain = QAccessible::queryAccessibleInterface(menu->uncheckTiles[1]);
        QAccessibleInterface *ticked = QAccessible::queryAccessibleInterface(menu->checkedTiles[1]);
        QCOMPARE(plain->role(), QAccessible::CheckBox);
        QCOMPARE(plain->text(QAccessible::Name), QStringLiteral("Kindergarten Dolch words, off"));
        QVERIFY(plain->state().checkable);
        QVERIFY(!plain->state().checked);
        QCOMPARE(actionsOf(plain).first(), QAccessibleActionInterface::toggleAction());

        // Pressed on the tile in view, then again on the same object, now out of view: each
        // press flips the grade, as a click on the tile in view would.
        for (const char *expected : {"on", "off"}) {
            // The second pass acts through plain again even though plain is then hidden, so its
            // interface must keep working out of view.
            plain->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            const QString name = QStringLiteral("Kindergarten Dolch words, ") + QLatin1String(expected);
            // QTRY waits, in case the new state reaches the name only after events are processed.
            QTRY_COMPARE(plain->text(QAccessible::Name), name);
            QCOMPARE(ticked->text(QAccessible::Name), name);
            const bool on = qstrcmp(expected, "on") == 0;
            QCOMPARE(menu->checkedTiles[1]->isVisible(), on);
            QCOMPARE(menu->uncheckTiles[1]->isVisible(), !on);
            QCOMPARE(ticked->state().checked, on);
            // Each flip is saved at once: the grade file's second line follows the state, and the
            // other lines stay OFF.
            QCOMPARE(program.fixture.dolch(),
                     QByteArray("OFF\r\n") + (on ? "ON" : "OFF") + "\r\nOFF\r\nOFF\r\nOFF\r\n");
        }
    }

    void theButtonsActionsShouldDoWhatTheirClicksDo()
    {
        TestProgram program(smallLibrary("ig family\r\n"));
        program.start();
        auto *welcome = program.screens().get<Welcome>(ScreenId::Welcome);
        auto *menu = program.screens().get<MainMenu>(ScreenId::MainMenu);
        // Acts as a screen reader or a switch tool would, through the press action instead of a
        // mouse event.
        auto press = [](QWidget *element) {
            QAccessible::queryAccessibleInterface(element)->actionInterface()->doAction(
                QAccessibleActionInterface::pressAction());
        };
        press(welcome->Editbutton);
        // Each step waits with QTRY until the screen change shows.
        QTRY_VERIFY(menu->isVisible());
        press(menu->SaveChoicesButton);
        QTRY_VERIFY(menu->SaveCompleteIMG->isVisible());
        press(menu->OkButton);
        QTRY_VERIFY(!menu->SaveCompleteIMG->isVisible());
        press(menu->GoBackButton);
        QTRY_VERIFY(!menu->isVisible());
        press(welcome->PlayGameButton);
        // Play Game swaps the start screen for the game screen.
        QTRY_VERIFY(program.screens().isVisible(ScreenId::Zorbel));
        QVERIFY(!welcome->isVisible());
    }

    void tabShouldRingEachControlInTurnAndEnterOrSpacePressIt_data()
    {
        // The test runs once with Enter and once with Space; each key must press the focused
        // button.
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("enter") << Qt::Key_Return;
        QTest::newRow("space") << Qt::Key_Space;
    }
    void tabShouldRingEachControlInTurnAndEnterOrSpacePressIt()
    {
        QFETCH(Qt::Key, key);
        TestProgram program(smallLibrary());
        program.start();
        auto *welcome = program.screens().get<Welcome>(ScreenId::Welcome);
        activate(welcome);
        ScreenFocusRing *ring = ringOf(welcome);
        // A mouse player never sees the ring.
        QTest::mouseClick(welcome->windowHandle(), Qt::LeftButton, {}, QPoint(600, 300));
        QVERIFY(!ring->isVisible());

        const QList<QWidget *> order{welcome->PlayGameButton, welcome->Editbutton, welcome->ExitButton,
                                     welcome->grownUpsGate};
        QCOMPARE(QApplication::focusWidget(), order[0]);
        for (int step = 1; step <= order.size(); ++step) {
            pressKey(Qt::Key_Tab);
            // step % size wraps: the fourth Tab, from the grown-ups gate, returns to Play Game at
            // order[0].
            QWidget *expected = order[step % order.size()];
            QCOMPARE(QApplication::focusWidget(), expected);
            QCOMPARE(ring->target(), expected);
            const int margin = ScreenFocusRing::Margin;
            // The ring covers the focused control's rectangle grown by Margin on every side,
            // clipped to the window.
            QCOMPARE(ring->geometry(),
                     expected->geometry().adjusted(-margin, -margin, margin, margin) & welcome->rect());
            QVERIFY(ring->isVisible());
        }
        // Shift+Tab walks backwards: from Play Game round to the gate, then to Exit, then to Edit
        // Playlist.
        pressKey(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), order[3]);
        pressKey(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), order[2]);
        pressKey(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), order[1]);

        // The key presses Edit Playlist, which opens the list screen.
        pressKey(key);
        auto *menu = program.screens().get<MainMenu>(ScreenId::MainMenu);
        QVERIFY(menu->isVisible());

        // A click after keyboard use hides the ring again.
        QTest::mouseClick(welcome->windowHandle(), Qt::LeftButton, {}, QPoint(600, 300));
        QVERIFY(!ring->isVisible());
    }

    void theListScreensKeysShouldFlipGradesPickFamiliesAndLeave()
    {
        // No saved picks and no grade states are written, so the list starts with nothing chosen
        // and every grade off, as the checks below show.
        TestProgram program(smallLibrary());
        program.start();
        auto *menu = program.screens().get<MainMenu>(ScreenId::MainMenu);
        program.screens().show(ScreenId::MainMenu);
        activate(menu);

        // Tab walks the tiles in view, the list, Save choices, Go Back and the adults' gate.
        QList<QWidget *> ringed{QApplication::focusWidget()};
        // Nine Tabs from the first tile give ten widgets; the last one wraps back to the first
        // tile.
        for (int step = 0; step < 9; ++step) {
            pressKey(Qt::Key_Tab);
            ringed.append(QApplication::focusWidget());
        }
        const QList<QWidget *> expected{menu->uncheckTiles[0],   menu->uncheckTiles[1], menu->uncheckTiles[2],
                                        menu->uncheckTiles[3],   menu->uncheckTiles[4], menu->UsingList,
                                        menu->SaveChoicesButton, menu->GoBackButton,    menu->newFamilyGate,
                                        menu->uncheckTiles[0]};
        QCOMPARE(ringed, expected);

        // Space flips Pre-K, and the keyboard stays on the grade's tile now in view.
        pressKey(Qt::Key_Space);
        // The grade file is written at once, and focus moves to the ticked tile because the plain
        // one is now hidden.
        QCOMPARE(program.fixture.dolch(), QByteArray("ON\r\nOFF\r\nOFF\r\nOFF\r\nOFF\r\n"));
        QCOMPARE(QApplication::focusWidget(), menu->checkedTiles[0]);
        QCOMPARE(ringOf(menu)->target(), menu->checkedTiles[0]);
        pressKey(Qt::Key_Return);
        QCOMPARE(program.fixture.dolch(), QByteArray("OFF\r\nOFF\r\nOFF\r\nOFF\r\nOFF\r\n"));
        // Return flips the grade back, and focus returns to the plain tile.
        QCOMPARE(QApplication::focusWidget(), menu->uncheckTiles[0]);

        // In the list, arriving picks nothing; the arrows move, Space and Enter pick.
        for (int step = 0; step < 5; ++step)
            pressKey(Qt::Key_Tab);
        // Five Tabs from the first tile pass tiles 1 to 4 and land on the list.
        QCOMPARE(QApplication::focusWidget(), menu->UsingList);
        auto chosen = [menu] {
            QList<bool> flags;
            for (int row = 0; row < menu->UsingList->count(); ++row)
                flags.append(menu->UsingList->item(row)->isSelected());
            return flags;
        };
        QCOMPARE(chosen(), (QList<bool>{false, false}));
        pressKey(Qt::Key_Down);
        // The first Down may only make row 0 current when no row was current; a second Down then
        // reaches row 1.
        if (menu->UsingList->currentRow() == 0)
            pressKey(Qt::Key_Down);
        QCOMPARE(menu->UsingList->currentRow(), 1);
        pressKey(Qt::Key_Space);
        QCOMPARE(chosen(), (QList<bool>{false, true}));
        pressKey(Qt::Key_Up);
        pressKey(Qt::Key_Return);
        // Picking adds to the selection: Return on row 0 leaves row 1 chosen as well.
        QCOMPARE(chosen(), (QList<bool>{true, true}));

        // Save: the notice comes up with the keyboard on its OK; Escape closes it, and the
        // next Escape leaves the screen.
        pressKey(Qt::Key_Tab);
        // One Tab from the list reaches Save choices.
        QCOMPARE(QApplication::focusWidget(), menu->SaveChoicesButton);
        pressKey(Qt::Key_Return);
        // Both chosen families are written in list order, each line ending in CRLF.
        QCOMPARE(program.fixture.saved(), QByteArray("at family\r\nig family\r\n"));
        QVERIFY(menu->SaveCompleteIMG->isVisible());
        QCOMPARE(QApplication::focusWidget(), menu->OkButton);
        pressKey(Qt::Key_Escape);
        QVERIFY(!menu->SaveCompleteIMG->isVisible());
        // Closing the notice puts focus back on Save choices.
        QCOMPARE(QApplication::focusWidget(), menu->SaveChoicesButton);
        QVERIFY(menu->isVisible());
        pressKey(Qt::Key_Escape);
        QVERIFY(!menu->isVisible());
        // Leaving hides the list screen but keeps it loaded.
        QVERIFY(program.screens().isLoaded(ScreenId::MainMenu));
    }

    void escapeOnTheStartScreenShouldLeaveEverythingAsItIs()
    {
        TestProgram program(smallLibrary());
        program.start();
        auto *welcome = program.screens().get<Welcome>(ScreenId::Welcome);
        activate(welcome);
        pressKey(Qt::Key_Escape);
        QVERIFY(welcome->isVisible());
        // Escape neither closes the start screen nor unloads the list screen.
        QVERIFY(program.screens().isLoaded(ScreenId::MainMenu));
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test, in the order they are
// declared.
QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
