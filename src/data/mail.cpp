/*
 * Reads and writes what the e-mail screen uses, with each function running its own query through
 * the database helpers. Lists come back in row id order, and single look-ups take the first
 * matching row in that order. Codes are matched through key columns: sameTrimmedKey for orders,
 * and documents::sameCode for quotes, where one Condition filters both the header in ID_PREV and
 * its lines in PREVENTIVI.
 */
#include "mail.h"

#include "core/formats.h"
#include "core/textkey.h"
#include "database.h"
#include "documents.h"
#include "textkeys.h"

#include <QSqlQuery>

namespace corvane::data::mail {

namespace {

QString text(const QSqlQuery &q, int column)
{
    return q.value(column).toString();
}

// A row matching a code that the user sees trimmed: the key column's index finds it,
// trailing blanks of older data are dropped.
Condition sameTrimmedKey(const QString &keyColumn, const QString &code)
{
    // A prefix condition from beginsWith on the key column comes first, then an exact test of its
    // right-trimmed value against the text key of the trimmed code.
    const QString trimmed = code.trimmed();
    Condition c = dialect::beginsWith(keyColumn, trimmed);
    c.sql += QStringLiteral(" AND RTRIM(") + keyColumn + QStringLiteral(") = ?");
    c.values << core::textKey(trimmed);
    return c;
}

} // namespace

std::optional<ServerSettings> server(QSqlDatabase db)
{
    QSqlQuery q =
        select(db, QStringLiteral("SELECT NOME_DOMINIO, SMTP_NOME, SMTP_INDIRIZZO, SMTP_PORTA "
                                  "FROM SERVER ORDER BY ") +
                       dialect::rowId() + QStringLiteral(" LIMIT 1"));
    if (!q.next())
        return std::nullopt;
    // The port stays a QVariant, so an unset SMTP_PORTA reaches the screen as null rather than 0.
    return ServerSettings{text(q, 0), text(q, 1), text(q, 2), q.value(3)};
}

bool saveServer(QSqlDatabase db, const ServerSettings &s, QString *error)
{
    QVariantMap values{{QStringLiteral("NOME_DOMINIO"), s.domain},
                       {QStringLiteral("SMTP_NOME"), s.hostName},
                       {QStringLiteral("SMTP_INDIRIZZO"), s.address},
                       {QStringLiteral("SMTP_PORTA"), s.port}};
    // Only the first row by row id is updated, the same row server() reads. An empty table yields
    // no usable row id, so a row is inserted instead.
    const QVariant first = scalar(db, QStringLiteral("SELECT ") + dialect::rowId() +
                                          QStringLiteral(" FROM SERVER ORDER BY ") +
                                          dialect::rowId() + QStringLiteral(" LIMIT 1"));
    if (first.isValid() && !first.isNull())
        return updateRow(db, QStringLiteral("SERVER"), first.toLongLong(), values, error);
    return insertRow(db, QStringLiteral("SERVER"), values, error) >= 0;
}

QList<Contact> customers(QSqlDatabase db)
{
    QList<Contact> out;
    QSqlQuery q = select(db, QStringLiteral("SELECT EMAIL, NOME, COGNOME FROM CLIENTI ORDER BY ") +
                                 dialect::rowId());
    while (q.next())
        if (core::listedAddress(text(q, 0)))
            out << Contact{text(q, 0).trimmed(), text(q, 1), text(q, 2)};
    return out;
}

QList<Contact> suppliers(QSqlDatabase db)
{
    QList<Contact> out;
    QSqlQuery q = select(db, QStringLiteral("SELECT EMAIL, RAG_SOC FROM FORNITORI ORDER BY ") +
                                 dialect::rowId());
    while (q.next())
        if (core::listedAddress(text(q, 0)))
            out << Contact{text(q, 0).trimmed(), text(q, 1), QString()};
    return out;
}

QList<Document> orders(QSqlDatabase db)
{
    QList<Document> out;
    // Orders whose DATA_ORDINE is null or empty are left out in SQL, while quotes below are listed
    // whatever their date.
    QSqlQuery q =
        select(db, QStringLiteral("SELECT CODICE, DATA_ORDINE FROM ORDINI "
                                  "WHERE DATA_ORDINE IS NOT NULL AND DATA_ORDINE <> '' ORDER BY ") +
                       dialect::rowId());
    while (q.next())
        out << Document{text(q, 0).trimmed(), core::dateFromStorage(text(q, 1))};
    return out;
}

QList<Document> quotes(QSqlDatabase db)
{
    QList<Document> out;
    QSqlQuery q = select(db, QStringLiteral("SELECT ID, data_prev FROM ID_PREV ORDER BY ") +
                                 dialect::rowId());
    while (q.next())
        out << Document{text(q, 0).trimmed(), core::dateFromStorage(text(q, 1))};
    return out;
}

QString orderText(QSqlDatabase db, const QString &code)
{
    // The first order, by row id, whose CODICE_K matches the trimmed code.
    const Condition c = sameTrimmedKey(QStringLiteral("CODICE_K"), code);
    return scalar(db,
                  QStringLiteral("SELECT ORDINE FROM ORDINI WHERE ") + c.sql +
                      QStringLiteral(" ORDER BY ") + dialect::rowId() + QStringLiteral(" LIMIT 1"),
                  c.values)
        .toString();
}

std::optional<Quote> quote(QSqlDatabase db, const QString &name)
{
    // One Condition serves both queries, so the header and the lines are matched by the same code
    // and bound values.
    const Condition c = documents::sameCode(name);
    QSqlQuery head =
        select(db,
               QStringLiteral("SELECT TOTALE_EURO, TOTALE_LIRE FROM ID_PREV WHERE ") + c.sql +
                   QStringLiteral(" ORDER BY ") + dialect::rowId() + QStringLiteral(" LIMIT 1"),
               c.values);
    // No header row means no quote, even if lines with that code exist.
    if (!head.next())
        return std::nullopt;
    Quote out;
    // The quote screen keeps its total in TOTALE_LIRE (in euro, despite the name) and
    // leaves TOTALE_EURO empty: the listing would never show a total.
    out.totalEuro = text(head, 0).trimmed().isEmpty() ? text(head, 1) : text(head, 0);
    QSqlQuery q = select(db,
                         QStringLiteral("SELECT qt, articolo, TOTALE FROM PREVENTIVI WHERE ") +
                             c.sql + QStringLiteral(" ORDER BY ") + dialect::rowId(),
                         c.values);
    while (q.next())
        out.lines << core::QuoteLine{text(q, 0), text(q, 1), text(q, 2)};
    return out;
}

QList<SentMail> sentMails(QSqlDatabase db)
{
    QList<SentMail> out;
    QSqlQuery q =
        select(db, QStringLiteral("SELECT DESTINATARIO, DATA_INVIO FROM EMAIL_INVIATE ORDER BY ") +
                       dialect::rowId());
    while (q.next())
        out << SentMail{text(q, 0), core::dateFromStorage(text(q, 1))};
    return out;
}

bool hasSentMails(QSqlDatabase db)
{
    return scalar(db, QStringLiteral("SELECT COUNT(*) FROM EMAIL_INVIATE")).toInt() > 0;
}

bool addSentMail(QSqlDatabase db, const QString &recipient, const QDate &date)
{
    return insertRow(db, QStringLiteral("EMAIL_INVIATE"),
                     {{QStringLiteral("DESTINATARIO"), recipient},
                      {QStringLiteral("DATA_INVIO"), core::dateToStorage(date)}}) >= 0;
}

bool clearSentMails(QSqlDatabase db)
{
    // Removes every sent entry, with no condition.
    return exec(db, QStringLiteral("DELETE FROM EMAIL_INVIATE"));
}

} // namespace corvane::data::mail
