// The sales-document store: codes and their check, save, update, delete, the lists and
// the progressive counters.
#include "data/database.h"
#include "data/documents.h"
#include "support/testenv.h"

#include <QSqlRecord>
#include <QtTest>

using namespace corvane;
using namespace corvane::data;
using namespace corvane::data::documents;
using core::Decimal;

// These declarations let the enum and struct types be used as QTest data columns and fetched with
// QFETCH.
Q_DECLARE_METATYPE(corvane::data::documents::Kind)
Q_DECLARE_METATYPE(corvane::data::documents::CodeCheck::Status)
Q_DECLARE_METATYPE(corvane::data::documents::Counter)

namespace {

Decimal dec(const QString &text)
{
    Decimal d;
    // Parses plain notation with a dot, as "36.60". The success flag of parsePlain is not checked,
    // so tests pass only well-formed texts.
    Decimal::parsePlain(text, &d);
    return d;
}

using test::count;
using test::dump;

QString dumpDocuments(QSqlDatabase db)
{
    QStringList parts;
    // Dumps every document table and the counter table NUMERI, joined with "\n#\n". Comparing a
    // dump taken before with one taken after proves an operation left the stored data unchanged.
    for (const char *t : {"ID_FATTURA", "ID_DDT", "ID_PREV", "FATTURE", "PREVENTIVI", "NUMERI"})
        parts << dump(db, QString::fromLatin1(t));
    return parts.join(QStringLiteral("\n#\n"));
}

DocumentLine line(const QString &qt, const QString &code, const QString &article,
                  const QString &price = {})
{
    // Cells as the grid shows them after a computation at 22%.
    return DocumentLine::fromCells({qt, code, article, price, price, QStringLiteral("2,20"),
                                    QStringLiteral("12,20"), QStringLiteral("22"),
                                    QStringLiteral("0")});
}

QList<DocumentLine> lines(int n, const QString &prefix = QStringLiteral("Riga"))
{
    QList<DocumentLine> out;
    // Line i has quantity i, code "ART<i>" and article "<prefix> <i>". For example, lines(2,
    // "Nuova") gives articles "Nuova 1" and "Nuova 2", each priced "10,00".
    for (int i = 1; i <= n; ++i)
        out << line(QString::number(i), QStringLiteral("ART%1").arg(i),
                    prefix + QLatin1Char(' ') + QString::number(i), QStringLiteral("10,00"));
    return out;
}

DocumentHeader header(Kind kind, const QString &code)
{
    DocumentHeader h;
    h.ID = code;
    h.ID_CLIENTE = QStringLiteral("C001");
    // The leading and trailing blanks here let the tests check that names are stored trimmed.
    h.nome_cli = QStringLiteral(" Maria ");
    h.cogn_cli = QStringLiteral("D'Angelo ");
    h.RAG_SOC = QStringLiteral("Impianti D'Angelo S.r.l.");
    h.INDIRIZZO = QStringLiteral("Via dell'Acqua 5");
    h.piva = QStringLiteral("01234567890");
    h.cf = QStringLiteral("DNGMRA70A41F205X");
    // The note holds '%' and '_' so that a read-back proves these characters are stored and
    // matched literally.
    h.note = QStringLiteral("Consegna al 50% e sconto _ a parte");
    // Only invoices get a document type here. For a transport document the stored type "Ddt" comes
    // from the save itself.
    h.TIPO_DOC = kind == Kind::Invoice ? QStringLiteral("Fattura") : QString();
    h.DATA_EMISSIONE = QDate(2024, 3, 15);
    h.TARIFFA = QStringLiteral("35,00");
    h.TOTALE_LIRE = QStringLiteral("36,60");
    h.TOTALE_NUMERICO = dec("36.60");
    h.TRASPORTO_MEZZO = QStringLiteral("Mittente");
    h.CAUSALE_TR = QStringLiteral("Vendita");
    h.VETTORE = QStringLiteral("Trasporti Rossi");
    h.COLLI = QStringLiteral("3");
    h.PESO = QStringLiteral("12,5");
    h.ORA_INI_TR = QStringLiteral("8.30");
    h.DATA_INI_TR = QDate(2024, 3, 16);
    h.Luogo = QStringLiteral("Cantiere Sud");
    h.SCONTO_TOTALE = QStringLiteral("10");
    h.data_prev = QDate(2024, 3, 1);
    h.data_consegna = QDate(2024, 4, 1);
    return h;
}

QString headerTable(Kind kind)
{
    return kindInfo(kind).headerTable;
}

QString lineTable(Kind kind)
{
    return kindInfo(kind).lineTable;
}

int linesUnder(QSqlDatabase db, Kind kind, const QString &code)
{
    // The code is bound as a parameter and compared with '=', so only lines stored under exactly
    // that text are counted.
    return count(db, lineTable(kind), QStringLiteral("ID = ?"), {code});
}

} // namespace

class TestDocuments : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void codeCheck_data();
    void codeCheck();
    void longCodeKeptAsTwenty();
    void promptAsksUntilFree_data();
    void promptAsksUntilFree();
    void saveRefusesTakenCode();
    void savedDocumentReadsBack_data();
    void savedDocumentReadsBack();
    void updateReplacesLines_data();
    void updateReplacesLines();
    void updateWritesItsOwnFields();
    void failedWritesKeepTheStoredDocument_data();
    void failedWritesKeepTheStoredDocument();
    void deleteTakesItsLines_data();
    void deleteTakesItsLines();
    void deleteLeavesLinesOfTheOtherKind();
    void newSaveIgnoresLeftoverLines();
    void listEntries();
    void archiveLeavesDeferredOut();
    void counters_data();
    void counters();
    void counterJoinsCallersTransaction();
    void deferredInvoiceRow();
};

void TestDocuments::codeCheck_data()
{
    // A document of storedKind is saved under the code `stored`, then `typed` is checked for
    // `kind`. The result should carry the status, the trimmed code with its case kept, and the
    // message shown to the user.
    QTest::addColumn<Kind>("storedKind");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<CodeCheck::Status>("status");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");

    const QString codeTaken = QStringLiteral("Il codice è già in archivio!");
    const QString nameTaken = QStringLiteral("Il nome è già in archivio!");
    QTest::newRow("blank and case ignored") << Kind::Invoice << "ABC" << Kind::Invoice << "abc "
                                            << CodeCheck::Taken << "abc" << codeTaken;
    QTest::newRow("quote name") << Kind::Quote << "Bagno" << Kind::Quote << "  BAGNO"
                                << CodeCheck::Taken << "BAGNO" << nameTaken;
    // Invoices and transport documents share one code space, so a code taken by either kind is
    // taken for the other. Quotes have codes of their own and use "nome" in their message.
    QTest::newRow("invoice code of a transport document")
        << Kind::Transport << "T1" << Kind::Invoice << "t1" << CodeCheck::Taken << "t1"
        << codeTaken;
    QTest::newRow("transport code of an invoice") << Kind::Invoice << "F1" << Kind::Transport
                                                  << "F1" << CodeCheck::Taken << "F1" << codeTaken;
    QTest::newRow("quotes keep their own lines")
        << Kind::Quote << "Q1" << Kind::Invoice << "Q1" << CodeCheck::Free << "Q1" << QString();
    QTest::newRow("apostrophe") << Kind::Invoice << "DELL'ACQUA" << Kind::Invoice << "dell'acqua"
                                << CodeCheck::Taken << "dell'acqua" << codeTaken;
    QTest::newRow("percent is literal")
        << Kind::Invoice << "A%" << Kind::Invoice << "AB" << CodeCheck::Free << "AB" << QString();
    QTest::newRow("underscore is literal")
        << Kind::Quote << "A_C" << Kind::Quote << "ABC" << CodeCheck::Free << "ABC" << QString();
    // A stored code that only begins with the typed one does not make it taken.
    QTest::newRow("prefix is another code")
        << Kind::Invoice << "ABC" << Kind::Invoice << "AB" << CodeCheck::Free << "AB" << QString();
    QTest::newRow("blanks only") << Kind::Invoice << "ABC" << Kind::Invoice << "   "
                                 << CodeCheck::Empty << QString() << QString();
}

void TestDocuments::codeCheck()
{
    QFETCH(Kind, storedKind);
    QFETCH(QString, stored);
    QFETCH(Kind, kind);
    QFETCH(QString, typed);
    QFETCH(CodeCheck::Status, status);
    QFETCH(QString, code);
    QFETCH(QString, message);

    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    QVERIFY(saveNew(db, storedKind, header(storedKind, stored), lines(1)).ok());
    // Each row starts from a fresh TestEnv holding only the one saved document.
    const CodeCheck check = checkCode(db, kind, typed);
    QCOMPARE(check.status, status);
    QCOMPARE(check.code, code);
    QCOMPARE(check.message, message);
}

void TestDocuments::longCodeKeptAsTwenty()
{
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    const QString typed = QStringLiteral("IMPIANTO-VIA-ROMA-12-PIANO");
    // The answer is 26 characters long, so the code kept is its first 20: "IMPIANTO-VIA-ROMA-12".
    QCOMPARE(typed.size(), 26);
    const CodeCheck first = checkCode(db, Kind::Invoice, typed);
    QCOMPARE(first.status, CodeCheck::Free);
    QCOMPARE(first.code, QStringLiteral("IMPIANTO-VIA-ROMA-12"));
    // The save cuts the header code and its lines to the same 20 characters, so lines stay under
    // the stored code.
    QVERIFY(saveNew(db, Kind::Invoice, header(Kind::Invoice, typed), lines(2)).ok());
    QCOMPARE(scalar(db, QStringLiteral("SELECT ID FROM ID_FATTURA")).toString(),
             QStringLiteral("IMPIANTO-VIA-ROMA-12"));
    QCOMPARE(linesUnder(db, Kind::Invoice, QStringLiteral("IMPIANTO-VIA-ROMA-12")), 2);
    // Another answer with the same first 20 characters is the same code.
    const CodeCheck later =
        checkCode(db, Kind::Transport, QStringLiteral("impianto-via-roma-12-TERRA"));
    QCOMPARE(later.status, CodeCheck::Taken);
    QCOMPARE(later.message, QStringLiteral("Il codice è già in archivio!"));
}

void TestDocuments::promptAsksUntilFree_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("answers"); // "<cancel>" for Cancel
    QTest::addColumn<QString>("code");        // empty: nothing to save under
    QTest::addColumn<QStringList>("told");

    const QString taken = QStringLiteral("Il codice è già in archivio!");
    QTest::newRow("free at once") << Kind::Invoice << QStringList{" NUOVO "} << "NUOVO"
                                  << QStringList{};
    // "abc " matches the stored invoice "ABC" and "T1" matches the stored transport document, so
    // two messages are shown before "abcd" is accepted.
    QTest::newRow("taken, then free") << Kind::Invoice << QStringList{"abc ", "T1", "abcd"}
                                      << "abcd" << QStringList{taken, taken};
    QTest::newRow("quote name taken") << Kind::Quote << QStringList{"bagno", "Bagno 2"} << "Bagno 2"
                                      << QStringList{"Il nome è già in archivio!"};
    QTest::newRow("cancelled after a taken code")
        << Kind::Transport << QStringList{"ABC", "<cancel>"} << QString() << QStringList{taken};
    QTest::newRow("blank answer") << Kind::Quote << QStringList{"   "} << QString()
                                  << QStringList{};
}

void TestDocuments::promptAsksUntilFree()
{
    QFETCH(Kind, kind);
    QFETCH(QStringList, answers);
    QFETCH(QString, code);
    QFETCH(QStringList, told);
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    // One code is stored for each kind, so that taken answers exist in both code spaces.
    QVERIFY(saveNew(db, Kind::Invoice, header(Kind::Invoice, QStringLiteral("ABC")), {}).ok());
    QVERIFY(saveNew(db, Kind::Transport, header(Kind::Transport, QStringLiteral("T1")), {}).ok());
    QVERIFY(saveNew(db, Kind::Quote, header(Kind::Quote, QStringLiteral("BAGNO")), {}).ok());
    const QString before = dumpDocuments(db);

    QStringList prompts, messages;
    QStringList queue = answers;
    const std::optional<QString> given = promptForCode(
        db, kind,
        [&](const QString &prompt) -> std::optional<QString> {
            prompts << prompt;
            // Running out of answers counts as Cancel. This keeps the loop from asking forever if
            // the prompt loops more often than expected.
            if (queue.isEmpty())
                return std::nullopt;
            const QString a = queue.takeFirst();
            return a == QLatin1String("<cancel>") ? std::nullopt : std::optional<QString>(a);
        },
        [&](const QString &message) { messages << message; });
    QCOMPARE(given.value_or(QString()), code);
    QCOMPARE(given.has_value(), !code.isEmpty());
    QCOMPARE(messages, told);
    // Every queued answer was used and the question was asked once per answer. A blank answer ends
    // the asking with no message and no code.
    QVERIFY(queue.isEmpty());
    QCOMPARE(prompts, QStringList(answers.size(), kindInfo(kind).prompt));
    // Asking stores nothing.
    QCOMPARE(dumpDocuments(db), before);
}

void TestDocuments::saveRefusesTakenCode()
{
    // The prompt's check may be stale by the time of the save: the save checks again.
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    QVERIFY(saveNew(db, Kind::Transport, header(Kind::Transport, QStringLiteral("DDT 7")), lines(3))
                .ok());
    const QString before = dumpDocuments(db);
    const Result r =
        saveNew(db, Kind::Invoice, header(Kind::Invoice, QStringLiteral("ddt 7 ")), lines(1));
    QCOMPARE(r.status, Result::Refused);
    QCOMPARE(r.message, QStringLiteral("Il codice è già in archivio!"));
    QCOMPARE(dumpDocuments(db), before);
}

void TestDocuments::savedDocumentReadsBack_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("code");
    QTest::newRow("invoice") << Kind::Invoice << "DELL'ACQUA";
    QTest::newRow("transport document") << Kind::Transport << "50%_ DELL'ACQUA";
    QTest::newRow("quote") << Kind::Quote << "DELL'ACQUA";
}

void TestDocuments::savedDocumentReadsBack()
{
    QFETCH(Kind, kind);
    QFETCH(QString, code);
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    // A neighbour the wildcards of the code would match if they were not literal.
    QVERIFY(saveNew(db, kind, header(kind, QStringLiteral("DELLXACQUA")), lines(1, "Altro")).ok());

    const QList<DocumentLine> saved = lines(3);
    QVERIFY(
        saveNew(db, kind, header(kind, QStringLiteral("  ") + code + QStringLiteral(" ")), saved)
            .ok());
    // The blanks around the code are stripped before storing, so exactly one header has the bare
    // code.
    QCOMPARE(count(db, headerTable(kind), QStringLiteral("ID = ?"), {code}), 1);

    // Opening by the lower-case code still finds the document, but ID keeps the case it was saved
    // with.
    const auto doc = openDocument(db, kind, code.toLower());
    QVERIFY(doc);
    QCOMPARE(doc->header.ID, code);
    QCOMPARE(doc->header.nome_cli, QStringLiteral("Maria"));
    QCOMPARE(doc->header.cogn_cli, QStringLiteral("D'Angelo"));
    QCOMPARE(doc->header.ID_CLIENTE, QStringLiteral("C001"));
    QCOMPARE(doc->header.note, QStringLiteral("Consegna al 50% e sconto _ a parte"));
    QCOMPARE(doc->lines.size(), 3);
    const bool transport = kind == Kind::Transport;
    for (int i = 0; i < 3; ++i) {
        // Lines are compared with the form the kind keeps in storage. A transport document stores
        // no unit price, so its unitario reads back empty.
        const QStringList expected = saved[i].storedForm(kindInfo(kind).lineKind).cells();
        QCOMPARE(doc->lines[i].cells(), expected);
        QCOMPARE(doc->lines[i].unitario, transport ? QString() : QStringLiteral("10,00"));
    }
    switch (kind) {
    case Kind::Invoice:
        QCOMPARE(doc->header.TIPO_DOC, QStringLiteral("Fattura"));
        QCOMPARE(doc->header.stato_doc, QStringLiteral("Non emesso"));
        QCOMPARE(doc->header.DATA_EMISSIONE, QDate(2024, 3, 15));
        QCOMPARE(doc->header.TOTALE_LIRE, QStringLiteral("36,60"));
        QCOMPARE(doc->header.TOTALE_NUMERICO.toPlainString(2), QStringLiteral("36.60"));
        // A new invoice starts with no invoice number and no RF number, both 0, and the state "Non
        // emesso".
        QCOMPARE(doc->header.num_fat, 0);
        QCOMPARE(doc->header.num_rf, 0);
        break;
    case Kind::Transport:
        QCOMPARE(doc->header.TIPO_DOC, QStringLiteral("Ddt"));
        QCOMPARE(doc->header.stato_doc, QStringLiteral("Non emesso"));
        // The date comes with an update or the print, not with the first save.
        QVERIFY(!doc->header.DATA_EMISSIONE.isValid());
        QCOMPARE(doc->header.DATA_INI_TR, QDate(2024, 3, 16));
        QCOMPARE(doc->header.Luogo, QStringLiteral("Cantiere Sud"));
        QCOMPARE(doc->header.PESO, QStringLiteral("12,5"));
        break;
    case Kind::Quote:
        QCOMPARE(doc->header.SCONTO_TOTALE, QStringLiteral("10"));
        QCOMPARE(doc->header.data_prev, QDate(2024, 3, 1));
        QCOMPARE(doc->header.data_consegna, QDate(2024, 4, 1));
        break;
    }

    const Result removed = removeDocument(db, kind, code);
    QVERIFY2(removed.ok(), qPrintable(removed.message));
    QVERIFY(!openDocument(db, kind, code));
    // Only the neighbour header and its single line remain after the removal.
    QCOMPARE(count(db, headerTable(kind)), 1);
    QCOMPARE(linesUnder(db, kind, code), 0);
    QCOMPARE(linesUnder(db, kind, QStringLiteral("DELLXACQUA")), 1);
}

void TestDocuments::updateReplacesLines_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("invoice") << Kind::Invoice;
    QTest::newRow("transport document") << Kind::Transport;
    QTest::newRow("quote") << Kind::Quote;
}

void TestDocuments::updateReplacesLines()
{
    QFETCH(Kind, kind);
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    QVERIFY(saveNew(db, kind, header(kind, QStringLiteral("A1")), lines(3)).ok());
    // "A10" begins with "A1", so its two lines show that the update touches only the exact code.
    QVERIFY(saveNew(db, kind, header(kind, QStringLiteral("A10")), lines(2)).ok());

    const Result r = saveUpdate(db, kind, header(kind, QStringLiteral("a1")), lines(2, "Nuova"));
    QVERIFY2(r.ok(), qPrintable(r.message));
    const auto doc = openDocument(db, kind, QStringLiteral("A1"));
    QVERIFY(doc);
    // The update writes the header under the given "a1", so the stored code takes the case of the
    // update.
    QCOMPARE(doc->header.ID, QStringLiteral("a1"));
    QCOMPARE(doc->lines.size(), 2);
    QCOMPARE(doc->lines[0].articolo, QStringLiteral("Nuova 1"));
    QCOMPARE(doc->lines[1].articolo, QStringLiteral("Nuova 2"));
    QCOMPARE(count(db, headerTable(kind)), 2);
    QCOMPARE(openDocument(db, kind, QStringLiteral("A10"))->lines.size(), 2);
}

void TestDocuments::updateWritesItsOwnFields()
{
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    QVERIFY(
        saveNew(db, Kind::Transport, header(Kind::Transport, QStringLiteral("T1")), lines(1)).ok());
    QVERIFY(saveNew(db, Kind::Quote, header(Kind::Quote, QStringLiteral("P1")), lines(1)).ok());

    DocumentHeader t = header(Kind::Transport, QStringLiteral("T1"));
    t.DATA_EMISSIONE = QDate(2024, 5, 2);
    t.COLLI = QStringLiteral("4");
    QVERIFY(saveUpdate(db, Kind::Transport, t, lines(1)).ok());
    auto ddt = openDocument(db, Kind::Transport, QStringLiteral("T1"));
    QCOMPARE(ddt->header.DATA_EMISSIONE, QDate(2024, 5, 2));
    QCOMPARE(ddt->header.COLLI, QStringLiteral("4"));
    // The header built for a transport document has an empty type, yet "Ddt" stays stored after
    // the update.
    QCOMPARE(ddt->header.TIPO_DOC, QStringLiteral("Ddt"));

    // The quote's dates stay as stored; a changed discount does not.
    DocumentHeader q = header(Kind::Quote, QStringLiteral("P1"));
    q.SCONTO_TOTALE = QStringLiteral("5");
    q.data_prev = QDate(2025, 1, 1);
    q.data_consegna = QDate(2025, 1, 2);
    // Sixty characters are given for an address that is read back cut to 50.
    q.INDIRIZZO = QString(60, QLatin1Char('x'));
    QVERIFY(saveUpdate(db, Kind::Quote, q, lines(1)).ok());
    auto quote = openDocument(db, Kind::Quote, QStringLiteral("P1"));
    QCOMPARE(quote->header.SCONTO_TOTALE, QStringLiteral("5"));
    QCOMPARE(quote->header.data_prev, QDate(2024, 3, 1));
    QCOMPARE(quote->header.data_consegna, QDate(2024, 4, 1));
    QCOMPARE(quote->header.INDIRIZZO, QString(50, QLatin1Char('x')));

    // An update of a code no longer stored adds nothing.
    const QString before = dumpDocuments(db);
    const Result gone =
        saveUpdate(db, Kind::Quote, header(Kind::Quote, QStringLiteral("P2")), lines(2));
    // Updating a code with no stored header fails, adds neither header nor lines, and leaves the
    // existing documents as they were.
    QCOMPARE(gone.status, Result::Failed);
    QVERIFY(!gone.message.isEmpty());
    QCOMPARE(dumpDocuments(db), before);
}

void TestDocuments::failedWritesKeepTheStoredDocument_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("write");
    QTest::addColumn<bool>("isUpdate");
    QTest::newRow("update, lines") << Kind::Invoice << "FATTURE"
                                   << "INSERT" << true;
    QTest::newRow("update, header") << Kind::Quote << "ID_PREV"
                                    << "UPDATE" << true;
    // A transport document's lines are written to FATTURE, the same line table as invoices.
    QTest::newRow("update, transport lines") << Kind::Transport << "FATTURE"
                                             << "INSERT" << true;
    QTest::newRow("new, lines") << Kind::Quote << "PREVENTIVI"
                                << "INSERT" << false;
    QTest::newRow("delete, lines") << Kind::Invoice << "FATTURE"
                                   << "DELETE" << false;
}

void TestDocuments::failedWritesKeepTheStoredDocument()
{
    QFETCH(Kind, kind);
    QFETCH(QString, table);
    QFETCH(QString, write);
    QFETCH(bool, isUpdate);
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    QVERIFY(saveNew(db, kind, header(kind, QStringLiteral("VIA ROMA")), lines(3)).ok());
    const QString before = dumpDocuments(db);

    // From here on, the chosen statement on `table` fails with the text "disco pieno", as a full
    // disk would.
    test::failWrites(db, table, write, QStringLiteral("disco pieno"));
    Result r;
    if (isUpdate)
        r = saveUpdate(db, kind, header(kind, QStringLiteral("VIA ROMA")), lines(2));
    else if (write == QLatin1String("DELETE"))
        r = removeDocument(db, kind, QStringLiteral("VIA ROMA"));
    else
        r = saveNew(db, kind, header(kind, QStringLiteral("VIA MILANO")), lines(2));
    QCOMPARE(r.status, Result::Failed);
    QVERIFY2(r.message.contains(QStringLiteral("disco pieno")), qPrintable(r.message));
    // notSavedMessage adds a fixed first line to the error text.
    QCOMPARE(notSavedMessage(r.message),
             QStringLiteral("Errore: il documento non è stato salvato.\n") + r.message);
    QCOMPARE(dumpDocuments(db), before);
    // No transaction may be left open after the failure, or later writes would join it.
    QVERIFY(!dialect::inTransaction(db));

    // Once the disk is back the same operation goes through.
    test::allowWrites(db, table, write);
    // Only the update case is retried once writes are allowed again.
    if (isUpdate)
        QVERIFY(saveUpdate(db, kind, header(kind, QStringLiteral("VIA ROMA")), lines(2)).ok());
}

void TestDocuments::deleteTakesItsLines_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("invoice") << Kind::Invoice;
    QTest::newRow("transport document") << Kind::Transport;
    QTest::newRow("quote") << Kind::Quote;
}

void TestDocuments::deleteTakesItsLines()
{
    QFETCH(Kind, kind);
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    QVERIFY(saveNew(db, kind, header(kind, QStringLiteral("BAGNO")), lines(3)).ok());
    QVERIFY(saveNew(db, kind, header(kind, QStringLiteral("CUCINA")), lines(2)).ok());
    // The code given to removeDocument is trimmed and matched regardless of case.
    QVERIFY(removeDocument(db, kind, QStringLiteral(" bagno ")).ok());
    QCOMPARE(count(db, headerTable(kind)), 1);
    QCOMPARE(linesUnder(db, kind, QStringLiteral("BAGNO")), 0);
    QCOMPARE(linesUnder(db, kind, QStringLiteral("CUCINA")), 2);
    // A later document under the freed code starts with its own lines only.
    QVERIFY(saveNew(db, kind, header(kind, QStringLiteral("Bagno")), lines(1, "Nuovo")).ok());
    const auto doc = openDocument(db, kind, QStringLiteral("BAGNO"));
    QCOMPARE(doc->lines.size(), 1);
    QCOMPARE(doc->lines[0].articolo, QStringLiteral("Nuovo 1"));
}

void TestDocuments::deleteLeavesLinesOfTheOtherKind()
{
    // Older archives let an invoice and a transport document share a code and lines.
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    QVERIFY(saveNew(db, Kind::Invoice, header(Kind::Invoice, QStringLiteral("X1")), lines(2)).ok());
    // A transport header is added by hand under the invoice's code, with no lines of its own.
    test::insertRow(db, QStringLiteral("ID_DDT"), {{"ID", "X1"}, {"TIPO_DOC", "Ddt"}});
    // Removing the invoice drops its header, but the lines in FATTURE survive because the
    // transport document still refers to them.
    QVERIFY(removeDocument(db, Kind::Invoice, QStringLiteral("X1")).ok());
    QCOMPARE(count(db, QStringLiteral("ID_FATTURA")), 0);
    QCOMPARE(openDocument(db, Kind::Transport, QStringLiteral("X1"))->lines.size(), 2);
}

void TestDocuments::newSaveIgnoresLeftoverLines()
{
    // Lines an older delete left behind must not join a new document under that code.
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    // A leftover line is stored under "OLD " with a trailing blank and upper case, as an older
    // delete could leave it.
    test::insertRow(db, QStringLiteral("FATTURE"), {{"ID", "OLD "}, {"articolo", "Orfana"}});
    QVERIFY(saveNew(db, Kind::Transport, header(Kind::Transport, QStringLiteral("old")), lines(1))
                .ok());
    const auto doc = openDocument(db, Kind::Transport, QStringLiteral("OLD"));
    // The new transport document "old" shows only the line saved with it, not the leftover one.
    QCOMPARE(doc->lines.size(), 1);
    QCOMPARE(doc->lines[0].articolo, QStringLiteral("Riga 1"));
}

void TestDocuments::listEntries()
{
    const QString entry =
        documentListEntry(QStringLiteral(" DELL'ACQUA "), QStringLiteral(" Rossi"),
                          QStringLiteral("Anna "), QStringLiteral(" Via Po 1 "));
    // Each part is trimmed. The code is padded to 22 characters (10 + 12), the surname to 25 (5 +
    // 20) and the name to 25 (4 + 21), and the address ends the line.
    QCOMPARE(entry, QStringLiteral("DELL'ACQUA") + QString(12, ' ') + QStringLiteral("Rossi") +
                        QString(20, ' ') + QStringLiteral("Anna") + QString(21, ' ') +
                        QStringLiteral("Via Po 1"));
    QCOMPARE(codeOfDocumentEntry(entry), QStringLiteral("DELL'ACQUA"));
    const QString twenty = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
    // A 20-character code still leaves blanks before the surname, so the code can be read back
    // whole.
    QCOMPARE(codeOfDocumentEntry(documentListEntry(twenty, "Rossi", "Anna", "")), twenty);

    const QString customer = customerListEntry(QStringLiteral("C001"), QStringLiteral("Rossi"),
                                               QStringLiteral("Anna"), QStringLiteral("Via Po 1"));
    // The widths are 11 for the code, 25 for the surname, 2 blanks, 25 for the name, 1 blank and
    // 50 for the address: 114 in all. The name therefore starts at 11 + 25 + 2 = 38 and the
    // address at 38 + 25 + 1 = 64.
    QCOMPARE(customer.size(), 11 + 25 + 2 + 25 + 1 + 50);
    QCOMPARE(customer.mid(11, 5), QStringLiteral("Rossi"));
    QCOMPARE(customer.mid(38, 4), QStringLiteral("Anna"));
    QCOMPARE(customer.mid(64, 8), QStringLiteral("Via Po 1"));
    QCOMPARE(codeOfCustomerEntry(customer), QStringLiteral("C001"));

    const DocumentHeader h = header(Kind::Invoice, QStringLiteral("F1"));
    // The question uses the code, then the trimmed surname and name, with two blanks after the
    // code.
    QCOMPARE(deleteQuestion(h), QStringLiteral("Elimino > F1  D'Angelo Maria ?"));
}

void TestDocuments::archiveLeavesDeferredOut()
{
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    QVERIFY(saveNew(db, Kind::Invoice, header(Kind::Invoice, QStringLiteral("F1")), {}).ok());
    // These deferred-invoice rows differ only in the case of their type, and both must be left out
    // of the list.
    test::insertRow(db, QStringLiteral("ID_FATTURA"), {{"TIPO_DOC", "Fat.Diff."}, {"num_fat", 3}});
    test::insertRow(db, QStringLiteral("ID_FATTURA"), {{"TIPO_DOC", "FAT.DIFF."}, {"num_fat", 4}});
    DocumentHeader rf = header(Kind::Invoice, QStringLiteral("R1"));
    rf.TIPO_DOC = QStringLiteral("RF");
    QVERIFY(saveNew(db, Kind::Invoice, rf, {}).ok());

    const QList<ListEntry> list = archiveList(db, Kind::Invoice);
    // The RF invoice is listed and the deferred ones are not. The order is F1 then R1.
    QCOMPARE(list.size(), 2);
    QCOMPARE(list[0].code, QStringLiteral("F1"));
    QCOMPARE(list[1].code, QStringLiteral("R1"));
    QCOMPARE(list[0].text, documentListEntry("F1", "D'Angelo", "Maria", "Via dell'Acqua 5"));
    QCOMPARE(archiveList(db, Kind::Transport).size(), 0);
}

void TestDocuments::counters_data()
{
    QTest::addColumn<Counter>("counter");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("next"); // 0: none given
    // Each row sets one counter to `stored`. The number expected after it is `next`, or 0 when the
    // counter is full.
    QTest::newRow("Fatt. 100") << Counter::FATT << 100 << 101;
    QTest::newRow("RF 0") << Counter::RF << 0 << 1;
    QTest::newRow("DDT 32766") << Counter::DDT << 32766 << 32767;
    // 32767 is the highest value a counter takes, so it yields no next number and its advance is
    // refused.
    QTest::newRow("Fatt. 32767") << Counter::FATT << 32767 << 0;
}

void TestDocuments::counters()
{
    QFETCH(Counter, counter);
    QFETCH(int, stored);
    QFETCH(int, next);
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    // The two counters not under test hold 7, 8 or 9 so that a stray write to them shows up.
    Counters c{7, 8, 9};
    switch (counter) {
    case Counter::FATT:
        c.FATT = stored;
        break;
    case Counter::RF:
        c.RF = stored;
        break;
    case Counter::DDT:
        c.DDT = stored;
        break;
    }
    QVERIFY(writeCounters(db, c).ok());
    QCOMPARE(readCounters(db)->value(counter), stored);

    const std::optional<int> given = nextNumber(db, counter);
    // Taking the next number writes nothing.
    QCOMPARE(readCounters(db)->value(counter), stored);
    const Result advanced = advanceNumber(db, counter);
    const Counters after = *readCounters(db);
    if (next == 0) {
        QVERIFY(!given);
        QCOMPARE(advanced.status, Result::Refused);
        QCOMPARE(advanced.message, counterFullMessage());
        QCOMPARE(after.value(counter), stored);
    } else {
        QCOMPARE(given.value_or(-1), next);
        QVERIFY2(advanced.ok(), qPrintable(advanced.message));
        QCOMPARE(after.value(counter), next);
    }
    // The other two counters are untouched.
    for (Counter other : {Counter::FATT, Counter::RF, Counter::DDT})
        if (other != counter)
            QCOMPARE(after.value(other), c.value(other));
    // Writing and advancing keep NUMERI at a single row.
    QCOMPARE(count(db, QStringLiteral("NUMERI")), 1);
}

void TestDocuments::counterJoinsCallersTransaction()
{
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    QVERIFY(writeCounters(db, Counters{56, 3, 10}).ok());
    // Values above 32767 or below 0 are refused, and the stored row keeps its earlier values.
    QCOMPARE(writeCounters(db, Counters{40000, 3, 10}).status, Result::Refused);
    QCOMPARE(writeCounters(db, Counters{56, -1, 10}).status, Result::Refused);
    QCOMPARE(readCounters(db)->FATT, 56);

    // A print that fails after advancing takes the advance back with it.
    QVERIFY(db.transaction());
    QVERIFY(advanceNumber(db, Counter::FATT).ok());
    QCOMPARE(readCounters(db)->FATT, 57);
    QVERIFY(db.rollback());
    QCOMPARE(readCounters(db)->FATT, 56);

    // Without its row the counters read 0 and the first advance makes the row.
    QVERIFY(exec(db, QStringLiteral("DELETE FROM NUMERI")));
    QCOMPARE(readCounters(db)->DDT, 0);
    QCOMPARE(nextNumber(db, Counter::DDT).value_or(-1), 1);
    QVERIFY(advanceNumber(db, Counter::DDT).ok());
    const Counters made = *readCounters(db);
    QCOMPARE(made.DDT, 1);
    // The row created by the first advance holds 0 for the counters that were not advanced.
    QCOMPARE(made.FATT, 0);
    QCOMPARE(count(db, QStringLiteral("NUMERI")), 1);
}

void TestDocuments::deferredInvoiceRow()
{
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    DeferredInvoice inv;
    inv.num_fat = 58;
    inv.DATA_EMISSIONE = QDate(2024, 3, 15);
    inv.PAGAMENTO = QStringLiteral("30 gg da f");
    inv.ID_CLIENTE = QStringLiteral("C001");
    inv.nome_cli = QStringLiteral("Maria");
    inv.cogn_cli = QStringLiteral("D'Angelo");
    inv.TOTALE_EURO = QStringLiteral("1.220,00");
    inv.TOTALE_NUMERICO = dec("1220");
    inv.SCAD[0] = QDate(2024, 4, 14);
    inv.RATA = QStringLiteral("1.220,00");

    // Inside the print's transaction: a rollback there leaves no row.
    QVERIFY(db.transaction());
    QVERIFY(writeDeferredInvoice(db, inv).ok());
    QVERIFY(db.rollback());
    QCOMPARE(count(db, QStringLiteral("ID_FATTURA")), 0);

    QVERIFY(writeDeferredInvoice(db, inv).ok());
    QSqlQuery q = select(db, QStringLiteral("SELECT ID, num_fat, num_rf, stato_doc, TIPO_DOC, "
                                            "DATA_EMISSIONE, TOTALE_NUMERICO, SCAD1, SCAD2, "
                                            "TOTALE_LIRE FROM ID_FATTURA"));
    QVERIFY(q.next());
    // Stored under the generated code its lines are kept under.
    QCOMPARE(q.value(0).toString(), QStringLiteral("FD202458"));
    QCOMPARE(q.value(1).toInt(), 58);
    QCOMPARE(q.value(2).toInt(), 0);
    QCOMPARE(q.value(3).toString(), QStringLiteral("Emesso"));
    QCOMPARE(q.value(4).toString(), QStringLiteral("Fat.Diff."));
    QCOMPARE(q.value(5).toString(), QStringLiteral("2024-03-15"));
    // TOTALE_NUMERICO is stored as an integer and rebuilt with Decimal::fromStored.
    QCOMPARE(Decimal::fromStored(q.value(6).toLongLong()).toPlainString(2),
             QStringLiteral("1220.00"));
    QCOMPARE(q.value(7).toString(), QStringLiteral("2024-04-14"));
    // Only the first due date was set, so SCAD2 stays null. TOTALE_LIRE is left null even though
    // TOTALE_EURO was given.
    QVERIFY(q.value(8).isNull());
    QVERIFY(q.value(9).isNull());
    // The archive list of invoices leaves out the deferred invoice just written.
    QVERIFY(archiveList(db, Kind::Invoice).isEmpty());
}

int runDocumentTests(int argc, char **argv)
{
    TestDocuments t;
    // Returns qExec's result, 0 when every slot passed.
    return QTest::qExec(&t, argc, argv);
}

#include "tst_documents.moc"
