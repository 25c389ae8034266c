/*
 * Runs the modal customer picker and two helpers for quote discounts. The constructor builds a
 * read-only grid over a QStandardItemModel and fills it through fill() in the table's own order.
 * The four sort buttons go through sortBy() and orderFor() and refill the same model in the order
 * chosen. A click on a row goes to pickRow(), which reads the raw values kept in kRawRole, cuts
 * and blanks them into a PickedCustomer, records the code in the shared context and accepts the
 * dialog. choose() wraps exec() and hands back that result. quoteDiscount() turns the customer's
 * three flags into one rate from the parameters.
 */
#include "clilista.h"

#include "data/parameters.h"
#include "data/people.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace corvane::masterdata {

namespace {

// Column order must match both the header labels set in the constructor and the values array in
// fill(). Sc1..Sc3 have to stay last, because fill() treats every index from Sc1 on as a check
// box.
enum Column {
    Cognome,
    Nome,
    RagSoc,
    Indirizzo,
    Cap,
    Citta,
    Prov,
    CFiscale,
    PIva,
    Codice,
    Sc1,
    Sc2,
    Sc3
};

// The value as stored is kept in this role beside what is shown. pickRow() reads it, so the
// check-box columns still give back their booleans.
constexpr int kRawRole = Qt::UserRole + 1;

// The four columns the list can be sorted by; anything else leaves it as it is.
std::optional<data::people::PickerOrder> orderFor(const QString &column)
{
    using data::people::PickerOrder;
    // Matching ignores case, so "Cognome" and "cognome" both sort by surname.
    const QString c = column.toLower();
    if (c == QLatin1String("cognome"))
        return PickerOrder::Surname;
    if (c == QLatin1String("nome"))
        return PickerOrder::Name;
    if (c == QLatin1String("rag_soc"))
        return PickerOrder::Company;
    if (c == QLatin1String("citta"))
        return PickerOrder::Town;
    // Any other name gives no order, and sortBy() then leaves the list untouched.
    return std::nullopt;
}

void fill(QStandardItemModel *model, QSqlDatabase db, data::people::PickerOrder order)
{
    // Only the rows go, and the header labels stay, so a re-sort does not have to set them again.
    model->removeRows(0, model->rowCount());
    for (const data::people::PickerRow &r : data::people::pickerRows(db, order)) {
        const QVariant values[] = {r.COGNOME, r.NOME,  r.RAG_SOC, r.INDIRIZZO, r.CAP, r.CITTA, r.PROV,
                                   r.C_FISCALE, r.P_IVA, r.CODICE, r.SC1, r.SC2, r.SC3};
        QList<QStandardItem *> row;
        // Runs over all 13 columns, indexes 0 to Sc3, in the same order as values.
        for (int i = 0; i <= Sc3; ++i) {
            const QVariant &v = values[i];
            auto *item = new QStandardItem;
            item->setData(v, kRawRole);
            // The three discount flags are shown only as a checked or unchecked box, with no text.
            if (i >= Sc1)
                item->setData(v.toBool() ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
            else
                item->setText(v.toString());
            row << item;
        }
        model->appendRow(row);
    }
}

// Empty customer values are stored as blanks: those are not handed over.
QString ifGiven(const QString &value)
{
    // A blank-only value such as "   " becomes an empty string. Any other value is returned
    // untrimmed, so " Roma " stays " Roma ".
    return value.trimmed().isEmpty() ? QString() : value;
}

} // namespace

CliLista::CliLista(ui::AppContext &ctx, QWidget *parent) : QDialog(parent), m_ctx(ctx)
{
    setWindowTitle(QStringLiteral("Elenco Clienti"));
    // Takes the window icon of the parent's window when it has one, and keeps the default icon
    // otherwise.
    if (parent && !parent->window()->windowIcon().isNull())
        setWindowIcon(parent->window()->windowIcon());
    setModal(true);

    auto *model = new QStandardItemModel(this);
    model->setHorizontalHeaderLabels(
        {QStringLiteral("Cognome"), QStringLiteral("Nome"), QStringLiteral("Rag_soc"),
         QStringLiteral("Indirizzo"), QStringLiteral("cap"), QStringLiteral("citta"),
         QStringLiteral("prov"), QStringLiteral("c_fiscale"), QStringLiteral("p_iva"),
         QStringLiteral("Codice"), QStringLiteral("sc1"), QStringLiteral("sc2"),
         QStringLiteral("sc3")});
    m_grid = new QTableView;
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setModel(model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Each row is the font height plus 4 pixels.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 4);
    // A single click picks the customer and closes the dialog; no confirm button is needed.
    connect(m_grid, &QTableView::clicked, this,
            [this](const QModelIndex &index) { pickRow(index.row()); });

    auto *commands = new QHBoxLayout;
    const QList<QPair<QString, QString>> sorts = {
        {QStringLiteral("Ordina per Cognome"), QStringLiteral("cognome")},
        {QStringLiteral("Ordina per Nome"), QStringLiteral("nome")},
        {QStringLiteral("Ordina per Ragione Sociale"), QStringLiteral("rag_soc")},
        {QStringLiteral("Ordina per Località"), QStringLiteral("citta")}};
    for (const auto &s : sorts) {
        auto *b = new QPushButton(s.first);
        // Turned off so that Enter does not fire a sort button.
        b->setAutoDefault(false);
        const QString column = s.second;
        connect(b, &QPushButton::clicked, this, [this, column] { sortBy(column); });
        commands->addWidget(b);
    }
    commands->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Selezionare il Cliente con  Click")));
    layout->addWidget(m_grid, 1);
    layout->addLayout(commands);
    resize(900, 500);

    // The first filling uses PickerOrder::Table, which none of the sort buttons offers.
    fill(model, m_ctx.db(), data::people::PickerOrder::Table);
}

std::optional<PickedCustomer> CliLista::choose(ui::AppContext &ctx, QWidget *parent)
{
    // The dialog lives on the stack. It is only Accepted through pickRow(), so m_picked is set
    // whenever the result is Accepted.
    CliLista picker(ctx, parent);
    if (picker.exec() != QDialog::Accepted)
        return std::nullopt;
    return picker.picked();
}

void CliLista::sortBy(const QString &column)
{
    const auto order = orderFor(column);
    if (!order)
        return;
    // The cast holds because the constructor gave the grid a QStandardItemModel.
    fill(static_cast<QStandardItemModel *>(m_grid->model()), m_ctx.db(), *order);
}

void CliLista::pickRow(int row)
{
    const QAbstractItemModel *model = m_grid->model();
    // A row out of range is ignored, and the dialog stays open.
    if (row < 0 || row >= model->rowCount())
        return;
    auto raw = [model, row](int column) { return model->index(row, column).data(kRawRole); };
    PickedCustomer c;
    c.CODICE = raw(Codice).toString();
    // Cuts to the lengths the document fields take: a 30-character surname keeps its first 23
    // characters.
    c.cli_nome = raw(Nome).toString().left(14);
    c.cli_cognome = raw(Cognome).toString().left(23);
    c.indir_cli = raw(Indirizzo).toString().left(25);
    c.cap = ifGiven(raw(Cap).toString());
    c.cf = ifGiven(raw(CFiscale).toString());
    c.citta = ifGiven(raw(Citta).toString());
    c.prov = ifGiven(raw(Prov).toString());
    c.piva = ifGiven(raw(PIva).toString());
    c.ragsoc = ifGiven(raw(RagSoc).toString());
    c.sc1 = raw(Sc1).toBool();
    c.sc2 = raw(Sc2).toBool();
    c.sc3 = raw(Sc3).toBool();
    m_picked = c;
    // The chosen code is also written to the shared context values before the dialog closes.
    m_ctx.values.CODICE_CLIENTE = c.CODICE;
    accept();
}

int quoteDiscount(ui::AppContext &ctx, const PickedCustomer &customer)
{
    const auto rates = data::parameters::quoteDiscounts(ctx.db());
    // When the parameters have no discount rates, the result is 0.
    if (!rates)
        return 0;
    int rate = 0;
    // With sc1 and sc3 true and rates {5, 10, 15}, the loop sets 5 and then 15, so it returns 15.
    const bool flags[] = {customer.sc1, customer.sc2, customer.sc3};
    for (int i = 0; i < 3; ++i)
        if (flags[i])
            rate = (*rates)[size_t(i)];
    return rate;
}

QString quoteDiscountQuestion(const QString &surname, const QString &firstName, int rate)
{
    // For Rossi Mario at 10 this reads "Il Cliente Rossi Mario è impostato per uno sconto 10% ad
    // ogni voce…".
    return QStringLiteral("Il Cliente ") + surname + QLatin1Char(' ') + firstName +
           QStringLiteral(" è impostato per uno sconto ") + QString::number(rate) +
           QStringLiteral("% ad ogni voce di preventivo, si vuole mantenere questa opzione?");
}

} // namespace corvane::masterdata
