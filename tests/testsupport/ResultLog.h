#pragma once

#include "MediaCommandSink.h"
#include "SystemMediaSink.h"

#include <QList>
#include <QString>

#include <memory>
#include <utility>

// Passes commands on to the program's own sink (SDL_mixer on whichever driver
// SDL_AUDIODRIVER names) and keeps each command with its result.
class ResultLog : public MediaCommandSink
{
public:
    ResultLog()
        : m_sink(createSystemMediaSink())
    {
    }
    int send(const QString &command) override
    {
        const int result = m_sink->send(command);
        results.append({command, result});
        return result;
    }
    void prepare() override { m_sink->prepare(); }
    // The result of the last command that starts with `prefix`, or -1 when none was sent.
    int resultOf(const QString &prefix) const
    {
        for (auto it = results.crbegin(); it != results.crend(); ++it) {
            if (it->first.startsWith(prefix))
                return it->second;
        }
        return -1;
    }
    QList<std::pair<QString, int>> results;

private:
    std::unique_ptr<MediaCommandSink> m_sink;
};
