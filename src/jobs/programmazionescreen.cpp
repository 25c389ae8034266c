/*
 * Turns a chosen quote, a chosen maintenance visit or both into jobs of a chosen collaborator. On
 * each activation it asks whether to show only today's visits; if no collaborators exist it sends
 * the user to the COLLABORATORI screen, otherwise it refills the jobs grid, quotes, collaborators
 * and visits. Each list widget lines up by index with a row list, and its choice is kept in an
 * optional: the collaborator stays chosen, while the quote and visit are cleared after every
 * "Aggiungi". add builds one NewJob per chosen source, appends them, then refreshes the grid and
 * the month view.
 */
#include "programmazionescreen.h"

#include "core/formats.h"
#include "monthjobsview.h"
#include "ui/grids.h"

#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace corvane::jobs {

namespace cj = core::jobs;

namespace {

QListWidget *makeList(const QString &name, const QFont &font)
{
    auto *list = new QListWidget;
    list->setObjectName(name);
    list->setFont(font);
    // One line of fixed-pitch text each: no item needs measuring, however many there are.
    list->setUniformItemSizes(true);
    return list;
}

// Selectable by mouse so that a value can be copied out of the detail panel.
QLabel *makeValue(const QString &name)
{
    auto *value = new QLabel;
    value->setObjectName(name);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return value;
}

// A missing (invalid) date is shown as empty text.
QString shownDate(const QDate &date)
{
    return date.isValid() ? core::dateToDisplay(date) : QString();
}

} // namespace

ProgrammazioneScreen::ProgrammazioneScreen(ui::AppContext &ctx, QWidget *parent)
    : Screen(ctx, QStringLiteral("programmazione"), parent)
{
    setWindowTitle(QStringLiteral("Programmazione"));
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSize(8);

    auto *layout = new QVBoxLayout(panel());
    layout->addWidget(makeTitle(QStringLiteral("Programm. giornaliera")));

    // Who, and from what: collaborators, quotes and the chosen quote's detail.
    auto *top = new QHBoxLayout;
    auto *people = new QVBoxLayout;
    people->addWidget(new QLabel(QStringLiteral("Elenco Collaboratori")));
    m_collaborators = makeList(QStringLiteral("collaboratori"), fixed);
    people->addWidget(m_collaborators);
    top->addLayout(people, 3);
    auto *quotes = new QVBoxLayout;
    quotes->addWidget(new QLabel(QStringLiteral("Elenco preventivi")));
    m_quotes = makeList(QStringLiteral("preventivi"), fixed);
    quotes->addWidget(m_quotes);
    top->addLayout(quotes, 3);
    m_detail = new QGroupBox(QStringLiteral("Dettaglio Preventivo"));
    m_detail->setObjectName(QStringLiteral("dettaglioPreventivo"));
    auto *detail = new QFormLayout(m_detail);
    m_customer = makeValue(QStringLiteral("cliente"));
    m_address = makeValue(QStringLiteral("indirizzo"));
    m_issued = makeValue(QStringLiteral("dataDocumento"));
    m_delivery = makeValue(QStringLiteral("dataConsegna"));
    m_total = makeValue(QStringLiteral("totEuro"));
    detail->addRow(QStringLiteral("Cliente"), m_customer);
    detail->addRow(QStringLiteral("Indirizzo"), m_address);
    detail->addRow(QStringLiteral("Data Documento"), m_issued);
    detail->addRow(QStringLiteral("Data Consegna"), m_delivery);
    detail->addRow(QStringLiteral("Tot.EURO"), m_total);
    m_detail->setMinimumWidth(260);
    // Hidden until chooseQuote reads a quote successfully.
    m_detail->hide();
    top->addWidget(m_detail, 2);
    layout->addLayout(top, 2);

    // The jobs already given, and the chosen collaborator's month.
    auto *middle = new QHBoxLayout;
    auto *jobs = new QVBoxLayout;
    jobs->addWidget(new QLabel(QStringLiteral("Scheda Collaboratore")));
    m_jobs = ui::makeReadOnlyGrid(QStringLiteral("schedaCollaboratore"));
    m_jobs->setMinimumWidth(320);
    jobs->addWidget(m_jobs);
    middle->addLayout(jobs, 1);
    m_month = new MonthJobsView;
    m_month->setObjectName(QStringLiteral("meseCollaboratore"));
    middle->addWidget(m_month);
    layout->addLayout(middle, 4);

    // The maintenance visits.
    m_todayLine = new QLabel;
    m_todayLine->setObjectName(QStringLiteral("manutenzioniOdierne"));
    m_todayLine->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    m_todayLine->setText(QStringLiteral("Manutenzioni periodiche preventivate in data - ") +
                         core::dateToDisplay(context().clock().today()) + QStringLiteral(" -"));
    // themeSkips reports every widget in m_ownColours, so the theme leaves the blue and red styles
    // of these labels alone.
    m_ownColours << m_todayLine;
    layout->addWidget(m_todayLine);
    m_visits = makeList(QStringLiteral("manutenzioni"), fixed);
    // A whole entry in view, cost included.
    m_visits->setMinimumWidth(
        QFontMetrics(fixed).horizontalAdvance(QString(120, QLatin1Char('0'))) + 24);
    layout->addWidget(m_visits, 2);

    auto *bottom = new QHBoxLayout;
    m_booking = new QLabel;
    m_booking->setObjectName(QStringLiteral("prenotazione"));
    m_booking->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    m_ownColours << m_booking;
    bottom->addWidget(m_booking);
    bottom->addStretch();
    m_add = makeCommand(QStringLiteral("aggiungi"), QStringLiteral("Aggiungi"));
    bottom->addWidget(m_add);
    layout->addLayout(bottom);

    connect(m_collaborators, &QListWidget::currentRowChanged, this,
            [this] { chooseCollaborator(); });
    // By selection: a quote or visit chosen again after an "Aggiungi" cleared it counts
    // as a new choice.
    connect(m_quotes, &QListWidget::itemSelectionChanged, this, [this] { chooseQuote(); });
    connect(m_visits, &QListWidget::itemSelectionChanged, this, [this] { chooseVisit(); });
    connect(m_add, &QPushButton::clicked, this, &ProgrammazioneScreen::add);
}

bool ProgrammazioneScreen::themeSkips(QWidget *w) const
{
    return m_ownColours.contains(w);
}

void ProgrammazioneScreen::onActivated()
{
    // The answer is asked before the collaborator check; yes limits the visits to today and shows
    // the today line.
    const bool todayOnly =
        context().dialogs().question(QStringLiteral("S= Visualizza Odierno, N= Visualizza Tutto"));
    // With no collaborators nothing is filled and the user is sent to the COLLABORATORI screen.
    if (data::jobs::collaborators(context().db()).isEmpty()) {
        context().dialogs().message(
            QStringLiteral("Per proseguire è necessario caricare i Collaboratori"),
            ui::Icon::Warning);
        // Once this screen has finished coming up: opening another screen in the middle
        // of its own activation would leave it unplaced.
        QTimer::singleShot(0, this,
                           [this] { Q_EMIT openScreenRequested(QStringLiteral("COLLABORATORI")); });
        return;
    }
    // Everything is read again on each activation, so changes made on other screens show up here.
    showJobs();
    fillQuotes();
    fillCollaborators();
    fillVisits(todayOnly);
}

void ProgrammazioneScreen::showJobs()
{
    // The grid lists the jobs of every collaborator; the month view is filled only when a
    // collaborator is chosen.
    ui::fillGrid(m_jobs, data::jobs::scheduledJobsColumns(),
                 data::jobs::allJobs(context().db(), data::jobs::scheduledJobsColumns()),
                 context());
    if (m_collaborator)
        m_month->setJobs(data::jobs::jobsOf(context().db(), m_collaborator->code));
}

void ProgrammazioneScreen::fillQuotes()
{
    // Blocked so that clearing and refilling do not call chooseQuote.
    const QSignalBlocker quiet(m_quotes);
    m_quotes->clear();
    // m_quoteRows lines up with the list by index, which chooseQuote relies on.
    m_quoteRows = data::jobs::quoteEntries(context().db());
    QStringList entries;
    entries.reserve(m_quoteRows.size());
    for (const data::jobs::QuoteEntry &q : m_quoteRows)
        entries << cj::quoteEntry(q.code, q.surname, q.name, q.address);
    // In one insertion: thousands of quotes are one change of the list, not thousands.
    m_quotes->addItems(entries);
}

void ProgrammazioneScreen::fillCollaborators()
{
    // Read afresh: the collaborators are kept on their own screen. The one chosen stays
    // chosen.
    const QSignalBlocker quiet(m_collaborators);
    m_collaborators->clear();
    m_collaboratorRows = data::jobs::collaborators(context().db());
    for (const data::jobs::Collaborator &c : m_collaboratorRows) {
        m_collaborators->addItem(cj::collaboratorEntry(c.code, c.surname, c.name, c.address, 15));
        // Codes are compared trimmed. The match is selected while signals are blocked, so
        // chooseCollaborator does not run and the month view keeps its month, and m_collaborator
        // takes the record just read.
        if (m_collaborator && c.code.trimmed() == m_collaborator->code.trimmed()) {
            m_collaborators->setCurrentRow(m_collaborators->count() - 1);
            m_collaborator = c;
        }
    }
}

void ProgrammazioneScreen::fillVisits(bool todayOnly)
{
    const QDate today = context().clock().today();
    m_todayLine->setText(QStringLiteral("Manutenzioni periodiche preventivate in data - ") +
                         core::dateToDisplay(today) + QStringLiteral(" -"));
    // The today line shows only when the visits are limited to today.
    m_todayLine->setVisible(todayOnly);
    const QSignalBlocker quiet(m_visits);
    m_visits->clear();
    m_visitRows = data::jobs::plannedVisits(context().db(), today, todayOnly);
    QStringList entries;
    entries.reserve(m_visitRows.size());
    for (const cj::Visit &v : m_visitRows)
        entries << cj::visitEntry(v);
    m_visits->addItems(entries);
    // The list is new: an earlier choice no longer points into it.
    m_visit.reset();
}

void ProgrammazioneScreen::chooseCollaborator()
{
    const int row = m_collaborators->currentRow();
    // currentRow is -1 when the list is empty or has no current item.
    if (row < 0 || row >= m_collaboratorRows.size())
        return;
    m_collaborator = m_collaboratorRows[row];
    const QDate today = context().clock().today();
    // Each choice brings the month view back to today's month before loading that collaborator's
    // jobs.
    m_month->showMonth(today.year(), today.month());
    m_month->setJobs(data::jobs::jobsOf(context().db(), m_collaborator->code));
}

void ProgrammazioneScreen::chooseQuote()
{
    QListWidgetItem *item = m_quotes->currentItem();
    const int row = m_quotes->currentRow();
    // No current item, a deselected item or a row outside m_quoteRows means that no quote is
    // chosen; this also covers selection cleared without a blocker.
    if (!item || !item->isSelected() || row < 0 || row >= m_quoteRows.size()) {
        m_quote.reset();
        return;
    }
    // Read again by its code: a quote that can no longer be read is not chosen, so
    // no job mixes it with the values of an earlier choice.
    const auto quote = data::jobs::quote(context().db(), m_quoteRows[row].code);
    if (!quote) {
        m_quote.reset();
        m_detail->hide();
        // Blocked so that clearing the selection does not call chooseQuote again.
        const QSignalBlocker quiet(m_quotes);
        m_quotes->clearSelection();
        context().dialogs().message(QStringLiteral("Preventivo non trovato in archivio."),
                                    ui::Icon::Warning);
        return;
    }
    m_quote = quote;
    // Shown as name then surname.
    m_customer->setText(quote->name.trimmed() + QLatin1Char(' ') + quote->surname.trimmed());
    m_address->setText(quote->address.trimmed());
    m_total->setText(quote->total.trimmed());
    m_delivery->setText(shownDate(quote->delivery));
    m_issued->setText(shownDate(quote->issued));
    m_detail->show();
}

void ProgrammazioneScreen::chooseVisit()
{
    const int row = m_visits->currentRow();
    // The row is checked first, so currentItem() is only dereferenced for a row that exists in the
    // list.
    if (row < 0 || row >= m_visitRows.size() || !m_visits->currentItem()->isSelected()) {
        m_visit.reset();
        return;
    }
    m_visit = m_visitRows[row];
    m_booking->setText(QStringLiteral("Data prenotazione ") + shownDate(m_visit->date));
}

void ProgrammazioneScreen::add()
{
    // Without a collaborator, any quote or visit already chosen is dropped as well.
    if (!m_collaborator) {
        context().dialogs().message(QStringLiteral("Selezionare un Collaboratore!"),
                                    ui::Icon::Warning);
        clearChoices();
        return;
    }
    if (!m_quote && !m_visit) {
        context().dialogs().message(QStringLiteral("Selezionare un preventivo o una manutenzione!"),
                                    ui::Icon::Warning);
        return;
    }
    QList<data::jobs::NewJob> jobs;
    // When both are chosen, two jobs go to a single appendJobs call, with the quote's job first.
    if (m_quote)
        jobs << data::jobs::quoteJob(*m_collaborator, *m_quote);
    if (m_visit)
        jobs << data::jobs::visitJob(*m_collaborator, *m_visit);
    QString error;
    // On failure the error is reported; either way the choices are cleared and the grid is
    // refreshed.
    if (!data::jobs::appendJobs(context().db(), jobs, nullptr, &error))
        context().dialogs().message(QStringLiteral("Impossibile registrare i dati: ") + error,
                                    ui::Icon::Error);
    clearChoices();
    showJobs();
}

void ProgrammazioneScreen::clearChoices()
{
    // A quote or a visit is chosen again for every job; the collaborator stays.
    m_quote.reset();
    m_visit.reset();
    // Blocked so that clearing the selections does not call chooseQuote or chooseVisit; the
    // optionals have already been reset above.
    const QSignalBlocker quietQuotes(m_quotes);
    const QSignalBlocker quietVisits(m_visits);
    m_quotes->clearSelection();
    m_visits->clearSelection();
}

} // namespace corvane::jobs
