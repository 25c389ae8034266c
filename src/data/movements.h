#pragma once

#include "cursor.h"
#include "rowpages.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

// What the movements and history screens read: the stock records and the history rows
// found by "Trova Articolo", and the delete of one history row.
namespace corvane::data::movements {

// The stock records (MAGAZZINO_EURO) in which code, description, long description, sale
// price, supplier code, location, reason, date of the last movement, minimum or initial
// quantity begins with `typed` (amounts and dates by the text they show); every record
// when `typed` is empty. In table order.
Cursor findStockRecords(QSqlDatabase db, const QString &typed);

// The history rows (STORICO_MAG_EURO) found the same way, with the columns the history
// screen shows (CODICE, DESCRIZIONE, TOTALE_IVATO, PREZZO_VENDITA, CAUSALE_MOV,
// DATA_ULTIMO_MOV), in table order, read a page at a time.
RowPages findHistoryPages(QSqlDatabase db, const QString &typed);

// Deletes one history row; false with the database's reason.
bool deleteHistoryRow(QSqlDatabase db, qint64 rowid, QString *error = nullptr);

} // namespace corvane::data::movements
