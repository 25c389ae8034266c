// Printing the sales documents: a 20-page invoice into a PDF file, the issue of a
// 1,000-line invoice with its stock unload over 200,000 stock records and 1,000,000
// history rows, and the first page of its preview; each beside its floor (the same
// drawing with a bare QPainter, the same statements in bare SQLite).
#include "benchdata.h"
#include "longinvoice.h"

#include "data/issuing.h"
#include "data/layouts.h"
#include "printing/documentpages.h"
#include "printing/paintersurface.h"
#include "printing/printers.h"
#include "printing/recordingsurface.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace corvane;

namespace {

namespace docs = core::documents;
namespace store = data::documents;

ui::AppContext &context()
{
    static ui::AppContext *ctx = bench::quietContext(bench::documentsFolder());
    return *ctx;
}

QTemporaryDir &scratch()
{
    static QTemporaryDir dir;
    return dir;
}

// The long invoice as the print screen gets it, its first `lines` lines.
store::DocumentToPrint invoice(int lines)
{
    QSqlDatabase db = context().db();
    std::optional<store::StoredDocument> d =
        store::openDocument(db, store::Kind::Invoice, bench::kLongInvoice);
    if (!d)
        qFatal("the long invoice is missing");
    store::DocumentToPrint doc;
    doc.kind = store::Kind::Invoice;
    doc.TIPO_DOCUMENTO = QStringLiteral("F");
    doc.header = d->header;
    doc.lines = d->lines.mid(0, lines);
    doc.rates = bench::parameterRates(db);
    doc.totals = docs::computeDocument(docs::DocumentKind::Invoice, doc.lines, doc.rates);
    return doc;
}

printing::DocumentPage page(int lines)
{
    QSqlDatabase db = context().db();
    const auto layout =
        data::layouts::find(db, data::layouts::Table::Fiscal, data::layouts::defaultLayoutName());
    if (!layout)
        qFatal("no default layout");
    printing::PageOptions options;
    options.layout = *layout;
    options.number = 57;
    options.payment = {QStringLiteral("Pagamento contanti")};
    return printing::pageFor(db, invoice(lines), options);
}

// Twenty pages at the default layout and the folder's printer font.
constexpr int kTwentyPages = 720;

void BM_InvoicePdf20Pages(benchmark::State &state)
{
    const printing::DocumentPage p = page(kTwentyPages);
    const QString path = scratch().filePath(QStringLiteral("fattura.pdf"));
    int pages = 0;
    for (auto _ : state) {
        const auto surface = printing::beginPdf(path, QStringLiteral("Fattura"));
        printing::CARICA_CARATTERI(*surface, context().path(QStringLiteral("caratteri.cfg")));
        printing::drawDocument(*surface, p);
        if (!surface->endDocument())
            qFatal("the PDF was not written");
        pages = surface->pageCount();
    }
    state.counters["pages"] = pages;
}

// Floor: the texts and lines the routine drew (recorded once), painted with a bare
// QPainter on a QPdfWriter.
void BM_PlainPdf20Pages(benchmark::State &state)
{
    printing::RecordingSurface recorded;
    printing::drawDocument(recorded, page(kTwentyPages));
    const QList<printing::RecordingSurface::Item> items = recorded.items();
    const QString path = scratch().filePath(QStringLiteral("bare.pdf"));
    for (auto _ : state) {
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        const double scale = writer.resolution() / 25.4;
        painter.setFont(QFont(QStringLiteral("Arial"), 10));
        int current = 0;
        for (const auto &item : items) {
            if (item.page != current) {
                writer.newPage();
                current = item.page;
            }
            if (item.kind == printing::RecordingSurface::Item::Text)
                painter.drawText(QPointF(item.x * scale, (item.y + 3.5) * scale), item.text);
            else if (item.kind == printing::RecordingSurface::Item::Line)
                painter.drawLine(QPointF(item.x * scale, item.y * scale),
                                 QPointF(item.x2 * scale, item.y2 * scale));
        }
        painter.end();
    }
}

// The issue of the long invoice: number, unload of every line over the full warehouse,
// one recorded copy, the writes and the counter; rolled back after each round so every
// round issues the same document.
void BM_IssueLongInvoice(benchmark::State &state)
{
    QSqlDatabase db = context().db();
    const store::DocumentToPrint doc = invoice(bench::kLongLines);
    const printing::DocumentPage p = page(bench::kLongLines);
    store::IssueRequest r;
    r.kind = store::IssueKind::Invoice;
    r.code = bench::kLongInvoice;
    r.date = QDate(2026, 12, 10);
    r.today = r.date;
    r.unload = true;
    r.lines = doc.lines;
    r.PAGAMENTO = QStringLiteral("CONTANTI");
    for (auto _ : state) {
        db.transaction();
        const store::IssueOutcome o = store::issue(
            db, r,
            [&p](int) {
                printing::RecordingSurface copy;
                printing::drawDocument(copy, p);
                return true;
            },
            [](const QString &) {});
        if (!o.issued())
            qFatal("not issued: %s", qPrintable(o.message));
        state.PauseTiming();
        db.rollback();
        state.ResumeTiming();
    }
}

// Floor: the same writes in bare SQLite statements (the stock record by its key, the
// history row, the header, the counter), rolled back alike.
void BM_PlainIssueLongInvoice(benchmark::State &state)
{
    QSqlDatabase db = context().db();
    const store::DocumentToPrint doc = invoice(bench::kLongLines);
    for (auto _ : state) {
        db.transaction();
        QSqlQuery stock(db), history(db), header(db), counter(db);
        stock.prepare(QStringLiteral("UPDATE MAGAZZINO_EURO SET QT_PRESENTE = QT_PRESENTE - ?, "
                                     "TOT_QT_SCARICATA = ? WHERE CODICE_K = corvane_text_key(?)"));
        history.prepare(QStringLiteral(
            "INSERT INTO STORICO_MAG_EURO (CODICE, CODICE_K, CAUSALE_MOV, "
            "TOT_QT_SCARICATA, DATA_ULTIMO_MOV) VALUES (?, corvane_text_key(?), ?, ?, ?)"));
        for (const docs::DocumentLine &l : doc.lines) {
            if (l.codArt.trimmed().isEmpty())
                continue;
            const double q = l.qt.toDouble();
            stock.addBindValue(q);
            stock.addBindValue(q);
            stock.addBindValue(l.codArt.trimmed());
            stock.exec();
            history.addBindValue(l.codArt.trimmed());
            history.addBindValue(l.codArt.trimmed());
            history.addBindValue(QStringLiteral("Scarico per vendita Fatt. n.ro  57"));
            history.addBindValue(q);
            history.addBindValue(QStringLiteral("2026-12-10"));
            history.exec();
        }
        header.prepare(
            QStringLiteral("UPDATE ID_FATTURA SET num_fat = 57, stato_doc = 'Emesso' WHERE ID_K = "
                           "corvane_text_key(?)"));
        header.addBindValue(bench::kLongInvoice);
        header.exec();
        counter.exec(QStringLiteral("UPDATE NUMERI SET FATT = FATT + 1"));
        state.PauseTiming();
        db.rollback();
        state.ResumeTiming();
    }
}

// The preview of the long invoice until its first page can be shown: every page drawn
// on white preview pages, as the preview screen does.
void BM_FirstPreviewPage(benchmark::State &state)
{
    const printing::DocumentPage p = page(bench::kLongLines);
    for (auto _ : state) {
        printing::PainterSurface surface(96);
        printing::drawDocument(surface, p);
        surface.endDocument();
        benchmark::DoNotOptimize(surface.previewPages().value(0).width());
    }
}

// Floor: the first page's texts and lines painted bare on one QImage.
void BM_PlainFirstPreviewPage(benchmark::State &state)
{
    printing::RecordingSurface recorded;
    printing::drawDocument(recorded, page(bench::kLongLines));
    QList<printing::RecordingSurface::Item> first;
    for (const auto &item : recorded.items())
        if (item.page == 0)
            first << item;
    const double scale = 96 / 25.4;
    for (auto _ : state) {
        QImage image(int(220 * scale), int(295 * scale), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(QFont(QStringLiteral("Arial"), 10));
        for (const auto &item : first) {
            if (item.kind == printing::RecordingSurface::Item::Text)
                painter.drawText(QPointF(item.x * scale, (item.y + 3.5) * scale), item.text);
            else if (item.kind == printing::RecordingSurface::Item::Line)
                painter.drawLine(QPointF(item.x * scale, item.y * scale),
                                 QPointF(item.x2 * scale, item.y2 * scale));
        }
        painter.end();
        benchmark::DoNotOptimize(image.width());
    }
}

} // namespace

BENCHMARK(BM_InvoicePdf20Pages)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainPdf20Pages)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_IssueLongInvoice)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainIssueLongInvoice)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FirstPreviewPage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainFirstPreviewPage)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QSqlDatabase db = context().db();
    data::layouts::ensureDefaults(db);
    bench::ensureLongInvoice(db);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
