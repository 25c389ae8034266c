/*
 * Customer master-data screen built on PersonScreen, adding extra controls to its extras layout.
 * The extras are discount-class boxes where at most one can be ticked, four maintenance rows with
 * a date picker each, a periodic maintenance entry, a list of labour operations and the
 * electronic-invoice fields. Checkboxes and the operation list are bound or enabled separately
 * through setExtrasEditable. Focusing or clicking a job description makes that row the target for
 * an operation picked from the list. When a quote, invoice or delivery-note screen opens this one,
 * it starts a new row straight away. After save or cancel, the customer code goes back in
 * CODICE_CLIENTE and the document screen is reopened.
 */
#include "clientiscreen.h"

#include "core/formats.h"
#include "data/parameters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace corvane::masterdata {

namespace {

// Number of maintenance rows; each row's fields are named with suffixes 1 to 4.
constexpr int kJobs = 4;
const QString kOperationsCaption = QStringLiteral("Elenco Operazioni");

} // namespace

QString operationEntry(const QString &operation, const QString &cost)
{
    // The operation is padded to 50 characters and the cost to 14, so the cost always occupies the
    // entry's last 14 characters when it fits. For example, a five-character cost is followed by
    // nine spaces. operationChosen depends on this layout.
    return operation.leftJustified(50, QLatin1Char(' ')) + QLatin1Char(' ') + cost.leftJustified(14, QLatin1Char(' '));
}

ClientiScreen::ClientiScreen(ui::AppContext &ctx, QWidget *parent)
    : PersonScreen(ctx,
                   {QStringLiteral("Clienti"), QStringLiteral("CLIENTI"), QStringLiteral("Anagrafica Clienti"), 25,
                    40, QStringLiteral("C"), QStringLiteral("**** Elenco Clienti ****")},
                   parent)
{
    // All widths below are multiples of the width of 'N' in the screen's font.
    const int charWidth = fontMetrics().horizontalAdvance(QLatin1Char('N'));

    // Quote discount class: at most one box ticked.
    auto *discounts = new QHBoxLayout;
    discounts->setSpacing(6);
    discounts->addWidget(new QLabel(QStringLiteral("Sconto % sui preventivi")));
    discounts->addSpacing(8);
    // The order here fixes the indexes used by showDiscountRates: 0 to 2 for SC1 to SC3, and 3 for
    // NESSUNO.
    for (const char *column : {"SC1", "SC2", "SC3", "NESSUNO"}) {
        auto *box = new QCheckBox;
        box->setObjectName(QString::fromLatin1(column));
        bindWidget(box, box->objectName());
        // Stays disabled until setExtrasEditable(true).
        box->setEnabled(false);
        auto *rate = new QLabel(QStringLiteral("0%"));
        rate->setObjectName(QStringLiteral("perc_") + box->objectName());
        rate->setMinimumWidth(3 * charWidth);
        discounts->addWidget(box);
        discounts->addWidget(rate);
        discounts->addSpacing(8);
        m_discounts << box;
        m_rates << rate;
        connect(box, &QCheckBox::toggled, this, [this, box](bool on) {
            // Unticking does nothing, so leaving no box ticked is allowed.
            if (!on)
                return;
            for (QCheckBox *other : m_discounts)
                if (other != box)
                    other->setChecked(false);
        });
    }
    discounts->addStretch();

    // Planned maintenance: description, cost and date, with a date picker beside.
    auto *calendar = new QGridLayout;
    calendar->setHorizontalSpacing(6);
    calendar->setVerticalSpacing(3);
    calendar->addWidget(new QLabel(QStringLiteral("Calendario manutenzioni")), 0, 0, 1, 6);
    for (int i = 0; i < kJobs; ++i) {
        const QString n = QString::number(i + 1);
        QLineEdit *job = makeField(QStringLiteral("MANUT_") + n, {}, 50);
        QLineEdit *cost = makeField(QStringLiteral("COSTO") + n, {}, 14);
        // Set by the picker beside it: typed text could be a date the field cannot keep.
        QLineEdit *date = makeField(QStringLiteral("DATA_") + n, QStringLiteral("Locked"), 10);
        job->setFixedWidth(32 * charWidth);
        cost->setFixedWidth(10 * charWidth);
        date->setFixedWidth(9 * charWidth);
        // Each picker starts at today's date from the application clock.
        auto *picker = new QDateEdit(context().clock().today());
        picker->setObjectName(QStringLiteral("DTPicker") + n);
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        picker->setReadOnly(true);
        calendar->addWidget(new QLabel(QStringLiteral("Descr.")), i + 1, 0);
        calendar->addWidget(job, i + 1, 1);
        calendar->addWidget(new QLabel(QStringLiteral("Costo")), i + 1, 2);
        calendar->addWidget(cost, i + 1, 3);
        calendar->addWidget(date, i + 1, 4);
        calendar->addWidget(picker, i + 1, 5);
        job->installEventFilter(this);
        picker->installEventFilter(this);
        // Captures the row index so pickerChanged knows which date field to fill.
        connect(picker, &QDateEdit::dateChanged, this, [this, i] { pickerChanged(i); });
        m_jobs << job;
        m_costs << cost;
        m_dates << date;
        m_pickers << picker;
        lockWithFields(picker);
    }
    calendar->setColumnStretch(6, 1);

    QLineEdit *periodic = makeField(QStringLiteral("MANUT_PERIODICA"), {}, 50);
    periodic->setFixedWidth(32 * charWidth);
    QLineEdit *day = makeField(QStringLiteral("GIORNO"), QStringLiteral("Integer"), 2);
    day->setFixedWidth(3 * charWidth);
    watchMonthDay(day);
    QLineEdit *periodicCost = makeField(QStringLiteral("COSTO_PERIODICO"), QStringLiteral("Currency"), 14);
    periodicCost->setFixedWidth(10 * charWidth);
    auto *periodicRow = new QHBoxLayout;
    periodicRow->setSpacing(6);
    periodicRow->addWidget(new QLabel(QStringLiteral("Calendario di manut. periodica")));
    periodicRow->addWidget(periodic);
    periodicRow->addStretch();
    auto *dayRow = new QHBoxLayout;
    dayRow->setSpacing(6);
    dayRow->addWidget(new QLabel(QStringLiteral("Cadenza mensile, giorno")));
    dayRow->addWidget(day);
    dayRow->addSpacing(12);
    dayRow->addWidget(new QLabel(QStringLiteral("Costo")));
    dayRow->addWidget(periodicCost);
    dayRow->addStretch();

    m_operations = new QComboBox;
    m_operations->setObjectName(QStringLiteral("Elenco"));
    // With index -1 the combo shows this caption in place of an item.
    m_operations->setPlaceholderText(kOperationsCaption);
    m_operations->setMinimumWidth(44 * charWidth);
    m_operations->setEnabled(false);
    m_operations->installEventFilter(this);
    m_hint = new QLabel(QStringLiteral("Selezionare il campo destinazione e poi aggiugere da Elenco Operazioni"));
    m_hint->setObjectName(QStringLiteral("lampeggia"));
    auto *operationsRow = new QVBoxLayout;
    operationsRow->setSpacing(2);
    operationsRow->addWidget(m_operations, 0, Qt::AlignLeft);
    operationsRow->addWidget(m_hint);
    connect(m_operations, &QComboBox::activated, this, &ClientiScreen::operationChosen);

    // Watched so that leaving the code field copies it into CODICE_CLIENTE.
    field(QStringLiteral("CODICE"))->installEventFilter(this);

    extrasLayout()->addLayout(discounts);
    extrasLayout()->addLayout(calendar);
    extrasLayout()->addLayout(periodicRow);
    extrasLayout()->addLayout(dayRow);
    extrasLayout()->addLayout(operationsRow);

    // What the electronic invoice needs: how it reaches the customer, the country and
    // foreign VAT identifier, and split payment for public bodies.
    auto *einvoice = new QHBoxLayout;
    einvoice->setSpacing(6);
    QLineEdit *recipient = makeField(QStringLiteral("CODICE_DEST"), QStringLiteral("CodFisc"), 7);
    recipient->setFixedWidth(8 * charWidth);
    QLineEdit *pec = makeField(QStringLiteral("PEC"), QStringLiteral("Http"), 256);
    pec->setFixedWidth(26 * charWidth);
    QLineEdit *country = makeField(QStringLiteral("NAZIONE"), QStringLiteral("UCase"), 2);
    country->setFixedWidth(4 * charWidth);
    QLineEdit *foreignId = makeField(QStringLiteral("ID_ESTERO"), QStringLiteral("CodFisc"), 28);
    foreignId->setFixedWidth(16 * charWidth);
    auto *split = new QCheckBox(QStringLiteral("Scissione pagamenti"));
    split->setObjectName(QStringLiteral("SCISSIONE"));
    bindWidget(split, split->objectName());
    split->setEnabled(false);
    m_splitPayment = split;
    einvoice->addWidget(new QLabel(QStringLiteral("Cod. destinatario SdI")));
    einvoice->addWidget(recipient);
    einvoice->addWidget(new QLabel(QStringLiteral("PEC")));
    einvoice->addWidget(pec);
    einvoice->addWidget(new QLabel(QStringLiteral("Nazione")));
    einvoice->addWidget(country);
    einvoice->addStretch();
    auto *abroad = new QHBoxLayout;
    abroad->setSpacing(6);
    abroad->addWidget(new QLabel(QStringLiteral("Id. fiscale estero")));
    abroad->addWidget(foreignId);
    abroad->addSpacing(12);
    abroad->addWidget(split);
    abroad->addStretch();
    extrasLayout()->addLayout(einvoice);
    extrasLayout()->addLayout(abroad);
}

bool ClientiScreen::forDocument()
{
    const auto &v = context().values;
    return v.NUOVO_CLIENTE_DA_PREVENTIVO || v.NUOVO_CLIENTE_DA_FATTURA || v.NUOVO_CLIENTE_DA_DDT;
}

void ClientiScreen::onActivated()
{
    PersonScreen::onActivated();
    // Both lists are reloaded at each activation, so changes made to the parameters in the
    // meantime show up.
    fillOperations();
    showDiscountRates();
    // Opened by a document screen to add a customer: straight into a new row.
    if (forDocument() && state() == State::Browse)
        onNew();
}

void ClientiScreen::fillOperations()
{
    m_operations->clear();
    for (const data::parameters::Operation &op : data::parameters::labourOperations(context().db())) {
        // Operations without a cost get an empty cost column.
        const QString cost = op.hasCost ? core::formatMoney(core::Decimal::fromStored(op.cost)) : QString();
        m_operations->addItem(operationEntry(op.operation, cost));
    }
    m_operations->setCurrentIndex(-1);
}

void ClientiScreen::showDiscountRates()
{
    const auto rates = data::parameters::quoteDiscounts(context().db());
    for (int i = 0; i < 3; ++i)
        m_rates[i]->setText(QString::number(rates ? (*rates)[size_t(i)] : 0) + QLatin1Char('%'));
    m_rates[3]->setText(QStringLiteral("0%"));
}

void ClientiScreen::setExtrasEditable(bool on)
{
    for (QCheckBox *b : m_discounts)
        b->setEnabled(on);
    m_splitPayment->setEnabled(on);
    m_operations->setEnabled(on);
    // Forgetting the target means a later edit needs a job field focused or clicked again before
    // an operation fills anything.
    if (!on)
        m_destination = -1;
}

void ClientiScreen::operationChosen(int index)
{
    if (index < 0)
        return;
    const QString entry = m_operations->itemText(index);
    if (m_destination >= 0) {
        // The description field takes what fits of the entry; the cost is its last 14 characters.
        m_jobs[m_destination]->setText(entry.left(m_jobs[m_destination]->maxLength()).trimmed());
        m_costs[m_destination]->setText(entry.right(14).trimmed());
    }
    // Restores the caption, so the list always reads "Elenco Operazioni" between choices.
    m_operations->setCurrentIndex(-1);
}

void ClientiScreen::pickerChanged(int index)
{
    // While browsing, nothing is copied, so the displayed row is left unchanged.
    if (state() == State::Browse)
        return;
    m_dates[index]->setText(core::dateToDisplay(m_pickers[index]->date()));
}

bool ClientiScreen::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusOut && watched == field(QStringLiteral("CODICE")))
        context().values.CODICE_CLIENTE = field(QStringLiteral("CODICE"))->text();
    if (type == QEvent::FocusIn || type == QEvent::MouseButtonPress) {
        // qobject_cast yields null for other widget types and the lists hold no nulls, so indexOf
        // gives -1 for any widget that is not a job field.
        const int job = int(m_jobs.indexOf(qobject_cast<QLineEdit *>(watched)));
        if (job >= 0)
            m_destination = job;
        const int picker = int(m_pickers.indexOf(qobject_cast<QDateEdit *>(watched)));
        if (picker >= 0 && type == QEvent::MouseButtonPress)
            pickerChanged(picker);
        if (watched == m_operations && type == QEvent::FocusIn)
            LAMPEGGIA(m_hint);
    }
    // Nothing is consumed here; every event still reaches PersonScreen.
    return PersonScreen::eventFilter(watched, event);
}

void ClientiScreen::afterSaveOrCancel(bool saved)
{
    if (!forDocument())
        return;
    auto &v = context().values;
    // The document takes back only a customer that was stored: a cancelled one leaves
    // no code behind.
    v.CODICE_CLIENTE = saved ? field(QStringLiteral("CODICE"))->text().trimmed() : QString();
    const QString back = v.NUOVO_CLIENTE_DA_PREVENTIVO ? QStringLiteral("PREVENTIVI")
                         : v.NUOVO_CLIENTE_DA_FATTURA  ? QStringLiteral("fatture")
                         : v.NUOVO_CLIENTE_DA_DDT      ? QStringLiteral("ddt")
                                                       : QString();
    // closeScreen may destroy this screen, so the signal is emitted through the guarded pointer
    // and only if the screen still exists.
    QPointer<ClientiScreen> self(this);
    closeScreen();
    if (self && !back.isEmpty())
        Q_EMIT self->openScreenRequested(back);
}

} // namespace corvane::masterdata
