/*
 * Reads what the order screens need: the suppliers, the stock rows to pick from, one supplier's
 * stock records for reordering, the item search, the orders and the firm's details. Each reader
 * builds its SQL, runs it through select, Cursor or RowPages, and copies the row values into plain
 * structs. The item search needs a model from makeItemSearchModel first, because searchItems fills
 * only a QSqlQueryModel and leaves any other model as it is. Rows come in rowid order unless the
 * prefix search sets its own order.
 */
#include "orders.h"

#include "items.h"

#include "core/decimal.h"
#include "database.h"

#include <QSqlQueryModel>

namespace corvane::data::orders {

namespace {

const QString kOrders = QStringLiteral("ORDINI");

QString text(const QSqlQuery &q, int i)
{
    return q.value(i).toString();
}

// A null or blank cell gives nothing, and so does text that is not a number; any other value is
// cut toward zero, so "12.7" gives 12 and "-3.9" gives -3.
std::optional<qint64> whole(const QVariant &v)
{
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return qint64(d);
}

std::optional<core::Decimal> quantity(const QVariant &v)
{
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return std::nullopt;
    return core::Decimal::fromDouble(v.toDouble());
}

} // namespace

QList<core::SupplierEntryValues> suppliers(QSqlDatabase db)
{
    QSqlQuery q = select(db, QStringLiteral("SELECT CODICE, RAG_SOC, INDIRIZZO, CAP, CITTA, PROV "
                                            "FROM FORNITORI ORDER BY ") +
                                 dialect::rowId());
    QList<core::SupplierEntryValues> out;
    // When the select fails, the query is not active, so the list comes back empty instead of
    // stepping a dead query.
    while (q.isActive() && q.next())
        out.append({text(q, 0), text(q, 1), text(q, 2), text(q, 3), text(q, 4), text(q, 5)});
    return out;
}

RowPages stockRows(QSqlDatabase db)
{
    // Only records whose code is not blank after trimming; COALESCE makes a null code count as
    // blank.
    return RowPages(std::move(db), QStringLiteral("MAGAZZINO_EURO"),
                    {QStringLiteral("CODICE"), QStringLiteral("DESCRIZIONE"), QStringLiteral("DESCR_ESTESA")},
                    QStringLiteral("TRIM(COALESCE(CODICE, '')) <> ''"), {}, dialect::rowId());
}

QList<core::ReorderRecord> supplierRecords(QSqlDatabase db, const QString &supplierCode)
{
    const Condition same = dialect::equalsKey(QStringLiteral("CODICE_FORNITORE_K"), supplierCode);
    QSqlQuery q =
        select(db,
               QStringLiteral("SELECT CODICE, DESCR_ESTESA, QT_PRESENTE, MINIMO_ORDINE, QT_MAX "
                              "FROM MAGAZZINO_EURO WHERE ") +
                   same.sql + QStringLiteral(" ORDER BY ") + dialect::rowId(),
               same.values);
    QList<core::ReorderRecord> out;
    while (q.isActive() && q.next()) {
        core::ReorderRecord r;
        r.code = text(q, 0);
        r.longDescription = text(q, 1);
        r.present = quantity(q.value(2));
        r.orderLimit = whole(q.value(3));
        r.maximum = whole(q.value(4));
        out.append(r);
    }
    return out;
}

QStringList itemColumns(QSqlDatabase db)
{
    // CODICE and DESCR_ESTESA always come first, then the other columns of ARTICOLI_EURO in table
    // order, upper-cased, without blob columns or key columns.
    const QString code = QStringLiteral("CODICE");
    const QString longDescription = QStringLiteral("DESCR_ESTESA");
    QStringList out{code, longDescription};
    const QList<ColumnInfo> columns = columnInfo(db, QStringLiteral("ARTICOLI_EURO"));
    QStringList names;
    // The names are gathered in a first pass, so a column such as X_K is dropped even when it
    // comes before the X it stands beside.
    for (const ColumnInfo &c : columns)
        names << c.name.toUpper();
    for (const ColumnInfo &c : columns) {
        const QString name = c.name.toUpper();
        if (name == code || name == longDescription ||
            c.type.toUpper().startsWith(QLatin1String("BLOB")))
            continue;
        if (name.endsWith(QLatin1String("_K")) && names.contains(name.chopped(2)))
            continue;
        out << name;
    }
    return out;
}

QAbstractItemModel *makeItemSearchModel(QObject *parent)
{
    return new QSqlQueryModel(parent);
}

void searchItems(QSqlDatabase db, QAbstractItemModel *itemModel, const QString &typed)
{
    auto *model = qobject_cast<QSqlQueryModel *>(itemModel);
    if (!model)
        return;
    QStringList quoted;
    for (const QString &c : itemColumns(db))
        quoted << dialect::quoteName(c);
    QString sql = QStringLiteral("SELECT ") + quoted.join(QStringLiteral(", ")) + QStringLiteral(" FROM ");
    QVariantList values;
    if (typed.isEmpty()) {
        sql += QStringLiteral("ARTICOLI_EURO ORDER BY ") + dialect::rowId();
    } else {
        const items::PrefixSearch search = items::codeOrDescription(db, typed);
        sql += search.from + QStringLiteral(" WHERE ") + search.where + QStringLiteral(" ORDER BY ") +
               search.orderBy;
        values = search.values;
    }
    // The query is scrollable because the model moves back and forth over its rows; it is prepared
    // and run here, with its values bound in order, before the model takes it.
    QSqlQuery q(db);
    q.setForwardOnly(false);
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    q.exec();
    model->setQuery(std::move(q));
}

Cursor allOrders(QSqlDatabase db)
{
    return Cursor(std::move(db), kOrders);
}

Cursor findOrders(QSqlDatabase db, const QString &typed)
{
    if (typed.isEmpty())
        return allOrders(std::move(db));
    const Condition code = dialect::beginsWith(QStringLiteral("CODICE_K"), typed);
    // The date is matched as the screen shows it, dd/MM/yyyy, from its ISO form.
    const QString shownDate =
        QStringLiteral("(substr(DATA_ORDINE, 9, 2) || '/' || substr(DATA_ORDINE, 6, 2) || '/' || "
                       "substr(DATA_ORDINE, 1, 4))");
    // The code is matched by its key column, and each other field by a LIKE on its text; the
    // date's substr picks the day at characters 9–10, the month at 6–7 and the year at 1–4 of the
    // ISO form.
    QStringList conditions{QStringLiteral("(") + code.sql + QStringLiteral(")")};
    QVariantList values = code.values;
    const QString pattern = dialect::likePrefix(typed);
    // One copy of the pattern is bound for each LIKE clause, after the code condition's values, so
    // every placeholder gets its value in order.
    for (const QString &column :
         {QStringLiteral("ORDINE"), shownDate, QStringLiteral("FORNITORE"),
          QStringLiteral("TIPO_PAG"), QStringLiteral("BANCA"), QStringLiteral("INDIRIZZO")}) {
        conditions << dialect::likeClause(column);
        values << pattern;
    }
    return Cursor(std::move(db), kOrders, conditions.join(QStringLiteral(" OR ")), values);
}

Firm firm(QSqlDatabase db)
{
    // Only the first DITTA row by rowid is read; an empty or unreadable table gives an empty Firm.
    QSqlQuery q = select(
        db, QStringLiteral("SELECT DENOMINAZIONE, INDIRIZZO, CAP, LOCALITA, PROV, TEL1, TEL2, FAX "
                           "FROM DITTA ORDER BY ") +
                dialect::rowId() + QStringLiteral(" LIMIT 1"));
    Firm f;
    if (q.isActive() && q.next())
        f = {text(q, 0), text(q, 1), text(q, 2), text(q, 3),
             text(q, 4), text(q, 5), text(q, 6), text(q, 7)};
    return f;
}

} // namespace corvane::data::orders
