#pragma once

#include <QString>

// The programs that turn a word into a recording: a speaker (Festival with the HTS voice
// cmu_us_slt_arctic_hts, or espeak-ng where that voice is missing), sox for trimming and
// levelling, lame for the MP3. Found through a search path in PATH's format, so a caller
// (or a test) decides which programs count as installed.
struct VoiceTools
{
    enum class Speaker {
        None,
        FestivalHts,
        EspeakNg,
    };

    Speaker speaker = Speaker::None;
    QString speakerProgram;
    QString sox;
    QString lame;

    bool isComplete() const { return speaker != Speaker::None && !sox.isEmpty() && !lame.isEmpty(); }

    static VoiceTools find(const QString &searchPath);
    // The programs on this process's PATH.
    static VoiceTools fromEnvironment();

    // What the adult reads when no voice is installed: the Debian packages to install.
    static QString missingMessage();
};
