/*
 * Reads and writes stock records, stock history rows and items, keeping the quantity and value
 * figures consistent across them. Every write first checks for refusals, then opens a Transaction.
 * In that transaction it writes a history row, which is a snapshot of the record after the
 * movement, and the stock or item row. finished() turns the outcome of the transaction into an
 * Outcome. Figures come from core::stock: movementFigures() derives the present quantity and the
 * values, and valueAt() prices a quantity at a cost. Money is stored as Decimal's integer form and
 * quantities as doubles. ItemEdits applies many item edits through statements prepared once and
 * kept in its Statements.
 */
#include "stock.h"

#include "bulk.h"
#include "core/formats.h"
#include "core/stock.h"
#include "core/textkey.h"
#include "database.h"
#include "records.h"
#include "textkeys.h"
#include "transaction.h"

namespace corvane::data::stock {

namespace rules = core::stock;

namespace {

const QString kStock = QStringLiteral("MAGAZZINO_EURO");
const QString kHistory = QStringLiteral("STORICO_MAG_EURO");
const QString kItems = QStringLiteral("ARTICOLI_EURO");
const QString kCodeChanged = QStringLiteral("Variazione Codice articolo");
const QString kPurchaseLoad = QStringLiteral("Carico per acquisto");

// Money goes in through toStored() and comes back through fromStored(toLongLong()), so the two
// must stay paired.
QVariant money(Decimal d)
{
    return d.toStored();
}

QVariant storedQuantity(Decimal d)
{
    return d.toDouble();
}

Decimal readMoney(const QVariant &v)
{
    return Decimal::fromStored(v.toLongLong());
}

Decimal readQuantity(const QVariant &v)
{
    return Decimal::fromDouble(v.toDouble());
}

// Codes that differ only in surrounding spaces, or in whatever textKey() folds, count as the same.
bool sameCode(const QString &a, const QString &b)
{
    return core::textKey(a.trimmed()) == core::textKey(b.trimmed());
}

// Answers with a "SELECT 1" and tests isValid(), so no row and a failed query both read as false.
bool anyRow(QSqlDatabase &db, const QString &table, const QString &code, qint64 exceptRowid = -1)
{
    Condition c = codeMatch(code);
    QString sql = QStringLiteral("SELECT 1 FROM ") + dialect::quoteName(table) +
                  QStringLiteral(" WHERE ") + c.sql;
    // When an edited row passes its own rowid here, its unchanged code does not count as taken.
    if (exceptRowid >= 0) {
        sql += QStringLiteral(" AND ") + dialect::rowId() + QStringLiteral(" <> ?");
        c.values << exceptRowid;
    }
    return scalar(db, sql, c.values).isValid();
}

// There are twenty-three columns. Their order must match the reads in recordFrom(), which take the
// rowid first and then these columns in this sequence.
const QString kRecordColumns = QStringLiteral(
    "CODICE, DESCRIZIONE, DESCR_ESTESA, CODICE_FORNITORE, CAUSALE_MOV, UBICAZIONE, UNITA_MISURA, "
    "DATA_ULTIMO_MOV, TOTALE_IVATO, PREZZO_VENDITA, COSTO_PRECEDENTE, QT_PRESENTE, "
    "TOT_QT_CARICATA, "
    "TOT_QT_SCARICATA, QT_INIZIALE, VAL_QT_INIZIALE, VAL_QT_CARICATO, VAL_QT_SCARICATO, QT_MINIMA, "
    "QT_MAX, "
    "MINIMO_ORDINE, AVVISO_MINIMA, AVVISO_ORDINE");

// A record from a row of rowid and kRecordColumns, from any source with value(i).
template <typename Row> StockRecord recordFrom(Row &q)
{
    StockRecord r;
    int i = 0;
    r.rowid = q.value(i++).toLongLong();
    QString *texts[] = {&r.CODICE,      &r.DESCRIZIONE, &r.DESCR_ESTESA, &r.CODICE_FORNITORE,
                        &r.CAUSALE_MOV, &r.UBICAZIONE,  &r.UNITA_MISURA};
    for (QString *t : texts)
        *t = q.value(i++).toString();
    r.DATA_ULTIMO_MOV = core::dateFromStorage(q.value(i++).toString());
    for (Decimal *m : {&r.TOTALE_IVATO, &r.PREZZO_VENDITA, &r.COSTO_PRECEDENTE})
        *m = readMoney(q.value(i++));
    for (Decimal *d : {&r.QT_PRESENTE, &r.TOT_QT_CARICATA, &r.TOT_QT_SCARICATA, &r.QT_INIZIALE})
        *d = readQuantity(q.value(i++));
    for (Decimal *m : {&r.VAL_QT_INIZIALE, &r.VAL_QT_CARICATO, &r.VAL_QT_SCARICATO})
        *m = readMoney(q.value(i++));
    r.QT_MINIMA = q.value(i++).toInt();
    r.QT_MAX = q.value(i++).toInt();
    r.MINIMO_ORDINE = q.value(i++).toInt();
    r.AVVISO_MINIMA = q.value(i++).toBool();
    r.AVVISO_ORDINE = q.value(i++).toBool();
    return r;
}

// The stock records matching `where`, oldest first, as recordFrom() reads them.
QString recordSql(const QString &where)
{
    // ORDER BY rowid makes readRecord() return the oldest row when several rows match a code.
    return QStringLiteral("SELECT ") + dialect::rowId() + QStringLiteral(", ") + kRecordColumns +
           QStringLiteral(" FROM MAGAZZINO_EURO WHERE ") + where + QStringLiteral(" ORDER BY ") +
           dialect::rowId();
}

// Returns nullopt both for a failed query and for no match.
std::optional<StockRecord> readRecord(QSqlDatabase &db, const QString &where,
                                      const QVariantList &values)
{
    QSqlQuery q = select(db, recordSql(where), values);
    if (!q.isActive() || !q.next())
        return std::nullopt;
    return recordFrom(q);
}

// The whole record as columns to write.
QVariantMap recordColumns(const StockRecord &r)
{
    // The rowid is left out, so the same map serves both insertRow() and updateRow(). The code is
    // written trimmed.
    return {
        {QStringLiteral("CODICE"), r.CODICE.trimmed()},
        {QStringLiteral("DESCRIZIONE"), r.DESCRIZIONE},
        {QStringLiteral("DESCR_ESTESA"), r.DESCR_ESTESA},
        {QStringLiteral("CODICE_FORNITORE"), r.CODICE_FORNITORE},
        {QStringLiteral("CAUSALE_MOV"), r.CAUSALE_MOV},
        {QStringLiteral("UBICAZIONE"), r.UBICAZIONE},
        {QStringLiteral("UNITA_MISURA"), r.UNITA_MISURA},
        {QStringLiteral("DATA_ULTIMO_MOV"), core::dateToStorage(r.DATA_ULTIMO_MOV)},
        {QStringLiteral("TOTALE_IVATO"), money(r.TOTALE_IVATO)},
        {QStringLiteral("PREZZO_VENDITA"), money(r.PREZZO_VENDITA)},
        {QStringLiteral("COSTO_PRECEDENTE"), money(r.COSTO_PRECEDENTE)},
        {QStringLiteral("QT_PRESENTE"), storedQuantity(r.QT_PRESENTE)},
        {QStringLiteral("TOT_QT_CARICATA"), storedQuantity(r.TOT_QT_CARICATA)},
        {QStringLiteral("TOT_QT_SCARICATA"), storedQuantity(r.TOT_QT_SCARICATA)},
        {QStringLiteral("QT_INIZIALE"), storedQuantity(r.QT_INIZIALE)},
        {QStringLiteral("VAL_QT_INIZIALE"), money(r.VAL_QT_INIZIALE)},
        {QStringLiteral("VAL_QT_CARICATO"), money(r.VAL_QT_CARICATO)},
        {QStringLiteral("VAL_QT_SCARICATO"), money(r.VAL_QT_SCARICATO)},
        {QStringLiteral("QT_MINIMA"), r.QT_MINIMA},
        {QStringLiteral("QT_MAX"), r.QT_MAX},
        {QStringLiteral("MINIMO_ORDINE"), r.MINIMO_ORDINE},
        {QStringLiteral("AVVISO_MINIMA"), r.AVVISO_MINIMA},
        {QStringLiteral("AVVISO_ORDINE"), r.AVVISO_ORDINE},
    };
}

// One history row: the snapshot of the record after a movement.
struct HistoryRow
{
    QString code, supplier, description, longDescription, reason, location;
    QDate date;
    Decimal cost, price, previousCost;
    // weight is written to MOLTIPLICO, initial to QT_INIZIALE, and presentValue to
    // VAL_QT_INIZIALE.
    Decimal present, loaded, unloaded, weight, initial;
    Decimal presentValue, loadedValue, unloadedValue;
    int minimum = 0;
};

QVariantMap historyColumns(const HistoryRow &h)
{
    return {
        {QStringLiteral("CODICE"), h.code.trimmed()},
        {QStringLiteral("CODICE_FORNITORE"), h.supplier},
        {QStringLiteral("DESCRIZIONE"), h.description},
        {QStringLiteral("DESCR_ESTESA"), h.longDescription},
        {QStringLiteral("CAUSALE_MOV"), h.reason},
        // The list of the history shows a blank where no location was given.
        {QStringLiteral("UBICAZIONE"), h.location.isEmpty() ? QStringLiteral(" ") : h.location},
        {QStringLiteral("DATA_ULTIMO_MOV"), core::dateToStorage(h.date)},
        {QStringLiteral("TOTALE_IVATO"), money(h.cost)},
        {QStringLiteral("PREZZO_VENDITA"), money(h.price)},
        {QStringLiteral("COSTO_PRECEDENTE"), money(h.previousCost)},
        {QStringLiteral("QT_PRESENTE"), storedQuantity(h.present)},
        {QStringLiteral("TOT_QT_CARICATA"), storedQuantity(h.loaded)},
        {QStringLiteral("TOT_QT_SCARICATA"), storedQuantity(h.unloaded)},
        {QStringLiteral("MOLTIPLICO"), storedQuantity(h.weight)},
        {QStringLiteral("QT_INIZIALE"), storedQuantity(h.initial)},
        {QStringLiteral("VAL_QT_INIZIALE"), money(h.presentValue)},
        {QStringLiteral("VAL_QT_CARICATO"), money(h.loadedValue)},
        {QStringLiteral("VAL_QT_SCARICATO"), money(h.unloadedValue)},
        {QStringLiteral("QT_MINIMA"), h.minimum},
    };
}

Outcome refused(const QString &message)
{
    return {Outcome::Refused, message};
}

// Passes ok to tx.finish(). An empty Outcome means that finish() succeeded; otherwise the Outcome
// is Failed and carries the error text.
Outcome finished(Transaction &tx, bool ok, QString error)
{
    if (tx.finish(ok, &error))
        return {};
    return {Outcome::Failed, error};
}

// The history row of the items screen. Only a purchase load records quantities; a row
// for any other reason records the stock as it stands.
HistoryRow itemHistoryRow(const Item &item, const QString &reason, const QDate &today,
                          const std::optional<StockRecord> &stock,
                          const std::optional<FirstLoad> &load)
{
    HistoryRow h;
    h.code = item.CODICE;
    h.supplier = item.CODICE_FORNITORE;
    h.description = item.DESCRIZIONE;
    h.longDescription = item.DESCR_ESTESA;
    h.reason = reason;
    h.date = today;
    h.cost = item.COSTO_ARTICOLO;
    h.price = item.PREZZO_VENDITA;
    // With a first load, the present quantity is the stored one (or Decimal() when there is no
    // record) loaded with load->loaded at the item's cost.
    if (load) {
        h.location = load->UBICAZIONE;
        h.previousCost = load->COSTO_PRECEDENTE;
        h.minimum = load->QT_MINIMA;
        const Decimal stored = stock ? stock->QT_PRESENTE : Decimal();
        const auto f = rules::movementFigures(stored, rules::Direction::Load, load->loaded, {},
                                              item.COSTO_ARTICOLO);
        h.present = f.present;
        h.presentValue = f.presentValue;
        // Only a "Carico per acquisto" row records the loaded quantity and its value. Any other
        // reason still records the present figures.
        if (reason == kPurchaseLoad) {
            h.loaded = load->loaded;
            h.weight = load->loaded;
            h.loadedValue = f.loadedValue;
        }
    } else if (stock) {
        h.location = stock->UBICAZIONE;
        h.previousCost = stock->COSTO_PRECEDENTE;
        h.minimum = stock->QT_MINIMA;
        h.present = stock->QT_PRESENTE;
        h.loadedValue = stock->VAL_QT_CARICATO;
    }
    return h;
}

StockRecord firstLoadRecord(const Item &item, const FirstLoad &load, const QString &reason,
                            const QDate &today)
{
    StockRecord r;
    r.CODICE = item.CODICE;
    r.DESCRIZIONE = item.DESCRIZIONE;
    r.DESCR_ESTESA = item.DESCR_ESTESA;
    r.CODICE_FORNITORE = item.CODICE_FORNITORE;
    r.CAUSALE_MOV = reason;
    r.DATA_ULTIMO_MOV = today;
    r.TOTALE_IVATO = item.COSTO_ARTICOLO;
    r.PREZZO_VENDITA = item.PREZZO_VENDITA;
    r.UBICAZIONE = load.UBICAZIONE;
    r.UNITA_MISURA = load.UNITA_MISURA;
    r.COSTO_PRECEDENTE = load.COSTO_PRECEDENTE;
    r.QT_MINIMA = load.QT_MINIMA;
    r.QT_MAX = load.QT_MAX;
    r.MINIMO_ORDINE = load.MINIMO_ORDINE;
    r.AVVISO_MINIMA = load.AVVISO_MINIMA;
    r.AVVISO_ORDINE = load.AVVISO_ORDINE;
    // The record starts from Decimal(), so the present quantity and VAL_QT_INIZIALE come from this
    // single load.
    const auto f =
        rules::movementFigures({}, rules::Direction::Load, load.loaded, {}, item.COSTO_ARTICOLO);
    r.QT_PRESENTE = f.present;
    r.TOT_QT_CARICATA = load.loaded;
    r.VAL_QT_CARICATO = f.loadedValue;
    r.VAL_QT_INIZIALE = f.presentValue;
    return r;
}

// Uses the same figures firstLoadRecord() would store, so the check judges exactly what would be
// written.
std::optional<QString> firstLoadProblem(const FirstLoad &load, Decimal cost)
{
    return rules::itemLoadProblem(
        load.loaded, rules::movementFigures({}, rules::Direction::Load, load.loaded, {}, cost));
}

// Every history row of a code valued again at its own cost.
// Every history row of a code valued again at its own cost: its two statements, prepared
// once for as many codes as the caller brings.
struct HistoryRevaluation
{
    // The SQL is built from an empty code, and run() later binds a real code's values by index.
    // This relies on codeMatch() giving the same placeholders for any code.
    explicit HistoryRevaluation(QSqlDatabase &db)
        : rowsOfCode(db, QStringLiteral("SELECT ") + dialect::rowId() +
                             QStringLiteral(", TOTALE_IVATO, QT_PRESENTE, TOT_QT_SCARICATA "
                                            "FROM STORICO_MAG_EURO WHERE ") +
                             codeMatch(QString()).sql),
          revalue(db, kHistory,
                  {QStringLiteral("VAL_QT_INIZIALE"), QStringLiteral("VAL_QT_SCARICATO")},
                  TableRows::Kind::UpdateByRowid)
    {
    }

    // Each row gets VAL_QT_INIZIALE = valueAt(QT_PRESENTE, TOTALE_IVATO) and VAL_QT_SCARICATO =
    // valueAt(TOT_QT_SCARICATA, TOTALE_IVATO), using that row's own TOTALE_IVATO.
    bool run(const QString &code, QString *error)
    {
        const Condition c = codeMatch(code);
        for (int i = 0; i < c.values.size(); ++i)
            rowsOfCode.bind(i, c.values[i]);
        QList<std::pair<qint64, QVariantList>> updates;
        // All rows are read into updates first. The select is finished and reset before any row of
        // the same table is written.
        while (rowsOfCode.next()) {
            const Decimal cost = readMoney(rowsOfCode.value(1));
            updates.append({rowsOfCode.value(0).toLongLong(),
                            {money(rules::valueAt(readQuantity(rowsOfCode.value(2)), cost)),
                             money(rules::valueAt(readQuantity(rowsOfCode.value(3)), cost))}});
        }
        // The error is taken before reset(), and an invalid statement also fails. Either failure
        // returns before any write.
        const QString readError = rowsOfCode.error();
        rowsOfCode.reset();
        if (!rowsOfCode.isValid() || !readError.isEmpty()) {
            if (error)
                *error = readError;
            return false;
        }
        // The first failed write stops the loop. Rows already written stay for the caller's
        // transaction to keep or undo.
        for (const auto &[rowid, values] : updates)
            if (!revalue.write(values, rowid)) {
                if (error)
                    *error = revalue.error();
                return false;
            }
        return true;
    }

    PreparedRows rowsOfCode;
    TableRows revalue;
};

// Prepares both statements for this one code only; ItemEdits keeps its own HistoryRevaluation to
// reuse.
bool revalueHistory(QSqlDatabase &db, const QString &code, QString *error)
{
    HistoryRevaluation r(db);
    return r.run(code, error);
}

} // namespace

QString codeTakenMessage()
{
    return QStringLiteral("Codice esistente: usarne un altro!");
}

std::optional<StockRecord> findRecord(QSqlDatabase db, const QString &code)
{
    const Condition c = codeMatch(code);
    return readRecord(db, c.sql, c.values);
}

std::optional<StockRecord> recordAt(QSqlDatabase db, qint64 rowid)
{
    return readRecord(db, dialect::rowId() + QStringLiteral(" = ?"), {rowid});
}

Outcome saveMovement(QSqlDatabase db, const StockRecord &shown, const Movement &movement)
{
    // A record without a rowid is new. It is refused when any stock row already has its code.
    const bool isNew = shown.rowid < 0;
    StockRecord r = shown;
    if (isNew) {
        if (anyRow(db, kStock, shown.CODICE))
            return refused(codeTakenMessage());
        // A new record's movement starts from an empty stock.
        r.QT_PRESENTE = {};
    } else {
        const std::optional<StockRecord> stored = recordAt(db, shown.rowid);
        if (!stored)
            return {Outcome::Failed, QStringLiteral("il record di magazzino non esiste più")};
        // The quantities come from the file, never from what the screen added up.
        r.CODICE = stored->CODICE;
        r.QT_PRESENTE = stored->QT_PRESENTE;
        r.TOT_QT_CARICATA = stored->TOT_QT_CARICATA;
        r.TOT_QT_SCARICATA = stored->TOT_QT_SCARICATA;
        r.VAL_QT_CARICATO = stored->VAL_QT_CARICATO;
        r.VAL_QT_SCARICATO = stored->VAL_QT_SCARICATO;
    }
    // The reason alone decides whether this is a load or an unload.
    const rules::Direction dir = rules::directionOf(movement.reason);
    const Decimal loaded = movement.loaded.value_or(Decimal());
    const Decimal unloaded = movement.unloaded.value_or(Decimal());
    const auto f = rules::movementFigures(r.QT_PRESENTE, dir, loaded, unloaded, r.TOTALE_IVATO);
    // Limits are checked only when a quantity was entered. A reason or date change with no
    // quantity passes unchecked.
    if (movement.loaded || movement.unloaded) {
        if (const auto problem = rules::movementProblem(dir, loaded, f))
            return refused(*problem);
    }

    r.CAUSALE_MOV = movement.reason;
    r.DATA_ULTIMO_MOV = movement.date;
    r.QT_PRESENTE = f.present;
    r.VAL_QT_INIZIALE = f.presentValue;

    HistoryRow h;
    h.code = r.CODICE;
    h.supplier = r.CODICE_FORNITORE;
    h.description = r.DESCRIZIONE;
    h.longDescription = r.DESCR_ESTESA;
    h.reason = movement.reason;
    h.date = movement.date;
    h.cost = r.TOTALE_IVATO;
    h.price = r.PREZZO_VENDITA;
    h.present = f.present;
    h.previousCost = r.COSTO_PRECEDENTE;
    h.presentValue = f.presentValue;
    h.location = r.UBICAZIONE;
    h.minimum = r.QT_MINIMA;
    if (dir == rules::Direction::Load && movement.loaded) {
        // TOT_QT_CARICATA and TOT_QT_SCARICATA are set to this movement's quantity, not added to
        // the stored totals.
        r.TOT_QT_CARICATA = loaded;
        r.VAL_QT_CARICATO = f.loadedValue;
        h.loaded = loaded;
        h.weight = loaded;
        h.loadedValue = f.loadedValue;
    } else if (dir == rules::Direction::Unload && movement.unloaded) {
        r.TOT_QT_SCARICATA = unloaded;
        r.VAL_QT_SCARICATO = f.unloadedValue;
        h.unloaded = unloaded;
        h.unloadedValue = f.unloadedValue;
    }

    // The history row is written first, then the record is inserted or updated. With ok false,
    // finish() receives the failure and the Outcome is Failed.
    Transaction tx(db);
    if (!tx.begun())
        return {Outcome::Failed, errorText(db.lastError())};
    QString error;
    bool ok = insertRow(db, kHistory, historyColumns(h), &error) >= 0;
    if (ok)
        ok = isNew ? insertRow(db, kStock, recordColumns(r), &error) >= 0
                   : updateRow(db, kStock, r.rowid, recordColumns(r), &error);
    return finished(tx, ok, error);
}

std::optional<QString> checkItem(QSqlDatabase db, const ItemSave &s)
{
    const QString code = s.item.CODICE;
    // s.rowid is passed so that the item being edited does not clash with its own code.
    if (anyRow(db, kItems, code, s.rowid))
        return codeTakenMessage();
    if (s.isNew) {
        // A first load must not make a second stock record under the same code.
        if (s.load && anyRow(db, kStock, code))
            return codeTakenMessage();
    } else if (!sameCode(s.oldCode, code) && anyRow(db, kStock, s.oldCode) &&
               anyRow(db, kStock, code)) {
        // The propagation would merge the item's stock record with another one.
        return codeTakenMessage();
    }
    // Runs whenever s.load is set, after every code check has passed.
    if (s.load)
        return firstLoadProblem(*s.load, s.item.COSTO_ARTICOLO);
    return std::nullopt;
}

Outcome saveItem(QSqlDatabase db, const ItemSave &s)
{
    if (const auto problem = checkItem(db, s))
        return refused(*problem);
    const Item &item = s.item;
    // The stock record is read before the transaction, under the old code when there is one,
    // because the history row describes it.
    const std::optional<StockRecord> stock =
        s.isNew ? std::nullopt : findRecord(db, s.oldCode.isEmpty() ? item.CODICE : s.oldCode);
    // A load counts only for a new item.
    const std::optional<FirstLoad> load = s.isNew ? s.load : std::nullopt;

    Transaction tx(db);
    if (!tx.begun())
        return {Outcome::Failed, errorText(db.lastError())};
    QString error;
    bool ok = insertRow(db, kHistory,
                        historyColumns(itemHistoryRow(item, s.reason, s.today, stock, load)),
                        &error) >= 0;
    // An empty s.row writes no item row, but the history and stock steps still run.
    if (ok && !s.row.isEmpty())
        ok = s.isNew ? insertRow(db, kItems, s.row, &error) >= 0
                     : updateRow(db, kItems, s.rowid, s.row, &error);
    if (ok && load)
        ok = insertRow(db, kStock, recordColumns(firstLoadRecord(item, *load, s.reason, s.today)),
                       &error) >= 0;
    // An edit brings the stock and history rows of the old code into line with the item.
    if (ok && !s.isNew) {
        const QString oldCode = s.oldCode.isEmpty() ? item.CODICE : s.oldCode;
        QVariantMap carried;
        // With the "Variazione Codice articolo" reason or propagate, descriptions, cost, price and
        // supplier go to every row of the old code. The location goes along only when given.
        if (s.reason == kCodeChanged || s.propagate) {
            carried = {{QStringLiteral("DESCRIZIONE"), item.DESCRIZIONE},
                       {QStringLiteral("DESCR_ESTESA"), item.DESCR_ESTESA},
                       {QStringLiteral("TOTALE_IVATO"), money(item.COSTO_ARTICOLO)},
                       {QStringLiteral("PREZZO_VENDITA"), money(item.PREZZO_VENDITA)},
                       {QStringLiteral("CODICE_FORNITORE"), item.CODICE_FORNITORE}};
            if (s.location)
                carried.insert(QStringLiteral("UBICAZIONE"), *s.location);
        }
        // A new code goes along in every case, or the item would lose its stock and history.
        if (!sameCode(oldCode, item.CODICE) || !carried.isEmpty())
            carried.insert(QStringLiteral("CODICE"), item.CODICE.trimmed());
        // For example, renaming A1 to B2 without propagate carries only CODICE. Both tables' rows
        // under A1 then move to B2.
        const Condition old = codeMatch(oldCode);
        if (!carried.isEmpty()) {
            // The history row just written already carries the new code and values.
            ok = updateRows(db, kHistory, carried, old.sql, old.values, &error) &&
                 updateRows(db, kStock, carried, old.sql, old.values, &error);
        }
        // Revaluation and the price update use the new code, because the rows have already moved
        // to it.
        if (ok)
            ok = revalueHistory(db, item.CODICE, &error);
        // Cost and price reach the stock record even when nothing was carried.
        if (ok) {
            const Condition now = codeMatch(item.CODICE);
            ok = updateRows(db, kStock,
                            {{QStringLiteral("TOTALE_IVATO"), money(item.COSTO_ARTICOLO)},
                             {QStringLiteral("PREZZO_VENDITA"), money(item.PREZZO_VENDITA)}},
                            now.sql, now.values, &error);
        }
    }
    return finished(tx, ok, error);
}

Outcome loadExistingItem(QSqlDatabase db, const Item &item, const FirstLoad &load,
                         const QString &reason, const QDate &today,
                         const std::optional<RoundedPrices> &rounded)
{
    // The stock record is refused when any stock row already uses the item's code.
    if (anyRow(db, kStock, item.CODICE))
        return refused(codeTakenMessage());
    if (const auto problem = firstLoadProblem(load, item.COSTO_ARTICOLO))
        return refused(*problem);
    Transaction tx(db);
    if (!tx.begun())
        return {Outcome::Failed, errorText(db.lastError())};
    QString error;
    bool ok = insertRow(db, kHistory,
                        historyColumns(itemHistoryRow(item, reason, today, std::nullopt, load)),
                        &error) >= 0;
    if (ok)
        ok = insertRow(db, kStock, recordColumns(firstLoadRecord(item, load, reason, today)),
                       &error) >= 0;
    if (ok && rounded) {
        QVariantMap prices;
        // Level 0 is written to ARROTONDAMENTO and level n to ARROTONDAMENTOn. With three levels,
        // the columns are ARROTONDAMENTO, ARROTONDAMENTO1 and ARROTONDAMENTO2.
        for (int n = 0; n < int(rounded->levels.size()); ++n)
            prices.insert(n == 0 ? QStringLiteral("ARROTONDAMENTO")
                                 : QStringLiteral("ARROTONDAMENTO%1").arg(n),
                          money(rounded->levels[n]));
        ok = updateRow(db, QStringLiteral("ARTICOLI_EURO"), rounded->itemRowid, prices, &error);
    }
    return finished(tx, ok, error);
}

SaleUnload checkSaleUnload(QSqlDatabase db, const QString &code, Decimal quantity)
{
    // Only NoStockRecord and WouldGoNegative are set here. unloadSale() goes on only when the
    // status is still Done.
    SaleUnload out;
    const std::optional<StockRecord> r = findRecord(db, code);
    if (!r) {
        out.status = SaleUnload::NoStockRecord;
        return out;
    }
    out.description = r->DESCR_ESTESA;
    // A present quantity of 10 and a sale of 3 give 7. A sale of 12 gives -2, which is refused,
    // and nothing is written.
    out.present = r->QT_PRESENTE - quantity;
    if (out.present.isNegative())
        out.status = SaleUnload::WouldGoNegative;
    return out;
}

SaleUnload unloadSale(QSqlDatabase db, const QString &code, Decimal quantity, const QString &reason,
                      const QDate &today)
{
    SaleUnload out = checkSaleUnload(db, code, quantity);
    if (out.status != SaleUnload::Done)
        return out;
    // The record is read again, because checkSaleUnload() returns figures, not the record.
    const StockRecord r = *findRecord(db, code);
    const Decimal presentValue = rules::valueAt(out.present, r.TOTALE_IVATO);
    const Decimal unloadedValue = rules::valueAt(quantity, r.TOTALE_IVATO);

    HistoryRow h;
    h.code = r.CODICE; // the record's own code, so the item's history finds the row
    h.supplier = r.CODICE_FORNITORE;
    h.description = r.DESCRIZIONE;
    h.longDescription = r.DESCR_ESTESA;
    h.reason = reason;
    h.date = today;
    h.cost = r.TOTALE_IVATO;
    h.price = r.PREZZO_VENDITA;
    h.initial = r.QT_INIZIALE;
    h.loadedValue = r.VAL_QT_CARICATO;
    h.present = out.present;
    h.previousCost = r.COSTO_PRECEDENTE;
    h.location = r.UBICAZIONE;
    h.minimum = r.QT_MINIMA;
    h.unloaded = quantity;
    h.presentValue = presentValue;
    h.unloadedValue = unloadedValue;

    Transaction tx(db);
    if (!tx.begun()) {
        out.status = SaleUnload::Failed;
        out.error = errorText(db.lastError());
        return out;
    }
    QString error;
    // Here the stock row is updated before the history row is inserted. Both writes run in the
    // same transaction, and TOT_QT_SCARICATA takes this sale's quantity.
    bool ok = updateRow(db, kStock, r.rowid,
                        {{QStringLiteral("QT_PRESENTE"), storedQuantity(out.present)},
                         {QStringLiteral("TOT_QT_SCARICATA"), storedQuantity(quantity)},
                         {QStringLiteral("VAL_QT_INIZIALE"), money(presentValue)},
                         {QStringLiteral("VAL_QT_SCARICATO"), money(unloadedValue)}},
                        &error);
    ok = ok && insertRow(db, kHistory, historyColumns(h), &error) >= 0;
    // On failure the status becomes Failed, and out keeps the figures computed before the write.
    if (!tx.finish(ok, &error)) {
        out.status = SaleUnload::Failed;
        out.error = error;
    }
    return out;
}

// --- Many edits in one transaction -----------------------------------------------------

struct ItemEdits::Statements
{
    // Every statement is prepared once for the whole run of edits. The code placeholders come from
    // an empty code, and the real code values are bound in edit().
    explicit Statements(QSqlDatabase &db)
        : record(db, recordSql(codeMatch(QString()).sql)), revaluation(db),
          stockPrices(db, QStringLiteral("UPDATE MAGAZZINO_EURO SET TOTALE_IVATO = ?, "
                                         "PREZZO_VENDITA = ? WHERE ") +
                              codeMatch(QString()).sql),
          history(db, kHistory, historyColumns(HistoryRow()).keys())
    {
    }

    PreparedRows record;
    HistoryRevaluation revaluation;
    PreparedRows stockPrices;
    TableRows history;
    std::unique_ptr<TableRows> item; // prepared for the columns of the first row given
};

// Builds all the prepared statements at once, from the same connection the edits use.
ItemEdits::ItemEdits(QSqlDatabase db) : m_db(db), m_statements(std::make_unique<Statements>(m_db))
{
}

// Defined here because Statements is a complete type only in this file, which the unique_ptr needs
// to delete it.
ItemEdits::~ItemEdits() = default;

bool ItemEdits::edit(const ItemSave &s, QString *error)
{
    Statements &st = *m_statements;
    auto failed = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    // Rows are found by s.item.CODICE only; s.oldCode, s.load and s.propagate are not read in this
    // function.
    const Condition code = codeMatch(s.item.CODICE);
    auto bindCode = [&](PreparedRows &statement, int from) {
        for (int i = 0; i < code.values.size(); ++i)
            statement.bind(from + i, code.values[i]);
    };

    // The stock record is read only to fill the history snapshot.
    std::optional<StockRecord> stock;
    bindCode(st.record, 0);
    if (st.record.next())
        stock = recordFrom(st.record);
    const QString readError = st.record.error();
    st.record.reset();
    // When the statement is invalid, its own error is reported instead of the read error.
    if (!st.record.isValid() || !readError.isEmpty())
        return failed(st.record.isValid() ? readError : st.record.error());

    const QVariantMap history =
        historyColumns(itemHistoryRow(s.item, s.reason, s.today, stock, std::nullopt));
    // QVariantMap orders entries by key. The values() here therefore line up with the keys() that
    // prepared the history statement.
    if (!st.history.write(history.values()))
        return failed(st.history.error());

    if (!s.row.isEmpty()) {
        // The item statement is prepared again only when the column set differs from the previous
        // edit's.
        if (!st.item || st.item->columns() != s.row.keys())
            st.item = std::make_unique<TableRows>(m_db, kItems, s.row.keys(),
                                                  TableRows::Kind::UpdateByRowid);
        if (!st.item->write(s.row.values(), s.rowid))
            return failed(st.item->error());
    }

    // Every history row of the code valued again at its own cost, as saveItem does.
    QString revalueError;
    if (!st.revaluation.run(s.item.CODICE, &revalueError))
        return failed(revalueError);

    // Cost and price fill placeholders 0 and 1, so the code values are bound from index 2 onward.
    st.stockPrices.bind(0, money(s.item.COSTO_ARTICOLO));
    st.stockPrices.bind(1, money(s.item.PREZZO_VENDITA));
    bindCode(st.stockPrices, 2);
    if (!st.stockPrices.exec())
        return failed(st.stockPrices.error());
    return true;
}

} // namespace corvane::data::stock
