#include "FamilyWriter.h"

#include "FamilyWriterSteps.h"
#include "TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>

namespace {

// Swaps two folders in one step, so that a family is never without its folder. A file
// system that cannot (an old kernel, some network file systems) gets two renames, with a
// moment between them in which the family's folder is missing: the new folder names the
// family meanwhile, so that the next change puts it in place should this process be killed
// then (FamilyStaging's clearing of abandoned staging folders).
bool exchangeFolders(const QString &staging, const QString &family)
{
    const QByteArray first = QFile::encodeName(staging);
    const QByteArray second = QFile::encodeName(family);
    if (::renameat2(AT_FDCWD, first.constData(), AT_FDCWD, second.constData(), RENAME_EXCHANGE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    QSaveFile marker(staging + QLatin1String(FamilyWriterSteps::ReplacesMarker));
    const QByteArray text =
        QByteArray::number(QCoreApplication::applicationPid()) + '\n' + QFileInfo(family).fileName().toUtf8();
    if (!marker.open(QIODevice::WriteOnly) || marker.write(text) != text.size() || !marker.commit())
        return false;
    const QString aside = staging + QStringLiteral(".old");
    if (!QDir().rename(family, aside)) {
        QFile::remove(marker.fileName());
        return false;
    }
    if (!QDir().rename(staging, family)) {
        QDir().rename(aside, family);
        QFile::remove(marker.fileName());
        return false;
    }
    QFile::remove(family + QLatin1String(FamilyWriterSteps::ReplacesMarker));
    return QDir().rename(aside, staging);
}

} // namespace

using namespace FamilyWriterSteps;

FamilyChange FamilyStaging::commitReplacing(const QString &oldName, const QString &newName, int lockWaitMs)
{
    if (!m_dir)
        return FamilyChange::failed(FamilyChange::Status::WriteFailed, m_error);
    const auto notAdded = [&oldName] {
        return FamilyChange::failed(FamilyChange::Status::BadInput,
                                    QStringLiteral("\"%1\" is not a word family you added.").arg(oldName));
    };
    if (!FamilyFiles::isUsersFamily(m_locations, oldName))
        return notAdded();
    QLockFile lock(FamilyFiles::lockFile(m_locations));
    if (const std::optional<FamilyChange> busy = lockFamilies(lock, m_locations, lockWaitMs))
        return *busy;
    finishInterruptedChangesLocked(m_locations);
    if (!FamilyFiles::isUsersFamily(m_locations, oldName))
        return notAdded();
    const QString oldFolder = FamilyFiles::userFamilyFolder(m_locations, oldName);
    if (m_holdBeforeMove)
        m_holdBeforeMove();
    if (newName == oldName) {
        // The staging folder now holds the old recordings, which go with it.
        return exchangeFolders(m_dir->path(), oldFolder) ? FamilyChange{} : cannotWrite(oldFolder);
    }

    const QString target = FamilyFiles::userFamilyFolder(m_locations, newName);
    if (QFileInfo::exists(target)) {
        return FamilyChange::failed(FamilyChange::Status::BadInput,
                                    QStringLiteral("A folder %1 is already there.").arg(target));
    }
    const QString listFile = familyListFile(m_locations);
    const std::optional<QByteArray> listBytes = TextFile::readBytes(listFile);
    if (!listBytes)
        return cannotWrite(listFile);
    QStringList lines = TextFile::splitLines(TextFile::decode(*listBytes));
    for (const QString &line : std::as_const(lines)) {
        if (line != oldName && sameName(line, newName)) {
            return FamilyChange::failed(FamilyChange::Status::BadInput,
                                        QStringLiteral("There is already a family called \"%1\".").arg(line));
        }
    }
    const QString savedFile = savedChoicesFile(m_locations);
    std::optional<QStringList> savedLines = linesToRewrite(savedFile);
    if (!savedLines)
        return cannotWrite(savedFile);

    // Both folders are marked before the list changes: a run killed at any point leaves
    // one of them listed, which keeps its folder, and the other, which goes.
    if (!markPending(m_dir->path(), oldName))
        return cannotWrite(m_dir->path());
    if (!QDir().rename(m_dir->path(), target)) {
        clearPending(m_dir->path());
        return cannotWrite(target);
    }
    const auto undoMove = [this, &target] {
        QDir().rename(target, m_dir->path());
        clearPending(m_dir->path());
    };
    if (!markPending(oldFolder)) {
        undoMove();
        return cannotWrite(oldFolder);
    }
    for (QString &line : lines) {
        if (line == oldName)
            line = newName;
    }
    if (!TextFile::writeLines(listFile, lines)) {
        clearPending(oldFolder);
        undoMove();
        return cannotWrite(listFile);
    }
    if (savedLines->contains(oldName)) {
        for (QString &line : *savedLines) {
            if (line == oldName)
                line = newName;
        }
        if (!TextFile::writeLines(savedFile, *savedLines)) {
            restoreBytes(listFile, *listBytes);
            clearPending(oldFolder);
            undoMove();
            return cannotWrite(savedFile);
        }
    }
    clearPending(target);
    m_dir->setAutoRemove(false);
    m_dir.reset();
    // The old folder goes aside under a hidden name first, so that a folder half removed
    // is never under a family's name; aside removes it when it goes out of scope.
    QTemporaryDir aside(m_locations.userFolder + QLatin1Char('/') + stagingPattern(QStringLiteral("removed-family")));
    if (aside.isValid() && QDir().rmdir(aside.path()))
        QDir().rename(oldFolder, aside.path());
    return {};
}
