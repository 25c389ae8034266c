/*
 * Shows the jobs of one collaborator at a time: a list of collaborators above, and up to MaxRows
 * rows of fixed-pitch text below. Each row has a coloured light and a Comp.Fatt command that
 * appears only for closed jobs. Choosing a collaborator fills the rows through showRows. Clicking
 * a row reads that job again and opens the state panel and the delete command, both of which act
 * on m_clicked. "Mostra tutto" replaces the rows with a read-only grid of every job, which can
 * then be printed. Widgets in m_ownColours are left out of the theme through themeSkips.
 */
#include "lavorazioniscreen.h"

#include "core/formats.h"
#include "core/jobs.h"
#include "printing/lists.h"
#include "ui/grids.h"
#include "ui/printjob.h"

#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>

namespace corvane::jobs {

namespace cj = core::jobs;

namespace {

// The background of a row at rest, and of the row last pressed.
const QColor kRowColour(219, 234, 217);
const QColor kPressedColour(128, 255, 128);
// Shown with one leading space above the rows, whose text starts at the same column.
const QString kHeader = QStringLiteral("N.ro     Data consegna           Cliente");
// Small enough for a whole row (about 150 characters) beside its light and command.
constexpr int kRowPointSize = 8;
// The width of the rows area is taken from this many characters of the fixed font.
constexpr int kRowCharacters = 152;

QColor colourOf(cj::State state)
{
    const cj::Rgb c = cj::stateColour(state);
    return QColor(c.red, c.green, c.blue);
}

// The rows are columns of text: the theme's proportional font would break them.
QString fixedPitch()
{
    return QStringLiteral("font-family: \"%1\"; font-size: %2pt;")
        .arg(QFontDatabase::systemFont(QFontDatabase::FixedFont).family())
        .arg(kRowPointSize);
}

QString background(const QColor &c)
{
    return QStringLiteral("background: %1; color: black; ").arg(c.name()) + fixedPitch();
}

void setLight(QLabel *light, cj::State state)
{
    // The property "stato" holds the state's letter alongside the colour.
    light->setProperty("stato", cj::stateLetter(state));
    light->setStyleSheet(
        QStringLiteral("background: %1; border: 1px solid #555; border-radius: 6px;")
            .arg(colourOf(state).name()));
}

QLabel *makeLight(cj::State state)
{
    auto *light = new QLabel;
    // A 12×12 label with a 6-pixel radius, which gives a round dot.
    light->setFixedSize(12, 12);
    setLight(light, state);
    return light;
}

} // namespace

// A job's row: fixed-pitch text that reacts to the mouse as the rows of a list do.
class JobRow : public QLabel
{
public:
    // pressed runs on a left press. clicked runs only when the left button is released inside the
    // row.
    JobRow(std::function<void()> pressed, std::function<void()> clicked)
        : m_pressed(std::move(pressed)), m_clicked(std::move(clicked))
    {
        setCursor(Qt::PointingHandCursor);
        // With no text interaction, the label does not select text when the mouse drags across it.
        setTextInteractionFlags(Qt::NoTextInteraction);
    }

protected:
    void mousePressEvent(QMouseEvent *e) override
    {
        if (e->button() == Qt::LeftButton)
            m_pressed();
        QLabel::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        QLabel::mouseReleaseEvent(e);
        // A press followed by a release outside the row paints the row as pressed but never opens
        // the state panel.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            m_clicked();
    }

private:
    std::function<void()> m_pressed;
    std::function<void()> m_clicked;
};

LavorazioniScreen::LavorazioniScreen(ui::AppContext &ctx, QWidget *parent)
    : Screen(ctx, QStringLiteral("lavorazioni"), parent)
{
    setWindowTitle(QStringLiteral("Lavorazioni"));
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSize(kRowPointSize);

    auto *layout = new QVBoxLayout(panel());
    layout->addWidget(makeTitle(QStringLiteral("Lavorazioni")));

    auto *top = new QHBoxLayout;
    auto *listBox = new QVBoxLayout;
    auto *listCaption = new QLabel(QStringLiteral("Elenco Collaboratori"));
    listCaption->setObjectName(QStringLiteral("elencoCollaboratori"));
    listBox->addWidget(listCaption);
    m_collaborators = new QListWidget;
    m_collaborators->setObjectName(QStringLiteral("collaboratori"));
    m_collaborators->setFont(fixed);
    m_collaborators->setMaximumHeight(110);
    listBox->addWidget(m_collaborators);
    top->addLayout(listBox, 1);

    // The state panel and the delete command act on the clicked row.
    auto *side = new QVBoxLayout;
    m_statePanel = new QGroupBox(QStringLiteral("Stato Lavorazione"));
    m_statePanel->setObjectName(QStringLiteral("statoLavorazione"));
    auto *states = new QVBoxLayout(m_statePanel);
    m_closed = new QRadioButton(QStringLiteral("Chiusa"));
    m_closed->setObjectName(QStringLiteral("chiusa"));
    m_toStart = new QRadioButton(QStringLiteral("Da iniziare"));
    m_toStart->setObjectName(QStringLiteral("daIniziare"));
    m_inProgress = new QRadioButton(QStringLiteral("In corso"));
    m_inProgress->setObjectName(QStringLiteral("inCorso"));
    for (QRadioButton *r : {m_closed, m_toStart, m_inProgress}) {
        states->addWidget(r);
        // The radio buttons keep the colours that showState gives them, whatever the theme does.
        m_ownColours << r;
    }
    m_statePanel->hide();
    side->addWidget(m_statePanel);
    // The caption is set when a row is clicked, since it names the job's number.
    m_delete = makeCommand(QStringLiteral("elimina"), QString());
    m_delete->hide();
    side->addWidget(m_delete);
    side->addStretch();
    top->addLayout(side);
    layout->addLayout(top);

    m_heading = new QLabel;
    m_heading->setObjectName(QStringLiteral("impegni"));
    QFont headingFont = m_heading->font();
    headingFont.setBold(true);
    m_heading->setFont(headingFont);
    layout->addWidget(m_heading);

    // The rows: fixed-pitch text so the columns line up; each with its light and its
    // hidden "Comp.Fatt".
    m_rowsArea = new QWidget;
    m_rowsArea->setObjectName(QStringLiteral("righe"));
    auto *rows = new QGridLayout(m_rowsArea);
    rows->setVerticalSpacing(1);
    rows->setContentsMargins(0, 0, 0, 0);
    m_header = new QLabel(QLatin1Char(' ') + kHeader);
    m_header->setObjectName(QStringLiteral("intestazione"));
    m_header->setFont(fixed);
    m_header->setStyleSheet(fixedPitch());
    m_ownColours << m_header;
    rows->addWidget(m_header, 0, 1);
    // Each row index i is captured by value in the closures, so every row's light, text and
    // Comp.Fatt call back with their own index. Object names count from 1.
    for (int i = 0; i < MaxRows; ++i) {
        auto *light = makeLight(cj::State::Unknown);
        light->setObjectName(QStringLiteral("luce%1").arg(i + 1));
        light->hide();
        auto *row = new JobRow([this, i] { pressRow(i); }, [this, i] { clickRow(i); });
        row->setObjectName(QStringLiteral("riga%1").arg(i + 1));
        row->setFont(fixed);
        // The row's width is the area's, not its text's: a long note never pushes the
        // screen wider.
        row->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        row->hide();
        QPushButton *toInvoice =
            makeCommand(QStringLiteral("compFatt%1").arg(i + 1), QStringLiteral("Comp.Fatt"));
        toInvoice->hide();
        connect(toInvoice, &QPushButton::clicked, this, [this, i] { invoice(i); });
        rows->addWidget(light, i + 1, 0);
        rows->addWidget(row, i + 1, 1);
        rows->addWidget(toInvoice, i + 1, 2);
        m_lights << light;
        m_rows << row;
        m_invoice << toInvoice;
        m_ownColours << light << row;
    }
    rows->setColumnStretch(1, 1);
    // The width of 152 zeros in the fixed font, plus one Comp.Fatt button, plus 40 pixels of room.
    m_rowsArea->setMinimumWidth(
        QFontMetrics(fixed).horizontalAdvance(QString(kRowCharacters, QLatin1Char('0'))) +
        m_invoice.first()->sizeHint().width() + 40);
    layout->addWidget(m_rowsArea);

    m_all = ui::makeReadOnlyGrid(QStringLiteral("tutti"));
    m_all->hide();
    // In the rows' place, as tall as they are, so the screen keeps its shape.
    m_all->setMinimumHeight((MaxRows + 1) * (QFontMetrics(fixed).height() + 2));
    layout->addWidget(m_all, 1);

    auto *bottom = new QHBoxLayout;
    for (const auto &[text, state] :
         {std::pair{QStringLiteral("= Chiusa"), cj::State::Closed},
          std::pair{QStringLiteral("= Da iniziare"), cj::State::ToStart},
          std::pair{QStringLiteral("= In corso"), cj::State::InProgress}}) {
        QLabel *light = makeLight(state);
        m_ownColours << light;
        bottom->addWidget(light);
        bottom->addWidget(new QLabel(text));
        bottom->addSpacing(12);
    }
    bottom->addStretch();
    m_showAll = makeCommand(QStringLiteral("mostra"), QStringLiteral("Mostra tutto"));
    m_print = makeCommand(QStringLiteral("stampa"), QStringLiteral("Stampa"));
    m_hide = makeCommand(QStringLiteral("nascondi"), QStringLiteral("Nascondi"));
    m_print->hide();
    m_hide->hide();
    bottom->addWidget(m_showAll);
    bottom->addWidget(m_print);
    bottom->addWidget(m_hide);
    layout->addLayout(bottom);
    layout->addStretch();

    connect(m_collaborators, &QListWidget::currentRowChanged, this,
            [this] { chooseCollaborator(); });
    connect(m_closed, &QRadioButton::clicked, this, [this] { chooseState(QStringLiteral("C")); });
    connect(m_toStart, &QRadioButton::clicked, this, [this] { chooseState(QStringLiteral("S")); });
    connect(m_inProgress, &QRadioButton::clicked, this,
            [this] { chooseState(QStringLiteral("I")); });
    connect(m_delete, &QPushButton::clicked, this, &LavorazioniScreen::deleteJob);
    connect(m_showAll, &QPushButton::clicked, this, [this] { showAll(true); });
    connect(m_hide, &QPushButton::clicked, this, [this] { showAll(false); });
    connect(m_print, &QPushButton::clicked, this, &LavorazioniScreen::print);
}

// Reports to the theme which widgets keep the colours this screen sets on them.
bool LavorazioniScreen::themeSkips(QWidget *w) const
{
    return m_ownColours.contains(w);
}

void LavorazioniScreen::onActivated()
{
    // The list is refilled every time the screen becomes active.
    fillCollaborators();
}

void LavorazioniScreen::fillCollaborators()
{
    // Collaborators are kept on their own screen: the list is read afresh, and the
    // one chosen stays chosen without its rows being drawn again.
    const QSignalBlocker quiet(m_collaborators);
    m_collaborators->clear();
    for (const data::jobs::Collaborator &c : data::jobs::collaborators(context().db())) {
        auto *item =
            new QListWidgetItem(cj::collaboratorEntry(c.code, c.surname, c.name, c.address));
        // The trimmed code is kept for matching and loading jobs. The second role holds the
        // heading shown when the collaborator is chosen.
        item->setData(Qt::UserRole, c.code.trimmed());
        item->setData(Qt::UserRole + 1, QStringLiteral("Impegni di ") + c.surname.trimmed() +
                                            QLatin1Char(' ') + c.name.trimmed());
        m_collaborators->addItem(item);
        // Selects again the collaborator already chosen, matched by trimmed code.
        if (!m_collaborator.isEmpty() && c.code.trimmed() == m_collaborator)
            m_collaborators->setCurrentItem(item);
    }
}

void LavorazioniScreen::chooseCollaborator()
{
    QListWidgetItem *item = m_collaborators->currentItem();
    // No item is current when the list is empty.
    if (!item)
        return;
    m_collaborator = item->data(Qt::UserRole).toString();
    m_heading->setText(item->data(Qt::UserRole + 1).toString());
    m_statePanel->hide();
    m_delete->hide();
    showRows();
}

void LavorazioniScreen::showRows()
{
    // Any clicked or pressed row is forgotten, because the rows are about to be redrawn.
    m_clicked = -1;
    m_released = -1;
    // One more than the rows, only to know whether some are left out.
    m_jobs = data::jobs::jobsOf(context().db(), m_collaborator, MaxRows + 1);
    const bool tooMany = m_jobs.size() > MaxRows;
    if (tooMany)
        m_jobs.resize(MaxRows);
    for (int i = 0; i < MaxRows; ++i) {
        const bool shown = i < m_jobs.size();
        m_rows[i]->setVisible(shown);
        m_lights[i]->setVisible(shown);
        // Every Comp.Fatt button is hidden first and then shown only for closed jobs, and every
        // row is painted as at rest.
        m_invoice[i]->hide();
        paintRow(i, false);
        if (!shown) {
            m_rows[i]->clear();
            continue;
        }
        const data::jobs::Job &j = m_jobs[i];
        m_rows[i]->setText(cj::rowText(
            {j.number, j.delivery, j.customer, j.note, j.quote, j.customerCode, j.amount}));
        const cj::State state = cj::stateFromLetter(j.state);
        setLight(m_lights[i], state);
        m_invoice[i]->setVisible(state == cj::State::Closed);
    }
    if (tooMany)
        context().dialogs().message(
            QStringLiteral(
                "Il numero max di righe è stato raggiunto, eliminare eventuali voci obsolete"),
            ui::Icon::Information);
}

// Rows out of range are ignored, so -1 left in m_released is harmless.
void LavorazioniScreen::paintRow(int row, bool pressed)
{
    if (row < 0 || row >= MaxRows)
        return;
    m_rows[row]->setStyleSheet(background(pressed ? kPressedColour : kRowColour));
    // The property "premuta" records the pressed look alongside the colour.
    m_rows[row]->setProperty("premuta", pressed);
}

// The row pressed before is repainted at rest, unless it is the same row. The new row takes the
// pressed colour and is remembered in m_released.
void LavorazioniScreen::pressRow(int row)
{
    if (m_released != row)
        paintRow(m_released, false);
    paintRow(row, true);
    m_released = row;
}

void LavorazioniScreen::clickRow(int row)
{
    // A click on a row that shows no job is ignored.
    if (row >= m_jobs.size())
        return;
    // The job is read again: another screen may have changed or removed it.
    const auto stored = data::jobs::job(context().db(), m_jobs[row].rowid);
    // If the job is gone, the whole list is read again.
    if (!stored) {
        showRows();
        return;
    }
    m_jobs[row] = *stored;
    m_clicked = row;
    m_statePanel->show();
    // For example, job number " 12" gives the caption "Elimino il rigo 12  ?".
    m_delete->setText(QStringLiteral("Elimino il rigo ") + stored->number.trimmed() +
                      QStringLiteral("  ?"));
    m_delete->show();
    for (QRadioButton *r : {m_closed, m_toStart, m_inProgress}) {
        // Cleared: no choice stands until the user makes one.
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
    // The current state is shown by colouring its label, not by checking its radio button.
    showState(row, stored->state);
}

void LavorazioniScreen::showState(int row, const QString &letter)
{
    // Updates the row's light and its Comp.Fatt, then colours the panel label of that state.
    const cj::State state = cj::stateFromLetter(letter);
    setLight(m_lights[row], state);
    m_invoice[row]->setVisible(state == cj::State::Closed);
    const std::pair<QRadioButton *, cj::State> choices[] = {{m_closed, cj::State::Closed},
                                                            {m_toStart, cj::State::ToStart},
                                                            {m_inProgress, cj::State::InProgress}};
    for (const auto &[button, its] : choices) {
        // Yellow would not read on the panel: the chosen label shows it as a marker.
        button->setStyleSheet(
            its == state
                ? QStringLiteral("color: %1; font-weight: bold;").arg(colourOf(state).name())
                : QStringLiteral("color: black;"));
        button->setProperty("evidenziata", its == state);
    }
}

void LavorazioniScreen::chooseState(const QString &letter)
{
    // Does nothing unless a clicked row is still on show.
    if (m_clicked < 0 || m_clicked >= m_jobs.size())
        return;
    const int row = m_clicked;
    QString error;
    if (!data::jobs::setState(context().db(), m_jobs[row].rowid, letter, &error)) {
        reportFailure(error);
        // What is stored is what the row shows.
        if (const auto stored = data::jobs::job(context().db(), m_jobs[row].rowid)) {
            m_jobs[row] = *stored;
            showState(row, stored->state);
        }
        return;
    }
    // On success, the local copy takes the new letter without reading the job again.
    m_jobs[row].state = letter;
    showState(row, letter);
    // The pressed colour is cleared once the state has been set.
    paintRow(m_released, false);
}

void LavorazioniScreen::deleteJob()
{
    if (m_clicked < 0 || m_clicked >= m_jobs.size())
        return;
    // The job is copied before the question so its number and rowid stay fixed while the dialog is
    // open.
    const data::jobs::Job job = m_jobs[m_clicked];
    if (!context().dialogs().question(QStringLiteral("Elimino il rigo ") + job.number.trimmed() +
                                      QStringLiteral("  ?")))
        return;
    QString error;
    // Whether the delete succeeds or fails, the panel closes and the rows are read again.
    if (!data::jobs::deleteJob(context().db(), job.rowid, &error))
        reportFailure(error);
    m_statePanel->hide();
    m_delete->hide();
    showRows();
}

void LavorazioniScreen::invoice(int row)
{
    if (row >= m_jobs.size())
        return;
    const auto stored = data::jobs::job(context().db(), m_jobs[row].rowid);
    if (!stored) {
        showRows();
        return;
    }
    // A periodic quote asks for a periodic invoice and keeps the screen open. Any other quote asks
    // for an invoice of the quote's code and closes the screen.
    if (cj::isPeriodic(stored->quote)) {
        Q_EMIT periodicInvoiceRequested(stored->customerCode.trimmed(), stored->amount,
                                        stored->note);
        return;
    }
    Q_EMIT jobInvoiceRequested(cj::quoteCode(stored->quote));
    closeScreen();
}

void LavorazioniScreen::showAll(bool shown)
{
    // The grid is read afresh each time it is shown. Hiding it leaves its content as it is.
    if (shown) {
        ui::fillGrid(m_all, data::jobs::allJobsColumns(), data::jobs::allJobs(context().db()),
                     context());
    }
    // The state panel and the delete act on a row, which the list takes the place of.
    if (shown) {
        m_statePanel->hide();
        m_delete->hide();
        m_clicked = -1;
    }
    // The grid and the rows take turns in the same place. Print and Hide are shown only with the
    // grid.
    m_all->setVisible(shown);
    m_rowsArea->setVisible(!shown);
    m_print->setVisible(shown);
    m_hide->setVisible(shown);
}

void LavorazioniScreen::print()
{
    // Nothing is read or printed unless the printer is ready.
    if (!ui::printerReady(context()))
        return;
    // The list as it stands now, read afresh.
    QList<QVariantList> rows;
    // Each string value of a row becomes a QVariant, the form drawDocumentList takes.
    for (const QStringList &r : data::jobs::allJobs(context().db())) {
        QVariantList v;
        for (const QString &s : r)
            v << s;
        rows << v;
    }
    // The title carries today's date from the context's clock, in display format.
    const QString title = QStringLiteral("LAVORAZIONI, SITUAZIONE DEL  ") +
                          core::dateToDisplay(context().clock().today());
    printing::DocumentListStyle style;
    style.ruleLength = 80;
    style.boldTitle = true;
    style.skipEmptyValues = true;
    ui::printDocument(context(), QStringLiteral("Lavorazioni"), printing::Orientation::Portrait,
                      [&](printing::PrintSurface &surface) {
                          printing::drawDocumentList(surface, title, data::jobs::allJobsColumns(),
                                                     rows, style);
                          return true;
                      });
}

void LavorazioniScreen::reportFailure(const QString &reason)
{
    // Every failed write reaches the user with the same opening text followed by the reason.
    context().dialogs().message(QStringLiteral("Impossibile registrare i dati: ") + reason,
                                ui::Icon::Error);
}

} // namespace corvane::jobs
