/*
 * Drives the Grown-ups children page with simulated clicks and keys, the way an adult would, and
 * then checks what the learning record holds. Each test makes a fresh Fixture and seeds a
 * LearningRecord in its "ResourceFiles" folder inside a block. It then opens a Page on the same
 * folder, acts on the widget, and reads the results back through a new LearningRecord. The Page
 * helper owns the font, the picture cache and the widget. Its add() repeats the New child, name,
 * picture and Add steps, and listed() reads the names shown in the list.
 */
#include "AnimalChooser.h"
#include "Artwork.h"
#include "ChildrenPage.h"
#include "Fixture.h"
#include "GameFont.h"
#include "PictureCache.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>

// The Grown-ups page of the children, driven as an adult drives it, checked against what
// the learning record then holds.
class ChildrenPageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyPictureIdShouldHaveItsAnimal();
    void addingShouldKeepGoodNamesAndExplainBadOnes_data();
    void addingShouldKeepGoodNamesAndExplainBadOnes();
    void savingShouldRenameAndChangeThePicture();
    void renamingToATakenNameShouldChangeNothing();
    void forgettingShouldAskAndThenDeleteEveryRowOfTheChild();
    void trickyWordsShouldBeOffUntilTheAdultTurnsThemOn();
    void aRecordThatCannotBeKeptShouldBeSaid();

private:
    struct Page
    {
        // The widget is initialised from pictures and font, which are declared before it and so
        // are already constructed. Being declared last, it is also destroyed first, before the
        // cache and font it was given.
        explicit Page(const QString &folder)
            : widget(std::make_unique<ChildrenPage>(folder, pictures, font))
        {
            widget->show();
            // A constructor cannot use QVERIFY, which returns from a void test function, so the
            // failure is reported through qFail with this file and line.
            if (!QTest::qWaitForWindowExposed(widget.get()))
                QTest::qFail("the page never showed", __FILE__, __LINE__);
        }

        // New child, the name, the picture and the add button, as the adult does.
        void add(const QString &name, const QString &picture)
        {
            QTest::mouseClick(widget->newButton(), Qt::LeftButton);
            // New child must clear both the name field and the chosen picture. Otherwise a name or
            // picture left over from the last selection would leak into the child being added.
            if (!widget->nameField()->text().isEmpty() || !widget->pictureChooser()->chosen().isEmpty())
                QTest::qFail("New child left the form filled in", __FILE__, __LINE__);
            widget->nameField()->setText(name);
            // The chooser's buttons follow the order of LearningRecord::pictures(), as
            // everyPictureIdShouldHaveItsAnimal checks. For an empty picture, as in the
            // "no-picture" rows, indexOf gives -1, so no button is clicked and the child is added
            // without a picture.
            const int index = int(LearningRecord::pictures().indexOf(picture));
            if (index >= 0)
                QTest::mouseClick(widget->pictureChooser()->buttons().at(index), Qt::LeftButton);
            QTest::mouseClick(widget->addButton(), Qt::LeftButton);
        }

        // Selecting a row loads that child's name and picture into the form, as
        // savingShouldRenameAndChangeThePicture checks.
        void selectRow(int row) { widget->childList()->setCurrentRow(row); }

        // Names come back in list order. The test rows expect alphabetical order, so
        // "Abcdefghijklmnopqrst" is listed before "Ann".
        QStringList listed() const
        {
            QStringList names;
            for (int row = 0; row < widget->childList()->count(); ++row)
                names.append(widget->childList()->item(row)->text());
            return names;
        }

        GameFont font;
        PictureCache pictures{font, QString()};
        std::unique_ptr<ChildrenPage> widget;
    };

    // The page and every LearningRecord in these tests open this same subfolder, so what the page
    // writes is what the record reads back.
    static QString recordFolder(const Fixture &fixture) { return fixture.path(QStringLiteral("ResourceFiles")); }
};

// Every picture id needs an artwork named "animal_" plus the id, and a chooser button at the same
// index with that id as its accessible name and a non-null icon. An unknown id or an empty string
// yields a null artwork.
void ChildrenPageTest::everyPictureIdShouldHaveItsAnimal()
{
    GameFont font;
    PictureCache pictures(font, QString());
    AnimalChooser chooser(pictures);
    const QStringList ids = LearningRecord::pictures();
    QCOMPARE(chooser.buttons().size(), ids.size());
    for (int i = 0; i < ids.size(); ++i) {
        const Artwork *animal = Art::animal(ids.at(i));
        QVERIFY2(animal, qPrintable(ids.at(i)));
        QCOMPARE(QString::fromLatin1(animal->name), QStringLiteral("animal_") + ids.at(i));
        QCOMPARE(chooser.buttons().at(i)->accessibleName(), ids.at(i));
        QVERIFY(!chooser.buttons().at(i)->icon().isNull());
    }
    QVERIFY(!Art::animal(QStringLiteral("unicorn")));
    QVERIFY(!Art::animal(QString()));
}

void ChildrenPageTest::addingShouldKeepGoodNamesAndExplainBadOnes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("picture");
    // The names on the page afterwards; Ann is there from the start.
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("message");

    // Each row gives the name typed and the picture clicked, then the expected list and message.
    // Ann is added before the page opens.
    QTest::newRow("plain") << "Ben"
                           << "fox" << QStringList{"Ann", "Ben"} << "Ben was added.";
    QTest::newRow("trimmed") << "  Ben  "
                             << "owl" << QStringList{"Ann", "Ben"} << "Ben was added.";
    QTest::newRow("twenty-characters") << "Abcdefghijklmnopqrst"
                                       << "cat" << QStringList{"Abcdefghijklmnopqrst", "Ann"}
                                       << "Abcdefghijklmnopqrst was added.";
    QTest::newRow("accents") << QStringLiteral("Zoë Ålund") << "frog" << QStringList{"Ann", QStringLiteral("Zoë Ålund")}
                             << QStringLiteral("Zoë Ålund was added.");
    // An empty name and a name of only spaces both count as no name, which the "trimmed" row shows
    // is judged after trimming.
    QTest::newRow("empty") << ""
                           << "fox" << QStringList{"Ann"} << "Type the child's name first.";
    QTest::newRow("only-spaces") << "   "
                                 << "fox" << QStringList{"Ann"} << "Type the child's name first.";
    // Twenty-one letters, one over the limit of 20 that the "twenty-characters" row still accepts.
    // The message states both numbers.
    QTest::newRow("too-long") << "Abcdefghijklmnopqrstu"
                              << "fox" << QStringList{"Ann"}
                              << "A name can have at most 20 characters; this one has 21.";
    // The clash with Ann ignores case, and the message repeats the name as it was typed.
    QTest::newRow("taken-other-case") << "aNN"
                                      << "fox" << QStringList{"Ann"}
                                      << "There is already a child called aNN. Give each child a name of their own.";
    QTest::newRow("no-picture") << "Ben"
                                << "" << QStringList{"Ann"} << "Choose a picture for the child.";
    // With neither a name nor a picture, only the name is reported, so the name is checked before
    // the picture.
    QTest::newRow("bad-name-before-no-picture") << ""
                                                << "" << QStringList{"Ann"} << "Type the child's name first.";
}

void ChildrenPageTest::addingShouldKeepGoodNamesAndExplainBadOnes()
{
    QFETCH(QString, name);
    QFETCH(QString, picture);
    QFETCH(QStringList, listed);
    QFETCH(QString, message);
    Fixture fixture;
    {
        // The record is closed at the end of this block, before the page opens its own record on
        // the same folder.
        LearningRecord record(recordFolder(fixture));
        QVERIFY(record.addChild(QStringLiteral("Ann"), QStringLiteral("bear")));
    }
    Page page(recordFolder(fixture));
    QCOMPARE(page.listed(), QStringList{QStringLiteral("Ann")});
    // The spy is created after the page has loaded, so only the add below is counted.
    QSignalSpy changed(page.widget.get(), &ChildrenPage::childrenChanged);

    page.add(name, picture);

    QCOMPARE(page.listed(), listed);
    QCOMPARE(page.widget->message()->text(), message);
    QVERIFY(page.widget->message()->isVisible());
    // Two names means the new child joined Ann. Every failing row leaves only Ann.
    const bool added = listed.size() == 2;
    QCOMPARE(changed.size(), added ? 1 : 0);
    LearningRecord record(recordFolder(fixture));
    QCOMPARE(record.children().size(), listed.size());
    if (added) {
        // In the "trimmed" row this looks up "  Ben  " as typed. The test therefore expects
        // childNamed to find the stored, trimmed "Ben".
        const std::optional<Child> child = record.childNamed(name);
        QVERIFY(child);
        QCOMPARE(child->picture, picture);
        // A new child starts with tricky words off.
        QVERIFY(!child->trickyWords);
        // The new child is the one selected, ready for a setting.
        QCOMPARE(page.widget->childList()->currentItem()->text(), name.trimmed());
    } else {
        // What was typed stays, to be mended.
        QCOMPARE(page.widget->nameField()->text(), name);
    }
}

void ChildrenPageTest::savingShouldRenameAndChangeThePicture()
{
    Fixture fixture;
    qint64 ann = 0;
    {
        LearningRecord record(recordFolder(fixture));
        // addChild gives an optional id. The id is kept so the rename can be shown to change the
        // same child rather than add a new one.
        ann = record.addChild(QStringLiteral("Ann"), QStringLiteral("bear")).value();
        QVERIFY(record.addChild(QStringLiteral("Ben"), QStringLiteral("fox")));
    }
    Page page(recordFolder(fixture));
    page.selectRow(0);
    QCOMPARE(page.widget->nameField()->text(), QStringLiteral("Ann"));
    QCOMPARE(page.widget->pictureChooser()->chosen(), QStringLiteral("bear"));
    QSignalSpy changed(page.widget.get(), &ChildrenPage::childrenChanged);

    page.widget->nameField()->setText(QStringLiteral("Annie"));
    QTest::mouseClick(page.widget->pictureChooser()->buttons().at(int(LearningRecord::pictures().indexOf("owl"))),
                      Qt::LeftButton);
    QTest::mouseClick(page.widget->saveButton(), Qt::LeftButton);

    QCOMPARE(changed.size(), 1);
    QCOMPARE(page.listed(), (QStringList{QStringLiteral("Annie"), QStringLiteral("Ben")}));
    LearningRecord record(recordFolder(fixture));
    const std::optional<Child> annie = record.childNamed(QStringLiteral("Annie"));
    QVERIFY(annie);
    // The same id under the new name means the row was updated, not replaced.
    QCOMPARE(annie->id, ann);
    QCOMPARE(annie->picture, QStringLiteral("owl"));
    QCOMPARE(record.childNamed(QStringLiteral("Ben"))->picture, QStringLiteral("fox"));
}

void ChildrenPageTest::renamingToATakenNameShouldChangeNothing()
{
    Fixture fixture;
    {
        LearningRecord record(recordFolder(fixture));
        QVERIFY(record.addChild(QStringLiteral("Ann"), QStringLiteral("bear")));
        QVERIFY(record.addChild(QStringLiteral("Ben"), QStringLiteral("fox")));
    }
    Page page(recordFolder(fixture));
    // Rows are alphabetical, so row 1 is Ben.
    page.selectRow(1);
    QSignalSpy changed(page.widget.get(), &ChildrenPage::childrenChanged);
    // "ann " differs from Ann only in case and a trailing space. The save must still be refused,
    // and the message shows the trimmed name.
    page.widget->nameField()->setText(QStringLiteral("ann "));
    // A new picture is also clicked, so the test can check that the refused save kept Ben's old
    // picture too.
    QTest::mouseClick(page.widget->pictureChooser()->buttons().at(0), Qt::LeftButton);
    QTest::mouseClick(page.widget->saveButton(), Qt::LeftButton);

    QCOMPARE(changed.size(), 0);
    QCOMPARE(page.widget->message()->text(),
             QStringLiteral("There is already a child called ann. Give each child a name of their own."));
    LearningRecord record(recordFolder(fixture));
    QCOMPARE(record.childNamed(QStringLiteral("Ben"))->picture, QStringLiteral("fox"));
    QCOMPARE(record.children().size(), 2);
}

void ChildrenPageTest::forgettingShouldAskAndThenDeleteEveryRowOfTheChild()
{
    Fixture fixture;
    qint64 ann = 0;
    qint64 ben = 0;
    {
        LearningRecord record(recordFolder(fixture));
        ann = record.addChild(QStringLiteral("Ann"), QStringLiteral("bear")).value();
        ben = record.addChild(QStringLiteral("Ben"), QStringLiteral("fox")).value();
        // Each child gets one saved attempt, so forgetting Ann can be checked to remove hers and
        // leave Ben's.
        for (const qint64 child : {ann, ben}) {
            Attempt attempt;
            attempt.childId = child;
            attempt.word = QStringLiteral("cat");
            attempt.list = QStringLiteral("at family");
            attempt.started = QDateTime::currentDateTime();
            attempt.finished = true;
            QVERIFY(record.saveAttempt(attempt));
        }
    }
    Page page(recordFolder(fixture));
    // After New child nothing is selected, so there is no child to forget.
    QTest::mouseClick(page.widget->newButton(), Qt::LeftButton);
    QVERIFY(!page.widget->forgetButton()->isEnabled());
    page.selectRow(0);
    QSignalSpy changed(page.widget.get(), &ChildrenPage::childrenChanged);

    // Keep: nothing happens.
    QTest::mouseClick(page.widget->forgetButton(), Qt::LeftButton);
    QMessageBox *question = page.widget->confirmation();
    QVERIFY(question);
    QVERIFY(question->text().contains(QStringLiteral("Forget Ann?")));
    // Keep is the default button, so pressing Enter on the question keeps the child.
    QCOMPARE(question->defaultButton()->text(), QStringLiteral("Keep"));
    QTest::mouseClick(question->defaultButton(), Qt::LeftButton);
    // Waits until the question box is gone before checking that nothing changed.
    QTRY_VERIFY(!page.widget->confirmation());
    QCOMPARE(changed.size(), 0);
    QCOMPARE(page.listed(), (QStringList{QStringLiteral("Ann"), QStringLiteral("Ben")}));

    // Forget: Ann and her words go, Ben's stay.
    QTest::mouseClick(page.widget->forgetButton(), Qt::LeftButton);
    question = page.widget->confirmation();
    QVERIFY(question);
    QAbstractButton *forget = nullptr;
    // The Forget button is found by its accept role rather than by its position among the box's
    // buttons.
    for (QAbstractButton *button : question->buttons()) {
        if (question->buttonRole(button) == QMessageBox::AcceptRole)
            forget = button;
    }
    QVERIFY(forget);
    QCOMPARE(forget->text(), QStringLiteral("Forget Ann"));
    QTest::mouseClick(forget, Qt::LeftButton);

    QCOMPARE(changed.size(), 1);
    QCOMPARE(page.listed(), QStringList{QStringLiteral("Ben")});
    QVERIFY(page.widget->nameField()->text().isEmpty());
    QCOMPARE(page.widget->message()->text(), QStringLiteral("Ann was forgotten, with every word they played."));
    LearningRecord record(recordFolder(fixture));
    // Ann's attempts and her boxes are both gone, while Ben's one attempt below remains.
    QVERIFY(record.attempts({ann, {}}).isEmpty());
    QVERIFY(record.boxes(ann).isEmpty());
    QCOMPARE(record.attempts({ben, {}}).size(), 1);
}

void ChildrenPageTest::trickyWordsShouldBeOffUntilTheAdultTurnsThemOn()
{
    Fixture fixture;
    Page page(recordFolder(fixture));
    // Nobody selected: nothing to set.
    QVERIFY(!page.widget->trickyWordsBox()->isEnabled());
    page.add(QStringLiteral("Ann"), QStringLiteral("bear"));
    page.add(QStringLiteral("Ben"), QStringLiteral("fox"));
    // The child added last is the one selected after the add.
    QCOMPARE(page.widget->childList()->currentItem()->text(), QStringLiteral("Ben"));
    QVERIFY(page.widget->trickyWordsBox()->isEnabled());
    QVERIFY(!page.widget->trickyWordsBox()->isChecked());
    QSignalSpy changed(page.widget.get(), &ChildrenPage::childrenChanged);

    // From the keyboard, as the page's Tab order reaches it.
    page.widget->trickyWordsBox()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page.widget->trickyWordsBox(), Qt::Key_Space);
    // Each toggle is stored at once and emits childrenChanged. No save click is needed.
    QCOMPARE(changed.size(), 1);
    {
        LearningRecord record(recordFolder(fixture));
        QVERIFY(record.childNamed(QStringLiteral("Ben"))->trickyWords);
        QVERIFY(!record.childNamed(QStringLiteral("Ann"))->trickyWords);
    }
    // The box shows each child's own setting.
    page.selectRow(0);
    QVERIFY(!page.widget->trickyWordsBox()->isChecked());
    page.selectRow(1);
    QVERIFY(page.widget->trickyWordsBox()->isChecked());
    QTest::keyClick(page.widget->trickyWordsBox(), Qt::Key_Space);
    QCOMPARE(changed.size(), 2);
    LearningRecord record(recordFolder(fixture));
    QVERIFY(!record.childNamed(QStringLiteral("Ben"))->trickyWords);
}

void ChildrenPageTest::aRecordThatCannotBeKeptShouldBeSaid()
{
    Fixture fixture;
    // A folder where the record's file goes: nothing can be kept there.
    fixture.makeFolder(QStringLiteral("ResourceFiles/") + QLatin1String(LearningRecord::FileName));
    Page page(recordFolder(fixture));
    QLabel *notice = page.widget->findChild<QLabel *>(QStringLiteral("notice"));
    QVERIFY(notice);
    QVERIFY(notice->isVisible());
    QVERIFY(notice->text().contains(QStringLiteral("words are not kept")));
    QVERIFY(!page.widget->addButton()->isEnabled());
    QCOMPARE(page.widget->childList()->count(), 0);
}

QTEST_MAIN(ChildrenPageTest)
#include "tst_childrenpage.moc"
