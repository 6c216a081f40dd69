#include "DataPaths.h"
#include "FamilyEditCycle.h"
#include "FamilyEditor.h"
#include "GameCopy.h"
#include "GameSettings.h"
#include "KillHarness.h"
#include "RecordingCheck.h"
#include "TextFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

namespace {

using Outcome = KillHarness::Outcome;

} // namespace

// The write paths of the Grown-ups window, killed at random moments as the other write
// paths are (tst_faults): the Settings page's settings file, and a change of one of the
// adult's families on the Word families page (renamed, words added and removed, a word
// recorded again, "Say it as" kept), which puts a new folder in the old one's place.
class EditFaultsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void settingsShouldBeOldOrNewUnderKill();
    void changedFamilyShouldBeOldOrNewUnderKill_data();
    void changedFamilyShouldBeOldOrNewUnderKill();

private:
    QString data() const { return m_fixture->path(QStringLiteral("ResourceFiles")); }
    // The family of the round as it is now: which state, or -1 for none (a mix), or
    // InStaging: listed, its folder still in the staging folder of a replacement killed
    // between its two renames, which names it for the next change to put in place.
    static constexpr qsizetype InStaging = -2;
    qsizetype familyState() const;

    KillHarness m_harness;
    std::unique_ptr<GameCopy> m_fixture;
    // Kills that left a renamed family's choice for the next change to carry over.
    mutable int m_carriedOver = 0;
};

void EditFaultsTest::initTestCase()
{
    qInfo("seed %u, %d kills per path", KillHarness::seed(), KillHarness::killsPerPath());
}

void EditFaultsTest::init()
{
    m_carriedOver = 0;
    m_fixture = std::make_unique<GameCopy>();
    if (!m_fixture->hasVoice())
        QSKIP(GameCopy::NoVoice);
    m_fixture->makeFolder(QStringLiteral("tmp"));
    QProcessEnvironment environment = m_fixture->environment();
    // What a killed run leaves in the temporary folder ("Say it as" tries) stays here.
    environment.insert(QStringLiteral("TMPDIR"), m_fixture->path(QStringLiteral("tmp")));
    m_harness.setEnvironment(environment);
}

void EditFaultsTest::settingsShouldBeOldOrNewUnderKill()
{
    // The adult's file holds a setting of another kind too, which every save keeps.
    const QString file = m_fixture->path(QStringLiteral("home/vantix-zorbel.conf"));
    m_fixture->writeFile(QStringLiteral("home/vantix-zorbel.conf"), "[sound]\nvolume=7\n");
    // The whole files a save can leave: the first setting saved, then the other one, each
    // on or off.
    QSet<QByteArray> whole;
    const QString scratch = m_fixture->path(QStringLiteral("scratch.conf"));
    for (const bool tap : {false, true}) {
        QFile::remove(scratch);
        QVERIFY(QFile::copy(file, scratch));
        const GameSettings settings(scratch, {});
        QVERIFY(settings.set(GameSettings::TapToPlace, tap));
        whole.insert(m_fixture->readFile(QStringLiteral("scratch.conf")));
        for (const bool say : {false, true}) {
            QVERIFY(settings.set(GameSettings::SayLetters, say));
            whole.insert(m_fixture->readFile(QStringLiteral("scratch.conf")));
        }
    }
    whole.insert(m_fixture->readFile(QStringLiteral("home/vantix-zorbel.conf")));

    // The saver saves as fast as it can: kill it within its first 50 ms.
    const KillHarness::Tally tally = m_harness.killRepeatedly(
        QStringLiteral(ZORBEL_SETTINGS_SAVER), [&] { return QStringList{file}; }, 50000u,
        [&](const Outcome &) {
            const QByteArray bytes = m_fixture->readFile(QStringLiteral("home/vantix-zorbel.conf"));
            QVERIFY2(whole.contains(bytes), bytes.constData());
            // The next start reads it, and its next save is made at once: far less than the
            // 30 s QLockFile waits for a lock file whose holder it cannot tell.
            const GameSettings next(file, {});
            const bool tap = !next.tapToPlace();
            QElapsedTimer timer;
            timer.start();
            QString error;
            QVERIFY2(next.set(GameSettings::TapToPlace, tap, &error), qPrintable(error));
            QVERIFY2(timer.elapsed() < 10000, qPrintable(QStringLiteral("%1 ms").arg(timer.elapsed())));
            QCOMPARE(next.tapToPlace(), tap);
            QVERIFY(QSettings(file, QSettings::IniFormat).value(QStringLiteral("sound/volume")) == QVariant(7));
        });
    QVERIFY(!QTest::currentTestFailed());
    qInfo("settings: %d kills", tally.kills);
}

qsizetype EditFaultsTest::familyState() const
{
    const DataLocations locations = m_fixture->locations();
    const QList<FamilyEditCycle::State> states = FamilyEditCycle::states();
    const QStringList listed = TextFile::readLines(locations.user(DataPaths::WordFamiliesFile)).value_or(QStringList{});
    const QStringList names{states.constFirst().name, states.at(1).name};
    QStringList present;
    for (const QString &name : names) {
        if (listed.contains(name))
            present.append(name);
    }
    if (present.size() != 1) {
        qWarning() << "listed:" << listed;
        return -1;
    }
    // Listed means complete: one of the states, every recording playable, and the choice
    // of it saved under its name.
    if (!QFileInfo::exists(FamilyFiles::userFamilyFolder(locations, present.constFirst()))) {
        for (const QString &staging :
             QDir(data()).entryList({QStringLiteral(".new-family-*")}, QDir::Dirs | QDir::Hidden)) {
            const QByteArray mark = TextFile::readBytes(data() + '/' + staging + "/.replaces").value_or(QByteArray());
            if (mark.split('\n').value(1) == present.constFirst().toUtf8())
                return InStaging;
        }
    }
    QString problem;
    const std::optional<FamilyContent> family = FamilyEditor::read(locations, present.constFirst(), &problem);
    if (!family) {
        qWarning() << problem;
        return -1;
    }
    for (const QString &word : family->words) {
        const QString recording = family->folder + QLatin1Char('/') + word + QStringLiteral(".mp3");
        if (const QString broken = RecordingCheck::problem(recording); !broken.isEmpty()) {
            qWarning() << word << broken;
            return -1;
        }
    }
    // A rename killed between the list and the choices leaves the choice under the name
    // the family had, which its folder's mark names for the next change to carry over.
    const QByteArray mark = TextFile::readBytes(family->folder + QStringLiteral("/.pending")).value_or(QByteArray());
    const QByteArray chosen = m_fixture->saved();
    m_carriedOver += chosen != family->name.toUtf8() + "\r\n";
    if (chosen != family->name.toUtf8() + "\r\n" && (mark.isEmpty() || chosen != mark.split('\n').value(1) + "\r\n")) {
        qWarning() << "saved:" << m_fixture->saved();
        return -1;
    }
    // The other name's folder is gone, or marked for the next change to finish.
    for (const QString &name : names) {
        const QString folder = FamilyFiles::userFamilyFolder(locations, name);
        if (name != family->name && QFileInfo(folder).isDir() && !QFileInfo::exists(folder + "/.pending")) {
            qWarning() << "unmarked folder of" << name;
            return -1;
        }
    }
    const qsizetype index = states.indexOf(FamilyEditCycle::State{family->name, family->words, family->respellings});
    if (index < 0)
        qWarning() << "not a state of the round:" << family->name << family->words << family->respellings;
    return index;
}

void EditFaultsTest::changedFamilyShouldBeOldOrNewUnderKill_data()
{
    QTest::addColumn<bool>("twoRenames");
    QTest::newRow("folders exchanged in one step") << false;
    // As on a file system that cannot exchange two folders (some network file systems):
    // every renameat2 fails with EINVAL, so that a family changed under its own name takes
    // its place in two renames.
    QTest::newRow("two renames") << true;
}

void EditFaultsTest::changedFamilyShouldBeOldOrNewUnderKill()
{
    QFETCH(bool, twoRenames);
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (twoRenames && strace.isEmpty())
        QSKIP("strace is needed to make renameat2 fail");
    const QString program = m_fixture->path(QStringLiteral("vantix-zorbel"));
    QVERIFY(QFile::copy(QStringLiteral(ZORBEL_EXECUTABLE), program));
    const FamilyEditCycle::State first = FamilyEditCycle::states().constFirst();
    const Outcome added = m_harness.run(program, QStringList{"--add-family", first.name} + first.words, -1);
    QVERIFY2(added.status == 0, qPrintable(added.err));
    m_fixture->writeSaved(first.name.toUtf8() + "\r\n");
    QCOMPARE(familyState(), 0);

    // One whole round, unkilled, comes back to where it started.
    const QString rounds = QString::number(FamilyEditCycle::ChangesPerRound);
    const QString changer = twoRenames ? strace : QStringLiteral(ZORBEL_FAMILY_CHANGER);
    // A sanitized build's leak check cannot run under strace's ptrace: it is left off for
    // the traced changer only.
    QString sanitizerOptions = qEnvironmentVariable("ASAN_OPTIONS");
    sanitizerOptions += QLatin1String(sanitizerOptions.isEmpty() ? "" : ":") + QLatin1String("detect_leaks=0");
    const QStringList underStrace{"-f",
                                  "-qq",
                                  "-o",
                                  "/dev/null",
                                  "-E",
                                  QStringLiteral("ASAN_OPTIONS=") + sanitizerOptions,
                                  "-e",
                                  "trace=renameat2",
                                  "-e",
                                  "inject=renameat2:error=EINVAL",
                                  ZORBEL_FAMILY_CHANGER};
    const QStringList before = twoRenames ? underStrace : QStringList{};
    m_harness.setKillWholeGroup(twoRenames);
    const qint64 fullUs = m_harness.timedRun(changer, before + QStringList{data(), rounds});
    QVERIFY(fullUs > 0);
    QCOMPARE(familyState(), 0);

    QList<qsizetype> seen(FamilyEditCycle::states().size(), 0);
    int inStaging = 0;
    const KillHarness::Tally tally = m_harness.killRepeatedly(
        changer, [&] { return before + QStringList{data()}; }, quint32(fullUs * 11 / 10),
        [&](const Outcome &) {
            const qsizetype state = familyState();
            QVERIFY(state >= 0 || state == InStaging);
            if (state >= 0)
                ++seen[state];
            else
                ++inStaging;
        });
    QVERIFY(!QTest::currentTestFailed());
    // The next change works from whatever the last kill left: a whole round of them.
    const Outcome next = m_harness.run(changer, before + QStringList{data(), rounds}, -1);
    QVERIFY2(next.status == 0, qPrintable(next.err));
    QVERIFY(familyState() >= 0);
    qInfo() << "changed family" << (twoRenames ? "(two renames):" : "(exchange):") << tally.kills
            << "kills, left in each state of the round:" << seen << ";" << m_carriedOver
            << "left the choice for the next change to carry over;" << inStaging
            << "left the family in its staging folder for the next change to put in place";
}

QTEST_GUILESS_MAIN(EditFaultsTest)
#include "tst_faults_edits.moc"
