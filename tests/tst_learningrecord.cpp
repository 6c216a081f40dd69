/*
 * Checks LearningRecord, the SQLite store of children and their word attempts, together with
 * RecordSchema upgrades and the RecordWriter. init() gives each test, and each data row, a fresh
 * temporary folder. The record file inside it is created only on first use. Several tests look
 * past the record: they open the file on a connection of their own with valueIn, or read its raw
 * bytes, to see what is really on disk. Files that are damaged, foreign, newer or locked must
 * never stop play. The record then either moves the old file aside and starts again, or reports
 * through notice() that nothing is kept.
 */
#include "LearningRecord.h"
#include "RecordSchema.h"
#include "RecordWriter.h"
#include "Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Builds an attempt with fixed seconds, hints and replays. The wrong letters are parsed from their
// text form, for example "x@2 b@1". firstTry is derived rather than passed, so it is true only for
// a finished attempt whose list of wrong letters is empty.
Attempt attemptOf(qint64 child, const QString &word, const QDateTime &started, const QString &wrong = QString(),
                  bool finished = true)
{
    Attempt a;
    a.childId = child;
    a.word = word;
    a.list = QStringLiteral("at family");
    a.started = started;
    a.seconds = 4.25;
    a.wrongLetters = WrongLetters::fromText(wrong);
    a.finished = finished;
    a.firstTry = finished && a.wrongLetters.isEmpty();
    a.hints = 1;
    a.replays = 2;
    return a;
}

// A fixed start with a +3600 s offset. Tests add seconds or days to it to get distinct starts in a
// known order, and one test checks that the offset survives a round trip.
const QDateTime Monday(QDate(2026, 3, 2), QTime(9, 15, 4), Qt::OffsetFromUTC, 3600);

// Runs one statement on the file through a connection of the test's own.
QVariant valueIn(const QString &path, const QString &statement)
{
    QVariant value;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("test-peek"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(statement) && query.next())
                value = query.value(0);
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("test-peek"));
    return value;
}

} // namespace

// The slots are declared here and defined below, and m_dir is replaced before every test.
class LearningRecordTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void childNamesShouldBeChecked_data();
    void childNamesShouldBeChecked();
    void childrenShouldBeAddedRenamedAndListedByName();
    void forgettingAChildShouldDeleteEveryRowOfTheirsFromTheFile();
    void attemptsShouldReadBackAsKeptAndFilter();
    void wordsBeforeAnyChildIsNamedShouldGoToTheUnnamedPlayer();
    void fileShouldUseARollbackJournalAndPassTheIntegrityCheck();
    void firstLayoutFileShouldBeUpgradedKeepingItsAttempts();
    void upgradeShouldFindAnotherConnectionsWorkDone();
    void hostileFileShouldNeverStopTheRecord_data();
    void hostileFileShouldNeverStopTheRecord();
    void lockedFileOrFolderShouldNotStopTheGame_data();
    void lockedFileOrFolderShouldNotStopTheGame();
    void writerShouldKeepEveryAttemptInOrderBeforeItEnds();

private:
    // The record file's path inside the current test's temporary folder.
    QString path() const { return m_dir->filePath(QLatin1String(LearningRecord::FileName)); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

// QTest calls init() before each test function and before each data row. Replacing the unique_ptr
// deletes the previous folder, so every case starts with no record file.
void LearningRecordTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Names are trimmed before the length check: 20 characters pass and 21 are too long. A name that
// is empty after trimming is Empty. The Taken rows compare against the seeded names without regard
// to case, including non-ASCII letters. A picture name that is not known is rejected.
void LearningRecordTest::childNamesShouldBeChecked_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<LearningRecord::NameProblem>("problem");
    using P = LearningRecord::NameProblem;
    QTest::newRow("fine") << "Leo"
                          << "fox" << P::None;
    QTest::newRow("twenty-characters") << "Abcdefghijklmnopqrst"
                                       << "owl" << P::None;
    QTest::newRow("trimmed-to-twenty") << "  Abcdefghijklmnopqrst  "
                                       << "owl" << P::None;
    QTest::newRow("twenty-one") << "Abcdefghijklmnopqrstu"
                                << "owl" << P::TooLong;
    QTest::newRow("empty") << ""
                           << "owl" << P::Empty;
    QTest::newRow("spaces-only") << "   "
                                 << "owl" << P::Empty;
    QTest::newRow("taken-other-case") << "MIA"
                                      << "owl" << P::Taken;
    QTest::newRow("taken-non-ascii-case") << QString::fromUtf8("ÉLODIE") << "owl" << P::Taken;
    QTest::newRow("unknown-picture") << "Leo"
                                     << "dragon" << P::UnknownPicture;
}

void LearningRecordTest::childNamesShouldBeChecked()
{
    QFETCH(QString, name);
    QFETCH(QString, picture);
    LearningRecord record(m_dir->path());
    QVERIFY(record.addChild(QStringLiteral("Mia"), QStringLiteral("cat")));
    QVERIFY(record.addChild(QString::fromUtf8("Élodie"), QStringLiteral("cat")));
    // Starting from NotKept, which no row expects, makes sure QTEST sees the value that addChild
    // actually wrote.
    LearningRecord::NameProblem problem = LearningRecord::NameProblem::NotKept;
    const std::optional<qint64> id = record.addChild(name, picture, &problem);
    QTEST(problem, "problem");
    // An id comes back exactly when there is no problem, and only then does the list of children
    // grow from two to three.
    QCOMPARE(id.has_value(), problem == LearningRecord::NameProblem::None);
    QCOMPARE(record.children().size(), id ? 3 : 2);
}

// "Adam" is Taken for zoe because "adam" differs only in case. For adam itself, the same change of
// case is allowed. children() is sorted by name, so Adam comes before Bea, and childNamed trims
// the name and ignores case.
void LearningRecordTest::childrenShouldBeAddedRenamedAndListedByName()
{
    LearningRecord record(m_dir->path());
    const qint64 zoe = record.addChild(QStringLiteral("Zoe"), QStringLiteral("owl")).value();
    const qint64 adam = record.addChild(QStringLiteral("adam"), QStringLiteral("bear")).value();
    QCOMPARE(record.renameChild(zoe, QStringLiteral("Adam")), LearningRecord::NameProblem::Taken);
    QCOMPARE(record.renameChild(adam, QStringLiteral("Adam")), LearningRecord::NameProblem::None);
    QCOMPARE(record.renameChild(zoe, QStringLiteral("Bea")), LearningRecord::NameProblem::None);
    QVERIFY(record.setPicture(zoe, QStringLiteral("frog")));
    // An unknown picture is refused, and the picture set before it, frog, stays.
    QVERIFY(!record.setPicture(zoe, QStringLiteral("dragon")));
    QVERIFY(record.setTrickyWords(zoe, true));
    // The unnamed player is no child in the list.
    QVERIFY(record.unnamedPlayer());

    const QList<Child> children = record.children();
    QCOMPARE(children.size(), 2);
    QCOMPARE(children.at(0).name, QStringLiteral("Adam"));
    QCOMPARE(children.at(0).picture, QStringLiteral("bear"));
    QVERIFY(!children.at(0).trickyWords);
    QCOMPARE(children.at(1).name, QStringLiteral("Bea"));
    QCOMPARE(children.at(1).picture, QStringLiteral("frog"));
    QVERIFY(children.at(1).trickyWords);
    QCOMPARE(record.childNamed(QStringLiteral(" bea "))->id, zoe);
}

// Two children play five attempts each, and then one child is forgotten. The inner block ends the
// record before the raw bytes are read, so the scan sees the file as the record left it.
void LearningRecordTest::forgettingAChildShouldDeleteEveryRowOfTheirsFromTheFile()
{
    {
        LearningRecord record(m_dir->path());
        const qint64 gone = record.addChild(QStringLiteral("Quentinella"), QStringLiteral("owl")).value();
        const qint64 stays = record.addChild(QStringLiteral("Mia"), QStringLiteral("cat")).value();
        for (int i = 0; i < 5; ++i) {
            QVERIFY(record.saveAttempt(attemptOf(gone, QStringLiteral("zyzzyvq"), Monday.addSecs(i))));
            QVERIFY(record.saveAttempt(attemptOf(stays, QStringLiteral("cat"), Monday.addSecs(i))));
        }
        QVERIFY(record.forgetChild(gone));
        // A word the child still had open when forgotten ends later: it is not kept.
        QVERIFY(!record.saveAttempt(attemptOf(gone, QStringLiteral("zyzzyvq"), Monday.addSecs(9))));
        QCOMPARE(record.children().size(), 1);
        QCOMPARE(record.attempts().size(), 5);
        // boxes() is keyed by word, so the remaining child's five attempts at "cat" give a single
        // entry.
        QVERIFY(record.boxes(gone).isEmpty());
        QCOMPARE(record.boxes(stays).size(), 1);
    }
    // Deleted rows are overwritten, not merely unlinked: neither the name nor the word is
    // left anywhere in the file.
    QFile file(path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Finding "Mia" shows that the raw scan can see text stored in the file, which gives meaning
    // to the two checks for absence below.
    QVERIFY(bytes.contains("Mia"));
    QVERIFY(!bytes.contains("Quentinella"));
    QVERIFY(!bytes.contains("zyzzyvq"));
    // A separate connection counts five rows on disk, confirming that the other child's attempts
    // survived the deletion.
    QCOMPARE(valueIn(path(), QStringLiteral("SELECT count(*) FROM attempts")).toInt(), 5);
}

// Three attempts are saved in an order that is both their save order and their start order. They
// are then read back in full, and the test checks filtering by child, by start time, and by both.
void LearningRecordTest::attemptsShouldReadBackAsKeptAndFilter()
{
    LearningRecord record(m_dir->path());
    const qint64 mia = record.addChild(QStringLiteral("Mia"), QStringLiteral("cat")).value();
    const qint64 leo = record.addChild(QStringLiteral("Leo"), QStringLiteral("fox")).value();
    Attempt wrong = attemptOf(mia, QStringLiteral("cat"), Monday, QStringLiteral("x@2 b@1"));
    const Attempt left = attemptOf(leo, QStringLiteral("hat"), Monday.addDays(1), QString(), false);
    // Another offset: each attempt keeps the offset it was played at.
    Attempt summer =
        attemptOf(mia, QStringLiteral("the"), QDateTime(QDate(2026, 7, 1), QTime(18, 0), Qt::OffsetFromUTC, 7200));
    summer.list = QStringLiteral("Pre-K");
    for (const Attempt &a : {wrong, left, summer})
        QVERIFY(record.saveAttempt(a));

    const QList<Attempt> all = record.attempts();
    QCOMPARE(all.size(), 3);
    // attempts() fills in the child's name, so the expected value needs it before the whole
    // Attempt is compared.
    wrong.childName = QStringLiteral("Mia");
    QCOMPARE(all.at(0), wrong);
    QCOMPARE(all.at(1).childName, QStringLiteral("Leo"));
    QVERIFY(!all.at(1).finished);
    QCOMPARE(all.at(2).started.offsetFromUtc(), 7200);
    QCOMPARE(all.at(2).started, summer.started);

    // A filter is {child, from}, where {} means any. From Monday plus one second leaves out the
    // first attempt, which started at Monday exactly. That leaves 2 attempts, and 1 when the
    // filter is limited to Mia.
    QCOMPARE(record.attempts({mia, {}}).size(), 2);
    QCOMPARE(record.attempts({leo, {}}).size(), 1);
    QCOMPARE(record.attempts({{}, Monday.addSecs(1)}).size(), 2);
    QCOMPARE(record.attempts({mia, Monday.addSecs(1)}).size(), 1);
}

// Child id 0 stands for no named child. The saves and boxes(0) both resolve to the unnamed player.
// Renaming that player turns it into a listed child and gives it the attempts already made.
void LearningRecordTest::wordsBeforeAnyChildIsNamedShouldGoToTheUnnamedPlayer()
{
    LearningRecord record(m_dir->path());
    QVERIFY(record.saveAttempt(attemptOf(0, QStringLiteral("cat"), Monday)));
    QVERIFY(record.saveAttempt(attemptOf(0, QStringLiteral("cat"), Monday.addDays(2))));
    const qint64 unnamed = record.unnamedPlayer().value();
    QCOMPARE(record.attempts().size(), 2);
    QCOMPARE(record.attempts().constFirst().childId, unnamed);
    QVERIFY(record.attempts().constFirst().childName.isEmpty());
    // Two finished first-try attempts at "cat" put the word in box 3, the same result as the
    // upgraded file below.
    QCOMPARE(record.boxes(0).value(QStringLiteral("cat")).box, 3);
    // The adult names the player: the words played so far are theirs.
    QCOMPARE(record.renameChild(unnamed, QStringLiteral("Mia")), LearningRecord::NameProblem::None);
    QCOMPARE(record.children().size(), 1);
    QCOMPARE(record.attempts().constFirst().childName, QStringLiteral("Mia"));
}

// Checks that the record opens lazily and reaches Kept after the first save. It then checks the
// file settings on disk.
void LearningRecordTest::fileShouldUseARollbackJournalAndPassTheIntegrityCheck()
{
    LearningRecord record(m_dir->path());
    // Nothing is opened or created until the record is first used.
    QCOMPARE(record.status(), LearningRecord::Status::NotOpened);
    QVERIFY(!QFile::exists(path()));
    QVERIFY(record.saveAttempt(attemptOf(0, QStringLiteral("cat"), Monday)));
    QCOMPARE(record.status(), LearningRecord::Status::Kept);
    QVERIFY(record.notice().isEmpty());

    // synchronous is set per connection, so it has to be read on the record's own connection. The
    // journal mode, integrity and version are instead read on a new connection.
    QSqlQuery sync(record.database());
    QVERIFY(sync.exec(QStringLiteral("PRAGMA synchronous")) && sync.next());
    QCOMPARE(sync.value(0).toInt(), 2); // FULL
    QCOMPARE(valueIn(path(), QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
    QCOMPARE(valueIn(path(), QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    QCOMPARE(valueIn(path(), QStringLiteral("PRAGMA user_version")).toInt(), RecordSchema::CurrentVersion);
    // No -wal file may exist beside the record, which fits the journal mode reported above.
    QVERIFY(!QFile::exists(path() + QLatin1String("-wal")));
}

// Builds a version-one file by hand, with one child, four attempts and user_version set to 1.
// Opening it through LearningRecord must then upgrade the file without losing anything.
void LearningRecordTest::firstLayoutFileShouldBeUpgradedKeepingItsAttempts()
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v1"));
        db.setDatabaseName(path());
        QVERIFY(db.open());
        QSqlQuery query(db);
        // The list of statements ends with a null pointer, which stops the loop.
        for (const char *const *statement = RecordSchema::VersionOneStatements; *statement; ++statement)
            QVERIFY2(query.exec(QString::fromLatin1(*statement)), qPrintable(query.lastError().text()));
        const QStringList rows{
            "INSERT INTO children VALUES (1, 'Mia', 'cat', 0)",
            // cat right at the first try twice, then hat missed after a right try.
            "INSERT INTO attempts VALUES (1, 1, 'cat', 'at family', 1772439304000, 3600, 3.5, 1, '', 0, 0, 1)",
            "INSERT INTO attempts VALUES (2, 1, 'hat', 'at family', 1772439400000, 3600, 2.0, 1, '', 0, 0, 1)",
            "INSERT INTO attempts VALUES (3, 1, 'cat', 'at family', 1772525704000, 3600, 2.5, 1, '', 0, 0, 1)",
            "INSERT INTO attempts VALUES (4, 1, 'hat', 'at family', 1772525800000, 3600, 9.0, 0, 'x@2', 1, 0, 1)",
            "PRAGMA user_version = 1",
        };
        for (const QString &row : rows)
            QVERIFY2(query.exec(row), qPrintable(query.lastError().text()));
    }
    // The connection is removed only after the block has destroyed db and query.
    QSqlDatabase::removeDatabase(QStringLiteral("v1"));

    LearningRecord record(m_dir->path());
    const QList<Attempt> attempts = record.attempts();
    QVERIFY(record.notice().isEmpty());
    QCOMPARE(attempts.size(), 4);
    // The stored text "x@2" reads back as the letter x at position 2.
    QCOMPARE(attempts.at(3).wrongLetters, (QList<WrongLetter>{{QLatin1Char('x'), 2}}));
    const QList<Child> children = record.children();
    QCOMPARE(children.size(), 1);
    QVERIFY(!children.constFirst().trickyWords);
    const auto boxes = record.boxes(1);
    QCOMPARE(boxes.value(QStringLiteral("cat")).box, 3);
    QCOMPARE(boxes.value(QStringLiteral("hat")).box, 1);
    // The hat attempt that was missed ends in box 1. Its lastSeen is that attempt's start plus its
    // 9.0 seconds, that is +9000 ms.
    QCOMPARE(boxes.value(QStringLiteral("hat")).lastSeen.toMSecsSinceEpoch(), 1772525800000 + 9000);
    QCOMPARE(valueIn(path(), QStringLiteral("PRAGMA user_version")).toInt(), RecordSchema::CurrentVersion);
    // And it goes on recording.
    QVERIFY(record.saveAttempt(attemptOf(1, QStringLiteral("cat"), Monday.addDays(3))));
    // One more first-try right answer moves cat up from box 3 to box 4.
    QCOMPARE(record.boxes(1).value(QStringLiteral("cat")).box, 4);
}

void LearningRecordTest::upgradeShouldFindAnotherConnectionsWorkDone()
{
    // The game's writer and the Progress page open the record on connections of their own.
    // One read "no layout yet" before the other made the tables: its upgrade must find them
    // made, not fail (which would have the new record moved aside as damaged).
    {
        LearningRecord first(m_dir->path());
        QVERIFY(first.saveAttempt(attemptOf(0, QStringLiteral("cat"), Monday)));
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("late"));
        db.setDatabaseName(path());
        QVERIFY(db.open());
        // Upgrading from 0 and from 1, on a file already at the current layout, must both succeed.
        QVERIFY(RecordSchema::upgrade(db, 0));
        QVERIFY(RecordSchema::upgrade(db, 1));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("late"));
    LearningRecord again(m_dir->path());
    QCOMPARE(again.attempts().size(), 1);
    QVERIFY(again.notice().isEmpty());
    // The only file in the folder is the record itself: no damaged copy was made and no journal
    // was left behind.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{QLatin1String(LearningRecord::FileName)});
}

void LearningRecordTest::hostileFileShouldNeverStopTheRecord_data()
{
    // What stands where the record goes, whether a new record is kept afterwards, and
    // whether the old one was moved aside (else it is left exactly as it was).
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<bool>("movedAside");
    QTest::newRow("garbage") << "garbage" << true << true;
    QTest::newRow("garbage-with-journal") << "garbage-with-journal" << true << true;
    QTest::newRow("damaged-pages") << "damaged-pages" << true << true;
    QTest::newRow("other-schema") << "other-schema" << true << true;
    // An empty file is an empty SQLite database: the record simply starts in it.
    QTest::newRow("zero-length") << "zero-length" << true << false;
    QTest::newRow("folder-in-its-place") << "folder" << false << false;
    QTest::newRow("newer-version") << "newer-version" << false << false;
}

// Puts each obstacle in place, takes a listing of the folder, opens the record and saves one
// attempt. It then checks the status, the notice, the attempts read back, and either the single
// moved-aside copy or a folder left unchanged.
void LearningRecordTest::hostileFileShouldNeverStopTheRecord()
{
    QFETCH(QString, kind);
    QFETCH(bool, kept);
    QFETCH(bool, movedAside);
    auto write = [](const QString &file, const QByteArray &bytes) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    };
    if (kind.startsWith(QLatin1String("garbage"))) {
        write(path(), QByteArray(5000, '\x5a'));
        if (kind.endsWith(QLatin1String("journal")))
            write(path() + QLatin1String("-journal"), QByteArray(600, '\x01'));
    } else if (kind == QLatin1String("zero-length")) {
        write(path(), QByteArray());
    } else if (kind == QLatin1String("other-schema")) {
        // Opening the path creates a new SQLite file whose only table belongs to something else.
        valueIn(path(), QStringLiteral("CREATE TABLE recipes (id INTEGER PRIMARY KEY, name TEXT)"));
        QVERIFY(QFile::exists(path()));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(m_dir->path()).mkdir(QLatin1String(LearningRecord::FileName)));
    } else {
        {
            LearningRecord first(m_dir->path());
            // Enough rows to fill a few pages.
            Attempt long_ = attemptOf(0, QStringLiteral("cat"), Monday);
            // 40 rows × 300 characters give 12,000 characters of list text, so the file reaches
            // well past the 4096-byte offset that is overwritten below.
            long_.list = QString(300, QLatin1Char('l'));
            for (int i = 0; i < 40; ++i) {
                long_.started = Monday.addSecs(i);
                QVERIFY(first.saveAttempt(long_));
            }
        }
        if (kind == QLatin1String("newer-version")) {
            valueIn(path(), QStringLiteral("PRAGMA user_version = 99"));
        } else {
            // Page 2 onwards overwritten: the header still reads, the tables do not.
            QFile file(path());
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.seek(4096));
            file.write(QByteArray(8192, '\xff'));
        }
    }
    // This listing is taken before the record opens, so a case where nothing is kept can be shown
    // to leave the folder untouched.
    const QStringList before = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    LearningRecord record(m_dir->path());
    QCOMPARE(record.saveAttempt(attemptOf(0, QStringLiteral("cat"), Monday)), kept);
    QCOMPARE(record.status(), kept ? LearningRecord::Status::Kept : LearningRecord::Status::NotKept);
    // The notice is empty only when a record is kept without anything being moved aside, as in the
    // zero-length case.
    QCOMPARE(!record.notice().isEmpty(), !kept || movedAside);
    QCOMPARE(record.attempts().size(), kept ? 1 : 0);
    QCOMPARE(record.children().size(), 0);

    const QStringList after = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QStringList aside = after.filter(QStringLiteral("-damaged-"));
    // A journal moved aside together with the file is left out, so the count is only of copies of
    // the record itself.
    aside.removeIf([](const QString &name) { return name.endsWith(QLatin1String("-journal")); });
    QCOMPARE(aside.size(), movedAside ? 1 : 0);
    // A journal left beside a damaged file is never applied to the new record.
    QVERIFY(!kept || !QFile::exists(path() + QLatin1String("-journal")));
    if (movedAside) {
        QVERIFY2(aside.constFirst().startsWith(
                     QStringLiteral("LearningRecord-damaged-%1").arg(QDate::currentDate().toString(Qt::ISODate))),
                 qPrintable(aside.constFirst()));
        QVERIFY(record.notice().contains(aside.constFirst()));
        // The new record now at the path passes the integrity check.
        QCOMPARE(valueIn(path(), QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    } else if (!kept) {
        // Nothing is kept and nothing was moved aside, so the entries must match the listing taken
        // before the record opened.
        QCOMPARE(after, before);
    }
}

void LearningRecordTest::lockedFileOrFolderShouldNotStopTheGame_data()
{
    QTest::addColumn<bool>("lockFolder");
    QTest::addColumn<bool>("kept");
    // The folder cannot be written: the journal cannot be made, nothing is kept.
    QTest::newRow("read-only-folder") << true << false;
    // A file this user cannot read is moved aside and a new record starts.
    QTest::newRow("unreadable-file") << false << true;
}

// Saves a first attempt, then locks either the folder or the file. A second attempt goes through a
// RecordWriter. Permissions are then restored, and a fresh record shows which attempt survived.
void LearningRecordTest::lockedFileOrFolderShouldNotStopTheGame()
{
    RUN_AS_UNPRIVILEGED_WHEN_ROOT();
    QFETCH(bool, lockFolder);
    QFETCH(bool, kept);
    {
        LearningRecord first(m_dir->path());
        QVERIFY(first.saveAttempt(attemptOf(0, QStringLiteral("cat"), Monday)));
    }
    if (lockFolder)
        QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::ExeOwner));
    else
        QVERIFY(QFile::setPermissions(path(), QFile::Permissions()));
    {
        RecordWriter writer(m_dir->path());
        writer.save(attemptOf(0, QStringLiteral("hat"), Monday.addSecs(60)));
        writer.waitUntilIdle();
        QCOMPARE(writer.failedSaves(), kept ? 0 : 1);
        // There is a notice in both cases: either nothing was kept, or the file was moved aside.
        QVERIFY(!writer.notice().isEmpty());
    }
    QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The file's permissions come back too, so that the final record can read the original file in
    // the locked-folder case.
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
    LearningRecord record(m_dir->path());
    const QList<Attempt> attempts = record.attempts();
    // The earlier word is still in the file (locked folder) or in the file moved aside.
    QCOMPARE(attempts.size(), 1);
    // With the folder locked the file still holds "cat". With the file unreadable it was moved
    // aside, so the new file holds only "hat".
    QCOMPARE(attempts.constFirst().word, kept ? QStringLiteral("hat") : QStringLiteral("cat"));
}

void LearningRecordTest::writerShouldKeepEveryAttemptInOrderBeforeItEnds()
{
    qint64 mia = 0;
    {
        RecordWriter writer(m_dir->path());
        // The posted function runs inside the writer and sets mia through the reference. The test
        // waits for the writer to go idle before reading mia, and value_or(-1) makes a refused
        // name fail the mia > 0 check.
        writer.post([&mia](LearningRecord &record) {
            mia = record.addChild(QStringLiteral("Mia"), QStringLiteral("cat")).value_or(-1);
        });
        writer.waitUntilIdle();
        QVERIFY(mia > 0);
        // The twenty saves are handed over and the writer is destroyed at once. Its end must still
        // write them all, in the order they were given.
        for (int i = 0; i < 20; ++i)
            writer.save(attemptOf(mia, QStringLiteral("w%1").arg(i), Monday.addSecs(i)));
        // Ended at once: what was handed over is still kept.
    }
    LearningRecord record(m_dir->path());
    const QList<Attempt> attempts = record.attempts();
    QCOMPARE(attempts.size(), 20);
    // Words w0 to w19 must come back in the order they were saved, with starts one second apart.
    for (int i = 0; i < 20; ++i)
        QCOMPARE(attempts.at(i).word, QStringLiteral("w%1").arg(i));
}

QTEST_APPLESS_MAIN(LearningRecordTest)
#include "tst_learningrecord.moc"
