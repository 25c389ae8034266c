#pragma once

#include "cursor.h"

#include <QSqlDatabase>
#include <QString>

// The item catalogue (ARTICOLI_EURO) as the items screen reads it.
namespace corvane::data::items {

// "Trova": the items in which any of CODICE, DESCR_ESTESA, CODICE_FORNITORE,
// ARROTONDAMENTO, MODELLO, COSTO_ARTICOLO, DESCRIZIONE, PREZZO_VENDITA begins with the
// typed text (case and accents ignored; amounts by the text they show, "12,5" finds
// 12,50), in table order; every item when the text is empty. Each field is looked up
// through its own index.
Cursor find(QSqlDatabase db, const QString &typed);

// The items whose CODICE or DESCR_ESTESA begins with the typed text (case and accents
// ignored), as a WHERE with its values and the order by row identity that suits it:
// through the two indexes and a sort when few items match, walking the table when many
// do (the first rows then turn up within a short walk).
struct PrefixSearch
{
    QString from; // the table, read in rowid order without its indexes when many match
    QString where;
    QVariantList values;
    QString orderBy;
};
PrefixSearch codeOrDescription(QSqlDatabase db, const QString &typed);

} // namespace corvane::data::items
