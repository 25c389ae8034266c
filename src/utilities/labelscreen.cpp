/*
 * LabelScreen prints labels for customers or for items, with the project file in the data folder
 * chosen by kind and one label for each database row of the matching table. "Prepara" opens
 * LabelDesigner on the project and the first row; "Antep." and "Stampa" reload the project and all
 * rows on each click and hand a drawing function to the preview or to the printer. drawAll draws
 * every row through labels::drawLabels behind a cancellable progress box and reports whether the
 * run finished.
 */
#include "labelscreen.h"

#include "labeldesigner.h"
#include "ui/printjob.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::utilities {

namespace labels = printing::labels;

namespace {

// Every label drawn with a progress box; a run the user stops marks the document failed,
// so nothing of it is printed.
bool drawAll(printing::PrintSurface &surface, const labels::Project &project,
             const data::labels::Rows &rows, const QString &boxTitle, QWidget *owner)
{
    // The row count is both the progress maximum and the number of labels drawn.
    const int count = int(rows.values.size());
    QProgressDialog box(QStringLiteral("Etichette da stampare: %1").arg(count),
                        QStringLiteral("Annulla"), 0, count, owner);
    box.setObjectName(QStringLiteral("avanzamento"));
    box.setWindowTitle(boxTitle);
    box.setWindowModality(Qt::ApplicationModal);
    // The box appears only once drawing has lasted 400 ms.
    box.setMinimumDuration(400);
    const bool done = labels::drawLabels(surface, project, count, labels::rowValues(project, rows),
                                         [&](int n, int total) {
                                             // The bar moves every 50 labels and at the last one,
                                             // while cancellation is still checked after each
                                             // label; returning false stops drawLabels.
                                             if (n % 50 == 0 || n == total)
                                                 box.setValue(n);
                                             return !box.wasCanceled();
                                         });
    if (!done)
        surface.fail(QStringLiteral("stampa annullata"));
    return done;
}

} // namespace

// The object name and the project path both follow the kind, and the path is fixed for the life of
// the screen.
LabelScreen::LabelScreen(ui::AppContext &ctx, labels::Kind kind, QWidget *parent)
    : Screen(ctx,
             kind == labels::Kind::Customers ? QStringLiteral("label_clienti")
                                             : QStringLiteral("label_articoli"),
             parent),
      m_kind(kind), m_projectPath(QDir(ctx.dataFolder()).filePath(labels::projectFileName(kind)))
{
    setWindowTitle(title());
    auto *layout = new QVBoxLayout(panel());
    layout->addWidget(makeTitle(title()));
    m_summary = new QLabel;
    m_summary->setObjectName(QStringLiteral("riepilogo"));
    layout->addWidget(m_summary);
    QPushButton *design = makeCommand(QStringLiteral("prepara"), QStringLiteral("Prepara"));
    QPushButton *preview = makeCommand(QStringLiteral("anteprima"), QStringLiteral("Antep."));
    QPushButton *print = makeCommand(QStringLiteral("stampa"), QStringLiteral("Stampa"));
    auto *commands = new QHBoxLayout;
    commands->addWidget(design);
    commands->addWidget(preview);
    commands->addWidget(print);
    commands->addStretch();
    layout->addLayout(commands);
    layout->addStretch();
    panel()->setFixedSize(460, 160);
    connect(design, &QPushButton::clicked, this, [this] { this->design(); });
    connect(preview, &QPushButton::clicked, this, &LabelScreen::preview);
    connect(print, &QPushButton::clicked, this, &LabelScreen::print);
}

QString LabelScreen::title() const
{
    return m_kind == labels::Kind::Customers ? QStringLiteral("Etichette Clienti")
                                             : QStringLiteral("Etichette Articoli");
}

data::labels::LabelTable LabelScreen::table() const
{
    return m_kind == labels::Kind::Customers ? data::labels::LabelTable::Customers
                                             : data::labels::LabelTable::Items;
}

QString LabelScreen::projectPath() const
{
    return m_projectPath;
}

void LabelScreen::onActivated()
{
    // Counted again each time the screen is activated, so the summary follows the database.
    const int n = data::labels::rowCount(context().db(), table());
    m_summary->setText(QStringLiteral("%1 etichette da stampare (%2)")
                           .arg(n)
                           .arg(m_kind == labels::Kind::Customers
                                    ? QStringLiteral("una per cliente")
                                    : QStringLiteral("una per articolo")));
}

labels::Project LabelScreen::currentProject()
{
    const labels::Loaded loaded = labels::loadProject(projectPath(), m_kind);
    // A problem is shown as a warning only; the loaded project is still returned and used.
    if (!loaded.problem.isEmpty())
        context().dialogs().message(
            QStringLiteral("Il progetto di etichette \"%1\" non è leggibile (%2): si usa quello "
                           "predefinito.")
                .arg(labels::projectFileName(m_kind), loaded.problem),
            ui::Icon::Warning);
    return loaded.project;
}

bool LabelScreen::readRows(data::labels::Rows *rows)
{
    *rows = data::labels::rows(context().db(), table());
    // With no rows the user is told so and false makes the caller stop.
    if (!rows->values.isEmpty())
        return true;
    context().dialogs().message(QStringLiteral("Non ci sono etichette da stampare."),
                                ui::Icon::Information);
    return false;
}

LabelDesigner *LabelScreen::design()
{
    const labels::Project project = currentProject();
    // Only the first row is read: its column names become the variable list and its values feed
    // the live drawing.
    const data::labels::Rows first = data::labels::firstRow(context().db(), table());
    QStringList names;
    for (const data::labels::Column &c : first.columns)
        names << c.name;
    labels::Values values;
    // With an empty table the designer draws its label with no values.
    if (!first.values.isEmpty())
        for (const data::labels::Variable &v :
             data::labels::variables(first.columns, first.values[0]))
            values.insert(v.name, v.value);
    auto *designer =
        new LabelDesigner(context().dialogs(), projectPath(), project, names, values, this);
    // open() returns at once and the dialog deletes itself when closed, so the returned pointer is
    // valid only while it is open.
    designer->setAttribute(Qt::WA_DeleteOnClose);
    designer->setWindowModality(Qt::WindowModal);
    designer->open();
    return designer;
}

void LabelScreen::preview()
{
    const labels::Project project = currentProject();
    data::labels::Rows rows;
    if (!readRows(&rows))
        return;
    // The project and rows are captured by value, so the preview screen can draw them after this
    // method has returned; the progress box then has no owner.
    context().preview = ui::AppContext::Preview{
        title(), QString(), [project, rows = std::move(rows)](printing::PrintSurface &surface) {
            drawAll(surface, project, rows, QStringLiteral("Print labels to preview"), nullptr);
        }};
    Q_EMIT openScreenRequested(QStringLiteral("video"));
}

void LabelScreen::print()
{
    // Checked first on both screens: without a printer there is nothing more to do.
    if (!ui::printerReady(context()))
        return;
    const labels::Project project = currentProject();
    data::labels::Rows rows;
    if (!readRows(&rows))
        return;
    // drawAll's result is returned to printDocument, false after the user stops the run.
    ui::printDocument(
        context(), title(), printing::Orientation::Portrait, [&](printing::PrintSurface &surface) {
            return drawAll(surface, project, rows, QStringLiteral("Print labels to printer"), this);
        });
}

} // namespace corvane::utilities
