#pragma once

#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <functional>

#include <sys/types.h>

// Runs a program on one of the game's write paths and kills it with SIGKILL at a random
// moment, again and again, with a check of what is on disk after each run. The seed and
// the number of kills per path are fixed for CI; tools/faults.sh chooses them for a
// longer run (ZORBEL_FAULTS_SEED, ZORBEL_FAULTS_KILLS).
class KillHarness
{
public:
    // What one run came to: killed, or finished by itself with its exit status.
    struct Outcome
    {
        bool killed = false;
        int status = -1;
        QString err;
    };

    // How the kills of one path fell.
    struct Tally
    {
        int kills = 0;
        int finished = 0; // runs that ended before their kill came
    };

    KillHarness();

    static quint32 seed();
    static int killsPerPath();

    // The environment every run gets.
    void setEnvironment(const QProcessEnvironment &environment) { m_environment = environment; }
    // Whether the kill goes to the program's whole process group at once (for a program
    // run under another, such as strace, whose death would leave it running); otherwise
    // the program alone is killed, and what it started is ended after it.
    void setKillWholeGroup(bool whole) { m_killWholeGroup = whole; }

    // Runs the program, killing it after delayUs microseconds (never when negative),
    // counted from its start or, with fromReady, from the line "ready" on its output.
    Outcome run(const QString &program, const QStringList &arguments, qint64 delayUs, bool fromReady = false) const;

    // Runs the program unkilled and gives how long it took in microseconds; fails the
    // current test (and gives -1) unless it exits 0.
    qint64 timedRun(const QString &program, const QStringList &arguments) const;

    // Runs the program killsPerPath() times, each run killed at a random moment within
    // windowUs, with the arguments given for that run. A run the kill came too late for
    // is the next try after the ones before, so it must exit 0. check looks at what the
    // run left after each one; the loop stops at the first failure of the current test.
    Tally killRepeatedly(const QString &program, const std::function<QStringList()> &arguments, quint32 windowUs,
                         const std::function<void(const Outcome &)> &check, bool fromReady = false);

private:
    // Waits until every process of the group is gone, reaping those handed to this one.
    static void reapGroup(pid_t group);

    QRandomGenerator m_random;
    QProcessEnvironment m_environment;
    bool m_killWholeGroup = false;
};
