#pragma once

#include "core/decimal.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>

// Stock operations: the item saves with their history row and propagation, the
// movements of a stock record, the unload of a sold item. Each runs as one
// transaction of its own, or, when the caller already holds one (a document print),
// as part of it: then a failure is reported and the caller rolls back. Every check
// runs before the first write, so a refusal never leaves anything half done.
//
// A stock record is matched by its code one way everywhere: trimmed, case and accents
// ignored (the key column CODICE_K).
namespace corvane::data::stock {

using core::Decimal;

// A stock record as stored (MAGAZZINO_EURO) or as a screen shows it.
struct StockRecord
{
    qint64 rowid = -1;
    QString CODICE, DESCRIZIONE, DESCR_ESTESA, CODICE_FORNITORE, CAUSALE_MOV, UBICAZIONE,
        UNITA_MISURA;
    QDate DATA_ULTIMO_MOV;
    Decimal TOTALE_IVATO, PREZZO_VENDITA, COSTO_PRECEDENTE; // cost, L1 sale price, previous cost
    Decimal QT_PRESENTE, TOT_QT_CARICATA, TOT_QT_SCARICATA, QT_INIZIALE;
    Decimal VAL_QT_INIZIALE, VAL_QT_CARICATO, VAL_QT_SCARICATO;
    int QT_MINIMA = 0, QT_MAX = 0, MINIMO_ORDINE = 0;
    bool AVVISO_MINIMA = false, AVVISO_ORDINE = false;
};

// The stock record of an item code (the first one, should a file hold more).
std::optional<StockRecord> findRecord(QSqlDatabase db, const QString &code);
std::optional<StockRecord> recordAt(QSqlDatabase db, qint64 rowid);

// How an operation ended. Refused: nothing was written, `message` is the text to show.
// Failed: the database refused a write, `message` holds its reason; the operation's
// own transaction was rolled back (inside the caller's, the caller rolls back).
struct Outcome
{
    enum Status { Done, Refused, Failed };
    Status status = Done;
    QString message;
    bool ok() const { return status == Done; }
};

QString codeTakenMessage(); // "Codice esistente: usarne un altro!"

// A load or unload on the movements screen.
struct Movement
{
    QString reason; // CAUSALE_MOV; its first letter gives the direction
    QDate date;
    // As typed in this movement; only the one of the reason's direction counts. A
    // quantity the user left alone (it still shows the record's last load or unload)
    // moves nothing; with neither typed, the save keeps the record's quantities and
    // stores its settings.
    std::optional<Decimal> loaded, unloaded;
};
// Saves a movement of `shown` (the record with its settings as the screen shows them):
// a new record when its rowid is -1 (starting from nothing), else the stored record,
// whose quantity is read from the file. Appends the history row and writes the record.
Outcome saveMovement(QSqlDatabase db, const StockRecord &shown, const Movement &movement);

// The item as the items screen saves it.
struct Item
{
    QString CODICE, DESCRIZIONE, DESCR_ESTESA, CODICE_FORNITORE;
    Decimal COSTO_ARTICOLO, PREZZO_VENDITA; // cost and L1 sale price
};
// The stock part typed with a first load (new item with stock, "+/Mag").
struct FirstLoad
{
    QString UBICAZIONE, UNITA_MISURA;
    Decimal loaded, COSTO_PRECEDENTE;
    int QT_MINIMA = 0, QT_MAX = 0, MINIMO_ORDINE = 0;
    bool AVVISO_MINIMA = false, AVVISO_ORDINE = false;
};

struct ItemSave
{
    Item item;
    bool isNew = true;
    // The item's row: -1 for a new item not written yet. A caller that writes the row
    // itself in its transaction passes it, so the code check leaves it out.
    qint64 rowid = -1;
    // The ARTICOLI_EURO columns to write here (insert for a new item, update by rowid);
    // empty when the caller writes the row.
    QVariantMap row;
    QString reason;                  // CAUSALE_CORRENTE
    QString oldCode;                 // edit: the code at the last move of the cursor
    bool propagate = false;          // edit: the answer to "Salvo le modifiche attuali ..."
    std::optional<QString> location; // edit: "Ubicazione" shown, carried by the propagation
    std::optional<FirstLoad> load;   // new item loaded into stock at once
    QDate today;
};
// The refusal of a save, checked without writing: a taken code (any row of another
// item; for an edit, also another stock record already under the new code), a first
// load of nothing.
std::optional<QString> checkItem(QSqlDatabase db, const ItemSave &save);
// Writes an item save: its history row, the item row (when given), the stock record of
// a first load; for an edit, the propagation into stock record and history. A changed
// code always reaches both, whatever the reason or the answer; the other values follow
// when the code was the change or the user said Yes. The history values are then
// recomputed at each row's cost.
Outcome saveItem(QSqlDatabase db, const ItemSave &save);

// Many item edits that keep each item's code, written in the caller's transaction as
// saveItem writes them (history row, item row, history valued again, the stock record's
// prices), through statements prepared once: a price list updates tens of thousands of
// items, and preparing every statement anew for each would cost most of the import.
class ItemEdits
{
public:
    explicit ItemEdits(QSqlDatabase db);
    ~ItemEdits();
    ItemEdits(const ItemEdits &) = delete;
    ItemEdits &operator=(const ItemEdits &) = delete;

    // An edit of the item row `save.rowid` under its own code (save.item.CODICE, same
    // key as save.oldCode), without propagation or load. False with the engine's words.
    bool edit(const ItemSave &save, QString *error);

private:
    struct Statements;
    QSqlDatabase m_db;
    std::unique_ptr<Statements> m_statements;
};

// The rounded prices an item takes along with its first load: ARROTONDAMENTO,
// ARROTONDAMENTO1 .. ARROTONDAMENTO4 of the item row.
struct RoundedPrices
{
    qint64 itemRowid = -1;
    QList<Decimal> levels; // five, L1 first
};
// "+/Mag": gives an item without stock record its record and first load, and writes
// the rounded prices when given; all in one transaction.
Outcome loadExistingItem(QSqlDatabase db, const Item &item, const FirstLoad &load,
                         const QString &reason, const QDate &today,
                         const std::optional<RoundedPrices> &rounded = std::nullopt);

// The unload of a sold item, run by document printing per line.
struct SaleUnload
{
    enum Status { Done, NoStockRecord, WouldGoNegative, Failed };
    Status status = Done;
    QString description; // DESCR_ESTESA of the record, for the caller's message
    Decimal present;     // the quantity present after the unload (or that would be)
    QString error;       // Failed: the database's reason
};
// The check alone, writing nothing.
SaleUnload checkSaleUnload(QSqlDatabase db, const QString &code, Decimal quantity);
// Subtracts the quantity from the record, keeps it as the last unload, values the
// record at its cost and appends the history row with `reason`.
SaleUnload unloadSale(QSqlDatabase db, const QString &code, Decimal quantity, const QString &reason,
                      const QDate &today);

} // namespace corvane::data::stock
