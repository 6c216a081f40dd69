#pragma once

#include <QString>

#include <unistd.h>

// Permissions do not stop root, and CI runs the tests as root. A test of what a read-only
// or unreadable file does is therefore run again, as the unprivileged user "nobody", in a
// child process: the same test program, asked for the same test function alone.
namespace Unprivileged {

struct Run
{
    // False when no child could be started as another user (no setpriv or runuser, or
    // the test program lies where that user cannot reach it).
    bool started = false;
    bool passed = false;
    QString output;
};

// Runs the test function testFunction of this test program (data tag optional) as the
// user nobody, with a temporary folder that user owns as its TMPDIR.
Run rerun(const char *testFunction, const char *dataTag);

} // namespace Unprivileged

// At the top of a test that needs permissions to count: as root, the test runs in a
// child as nobody and its outcome is this test's; otherwise it goes on here.
#define RUN_AS_UNPRIVILEGED_WHEN_ROOT()                                                                                \
    do {                                                                                                               \
        if (geteuid() == 0) {                                                                                          \
            const Unprivileged::Run run = Unprivileged::rerun(QTest::currentTestFunction(), QTest::currentDataTag());  \
            if (!run.started)                                                                                          \
                QSKIP(qPrintable(QStringLiteral("permissions do not stop root, and no unprivileged "                   \
                                                "child could run: ")                                                   \
                                 + run.output));                                                                       \
            QVERIFY2(run.passed, qPrintable(run.output));                                                              \
            return;                                                                                                    \
        }                                                                                                              \
    } while (false)
