#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A folder to use as PATH in place of the system's: an "espeak-ng" script that writes a
// short tone as its WAV (and fails for the word "boom"), with links to the real sox and
// lame. Recording through it needs no voice, and tests control whether a voice exists.
// festivalPath() adds a "festival" with the HTS voice's folder beside it, which reads its
// commands as "festival --pipe" does and writes the tone for each word it is told to say
// (no sound for "boom"; for "crash" it ends at once; "slow" it says until it is killed).
class FakeVoice
{
public:
    FakeVoice();

    // False when the folder could not be made or sox or lame are not installed.
    bool isValid() const { return m_valid; }
    QString path() const { return m_dir.path(); }

    // A search path on which Festival with the HTS voice is found first.
    QString festivalPath() const;
    // The words of each Festival run so far, one run a line, separated by spaces.
    QStringList festivalRuns() const;
    // The process id of the last Festival started, or 0.
    qint64 festivalProcess() const;

    // A folder with nothing in it: a PATH on which no voice is installed.
    QString emptyPath() const { return m_dir.path() + QStringLiteral("/empty"); }

    // 0.3 s of a 440 Hz tone, 22050 Hz mono 16-bit.
    static QByteArray toneWav();

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
};
