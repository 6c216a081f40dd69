#pragma once

#include <QString>

class MediaCommandSink;

// Plays one MP3 file at a time through media commands, all addressed to the one alias
// "MP3Player", so a new sound always cuts off the previous one. Playback is fire and
// forget: nothing waits for a sound or learns that it ended or failed.
class MP3Player
{
public:
    explicit MP3Player(MediaCommandSink &sink);
    ~MP3Player(); // Class_Terminate: closes the device

    MP3Player(const MP3Player &) = delete;
    MP3Player &operator=(const MP3Player &) = delete;

    QString FileName() const;
    void setFileName(const QString &RHS);

    // Plays FileName from its start (closing and reopening the device), or, with an empty
    // name, restarts the file already open.
    void Play(const QString &FileName, bool Repeat);
    void Stop_();

private:
    MediaCommandSink &m_sink;
    QString m_fileName;
};
