#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class MediaCommandSink;
class MP3Player;
class RecordingIndex;

// Turns what happens in a round into sound: the word's recording when a word starts and
// when it is asked for again, the chime for each right letter, the applause for a win.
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
    // correctSound, applauseSound: the two effects' files.
    GameSounds(QStringList recordingRoots, QString correctSound, QString applauseSound, RecordingIndex &recordings,
               SinkFactory makeSink);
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
};
