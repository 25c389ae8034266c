#pragma once

#include "core/emailtext.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

// What the e-mail screen reads and writes: the server settings (SERVER), the sent
// list (EMAIL_INVIATE), the customers and suppliers with an address, the orders and
// the quotes.
namespace corvane::data::mail {

struct ServerSettings
{
    QString domain;   // NOME_DOMINIO
    QString hostName; // SMTP_NOME
    QString address;  // SMTP_INDIRIZZO
    QVariant port;    // SMTP_PORTA; null when not set
};
// The settings row (the first one), or nothing when the table is empty.
std::optional<ServerSettings> server(QSqlDatabase db);
// Writes the settings into the first row, adding it when there is none.
bool saveServer(QSqlDatabase db, const ServerSettings &settings, QString *error = nullptr);

struct Contact
{
    QString email; // trimmed
    QString name;  // first name (customers) or company name (suppliers)
    QString surname;
};
// Customers and suppliers whose EMAIL is longer than 5 characters, in table order.
QList<Contact> customers(QSqlDatabase db);
QList<Contact> suppliers(QSqlDatabase db);

struct Document
{
    QString code; // trimmed
    QDate date;
};
// Orders with a date, and every quote, in table order.
QList<Document> orders(QSqlDatabase db);
QList<Document> quotes(QSqlDatabase db);

// The ORDINE text of the order with this code (trimmed, case ignored).
QString orderText(QSqlDatabase db, const QString &code);

struct Quote
{
    QList<core::QuoteLine> lines;
    QString totalEuro;
};
// The lines (in stored order) and total (TOTALE_EURO, else the TOTALE_LIRE the quote
// screen writes) of the quote with this name (trimmed, case
// ignored); nothing when there is no such quote.
std::optional<Quote> quote(QSqlDatabase db, const QString &name);

struct SentMail
{
    QString recipient;
    QDate date;
};
QList<SentMail> sentMails(QSqlDatabase db);
bool hasSentMails(QSqlDatabase db);
bool addSentMail(QSqlDatabase db, const QString &recipient, const QDate &date);
bool clearSentMails(QSqlDatabase db);

} // namespace corvane::data::mail
