#include "KillHarness.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The processes of a group: (id, parent's id, state).
struct Member
{
    pid_t pid;
    pid_t parent;
    char state;
};

QList<Member> groupMembers(pid_t group)
{
    QList<Member> members;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const pid_t pid = pid_t(entry.toInt(&number));
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        // "pid (name) state ppid pgrp ...": the name may hold spaces and parentheses.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 2 && pid_t(fields.at(2).toInt()) == group)
            members.append({pid, pid_t(fields.at(1).toInt()), fields.at(0).isEmpty() ? '?' : fields.at(0).at(0)});
    }
    return members;
}

} // namespace

KillHarness::KillHarness()
    : m_random(seed())
{
    // What a killed run leaves behind is handed to this process, which reaps it at once
    // rather than waiting for the system's first process to.
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
}

void KillHarness::reapGroup(pid_t group)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000) {
        const QList<Member> members = groupMembers(group);
        if (members.isEmpty())
            return;
        for (const Member &member : members) {
            if (member.state == 'Z' && member.parent == ::getpid())
                ::waitpid(member.pid, nullptr, WNOHANG);
        }
        QThread::usleep(2000);
    }
}

quint32 KillHarness::seed()
{
    bool ok = false;
    const quint32 value = qEnvironmentVariable("ZORBEL_FAULTS_SEED").toUInt(&ok);
    return ok ? value : 20261213;
}

int KillHarness::killsPerPath()
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue("ZORBEL_FAULTS_KILLS", &ok);
    return ok && value > 0 ? value : 10;
}

KillHarness::Outcome KillHarness::run(const QString &program, const QStringList &arguments, qint64 delayUs,
                                      bool fromReady) const
{
    QProcess process;
    process.setProcessEnvironment(m_environment);
    // A group of its own, so that the voice programs it leaves running are ended after
    // the check, as the next run would otherwise meet them.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start(program, arguments);
    Outcome outcome;
    if (!process.waitForStarted())
        return outcome;
    const pid_t pid = pid_t(process.processId());
    if (fromReady) {
        QByteArray said;
        while (!said.contains("ready\n") && process.waitForReadyRead(60000))
            said += process.readAllStandardOutput();
    }
    if (delayUs >= 0) {
        QThread::usleep(quint64(delayUs));
        outcome.killed = ::kill(m_killWholeGroup ? -pid : pid, SIGKILL) == 0 && process.state() == QProcess::Running;
    }
    process.waitForFinished(60000);
    ::kill(-pid, SIGKILL);
    // The next run starts once every process of the group is gone, as a start after a kill
    // would: one killed but not yet reaped still counts as running to the next one.
    reapGroup(pid);
    if (process.exitStatus() == QProcess::CrashExit && outcome.killed)
        return outcome;
    outcome.killed = false;
    outcome.status = process.exitCode();
    outcome.err = QString::fromUtf8(process.readAllStandardError());
    return outcome;
}

qint64 KillHarness::timedRun(const QString &program, const QStringList &arguments) const
{
    QElapsedTimer timer;
    timer.start();
    const Outcome outcome = run(program, arguments, -1);
    const qint64 us = timer.nsecsElapsed() / 1000;
    [&] { QVERIFY2(outcome.status == 0, qPrintable(outcome.err)); }();
    return outcome.status == 0 ? us : -1;
}

KillHarness::Tally KillHarness::killRepeatedly(const QString &program, const std::function<QStringList()> &arguments,
                                               quint32 windowUs, const std::function<void(const Outcome &)> &check,
                                               bool fromReady)
{
    Tally tally;
    for (int i = 0; i < killsPerPath() && !QTest::currentTestFailed(); ++i) {
        const QStringList runArguments = arguments();
        const Outcome outcome = run(program, runArguments, qint64(m_random.bounded(qMax(windowUs, 1u))), fromReady);
        tally.kills += outcome.killed;
        if (!outcome.killed) {
            ++tally.finished;
            [&] { QVERIFY2(outcome.status == 0, qPrintable(outcome.err)); }();
        }
        if (!QTest::currentTestFailed())
            check(outcome);
    }
    return tally;
}
