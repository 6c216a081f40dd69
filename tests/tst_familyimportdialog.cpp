/*
 * Tests the word family import dialog against real files on disk. An archive built with
 * FamilyArchive::write is previewed with its name, word count and respellings, and nothing is
 * written until Add. Add copies the family under a numbered name, because the small library
 * already has "at family". A file that is not a zip is refused with a reason, hides Add and leaves
 * the app folder unchanged byte for byte.
 */
#include "FamilyImportDialog.h"
#include "Fixture.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

// The window a double-click on a word family file opens: a preview, then Add.
class FamilyImportDialogTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void previewShouldShowTheFamilyAndAddItUnderAFreeName()
    {
        Fixture fixture;
        fixture.writeSmallLibrary();
        QFile tone(QStringLiteral(ZORBEL_TEST_DATA_DIR "/tone440.mp3"));
        QVERIFY(tone.open(QIODevice::ReadOnly));
        const QByteArray recording = tone.readAll();
        // Each word entry is spelling, respelling and recording bytes; the empty respelling for
        // "sat" makes the preview show the bare word.
        const FamilyArchive::Family family{QStringLiteral("at family"),
                                           {{QStringLiteral("read"), QStringLiteral("reed"), recording},
                                            {QStringLiteral("sat"), QString(), recording}}};
        fixture.writeFile(QStringLiteral("at.zorbelfamily"), FamilyArchive::write(family));

        FamilyImportDialog dialog(fixture.installedLocations(), fixture.path(QStringLiteral("at.zorbelfamily")));
        QVERIFY(dialog.messageLabel()->text().contains(QStringLiteral("\"at family\" with 2 words")));
        QCOMPARE(dialog.wordList()->count(), 2);
        QCOMPARE(dialog.wordList()->item(0)->text(), QStringLiteral("read (said as \"reed\")"));
        QCOMPARE(dialog.wordList()->item(1)->text(), QStringLiteral("sat"));
        // Previewing alone must not create the user's recording folder; only Add writes there.
        QVERIFY(!fixture.exists(QStringLiteral("user/MP3Files")));

        QTest::mouseClick(dialog.addButton(), Qt::LeftButton);
        // The small library already lists "at family", so the copy takes the first free numbered
        // name, "(2)", and the message says why.
        QCOMPARE(dialog.addedName(), QStringLiteral("at family (2)"));
        QVERIFY2(dialog.messageLabel()->text().contains(QStringLiteral("already a family called \"at family\"")),
                 qPrintable(dialog.messageLabel()->text()));
        QCOMPARE(fixture.readFile(QStringLiteral("user/MP3Files/at family (2)/sat.mp3")), recording);
        // Once the family is added, the dialog offers nothing more to add.
        QVERIFY(dialog.addButton()->isHidden());
    }

    void refusedFileShouldSayWhyAndOfferNothingToAdd()
    {
        Fixture fixture;
        fixture.writeSmallLibrary();
        // Plain text rather than an archive, so reading it as a zip fails.
        fixture.writeFile(QStringLiteral("week.zorbelfamily"), "Week 12\ncat\n");
        const DataLocations locations = fixture.installedLocations();
        // Taken before the dialog opens, so any file the refused import wrote would show up as a
        // difference.
        const QMap<QString, QByteArray> before = Fixture::snapshot(fixture.appFolder());
        FamilyImportDialog dialog(locations, fixture.path(QStringLiteral("week.zorbelfamily")));
        QVERIFY2(dialog.messageLabel()->text().contains(QStringLiteral("not a zip")),
                 qPrintable(dialog.messageLabel()->text()));
        QVERIFY(dialog.addButton()->isHidden());
        QCOMPARE(dialog.addedName(), QString());
        QCOMPARE(Fixture::snapshot(fixture.appFolder()), before);
    }
};

QTEST_MAIN(FamilyImportDialogTest)
#include "tst_familyimportdialog.moc"
