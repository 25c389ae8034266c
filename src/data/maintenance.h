#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace corvane::data {

// The groups of tables archive maintenance empties, numbered as its boxes.
inline constexpr int kArchiveGroupCount = 20;
inline constexpr int kSymbolsGroup = 16;

// Empties the chosen groups (1 to kArchiveGroupCount) in the order of their numbers:
// each group's tables are emptied, and group 9 sets the document numbers back to 0.
// All in one transaction: a failure changes nothing (`error` says why). Legacy tables
// an older file lacks are passed over.
bool emptyArchiveGroups(QSqlDatabase &db, const QList<int> &groups, QString *error = nullptr);

// Repair and compaction of a closed database file: the file is checked, compacted into
// `copy`, the copy checked, and only then takes the file's place. On any failure the
// file stays as it was and the copy is removed.
bool rebuildDatabaseFile(const QString &file, const QString &copy, QString *error = nullptr);

} // namespace corvane::data
