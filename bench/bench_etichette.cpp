// The customer labels of a firm with 5,000 customers (corvane-gen --clienti 5000), printed
// to a PDF file on A4 sheets of 3 x 8 labels (209 pages):
// - through the label engine, as "Stampa" draws them: the rows read for labels, each
//   label's variables worked out, the project's items laid out and drawn on the print
//   surface, which paints them on a QPdfWriter at the end of the document;
// - beside a bare QPainter drawing the same strings at the same places with the same
//   fonts on a QPdfWriter (the strings made before the clock starts).
// Both write the file whole; the ratio of the two is the engine's cost. Beside them, 5,000
// item labels with their barcodes, and the engine's layout alone.

#include "benchdata.h"

#include "data/labels.h"
#include "printing/labels.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace corvane;
namespace labels = printing::labels;

namespace {

constexpr int kCustomers = 5000;

const QString &labelsFolder()
{
    static const QString path =
        bench::benchFolder(QStringLiteral("CLIENTI"), gen::GeneratorSizes{kCustomers, 0, 0, 0});
    return path;
}

// The same folder with 5,000 items added (most with an EAN, some with a Code 128 code).
const QString &itemsFolder()
{
    static const QString path = [] {
        labelsFolder();
        return bench::benchFolder(QStringLiteral("ARTICOLI_EURO"),
                                  gen::GeneratorSizes{0, kCustomers, 0, 0});
    }();
    return path;
}

ui::AppContext &context()
{
    static ui::AppContext *ctx = bench::quietContext(labelsFolder());
    return *ctx;
}

const data::labels::Rows &customerRows()
{
    static const data::labels::Rows rows = [] {
        data::labels::Rows r =
            data::labels::rows(context().db(), data::labels::LabelTable::Customers);
        if (r.values.size() < kCustomers)
            qFatal("the folder holds %d customers, not %d", int(r.values.size()), kCustomers);
        r.values.resize(kCustomers);
        return r;
    }();
    return rows;
}

const data::labels::Rows &itemRows()
{
    static const data::labels::Rows rows = [] {
        itemsFolder();
        data::labels::Rows r = data::labels::rows(context().db(), data::labels::LabelTable::Items);
        if (r.values.size() < kCustomers)
            qFatal("the folder holds %d items, not %d", int(r.values.size()), kCustomers);
        r.values.resize(kCustomers);
        return r;
    }();
    return rows;
}

QString pdfPath()
{
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("etichette.pdf"));
}

// Every label through the engine, into a PDF file.
void BM_LabelsToPdf(benchmark::State &state)
{
    const data::labels::Rows &rows = customerRows();
    const labels::Project project = labels::defaultProject(labels::Kind::Customers);
    int pages = 0;
    for (auto _ : state) {
        const auto surface = printing::beginPdf(pdfPath(), QStringLiteral("Etichette Clienti"));
        labels::drawLabels(*surface, project, int(rows.values.size()),
                           labels::rowValues(project, rows));
        if (!surface->endDocument())
            qFatal("the PDF was not written: %s", qPrintable(surface->failure()));
        pages = surface->pageCount();
    }
    state.counters["labels"] = double(rows.values.size());
    state.counters["pages"] = pages;
}

// The item labels with their barcodes (drawn by zint, one picture each) into a PDF file.
void BM_ItemLabelsToPdf(benchmark::State &state)
{
    const data::labels::Rows &rows = itemRows();
    const labels::Project project = labels::defaultProject(labels::Kind::Items);
    for (auto _ : state) {
        const auto surface = printing::beginPdf(pdfPath(), QStringLiteral("Etichette Articoli"));
        labels::drawLabels(*surface, project, int(rows.values.size()),
                           labels::rowValues(project, rows));
        if (!surface->endDocument())
            qFatal("the PDF was not written: %s", qPrintable(surface->failure()));
    }
    state.counters["labels"] = double(rows.values.size());
    state.counters["peak_MB"] = bench::peakMemoryMB();
}

// The engine's own part alone: each label's variables worked out and its items laid out.
void BM_LabelsLayoutOnly(benchmark::State &state)
{
    const data::labels::Rows &rows = customerRows();
    const labels::Project project = labels::defaultProject(labels::Kind::Customers);
    for (auto _ : state) {
        const labels::RowValues values = labels::rowValues(project, rows);
        qsizetype pieces = 0;
        for (int i = 0; i < rows.values.size(); ++i)
            pieces +=
                labels::layoutLabel(project, values(i), project.labelCorner(i % project.perPage()))
                    .size();
        benchmark::DoNotOptimize(pieces);
    }
}

// Floor: the same strings at the same places, with the same fonts, by a bare QPainter on a
// QPdfWriter of the same resolution.
void BM_PlainPainterPdf(benchmark::State &state)
{
    const data::labels::Rows &rows = customerRows();
    const labels::Project project = labels::defaultProject(labels::Kind::Customers);
    const labels::RowValues values = labels::rowValues(project, rows);
    QList<QList<labels::Piece>> pieces;
    for (int i = 0; i < rows.values.size(); ++i)
        pieces << labels::layoutLabel(project, values(i),
                                      project.labelCorner(i % project.perPage()));
    int pages = 0;
    for (auto _ : state) {
        QPdfWriter writer(pdfPath());
        writer.setResolution(300);
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        const double px = 300 / 25.4;
        QPainter painter(&writer);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setPen(Qt::black);
        pages = 1;
        for (int i = 0; i < pieces.size(); ++i) {
            if (i > 0 && i % project.perPage() == 0) {
                writer.newPage();
                ++pages;
            }
            for (const labels::Piece &p : pieces[i]) {
                QFont font(p.fontName);
                font.setPointSizeF(p.fontSize);
                font.setBold(p.bold);
                painter.setFont(font);
                const double ascent = QFontMetricsF(font, &writer).ascent();
                painter.drawText(QPointF(p.rect.left() * px, p.rect.top() * px + ascent), p.text);
            }
        }
        painter.end();
    }
    state.counters["labels"] = double(pieces.size());
    state.counters["pages"] = pages;
}

} // namespace

BENCHMARK(BM_LabelsToPdf)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_ItemLabelsToPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabelsLayoutOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainPainterPdf)->Unit(benchmark::kMillisecond)->MinTime(3);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    customerRows(); // data generated and read before any timing
    itemRows();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
