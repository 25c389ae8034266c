/*
 * Edits the firm's cascade discounts for one supplier in a four-column table of brand, family,
 * description and discount. fill reads the saved discounts, merges them with the offered families
 * through withFamilies, and tags every cell with whether its brand and family pair was already
 * saved. addRow appends a blank, fully editable row. save turns the whole grid into one list,
 * checking each row and stopping at the first bad one, then writes it with saveDiscounts, refills
 * and emits saved. removeRow deletes a saved row from the database after a question, but only
 * drops an unsaved row from the grid.
 */
#include "scontiscreen.h"

#include "core/listprices.h"
#include "data/discounts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace corvane::warehouse {

namespace {

// These indices are used both for the texts built in fill and for the columns of the grid;
// ColumnCount (4) sizes the table and bounds every per-column loop.
enum ColumnIndex { Brand, Family, Description, Discount, ColumnCount };

// A row read from the table keeps whether it was stored, so that a discount taken back
// to nothing is written as 0 rather than left as it was.
constexpr int kStoredRole = Qt::UserRole + 1;

} // namespace

ScontiScreen::ScontiScreen(ui::AppContext &ctx, const QString &supplier,
                           const QList<data::metel::Family> &families, QWidget *parent)
    : Screen(ctx, QStringLiteral("sconti"), parent), m_supplier(supplier), m_families(families)
{
    setWindowTitle(QStringLiteral("Sconti fornitore"));
    auto *outer = new QVBoxLayout(panel());
    outer->addWidget(makeTitle(QStringLiteral("Sconti del fornitore ") + supplier));
    auto *hint =
        new QLabel(QStringLiteral("Sconti in cascata per marca e famiglia di sconto "
                                  "(es. 40+10); senza famiglia valgono per tutta la marca."));
    hint->setWordWrap(true);
    outer->addWidget(hint);
    // The table starts with no rows; fill adds them once the header labels and commands are in
    // place.
    m_grid = new QTableWidget(0, ColumnCount);
    m_grid->setObjectName(QStringLiteral("griglia"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Marca"), QStringLiteral("Famiglia"),
                                       QStringLiteral("Descrizione"), QStringLiteral("Sconto %")});
    // Only the description column takes the spare width, so brand, family and discount keep their
    // fitted widths.
    m_grid->horizontalHeader()->setSectionResizeMode(Description, QHeaderView::Stretch);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    outer->addWidget(m_grid, 1);
    auto *commands = new QHBoxLayout;
    QPushButton *add = makeCommand(QStringLiteral("nw"), QStringLiteral("Nuovo"));
    QPushButton *store = makeCommand(QStringLiteral("sav"), QStringLiteral("Salva"));
    QPushButton *remove = makeCommand(QStringLiteral("cancell"), QStringLiteral("Elimina"));
    QPushButton *close = makeCommand(QStringLiteral("chiudi"), QStringLiteral("Chiudi"));
    for (QPushButton *b : {add, store, remove, close})
        commands->addWidget(b);
    commands->addStretch();
    outer->addLayout(commands);
    connect(add, &QPushButton::clicked, this, &ScontiScreen::addRow);
    connect(store, &QPushButton::clicked, this, &ScontiScreen::save);
    connect(remove, &QPushButton::clicked, this, &ScontiScreen::removeRow);
    connect(close, &QPushButton::clicked, this, &ScontiScreen::closeScreen);
    // Filled last, after the grid and its headers exist.
    fill();
}

void ScontiScreen::fill()
{
    // The saved rows are kept apart from the merged list because they alone decide which rows
    // count as stored.
    const QList<data::discounts::SupplierDiscount> saved =
        data::discounts::discountsOf(context().db(), m_supplier);
    const QList<data::discounts::SupplierDiscount> rows =
        data::discounts::withFamilies(saved, m_families, m_supplier);
    // Clears the rows of any earlier fill, so the refill after a save or delete does not stack a
    // second copy.
    m_grid->setRowCount(0);
    for (const auto &d : rows) {
        const int r = m_grid->rowCount();
        m_grid->insertRow(r);
        // A row is stored only when a saved discount has exactly the same brand and family strings
        // (case-sensitive); a family that comes only from m_families finds no match and is false.
        const bool stored = std::any_of(saved.cbegin(), saved.cend(), [&d](const auto &s) {
            return s.brand == d.brand && s.family == d.family;
        });
        // The order of the texts must follow ColumnIndex, since texts[c] feeds column c.
        const QStringList texts = {d.brand, d.family, d.description, core::discountText(d.rates)};
        for (int c = 0; c < ColumnCount; ++c) {
            auto *item = new QTableWidgetItem(texts[c]);
            // Brand and family name the row: only a new row has them typed.
            if (c == Brand || c == Family)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            // The flag goes on every cell, but save and removeRow read it only from the Brand
            // cell.
            item->setData(kStoredRole, stored);
            m_grid->setItem(r, c, item);
        }
    }
}

// A new row has no cell made read-only, so brand and family can be typed. Its discount starts at
// "0" and it is not stored, so save skips it until a non-zero discount is typed.
void ScontiScreen::addRow()
{
    const int r = m_grid->rowCount();
    m_grid->insertRow(r);
    for (int c = 0; c < ColumnCount; ++c) {
        auto *item = new QTableWidgetItem(c == Discount ? QStringLiteral("0") : QString());
        item->setData(kStoredRole, false);
        m_grid->setItem(r, c, item);
    }
    m_grid->setCurrentCell(r, Brand);
    // Editing opens straight on the brand cell of the new row.
    m_grid->editItem(m_grid->item(r, Brand));
}

// Nothing is written unless every row passes. The first row whose discount text cannot be read, or
// that has a discount but no brand, shows a message naming its 1-based row number, gets the cursor
// and ends the save.
void ScontiScreen::save()
{
    QList<data::discounts::SupplierDiscount> list;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        // A cell with no item reads as an empty string rather than being dereferenced.
        auto text = [this, r](int c) {
            return m_grid->item(r, c) ? m_grid->item(r, c)->text() : QString();
        };
        data::discounts::SupplierDiscount d;
        d.supplier = m_supplier;
        // Brands are trimmed and uppercased before the check and the write; family and description
        // are only trimmed.
        d.brand = text(Brand).trimmed().toUpper();
        d.family = text(Family).trimmed();
        d.description = text(Description).trimmed();
        QString why;
        // The discount is parsed before the stored and zero test, so even an offered, unstored row
        // with unreadable text stops the save.
        if (!core::readDiscountText(text(Discount), &d.rates, &why)) {
            context().dialogs().message(QStringLiteral("Riga %1: ").arg(r + 1) + why,
                                        ui::Icon::Error);
            m_grid->setCurrentCell(r, Discount);
            return;
        }
        // Example: an offered family left at 0 and never stored is skipped. A stored row taken
        // back to 0 is kept and written with zero rates.
        const bool stored = m_grid->item(r, Brand)->data(kStoredRole).toBool();
        // The families offered from the file are stored only once given a discount.
        if (!stored && d.rates.isZero())
            continue;
        // The brand check comes after the skip, so a blank new row left at 0 is dropped without a
        // message instead of being refused.
        if (d.brand.isEmpty()) {
            context().dialogs().message(QStringLiteral("Riga %1: indicare la marca").arg(r + 1),
                                        ui::Icon::Error);
            m_grid->setCurrentCell(r, Brand);
            return;
        }
        list << d;
    }
    QString error;
    if (!data::discounts::saveDiscounts(context().db(), list, &error)) {
        context().dialogs().message(QStringLiteral("Impossibile registrare i dati: ") + error,
                                    ui::Icon::Error);
        return;
    }
    // Refilling from the database turns the rows just written into stored rows with locked brand
    // and family.
    fill();
    Q_EMIT saved();
}

void ScontiScreen::removeRow()
{
    // With no current row there is nothing to remove.
    const int r = m_grid->currentRow();
    if (r < 0)
        return;
    const bool stored = m_grid->item(r, Brand)->data(kStoredRole).toBool();
    if (stored) {
        // Declining the question leaves both the database and the grid as they were.
        if (!context().dialogs().question(QStringLiteral("Eliminare lo sconto selezionato?")))
            return;
        QString error;
        // The delete is keyed on the supplier plus the brand and family text as the row shows
        // them.
        if (!data::discounts::deleteDiscount(context().db(), m_supplier,
                                             m_grid->item(r, Brand)->text(),
                                             m_grid->item(r, Family)->text(), &error)) {
            context().dialogs().message(QStringLiteral("Impossibile registrare i dati: ") + error,
                                        ui::Icon::Error);
            return;
        }
        fill();
        Q_EMIT saved();
        return;
    }
    // An unsaved row was never written, so it goes from the grid only, with no question and no
    // saved signal.
    m_grid->removeRow(r);
}

} // namespace corvane::warehouse
