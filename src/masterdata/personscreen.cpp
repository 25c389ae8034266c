/*
 * The person master-data screen: one editor for whichever person table PersonScreenConfig names,
 * with a data tab (fields, photo, alphabetical tree) and a pictures tab that browses folders.
 * Browsing binds a cursor, first on the whole table by loadList and then on a single code when a
 * tree entry is clicked, and RecordScreen fills the fields from it; showRow and writeRow add the
 * photo column. onNew and onEdit go through startEdit, which enables the photo commands and
 * disables the tree, and endEdit undoes that after a cancel or a save. m_photoData carries the
 * photo bytes from showPhoto to writeRow, and m_townNotFound links the town lookup to the province
 * field's exit. m_backFromTaxCode and m_listJustLoaded decide whether onActivated reads the list
 * again.
 */
#include "personscreen.h"

#include "core/alphatree.h"
#include "core/fieldrules.h"
#include "ui/pictures.h"

#include <QApplication>
#include <QFocusEvent>

#include "data/people.h"
#include "printing/lists.h"
#include "ui/printjob.h"

#include <QBuffer>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace corvane::masterdata {

namespace {

// The photo bytes live in this column, and the photo label carries the same object name.
const QString kPhotoColumn = QStringLiteral("FOTO");
// Side in pixels of the square photo frame; the picture is stretched to fill it, so its aspect
// ratio is not kept.
constexpr int kPhotoSide = 150;
// Empty names are stored as ten blanks: the documents and the tree expect a value.
const QString kTenBlanks = QString(10, QLatin1Char(' '));
// J and K are not initials an Italian surname may start with.
const QStringList kPhotoCommands = {QStringLiteral("crea"), QStringLiteral("immagine"),
                                    QStringLiteral("LEVA")};

// True for empty or whitespace-only text: "   " counts as blank, " x " does not.
bool blank(const QString &text)
{
    return text.trimmed().isEmpty();
}

} // namespace

// The base is built with config.name before m_config takes the moved config, so nothing in the
// base initialiser may read m_config.
PersonScreen::PersonScreen(ui::AppContext &ctx, PersonScreenConfig config, QWidget *parent)
    : RecordScreen(ctx, config.name, Variant::Person, parent), m_config(std::move(config))
{
    m_tabs = new QTabWidget;
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    m_tabs->addTab(buildDataTab(), QStringLiteral("Dati anagrafici"));
    m_tabs->addTab(buildPicturesTab(), QStringLiteral("Cartelle e immagini"));

    auto *layout = new QVBoxLayout(panel());
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(12, 4, 12, 12);
    layout->setSpacing(6);
    layout->addWidget(makeTitle(m_config.title));
    layout->addWidget(m_tabs);

    // field() searches the child widgets by object name, so these lookups only find the edits once
    // both tabs above have been built.
    QLineEdit *company = field(QStringLiteral("RAG_SOC"));
    QLineEdit *surname = field(QStringLiteral("COGNOME"));
    QLineEdit *firstName = field(QStringLiteral("NOME"));
    requireField(codeField(), QStringLiteral("Il campo Codice è OBBLIGATORIO"));
    // The surname and the first name are each required only while the company name is blank, so a
    // row with a company and no person's name passes both rules; the message focuses the missing
    // field.
    requireThat([company, surname] { return !isBlank(company) || !isBlank(surname); },
                QStringLiteral("Il campo Cognome è OBBLIGATORIO"), ui::Icon::Warning, surname);
    requireThat([company, firstName] { return !isBlank(company) || !isBlank(firstName); },
                QStringLiteral("Il campo nome è OBBLIGATORIO"), ui::Icon::Warning, firstName);
    requireField(field(QStringLiteral("INDIRIZZO")), QStringLiteral("Il campo Indirizzo è OBBLIGATORIO"));
    requireField(field(QStringLiteral("CITTA")), QStringLiteral("Il campo Città è OBBLIGATORIO"));
    requireField(field(QStringLiteral("PROV")), QStringLiteral("Il campo Provincia è OBBLIGATORIO"));

    // The photo commands stay off while browsing; only startEdit turns them on.
    setEnabledCommands(kPhotoCommands, false);
    loadList();
    // Lets the first onActivated after construction skip a second read of the list.
    m_listJustLoaded = true;
}

// Builds the personal-data grid, the photo and tree column, and the command row, and connects
// every command and field signal of this tab.
QWidget *PersonScreen::buildDataTab()
{
    auto *page = new QWidget;
    // Widths are counted in advances of 'N', a wide capital: the code field, limited to 10
    // characters, gets 11 of them, 11 × charWidth pixels.
    const int charWidth = fontMetrics().horizontalAdvance(QLatin1Char('N'));
    auto sized = [&](QLineEdit *e, int chars) {
        e->setFixedWidth(chars * charWidth);
        return e;
    };

    QLineEdit *code = sized(makeField(QStringLiteral("CODICE"), QStringLiteral("Serial"), 10), 11);
    QLineEdit *surname = sized(makeField(QStringLiteral("COGNOME"), QStringLiteral("Ana"), m_config.nameMaxLength), 18);
    QLineEdit *firstName = sized(makeField(QStringLiteral("NOME"), QStringLiteral("Ana"), m_config.nameMaxLength), 18);
    QLineEdit *company = makeField(QStringLiteral("RAG_SOC"), QStringLiteral("Azienda"), 60);
    QLineEdit *address = makeField(QStringLiteral("INDIRIZZO"), QStringLiteral("Standard"), 50);
    QLineEdit *postcode = sized(makeField(QStringLiteral("CAP"), QStringLiteral("Integer"), 5), 6);
    QLineEdit *town = sized(makeField(QStringLiteral("CITTA"), QStringLiteral("Citta"), 40), 18);
    QLineEdit *province = sized(makeField(QStringLiteral("PROV"), QStringLiteral("UCase"), 2), 3);
    QLineEdit *phone = sized(makeField(QStringLiteral("TELEFONI"), QStringLiteral("Phone"), 40), 18);
    QLineEdit *mobile = sized(makeField(QStringLiteral("CELLULARE"), QStringLiteral("Phone"), 40), 18);
    QLineEdit *fax = sized(makeField(QStringLiteral("FAX"), QStringLiteral("Phone"), m_config.faxMaxLength), 18);
    QLineEdit *mail = sized(makeField(QStringLiteral("EMAIL"), QStringLiteral("Http"), 40), 18);
    QLineEdit *url = sized(makeField(QStringLiteral("URL"), QStringLiteral("Http"), 40), 18);
    QLineEdit *taxCode = sized(makeField(QStringLiteral("C_FISCALE"), QStringLiteral("CodFisc"), 16), 14);
    QLineEdit *vat = sized(makeField(QStringLiteral("P_IVA"), QStringLiteral("Standard"), 11), 11);
    auto *note = new QPlainTextEdit;
    note->setObjectName(QStringLiteral("NOTE"));
    // Bound by column name like the line edits, but read-only on this screen, so notes are shown
    // and never typed here.
    bindWidget(note, QStringLiteral("NOTE"));
    note->setReadOnly(true);
    note->setFixedHeight(54);
    // Checked at every save, the row's own code left out: an edited code must not
    // take another person's.
    setCodeField(code, CodeCheck::EverySave, false);

    QPushButton *chiamatel = makeCommand(QStringLiteral("chiamatel"), QStringLiteral("Componi"));
    QPushButton *chiamacell = makeCommand(QStringLiteral("chiamacell"), QStringLiteral("Componi"));
    QPushButton *senmail = makeCommand(QStringLiteral("senmail"), QStringLiteral("Invia"));
    QPushButton *web = makeCommand(QStringLiteral("web"), QStringLiteral("Apri"));
    QPushButton *crea = makeCommand(QStringLiteral("crea"), QStringLiteral("Crea"));

    auto *form = new QGridLayout;
    form->setHorizontalSpacing(6);
    form->setVerticalSpacing(4);
    // Every label is the buddy of its field, so its mnemonic moves focus to that field.
    auto label = [&](const QString &text, QWidget *buddy, int row, int col) {
        auto *l = new QLabel(text);
        l->setBuddy(buddy);
        form->addWidget(l, row, col);
    };
    // Left alignment keeps the fixed-width fields at their size inside wider cells; company,
    // address and notes are added directly so they fill five columns instead.
    auto place = [&](QWidget *w, int row, int col, int span = 1) {
        form->addWidget(w, row, col, 1, span, Qt::AlignLeft);
    };
    label(QStringLiteral("Codice"), code, 0, 0);
    place(code, 0, 1);
    label(QStringLiteral("Cognome"), surname, 1, 0);
    place(surname, 1, 1, 2);
    label(QStringLiteral("Nome"), firstName, 1, 3);
    place(firstName, 1, 4, 2);
    label(QStringLiteral("Ragione Sociale"), company, 2, 0);
    form->addWidget(company, 2, 1, 1, 5);
    label(QStringLiteral("Indirizzo"), address, 3, 0);
    form->addWidget(address, 3, 1, 1, 5);
    label(QStringLiteral("Città"), town, 4, 0);
    place(town, 4, 1, 2);
    // Postcode and province share one cell: the "Cap." label goes in column 3, and this box spans
    // columns 4 and 5.
    auto *capProv = new QHBoxLayout;
    capProv->setSpacing(6);
    auto *capLabel = new QLabel(QStringLiteral("Cap."));
    capLabel->setBuddy(postcode);
    auto *provLabel = new QLabel(QStringLiteral("Prov."));
    provLabel->setBuddy(province);
    capProv->addWidget(postcode);
    capProv->addSpacing(10);
    capProv->addWidget(provLabel);
    capProv->addWidget(province);
    capProv->addStretch();
    form->addWidget(capLabel, 4, 3);
    form->addLayout(capProv, 4, 4, 1, 2);
    label(QStringLiteral("Telefono"), phone, 5, 0);
    place(phone, 5, 1);
    place(chiamatel, 5, 2);
    label(QStringLiteral("Tel. Cell."), mobile, 5, 3);
    place(mobile, 5, 4);
    place(chiamacell, 5, 5);
    label(QStringLiteral("Fax"), fax, 6, 0);
    place(fax, 6, 1);
    label(QStringLiteral("Em@il"), mail, 6, 3);
    place(mail, 6, 4);
    place(senmail, 6, 5);
    label(QStringLiteral("C.Fiscale"), taxCode, 7, 0);
    place(taxCode, 7, 1);
    place(crea, 7, 2);
    label(QStringLiteral("URL"), url, 7, 3);
    place(url, 7, 4);
    place(web, 7, 5);
    label(QStringLiteral("P.Iva"), vat, 8, 0);
    place(vat, 8, 1);
    label(QStringLiteral("Note"), note, 9, 0);
    form->addWidget(note, 9, 1, 1, 5);
    // The empty column 6 takes all spare width, so columns 0 to 5 keep their natural sizes.
    form->setColumnStretch(6, 1);

    // Left empty here, placed under the form and above the stretch.
    m_extras = new QVBoxLayout;
    m_extras->setSpacing(4);

    auto *left = new QVBoxLayout;
    left->setSpacing(8);
    left->addLayout(form);
    left->addLayout(m_extras);
    left->addStretch();

    // Photo with its commands, and the tree under it.
    m_photoFrame = new QLabel;
    m_photoFrame->setObjectName(kPhotoColumn);
    m_photoFrame->setFixedSize(kPhotoSide, kPhotoSide);
    m_photoFrame->setScaledContents(true);
    m_photoFrame->setStyleSheet(QStringLiteral("border: 1px solid rgb(120,120,120); background-color: white;"));
    QPushButton *immagine = makeCommand(QStringLiteral("immagine"), QStringLiteral("Foto"));
    QPushButton *leva = makeCommand(QStringLiteral("LEVA"), QStringLiteral("Elimina"));
    auto *photoCommands = new QHBoxLayout;
    photoCommands->setSpacing(6);
    photoCommands->addWidget(immagine);
    photoCommands->addWidget(leva);
    m_tree = new QTreeWidget;
    m_tree->setObjectName(QStringLiteral("albero"));
    m_tree->setHeaderHidden(true);
    m_tree->setExpandsOnDoubleClick(false); // double click and Enter both come as activation
    m_tree->setFixedWidth(250);
    auto *right = new QVBoxLayout;
    right->setSpacing(6);
    right->addWidget(m_photoFrame, 0, Qt::AlignHCenter);
    right->addLayout(photoCommands);
    right->addWidget(m_tree, 1);

    auto *commandsRow = new QHBoxLayout;
    commandsRow->setSpacing(6);
    for (QPushButton *b : makeStandardCommands())
        commandsRow->addWidget(b);
    QPushButton *stampi = makeCommand(QStringLiteral("stampi"), QStringLiteral("Stampa"));
    commandsRow->addWidget(stampi);
    // Runs before the stretch is added, so each item seen is a button widget, the standard
    // commands plus "stampi", and itemAt(i)->widget() is never null.
    for (int i = 0; i < commandsRow->count(); ++i)
        commandsRow->itemAt(i)->widget()->setMinimumWidth(84);
    commandsRow->addStretch();

    auto *columns = new QHBoxLayout;
    columns->setSpacing(14);
    columns->addLayout(left);
    columns->addLayout(right);
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->addLayout(columns, 1);
    outer->addLayout(commandsRow);

    // The surname uses textEdited, which fires only on typing; the tax code uses textChanged,
    // which also fires when its text is set by code.
    connect(surname, &QLineEdit::textEdited, this, &PersonScreen::surnameEdited);
    connect(taxCode, &QLineEdit::textChanged, this, &PersonScreen::taxCodeChanged);
    // Leaving the town or the province is caught in eventFilter, which starts the town lookup and
    // the offer to store a new town.
    town->installEventFilter(this);
    province->installEventFilter(this);
    connect(chiamatel, &QPushButton::clicked, this, [this] { dial(QStringLiteral("TELEFONI")); });
    connect(chiamacell, &QPushButton::clicked, this, [this] { dial(QStringLiteral("CELLULARE")); });
    connect(senmail, &QPushButton::clicked, this, &PersonScreen::sendMail);
    connect(web, &QPushButton::clicked, this, &PersonScreen::openWeb);
    connect(crea, &QPushButton::clicked, this, &PersonScreen::createTaxCode);
    connect(immagine, &QPushButton::clicked, this, &PersonScreen::choosePhoto);
    connect(leva, &QPushButton::clicked, this, &PersonScreen::removePhoto);
    connect(stampi, &QPushButton::clicked, this, &PersonScreen::printList);
    connect(m_tree, &QTreeWidget::itemClicked, this, &PersonScreen::treeItemClicked);
    // On a letter node, activation toggles it open or closed; on a person it acts like a click and
    // shows that person.
    connect(m_tree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) {
        if (!item->parent())
            item->setExpanded(!item->isExpanded());
        else
            treeItemClicked(item);
    });
    return page;
}

// Builds the folder browser: folder and file lists beside a picture frame, starting at the data
// folder with every file listed.
QWidget *PersonScreen::buildPicturesTab()
{
    auto *page = new QWidget;
    m_folderLabel = new QLabel;
    m_folderLabel->setObjectName(QStringLiteral("cartella"));
    m_folders = new QListWidget;
    m_folders->setObjectName(QStringLiteral("Dir1"));
    m_folders->setFixedWidth(220);
    m_files = new QListWidget;
    m_files->setObjectName(QStringLiteral("File1"));
    m_files->setFixedWidth(220);
    m_pictureFrame = new QLabel;
    m_pictureFrame->setObjectName(QStringLiteral("Image1"));
    m_pictureFrame->setFixedSize(420, 340);
    m_pictureFrame->setAlignment(Qt::AlignCenter);
    m_pictureFrame->setStyleSheet(QStringLiteral("border: 1px solid rgb(120,120,120); background-color: white;"));
    QPushButton *apri = makeCommand(QStringLiteral("apri"), QStringLiteral("Apri immagine"));
    QPushButton *importa = makeCommand(QStringLiteral("importa"), QStringLiteral("Immagine da scanner"));

    auto *lists = new QVBoxLayout;
    lists->addWidget(new QLabel(QStringLiteral("Cartelle")));
    lists->addWidget(m_folders);
    lists->addWidget(new QLabel(QStringLiteral("File")));
    lists->addWidget(m_files);
    auto *pictureCommands = new QHBoxLayout;
    pictureCommands->addWidget(apri);
    pictureCommands->addWidget(importa);
    pictureCommands->addStretch();
    auto *picture = new QVBoxLayout;
    picture->addWidget(m_pictureFrame);
    picture->addLayout(pictureCommands);
    picture->addStretch();
    auto *row = new QHBoxLayout;
    row->setSpacing(14);
    row->addLayout(lists);
    row->addLayout(picture);
    row->addStretch();
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->addWidget(m_folderLabel);
    outer->addLayout(row, 1);

    connect(apri, &QPushButton::clicked, this, [this] {
        m_onlyJpeg = true; // "Apri immagine" limits the list to the jpg pictures
        showFolder(m_folder.isEmpty() ? context().dataFolder() : m_folder);
    });
    // The entry's name is joined to the current folder; ".." is resolved by canonicalPath in
    // showFolder.
    connect(m_folders, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        showFolder(QDir(m_folder).absoluteFilePath(item->text()));
    });
    connect(m_files, &QListWidget::itemClicked, this, &PersonScreen::pictureClicked);
    connect(importa, &QPushButton::clicked, this, &PersonScreen::acquireFromScanner);
    showFolder(context().dataFolder());
    return page;
}

// Inserts before the last tab, so "Cartelle e immagini" stays last: with the two built tabs the
// new page gets index 1.
void PersonScreen::insertTab(QWidget *page, const QString &label)
{
    m_tabs->insertTab(m_tabs->count() - 1, page, label);
}

QLineEdit *PersonScreen::field(const QString &column) const
{
    return findChild<QLineEdit *>(column);
}

void PersonScreen::watchMonthDay(QLineEdit *day)
{
    // Any text acceptableMonthDay refuses wipes the whole field, not just the last character
    // typed.
    connect(day, &QLineEdit::textChanged, day, [day](const QString &text) {
        if (!core::acceptableMonthDay(text))
            day->clear();
    });
}

// ---------------------------------------------------------------- list and tree

void PersonScreen::loadList()
{
    // The cursor covers every row of the configured table, and the tree is rebuilt to match it.
    bindCursor(data::people::all(context().db(), m_config.table));
    fillTree();
}

void PersonScreen::showPerson(const QString &code)
{
    // Replaces the cursor with one holding the rows of this code only.
    bindCursor(data::people::byCode(context().db(), m_config.table, code));
    // A node left from before a delete may show nobody: nothing to edit then.
    enableBrowseCommands();
    setEnabledCommands(kPhotoCommands, false);
}

void PersonScreen::fillTree()
{
    m_tree->clear();
    // Every person is filed: A to Z under their letter, a blank surname under "A", any
    // other initial (a digit, a sign, an accented capital) under "#" after "Z".
    // The children are made apart and handed over in one go per node: far quicker
    // than attaching twenty thousand items one at a time.
    constexpr int kOthers = 26;
    // Index 0 to 25 holds the persons of A to Z, and index 26 the "#" group.
    QList<QTreeWidgetItem *> children[kOthers + 1];
    for (const data::people::TreeEntry &e : data::people::treeEntries(context().db(), m_config.table)) {
        // A negative result goes to "#"; e.g. a surname starting with R yields 17, and node 17 is
        // labelled 'A' + 17, that is "R".
        const int node = core::alphabetNode(e.surname);
        // The item reads "surname, name, code", while the code alone is kept under Qt::UserRole
        // for showPerson.
        auto *child = new QTreeWidgetItem(QStringList{e.surname + QStringLiteral(", ") + e.name +
                                                      QStringLiteral(", ") + e.code});
        child->setData(0, Qt::UserRole, e.code);
        children[node >= 0 ? node : kOthers] << child;
    }
    QList<QTreeWidgetItem *> nodes;
    for (int i = 0; i <= kOthers; ++i) {
        // All 26 letter nodes are made even when empty; "#" only when some surname falls in it.
        if (i == kOthers && children[i].isEmpty())
            break;
        auto *node = new QTreeWidgetItem(QStringList{i == kOthers ? QStringLiteral("#") : QString(QLatin1Char('A' + i))});
        node->addChildren(children[i]);
        nodes << node;
    }
    m_tree->addTopLevelItems(nodes);
    m_tree->collapseAll();
    // The first node, "A", is selected after the rebuild, with every node closed.
    m_tree->setCurrentItem(m_tree->topLevelItem(0));
}

void PersonScreen::treeItemClicked(QTreeWidgetItem *item)
{
    // Letter nodes have no parent and are ignored, and so is any click outside Browse, since
    // showPerson would replace the row being edited.
    if (!item || !item->parent() || state() != State::Browse)
        return;
    showPerson(item->data(0, Qt::UserRole).toString());
}

// ---------------------------------------------------------------- row

void PersonScreen::showRow()
{
    // showPhoto also resets m_photoData, so a photo chosen but not saved on the previous row is
    // dropped.
    RecordScreen::showRow();
    showPhoto(MOTORE_DB().value(kPhotoColumn).toByteArray());
}

void PersonScreen::writeRow()
{
    RecordScreen::writeRow();
    // The column is written only when the bytes differ, and an empty photo is stored as a null
    // value rather than as an empty byte array.
    if (MOTORE_DB().value(kPhotoColumn).toByteArray() != m_photoData)
        MOTORE_DB().setValue(kPhotoColumn, m_photoData.isEmpty() ? QVariant() : QVariant(m_photoData));
}

// ---------------------------------------------------------------- states

void PersonScreen::onActivated()
{
    // Set on every activation, including the ones that return early below.
    context().values.CHIAMANTE_CF = m_config.taxCodeCaller;
    LEGGI_COLONNE();
    // Coming back from the tax-code screen, and during an edit, the screen stays as
    // it is: reloading would drop the pending row.
    if (m_backFromTaxCode || state() != State::Browse)
        return;
    enableBrowseCommands();
    setEnabledCommands(kPhotoCommands, false);
    // The activation that follows the opening finds the list just read.
    if (m_listJustLoaded)
        m_listJustLoaded = false;
    else
        loadList();
}

void PersonScreen::startEdit(bool isNew)
{
    // "web" stays off during the edit; beforeSave and onCancel turn it back on.
    setEnabledCommands({QStringLiteral("web")}, false);
    setEnabledCommands(kPhotoCommands, true);
    setExtrasEditable(true);
    // The base onNew and onEdit are called explicitly, since this class's own overrides would only
    // lead back here.
    if (isNew)
        RecordScreen::onNew();
    else
        RecordScreen::onEdit();
    // Cleared after the base call, so a town flagged during an earlier edit cannot offer to be
    // stored in this one.
    m_townNotFound = false;
    if (codeField())
        codeField()->setFocus();
    // The tree stays off until endEdit, so another person cannot be opened over the pending row.
    m_tree->setEnabled(false);
}

void PersonScreen::onDelete()
{
    RecordScreen::onDelete();
    fillTree(); // the deleted person leaves the tree too
}

void PersonScreen::onNew()
{
    startEdit(true);
}

void PersonScreen::onEdit()
{
    startEdit(false);
}

// Shared tail of onCancel and afterSave: photo commands off, tree back on, town flag cleared.
void PersonScreen::endEdit()
{
    setEnabledCommands(kPhotoCommands, false);
    m_tree->setEnabled(true);
    m_townNotFound = false;
}

void PersonScreen::onCancel()
{
    setEnabledCommands({QStringLiteral("web")}, true);
    setExtrasEditable(false);
    BLOCCA_CAMPI();
    ANNULLA_ANAGRAFICA();
    endEdit();
    afterSaveOrCancel(false);
}

// Always returns false, so checkRow can refuse a row with a single return warn(...).
bool PersonScreen::warn(const QString &text, QWidget *focus)
{
    context().dialogs().message(text, ui::Icon::Warning);
    if (focus)
        focus->setFocus();
    return false;
}

void PersonScreen::beforeSave()
{
    setEnabledCommands({QStringLiteral("web")}, true);
    // Cleared at each save, so the next activation reloads the list as usual.
    m_backFromTaxCode = false;
}

bool PersonScreen::checkRow()
{
    // Lengths from 1 to 10 are refused: a VAT number of 10 characters stops the save, while an
    // empty one or one of 11 passes.
    const int vatLength = int(field(QStringLiteral("P_IVA"))->text().trimmed().size());
    if (vatLength >= 1 && vatLength <= 10)
        return warn(QStringLiteral("Partita Iva incompleta"), nullptr);
    const int taxCodeLength = int(field(QStringLiteral("C_FISCALE"))->text().trimmed().size());
    // The same threshold for the tax code: 0, or 11 to 16 characters, pass.
    if (taxCodeLength >= 1 && taxCodeLength <= 10)
        return warn(QStringLiteral("Codice Fiscale incompleto"), nullptr);
    return true;
}

// Applies to the company name, surname and first name; each blank one becomes ten blanks in the
// row being written.
void PersonScreen::completeRow(data::Cursor &row)
{
    // Empty names are stored as ten blanks. Put into the row only, never into the
    // fields: a refused write must leave the fields as typed.
    for (const char *column : {"RAG_SOC", "COGNOME", "NOME"})
        if (blank(field(QString::fromLatin1(column))->text()))
            row.setValue(QString::fromLatin1(column), kTenBlanks);
}

void PersonScreen::afterSave()
{
    setExtrasEditable(false);
    endEdit();
    // The list is read again; the saved person stays on show (the cursor may have
    // been showing one person by its old code, so go by the row written).
    const qint64 saved = lastSavedRowid();
    loadList();
    if (saved >= 0 && MOTORE_DB().moveToRowid(saved))
        showRow();
    afterSaveOrCancel(true);
}

// ---------------------------------------------------------------- field rules

void PersonScreen::surnameEdited(const QString &text)
{
    // An unacceptable start wipes the whole surname, not just the offending character.
    if (!core::acceptableSurnameStart(text))
        field(QStringLiteral("COGNOME"))->clear();
}

bool PersonScreen::eventFilter(QObject *watched, QEvent *event)
{
    // The reason is read only for FocusOut events; any other event gets OtherFocusReason, which
    // the test below never uses.
    const auto reason = event->type() == QEvent::FocusOut ? static_cast<QFocusEvent *>(event)->reason()
                                                          : Qt::OtherFocusReason;
    // Switching windows or opening a menu is not leaving the field.
    if (event->type() == QEvent::FocusOut && state() != State::Browse &&
        reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        if (watched == field(QStringLiteral("CITTA")))
            townLeft();
        else if (watched == field(QStringLiteral("PROV")))
            provinceLeft();
    }
    // Always passed on to the base, so the focus change itself still takes place.
    return RecordScreen::eventFilter(watched, event);
}

// Runs when focus leaves the town during an edit. For a new row a blank town is refused; otherwise
// a known town fills the postcode and province, and an unknown one clears both and raises
// m_townNotFound for provinceLeft.
void PersonScreen::townLeft()
{
    QLineEdit *town = field(QStringLiteral("CITTA"));
    if (state() == State::New && blank(town->text())) {
        context().dialogs().message(QStringLiteral("Campo obbligatorio!"), ui::Icon::Error);
        // Deferred to the event loop, so the focus change now under way finishes before focus is
        // pulled back to the town.
        QTimer::singleShot(0, town, [town] { town->setFocus(); });
        return;
    }
    if (blank(town->text())) {
        m_townNotFound = false; // nothing to look up, nor to add to the towns
        return;
    }
    // On a match the postcode and province are overwritten with the archive's values, replacing
    // anything typed.
    if (const auto found = data::people::findTown(context().townsDb(), town->text())) {
        field(QStringLiteral("CAP"))->setText(found->cap);
        field(QStringLiteral("PROV"))->setText(found->prov);
        m_townNotFound = false;
        return;
    }
    context().dialogs().message(QStringLiteral("Località non presente in archivio"), ui::Icon::Information);
    field(QStringLiteral("CAP"))->clear();
    field(QStringLiteral("PROV"))->clear();
    m_townNotFound = true;
}

// Upper-cases the province on every exit, then, if the town just typed was not found, offers once
// to add town, postcode and province to the towns archive.
void PersonScreen::provinceLeft()
{
    QLineEdit *province = field(QStringLiteral("PROV"));
    province->setText(province->text().toUpper());
    if (!m_townNotFound)
        return;
    // Asked once for each town not found.
    m_townNotFound = false;
    if (!context().dialogs().question(QStringLiteral("Salvo la località ?")))
        return;
    QString error;
    // The town is stored trimmed, while the postcode and province go in as they stand.
    if (!data::people::addTown(context().townsDb(),
                               {field(QStringLiteral("CITTA"))->text().trimmed(), field(QStringLiteral("CAP"))->text(),
                                province->text()},
                               &error))
        context().dialogs().message(QStringLiteral("Impossibile registrare i dati: ") + error, ui::Icon::Error);
}

void PersonScreen::taxCodeChanged(const QString &text)
{
    // Checks characters 12 to 15 of the code (index 11, length 4); "XXXX" there brings up the
    // warning, and only outside Browse.
    if (state() == State::Browse || text.mid(11, 4) != QLatin1String("XXXX"))
        return;
    context().dialogs().message(
        QStringLiteral("ATTENZIONE: la località indicata per la creazione del C.F. non esiste "
                       "nell'archivio dati; pertanto il Codice Fiscale creato non è corretto!"),
        ui::Icon::Warning);
}

// ---------------------------------------------------------------- commands

void PersonScreen::createTaxCode()
{
    // Keeps onActivated from reloading the list when this screen comes back from the tax-code
    // screen.
    m_backFromTaxCode = true;
    Q_EMIT openScreenRequested(QStringLiteral("CFiscale"));
}

void PersonScreen::dial(const QString &column)
{
    // tel: links take no blanks; the system's dialler does the rest.
    const QString number = field(column)->text().trimmed().remove(QLatin1Char(' '));
    // e.g. " 02 123 456 " becomes "02123456" and opens "tel:02123456"; a field holding only blanks
    // does nothing.
    if (number.isEmpty())
        return;
    context().desktop().openUrl(QUrl(QStringLiteral("tel:") + number));
}

void PersonScreen::sendMail()
{
    const QString address = field(QStringLiteral("EMAIL"))->text().trimmed();
    // The address is trimmed and passed unchanged after "mailto:"; an empty field does nothing.
    if (address.isEmpty())
        return;
    context().desktop().openUrl(QUrl(QStringLiteral("mailto:") + address));
}

void PersonScreen::openWeb()
{
    // The URL reaches the browser screen through the shared context values, not as an argument.
    context().values.INDIRIZZO_WEB = field(QStringLiteral("URL"))->text().trimmed();
    Q_EMIT openScreenRequested(QStringLiteral("browser"));
}

void PersonScreen::printList()
{
    if (!ui::printerReady(context()))
        return;
    const QStringList columns = {QStringLiteral("Cognome"), QStringLiteral("Nome"), QStringLiteral("Indirizzo"),
                                 QStringLiteral("Cap"),     QStringLiteral("Citta"), QStringLiteral("Prov")};
    // One row per person, with the six named columns in this order; an empty result stops before
    // any page is drawn.
    const QList<QStringList> rows = data::people::listRows(context().db(), m_config.table, columns);
    if (rows.isEmpty()) {
        context().dialogs().message(QStringLiteral("Nessun record in archivio!"), ui::Icon::Information);
        return;
    }
    ui::printDocument(context(), m_config.listTitle, printing::Orientation::Landscape,
                      [&](printing::PrintSurface &surface) {
                          printing::drawPersonList(surface, m_config.listTitle, columns, rows);
                          return true;
                      });
}

// ---------------------------------------------------------------- photo

void PersonScreen::showPhoto(const QByteArray &data)
{
    // The bytes are kept even when they do not decode: the frame is then cleared, yet writeRow
    // still stores those bytes.
    m_photoData = data;
    m_photo = data.isEmpty() ? QImage() : QImage::fromData(data);
    if (m_photo.isNull())
        m_photoFrame->clear();
    else
        m_photoFrame->setPixmap(QPixmap::fromImage(m_photo));
}

void PersonScreen::choosePhoto()
{
    // The chosen picture becomes the pending photo, written to the row only at the next save; a
    // cancelled choice leaves the current one.
    if (const auto png = ui::choosePictureToStore(context(), QStringLiteral("Foto")))
        showPhoto(*png);
}

void PersonScreen::removePhoto()
{
    // Nothing happens unless a decoded photo is on show; after confirmation the empty bytes make
    // writeRow store a null value.
    if (m_photo.isNull())
        return;
    if (!context().dialogs().question(QStringLiteral("Confermi la cancellazione dell'immagine?")))
        return;
    showPhoto({});
}

// ---------------------------------------------------------------- pictures tab

void PersonScreen::showFolder(const QString &folder)
{
    QDir dir(folder);
    // A folder that does not exist leaves the lists, the label and m_folder as they were.
    if (!dir.exists())
        return;
    m_folder = dir.canonicalPath();
    m_folderLabel->setText(QDir::toNativeSeparators(m_folder));
    m_folders->clear();
    // ".." is offered everywhere except at a root, and leads to the parent through the
    // itemActivated handler.
    if (!dir.isRoot())
        m_folders->addItem(QStringLiteral(".."));
    m_folders->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
    m_files->clear();
    // Every file until "Apri immagine" asks for the jpg pictures alone; a file that is
    // not a picture then says so when clicked.
    m_files->addItems(m_onlyJpeg ? dir.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name | QDir::IgnoreCase)
                                 : dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void PersonScreen::acquireFromScanner()
{
    // With no folder browsed yet, the data folder is both the default for the path and the folder
    // listed afterwards.
    const QString folder = m_folder.isEmpty() ? context().dataFolder() : m_folder;
    const auto path = context().dialogs().inputBox(QStringLiteral("Acquisizione da scanner"),
                                                   QStringLiteral("Digitare il percorso"),
                                                   QDir(folder).filePath(QStringLiteral("NomeFile.jpg")));
    // A cancelled dialog or a blank path stops here.
    if (!path || path->trimmed().isEmpty())
        return;
    // The first scanner found is the source; failures leave things as they were.
    const QStringList sources = context().scanner().sources();
    if (sources.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const bool ok = context().scanner().acquireToFile(sources.first(), path->trimmed(), &error);
    // The cursor is restored before the result is checked, so a failed scan does not leave the
    // wait cursor up.
    QApplication::restoreOverrideCursor();
    if (!ok)
        return;
    const QImage picture(path->trimmed());
    // Scaled to the frame less 4 pixels, keeping the aspect ratio, so the picture clears the
    // 1-pixel border.
    if (!picture.isNull())
        m_pictureFrame->setPixmap(QPixmap::fromImage(
            picture.scaled(m_pictureFrame->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    // Lists the folder again, so a file saved into it shows up in the file list.
    showFolder(folder);
}

void PersonScreen::pictureClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    // Shown only, never stored.
    const QImage picture(QDir(m_folder).filePath(item->text()));
    // A file that does not decode clears the frame, so no earlier picture stays on show under the
    // error message.
    if (picture.isNull()) {
        m_pictureFrame->clear();
        context().dialogs().message(QStringLiteral("Errore, questo non è un file immagine"), ui::Icon::Error);
        return;
    }
    m_pictureFrame->setPixmap(QPixmap::fromImage(
        picture.scaled(m_pictureFrame->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

} // namespace corvane::masterdata
