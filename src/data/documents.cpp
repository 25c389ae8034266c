/*
 * Stores and reads invoices, transport documents and quotes, each as a header row in its kind's
 * header table plus line rows in its line table, all found by code through the ID_K key column. A
 * static table gives each kind its tables, its prompt and duplicate message, the header tables
 * where its code must be free, and the fields written by a first save and by an update. Codes are
 * checked with codeHeld before saving; invoices and transport documents share both a line table
 * and a code space. Each save, removal and counter write runs in one Transaction, and finished
 * turns the outcome into a Result. The NUMERI row holds the FATT, RF and DDT counters: nextNumber
 * reads the next value, advanceNumber stores it, and deferred invoices take an FD code built from
 * their date and number.
 */
#include "documents.h"

#include "core/formats.h"
#include "core/orderlists.h"
#include "core/textkey.h"
#include "database.h"
#include "textkeys.h"
#include "transaction.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace corvane::data::documents {

namespace {

// Header tables; invoices and transport documents share one code space across the first two.
const QString kInvoices = QStringLiteral("ID_FATTURA");
const QString kTransports = QStringLiteral("ID_DDT");
const QString kQuotes = QStringLiteral("ID_PREV");
// Line tables: FATTURE holds the lines of invoices and of transport documents, PREVENTIVI those of
// quotes.
const QString kInvoiceLines = QStringLiteral("FATTURE");
const QString kQuoteLines = QStringLiteral("PREVENTIVI");
// The state written by every first save and update, whatever the header holds.
const QString kNotIssued = QStringLiteral("Non emesso");
// The TIPO_DOC of deferred invoices, which archiveList leaves out of the invoice list.
const QString kDeferred = QStringLiteral("Fat.Diff.");
const QString kNumbers = QStringLiteral("NUMERI");
// Quotes keep only this many characters of the address.
const int kQuoteAddressLength = 50;

// Column order of a stored line: DocumentLine's cells, the INSERT of insertLines and the SELECT of
// openDocument all follow it.
const QStringList kLineFields = {
    QStringLiteral("qt"),       QStringLiteral("COD_ART"),      QStringLiteral("articolo"),
    QStringLiteral("unitario"), QStringLiteral("TOT_UNITARIO"), QStringLiteral("IMPOSTA"),
    QStringLiteral("TOTALE"),   QStringLiteral("PERCENT_IVA"),  QStringLiteral("SCONTO_RIGA"),
};
// Transport documents keep quantity, code and description only.
const int kTransportLineFields = 3;

QStringList fields(const QString &list)
{
    // Runs of blanks are skipped, so the trailing blank of transportCommon adds no empty field.
    return list.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

const QList<KindInfo> &kinds()
{
    // Built once, on the first call. Each kind gives its tables, its prompt and duplicate message,
    // the header tables where its code must be free, and the header fields for a first save and
    // for an update.
    static const QList<KindInfo> table = [] {
        using core::documents::DocumentKind;
        QList<KindInfo> t;
        const QStringList invoiceFields = fields(QStringLiteral(
            "ID_CLIENTE ID DATA_EMISSIONE TARIFFA nome_cli cogn_cli stato_doc piva RAG_SOC "
            "cf TOTALE_LIRE TOTALE_NUMERICO num_fat num_rf INDIRIZZO note TIPO_DOC"));
        // An invoice writes the same fields on a first save and on an update, and needs a code
        // that is free among both invoices and transport documents; a quote's code is checked
        // among quotes only.
        t << KindInfo{Kind::Invoice,
                      kInvoices,
                      kInvoiceLines,
                      QStringLiteral("Codice Fattura"),
                      QStringLiteral("Il codice è già in archivio!"),
                      {kInvoices, kTransports},
                      DocumentKind::Invoice,
                      invoiceFields,
                      invoiceFields};
        // The date is written by updates and by the print, never by the first save.
        const QString transportCommon = QStringLiteral(
            "ID_CLIENTE ID nome_cli cogn_cli stato_doc piva RAG_SOC cf INDIRIZZO note "
            "TRASPORTO_MEZZO CAUSALE_TR PORTO ASPETTO_BENI VETTORE INDIR_VETTORE "
            "CITTA_VETTORE ORA_INI_TR COLLI PESO DATA_INI_TR Luogo ");
        // A transport document shares the invoices' line table and code space. Its first save
        // writes TIPO_DOC, and an update writes DATA_EMISSIONE in its place.
        t << KindInfo{Kind::Transport,
                      kTransports,
                      kInvoiceLines,
                      QStringLiteral("Codice DdT"),
                      QStringLiteral("Il codice è già in archivio!"),
                      {kInvoices, kTransports},
                      DocumentKind::Transport,
                      fields(transportCommon + QStringLiteral("TIPO_DOC")),
                      fields(transportCommon + QStringLiteral("DATA_EMISSIONE"))};
        // An update keeps the quote's dates (the print rewrites the delivery date) but
        // writes the discount, else a changed discount would come back at reopening.
        t << KindInfo{Kind::Quote,
                      kQuotes,
                      kQuoteLines,
                      QStringLiteral("Nome preventivo"),
                      QStringLiteral("Il nome è già in archivio!"),
                      {kQuotes},
                      DocumentKind::Quote,
                      fields(QStringLiteral(
                          "ID_CLIENTE ID SCONTO_TOTALE TARIFFA nome_cli cogn_cli note data_prev "
                          "data_consegna TOTALE_LIRE INDIRIZZO")),
                      fields(QStringLiteral(
                          "ID_CLIENTE ID SCONTO_TOTALE TARIFFA nome_cli cogn_cli TOTALE_LIRE "
                          "INDIRIZZO note"))};
        return t;
    }();
    return table;
}

QVariant date(const QDate &d)
{
    // An invalid date is stored as NULL.
    return d.isValid() ? QVariant(core::dateToStorage(d)) : QVariant();
}

// The value a header field is stored with.
QVariant headerValue(Kind kind, const DocumentHeader &h, const QString &field)
{
    // Going through keptCode makes the stored code the same one that checkCode and codeHeld
    // tested.
    if (field == QLatin1String("ID"))
        return keptCode(h.ID);
    if (field == QLatin1String("ID_CLIENTE"))
        return h.ID_CLIENTE.trimmed();
    if (field == QLatin1String("nome_cli"))
        return h.nome_cli.trimmed();
    if (field == QLatin1String("cogn_cli"))
        return h.cogn_cli.trimmed();
    if (field == QLatin1String("INDIRIZZO"))
        return kind == Kind::Quote ? h.INDIRIZZO.left(kQuoteAddressLength) : h.INDIRIZZO;
    // Always the not-issued state, whatever h.stato_doc holds.
    if (field == QLatin1String("stato_doc"))
        return kNotIssued;
    // Transport documents always store Ddt; other kinds store the header's type.
    if (field == QLatin1String("TIPO_DOC"))
        return kind == Kind::Transport ? QStringLiteral("Ddt") : h.TIPO_DOC;
    // Both counters are stored as 0 by every save that lists them, an invoice update included.
    if (field == QLatin1String("num_fat") || field == QLatin1String("num_rf"))
        return 0;
    if (field == QLatin1String("TOTALE_NUMERICO"))
        return h.TOTALE_NUMERICO.toStored();
    if (field == QLatin1String("DATA_EMISSIONE"))
        return date(h.DATA_EMISSIONE);
    if (field == QLatin1String("DATA_INI_TR"))
        return date(h.DATA_INI_TR);
    if (field == QLatin1String("data_prev"))
        return date(h.data_prev);
    if (field == QLatin1String("data_consegna"))
        return date(h.data_consegna);
    // The remaining fields are stored as the header holds them. A field found neither above nor
    // here trips the assert in debug builds and is stored as NULL otherwise.
    const QHash<QString, const QString *> texts = {
        {QStringLiteral("RAG_SOC"), &h.RAG_SOC},
        {QStringLiteral("piva"), &h.piva},
        {QStringLiteral("cf"), &h.cf},
        {QStringLiteral("note"), &h.note},
        {QStringLiteral("TARIFFA"), &h.TARIFFA},
        {QStringLiteral("TOTALE_LIRE"), &h.TOTALE_LIRE},
        {QStringLiteral("Luogo"), &h.Luogo},
        {QStringLiteral("TRASPORTO_MEZZO"), &h.TRASPORTO_MEZZO},
        {QStringLiteral("CAUSALE_TR"), &h.CAUSALE_TR},
        {QStringLiteral("PORTO"), &h.PORTO},
        {QStringLiteral("ASPETTO_BENI"), &h.ASPETTO_BENI},
        {QStringLiteral("VETTORE"), &h.VETTORE},
        {QStringLiteral("INDIR_VETTORE"), &h.INDIR_VETTORE},
        {QStringLiteral("CITTA_VETTORE"), &h.CITTA_VETTORE},
        {QStringLiteral("ORA_INI_TR"), &h.ORA_INI_TR},
        {QStringLiteral("COLLI"), &h.COLLI},
        {QStringLiteral("PESO"), &h.PESO},
        {QStringLiteral("SCONTO_TOTALE"), &h.SCONTO_TOTALE},
    };
    const QString *text = texts.value(field);
    Q_ASSERT(text);
    return text ? QVariant(*text) : QVariant();
}

QVariantMap headerValues(Kind kind, const DocumentHeader &h, const QStringList &fieldList)
{
    QVariantMap values;
    for (const QString &f : fieldList)
        values.insert(f, headerValue(kind, h, f));
    return values;
}

DocumentHeader headerFrom(const QSqlRecord &r)
{
    // A column the table lacks reads as empty text, so one reader serves all three header tables.
    auto text = [&r](const char *name) {
        const int i = r.indexOf(QLatin1String(name));
        return i < 0 ? QString() : r.value(i).toString();
    };
    auto day = [&](const char *name) { return core::dateFromStorage(text(name)); };
    DocumentHeader h;
    // Only the code and the customer code are trimmed; the other texts come back as stored.
    h.ID = text("ID").trimmed();
    h.ID_CLIENTE = text("ID_CLIENTE").trimmed();
    h.nome_cli = text("nome_cli");
    h.cogn_cli = text("cogn_cli");
    h.RAG_SOC = text("RAG_SOC");
    h.INDIRIZZO = text("INDIRIZZO");
    h.piva = text("piva");
    h.cf = text("cf");
    h.note = text("note");
    h.stato_doc = text("stato_doc");
    h.TIPO_DOC = text("TIPO_DOC");
    h.DATA_EMISSIONE = day("DATA_EMISSIONE");
    h.TARIFFA = text("TARIFFA");
    h.TOTALE_LIRE = text("TOTALE_LIRE");
    // TOTALE_NUMERICO keeps its default when the table has no such column.
    const int total = r.indexOf(QLatin1String("TOTALE_NUMERICO"));
    if (total >= 0)
        h.TOTALE_NUMERICO = Decimal::fromStored(r.value(total).toLongLong());
    // These numbers are read through text, so NULL or unreadable values become 0.
    h.num_fat = text("num_fat").toInt();
    h.num_rf = text("num_rf").toInt();
    h.Luogo = text("Luogo");
    h.TRASPORTO_MEZZO = text("TRASPORTO_MEZZO");
    h.CAUSALE_TR = text("CAUSALE_TR");
    h.PORTO = text("PORTO");
    h.ASPETTO_BENI = text("ASPETTO_BENI");
    h.VETTORE = text("VETTORE");
    h.INDIR_VETTORE = text("INDIR_VETTORE");
    h.CITTA_VETTORE = text("CITTA_VETTORE");
    h.ORA_INI_TR = text("ORA_INI_TR");
    h.COLLI = text("COLLI");
    h.PESO = text("PESO");
    h.DATA_INI_TR = day("DATA_INI_TR");
    h.SCONTO_TOTALE = text("SCONTO_TOTALE");
    h.data_prev = day("data_prev");
    h.data_consegna = day("data_consegna");
    return h;
}

// Counts the rows under a code; -1 when the engine fails (its reason in `error`).
int countUnder(QSqlDatabase &db, const QString &table, const QString &code, QString *error)
{
    // An engine failure, or no row from COUNT, gives -1 with the engine's text in error.
    const Condition c = sameCode(code);
    QSqlQuery q = select(db,
                         QStringLiteral("SELECT COUNT(*) FROM ") + dialect::quoteName(table) +
                             QStringLiteral(" WHERE ") + c.sql,
                         c.values);
    if (!q.isActive() || !q.next()) {
        if (error)
            *error = errorText(q.lastError());
        return -1;
    }
    return q.value(0).toInt();
}

// Whether a code is held in any of the tables: 1 yes, 0 no, -1 failed.
int codeHeld(QSqlDatabase &db, const QStringList &tables, const QString &code, QString *error)
{
    // Tables are tried in order, and the first non-zero count decides. Example: a code held only
    // in ID_DDT counts 0 in the first table, then 1 in the second, and gives 1. A failure in the
    // first table gives -1 without trying the second.
    for (const QString &t : tables) {
        const int n = countUnder(db, t, code, error);
        if (n != 0)
            return n < 0 ? -1 : 1;
    }
    return 0;
}

bool run(QSqlDatabase &db, const QString &sql, const QVariantList &values, QString *error)
{
    QSqlQuery q(db);
    // Values are bound even when prepare failed; exec is then skipped and the prepare error is
    // reported.
    bool ok = q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    ok = ok && q.exec();
    if (!ok && error)
        *error = errorText(q.lastError());
    return ok;
}

bool deleteLines(QSqlDatabase &db, const QString &lineTable, const QString &code, QString *error)
{
    const Condition c = sameCode(code);
    return run(db,
               QStringLiteral("DELETE FROM ") + dialect::quoteName(lineTable) +
                   QStringLiteral(" WHERE ") + c.sql,
               c.values, error);
}

// The Natura of each rate slot of the parameters, for the lines at 0%.
struct SlotNatura
{
    // Rate labels of the parameter slots, filled by slotNatura.
    core::documents::RateSlots slots;
    // The Natura of each slot, at the same index as its rate label.
    std::array<QString, core::documents::RateSlots::Count> natura;

    // The Natura a line at this rate takes: its slot's, and only at 0% (a taxed line
    // has none).
    QString of(const QString &rateText) const
    {
        // A line with no rate has no Natura.
        if (rateText.trimmed().isEmpty())
            return {};
        const int rate = core::documents::readRate(rateText);
        const int slot = slots.slotOf(rate);
        // Only a rate of 0 found in a slot takes that slot's Natura; any other rate, or a 0 found
        // in no slot, gives empty text.
        return rate == 0 && slot >= 0 ? natura[size_t(slot)] : QString();
    }
};

SlotNatura slotNatura(QSqlDatabase &db)
{
    SlotNatura out;
    // Only the first row is read: columns 0 to 3 are the rates and columns 4 to 7 the Natura of
    // the same slots.
    QSqlQuery q = select(db, QStringLiteral("SELECT ALIQUOTA_IVA, IVA2, IVA3, IVA4, NATURA1, "
                                            "NATURA2, NATURA3, NATURA4 FROM PREFERENZE_EURO"));
    // Without a row, every label and every Natura stays empty.
    if (!q.next())
        return out;
    for (int i = 0; i < core::documents::RateSlots::Count; ++i) {
        const QVariant rate = q.value(i);
        // A NULL rate leaves its slot's label empty; Natura codes are trimmed and upper-cased.
        out.slots.labels[size_t(i)] = rate.isNull() ? QString() : rate.toString().trimmed();
        out.natura[size_t(i)] = q.value(i + 4).toString().trimmed().toUpper();
    }
    return out;
}

// Appends the lines in grid order with one prepared statement. Invoice lines keep the
// Natura of their rate as the parameters give it now, so a later change of the
// parameters leaves issued documents as they were.
bool insertLines(QSqlDatabase &db, const KindInfo &info, const QString &code,
                 const QList<DocumentLine> &lines, QString *error)
{
    // With no lines there is nothing to prepare, and the call succeeds.
    if (lines.isEmpty())
        return true;
    const bool transport = info.kind == Kind::Transport;
    const bool withNatura = info.kind == Kind::Invoice;
    QStringList marks;
    // One mark each for ID, the nine line fields, NATURA on invoices and ID_K: 12 marks for
    // invoices, 11 otherwise.
    for (int i = 0; i < kLineFields.size() + (withNatura ? 3 : 2); ++i)
        marks << QStringLiteral("?");
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral("INSERT INTO ") + dialect::quoteName(info.lineTable) +
                   QStringLiteral(" (ID, ") + kLineFields.join(QStringLiteral(", ")) +
                   (withNatura ? QStringLiteral(", NATURA") : QString()) +
                   QStringLiteral(", ID_K) VALUES (") + marks.join(QStringLiteral(", ")) +
                   QLatin1Char(')'))) {
        if (error)
            *error = errorText(q.lastError());
        return false;
    }
    // The parameters are read once per call, and only for invoices.
    const SlotNatura natura = withNatura ? slotNatura(db) : SlotNatura();
    // The key of the code is computed once and bound to every line.
    const QVariant key = keyValue(code);
    for (const DocumentLine &line : lines) {
        const QStringList cells = line.storedForm(info.lineKind).cells();
        // The binding order must match the column list: ID, the line fields, NATURA when present,
        // then ID_K.
        q.addBindValue(code);
        for (int i = 0; i < kLineFields.size(); ++i)
            q.addBindValue(transport && i >= kTransportLineFields ? QVariant()
                                                                  : QVariant(cells.value(i)));
        if (withNatura)
            q.addBindValue(natura.of(line.percentIva));
        q.addBindValue(key);
        // The first failed line stops the loop; the lines already inserted are left to the
        // caller's transaction.
        if (!q.exec()) {
            if (error)
                *error = errorText(q.lastError());
            return false;
        }
    }
    return true;
}

Result failed(const QString &reason)
{
    return {Result::Failed, reason};
}

// An empty Result when the transaction finishes well; otherwise Failed with the text left in
// error, which finish receives by address.
Result finished(Transaction &tx, bool ok, QString error)
{
    if (tx.finish(ok, &error))
        return {};
    return failed(error);
}

QString counterColumn(Counter c)
{
    // The NUMERI column of each counter, so that advanceNumber can update one column alone.
    switch (c) {
    case Counter::FATT:
        return QStringLiteral("FATT");
    case Counter::RF:
        return QStringLiteral("RF");
    case Counter::DDT:
        return QStringLiteral("DDT");
    }
    return {};
}

bool inRange(int value)
{
    // Counters may hold 0 to kCounterMaximum.
    return value >= 0 && value <= kCounterMaximum;
}

QString numberingMessage()
{
    return QStringLiteral("Numero progressivo non valido: i progressivi vanno da 0 a 32767.");
}

} // namespace

// The rows stored under a code: a range on the key column's index, then trailing blanks
// of older rows dropped, so "abc", "ABC" and "ABC  " are one code.
Condition sameCode(const QString &code)
{
    const QString trimmed = code.trimmed();
    Condition c = dialect::beginsWith(QStringLiteral("ID_K"), trimmed);
    // This test is bound after the range's own values: the right-trimmed key must equal the text
    // key of the trimmed code. The range only narrows the rows, and this test decides which ones
    // match.
    c.sql += QStringLiteral(" AND RTRIM(ID_K) = ?");
    c.values << core::textKey(trimmed);
    return c;
}


const KindInfo &kindInfo(Kind kind)
{
    // An unknown kind falls back to the first entry, the invoices.
    for (const KindInfo &k : kinds())
        if (k.kind == kind)
            return k;
    return kinds().first();
}

QString notSavedMessage()
{
    return QStringLiteral("Errore: il documento non è stato salvato.");
}

QString notSavedMessage(const QString &reason)
{
    // A blank reason gives the plain message; otherwise the trimmed reason follows on a new line.
    return reason.trimmed().isEmpty() ? notSavedMessage()
                                      : notSavedMessage() + QLatin1Char('\n') + reason.trimmed();
}

QString keptCode(const QString &typed)
{
    // Blanks around the answer do not use up any of the 20 characters.
    return typed.trimmed().left(kCodeLength).trimmed();
}

CodeCheck checkCode(QSqlDatabase db, Kind kind, const QString &typed)
{
    CodeCheck out;
    out.code = keptCode(typed);
    // A blank answer returns before any query, with an empty code.
    if (out.code.isEmpty())
        return out;
    const KindInfo &info = kindInfo(kind);
    QString error;
    // A failure keeps the engine's text; a code already held gets the kind's duplicate message.
    const int held = codeHeld(db, info.codeTables, out.code, &error);
    if (held < 0) {
        out.status = CodeCheck::Failed;
        out.message = error;
    } else if (held > 0) {
        out.status = CodeCheck::Taken;
        out.message = info.duplicate;
    } else {
        out.status = CodeCheck::Free;
    }
    return out;
}

std::optional<QString>
promptForCode(QSqlDatabase db, Kind kind,
              const std::function<std::optional<QString>(const QString &prompt)> &ask,
              const std::function<void(const QString &message)> &tell)
{
    const KindInfo &info = kindInfo(kind);
    // Asks until it gets a free code, a cancel or a blank answer. A taken code is reported and
    // asked for again, while a failed check is reported as not saved and ends the prompt.
    for (;;) {
        const std::optional<QString> answer = ask(info.prompt);
        if (!answer)
            return std::nullopt;
        const CodeCheck check = checkCode(db, kind, *answer);
        switch (check.status) {
        case CodeCheck::Empty:
            return std::nullopt;
        case CodeCheck::Free:
            // The kept code, trimmed and cut, is the code the caller saves under.
            return check.code;
        case CodeCheck::Taken:
            tell(check.message);
            break;
        case CodeCheck::Failed:
            tell(notSavedMessage(check.message));
            return std::nullopt;
        }
    }
}

Result saveNew(QSqlDatabase db, Kind kind, const DocumentHeader &header,
               const QList<DocumentLine> &lines)
{
    const KindInfo &info = kindInfo(kind);
    const QString code = keptCode(header.ID);
    // A blank code is Refused before any transaction is opened.
    if (code.isEmpty())
        return {Result::Refused, QStringLiteral("Codice documento mancante.")};
    Transaction tx(db);
    if (!tx.begun())
        return failed(errorText(db.lastError()));
    QString error;
    // Checked again inside the transaction: the prompt's answer may be stale.
    const int held = codeHeld(db, info.codeTables, code, &error);
    if (held < 0)
        return finished(tx, false, error);
    if (held > 0) {
        // The transaction is given up, and a duplicate is Refused rather than Failed, so the
        // caller can ask for another code.
        tx.finish(false, nullptr);
        return {Result::Refused, info.duplicate};
    }
    // Lines left under a free code by an older delete would otherwise show up in this one.
    bool ok = deleteLines(db, info.lineTable, code, &error);
    // The header gets the first-save fields, and the lines go in only after the header; each step
    // is skipped once an earlier one fails.
    ok = ok && insertRow(db, info.headerTable, headerValues(kind, header, info.firstSaveFields),
                         &error) >= 0;
    ok = ok && insertLines(db, info, code, lines, &error);
    return finished(tx, ok, error);
}

Result saveUpdate(QSqlDatabase db, Kind kind, const DocumentHeader &header,
                  const QList<DocumentLine> &lines)
{
    const KindInfo &info = kindInfo(kind);
    const QString code = keptCode(header.ID);
    if (code.isEmpty())
        return {Result::Refused, QStringLiteral("Codice documento mancante.")};
    Transaction tx(db);
    if (!tx.begun())
        return failed(errorText(db.lastError()));
    QString error;
    // The header must still be stored; a code that is no longer there fails with its own message
    // and writes nothing.
    const int stored = countUnder(db, info.headerTable, code, &error);
    if (stored < 0)
        return finished(tx, false, error);
    if (stored == 0)
        return finished(tx, false,
                        QStringLiteral("Il documento ") + code +
                            QStringLiteral(" non è più in archivio."));
    // Every header row under the code gets the update fields. The lines are then replaced whole:
    // deleted, and written again in grid order.
    const Condition c = sameCode(code);
    bool ok = updateRows(db, info.headerTable, headerValues(kind, header, info.updateFields), c.sql,
                         c.values, &error);
    ok = ok && deleteLines(db, info.lineTable, code, &error);
    ok = ok && insertLines(db, info, code, lines, &error);
    return finished(tx, ok, error);
}

Result removeDocument(QSqlDatabase db, Kind kind, const QString &code)
{
    const KindInfo &info = kindInfo(kind);
    // The code is only trimmed here, not cut as keptCode does.
    const QString kept = code.trimmed();
    if (kept.isEmpty())
        return {Result::Refused, QStringLiteral("Codice documento mancante.")};
    Transaction tx(db);
    if (!tx.begun())
        return failed(errorText(db.lastError()));
    QString error;
    const Condition c = sameCode(kept);
    // The header rows are deleted first, so the check below sees only the headers of the other
    // kind.
    bool ok = run(db,
                  QStringLiteral("DELETE FROM ") + dialect::quoteName(info.headerTable) +
                      QStringLiteral(" WHERE ") + c.sql,
                  c.values, &error);
    // Older archives may hold an invoice and a transport document under one code,
    // sharing their lines: those stay while the other header is there.
    QStringList others = info.codeTables;
    // Example: removing an invoice checks ID_DDT. A quote's list is empty once its own table is
    // removed, so codeHeld gives 0 and the quote's lines are always deleted.
    others.removeAll(info.headerTable);
    int sharedBy = 0;
    if (ok) {
        sharedBy = codeHeld(db, others, kept, &error);
        ok = sharedBy >= 0;
    }
    if (ok && sharedBy == 0)
        ok = deleteLines(db, info.lineTable, kept, &error);
    return finished(tx, ok, error);
}

std::optional<StoredDocument> openDocument(QSqlDatabase db, Kind kind, const QString &code)
{
    const KindInfo &info = kindInfo(kind);
    const QString kept = code.trimmed();
    if (kept.isEmpty())
        return std::nullopt;
    const Condition c = sameCode(kept);
    // The first header row by row id is read; a code that has lines but no header gives nothing.
    QSqlQuery h = select(db,
                         QStringLiteral("SELECT * FROM ") + dialect::quoteName(info.headerTable) +
                             QStringLiteral(" WHERE ") + c.sql + QStringLiteral(" ORDER BY ") +
                             dialect::rowId(),
                         c.values);
    if (!h.next())
        return std::nullopt;
    StoredDocument doc;
    doc.header = headerFrom(h.record());
    // Lines come back in row id order.
    QSqlQuery l = select(db,
                         QStringLiteral("SELECT ") + kLineFields.join(QStringLiteral(", ")) +
                             QStringLiteral(" FROM ") + dialect::quoteName(info.lineTable) +
                             QStringLiteral(" WHERE ") + c.sql + QStringLiteral(" ORDER BY ") +
                             dialect::rowId(),
                         c.values);
    // Transport lines read only quantity, code and description, although all nine columns are
    // selected.
    const int columns = info.kind == Kind::Transport ? kTransportLineFields : kLineFields.size();
    while (l.next()) {
        QStringList cells;
        for (int i = 0; i < columns; ++i)
            cells << l.value(i).toString().trimmed();
        doc.lines << DocumentLine::fromCells(cells);
    }
    return doc;
}

QString deleteQuestion(const DocumentHeader &header)
{
    // The code, two blanks, the surname, a blank, the name, then a question mark.
    return QStringLiteral("Elimino > ") + header.ID.trimmed() + QStringLiteral("  ") +
           header.cogn_cli.trimmed() + QLatin1Char(' ') + header.nome_cli.trimmed() +
           QStringLiteral(" ?");
}

QString documentListEntry(const QString &code, const QString &surname, const QString &name,
                          const QString &address)
{
    // Fixed widths of 22, 25 and 25 for code, surname and name, then the address as it is.
    return core::fixedWidth(code.trimmed(), 22) + core::fixedWidth(surname.trimmed(), 25) +
           core::fixedWidth(name.trimmed(), 25) + address.trimmed();
}

QString codeOfDocumentEntry(const QString &entry)
{
    // Reads the code back from the start of a documentListEntry.
    return entry.left(kCodeLength).trimmed();
}

QString customerListEntry(const QString &code, const QString &surname, const QString &name,
                          const QString &address)
{
    // Widths of 11 for the code and 25 for the surname, two blanks, 25 for the name, one blank,
    // then 50 for the address.
    return core::fixedWidth(code.trimmed(), 11) + core::fixedWidth(surname.trimmed(), 25) +
           QStringLiteral("  ") + core::fixedWidth(name.trimmed(), 25) + QLatin1Char(' ') +
           core::fixedWidth(address.trimmed(), 50);
}

QString codeOfCustomerEntry(const QString &entry)
{
    // The code is read back from the first 10 characters, so a customer code longer than that
    // comes back cut.
    return entry.left(10).trimmed();
}

QList<ListEntry> archiveList(QSqlDatabase db, Kind kind)
{
    const KindInfo &info = kindInfo(kind);
    QString sql = QStringLiteral("SELECT ID, cogn_cli, nome_cli, INDIRIZZO FROM ") +
                  dialect::quoteName(info.headerTable);
    QVariantList values;
    // Deferred invoices are left out by comparing TIPO_DOC trimmed and upper-cased; a NULL type
    // counts as empty and stays in the list.
    if (kind == Kind::Invoice) {
        sql += QStringLiteral(" WHERE UPPER(TRIM(COALESCE(TIPO_DOC, ''))) <> ?");
        values << kDeferred.toUpper();
    }
    sql += QStringLiteral(" ORDER BY ") + dialect::rowId();
    QSqlQuery q = select(db, sql, values);
    QList<ListEntry> out;
    while (q.next()) {
        const QString code = q.value(0).toString().trimmed();
        // Each entry pairs the trimmed code with its display line.
        out << ListEntry{code, documentListEntry(code, q.value(1).toString(), q.value(2).toString(),
                                                 q.value(3).toString())};
    }
    return out;
}

QList<ListEntry> customerList(QSqlDatabase db)
{
    // Customers are listed in row id order.
    QSqlQuery q = select(db, QStringLiteral("SELECT CODICE, COGNOME, NOME, INDIRIZZO FROM CLIENTI "
                                            "ORDER BY ") +
                                 dialect::rowId());
    QList<ListEntry> out;
    while (q.next()) {
        const QString code = q.value(0).toString().trimmed();
        out << ListEntry{code, customerListEntry(code, q.value(1).toString(), q.value(2).toString(),
                                                 q.value(3).toString())};
    }
    return out;
}

int Counters::value(Counter c) const
{
    switch (c) {
    case Counter::FATT:
        return FATT;
    case Counter::RF:
        return RF;
    case Counter::DDT:
        return DDT;
    }
    return 0;
}

Counter counterFor(Kind kind, const QString &tipoDoc)
{
    // Transport documents take DDT, and invoices whose type is RF, in any case, take RF;
    // everything else takes FATT, quotes included.
    if (kind == Kind::Transport)
        return Counter::DDT;
    if (kind == Kind::Invoice &&
        tipoDoc.trimmed().compare(QLatin1String("RF"), Qt::CaseInsensitive) == 0)
        return Counter::RF;
    return Counter::FATT;
}

std::optional<Counters> readCounters(QSqlDatabase db)
{
    QSqlQuery q = select(db, QStringLiteral("SELECT FATT, RF, DDT FROM NUMERI ORDER BY ") +
                                 dialect::rowId() + QStringLiteral(" LIMIT 1"));
    // A failed select gives nothing; an empty NUMERI gives the Counters as default-constructed.
    if (!q.isActive())
        return std::nullopt;
    Counters c;
    if (q.next()) {
        c.FATT = q.value(0).toInt();
        c.RF = q.value(1).toInt();
        c.DDT = q.value(2).toInt();
    }
    return c;
}

Result writeCounters(QSqlDatabase db, const Counters &counters)
{
    // All three counters are checked before any transaction is opened.
    if (!inRange(counters.FATT) || !inRange(counters.RF) || !inRange(counters.DDT))
        return {Result::Refused, numberingMessage()};
    Transaction tx(db);
    if (!tx.begun())
        return failed(errorText(db.lastError()));
    QString error;
    const QVariantList values = {counters.FATT, counters.RF, counters.DDT};
    // With no row yet, one is inserted; otherwise the UPDATE, which has no WHERE, sets every row
    // of NUMERI.
    const QVariant rows = scalar(db, QStringLiteral("SELECT COUNT(*) FROM NUMERI"));
    bool ok = rows.isValid();
    if (!ok)
        error = errorText(db.lastError());
    else if (rows.toInt() == 0)
        ok = run(db, QStringLiteral("INSERT INTO NUMERI (FATT, RF, DDT) VALUES (?, ?, ?)"), values,
                 &error);
    else
        ok = run(db, QStringLiteral("UPDATE NUMERI SET FATT = ?, RF = ?, DDT = ?"), values, &error);
    return finished(tx, ok, error);
}

std::optional<int> nextNumber(QSqlDatabase db, Counter counter)
{
    const std::optional<Counters> c = readCounters(db);
    // Only reads. A counter at the maximum, or unreadable counters, give nothing. Example: FATT at
    // 41 gives 42, and a negative stored value gives 1.
    if (!c || c->value(counter) >= kCounterMaximum)
        return std::nullopt;
    return std::max(c->value(counter), 0) + 1;
}

Result advanceNumber(QSqlDatabase db, Counter counter)
{
    // The counters are read, checked and written in one transaction, using nextNumber's rule for
    // the next value.
    Transaction tx(db);
    if (!tx.begun())
        return failed(errorText(db.lastError()));
    std::optional<Counters> c = readCounters(db);
    if (!c)
        return finished(tx, false, errorText(db.lastError()));
    const int last = c->value(counter);
    if (last >= kCounterMaximum) {
        // At the maximum, the transaction is given up and the step is Refused with
        // counterFullMessage.
        tx.finish(false, nullptr);
        return {Result::Refused, counterFullMessage()};
    }
    const int next = std::max(last, 0) + 1;
    switch (counter) {
    case Counter::FATT:
        c->FATT = next;
        break;
    case Counter::RF:
        c->RF = next;
        break;
    case Counter::DDT:
        c->DDT = next;
        break;
    }
    QString error;
    // With no NUMERI row, all three counters are inserted, with the new value in the advanced one;
    // otherwise only this counter's column is set, on every row.
    const QVariant rows = scalar(db, QStringLiteral("SELECT COUNT(*) FROM NUMERI"));
    bool ok = rows.isValid();
    if (!ok)
        error = errorText(db.lastError());
    else if (rows.toInt() == 0)
        ok = run(db, QStringLiteral("INSERT INTO NUMERI (FATT, RF, DDT) VALUES (?, ?, ?)"),
                 {c->FATT, c->RF, c->DDT}, &error);
    else
        ok = run(db,
                 QStringLiteral("UPDATE NUMERI SET ") + dialect::quoteName(counterColumn(counter)) +
                     QStringLiteral(" = ?"),
                 {next}, &error);
    return finished(tx, ok, error);
}

QString counterFullMessage()
{
    return QStringLiteral("Numerazione esaurita: il progressivo è arrivato a 32767. "
                          "Azzerare i progressivi prima di stampare.");
}

QString deferredCode(const QDate &date, int number)
{
    // FD, then the year padded to four digits, then the number unpadded: number 7 in year 30 gives
    // FD00307. An invalid date has year 0.
    return QStringLiteral("FD%1%2").arg(date.year(), 4, 10, QLatin1Char('0')).arg(number);
}

Result writeDeferredInvoice(QSqlDatabase db, const DeferredInvoice &inv)
{
    // The number must lie in 1..kCounterMaximum, which is checked before any transaction is
    // opened.
    if (inv.num_fat < 1 || inv.num_fat > kCounterMaximum)
        return {Result::Refused, numberingMessage()};
    Transaction tx(db);
    if (!tx.begun())
        return failed(errorText(db.lastError()));
    const QString code = deferredCode(inv.DATA_EMISSIONE, inv.num_fat);
    QString error;
    // A code typed by hand for another document, or a number given twice after the
    // counter was set back: the lines would mix with the other document's.
    const int held = codeHeld(db, {kInvoices, kTransports}, code, &error);
    // A held code fails with its own message; a failed check fails with the engine's text.
    if (held != 0)
        return finished(tx, false,
                        held < 0 ? error
                                 : QStringLiteral("Il codice ") + code +
                                       QStringLiteral(" è già in archivio."));
    // Deferred invoices are stored as issued, with type kDeferred, and keep the transport
    // document's code in ID_DDT.
    QVariantMap values = {
        {QStringLiteral("ID"), code},
        {QStringLiteral("ID_DDT"), keptCode(inv.ID_DDT)},
        {QStringLiteral("num_fat"), inv.num_fat},
        {QStringLiteral("stato_doc"), QStringLiteral("Emesso")},
        {QStringLiteral("TIPO_DOC"), kDeferred},
        {QStringLiteral("DATA_EMISSIONE"), date(inv.DATA_EMISSIONE)},
        {QStringLiteral("PAGAMENTO"), inv.PAGAMENTO},
        {QStringLiteral("ID_CLIENTE"), inv.ID_CLIENTE.trimmed()},
        {QStringLiteral("nome_cli"), inv.nome_cli.trimmed()},
        {QStringLiteral("cogn_cli"), inv.cogn_cli.trimmed()},
        {QStringLiteral("INDIRIZZO"), inv.INDIRIZZO},
        {QStringLiteral("RAG_SOC"), inv.RAG_SOC},
        {QStringLiteral("piva"), inv.piva},
        {QStringLiteral("cf"), inv.cf},
        {QStringLiteral("TOTALE_EURO"), inv.TOTALE_EURO},
        {QStringLiteral("TOTALE_NUMERICO"), inv.TOTALE_NUMERICO.toStored()},
        {QStringLiteral("RATA"), inv.RATA},
    };
    // SCAD1 to SCAD6 come from SCAD[0] to SCAD[5]; an invalid due date is stored as NULL.
    for (int i = 0; i < 6; ++i)
        values.insert(QStringLiteral("SCAD%1").arg(i + 1), date(inv.SCAD[i]));
    // Stray lines under the code are cleared before the header and the invoice lines are written;
    // the lines, as invoice lines, take their Natura.
    bool ok = deleteLines(db, kInvoiceLines, code, &error);
    ok = ok && insertRow(db, kInvoices, values, &error) >= 0;
    ok = ok && insertLines(db, kindInfo(Kind::Invoice), code, inv.lines, &error);
    return finished(tx, ok, error);
}

} // namespace corvane::data::documents
