/*
 * Imports rows from an Access or dBase file into the customer or item table. The user chooses a
 * source kind, which shows the rest of the panel, then a destination, which loads its fields, then
 * a file and, for Access, a table. Each click on a source field and then a destination field adds
 * a pairing. apply() copies every row through an imp::Copy, redrawing now and then with
 * processEvents so that "STOP" and closing can break in. confirm() commits, while cancel, stop,
 * close and destruction roll back by dropping m_copy. m_pairs and the pairing list stay row for
 * row alike, and m_copying, m_stopped and m_closeWhenDone tie the copy loop to the event handlers
 * that it lets run.
 */
#include "importanascreen.h"

#include "data/datafolder.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace corvane::utilities {

namespace imp = data::importing;

namespace {

QListWidget *makeList(const QString &name, const QString &tip)
{
    auto *list = new QListWidget;
    list->setObjectName(name);
    list->setToolTip(tip);
    return list;
}

// The minimum width keeps the name, size and sample labels from collapsing while they are still
// empty.
QLabel *makeValue(const QString &name)
{
    auto *label = new QLabel;
    label->setObjectName(name);
    label->setMinimumWidth(120);
    return label;
}

} // namespace

// The stop, confirm and cancel commands start hidden, and they are found later by the same object
// names through command().
ImportanaScreen::ImportanaScreen(ui::AppContext &ctx, QWidget *parent)
    : Screen(ctx, QStringLiteral("importana"), parent)
{
    setWindowTitle(QStringLiteral("Importazione dati"));
    auto *layout = new QVBoxLayout(panel());
    layout->addWidget(makeTitle(QStringLiteral("Importazione dati")));

    auto *choices = new QHBoxLayout;
    auto *kinds = new QGroupBox(QStringLiteral("Origine"));
    auto *kindLayout = new QVBoxLayout(kinds);
    m_access = new QRadioButton(QStringLiteral("Access 97"));
    m_access->setObjectName(QStringLiteral("access"));
    m_dbase = new QRadioButton(QStringLiteral("DBaseIII, DBaseIV"));
    m_dbase->setObjectName(QStringLiteral("dbase"));
    kindLayout->addWidget(m_access);
    kindLayout->addWidget(m_dbase);
    choices->addWidget(kinds);
    auto *destinations = new QGroupBox(QStringLiteral("Destinazione"));
    auto *destinationLayout = new QVBoxLayout(destinations);
    m_customers = new QRadioButton(QStringLiteral("Destinazione Anagrafica Clienti"));
    m_customers->setObjectName(QStringLiteral("clienti"));
    // No source kind is checked at the start, so the source part stays hidden until chooseKind
    // runs.
    m_customers->setChecked(true);
    m_items = new QRadioButton(QStringLiteral("Destinazione Anagrafica Articoli"));
    m_items->setObjectName(QStringLiteral("articoli"));
    destinationLayout->addWidget(m_customers);
    destinationLayout->addWidget(m_items);
    choices->addWidget(destinations);
    choices->addStretch();
    layout->addLayout(choices);

    // Shown once a source kind is chosen.
    m_sourcePart = new QWidget;
    auto *source = new QVBoxLayout(m_sourcePart);
    source->setContentsMargins(0, 0, 0, 0);
    auto *fileRow = new QHBoxLayout;
    QPushButton *choose =
        makeCommand(QStringLiteral("scegliFile"), QStringLiteral("Scegli file..."));
    m_file = makeValue(QStringLiteral("file"));
    fileRow->addWidget(choose);
    fileRow->addWidget(m_file, 1);
    source->addLayout(fileRow);

    auto *lists = new QGridLayout;
    m_tables =
        makeList(QStringLiteral("tabelle"), QStringLiteral(" Doppio Click per selezionare "));
    m_sourceFields =
        makeList(QStringLiteral("origine"), QStringLiteral(" Cliccare per selezionare il campo"));
    m_destinationFields = makeList(QStringLiteral("destinazione"),
                                   QStringLiteral(" Cliccare sul campo di destinazione "));
    // Enabled only once a source field has been chosen, so a destination click always has a source
    // row to pair with.
    m_destinationFields->setEnabled(false);
    m_pairings = makeList(QStringLiteral("abbinamenti"),
                          QStringLiteral(" Doppio Click per eliminare una riga "));
    QFont fixed(QStringLiteral("Monospace"));
    fixed.setStyleHint(QFont::TypeWriter);
    m_pairings->setFont(fixed);
    lists->addWidget(new QLabel(QStringLiteral("Tabelle")), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("Origine")), 0, 1);
    lists->addWidget(new QLabel(QStringLiteral("Destinazione")), 0, 2);
    lists->addWidget(m_tables, 1, 0);
    lists->addWidget(m_sourceFields, 1, 1);
    lists->addWidget(m_destinationFields, 1, 2);
    source->addLayout(lists);

    auto *fieldInfo = new QGridLayout;
    m_sourceName = makeValue(QStringLiteral("campoOrigine"));
    m_sourceSize = makeValue(QStringLiteral("lungOrigine"));
    m_destinationName = makeValue(QStringLiteral("campoDest"));
    m_destinationSize = makeValue(QStringLiteral("lungDest"));
    m_sample = makeValue(QStringLiteral("esempio"));
    fieldInfo->addWidget(new QLabel(QStringLiteral("Campo Origine")), 0, 0);
    fieldInfo->addWidget(m_sourceName, 0, 1);
    fieldInfo->addWidget(new QLabel(QStringLiteral("Lung.")), 0, 2);
    fieldInfo->addWidget(m_sourceSize, 0, 3);
    fieldInfo->addWidget(m_sample, 0, 4);
    fieldInfo->addWidget(new QLabel(QStringLiteral("Campo Dest.")), 1, 0);
    fieldInfo->addWidget(m_destinationName, 1, 1);
    fieldInfo->addWidget(new QLabel(QStringLiteral("Lung.")), 1, 2);
    fieldInfo->addWidget(m_destinationSize, 1, 3);
    fieldInfo->setColumnStretch(4, 1);
    source->addLayout(fieldInfo);
    source->addWidget(m_pairings);

    auto *bottom = new QHBoxLayout;
    m_progress = new QProgressBar;
    m_progress->setObjectName(QStringLiteral("avanzamento"));
    m_counter = makeValue(QStringLiteral("contatore"));
    bottom->addWidget(m_progress, 1);
    bottom->addWidget(m_counter);
    source->addLayout(bottom);
    auto *commands = new QHBoxLayout;
    QPushButton *applyButton = makeCommand(QStringLiteral("applica"), QStringLiteral("Applica"));
    QPushButton *stopButton = makeCommand(QStringLiteral("stop"), QStringLiteral("STOP"));
    QPushButton *confirmButton =
        makeCommand(QStringLiteral("conferma"), QStringLiteral("Conferma transazione"));
    QPushButton *cancelButton =
        makeCommand(QStringLiteral("annulla"), QStringLiteral("Annulla transazione"));
    for (QPushButton *b : {applyButton, stopButton, confirmButton, cancelButton})
        commands->addWidget(b);
    commands->addStretch();
    source->addLayout(commands);
    layout->addWidget(m_sourcePart, 1);
    m_sourcePart->hide();
    applyButton->setEnabled(false);
    stopButton->hide();
    confirmButton->hide();
    cancelButton->hide();

    connect(m_access, &QRadioButton::clicked, this, &ImportanaScreen::chooseKind);
    connect(m_dbase, &QRadioButton::clicked, this, &ImportanaScreen::chooseKind);
    connect(m_customers, &QRadioButton::clicked, this, &ImportanaScreen::chooseDestination);
    connect(m_items, &QRadioButton::clicked, this, &ImportanaScreen::chooseDestination);
    connect(choose, &QPushButton::clicked, this, &ImportanaScreen::chooseFile);
    connect(m_tables, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { openTable(item->text()); });
    connect(m_sourceFields, &QListWidget::itemClicked, this, &ImportanaScreen::chooseSourceField);
    connect(m_destinationFields, &QListWidget::itemClicked, this,
            &ImportanaScreen::chooseDestinationField);
    connect(m_pairings, &QListWidget::itemDoubleClicked, this, &ImportanaScreen::removePairing);
    connect(applyButton, &QPushButton::clicked, this, &ImportanaScreen::apply);
    connect(stopButton, &QPushButton::clicked, this, &ImportanaScreen::stop);
    connect(confirmButton, &QPushButton::clicked, this, &ImportanaScreen::confirm);
    connect(cancelButton, &QPushButton::clicked, this, &ImportanaScreen::cancel);
}

ImportanaScreen::~ImportanaScreen() = default; // an unconfirmed copy is rolled back

// While an unconfirmed copy exists, nothing is reset, so its destination and pairings remain for
// confirm or cancel. Otherwise the destination fields are reloaded, which also clears the
// pairings, and the note is shown on every activation.
void ImportanaScreen::onActivated()
{
    if (m_copy)
        return; // a copy waits for its confirmation: nothing to say again
    chooseDestination();
    context().dialogs().message(
        QStringLiteral("Nota importante: per una corretta importazione è indispensabile "
                       "importare dati nel campo Codice della destinazione"),
        ui::Icon::Information);
}

imp::SourceKind ImportanaScreen::kind() const
{
    // Dbase is returned whenever the Access button is not checked.
    return m_access->isChecked() ? imp::SourceKind::Access : imp::SourceKind::Dbase;
}

imp::Destination ImportanaScreen::destination() const
{
    return m_items->isChecked() ? imp::Destination::Items : imp::Destination::Customers;
}

// A new kind discards the file, tables, source fields and pairings, but not the destination field
// list.
void ImportanaScreen::chooseKind()
{
    m_sourcePart->show();
    m_path.clear();
    m_file->clear();
    m_tables->clear();
    m_sourceFields->clear();
    m_pairings->clear();
    m_pairs.clear();
    m_source.reset();
    command(QStringLiteral("applica"))->setEnabled(false);
}

// The pairings hold imp::Field values of the previous destination, so they cannot carry over.
void ImportanaScreen::chooseDestination()
{
    m_fields = imp::destinationFields(context().db(), destination());
    m_destinationFields->clear();
    for (const imp::Field &f : std::as_const(m_fields))
        m_destinationFields->addItem(f.name);
    m_destinationFields->setEnabled(false);
    // Pairings name fields of the other table: they go.
    m_pairings->clear();
    m_pairs.clear();
    command(QStringLiteral("applica"))->setEnabled(false);
}

void ImportanaScreen::chooseFile()
{
    const bool access = kind() == imp::SourceKind::Access;
    const QString path = context().dialogs().openFile(
        QStringLiteral("Importazione dati"),
        access ? QStringLiteral("Access (*.mdb *.MDB)") : QStringLiteral("dBASE (*.dbf *.DBF)"));
    // A cancelled dialog returns an empty path, and then nothing changes.
    if (!path.isEmpty())
        openSource(path);
}

// Everything tied to the old file is cleared before reading. After a failed read the lists are
// empty and apply is disabled, while m_path still holds the previous file. A dBase file goes
// straight to its first table, and value(0) gives an empty name if the list is empty.
void ImportanaScreen::openSource(const QString &path)
{
    m_sourceFields->clear();
    m_pairings->clear();
    m_pairs.clear();
    m_tables->clear();
    m_source.reset();
    command(QStringLiteral("applica"))->setEnabled(false);
    QString error;
    const auto tables = imp::sourceTables(kind(), path, &error);
    if (!tables) {
        context().dialogs().message(QStringLiteral("Impossibile leggere il file ") +
                                        QFileInfo(path).fileName() + QStringLiteral(": ") + error,
                                    ui::Icon::Error);
        return;
    }
    m_path = path;
    m_file->setText(path);
    if (kind() == imp::SourceKind::Dbase) {
        openTable(tables->value(0));
        return;
    }
    m_tables->addItems(*tables);
    m_tables->setToolTip(QStringLiteral("Selezionare con doppio Click la tabella Origine"));
}

void ImportanaScreen::openTable(const QString &table)
{
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The wait cursor is restored before any error dialog, so the dialog shows the normal cursor.
    m_source = imp::readSource(kind(), m_path, table, &error);
    QApplication::restoreOverrideCursor();
    m_sourceFields->clear();
    if (!m_source) {
        context().dialogs().message(QStringLiteral("Impossibile leggere la tabella: ") + error,
                                    ui::Icon::Error);
        return;
    }
    m_sourceFields->addItems(m_source->fields);
}

// The shown name is cut to 20 characters. The size falls back to 0 when sizes is shorter than
// fields, and the sample comes from the first row or is empty when there are no rows.
void ImportanaScreen::chooseSourceField()
{
    const int i = m_sourceFields->currentRow();
    if (!m_source || i < 0 || i >= m_source->fields.size())
        return;
    m_sourceName->setText(m_source->fields[i].left(20));
    m_sourceSize->setText(QString::number(m_source->sizes.value(i)));
    m_sample->setText(m_source->rows.isEmpty() ? QString() : m_source->rows.first().value(i));
    m_destinationFields->setEnabled(true);
}

void ImportanaScreen::chooseDestinationField()
{
    const int s = m_sourceFields->currentRow();
    const int d = m_destinationFields->currentRow();
    if (!m_source || s < 0 || d < 0 || d >= m_fields.size())
        return;
    const imp::Field &f = m_fields[d];
    m_destinationName->setText(f.name);
    m_destinationSize->setText(QString::number(f.size));
    // Each click appends one pair, so row i of the pairing list always matches m_pairs[i];
    // removePairing depends on this.
    m_pairs.append({s, f});
    m_pairings->addItem(imp::pairingLine(m_source->fields[s], f));
    command(QStringLiteral("applica"))->setEnabled(true);
}

void ImportanaScreen::removePairing()
{
    const int row = m_pairings->currentRow();
    if (row < 0 || row >= m_pairs.size())
        return;
    m_pairs.removeAt(row);
    delete m_pairings->takeItem(row);
    // Apply stays enabled only while at least one pairing is left.
    command(QStringLiteral("applica"))->setEnabled(!m_pairs.isEmpty());
}

void ImportanaScreen::apply()
{
    if (!m_source || m_pairs.isEmpty())
        return;
    QPushButton *stopButton = command(QStringLiteral("stop"));
    stopButton->show();
    stopButton->setEnabled(true);
    for (QWidget *w : {static_cast<QWidget *>(m_pairings), static_cast<QWidget *>(m_tables),
                       static_cast<QWidget *>(command(QStringLiteral("scegliFile"))),
                       static_cast<QWidget *>(command(QStringLiteral("applica")))})
        w->setEnabled(false);
    m_progress->setRange(0, int(m_source->rows.size()));
    m_progress->setValue(0);
    m_stopped = false;
    m_copy = std::make_unique<imp::Copy>(
        data::dataFile(context().dataFolder(), QString::fromLatin1(data::files::Database)),
        destination());
    QString error;
    if (!m_copy->begin(&error)) {
        m_copy.reset();
        context().dialogs().message(QStringLiteral("Impossibile avviare l'importazione: ") + error,
                                    ui::Icon::Error);
        backToChoosing();
        return;
    }
    // The rows are copied, because stop() can reset m_source during processEvents while the loop
    // is still running.
    const QList<QStringList> rows = m_source->rows;
    m_copying = true;
    // The counter and the bar are redrawn every 50 ms or so (and after the first row),
    // which keeps "STOP" live without slowing a copy of many rows.
    QElapsedTimer sinceRedraw;
    // done counts the rows read, and it drives the bar, while the counter shows the rows the copy
    // added. For example, with 1000 rows and 3 refused, the bar ends at 1000 and the counter shows
    // 997.
    int done = 0;
    for (const QStringList &row : rows) {
        if (m_stopped)
            break; // "STOP" rolled back and closed the copy
        // A row the table refuses is left out; the others go on, as the user's pairing
        // may leave some value the table cannot take.
        m_copy->addRow(row, m_pairs, &error);
        ++done;
        // The timer is invalid until the first start(), so the first row always redraws and starts
        // it.
        if (!sinceRedraw.isValid() || sinceRedraw.elapsed() >= 50) {
            showProgress(done);
            QApplication::processEvents();
            sinceRedraw.start();
        }
    }
    m_copying = false;
    // The last rows may fall inside a 50 ms window, so a final redraw shows the true totals. It is
    // skipped after "STOP", which has already dropped m_copy, and showProgress needs m_copy.
    if (m_copy && !m_stopped)
        showProgress(done);
    if (m_closeWhenDone) {
        // Closed while copying: nothing was confirmed, so nothing is kept.
        m_copy.reset();
        closeScreen();
        return;
    }
    // Only a stop reaches this point with no copy, and stop has already put the commands back.
    if (!m_copy)
        return;
    context().dialogs().message(imp::reportText(m_copy->report(), m_copy->rowsAdded()),
                                ui::Icon::Information);
    stopButton->hide();
    command(QStringLiteral("conferma"))->show();
    command(QStringLiteral("annulla"))->show();
    command(QStringLiteral("conferma"))->setEnabled(true);
    command(QStringLiteral("annulla"))->setEnabled(true);
}

// m_copy must exist here, since the counter reads its rowsAdded().
void ImportanaScreen::showProgress(int rowsRead)
{
    m_counter->setText(QStringLiteral("Record:  ") + QString::number(m_copy->rowsAdded()));
    m_progress->setValue(rowsRead);
}

void ImportanaScreen::closeEvent(QCloseEvent *event)
{
    // The copy runs below on the stack: it stops and rolls back, then the screen closes.
    if (m_copying) {
        // The close is refused for now, and apply() closes the screen once its loop sees m_stopped
        // and unwinds.
        m_closeWhenDone = true;
        stop();
        event->ignore();
        return;
    }
    m_copy.reset(); // an unconfirmed copy is rolled back
    Screen::closeEvent(event);
}

void ImportanaScreen::stop()
{
    if (!m_copy)
        return;
    // The flag is read by apply's loop after processEvents returns; the loop then breaks without
    // touching the dropped copy.
    m_stopped = true;
    m_copy.reset(); // rolled back
    // The source is cleared too, so another copy needs the table to be opened again.
    m_sourceFields->clear();
    m_source.reset();
    backToChoosing();
}

void ImportanaScreen::confirm()
{
    if (!m_copy)
        return;
    QString error;
    // On a failed commit, the message says that nothing was saved. In either case the copy is
    // dropped and the commands return.
    if (!m_copy->commit(&error))
        context().dialogs().message(
            QStringLiteral("Importazione non riuscita: nessun dato è stato salvato") +
                (error.isEmpty() ? QString() : QStringLiteral("\n") + error),
            ui::Icon::Error);
    // The source and pairings stay, but apply stays disabled until a pairing is added or removed.
    m_copy.reset();
    backToChoosing();
}

void ImportanaScreen::cancel()
{
    // Unlike stop, this runs only after the loop has ended, so m_stopped is not needed.
    m_copy.reset(); // rolled back
    m_sourceFields->clear();
    m_source.reset();
    backToChoosing();
}

// This shows the choosing controls again after a copy ends in any way. The pairings are not
// cleared.
void ImportanaScreen::backToChoosing()
{
    for (const char *name : {"stop", "conferma", "annulla"})
        command(QString::fromLatin1(name))->hide();
    m_progress->reset();
    for (QWidget *w : {static_cast<QWidget *>(m_pairings), static_cast<QWidget *>(m_tables),
                       static_cast<QWidget *>(command(QStringLiteral("scegliFile")))})
        w->setEnabled(true);
    command(QStringLiteral("applica"))->setEnabled(false);
}

} // namespace corvane::utilities
