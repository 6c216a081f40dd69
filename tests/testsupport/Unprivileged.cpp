/*
 * Runs one test function of the current test binary again as the user nobody, in a child process.
 * The child gets its own scratch folder as its TMPDIR, HOME and working directory. dropPrivileges
 * picks the tool that switches the user. rerun fills a Run from the child's merged output: whether
 * the child reached the test, and whether the test passed.
 */
#include "Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace Unprivileged {

namespace {

constexpr uid_t NobodyId = 65534;

// The command that runs a program as nobody with no supplementary groups.
QStringList dropPrivileges()
{
    // setpriv sets the real and effective uid and gid and clears the supplementary groups; it is
    // preferred whenever it is found on PATH.
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (!setpriv.isEmpty()) {
        return {setpriv, QStringLiteral("--reuid=%1").arg(NobodyId), QStringLiteral("--regid=%1").arg(NobodyId),
                QStringLiteral("--clear-groups"), QStringLiteral("--")};
    }
    QString runuser = QStandardPaths::findExecutable(QStringLiteral("runuser"));
    // runuser is also looked for in /usr/sbin and /sbin, which PATH may leave out.
    if (runuser.isEmpty())
        runuser = QStandardPaths::findExecutable(QStringLiteral("runuser"),
                                                 {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    if (!runuser.isEmpty())
        return {runuser, QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--")};
    // An empty command tells rerun that neither tool was found.
    return {};
}

} // namespace

Run rerun(const char *testFunction, const char *dataTag)
{
    Run run;
    QStringList command = dropPrivileges();
    if (command.isEmpty()) {
        run.output = QStringLiteral("neither setpriv nor runuser is installed");
        return run;
    }
    // The child makes its fixtures in a folder of its own, which it can reach and write.
    QTemporaryDir scratch;
    // The folder must belong to nobody before the child can write in it; QTemporaryDir removes it
    // when rerun returns.
    if (!scratch.isValid() || chown(QFile::encodeName(scratch.path()).constData(), NobodyId, NobodyId) != 0) {
        run.output = QStringLiteral("no temporary folder for the child");
        return run;
    }
    // /proc/self/exe resolves to this very test binary, so the child runs the same tests.
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    QString test = QString::fromLatin1(testFunction);
    if (dataTag && *dataTag)
        test += QLatin1Char(':') + QString::fromLatin1(dataTag);
    command << program << test;

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), scratch.path());
    environment.insert(QStringLiteral("HOME"), scratch.path());
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    child.setProcessEnvironment(environment);
    child.setWorkingDirectory(scratch.path());
    child.setProcessChannelMode(QProcess::MergedChannels);
    // takeFirst removes the tool itself, leaving its arguments followed by the binary and the test
    // name.
    child.start(command.takeFirst(), command);
    if (!child.waitForFinished(240000)) {
        child.kill();
        child.waitForFinished();
        // started is set on a timeout so that the macro fails the test instead of skipping it.
        run.started = true;
        run.output = QStringLiteral("the unprivileged child did not finish");
        return run;
    }
    run.output = QString::fromLocal8Bit(child.readAll());
    // The child counts only when it reached the test; a program it cannot execute or a
    // test it skipped proves nothing.
    run.started = child.exitStatus() == QProcess::NormalExit && run.output.contains(QLatin1String("Start testing of"));
    const QString passLine = QStringLiteral("PASS   : ");
    run.passed = run.started && child.exitCode() == 0 && run.output.contains(passLine)
                 && run.output.contains(QString::fromLatin1(testFunction))
                 && !run.output.contains(QLatin1String("SKIP   : "));
    return run;
}

} // namespace Unprivileged
