#include "records.h"

#include "database.h"

#include <QHash>

namespace corvane::data {

QString codeTableForScreen(const QString &screenName)
{
    static const QHash<QString, QString> tables = {
        {QStringLiteral("inserimento"), QStringLiteral("LAVORAZIONI_EURO")},
        {QStringLiteral("articoli"), QStringLiteral("ARTICOLI_EURO")},
        {QStringLiteral("Clienti"), QStringLiteral("CLIENTI")},
        {QStringLiteral("fornitori"), QStringLiteral("FORNITORI")},
        {QStringLiteral("COLLABORATORI"), QStringLiteral("COLLABORATORI")},
        {QStringLiteral("movimenti"), QStringLiteral("MAGAZZINO_EURO")},
        {QStringLiteral("causali"), QStringLiteral("CAUSALI")},
        {QStringLiteral("tabelle_conti"), QStringLiteral("TABELLA_CONTI")},
    };
    return tables.value(screenName);
}

bool codeExists(QSqlDatabase &db, const QString &screenName, const QString &code, qint64 exceptRowid)
{
    const QString table = codeTableForScreen(screenName);
    if (table.isEmpty())
        return false;
    QString sql = QStringLiteral("SELECT CODICE FROM ") + dialect::quoteName(table) + QStringLiteral(" WHERE CODICE = ?");
    QVariantList values{code};
    if (exceptRowid >= 0) {
        sql += QStringLiteral(" AND rowid <> ?");
        values << exceptRowid;
    }
    return scalar(db, sql, values).isValid();
}

bool deleteCurrentRecord(QSqlDatabase &db, Cursor &cursor, const QString &screenName,
                         const QString &code)
{
    const bool item = screenName == QLatin1String("articoli");
    // Inside a caller's transaction the caller commits; otherwise the three deletes
    // are one transaction of their own.
    const bool own = item && db.transaction();
    bool ok = cursor.deleteCurrent();
    if (ok && item) {
        ok = exec(db, QStringLiteral("DELETE FROM STORICO_MAG_EURO WHERE CODICE = ?"), {code}) &&
             exec(db, QStringLiteral("DELETE FROM MAGAZZINO_EURO WHERE CODICE = ?"), {code});
    }
    if (own) {
        if (ok)
            ok = db.commit();
        if (!ok) {
            db.rollback();
            cursor.requery();
            return false;
        }
    }
    cursor.moveNext();
    if (cursor.eof())
        cursor.moveLast();
    return ok;
}

} // namespace corvane::data
