// The game's settings over a user's file of any bytes: reading never crashes and a setting
// is on or off; a change either is refused with the file left byte for byte as it was, or
// is saved with every other setting the file held kept.
#include "FuzzCheck.h"

#include "GameSettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdint>

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_gamesettings";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static QTemporaryDir folder;
    // QSettings keeps what it read of a file for the whole process: every input gets a
    // file of its own.
    static int count = 0;
    const QString path = folder.filePath(QStringLiteral("settings-%1.conf").arg(++count));
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    const QString lab = folder.filePath(QStringLiteral("lab-%1.conf").arg(count));
    const GameSettings settings(path, {lab});
    const bool before = settings.sayLetters();
    (void)settings.tapToPlace();

    // Every value the file holds, as QSettings reads it, before the change.
    QMap<QString, QVariant> held;
    {
        const QSettings reader(path, QSettings::IniFormat);
        for (const QString &key : reader.allKeys())
            held.insert(key, reader.value(key));
    }

    const bool on = size % 2 == 0;
    QString error;
    if (!settings.set(GameSettings::TapToPlace, on, &error)) {
        FUZZ_CHECK(!error.isEmpty());
        FUZZ_CHECK(contents(path) == bytes);
        FUZZ_CHECK(settings.sayLetters() == before);
    } else {
        FUZZ_CHECK(settings.tapToPlace() == on);
        const QSettings reader(path, QSettings::IniFormat);
        for (auto it = held.cbegin(); it != held.cend(); ++it) {
            if (it.key() != QLatin1String(GameSettings::TapToPlace))
                FUZZ_CHECK(reader.value(it.key()) == it.value());
        }
    }
    QFile::remove(path);
    return 0;
}
