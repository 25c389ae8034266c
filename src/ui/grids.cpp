/*
 * Builds read-only table views that show rows of text. It gives them readable headings,
 * right-aligned amounts and fitted column widths, and moves their current row. fillGrid puts a
 * TextRowsModel in place of a grid's model when it needs to, loads the rows, then calls
 * presentColumns. presentColumns sets the headings and alignment, then sizes each column by one
 * rule. A column the user resized keeps its width; otherwise a width saved in corvane.ini is used;
 * otherwise the width is fitted to the heading and the longest texts. A ColumnFit object, a child
 * of the horizontal header, remembers across refills which columns the user resized.
 */
#include "grids.h"

#include "context.h"
#include "core/inifile.h"
#include "data/datafolder.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QHeaderView>
#include <QSet>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>

#include <algorithm>
#include <cmath>

namespace corvane::ui {

namespace {

// Integer division turns a saved width of 1500 twips into 100 pixels, and 1510 also into 100.
constexpr int kTwipsPerPixel = 15; // corvane.ini keeps widths in twips, as LEGGI_COLONNE reads them
// A long note would make a column wider than the screen; past this it is cut.
constexpr int kWidestFit = 480;

// Rows of text, held as they were read: a list of thousands of rows is one copy of its
// texts, with no item objects. A column is aligned as a whole.
class TextRowsModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    // A full reset makes every view drop its cached rows, selection and current index. Alignments
    // and headings are kept, so they carry over to the new rows.
    void setRows(int columns, QList<QStringList> rows)
    {
        beginResetModel();
        m_columns = columns;
        m_rows = std::move(rows);
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        // The table is flat: no index has children.
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : m_columns;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Only the row is checked, because QStringList::value returns an empty string past its
        // end. A row of 3 values in a 5-column model shows columns 3 and 4 blank.
        if (!index.isValid() || index.row() >= m_rows.size())
            return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return m_rows[index.row()].value(index.column());
        if (role == Qt::TextAlignmentRole)
            return m_alignment.value(index.column());
        return {};
    }
    // Edits of text are refused. An alignment set on any one cell applies to its whole column, so
    // the per-cell loop in presentColumns also works on this model.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (!index.isValid() || role != Qt::TextAlignmentRole)
            return false;
        setColumnAlignment(index.column(), value);
        return true;
    }
    const QList<QStringList> &rows() const { return m_rows; }
    void setColumnAlignment(int column, const QVariant &alignment)
    {
        m_alignment.insert(column, alignment);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal) {
            // A heading that was never set for this role falls back to the base class, which
            // numbers the sections.
            const QVariant v = m_headers.value(section).value(role);
            if (v.isValid())
                return v;
        }
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role) override
    {
        // Vertical headers are not stored and keep the base class's row numbers.
        if (orientation != Qt::Horizontal)
            return false;
        // A heading set for editing is the one shown, as in the item models.
        m_headers[section].insert(role == Qt::EditRole ? int(Qt::DisplayRole) : role, value);
        // Without this signal the header would not repaint the new text.
        Q_EMIT headerDataChanged(orientation, section, section);
        return true;
    }

private:
    // This is the column count given to setRows, independent of how many values each row holds.
    int m_columns = 0;
    QList<QStringList> m_rows;
    // Maps a column to its alignment, for the whole column.
    QHash<int, QVariant> m_alignment;
    // Maps a section to a role and then to a value. presentColumns stores the heading under
    // DisplayRole and the field name under UserRole.
    QHash<int, QHash<int, QVariant>> m_headers;
};

// Built once, on the first call. The keys are upper case, and columnHeading upper-cases the field
// before looking it up.
const QHash<QString, QString> &headings()
{
    static const QHash<QString, QString> h = {
        // Accounts, reasons and the cash book.
        {QStringLiteral("CODICE"), QStringLiteral("Codice")},
        {QStringLiteral("DENOMINAZIONE"), QStringLiteral("Denominazione")},
        {QStringLiteral("DESCRIZIONE"), QStringLiteral("Descrizione")},
        {QStringLiteral("TIPO_MOVIMENTO"), QStringLiteral("Tipo movimento")},
        {QStringLiteral("DATA"), QStringLiteral("Data")},
        {QStringLiteral("CONTO"), QStringLiteral("Conto")},
        {QStringLiteral("CAUSALE"), QStringLiteral("Causale")},
        {QStringLiteral("CODICE_CONTO"), QStringLiteral("Codice conto")},
        {QStringLiteral("CODICE_CASUALE"), QStringLiteral("Codice causale")},
        {QStringLiteral("NRO_DOCUMENTO"), QStringLiteral("N.ro documento")},
        {QStringLiteral("DATA_DOCUMENTO"), QStringLiteral("Data documento")},
        {QStringLiteral("IMPORTO_MOVIMENTO"), QStringLiteral("Importo")},
        // Invoices and transport documents.
        {QStringLiteral("NOME_CLI"), QStringLiteral("Nome")},
        {QStringLiteral("COGN_CLI"), QStringLiteral("Cognome")},
        {QStringLiteral("RAG_SOC"), QStringLiteral("Ragione sociale")},
        {QStringLiteral("DATA_EMISSIONE"), QStringLiteral("Data emissione")},
        {QStringLiteral("ID"), QStringLiteral("Documento")},
        {QStringLiteral("TARIFFA"), QStringLiteral("Tariffa oraria")},
        {QStringLiteral("ID_CLIENTE"), QStringLiteral("Codice cliente")},
        {QStringLiteral("TOTALE_LIRE"), QStringLiteral("Totale Euro")},
        {QStringLiteral("TOTALE_EURO"), QStringLiteral("Totale differita")},
        {QStringLiteral("TOTALE_NUMERICO"), QStringLiteral("Totale")},
        {QStringLiteral("INDIRIZZO"), QStringLiteral("Indirizzo")},
        {QStringLiteral("CF"), QStringLiteral("Codice fiscale")},
        {QStringLiteral("PIVA"), QStringLiteral("Partita IVA")},
        {QStringLiteral("STATO_DOC"), QStringLiteral("Stato")},
        {QStringLiteral("TIPO_DOC"), QStringLiteral("Tipo documento")},
        {QStringLiteral("PAGAMENTO"), QStringLiteral("Pagamento")},
        {QStringLiteral("NOTE"), QStringLiteral("Note")},
        {QStringLiteral("RATA"), QStringLiteral("Rata")},
        {QStringLiteral("SCAD1"), QStringLiteral("Scadenza 1")},
        {QStringLiteral("SCAD2"), QStringLiteral("Scadenza 2")},
        {QStringLiteral("SCAD3"), QStringLiteral("Scadenza 3")},
        {QStringLiteral("SCAD4"), QStringLiteral("Scadenza 4")},
        {QStringLiteral("SCAD5"), QStringLiteral("Scadenza 5")},
        {QStringLiteral("SCAD6"), QStringLiteral("Scadenza 6")},
        {QStringLiteral("NUM_FAT"), QStringLiteral("N.ro fattura")},
        {QStringLiteral("NUM_RF"), QStringLiteral("N.ro ricevuta")},
        {QStringLiteral("TRASPORTO_MEZZO"), QStringLiteral("Trasporto a mezzo")},
        {QStringLiteral("CAUSALE_TR"), QStringLiteral("Causale trasporto")},
        {QStringLiteral("PORTO"), QStringLiteral("Porto")},
        {QStringLiteral("ASPETTO_BENI"), QStringLiteral("Aspetto dei beni")},
        {QStringLiteral("VETTORE"), QStringLiteral("Vettore")},
        {QStringLiteral("INDIR_VETTORE"), QStringLiteral("Indirizzo vettore")},
        {QStringLiteral("CITTA_VETTORE"), QStringLiteral("Città vettore")},
        {QStringLiteral("ORA_INI_TR"), QStringLiteral("Ora inizio trasporto")},
        {QStringLiteral("PESO"), QStringLiteral("Peso (kg)")},
        {QStringLiteral("DATA_INI_TR"), QStringLiteral("Data inizio trasporto")},
        {QStringLiteral("COLLI"), QStringLiteral("Colli")},
        {QStringLiteral("LUOGO"), QStringLiteral("Luogo destinazione")},
    };
    return h;
}

// Remembers which columns were sized by someone else than the fit: the user's
// drag of a border, or the widths read back from corvane.ini.
class ColumnFit : public QObject
{
public:
    // As a child of the header it is deleted with the header. of() finds it again by its object
    // name.
    explicit ColumnFit(QHeaderView *header) : QObject(header)
    {
        setObjectName(QStringLiteral("adattamentoColonne"));
        // sectionResized fires for every resize. presentColumns sets fitting around its own
        // resizes, including those taken from corvane.ini, so only resizes made while fitting is
        // false are remembered.
        connect(header, &QHeaderView::sectionResized, this, [this](int logical, int, int) {
            if (!fitting)
                sizedElsewhere.insert(logical);
        });
        // A model that drops its columns resets their widths too: fit them afresh.
        connect(header, &QHeaderView::sectionCountChanged, this, [this](int, int count) {
            // A refill with the same number of columns does not pass through zero, so user-set
            // widths survive it.
            if (count == 0)
                sizedElsewhere.clear();
        });
    }

    // Looks only among the header's direct children, so each header gets one ColumnFit. The
    // static_cast relies on no other child having this object name.
    static ColumnFit *of(QHeaderView *header)
    {
        if (QObject *o = header->findChild<QObject *>(QStringLiteral("adattamentoColonne"),
                                                      Qt::FindDirectChildrenOnly))
            return static_cast<ColumnFit *>(o);
        return new ColumnFit(header);
    }

    bool fitting = false;
    QSet<int> sizedElsewhere;
};

// A text's width as the item view lays it out: fractional advances, rounded up.
int textWidth(const QFontMetricsF &metrics, const QString &text)
{
    // An advance of 42.3 pixels becomes 43.
    return int(std::ceil(metrics.horizontalAdvance(text)));
}

// What a cell adds to its text: the item view's margins and the grid line.
int cellMargin(QTableView *grid)
{
    // The style is asked for the size of an item showing "0", and the width of "0" is then
    // subtracted. What remains is the padding around a cell's text, plus 1 pixel for the grid line
    // when it is shown. For example, a cell 21 wide with a text 7 wide gives 14, plus 1 gives 15.
    QStyleOptionViewItem option;
    option.initFrom(grid);
    option.font = grid->font();
    option.fontMetrics = grid->fontMetrics();
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = QStringLiteral("0");
    const int cell =
        grid->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), grid).width();
    return cell - textWidth(QFontMetricsF(grid->font()), option.text) + (grid->showGrid() ? 1 : 0);
}

} // namespace

// The object name is also the key under which presentColumns looks up saved widths. The
// QStandardItemModel is owned by the grid, so fillGrid can delete it when it swaps in a
// TextRowsModel.
QTableView *makeReadOnlyGrid(const QString &name)
{
    auto *grid = new QTableView;
    grid->setObjectName(name);
    grid->setModel(new QStandardItemModel(grid));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A 16-pixel font gives rows 20 pixels high.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 4);
    return grid;
}

QString columnHeading(const QString &field)
{
    // Upper-casing makes the lookup ignore case: "tipo_movimento" finds the same heading as
    // "TIPO_MOVIMENTO".
    const QString key = field.toUpper();
    if (const auto it = headings().constFind(key); it != headings().constEnd())
        return *it;
    // A field without a heading of its own still reads as words.
    QString words = field.toLower().replace(QLatin1Char('_'), QLatin1Char(' ')).trimmed();
    if (!words.isEmpty())
        words[0] = words[0].toUpper();
    return words;
}

bool isAmountField(const QString &field)
{
    static const QSet<QString> amounts = {
        QStringLiteral("IMPORTO_MOVIMENTO"), QStringLiteral("TOTALE_LIRE"),
        QStringLiteral("TOTALE_EURO"),       QStringLiteral("TOTALE_NUMERICO"),
        QStringLiteral("TARIFFA"),           QStringLiteral("RATA"),
        QStringLiteral("PREZZO_VENDITA"),    QStringLiteral("COSTO_ARTICOLO"),
        QStringLiteral("TOTALE_IVATO"),      QStringLiteral("QT_PRESENTE")};
    // Matching ignores case, as in columnHeading.
    return amounts.contains(field.toUpper());
}

int currentGridRow(const QTableView *grid)
{
    const QModelIndex i = grid->currentIndex();
    // Gives -1 until some row has been made current.
    return i.isValid() ? i.row() : -1;
}

void selectGridRow(QTableView *grid, int row)
{
    // The current index goes to column 0 and the selection to the whole row. The row is not
    // checked here; moveGridRow only passes rows inside the table.
    grid->setCurrentIndex(grid->model()->index(row, 0));
    grid->selectRow(row);
}

bool moveGridRow(QTableView *grid, int step)
{
    // On an empty grid nothing moves, and the result is true so no beep follows.
    const int count = grid->model()->rowCount();
    if (count == 0)
        return true;
    // Steps of -2 and 2 jump to the first or last row whatever the current row is.
    if (step == -2 || step == 2) {
        selectGridRow(grid, step < 0 ? 0 : count - 1);
        return true;
    }
    // With no current row (-1), step 1 gives row 0 and step -1 gives -2, which is refused. On row
    // 4 of 5, step 1 gives 5, which is also refused.
    const int target = currentGridRow(grid) + step;
    if (target < 0 || target >= count)
        return false;
    selectGridRow(grid, target);
    return true;
}

void presentColumns(QTableView *grid, const QStringList &fields, AppContext &ctx)
{
    QAbstractItemModel *model = grid->model();
    QHeaderView *header = grid->horizontalHeader();
    // Fields beyond the model's columns are ignored. Model columns beyond the fields keep their
    // default headings and widths.
    const int columns = std::min(int(fields.size()), model->columnCount());
    for (int c = 0; c < columns; ++c) {
        model->setHeaderData(c, Qt::Horizontal, columnHeading(fields[c]));
        // The field stays at hand for whoever looks a column up by what it holds.
        model->setHeaderData(c, Qt::Horizontal, fields[c], Qt::UserRole);
        if (!isAmountField(fields[c]))
            continue;
        // A column of rows of text is aligned as a whole.
        if (auto *rows = dynamic_cast<TextRowsModel *>(model)) {
            rows->setColumnAlignment(c, int(Qt::AlignRight | Qt::AlignVCenter));
            continue;
        }
        // Any other model gets the alignment cell by cell, for every row present now.
        for (int r = 0; r < model->rowCount(); ++r)
            model->setData(model->index(r, c), int(Qt::AlignRight | Qt::AlignVCenter),
                           Qt::TextAlignmentRole);
    }

    ColumnFit *fit = ColumnFit::of(header);
    // Saved widths are looked up under the grid's object name.
    const QList<int> saved = core::loadColumnWidths(
        core::IniFile(ctx.path(QString::fromLatin1(data::files::Settings))), grid->objectName());
    const QFontMetricsF metrics(grid->font());
    const int margin = cellMargin(grid);
    // Set before every resize below, so none of them is taken for a user's drag.
    fit->fitting = true;
    for (int c = 0; c < columns; ++c) {
        // A width the user dragged wins over both the saved width and the fit.
        if (fit->sizedElsewhere.contains(c))
            continue;
        // A negative saved entry, or a column beyond the saved list, falls through to the fit.
        if (c < saved.size() && saved[c] >= 0) {
            header->resizeSection(c, saved[c] / kTwipsPerPixel);
            continue;
        }
        // Starting from the header's own hint keeps the heading from being cut.
        int width = header->sectionSizeHint(c);
        // Measuring every text of a long list costs more than reading it: only the texts
        // longest in characters are measured, as they are the widest but for a rare
        // line of narrow letters.
        constexpr int kMeasured = 16;
        QList<QString> longest;
        // Once 16 texts are kept, this is the length of the shortest one. A text no longer than it
        // cannot displace anything and is skipped unmeasured.
        qsizetype shortestKept = 0;
        const TextRowsModel *texts = dynamic_cast<const TextRowsModel *>(model);
        for (int r = 0; r < model->rowCount(); ++r) {
            // Reading a TextRowsModel's rows directly avoids building an index and a QVariant for
            // every cell.
            QString text = texts ? texts->rows()[r].value(c) : model->index(r, c).data().toString();
            if (longest.size() >= kMeasured && text.size() <= shortestKept)
                continue;
            longest.append(std::move(text));
            // For example, with 16 texts kept and the shortest 5 characters long, a 9-character
            // text makes 17. The 5-character one is dropped and the threshold is worked out again.
            if (longest.size() > kMeasured) {
                const auto shortest = std::min_element(
                    longest.begin(), longest.end(),
                    [](const QString &a, const QString &b) { return a.size() < b.size(); });
                longest.erase(shortest);
            }
            if (longest.size() >= kMeasured)
                shortestKept = std::min_element(longest.begin(), longest.end(),
                                                [](const QString &a, const QString &b) {
                                                    return a.size() < b.size();
                                                })
                                   ->size();
        }
        for (const QString &text : longest)
            width = std::max(width, textWidth(metrics, text) + margin);
        // Only the fitted width is capped at kWidestFit.
        header->resizeSection(c, std::min(width, kWidestFit));
    }
    fit->fitting = false;
}

void fillGrid(QTableView *grid, const QStringList &fields, const QList<QStringList> &rows,
              AppContext &ctx)
{
    // An existing TextRowsModel is reused, so the header's sections and its ColumnFit memory stay
    // in place.
    auto *model = dynamic_cast<TextRowsModel *>(grid->model());
    if (!model) {
        QAbstractItemModel *before = grid->model();
        model = new TextRowsModel(grid);
        grid->setModel(model);
        // Only a model owned by the grid is deleted. It is deleted later, once control returns to
        // the event loop, after the view has moved to the new model.
        if (before && before->parent() == grid)
            before->deleteLater();
    }
    // Rows go, columns stay: widths the user set survive a refill.
    model->setRows(int(fields.size()), rows);
    presentColumns(grid, fields, ctx);
}

} // namespace corvane::ui
