/*
 * Builds the texts of the e-mail screen and the raw message handed to the mail server. The
 * pick-list entries and the quote listing pad their fields into columns with fixedWidth and
 * padLeft. The address and host checks decide what may be sent. composeMail joins the rest:
 * headerText strips line breaks from each header value, encodedSubject turns the subject into
 * plain ASCII or UTF-8 encoded words, and bodyWithCrLf normalises the body before it is base64
 * encoded and cut into lines.
 */
#include "emailtext.h"

#include "orderlists.h"

#include <QLocale>
#include <QRegularExpression>
#include <QUrl>

#include <cstdlib>

namespace corvane::core {

namespace {

QString padLeft(const QString &value, int width)
{
    // rightJustified is called without truncation, so a value longer than width stays whole and
    // makes its line wider.
    return value.rightJustified(width, QLatin1Char(' '));
}

const QString kRule = QString(45, QLatin1Char('_'));

} // namespace

QString customerMailEntry(const QString &email, const QString &firstName, const QString &surname)
{
    return fixedWidth(email, 20) + QLatin1Char(' ') + fixedWidth(firstName, 10) + QLatin1Char(' ') +
           surname;
}

QString supplierMailEntry(const QString &email, const QString &companyName)
{
    return fixedWidth(email, 20) + QLatin1Char(' ') + companyName;
}

QString documentMailEntry(const QString &code, const QDate &date)
{
    // An invalid date leaves only the padded code and the trailing blank.
    return fixedWidth(code, 20) + QLatin1Char(' ') +
           (date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

bool listedAddress(const QString &email)
{
    // An address of exactly 5 characters is still left out.
    return email.size() > 5;
}

QStringList quoteListing(const QList<QuoteLine> &lines, const QString &totalEuro)
{
    QStringList out{QStringLiteral("Preventivo di spesa"), QStringLiteral(" "),
                    QStringLiteral("Qt      Articolo                    Costo"), kRule};
    for (const QuoteLine &l : lines)
        out << fixedWidth(l.quantity, 6) + QStringLiteral("  ") + fixedWidth(l.description, 20) +
                   QStringLiteral("  ") + padLeft(l.total, 12);
    out << kRule << QStringLiteral("TOTALE Euro ") + padLeft(totalEuro, 12);
    return out;
}

bool isValidMailAddress(const QString &address)
{
    static const QRegularExpression re(
        QStringLiteral("^[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+(\\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)*"
                       "@[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]{0,"
                       "61}[A-Za-z0-9])?)*$"));
    // The position of the first '@' is the length of the local part. The expression must match the
    // whole text, so blanks, line breaks and a second '@' all fail. Domain labels have 1 to 63
    // characters and never start or end with a hyphen.
    return address.size() <= 254 && address.indexOf(QLatin1Char('@')) <= 64 &&
           re.match(address).hasMatch();
}

bool isValidServerHost(const QString &host)
{
    const QString h = host.trimmed();
    if (h.isEmpty())
        return false;
    QUrl url;
    url.setScheme(QStringLiteral("smtp"));
    // In StrictMode, setHost rejects characters not allowed in a host, which leaves the URL
    // invalid.
    url.setHost(h, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty();
}

QString invalidAddressMessage(const QString &address)
{
    return QStringLiteral("Indirizzo e-mail non valido: ") + address;
}

QString headerText(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == QChar(0x2028) || c == QChar(0x2029) ||
            c == QChar(0x85))
            c = QLatin1Char(' ');
    return out;
}

QByteArray encodedSubject(const QString &subject)
{
    const QString clean = headerText(subject);
    bool plain = true;
    for (const QChar c : clean)
        if (c.unicode() > 126)
            plain = false;
    if (plain)
        return clean.toLatin1();
    // Encoded words of at most 45 bytes of text each (75 characters encoded), never
    // splitting a character.
    QList<QByteArray> words;
    QByteArray chunk;
    for (int i = 0; i < clean.size(); ++i) {
        QString ch = clean.mid(i, 1);
        // A surrogate pair is taken as one character and i skips its low half, so a four-byte
        // UTF-8 sequence is never split between two words.
        if (clean.at(i).isHighSurrogate() && i + 1 < clean.size())
            ch = clean.mid(i++, 2);
        const QByteArray bytes = ch.toUtf8();
        // 45 bytes encode to 60 base64 characters, plus the 12 characters of the =?UTF-8?B? and ?=
        // wrapper.
        if (chunk.size() + bytes.size() > 45) {
            words << chunk;
            chunk.clear();
        }
        chunk += bytes;
    }
    if (!chunk.isEmpty())
        words << chunk;
    QByteArray out;
    for (const QByteArray &w : words) {
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + w.toBase64() + "?=";
    }
    return out;
}

QString bodyWithCrLf(const QString &text)
{
    QString t = text;
    // CRLF becomes LF first, so the lone-CR step does not turn each CRLF into two breaks:
    // "a\r\nb\rc" ends as "a\r\nb\r\nc".
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QChar(0x2029), QLatin1Char('\n')); // paragraph breaks of a text widget
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

QString appendCapped(const QString &log, const QString &text, int capacity)
{
    if (text.size() >= capacity)
        return text.right(capacity);
    // over is how many of the oldest log characters must go: a log of 8, a text of 5 and a
    // capacity of 10 give over 3 and exactly 10 characters.
    const qsizetype over = log.size() + text.size() - capacity;
    return (over > 0 ? log.mid(over) : log) + text;
}

QByteArray composeMail(const MailText &mail)
{
    // The C locale gives English day and month abbreviations whatever the user's locale.
    const QLocale c = QLocale::c();
    QByteArray out;
    out +=
        "Date: " + c.toString(mail.date, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")).toLatin1();
    // The offset in minutes is written as sign, hours and minutes: +90 gives "+0130" and -300
    // gives "-0500".
    const int offset = mail.date.offsetFromUtc() / 60;
    out += QStringLiteral("%1%2%3")
               .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
               .arg(std::abs(offset) / 60, 2, 10, QLatin1Char('0'))
               .arg(std::abs(offset) % 60, 2, 10, QLatin1Char('0'))
               .toLatin1();
    out += "\r\n";
    out += "From: <" + headerText(mail.from).toUtf8() + ">\r\n";
    out += "To: <" + headerText(mail.to).toUtf8() + ">\r\n";
    out += "Subject: " + encodedSubject(mail.subject) + "\r\n";
    if (!mail.messageId.isEmpty())
        out += "Message-ID: " + headerText(mail.messageId).toLatin1() + "\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: text/plain; charset=UTF-8\r\n";
    out += "Content-Transfer-Encoding: base64\r\n";
    out += "\r\n";
    const QByteArray body = bodyWithCrLf(mail.body).toUtf8().toBase64();
    // The base64 text is cut into lines of at most 76 characters, each ended by CRLF.
    for (qsizetype i = 0; i < body.size(); i += 76)
        out += body.mid(i, 76) + "\r\n";
    return out;
}

} // namespace corvane::core
