/*
 * Watches the word-family data for changes made outside the running game and reports them as one
 * debounced signal. The constructor gathers the distinct data folders and arms a
 * QFileSystemWatcher through rearm. Each relevant event restarts a single-shot timer, and the
 * timer's timeout emits familiesChanged. Events on a data folder itself count only when stampOf
 * reports a different stamp than the one last stored. rearm refreshes those stamps and brings the
 * watch list up to date with the folders and list files that exist.
 */
#include "FamilyWatcher.h"

#include "DataPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <sys/stat.h>

namespace {

QString withoutSlash(const QString &path)
{
    // cleanPath drops trailing slashes and redundant separators, so "/a/b/" and "/a/b" become the
    // same key in m_dataFolders and m_stamps.
    return QDir::cleanPath(path);
}

} // namespace

FamilyWatcher::FamilyWatcher(DataLocations locations, QObject *parent)
    : QObject(parent)
{
    // The order is shipped, then system, then user; empty entries and duplicates after cleaning
    // are dropped.
    QStringList folders{locations.shippedFolder};
    folders += locations.systemFolders;
    folders.append(locations.userFolder);
    for (const QString &folder : std::as_const(folders)) {
        const QString clean = withoutSlash(folder);
        if (!folder.isEmpty() && !m_dataFolders.contains(clean))
            m_dataFolders.append(clean);
    }
    m_settle.setSingleShot(true);
    // Each change restarts the timer, so events at 0, 100 and 250 ms bring a single signal at 550
    // ms.
    m_settle.setInterval(SettleMs);
    connect(&m_settle, &QTimer::timeout, this, &FamilyWatcher::familiesChanged);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &FamilyWatcher::changed);
    // Only the data folders go through the stamp check; recordings and family folders count on any
    // event.
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this](const QString &path) {
        if (m_dataFolders.contains(withoutSlash(path)))
            dataFolderChanged(withoutSlash(path));
        else
            changed();
    });
    rearm({});
}

QByteArray FamilyWatcher::stampOf(const QString &dataFolder)
{
    QByteArray stamp;
    for (const char *fixedText : {DataPaths::WordFamiliesFile, DataPaths::RecordingsFolder}) {
        struct stat status
        {};
        const QByteArray path = QFile::encodeName(DataPaths::inDataFolder(dataFolder, fixedText));
        // A missing entry stamps as "-;", so its appearance or removal changes the stamp.
        if (::stat(path.constData(), &status) != 0) {
            stamp += "-;";
            continue;
        }
        // The recordings folder stamps only its inode and mode, so files changing inside it leave
        // this stamp alone; those changes reach the watcher through the folder's own watch
        // instead.
        const bool isList = fixedText == DataPaths::WordFamiliesFile;
        // The list file's inode, size and modification time in seconds and nanoseconds are
        // included, so a rename over it or an edit gives a new stamp.
        stamp += QByteArray::number(quint64(status.st_ino)) + ' ' + QByteArray::number(quint64(status.st_mode)) + ' '
                 + (isList ? QByteArray::number(qint64(status.st_size)) + ' '
                                 + QByteArray::number(qint64(status.st_mtim.tv_sec)) + '.'
                                 + QByteArray::number(qint64(status.st_mtim.tv_nsec))
                           : QByteArray())
                 + ';';
    }
    return stamp;
}

void FamilyWatcher::dataFolderChanged(const QString &folder)
{
    // The game's own writes beside the list (choices, the learning record) change nothing
    // of the families.
    const QByteArray stamp = stampOf(folder);
    // A folder with no stored stamp reads as an empty QByteArray, which never equals a real stamp,
    // so its first event always counts.
    if (m_stamps.value(folder) == stamp)
        return;
    m_stamps.insert(folder, stamp);
    changed();
}

void FamilyWatcher::changed()
{
    m_settle.start();
}

void FamilyWatcher::rearm(const QStringList &familyFolders)
{
    QSet<QString> wantedFolders;
    QStringList listFiles;
    for (const QString &folder : std::as_const(m_dataFolders)) {
        // Stamps are taken afresh here, so a change already reported is not reported again at the
        // next event.
        m_stamps.insert(folder, stampOf(folder));
        wantedFolders.insert(folder);
        wantedFolders.insert(withoutSlash(DataPaths::inDataFolder(folder, DataPaths::RecordingsFolder)));
        listFiles.append(DataPaths::inDataFolder(folder, DataPaths::WordFamiliesFile));
    }
    for (const QString &folder : familyFolders)
        wantedFolders.insert(withoutSlash(folder));

    // A folder already watched stays watched; one gone or no longer wanted is dropped.
    const QStringList watchedFolders = m_watcher.directories();
    for (const QString &folder : watchedFolders) {
        // Removed when no longer wanted, or when the path is no longer a directory.
        if (!wantedFolders.contains(folder) || !QFileInfo(folder).isDir())
            m_watcher.removePath(folder);
    }
    const QStringList remaining = m_watcher.directories();
    const QSet<QString> stillWatched(remaining.cbegin(), remaining.cend());
    QStringList toAdd;
    for (const QString &folder : std::as_const(wantedFolders)) {
        if (!stillWatched.contains(folder) && QFileInfo(folder).isDir())
            toAdd.append(folder);
    }
    // A list file replaced by a rename is a new file under the old name: watched afresh.
    if (!m_watcher.files().isEmpty())
        m_watcher.removePaths(m_watcher.files());
    for (const QString &file : std::as_const(listFiles)) {
        // Only paths that exist are added, so a missing folder or list file is simply left out
        // until the next rearm.
        if (QFileInfo(file).isFile())
            toAdd.append(file);
    }
    if (!toAdd.isEmpty())
        m_watcher.addPaths(toAdd);
}

QStringList FamilyWatcher::watched() const
{
    return m_watcher.directories() + m_watcher.files();
}
