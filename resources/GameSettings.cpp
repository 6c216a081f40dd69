#include "GameSettings.h"

#include "DiskFull.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>

#include <optional>

namespace {

// A yes or a no as QSettings reads it from an INI file; nothing for anything else, so that
// a mistyped value does not quietly turn a setting on ("maybe" would be true to QVariant).
std::optional<bool> yesOrNo(const QVariant &value)
{
    if (!value.isValid())
        return std::nullopt;
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1") || text == QLatin1String("on")
        || text == QLatin1String("yes"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0") || text == QLatin1String("off")
        || text == QLatin1String("no"))
        return false;
    return std::nullopt;
}

std::optional<bool> valueIn(const QString &file, const char *key)
{
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return std::nullopt;
    const QSettings settings(file, QSettings::IniFormat);
    return yesOrNo(settings.value(QLatin1String(key)));
}

// QSettings holds "<file>.lock" while it writes the file, for milliseconds. A process killed
// between making that lock file and writing its id into it leaves an empty one, and one
// killed while it removed a stale lock leaves QLockFile's guard "<file>.lock.rmlock": either
// makes QSettings wait for QLockFile's stale time of 30 s, with the Settings page frozen.
// A lock file without a live holder's id and more than a second old is such a leftover;
// one a live writer holds names it and stays.
constexpr int LeftoverStaleMs = 1000;

void clearLeftoverLocks(const QString &file)
{
    const QString lock = file + QLatin1String(".lock");
    for (const QString &path : {lock + QLatin1String(".rmlock"), lock}) {
        if (!QFileInfo::exists(path))
            continue;
        QLockFile leftover(path);
        leftover.setStaleLockTime(LeftoverStaleMs);
        // Waits until a file just left over is old enough to tell.
        if (leftover.tryLock(2 * LeftoverStaleMs))
            leftover.unlock();
    }
}

} // namespace

GameSettings::GameSettings()
{
    const QString name = QCoreApplication::applicationName();
    const QString fileInFolder = QLatin1Char('/') + name + QLatin1Char('/') + name + QLatin1String(".conf");
    // QSettings knows where the user's file goes (and a test may have moved it there).
    m_userFile = QSettings(QSettings::NativeFormat, QSettings::UserScope, name, name).fileName();
    // QSettings of this Qt reads only its own system folder; the XDG config folders are
    // where a lab's administrator puts defaults, so they come first.
    const QString userHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    for (const QString &folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation)) {
        if (folder != userHome)
            m_defaultFiles.append(QDir::cleanPath(folder + fileInFolder));
    }
    const QString system =
        QDir::cleanPath(QSettings(QSettings::NativeFormat, QSettings::SystemScope, name, name).fileName());
    if (!m_defaultFiles.contains(system))
        m_defaultFiles.append(system);
}

GameSettings::GameSettings(QString userFile, QStringList defaultFiles)
    : m_userFile(std::move(userFile))
    , m_defaultFiles(std::move(defaultFiles))
{
}

bool GameSettings::isOn(const char *key) const
{
    if (const std::optional<bool> chosen = valueIn(m_userFile, key))
        return *chosen;
    for (const QString &file : m_defaultFiles) {
        if (const std::optional<bool> byDefault = valueIn(file, key))
            return *byDefault;
    }
    return false;
}

bool GameSettings::set(const char *key, bool on, QString *error) const
{
    const QFileInfo file(m_userFile);
    const auto fail = [&](const QString &why) {
        if (error) {
            // A full disk is named, so that the adult knows to make room and try again.
            const bool full = QFileInfo(file.absolutePath()).isDir() && DiskFull::isFull(file.absolutePath());
            *error = QStringLiteral("The setting could not be saved: %1 (%2). It stays as it was.")
                         .arg(full ? QLatin1String(DiskFull::Cause) : why, QDir::toNativeSeparators(m_userFile));
        }
        return false;
    };
    if (m_userFile.isEmpty())
        return fail(QStringLiteral("there is no settings file"));
    if (!QDir().mkpath(file.absolutePath()))
        return fail(QStringLiteral("its folder cannot be made"));
    if (file.exists() && !file.isFile())
        return fail(QStringLiteral("something other than a file is in its place"));
    clearLeftoverLocks(m_userFile);
    QSettings settings(m_userFile, QSettings::IniFormat);
    // A file QSettings cannot make sense of is left as the adult or the administrator
    // wrote it, rather than rewritten with what could be read of it.
    if (settings.status() == QSettings::FormatError)
        return fail(QStringLiteral("the settings file is damaged"));
    if (!settings.isWritable())
        return fail(QStringLiteral("the settings file cannot be written"));
    const QString name = QLatin1String(key);
    const QVariant before = settings.contains(name) ? settings.value(name) : QVariant();
    settings.setValue(name, on);
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        // QSettings keeps the change it could not write for this file, and every reader in
        // this process would see it: the choice is taken back, so that the page and the
        // game go on with what the file holds.
        if (before.isValid())
            settings.setValue(name, before);
        else
            settings.remove(name);
        return fail(QStringLiteral("the settings file cannot be written"));
    }
    return true;
}
