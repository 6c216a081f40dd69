#pragma once

#include "Fixture.h"
#include "Program.h"

#include <QPoint>
#include <QStringList>
#include <QTest>

#include <functional>
#include <iterator>
#include <memory>
#include <optional>

class QWidget;
class Zorbel;

// The whole program over a temporary folder, started the one way every screen test starts
// it: a recording sound sink, seeds counted up from a first value, and a round-end timer
// so long that it never ticks by itself, so that tests tick it when they choose.
struct TestProgram
{
    static constexpr int TickOnlyWhenDriven = 24 * 60 * 60 * 1000;

    explicit TestProgram(const std::function<void(const Fixture &)> &prepare, quint32 firstSeed = 1,
                         int roundEndIntervalMs = TickOnlyWhenDriven);

    Screens &screens() { return program->screens(); }

    // Shows the start screen, as the program does at its start; the test fails when the
    // screen never shows.
    void start();
    // Clicks Play Game on the start screen (starting the program first if it is not yet
    // started) and waits for the game screen to show; the test fails when it never does.
    Zorbel *play();

    int count(const QString &command) const { return int(commands->count(command)); }
    // The open command for a file given relative to the application folder.
    QString openCommand(const QString &relative) const;

    // How often the game played the sound; for a word, only its recording `relative` to
    // the application folder when one is given.
    int played(GameSounds::Sound sound, const QString &relative = {}) const;
    // A play of the sound from the file `relative` to the application folder, as plays
    // holds it.
    GameSounds::Played playOf(GameSounds::Sound sound, const QString &relative) const;

    Fixture fixture;
    // The next seed handed out: each reseed takes one.
    std::shared_ptr<quint32> seed = std::make_shared<quint32>(1);
    std::shared_ptr<QStringList> commands = std::make_shared<QStringList>();
    // The game screen's tap to place and say each letter, read at each word: when unset,
    // from the settings files in the temporary folder (SettingsFile, and the
    // administrator's DefaultSettingsFile), which nobody has written, so both are off as
    // for a new user. A letter's name follows at once, so that the sounds of a placement
    // are all sent when it returns.
    std::shared_ptr<std::optional<bool>> tapToPlace = std::make_shared<std::optional<bool>>();
    std::shared_ptr<std::optional<bool>> sayLetters = std::make_shared<std::optional<bool>>();
    static constexpr char SettingsFile[] = "config/user/vantix-zorbel.conf";
    static constexpr char DefaultSettingsFile[] = "config/system/vantix-zorbel.conf";
    QString settingsFile() const { return fixture.path(QLatin1String(SettingsFile)); }
    // Every sound the game played, in order, as the game reports it above the media commands.
    std::shared_ptr<QList<GameSounds::Played>> plays = std::make_shared<QList<GameSounds::Played>>();
    std::unique_ptr<Program> program;
};

// How a failed comparison of plays shows one: "word /tmp/.../cat.mp3".
inline char *toString(const GameSounds::Played &played)
{
    static const char *const names[] = {"word", "chime", "applause", "letter"};
    const int sound = int(played.sound);
    const char *name = sound >= 0 && sound < int(std::size(names)) ? names[sound] : "sound";
    return QTest::toString(QStringLiteral("%1 %2").arg(QLatin1String(name), played.file));
}

// Preparations of the temporary folder.
// The small library (see Fixture::writeSmallLibrary), with other saved picks or grade
// states where the texts are not empty.
std::function<void(const Fixture &)> smallLibrary(const QByteArray &saved = {}, const QByteArray &dolch = {});
// One family holding the given recordings, chosen, every Dolch grade off.
std::function<void(const Fixture &)> oneFamily(const QStringList &recordings);

// Clicks an element through its window, so that Qt routes the press and release as in use.
void click(QWidget *element);
QPoint centre(const QWidget *element);

// Presses a tile, moves the pointer to the target in small steps, as a hand does, and
// releases it there, all through the window so that Qt's mouse grab routes the events.
void drag(Zorbel *zorbel, int tile, QPoint target);
void dropOnSlot(Zorbel *zorbel, int tile, int slot);

inline int tileOf(char letter)
{
    return letter - 'a';
}
