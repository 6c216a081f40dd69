// Checks the data folder that ships with the game (ResourceFiles/ in the source tree):
// that the family list and the folders agree, that every recording is a word the tiles
// can spell and decodes through the same SDL2_mixer the game plays with, and that a
// fresh install starts with choices that let Play Game work at once.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace {

const QString resourceFolder = QStringLiteral(ZORBEL_SOURCE_DIR "/ResourceFiles");
const QString mp3Folder = resourceFolder + QStringLiteral("/MP3Files");
const QStringList dolchFolders = {
    QStringLiteral("PREKDolch"),   QStringLiteral("KDolch"),      QStringLiteral("GRADE1Dolch"),
    QStringLiteral("GRADE2Dolch"), QStringLiteral("GRADE3Dolch"),
};

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Splits a file into its CR LF lines; false when a line is not ended by CR LF or holds
// a lone CR or LF, since the game's reader would then see other lines.
bool splitCrLfLines(const QByteArray &bytes, QStringList *lines)
{
    lines->clear();
    if (bytes.isEmpty())
        return true;
    if (!bytes.endsWith("\r\n"))
        return false;
    // The text ends in LF, so splitting at LF leaves one empty piece after the last line.
    QList<QByteArray> parts = bytes.split('\n');
    parts.removeLast();
    for (const QByteArray &part : std::as_const(parts)) {
        if (!part.endsWith('\r') || part.chopped(1).contains('\r'))
            return false;
        lines->append(QString::fromLatin1(part.chopped(1)));
    }
    return true;
}

QStringList familyNames()
{
    QStringList lines;
    splitCrLfLines(readBytes(resourceFolder + QStringLiteral("/WordFamilies.txt")), &lines);
    return lines;
}

QStringList recordingsIn(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.mp3")}, QDir::Files, QDir::Name);
}

// What SDL2_mixer made of one file: length in seconds and levels in dB below full scale.
struct Decoded
{
    bool ok = false;
    QString error;
    double seconds = 0;
    double rmsDb = -200;
    double peakDb = -200;
};

Decoded decode(const QString &path)
{
    Decoded result;
    Mix_Chunk *chunk = Mix_LoadWAV(QFile::encodeName(path).constData());
    if (!chunk) {
        result.error = QString::fromUtf8(Mix_GetError());
        return result;
    }
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // The mixer was opened for signed 16-bit samples, so the chunk holds those.
    const auto *samples = reinterpret_cast<const Sint16 *>(chunk->abuf);
    const qsizetype count = chunk->alen / qsizetype(sizeof(Sint16));
    double sumSquares = 0;
    int peak = 0;
    for (qsizetype i = 0; i < count; ++i) {
        sumSquares += double(samples[i]) * samples[i];
        peak = std::max(peak, std::abs(int(samples[i])));
    }
    Mix_FreeChunk(chunk);
    result.ok = true;
    result.seconds = double(count) / channels / frequency;
    if (count > 0 && sumSquares > 0)
        result.rmsDb = 20 * std::log10(std::sqrt(sumSquares / count) / 32768.0);
    if (peak > 0)
        result.peakDb = 20 * std::log10(peak / 32768.0);
    return result;
}

} // namespace

class ShippedDataTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QDir(mp3Folder).exists(), qPrintable(mp3Folder));
        // Never a real sound card: the dummy driver accepts any format and plays nothing.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        QVERIFY2(SDL_Init(SDL_INIT_AUDIO) == 0, SDL_GetError());
        Mix_Init(MIX_INIT_MP3);
        QVERIFY2(Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 1024) == 0, Mix_GetError());
        int frequency = 0;
        int channels = 0;
        Uint16 format = 0;
        QVERIFY(Mix_QuerySpec(&frequency, &format, &channels) != 0);
        QCOMPARE(format, Uint16(AUDIO_S16SYS));
    }

    void cleanupTestCase()
    {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }

    void freshInstallShouldStartWithPreKAndTwoFamilies()
    {
        QCOMPARE(readBytes(resourceFolder + QStringLiteral("/DolchLists.txt")),
                 QByteArray("ON\r\nOFF\r\nOFF\r\nOFF\r\nOFF\r\n"));

        QStringList saved;
        QVERIFY2(splitCrLfLines(readBytes(resourceFolder + QStringLiteral("/SavedData.txt")), &saved),
                 "SavedData.txt has a line not ended by CR LF");
        QCOMPARE(saved.size(), 2);
        QVERIFY2(saved.at(0) != saved.at(1), "the same family is saved twice");
        const QStringList families = familyNames();
        for (const QString &name : std::as_const(saved))
            QVERIFY2(families.contains(name), qPrintable(name + " is saved but not in WordFamilies.txt"));
    }

    void familyListShouldNameExactlyTheFamilyFolders()
    {
        QStringList families;
        QVERIFY2(splitCrLfLines(readBytes(resourceFolder + QStringLiteral("/WordFamilies.txt")), &families),
                 "WordFamilies.txt has a line not ended by CR LF");
        QVERIFY2(families.size() >= 24, qPrintable(QString::number(families.size()) + " families"));
        QCOMPARE(QSet<QString>(families.cbegin(), families.cend()).size(), families.size());

        // Short enough for the list box, and nothing a file name on any system cannot hold.
        static const QRegularExpression plainName(QStringLiteral("^[ -~]{1,16}$"));
        static const QRegularExpression badCharacter(QStringLiteral("[/\\\\:*?\"<>|]"));
        for (const QString &name : std::as_const(families)) {
            QVERIFY2(plainName.match(name).hasMatch() && !badCharacter.match(name).hasMatch() && name.trimmed() == name,
                     qPrintable(QStringLiteral("family name \"%1\"").arg(name)));
            QVERIFY2(QDir(mp3Folder + u'/' + name).exists(), qPrintable(name + " has no folder"));
            const qsizetype words = recordingsIn(mp3Folder + u'/' + name).size();
            QVERIFY2(words >= 6 && words <= 12,
                     qPrintable(QStringLiteral("%1 holds %2 recordings").arg(name).arg(words)));
        }

        const QStringList folders = QDir(mp3Folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString &folder : folders) {
            QVERIFY2(dolchFolders.contains(folder) || families.contains(folder),
                     qPrintable(folder + " is neither a Dolch list nor in WordFamilies.txt"));
        }
    }

    void dolchFolderShouldHoldItsListWithoutDont_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("sampleWord");
        QTest::newRow("pre-primer") << QStringLiteral("PREKDolch") << 40 << QStringLiteral("i");
        QTest::newRow("primer") << QStringLiteral("KDolch") << 52 << QStringLiteral("please");
        QTest::newRow("first-grade") << QStringLiteral("GRADE1Dolch") << 41 << QStringLiteral("thank");
        QTest::newRow("second-grade-without-dont") << QStringLiteral("GRADE2Dolch") << 45 << QStringLiteral("because");
        QTest::newRow("third-grade") << QStringLiteral("GRADE3Dolch") << 41 << QStringLiteral("together");
    }
    void dolchFolderShouldHoldItsListWithoutDont()
    {
        QFETCH(QString, folder);
        QFETCH(int, count);
        QFETCH(QString, sampleWord);
        const QStringList recordings = recordingsIn(mp3Folder + u'/' + folder);
        QCOMPARE(recordings.size(), count);
        QVERIFY2(recordings.contains(sampleWord + QStringLiteral(".mp3")), qPrintable(sampleWord));
    }

    void everyRecordingShouldBeASpellableWordWithOneSound()
    {
        static const QRegularExpression spellable(QStringLiteral("^[a-z]{1,8}\\.mp3$"));
        QHash<QString, QByteArray> bytesByName;
        int recordings = 0;
        QDirIterator it(mp3Folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = QDir(mp3Folder).relativeFilePath(path);
            // Recordings lie directly in a list's folder; anything deeper is never listed.
            QVERIFY2(relative.count(u'/') == 1, qPrintable(relative + " is not in a list folder"));
            QVERIFY2(spellable.match(it.fileName()).hasMatch(),
                     qPrintable(relative + " is not 1 to 8 letters a-z with .mp3"));
            // The game finds a recording by file name anywhere in the tree, so every copy
            // of a word has to be the same recording.
            const QByteArray bytes = readBytes(path);
            QVERIFY2(!bytes.isEmpty(), qPrintable(relative + " is empty"));
            const auto known = bytesByName.constFind(it.fileName());
            if (known != bytesByName.cend())
                QVERIFY2(*known == bytes, qPrintable(relative + " differs from another " + it.fileName()));
            else
                bytesByName.insert(it.fileName(), bytes);
            ++recordings;
        }
        QVERIFY2(recordings >= 219 + 24 * 6, qPrintable(QString::number(recordings) + " recordings"));
    }

    void everyRecordingShouldDecodeToAShortWordAtTheCommonLevel()
    {
        int decoded = 0;
        QDirIterator it(mp3Folder, {QStringLiteral("*.mp3")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = QDir(mp3Folder).relativeFilePath(path);
            const Decoded sound = decode(path);
            QVERIFY2(sound.ok, qPrintable(relative + ": " + sound.error));
            QVERIFY2(sound.seconds > 0.1 && sound.seconds <= 3.0,
                     qPrintable(QStringLiteral("%1 lasts %2 s").arg(relative).arg(sound.seconds)));
            // Every word is brought to the same average level when generated, so a quiet
            // or loud one (or a silent one) means a recording went wrong.
            QVERIFY2(sound.rmsDb > -26 && sound.rmsDb < -15,
                     qPrintable(QStringLiteral("%1 has an RMS level of %2 dB").arg(relative).arg(sound.rmsDb)));
            QVERIFY2(sound.peakDb < -0.1,
                     qPrintable(QStringLiteral("%1 peaks at %2 dB").arg(relative).arg(sound.peakDb)));
            ++decoded;
        }
        QVERIFY(decoded > 0);
    }

    void soundEffectShouldDecodeWithItsLength_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<double>("minSeconds");
        QTest::addColumn<double>("maxSeconds");
        QTest::newRow("correct-chime") << QStringLiteral("correct.mp3") << 0.1 << 0.5;
        QTest::newRow("applause") << QStringLiteral("applause.mp3") << 1.5 << 2.5;
    }
    void soundEffectShouldDecodeWithItsLength()
    {
        QFETCH(QString, file);
        QFETCH(double, minSeconds);
        QFETCH(double, maxSeconds);
        const Decoded sound = decode(resourceFolder + u'/' + file);
        QVERIFY2(sound.ok, qPrintable(sound.error));
        QVERIFY2(sound.seconds >= minSeconds && sound.seconds < maxSeconds,
                 qPrintable(QStringLiteral("%1 s").arg(sound.seconds)));
        QVERIFY2(sound.peakDb > -12, qPrintable(QStringLiteral("peak %1 dB").arg(sound.peakDb)));
    }

    // The letter names ship beside the word folders, never inside them: a letter is no
    // word of the pool.
    void theTwentySixLetterNamesShouldDecodeAsShortSoundsAtTheWordsLevel()
    {
        const QString letters = resourceFolder + QStringLiteral("/Letters");
        QStringList expected;
        for (char letter = 'a'; letter <= 'z'; ++letter)
            expected.append(QLatin1Char(letter) + QStringLiteral(".mp3"));
        QCOMPARE(QDir(letters).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name), expected);
        QVERIFY(!QDir(mp3Folder).exists(QStringLiteral("Letters")));
        QHash<QByteArray, QString> seen;
        for (const QString &file : std::as_const(expected)) {
            const QString path = letters + u'/' + file;
            const Decoded sound = decode(path);
            QVERIFY2(sound.ok, qPrintable(file + ": " + sound.error));
            QVERIFY2(sound.seconds > 0.1 && sound.seconds <= 2.0,
                     qPrintable(QStringLiteral("%1 lasts %2 s").arg(file).arg(sound.seconds)));
            QVERIFY2(sound.rmsDb > -26 && sound.rmsDb < -15,
                     qPrintable(QStringLiteral("%1 has an RMS level of %2 dB").arg(file).arg(sound.rmsDb)));
            // Twenty-six different names: one letter copied over another would repeat.
            const QByteArray bytes = readBytes(path);
            QVERIFY2(!seen.contains(bytes), qPrintable(file + " is the same as " + seen.value(bytes)));
            seen.insert(bytes, file);
        }
    }

    void shippedFolderShouldStayUnderSixMegabytes()
    {
        qint64 total = 0;
        QDirIterator it(resourceFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            total += it.fileInfo().size();
        }
        QVERIFY2(total < 6 * 1000 * 1000, qPrintable(QString::number(total) + " bytes"));
    }
};

QTEST_APPLESS_MAIN(ShippedDataTest)
#include "tst_shippeddata.moc"
