/*
 * Issues a document at print time inside one transaction. issue() rereads the stored header to
 * refuse a missing or already issued document, reads the next number of the kind's counter,
 * unloads the sold lines, lets the caller print, then runs writeIssue and advanceNumber and
 * finishes the transaction. The counter moves only after the print and the header write succeed,
 * and every earlier return leaves the transaction unfinished. headerTable, counterOf and
 * unloadReason map the four kinds onto the two header tables, the three counters and the stock
 * history text.
 */
#include "issuing.h"

#include "core/formats.h"
#include "database.h"
#include "stock.h"
#include "transaction.h"

#include <QSqlQuery>

namespace corvane::data::documents {

namespace {

const QString kIssued = QStringLiteral("Emesso");
const QString kNotIssued = QStringLiteral("Non emesso");

// An invalid date binds as a NULL of string type, so a due date cleared on screen clears the
// stored column.
QVariant dateValue(const QDate &d)
{
    return d.isValid() ? QVariant(core::dateToStorage(d)) : QVariant(QMetaType(QMetaType::QString));
}

// Deferred invoices also land on ID_FATTURA here, but neither issue nor writeIssue ever queries
// the header table for them.
QString headerTable(IssueKind kind)
{
    return kind == IssueKind::Transport ? QStringLiteral("ID_DDT") : QStringLiteral("ID_FATTURA");
}

} // namespace

QString unloadReason(IssueKind kind, int number)
{
    const QString prefix =
        kind == IssueKind::Receipt     ? QStringLiteral("Scarico per vendita R.F. n.ro ")
        : kind == IssueKind::Transport ? QStringLiteral("Scarico per vendita Ddt n.ro ")
                                       : QStringLiteral("Scarico per vendita Fatt. n.ro ");
    // The prefixes already end in a blank and one more is added, so invoice 57 gives two blanks
    // before 57; Deferred falls to the invoice text.
    return prefix + QLatin1Char(' ') + QString::number(number);
}

QString negativeStockMessage(const QString &description)
{
    return QStringLiteral("Attenzione: con l'attuale scarico automatico la Qt. presente di ") +
           description +
           QStringLiteral(
               " assumerebbe un valore negativo, compromettentendo il buon funzionamento del "
               "programma, per questo motivo viene escluso lo scarico automatico "
               "dell'articolo. ");
}

Counter counterOf(IssueKind kind)
{
    switch (kind) {
    case IssueKind::Receipt:
        return Counter::RF;
    case IssueKind::Transport:
        return Counter::DDT;
    case IssueKind::Invoice:
    case IssueKind::Deferred:
        break;
    }
    // Invoices and deferred invoices share the FATT counter and so draw from one sequence.
    return Counter::FATT;
}

bool automaticUnload(QSqlDatabase db)
{
    return scalar(db, QStringLiteral("SELECT FLAG_SCARICO FROM PREFERENZE_EURO ORDER BY ") +
                          dialect::rowId() + QStringLiteral(" LIMIT 1"))
        .toBool();
}

Result writeQuoteDelivery(QSqlDatabase db, const QString &code, const QDate &delivery)
{
    Result out;
    // A quote with a blank code returns the default Result without touching the database.
    if (code.trimmed().isEmpty())
        return out;
    const Condition c = sameCode(code);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("UPDATE ID_PREV SET data_consegna = ? WHERE ") + c.sql);
    q.addBindValue(dateValue(delivery));
    for (const QVariant &v : c.values)
        q.addBindValue(v);
    if (!q.exec()) {
        out.status = Result::Failed;
        out.message = errorText(q.lastError());
    }
    return out;
}

Result writeIssue(QSqlDatabase db, const IssueRequest &r, int number)
{
    Result out;
    if (r.kind == IssueKind::Deferred) {
        DeferredInvoice row = r.deferred;
        row.num_fat = number;
        // A deferred invoice is a new row rather than an update: the request's row is copied,
        // given the number and written whole.
        return writeDeferredInvoice(db, row);
    }
    const QString table = headerTable(r.kind);
    const Condition c = sameCode(r.code);
    QStringList sets = {QStringLiteral("stato_doc = ?"), QStringLiteral("DATA_EMISSIONE = ?")};
    QVariantList values = {kIssued, dateValue(r.date)};
    if (r.kind == IssueKind::Transport) {
        // The number goes on paper and into the deferred invoice that bills it.
        sets << QStringLiteral("num_ddt = ?");
        values << number;
    } else {
        // The number is set, not added to: the field was 0 and stays this number.
        sets << (r.kind == IssueKind::Receipt ? QStringLiteral("num_rf = ?")
                                              : QStringLiteral("num_fat = ?"))
             << QStringLiteral("PAGAMENTO = ?") << QStringLiteral("RATA = ?");
        values << number << r.PAGAMENTO << r.RATA;
        for (int i = 0; i < 6; ++i) {
            sets << QStringLiteral("SCAD%1 = ?").arg(i + 1);
            values << dateValue(r.SCAD[size_t(i)]);
        }
    }
    QSqlQuery q(db);
    q.prepare(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") +
              sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + c.sql);
    // Positional binding: the SET values come first, in the order their clauses were listed, then
    // the code condition's values. An invoice or receipt binds eleven SET values (state, date,
    // number, payment, instalment, six due dates); a transport document binds three.
    for (const QVariant &v : values + c.values)
        q.addBindValue(v);
    if (!q.exec()) {
        out.status = Result::Failed;
        out.message = errorText(q.lastError());
    }
    return out;
}

IssueOutcome issue(QSqlDatabase db, const IssueRequest &r,
                   const std::function<bool(int number)> &printCopies,
                   const std::function<void(const QString &message)> &warn)
{
    IssueOutcome out;
    // The lambda returns a copy of out, so each failing step can return it directly.
    auto failed = [&out](const QString &reason) {
        out.status = IssueOutcome::Failed;
        out.message = notSavedMessage(reason);
        return out;
    };
    Transaction tx(db);
    if (!tx.begun())
        return failed(errorText(db.lastError()));

    // The stored document, read again inside the transaction: only a document not yet
    // issued is numbered (a second press, or a print after another window issued it,
    // is refused).
    const QString table = headerTable(r.kind);
    if (r.kind != IssueKind::Deferred) {
        const Condition c = sameCode(r.code);
        const QVariant state = r.code.trimmed().isEmpty()
                                   ? QVariant()
                                   : scalar(db,
                                            QStringLiteral("SELECT COALESCE(stato_doc, '') FROM ") +
                                                table + QStringLiteral(" WHERE ") + c.sql,
                                            c.values);
        // COALESCE turns a NULL state into text, so an invalid value means no row matched or the
        // code was blank; both are refused before a number is read.
        if (!state.isValid()) {
            out.status = IssueOutcome::Refused;
            out.message =
                QStringLiteral("Il documento non è in archivio: salvarlo prima della stampa.");
            return out;
        }
        // Blanks around the state and letter case are ignored: " EMESSO " counts as issued.
        if (state.toString().trimmed().compare(kIssued, Qt::CaseInsensitive) == 0) {
            out.status = IssueOutcome::Refused;
            out.message = QStringLiteral("Il documento è già stato emesso.");
            return out;
        }
    }

    const Counter counter = counterOf(r.kind);
    // The number is only read here; advanceNumber moves the counter later, so a failed print or
    // write leaves it unchanged.
    const std::optional<int> number = nextNumber(db, counter);
    if (!number) {
        out.status = IssueOutcome::Refused;
        out.message = counterFullMessage();
        return out;
    }
    out.number = *number;

    // The first copy takes the goods off the stock, each line against what the earlier
    // lines left.
    if (r.unload && r.kind != IssueKind::Deferred) {
        const QString reason = unloadReason(r.kind, *number);
        for (const DocumentLine &line : r.lines) {
            const QString code = line.codArt.trimmed();
            if (code.isEmpty())
                continue;
            Decimal quantity;
            // A line whose quantity does not read as a regional number ("2,5" does) is skipped
            // without warning, as is a line without an item code.
            if (!core::readRegional(line.qt.trimmed(), &quantity))
                continue;
            const stock::SaleUnload u = stock::unloadSale(db, code, quantity, reason, r.today);
            // A line that would go negative is warned about and skipped; a failing unload ends the
            // whole issue.
            if (u.status == stock::SaleUnload::WouldGoNegative)
                warn(negativeStockMessage(u.description));
            else if (u.status == stock::SaleUnload::Failed)
                return failed(u.error);
        }
    }

    // Printing comes after the unload but before the header is marked issued.
    if (!printCopies(*number)) {
        out.status = IssueOutcome::Failed;
        out.message = QStringLiteral("Stampa non riuscita: il documento non è stato emesso.");
        return out;
    }

    const Result written = writeIssue(db, r, *number);
    if (!written.ok())
        return failed(written.message);
    const Result advanced = advanceNumber(db, counter);
    if (!advanced.ok())
        return failed(advanced.message);
    QString error;
    // The only place the transaction is finished with success, after every write.
    if (!tx.finish(true, &error))
        return failed(error);
    return out;
}

} // namespace corvane::data::documents
