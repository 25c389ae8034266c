/*
 * Turns the shared stock list screen into the item list and adds two commands. Printing reads the
 * rows again, formats each value with shownStockValue and draws them in portrait under three fixed
 * headings. The preview runs its own query and formats the rows the same way. It then stores a
 * drawing callback in the application context and asks for the preview screen to open; the drawing
 * happens later, through that callback.
 */
#include "listascreen.h"

#include "printing/lists.h"
#include "ui/printjob.h"

#include <QApplication>
#include <QPushButton>

namespace corvane::warehouse {

ListaScreen::ListaScreen(ui::AppContext &ctx, QWidget *parent)
    : StockListScreen(ctx, QStringLiteral("Lista"), QStringLiteral("Elenco articoli di magazzino"), parent)
{
    setWindowTitle(QStringLiteral("Elenco articoli"));
    QPushButton *print = makeCommand(QStringLiteral("stampa"), QStringLiteral("Stampa"));
    QPushButton *preview = makeCommand(QStringLiteral("anteprima"), QStringLiteral("Anteprima"));
    addCommand(print);
    addCommand(preview);
    connect(print, &QPushButton::clicked, this, &ListaScreen::printList);
    connect(preview, &QPushButton::clicked, this, &ListaScreen::previewList);
}

data::warehouse::ListRows ListaScreen::readRows()
{
    return data::warehouse::itemList(context().db());
}

// Does nothing when no printer is ready.
void ListaScreen::printList()
{
    ui::AppContext &ctx = context();
    if (!ui::printerReady(ctx))
        return;
    // The local struct's destructor restores the cursor on every way out of this function.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct CursorReset
    {
        ~CursorReset() { QApplication::restoreOverrideCursor(); }
    } reset;
    // Read afresh, as the list is printed from the records, not from the grid.
    const data::warehouse::ListRows found = data::warehouse::itemList(ctx.db());
    QList<QStringList> rows;
    for (const QVariantList &values : found.values) {
        QStringList row;
        // QList::value gives an invalid value for a row shorter than the columns, so every row
        // ends up with exactly one text per column.
        for (int c = 0; c < found.columns.size(); ++c)
            row << shownStockValue(found.columns[c], values.value(c));
        rows << row;
    }
    const QStringList headings = {QStringLiteral("Codice"), QStringLiteral("Descrizione"),
                                  QStringLiteral("Prezzo_vendita")};
    ui::printDocument(ctx, QStringLiteral("Elenco articoli"), printing::Orientation::Portrait,
                      [&](printing::PrintSurface &surface) {
                          printing::drawItemList(surface, headings, rows);
                          return true;
                      });
}

void ListaScreen::previewList()
{
    ui::AppContext &ctx = context();
    // The preview draws the query's own columns, while the printout uses three fixed headings.
    const data::warehouse::ListRows found = data::warehouse::itemListForPreview(ctx.db());
    QList<QStringList> rows;
    for (const QVariantList &values : found.values) {
        QStringList row;
        for (int c = 0; c < found.columns.size(); ++c)
            row << shownStockValue(found.columns[c], values.value(c));
        rows << row;
    }
    // The context is filled in before the request is emitted, so it already holds the list
    // whenever the request is handled.
    ctx.values.TIPO_DOCUMENTO = QStringLiteral("L");
    // The preview's own font: the surface's, no printer font file.
    ctx.preview = ui::AppContext::Preview{QStringLiteral("Elenco articoli"), QString(),
                                          [columns = found.columns, rows](printing::PrintSurface &surface) {
                                              // The lambda holds its own copies of the columns and
                                              // rows, so it can still draw after this function has
                                              // returned.
                                              printing::drawItemListPreview(surface, columns, rows);
                                          }};
    Q_EMIT openScreenRequested(QStringLiteral("video"));
}

} // namespace corvane::warehouse
