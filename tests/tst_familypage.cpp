/*
 * Tests the Grown-ups window's Word families page from start to finish. The page must list only
 * the adult's own families, ask before deleting, and mark and re-record recordings that will not
 * play. It must let a respelling be tried and kept, still rename without a voice, and export and
 * re-import a family. Each FamilyPage test builds an Installed fixture with shipped, lab and user
 * families, while the New family gate and list-screen tests start a whole TestProgram. The page's
 * confirm, askExportPath and askImportPath hooks are replaced by lambdas that answer for the
 * adult, and play commands are read back from m_commands.
 */
#include "Elements.h"
#include "FakeVoice.h"
#include "FamilyEditPanel.h"
#include "FamilyImportDialog.h"
#include "FamilyMakerWindow.h"
#include "FamilyPage.h"
#include "FamilyRespellings.h"
#include "FamilySharing.h"
#include "Fixture.h"
#include "GameFont.h"
#include "GateTesting.h"
#include "GrownUpsWindow.h"
#include "HoldGate.h"
#include "MainMenu.h"
#include "RecordingSink.h"
#include "TestProgram.h"
#include "Welcome.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Reads a file from the test data folder; a file that cannot be opened gives an empty array
// instead of an error.
QByteArray testFile(const char *name)
{
    QFile file(QStringLiteral(ZORBEL_TEST_DATA_DIR "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Texts of all rows in display order.
QStringList texts(const QListWidget *list)
{
    QStringList result;
    for (int row = 0; row < list->count(); ++row)
        result.append(list->item(row)->text());
    return result;
}

// Texts of only the selected rows, in row order.
QStringList chosen(const QListWidget *list)
{
    QStringList result;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->isSelected())
            result.append(list->item(row)->text());
    }
    return result;
}

// A failed QVERIFY here returns from this helper only; the failure is recorded, but the calling
// test goes on with nothing chosen.
void selectFamily(FamilyPage &page, const QString &name)
{
    const QList<QListWidgetItem *> items = page.familyList()->findItems(name, Qt::MatchExactly);
    QVERIFY(!items.isEmpty());
    // Making the item current also selects it, which is what switches the page from the maker to
    // the edit panel.
    page.familyList()->setCurrentItem(items.first());
}

// An installed game: a shipped family, a lab's family for every user, and the user's
// "Week 12" (cat; hat said as "hatt") and "Week 13" (dog), with playable recordings.
struct Installed
{
    // Holds the folders for the whole test; the data is written in the constructor.
    Fixture fixture;
    DataLocations locations;

    Installed()
    {
        fixture.writeSmallLibrary();
        // The shipped list names "-at (cat)" and "at family", which the page must not show.
        fixture.writeFamilies("-at (cat)\r\nat family\r\n");
        fixture.addRecordings(QStringLiteral("-at (cat)"), {QStringLiteral("cat.mp3")});
        // Locations are taken after the shipped data is written and then given the lab folder as
        // their only system folder.
        locations = fixture.installedLocations();
        fixture.writeFile(QStringLiteral("lab/WordFamilies.txt"), "Lab words\r\n");
        fixture.writeFile(QStringLiteral("lab/MP3Files/Lab words/dog.mp3"), testFile("tone440.mp3"));
        locations.systemFolders = {fixture.path(QStringLiteral("lab"))};
        // The user's own list: the only families the page should offer.
        fixture.writeFile(QStringLiteral("user/WordFamilies.txt"), "Week 12\r\nWeek 13\r\n");
        fixture.writeFile(QStringLiteral("user/MP3Files/Week 12/cat.mp3"), testFile("tone440.mp3"));
        fixture.writeFile(QStringLiteral("user/MP3Files/Week 12/hat.mp3"), testFile("tone1760.mp3"));
        // A Respellings.txt beside the recordings gives hat its spoken form, which the page shows
        // as said as "hatt".
        fixture.writeFile(QStringLiteral("user/MP3Files/Week 12/Respellings.txt"), "hat=hatt\n");
        fixture.writeFile(QStringLiteral("user/MP3Files/Week 13/dog.mp3"), testFile("tone440.mp3"));
    }
};

} // namespace

// The Grown-ups window's Word families page, and the list screen that shows its changes.
class FamilyPageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Clears the play log, because m_commands belongs to the one test object and would otherwise
    // carry entries from earlier tests.
    void init();
    void pageShouldListOnlyTheAdultsOwnFamilies();
    void deleteShouldAskFirst_data();
    void deleteShouldAskFirst();
    void recordingsThatDoNotPlayShouldBeMarkedAndRecordedAgain();
    void sayItAsShouldBeHeardThenKept();
    void withoutVoiceThePageShouldSaySoAndStillRename();
    void exportedFamilyShouldBeImportedAsACopy();
    void newFamilyButtonShouldNeedAHoldAndOpenTheMaker();
    void newFamilyButtonShouldChangeNothingOutsideItself();
    void listScreenShouldShowAChangedFamilyChosen();

private:
    // Looks up the voice tools afresh at the FakeVoice path for each page.
    VoiceTools voice() const { return VoiceTools::find(m_voice->path()); }

    std::unique_ptr<FakeVoice> m_voice;
    std::shared_ptr<QStringList> m_commands = std::make_shared<QStringList>();
    RecordingSink m_sink{m_commands};
    GameFont m_font;
};

void FamilyPageTest::init()
{
    m_commands->clear();
    m_voice = std::make_unique<FakeVoice>();
    if (!m_voice->isValid())
        QSKIP("sox and lame are needed (tools/install-deps.sh installs them)");
}

void FamilyPageTest::pageShouldListOnlyTheAdultsOwnFamilies()
{
    Installed data;
    FamilyPage page(data.locations, voice(), m_sink, m_font);
    page.show();
    // The shipped "-at (cat)" and "at family" and the lab's "Lab words" are all left out.
    QCOMPARE(texts(page.familyList()), QStringList({"Week 12", "Week 13"}));
    // Nothing chosen: the maker is shown, and nothing to export or delete.
    QVERIFY(page.isShowingMaker());
    QVERIFY(!page.exportButton()->isEnabled());
    QVERIFY(!page.deleteButton()->isEnabled());

    selectFamily(page, QStringLiteral("Week 12"));
    QVERIFY(!page.isShowingMaker());
    FamilyEditPanel *edit = page.editPanel();
    QCOMPARE(edit->familyName(), QStringLiteral("Week 12"));
    QCOMPARE(edit->nameEdit()->text(), QStringLiteral("Week 12"));
    QCOMPARE(edit->wordList()->count(), 2);
    // Row 1 is hat, whose respelling comes from Respellings.txt.
    QVERIFY(edit->wordList()->item(1)->text().contains(QStringLiteral("said as \"hatt\"")));
    QVERIFY(page.exportButton()->isEnabled());
    QVERIFY(page.deleteButton()->isEnabled());

    // A word is played from the family's own folder.
    edit->selectWord(QStringLiteral("cat"));
    // cat has no respelling, so the say-as box is empty.
    QCOMPARE(edit->sayAsEdit()->text(), QString());
    QTest::mouseClick(edit->playButton(), Qt::LeftButton);
    // The play command names the file inside the family's own folder.
    QVERIFY(!m_commands->filter(QStringLiteral("Week 12/cat.mp3")).isEmpty());

    // "New family…" leaves the family for the maker.
    QTest::mouseClick(page.newButton(), Qt::LeftButton);
    QVERIFY(page.isShowingMaker());
    // Leaving for the maker also clears the selection, so no family stays chosen.
    QVERIFY(page.familyList()->selectedItems().isEmpty());
}

void FamilyPageTest::deleteShouldAskFirst_data()
{
    // Rows answer the confirmation question with no and then with yes.
    QTest::addColumn<bool>("answer");
    QTest::newRow("cancelled") << false;
    QTest::newRow("confirmed") << true;
}

void FamilyPageTest::deleteShouldAskFirst()
{
    QFETCH(bool, answer);
    Installed data;
    const QMap<QString, QByteArray> before = Fixture::snapshot(data.fixture.appFolder());
    FamilyPage page(data.locations, voice(), m_sink, m_font);
    page.show();
    QStringList asked;
    // Used in place of the confirmation dialog: it records each question and gives the row's
    // answer.
    page.confirm = [&asked, answer](const QString &question) {
        asked.append(question);
        return answer;
    };
    QSignalSpy removed(&page, &FamilyPage::familyRemoved);
    selectFamily(page, QStringLiteral("Week 13"));
    QTest::mouseClick(page.deleteButton(), Qt::LeftButton);
    // Exactly one question is asked, and it names the family in quotes.
    QCOMPARE(asked.size(), 1);
    QVERIFY(asked.first().contains(QStringLiteral("\"Week 13\"")));
    if (!answer) {
        QCOMPARE(removed.count(), 0);
        // A refused delete changes nothing in the app folder, down to the contents of each file.
        QCOMPARE(Fixture::snapshot(data.fixture.appFolder()), before);
        QCOMPARE(texts(page.familyList()), QStringList({"Week 12", "Week 13"}));
        return;
    }
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.first().first().toString(), QStringLiteral("Week 13"));
    QCOMPARE(texts(page.familyList()), QStringList{QStringLiteral("Week 12")});
    // The user list is rewritten without the deleted line and keeps its CRLF endings.
    QCOMPARE(data.fixture.readFile(QStringLiteral("user/WordFamilies.txt")), QByteArray("Week 12\r\n"));
    QVERIFY(!data.fixture.exists(QStringLiteral("user/MP3Files/Week 13")));
    // With the chosen family gone, the page falls back to the maker.
    QVERIFY(page.isShowingMaker());
}

void FamilyPageTest::recordingsThatDoNotPlayShouldBeMarkedAndRecordedAgain()
{
    Installed data;
    // An empty hat.mp3, and a pig.mp3 of 4000 repeated bytes, must both be found unplayable.
    data.fixture.writeFile(QStringLiteral("user/MP3Files/Week 12/hat.mp3"), QByteArray());
    data.fixture.writeFile(QStringLiteral("user/MP3Files/Week 12/pig.mp3"), QByteArray(4000, '\x5a'));
    FamilyPage page(data.locations, voice(), m_sink, m_font);
    page.show();
    FamilyEditPanel *edit = page.editPanel();
    QSignalSpy checked(edit, &FamilyEditPanel::recordingsChecked);
    selectFamily(page, QStringLiteral("Week 12"));
    // The check runs in the background and may already have finished during selection, so the
    // count is tested before waiting.
    QVERIFY(checked.count() > 0 || checked.wait(10000));
    // unplayable() is a map keyed by word, so its keys come sorted.
    QCOMPARE(edit->unplayable().keys(), QStringList({"hat", "pig"}));
    // The word list follows the recordings in the folder, so pig.mp3 adds a third word though the
    // family was made with two.
    QCOMPARE(edit->wordList()->count(), 3);
    QVERIFY(!edit->wordList()->item(0)->text().contains(QStringLiteral("does not play")));
    QVERIFY(edit->wordList()->item(1)->text().contains(QStringLiteral("does not play")));
    QVERIFY(edit->wordList()->item(2)->text().contains(QStringLiteral("does not play")));
    QVERIFY(edit->messageLabel()->text().contains(QStringLiteral("Record again")));

    QSignalSpy changed(edit, &FamilyEditPanel::familyChanged);
    edit->selectWord(QStringLiteral("hat"));
    QVERIFY(edit->recordAgainButton()->isEnabled());
    // Record again needs the voice; while it runs, Stop is enabled.
    QTest::mouseClick(edit->recordAgainButton(), Qt::LeftButton);
    QVERIFY2(edit->stopButton()->isEnabled(), qPrintable(edit->messageLabel()->text()));
    // familyChanged is sent once the new recording is written, but the playability re-check may
    // finish later, hence QTRY with its own timeout.
    QVERIFY(changed.wait(60000));
    QTRY_COMPARE_WITH_TIMEOUT(edit->unplayable().keys(), QStringList{QStringLiteral("pig")}, 10000);
    QVERIFY(!data.fixture.readFile(QStringLiteral("user/MP3Files/Week 12/hat.mp3")).isEmpty());
    // Row 1 is hat again, now without the mark.
    QVERIFY(!edit->wordList()->item(1)->text().contains(QStringLiteral("does not play")));
}

void FamilyPageTest::sayItAsShouldBeHeardThenKept()
{
    Installed data;
    FamilyPage page(data.locations, voice(), m_sink, m_font);
    page.show();
    QSignalSpy changed(&page, &FamilyPage::familyChanged);
    selectFamily(page, QStringLiteral("Week 12"));
    FamilyEditPanel *edit = page.editPanel();
    edit->selectWord(QStringLiteral("cat"));
    // Keep stays off until a respelling has been tried.
    QVERIFY(!edit->keepButton()->isEnabled());
    edit->sayAsEdit()->setText(QStringLiteral("kat"));
    // tried carries success first and the path of the heard file third.
    QSignalSpy tried(&edit->editor(), &FamilyEditor::tried);
    QTest::mouseClick(edit->tryButton(), Qt::LeftButton);
    QVERIFY2(tried.wait(60000), qPrintable(edit->messageLabel()->text()));
    QVERIFY(tried.first().first().toBool());
    const QString heard = tried.first().at(2).toString();
    // The tried recording was played from that path.
    QVERIFY(!m_commands->filter(heard).isEmpty());
    QFile heardFile(heard);
    QVERIFY(heardFile.open(QIODevice::ReadOnly));
    const QByteArray heardBytes = heardFile.readAll();
    QVERIFY(!heardBytes.isEmpty());
    // Heard, not kept yet.
    QCOMPARE(data.fixture.readFile(QStringLiteral("user/MP3Files/Week 12/cat.mp3")), testFile("tone440.mp3"));

    QVERIFY(edit->keepButton()->isEnabled());
    QTest::mouseClick(edit->keepButton(), Qt::LeftButton);
    // Keep saves once and announces the family by name.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toString(), QStringLiteral("Week 12"));
    // The respellings file now holds the new cat entry and still keeps hat's.
    QCOMPARE(FamilyRespellings::read(data.fixture.path(QStringLiteral("user/MP3Files/Week 12"))).value(),
             FamilyRespellings::Map({{"cat", "kat"}, {"hat", "hatt"}}));
    // The kept recording is the tried one, byte for byte.
    QCOMPARE(data.fixture.readFile(QStringLiteral("user/MP3Files/Week 12/cat.mp3")), heardBytes);
    QVERIFY(edit->wordList()->item(0)->text().contains(QStringLiteral("said as \"kat\"")));
}

void FamilyPageTest::withoutVoiceThePageShouldSaySoAndStillRename()
{
    Installed data;
    FamilyPage page(data.locations, VoiceTools::find(m_voice->emptyPath()), m_sink, m_font);
    page.show();
    QSignalSpy changed(&page, &FamilyPage::familyChanged);
    selectFamily(page, QStringLiteral("Week 12"));
    FamilyEditPanel *edit = page.editPanel();
    // Without a voice, the panel shows the shared missing-voice message.
    QVERIFY(edit->messageLabel()->text().contains(VoiceTools::missingMessage()));
    edit->selectWord(QStringLiteral("cat"));
    edit->newWordsEdit()->setText(QStringLiteral("dog"));
    // Adding, re-recording and trying need the voice and stay off even with a word typed; playing
    // and removing still work.
    QVERIFY(!edit->addWordsButton()->isEnabled());
    QVERIFY(!edit->recordAgainButton()->isEnabled());
    QVERIFY(!edit->tryButton()->isEnabled());
    QVERIFY(edit->playButton()->isEnabled());
    QVERIFY(edit->removeWordButton()->isEnabled());

    // Renaming needs no voice.
    edit->nameEdit()->setText(QStringLiteral("Week 14"));
    QTest::mouseClick(edit->renameButton(), Qt::LeftButton);
    QVERIFY2(changed.count() == 1, qPrintable(edit->messageLabel()->text()));
    // familyChanged carries the new name first and the old name second.
    QCOMPARE(changed.first().at(0).toString(), QStringLiteral("Week 14"));
    QCOMPARE(changed.first().at(1).toString(), QStringLiteral("Week 12"));
    // The renamed family keeps its row and stays chosen.
    QCOMPARE(texts(page.familyList()), QStringList({"Week 14", "Week 13"}));
    QCOMPARE(chosen(page.familyList()), QStringList{QStringLiteral("Week 14")});
    QCOMPARE(edit->familyName(), QStringLiteral("Week 14"));
}

void FamilyPageTest::exportedFamilyShouldBeImportedAsACopy()
{
    Installed data;
    QTemporaryDir out;
    FamilyPage page(data.locations, voice(), m_sink, m_font);
    page.show();
    QString suggested;
    // Used in place of the save dialog: it records the suggested path and answers with a path that
    // has no extension.
    page.askExportPath = [&](const QString &path) {
        suggested = path;
        return out.filePath(QStringLiteral("shared"));
    };
    selectFamily(page, QStringLiteral("Week 12"));
    QTest::mouseClick(page.exportButton(), Qt::LeftButton);
    // The suggestion is named after the family and uses the .zorbelfamily extension.
    QVERIFY(suggested.endsWith(QStringLiteral("/Week 12.zorbelfamily")));
    // The extension is added to the answered path.
    const QString file = out.filePath(QStringLiteral("shared.zorbelfamily"));
    QVERIFY2(QFile::exists(file), qPrintable(page.messageLabel()->text()));

    QSignalSpy changed(&page, &FamilyPage::familyChanged);
    // Used in place of the open dialog, returning the exported file.
    page.askImportPath = [&file] { return file; };
    QTest::mouseClick(page.importButton(), Qt::LeftButton);
    // The import dialog is a child of the page's window, so findChild reaches it without any
    // handle from the page.
    auto *dialog = page.window()->findChild<FamilyImportDialog *>();
    QVERIFY(dialog);
    QVERIFY(dialog->addButton()->isEnabled());
    QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
    QCOMPARE(changed.count(), 1);
    // "Week 12" is taken, so the copy is named "Week 12 (2)", goes last in the list and is chosen.
    QCOMPARE(changed.first().first().toString(), QStringLiteral("Week 12 (2)"));
    QCOMPARE(texts(page.familyList()), QStringList({"Week 12", "Week 13", "Week 12 (2)"}));
    QCOMPARE(chosen(page.familyList()), QStringList{QStringLiteral("Week 12 (2)")});
    // The copy holds hat's own recording, so the files came across and not just the list line.
    QCOMPARE(data.fixture.readFile(QStringLiteral("user/MP3Files/Week 12 (2)/hat.mp3")), testFile("tone1760.mp3"));
}

void FamilyPageTest::newFamilyButtonShouldNeedAHoldAndOpenTheMaker()
{
    TestProgram program(smallLibrary());
    program.start();
    // The Welcome screen's Edit button opens the MainMenu list screen.
    click(program.screens().get<Welcome>(ScreenId::Welcome)->Editbutton);
    auto *menu = program.screens().get<MainMenu>(ScreenId::MainMenu);
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    HoldGate *gate = menu->newFamilyGate;
    QVERIFY(gate->isVisible());
    QCOMPARE(gate->text(), QStringLiteral("New family…"));
    // In free space: clear of every element of the screen, and of the confirmation
    // panel's place in view.
    const QRect panelInView = Placement::pixels(TwipsRect{2760, 3720, 8850, 4650});
    for (const QRect &element : {menu->Image1->geometry(), menu->Picture1->geometry(), menu->WordFamilyBACK->geometry(),
                                 menu->GoBackButton->geometry(), panelInView})
        QVERIFY(!element.intersects(gate->geometry()));
    // The gate also lies wholly within the screen.
    QVERIFY(menu->rect().contains(gate->geometry()));

    // The gate reads time from this shared counter instead of a real clock, so a hold is simulated
    // without waiting.
    std::shared_ptr<qint64> now = std::make_shared<qint64>(1000);
    gate->setClock([now] { return *now; });
    // Half the hold time is not enough: no Grown-ups window opens.
    holdGateWithMouse(gate, *now, HoldGate::HoldMs / 2);
    QVERIFY(!program.program->grownUps());

    holdGateWithMouse(gate, *now, HoldGate::HoldMs);
    GrownUpsWindow *window = program.program->grownUps();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The window opens on the Word families page with the maker showing.
    auto *page = qobject_cast<FamilyPage *>(window->page(window->currentIndex()));
    QVERIFY(page);
    QCOMPARE(window->pageName(window->currentIndex()), QStringLiteral("Word families"));
    QVERIFY(page->isShowingMaker());
    QVERIFY(page->maker()->isVisible());
    // The list screen stays as it was.
    QVERIFY(menu->isVisible());
}

void FamilyPageTest::newFamilyButtonShouldChangeNothingOutsideItself()
{
    TestProgram program(smallLibrary());
    program.start();
    click(program.screens().get<Welcome>(ScreenId::Welcome)->Editbutton);
    auto *menu = program.screens().get<MainMenu>(ScreenId::MainMenu);
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    // Grabs the screen with and without the gate; every pixel that differs must lie within the
    // gate's box grown by one pixel.
    const QImage with = menu->grab().toImage();
    menu->newFamilyGate->hide();
    const QImage without = menu->grab().toImage();
    QCOMPARE(with.size(), without.size());
    // Grabbed images are in device pixels, so the gate's logical geometry is scaled by the ratio,
    // for example 2 on a high-density display.
    const qreal ratio = with.devicePixelRatio();
    const QRect gate(menu->newFamilyGate->geometry().topLeft() * ratio, menu->newFamilyGate->size() * ratio);
    int differing = 0;
    int outside = 0;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) == without.pixel(x, y))
                continue;
            ++differing;
            if (!gate.adjusted(-1, -1, 1, 1).contains(x, y))
                ++outside;
        }
    }
    // At least one pixel must differ; otherwise the gate drew nothing and the check would prove
    // nothing.
    QVERIFY(differing > 0);
    QCOMPARE(outside, 0);
}

void FamilyPageTest::listScreenShouldShowAChangedFamilyChosen()
{
    // A family file to import, made from another game's family.
    Fixture other;
    other.writeFamilies("Week 12\r\n");
    other.writeFile(QStringLiteral("ResourceFiles/MP3Files/Week 12/cat.mp3"), testFile("tone440.mp3"));
    other.writeFile(QStringLiteral("ResourceFiles/MP3Files/Week 12/hat.mp3"), testFile("tone1760.mp3"));
    QString file = other.path(QStringLiteral("week.zorbelfamily"));
    // exportFamily takes the path by pointer, and the test imports whatever path it holds
    // afterwards.
    QVERIFY(FamilySharing::exportFamily(other.locations(), QStringLiteral("Week 12"), &file).ok());

    // The saved choice is "at family" alone.
    TestProgram program(smallLibrary("at family\r\n"));
    program.start();
    click(program.screens().get<Welcome>(ScreenId::Welcome)->Editbutton);
    auto *menu = program.screens().get<MainMenu>(ScreenId::MainMenu);
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    // An unsaved choice: "ig family" picked, "at family" (saved) dropped.
    menu->UsingList->item(0)->setSelected(false);
    menu->UsingList->item(1)->setSelected(true);
    // Pool of words as it follows the saved choice, before any change on the page.
    const QStringList poolBefore = program.program->lists().TotalFileNamesList;

    program.program->openGrownUps();
    auto *page = qobject_cast<FamilyPage *>(program.program->grownUps()->page(0));
    QVERIFY(page);
    page->importFile(file);
    auto *dialog = page->window()->findChild<FamilyImportDialog *>();
    QVERIFY(dialog);
    QTest::mouseClick(dialog->addButton(), Qt::LeftButton);

    // The imported family is appended and chosen, and the unsaved choice is kept.
    QCOMPARE(texts(menu->UsingList), QStringList({"at family", "ig family", "Week 12"}));
    QCOMPARE(chosen(menu->UsingList), QStringList({"ig family", "Week 12"}));
    // Nothing is saved until Save: the pool still follows the saved choice.
    QCOMPARE(program.fixture.saved(), QByteArray("at family\r\n"));
    // The pool is still built from the saved choice.
    QCOMPARE(program.program->lists().TotalFileNamesList, poolBefore);

    // Renamed on the page: the list screen follows, the choice kept under the new name.
    selectFamily(*page, QStringLiteral("Week 12"));
    page->editPanel()->nameEdit()->setText(QStringLiteral("Week 13"));
    QTest::mouseClick(page->editPanel()->renameButton(), Qt::LeftButton);
    // The rename replaces the row in place, and the choice moves to the new name.
    QCOMPARE(texts(menu->UsingList), QStringList({"at family", "ig family", "Week 13"}));
    QCOMPARE(chosen(menu->UsingList), QStringList({"ig family", "Week 13"}));

    click(menu->SaveChoicesButton);
    QCOMPARE(program.fixture.saved(), QByteArray("ig family\r\nWeek 13\r\n"));
    // After saving, the pool follows the new choice: ig family's pig.mp3, then Week 13's cat.mp3
    // and hat.mp3.
    QCOMPARE(program.program->lists().TotalFileNamesList, QStringList({"pig.mp3", "cat.mp3", "hat.mp3"}));

    // Deleted on the page: gone from the list screen, the other choice kept.
    page->confirm = [](const QString &) { return true; };
    selectFamily(*page, QStringLiteral("Week 13"));
    QTest::mouseClick(page->deleteButton(), Qt::LeftButton);
    QCOMPARE(texts(menu->UsingList), QStringList({"at family", "ig family"}));
    QCOMPARE(chosen(menu->UsingList), QStringList{QStringLiteral("ig family")});
    // The deleted family's words leave the pool at once, and only pig.mp3 remains.
    QCOMPARE(program.program->lists().TotalFileNamesList, QStringList{QStringLiteral("pig.mp3")});
}

QTEST_MAIN(FamilyPageTest)
#include "tst_familypage.moc"
