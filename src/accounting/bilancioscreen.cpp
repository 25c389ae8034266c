/*
 * Shows a cash book's incoming and outgoing movements in two read-only grids, with totals and cash
 * value for a period, and prints either grid as a landscape list. onActivated sets the period from
 * the clock's date, refills both grids and the account list and shows totals over all accounts;
 * choosing an account recomputes the totals for that account alone. The grids list every movement
 * of their direction, while only the totals depend on the period pickers, which are read each time
 * totals are computed.
 */
#include "bilancioscreen.h"

#include "core/cashbalance.h"
#include "core/formats.h"
#include "data/cashbook.h"
#include "printing/cashlist.h"
#include "ui/grids.h"
#include "ui/printjob.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace corvane::accounting {

namespace {

const QString kEntrata = QStringLiteral("ENTRATA");
const QString kUscita = QStringLiteral("USCITA");

// Code relies on this order by index: 0 and 6 are dates, 3 the account code left out of prints, 7
// the amount; the print headings follow it without column 3.
const QStringList kColumns = {
    QStringLiteral("DATA"),           QStringLiteral("CONTO"),
    QStringLiteral("CAUSALE"),        QStringLiteral("CODICE_CONTO"),
    QStringLiteral("TIPO_MOVIMENTO"), QStringLiteral("NRO_DOCUMENTO"),
    QStringLiteral("DATA_DOCUMENTO"), QStringLiteral("IMPORTO_MOVIMENTO")};
constexpr int kAccountCodeColumn = 3;
constexpr int kAmountColumn = 7;

// Dates are kept as ISO text; anything that does not read as one is shown as stored.
QString dateText(const QVariant &stored)
{
    const QDate d = core::dateFromStorage(stored.toString());
    return d.isValid() ? core::dateToDisplay(d) : stored.toString();
}

// A NULL shows as empty; an amount is a stored integer turned into formatted money text.
QString shownValue(int column, const QVariant &stored)
{
    if (stored.isNull())
        return QString();
    if (column == 0 || column == 6)
        return dateText(stored);
    if (column == kAmountColumn)
        return core::formatMoney(core::Decimal::fromStored(stored.toLongLong()));
    return stored.toString();
}

QDateEdit *makePicker(const QString &name)
{
    auto *picker = new QDateEdit;
    picker->setObjectName(name);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return picker;
}

QLineEdit *makeAmountBox(const QString &name)
{
    auto *box = new QLineEdit;
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    box->setFixedWidth(120);
    return box;
}

// Codes are padded or cut to 11 characters so that, in the fixed font, names line up; code 1020
// becomes 1020 and seven spaces, then a space and the name, and onAccountChosen's
// left(10).trimmed() yields 1020 again.
QString accountListEntry(const QString &code, const QString &name)
{
    return code.leftJustified(11, QLatin1Char(' '), true) + QLatin1Char(' ') + name;
}

} // namespace

BilancioScreen::BilancioScreen(ui::AppContext &ctx, QWidget *parent)
    : Screen(ctx, QStringLiteral("bilancio"), parent)
{
    setWindowTitle(QStringLiteral("Bilancio - Cassa -"));
    auto *layout = new QVBoxLayout(panel());
    layout->addWidget(makeTitle(QStringLiteral("Bilancio")));

    m_start = makePicker(QStringLiteral("dataInizio"));
    m_end = makePicker(QStringLiteral("dataFine"));
    m_in = makeAmountBox(QStringLiteral("txtEntrate"));
    m_out = makeAmountBox(QStringLiteral("txtUscite"));
    m_cash = makeAmountBox(QStringLiteral("txtCassa"));
    m_accounts = new QComboBox;
    m_accounts->setObjectName(QStringLiteral("Conti"));
    m_accounts->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_accounts->setPlaceholderText(QStringLiteral(" Conti"));
    m_accounts->setMinimumWidth(300);

    auto *top = new QGridLayout;
    top->addWidget(m_start, 0, 0);
    top->addWidget(m_end, 0, 1);
    top->addWidget(m_accounts, 0, 2, 1, 2);
    top->addWidget(new QLabel(QStringLiteral("Entrate")), 1, 0);
    top->addWidget(m_in, 1, 1);
    top->addWidget(new QLabel(QStringLiteral("Uscite")), 2, 0);
    top->addWidget(m_out, 2, 1);
    top->addWidget(new QLabel(QStringLiteral("Valore Cassa")), 3, 0);
    top->addWidget(m_cash, 3, 1);
    top->setColumnStretch(4, 1);
    layout->addLayout(top);

    m_inGrid = ui::makeReadOnlyGrid(QStringLiteral("Entrate"));
    m_outGrid = ui::makeReadOnlyGrid(QStringLiteral("Uscite"));
    QPushButton *printIn =
        makeCommand(QStringLiteral("stampaEntrate"), QStringLiteral("Stampa entrate"));
    QPushButton *printOut =
        makeCommand(QStringLiteral("stampaUscite"), QStringLiteral("Stampa uscite"));

    auto *grids = new QGridLayout;
    grids->addWidget(new QLabel(QStringLiteral("Entrate")), 0, 0);
    grids->addWidget(new QLabel(QStringLiteral("Uscite")), 0, 1);
    grids->addWidget(m_inGrid, 1, 0);
    grids->addWidget(m_outGrid, 1, 1);
    grids->addWidget(printIn, 2, 0, Qt::AlignLeft);
    grids->addWidget(printOut, 2, 1, Qt::AlignLeft);
    layout->addLayout(grids, 1);
    panel()->setFixedSize(1000, 640);

    // activated fires only on a user's choice, so resetting the index in fillAccounts does not
    // recompute the totals.
    connect(m_accounts, &QComboBox::activated, this, &BilancioScreen::onAccountChosen);
    connect(printIn, &QPushButton::clicked, this,
            [this] { print(m_inGrid, QStringLiteral("Importo Movimento")); });
    // The outgoing print's heading is spelled so on the firm's printouts.
    connect(printOut, &QPushButton::clicked, this,
            [this] { print(m_outGrid, QStringLiteral("ImpOrto Movimento")); });
}

void BilancioScreen::onActivated()
{
    // The dates are set before showTotals because periodSum reads the pickers; the period runs
    // from 1 January of the current year to today.
    const QDate today = context().clock().today();
    m_end->setDate(today);
    m_start->setDate(QDate(today.year(), 1, 1));
    fillGrid(m_inGrid, kEntrata);
    fillGrid(m_outGrid, kUscita);
    // No account code means totals over every account.
    showTotals(std::nullopt);
    fillAccounts();
}

void BilancioScreen::fillGrid(QTableView *grid, const QString &direction)
{
    // The grid's model is taken to be a QStandardItemModel; clear drops the headers too, so they
    // are set again before the rows.
    auto *model = static_cast<QStandardItemModel *>(grid->model());
    model->clear();
    model->setHorizontalHeaderLabels(kColumns);
    // Each row holds one value per column in kColumns order, so index i picks its formatting in
    // shownValue.
    for (const QVariantList &values : data::cashbook::rows(context().db(), direction, kColumns)) {
        QList<QStandardItem *> row;
        for (int i = 0; i < kColumns.size(); ++i) {
            auto *item = new QStandardItem(shownValue(i, values.value(i)));
            if (i == kAmountColumn)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            row << item;
        }
        model->appendRow(row);
    }
    ui::presentColumns(grid, kColumns, context());
}

void BilancioScreen::fillAccounts()
{
    // Filled afresh: appending at every activation would list each account again.
    m_accounts->clear();
    for (const data::cashbook::Account &a : data::cashbook::accounts(context().db()))
        m_accounts->addItem(accountListEntry(a.code, a.name));
    // No entry is selected after filling, so the placeholder shows until the user picks an
    // account.
    m_accounts->setCurrentIndex(-1);
}

core::Decimal BilancioScreen::periodSum(const QString &direction,
                                        const std::optional<QString> &accountCode)
{
    // Summed on the stored integers, so totals are exact to the cent; a period
    // without rows (a NULL sum) or a failed query counts as 0.
    const std::optional<qint64> sum =
        data::cashbook::sum(context().db(), direction, m_start->date(), m_end->date(), accountCode);
    return sum ? core::cashTotal(*sum) : core::Decimal();
}

void BilancioScreen::showTotals(const std::optional<QString> &accountCode)
{
    const core::Decimal in = periodSum(kEntrata, accountCode);
    const core::Decimal out = periodSum(kUscita, accountCode);
    m_in->setText(core::plainTotal(in));
    m_out->setText(core::plainTotal(out));
    m_cash->setText(core::plainTotal(core::cashValue(in, out)));
}

void BilancioScreen::onAccountChosen(int index)
{
    if (index < 0)
        return;
    // The code is read back from the entry's first ten characters, without the padding.
    showTotals(m_accounts->itemText(index).left(10).trimmed());
}

void BilancioScreen::print(QTableView *grid, const QString &amountHeading)
{
    ui::AppContext &ctx = context();
    // The wait cursor is pushed first and the local struct's destructor restores it, so each early
    // return below leaves the normal cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct CursorReset
    {
        ~CursorReset() { QApplication::restoreOverrideCursor(); }
    } reset;

    if (!ui::printerReady(ctx))
        return;
    const QAbstractItemModel *model = grid->model();
    // An empty grid gets a message instead of an empty printout.
    if (model->rowCount() == 0) {
        ctx.dialogs().message(QStringLiteral("Nessun record presente!"), ui::Icon::Information);
        return;
    }

    // Every row from the first, whichever is selected; the account code is not printed.
    QList<QStringList> rows;
    // Cells are copied as shown, so dates and amounts print already formatted.
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList values;
        for (int c = 0; c < model->columnCount(); ++c)
            if (c != kAccountCodeColumn)
                values << model->index(r, c).data().toString();
        rows << values;
    }

    // The period heading uses the pickers' displayed text, in dd/MM/yyyy form.
    const QString period =
        QStringLiteral("Bilancio da ") + m_start->text() + QStringLiteral(" a ") + m_end->text();
    const QStringList headings = {QStringLiteral("Data"),
                                  QStringLiteral("Conto"),
                                  QStringLiteral("Causale"),
                                  QStringLiteral("Tipo Movimento"),
                                  QStringLiteral("N.ro Documento"),
                                  QStringLiteral("Data Documento"),
                                  amountHeading};
    ui::printDocument(ctx, QStringLiteral("Bilancio"), printing::Orientation::Landscape,
                      [&](printing::PrintSurface &surface) {
                          printing::drawCashList(surface, period, headings, rows);
                          return true;
                      });
}

} // namespace corvane::accounting
