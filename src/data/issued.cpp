/*
 * Lists and searches the issued invoices (ID_FATTURA) and delivery notes (ID_DDT) a page at a
 * time, and turns their stored values into shown text. issuedDocuments and findDocuments build
 * RowPages over fieldsOf, which leaves the key columns out, with a condition bound by parameters.
 * findCondition joins with OR one test per searched field of searchedFields. shownRows formats
 * every cell of a page through shownValue. The counter helpers check a typed progressive number
 * against documents::kCounterMaximum.
 */
#include "issued.h"

#include "core/decimal.h"
#include "core/formats.h"
#include "database.h"
#include "documents.h"
#include "textkeys.h"

#include <QSet>

namespace corvane::data::issued {

namespace {

// Case is ignored, so any column beginning with DATA or SCAD is shown as a date.
bool isDateField(const QString &column)
{
    return column.startsWith(QLatin1String("DATA"), Qt::CaseInsensitive) ||
           column.startsWith(QLatin1String("SCAD"), Qt::CaseInsensitive);
}

bool isNumericTotal(const QString &column)
{
    return column.compare(QLatin1String("TOTALE_NUMERICO"), Qt::CaseInsensitive) == 0;
}

// The pages always come in row-id order, whatever the condition.
RowPages pagesOf(QSqlDatabase &db, Table table, const QString &where, const QVariantList &values)
{
    return RowPages(db, tableName(table), fieldsOf(db, table), where, values, dialect::rowId());
}

// The searched fields of each table. Those with a matching form go through it (its
// index serves them); the rest are compared with the folding LIKE.
struct Searched
{
    QStringList keyed; // field names whose X_K column is compared
    QStringList texts; // compared as stored
    QStringList dates; // compared as dd/MM/yyyy
    bool numericTotal = false;
};

// Only invoices search TOTALE_NUMERICO, as the amount is shown; delivery notes search transport
// fields instead.
Searched searchedFields(Table table)
{
    if (table == Table::Invoices)
        return {{QStringLiteral("COGN_CLI"), QStringLiteral("NOME_CLI"), QStringLiteral("ID"),
                 QStringLiteral("ID_CLIENTE")},
                {QStringLiteral("NOTE"), QStringLiteral("TARIFFA"), QStringLiteral("TOTALE_LIRE"),
                 QStringLiteral("TOTALE_EURO"), QStringLiteral("INDIRIZZO"), QStringLiteral("CF"),
                 QStringLiteral("PIVA"), QStringLiteral("RAG_SOC"), QStringLiteral("STATO_DOC"),
                 QStringLiteral("TIPO_DOC"), QStringLiteral("PAGAMENTO")},
                {QStringLiteral("DATA_EMISSIONE")},
                true};
    return {{QStringLiteral("COGN_CLI"), QStringLiteral("NOME_CLI"), QStringLiteral("ID"),
             QStringLiteral("ID_CLIENTE")},
            {QStringLiteral("NOTE"), QStringLiteral("TRASPORTO_MEZZO"), QStringLiteral("VETTORE"),
             QStringLiteral("INDIRIZZO"), QStringLiteral("CF"), QStringLiteral("PIVA"),
             QStringLiteral("RAG_SOC"), QStringLiteral("STATO_DOC"), QStringLiteral("TIPO_DOC"),
             QStringLiteral("COLLI"), QStringLiteral("CITTA_VETTORE")},
            {QStringLiteral("DATA_EMISSIONE"), QStringLiteral("DATA_INI_TR")},
            false};
}

// Each placeholder's value is appended in the same order as its clause, so parts and values stay
// aligned. Every text and date field binds the same pattern.
Condition findCondition(Table table, const QString &typed)
{
    const Searched s = searchedFields(table);
    QStringList parts;
    Condition c;
    const auto add = [&](const Condition &part) {
        parts << QLatin1Char('(') + part.sql + QLatin1Char(')');
        c.values << part.values;
    };
    const QString pattern = dialect::likePrefix(typed);
    for (const QString &f : s.keyed)
        add(dialect::beginsWith(f + QStringLiteral("_K"), typed));
    for (const QString &f : s.texts) {
        parts << dialect::likeClause(dialect::quoteName(f));
        c.values << pattern;
    }
    for (const QString &f : s.dates) {
        // A date is matched as its dd/MM/yyyy text, so what the user types is compared with the
        // date as it is shown.
        parts << dialect::likeClause(
            QStringLiteral("strftime('%d/%m/%Y', %1)").arg(dialect::quoteName(f)));
        c.values << pattern;
    }
    // The total is searched only when amountShownBeginsWith returns SQL for the typed text.
    if (s.numericTotal)
        if (const Condition total = amountShownBeginsWith(QStringLiteral("TOTALE_NUMERICO"), typed);
            !total.sql.isEmpty())
            add(total);
    c.sql = parts.join(QStringLiteral(" OR "));
    return c;
}

} // namespace

QString tableName(Table table)
{
    return table == Table::Invoices ? QStringLiteral("ID_FATTURA") : QStringLiteral("ID_DDT");
}

// Key columns are matched upper-cased on both sides. The remaining columns keep the table's order.
QStringList fieldsOf(QSqlDatabase db, Table table)
{
    const QString name = tableName(table);
    QSet<QString> keys;
    for (const QString &k : keyColumnsOf(db, name))
        keys.insert(k.toUpper());
    QStringList out;
    for (const QString &c : columnNames(db, name))
        if (!keys.contains(c.toUpper()))
            out << c;
    return out;
}

// A null value shows as empty. A date that does not parse is shown as stored, and TOTALE_NUMERICO
// is read as the stored integer and formatted as money.
QString shownValue(const QString &field, const QVariant &stored)
{
    if (stored.isNull())
        return QString();
    if (isDateField(field)) {
        const QDate d = core::dateFromStorage(stored.toString());
        return d.isValid() ? core::dateToDisplay(d) : stored.toString();
    }
    if (isNumericTotal(field))
        return core::formatMoney(core::Decimal::fromStored(stored.toLongLong()));
    return stored.toString();
}

// The state is also trimmed, so " emesso " matches too.
RowPages issuedDocuments(QSqlDatabase db, Table table)
{
    // The state is compared without regard to case: older archives wrote "EMESSO".
    return pagesOf(db, table, QStringLiteral("UPPER(TRIM(STATO_DOC)) = ?"),
                   {QStringLiteral("EMESSO")});
}

RowPages findDocuments(QSqlDatabase db, Table table, const QString &typed)
{
    // Empty text lists every document, with no condition.
    if (typed.isEmpty())
        return pagesOf(db, table, {}, {});
    const Condition c = findCondition(table, typed);
    return pagesOf(db, table, c.sql, c.values);
}

QList<QStringList> shownRows(const RowPages &pages)
{
    QList<QStringList> out;
    out.reserve(pages.count());
    const QStringList &fields = pages.columns();
    for (int r = 0; r < pages.count(); ++r) {
        const QVariantList values = pages.values(r);
        QStringList row;
        row.reserve(fields.size());
        // values.value gives a null QVariant past the row's end, which shownValue shows as empty.
        for (int i = 0; i < fields.size(); ++i)
            row << shownValue(fields[i], values.value(i));
        out << row;
    }
    return out;
}

// The text is trimmed and must be a whole number from 0 to kCounterMaximum: " 12 " gives 12, while
// "-1" and "abc" give nullopt.
std::optional<int> counterFromText(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < 0 || value > documents::kCounterMaximum)
        return std::nullopt;
    return value;
}

// The message names the number that stays in use.
QString counterRefusedMessage(int kept)
{
    return QStringLiteral("Numero progressivo non valido: resta ") + QString::number(kept);
}

} // namespace corvane::data::issued
