/*
 * Runs the built program as a separate process to test its terminal commands for word families:
 * adding, listing, removing, exporting and importing. Each test gets a fresh Fixture with a small
 * library and a saved file, a FakeVoice whose folder goes on PATH when speech tools should be
 * found, and a copy of the program beside the ResourceFiles folder. The run helper starts the
 * program with an environment built from nothing, optionally as user 65534 through setpriv. Most
 * tests snapshot a folder before and after to prove that a failed command wrote nothing. Exit
 * status 1 marks refused input, 2 a voice failure and 3 a write failure.
 */
#include "FakeVoice.h"
#include "Fixture.h"
#include "InstallLayout.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QScopeGuard>
#include <QStorageInfo>
#include <QTest>

#include <csignal>
#include <unistd.h>

namespace {

// What one run of the program left behind. status stays -1 when the process timed out, crashed or
// was killed by a signal, so comparisons with 0 to 3 then fail.
struct Run
{
    int status = -1;
    QString out;
    QString err;
};

} // namespace

// The terminal commands run as the adult runs them: the built program, copied beside a
// small ResourceFiles (as a build folder is laid out), with no display and a PATH that
// the test chooses.
class FamilyCommandsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void addedFamilyShouldBeListedAndRemoved();
    void respellingShouldBeSpokenAndKeptWithTheFamily();
    void badInputShouldChangeNothing_data();
    void badInputShouldChangeNothing();
    void missingOrFailingVoiceShouldChangeNothing_data();
    void missingOrFailingVoiceShouldChangeNothing();
    void exportedFamilyShouldImportIntoAnotherGameByteForByte();
    void untrustedFileShouldBeRefusedWithNothingWritten_data();
    void untrustedFileShouldBeRefusedWithNothingWritten();
    void systemFamilyShouldBeListedForEveryUserAndStayTheAdministrators();
    void removingAShippedFamilyShouldFailInEveryLayout_data();
    void removingAShippedFamilyShouldFailInEveryLayout();
    void lockedFolderShouldFailAsNormalUser_data();
    void lockedFolderShouldFailAsNormalUser();
    void unreadableFamilyListShouldBeSaid_data();
    void unreadableFamilyListShouldBeSaid();
    void listShouldEscapeNamesAndNoteRecordingsThatDoNotOpen();
    void fullDiskShouldBeSaidAsAWriteFailureAndTheRetryWork();
    void stoppedAddShouldEndItsVoiceAndLeaveNothing_data();
    void stoppedAddShouldEndItsVoiceAndLeaveNothing();

private:
    // asNobody runs the program through setpriv as uid and gid 65534, with no supplementary
    // groups.
    Run run(const QStringList &arguments, const QString &path, bool asNobody = false) const;
    QProcessEnvironment environment(const QString &path) const;
    QString data() const { return m_fixture->path(QStringLiteral("ResourceFiles")); }

    // Recreated by init before every test, so each test starts from the same files and with the
    // program at its first path.
    std::unique_ptr<Fixture> m_fixture;
    std::unique_ptr<FakeVoice> m_voice;
    // The program path that run() starts. Tests that move the program change it, and init resets
    // it for the next test.
    QString m_program;
};

void FamilyCommandsTest::init()
{
    m_fixture = std::make_unique<Fixture>();
    m_fixture->writeSmallLibrary();
    m_fixture->writeSaved("at family\r\n");
    m_voice = std::make_unique<FakeVoice>();
    // Without the tools the fake voice needs, each test is skipped rather than failed.
    if (!m_voice->isValid())
        QSKIP("sox and lame are needed (tools/install-deps.sh installs them)");
    m_program = m_fixture->path(QStringLiteral("vantix-zorbel"));
    // The copy sits beside the fixture's ResourceFiles, the build-folder layout, so that folder is
    // the data the commands act on.
    QVERIFY(QFile::copy(QStringLiteral(ZORBEL_EXECUTABLE), m_program));
    // Another user may run it (the locked-folder test drops its privileges).
    QVERIFY(QFile::setPermissions(m_fixture->appFolder(), QFile::Permissions(0x7755)));
}

Run FamilyCommandsTest::run(const QStringList &arguments, const QString &path, bool asNobody) const
{
    QProcess process;
    process.setProcessEnvironment(environment(path));
    if (asNobody) {
        process.start(QStringLiteral("/usr/bin/setpriv"),
                      QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", m_program} + arguments);
    } else {
        process.start(m_program, arguments);
    }
    Run result;
    // Two minutes covers speaking a whole family. On a timeout or an abnormal end, the empty Run
    // is returned with the output unread.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.status = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

QProcessEnvironment FamilyCommandsTest::environment(const QString &path) const
{
    // Starting from an empty environment means nothing of the caller's, such as a display or the
    // real home folder, reaches the program.
    QProcessEnvironment environment;
    // PATH decides which speech tools exist: the fake voice's folder, its empty folder, or a
    // folder of the test's own.
    environment.insert(QStringLiteral("PATH"), path);
    // No display and no platform: a command that opened a window would fail.
    environment.insert(QStringLiteral("HOME"), m_fixture->path(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_fixture->path(QStringLiteral("home/data")));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    // A lab's folders of the test's own, never the machine's.
    environment.insert(QStringLiteral("XDG_DATA_DIRS"), m_fixture->path(QStringLiteral("lab")));
    environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), m_fixture->path(QStringLiteral("etc-xdg")));
    return environment;
}

void FamilyCommandsTest::addedFamilyShouldBeListedAndRemoved()
{
    // A snapshot of every file under the data folder, so the final removal can be checked to
    // restore it exactly.
    const QMap<QString, QByteArray> before = Fixture::snapshot(data());

    // The comma splits "Dog,frog" into two words, which are lowered, and the second "dog" is only
    // warned about. Three words remain, each with one recorded line.
    Run added = run({"--add-family", "Week 12", "Dog,frog", "dog", "log"}, m_voice->path());
    QCOMPARE(added.status, 0);
    QCOMPARE(added.out.count(QStringLiteral("recorded ")), 3); // one line per word
    QVERIFY(added.err.contains(QStringLiteral("already in the list")));
    QCOMPARE(QDir(data() + "/MP3Files/Week 12").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"dog.mp3", "frog.mp3", "log.mp3"}));
    // In the build-folder layout the new family is appended to the ResourceFiles list with a CRLF
    // end, so the listing below marks it shipped.
    QCOMPARE(m_fixture->readFile("ResourceFiles/WordFamilies.txt"),
             QByteArray("at family\r\nig family\r\nWeek 12\r\n"));

    // Listing needs no voice, so the empty path shows that it calls no tool.
    const Run listed = run({"--list-families"}, m_voice->emptyPath());
    QCOMPARE(listed.status, 0);
    QCOMPARE(listed.out, QStringLiteral("shipped\tat family\nshipped\tig family\nshipped\tWeek 12\n"));

    // A second family of the same name, in any case, is refused.
    QCOMPARE(run({"--add-family", "WEEK 12", "cat"}, m_voice->path()).status, 1);

    // With the family also named in the saved file, removal must still bring the whole data folder
    // back to its first snapshot.
    m_fixture->writeSaved("at family\r\nWeek 12\r\n");
    const Run removed = run({"--remove-family", "Week 12"}, m_voice->emptyPath());
    QCOMPARE(removed.status, 0);
    QCOMPARE(Fixture::snapshot(data()), before);
}

void FamilyCommandsTest::respellingShouldBeSpokenAndKeptWithTheFamily()
{
    // The stand-in voice cannot say "boom": a respelling "boom" fails, so it is what the
    // voice was given.
    const QMap<QString, QByteArray> before = Fixture::snapshot(data());
    // Status 2 with "boom" in the error shows that the respelling, not the word, was spoken, and
    // that nothing was written.
    const Run failed = run({"--add-family", "Week 12", "read=boom", "cat"}, m_voice->path());
    QCOMPARE(failed.status, 2);
    QVERIFY2(failed.err.contains(QStringLiteral("boom")), qPrintable(failed.err));
    QCOMPARE(Fixture::snapshot(data()), before);

    // The word is lowered and the respelling trimmed at its ends but keeps its inner space, which
    // gives the line read=re ed with a CRLF end.
    const Run added = run({"--add-family", "Week 12", "READ= re ed ", "cat"}, m_voice->path());
    QCOMPARE(added.status, 0);
    QCOMPARE(m_fixture->readFile(QStringLiteral("ResourceFiles/MP3Files/Week 12/Respellings.txt")),
             QByteArray("read=re ed\r\n"));
    // Recordings are named after the words, not after the respellings.
    QCOMPARE(QDir(data() + "/MP3Files/Week 12").entryList({"*.mp3"}, QDir::Files, QDir::Name),
             QStringList({"cat.mp3", "read.mp3"}));
}

void FamilyCommandsTest::badInputShouldChangeNothing_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("says");

    QTest::newRow("name-taken") << QStringList{"--add-family", "AT FAMILY", "cat"} << "already a family";
    // Family names clash without regard to case, and the name of a Dolch word-list folder counts
    // as taken too.
    QTest::newRow("name-dolch-folder") << QStringList{"--add-family", "kdolch", "cat"} << "already a family";
    QTest::newRow("name-leads-out") << QStringList{"--add-family", "..", "cat"} << "cannot be a family name";
    QTest::newRow("name-slash") << QStringList{"--add-family", "a/b", "cat"} << "\"/\"";
    QTest::newRow("name-empty") << QStringList{"--add-family", "", "cat"} << "needs a name";
    QTest::newRow("word-too-long") << QStringList{"--add-family", "Week 12", "cat", "elephants"}
                                   << "\"elephants\" has 9 letters";
    QTest::newRow("word-not-letters") << QStringList{"--add-family", "Week 12", "don't"}
                                      << "\"don't\" holds the character '";
    QTest::newRow("no-words") << QStringList{"--add-family", "Week 12"} << "at least one word";
    // A respelling must begin with a letter, so one that starts with a dash is refused.
    QTest::newRow("respelling-as-option")
        << QStringList{"--add-family", "Week 12", "read=-w x"} << "must begin with a letter";
    QTest::newRow("respelling-with-quote") << QStringList{"--add-family", "Week 12", "read=a\"b"} << "holds \"\"\"";
    QTest::newRow("export-unknown") << QStringList{"--export-family", "Week 13", "out.zorbelfamily"}
                                    << "no word family called";
    QTest::newRow("export-without-file") << QStringList{"--export-family", "at family"} << "Give one of";
    QTest::newRow("system-without-import") << QStringList{"--system", "--list-families"} << "Give one of";
    QTest::newRow("import-missing-file") << QStringList{"--import-family", "nowhere.zorbelfamily"} << "cannot be read";
    // More than one command in the arguments is refused with the same usage text as a missing file
    // or a misplaced --system.
    QTest::newRow("two-commands") << QStringList{"--add-family", "Week 12", "--list-families", "cat"} << "Give one of";
    QTest::newRow("remove-shipped-word-list")
        << QStringList{"--remove-family", "KDolch"} << "not a word family you added";
    QTest::newRow("remove-unknown") << QStringList{"--remove-family", "Week 13"} << "not a word family you added";
    QTest::newRow("unknown-option") << QStringList{"--add-familee", "Week 12"} << "Unknown option";
}

// Every row must end with status 1, give its reason on standard error and leave the data folder
// untouched.
void FamilyCommandsTest::badInputShouldChangeNothing()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, says);
    const QMap<QString, QByteArray> before = Fixture::snapshot(data());
    const Run result = run(arguments, m_voice->path());
    QCOMPARE(result.status, 1);
    QVERIFY2(result.err.contains(says), qPrintable(result.err));
    QCOMPARE(Fixture::snapshot(data()), before);
}

void FamilyCommandsTest::missingOrFailingVoiceShouldChangeNothing_data()
{
    QTest::addColumn<bool>("voiceInstalled");
    QTest::addColumn<QString>("says");
    // With no speech tools on PATH, the error names the voice package that is needed.
    QTest::newRow("no-voice") << false << "festvox-us-slt-hts";
    // The fake voice cannot say "boom", the second of three words, so "dog" is already recorded
    // when it fails. The snapshot shows that this recording is not kept.
    QTest::newRow("voice-fails-half-way") << true << "boom";
}

void FamilyCommandsTest::missingOrFailingVoiceShouldChangeNothing()
{
    QFETCH(bool, voiceInstalled);
    QFETCH(QString, says);
    const QMap<QString, QByteArray> before = Fixture::snapshot(data());
    const Run result =
        run({"--add-family", "Week 12", "dog", "boom", "log"}, voiceInstalled ? m_voice->path() : m_voice->emptyPath());
    QCOMPARE(result.status, 2);
    QVERIFY2(result.err.contains(says), qPrintable(result.err));
    QCOMPARE(Fixture::snapshot(data()), before);
}

void FamilyCommandsTest::exportedFamilyShouldImportIntoAnotherGameByteForByte()
{
    // The family is made in this game's build-folder data and then exported to a file in the
    // fixture.
    QCOMPARE(run({"--add-family", "Week 12", "dog", "log"}, m_voice->path()).status, 0);
    const QString file = m_fixture->path(QStringLiteral("Week 12.zorbelfamily"));
    const Run exported = run({"--export-family", "Week 12", file}, m_voice->emptyPath());
    QCOMPARE(exported.status, 0);
    QVERIFY2(exported.out.contains(file), qPrintable(exported.out));

    // Another game, installed, whose user folder is still empty: the family arrives as it
    // was made.
    Fixture other;
    // The other game gets its own small library, moved to where an installed program finds its
    // shipped data relative to its executable.
    other.writeSmallLibrary();
    const QString games = other.path(QStringLiteral("games"));
    const QString shippedData =
        QDir::cleanPath(games + QLatin1Char('/') + QLatin1String(InstallLayout::ShippedDataFromExecutable));
    QVERIFY(QDir().mkpath(games) && QDir().mkpath(QFileInfo(shippedData).path()));
    QVERIFY(QDir().rename(other.path(QStringLiteral("ResourceFiles")), shippedData));
    QVERIFY(QFile::copy(m_program, games + QStringLiteral("/vantix-zorbel")));
    // m_program points at the installed copy for the runs below and is set back at the end.
    const QString ownProgram = m_program;
    m_program = games + QStringLiteral("/vantix-zorbel");
    // The first import keeps the name as it is. The second finds that name taken, adds " (2)" and
    // says why.
    for (const QString &expected : {QStringLiteral("Week 12"), QStringLiteral("Week 12 (2)")}) {
        const Run imported = run({"--import-family", file}, m_voice->emptyPath());
        QCOMPARE(imported.status, 0);
        QVERIFY2(imported.out.contains(QStringLiteral("Added the word family \"%1\" with 2 words").arg(expected)),
                 qPrintable(imported.out));
        QCOMPARE(imported.out.contains(QStringLiteral("already a family called \"Week 12\"")),
                 expected != QStringLiteral("Week 12"));
        for (const QString &word : {QStringLiteral("dog.mp3"), QStringLiteral("log.mp3")}) {
            // environment() still uses this fixture's home, so imports land in its home/data user
            // folder. Each recording there must equal the one that was exported.
            QCOMPARE(m_fixture->readFile(QStringLiteral("home/data/vantix-zorbel/MP3Files/") + expected + '/' + word),
                     m_fixture->readFile(QStringLiteral("ResourceFiles/MP3Files/Week 12/") + word));
        }
    }
    // The list of the other game names both, after its shipped families.
    const Run listed = run({"--list-families"}, m_voice->emptyPath());
    // User families come after the shipped ones, in the order they were imported.
    QVERIFY2(listed.out.endsWith(QStringLiteral("user\tWeek 12\nuser\tWeek 12 (2)\n")), qPrintable(listed.out));
    m_program = ownProgram;
}

void FamilyCommandsTest::untrustedFileShouldBeRefusedWithNothingWritten_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("says");
    // A stored zip of one entry "../cat.mp3" holding "x", and one of "/tmp/cat.mp3".
    const auto zipOf = [](const QByteArray &name) {
        // A local header for a stored entry, followed by the CRC, the compressed and uncompressed
        // sizes of 1, the name length, an empty extra field, the name and the one data byte.
        QByteArray local("PK\x03\x04\x0a\x00\x00\x00\x00\x00\x00\x00\x00\x00", 14);
        const QByteArray crc("\x83\xdc\xef\x8c", 4); // CRC-32 of "x"
        const QByteArray sizes("\x01\x00\x00\x00\x01\x00\x00\x00", 8);
        const QByteArray nameLength = QByteArray(1, char(name.size())) + QByteArray(1, '\0');
        local += crc + sizes + nameLength + QByteArray(2, '\0') + name + 'x';
        // The central entry repeats the CRC, sizes and name length. Its local-header offset is
        // zero, since the local header starts the file.
        QByteArray central("PK\x01\x02\x14\x00\x0a\x00\x00\x00\x00\x00\x00\x00\x00\x00", 16);
        central += crc + sizes + nameLength + QByteArray(12, '\0') + QByteArray(4, '\0') + name;
        QByteArray end("PK\x05\x06\x00\x00\x00\x00\x01\x00\x01\x00", 12);
        const auto le32 = [](qsizetype v) {
            QByteArray b(4, '\0');
            for (int i = 0; i < 4; ++i)
                b[i] = char((v >> (8 * i)) & 0xFF);
            return b;
        };
        // The end record gives the central directory's size and then its offset, which is the
        // local header's length. For "../cat.mp3" that is 30 + 10 + 1 = 41 bytes.
        end += le32(central.size()) + le32(local.size()) + QByteArray(2, '\0');
        return local + central + end;
    };
    QTest::newRow("not-a-zip") << QByteArray("Week 12\ncat\n") << "not a zip";
    QTest::newRow("parent-entry") << zipOf("../cat.mp3") << "\"..\"";
    QTest::newRow("absolute-entry") << zipOf("/tmp/cat.mp3") << "leads outside";
}

void FamilyCommandsTest::untrustedFileShouldBeRefusedWithNothingWritten()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, says);
    m_fixture->writeFile(QStringLiteral("in/Week 12.zorbelfamily"), file);
    // The snapshot covers the whole app folder, home and data alike, so a file the import wrote
    // anywhere in it is caught.
    const QMap<QString, QByteArray> before = Fixture::snapshot(m_fixture->appFolder());
    const Run result =
        run({"--import-family", m_fixture->path(QStringLiteral("in/Week 12.zorbelfamily"))}, m_voice->emptyPath());
    QCOMPARE(result.status, 1);
    QVERIFY2(result.err.contains(says), qPrintable(result.err));
    QCOMPARE(Fixture::snapshot(m_fixture->appFolder()), before);
    // Following the entry path out of the folder would have made a one-byte /tmp/cat.mp3. An
    // existing file there of any other size passes.
    QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/cat.mp3"))
            || QFileInfo(QStringLiteral("/tmp/cat.mp3")).size() != 1);
}

void FamilyCommandsTest::systemFamilyShouldBeListedForEveryUserAndStayTheAdministrators()
{
    const bool root = ::geteuid() == 0;
    if (!root)
        QSKIP("adding a family for every user takes root");
    QCOMPARE(run({"--add-family", "Week 12", "dog", "log"}, m_voice->path()).status, 0);
    const QString file = m_fixture->path(QStringLiteral("Week 12.zorbelfamily"));
    QCOMPARE(run({"--export-family", "Week 12", file}, m_voice->emptyPath()).status, 0);
    QCOMPARE(run({"--remove-family", "Week 12"}, m_voice->emptyPath()).status, 0);

    // With --system the family is installed under the fixture's lab folder, the only one in
    // XDG_DATA_DIRS, and the output names that place.
    const Run installed = run({"--import-family", "--system", file}, m_voice->emptyPath());
    QVERIFY2(installed.status == 0, qPrintable(installed.err));
    QVERIFY2(installed.out.contains(m_fixture->path(QStringLiteral("lab/vantix-zorbel"))), qPrintable(installed.out));
    QCOMPARE(m_fixture->readFile(QStringLiteral("lab/vantix-zorbel/WordFamilies.txt")), QByteArray("Week 12\r\n"));
    const QString family = m_fixture->path(QStringLiteral("lab/vantix-zorbel/MP3Files/Week 12"));
    // Other users must be able to enter the family folder and read its recordings.
    QVERIFY(QFileInfo(family).permissions().testFlags(QFile::ReadOther | QFile::ExeOther));
    QVERIFY(QFileInfo(family + QStringLiteral("/dog.mp3")).permissions().testFlag(QFile::ReadOther));
    QCOMPARE(run({"--list-families"}, m_voice->emptyPath()).out,
             QStringLiteral("shipped\tat family\nshipped\tig family\nsystem\tWeek 12\n"));

    // Not the adult's to remove, and another user sees it too.
    const QMap<QString, QByteArray> lab = Fixture::snapshot(m_fixture->path(QStringLiteral("lab")));
    // --remove-family does not remove a system family, and the lab folder must stay exactly as it
    // was.
    const Run removed = run({"--remove-family", "Week 12"}, m_voice->emptyPath());
    QCOMPARE(removed.status, 1);
    QCOMPARE(Fixture::snapshot(m_fixture->path(QStringLiteral("lab"))), lab);
    if (QFileInfo(QStringLiteral("/usr/bin/setpriv")).isExecutable()) {
        const Run other = run({"--list-families"}, m_voice->emptyPath(), true);
        QVERIFY2(other.out.contains(QStringLiteral("system\tWeek 12\n")), qPrintable(other.out + other.err));
        const Run notRoot = run({"--import-family", "--system", file}, m_voice->emptyPath(), true);
        // Without root the system install fails at writing, with status 3, and leaves the lab
        // unchanged.
        QCOMPARE(notRoot.status, 3);
        QVERIFY2(notRoot.err.contains(QStringLiteral("Could not write")), qPrintable(notRoot.err));
        QCOMPARE(Fixture::snapshot(m_fixture->path(QStringLiteral("lab"))), lab);
    }
}

void FamilyCommandsTest::removingAShippedFamilyShouldFailInEveryLayout_data()
{
    QTest::addColumn<bool>("installed");
    QTest::newRow("build-folder") << false;
    QTest::newRow("installed") << true;
}

void FamilyCommandsTest::removingAShippedFamilyShouldFailInEveryLayout()
{
    QFETCH(bool, installed);
    // A shipped family whose name starts with a dash is given as the argument to --remove-family.
    const QString shipped = QStringLiteral("-at (cat)");
    m_fixture->writeFamilies("at family\r\nig family\r\n-at (cat)\r\n");
    m_fixture->addRecordings(shipped, {"cat.mp3"});
    m_fixture->writeSaved("-at (cat)\r\n");
    if (installed) {
        // The program in <prefix>/games with its data where it looks for it, and a user
        // whose own list names a family of the same name.
        const QString games = m_fixture->path(QStringLiteral("prefix/games"));
        const QString shippedData =
            QDir::cleanPath(games + QLatin1Char('/') + QLatin1String(InstallLayout::ShippedDataFromExecutable));
        QVERIFY(QDir().mkpath(games) && QDir().mkpath(QFileInfo(shippedData).path()));
        QVERIFY(QDir().rename(data(), shippedData));
        QVERIFY(QFile::rename(m_program, games + QStringLiteral("/vantix-zorbel")));
        m_program = games + QStringLiteral("/vantix-zorbel");
        // The user's own list and folder hold a family of the same name, yet removal must still
        // refuse, because the name belongs to a shipped family.
        m_fixture->writeFile(QStringLiteral("home/data/vantix-zorbel/WordFamilies.txt"), "-at (cat)\r\n");
        m_fixture->writeFile(QStringLiteral("home/data/vantix-zorbel/MP3Files/-at (cat)/cat.mp3"), "ID3");
    }
    const QMap<QString, QByteArray> before = Fixture::snapshot(m_fixture->appFolder());

    const Run result = run({"--remove-family", shipped}, m_voice->emptyPath());
    QCOMPARE(result.status, 1);
    QVERIFY2(result.err.contains(QStringLiteral("not a word family you added")), qPrintable(result.err));
    // The snapshot is of the whole app folder, so neither the shipped copy nor the user's copy may
    // change.
    QCOMPARE(Fixture::snapshot(m_fixture->appFolder()), before);
}

void FamilyCommandsTest::lockedFolderShouldFailAsNormalUser_data()
{
    QTest::addColumn<QString>("locked"); // what the user may not write
    QTest::newRow("recordings-folder") << "ResourceFiles/MP3Files";
    QTest::newRow("family-list") << "ResourceFiles/WordFamilies.txt";
}

void FamilyCommandsTest::lockedFolderShouldFailAsNormalUser()
{
    QFETCH(QString, locked);
    // Root may write anything; as root the program runs as the user "nobody", who owns
    // the data folder but not the locked part.
    const bool root = ::geteuid() == 0;
    if (root && !QFileInfo(QStringLiteral("/usr/bin/setpriv")).isExecutable())
        QSKIP("setpriv is needed to run as a normal user");
    if (root) {
        // As root, everything under the data folder is given to user 65534, and then the locked
        // part is given back to root, so only that part is unwritable for the run.
        QDirIterator it(data(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        QStringList paths{data()};
        while (it.hasNext())
            paths.append(it.next());
        for (const QString &path : paths)
            QVERIFY(::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0);
        QVERIFY(::chown(QFile::encodeName(m_fixture->path(locked)).constData(), 0, 0) == 0);
    }
    const QString lockedPath = m_fixture->path(locked);
    // Folders become read-and-search only (0x5555) and files read only (0x4444) for everyone, so
    // the write fails for a normal user even without the change of owner.
    QVERIFY(QFile::setPermissions(lockedPath, QFileInfo(lockedPath).isDir() ? QFile::Permissions(0x5555)
                                                                            : QFile::Permissions(0x4444)));
    const QMap<QString, QByteArray> before = Fixture::snapshot(data());

    const Run result = run({"--add-family", "Week 12", "dog", "log"}, m_voice->path(), root);
    // Status 3 and a message that names the locked file or folder, with the data folder unchanged.
    QCOMPARE(result.status, 3);
    QVERIFY2(result.err.contains(QStringLiteral("Could not write ")), qPrintable(result.err));
    QVERIFY2(result.err.contains(QFileInfo(lockedPath).fileName()), qPrintable(result.err));
    QCOMPARE(Fixture::snapshot(data()), before);
    // Write access is given back so that the fixture's folder can be removed afterwards.
    QFile::setPermissions(lockedPath, QFile::Permissions(0x7755));
}

void FamilyCommandsTest::unreadableFamilyListShouldBeSaid_data()
{
    QTest::addColumn<QString>("instead"); // what stands where WordFamilies.txt should be
    QTest::addColumn<QString>("says");
    QTest::newRow("a-folder") << "folder"
                              << "is a folder";
    // One byte over 4 MiB of name, plus a CRLF, makes the list too large to read.
    QTest::newRow("over-the-size-limit") << "huge"
                                         << "is larger than 4 MiB";
}

void FamilyCommandsTest::unreadableFamilyListShouldBeSaid()
{
    QFETCH(QString, instead);
    QFETCH(QString, says);
    const QString list = data() + QStringLiteral("/WordFamilies.txt");
    QVERIFY(QFile::remove(list));
    if (instead == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(list));
    else
        m_fixture->writeFile(QStringLiteral("ResourceFiles/WordFamilies.txt"),
                             QByteArray(4 * 1024 * 1024 + 1, 'a') + "\r\n");
    const Run listed = run({"--list-families"}, m_voice->emptyPath());
    // Listing stops at the unreadable list: status 1, nothing on standard output, and an error
    // saying why.
    QCOMPARE(listed.status, 1);
    QCOMPARE(listed.out, QString());
    QVERIFY2(listed.err.contains(QStringLiteral("Could not read the family list")), qPrintable(listed.err));
    QVERIFY2(listed.err.contains(says), qPrintable(listed.err));
}

void FamilyCommandsTest::listShouldEscapeNamesAndNoteRecordingsThatDoNotOpen()
{
    m_fixture->writeFamilies("at family\r\nred\x1b[31m\x07\r\nzero\xe2\x80\x8bwidth\r\n");
    // "at family": cat.mp3 empty, hat.mp3 a real recording; the other two names have no
    // folder, so no recordings to note.
    m_fixture->writeFile(QStringLiteral("ResourceFiles/MP3Files/at family/cat.mp3"), "");
    QFile::remove(data() + QStringLiteral("/MP3Files/at family/hat.mp3"));
    QVERIFY(QFile::copy(QStringLiteral(ZORBEL_SOURCE_DIR "/ResourceFiles/MP3Files/KDolch/all.mp3"),
                        data() + QStringLiteral("/MP3Files/at family/hat.mp3")));
    const Run listed = run({"--list-families"}, m_voice->emptyPath());
    QCOMPARE(listed.status, 0);
    QCOMPARE(listed.out, QStringLiteral("shipped\tat family\nshipped\tred\\x1b[31m\\x07\nshipped\tzero\\u200bwidth\n"));
    QVERIFY2(listed.err.contains(QStringLiteral("\"at family\": cat.mp3 is empty")), qPrintable(listed.err));
    QVERIFY2(!listed.err.contains(QStringLiteral("hat.mp3")), qPrintable(listed.err));
    // Exactly one line goes to standard error: the note about the empty cat.mp3.
    QCOMPARE(listed.err.count(QLatin1Char('\n')), 1);
}

void FamilyCommandsTest::fullDiskShouldBeSaidAsAWriteFailureAndTheRetryWork()
{
    // The data folder on a small file system of its own, filled to a few kilobytes short
    // of full: the voice's first sound no longer fits.
    if (::geteuid() != 0)
        QSKIP("making a small file system needs root");
    const QString disk = data();
    // A 1 MiB tmpfs mounted over the data folder hides its contents, so the small library is
    // written again inside it.
    const QStringList mount{"-t", "tmpfs", "-o", "size=1m,mode=0755", "tmpfs", disk};
    if (QProcess::execute(QStringLiteral("mount"), mount) != 0)
        QSKIP("no tmpfs could be mounted here");
    // The guard unmounts on every way out of the test, failures included.
    const auto unmount = qScopeGuard([&] { QProcess::execute(QStringLiteral("umount"), {disk}); });
    m_fixture->writeSmallLibrary();
    const qint64 room = QStorageInfo(disk).bytesAvailable();
    // Filling all but 8 KiB, checked below to leave under 16 KiB, means the voice's first sound no
    // longer fits.
    m_fixture->writeFile(QStringLiteral("ResourceFiles/filler"), QByteArray(room - 8 * 1024, 'f'));
    QVERIFY(QStorageInfo(disk).bytesAvailable() < 16 * 1024);
    const QMap<QString, QByteArray> before = Fixture::snapshot(disk);

    const Run full = run({"--add-family", "Week 12", "dog", "log"}, m_voice->path());
    QCOMPARE(full.status, 3);
    QVERIFY2(full.err.contains(QStringLiteral("the disk is full")), qPrintable(full.err));
    // Status 3 with "the disk is full", and the disk exactly as before, so no partial recordings
    // are left.
    QCOMPARE(Fixture::snapshot(disk), before);

    // Once the filler is gone, the same command must succeed and write a non-empty recording.
    QVERIFY(QFile::remove(disk + QStringLiteral("/filler")));
    const Run retried = run({"--add-family", "Week 12", "dog", "log"}, m_voice->path());
    QCOMPARE(retried.status, 0);
    QVERIFY(QFileInfo(disk + QStringLiteral("/MP3Files/Week 12/log.mp3")).size() > 0);
}

namespace {

// Whether a process is still there; one that has ended but is not yet reaped counts as gone.
bool isRunning(qint64 pid)
{
    // A process whose /proc entry cannot be opened counts as gone.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray fields = stat.readAll();
    // The command name in parentheses may itself hold ')', so the last one is used. The state
    // letter follows it after one space, and Z marks a process that has ended but not been reaped.
    const qsizetype close = fields.lastIndexOf(')');
    return close > 0 && close + 2 < fields.size() && fields.at(close + 2) != 'Z';
}

} // namespace

void FamilyCommandsTest::stoppedAddShouldEndItsVoiceAndLeaveNothing_data()
{
    // Each row sends one signal to the adding program while its voice is running.
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("festival");
    QTest::newRow("SIGTERM") << int(SIGTERM) << false;
    QTest::newRow("SIGHUP") << int(SIGHUP) << false;
    QTest::newRow("SIGINT") << int(SIGINT) << false;
    // Festival runs for the whole family, between words too.
    QTest::newRow("SIGTERM, Festival") << int(SIGTERM) << true;
}

void FamilyCommandsTest::stoppedAddShouldEndItsVoiceAndLeaveNothing()
{
    QFETCH(int, signal);
    QFETCH(bool, festival);
    // A voice that notes its process id and then speaks for a minute; the stand-in
    // Festival says "dog" and never finishes "slow".
    const QString voice = m_fixture->path(QStringLiteral("slow-voice"));
    const QString pidFile = m_fixture->path(QStringLiteral("voice.pid"));
    // The script writes its own pid and then execs sleep, so the recorded pid is the long-running
    // sleeper itself.
    m_fixture->writeFile(QStringLiteral("slow-voice/espeak-ng"),
                         "#!/bin/sh\necho $$ > '" + QFile::encodeName(pidFile) + "'\nexec /bin/sleep 60\n");
    QVERIFY(QFile::setPermissions(voice + QStringLiteral("/espeak-ng"), QFile::Permissions(0x7555)));
    // sox and lame are linked from the fake voice's folder, so only the speaking step is slow.
    for (const char *tool : {"sox", "lame"})
        QVERIFY(QFile::link(QFileInfo(m_voice->path() + QLatin1Char('/') + QLatin1String(tool)).canonicalFilePath(),
                            voice + QLatin1Char('/') + QLatin1String(tool)));
    const QMap<QString, QByteArray> before = Fixture::snapshot(data());

    QProcess process;
    process.setProcessEnvironment(environment(festival ? m_voice->festivalPath() : voice));
    process.start(m_program, {"--add-family", "Week 12", "dog", festival ? "slow" : "log"});
    QVERIFY(process.waitForStarted());
    qint64 voicePid = 0;
    if (festival) {
        // The festival row waits until the fake has been asked to say "slow", then takes the
        // process id from the fake.
        QTRY_VERIFY_WITH_TIMEOUT(m_voice->festivalRuns().join(QString()).contains(QStringLiteral("slow")), 20000);
        voicePid = m_voice->festivalProcess();
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(pidFile).size() > 0, 20000);
        voicePid = m_fixture->readFile(QStringLiteral("voice.pid")).trimmed().toLongLong();
    }
    QVERIFY(isRunning(voicePid));
    // The signal goes to the program only, not to its voice, so ending the voice is left to the
    // program.
    QVERIFY(::kill(pid_t(process.processId()), signal) == 0);
    QVERIFY(process.waitForFinished(20000));

    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    // A normal exit with 128 plus the signal number (for SIGTERM, 15, that is 143) shows the
    // program caught the signal and exited by itself.
    QCOMPARE(process.exitCode(), 128 + signal);
    QVERIFY(!isRunning(voicePid));
    QCOMPARE(Fixture::snapshot(data()), before);
}

// No application object is created in the test process; the program under test runs as a separate
// process.
QTEST_APPLESS_MAIN(FamilyCommandsTest)
#include "tst_familycommands.moc"
