/*
 * Lists the issued invoices and transport documents in two read-only grids, and lets the user
 * search them, print either list and export the selected invoices as FatturaPA. Each grid is
 * backed by a RowPagesModel that is filled from data::issued, either by the current search or by
 * every issued document of its table. The find field reloads both grids on every text change. The
 * print commands read their table again from the store. A label under the invoice grid follows the
 * current invoice row and shows the last FatturaPA file written for it.
 */
#include "emessiscreen.h"

#include "data/fatturapa.h"
#include "data/issued.h"
#include "printing/lists.h"
#include "ui/grids.h"
#include "ui/printjob.h"
#include "ui/rowpagesmodel.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane::documents {

using data::issued::Table;

namespace {

// Pairs a stored field name with the caption its grid column shows.
struct Column
{
    const char *field;
    const char *caption;
};

// The fields each grid shows, with their captions; the printed lists carry every field.
const QList<Column> &columnsOf(Table table)
{
    // Function-local statics are built on the first call, so the references returned stay valid
    // for the whole run.
    static const QList<Column> invoices = {
        {"NOME_CLI", "Nome Cliente"},
        {"COGN_CLI", "Cognome"},
        {"RAG_SOC", "Ragione Sociale"},
        {"DATA_EMISSIONE", "Data emissione"},
        {"ID", "ID"},
        {"TARIFFA", "tariffa Oraria"},
        {"ID_CLIENTE", "ID_CLIENTE"},
        {"TOTALE_LIRE", "Totale"},
        {"TOTALE_EURO", "TOTALE_EURO"},
        {"INDIRIZZO", "Indirizzo"},
        {"CF", "CF"},
        {"PIVA", "PIVA"},
        {"STATO_DOC", "Stato documento"},
        {"TIPO_DOC", "Tipo documento"},
        {"PAGAMENTO", "Pagamento"},
    };
    static const QList<Column> transport = {
        {"NOME_CLI", "Nome Cliente"},
        {"COGN_CLI", "Cognome"},
        {"NOTE", "NOTE"},
        {"DATA_EMISSIONE", "Data emissione"},
        {"ID", "ID"},
        {"ID_CLIENTE", "ID_CLIENTE"},
        {"INDIRIZZO", "Indirizzo"},
        {"CF", "CF"},
        {"PIVA", "PIVA"},
        {"RAG_SOC", "Ragione Sociale"},
        {"STATO_DOC", "Stato doc."},
        {"TIPO_DOC", "Tipo doc."},
        {"TRASPORTO_MEZZO", "Trasporto a mezzo"},
        {"CAUSALE_TR", "Causale trasporto"},
        {"PORTO", "Porto"},
        {"ASPETTO_BENI", "Aspetto beni"},
        {"VETTORE", "Vettore"},
        {"INDIR_VETTORE", "Indirizzo Vettore"},
        {"CITTA_VETTORE", "Città Vettore"},
        {"ORA_INI_TR", "Ora inizio trasporto"},
        {"PESO", "Peso"},
        {"DATA_INI_TR", "Data Inizio trasporto"},
    };
    // Any table other than Invoices gets the transport columns.
    return table == Table::Invoices ? invoices : transport;
}

// A read-only grid over the model of one table's shown fields.
QTableView *makeGrid(const QString &name, Table table, ui::RowPagesModel **model)
{
    QTableView *grid = ui::makeReadOnlyGrid(name);
    QStringList fields;
    QStringList captions;
    for (const Column &c : columnsOf(table)) {
        fields << QString::fromLatin1(c.field);
        // Captions are decoded as UTF-8 because some hold non-ASCII letters, such as "Città
        // Vettore".
        captions << QString::fromUtf8(c.caption);
    }
    // The grid's own model is kept here so it can be deleted only after setModel has moved the
    // view off it; deleting it first would leave the view on a freed model.
    QAbstractItemModel *standard = grid->model();
    // A screenful of rows measured when the columns are fitted.
    *model = new ui::RowPagesModel(&data::issued::shownValue, 64, grid);
    (*model)->setFields(fields, captions);
    // The new model has the grid as parent, so the grid owns it; the caller only keeps the
    // pointer.
    grid->setModel(*model);
    delete standard;
    return grid;
}

QLabel *gridCaption(const QString &text)
{
    auto *label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("font-weight: bold"));
    return label;
}

} // namespace

// The invoice grid, the last-file label and the transport grid are stacked, with the print, export
// and find controls in one row beneath them.
EmessiScreen::EmessiScreen(ui::AppContext &ctx, QWidget *parent)
    : Screen(ctx, QStringLiteral("emessi"), parent)
{
    setWindowTitle(QStringLiteral("Documenti"));
    auto *layout = new QVBoxLayout(panel());
    layout->addWidget(makeTitle(QStringLiteral("Documenti fiscali emessi")));

    m_invoices = makeGrid(QStringLiteral("GrigliaFatture"), Table::Invoices, &m_invoiceRows);
    m_transport = makeGrid(QStringLiteral("GrigliaDdT"), Table::Transport, &m_transportRows);
    layout->addWidget(gridCaption(QStringLiteral("Fatture")));
    layout->addWidget(m_invoices, 1);
    m_lastFile = new QLabel;
    m_lastFile->setObjectName(QStringLiteral("ultimoFile"));
    m_lastFile->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_lastFile);
    layout->addWidget(gridCaption(QStringLiteral("DdT")));
    layout->addWidget(m_transport, 1);

    m_find = new QLineEdit;
    m_find->setObjectName(QStringLiteral("trova"));
    m_find->setProperty("tag", QStringLiteral("Standard"));
    m_find->setMaxLength(50);
    m_find->setFixedWidth(260);
    m_printInvoices = makeCommand(QStringLiteral("stp"), QStringLiteral("Stampa Fatture"));
    m_printTransport = makeCommand(QStringLiteral("sddt"), QStringLiteral("Stampa DdT"));

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_printInvoices);
    bottom->addWidget(m_printTransport);
    m_export = makeCommand(QStringLiteral("esportaFpa"), QStringLiteral("Esporta FatturaPA"));
    bottom->addWidget(m_export);
    bottom->addStretch(1);
    bottom->addWidget(new QLabel(QStringLiteral("Trova")));
    bottom->addWidget(m_find);
    layout->addLayout(bottom);
    panel()->setFixedSize(880, 600);

    // Every change of the text searches again, typed or pasted alike.
    connect(m_find, &QLineEdit::textChanged, this, [this](const QString &text) {
        // The search is stored before reloading, so currentRows and print use it from now on;
        // reload also refreshes the last-file label.
        m_search = text;
        reload();
    });
    connect(m_printInvoices, &QPushButton::clicked, this, [this] { print(Table::Invoices); });
    connect(m_printTransport, &QPushButton::clicked, this, [this] { print(Table::Transport); });
    connect(m_export, &QPushButton::clicked, this, &EmessiScreen::exportSelected);
    // Moving the current invoice row updates the last-file label to that row.
    connect(m_invoices->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &EmessiScreen::showLastFile);
}

void EmessiScreen::onActivated()
{
    // The grids and the print commands are set once, when the screen opens: coming back
    // to it keeps the search the user was looking at.
    if (m_opened)
        return;
    m_opened = true;
    data::RowPages invoices = currentRows(Table::Invoices);
    data::RowPages transport = currentRows(Table::Transport);
    // The print commands are enabled only when their table had rows at the first opening; reload
    // and print do not change this.
    m_printInvoices->setEnabled(invoices.count() > 0);
    m_printTransport->setEnabled(transport.count() > 0);
    showRows(Table::Invoices, std::move(invoices));
    showRows(Table::Transport, std::move(transport));
}

// Reads afresh on each call: the matching documents when a search is held, otherwise every issued
// document of the table.
data::RowPages EmessiScreen::currentRows(Table table)
{
    return m_search ? data::issued::findDocuments(context().db(), table, *m_search)
                    : data::issued::issuedDocuments(context().db(), table);
}

void EmessiScreen::showRows(Table table, data::RowPages rows)
{
    // Any table other than Invoices maps to the transport grid and model.
    QTableView *grid = table == Table::Invoices ? m_invoices : m_transport;
    ui::RowPagesModel *model = table == Table::Invoices ? m_invoiceRows : m_transportRows;
    // The rows are set before the columns are presented, so any width fitting measures the new
    // rows.
    model->setRows(std::move(rows));
    // Widths come back from corvane.ini, or are fitted to the first rows; then every
    // row is shown.
    ui::presentColumns(grid, model->fields(), context());
    model->showAll();
}

void EmessiScreen::reload()
{
    showRows(Table::Invoices, currentRows(Table::Invoices));
    showRows(Table::Transport, currentRows(Table::Transport));
    showLastFile();
}

void EmessiScreen::showLastFile()
{
    // Without a current invoice row the label is cleared rather than left showing an older file.
    const QModelIndex current = m_invoices->selectionModel()->currentIndex();
    if (!current.isValid()) {
        m_lastFile->clear();
        return;
    }
    const QString file =
        data::fatturapa::lastFileOfRow(context().db(), m_invoiceRows->rows().rowid(current.row()));
    m_lastFile->setText(QStringLiteral("Ultima FatturaPA: ") +
                        (file.isEmpty() ? QStringLiteral("nessun file") : file));
}

void EmessiScreen::exportSelected()
{
    ui::AppContext &ctx = context();
    QList<int> positions;
    for (const QModelIndex &index : m_invoices->selectionModel()->selectedRows())
        positions << index.row();
    // Selection order follows clicks, so the positions are sorted to export in grid order; for
    // example, selecting rows 5 then 2 exports row 2 first, then row 5.
    std::sort(positions.begin(), positions.end());
    if (positions.isEmpty()) {
        ctx.dialogs().message(QStringLiteral("Selezionare le fatture da esportare."),
                              ui::Icon::Information);
        return;
    }
    // Positions are turned into rowids before the export, which identifies the invoices by stored
    // row.
    QList<qint64> rowIds;
    for (const int p : positions)
        rowIds << m_invoiceRows->rows().rowid(p);
    const auto rows =
        data::fatturapa::exportRows(ctx.db(), ctx.dataFolder(), rowIds, ctx.clock().now());
    // The flag becomes true as soon as any fault of any exported row is marked as a warning.
    bool warned = false;
    for (const auto &r : rows)
        for (const auto &f : r.outcome.faults)
            warned = warned || f.warning;
    // The icon follows severity: an error when any file was not written, else a warning when any
    // warning fault occurred, else information.
    const ui::Icon icon = data::fatturapa::anyNotWritten(rows) ? ui::Icon::Error
                          : warned                             ? ui::Icon::Warning
                                                               : ui::Icon::Information;
    ctx.dialogs().message(data::fatturapa::exportReport(rows), icon);
    // The export may have written a new file for the current row, so the label is read again.
    showLastFile();
}

void EmessiScreen::print(Table table)
{
    ui::AppContext &ctx = context();
    // When no printer is ready, nothing is printed and the grid is left as it is.
    if (!ui::printerReady(ctx))
        return;
    // What the grid holds now, read afresh, every field of each document.
    const data::RowPages rows = currentRows(table);
    QList<QVariantList> values;
    values.reserve(rows.count());
    // Each document becomes one list of string variants, one per field, in the order the rows
    // give.
    for (const QStringList &row : data::issued::shownRows(rows)) {
        QVariantList v;
        v.reserve(row.size());
        for (const QString &s : row)
            v << s;
        values << v;
    }
    const QString title = table == Table::Invoices
                              ? QStringLiteral("   Documenti Fiscali emessi")
                              : QStringLiteral("   Documenti Fiscali emessi DdT");
    ui::printDocument(ctx, QStringLiteral("Documenti emessi"), printing::Orientation::Portrait,
                      [&](printing::PrintSurface &surface) {
                          // The lambda returns true once the list is drawn on the surface.
                          printing::drawDocumentList(surface, title, rows.columns(), values);
                          return true;
                      });
    // After printing, the table is read and shown again, so the grid matches what the store holds
    // now.
    showRows(table, currentRows(table));
}

} // namespace corvane::documents
