/*
 * Reads and writes the people tables and the two town files. The caller passes the table names,
 * and each is quoted through the dialect. Searches compare the _K key forms through textKey, and
 * every listing ends its ORDER BY with the rowid, so rows with equal keys keep table order. The
 * two document lookups share readRows, which turns a query into column names plus rows of values.
 */
#include "people.h"

#include "database.h"
#include "textkeys.h"
#include "core/textkey.h"

#include <QSqlError>
#include <QSqlRecord>

namespace corvane::data::people {

namespace {

// The matching forms are the columns that end in the key suffix, such as CODICE_K.
bool isKeyColumn(const QString &column)
{
    return column.endsWith(core::keyColumnSuffix());
}

QString columnList(const QStringList &columns)
{
    QStringList quoted;
    for (const QString &c : columns)
        quoted << dialect::quoteName(c);
    return quoted.join(QStringLiteral(", "));
}

// The shown indexes keep columns and values aligned. With skipKeys, a record of CODICE, CODICE_K,
// NOME gives the columns CODICE, NOME and reads values 0 and 2 of each row.
Rows readRows(QSqlQuery &q, bool skipKeys)
{
    Rows out;
    const QSqlRecord rec = q.record();
    QList<int> shown;
    for (int i = 0; i < rec.count(); ++i)
        if (!skipKeys || !isKeyColumn(rec.fieldName(i))) {
            shown << i;
            out.columns << rec.fieldName(i);
        }
    while (q.isActive() && q.next()) {
        QVariantList row;
        for (int i : shown)
            row << q.value(i);
        out.values << row;
    }
    return out;
}

} // namespace

Cursor all(QSqlDatabase db, const QString &table)
{
    return Cursor(std::move(db), table, {}, {}, QStringLiteral("COGNOME_K, NOME_K"));
}

Cursor byCode(QSqlDatabase db, const QString &table, const QString &code)
{
    // The code goes through textKey so that it is compared with CODICE_K, not CODICE.
    return Cursor(std::move(db), table, QStringLiteral("CODICE_K = ?"), {core::textKey(code)});
}

QList<TreeEntry> treeEntries(QSqlDatabase db, const QString &table)
{
    QSqlQuery q = select(db, QStringLiteral("SELECT COGNOME, NOME, CODICE FROM ") + dialect::quoteName(table) +
                                 QStringLiteral(" ORDER BY COGNOME_K, NOME_K, ") + dialect::rowId());
    QList<TreeEntry> out;
    while (q.isActive() && q.next())
        out.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    return out;
}

QList<QStringList> listRows(QSqlDatabase db, const QString &table, const QStringList &columns)
{
    QSqlQuery q = select(db, QStringLiteral("SELECT ") + columnList(columns) + QStringLiteral(" FROM ") +
                                 dialect::quoteName(table) + QStringLiteral(" ORDER BY ") + dialect::rowId());
    QList<QStringList> out;
    while (q.isActive() && q.next()) {
        QStringList row;
        // Values are taken by position, so each row follows the order of `columns`.
        for (int i = 0; i < columns.size(); ++i)
            row << q.value(i).toString();
        out << row;
    }
    return out;
}

QList<PickerRow> pickerRows(QSqlDatabase db, PickerOrder order)
{
    QString sql = QStringLiteral("SELECT COGNOME, NOME, RAG_SOC, INDIRIZZO, CAP, CITTA, PROV, C_FISCALE, "
                                 "P_IVA, CODICE, SC1, SC2, SC3 FROM CLIENTI ORDER BY ");
    // Each order puts one key column before the rowid, and Table adds none. Surname gives ORDER BY
    // COGNOME_K, then the rowid; Table gives the rowid alone.
    switch (order) {
    case PickerOrder::Table:
        break;
    case PickerOrder::Surname:
        sql += QStringLiteral("COGNOME_K, ");
        break;
    case PickerOrder::Name:
        sql += QStringLiteral("NOME_K, ");
        break;
    case PickerOrder::Company:
        sql += QStringLiteral("RAG_SOC_K, ");
        break;
    case PickerOrder::Town:
        sql += QStringLiteral("CITTA_K, ");
        break;
    }
    sql += dialect::rowId();
    QSqlQuery q = select(db, sql);
    QList<PickerRow> out;
    while (q.isActive() && q.next()) {
        PickerRow r;
        QString *texts[] = {&r.COGNOME, &r.NOME, &r.RAG_SOC, &r.INDIRIZZO, &r.CAP,
                            &r.CITTA,   &r.PROV, &r.C_FISCALE, &r.P_IVA, &r.CODICE};
        // The ten texts are the first ten SELECT columns, in order; SC1..SC3 at positions 10 to 12
        // are read as booleans.
        for (int i = 0; i < 10; ++i)
            *texts[i] = q.value(i).toString();
        r.SC1 = q.value(10).toBool();
        r.SC2 = q.value(11).toBool();
        r.SC3 = q.value(12).toBool();
        out << r;
    }
    return out;
}

std::optional<Town> findTown(QSqlDatabase townsDb, const QString &name)
{
    // The name is trimmed before its key is made. When several rows share the key, the earliest in
    // table order is returned.
    QSqlQuery q = select(townsDb, QStringLiteral("SELECT citta, cap, prov FROM COMUNI WHERE citta_K = ? ORDER BY ") +
                                      dialect::rowId(),
                         {core::textKey(name.trimmed())});
    if (!q.isActive() || !q.next())
        return std::nullopt;
    return Town{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}

bool addTown(QSqlDatabase townsDb, const Town &town, QString *error)
{
    // A negative result from insertRow counts as a refusal.
    return insertRow(townsDb, QStringLiteral("COMUNI"),
                     {{QStringLiteral("citta"), town.citta}, {QStringLiteral("cap"), town.cap},
                      {QStringLiteral("prov"), town.prov}},
                     error) >= 0;
}

QString placeCode(QSqlDatabase placeCodesDb, const QString &town)
{
    // The accented column name is quoted as stored; an invalid result turns into an empty text.
    return scalar(placeCodesDb, QStringLiteral("SELECT CodiceFiscale FROM codicefiscale WHERE \"Città_K\" = ?"),
                  {core::textKey(town)})
        .toString();
}

Rows documentsByName(QSqlDatabase db, const QString &table, const QString &surname, const QString &name)
{
    QSqlQuery q = select(db, QStringLiteral("SELECT * FROM ") + dialect::quoteName(table) +
                                 QStringLiteral(" WHERE COGN_CLI_K = ? AND NOME_CLI_K = ? ORDER BY ") + dialect::rowId(),
                         {core::textKey(surname), core::textKey(name)});
    // Key columns are dropped here, because SELECT * brings all of them.
    return readRows(q, true);
}

Rows documentsByCustomer(QSqlDatabase db, const QString &table, const QStringList &columns, const QString &code,
                         const QString &state)
{
    QSqlQuery q = select(db, QStringLiteral("SELECT ") + columnList(columns) + QStringLiteral(" FROM ") +
                                 dialect::quoteName(table) +
                                 QStringLiteral(" WHERE ID_CLIENTE_K = ? AND STATO_DOC = ? ORDER BY ") + dialect::rowId(),
                         {core::textKey(code), state});
    // The caller chooses the columns, so nothing is dropped. The state is bound as given, not as a
    // key.
    return readRows(q, false);
}

} // namespace corvane::data::people
