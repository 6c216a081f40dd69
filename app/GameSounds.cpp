#include "GameSounds.h"

#include "DataPaths.h"
#include "MP3Player.h"
#include "MediaCommandSink.h"
#include "RecordingLookup.h"

#include <QCursor>
#include <QGuiApplication>

#include <utility>

namespace {

// Stands in for the sound device when no sink was configured: every command fails.
class SilentSink : public MediaCommandSink
{
public:
    int send(const QString &) override { return 1; }
};

} // namespace

GameSounds::GameSounds(QStringList recordingRoots, QString correctSound, QString applauseSound,
                       RecordingIndex &recordings, SinkFactory makeSink, QString lettersDataFolder)
    : m_recordingRoots(std::move(recordingRoots))
    , m_correctSound(std::move(correctSound))
    , m_applauseSound(std::move(applauseSound))
    , m_recordings(recordings)
    , m_makeSink(std::move(makeSink))
    , m_lettersDataFolder(std::move(lettersDataFolder))
{
    m_letterNameTimer.setSingleShot(true);
    QObject::connect(&m_letterNameTimer, &QTimer::timeout, [this] {
        const QString file = std::exchange(m_pendingLetterName, QString());
        if (!file.isEmpty())
            play(Sound::LetterName, file);
    });
}

GameSounds::~GameSounds()
{
    // The player closes its device before the sink it talks to goes away.
    m_player.reset();
    m_sink.reset();
}

MediaCommandSink &GameSounds::sink()
{
    if (!m_sink && m_makeSink)
        m_sink = m_makeSink();
    if (!m_sink)
        m_sink = std::make_unique<SilentSink>();
    return *m_sink;
}

MP3Player &GameSounds::player()
{
    if (!m_player)
        m_player = std::make_unique<MP3Player>(sink());
    return *m_player;
}

void GameSounds::play(Sound sound, const QString &file)
{
    // The one player plays one sound: a name still waiting would cut this one off.
    m_letterNameTimer.stop();
    m_pendingLetterName.clear();
    player().Play(file, false);
    if (m_observer)
        m_observer(Played{sound, file});
}

void GameSounds::prepare()
{
    sink().prepare();
}

void GameSounds::wordStarted(const QString &fileName)
{
    // A walk over a large library may take a moment: the busy pointer shows while one runs.
    // A word the index already knows is found at once, without touching the pointer (whose
    // first change loads the cursor theme, a millisecond or more the first word need not wait).
    const RecordingIndex::WalkNotice busy{[] { QGuiApplication::setOverrideCursor(Qt::WaitCursor); },
                                          [] { QGuiApplication::restoreOverrideCursor(); }};
    m_wordRecording = m_recordings.find(m_recordingRoots, fileName, busy);
    wordAgainRequested();
}

void GameSounds::wordAgainRequested()
{
    if (m_wordRecording)
        play(Sound::Word, *m_wordRecording);
}

void GameSounds::letterRight()
{
    play(Sound::Chime, m_correctSound);
}

void GameSounds::wordWon()
{
    play(Sound::Applause, m_applauseSound);
}

void GameSounds::letterPlaced(QChar letter, bool chimed)
{
    const QString file = DataPaths::letterNameIn(m_lettersDataFolder, letter);
    if (m_lettersDataFolder.isEmpty() || file.isEmpty())
        return;
    if (!chimed || m_letterNameDelayMs <= 0) {
        play(Sound::LetterName, file);
        return;
    }
    m_pendingLetterName = file;
    m_letterNameTimer.start(m_letterNameDelayMs);
}
