#include "Elements.h"
#include "ScreenFocusRing.h"
#include "TestProgram.h"
#include "TileElement.h"
#include "Zorbel.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

enum class Way { Drag, Keyboard, Reader };

// Presses element through its accessible interface's default action, as a screen reader
// or a switch tool does.
void pressThroughReader(QWidget *element)
{
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(element);
    QVERIFY(reader);
    QAccessibleActionInterface *actions = reader->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->actionNames().value(0), QAccessibleActionInterface::pressAction());
    actions->doAction(QAccessibleActionInterface::pressAction());
    // The action runs from the event loop, as a Qt button's does.
    QCoreApplication::processEvents();
}

// Types text through the window, one key at a time, as a keyboard does.
void typeText(QWindow *window, const char *text)
{
    for (const char *key = text; *key; ++key)
        QTest::keyClick(window, *key);
}

QString readerName(QWidget *element)
{
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(element);
    return reader ? reader->text(QAccessible::Name) : QString();
}

// Plays cat one way (c on slot 0, x on slot 1, a over it, t on slot 2), lets the wait end
// and starts the next word, with each letter said or not. Returns the media commands, the
// test folder's path taken out.
QStringList playCat(Way way, bool sayLetters = false)
{
    TestProgram session(oneFamily({QStringLiteral("cat.mp3")}));
    *session.sayLetters = sayLetters;
    QPointer<Zorbel> zorbel = session.play();
    QWindow *window = zorbel->windowHandle();
    const std::pair<int, char> drops[] = {{0, 'c'}, {1, 'x'}, {1, 'a'}, {2, 't'}};
    switch (way) {
    case Way::Drag:
        for (const auto &[slot, letter] : drops)
            dropOnSlot(zorbel, tileOf(letter), slot);
        break;
    case Way::Keyboard:
        typeText(window, "cx");
        QTest::keyClick(window, Qt::Key_Left);
        typeText(window, "at");
        break;
    case Way::Reader:
        for (const auto &[slot, letter] : drops) {
            pressThroughReader(zorbel->lblWordLetter[slot]);
            pressThroughReader(zorbel->imgLetter[tileOf(letter)]);
        }
        break;
    }
    if (zorbel->round().PlayerAnswer() != QStringLiteral("cat"))
        return {QStringLiteral("answer %1").arg(zorbel->round().PlayerAnswer())};
    zorbel->CorrectTimer_Timer();
    switch (way) {
    case Way::Drag:
        QTest::mouseClick(zorbel->PlayAgainButton, Qt::LeftButton);
        break;
    case Way::Keyboard:
        QTest::keyClick(window, Qt::Key_Return);
        break;
    case Way::Reader:
        pressThroughReader(zorbel->PlayAgainButton);
        break;
    }
    if (!QTest::qWaitFor([&] { return zorbel.isNull(); }))
        return {QStringLiteral("the game screen stayed open")};
    QStringList commands = *session.commands;
    commands.replaceInStrings(session.fixture.appFolder(), QStringLiteral("<app>"));
    return commands;
}

} // namespace

class ZorbelKeysTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyInputShouldSoundLikeTheDrag()
    {
        const QStringList dragged = playCat(Way::Drag);
        // Word, correct sound per right slot after each drop (1, 1, 2, 3), applause, next word.
        QCOMPARE(dragged.count(QStringLiteral("open \"<app>/ResourceFiles/correct.mp3\" alias MP3Player")), 7);
        QCOMPARE(dragged.count(QStringLiteral("open \"<app>/ResourceFiles/applause.mp3\" alias MP3Player")), 1);
        QCOMPARE(
            dragged.count(QStringLiteral("open \"<app>/ResourceFiles/MP3Files/at family/cat.mp3\" alias MP3Player")),
            2);
        QCOMPARE(playCat(Way::Keyboard), dragged);
        QCOMPARE(playCat(Way::Reader), dragged);
    }

    // Say each letter adds one name after each placement's own sounds, for every input
    // alike, and nothing else: without the names the stream is the one of the game
    // without the setting.
    void saidLettersShouldFollowEachPlacementAndChangeNothingElse()
    {
        const QStringList plain = playCat(Way::Drag);
        const QStringList said = playCat(Way::Drag, true);
        QCOMPARE(playCat(Way::Keyboard, true), said);
        QCOMPARE(playCat(Way::Reader, true), said);

        // Each name is one whole play of the one player: close, open, seek, play.
        QStringList withoutNames = said;
        QStringList names;
        const QString letters = QStringLiteral("open \"<app>/ResourceFiles/Letters/");
        for (qsizetype i = 0; i < withoutNames.size(); ++i) {
            if (!withoutNames[i].startsWith(letters))
                continue;
            QVERIFY(i >= 1 && i + 2 < withoutNames.size());
            QCOMPARE(withoutNames[i - 1], QStringLiteral("close MP3Player"));
            QCOMPARE(withoutNames[i + 1], QStringLiteral("seek MP3Player to start"));
            QCOMPARE(withoutNames[i + 2], QStringLiteral("play MP3Player"));
            names.append(withoutNames[i].mid(letters.size(), 1));
            // What came just before the name: the placement's last chime (c, a, t are
            // right) or, after x, the chime of the c kept right.
            QVERIFY2(withoutNames[i - 4].contains(QStringLiteral("correct.mp3")), qPrintable(withoutNames[i - 4]));
            withoutNames.remove(i - 1, 4);
            i -= 2;
        }
        QCOMPARE(names,
                 (QStringList{QStringLiteral("c"), QStringLiteral("x"), QStringLiteral("a"), QStringLiteral("t")}));
        QCOMPARE(withoutNames, plain);
    }

    void keyboardShouldSpellSelectAndEmptySlots()
    {
        TestProgram session(oneFamily({QStringLiteral("cat.mp3")}));
        Zorbel *zorbel = session.play();
        QWindow *window = zorbel->windowHandle();
        typeText(window, "cq");
        QCOMPARE(zorbel->round().PlayerAnswer(), QStringLiteral("cq "));
        QCOMPARE(zorbel->typing().selected(), 2);
        // The selected slot's frame stands out; the others keep their thin line.
        QCOMPARE(zorbel->lblWordLetter[2]->lineWidth(), 4);
        QCOMPARE(zorbel->lblWordLetter[1]->lineWidth(), 1);
        // Slot 2 is empty: Backspace empties slot 1 and selects it.
        QTest::keyClick(window, Qt::Key_Backspace);
        QCOMPARE(zorbel->round().PlayerAnswer(), QStringLiteral("c  "));
        QCOMPARE(zorbel->lblWordLetter[1]->text(), QStringLiteral(" "));
        QCOMPARE(zorbel->typing().selected(), 1);
        // Capitals type their letter; a letter with Ctrl types nothing.
        QTest::keyClick(window, Qt::Key_A, Qt::ShiftModifier);
        QTest::keyClick(window, Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(zorbel->round().PlayerAnswer(), QStringLiteral("ca "));
        QTest::keyClick(window, Qt::Key_Right);
        QTest::keyClick(window, Qt::Key_Right);
        QCOMPARE(zorbel->typing().selected(), 2);
        QTest::keyClick(window, Qt::Key_T);
        QVERIFY(zorbel->CorrectTimer->isActive());
        // Enter before the star panel shows starts nothing.
        QTest::keyClick(window, Qt::Key_Return);
        QVERIFY(session.screens().isVisible(ScreenId::Zorbel));
        QCOMPARE(zorbel->round().PlayerAnswer(), QStringLiteral("cat"));
    }

    void hintAndPlayWordAgainShouldHaveKeysNamedInTheirTooltips()
    {
        TestProgram session(oneFamily({QStringLiteral("cat.mp3")}));
        Zorbel *zorbel = session.play();
        QWindow *window = zorbel->windowHandle();
        QVERIFY(zorbel->HintButton->toolTip().contains(QStringLiteral("F1")));
        QVERIFY(zorbel->PlayWordAgainButton->toolTip().contains(QStringLiteral("F2")));
        for (int press = 1; press <= 3; ++press) {
            QTest::keyClick(window, Qt::Key_F1);
            QCOMPARE(zorbel->round().HintList().size(), 3 - press);
        }
        QVERIFY(zorbel->HintButton->isHidden());
        // With the button gone, its key does nothing more.
        const quint32 seedBefore = *session.seed;
        QTest::keyClick(window, Qt::Key_F1);
        QCOMPARE(*session.seed, seedBefore);

        session.commands->clear();
        QTest::keyClick(window, Qt::Key_F2);
        QCOMPARE(session.count(session.openCommand(QStringLiteral("/ResourceFiles/MP3Files/at family/cat.mp3"))), 1);
        QCOMPARE(zorbel->round().PlayerAnswer(), QStringLiteral("   "));
    }

    void escapeShouldExit()
    {
        TestProgram session(oneFamily({QStringLiteral("cat.mp3")}));
        Zorbel *zorbel = session.play();
        QTest::keyClick(zorbel->windowHandle(), Qt::Key_Escape);
        QVERIFY(!session.screens().isLoaded(ScreenId::Zorbel));
        QVERIFY(session.screens().isVisible(ScreenId::Welcome));
    }

    void tabShouldRingTheFocusedElementAndEnterPressIt()
    {
        TestProgram session(oneFamily({QStringLiteral("cat.mp3")}));
        Zorbel *zorbel = session.play();
        QWindow *window = zorbel->windowHandle();
        zorbel->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(zorbel));
        // For a player with the mouse, no ring: the drag game looks as it always did.
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(2, 2));
        auto *ring = zorbel->findChild<ScreenFocusRing *>();
        QVERIFY(ring);
        QVERIFY(ring->isHidden());
        zorbel->imgLetter[tileOf('b')]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), zorbel->imgLetter[tileOf('c')]);
        QVERIFY(ring->isVisible());
        QCOMPARE(ring->target(), zorbel->imgLetter[tileOf('c')]);
        QVERIFY(ring->geometry().contains(zorbel->imgLetter[tileOf('c')]->geometry()));
        QTest::keyClick(window, Qt::Key_Space);
        QCOMPARE(zorbel->round().PlayerAnswer(), QStringLiteral("c  "));

        // The tiles, then the slots: Shift+Tab from slot 0 goes back to z.
        zorbel->lblWordLetter[0]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), zorbel->imgLetter[tileOf('z')]);
        // A slot reached with Tab is selected; so is one pressed with Enter.
        QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), zorbel->lblWordLetter[0]);
        QCOMPARE(zorbel->typing().selected(), 0);
        QTest::keyClick(window, Qt::Key_Tab);
        QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(zorbel->typing().selected(), 2);
        QTest::keyClick(window, Qt::Key_Left);
        QCOMPARE(zorbel->typing().selected(), 1);
        QTest::keyClick(window, Qt::Key_Return);
        QCOMPARE(zorbel->typing().selected(), 2);
        QTest::keyClick(window, Qt::Key_T);
        QCOMPARE(zorbel->round().PlayerAnswer(), QStringLiteral("c t"));
    }

    void tapShouldPlaceOnlyWhenTheSettingIsOn_data()
    {
        QTest::addColumn<bool>("tapToPlace");
        QTest::newRow("off") << false;
        QTest::newRow("on") << true;
    }
    void tapShouldPlaceOnlyWhenTheSettingIsOn()
    {
        QFETCH(bool, tapToPlace);
        TestProgram session(oneFamily({QStringLiteral("cat.mp3")}));
        *session.tapToPlace = tapToPlace;
        Zorbel *zorbel = session.play();
        QWindow *window = zorbel->windowHandle();
        // A tap on slot 2, then taps on t (moving 2 pixels on the way) and on c.
        QTest::mouseClick(window, Qt::LeftButton, {}, centre(zorbel->lblWordLetter[2]));
        const QPoint t = centre(zorbel->imgLetter[tileOf('t')]);
        QTest::mousePress(window, Qt::LeftButton, {}, t);
        QTest::mouseMove(window, t + QPoint(2, 0));
        QTest::mouseRelease(window, Qt::LeftButton, {}, t + QPoint(2, 0));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre(zorbel->imgLetter[tileOf('c')]));
        QCOMPARE(zorbel->round().PlayerAnswer(), tapToPlace ? QStringLiteral("c t") : QStringLiteral("   "));
        QCOMPARE(session.count(session.openCommand(QStringLiteral("/ResourceFiles/correct.mp3"))),
                 tapToPlace ? 1 + 2 : 0);

        // A real drag still places, and places nothing more than the drag itself.
        dropOnSlot(zorbel, tileOf('a'), 1);
        QCOMPARE(zorbel->round().PlayerAnswer(), tapToPlace ? QStringLiteral("cat") : QStringLiteral(" a "));
    }

    void tapSettingShouldComeFromTheUserFileOrTheSystemDefault_data()
    {
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<QByteArray>("system");
        QTest::addColumn<bool>("tapToPlace");
        QTest::newRow("nothing-set") << QByteArray() << QByteArray() << false;
        QTest::newRow("user-on") << QByteArray("[input]\ntapToPlace=true\n") << QByteArray() << true;
        QTest::newRow("system-default") << QByteArray() << QByteArray("[input]\ntapToPlace=true\n") << true;
        QTest::newRow("user-overrides") << QByteArray("[input]\ntapToPlace=false\n")
                                        << QByteArray("[input]\ntapToPlace=true\n") << false;
    }
    void tapSettingShouldComeFromTheUserFileOrTheSystemDefault()
    {
        QFETCH(QByteArray, user);
        QFETCH(QByteArray, system);
        QFETCH(bool, tapToPlace);
        QTemporaryDir folders;
        QVERIFY(folders.isValid());
        const QString userHome = folders.filePath(QStringLiteral("user"));
        const QString systemHome = folders.filePath(QStringLiteral("system"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, userHome);
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, systemHome);
        const QString name = QCoreApplication::applicationName();
        for (const auto &[home, text] : {std::pair{userHome, user}, {systemHome, system}}) {
            if (text.isEmpty())
                continue;
            QVERIFY(QDir().mkpath(home + QLatin1Char('/') + name));
            QFile file(home + QLatin1Char('/') + name + QLatin1Char('/') + name + QStringLiteral(".conf"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text);
        }
        QCOMPARE(Zorbel::tapToPlaceSetting(), tapToPlace);
    }

    void readersShouldHearNamesThatFollowTheRound()
    {
        TestProgram session(oneFamily({QStringLiteral("cat.mp3")}));
        Zorbel *zorbel = session.play();
        QCOMPARE(readerName(zorbel->imgLetter[0]), QStringLiteral("letter a"));
        QCOMPARE(readerName(zorbel->imgLetter[25]), QStringLiteral("letter z"));
        QCOMPARE(QAccessible::queryAccessibleInterface(zorbel->imgLetter[0])->role(), QAccessible::Button);
        QCOMPARE(readerName(zorbel->lblWordLetter[0]), QStringLiteral("slot 1 of 3, empty"));
        QCOMPARE(readerName(zorbel->HintLBL[0]), QStringLiteral("hint 1 of 3"));
        QCOMPARE(readerName(zorbel->HintButton), QStringLiteral("Hint"));
        QCOMPARE(readerName(zorbel->PlayWordAgainButton), QStringLiteral("Play word again"));
        QCOMPARE(readerName(zorbel->ExitButton), QStringLiteral("Exit"));
        QCOMPARE(readerName(zorbel->PlayAgainButton), QStringLiteral("Play again"));

        dropOnSlot(zorbel, tileOf('c'), 0);
        dropOnSlot(zorbel, tileOf('x'), 1);
        QCOMPARE(readerName(zorbel->lblWordLetter[0]), QStringLiteral("slot 1 of 3, c, right"));
        QCOMPARE(readerName(zorbel->lblWordLetter[1]), QStringLiteral("slot 2 of 3, x"));
        pressThroughReader(zorbel->HintLBL[1]);
        QCOMPARE(readerName(zorbel->HintLBL[1]), QStringLiteral("hint 2 of 3, a"));
        QCOMPARE(zorbel->HintLBL[1]->text(), QStringLiteral("a"));
        pressThroughReader(zorbel->HintButton);
        QCOMPARE(zorbel->round().HintList().size(), 2);
    }
};

QTEST_MAIN(ZorbelKeysTest)
#include "tst_zorbel_keys.moc"
