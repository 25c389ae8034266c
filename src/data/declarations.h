#pragma once

#include "cursor.h"

#include <QSqlDatabase>
#include <QStringList>

// The declarations of conformity (DICHIARAZIONE).
namespace corvane::data::declarations {

// Every declaration, in table order.
Cursor all(QSqlDatabase db);

// The declarations in which any of `columns` begins with `typed` (case and accents
// ignored; the text is bound, never part of the statement). An empty text lists the
// declarations in which any of those columns holds text.
Cursor beginningWith(QSqlDatabase db, const QStringList &columns, const QString &typed);

} // namespace corvane::data::declarations
