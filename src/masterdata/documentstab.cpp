/*
 * Shows a customer's invoices and transport documents and prints them. showCustomer() stores the
 * customer code, then fills each read-only grid from documentsByName(). The grid's columns are
 * whatever that query returns, and presentColumns() lays them out. Each of the four print buttons
 * calls printDocuments() with a document kind and a state. That call selects by the code from the
 * latest showCustomer() through documentsByCustomer(), using the fixed column lists below, and
 * passes the rows to drawDocumentList(). In both paths, stored ISO dates are turned into dates for
 * display through shownValue().
 */
#include "documentstab.h"

#include "core/formats.h"
#include "data/people.h"
#include "printing/lists.h"
#include "ui/grids.h"
#include "ui/printjob.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace corvane::masterdata {

namespace {

// These two state values are passed to documentsByCustomer() as the document state to select.
const QString kIssued = QStringLiteral("Emesso");
const QString kNotIssued = QStringLiteral("Non emesso");

// The columns asked for and printed for invoices. The order gives both the printed column order
// and the index of each value in a row.
const QStringList kInvoiceColumns = {
    QStringLiteral("Data_emissione"), QStringLiteral("Tipo_doc"), QStringLiteral("Totale_lire"),
    QStringLiteral("Rag_soc"),        QStringLiteral("Cogn_cli"), QStringLiteral("Nome_cli"),
    QStringLiteral("Indirizzo"),      QStringLiteral("Piva"),     QStringLiteral("Cf"),
    QStringLiteral("id_cliente"),     QStringLiteral("stato_doc")};

const QStringList kDdtColumns = {
    QStringLiteral("Data_emissione"), QStringLiteral("Tipo_doc"), QStringLiteral("Data_Ini_Tr"),
    QStringLiteral("Rag_soc"),        QStringLiteral("Cogn_cli"), QStringLiteral("Nome_cli"),
    QStringLiteral("Indirizzo"),      QStringLiteral("Piva"),     QStringLiteral("Cf"),
    QStringLiteral("Vettore"),        QStringLiteral("Luogo"),    QStringLiteral("id_cliente"),
    QStringLiteral("STATO_DOC")};

// Matches by prefix, ignoring case: "Data_emissione", "Data_Ini_Tr" and any column starting with
// "SCAD" are all taken as dates.
bool isDateColumn(const QString &column)
{
    return column.startsWith(QLatin1String("DATA"), Qt::CaseInsensitive) ||
           column.startsWith(QLatin1String("SCAD"), Qt::CaseInsensitive);
}

// Dates are kept as ISO text; anything that does not read as one is shown as stored.
QVariant shownValue(const QString &column, const QVariant &stored)
{
    // Columns that are not dates, and null values, pass through unchanged.
    if (!isDateColumn(column) || stored.isNull())
        return stored;
    const QDate d = core::dateFromStorage(stored.toString());
    // Text that reads as a valid date comes back as a QDate. Anything else comes back as it was
    // stored.
    return d.isValid() ? QVariant(d) : stored;
}

// Returns the fields shown, in the order of the grid's columns.
QStringList fillGrid(QTableView *grid, QSqlDatabase db, const QString &table,
                     const QString &surname, const QString &firstName)
{
    auto *model = static_cast<QStandardItemModel *>(grid->model());
    // clear() also drops the old headers, because each customer's query supplies its own column
    // list.
    model->clear();
    const data::people::Rows found = data::people::documentsByName(db, table, surname, firstName);
    const QStringList &headers = found.columns;
    model->setHorizontalHeaderLabels(headers);
    for (const QVariantList &values : found.values) {
        QList<QStandardItem *> row;
        for (int i = 0; i < headers.size(); ++i) {
            // values.value(i) gives an invalid QVariant when a row has fewer values than headers,
            // so the cell stays empty.
            QVariant v = shownValue(headers[i], values.value(i));
            // Dates are shown in display format through dateToDisplay(); every other value is
            // shown with toString().
            if (v.typeId() == QMetaType::QDate)
                v = core::dateToDisplay(v.toDate());
            row << new QStandardItem(v.toString());
        }
        model->appendRow(row);
    }
    return headers;
}

// One of the four printouts: the customer's documents of one kind and state.
void printDocuments(ui::AppContext &ctx, const QString &code, bool ddt, const QString &state)
{
    // When the printer is not ready, nothing is queried or printed.
    if (!ui::printerReady(ctx))
        return;
    const QStringList &columns = ddt ? kDdtColumns : kInvoiceColumns;
    const data::people::Rows found = data::people::documentsByCustomer(
        ctx.db(), ddt ? QStringLiteral("ID_DDT") : QStringLiteral("ID_FATTURA"), columns, code, state);
    QList<QVariantList> rows;
    for (const QVariantList &values : found.values) {
        QVariantList row;
        // Unlike the grids, the rows keep QDate values, and drawDocumentList() receives them that
        // way.
        for (int i = 0; i < columns.size(); ++i)
            row << shownValue(columns[i], values.value(i));
        rows << row;
    }
    // When no documents match, an error message is shown and no print job starts.
    if (rows.isEmpty()) {
        ctx.dialogs().message(QStringLiteral("Non esistono record da stampare!"), ui::Icon::Error);
        return;
    }

    const QString title = ddt ? QStringLiteral("   Documenti Fiscali emessi DdT")
                              : QStringLiteral("   Documenti Fiscali emessi");
    // The callback draws the whole list onto the surface it is given and returns true.
    ui::printDocument(ctx, QStringLiteral("Documenti emessi"), printing::Orientation::Portrait,
                      [&](printing::PrintSurface &surface) {
                          printing::drawDocumentList(surface, title, columns, rows);
                          return true;
                      });
}

} // namespace

DocumentsTab::DocumentsTab(ui::AppContext &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    m_invoices = ui::makeReadOnlyGrid(QStringLiteral("Fatture"));
    m_ddt = ui::makeReadOnlyGrid(QStringLiteral("DdT"));

    // Each button captures the kind and state by value but reads m_code at click time, so it
    // prints for the customer last passed to showCustomer().
    auto command = [this](const QString &name, const QString &caption, bool ddt,
                          const QString &state) {
        auto *b = new QPushButton(caption);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this,
                [this, ddt, state] { printDocuments(m_ctx, m_code, ddt, state); });
        return b;
    };

    auto *invoiceCommands = new QHBoxLayout;
    invoiceCommands->addWidget(
        command(QStringLiteral("stp"), QStringLiteral("Stampa Fatture emesse"), false, kIssued));
    invoiceCommands->addWidget(command(QStringLiteral("stpDaEmettere"),
                                       QStringLiteral("Stampa Fatt. da emettere"), false,
                                       kNotIssued));
    invoiceCommands->addStretch(1);

    auto *ddtCommands = new QHBoxLayout;
    ddtCommands->addWidget(
        command(QStringLiteral("sddt"), QStringLiteral("Stampa DdT emessi"), true, kIssued));
    ddtCommands->addWidget(command(QStringLiteral("sddtDaEmettere"),
                                   QStringLiteral("Stampa DdT da emettere"), true, kNotIssued));
    ddtCommands->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Fatture")));
    layout->addWidget(m_invoices, 1);
    layout->addLayout(invoiceCommands);
    layout->addWidget(new QLabel(QStringLiteral("DdT")));
    layout->addWidget(m_ddt, 1);
    layout->addLayout(ddtCommands);
}

void DocumentsTab::showCustomer(const QString &code, const QString &surname,
                                const QString &firstName)
{
    m_code = code;
    QSqlDatabase db = m_ctx.db();
    const QStringList invoiceFields =
        fillGrid(m_invoices, db, QStringLiteral("ID_FATTURA"), surname, firstName);
    // Columns are presented after filling, using the field list the fill returned, so the layout
    // matches the query just run.
    ui::presentColumns(m_invoices, invoiceFields, m_ctx);
    const QStringList ddtFields = fillGrid(m_ddt, db, QStringLiteral("ID_DDT"), surname, firstName);
    ui::presentColumns(m_ddt, ddtFields, m_ctx);
}

} // namespace corvane::masterdata
