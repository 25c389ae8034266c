#include "items.h"

#include "database.h"

namespace corvane::data::items {

namespace {

// Matches beyond which a search walks the table instead of collecting every match
// through the indexes: with this many, the first rows turn up within a short walk.
constexpr int kManyMatches = 2000;

// Whether the fields' indexes find at least kManyMatches rows, each counted only up
// to that many: one statement, each part served by its own index.
bool manyMatch(QSqlDatabase &db, const QString &table, const QList<Condition> &fields)
{
    QStringList parts;
    QVariantList values;
    for (const Condition &c : fields) {
        parts << QStringLiteral("(SELECT count(*) FROM (SELECT 1 FROM %1 WHERE %2 LIMIT ?))")
                     .arg(dialect::quoteName(table), c.sql);
        values << c.values << kManyMatches;
    }
    if (parts.isEmpty())
        return false;
    return scalar(db, QStringLiteral("SELECT ") + parts.join(QStringLiteral(" + ")), values).toInt() >=
           kManyMatches;
}

} // namespace

Cursor find(QSqlDatabase db, const QString &typed)
{
    const QString table = QStringLiteral("ARTICOLI_EURO");
    // Every item: read as the moves reach them, so the screen opens at once.
    if (typed.isEmpty())
        return Cursor::walkingTable(std::move(db), table, {}, {});
    QList<Condition> fields;
    for (const char *column : {"CODICE", "DESCR_ESTESA", "CODICE_FORNITORE", "MODELLO", "DESCRIZIONE"})
        fields << dialect::beginsWith(QString::fromLatin1(column) + QStringLiteral("_K"), typed);
    for (const char *column : {"ARROTONDAMENTO", "COSTO_ARTICOLO", "PREZZO_VENDITA"}) {
        const Condition c = amountShownBeginsWith(QString::fromLatin1(column), typed);
        if (!c.sql.isEmpty())
            fields << c;
    }
    QStringList any;
    QVariantList values;
    for (const Condition &c : fields) {
        any << QLatin1Char('(') + c.sql + QLatin1Char(')');
        values << c.values;
    }
    const QString where = any.join(QStringLiteral(" OR "));
    if (manyMatch(db, table, fields))
        return Cursor::walkingTable(std::move(db), table, where, values);
    // Few matches: sorting by the row identity as an expression ("+rowid") keeps the
    // engine from walking the whole table in rowid order: it looks each field up in its
    // index and sorts the few rows found.
    return Cursor(std::move(db), table, where, values, QStringLiteral("+") + dialect::rowId());
}

PrefixSearch codeOrDescription(QSqlDatabase db, const QString &typed)
{
    const QString table = QStringLiteral("ARTICOLI_EURO");
    const QList<Condition> fields = {dialect::beginsWith(QStringLiteral("CODICE_K"), typed),
                                     dialect::beginsWith(QStringLiteral("DESCR_ESTESA_K"), typed)};
    PrefixSearch out;
    out.where = QLatin1Char('(') + fields[0].sql + QStringLiteral(") OR (") + fields[1].sql +
                QLatin1Char(')');
    out.values = fields[0].values + fields[1].values;
    const bool many = manyMatch(db, table, fields);
    out.from = many ? dialect::walkedTable(table) : dialect::quoteName(table);
    out.orderBy = many ? dialect::rowId() : QStringLiteral("+") + dialect::rowId();
    return out;
}

} // namespace corvane::data::items
