/*
 * LabelView draws one label, scaled to fit the widget, from its own copy of a project and of one
 * row's values. LabelDesigner edits a working copy of a labels project: the sheet spin boxes, the
 * item list and the item fields all send their edits to changed(), which reads the sheet and the
 * current item back into m_project, checks the fit, marks the project modified and redraws the
 * view. m_loading is raised while showSheet and showItem fill the widgets from the project, so
 * those programmatic setValue calls do not feed back into changed(). save() writes m_project to
 * the project path, and done() asks before closing with changes still unsaved.
 */
#include "labeldesigner.h"

#include "ui/services.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace corvane::utilities {

namespace labels = printing::labels;

LabelView::LabelView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("anteprima_etichetta"));
    setMinimumSize(300, 160);
}

void LabelView::show(const labels::Project &project, const labels::Values &values)
{
    // Kept by value, so paintEvent can redraw on its own until the next call; update() queues a
    // repaint instead of painting at once.
    m_project = project;
    m_values = values;
    update();
}

void LabelView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const QSizeF label = m_project.label;
    // A label with no width or no height leaves only the window background.
    if (label.isEmpty())
        return;
    // One uniform scale in pixels per millimetre fits the label inside a 10-pixel border on each
    // side: a 100×50 mm label in a 460×260 widget gives min(4.4, 4.8) = 4.4.
    const double scale = std::min((width() - 20) / label.width(), (height() - 20) / label.height());
    // A widget 20 pixels or smaller in either direction gives a zero or negative scale, and then
    // nothing is drawn.
    if (scale <= 0)
        return;
    p.setRenderHint(QPainter::Antialiasing);
    // Centres the scaled label. With the numbers above the offsets are (460−440)/2 = 10 and
    // (260−220)/2 = 20. After the scale below, drawing units are millimetres from the label's
    // top-left corner.
    p.translate((width() - label.width() * scale) / 2, (height() - label.height() * scale) / 2);
    p.scale(scale, scale);
    const QRectF paper(QPointF(0, 0), label);
    p.fillRect(paper, Qt::white);
    // Pieces that run past the label edge are cut off at the paper, as on the printed label.
    p.setClipRect(paper);
    labels::paintPieces(p, labels::layoutLabel(m_project, m_values, QPointF(0, 0)));
    // Clipping is turned off so the outline is drawn whole; a pen width of 0 is cosmetic, one
    // pixel wide at any scale.
    p.setClipping(false);
    p.setPen(QPen(Qt::gray, 0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(paper);
}

// Every length field is built here: 0 to max millimetres, one decimal, steps of 0.5, and wired to
// changed() so each edit reaches the project.
QDoubleSpinBox *LabelDesigner::millimetres(const QString &name, double max)
{
    auto *box = new QDoubleSpinBox;
    box->setObjectName(name);
    box->setRange(0, max);
    box->setDecimals(1);
    box->setSingleStep(0.5);
    box->setSuffix(QStringLiteral(" mm"));
    connect(box, &QDoubleSpinBox::valueChanged, this, &LabelDesigner::changed);
    return box;
}

LabelDesigner::LabelDesigner(ui::Dialogs &dialogs, const QString &projectPath,
                             const labels::Project &project, const QStringList &columnNames,
                             const labels::Values &firstRow, QWidget *parent)
    : QDialog(parent), m_dialogs(dialogs), m_path(projectPath), m_project(project),
      m_values(firstRow)
{
    m_loading = true; // the fields are filled below, not typed
    setObjectName(QStringLiteral("Design Labels"));
    setWindowTitle(QStringLiteral("Design Labels"));

    // The sheet.
    auto *sheet = new QGroupBox(QStringLiteral("Foglio"));
    auto *sheetForm = new QGridLayout(sheet);
    m_pageWidth = millimetres(QStringLiteral("pagina_larghezza"), 2000);
    m_pageHeight = millimetres(QStringLiteral("pagina_altezza"), 2000);
    m_columns = new QSpinBox;
    m_columns->setObjectName(QStringLiteral("colonne"));
    m_columns->setRange(1, 100);
    m_rows = new QSpinBox;
    m_rows->setObjectName(QStringLiteral("righe"));
    m_rows->setRange(1, 200);
    connect(m_columns, &QSpinBox::valueChanged, this, &LabelDesigner::changed);
    connect(m_rows, &QSpinBox::valueChanged, this, &LabelDesigner::changed);
    m_labelWidth = millimetres(QStringLiteral("etichetta_larghezza"), 2000);
    m_labelHeight = millimetres(QStringLiteral("etichetta_altezza"), 2000);
    m_labelWidth->setMinimum(1);
    m_labelHeight->setMinimum(1);
    m_pageWidth->setMinimum(1);
    m_pageHeight->setMinimum(1);
    m_marginLeft = millimetres(QStringLiteral("margine_sinistro"), 1000);
    m_marginTop = millimetres(QStringLiteral("margine_superiore"), 1000);
    m_gapX = millimetres(QStringLiteral("spazio_orizzontale"), 1000);
    m_gapY = millimetres(QStringLiteral("spazio_verticale"), 1000);
    const QList<std::pair<QString, QWidget *>> sheetFields = {
        {QStringLiteral("Pagina larghezza"), m_pageWidth},
        {QStringLiteral("altezza"), m_pageHeight},
        {QStringLiteral("Colonne"), m_columns},
        {QStringLiteral("Righe"), m_rows},
        {QStringLiteral("Etichetta larghezza"), m_labelWidth},
        {QStringLiteral("altezza"), m_labelHeight},
        {QStringLiteral("Margine sinistro"), m_marginLeft},
        {QStringLiteral("superiore"), m_marginTop},
        {QStringLiteral("Spazio tra colonne"), m_gapX},
        {QStringLiteral("tra righe"), m_gapY},
    };
    for (int i = 0; i < sheetFields.size(); ++i) {
        // Two fields share each grid row: field i goes to row i/2, its caption in column 0 or 2
        // and its widget in column 1 or 3. For example i = 3 ("Righe") lands in row 1, columns 2
        // and 3.
        sheetForm->addWidget(new QLabel(sheetFields[i].first), i / 2, (i % 2) * 2);
        sheetForm->addWidget(sheetFields[i].second, i / 2, (i % 2) * 2 + 1);
    }
    m_sheetWarning = new QLabel(QStringLiteral("Le etichette non stanno nel foglio"));
    m_sheetWarning->setObjectName(QStringLiteral("avviso_foglio"));
    m_sheetWarning->setStyleSheet(QStringLiteral("color: #b00000;"));
    m_sheetWarning->hide();
    // The warning takes the row after the last pair and spans all four columns: 10 fields fill
    // rows 0–4, and (10+1)/2 gives row 5.
    sheetForm->addWidget(m_sheetWarning, int(sheetFields.size() + 1) / 2, 0, 1, 4);

    // The items of a label.
    auto *itemsBox = new QGroupBox(QStringLiteral("Voci dell'etichetta"));
    auto *itemsLayout = new QVBoxLayout(itemsBox);
    m_items = new QListWidget;
    m_items->setObjectName(QStringLiteral("voci"));
    itemsLayout->addWidget(m_items);
    auto *itemCommands = new QHBoxLayout;
    auto *add = new QPushButton(QStringLiteral("Aggiungi"));
    add->setObjectName(QStringLiteral("aggiungi"));
    auto *remove = new QPushButton(QStringLiteral("Rimuovi"));
    remove->setObjectName(QStringLiteral("rimuovi"));
    itemCommands->addWidget(add);
    itemCommands->addWidget(remove);
    itemCommands->addStretch();
    itemsLayout->addLayout(itemCommands);

    // The current item.
    auto *itemBox = new QGroupBox(QStringLiteral("Voce"));
    auto *itemForm = new QFormLayout(itemBox);
    m_text = new QLineEdit;
    m_text->setObjectName(QStringLiteral("testo"));
    m_font = new QFontComboBox;
    m_font->setObjectName(QStringLiteral("carattere"));
    m_size = new QDoubleSpinBox;
    m_size->setObjectName(QStringLiteral("dimensione"));
    m_size->setRange(1, 200);
    m_size->setDecimals(1);
    m_size->setSuffix(QStringLiteral(" pt"));
    m_bold = new QCheckBox(QStringLiteral("Grassetto"));
    m_bold->setObjectName(QStringLiteral("grassetto"));
    m_italic = new QCheckBox(QStringLiteral("Corsivo"));
    m_italic->setObjectName(QStringLiteral("corsivo"));
    m_barcode = new QCheckBox(QStringLiteral("Codice a barre"));
    m_barcode->setObjectName(QStringLiteral("codice_a_barre"));
    m_x = millimetres(QStringLiteral("x"), 1000);
    m_y = millimetres(QStringLiteral("y"), 1000);
    m_width = millimetres(QStringLiteral("larghezza"), 1000);
    m_height = millimetres(QStringLiteral("altezza"), 1000);
    auto *style = new QHBoxLayout;
    style->addWidget(m_bold);
    style->addWidget(m_italic);
    style->addWidget(m_barcode);
    auto *place = new QHBoxLayout;
    place->addWidget(m_x);
    place->addWidget(m_y);
    auto *size = new QHBoxLayout;
    size->addWidget(m_width);
    size->addWidget(m_height);
    itemForm->addRow(QStringLiteral("Testo"), m_text);
    itemForm->addRow(QStringLiteral("Carattere"), m_font);
    itemForm->addRow(QStringLiteral("Dimensione"), m_size);
    itemForm->addRow(QString(), style);
    itemForm->addRow(QStringLiteral("x, y"), place);
    itemForm->addRow(QStringLiteral("Larghezza, altezza"), size);

    // The variables of the table.
    auto *variablesBox = new QGroupBox(QStringLiteral("Campi"));
    auto *variablesLayout = new QVBoxLayout(variablesBox);
    m_variables = new QListWidget;
    m_variables->setObjectName(QStringLiteral("variabili"));
    m_variables->addItems(columnNames);
    variablesLayout->addWidget(m_variables);
    auto *insert = new QPushButton(QStringLiteral("Inserisci"));
    insert->setObjectName(QStringLiteral("inserisci"));
    variablesLayout->addWidget(insert);

    m_view = new LabelView;

    auto *save = new QPushButton(QStringLiteral("Salva"));
    save->setObjectName(QStringLiteral("salva"));
    auto *close = new QPushButton(QStringLiteral("Chiudi"));
    close->setObjectName(QStringLiteral("chiudi"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(close);

    auto *left = new QVBoxLayout;
    left->addWidget(sheet);
    left->addWidget(itemsBox, 1);
    auto *middle = new QVBoxLayout;
    middle->addWidget(itemBox);
    middle->addWidget(m_view, 1);
    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 3);
    columns->addLayout(middle, 4);
    columns->addWidget(variablesBox, 2);
    auto *main = new QVBoxLayout(this);
    main->addLayout(columns, 1);
    main->addLayout(buttons);

    connect(add, &QPushButton::clicked, this, &LabelDesigner::addItem);
    connect(remove, &QPushButton::clicked, this, &LabelDesigner::removeItem);
    connect(save, &QPushButton::clicked, this, &LabelDesigner::save);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Acts only on the selected column name; with nothing selected the button does nothing.
    connect(insert, &QPushButton::clicked, this, [this] {
        if (QListWidgetItem *item = m_variables->currentItem())
            insertVariable(item->text());
    });
    connect(m_variables, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { insertVariable(item->text()); });
    // Selecting another row fills the item fields from that item; refreshList blocks this signal
    // while it rebuilds the list.
    connect(m_items, &QListWidget::currentRowChanged, this, &LabelDesigner::showItem);
    connect(m_text, &QLineEdit::textChanged, this, &LabelDesigner::changed);
    connect(m_font, &QFontComboBox::currentTextChanged, this, &LabelDesigner::changed);
    connect(m_size, &QDoubleSpinBox::valueChanged, this, &LabelDesigner::changed);
    for (QCheckBox *box : {m_bold, m_italic, m_barcode})
        connect(box, &QCheckBox::toggled, this, &LabelDesigner::changed);

    // Loading is cleared here because showSheet and showItem raise and clear it themselves.
    m_loading = false;
    showSheet();
    refreshList();
    m_items->setCurrentRow(m_project.items.isEmpty() ? -1 : 0);
    // Called directly so the fields are filled and disabled even when setCurrentRow emits nothing,
    // as with -1 on an empty list.
    showItem(m_items->currentRow());
    // Whatever the set-up touched, the dialog opens with nothing to save.
    m_modified = false;
    resize(1100, 640);
}

void LabelDesigner::showSheet()
{
    // Without the flag every setValue below would run changed(), which reads the whole sheet back
    // while only some fields hold the project's values.
    m_loading = true;
    m_pageWidth->setValue(m_project.page.width());
    m_pageHeight->setValue(m_project.page.height());
    m_columns->setValue(m_project.columns);
    m_rows->setValue(m_project.rows);
    m_labelWidth->setValue(m_project.label.width());
    m_labelHeight->setValue(m_project.label.height());
    m_marginLeft->setValue(m_project.marginLeft);
    m_marginTop->setValue(m_project.marginTop);
    m_gapX->setValue(m_project.gapX);
    m_gapY->setValue(m_project.gapY);
    m_loading = false;
    // The warning is recomputed only here and in changed(), so it must follow every refill.
    checkSheet();
}

void LabelDesigner::checkSheet()
{
    // Said, not refused: the user may be halfway through changing the sheet.
    const labels::Project &p = m_project;
    // Right edge of the last column: margin, plus all label widths, plus one gap fewer than there
    // are columns. With a 5 mm margin, 3 labels of 60 mm and 2 mm gaps: 5 + 180 + 4 = 189 mm,
    // inside a 210 mm page.
    const double right = p.marginLeft + p.columns * p.label.width() + (p.columns - 1) * p.gapX;
    const double bottom = p.marginTop + p.rows * p.label.height() + (p.rows - 1) * p.gapY;
    // The 0.05 mm allowance keeps one-decimal rounding from warning on an exact fit.
    m_sheetWarning->setVisible(right > p.page.width() + 0.05 || bottom > p.page.height() + 0.05);
}

void LabelDesigner::readSheet()
{
    // Every sheet field is copied on every edit, item edits included, since changed() does not
    // know which widget fired.
    m_project.page = QSizeF(m_pageWidth->value(), m_pageHeight->value());
    m_project.columns = m_columns->value();
    m_project.rows = m_rows->value();
    m_project.label = QSizeF(m_labelWidth->value(), m_labelHeight->value());
    m_project.marginLeft = m_marginLeft->value();
    m_project.marginTop = m_marginTop->value();
    m_project.gapX = m_gapX->value();
    m_project.gapY = m_gapY->value();
}

void LabelDesigner::showItem(int index)
{
    m_loading = true;
    // An index out of range, -1 for no selection included, disables every item field and fills
    // them from a default Item.
    const bool has = index >= 0 && index < m_project.items.size();
    const labels::Item item = has ? m_project.items[index] : labels::Item();
    for (QWidget *w : std::initializer_list<QWidget *>{m_text, m_font, m_size, m_bold, m_italic,
                                                       m_barcode, m_x, m_y, m_width, m_height})
        w->setEnabled(has);
    m_text->setText(item.text);
    m_font->setCurrentFont(QFont(item.fontName));
    // The name as stored, even for a font this machine lacks (the printer may have it).
    m_font->setEditText(item.fontName);
    m_size->setValue(item.fontSize);
    m_bold->setChecked(item.bold);
    m_italic->setChecked(item.italic);
    m_barcode->setChecked(item.barcode);
    m_x->setValue(item.x);
    m_y->setValue(item.y);
    m_width->setValue(item.width);
    m_height->setValue(item.height);
    m_loading = false;
    // The view holds its own copy, so it has to be given the project again to show the new
    // selection.
    m_view->show(m_project, m_values);
}

void LabelDesigner::readItem()
{
    const int index = m_items->currentRow();
    // With no current item there is nowhere to store the fields, and nothing changes.
    if (index < 0 || index >= m_project.items.size())
        return;
    labels::Item &item = m_project.items[index];
    item.text = m_text->text();
    // An empty or blank font name is stored as Arial.
    item.fontName = m_font->currentText().trimmed().isEmpty() ? QStringLiteral("Arial")
                                                              : m_font->currentText().trimmed();
    item.fontSize = m_size->value();
    item.bold = m_bold->isChecked();
    item.italic = m_italic->isChecked();
    item.barcode = m_barcode->isChecked();
    item.x = m_x->value();
    item.y = m_y->value();
    item.width = m_width->value();
    item.height = m_height->value();
    // The list row is retitled in place, with the same "[||] " mark for barcodes as refreshList,
    // so the list stays in step without a rebuild that would lose the selection.
    if (QListWidgetItem *row = m_items->item(index))
        row->setText(item.barcode ? QStringLiteral("[||] ") + item.text : item.text);
}

void LabelDesigner::refreshList()
{
    // Blocked so that clearing and refilling does not run showItem; each caller sets the current
    // row and fills the fields itself.
    const QSignalBlocker block(m_items);
    m_items->clear();
    for (const labels::Item &item : std::as_const(m_project.items))
        m_items->addItem(item.barcode ? QStringLiteral("[||] ") + item.text : item.text);
}

void LabelDesigner::changed()
{
    // Edits made by the show methods themselves are ignored.
    if (m_loading)
        return;
    // Sheet first, then the current item, then the fit check, which reads the sheet just stored.
    readSheet();
    readItem();
    checkSheet();
    m_modified = true;
    m_view->show(m_project, m_values);
}

void LabelDesigner::addItem()
{
    labels::Item item;
    item.text = QStringLiteral("Testo");
    // Below the last item, so a new one never hides another.
    if (!m_project.items.isEmpty()) {
        const labels::Item &last = m_project.items.last();
        // The new item starts 1 mm under the last one, at the same x: a last item at y 10 and 5 mm
        // high gives y 16.
        item.y = last.y + last.height + 1;
        item.x = last.x;
    }
    // The width fills the label after x less a 2 mm border, at least 10 mm: a 50 mm label with x 0
    // gives 48, an 8 mm label gives 10.
    item.width = std::max(10.0, m_project.label.width() - item.x - 2);
    m_project.items << item;
    refreshList();
    // The list was just rebuilt with no current row, so this change emits currentRowChanged and
    // showItem fills the fields for the new item.
    m_items->setCurrentRow(int(m_project.items.size()) - 1);
    m_modified = true;
}

void LabelDesigner::removeItem()
{
    const int index = m_items->currentRow();
    if (index < 0 || index >= m_project.items.size())
        return;
    m_project.items.removeAt(index);
    refreshList();
    // The item now at the removed one's place is selected, or the last item when the removed one
    // was last, or -1 when the list is empty.
    m_items->setCurrentRow(std::min(index, int(m_project.items.size()) - 1));
    // Called directly because setCurrentRow does not emit when the row ends at -1.
    showItem(m_items->currentRow());
    m_modified = true;
}

void LabelDesigner::insertVariable(const QString &name)
{
    // A disabled text field means there is no current item to put the variable into.
    if (!m_text->isEnabled())
        return;
    // The text goes in at the cursor, replacing any selected text, and the textChanged signal then
    // carries it into the item through changed().
    m_text->insert(QLatin1Char('{') + name + QLatin1Char('}'));
    m_text->setFocus();
}

bool LabelDesigner::save()
{
    QString error;
    // On failure the error is shown and the project stays marked modified.
    if (!labels::saveProject(m_path, m_project, &error)) {
        m_dialogs.message(QStringLiteral("Impossibile salvare il progetto di etichette: ") + error,
                          ui::Icon::Error);
        return false;
    }
    m_modified = false;
    return true;
}

void LabelDesigner::done(int result)
{
    // Closing with changes not saved: the user decides, nothing goes without asking.
    if (m_modified &&
        m_dialogs.question(QStringLiteral("Salvare le modifiche al progetto di etichette?")) &&
        !save())
        return;
    // Reached when nothing is modified, when the user answers no, or after a save that worked; a
    // failed save returns above and the dialog stays open.
    QDialog::done(result);
}

} // namespace corvane::utilities
