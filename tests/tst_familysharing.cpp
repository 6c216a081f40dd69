/*
 * Tests passing a word family on as a file between two games' folders. One fixture exports a
 * family, the archive is read back from disk, and a second fixture imports it in either the
 * build-folder or the installed layout. The checks cover the imported files byte for byte, the
 * respellings and the place in the merged family list. Other tests cover a name that is already
 * taken, which gets a numbered free name, an unwritable user folder, which must leave the app
 * folder unchanged, and exports that fail with a message saying why.
 */
#include "DataPaths.h"
#include "FamilyRespellings.h"
#include "FamilySharing.h"
#include "Fixture.h"
#include "WordFamilyList.h"

#include <QDir>
#include <QFile>
#include <QTest>

using FamilyArchive::Family;

namespace {

// Loads a file from the test data folder, or returns an empty array when it cannot be opened.
QByteArray testFile(const char *name)
{
    QFile file(QStringLiteral(ZORBEL_TEST_DATA_DIR "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// A family passed on as a file: exported from one game's folders and imported into
// another's, in both layouts.
class FamilySharingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void exportedFamilyShouldImportIntoAFreshGameByteForByte_data();
    void exportedFamilyShouldImportIntoAFreshGameByteForByte();
    void sameNameShouldBeImportedUnderAFreeName_data();
    void sameNameShouldBeImportedUnderAFreeName();
    void unwritableUserFolderShouldLeaveNothing();
    void familyThatCannotBeSharedShouldSayWhy();
};

void FamilySharingTest::exportedFamilyShouldImportIntoAFreshGameByteForByte_data()
{
    QTest::addColumn<bool>("installed");
    QTest::newRow("build-folder") << false;
    QTest::newRow("installed") << true;
}

// Each of the two data rows imports into a fresh fixture, in one of the two layouts, what was
// exported from a build-folder fixture.
void FamilySharingTest::exportedFamilyShouldImportIntoAFreshGameByteForByte()
{
    QFETCH(bool, installed);
    Fixture from;
    from.writeSmallLibrary();
    // Two different recordings, so an import that swapped or mixed up files would fail the byte
    // comparisons below.
    const QByteArray read = testFile("tone440.mp3");
    const QByteArray cat = testFile("tone1760.mp3");
    from.writeFile(QStringLiteral("ResourceFiles/MP3Files/Week 12/read.mp3"), read);
    from.writeFile(QStringLiteral("ResourceFiles/MP3Files/Week 12/cat.mp3"), cat);
    // Not words the game can play: never shared.
    from.writeFile(QStringLiteral("ResourceFiles/MP3Files/Week 12/Notes.mp3"), cat);
    // The respelling read→reed must travel with the family: it comes back as Respellings.txt in
    // the imported folder.
    QVERIFY(FamilyRespellings::write(from.path(QStringLiteral("ResourceFiles/MP3Files/Week 12")),
                                     {{QStringLiteral("read"), QStringLiteral("reed")}}));
    from.writeFamilies("at family\r\nig family\r\nWeek 12\r\n");
    // file starts as the output folder; exportFamily writes the full archive path back through the
    // pointer, which is checked on the next lines.
    QString file = from.path(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(file));
    const FamilyChange exported = FamilySharing::exportFamily(from.locations(), QStringLiteral("Week 12"), &file);
    QVERIFY2(exported.ok(), qPrintable(exported.message));
    QCOMPARE(file, from.path(QStringLiteral("out/Week 12.zorbelfamily")));

    Fixture to;
    to.writeSmallLibrary();
    const DataLocations locations = installed ? to.installedLocations() : to.locations();
    // The import works from the archive as read back from disk, not from the exporter's in-memory
    // data.
    const FamilyArchive::ReadResult archive = FamilyArchive::readFile(file);
    QVERIFY2(archive.family, qPrintable(archive.problem));
    QString name;
    const FamilyChange imported = FamilySharing::importFamily(locations, *archive.family, &name);
    QVERIFY2(imported.ok(), qPrintable(imported.message));
    QCOMPARE(name, QStringLiteral("Week 12"));

    const QString folder = DataPaths::familyFolderIn(locations.userFolder, name);
    // QDir::Name sorts case-sensitively, so "Respellings.txt" comes before "cat.mp3". Notes.mp3 is
    // absent: only the words and the respellings file arrive.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
             QStringList({"Respellings.txt", "cat.mp3", "read.mp3"}));
    const QMap<QString, QByteArray> files = Fixture::snapshot(folder);
    QCOMPARE(files.value(folder + QStringLiteral("read.mp3")), read);
    QCOMPARE(files.value(folder + QStringLiteral("cat.mp3")), cat);
    QCOMPARE(FamilyRespellings::read(folder), FamilyRespellings::Map({{"read", "reed"}}));
    // The imported family is appended after the existing ones, pointing at its new folder.
    const QList<WordFamily> listed = readWordFamilies(locations);
    QCOMPARE(listed.constLast().name, name);
    QCOMPARE(listed.constLast().folder, folder);
}

// Rows pair a requested name with the name the import must end up with.
void FamilySharingTest::sameNameShouldBeImportedUnderAFreeName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("imported");
    QTest::newRow("free") << "Week 12"
                          << "Week 12";
    QTest::newRow("listed") << "at family"
                            << "at family (2)";
    // Taken names are matched regardless of case, but the result keeps the requested case.
    QTest::newRow("listed-other-case") << "AT Family"
                                       << "AT Family (2)";
    // "ig family (2)" is both listed and has a folder, so the first free number is 3.
    QTest::newRow("second-taken-too") << "ig family"
                                      << "ig family (3)";
    // KDolch exists as a recordings folder in the small library, so it counts as taken.
    QTest::newRow("dolch-folder") << "KDolch"
                                  << "KDolch (2)";
    // A 40-character name fits as it is; the second import below must trim it to 36 characters so
    // that " (2)" brings it back to 40.
    QTest::newRow("longest-name") << QString(40, u'a') << QString(40, u'a');
}

void FamilySharingTest::sameNameShouldBeImportedUnderAFreeName()
{
    QFETCH(QString, name);
    QFETCH(QString, imported);
    Fixture fixture;
    fixture.writeSmallLibrary();
    fixture.writeFamilies("at family\r\nig family\r\nig family (2)\r\n");
    fixture.writeFile(QStringLiteral("ResourceFiles/MP3Files/ig family (2)/pig.mp3"), "x");
    // One word, cat, with an empty second field and real recording bytes.
    const Family family{name, {{QStringLiteral("cat"), {}, testFile("tone440.mp3")}}};
    QString got;
    const FamilyChange change = FamilySharing::importFamily(fixture.locations(), family, &got);
    QVERIFY2(change.ok(), qPrintable(change.message));
    QCOMPARE(got, imported);
    QVERIFY(fixture.exists(QStringLiteral("ResourceFiles/MP3Files/") + imported + QStringLiteral("/cat.mp3")));
    // Twice the longest name: the second is shortened to fit its number.
    if (name.size() == 40) {
        QVERIFY(FamilySharing::importFamily(fixture.locations(), family, &got).ok());
        QCOMPARE(got, QString(36, u'a') + QStringLiteral(" (2)"));
    }
}

// Only the writable flag is cleared. The import must report WriteFailed and change nothing
// anywhere under the app folder: no half-made folder and no list line.
void FamilySharingTest::unwritableUserFolderShouldLeaveNothing()
{
    Fixture fixture;
    fixture.writeSmallLibrary();
    DataLocations locations = fixture.installedLocations();
    locations.userFolderWritable = false;
    const QMap<QString, QByteArray> before = Fixture::snapshot(fixture.appFolder());
    QString name;
    const FamilyChange change = FamilySharing::importFamily(
        locations, Family{QStringLiteral("Week 12"), {{QStringLiteral("cat"), {}, testFile("tone440.mp3")}}}, &name);
    QCOMPARE(change.status, FamilyChange::Status::WriteFailed);
    QCOMPARE(Fixture::snapshot(fixture.appFolder()), before);
}

// Export failures must give a readable reason and must not leave an archive at the target path.
void FamilySharingTest::familyThatCannotBeSharedShouldSayWhy()
{
    Fixture fixture;
    fixture.writeSmallLibrary(); // its recordings are three-byte stubs, not MP3
    QString file = fixture.path(QStringLiteral("at.zorbelfamily"));
    FamilyChange change = FamilySharing::exportFamily(fixture.locations(), QStringLiteral("at family"), &file);
    QCOMPARE(change.status, FamilyChange::Status::BadInput);
    QVERIFY2(change.message.contains(QStringLiteral("not an MP3")), qPrintable(change.message));
    change = FamilySharing::exportFamily(fixture.locations(), QStringLiteral("nobody"), &file);
    QVERIFY2(change.message.contains(QStringLiteral("no word family called \"nobody\"")), qPrintable(change.message));
    QVERIFY(!fixture.exists(QStringLiteral("at.zorbelfamily")));
}

QTEST_APPLESS_MAIN(FamilySharingTest)
#include "tst_familysharing.moc"
