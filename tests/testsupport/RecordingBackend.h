#pragma once

#include "AudioBackend.h"

#include <QString>
#include <QStringList>

#include <memory>

// An audio backend that plays nothing and notes every call as text ("load /a.mp3",
// "play 1 repeat", ...) in a log that outlives it. Loading succeeds for every path except
// those containing "missing"; handles are numbered from 1 in load order.
class RecordingBackend : public AudioBackend
{
public:
    explicit RecordingBackend(std::shared_ptr<QStringList> log)
        : m_log(std::move(log))
    {
    }
    int load(const QString &path) override
    {
        m_log->append(QStringLiteral("load ") + path);
        return path.contains(u"missing") ? 0 : m_next++;
    }
    void release(int sound) override { m_log->append(QStringLiteral("release %1").arg(sound)); }
    void rewind(int sound) override { m_log->append(QStringLiteral("rewind %1").arg(sound)); }
    bool play(int sound, bool repeat) override
    {
        m_log->append(QStringLiteral("play %1").arg(sound) + (repeat ? QStringLiteral(" repeat") : QString()));
        return true;
    }
    void stop(int sound) override { m_log->append(QStringLiteral("stop %1").arg(sound)); }

private:
    std::shared_ptr<QStringList> m_log;
    int m_next = 1;
};
