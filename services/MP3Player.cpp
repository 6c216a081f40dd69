/*
 * Turns each call into media command strings for the one alias "MP3Player" and sends them to the
 * sink, never reading the results. Play rewinds before playing, so every play starts from the
 * beginning.
 */
#include "MP3Player.h"

#include "MediaCommandSink.h"

MP3Player::MP3Player(MediaCommandSink &sink)
    : m_sink(sink)
{
}

MP3Player::~MP3Player()
{
    m_sink.send(QStringLiteral("close MP3Player"));
}

QString MP3Player::FileName() const
{
    return m_fileName;
}

void MP3Player::setFileName(const QString &RHS)
{
    m_fileName = RHS;
    // Closes first because the interpreter refuses to open an alias already open.
    m_sink.send(QStringLiteral("close MP3Player"));
    m_sink.send(QStringLiteral("open \"") + RHS + QStringLiteral("\" alias MP3Player"));
}

void MP3Player::Play(const QString &FileName, bool Repeat)
{
    if (!FileName.isEmpty())
        setFileName(FileName);
    m_sink.send(QStringLiteral("seek MP3Player to start"));
    m_sink.send(Repeat ? QStringLiteral("play MP3Player repeat") : QStringLiteral("play MP3Player"));
}

void MP3Player::Stop_()
{
    m_sink.send(QStringLiteral("stop MP3Player"));
}
