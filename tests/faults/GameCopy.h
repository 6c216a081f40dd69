#pragma once

#include "FakeVoice.h"
#include "Fixture.h"

#include <QFile>
#include <QProcessEnvironment>

// The fixture of a fault test that runs the real program: the small library in a
// build-folder layout (everything in ResourceFiles beside the program), a fake voice, and
// the built program copied in by copyProgram(). A test skips when the voice cannot be
// made (hasVoice, NoVoice).
class GameCopy : public Fixture
{
public:
    static constexpr char NoVoice[] = "sox and lame are needed (tools/install-deps.sh installs them)";

    GameCopy() { writeSmallLibrary(); }

    bool hasVoice() const { return m_voice.isValid(); }
    QString program() const { return path(QStringLiteral("vantix-zorbel")); }
    bool copyProgram() const { return QFile::copy(QStringLiteral(ZORBEL_EXECUTABLE), program()); }

    // What every run gets: the fake voice as the only search path, the fixture's home,
    // and UTF-8 file names.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("PATH"), m_voice.path());
        environment.insert(QStringLiteral("HOME"), path(QStringLiteral("home")));
        environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        return environment;
    }

private:
    FakeVoice m_voice;
};
