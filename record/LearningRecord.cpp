/*
 * Opens the SQLite learning record file in a folder, read-only or for writing, under a connection
 * name of its own, and keeps its children table. open() tries once and afterwards repeats that
 * result from m_status; the children methods reach the file only after it succeeds. A writer makes
 * the folder, sets the journal and sync modes, checks every page, moves a damaged file and its
 * journal aside to start a new one, and upgrades the schema; a reader only opens and checks the
 * version. Each refusal leaves a notice in m_notice, which may be empty.
 */
#include "LearningRecord.h"

#include "DataLocations.h"
#include "RecordSchema.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QVariant>

namespace {

QString uniqueConnectionName()
{
    // Qt keys connections by name program-wide; each record object needs its own. A module
    // of the game holds its own copy of this code and of the counter: the counter's address
    // tells the copies apart.
    static QAtomicInteger<quint64> counter;
    // The address goes in as hex and the counter's value before adding: the first name from a copy
    // ends in -0, the next in -1.
    return QStringLiteral("zorbel-learning-record-%1-%2")
        .arg(quintptr(&counter), 0, 16)
        .arg(counter.fetchAndAddRelaxed(1));
}

// Only tells whether the statement ran; any rows it gives are dropped.
bool exec(QSqlDatabase &database, const QString &statement)
{
    QSqlQuery query(database);
    return query.exec(statement);
}

} // namespace

// Nothing is opened here; the first open() does it.
LearningRecord::LearningRecord(const QString &folder, Access access)
    : m_folder(folder)
    , m_path(QDir(folder).filePath(QLatin1String(FileName)))
    , m_access(access)
    , m_connection(uniqueConnectionName())
{
}

LearningRecord::~LearningRecord()
{
    close();
}

bool LearningRecord::open()
{
    // Kept and NotKept are final: a later call neither retries nor changes the notice.
    if (m_status != Status::NotOpened)
        return m_status == Status::Kept;
    const QFileInfo file(m_path);
    // A folder in the file's place is refused for both kinds of access, before any connection is
    // made.
    if (file.isDir()) {
        refuse(QStringLiteral("A folder stands where the learning record goes (%1); words are not kept.").arg(m_path));
        return false;
    }
    if (m_access == Access::ReadOnly) {
        // A reader never creates the file: a missing record is refused with an empty notice.
        if (!file.exists()) {
            refuse(QString());
            return false;
        }
        // A reader never moves a damaged file aside; any failure only leaves the record unopened.
        if (tryOpen() != Opening::Done) {
            close();
            if (m_notice.isEmpty())
                refuse(QStringLiteral("The learning record %1 cannot be read.").arg(m_path));
            m_status = Status::NotKept;
            return false;
        }
        m_status = Status::Kept;
        return true;
    }
    if (!QDir().mkpath(m_folder) || !isWritableFolder(m_folder)) {
        // The journal beside the file needs a folder we may write.
        refuse(QStringLiteral("The folder %1 cannot be written; words are not kept.").arg(m_folder));
        return false;
    }
    // A damaged file is closed, moved aside with its journal, and a new file opened once more in
    // its place; a refused file stays where it is.
    Opening opening = tryOpen();
    if (opening == Opening::Damaged) {
        close();
        if (!moveAside()) {
            refuse(QStringLiteral("The learning record %1 cannot be read or moved aside; words are not kept.")
                       .arg(m_path));
            return false;
        }
        opening = tryOpen();
    }
    if (opening != Opening::Done) {
        close();
        // A notice set earlier in this call is not replaced by the general one.
        if (m_notice.isEmpty())
            refuse(QStringLiteral("The learning record %1 cannot be opened; words are not kept.").arg(m_path));
        m_status = Status::NotKept;
        return false;
    }
    m_status = Status::Kept;
    return true;
}

LearningRecord::Opening LearningRecord::tryOpen()
{
    // Registered under this object's own name; close() removes it before any second try.
    m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    m_database.setDatabaseName(m_path);
    const bool readOnly = m_access == Access::ReadOnly;
    if (readOnly)
        m_database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!m_database.open())
        return Opening::Damaged;
    // journal_mode answers with the mode in force; a garbled file fails here, at the first
    // read of its header.
    QSqlQuery mode(m_database);
    if (!mode.exec(QStringLiteral("PRAGMA journal_mode = DELETE")) || !mode.next())
        return Opening::Damaged;
    // A writer that cannot put the file in delete mode refuses it without moving it aside; a
    // reader accepts whatever mode is in force.
    if (mode.value(0).toString() != QLatin1String("delete") && !readOnly)
        return Opening::Refused;
    mode.finish();
    // secure_delete has SQLite overwrite deleted content in the file, so rows removed by
    // forgetChild do not stay readable there.
    if ((!readOnly && !exec(m_database, QStringLiteral("PRAGMA synchronous = FULL")))
        || !exec(m_database, QStringLiteral("PRAGMA secure_delete = ON")))
        return Opening::Damaged;

    // Checking every page takes the writer a moment on its own thread before the first
    // attempt; a reader (a report, the Progress page) skips it and meets damage, if any, as
    // a failed query.
    if (!readOnly) {
        QSqlQuery check(m_database);
        if (!check.exec(QStringLiteral("PRAGMA quick_check")) || !check.next()
            || check.value(0).toString() != QLatin1String("ok"))
            return Opening::Damaged;
    }

    QSqlQuery version(m_database);
    if (!version.exec(QStringLiteral("PRAGMA user_version")) || !version.next())
        return Opening::Damaged;
    // A newly made file reads 0 here; the writer upgrades it, the reader refuses it.
    const int from = version.value(0).toInt();
    version.finish();
    if (from > RecordSchema::CurrentVersion) {
        // A newer game wrote it: left as it is for that game, not replaced.
        refuse(QStringLiteral("The learning record %1 was made by a newer version of the game; words are not kept.")
                   .arg(m_path));
        return Opening::Refused;
    }
    if (readOnly)
        return from >= 1 ? Opening::Done : Opening::Refused;
    // An upgrade that fails counts as damage, so the writer moves the file aside and starts again.
    return RecordSchema::upgrade(m_database, from) ? Opening::Done : Opening::Damaged;
}

bool LearningRecord::moveAside()
{
    const QFileInfo file(m_path);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    QString aside;
    // aside starts empty so the first pass always runs; a taken name gets -2, -3 and so on before
    // the suffix, as in name-damaged-stamp-2.suffix.
    for (int n = 1; aside.isEmpty() || QFileInfo::exists(aside); ++n) {
        aside = QDir(m_folder).filePath(
            QStringLiteral("%1-damaged-%2%3.%4")
                .arg(file.completeBaseName(), stamp, n == 1 ? QString() : QStringLiteral("-%1").arg(n), file.suffix()));
    }
    // A missing file leaves nothing to rename, and the move still counts as done.
    if (file.exists() && !QDir().rename(m_path, aside))
        return false;
    // A journal left beside a damaged file belongs to it: applied to the new record it
    // would damage that too.
    const QString journal = m_path + QLatin1String("-journal");
    if (QFileInfo::exists(journal) && !QDir().rename(journal, aside + QLatin1String("-journal")))
        return false;
    m_notice = QStringLiteral("The learning record could not be read. It was moved aside to %1 and a new record "
                              "was started.")
                   .arg(aside);
    return true;
}

void LearningRecord::close()
{
    // The handle is dropped before removeDatabase, which expects no QSqlDatabase still using the
    // connection.
    if (m_database.isValid()) {
        m_database.close();
        m_database = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
    }
}

void LearningRecord::refuse(const QString &notice)
{
    // Every refusal is final for this object, since open() answers from m_status from now on.
    m_status = Status::NotKept;
    m_notice = notice;
}

// ---- Children ---------------------------------------------------------------------------

QStringList LearningRecord::pictures()
{
    // The only picture names addChild and setPicture accept.
    return {
        QStringLiteral("bear"),  QStringLiteral("cat"), QStringLiteral("dog"),    QStringLiteral("duck"),
        QStringLiteral("fish"),  QStringLiteral("fox"), QStringLiteral("frog"),   QStringLiteral("lion"),
        QStringLiteral("mouse"), QStringLiteral("owl"), QStringLiteral("rabbit"), QStringLiteral("turtle"),
    };
}

LearningRecord::NameProblem LearningRecord::checkName(const QString &name, std::optional<qint64> renaming)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return NameProblem::Empty;
    // The length is counted after trimming, so spaces around a name do not count against
    // MaxNameLength.
    if (trimmed.size() > MaxNameLength)
        return NameProblem::TooLong;
    if (!open())
        return NameProblem::NotKept;
    const std::optional<Child> same = childNamed(trimmed);
    // When renaming, finding the child's own row is no clash, so a child can be renamed "Ann" from
    // "ann".
    if (same && (!renaming || same->id != *renaming))
        return NameProblem::Taken;
    return NameProblem::None;
}

std::optional<qint64> LearningRecord::addChild(const QString &name, const QString &picture, NameProblem *problem)
{
    // An unknown picture is refused before the name is checked or the record opened; nothing is
    // then run on the prepared query.
    NameProblem found = pictures().contains(picture) ? checkName(name) : NameProblem::UnknownPicture;
    QSqlQuery insert(m_database);
    if (found == NameProblem::None) {
        insert.prepare(QStringLiteral("INSERT INTO children (name, picture, created_ms) VALUES (?, ?, ?)"));
        // The name is kept trimmed, as checkName compared it.
        insert.addBindValue(name.trimmed());
        insert.addBindValue(picture);
        insert.addBindValue(QDateTime::currentMSecsSinceEpoch());
        if (!insert.exec())
            found = NameProblem::NotKept;
    }
    if (problem)
        *problem = found;
    if (found != NameProblem::None)
        return std::nullopt;
    return insert.lastInsertId().toLongLong();
}

LearningRecord::NameProblem LearningRecord::renameChild(qint64 id, const QString &name)
{
    const NameProblem problem = checkName(name, id);
    if (problem != NameProblem::None)
        return problem;
    QSqlQuery update(m_database);
    update.prepare(QStringLiteral("UPDATE children SET name = ? WHERE id = ?"));
    update.addBindValue(name.trimmed());
    update.addBindValue(id);
    // An id with no row affects 0 rows and gives NotKept.
    return update.exec() && update.numRowsAffected() == 1 ? NameProblem::None : NameProblem::NotKept;
}

bool LearningRecord::setPicture(qint64 id, const QString &picture)
{
    if (!pictures().contains(picture) || !open())
        return false;
    QSqlQuery update(m_database);
    update.prepare(QStringLiteral("UPDATE children SET picture = ? WHERE id = ?"));
    update.addBindValue(picture);
    update.addBindValue(id);
    return update.exec() && update.numRowsAffected() == 1;
}

bool LearningRecord::forgetChild(qint64 id)
{
    if (!open() || !m_database.transaction())
        return false;
    bool ok = true;
    // A child's attempts and word boxes go first, then the child's own row, all in one
    // transaction.
    for (const char *table : {"attempts", "word_boxes"}) {
        QSqlQuery remove(m_database);
        remove.prepare(QStringLiteral("DELETE FROM %1 WHERE child_id = ?").arg(QLatin1String(table)));
        remove.addBindValue(id);
        // Once a delete fails, ok stays false and the later statements are not run.
        ok = ok && remove.exec();
    }
    QSqlQuery remove(m_database);
    remove.prepare(QStringLiteral("DELETE FROM children WHERE id = ?"));
    remove.addBindValue(id);
    ok = ok && remove.exec();
    if (ok && m_database.commit()) {
        // The cached unnamed player's id is cleared when that row is forgotten, so unnamedPlayer()
        // looks it up or makes it again.
        if (m_unnamed == id)
            m_unnamed.reset();
        return true;
    }
    m_database.rollback();
    return false;
}

QList<Child> LearningRecord::children()
{
    QList<Child> found;
    if (!open())
        return found;
    QSqlQuery query(m_database);
    // The unnamed player's row has an empty name and is left out; a failed query gives an empty
    // list.
    query.exec(QStringLiteral("SELECT id, name, picture, tricky_words FROM children WHERE name <> '' "
                              "ORDER BY name COLLATE NOCASE, id"));
    while (query.next())
        found.append({query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(),
                      query.value(3).toBool()});
    return found;
}

std::optional<Child> LearningRecord::childNamed(const QString &name)
{
    // SQLite folds only ASCII case; the names are compared here, as Qt folds them.
    for (const Child &child : children()) {
        if (child.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return child;
    }
    return std::nullopt;
}

std::optional<qint64> LearningRecord::unnamedPlayer()
{
    if (m_unnamed)
        return m_unnamed;
    if (!open())
        return std::nullopt;
    QSqlQuery query(m_database);
    // The lowest id with an empty name is the unnamed player, cached for later calls.
    if (query.exec(QStringLiteral("SELECT id FROM children WHERE name = '' ORDER BY id LIMIT 1")) && query.next()) {
        m_unnamed = query.value(0).toLongLong();
        return m_unnamed;
    }
    QSqlQuery insert(m_database);
    insert.prepare(QStringLiteral("INSERT INTO children (name, picture, created_ms) VALUES ('', '', ?)"));
    insert.addBindValue(QDateTime::currentMSecsSinceEpoch());
    // A failed insert is not cached, so the next call tries again.
    if (!insert.exec())
        return std::nullopt;
    m_unnamed = insert.lastInsertId().toLongLong();
    return m_unnamed;
}

bool LearningRecord::setTrickyWords(qint64 id, bool on)
{
    if (!open())
        return false;
    QSqlQuery update(m_database);
    update.prepare(QStringLiteral("UPDATE children SET tricky_words = ? WHERE id = ?"));
    // Stored as 1 or 0.
    update.addBindValue(int(on));
    update.addBindValue(id);
    return update.exec() && update.numRowsAffected() == 1;
}
