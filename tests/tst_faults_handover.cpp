#include "FamilyImportDialog.h"
#include "Fixture.h"
#include "GrownUpsWindow.h"
#include "SingleInstance.h"
#include "TestProgram.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QPushButton>
#include <QSaveFile>
#include <QTest>

#include <csignal>

namespace {

// Long enough for a start on a busy machine; a start that hands over takes a fraction.
constexpr int StartMs = 20000;

QByteArray request(const QByteArrayList &lines)
{
    return lines.join('\n') + '\n';
}

} // namespace

// A second start of the game hands over to the running one: the real program started
// twice over a temporary runtime folder.
class HandOverTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void requestsShouldTravelAndGarbleBeRefused_data();
    void requestsShouldTravelAndGarbleBeRefused();
    void laterStartShouldHandItsRequestOverAndEnd_data();
    void laterStartShouldHandItsRequestOverAndEnd();
    void secondGameStartShouldLeaveTheFirstRunning();
    void gameShouldLoadNoSocketCodeUntilAsked();
    void killedGameShouldLeaveNoLockBehind();
    void hungGameShouldBeLeftAfterATimeOut();
    void runningGameShouldCarryOutRequests();

private:
    QProcess *start(const QStringList &arguments);
    // Knocks as a later start does, then whether the game answers on its socket.
    bool answering() const;
    bool listening() const;
    QString runtime() const { return m_fixture->path(QStringLiteral("run")); }

    std::unique_ptr<Fixture> m_fixture;
    QString m_program;
    QList<QProcess *> m_started;
};

void HandOverTest::init()
{
    qDeleteAll(m_started);
    m_started.clear();
    m_fixture = std::make_unique<Fixture>();
    m_fixture->writeSmallLibrary();
    // The runtime folder is the user's alone, as XDG_RUNTIME_DIR is.
    QVERIFY(QDir().mkpath(runtime()));
    QVERIFY(QFile::setPermissions(runtime(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    m_program = m_fixture->path(QStringLiteral("vantix-zorbel"));
    QVERIFY(QFile::copy(QStringLiteral(ZORBEL_EXECUTABLE), m_program));
    // A copy of the game holds its modules beside it, the handover module among them.
    QVERIFY(QDir().mkpath(m_fixture->path(QStringLiteral("modules"))));
    QVERIFY(QFile::copy(QStringLiteral(ZORBEL_MODULE_DIR "/handover.so"),
                        m_fixture->path(QStringLiteral("modules/handover.so"))));
}

QProcess *HandOverTest::start(const QStringList &arguments)
{
    auto *process = new QProcess(this);
    m_started.append(process);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime());
    environment.insert(QStringLiteral("HOME"), m_fixture->path(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_fixture->path(QStringLiteral("home/data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_fixture->path(QStringLiteral("home/config")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    process->setProcessEnvironment(environment);
    process->setWorkingDirectory(m_fixture->appFolder());
    process->start(m_program, arguments);
    return process;
}

bool HandOverTest::answering() const
{
    QSaveFile knock(runtime() + QStringLiteral("/vantix-zorbel.knock"));
    return knock.open(QIODevice::WriteOnly) && knock.commit() && listening();
}

bool HandOverTest::listening() const
{
    QLocalSocket socket;
    socket.connectToServer(runtime() + QStringLiteral("/vantix-zorbel.socket"));
    return socket.waitForConnected(1000);
}

void HandOverTest::requestsShouldTravelAndGarbleBeRefused_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<bool>("taken");
    const QByteArray greeting("vantix-zorbel 1");
    QTest::newRow("plain start") << request({greeting, "end"}) << true;
    QTest::newRow("grown-ups and new family") << request({greeting, "new-family", "grown-ups", "end"}) << true;
    QTest::newRow("file") << request({greeting, "import /tmp/a%0Ab.zorbelfamily", "end"}) << true;
    QTest::newRow("other greeting") << request({"vantix-zorbel 2", "end"}) << false;
    QTest::newRow("cut short") << request({greeting, "grown-ups"}) << false;
    QTest::newRow("no end line") << QByteArray("vantix-zorbel 1\nimport /x/end\n") << false;
    QTest::newRow("unknown line") << request({greeting, "format-disk", "end"}) << false;
    QTest::newRow("relative file") << request({greeting, "import a.zorbelfamily", "end"}) << false;
    QTest::newRow("NUL in file") << request({greeting, "import /a%00b", "end"}) << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("huge") << request({greeting, "import /" + QByteArray(SingleInstance::MaxRequestBytes, 'a'), "end"})
                          << false;
}

void HandOverTest::requestsShouldTravelAndGarbleBeRefused()
{
    QFETCH(QByteArray, message);
    QFETCH(bool, taken);
    const std::optional<SingleInstance::Request> decoded = SingleInstance::Request::decoded(message);
    QCOMPARE(decoded.has_value(), taken);
    // What is taken goes back out as it came.
    if (decoded)
        QCOMPARE(SingleInstance::Request::decoded(decoded->encoded()), decoded);
}

void HandOverTest::laterStartShouldHandItsRequestOverAndEnd_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("newFamily");
    QTest::addColumn<bool>("grownUps");
    QTest::addColumn<QString>("importFile");
    QTest::newRow("plain") << QStringList{} << false << false << QString();
    QTest::newRow("grown-ups") << QStringList{"--grown-ups"} << false << true << QString();
    QTest::newRow("new family") << QStringList{"--new-family"} << true << false << QString();
    // The desktop's %f, relative to where the later start runs.
    QTest::newRow("family file") << QStringList{"our words.zorbelfamily"} << false << false << "our words.zorbelfamily";
}

// This test is the running game: the real program started later hands its request here.
void HandOverTest::laterStartShouldHandItsRequestOverAndEnd()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, newFamily);
    QFETCH(bool, grownUps);
    QFETCH(QString, importFile);
    SingleInstance running(runtime(), QStringLiteral(ZORBEL_MODULE_DIR));
    QCOMPARE(running.begin({}), SingleInstance::Start::First);
    QList<SingleInstance::Request> taken;
    running.setHandler([&taken](const SingleInstance::Request &request) { taken.append(request); });

    QProcess *later = start(arguments);
    QTRY_COMPARE_WITH_TIMEOUT(later->state(), QProcess::NotRunning, StartMs);
    QCOMPARE(later->exitStatus(), QProcess::NormalExit);
    QCOMPARE(later->exitCode(), 0);
    QTRY_COMPARE(taken.size(), 1);
    QCOMPARE(taken[0].newFamily, newFamily);
    QCOMPARE(taken[0].grownUps, grownUps);
    QCOMPARE(taken[0].importFile, importFile.isEmpty() ? QString() : m_fixture->path(importFile));
}

void HandOverTest::secondGameStartShouldLeaveTheFirstRunning()
{
    QProcess *first = start({});
    QTRY_VERIFY_WITH_TIMEOUT(answering(), StartMs);
    for (const QStringList &arguments : {QStringList{}, QStringList{"--grown-ups"}}) {
        QProcess *second = start(arguments);
        QVERIFY(second->waitForFinished(StartMs));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        QCOMPARE(first->state(), QProcess::Running);
    }
    // Terminal commands run by themselves while the game runs.
    QProcess *listing = start({"--list-families"});
    QVERIFY(listing->waitForFinished(StartMs));
    QCOMPARE(listing->exitCode(), 0);
    QVERIFY(listing->readAllStandardOutput().contains("\tat family\n"));
    first->kill();
    QVERIFY(first->waitForFinished(StartMs));
}

// The running game loads the handover module (and Qt Network with it) only once a later
// start knocks; then the later start is answered as before.
void HandOverTest::gameShouldLoadNoSocketCodeUntilAsked()
{
    const QString trace = m_fixture->path(QStringLiteral("trace"));
    qputenv("ZORBEL_BENCH_TRACE", QFile::encodeName(trace));
    QProcess *first = start({});
    qunsetenv("ZORBEL_BENCH_TRACE");
    const auto painted = [&trace] {
        QFile file(trace);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains("painted");
    };
    QTRY_VERIFY_WITH_TIMEOUT(painted(), StartMs);
    const auto loaded = [first] {
        QFile maps(QStringLiteral("/proc/%1/maps").arg(first->processId()));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("handover.so");
    };
    // Well past the moment the game begins to answer.
    QTest::qWait(1000);
    QVERIFY(!loaded());
    QVERIFY(!listening());

    QProcess *second = start({});
    QVERIFY(second->waitForFinished(StartMs));
    QCOMPARE(second->exitCode(), 0);
    QCOMPARE(first->state(), QProcess::Running);
    QVERIFY(loaded());
    QVERIFY(!QFile::exists(runtime() + QStringLiteral("/vantix-zorbel.knock")));
    first->kill();
    QVERIFY(first->waitForFinished(StartMs));
}

// A game killed outright leaves its lock and socket; the next start takes both over and
// is the game a later start hands over to.
void HandOverTest::killedGameShouldLeaveNoLockBehind()
{
    QProcess *first = start({});
    QTRY_VERIFY_WITH_TIMEOUT(answering(), StartMs);
    ::kill(pid_t(first->processId()), SIGKILL);
    QVERIFY(first->waitForFinished(StartMs));
    QVERIFY(QFile::exists(runtime() + QStringLiteral("/vantix-zorbel.lock")));

    QProcess *next = start({});
    QTRY_VERIFY_WITH_TIMEOUT(answering(), StartMs);
    QCOMPARE(next->state(), QProcess::Running);
    QProcess *later = start({});
    QVERIFY(later->waitForFinished(StartMs));
    QCOMPARE(later->exitCode(), 0);
    QCOMPARE(next->state(), QProcess::Running);
    next->kill();
    QVERIFY(next->waitForFinished(StartMs));
}

// A game that holds the lock but never answers (hung, stopped) is not waited for forever:
// the later start runs by itself.

void HandOverTest::hungGameShouldBeLeftAfterATimeOut()
{
    QLockFile held(runtime() + QStringLiteral("/vantix-zorbel.lock"));
    QVERIFY(held.tryLock(0));
    SingleInstance later(runtime(), QStringLiteral(ZORBEL_MODULE_DIR));
    QCOMPARE(later.begin({}, 300), SingleInstance::Start::Alone);
    QVERIFY(!later.handOverIfRunning({}, 300));

    // A socket there whose owner reads but never answers.
    QLocalServer silent;
    QVERIFY(silent.listen(later.socketName()));
    QCOMPARE(later.begin({}, 300), SingleInstance::Start::Alone);
}

// What a later start asks for is done in the running game.
void HandOverTest::runningGameShouldCarryOutRequests()
{
    TestProgram program(smallLibrary());
    program.start();
    SingleInstance::Request grownUps;
    grownUps.grownUps = true;
    program.program->takeRequest(grownUps);
    QVERIFY(program.program->grownUps() && program.program->grownUps()->isVisible());

    program.program->grownUps()->close();
    SingleInstance::Request newFamily;
    newFamily.newFamily = true;
    program.program->takeRequest(newFamily);
    GrownUpsWindow *window = program.program->grownUps();
    QVERIFY(window->isVisible());
    QCOMPARE(window->pageName(window->currentIndex()), QStringLiteral("Word families"));

    SingleInstance::Request file;
    file.importFile = program.fixture.path(QStringLiteral("not a family.zorbelfamily"));
    program.fixture.writeFile(QStringLiteral("not a family.zorbelfamily"), "garbage");
    program.program->takeRequest(file);
    FamilyImportDialog *dialog = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *found = qobject_cast<FamilyImportDialog *>(widget); found && found->isVisible())
            dialog = found;
    }
    QVERIFY(dialog);
    // A file that is no family says why, and offers nothing to add.
    QVERIFY2(dialog->messageLabel()->text().contains(QStringLiteral("cannot be added")),
             qPrintable(dialog->messageLabel()->text()));
    QVERIFY(dialog->addButton()->isHidden());
    dialog->close();
}

QTEST_MAIN(HandOverTest)
#include "tst_faults_handover.moc"
