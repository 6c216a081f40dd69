/*
 * Tests the Settings page of the grown-ups window. Its two check boxes show the settings in
 * effect, a change is written to the user's settings file and shown in a message, a failed write
 * leaves the box as it was, and both boxes can be reached with Tab and read by a screen reader.
 * openSettings opens the window, waits until it is exposed and switches to the page named
 * Settings. It returns null on any failure, so each test's QVERIFY(page) stops there. The settings
 * shown come from the user file over the administrator's default file, key by key.
 */
#include "GrownUpsWindow.h"
#include "SettingsPage.h"
#include "TestProgram.h"
#include "Zorbel.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTest>

namespace {

// Relative name of the user's settings file inside the fixture.
const QString SettingsFile = QLatin1String(TestProgram::SettingsFile);

// Opens the Grown-ups window on its Settings page.
SettingsPage *openSettings(TestProgram &session)
{
    session.program->openGrownUps();
    GrownUpsWindow *window = session.program->grownUps();
    // Null if the window was not created or is never exposed.
    if (!window || !QTest::qWaitForWindowExposed(window))
        return nullptr;
    for (int i = 0; i < window->pageCount(); ++i) {
        if (window->pageName(i) == QLatin1String("Settings")) {
            window->setCurrentIndex(i);
            // Null also if the page at that index is not a SettingsPage.
            return qobject_cast<SettingsPage *>(window->page(i));
        }
    }
    return nullptr;
}

} // namespace

class SettingsPageTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The boxes show what the game will do: the user's choice, else the administrator's.
    void boxesShouldShowWhatIsInEffect_data()
    {
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<QByteArray>("system");
        QTest::addColumn<bool>("tap");
        QTest::addColumn<bool>("say");
        // Columns: user file, default file, then the expected tap and say boxes; an empty byte
        // array means that file is not written.
        QTest::newRow("new-user") << QByteArray() << QByteArray() << false << false;
        QTest::newRow("lab-default") << QByteArray() << QByteArray("[input]\nsayLetters=true\ntapToPlace=true\n")
                                     << true << true;
        // The user's sayLetters=false wins over the default's true, while tapToPlace, which the
        // user's file lacks, still comes from the default.
        QTest::newRow("user-over-default")
            << QByteArray("[input]\nsayLetters=false\n") << QByteArray("[input]\nsayLetters=true\ntapToPlace=true\n")
            << true << false;
    }
    void boxesShouldShowWhatIsInEffect()
    {
        QFETCH(QByteArray, user);
        QFETCH(QByteArray, system);
        QFETCH(bool, tap);
        QFETCH(bool, say);
        TestProgram session(oneFamily({QStringLiteral("cat.mp3")}));
        if (!user.isEmpty())
            session.fixture.writeFile(SettingsFile, user);
        if (!system.isEmpty())
            session.fixture.writeFile(QLatin1String(TestProgram::DefaultSettingsFile), system);
        SettingsPage *page = openSettings(session);
        QVERIFY(page);
        QCOMPARE(page->tapToPlaceBox()->isChecked(), tap);
        QCOMPARE(page->sayLettersBox()->isChecked(), say);
        // No change was made, so no message is shown.
        QVERIFY(page->message()->isHidden());
    }

    // Space on the focused box writes the choice; the word being played keeps its
    // setting, the next word has it.
    void aChangeShouldBeSavedAndReachTheNextWord()
    {
        TestProgram session(oneFamily({QStringLiteral("cat.mp3")}));
        // A word is already open before the setting changes.
        QPointer<Zorbel> zorbel = session.play();
        SettingsPage *page = openSettings(session);
        QVERIFY(page);
        page->sayLettersBox()->setFocus();
        // Space toggles the focused box, which writes the file at once.
        QTest::keyClick(page->sayLettersBox(), Qt::Key_Space);
        QVERIFY(page->sayLettersBox()->isChecked());
        QVERIFY2(session.fixture.readFile(SettingsFile).contains("sayLetters=true"),
                 session.fixture.readFile(SettingsFile).constData());
        // isVisibleTo checks the label relative to the page, whether or not the window itself is
        // on screen.
        QVERIFY(page->message()->isVisibleTo(page));
        QVERIFY2(page->message()->text().contains(QStringLiteral("Say each letter")),
                 qPrintable(page->message()->text()));
        QVERIFY(!page->tapToPlaceBox()->isChecked());

        dropOnSlot(zorbel, tileOf('c'), 0);
        // The open word kept the old setting, so no letter name was played.
        QCOMPARE(session.played(GameSounds::Sound::LetterName), 0);
        dropOnSlot(zorbel, tileOf('a'), 1);
        dropOnSlot(zorbel, tileOf('t'), 2);
        zorbel->CorrectTimer_Timer();
        zorbel->PlayAgainButton_Click();
        // Play Again deletes the old window later, so the test waits for that before fetching the
        // new one.
        QVERIFY(QTest::qWaitFor([&] { return zorbel.isNull(); }));
        zorbel = session.screens().get<Zorbel>(ScreenId::Zorbel);
        QVERIFY(QTest::qWaitForWindowExposed(zorbel));
        dropOnSlot(zorbel, tileOf('c'), 0);
        // The new word says c from the letters folder exactly once.
        QCOMPARE(session.played(GameSounds::Sound::LetterName, QStringLiteral("/ResourceFiles/Letters/c.mp3")), 1);
    }

    // A file that cannot be written: the box stays as the game has it, the page says why,
    // and the other box still works once the way is clear.
    void anUnwritableFileShouldLeaveTheBoxAndSayWhy()
    {
        TestProgram session(oneFamily({QStringLiteral("cat.mp3")}));
        // A folder at the settings file's path makes the write fail.
        QVERIFY(QDir().mkpath(session.settingsFile()));
        SettingsPage *page = openSettings(session);
        QVERIFY(page);
        // A real click near the left edge at mid-height, rather than setChecked, so the page's own
        // click handling runs.
        QTest::mouseClick(page->tapToPlaceBox(), Qt::LeftButton, {}, QPoint(10, page->tapToPlaceBox()->height() / 2));
        // The failed write leaves the box unchecked.
        QVERIFY(!page->tapToPlaceBox()->isChecked());
        QVERIFY(page->message()->isVisibleTo(page));
        QVERIFY2(page->message()->text().contains(QStringLiteral("could not be saved")),
                 qPrintable(page->message()->text()));
        // The folder is left in place.
        QVERIFY(QFileInfo(session.settingsFile()).isDir());

        QVERIFY(QDir(session.settingsFile()).removeRecursively());
        // With the folder gone, the same click succeeds and the choice is written.
        QTest::mouseClick(page->tapToPlaceBox(), Qt::LeftButton, {}, QPoint(10, page->tapToPlaceBox()->height() / 2));
        QVERIFY(page->tapToPlaceBox()->isChecked());
        QVERIFY(session.fixture.readFile(SettingsFile).contains("tapToPlace=true"));
    }

    // Both boxes: reached with Tab, at least 44 pixels high, and told to a screen reader
    // as check boxes with their caption and what they do.
    void boxesShouldBeReachableAndNamed()
    {
        TestProgram session(oneFamily({QStringLiteral("cat.mp3")}));
        SettingsPage *page = openSettings(session);
        QVERIFY(page);
        const std::pair<QCheckBox *, QString> boxes[] = {{page->tapToPlaceBox(), QStringLiteral("Tap to place")},
                                                         {page->sayLettersBox(), QStringLiteral("Say each letter")}};
        for (const auto &[box, name] : boxes) {
            // Tab focus is required, not only click focus.
            QVERIFY(box->focusPolicy() & Qt::TabFocus);
            QVERIFY(box->height() >= 44);
            QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(box);
            QVERIFY(reader);
            QCOMPARE(reader->role(), QAccessible::CheckBox);
            QCOMPARE(reader->text(QAccessible::Name), name);
            // The description must not be empty, though its exact text is not checked.
            QVERIFY(!reader->text(QAccessible::Description).isEmpty());
        }
        page->tapToPlaceBox()->setFocus();
        // Tab from the first box must land on the second, so their tab order matters.
        QTest::keyClick(page->tapToPlaceBox(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), page->sayLettersBox());
    }
};

QTEST_MAIN(SettingsPageTest)
#include "tst_settingspage.moc"
