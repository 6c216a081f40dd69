#pragma once

#include <QObject>

#include <memory>

class QSocketNotifier;

// While it lives, SIGTERM, SIGHUP and SIGINT no longer end the process at once: each is
// handed to the event loop as stopRequested(signal), so that a command can stop its voice
// programs and remove what it had begun before it ends. The handlers in place before come
// back when it goes.
class StopSignals : public QObject
{
    Q_OBJECT

public:
    explicit StopSignals(QObject *parent = nullptr);
    ~StopSignals() override;

    // The signal received, or 0.
    int received() const { return m_received; }
    // The exit status of a command stopped by received(): 128 and its number, as a shell
    // reports a program ended by it.
    int exitStatus() const { return 128 + m_received; }

Q_SIGNALS:
    void stopRequested(int signal);

private:
    void readSignal();

    std::unique_ptr<QSocketNotifier> m_notifier;
    int m_received = 0;
};
