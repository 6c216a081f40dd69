#pragma once

#include <QString>

#include <optional>

class QIODevice;

// The peak and average (RMS) levels of a WAV file with integer PCM samples (8, 16, 24 or
// 32 bits, any number of channels), worked out as sox's "stats" effect does: every sample
// taken as a fraction of full scale, the squares summed in the file's order per channel,
// the channels' sums added, and 0 dB at full scale. The recorder levels each word from
// these figures, so they match what "sox FILE -n stats" prints to its two decimals, and a
// word comes out the same as when sox measured it.
//
// The file comes from outside the program, so every length in it is checked: a header
// that claims more sound than the file holds gives the sound that is there (as sox reads
// it), anything else that does not add up gives an error, never a crash.
struct WavLevels
{
    double peakDb = 0; // "Pk lev dB": minus infinity for silence
    double rmsDb = 0; // "RMS lev dB": minus infinity for silence
    qint64 samples = 0; // over all channels

    // Reads the WAV file from the device's current position to its end. On failure gives
    // nothing and, when error is not null, why.
    static std::optional<WavLevels> read(QIODevice &device, QString *error = nullptr);
    static std::optional<WavLevels> readFile(const QString &path, QString *error = nullptr);

    // A level as sox prints it, with two decimals, read back as a number: what a gain
    // worked out from sox's report starts from. Minus infinity stays as it is.
    static double asPrinted(double db);
};
