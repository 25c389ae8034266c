#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

// What the warehouse lists read of the stock records (MAGAZZINO_EURO).
namespace corvane::data::warehouse {

// Rows of a list: the columns read and their values, in table order.
struct ListRows
{
    QStringList columns;
    QList<QVariantList> values;
};

// The records flagged for a minimum-stock warning whose quantity is below the minimum:
// CODICE, DESCRIZIONE, PREZZO_VENDITA, QT_PRESENTE.
ListRows lowStock(QSqlDatabase db);
// Every record: CODICE, DESCRIZIONE, PREZZO_VENDITA.
ListRows itemList(QSqlDatabase db);
// Every record as the preview draws it: CODICE, DESCRIZIONE, DESCR_ESTESA, PREZZO_VENDITA.
ListRows itemListForPreview(QSqlDatabase db);

} // namespace corvane::data::warehouse
