/*
 * Keeps each column's case- and accent-folded key column in step with every plain insert and
 * update. keyColumnsOf pairs each column ending in the key suffix with its source column, and
 * addKeys uses those pairs to compute the keys from the values being written, replacing any key
 * the caller gave. insertRow and updateRows turn the completed map into a statement with one bound
 * placeholder per column and run it through run, which reports the engine's text on failure.
 * fillKeyColumns recomputes every key of a table in one UPDATE built from the dialect's key
 * expression.
 */
#include "textkeys.h"

#include "core/textkey.h"
#include "database.h"

#include <QSqlError>
#include <QSqlQuery>

namespace corvane::data {

namespace {

// Puts the values in a fixed order (names quoted) for a statement.
void split(const QVariantMap &values, QStringList *names, QVariantList *bound)
{
    // QVariantMap walks its keys in sorted order, and names[i] and bound[i] always come from the
    // same entry, so the placeholders built from names line up with the values bound.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        *names << dialect::quoteName(it.key());
        *bound << it.value();
    }
}

bool run(QSqlDatabase &db, const QString &sql, const QVariantList &values, QString *error,
         qint64 *rowid = nullptr)
{
    QSqlQuery q(db);
    bool ok = q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    // A failed prepare skips exec, and the error text then comes from the prepare.
    ok = ok && q.exec();
    if (!ok) {
        if (error)
            *error = q.lastError().text();
        qCDebug(lcData) << "write failed:" << sql << q.lastError().text();
        return false;
    }
    // Only insertRow asks for the id; updates pass no pointer.
    if (rowid)
        *rowid = q.lastInsertId().toLongLong();
    return true;
}

} // namespace

QHash<QString, QString> keyColumnsOf(const QStringList &columns)
{
    QHash<QString, QString> keys;
    const QString suffix = core::keyColumnSuffix();
    for (const QString &key : columns) {
        // A column must be longer than the suffix to have a source: with suffix _K, COGNOME_K
        // gives source COGNOME, while a column named only _K is skipped.
        if (key.size() <= suffix.size() || !key.endsWith(suffix, Qt::CaseInsensitive))
            continue;
        const QString source = key.left(key.size() - suffix.size());
        // A key column whose source column is absent from the list is left out; the map is keyed
        // by the upper-cased source name so lookups ignore case.
        for (const QString &c : columns)
            if (c.compare(source, Qt::CaseInsensitive) == 0) {
                keys.insert(c.toUpper(), key);
                break;
            }
    }
    return keys;
}

QHash<QString, QString> keyColumnsOf(QSqlDatabase &db, const QString &table)
{
    return keyColumnsOf(columnNames(db, table));
}

QVariant keyValue(const QVariant &value)
{
    // A NULL value keeps its key NULL, typed as a string, instead of folding the text of an
    // invalid value.
    if (value.isNull())
        return QVariant(QMetaType::fromType<QString>());
    return core::textKey(value.toString());
}

void addKeys(QVariantMap &values, const QHash<QString, QString> &keys)
{
    if (keys.isEmpty())
        return;
    // Keys are gathered into a separate map first, so `values` is not changed while it is being
    // walked.
    QVariantMap computed;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const auto k = keys.constFind(it.key().toUpper());
        if (k != keys.cend())
            computed.insert(k.value(), keyValue(it.value()));
    }
    for (auto it = computed.cbegin(); it != computed.cend(); ++it) {
        // A key named by the caller in another case would otherwise be written twice.
        for (auto v = values.begin(); v != values.end();) {
            if (v.key().compare(it.key(), Qt::CaseInsensitive) == 0)
                v = values.erase(v);
            else
                ++v;
        }
        values.insert(it.key(), it.value());
    }
}

qint64 insertRow(QSqlDatabase &db, const QString &table, QVariantMap values, QString *error)
{
    // The table's columns are read on each call, so a key column added to the table is filled from
    // then on.
    addKeys(values, keyColumnsOf(db, table));
    QStringList names;
    QVariantList bound;
    split(values, &names, &bound);
    QString sql = QStringLiteral("INSERT INTO ") + dialect::quoteName(table);
    // With nothing to write, the row takes the table's defaults.
    if (names.isEmpty()) {
        sql += QStringLiteral(" DEFAULT VALUES");
    } else {
        QStringList marks;
        for (qsizetype i = 0; i < names.size(); ++i)
            marks << QStringLiteral("?");
        sql += QStringLiteral(" (") + names.join(QStringLiteral(", ")) +
               QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    qint64 rowid = -1;
    return run(db, sql, bound, error, &rowid) ? rowid : -1;
}

bool updateRows(QSqlDatabase &db, const QString &table, QVariantMap values, const QString &where,
                const QVariantList &whereValues, QString *error)
{
    // Returns true without touching the database; no key is computed for an empty write.
    if (values.isEmpty())
        return true;
    addKeys(values, keyColumnsOf(db, table));
    QStringList names;
    QVariantList bound;
    split(values, &names, &bound);
    QStringList sets;
    for (const QString &n : names)
        sets << n + QStringLiteral(" = ?");
    QString sql = QStringLiteral("UPDATE ") + dialect::quoteName(table) + QStringLiteral(" SET ") +
                  sets.join(QStringLiteral(", "));
    // An empty or blank condition updates every row of the table.
    if (!where.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    // SET values are bound before the condition's, matching the order of the placeholders in the
    // text.
    return run(db, sql, bound + whereValues, error);
}

bool updateRow(QSqlDatabase &db, const QString &table, qint64 rowid, QVariantMap values,
               QString *error)
{
    return updateRows(db, table, std::move(values), dialect::rowId() + QStringLiteral(" = ?"),
                      {rowid}, error);
}

bool fillKeyColumns(QSqlDatabase &db, const QString &table, QString *error)
{
    const QHash<QString, QString> keys = keyColumnsOf(db, table);
    if (keys.isEmpty())
        return true;
    QStringList sets;
    // Only columns that have a key get a SET term; the key expression is evaluated by the database
    // itself, row by row.
    for (const QString &c : columnNames(db, table))
        if (keys.contains(c.toUpper()))
            sets << dialect::quoteName(keys.value(c.toUpper())) + QStringLiteral(" = ") +
                        dialect::keyExpression(c);
    // One statement for the whole table: a large file converts in seconds.
    return run(db,
               QStringLiteral("UPDATE ") + dialect::quoteName(table) + QStringLiteral(" SET ") +
                   sets.join(QStringLiteral(", ")),
               {}, error);
}

} // namespace corvane::data
