#include "FamilyWriter.h"
#include "GameCopy.h"
#include "KillHarness.h"
#include "LearningRecord.h"
#include "RecordingCheck.h"
#include "TextFile.h"

#include <QDir>
#include <QSet>
#include <QTest>

namespace {

using Outcome = KillHarness::Outcome;

const QStringList Words{QStringLiteral("dog"), QStringLiteral("log"), QStringLiteral("fog")};

// A kill moment within a run as long as one that took fullUs, or a little after it.
quint32 window(qint64 fullUs)
{
    return quint32(qMax<qint64>(fullUs, 0) * 11 / 10);
}

} // namespace

// Starts the real program on each write path it has, kills it with SIGKILL at a random
// moment and checks what is on disk: the old state or the new, never a mix; a listed
// family is complete; and the next try works. The program runs from a build-folder
// layout (everything in ResourceFiles beside it) with a fake voice.
class FaultsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void familyAddShouldBeAllOrNothingUnderKill();
    void familyRemoveShouldBeAllOrNothingUnderKill();
    void savedChoicesShouldBeOldOrNewUnderKill();
    void recordedWordsShouldBeWholeUnderKill();
    void importedFamilyShouldBeAllOrNothingUnderKill();
    void learningRecordShouldSurviveKill();

private:
    // The program run unkilled.
    Outcome run(const QStringList &arguments) const;
    QString data() const { return m_fixture->path(QStringLiteral("ResourceFiles")); }
    QStringList listed() const { return TextFile::readLines(data() + "/WordFamilies.txt").value_or(QStringList{"?"}); }
    // What a change of a family left: listed and complete; not listed and no folder; not
    // listed and its folder marked for the next change to finish; or a mix of old and new.
    enum class State { Complete, Absent, Marked, Mix };
    State familyState(const QString &name, const QStringList &words) const;
    static void report(const char *path, const KillHarness::Tally &tally, int left);

    KillHarness m_harness;
    std::unique_ptr<GameCopy> m_fixture;
};

void FaultsTest::initTestCase()
{
    qInfo("seed %u, %d kills per path", KillHarness::seed(), KillHarness::killsPerPath());
}

void FaultsTest::init()
{
    m_fixture = std::make_unique<GameCopy>();
    if (!m_fixture->hasVoice())
        QSKIP(GameCopy::NoVoice);
    QVERIFY(m_fixture->copyProgram());
    QProcessEnvironment environment = m_fixture->environment();
    // The word player's window, offscreen and silent.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    m_harness.setEnvironment(environment);
}

Outcome FaultsTest::run(const QStringList &arguments) const
{
    return m_harness.run(m_fixture->program(), arguments, -1);
}

FaultsTest::State FaultsTest::familyState(const QString &name, const QStringList &words) const
{
    const QString folder = data() + QStringLiteral("/MP3Files/") + name;
    if (listed().contains(name)) {
        // Listed means complete: every word's recording, each one playable.
        QStringList expected;
        for (const QString &word : words)
            expected.append(word + QStringLiteral(".mp3"));
        expected.sort();
        const QStringList found = QDir(folder).entryList({QStringLiteral("*.mp3")}, QDir::Files, QDir::Name);
        bool playable = true;
        for (const QString &file : found)
            playable = playable && RecordingCheck::problem(folder + QLatin1Char('/') + file).isEmpty();
        if (found == expected && playable)
            return State::Complete;
        qWarning() << "listed" << name << "holds" << found << (playable ? "" : "with a broken recording");
        return State::Mix;
    }
    // Not listed: no folder under the name, or one marked for the next change to finish.
    if (!QFileInfo(folder).isDir())
        return State::Absent;
    if (QFileInfo::exists(folder + QStringLiteral("/.pending")))
        return State::Marked;
    qWarning() << "unlisted" << name << "left an unmarked folder";
    return State::Mix;
}

void FaultsTest::report(const char *path, const KillHarness::Tally &tally, int left)
{
    qInfo("%s: %d kills, %d runs finished before their kill, %d left a marked folder for the next change", path,
          tally.kills, tally.finished, left);
}

void FaultsTest::familyAddShouldBeAllOrNothingUnderKill()
{
    const QStringList base = listed();
    const qint64 fullUs = m_harness.timedRun(m_fixture->program(), QStringList{"--add-family", "Kill 0"} + Words);
    QVERIFY(fullUs > 0);

    int name = 1;
    int left = 0;
    QStringList added{QStringLiteral("Kill 0")};
    const auto family = [&name] { return QStringLiteral("Kill %1").arg(name); };
    const KillHarness::Tally tally = m_harness.killRepeatedly(
        m_fixture->program(),
        [&] {
            return QStringList{"--add-family", family()} + Words;
        },
        window(fullUs),
        [&](const Outcome &) {
            const State state = familyState(family(), Words);
            QVERIFY(state != State::Mix);
            left += state == State::Marked;
            if (state == State::Complete) {
                added.append(family());
                ++name;
            }
            // The families there before are untouched, in their order.
            QCOMPARE(listed(), base + added);
        });
    QVERIFY(!QTest::currentTestFailed());
    // The last one, killed or not, goes in at the next try.
    if (!listed().contains(family())) {
        const Outcome retry = run(QStringList{"--add-family", family()} + Words);
        QVERIFY2(retry.status == 0, qPrintable(retry.err));
    }
    QCOMPARE(familyState(family(), Words), State::Complete);
    report("family add", tally, left);
}

void FaultsTest::familyRemoveShouldBeAllOrNothingUnderKill()
{
    QFile real(QStringLiteral(ZORBEL_SOURCE_DIR "/ResourceFiles/MP3Files/KDolch/all.mp3"));
    QVERIFY(real.open(QIODevice::ReadOnly));
    const QByteArray playable = real.readAll();
    const QStringList base = listed();

    // Each family to remove is made here, whole, and chosen in the saved choices. Its
    // commit is the next change after a kill, which finishes what the kill left.
    const auto make = [&](const QString &family) {
        FamilyStaging staging(m_fixture->locations());
        for (const QString &word : Words) {
            QFile file(staging.folder() + QLatin1Char('/') + word + QStringLiteral(".mp3"));
            if (!file.open(QIODevice::WriteOnly) || file.write(playable) != playable.size())
                return false;
        }
        if (!staging.commit(family).ok() || !m_fixture->saved().isEmpty())
            return false;
        m_fixture->writeSaved(family.toUtf8() + "\r\n");
        return true;
    };

    // How long one removal takes, unkilled.
    QVERIFY(make(QStringLiteral("Gone 0")));
    const qint64 fullUs = m_harness.timedRun(m_fixture->program(), {"--remove-family", "Gone 0"});
    QVERIFY(fullUs > 0);

    int left = 0;
    int name = 1;
    QString family = QStringLiteral("Gone 1");
    QVERIFY(make(family));
    const KillHarness::Tally tally = m_harness.killRepeatedly(
        m_fixture->program(),
        [&] {
            return QStringList{"--remove-family", family};
        },
        window(fullUs),
        [&](const Outcome &) {
            const State state = familyState(family, Words);
            QVERIFY(state != State::Mix);
            left += state == State::Marked;
            // Removed whole: no saved choice of it stays.
            if (state == State::Absent)
                QCOMPARE(m_fixture->saved(), QByteArray());
            if (state == State::Complete)
                return; // the next try removes the same family
            QCOMPARE(listed(), base);
            // The next change (here: adding the next family) finishes what the kill left.
            family = QStringLiteral("Gone %1").arg(++name);
            QVERIFY(make(family));
            QVERIFY(!QFileInfo::exists(data() + QStringLiteral("/MP3Files/Gone %1").arg(name - 1)));
        });
    QVERIFY(!QTest::currentTestFailed());
    const Outcome last = run({"--remove-family", family});
    QVERIFY2(last.status == 0, qPrintable(last.err));
    QCOMPARE(listed(), base);
    report("family remove", tally, left);
}

void FaultsTest::savedChoicesShouldBeOldOrNewUnderKill()
{
    const QSet<QByteArray> savedStates{QByteArray(), QByteArray("at family\r\nig family\r\n")};
    // The saver loads, then saves as fast as it can: kill it within its first 50 ms.
    const KillHarness::Tally tally = m_harness.killRepeatedly(
        QStringLiteral(ZORBEL_CHOICES_SAVER), [&] { return QStringList{data()}; }, 50000u,
        [&](const Outcome &) {
            const QByteArray saved = m_fixture->saved();
            QVERIFY2(savedStates.contains(saved), saved.constData());
            const QByteArray dolch = m_fixture->dolch();
            const QStringList lines = TextFile::splitLines(QString::fromLatin1(dolch));
            QVERIFY2(dolch.endsWith("\r\n") && lines.size() == 5, dolch.constData());
            for (const QString &line : lines)
                QVERIFY2(line == QLatin1String("ON") || line == QLatin1String("OFF"), dolch.constData());
        });
    qInfo("saved choices: %d kills", tally.kills);
}

void FaultsTest::recordedWordsShouldBeWholeUnderKill()
{
    // Every word is the same tone, so every whole recording is as long as the first one
    // made unkilled.
    const QString reference = m_fixture->path(QStringLiteral("reference"));
    const qint64 fullUs = m_harness.timedRun(m_fixture->program(), QStringList{"--record-words", reference} + Words);
    QVERIFY(fullUs > 0);
    const qint64 whole = QFileInfo(reference + QStringLiteral("/dog.mp3")).size();
    QVERIFY(whole > 0);

    const QString out = m_fixture->path(QStringLiteral("words"));
    const auto checkWhole = [&] {
        for (const QString &file : QDir(out).entryList({QStringLiteral("*.mp3")}, QDir::Files)) {
            const QString path = out + QLatin1Char('/') + file;
            QVERIFY2(QFileInfo(path).size() == whole && RecordingCheck::problem(path).isEmpty(),
                     qPrintable(QStringLiteral("%1: %2 bytes of %3").arg(file).arg(QFileInfo(path).size()).arg(whole)));
        }
    };
    const KillHarness::Tally tally = m_harness.killRepeatedly(
        m_fixture->program(),
        [&] {
            QDir(out).removeRecursively();
            return QStringList{"--record-words", out} + Words;
        },
        window(fullUs), [&](const Outcome &) { checkWhole(); });
    QVERIFY(!QTest::currentTestFailed());
    // The next try makes every word.
    const Outcome last = run(QStringList{"--record-words", out} + Words);
    QVERIFY2(last.status == 0, qPrintable(last.err));
    QCOMPARE(QDir(out).entryList({QStringLiteral("*.mp3")}, QDir::Files).size(), Words.size());
    checkWhole();
    qInfo("recordings: %d kills, %d runs finished before their kill", tally.kills, tally.finished);
}

void FaultsTest::importedFamilyShouldBeAllOrNothingUnderKill()
{
    const QStringList base = listed();
    const QStringList baseFolders =
        QDir(data() + QStringLiteral("/MP3Files")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    const QString shared = m_fixture->path(QStringLiteral("Shared.zorbelfamily"));
    QCOMPARE(run(QStringList{"--add-family", "Shared"} + Words).status, 0);
    QCOMPARE(run({"--export-family", "Shared", shared}).status, 0);
    QCOMPARE(run({"--remove-family", "Shared"}).status, 0);
    QCOMPARE(listed(), base);

    const qint64 fullUs = m_harness.timedRun(m_fixture->program(), {"--import-family", shared});
    QVERIFY(fullUs > 0);

    // Every family listed is whole, and goes again for the next round; every folder not
    // listed is marked for the next change to finish.
    int left = 0;
    const auto checkAndClear = [&] {
        for (const QString &name : listed()) {
            if (base.contains(name))
                continue;
            QCOMPARE(familyState(name, Words), State::Complete);
            const Outcome removed = run({"--remove-family", name});
            QVERIFY2(removed.status == 0, qPrintable(removed.err));
        }
        for (const QString &folder :
             QDir(data() + QStringLiteral("/MP3Files")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (baseFolders.contains(folder))
                continue;
            const State state = familyState(folder, Words);
            QVERIFY2(state == State::Marked || state == State::Absent, qPrintable(folder));
            left += state == State::Marked;
        }
        QCOMPARE(listed(), base);
    };
    checkAndClear();
    QVERIFY(!QTest::currentTestFailed());
    const KillHarness::Tally tally = m_harness.killRepeatedly(
        m_fixture->program(),
        [&] {
            return QStringList{"--import-family", shared};
        },
        window(fullUs), [&](const Outcome &) { checkAndClear(); });
    QVERIFY(!QTest::currentTestFailed());
    // The next try adds the family whole.
    const Outcome last = run({"--import-family", shared});
    QVERIFY2(last.status == 0, qPrintable(last.err));
    QStringList added = listed();
    for (const QString &name : base)
        added.removeOne(name);
    QCOMPARE(added.size(), 1);
    QCOMPARE(familyState(added.constFirst(), Words), State::Complete);
    report("family import", tally, left);
}

void FaultsTest::learningRecordShouldSurviveKill()
{
    m_fixture->writeSaved("at family\r\n");
    qsizetype kept = 0;
    // Once started, the player spells one word after another as fast as it can: killed
    // within the next second, amid a word or while one is written.
    const KillHarness::Tally tally = m_harness.killRepeatedly(
        QStringLiteral(ZORBEL_WORD_PLAYER), [&] { return QStringList{data()}; }, 1000000u,
        [&](const Outcome &outcome) {
            QVERIFY2(outcome.killed,
                     qPrintable(QStringLiteral("ended by itself with %1: %2").arg(outcome.status).arg(outcome.err)));
            LearningRecord record(data());
            QVERIFY(record.open());
            // Not taken for damaged and moved aside: every word kept before is still there.
            QVERIFY2(record.notice().isEmpty(), qPrintable(record.notice()));
            const QList<Attempt> attempts = record.attempts();
            QVERIFY2(attempts.size() >= kept, qPrintable(QStringLiteral("%1 after %2").arg(attempts.size()).arg(kept)));
            for (const Attempt &attempt : attempts)
                QVERIFY2(attempt.finished
                             && (attempt.word == QLatin1String("cat") || attempt.word == QLatin1String("hat")),
                         qPrintable(attempt.word));
            kept = attempts.size();
        },
        true);
    QVERIFY(!QTest::currentTestFailed());
    // Words were kept across the kills, and no record was moved aside as damaged.
    QVERIFY(kept > 0);
    QVERIFY(QDir(data()).entryList({QStringLiteral("LearningRecord*")}, QDir::Files).size() <= 2);
    qInfo("learning record: %d kills, %lld words kept", tally.kills, qint64(kept));
}

QTEST_GUILESS_MAIN(FaultsTest)
#include "tst_faults.moc"
