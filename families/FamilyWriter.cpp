#include "FamilyWriter.h"

#include "DataPaths.h"
#include "TextFile.h"
#include "WordFamilyList.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <optional>

#include <cerrno>
#include <csignal>

namespace {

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

void removeAbandonedStaging(const QString &userFolder)
{
    QDir folder(userFolder);
    const QStringList names = folder.entryList({QStringLiteral(".new-family-*"), QStringLiteral(".removed-family-*")},
                                               QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        bool ok = false;
        const qint64 pid = name.section(QLatin1Char('-'), 2, 2).toLongLong(&ok);
        if (ok && pid > 0 && ::kill(pid_t(pid), 0) == -1 && errno == ESRCH)
            QDir(folder.filePath(name)).removeRecursively();
    }
}

FamilyChange cannotWrite(const QString &path)
{
    return FamilyChange::failed(FamilyChange::Status::WriteFailed, QStringLiteral("Could not write %1").arg(path));
}

} // namespace

FamilyStaging::FamilyStaging(const DataLocations &locations)
    : m_locations(locations)
{
    if (!QDir().mkpath(locations.userFolder)) {
        m_error = QStringLiteral("Could not write %1").arg(locations.userFolder);
        return;
    }
    removeAbandonedStaging(locations.userFolder);
    m_dir = std::make_unique<QTemporaryDir>(locations.userFolder + QLatin1Char('/')
                                            + stagingPattern(QStringLiteral("new-family")));
    if (!m_dir->isValid()) {
        m_error = QStringLiteral("Could not write %1").arg(locations.userFolder);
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

FamilyChange FamilyStaging::commit(const QString &name)
{
    if (!m_dir)
        return FamilyChange::failed(FamilyChange::Status::WriteFailed, m_error);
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
    // The folder moves first: a run stopped between the two steps leaves a folder that
    // no list names, never a listed family without its recordings.
    if (!QDir().rename(m_dir->path(), target))
        return cannotWrite(target);
    lines->append(name);
    if (!TextFile::writeLines(listFile, *lines)) {
        QDir().rename(target, m_dir->path());
        return cannotWrite(listFile);
    }
    m_dir->setAutoRemove(false);
    m_dir.reset();
    return {};
}

namespace FamilyFiles {

QString userFamilyFolder(const DataLocations &locations, const QString &name)
{
    return recordingsFolder(locations.userFolder) + QLatin1Char('/') + name;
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

FamilyChange removeFamily(const DataLocations &locations, const QString &name)
{
    if (!isUsersFamily(locations, name)) {
        return FamilyChange::failed(FamilyChange::Status::BadInput,
                                    QStringLiteral("\"%1\" is not a word family you added.").arg(name));
    }
    const QString listFile = familyListFile(locations);
    const QString savedFile = savedChoicesFile(locations);
    const std::optional<QByteArray> listBytes = TextFile::readBytes(listFile);
    if (!listBytes)
        return cannotWrite(listFile);
    QStringList listLines = TextFile::splitLines(TextFile::decode(*listBytes));
    std::optional<QStringList> savedLines = linesToRewrite(savedFile);
    if (!savedLines)
        return cannotWrite(savedFile);

    // The folder first goes aside under a hidden name, so that a failure later can put it
    // back whole and a folder half removed is never under the family's name.
    const QString folder = userFamilyFolder(locations, name);
    QTemporaryDir aside(locations.userFolder + QLatin1Char('/') + stagingPattern(QStringLiteral("removed-family")));
    if (!aside.isValid() || !QDir().rmdir(aside.path()) || !QDir().rename(folder, aside.path()))
        return cannotWrite(folder);
    listLines.removeAll(name);
    if (!TextFile::writeLines(listFile, listLines)) {
        QDir().rename(aside.path(), folder);
        return cannotWrite(listFile);
    }
    if (savedLines->contains(name)) {
        savedLines->removeAll(name);
        if (!TextFile::writeLines(savedFile, *savedLines)) {
            restoreBytes(listFile, *listBytes);
            QDir().rename(aside.path(), folder);
            return cannotWrite(savedFile);
        }
    }
    // aside removes the recordings when it goes out of scope.
    return {};
}

} // namespace FamilyFiles
