/*
 * Turns rows of the customer or item table into label variables. read selects only the columns
 * that columns() keeps, in row id order, so each value list lines up index for index with
 * Rows::columns; rows() and firstRow() differ only by a LIMIT 1. variable() picks a VariableType
 * from the declared column type and renders the value as text, sending dates through dayNumber.
 */
#include "labels.h"

#include "core/decimal.h"
#include "core/formats.h"
#include "database.h"

#include <QDateTime>
#include <QSqlQuery>

namespace corvane::data::labels {

namespace {

bool startsWith(const QString &type, const char *prefix)
{
    return type.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

// Access counted dates from 30 December 1899; the labels keep that count.
const QDate kDayZero(1899, 12, 30);

// Tries an ISO date-time first, then the stored date form; if neither parses, the trimmed text
// comes back unchanged. Example: 2024-01-15T12:00:00 is 45306 days after kDayZero and 43200
// seconds into the day, so 43200/86400 adds 0.5, giving 45306.5 in the regional format.
QString dayNumber(const QString &stored)
{
    const QString text = stored.trimmed();
    QDateTime when = QDateTime::fromString(text, Qt::ISODate);
    if (!when.isValid()) {
        const QDate d = core::dateFromStorage(text);
        if (!d.isValid())
            return text; // not a date after all: shown as it is
        when = QDateTime(d, QTime(0, 0));
    }
    const qint64 days = kDayZero.daysTo(when.date());
    // Milliseconds are cut off, so a time less than a second past midnight still gives a whole day
    // number.
    const int seconds = when.time().msecsSinceStartOfDay() / 1000;
    if (seconds == 0)
        return QString::number(days);
    const core::Decimal fraction = core::Decimal::fromDouble(seconds / 86400.0);
    return core::formatRegional(core::Decimal::fromDouble(double(days)) + fraction);
}

// Names are quoted in the order of columns, which lets read take value i as column i.
QString selectAll(const QList<Column> &columns, LabelTable table)
{
    QStringList names;
    for (const Column &c : columns)
        names << dialect::quoteName(c.name);
    return QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
           dialect::quoteName(tableName(table)) + QStringLiteral(" ORDER BY ") + dialect::rowId();
}

Rows read(QSqlDatabase db, LabelTable table, bool firstOnly)
{
    Rows out;
    out.columns = columns(db, table);
    // With no columns left (no table, or only _K keys), an empty Rows returns before any query,
    // because the SELECT would have an empty column list.
    if (out.columns.isEmpty())
        return out;
    QString sql = selectAll(out.columns, table);
    if (firstOnly)
        sql += QStringLiteral(" LIMIT 1");
    QSqlQuery q = select(db, sql);
    q.setForwardOnly(true);
    const int n = int(out.columns.size());
    while (q.next()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << q.value(i);
        out.values << row;
    }
    return out;
}

} // namespace

QString tableName(LabelTable table)
{
    return table == LabelTable::Customers ? QStringLiteral("CLIENTI")
                                          : QStringLiteral("ARTICOLI_EURO");
}

QList<Column> columns(QSqlDatabase db, LabelTable table)
{
    QList<Column> out;
    for (const ColumnInfo &c : columnInfo(db, tableName(table))) {
        if (c.name.endsWith(QLatin1String("_K")))
            continue;
        out.append({c.name, c.type.toUpper()});
    }
    return out;
}

Rows rows(QSqlDatabase db, LabelTable table)
{
    return read(db, table, false);
}

int rowCount(QSqlDatabase db, LabelTable table)
{
    return scalar(db,
                  QStringLiteral("SELECT COUNT(*) FROM ") + dialect::quoteName(tableName(table)))
        .toInt();
}

Rows firstRow(QSqlDatabase db, LabelTable table)
{
    return read(db, table, true);
}

Variable variable(const Column &column, const QVariant &stored)
{
    Variable v{column.name, VariableType::Text, QString()};
    const QString &type = column.type;
    // A BLOB, LONGBINARY or FOTO column keeps its empty value whatever type it gets below, and so
    // does any null value.
    const bool picture = startsWith(type, "BLOB") || startsWith(type, "LONGBINARY") ||
                         column.name.compare(QLatin1String("FOTO"), Qt::CaseInsensitive) == 0;
    if (startsWith(type, "BOOL"))
        v.type = VariableType::Boolean;
    else if (startsWith(type, "SMALLINT") || startsWith(type, "INT") || startsWith(type, "LONG") ||
             startsWith(type, "REAL") || startsWith(type, "DOUBLE") || startsWith(type, "SINGLE") ||
             startsWith(type, "FLOAT"))
        v.type = VariableType::Numeric;
    else if (startsWith(type, "DATE"))
        v.type = VariableType::Date;
    if (picture || stored.isNull())
        return v;
    switch (v.type) {
    case VariableType::Boolean: {
        const QString t = stored.toString().trimmed().toLower();
        // Empty, 0 and false (in any case) read as no; anything else, such as -1 or 1, reads as
        // yes.
        const bool yes = !(t.isEmpty() || t == QLatin1String("0") || t == QLatin1String("false"));
        v.value = yes ? QStringLiteral("Vero") : QStringLiteral("Falso");
        break;
    }
    case VariableType::Numeric:
        // Whole-number types keep their stored text; only the floating types go through Decimal
        // into the regional format.
        if (startsWith(type, "REAL") || startsWith(type, "DOUBLE") || startsWith(type, "SINGLE") ||
            startsWith(type, "FLOAT"))
            v.value = core::formatRegional(core::Decimal::fromDouble(stored.toDouble()));
        else
            v.value = stored.toString();
        break;
    case VariableType::Date:
        v.value = dayNumber(stored.toString());
        break;
    case VariableType::Text:
        // CURRENCY matches none of the numeric prefixes, so it arrives here as Text and is read as
        // an integer through Decimal::fromStored before money formatting.
        if (startsWith(type, "CURRENCY"))
            v.value = core::formatMoney(core::Decimal::fromStored(stored.toLongLong()));
        else
            v.value = stored.toString();
        break;
    }
    return v;
}

QList<Variable> variables(const QList<Column> &columns, const QVariantList &row)
{
    QList<Variable> out;
    out.reserve(columns.size());
    // QVariantList::value gives a null QVariant past the end, so a row shorter than the columns
    // yields empty values.
    for (int i = 0; i < columns.size(); ++i)
        out << variable(columns[i], row.value(i));
    return out;
}

} // namespace corvane::data::labels
