#pragma once

#include "Attempt.h"
#include "TrickyWords.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

struct Child
{
    qint64 id = 0;
    QString name;
    QString picture;
    bool trickyWords = false;
};

// Which attempts a report or a page asks for: all when nothing is set.
struct AttemptFilter
{
    std::optional<qint64> childId;
    // Attempts started at or after this moment.
    QDateTime since;
};

// The learning record: the children and every attempt, kept in one SQLite file
// ("LearningRecord.sqlite") in the adult's data folder.
//
// The file is opened when it is first needed, not at start-up. It keeps a rollback journal
// (not WAL, whose shared memory is unsafe on the network home folders of school labs) and
// syncs fully; each attempt is one transaction, so a program killed at any moment loses at
// most the attempt being written. A file that is not a readable record (damaged, garbled,
// another program's database) is moved aside, with the date in its name, and a new record
// starts; a folder that cannot be written leaves the record not kept for this run. Either
// way the game plays on: notice() tells the adult what happened.
//
// One object is one database connection, used from the thread that first opened it.
class LearningRecord
{
public:
    static constexpr const char *FileName = "LearningRecord.sqlite";
    static constexpr int MaxNameLength = 20;

    enum class Status {
        NotOpened,
        Kept,
        // The record cannot be kept this run: nothing is written, nothing is read.
        NotKept,
    };

    enum class NameProblem {
        None,
        Empty,
        TooLong,
        Taken,
        UnknownPicture,
        NotKept,
    };

    enum class Access {
        ReadWrite,
        // For reports: the file is only read, never created, upgraded or moved aside; a
        // file of an earlier layout is read as it is.
        ReadOnly,
    };

    explicit LearningRecord(const QString &folder, Access access = Access::ReadWrite);
    ~LearningRecord();

    LearningRecord(const LearningRecord &) = delete;
    LearningRecord &operator=(const LearningRecord &) = delete;

    QString filePath() const { return m_path; }

    // Opens the file if that has not been tried yet; true when the record is kept.
    bool open();
    Status status() const { return m_status; }
    // What the adult should know about the record, or nothing: a damaged file moved aside,
    // or why the record is not kept.
    QString notice() const { return m_notice; }

    // ---- Children ---------------------------------------------------------------------
    // The animal pictures a child can be given (picture ids).
    static QStringList pictures();
    // Trimmed names of 1 to 20 characters, unique regardless of case.
    NameProblem checkName(const QString &name, std::optional<qint64> renaming = {});
    std::optional<qint64> addChild(const QString &name, const QString &picture, NameProblem *problem = nullptr);
    NameProblem renameChild(qint64 id, const QString &name);
    bool setPicture(qint64 id, const QString &picture);
    // Deletes the child and every row of theirs; deleted rows are overwritten on disk.
    bool forgetChild(qint64 id);
    // The named children, by name.
    QList<Child> children();
    std::optional<Child> childNamed(const QString &name);
    // The player who plays while no child is named; created when first asked for.
    std::optional<qint64> unnamedPlayer();
    bool setTrickyWords(qint64 id, bool on);

    // ---- Attempts ---------------------------------------------------------------------
    // Keeps one attempt and moves its word's box, in one transaction. Child 0 is the
    // player when none was chosen: the one named child, or else the unnamed player.
    bool saveAttempt(const Attempt &attempt);
    // Oldest first, each with the child's name.
    QList<Attempt> attempts(const AttemptFilter &filter = {});
    // The boxes of a child's words; child 0 as in saveAttempt.
    QHash<QString, TrickyWords::WordBox> boxes(qint64 childId);

    // The open connection, for read-only queries of the same thread (ProgressSummary).
    QSqlDatabase database() const { return m_database; }

private:
    enum class Opening {
        Done,
        Damaged,
        Refused,
    };
    Opening tryOpen();
    bool moveAside();
    void close();
    void refuse(const QString &notice);
    qint64 resolveChild(qint64 childId);

    QString m_folder;
    QString m_path;
    Access m_access;
    QString m_connection;
    QSqlDatabase m_database;
    Status m_status = Status::NotOpened;
    QString m_notice;
    std::optional<qint64> m_unnamed;
};
