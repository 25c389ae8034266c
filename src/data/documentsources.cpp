/*
 * Reads the side data the document screens need: customers, the firm, the parameters, catalogue
 * items, stock records and work operations. Each lookup runs its own query through select and
 * copies the first matching row, in dialect::rowId() order, into a plain struct with texts
 * trimmed. Lookups by code build their condition with codeMatch and pass its values alongside the
 * SQL. Money columns go through money(), which turns a null or blank value into nothing. No
 * function writes or needs another to run first; customerDiscount only combines a Customer with
 * DocumentSettings already read.
 */
#include "documentsources.h"

#include "core/formats.h"
#include "core/orderlists.h"
#include "database.h"
#include "records.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace corvane::data::documents {

using core::Decimal;
using core::documents::ItemChoice;
using core::documents::StockInfo;
using core::documents::WorkOperation;

namespace {

QString text(const QSqlQuery &q, const char *field)
{
    return q.value(QString::fromLatin1(field)).toString().trimmed();
}

std::optional<Decimal> money(const QVariant &v)
{
    // A null or blank column means no price at all, which differs from a price of zero; any other
    // value is read as the stored integer and turned into a Decimal by fromStored.
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return std::nullopt;
    return Decimal::fromStored(v.toLongLong());
}

QString rateText(const QVariant &v)
{
    // Blank stays blank so an unconfigured rate slot shows an empty label; otherwise the value is
    // read as an integer and written back as its digits.
    return v.isNull() || v.toString().trimmed().isEmpty() ? QString() : QString::number(v.toInt());
}

} // namespace

std::optional<Customer> customer(QSqlDatabase db, const QString &code)
{
    // A blank code would match nothing useful, so it returns nothing before any query runs.
    if (code.trimmed().isEmpty())
        return std::nullopt;
    const Condition c = codeMatch(code);
    // Ordering by row id with LIMIT 1 takes the first stored customer when several share the code.
    QSqlQuery q =
        select(db,
               QStringLiteral("SELECT * FROM CLIENTI WHERE ") + c.sql +
                   QStringLiteral(" ORDER BY ") + dialect::rowId() + QStringLiteral(" LIMIT 1"),
               c.values);
    if (!q.next())
        return std::nullopt;
    Customer out;
    out.CODICE = text(q, "CODICE");
    out.NOME = text(q, "NOME");
    out.COGNOME = text(q, "COGNOME");
    out.RAG_SOC = text(q, "RAG_SOC");
    out.INDIRIZZO = text(q, "INDIRIZZO");
    out.CAP = text(q, "CAP");
    out.CITTA = text(q, "CITTA");
    out.PROV = text(q, "PROV");
    out.C_FISCALE = text(q, "C_FISCALE");
    out.P_IVA = text(q, "P_IVA");
    out.SC1 = q.value(QStringLiteral("SC1")).toBool();
    out.SC2 = q.value(QStringLiteral("SC2")).toBool();
    out.SC3 = q.value(QStringLiteral("SC3")).toBool();
    return out;
}

Firm firm(QSqlDatabase db)
{
    Firm out;
    // Without a DITTA row the Firm stays all empty rather than failing, so the screen just shows a
    // blank block.
    QSqlQuery q = select(db, QStringLiteral("SELECT * FROM DITTA ORDER BY ") + dialect::rowId() +
                                 QStringLiteral(" LIMIT 1"));
    if (!q.next())
        return out;
    out.DENOMINAZIONE = text(q, "DENOMINAZIONE");
    out.INDIRIZZO = text(q, "INDIRIZZO");
    out.CAP = text(q, "CAP");
    out.LOCALITA = text(q, "LOCALITA");
    out.PROV = text(q, "PROV");
    out.PARTITA_IVA = text(q, "PARTITA_IVA");
    return out;
}

DocumentSettings documentSettings(QSqlDatabase db)
{
    DocumentSettings out;
    QSqlQuery q = select(db, QStringLiteral("SELECT * FROM PREFERENZE_EURO ORDER BY ") +
                                 dialect::rowId() + QStringLiteral(" LIMIT 1"));
    if (!q.next())
        return out;
    // The four slot columns fill labels in this order, so slot 0 is always ALIQUOTA_IVA.
    const char *rates[] = {"ALIQUOTA_IVA", "IVA2", "IVA3", "IVA4"};
    for (int i = 0; i < 4; ++i)
        out.rates.labels[size_t(i)] = rateText(q.value(QString::fromLatin1(rates[i])));
    // An unset tariff leaves the string empty; a set one is shown in the money format.
    if (const auto tariff = money(q.value(QStringLiteral("TARIFFA_ORARIA"))))
        out.tariff = core::formatMoney(*tariff);
    out.labourCode = text(q, "CODICE_MANODOPERA");
    const char *discounts[] = {"SCONTO1", "SCONTO2", "SCONTO3"};
    for (int i = 0; i < 3; ++i)
        out.discounts[size_t(i)] = q.value(QString::fromLatin1(discounts[i])).toInt();
    return out;
}

int customerDiscount(const Customer &c, const DocumentSettings &settings)
{
    int out = 0;
    // Later flags overwrite earlier ones: with SC1 and SC3 both set the result is discounts[2],
    // and with no flag set it stays 0.
    const bool flags[] = {c.SC1, c.SC2, c.SC3};
    for (int i = 0; i < 3; ++i)
        if (flags[i])
            out = settings.discounts[size_t(i)];
    return out;
}

std::optional<ItemChoice> item(QSqlDatabase db, const QString &code)
{
    if (code.trimmed().isEmpty())
        return std::nullopt;
    const Condition c = codeMatch(code);
    QSqlQuery q = select(db,
                         QStringLiteral("SELECT CODICE, DESCR_ESTESA, IMPONIBILE, IMPONIBILE1, "
                                        "IMPONIBILE2, IMPONIBILE3, IMPONIBILE4, ALIQUOTA_IVA "
                                        "FROM ARTICOLI_EURO WHERE ") +
                             c.sql + QStringLiteral(" ORDER BY ") + dialect::rowId() +
                             QStringLiteral(" LIMIT 1"),
                         c.values);
    if (!q.next())
        return std::nullopt;
    ItemChoice out;
    out.code = q.value(0).toString().trimmed();
    out.description = q.value(1).toString().trimmed();
    // Price levels are read by position from column 2 on, so the SELECT must list the IMPONIBILE
    // columns in level order before ALIQUOTA_IVA at column 7.
    for (int i = 0; i < core::documents::PriceLevels; ++i)
        out.levels[size_t(i)] = money(q.value(2 + i));
    // A blank rate leaves out.rate as ItemChoice sets it, telling no rate apart from a rate of 0.
    if (!q.value(7).isNull() && !q.value(7).toString().trimmed().isEmpty())
        out.rate = q.value(7).toInt();
    return out;
}

std::optional<StockInfo> stockOf(QSqlDatabase db, const QString &code)
{
    if (code.trimmed().isEmpty())
        return std::nullopt;
    const Condition c = codeMatch(code);
    QSqlQuery q = select(db,
                         QStringLiteral("SELECT DESCR_ESTESA, QT_PRESENTE FROM MAGAZZINO_EURO "
                                        "WHERE ") +
                             c.sql + QStringLiteral(" ORDER BY ") + dialect::rowId() +
                             QStringLiteral(" LIMIT 1"),
                         c.values);
    if (!q.next())
        return std::nullopt;
    StockInfo out;
    out.description = q.value(0).toString().trimmed();
    // QT_PRESENTE is read as a double and converted, unlike prices, which use the stored integer
    // form.
    out.present = Decimal::fromDouble(q.value(1).toDouble());
    return out;
}

QList<WorkOperation> workOperations(QSqlDatabase db)
{
    QList<WorkOperation> out;
    QSqlQuery q = select(db, QStringLiteral("SELECT CODICE, OPERAZIONE, COSTO FROM "
                                            "LAVORAZIONI_EURO ORDER BY ") +
                                 dialect::rowId());
    while (q.next())
        out << WorkOperation{q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                             money(q.value(2))};
    return out;
}

QString operationEntry(const WorkOperation &op)
{
    // The code takes 6 columns and the description 41, so costs line up in a fixed-width list; an
    // operation without a cost ends after the description.
    return core::fixedWidth(op.code, 6) + core::fixedWidth(op.description, 41) +
           (op.cost ? core::formatMoney(*op.cost) : QString());
}

QHash<QString, std::optional<Decimal>> levelOnePrices(QSqlDatabase db, const QStringList &codes)
{
    QHash<QString, std::optional<Decimal>> out;
    // One query per code; a code with no item gets no entry at all, while an item with a blank
    // price gets an entry holding nothing.
    for (const QString &code : codes) {
        // Empty codes are skipped rather than looked up, so they never appear in the result.
        if (code.isEmpty())
            continue;
        const Condition c = codeMatch(code);
        QSqlQuery q =
            select(db,
                   QStringLiteral("SELECT IMPONIBILE FROM ARTICOLI_EURO WHERE ") + c.sql +
                       QStringLiteral(" ORDER BY ") + dialect::rowId() + QStringLiteral(" LIMIT 1"),
                   c.values);
        if (q.next())
            out.insert(code, money(q.value(0)));
    }
    return out;
}

} // namespace corvane::data::documents
