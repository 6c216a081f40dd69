#pragma once

#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class MediaCommandSink;
class MP3Player;
class RecordingIndex;

// Turns what happens in a round into sound: the word's recording when a word starts and
// when it is asked for again, the chime for each right letter, the applause for a win,
// and, for a child who has each letter said, the name of a letter placed.
// All sound goes through the one program-wide player, made on first use.
class GameSounds
{
public:
    using SinkFactory = std::function<std::unique_ptr<MediaCommandSink>()>;

    // A sound handed to the player: which of the game's sounds and its file. Reported
    // above the media commands, so that whoever watches the game (its tests) sees what was
    // heard without reading the player's protocol.
    enum class Sound {
        Word,
        Chime,
        Applause,
        LetterName,
    };
    struct Played
    {
        Sound sound;
        QString file;
        bool operator==(const Played &) const = default;
    };
    using PlayObserver = std::function<void(const Played &)>;

    // recordingRoots: the folders under which recordings are looked up by file name, in
    // order;
    // correctSound, applauseSound: the two effects' files;
    // lettersDataFolder: the data folder whose "Letters/" holds the letters' names.
    GameSounds(QStringList recordingRoots, QString correctSound, QString applauseSound, RecordingIndex &recordings,
               SinkFactory makeSink, QString lettersDataFolder = {});
    ~GameSounds();

    // Told of every sound from now on, as it is handed to the player.
    void setPlayObserver(PlayObserver observer) { m_observer = std::move(observer); }

    // Gets the sound device ready ahead of the first word, so that the word's start does
    // not wait for it; sends no command.
    void prepare();

    // Looks the recording up and plays it; a word whose recording cannot be found is
    // silent, and so is asking for it again.
    void wordStarted(const QString &fileName);
    void wordAgainRequested();
    void letterRight();
    void wordWon();

    // How long the chime is heard before a letter's name may cut it off: the length of
    // "correct.mp3". Zero plays the name at once.
    static constexpr int ChimeMs = 400;
    void setLetterNameDelay(int milliseconds) { m_letterNameDelayMs = milliseconds; }

    // A letter (a to z) was placed: its name is heard after the placement's own sounds,
    // at once when it started none, otherwise once the chime has had its time. Any other
    // sound before then takes the name's place.
    void letterPlaced(QChar letter, bool chimed);

private:
    MediaCommandSink &sink();
    MP3Player &player();
    void play(Sound sound, const QString &file);

    QStringList m_recordingRoots;
    QString m_correctSound;
    QString m_applauseSound;
    RecordingIndex &m_recordings;
    SinkFactory m_makeSink;
    std::unique_ptr<MediaCommandSink> m_sink;
    std::unique_ptr<MP3Player> m_player;
    std::optional<QString> m_wordRecording;
    PlayObserver m_observer;
    QString m_lettersDataFolder;
    int m_letterNameDelayMs = ChimeMs;
    QString m_pendingLetterName;
    QTimer m_letterNameTimer;
};
