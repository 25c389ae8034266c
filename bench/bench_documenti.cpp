// The sales documents over the warehouse folder (200,000 items) with 20,000 invoices and
// receipts and 10,000 transport documents: a 1,000-line invoice opened as the screen
// opens it (stored lines read, the totals built one line at a time), a cell edit on it,
// its update; an item-search key; a "Trova" key of the issued documents. Beside them
// their floors: the plain SQLite query of the same rows, the core computation alone.

#include "benchdata.h"
#include "longinvoice.h"
#include "core/documentediting.h"
#include "core/documentlines.h"
#include "core/documentoperations.h"
#include "core/textkey.h"
#include "data/documents.h"
#include "data/issued.h"
#include "data/items.h"
#include "data/textkeys.h"

#include "documents/fatturescreen.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace corvane;

namespace {

namespace docs = core::documents;
namespace store = data::documents;

using bench::kLongInvoice;
using bench::kLongLines;

ui::AppContext &context()
{
    static ui::AppContext *ctx = bench::quietContext(bench::documentsFolder());
    return *ctx;
}

// The four rates of the parameters.
const docs::RateSlots &rates()
{
    static const docs::RateSlots slots = bench::parameterRates(context().db());
    return slots;
}

void ensureLongInvoice()
{
    bench::ensureLongInvoice(context().db());
}

// The long invoice as the screen holds it after opening: lines computed.
const store::StoredDocument &longInvoice()
{
    static const store::StoredDocument doc = [] {
        std::optional<store::StoredDocument> d =
            store::openDocument(context().db(), store::Kind::Invoice, kLongInvoice);
        if (!d)
            qFatal("the long invoice is missing");
        docs::computeDocument(docs::DocumentKind::Invoice, d->lines, rates());
        return *d;
    }();
    return doc;
}

// What the screen does: the stored document read, then each line appended to the grid
// and the totals shown after it.
docs::DocumentTotals openAsTheScreen(QSqlDatabase db)
{
    std::optional<store::StoredDocument> d =
        store::openDocument(db, store::Kind::Invoice, kLongInvoice);
    docs::TotalsBuilder builder(docs::DocumentKind::Invoice, rates());
    docs::DocumentTotals shown;
    for (docs::DocumentLine &line : d->lines) {
        builder.append(line);
        shown = builder.totals();
    }
    return shown;
}

void BM_OpenLongInvoice(benchmark::State &state)
{
    QSqlDatabase db = context().db();
    for (auto _ : state)
        benchmark::DoNotOptimize(openAsTheScreen(db).totalText.size());
    state.counters["lines"] = kLongLines;
}

// Floor: the header and the lines by the plain query, every value read.
void BM_PlainLongInvoice(benchmark::State &state)
{
    QSqlDatabase db = context().db();
    const QVariant key = data::keyValue(kLongInvoice);
    for (auto _ : state) {
        qint64 n = 0;
        QSqlQuery h(db);
        h.setForwardOnly(true);
        h.prepare(QStringLiteral("SELECT * FROM ID_FATTURA WHERE ID_K = ?"));
        h.addBindValue(key);
        h.exec();
        while (h.next())
            n += h.value(0).toString().size();
        QSqlQuery l(db);
        l.setForwardOnly(true);
        l.prepare(QStringLiteral("SELECT qt, COD_ART, articolo, unitario, TOT_UNITARIO, IMPOSTA, "
                                 "TOTALE, PERCENT_IVA, SCONTO_RIGA FROM FATTURE WHERE ID_K = ? "
                                 "ORDER BY rowid"));
        l.addBindValue(key);
        l.exec();
        while (l.next())
            for (int i = 0; i < 9; ++i)
                n += l.value(i).toString().size();
        benchmark::DoNotOptimize(n);
    }
}

// Enter in the quantity editor of a middle row: the line rules and the recomputation.
void BM_CommitCellLongInvoice(benchmark::State &state)
{
    const QList<docs::DocumentLine> &lines = longInvoice().lines;
    docs::CommitContext ctx;
    ctx.rates = rates();
    int i = 0;
    for (auto _ : state) {
        const docs::CellCommit c =
            docs::commitCell(docs::DocumentKind::Invoice, lines, kLongLines / 2,
                             docs::Column::Quantity, QString::number(2 + (i++ % 5)), ctx);
        benchmark::DoNotOptimize(c.totals.totalText.size());
    }
}

// Floor: the document computation alone, over a copy made outside the time.
void BM_ComputeLongInvoice(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QList<docs::DocumentLine> lines = longInvoice().lines;
        lines.detach();
        state.ResumeTiming();
        benchmark::DoNotOptimize(
            docs::computeDocument(docs::DocumentKind::Invoice, lines, rates()).totalText.size());
    }
}

// "Salva" on the opened invoice: header rewritten, its 1,000 lines replaced, one
// transaction.
void BM_UpdateLongInvoice(benchmark::State &state)
{
    QSqlDatabase db = context().db();
    const store::StoredDocument &doc = longInvoice();
    for (auto _ : state) {
        const store::Result r = store::saveUpdate(db, store::Kind::Invoice, doc.header, doc.lines);
        if (!r.ok())
            state.SkipWithError(qPrintable(r.message));
    }
}

// Floor: the same delete and 1,000 prepared inserts, one transaction.
void BM_PlainUpdateLongInvoice(benchmark::State &state)
{
    QSqlDatabase db = context().db();
    const store::StoredDocument &doc = longInvoice();
    const QVariant key = data::keyValue(kLongInvoice);
    for (auto _ : state) {
        db.transaction();
        QSqlQuery d(db);
        d.prepare(QStringLiteral("DELETE FROM FATTURE WHERE ID_K = ?"));
        d.addBindValue(key);
        d.exec();
        QSqlQuery ins(db);
        ins.prepare(QStringLiteral("INSERT INTO FATTURE (ID, qt, COD_ART, articolo, unitario, "
                                   "TOT_UNITARIO, IMPOSTA, TOTALE, PERCENT_IVA, SCONTO_RIGA, ID_K) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const docs::DocumentLine &line : doc.lines) {
            ins.bindValue(0, kLongInvoice);
            const QStringList cells = line.storedForm(docs::DocumentKind::Invoice).cells();
            for (int i = 0; i < docs::ColumnCount; ++i)
                ins.bindValue(1 + i, cells.value(i));
            ins.bindValue(10, key);
            ins.exec();
        }
        db.commit();
    }
}

// A key typed in the item search: the typed prefix looked up, the first 40 rows read
// (a screenful of the list). A code, a description word, a rare and a missing prefix.
const char *const kItemKeys[] = {"A00123", "cavo", "plafoniera led stagna 36W 4000K 12", "zzz"};

void BM_ItemSearchKey(benchmark::State &state)
{
    QSqlDatabase db = context().db();
    const QString typed = QString::fromUtf8(kItemKeys[state.range(0)]);
    int rows = 0;
    for (auto _ : state) {
        data::Cursor c = data::items::find(db, typed);
        rows = 0;
        qint64 n = 0;
        for (c.moveFirst(); !c.eof() && rows < 40; c.moveNext(), ++rows)
            n += c.text(QStringLiteral("CODICE")).size() +
                 c.text(QStringLiteral("DESCR_ESTESA")).size();
        benchmark::DoNotOptimize(n);
    }
    state.counters["rows"] = rows;
}

// Floor: the documents' own item query (code or description beginning with the typed
// text), its first 40 rows.
void BM_PlainItemSearchKey(benchmark::State &state)
{
    QSqlDatabase db = context().db();
    const QString pattern = QString::fromUtf8(kItemKeys[state.range(0)]) + QLatin1Char('%');
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT CODICE, DESCR_ESTESA FROM ARTICOLI_EURO WHERE CODICE "
                                 "LIKE ? OR DESCR_ESTESA LIKE ? LIMIT 40"));
        q.addBindValue(pattern);
        q.addBindValue(pattern);
        q.exec();
        rows = 0;
        qint64 n = 0;
        for (; q.next(); ++rows)
            n += q.value(0).toString().size() + q.value(1).toString().size();
        benchmark::DoNotOptimize(n);
    }
    state.counters["rows"] = rows;
}

// A key in "Trova" of the issued documents: both grids searched, their rows counted and
// the first page of each read. A surname, a code, a date as shown, a total as shown,
// nothing found.
const char *const kFindKeys[] = {"Ros", "FT0001", "15/03/2026", "1.2", "zzz"};

void BM_TrovaKey(benchmark::State &state)
{
    QSqlDatabase db = context().db();
    const QString typed = QString::fromUtf8(kFindKeys[state.range(0)]);
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        qint64 n = 0;
        for (const data::issued::Table t :
             {data::issued::Table::Invoices, data::issued::Table::Transport}) {
            const data::RowPages pages = data::issued::findDocuments(db, t, typed);
            rows += pages.count();
            for (int i = 0; i < std::min(40, pages.count()); ++i)
                n += pages.values(i).size();
        }
        benchmark::DoNotOptimize(n);
    }
    state.counters["rows"] = rows;
}

// Floor: the same fields compared by a plain connection, whose LIKE is SQLite's own
// (ASCII case only, no accents folded), the first page of each table read. The total
// shown as 1.234,50 is left out.
void BM_PlainTrovaKey(benchmark::State &state)
{
    static QSqlDatabase plain = [] {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain"));
        db.setDatabaseName(
            data::dataFile(bench::documentsFolder(), QStringLiteral("bancadati.MDB")));
        if (!db.open())
            qFatal("cannot open the plain connection");
        return db;
    }();
    const QString pattern = QString::fromUtf8(kFindKeys[state.range(0)]) + QLatin1Char('%');
    const char *const fields[2] = {
        "cogn_cli, nome_cli, ID, ID_CLIENTE, note, TARIFFA, TOTALE_LIRE, TOTALE_EURO, INDIRIZZO, "
        "cf, piva, RAG_SOC, stato_doc, TIPO_DOC, PAGAMENTO",
        "cogn_cli, nome_cli, ID, ID_CLIENTE, note, TRASPORTO_MEZZO, VETTORE, INDIRIZZO, cf, piva, "
        "RAG_SOC, stato_doc, TIPO_DOC, COLLI, CITTA_VETTORE"};
    const char *const dates[2] = {"DATA_EMISSIONE", "DATA_EMISSIONE, DATA_INI_TR"};
    const char *const tables[2] = {"ID_FATTURA", "ID_DDT"};
    QStringList sql;
    for (int t = 0; t < 2; ++t) {
        QStringList any;
        for (const QString &f : QString::fromLatin1(fields[t]).split(QStringLiteral(", ")))
            any << f + QStringLiteral(" LIKE :p");
        for (const QString &f : QString::fromLatin1(dates[t]).split(QStringLiteral(", ")))
            any << QStringLiteral("strftime('%d/%m/%Y', ") + f + QStringLiteral(") LIKE :p");
        sql << QStringLiteral("SELECT rowid FROM ") + QLatin1String(tables[t]) +
                   QStringLiteral(" WHERE ") + any.join(QStringLiteral(" OR ")) +
                   QStringLiteral(" ORDER BY rowid");
    }
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        qint64 n = 0;
        for (int t = 0; t < 2; ++t) {
            QSqlQuery q(plain);
            q.setForwardOnly(true);
            q.prepare(sql[t]);
            q.bindValue(QStringLiteral(":p"), pattern);
            q.exec();
            QList<qint64> found;
            while (q.next())
                found << q.value(0).toLongLong();
            rows += int(found.size());
            for (int i = 0; i < std::min<qsizetype>(40, found.size()); ++i) {
                QSqlQuery row(plain);
                row.prepare(QStringLiteral("SELECT * FROM ") + QLatin1String(tables[t]) +
                            QStringLiteral(" WHERE rowid = ?"));
                row.addBindValue(found[i]);
                row.exec();
                if (row.next())
                    n += row.value(0).toString().size();
            }
        }
        benchmark::DoNotOptimize(n);
    }
    state.counters["rows"] = rows;
}

// Where a faster "Trova" would come from: the searched fields of both tables kept in
// memory as shown and folded (read once, outside the time, as a screen would read them
// at opening), each key a prefix test per value, then the first page of each table read
// as above.
struct ShownRows
{
    QList<qint64> rowids;
    QList<QStringList> values; // folded as shown
};

const std::array<ShownRows, 2> &shownDocuments()
{
    static const std::array<ShownRows, 2> rows = [] {
        std::array<ShownRows, 2> out;
        QSqlDatabase db = context().db();
        const data::issued::Table tables[2] = {data::issued::Table::Invoices,
                                               data::issued::Table::Transport};
        const QStringList searched[2] = {
            {QStringLiteral("cogn_cli"), QStringLiteral("nome_cli"), QStringLiteral("ID"),
             QStringLiteral("ID_CLIENTE"), QStringLiteral("note"), QStringLiteral("TARIFFA"),
             QStringLiteral("TOTALE_LIRE"), QStringLiteral("TOTALE_EURO"),
             QStringLiteral("INDIRIZZO"), QStringLiteral("cf"), QStringLiteral("piva"),
             QStringLiteral("RAG_SOC"), QStringLiteral("stato_doc"), QStringLiteral("TIPO_DOC"),
             QStringLiteral("PAGAMENTO"), QStringLiteral("DATA_EMISSIONE"),
             QStringLiteral("TOTALE_NUMERICO")},
            {QStringLiteral("cogn_cli"), QStringLiteral("nome_cli"), QStringLiteral("ID"),
             QStringLiteral("ID_CLIENTE"), QStringLiteral("note"),
             QStringLiteral("TRASPORTO_MEZZO"), QStringLiteral("VETTORE"),
             QStringLiteral("INDIRIZZO"), QStringLiteral("cf"), QStringLiteral("piva"),
             QStringLiteral("RAG_SOC"), QStringLiteral("stato_doc"), QStringLiteral("TIPO_DOC"),
             QStringLiteral("COLLI"), QStringLiteral("CITTA_VETTORE"),
             QStringLiteral("DATA_EMISSIONE"), QStringLiteral("DATA_INI_TR")}};
        for (int t = 0; t < 2; ++t) {
            QSqlQuery q = data::select(
                db, QStringLiteral("SELECT rowid, ") + searched[t].join(QStringLiteral(", ")) +
                        QStringLiteral(" FROM ") + data::issued::tableName(tables[t]) +
                        QStringLiteral(" ORDER BY rowid"));
            while (q.next()) {
                out[size_t(t)].rowids << q.value(0).toLongLong();
                QStringList v;
                for (int i = 0; i < searched[t].size(); ++i)
                    v << core::textKey(data::issued::shownValue(searched[t][i], q.value(i + 1)));
                out[size_t(t)].values << v;
            }
        }
        return out;
    }();
    return rows;
}

void BM_PartTrovaInMemory(benchmark::State &state)
{
    QSqlDatabase db = context().db();
    const auto &shown = shownDocuments();
    const QString typed = core::textKey(QString::fromUtf8(kFindKeys[state.range(0)]));
    const char *const tables[2] = {"ID_FATTURA", "ID_DDT"};
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        qint64 n = 0;
        for (int t = 0; t < 2; ++t) {
            const ShownRows &s = shown[size_t(t)];
            QList<qint64> found;
            for (int r = 0; r < s.rowids.size(); ++r)
                for (const QString &v : s.values[r])
                    if (v.startsWith(typed)) {
                        found << s.rowids[r];
                        break;
                    }
            rows += int(found.size());
            for (int i = 0; i < std::min<qsizetype>(40, found.size()); ++i) {
                QSqlQuery row(db);
                row.prepare(QStringLiteral("SELECT * FROM ") + QLatin1String(tables[t]) +
                            QStringLiteral(" WHERE rowid = ?"));
                row.addBindValue(found[i]);
                row.exec();
                if (row.next())
                    n += row.value(0).toString().size();
            }
        }
        benchmark::DoNotOptimize(n);
    }
    state.counters["rows"] = rows;
}

// The invoice screen with 200,000 items: built, shown, activated and painted, as
// bench_magazzino opens its screens (the item list shows its first rows).
void BM_OpenFattureScreen(benchmark::State &state)
{
    ui::AppContext &ctx = context();
    for (auto _ : state) {
        auto s = std::make_unique<documents::FattureScreen>(ctx);
        s->resize(1024, 740);
        s->show();
        s->activate();
        benchmark::DoNotOptimize(s->grab().width());
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
}

// The long invoice opened on the screen from its archive entry, lines and totals painted.
void BM_OpenLongInvoiceOnScreen(benchmark::State &state)
{
    ui::AppContext &ctx = context();
    auto s = std::make_unique<documents::FattureScreen>(ctx);
    s->resize(1024, 740);
    s->show();
    s->activate();
    for (auto _ : state) {
        s->openStoredDocument(kLongInvoice);
        benchmark::DoNotOptimize(s->grab().width());
    }
    state.counters["lines"] = double(s->lines().size());
}

// A key released in the screen's item search: the list filled again and its first rows
// read, as the grid shows them.
void BM_ScreenItemSearchKey(benchmark::State &state)
{
    ui::AppContext &ctx = context();
    auto s = std::make_unique<documents::FattureScreen>(ctx);
    s->resize(1024, 740);
    s->show();
    s->activate();
    auto *search = s->findChild<QLineEdit *>(QStringLiteral("cercaArticolo"));
    auto *items = s->findChild<QTableView *>(QStringLiteral("grigliaArticoli"));
    search->setText(QString::fromUtf8(kItemKeys[state.range(0)]));
    int rows = 0;
    for (auto _ : state) {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(search, &release);
        rows = std::min(items->model()->rowCount(), 40);
        qint64 n = 0;
        for (int r = 0; r < rows; ++r)
            n += items->model()->index(r, 1).data().toString().size();
        benchmark::DoNotOptimize(n);
    }
    state.counters["rows"] = rows;
}

// Opening shows what recomputing the whole document after the last line shows.
bool openingRight()
{
    const docs::DocumentTotals shown = openAsTheScreen(context().db());
    QList<docs::DocumentLine> lines = longInvoice().lines;
    const docs::DocumentTotals whole =
        docs::computeDocument(docs::DocumentKind::Invoice, lines, rates());
    bool same = shown.totalText == whole.totalText && shown.taxableText == whole.taxableText &&
                shown.vatText == whole.vatText && shown.total == whole.total;
    for (int k = 0; k < docs::RateSlots::Count; ++k) {
        const docs::RateTotal &a = shown.rates[size_t(k)], &b = whole.rates[size_t(k)];
        same = same && a.used == b.used && a.taxableText == b.taxableText && a.vatText == b.vatText;
    }
    std::printf("Long invoice: %d lines, total %s (stored %s)\n", int(lines.size()),
                qPrintable(shown.totalText), qPrintable(longInvoice().header.TOTALE_LIRE));
    return same && whole.totalText == longInvoice().header.TOTALE_LIRE;
}

// The timed edit is a commit that goes through, and gives what recomputing gives.
bool editRight()
{
    docs::CommitContext ctx;
    ctx.rates = rates();
    const docs::CellCommit c =
        docs::commitCell(docs::DocumentKind::Invoice, longInvoice().lines, kLongLines / 2,
                         docs::Column::Quantity, QStringLiteral("4"), ctx);
    QList<docs::DocumentLine> lines = longInvoice().lines;
    lines[kLongLines / 2].qt = QStringLiteral("4");
    const docs::DocumentTotals whole =
        docs::computeDocument(docs::DocumentKind::Invoice, lines, rates());
    return c.accepted && c.lines.size() == kLongLines && c.totals.totalText == whole.totalText;
}

} // namespace

BENCHMARK(BM_OpenFattureScreen)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_OpenLongInvoiceOnScreen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScreenItemSearchKey)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenLongInvoice)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainLongInvoice)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CommitCellLongInvoice)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ComputeLongInvoice)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UpdateLongInvoice)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainUpdateLongInvoice)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ItemSearchKey)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainItemSearchKey)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TrovaKey)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainTrovaKey)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PartTrovaInMemory)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    context(); // data generated before any timing
    ensureLongInvoice();
    if (!openingRight())
        qFatal("the totals built line by line differ from the whole computation");
    if (!editRight())
        qFatal("the cell edit is refused or computes another total");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
