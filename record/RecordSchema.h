#pragma once

class QSqlDatabase;

// The tables of the learning record and the steps from each earlier layout to the current
// one. The layout's number is kept in the file's PRAGMA user_version; 0 is a new, empty
// file.
//
//  1  children, attempts
//  2  word_boxes (the tricky-word boxes, filled from the attempts already kept) and the
//     per-child tricky_words setting
namespace RecordSchema {

constexpr int CurrentVersion = 2;

// The statements that made a file of the first layout; tests build such a file with them.
extern const char *const VersionOneStatements[];

// Brings the open database from `from` to CurrentVersion in one transaction, which holds
// the write lock from the start and reads the layout again under it. False, with nothing
// changed, when a step fails or a file of no layout already holds tables (another program's
// database).
bool upgrade(QSqlDatabase &database, int from);

} // namespace RecordSchema
