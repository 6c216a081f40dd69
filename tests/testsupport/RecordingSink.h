#pragma once

#include "MediaCommandSink.h"

#include <QStringList>

#include <memory>

// Keeps every media command it is sent, in a log that outlives the sink, and answers each
// with a fixed result.
class RecordingSink : public MediaCommandSink
{
public:
    explicit RecordingSink(std::shared_ptr<QStringList> log, int result = 0)
        : m_log(std::move(log))
        , m_result(result)
    {
    }

    int send(const QString &command) override
    {
        m_log->append(command);
        return m_result;
    }

private:
    std::shared_ptr<QStringList> m_log;
    int m_result;
};
