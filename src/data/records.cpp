/*
 * Record helpers shared by the editing screens: a duplicate-code check, the item-code match of the
 * stock tables, deletion of the current row with its stock data, an empty cursor for appends, and
 * a plain listing with rowids. SQL is built from quoted names and bound values through the
 * dialect.
 */
#include "records.h"

#include "database.h"

#include "core/textkey.h"


namespace corvane::data {

bool codeExists(QSqlDatabase &db, const QString &table, const QString &code, qint64 exceptRowid)
{
    // An empty table name, or a table without CODICE, reports no duplicate.
    if (table.isEmpty() || !columnExists(db, table, QStringLiteral("CODICE")))
        return false;
    // With a CODICE_K column the key form is compared; otherwise CODICE itself is compared, as
    // given.
    const bool keyed = columnExists(db, table, QStringLiteral("CODICE") + core::keyColumnSuffix());
    QString sql = QStringLiteral("SELECT 1 FROM ") + dialect::quoteName(table) +
                  (keyed ? QStringLiteral(" WHERE CODICE_K = ?") : QStringLiteral(" WHERE CODICE = ?"));
    QVariantList values{keyed ? core::textKey(code) : code};
    // A negative exceptRowid leaves no row out.
    if (exceptRowid >= 0) {
        sql += QStringLiteral(" AND ") + dialect::rowId() + QStringLiteral(" <> ?");
        values << exceptRowid;
    }
    return scalar(db, sql, values).isValid();
}

Condition codeMatch(const QString &code)
{
    const QString trimmed = code.trimmed();
    Condition c = dialect::beginsWith(QStringLiteral("CODICE_K"), trimmed);
    // The range alone would also take longer codes: for "AB" it keeps "ABC" too, which the RTRIM
    // equality then drops.
    c.sql += QStringLiteral(" AND RTRIM(CODICE_K) = ?");
    c.values << core::textKey(trimmed);
    return c;
}

bool deleteCurrentRecord(QSqlDatabase &db, Cursor &cursor, const QString &code)
{
    const bool item = cursor.table().compare(QLatin1String("ARTICOLI_EURO"), Qt::CaseInsensitive) == 0;
    // Inside a caller's transaction the caller commits; otherwise the three deletes
    // are one transaction of their own.
    const bool own = item && !dialect::inTransaction(db);
    if (own && !db.transaction())
        return false;
    bool ok = cursor.deleteCurrent();
    if (ok && item) {
        // Matched as the stock operations match a code: trimmed, case and accents ignored.
        const Condition same = codeMatch(code);
        ok = exec(db, QStringLiteral("DELETE FROM STORICO_MAG_EURO WHERE ") + same.sql, same.values) &&
             exec(db, QStringLiteral("DELETE FROM MAGAZZINO_EURO WHERE ") + same.sql, same.values);
    }
    if (own) {
        if (ok)
            ok = db.commit();
        // The rollback undoes all three deletes, and requery brings the cursor back in line with
        // the table.
        if (!ok) {
            db.rollback();
            cursor.requery();
            return false;
        }
    }
    // Reached unless an own transaction failed, so the cursor moves on even when ok is false; past
    // the end it steps back to the last row.
    cursor.moveNext();
    if (cursor.eof())
        cursor.moveLast();
    return ok;
}

Cursor appendOnly(QSqlDatabase db, const QString &table)
{
    // The condition 1 = 0 matches no row, so nothing is read.
    return Cursor(std::move(db), table, QStringLiteral("1 = 0"), {});
}

QList<TableRow> tableRows(QSqlDatabase &db, const QString &table, const QStringList &columns)
{
    QStringList quoted;
    for (const QString &c : columns)
        quoted << dialect::quoteName(c);
    QSqlQuery q = select(db, QStringLiteral("SELECT ") + dialect::rowId() + QStringLiteral(", ") +
                                 quoted.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                                 dialect::quoteName(table) + QStringLiteral(" ORDER BY ") + dialect::rowId());
    QList<TableRow> out;
    while (q.isActive() && q.next()) {
        TableRow row;
        row.rowid = q.value(0).toLongLong();
        for (int i = 0; i < columns.size(); ++i)
            row.values << q.value(i + 1);
        out << row;
    }
    return out;
}

} // namespace corvane::data
