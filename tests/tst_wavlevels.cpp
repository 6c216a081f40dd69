#include "WavLevels.h"

#include <QBuffer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <optional>

// The levels the recorder reads from a trimmed word against what "sox FILE -n stats"
// prints for the same file: a level that differs in its second decimal changes the gain,
// and so the bytes of every recording made since. Then WAV files that lie about
// themselves, which must give an error and never a crash.
namespace {

void appendLe(QByteArray &bytes, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.append(char(value >> (8 * i)));
}

QByteArray chunk(const char *id, const QByteArray &body, qint64 claimedSize = -1)
{
    QByteArray bytes(id, 4);
    appendLe(bytes, quint32(claimedSize < 0 ? body.size() : claimedSize), 4);
    bytes += body;
    if (body.size() % 2)
        bytes += '\0';
    return bytes;
}

QByteArray format(int tag, int channels, int bits, int blockAlign = -1)
{
    QByteArray body;
    appendLe(body, quint32(tag), 2);
    appendLe(body, quint32(channels), 2);
    appendLe(body, 22050, 4);
    appendLe(body, quint32(22050 * channels * bits / 8), 4);
    appendLe(body, quint32(blockAlign < 0 ? channels * bits / 8 : blockAlign), 2);
    appendLe(body, quint32(bits), 2);
    return chunk("fmt ", body);
}

QByteArray riff(const QByteArray &chunks)
{
    QByteArray bytes("RIFF");
    appendLe(bytes, quint32(4 + chunks.size()), 4);
    return bytes + "WAVE" + chunks;
}

QByteArray samples16(const QList<int> &values)
{
    QByteArray bytes;
    for (int value : values)
        appendLe(bytes, quint32(quint16(qint16(value))), 2);
    return bytes;
}

// A mono 16-bit file of the given samples.
QByteArray wav16(const QList<int> &values)
{
    return riff(format(1, 1, 16) + chunk("data", samples16(values)));
}

// sox's own figure for a level, as it prints it ("-3.06", "-inf").
QString soxLevel(const QString &report, const QString &label)
{
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        if (line.startsWith(label))
            return line.mid(label.size()).simplified().section(QLatin1Char(' '), 0, 0);
    }
    return {};
}

// As sox prints it: the C library's printf, which rounds an exact halfway case to even
// (Qt's own formatting rounds it up).
QString printed(double db)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", db);
    return QString::fromLatin1(text);
}

} // namespace

class WavLevelsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        std::setlocale(LC_NUMERIC, "C");
        m_sox = QStandardPaths::findExecutable(QStringLiteral("sox"));
    }

    void levelsShouldBeWhatSoxStatsPrints_data();
    void levelsShouldBeWhatSoxStatsPrints();
    void wavThatLiesShouldGiveAnErrorAndNoLevels_data();
    void wavThatLiesShouldGiveAnErrorAndNoLevels();
    void missingFileShouldSayWhy();
    void levelAsPrintedShouldRoundAsPrintfDoes();

private:
    // Runs a program with LC_ALL=C, so that sox prints its numbers with a dot; what it
    // said on its error output, or nothing when it failed.
    static std::optional<QString> run(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        const bool ok =
            process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
        const QString said = QString::fromLocal8Bit(process.readAllStandardError());
        if (!ok)
            qWarning("%s failed: %s", qPrintable(program), qPrintable(said));
        return ok ? std::optional<QString>(said) : std::nullopt;
    }

    QTemporaryDir m_dir;
    QString m_sox;
};

using Commands = QList<QStringList>;

void WavLevelsTest::levelsShouldBeWhatSoxStatsPrints_data()
{
    // Either the bytes of the file, or the programs that make it, each with its
    // arguments: "OUT" is the file measured, "STEP1" and "STEP2" files on the way.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Commands>("made");

    const auto sox = [](const QString &arguments) { return QStringList{"sox", "-R"} + arguments.split(' '); };
    const auto synth = [&](const QString &settings) { return Commands{sox("-n " + settings)}; };
    QTest::newRow("sine-16-bit") << QByteArray() << synth("-r 22050 -b 16 -c 1 OUT synth 0.5 sine 440 vol 0.5");
    QTest::newRow("pink-noise-16-bit") << QByteArray() << synth("-r 22050 -b 16 -c 1 OUT synth 0.4 pinknoise");
    QTest::newRow("quiet-sine-16-bit") << QByteArray() << synth("-r 22050 -b 16 -c 1 OUT synth 0.3 sine 200 vol 0.001");
    QTest::newRow("stereo-8-bit") << QByteArray() << synth("-r 8000 -b 8 -c 2 OUT synth 0.1 sine 300 sine 500");
    QTest::newRow("24-bit") << QByteArray() << synth("-r 22050 -b 24 -c 1 OUT synth 0.2 sine 1000 vol 0.9");
    QTest::newRow("32-bit") << QByteArray() << synth("-r 22050 -b 32 -e signed-integer -c 1 OUT synth 0.2 sine 90");
    // sox writes more than two channels as WAVE_FORMAT_EXTENSIBLE.
    QTest::newRow("three-channels-extensible")
        << QByteArray() << synth("-r 22050 -b 16 -c 3 OUT synth 0.2 sine 300 sine 400 pinknoise");
    // A real voice, raw and then cleaned and trimmed as the recorder does it.
    const QStringList speak{"espeak-ng", "-v", "en-us", "-s", "131", "-w", "STEP1", "because"};
    QTest::newRow("speech") << QByteArray()
                            << Commands{{"espeak-ng", "-v", "en-us", "-s", "131", "-w", "OUT", "because"}};
    QTest::newRow("speech-cleaned-and-trimmed")
        << QByteArray()
        << Commands{speak,
                    sox("STEP1 -b 16 STEP2 gain -6 highpass 70 norm -3 silence 1 0.005 -50d reverse silence 1 "
                        "0.005 -50d reverse"),
                    sox("STEP2 OUT fade q 0.005 -0 0.03 pad 0.03 0.08 rate -v 22050")};

    QList<int> clipped;
    for (int i = 0; i < 200; ++i)
        clipped << (i % 2 ? 32767 : -32768);
    QTest::newRow("clipping-at-full-scale") << wav16(clipped) << Commands();
    QTest::newRow("silence") << wav16(QList<int>(1000, 0)) << Commands();
    QTest::newRow("one-sample") << wav16({1000}) << Commands();
    QTest::newRow("one-sample-at-the-negative-limit") << wav16({-32768}) << Commands();
    QList<int> ramp;
    for (int i = 0; i < 3000; ++i)
        ramp << (i * 37 % 65536 - 32768);
    // The data chunk claims more than the file holds: the sound that is there counts.
    QTest::newRow("data-longer-than-the-file")
        << riff(format(1, 1, 16) + chunk("data", samples16(ramp), 100000)) << Commands();
    // An odd-sized chunk before the data is padded to an even length.
    QTest::newRow("odd-chunk-before-the-data")
        << riff(format(1, 1, 16) + chunk("LIST", "abc") + chunk("data", samples16(ramp))) << Commands();
    QTest::newRow("half-a-sample-at-the-end")
        << riff(format(1, 1, 16) + chunk("data", samples16(ramp) + "\x01")) << Commands();
}

void WavLevelsTest::levelsShouldBeWhatSoxStatsPrints()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Commands, made);
    if (m_sox.isEmpty())
        QSKIP("sox is needed (tools/install-deps.sh installs it)");
    const QString name = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()));
    const QString file = name + QStringLiteral(".wav");
    QFile::remove(file);
    for (QStringList command : std::as_const(made)) {
        const QString program = QStandardPaths::findExecutable(command.takeFirst());
        if (program.isEmpty())
            QSKIP("espeak-ng is needed (tools/install-deps.sh installs it)");
        command.replaceInStrings(QRegularExpression(QStringLiteral("^OUT$")), file);
        command.replaceInStrings(QRegularExpression(QStringLiteral("^(STEP\\d)$")), name + QStringLiteral("-\\1.wav"));
        QVERIFY2(run(program, command).has_value(), qPrintable(command.join(' ')));
    }
    if (made.isEmpty()) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(bytes), bytes.size());
    }

    QString error;
    const std::optional<WavLevels> levels = WavLevels::readFile(file, &error);
    QVERIFY2(levels, qPrintable(error));
    const std::optional<QString> report = run(m_sox, {file, QStringLiteral("-n"), QStringLiteral("stats")});
    QVERIFY(report);
    QCOMPARE(printed(levels->peakDb), soxLevel(*report, QStringLiteral("Pk lev dB")));
    QCOMPARE(printed(levels->rmsDb), soxLevel(*report, QStringLiteral("RMS lev dB")));
}

void WavLevelsTest::wavThatLiesShouldGiveAnErrorAndNoLevels_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("says");
    const QByteArray sound = samples16({1, 2, 3, 4});
    QTest::newRow("empty") << QByteArray() << "not a WAV file";
    QTest::newRow("cut-inside-the-header") << QByteArray("RIFF\x10\0\0\0WA", 10) << "not a WAV file";
    QTest::newRow("riff-but-not-wave") << QByteArray("RIFF\x04\0\0\0AVI ", 12) << "not a WAV file";
    QTest::newRow("no-format") << riff(chunk("data", sound)) << "before its format";
    QTest::newRow("no-data") << riff(format(1, 1, 16)) << "no sound";
    QTest::newRow("empty-data") << riff(format(1, 1, 16) + chunk("data", {})) << "no sound";
    QTest::newRow("less-than-one-frame") << riff(format(1, 2, 16) + chunk("data", "ab")) << "no sound";
    QTest::newRow("zero-channels") << riff(format(1, 0, 16) + chunk("data", sound)) << "0 channels";
    QTest::newRow("thousands-of-channels") << riff(format(1, 5000, 16) + chunk("data", sound)) << "5000 channels";
    QTest::newRow("float-samples") << riff(format(3, 1, 32) + chunk("data", sound)) << "not integer PCM";
    QTest::newRow("12-bit-samples") << riff(format(1, 1, 12) + chunk("data", sound)) << "12-bit";
    QTest::newRow("frame-size-lies") << riff(format(1, 1, 16, 7) + chunk("data", sound)) << "frames of 7 bytes";
    QTest::newRow("format-too-short") << riff(chunk("fmt ", "\x01\0\x01\0") + chunk("data", sound)) << "too short";
    QTest::newRow("format-cut-short") << riff(chunk("fmt ", "\x01\0\x01\0", 16)) << "cut short";
    // A chunk before the data that claims almost 4 GiB: skipping it reaches the end.
    QTest::newRow("chunk-past-the-end") << riff(format(1, 1, 16) + chunk("junk", "xy", 0xfffffff0)
                                                + chunk("data", sound))
                                        << "no sound";
}

void WavLevelsTest::wavThatLiesShouldGiveAnErrorAndNoLevels()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, says);
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QString error;
    QVERIFY(!WavLevels::read(buffer, &error));
    QVERIFY2(error.contains(says), qPrintable(error));
}

void WavLevelsTest::missingFileShouldSayWhy()
{
    QString error;
    QVERIFY(!WavLevels::readFile(m_dir.filePath(QStringLiteral("none.wav")), &error));
    QVERIFY(!error.isEmpty());
}

// The gain is worked out from the levels as sox prints them, so the rounding must be
// printf's, halfway cases included, whatever the locale.
void WavLevelsTest::levelAsPrintedShouldRoundAsPrintfDoes()
{
    for (double db : {0.125, -0.125, -3.005, -20.015, -0.001, -0.004999, -99.995, 0.0}) {
        QCOMPARE(WavLevels::asPrinted(db), printed(db).toDouble());
    }
    QRandomGenerator random(20261213);
    for (int i = 0; i < 20000; ++i) {
        const double db = -100 * random.generateDouble();
        QCOMPARE(WavLevels::asPrinted(db), printed(db).toDouble());
    }
    QVERIFY(std::isinf(WavLevels::asPrinted(-INFINITY)));
}

QTEST_GUILESS_MAIN(WavLevelsTest)
#include "tst_wavlevels.moc"
