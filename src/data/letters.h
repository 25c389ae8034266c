#pragma once

#include "cursor.h"

#include <QSqlDatabase>

// The letters of the mailing screen (WRITE).
namespace corvane::data::letters {

// Every letter, in table order. WRITE also keeps the web addresses typed in the web
// view (a row holding only HTTP): those are not letters and are left out, so deleting
// letters never takes an address with it.
Cursor letters(QSqlDatabase db);

} // namespace corvane::data::letters
