/*
 * Opens a Cursor on WRITE whose filter drops rows with HTTP but no TESTO.
 */
#include "letters.h"

namespace corvane::data::letters {

Cursor letters(QSqlDatabase db)
{
    return Cursor(std::move(db), QStringLiteral("WRITE"),
                  QStringLiteral("NOT (COALESCE(HTTP, '') <> '' AND COALESCE(TESTO, '') = '')"), {});
}

} // namespace corvane::data::letters
