/*
 * Checks the game as an install lays it out under ZORBEL_INSTALLED_PREFIX, in two ways. The
 * installed executable is started as a real process, either with command-line arguments or under
 * an offscreen platform. The program's screens are also built in this process by User, over
 * DataLocations::forExecutable for the installed games folder. init gives each test a new
 * temporary home and points HOME and the XDG cache, config and runtime folders into it, and each
 * User sets XDG_DATA_HOME for itself. cleanup compares the shipped data hash taken once in
 * initTestCase, so no test may change anything under Shipped.
 */
#include "DataLocations.h"
#include "Elements.h"
#include "MainMenu.h"
#include "Program.h"
#include "RecordingSink.h"
#include "Welcome.h"
#include "Zorbel.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The game as `cmake --install` lays it out under a temporary prefix, run with temporary
// home folders: the installed program itself, and its screens over the data folders that
// the installed executable's place decides.
namespace {

const QString Prefix = QStringLiteral(ZORBEL_INSTALLED_PREFIX);
const QString Executable = Prefix + QStringLiteral("/games/vantix-zorbel");
// The read-only data that user copies are made from and compared with; cleanup checks that it
// stays as installed.
const QString Shipped = Prefix + QStringLiteral("/share/games/vantix-zorbel/ResourceFiles");

// The marker "<missing>" stands for a file that cannot be opened, so comparing a missing file with
// an empty one fails instead of passing.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// One hash over every installed data file, names and contents.
QByteArray installedDataHash()
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QStringList files;
    QDirIterator it(Shipped, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    // QDirIterator has no fixed order, so the names are sorted first. The path is hashed along
    // with the bytes, so a renamed, added or removed file changes the hash even when the contents
    // are alike.
    files.sort();
    for (const QString &file : std::as_const(files)) {
        hash.addData(file.toUtf8());
        hash.addData(readAll(file));
    }
    return hash.result();
}

QStringList entriesOf(const QString &folder)
{
    QStringList entries;
    // Folders and hidden entries are listed too, as sorted full paths, so an empty folder or a
    // dot-file left behind shows up in a comparison.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        entries.append(it.next());
    entries.sort();
    return entries;
}

// A user of the installed game: their own data home, and the three screens as the
// installed executable would start them.
struct User
{
    explicit User(const QString &dataHome)
    {
        // Set before forExecutable is called, because the user folder the tests expect lies under
        // this data home (firstRunShouldStartFromTheShippedDefaults checks for a/vantix-zorbel).
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome));
        ProgramServices services;
        services.data = DataLocations::forExecutable(Prefix + QStringLiteral("/games"));
        services.randomSeed = [] { return 3u; };
        // The lambda holds its own copy of the shared pointer, so the command list outlives any
        // sink it makes. The default member initializer has made commands before this body runs.
        services.makeMediaSink = [log = commands] { return std::make_unique<RecordingSink>(log); };
        // Copied out before services is moved into Program; services must not be read after the
        // move.
        data = services.data;
        program = std::make_unique<Program>(std::move(services));
        screens = &program->screens();
        program->start();
        // menu is fetched after start(), and families() and chosen() read its UsingList as start()
        // left it.
        menu = screens->get<MainMenu>(ScreenId::MainMenu);
    }

    QStringList families() const
    {
        QStringList names;
        for (int i = 0; i < menu->UsingList->count(); ++i)
            names.append(menu->UsingList->item(i)->text());
        return names;
    }
    QStringList chosen() const
    {
        QStringList names;
        for (const QListWidgetItem *item : menu->UsingList->selectedItems())
            names.append(item->text());
        return names;
    }
    // A file under the user's own folder, or "<missing>" when it is not there.
    QByteArray own(const QString &name) const { return readAll(data.userFolder + QLatin1Char('/') + name); }

    DataLocations data;
    std::shared_ptr<QStringList> commands = std::make_shared<QStringList>();
    std::unique_ptr<Program> program;
    Screens *screens = nullptr;
    MainMenu *menu = nullptr;
};

} // namespace

class InstalledGameTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Stops every test at once when the executable is not where the install should have put
        // it; the message names the path that was looked for.
        QVERIFY2(QFileInfo(Executable).isExecutable(), qPrintable(Executable));
        DataLocations::setApplicationNames();
        // Taken once before any test; cleanup compares against it after each one.
        m_installedHash = installedDataHash();
    }

    void init()
    {
        // emplace drops the previous test's temporary folder and makes a new one, so no test sees
        // another test's home.
        QVERIFY(m_home.emplace().isValid());
        qputenv("HOME", QFile::encodeName(m_home->path()));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(m_home->filePath(QStringLiteral("cache"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home->filePath(QStringLiteral("config"))));
        // A runtime folder of the test's own: a game started here is the only one there,
        // whatever else runs on the machine, and does not hand over to it.
        const QString runtime = m_home->filePath(QStringLiteral("run"));
        QVERIFY(QDir().mkpath(runtime));
        // Owner-only access, as the XDG base directory rules ask of a runtime folder; Qt complains
        // about a runtime folder with wider permissions.
        QVERIFY(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }

    void cleanup()
    {
        // Nothing that a user does writes the installed files.
        QCOMPARE(installedDataHash(), m_installedHash);
    }

    void installedProgramShouldAnswerItsCommandLineWithoutADisplay_data()
    {
        // out and err are prefixes that the stream must start with; an empty one means the stream
        // must be empty.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("version") << QStringList{"--version"} << 0 << "vantix-zorbel 1.0\n"
                                 << "";
        QTest::newRow("help") << QStringList{"--help"} << 0 << "Usage: "
                              << "";
        // The expected version line means -platform xcb and -reverse, which are Qt's own options,
        // are not reported as unknown, and -v answers as --version does.
        QTest::newRow("qt-window-options-pass")
            << QStringList{"-platform", "xcb", "-reverse", "-v"} << 0 << "vantix-zorbel 1.0\n"
            << "";
        QTest::newRow("unknown-option") << QStringList{"--colour=red"} << 1 << ""
                                        << "vantix-zorbel: Unknown option 'colour'.\n";
        QTest::newRow("stray-argument") << QStringList{"words.txt"} << 1 << ""
                                        << "vantix-zorbel: unexpected argument 'words.txt'\n";
    }
    void installedProgramShouldAnswerItsCommandLineWithoutADisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With no display variables and no platform named, the program must answer these arguments
        // without a window system.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        program.setProcessEnvironment(env);
        program.start(Executable, arguments);
        // One minute, so a program that waits for a display fails this check instead of hanging
        // the test.
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), status);
        const QString stdOut = QString::fromLocal8Bit(program.readAllStandardOutput());
        const QString stdErr = QString::fromLocal8Bit(program.readAllStandardError());
        // startsWith, because --help prints more than its first word.
        QVERIFY2(out.isEmpty() ? stdOut.isEmpty() : stdOut.startsWith(out), qPrintable(stdOut));
        QVERIFY2(err.isEmpty() ? stdErr.isEmpty() : stdErr.startsWith(err), qPrintable(stdErr));
    }

    void installedProgramShouldKeepChoicesUnderTheUsersLocalShare()
    {
        // Without XDG_DATA_HOME, the data home is ~/.local/share. The program rewrites the
        // grade states at every start: the first start makes the user's copy.
        const QString own = m_home->filePath(QStringLiteral(".local/share/vantix-zorbel/DolchLists.txt"));
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The inherited environment may carry XDG_DATA_HOME; without it the data home falls back
        // to ~/.local/share under the test's HOME.
        env.remove(QStringLiteral("XDG_DATA_HOME"));
        // Offscreen windows and SDL's dummy audio let the full program run with no display and no
        // sound device.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        program.setProcessEnvironment(env);
        program.start(Executable, {});
        QVERIFY(program.waitForStarted());
        // Waits until the first start writes the user's DolchLists.txt; the state check after it
        // shows the program got there without exiting.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(own), 60000);
        QCOMPARE(program.state(), QProcess::Running);
        program.kill();
        program.waitForFinished();
        // The first copy is the shipped file byte for byte. No saved choices exist yet, because
        // nothing was saved.
        QCOMPARE(readAll(own), readAll(Shipped + QStringLiteral("/DolchLists.txt")));
        QVERIFY(!QFileInfo::exists(m_home->filePath(QStringLiteral(".local/share/vantix-zorbel/SavedData.txt"))));
    }

    void firstRunShouldStartFromTheShippedDefaults()
    {
        User user(m_home->filePath(QStringLiteral("a")));
        // isSplit: the shipped folder and the user folder differ, as they do for an installed
        // executable.
        QVERIFY(user.data.isSplit());
        QCOMPARE(user.data.shippedFolder, Shipped);
        QCOMPARE(user.data.userFolder, m_home->filePath(QStringLiteral("a/vantix-zorbel")));
        // Shipped defaults: grade 0 starts ticked and grades 1 to 4 unticked, the two shipped
        // families are chosen, and a family word such as cat.mp3 is in the word list.
        QVERIFY(user.menu->checkedTiles[0]->isVisibleTo(user.menu));
        for (int grade = 1; grade < 5; ++grade)
            QVERIFY(user.menu->uncheckTiles[grade]->isVisibleTo(user.menu));
        QCOMPARE(user.chosen(), QStringList({"-at (cat)", "-ig (pig)"}));
        QVERIFY(user.program->lists().TotalFileNamesList.contains(QStringLiteral("cat.mp3")));
    }

    void gradeClickAndSaveShouldLandInTheUsersFilesOnly()
    {
        const QString dataHomeB = m_home->filePath(QStringLiteral("b"));
        // B's folder is made but not used until A is done, so entriesOf can show that A wrote
        // nothing into it.
        QVERIFY(QDir().mkpath(dataHomeB + QStringLiteral("/vantix-zorbel")));
        {
            // A lives only in this scope and is destroyed before B and the second A start.
            User a(m_home->filePath(QStringLiteral("a")));
            // Ticking grade 1 writes the grade states at once, one ON or OFF per grade on CRLF
            // lines: grades 0 and 1 on, grades 2 to 4 off.
            Q_EMIT a.menu->uncheckTiles[1]->clicked();
            QCOMPARE(a.own(QStringLiteral("DolchLists.txt")), QByteArray("ON\r\nON\r\nOFF\r\nOFF\r\nOFF\r\n"));
            a.menu->UsingList->clearSelection();
            a.menu->UsingList->item(0)->setSelected(true);
            a.menu->UsingList->item(2)->setSelected(true);
            // Saving writes the chosen family names, rows 0 and 2 here, one per CRLF line.
            a.menu->SaveChoicesButton_Click();
            QCOMPARE(a.own(QStringLiteral("SavedData.txt")),
                     (a.families().at(0) + "\r\n" + a.families().at(2) + "\r\n").toUtf8());
        }
        // Another user's folder is untouched, and that user starts from the defaults.
        QCOMPARE(entriesOf(dataHomeB), QStringList{dataHomeB + QStringLiteral("/vantix-zorbel")});
        User b(dataHomeB);
        QCOMPARE(b.chosen(), QStringList({"-at (cat)", "-ig (pig)"}));
        QVERIFY(b.menu->uncheckTiles[1]->isVisibleTo(b.menu));
        // A's choices are still A's on A's next start.
        User again(m_home->filePath(QStringLiteral("a")));
        QVERIFY(again.menu->checkedTiles[1]->isVisibleTo(again.menu));
        QCOMPARE(again.chosen(), QStringList({again.families().at(0), again.families().at(2)}));
        QVERIFY(again.chosen() != b.chosen());
    }

    void usersFamilyShouldFollowTheShippedOnesAndItsWordBeFound()
    {
        const QString own = m_home->filePath(QStringLiteral("a/vantix-zorbel"));
        // A family of the user's own: a folder holding one recording, where a copy of pig.mp3
        // serves as buzz.mp3.
        QVERIFY(QDir().mkpath(own + QStringLiteral("/MP3Files/-zz (buzz)")));
        QVERIFY(QFile::copy(Shipped + QStringLiteral("/MP3Files/-ig (pig)/pig.mp3"),
                            own + QStringLiteral("/MP3Files/-zz (buzz)/buzz.mp3")));
        QFile families(own + QStringLiteral("/WordFamilies.txt"));
        QVERIFY(families.open(QIODevice::WriteOnly));
        // The user's list names the new family and repeats one shipped family, -at (cat).
        families.write("-zz (buzz)\r\n-at (cat)\r\n");
        families.close();
        QFile dolch(own + QStringLiteral("/DolchLists.txt"));
        QVERIFY(dolch.open(QIODevice::WriteOnly));
        // All grades off, so the words in play come only from the chosen families.
        dolch.write("OFF\r\nOFF\r\nOFF\r\nOFF\r\nOFF\r\n");
        dolch.close();

        User user(m_home->filePath(QStringLiteral("a")));
        const QStringList names = user.families();
        // The shipped families come first in their shipped order, the repeated one appears only
        // once, and the user's new family is appended last.
        QCOMPARE(names.last(), QStringLiteral("-zz (buzz)"));
        QCOMPARE(names.count(QStringLiteral("-at (cat)")), 1);
        QCOMPARE(names.mid(0, names.size() - 1), QString::fromUtf8(readAll(Shipped + "/WordFamilies.txt"))
                                                     .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));

        user.menu->UsingList->clearSelection();
        // With only the user's family chosen, its one recording is the whole word list, so the
        // round's answer is buzz.
        user.menu->UsingList->item(names.size() - 1)->setSelected(true);
        user.menu->SaveChoicesButton_Click();
        QCOMPARE(user.program->lists().TotalFileNamesList, QStringList{"buzz.mp3"});
        user.screens->get<Welcome>(ScreenId::Welcome)->PlayGameButton_Click();
        auto *zorbel = user.screens->get<Zorbel>(ScreenId::Zorbel);
        QCOMPARE(zorbel->round().CorrectAnsLBL(), QStringLiteral("buzz"));
        // The word's recording is found in the user's own folder and played.
        const QString recording = own + QStringLiteral("/MP3Files/-zz (buzz)/buzz.mp3");
        // The media sink was told to open the recording by its path in the user's folder.
        QVERIFY(user.commands->contains(QStringLiteral("open \"%1\" alias MP3Player").arg(recording)));
    }

private:
    // optional, so that init can replace it with a fresh temporary home for each test.
    std::optional<QTemporaryDir> m_home;
    QByteArray m_installedHash;
};

QTEST_MAIN(InstalledGameTest)
#include "installed_game.moc"
