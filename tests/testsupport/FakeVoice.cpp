#include "FakeVoice.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTextStream>
#include <QtEndian>

#include <cmath>

namespace {

bool writeFile(const QString &path, const QByteArray &bytes, QFile::Permissions permissions)
{
    QFile file(path);
    // True only when the file opened, every byte was written and the permissions were set.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.setPermissions(permissions);
}

void appendLe32(QByteArray &bytes, quint32 value)
{
    char buffer[4];
    // WAV header fields and samples are little-endian, whatever the machine's byte order.
    qToLittleEndian(value, buffer);
    bytes.append(buffer, 4);
}

void appendLe16(QByteArray &bytes, quint16 value)
{
    char buffer[2];
    qToLittleEndian(value, buffer);
    bytes.append(buffer, 2);
}

} // namespace

QByteArray FakeVoice::toneWav()
{
    constexpr int rate = 22050;
    // 6615 samples make 0.3 s. The amplitude of 12000 stays inside 16 bits and well above
    // DiskOutput's Threshold of 1000.
    constexpr int samples = rate * 3 / 10;
    QByteArray data;
    for (int i = 0; i < samples; ++i)
        appendLe16(data, quint16(qint16(12000 * std::sin(2 * M_PI * 440.0 * i / rate))));
    QByteArray wav("RIFF");
    // The RIFF size counts everything after its own 8 bytes: the remaining 36 header bytes plus
    // the data, so 36 + 13230 here.
    appendLe32(wav, quint32(36 + data.size()));
    wav.append("WAVEfmt ");
    appendLe32(wav, 16);
    appendLe16(wav, 1); // PCM
    appendLe16(wav, 1); // mono
    appendLe32(wav, rate);
    // Byte rate, then block align, for one 16-bit channel: 2 bytes per sample.
    appendLe32(wav, rate * 2);
    appendLe16(wav, 2);
    appendLe16(wav, 16);
    wav.append("data");
    appendLe32(wav, quint32(data.size()));
    return wav + data;
}

FakeVoice::FakeVoice()
{
    // On an early return m_valid stays false, so isValid() reports the failure.
    if (!m_dir.isValid() || !QDir().mkpath(emptyPath()))
        return;
    // Other users run the programs too (a test drops its privileges).
    QFile::setPermissions(m_dir.path(), QFile::Permissions(0x7755));
    QFile::setPermissions(emptyPath(), QFile::Permissions(0x7755));
    const QString sox = QStandardPaths::findExecutable(QStringLiteral("sox"));
    const QString lame = QStandardPaths::findExecutable(QStringLiteral("lame"));
    // Without both real tools no fake is written, though emptyPath may already exist.
    if (sox.isEmpty() || lame.isEmpty())
        return;
    const QByteArray script = "#!/bin/sh\n"
                              "# Stands in for espeak-ng: writes the tone to the file after -w.\n"
                              "out=\n"
                              "while [ $# -gt 0 ]; do\n"
                              "    case \"$1\" in\n"
                              "    -w) out=$2; shift 2 ;;\n"
                              "    boom) echo 'fake voice: cannot say boom' >&2; exit 1 ;;\n"
                              "    *) shift ;;\n"
                              "    esac\n"
                              "done\n"
                              "exec /bin/cp \"${0%/*}/tone.wav\" \"$out\"\n";
    const auto readable = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    const auto executable = readable | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    const QByteArray festival =
        "#!/bin/sh\n"
        "# Stands in for festival --pipe: reads its commands from standard input, writes the\n"
        "# tone for each (say \"word\" \"file\") line, except for \"boom\", which it only complains\n"
        "# about as festival does, \"crash\", at which it ends with status 1, and \"slow\", which\n"
        "# it never finishes; writes the text\n"
        "# of each (format stderr \"...\") line on its error output. Notes the words of each run,\n"
        "# one run a line, in festival-runs, and its process id in festival.pid.\n"
        "here=${0%/*}/../..\n"
        "[ \"$1\" = --pipe ] || exit 64\n"
        "echo $$ >\"$here/festival.pid\"\n"
        "while IFS= read -r line; do\n"
        "    case $line in\n"
        "    '(say \"'*)\n"
        "        word=${line#(say \\\"}; word=${word%%\\\"*}\n"
        "        file=${line#*\\\" \\\"}; file=${file%\\\")}\n"
        "        printf '%s ' \"$word\" >>\"$here/festival-runs\"\n"
        "        case $word in\n"
        "        boom) echo 'fake voice: cannot say boom' >&2 ;;\n"
        "        crash) echo 'fake voice: gone' >&2; exit 1 ;;\n"
        "        slow) while :; do sleep 0.1; done ;;\n"
        "        *) /bin/cp \"$here/tone.wav\" \"$file\" ;;\n"
        "        esac ;;\n"
        "    '(format stderr \"'*)\n"
        "        text=${line#(format stderr \\\"}; printf \"${text%\\\")}\" >&2 ;;\n"
        "    esac\n"
        "done\n"
        "echo >>\"$here/festival-runs\"\n";
    const QString festivalBin = m_dir.filePath(QStringLiteral("festival/bin"));
    // Made and left empty; only its existence beside festival is provided.
    const QString htsVoice =
        m_dir.filePath(QStringLiteral("festival/share/festival/voices/english/cmu_us_slt_arctic_hts"));
    // Each step runs only when the one before succeeded. The links let sox and lame be found on a
    // PATH that is only this folder.
    m_valid = writeFile(m_dir.filePath(QStringLiteral("espeak-ng")), script, executable) && QDir().mkpath(festivalBin)
              && QDir().mkpath(htsVoice) && writeFile(festivalBin + QStringLiteral("/festival"), festival, executable)
              && writeFile(m_dir.filePath(QStringLiteral("tone.wav")), toneWav(), readable)
              && QFile::link(sox, m_dir.filePath(QStringLiteral("sox")))
              && QFile::link(lame, m_dir.filePath(QStringLiteral("lame")));
}

QString FakeVoice::festivalPath() const
{
    // festival/bin comes first so its festival is found; the temporary folder after it supplies
    // espeak-ng, sox and lame.
    return m_dir.filePath(QStringLiteral("festival/bin")) + QLatin1Char(':') + m_dir.path();
}

qint64 FakeVoice::festivalProcess() const
{
    QFile file(m_dir.filePath(QStringLiteral("festival.pid")));
    // Also 0 when the file holds no number, since toLongLong gives 0 on failure.
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong() : 0;
}

QStringList FakeVoice::festivalRuns() const
{
    QFile file(m_dir.filePath(QStringLiteral("festival-runs")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList runs;
    QTextStream in(&file);
    while (!in.atEnd())
        runs.append(in.readLine().trimmed());
    return runs;
}
