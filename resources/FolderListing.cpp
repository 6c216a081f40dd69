#include "FolderListing.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

#include <dirent.h>
#include <sys/stat.h>

namespace FolderListing {

namespace {

// A name pattern as the listing applies it. The usual "*.ext" is a suffix test; any
// other pattern is a wildcard expression. Both ignore letter case.
class NameMatch
{
public:
    explicit NameMatch(const QString &pattern)
    {
        // "*.*" matches every name, with or without a dot, as it does in the wildcard
        // matching of the platform the game comes from.
        if (pattern == QLatin1String("*.*") || pattern == QLatin1String("*")) {
            m_all = true;
            return;
        }
        const QString rest = pattern.mid(1);
        if (pattern.startsWith(QLatin1Char('*')) && !rest.contains(QLatin1Char('*')) && !rest.contains(QLatin1Char('?'))
            && !rest.contains(QLatin1Char('['))) {
            m_suffix = rest;
            return;
        }
        m_expression = QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                                          QRegularExpression::CaseInsensitiveOption);
    }

    bool matches(const QString &name) const
    {
        if (m_all)
            return true;
        if (!m_suffix.isNull())
            return name.endsWith(m_suffix, Qt::CaseInsensitive);
        return m_expression.match(name).hasMatch();
    }

private:
    bool m_all = false;
    QString m_suffix;
    QRegularExpression m_expression;
};

// Reads the folder once: the entry's own type says whether it is an ordinary file, and
// only a link, or an entry on a file system that does not report types, costs a stat.
QStringList readFolder(const QString &folder, const QString &pattern)
{
    QStringList names;
    QByteArray path = QFile::encodeName(folder);
    if (!path.endsWith('/'))
        path += '/';
    DIR *dir = ::opendir(path.constData());
    if (!dir)
        return names;
    const NameMatch match(pattern);
    const qsizetype folderLength = path.size();
    while (const dirent *entry = ::readdir(dir)) {
        const char *name = entry->d_name;
        // Hidden files, "." and ".." included, are never listed.
        if (name[0] == '.')
            continue;
        if (entry->d_type != DT_REG) {
            if (entry->d_type != DT_UNKNOWN && entry->d_type != DT_LNK)
                continue;
            // A link counts by what it points to: a link to a file is listed, a link to a
            // folder or a broken link is not.
            path.truncate(folderLength);
            path += name;
            struct stat info;
            if (::stat(path.constData(), &info) != 0 || !S_ISREG(info.st_mode))
                continue;
        }
        QString decoded = QFile::decodeName(name);
        if (match.matches(decoded))
            names.append(std::move(decoded));
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

bool sameTime(const timespec &a, const timespec &b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Whether a time lies at least the settling time before now.
bool settled(const timespec &time, const timespec &now)
{
    return time.tv_sec + Cache::SettleSeconds < now.tv_sec
           || (time.tv_sec + Cache::SettleSeconds == now.tv_sec && time.tv_nsec < now.tv_nsec);
}

} // namespace

QString patternFor(const QString &extension)
{
    if (extension.trimmed().isEmpty())
        return QStringLiteral("*.*");
    if (!extension.startsWith(QLatin1String("*.")))
        return QStringLiteral("*.") + extension;
    return extension;
}

QStringList matchingFiles(const QString &folder, const QString &pattern)
{
    return readFolder(folder, pattern);
}

bool Cache::Stamp::operator==(const Stamp &other) const
{
    return device == other.device && inode == other.inode && sameTime(modified, other.modified)
           && sameTime(changed, other.changed);
}

QStringList Cache::matchingFiles(const QString &folder, const QString &pattern)
{
    const QString key = folder + QChar(0) + pattern;
    // The clock is read before the folder, so that a change made after the stat carries
    // a later time than the one remembered.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    struct stat info;
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        m_entries.remove(key);
        return {};
    }
    // The change time is compared too: it moves whenever the modification time is set
    // back by hand (an archive unpacked, a copy that keeps times).
    const Stamp stamp{info.st_dev, info.st_ino, info.st_mtim, info.st_ctim};
    if (const auto found = m_entries.constFind(key); found != m_entries.constEnd() && found->stamp == stamp)
        return found->names;

    ++m_reads;
    QStringList names = readFolder(folder, pattern);
    if (settled(stamp.modified, now) && settled(stamp.changed, now))
        m_entries.insert(key, Entry{stamp, names});
    else
        m_entries.remove(key);
    return names;
}

} // namespace FolderListing
