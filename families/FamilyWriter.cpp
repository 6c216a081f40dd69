#include "FamilyWriter.h"

#include "FamilyWriterSteps.h"

#include "DataPaths.h"
#include "DiskFull.h"
#include "TextFile.h"
#include "WordFamilyList.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <optional>

#include <cerrno>
#include <csignal>

namespace FamilyWriterSteps {

// How old a lock file without a live holder's id must be to count as left over: a change
// writes its id within microseconds of creating the file.
constexpr int LeftoverStaleMs = 1000;
// How often a waiting change looks again for a holder that is gone.
constexpr int RetryMs = 200;

// The recordings folder of a data folder, without the trailing "/".
QString recordingsFolder(const QString &dataFolder)
{
    return QDir::cleanPath(DataPaths::inDataFolder(dataFolder, DataPaths::RecordingsFolder));
}

QString familyListFile(const DataLocations &locations)
{
    return locations.user(DataPaths::WordFamiliesFile);
}

QString savedChoicesFile(const DataLocations &locations)
{
    return locations.user(DataPaths::SavedDataFile);
}

// The lines of a file that is to be rewritten: none when it does not exist yet, nothing
// at all when it exists but cannot be read, as rewriting it would lose its content.
std::optional<QStringList> linesToRewrite(const QString &path)
{
    if (!QFileInfo::exists(path))
        return QStringList{};
    return TextFile::readLines(path);
}

bool restoreBytes(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// Staging folders carry the id of the process that made them. One whose process is gone
// was left by a run that was killed, and nobody will move it into place any more.
QString stagingPattern(const QString &kind)
{
    return QStringLiteral(".%1-%2-XXXXXX").arg(kind).arg(QCoreApplication::applicationPid());
}

// A changed family's staging folder that a killed replacing change left where the family's
// own folder is missing (a file system that cannot exchange two folders in one step,
// killed between its two renames) is the family, complete: it takes the family's place.
bool restoreReplacement(const DataLocations &locations, const QString &staging)
{
    const std::optional<QByteArray> marker = TextFile::readBytes(staging + QLatin1String(ReplacesMarker));
    if (!marker)
        return false;
    const QString name = QString::fromUtf8(marker->split('\n').value(1));
    const QString family = recordingsFolder(locations.userFolder) + QLatin1Char('/') + name;
    const std::optional<QStringList> listed = TextFile::readLines(familyListFile(locations));
    if (name.isEmpty() || !listed || !listed->contains(name) || QFileInfo::exists(family))
        return false;
    if (!QDir().rename(staging, family))
        return false;
    QFile::remove(family + QLatin1String(ReplacesMarker));
    return true;
}

// The staging folders of processes that are gone, of the kinds given.
QStringList abandonedStaging(const QString &userFolder, const QStringList &patterns)
{
    QDir folder(userFolder);
    QStringList abandoned;
    for (const QString &name : folder.entryList(patterns, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        bool ok = false;
        const qint64 pid = name.section(QLatin1Char('-'), 2, 2).toLongLong(&ok);
        if (ok && pid > 0 && ::kill(pid_t(pid), 0) == -1 && errno == ESRCH)
            abandoned.append(folder.filePath(name));
    }
    return abandoned;
}

void removeAbandonedStaging(const DataLocations &locations)
{
    const QStringList patterns{QStringLiteral(".new-family-*"), QStringLiteral(".removed-family-*")};
    for (const QString &staging : abandonedStaging(locations.userFolder, patterns)) {
        if (!restoreReplacement(locations, staging))
            QDir(staging).removeRecursively();
    }
}

// The cause is named when it is a full disk: the adult can make room and try again.
QString cannotWriteMessage(const QString &path)
{
    const QFileInfo info(path);
    const QString folder = info.isDir() ? path : info.absolutePath();
    if (DiskFull::isFull(folder))
        return QStringLiteral("Could not write %1: %2").arg(path, QLatin1String(DiskFull::Cause));
    return QStringLiteral("Could not write %1").arg(path);
}

FamilyChange cannotWrite(const QString &path)
{
    return FamilyChange::failed(FamilyChange::Status::WriteFailed, cannotWriteMessage(path));
}

// A lock file whose holder is gone: the process it names is no longer running on this
// machine. A holder killed between creating the file and writing its id leaves it empty;
// QLockFile takes that for stale once it is older than the stale time.
bool holderIsGone(const QLockFile &lock)
{
    qint64 pid = 0;
    QString host;
    QString application;
    if (!lock.getLockInfo(&pid, &host, &application) || pid <= 0)
        return false;
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        return false;
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

// Clears what a killed change can leave in the way of the next one: the families' lock of
// a holder that is gone, and the guard file QLockFile takes while it removes a stale lock
// ("<lock>.rmlock"), which one killed at that moment leaves behind, empty or with a dead
// id, and which QLockFile would otherwise trust for 30 s.
void clearLeftovers(QLockFile &lock, const QString &path)
{
    const QString guardPath = path + QStringLiteral(".rmlock");
    if (QFileInfo::exists(guardPath)) {
        QLockFile guard(guardPath);
        guard.setStaleLockTime(LeftoverStaleMs);
        if (guard.tryLock(0))
            guard.unlock();
    }
    // A live holder keeps its file: removing takes the holder's file lock first.
    if (holderIsGone(lock))
        lock.removeStaleLockFile();
}

// Takes the families' lock, waiting up to waitMs for another change to end; says why not
// otherwise. A lock left by a process that was killed is taken over at once, however slow
// the machine (a sanitizer build, a loaded lab computer).
std::optional<FamilyChange> lockFamilies(QLockFile &lock, const DataLocations &locations, int waitMs)
{
    // A process killed while it created the lock file leaves it without its id, which
    // QLockFile takes as held until the file is older than the stale time (30 s by
    // default). A change holds the lock for milliseconds, so an unclaimed file a second
    // old is a leftover. A live holder is safe: it also holds a file lock on it.
    lock.setStaleLockTime(LeftoverStaleMs);
    const QDeadlineTimer deadline(waitMs);
    const QString path = FamilyFiles::lockFile(locations);
    for (;;) {
        if (lock.tryLock(int(qMin<qint64>(deadline.remainingTime(), RetryMs))))
            return std::nullopt;
        if (lock.error() != QLockFile::LockFailedError)
            return cannotWrite(locations.userFolder);
        if (deadline.hasExpired())
            break;
        clearLeftovers(lock, path);
    }
    return FamilyChange::failed(FamilyChange::Status::WriteFailed,
                                QStringLiteral("The word families are busy: another command is changing them. "
                                               "Try again in a moment."));
}

bool sameName(const QString &a, const QString &b)
{
    return a.normalized(QString::NormalizationForm_C)
               .compare(b.normalized(QString::NormalizationForm_C), Qt::CaseInsensitive)
           == 0;
}

// A family folder whose listing is being changed holds this file, with the id of the
// process changing it and, for a family being renamed, the name it had on a second line.
// The list decides, should that process be killed: a listed family is complete and keeps
// its folder, a folder that no line names goes.
constexpr char PendingMarker[] = "/.pending";

bool markPending(const QString &folder, const QString &formerName)
{
    QSaveFile marker(folder + QLatin1String(PendingMarker));
    QByteArray text = QByteArray::number(QCoreApplication::applicationPid());
    if (!formerName.isEmpty())
        text += '\n' + formerName.toUtf8();
    return marker.open(QIODevice::WriteOnly) && marker.write(text) == text.size() && marker.commit();
}

void clearPending(const QString &folder)
{
    QFile::remove(folder + QLatin1String(PendingMarker));
}

bool isProcessGone(qint64 pid)
{
    return pid > 0 && ::kill(pid_t(pid), 0) == -1 && errno == ESRCH;
}

// Finishes what a killed change left, with the families' lock held: each family folder
// marked pending by a process that is gone is kept when listed and removed otherwise,
// with any line of its name in the saved choices; a family whose folder a killed two-rename
// replacement left in its staging folder is put back in place. A rename killed after the list took the
// new name but before the saved choices did has its choice carried over to the new name
// first, so that the family stays chosen.
void finishInterruptedChangesLocked(const DataLocations &locations)
{
    const QString listFile = familyListFile(locations);
    const std::optional<QStringList> listed = linesToRewrite(listFile);
    if (!listed)
        return;
    for (const QString &staging : abandonedStaging(locations.userFolder, {QStringLiteral(".new-family-*")}))
        restoreReplacement(locations, staging);
    const QString savedFile = savedChoicesFile(locations);
    QDir recordings(recordingsFolder(locations.userFolder));
    QStringList unlisted;
    for (const QString &name : recordings.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString folder = recordings.filePath(name);
        const std::optional<QByteArray> marker = TextFile::readBytes(folder + QLatin1String(PendingMarker));
        const QList<QByteArray> lines = marker ? marker->split('\n') : QList<QByteArray>{};
        if (lines.isEmpty() || !isProcessGone(lines.constFirst().trimmed().toLongLong()))
            continue;
        if (!listed->contains(name)) {
            unlisted.append(name);
            continue;
        }
        const QString formerName = lines.size() > 1 ? QString::fromUtf8(lines.at(1)) : QString();
        if (std::optional<QStringList> saved = linesToRewrite(savedFile);
            saved && !formerName.isEmpty() && saved->contains(formerName) && !saved->contains(name)) {
            for (QString &line : *saved) {
                if (line == formerName)
                    line = name;
            }
            if (!TextFile::writeLines(savedFile, *saved))
                continue;
        }
        clearPending(folder);
    }
    for (const QString &name : std::as_const(unlisted)) {
        const QString folder = recordings.filePath(name);
        QTemporaryDir aside(locations.userFolder + QLatin1Char('/') + stagingPattern(QStringLiteral("removed-family")));
        if (!aside.isValid() || !QDir().rmdir(aside.path()) || !QDir().rename(folder, aside.path()))
            continue;
        if (std::optional<QStringList> saved = linesToRewrite(savedFile); saved && saved->contains(name)) {
            saved->removeAll(name);
            TextFile::writeLines(savedFile, *saved);
        }
    }
}

} // namespace FamilyWriterSteps

using namespace FamilyWriterSteps;

FamilyStaging::FamilyStaging(const DataLocations &locations)
    : m_locations(locations)
{
    if (!QDir().mkpath(locations.userFolder)) {
        m_error = cannotWriteMessage(locations.userFolder);
        return;
    }
    removeAbandonedStaging(locations);
    m_dir = std::make_unique<QTemporaryDir>(locations.userFolder + QLatin1Char('/')
                                            + stagingPattern(QStringLiteral("new-family")));
    if (!m_dir->isValid()) {
        m_error = cannotWriteMessage(locations.userFolder);
        m_dir.reset();
    }
}

FamilyStaging::~FamilyStaging() = default;

bool FamilyStaging::isValid() const
{
    return m_dir != nullptr;
}

QString FamilyStaging::folder() const
{
    return m_dir ? m_dir->path() : QString();
}

FamilyChange FamilyStaging::commit(const QString &name, int lockWaitMs)
{
    if (!m_dir)
        return FamilyChange::failed(FamilyChange::Status::WriteFailed, m_error);
    QLockFile lock(FamilyFiles::lockFile(m_locations));
    if (const std::optional<FamilyChange> busy = lockFamilies(lock, m_locations, lockWaitMs))
        return *busy;
    finishInterruptedChangesLocked(m_locations);
    const QString recordings = recordingsFolder(m_locations.userFolder);
    if (!QDir().mkpath(recordings))
        return cannotWrite(recordings);
    const QString target = FamilyFiles::userFamilyFolder(m_locations, name);
    if (QFileInfo::exists(target)) {
        return FamilyChange::failed(FamilyChange::Status::BadInput,
                                    QStringLiteral("A folder %1 is already there.").arg(target));
    }
    const QString listFile = familyListFile(m_locations);
    std::optional<QStringList> lines = linesToRewrite(listFile);
    if (!lines)
        return cannotWrite(listFile);
    for (const QString &line : std::as_const(*lines)) {
        if (sameName(line, name)) {
            return FamilyChange::failed(FamilyChange::Status::BadInput,
                                        QStringLiteral("There is already a family called \"%1\".").arg(line));
        }
    }
    if (!markPending(m_dir->path()))
        return cannotWrite(m_dir->path());
    if (m_holdBeforeMove)
        m_holdBeforeMove();
    // The folder moves first: a run killed between the two steps leaves a folder that no
    // list names, never a listed family without its recordings; its pending mark lets the
    // next change remove it.
    if (!QDir().rename(m_dir->path(), target)) {
        clearPending(m_dir->path());
        return cannotWrite(target);
    }
    lines->append(name);
    if (!TextFile::writeLines(listFile, *lines)) {
        QDir().rename(target, m_dir->path());
        clearPending(m_dir->path());
        return cannotWrite(listFile);
    }
    clearPending(target);
    m_dir->setAutoRemove(false);
    m_dir.reset();
    return {};
}

namespace FamilyFiles {

QString lockFile(const DataLocations &locations)
{
    return locations.userFolder + QStringLiteral("/.WordFamilies.lock");
}

void finishInterruptedChanges(const DataLocations &locations)
{
    if (!QFileInfo(recordingsFolder(locations.userFolder)).isDir())
        return;
    QLockFile lock(lockFile(locations));
    // Whoever holds the lock finishes them. A lock that a killed change left (without its
    // id, or with its guard) is cleared, as for a change, rather than taken as held: the
    // name that the killed change's folder keeps would otherwise stay taken.
    if (!lockFamilies(lock, locations, 2 * LeftoverStaleMs))
        finishInterruptedChangesLocked(locations);
}

QString userFamilyFolder(const DataLocations &locations, const QString &name)
{
    // Built as the family list builds it, without the closing "/".
    QString folder = DataPaths::familyFolderIn(locations.userFolder, name);
    folder.chop(1);
    return folder;
}

QStringList recordingFolders(const DataLocations &locations)
{
    QStringList names = QDir(recordingsFolder(locations.shippedFolder)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (locations.isSplit())
        names += QDir(recordingsFolder(locations.userFolder)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return names;
}

bool isUsersFamily(const DataLocations &locations, const QString &name)
{
    if (name.isEmpty() || !isPlainFamilyName(name) || isShippedFamily(name))
        return false;
    const std::optional<QStringList> lines = TextFile::readLines(familyListFile(locations));
    if (!lines || !lines->contains(name) || !QFileInfo(userFamilyFolder(locations, name)).isDir())
        return false;
    // A name the shipped list holds is the shipped family: the list shows that one, never
    // the user's copy of the same name.
    for (const WordFamily &family : readWordFamilies(locations)) {
        if (family.name == name)
            return !family.systemWide && (family.usersOwn || !locations.isSplit());
    }
    return !locations.isSplit();
}

FamilyChange removeFamily(const DataLocations &locations, const QString &typedName, int lockWaitMs)
{
    const QString composed = typedName.normalized(QString::NormalizationForm_C);
    const QString name = isUsersFamily(locations, typedName) ? typedName : composed;
    const auto notAdded = [&typedName] {
        return FamilyChange::failed(FamilyChange::Status::BadInput,
                                    QStringLiteral("\"%1\" is not a word family you added.").arg(typedName));
    };
    // Asked once before the lock, so that a name never added is refused at once even where
    // the user has no folder to lock in, and again under it.
    if (!isUsersFamily(locations, name))
        return notAdded();
    QLockFile lock(lockFile(locations));
    if (const std::optional<FamilyChange> busy = lockFamilies(lock, locations, lockWaitMs))
        return *busy;
    finishInterruptedChangesLocked(locations);
    if (!isUsersFamily(locations, name))
        return notAdded();
    const QString listFile = familyListFile(locations);
    const QString savedFile = savedChoicesFile(locations);
    const std::optional<QByteArray> listBytes = TextFile::readBytes(listFile);
    if (!listBytes)
        return cannotWrite(listFile);
    QStringList listLines = TextFile::splitLines(TextFile::decode(*listBytes));
    std::optional<QStringList> savedLines = linesToRewrite(savedFile);
    if (!savedLines)
        return cannotWrite(savedFile);

    // The folder is marked before its line goes: a run killed after that leaves a folder
    // that no list names, which the next change removes; never a listed family without
    // its recordings.
    const QString folder = userFamilyFolder(locations, name);
    if (!markPending(folder))
        return cannotWrite(folder);
    listLines.removeAll(name);
    if (!TextFile::writeLines(listFile, listLines)) {
        clearPending(folder);
        return cannotWrite(listFile);
    }
    if (savedLines->contains(name)) {
        savedLines->removeAll(name);
        if (!TextFile::writeLines(savedFile, *savedLines)) {
            restoreBytes(listFile, *listBytes);
            clearPending(folder);
            return cannotWrite(savedFile);
        }
    }
    // The folder goes aside under a hidden name first, so that a folder half removed is
    // never under the family's name.
    QTemporaryDir aside(locations.userFolder + QLatin1Char('/') + stagingPattern(QStringLiteral("removed-family")));
    if (aside.isValid() && QDir().rmdir(aside.path()))
        QDir().rename(folder, aside.path());
    // aside removes the recordings when it goes out of scope.
    return {};
}

} // namespace FamilyFiles
