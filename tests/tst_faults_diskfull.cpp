#include "FamilyEditCycle.h"
#include "GameCopy.h"
#include "GameSettings.h"
#include "LearningRecord.h"
#include "RecordWriter.h"

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <unistd.h>

namespace {

struct Run
{
    int status = -1;
    QString err;
};

// A small file system of its own (tmpfs, 1 MiB) over a folder, filled to the last byte
// on request and emptied again: the disk of the adult who has run out of room.
class SmallDisk
{
public:
    explicit SmallDisk(QString folder)
        : m_folder(std::move(folder))
    {
        QDir().mkpath(m_folder);
        m_mounted =
            QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=1m,mode=0755", "tmpfs", m_folder})
            == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {m_folder});
    }
    bool isMounted() const { return m_mounted; }

    // Writes a hidden file until no byte more fits.
    bool fill() const
    {
        QFile filler(fillerPath());
        if (!filler.open(QIODevice::WriteOnly))
            return false;
        const QByteArray chunk(4096, 'f');
        while (filler.write(chunk) == chunk.size() && filler.flush()) {}
        return true;
    }
    bool makeRoom() const { return QFile::remove(fillerPath()); }

private:
    QString fillerPath() const { return m_folder + QStringLiteral("/.filler"); }

    QString m_folder;
    bool m_mounted = false;
};

} // namespace

// A full disk on each place the game writes besides a new family (tst_familycommands):
// an imported family, a change of a family on the Word families page, the settings and
// the learning record. Each says the disk is full, leaves nothing half made, and works
// once there is room again. Needs root, for the small file system.
class DiskFullTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void importShouldSayTheDiskIsFullAndTheRetryWork();
    void familyChangeShouldSayTheDiskIsFullAndTheRetryWork();
    void settingShouldSayTheDiskIsFullAndTheRetryWork();
    void learningRecordShouldSayItIsNotKeptAndLoseNothing();

private:
    Run run(const QString &program, const QStringList &arguments) const;
    QString data() const { return m_fixture->path(QStringLiteral("ResourceFiles")); }
    // The data folder on a small disk of its own, with the small library on it.
    std::unique_ptr<SmallDisk> dataOnSmallDisk();

    std::unique_ptr<GameCopy> m_fixture;
};

void DiskFullTest::init()
{
    if (::geteuid() != 0)
        QSKIP("making a small file system needs root");
    m_fixture = std::make_unique<GameCopy>();
    if (!m_fixture->hasVoice())
        QSKIP(GameCopy::NoVoice);
    QVERIFY(m_fixture->copyProgram());
}

Run DiskFullTest::run(const QString &program, const QStringList &arguments) const
{
    QProcess process;
    QProcessEnvironment environment = m_fixture->environment();
    environment.insert(QStringLiteral("TMPDIR"), m_fixture->appFolder());
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Run result;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.status = process.exitCode();
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

std::unique_ptr<SmallDisk> DiskFullTest::dataOnSmallDisk()
{
    auto disk = std::make_unique<SmallDisk>(data());
    if (!disk->isMounted())
        return nullptr;
    m_fixture->writeSmallLibrary();
    return disk;
}

void DiskFullTest::importShouldSayTheDiskIsFullAndTheRetryWork()
{
    const QString shared = m_fixture->path(QStringLiteral("Shared.zorbelfamily"));
    QCOMPARE(run(m_fixture->program(), {"--add-family", "Shared", "dog", "log"}).status, 0);
    QCOMPARE(run(m_fixture->program(), {"--export-family", "Shared", shared}).status, 0);
    const std::unique_ptr<SmallDisk> disk = dataOnSmallDisk();
    if (!disk)
        QSKIP("no tmpfs could be mounted here");
    QVERIFY(disk->fill());
    const QMap<QString, QByteArray> before = Fixture::snapshot(data());

    const Run full = run(m_fixture->program(), {"--import-family", shared});
    QCOMPARE(full.status, 3);
    QVERIFY2(full.err.contains(QStringLiteral("the disk is full")), qPrintable(full.err));
    QCOMPARE(Fixture::snapshot(data()), before);

    QVERIFY(disk->makeRoom());
    const Run retried = run(m_fixture->program(), {"--import-family", shared});
    QVERIFY2(retried.status == 0, qPrintable(retried.err));
    QVERIFY(QFileInfo(data() + QStringLiteral("/MP3Files/Shared/log.mp3")).size() > 0);
}

void DiskFullTest::familyChangeShouldSayTheDiskIsFullAndTheRetryWork()
{
    // The family in the round's first state; the page's next change renames it, the one
    // after records a new word.
    const std::unique_ptr<SmallDisk> disk = dataOnSmallDisk();
    if (!disk)
        QSKIP("no tmpfs could be mounted here");
    const FamilyEditCycle::State first = FamilyEditCycle::states().constFirst();
    const Run added = run(m_fixture->program(), QStringList{"--add-family", first.name} + first.words);
    QVERIFY2(added.status == 0, qPrintable(added.err));
    m_fixture->writeSaved(first.name.toUtf8() + "\r\n");
    const QString changer = QStringLiteral(ZORBEL_FAMILY_CHANGER);
    QCOMPARE(run(changer, {data(), "1"}).status, 0);
    QVERIFY(disk->fill());
    const QMap<QString, QByteArray> before = Fixture::snapshot(data());

    const Run full = run(changer, {data(), "1"});
    QCOMPARE(full.status, 3);
    QVERIFY2(full.err.contains(QStringLiteral("the disk is full")), qPrintable(full.err));
    QCOMPARE(Fixture::snapshot(data()), before);

    QVERIFY(disk->makeRoom());
    const Run retried = run(changer, {data(), "1"});
    QVERIFY2(retried.status == 0, qPrintable(retried.err));
    const FamilyEditCycle::State third = FamilyEditCycle::states().at(2);
    QCOMPARE(QDir(data() + QStringLiteral("/MP3Files/") + third.name).entryList({"*.mp3"}, QDir::Files).size(),
             third.words.size());
}

void DiskFullTest::settingShouldSayTheDiskIsFullAndTheRetryWork()
{
    const QString home = m_fixture->path(QStringLiteral("home"));
    SmallDisk disk(home);
    if (!disk.isMounted())
        QSKIP("no tmpfs could be mounted here");
    const QString file = home + QStringLiteral("/vantix-zorbel.conf");
    const GameSettings settings(file, {});
    QVERIFY(settings.set(GameSettings::TapToPlace, true));
    QVERIFY(disk.fill());
    const QMap<QString, QByteArray> before = Fixture::snapshot(home);

    QString error;
    QVERIFY(!settings.set(GameSettings::SayLetters, true, &error));
    QVERIFY2(error.contains(QStringLiteral("the disk is full")), qPrintable(error));
    QCOMPARE(Fixture::snapshot(home), before);
    QVERIFY(settings.tapToPlace() && !settings.sayLetters());

    QVERIFY(disk.makeRoom());
    QVERIFY(settings.set(GameSettings::SayLetters, true, &error));
    QVERIFY(settings.tapToPlace() && settings.sayLetters());
}

void DiskFullTest::learningRecordShouldSayItIsNotKeptAndLoseNothing()
{
    const QString folder = m_fixture->path(QStringLiteral("record"));
    SmallDisk disk(folder);
    if (!disk.isMounted())
        QSKIP("no tmpfs could be mounted here");
    const auto attempt = [](const QString &word) {
        Attempt made;
        made.word = word;
        made.list = QStringLiteral("at family");
        made.started = QDateTime::currentDateTime();
        made.seconds = 4;
        made.firstTry = made.finished = true;
        return made;
    };
    // The words played while there is room, on the record's own thread, as in the game.
    RecordWriter writer(folder);
    writer.save(attempt(QStringLiteral("cat")));
    writer.waitUntilIdle();
    QCOMPARE(writer.failedSaves(), 0);
    QVERIFY(disk.fill());

    // The game goes on (save only queues); the word is not kept, and the page says why.
    writer.save(attempt(QStringLiteral("hat")));
    writer.waitUntilIdle();
    QCOMPARE(writer.failedSaves(), 1);
    QVERIFY2(writer.notice().contains(QStringLiteral("the disk is full")), qPrintable(writer.notice()));
    QCOMPARE(QDir(folder).entryList({QStringLiteral("LearningRecord*")}, QDir::Files),
             QStringList{QString::fromLatin1(LearningRecord::FileName)});

    // With room again, the next word is kept, the page's notice goes, and nothing kept
    // before was lost.
    QVERIFY(disk.makeRoom());
    writer.save(attempt(QStringLiteral("pig")));
    writer.waitUntilIdle();
    QCOMPARE(writer.failedSaves(), 1);
    QVERIFY2(writer.notice().isEmpty(), qPrintable(writer.notice()));
    LearningRecord record(folder);
    QStringList words;
    for (const Attempt &kept : record.attempts())
        words.append(kept.word);
    QCOMPARE(words, (QStringList{"cat", "pig"}));
}

QTEST_GUILESS_MAIN(DiskFullTest)
#include "tst_faults_diskfull.moc"
