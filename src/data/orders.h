#pragma once

#include "core/orderlists.h"
#include "cursor.h"
#include "rowpages.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class QAbstractItemModel;
class QObject;

// What the supplier order screen reads: the suppliers, the stock records, the
// items, the firm heading of the printed order, and the orders themselves.
namespace corvane::data::orders {

// Every supplier with the values of its list entry, in table order.
QList<core::SupplierEntryValues> suppliers(QSqlDatabase db);

// CODICE, DESCRIZIONE and DESCR_ESTESA of every stock record with a code, in table
// order, read a page at a time: a catalogue's warehouse holds hundreds of thousands.
RowPages stockRows(QSqlDatabase db);

// The stock records of one supplier, in table order. The code is bound and compared
// without regard to case, as the supplier's own code is.
QList<core::ReorderRecord> supplierRecords(QSqlDatabase db, const QString &supplierCode);

// The columns the item grid shows: CODICE and DESCR_ESTESA first, then the other
// columns of ARTICOLI_EURO in table order (key columns and pictures left out).
QStringList itemColumns(QSqlDatabase db);
// The model of the item grid, owned by `parent`; filled by searchItems().
QAbstractItemModel *makeItemSearchModel(QObject *parent);
// Fills that model with the items whose CODICE or DESCR_ESTESA begins with `typed`
// (every item when it is empty), in table order. The model reads rows as they are
// shown, so a broad search does not read the whole catalogue.
void searchItems(QSqlDatabase db, QAbstractItemModel *model, const QString &typed);

// Every order, in table order.
Cursor allOrders(QSqlDatabase db);
// The orders in which CODICE, ORDINE, DATA_ORDINE (as shown, dd/MM/yyyy), FORNITORE,
// TIPO_PAG, BANCA or INDIRIZZO begins with `typed`; every order when it is empty.
Cursor findOrders(QSqlDatabase db, const QString &typed);

// The heading of a printed order: the first row of DITTA.
struct Firm
{
    QString name;
    QString address;
    QString postcode;
    QString town;
    QString province;
    QString phone1;
    QString phone2;
    QString fax;
};
Firm firm(QSqlDatabase db);

} // namespace corvane::data::orders
