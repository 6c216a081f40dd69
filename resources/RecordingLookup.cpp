/*
 * Keeps a map from each bare file name, as the file system's bytes, to the first copy found under
 * a list of roots, built by walking each root with opendir and readdir. find answers from that map
 * while the roots are the same and the remembered file still exists, and otherwise walks again and
 * answers from the new map; prepare walks ahead of a lookup. A copy is stored as a root index plus
 * a path relative to that root, and fullPath joins the two, so m_roots must be the list the map
 * was built from.
 */
#include "RecordingLookup.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>

std::optional<QString> RecordingIndex::find(const QStringList &roots, const QString &fileName, const WalkNotice &notice)
{
    // A name holding a slash, or a dot entry, is never a file the walk records, so it is refused
    // without a walk.
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')) || fileName == QLatin1String(".")
        || fileName == QLatin1String(".."))
        return std::nullopt;

    // Keys are compared as the bytes readdir gives, so the name is encoded the same way first.
    const std::string key = QFile::encodeName(fileName).toStdString();
    if (m_walked && roots == m_roots) {
        const auto known = m_firstCopy.find(key);
        if (known != m_firstCopy.end()) {
            const QString path = fullPath(known->second);
            // A remembered copy that was moved or removed falls through to a fresh walk instead of
            // returning a dead path.
            if (QFileInfo(path).isFile())
                return path;
        }
    }
    if (notice.started)
        notice.started();
    walk(roots);
    if (notice.finished)
        notice.finished();
    const auto found = m_firstCopy.find(key);
    // After a fresh walk a missing name means no copy exists now.
    if (found == m_firstCopy.end())
        return std::nullopt;
    return fullPath(found->second);
}

QString RecordingIndex::fullPath(const Copy &copy) const
{
    QString path = m_roots.at(copy.root);
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path + QFile::decodeName(QByteArray::fromStdString(copy.path));
}

void RecordingIndex::prepare(const QStringList &roots)
{
    if (!m_walked || roots != m_roots)
        walk(roots);
}

void RecordingIndex::walk(const QStringList &roots)
{
    ++m_walks;
    m_roots = roots;
    m_walked = true;
    m_firstCopy.clear();
    for (int i = 0; i < roots.size(); ++i)
        walkRoot(i);
}

void RecordingIndex::walkRoot(int rootIndex)
{
    QString prefix = m_roots.at(rootIndex);
    if (!prefix.endsWith(QLatin1Char('/')))
        prefix += QLatin1Char('/');

    // Folders still to visit, as paths relative to the root; the stack is kept so that
    // sub-folders come off it in name order.
    std::vector<std::string> pending{std::string()};
    const std::string rootBytes = QFile::encodeName(prefix).toStdString();
    std::vector<std::string> files;
    std::vector<std::string> folders;
    while (!pending.empty()) {
        const std::string relative = std::move(pending.back());
        pending.pop_back();
        const std::string folder = rootBytes + relative;
        DIR *dir = ::opendir(folder.c_str());
        if (!dir)
            continue;
        files.clear();
        folders.clear();
        while (const dirent *entry = ::readdir(dir)) {
            const char *name = entry->d_name;
            // Only "." and ".." are skipped; other names starting with a dot are kept.
            if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
                continue;
            unsigned char type = entry->d_type;
            if (type == DT_UNKNOWN || type == DT_LNK) {
                // Some file systems do not report the type; a link counts by what it
                // points to when that is a file, and is never descended when a folder.
                struct stat info;
                const std::string path = folder + name;
                // Only a DT_UNKNOWN entry can become a folder, via lstat; a link goes to stat, so
                // a link to a folder fails S_ISREG and is dropped.
                if (type == DT_UNKNOWN && ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
                    type = DT_DIR;
                else if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
                    type = DT_REG;
                else
                    continue;
            }
            if (type == DT_REG)
                files.emplace_back(name);
            else if (type == DT_DIR)
                folders.emplace_back(name);
        }
        ::closedir(dir);

        std::sort(files.begin(), files.end());
        for (std::string &name : files) {
            // Roots are walked in order and each folder's files before its sub-folders, so the
            // first name stored wins and later copies are skipped.
            if (!m_firstCopy.count(name)) {
                std::string path = relative + name;
                m_firstCopy.emplace(std::move(name), Copy{rootIndex, std::move(path)});
            }
        }
        // Pushed in reverse name order so the smallest comes off the back first: folders "b", "a",
        // "c" are pushed as c, b, a, and "a/" is visited next.
        std::sort(folders.begin(), folders.end(), std::greater<>());
        for (const std::string &name : folders)
            pending.push_back(relative + name + '/');
    }
}
