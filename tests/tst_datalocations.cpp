/*
 * Checks how DataLocations chooses its folders. The shipped folder is either beside the executable
 * or in the installed share layout, and user changes go there or to a folder under XDG_DATA_HOME.
 * Module folders, system folders from XDG_DATA_DIRS and administrator defaults from
 * XDG_CONFIG_DIRS are covered too. choices() picks the copy of a settings file to read. init()
 * builds a fresh Fixture before each test and points every XDG variable into it, so each case
 * starts from an empty tree. Then the test lays out files and permissions and compares the paths
 * DataLocations returns.
 */
#include "DataLocations.h"
#include "DataPaths.h"
#include "Fixture.h"
#include "Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <optional>

#include <unistd.h>

// The decision between the folder beside the executable and the installed layout, with
// the user folder under a temporary $XDG_DATA_HOME.
class DataLocationsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once, before init() and before any test function.
    void initTestCase() { DataLocations::setApplicationNames(); }

    void init()
    {
        // emplace destroys the previous test's fixture before building a new one, so no files
        // carry over between tests.
        QVERIFY(m_fixture.emplace().isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_fixture->path(QStringLiteral("xdg"))));
        // Two data folders joined by a colon. Their order, lab-a then lab-b, is the order expected
        // in systemFolders and recordingRoots.
        qputenv("XDG_DATA_DIRS", QFile::encodeName(m_fixture->path(QStringLiteral("lab-a")) + QLatin1Char(':')
                                                   + m_fixture->path(QStringLiteral("lab-b"))));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(m_fixture->path(QStringLiteral("etc-xdg"))));
    }

    // Each layout, with the folder that holds the shipped files writable or read-only for
    // the user: where the shipped files are decides the shipped folder; whether the user
    // may write there decides only where the user's changes go.
    void layoutShouldFollowTheShippedFilesAndChangesWhereTheUserMayWrite_data()
    {
        QTest::addColumn<QString>("shippedAt"); // the folder given the shipped files
        QTest::addColumn<bool>("readOnly"); // that folder is read-only for the user
        QTest::addColumn<QString>("expectShipped");
        QTest::addColumn<QString>("expectUser");
        const QString beside = QStringLiteral("prefix/games/ResourceFiles");
        const QString installed = QStringLiteral("prefix/share/games/vantix-zorbel/ResourceFiles");
        const QString own = QStringLiteral("xdg/vantix-zorbel");
        // Shipped files beside the program in a writable folder: that folder is both shipped and
        // user, so nothing is split.
        QTest::newRow("copy-writable") << beside << false << beside << beside;
        QTest::newRow("copy-read-only") << beside << true << beside << own;
        // In the installed layout changes go to the user's own folder even when the shipped folder
        // is writable.
        QTest::newRow("installed-writable") << installed << false << installed << own;
        QTest::newRow("installed-read-only") << installed << true << installed << own;
    }
    void layoutShouldFollowTheShippedFilesAndChangesWhereTheUserMayWrite()
    {
        // Permission bits do not restrict root, so the read-only rows would prove nothing if run
        // with root rights.
        RUN_AS_UNPRIVILEGED_WHEN_ROOT();
        QFETCH(QString, shippedAt);
        QFETCH(bool, readOnly);
        QFETCH(QString, expectShipped);
        QFETCH(QString, expectUser);
        m_fixture->makeFolder(QStringLiteral("prefix/games"));
        // A word list file and a recordings folder make this folder hold shipped files. An empty
        // ResourceFiles is not enough, as emptyFolderBesideShouldNotHideTheInstalledData shows.
        m_fixture->writeFile(shippedAt + QStringLiteral("/WordFamilies.txt"), "at family\r\n");
        m_fixture->makeFolder(shippedAt + QStringLiteral("/MP3Files/at family"));
        const QString folder = m_fixture->path(shippedAt);
        if (readOnly)
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        const DataLocations locations = DataLocations::forExecutable(m_fixture->path(QStringLiteral("prefix/games")));
        // Write permission is restored straight after the call and before any QCOMPARE. A failing
        // compare returns early and would otherwise leave a folder the fixture cannot remove.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(locations.shippedFolder, m_fixture->path(expectShipped));
        QCOMPARE(locations.userFolder, m_fixture->path(expectUser));
        QVERIFY(locations.userFolderWritable);
        // The folder under XDG_DATA_HOME is made only when the layout is split. In the
        // copy-writable row nothing is made there.
        QCOMPARE(m_fixture->exists(QStringLiteral("xdg")), locations.isSplit());
    }

    // A "ResourceFiles" beside the program that holds no shipped files (a folder the
    // adult made, say) does not hide the installed data, writable or not.
    void emptyFolderBesideShouldNotHideTheInstalledData_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("writable") << false;
        QTest::newRow("read-only") << true;
    }
    void emptyFolderBesideShouldNotHideTheInstalledData()
    {
        RUN_AS_UNPRIVILEGED_WHEN_ROOT();
        QFETCH(bool, readOnly);
        const QString beside = m_fixture->path(QStringLiteral("prefix/games/ResourceFiles"));
        // An empty folder beside the program, writable or read-only, still leads to the installed
        // shipped folder and the user folder under XDG_DATA_HOME.
        m_fixture->makeFolder(QStringLiteral("prefix/games/ResourceFiles"));
        if (readOnly)
            QVERIFY(QFile::setPermissions(beside, QFile::ReadOwner | QFile::ExeOwner));
        const DataLocations locations = DataLocations::forExecutable(m_fixture->path(QStringLiteral("prefix/games")));
        QFile::setPermissions(beside, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(locations.shippedFolder,
                 m_fixture->path(QStringLiteral("prefix/share/games/vantix-zorbel/ResourceFiles")));
        QCOMPARE(locations.userFolder, m_fixture->path(QStringLiteral("xdg/vantix-zorbel")));
    }

    void withoutAFolderBesideShouldUseTheInstalledDataAndTheUsersFolder_data()
    {
        QTest::addColumn<QString>("beside"); // what lies at games/ResourceFiles
        QTest::newRow("nothing") << "";
        QTest::newRow("a-file") << "file";
    }
    void withoutAFolderBesideShouldUseTheInstalledDataAndTheUsersFolder()
    {
        QFETCH(QString, beside);
        m_fixture->makeFolder(QStringLiteral("prefix/games"));
        if (beside == QLatin1String("file"))
            m_fixture->writeFile(QStringLiteral("prefix/games/ResourceFiles"), "x");
        const DataLocations locations = DataLocations::forExecutable(m_fixture->path(QStringLiteral("prefix/games")));
        QCOMPARE(locations.shippedFolder,
                 m_fixture->path(QStringLiteral("prefix/share/games/vantix-zorbel/ResourceFiles")));
        QCOMPARE(locations.userFolder, m_fixture->path(QStringLiteral("xdg/vantix-zorbel")));
        // The user folder is made as a real directory when it is chosen.
        QVERIFY(QFileInfo(locations.userFolder).isDir());
        QVERIFY(locations.userFolderWritable);
        // Recording roots run from the shipped folder, then each XDG_DATA_DIRS entry in order,
        // then the user's folder last. Each root ends in "/MP3Files/".
        QCOMPARE(locations.recordingRoots(),
                 QStringList({locations.shippedFolder + QStringLiteral("/MP3Files/"),
                              m_fixture->path(QStringLiteral("lab-a/vantix-zorbel/MP3Files/")),
                              m_fixture->path(QStringLiteral("lab-b/vantix-zorbel/MP3Files/")),
                              locations.userFolder + QStringLiteral("/MP3Files/")}));
    }

    // The game's modules: a "modules" folder beside the executable (the build tree, a copy,
    // read-only or not) wins; without one, or with a file of that name, the installed folder.
    void modulesShouldBeBesideTheExecutableWhenThereElseInstalled_data()
    {
        QTest::addColumn<QString>("beside"); // what lies at games/modules
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("expected");
        QTest::newRow("folder") << "folder" << false << "prefix/games/modules";
        QTest::newRow("read-only folder") << "folder" << true << "prefix/games/modules";
        QTest::newRow("nothing") << "" << false << "prefix/lib/games/vantix-zorbel";
        QTest::newRow("a-file") << "file" << false << "prefix/lib/games/vantix-zorbel";
    }
    void modulesShouldBeBesideTheExecutableWhenThereElseInstalled()
    {
        QFETCH(QString, beside);
        QFETCH(bool, readOnly);
        QFETCH(QString, expected);
        m_fixture->makeFolder(QStringLiteral("prefix/games"));
        if (beside == QLatin1String("folder"))
            m_fixture->makeFolder(QStringLiteral("prefix/games/modules"));
        if (beside == QLatin1String("file"))
            m_fixture->writeFile(QStringLiteral("prefix/games/modules"), "x");
        // Only the "read-only folder" row sets this, so the folder being changed always exists.
        if (readOnly)
            QVERIFY(QFile::setPermissions(m_fixture->path(QStringLiteral("prefix/games/modules")),
                                          QFile::ReadOwner | QFile::ExeOwner));
        const QString exeFolder = m_fixture->path(QStringLiteral("prefix/games"));
        // modulesFor and the moduleFolder field of forExecutable must agree.
        QCOMPARE(DataLocations::modulesFor(exeFolder), m_fixture->path(expected));
        QCOMPARE(DataLocations::forExecutable(exeFolder).moduleFolder, m_fixture->path(expected));
    }

    void labFoldersShouldComeFromTheXdgDirectoriesInEveryLayout_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::newRow("build-folder") << false;
        QTest::newRow("installed") << true;
    }
    void labFoldersShouldComeFromTheXdgDirectoriesInEveryLayout()
    {
        QFETCH(bool, installed);
        // A build folder's data folder holds the shipped recordings; an installed game has
        // none beside it.
        m_fixture->makeFolder(installed ? QStringLiteral("prefix/games")
                                        : QStringLiteral("prefix/games/ResourceFiles/MP3Files"));
        const DataLocations locations = DataLocations::forExecutable(m_fixture->path(QStringLiteral("prefix/games")));
        QCOMPARE(locations.isSplit(), installed);
        QCOMPARE(locations.systemFolders, QStringList({m_fixture->path(QStringLiteral("lab-a/vantix-zorbel")),
                                                       m_fixture->path(QStringLiteral("lab-b/vantix-zorbel"))}));
        QCOMPARE(locations.defaultChoiceFolders,
                 QStringList({m_fixture->path(QStringLiteral("etc-xdg/vantix-zorbel"))}));
        // Looking is all: nothing is made there.
        QVERIFY(!m_fixture->exists(QStringLiteral("lab-a")) && !m_fixture->exists(QStringLiteral("etc-xdg")));
    }

    void administratorsDefaultsShouldApplyUntilTheUserChooses()
    {
        // In these locations the user folder is "user" and the shipped folder is "ResourceFiles"
        // inside the fixture, as the expected paths below show.
        DataLocations locations = m_fixture->installedLocations();
        // Default folders are searched in order for each file separately. DolchLists.txt comes
        // from etc-a, which has it, while SavedData.txt comes from etc-b, the only one holding it.
        locations.defaultChoiceFolders = {m_fixture->path(QStringLiteral("etc-a")),
                                          m_fixture->path(QStringLiteral("etc-b"))};
        m_fixture->writeFile(QStringLiteral("etc-b/SavedData.txt"), "Week 12\r\n");
        m_fixture->writeFile(QStringLiteral("etc-b/DolchLists.txt"), "OFF\r\n");
        m_fixture->writeFile(QStringLiteral("etc-a/DolchLists.txt"), "ON\r\n");
        QCOMPARE(locations.choices(DataPaths::SavedDataFile), m_fixture->path(QStringLiteral("etc-b/SavedData.txt")));
        QCOMPARE(locations.choices(DataPaths::DolchListsFile), m_fixture->path(QStringLiteral("etc-a/DolchLists.txt")));
        // Once the user has a copy, even an empty one, it wins over the administrator's default.
        m_fixture->writeFile(QStringLiteral("user/SavedData.txt"), "");
        QCOMPARE(locations.choices(DataPaths::SavedDataFile), m_fixture->path(QStringLiteral("user/SavedData.txt")));
        // Choices are written to the user's own folder only.
        QCOMPARE(locations.user(DataPaths::DolchListsFile), m_fixture->path(QStringLiteral("user/DolchLists.txt")));
    }

    void userFolderThatCannotBeMadeShouldKeepChoicesForThisRunOnly()
    {
        // A file where the data home should be: no folder can be made below it.
        m_fixture->writeFile(QStringLiteral("xdg"), "not a folder");
        const DataLocations locations = DataLocations::forExecutable(m_fixture->path(QStringLiteral("prefix/games")));
        QVERIFY(locations.isSplit());
        QVERIFY(!locations.userFolderWritable);
        // With no writable user folder, choices are read from the shipped folder.
        QCOMPARE(locations.choices(DataPaths::SavedDataFile),
                 m_fixture->path(QStringLiteral("prefix/share/games/vantix-zorbel/ResourceFiles/SavedData.txt")));
    }

    void choicesShouldBeReadFromTheUsersCopyOnceThereIsOne()
    {
        const DataLocations locations = m_fixture->installedLocations();
        // Before the user writes a copy, choices are read from the shipped file.
        QCOMPARE(locations.choices(DataPaths::DolchListsFile), locations.shipped(DataPaths::DolchListsFile));
        m_fixture->writeFile(QStringLiteral("user/DolchLists.txt"), "ON\r\n");
        QCOMPARE(locations.choices(DataPaths::DolchListsFile), m_fixture->path(QStringLiteral("user/DolchLists.txt")));
        QCOMPARE(locations.choices(DataPaths::SavedDataFile),
                 m_fixture->path(QStringLiteral("ResourceFiles/SavedData.txt")));
        QCOMPARE(locations.user(DataPaths::SavedDataFile), m_fixture->path(QStringLiteral("user/SavedData.txt")));
    }

private:
    // Optional, so init() can replace the fixture with a new one before each test.
    std::optional<Fixture> m_fixture;
};

QTEST_APPLESS_MAIN(DataLocationsTest)
#include "tst_datalocations.moc"
