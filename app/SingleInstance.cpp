#include "SingleInstance.h"

#include "InstallLayout.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The first line of every request, so that nothing else that talks to the socket is taken
// for one.
constexpr char Greeting[] = "vantix-zorbel 1";
constexpr char NewFamilyLine[] = "new-family";
constexpr char GrownUpsLine[] = "grown-ups";
constexpr char ImportPrefix[] = "import ";
constexpr char EndLine[] = "end";
constexpr char Answer[] = "ok\n";

} // namespace

QByteArray SingleInstance::Request::encoded() const
{
    QByteArray message = QByteArray(Greeting) + '\n';
    if (newFamily)
        message += QByteArray(NewFamilyLine) + '\n';
    if (grownUps)
        message += QByteArray(GrownUpsLine) + '\n';
    // A path may hold any byte but NUL: it travels as percent-encoded UTF-8 on one line.
    if (!importFile.isEmpty())
        message += QByteArray(ImportPrefix) + importFile.toUtf8().toPercentEncoding() + '\n';
    return message + EndLine + '\n';
}

std::optional<SingleInstance::Request> SingleInstance::Request::decoded(const QByteArray &message)
{
    if (message.size() > MaxRequestBytes || !message.endsWith(QByteArray(EndLine) + '\n'))
        return std::nullopt;
    const QList<QByteArray> lines = message.chopped(1).split('\n');
    if (lines.size() < 2 || lines.constFirst() != Greeting || lines.constLast() != EndLine)
        return std::nullopt;
    Request request;
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        const QByteArray &line = lines.at(i);
        if (line == NewFamilyLine) {
            request.newFamily = true;
        } else if (line == GrownUpsLine) {
            request.grownUps = true;
        } else if (line.startsWith(ImportPrefix)) {
            const QByteArray path = QByteArray::fromPercentEncoding(line.mid(qsizetype(sizeof ImportPrefix) - 1));
            request.importFile = QString::fromUtf8(path);
            if (request.importFile.isEmpty() || path.contains('\0') || QDir::isRelativePath(request.importFile))
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    return request;
}

SingleInstance::SingleInstance(const QString &folder, const QString &moduleFolder, QObject *parent)
    : QObject(parent)
    , m_folder(folder)
    , m_socketName(folder + QLatin1Char('/') + QLatin1String(InstallLayout::ApplicationName) + QLatin1String(".socket"))
    , m_knockName(folder + QLatin1Char('/') + QLatin1String(InstallLayout::ApplicationName) + QLatin1String(".knock"))
    , m_moduleFolder(moduleFolder)
    , m_lock(folder + QLatin1Char('/') + QLatin1String(InstallLayout::ApplicationName) + QLatin1String(".lock"))
{
    // The game holds its lock for as long as it runs: only a holder that is gone makes it
    // stale, never its age.
    m_lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::runtimeFolder()
{
    // Qt is asked only when XDG_RUNTIME_DIR is set: without it (an ssh or su session) Qt
    // warns on every start, then uses a folder in /tmp, as this does quietly.
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (!folder.isEmpty() && QDir().mkpath(folder))
            return folder;
    }
    // The user's own private folder; one that another user made, or that others may
    // enter, is not used, and the game then runs without answering later starts.
    const QString folder = QDir::tempPath() + QStringLiteral("/vantix-zorbel-") + QString::number(::getuid());
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    struct stat status
    {};
    if (::lstat(path.constData(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::getuid()
        || (status.st_mode & 077) != 0)
        return {};
    return folder;
}

SingleInstance::Start SingleInstance::begin(const Request &request, int answerMs, Listening listening)
{
    if (m_folder.isEmpty())
        return Start::Alone;
    // A lock whose holder is no longer running is removed by tryLock and taken.
    if (m_lock.tryLock(0)) {
        if (listening == Listening::Now)
            startListening();
        return Start::First;
    }
    if (m_lock.error() != QLockFile::LockFailedError)
        return Start::Alone;
    return handOver(request, answerMs) ? Start::HandedOver : Start::Alone;
}

bool SingleInstance::handOverIfRunning(const Request &request, int answerMs)
{
    if (m_folder.isEmpty())
        return false;
    // Free: no game runs. The lock is let go at once, for a game starting meanwhile.
    if (m_lock.tryLock(0)) {
        m_lock.unlock();
        return false;
    }
    return m_lock.error() == QLockFile::LockFailedError && handOver(request, answerMs);
}

HandOverTransport *SingleInstance::transport()
{
    if (!m_transport) {
        QString problem;
        m_transport = HandOverTransport::load(m_moduleFolder, &problem);
        if (!m_transport)
            qWarning("vantix-zorbel: one game per user is off: the handover module did not load (%s)",
                     qPrintable(problem));
    }
    return m_transport.get();
}

bool SingleInstance::handOver(const Request &request, int answerMs)
{
    HandOverTransport *channel = transport();
    if (!channel)
        return false;
    // The knock appears whole, by a rename, so that the game sees it in one folder change.
    // One that cannot be left still lets a game that already listens answer.
    QSaveFile knock(m_knockName);
    if (knock.open(QIODevice::WriteOnly))
        knock.commit();
    return channel->ask(m_socketName, request.encoded(), answerMs) == QByteArray(Answer);
}

void SingleInstance::listen()
{
    // Only the game that holds the lock answers.
    if (!m_lock.isLocked() || m_listening || m_doorbell)
        return;
    m_doorbell = new QFileSystemWatcher(this);
    if (!m_doorbell->addPath(m_folder)) {
        delete m_doorbell;
        m_doorbell = nullptr;
        startListening();
        return;
    }
    connect(m_doorbell, &QFileSystemWatcher::directoryChanged, this, &SingleInstance::answerKnock);
    // A later start that came before the watch began has left its knock already.
    answerKnock();
}

void SingleInstance::answerKnock()
{
    if (!m_doorbell || !QFileInfo::exists(m_knockName))
        return;
    QFile::remove(m_knockName);
    // Called from the watcher's own signal: it is deleted once that returns.
    m_doorbell->disconnect(this);
    m_doorbell->deleteLater();
    m_doorbell = nullptr;
    startListening();
}

void SingleInstance::startListening()
{
    if (!m_lock.isLocked() || m_listening)
        return;
    HandOverTransport *channel = transport();
    m_listening = channel
                  && channel->listen(
                      m_socketName, [this](const QByteArray &soFar) { return take(soFar); }, AnswerMs);
}

HandOverTransport::Verdict SingleInstance::take(const QByteArray &soFar)
{
    using Kind = HandOverTransport::Verdict::Kind;
    if (soFar.size() > MaxRequestBytes)
        return {Kind::Drop, {}};
    if (!soFar.endsWith('\n' + QByteArray(EndLine) + '\n'))
        return {Kind::More, {}};
    const std::optional<Request> request = Request::decoded(soFar);
    if (!request)
        return {Kind::Drop, {}};
    // Carried out once the caller has its answer: a window opened for it may wait for the
    // adult.
    if (m_handler)
        QTimer::singleShot(0, this, [this, request = *request] {
            if (m_handler)
                m_handler(request);
        });
    return {Kind::Reply, QByteArray(Answer)};
}
