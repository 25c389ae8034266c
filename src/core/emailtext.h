#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace corvane::core {

// The texts of the e-mail screen: the entries of its pick lists, the quote listing,
// the check of an address and the message as it goes to the server.

// Customer entry: address (20), blank, first name (10), blank, surname.
QString customerMailEntry(const QString &email, const QString &firstName, const QString &surname);
// Supplier entry: address (20), blank, company name.
QString supplierMailEntry(const QString &email, const QString &companyName);
// Order and quote entries: code (20), blank, date (dd/MM/yyyy).
QString documentMailEntry(const QString &code, const QDate &date);
// Only addresses longer than 5 characters are offered.
bool listedAddress(const QString &email);

// One line of a quote as the listing shows it.
struct QuoteLine
{
    QString quantity;
    QString description;
    QString total;
};
// The quote as text lines: heading, one line per quote line, total.
QStringList quoteListing(const QList<QuoteLine> &lines, const QString &totalEuro);

// One address, local@domain, nothing around it: no blanks, no second address, no
// line breaks that could add headers of their own.
bool isValidMailAddress(const QString &address);
// A server name or address that can stand in a URL (no blanks, no path).
bool isValidServerHost(const QString &host);

// "Indirizzo e-mail non valido: <indirizzo>".
QString invalidAddressMessage(const QString &address);

// A text fit for one header line: line breaks and other control characters become
// blanks, so a subject can never start a header of its own.
QString headerText(const QString &text);
// The subject as an encoded header value: plain when it is printable ASCII, else
// UTF-8 encoded words (RFC 2047), folded so no line grows too long.
QByteArray encodedSubject(const QString &subject);
// The body's lines joined with CRLF, whatever breaks they had.
QString bodyWithCrLf(const QString &text);

// The log after `text` is added: when it would pass `capacity` characters, its
// oldest part goes first, as much as is needed.
QString appendCapped(const QString &log, const QString &text, int capacity);

struct MailText
{
    QString from;
    QString to;
    QString subject;
    QString body;
    QDateTime date;
    QString messageId; // "<unique@domain>"
};
// The whole message: headers and a UTF-8 body in base64 lines.
QByteArray composeMail(const MailText &mail);

} // namespace corvane::core
