/*
 * Screen for drawing installation plans on a pixel sheet and storing them in the PROGETTO column
 * of PROGETTI. The constructor builds the tool strip, the sheet view and the symbol panel. The
 * view's pointer signals reach pointerPressed, pointerMoved and pointerReleased, which either drag
 * a text or pass the event to m_sheet. Changes end in refresh, which recomposes m_sheet into
 * m_shown, the image the view reads through its callback. onNew and onEdit turn drawing on;
 * afterSave, onCancel and activation while browsing turn it off. The symbol panel reads SIMBOLI
 * and hands a plain, zoomed or rotated symbol to the sheet as the stamp.
 */
#include "cadscreen.h"

#include "drawing/picturestore.h"
#include "drawing/raster.h"
#include "printing/drawingprint.h"
#include "sheetwidgets.h"
#include "ui/printjob.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <optional>

namespace corvane::drawing::ui {

using corvane::ui::Icon;
using Tool = InstallationSheet::Tool;

namespace {

const QString kTable = QStringLiteral("PROGETTI");
const QString kPicture = QStringLiteral("PROGETTO");
const QString kCode = QStringLiteral("CODICE");
// A CODICE of X marks a row whose drawing was scanned. showRow passes this mark to the sheet, and
// completeRow writes it back.
const QString kScannedCode = QStringLiteral("X");
const QString kSymbols = QStringLiteral("SIMBOLI");

const QString kUnreadable = QStringLiteral(
    "Il disegno memorizzato non è leggibile: file danneggiato o di formato sconosciuto.");
const QString kSymbolUnreadable = QStringLiteral(
    "Il simbolo memorizzato non è leggibile: file danneggiato o di formato sconosciuto.");
const QString kPlacementHint =
    QStringLiteral("Posizionarsi con il mouse sul punto dove copiare mantenendo premuto il "
                   "pulsante sinistro; la posizione si fissa al rilascio del pulsante.");
const QString kScannerProblem = QStringLiteral(
    "Si è verificato un problema sulla periferica, oppure non è installato alcun scanner");

// These are the names given to makeCommand; the same names are later passed to command() to reach
// those buttons again.
const QString kPrint = QStringLiteral("stampa");
const QString kRotatePrint = QStringLiteral("ruoto");
const QString kCopySymbol = QStringLiteral("c_simbolo");
const QString kRotate = QStringLiteral("ruota");
const QString kResize = QStringLiteral("resize");

constexpr int SymbolSide = 100;

// A symbol picture shown at its size in a 100 x 100 white frame.
QPixmap symbolPixmap(const QImage &symbol)
{
    // Smaller symbols sit at the top-left corner on white and larger ones are cut at 100 x 100,
    // with no scaling. A null image gives a white frame.
    return QPixmap::fromImage(placedOnWhite(symbol, QSize(SymbolSide, SymbolSide)));
}

} // namespace

CadScreen::CadScreen(corvane::ui::AppContext &ctx, QWidget *parent)
    : RecordScreen(ctx, QStringLiteral("cad"), Variant::Navigable, parent)
{
    setWindowTitle(QStringLiteral("Progettazione Impianti"));
    auto *outer = new QVBoxLayout(panel());
    outer->addWidget(makeTitle(QStringLiteral("CAD (progettazione impianti)")));

    auto *work = new QHBoxLayout;
    auto *strip = new QWidget;
    strip->setObjectName(QStringLiteral("strumenti_disegno"));
    buildToolStrip(strip);
    work->addWidget(strip, 0, Qt::AlignTop);

    // The sheet, with the start marker and the coordinate label lying on it.
    auto *sheetFrame = new QFrame;
    sheetFrame->setFrameShape(QFrame::Box);
    auto *sheetBox = new QVBoxLayout(sheetFrame);
    sheetBox->setContentsMargins(1, 1, 1, 1);
    // The view paints whatever m_shown holds when it asks, so a change appears only after refresh
    // has updated m_shown and called update().
    m_view =
        new PixelSheet(InstallationSheet::size(), [this]() -> const QImage & { return m_shown; });
    m_view->setObjectName(QStringLiteral("foglio_impianto"));
    m_view->setCursor(Qt::CrossCursor);
    sheetBox->addWidget(m_view);
    connect(m_view, &PixelSheet::pressed, this, &CadScreen::pointerPressed);
    connect(m_view, &PixelSheet::moved, this, &CadScreen::pointerMoved);
    connect(m_view, &PixelSheet::released, this, &CadScreen::pointerReleased);

    // Both labels are children of the view, so they are placed in the view's own coordinates and
    // drawn over the sheet.
    m_marker = new QLabel(m_view);
    m_marker->setObjectName(QStringLiteral("inizio"));
    m_marker->setStyleSheet(QStringLiteral("QLabel { color: rgb(255,0,0); }"));
    m_coordinates = new QLabel(m_view);
    m_coordinates->setObjectName(QStringLiteral("coordinate"));
    m_coordinates->setStyleSheet(QStringLiteral("QLabel { color: rgb(0,0,0); }"));
    for (QLabel *l : {m_marker, m_coordinates}) {
        // They follow the pointer: clicks must reach the sheet under them.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->hide();
    }
    work->addWidget(sheetFrame, 0, Qt::AlignTop);

    m_toolPanel = new QFrame;
    m_toolPanel->setObjectName(QStringLiteral("pannello_simboli"));
    static_cast<QFrame *>(m_toolPanel)->setFrameShape(QFrame::StyledPanel);
    buildSymbolPanel(m_toolPanel);
    work->addWidget(m_toolPanel, 0, Qt::AlignTop);
    work->addStretch();
    outer->addLayout(work);

    auto *commandsRow = new QHBoxLayout;
    for (QPushButton *b : makeStandardCommands(true))
        commandsRow->addWidget(b);
    QPushButton *rotatePrintCommand = makeCommand(kRotatePrint, QStringLiteral("Ruota stampa"));
    commandsRow->addWidget(rotatePrintCommand);
    commandsRow->addStretch();
    outer->addLayout(commandsRow);
    outer->addStretch();
    connect(command(kPrint), &QPushButton::clicked, this, &CadScreen::print);
    connect(rotatePrintCommand, &QPushButton::clicked, this, &CadScreen::rotatePrint);
    // Whatever row comes on show (a move, a save, a delete), the print command follows.
    connect(this, &RecordScreen::rowShown, this, &CadScreen::refresh);

    // The symbol cursor is opened and put on its first row before showSymbol, which reads the
    // current row.
    m_symbols = data::Cursor(context().db(), kSymbols);
    m_symbols.moveFirst();
    showSymbol();

    // Drawing starts off: the tools, symbol panel, zoom bars and sheet view stay disabled until
    // onNew or onEdit.
    setDrawing(false);
    bindTable(kTable);
}

void CadScreen::buildToolStrip(QWidget *host)
{
    auto *box = new QVBoxLayout(host);
    box->setContentsMargins(0, 0, 0, 0);
    struct Entry
    {
        Strip which;
        const char *name;
        QString caption;
        std::optional<Tool> light;
    };
    const Entry entries[] = {
        {Strip::Line, "linea", QStringLiteral("Linea"), Tool::Line},
        {Strip::Box, "quadro", QStringLiteral("Quadro"), Tool::Box},
        {Strip::Node, "nodo", QStringLiteral("Nodo"), Tool::Node},
        {Strip::Eraser, "gomma", QStringLiteral("Gomma"), Tool::Eraser},
        {Strip::Clear, "cancella", QStringLiteral("Cancella"), std::nullopt},
        {Strip::Grid, "griglia", QStringLiteral("Griglia"), std::nullopt},
        {Strip::NewText, "ins_testo", QStringLiteral("Ins/Testo"), std::nullopt},
        {Strip::TextFont, "font_testo", QStringLiteral("Font/Testo"), std::nullopt},
        {Strip::CopyDescription, "copia_descrizione", QStringLiteral("Copia descrizione"),
         std::nullopt},
        {Strip::Acquire, "acquisizione", QStringLiteral("Acquisiz.immagine"), std::nullopt},
    };
    for (const Entry &e : entries) {
        auto *row = new QHBoxLayout;
        auto *label = new HoverLabel(e.caption);
        label->setObjectName(QString::fromLatin1(e.name));
        // setDrawing switches the whole strip by passing every key of this map to setToolsEnabled.
        m_tools.insert(e.which, label);
        // Only the four drawing tools get a light, keyed by their tool. The other entries get a
        // blank of the same width, so all captions line up.
        if (e.light) {
            auto *light = new Light;
            light->setObjectName(QStringLiteral("luce_") + QString::fromLatin1(e.name));
            m_lights.insert(*e.light, light);
            row->addWidget(light);
        } else {
            row->addSpacing(Light::Side);
        }
        row->addWidget(label);
        row->addStretch();
        box->addLayout(row);
    }
    connect(tool(Strip::Line), &ClickableLabel::clicked, this, [this] { chooseTool(Tool::Line); });
    connect(tool(Strip::Box), &ClickableLabel::clicked, this, [this] { chooseTool(Tool::Box); });
    connect(tool(Strip::Node), &ClickableLabel::clicked, this, [this] { chooseTool(Tool::Node); });
    connect(tool(Strip::Eraser), &ClickableLabel::clicked, this,
            [this] { chooseTool(Tool::Eraser); });
    connect(tool(Strip::Clear), &ClickableLabel::clicked, this, &CadScreen::clearSheet);
    connect(tool(Strip::Grid), &ClickableLabel::clicked, this, &CadScreen::drawGrid);
    connect(tool(Strip::NewText), &ClickableLabel::clicked, this, &CadScreen::newText);
    connect(tool(Strip::TextFont), &ClickableLabel::clicked, this, &CadScreen::textFont);
    connect(tool(Strip::CopyDescription), &ClickableLabel::clicked, this,
            &CadScreen::copyDescription);
    connect(tool(Strip::Acquire), &ClickableLabel::clicked, this, &CadScreen::acquireImage);

    m_editor = new QLineEdit;
    m_editor->setObjectName(QStringLiteral("editor_testo"));
    m_editor->setFixedWidth(130);
    // Its own look, whatever the theme gives the fields: it edits a text of the white sheet.
    m_editor->setStyleSheet(QStringLiteral("QLineEdit { background-color: white; color: black; }"));
    m_editor->hide();
    // textEdited fires only when the user types, not on clear(), so the clear in hideEditor never
    // reaches the sheet's newest text. Each keystroke rewrites that text and enables Font/Testo.
    connect(m_editor, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_sheet.setNewestText(text);
        setToolsEnabled({Strip::TextFont}, true);
        refresh();
    });
    box->addSpacing(8);
    box->addWidget(m_editor);
    box->addStretch();
}

void CadScreen::buildSymbolPanel(QWidget *host)
{
    auto *box = new QVBoxLayout(host);
    auto makeView = [](const char *name) {
        auto *view = new QLabel;
        view->setObjectName(QString::fromLatin1(name));
        view->setFixedSize(SymbolSide, SymbolSide);
        view->setFrameShape(QFrame::NoFrame);
        return view;
    };
    m_symbolView = makeView("simbolo");
    box->addWidget(m_symbolView, 0, Qt::AlignHCenter);
    m_description = new QLabel;
    m_description->setObjectName(QStringLiteral("descrizione_simbolo"));
    m_description->setWordWrap(true);
    m_description->setFixedWidth(2 * SymbolSide + 20);
    m_description->setAlignment(Qt::AlignHCenter);
    box->addWidget(m_description);

    auto *moves = new QHBoxLayout;
    const QList<QPair<QString, QString>> moveCommands = {
        {QStringLiteral("PR"), QStringLiteral("<<")},
        {QStringLiteral("DIETR"), QStringLiteral("<")},
        {QStringLiteral("AV"), QStringLiteral(">")},
        {QStringLiteral("ULU"), QStringLiteral(">>")}};
    // This table of pointers to members follows the order of moveCommands, so button i calls
    // moveOf[i].
    void (data::Cursor::*const moveOf[])() = {&data::Cursor::moveFirst, &data::Cursor::movePrevious,
                                              &data::Cursor::moveNext, &data::Cursor::moveLast};
    for (int i = 0; i < 4; ++i) {
        QPushButton *b = makeCommand(moveCommands[i].first, moveCommands[i].second);
        b->setFixedWidth(40);
        const auto move = moveOf[i];
        connect(b, &QPushButton::clicked, this, [this, move] { moveSymbol(move); });
        moves->addWidget(b);
    }
    box->addLayout(moves);

    // The working copy with its zoom bars: width below, height beside.
    auto *zoom = new QGridLayout;
    m_workingView = makeView("copia_simbolo");
    m_zoomWidth = new QScrollBar(Qt::Horizontal);
    m_zoomWidth->setObjectName(QStringLiteral("zoom_larghezza"));
    m_zoomHeight = new QScrollBar(Qt::Vertical);
    m_zoomHeight->setObjectName(QStringLiteral("zoom_altezza"));
    for (QScrollBar *bar : {m_zoomWidth, m_zoomHeight}) {
        // Both bars run from 0 to 100 and start at 100, the full side. zoomedSymbol treats 0 as
        // "keep the current picture".
        bar->setRange(0, SymbolSide);
        bar->setValue(SymbolSide);
        connect(bar, &QScrollBar::valueChanged, this, &CadScreen::zoomChanged);
    }
    m_zoomWidth->setFixedWidth(SymbolSide);
    m_zoomHeight->setFixedHeight(SymbolSide);
    zoom->addWidget(m_workingView, 0, 0);
    zoom->addWidget(m_zoomHeight, 0, 1);
    zoom->addWidget(m_zoomWidth, 1, 0);
    auto *zoomRow = new QHBoxLayout;
    zoomRow->addStretch();
    zoomRow->addLayout(zoom);
    zoomRow->addStretch();
    box->addLayout(zoomRow);

    auto *copyRow = new QHBoxLayout;
    auto *symbolLight = new Light;
    symbolLight->setObjectName(QStringLiteral("luce_simbolo"));
    m_lights.insert(Tool::Symbol, symbolLight);
    QPushButton *copy = makeCommand(kCopySymbol, QStringLiteral("Copia simbolo"));
    connect(copy, &QPushButton::clicked, this, &CadScreen::copySymbol);
    copyRow->addWidget(symbolLight);
    copyRow->addWidget(copy, 1);
    box->addLayout(copyRow);
    QPushButton *rotate = makeCommand(kRotate, QStringLiteral("Ruota simbolo e copia"));
    connect(rotate, &QPushButton::clicked, this, &CadScreen::rotateSymbol);
    box->addWidget(rotate);
    QPushButton *resize = makeCommand(kResize, QStringLiteral("100%"));
    connect(resize, &QPushButton::clicked, this, &CadScreen::resetZoom);
    // The 100% button stays hidden until the zoom changes. zoomChanged shows it and hides the
    // rotate button; resetZoom swaps them back.
    resize->hide();
    box->addWidget(resize);
    m_rotatedView = makeView("simbolo_ruotato");
    box->addWidget(m_rotatedView, 0, Qt::AlignHCenter);
    box->addStretch();
}

// ---------------------------------------------------------------- rows and states

void CadScreen::showRow()
{
    // Empty bytes and unreadable bytes both reach the sheet as a null image. Only unreadable bytes
    // set m_unreadable, which later blocks editing and printing.
    const StoredPicture stored = readPicture(MOTORE_DB().value(kPicture).toByteArray());
    m_unreadable = stored.isUnreadable();
    // The second argument tells whether the row's CODICE marks a scanned drawing.
    m_sheet.show(stored.image, MOTORE_DB().value(kCode).toString() == kScannedCode);
    // A text drag started on the previous row must not carry on into this one.
    m_draggedText = -1;
    // The base announces the row; the sheet is ready by then.
    RecordScreen::showRow();
    // Said once the row is on show, so the user sees the blank sheet it refers to.
    if (m_unreadable)
        context().dialogs().message(kUnreadable, Icon::Error);
}

void CadScreen::onNew()
{
    hideEditor();
    RecordScreen::onNew();
    m_sheet.beginNew();
    // Each new drawing starts from the first symbol in the list.
    m_symbols.moveFirst();
    showSymbol();
    setDrawing(true);
    refresh();
}

void CadScreen::onEdit()
{
    // The stored bytes are no picture: a drawing saved over them would replace them, and
    // they may still be recovered by other means.
    if (m_unreadable) {
        context().dialogs().message(kUnreadable, Icon::Error);
        return;
    }
    // With no row on show there is nothing to edit, so nothing happens.
    if (MOTORE_DB().isEmpty())
        return;
    hideEditor();
    RecordScreen::onEdit();
    m_sheet.beginEdit();
    m_symbols.moveFirst();
    showSymbol();
    setDrawing(true);
    // Scanning and graph paper are offered only for a new drawing, not when editing a stored one.
    setToolsEnabled({Strip::Acquire, Strip::Grid}, false);
    refresh();
}

void CadScreen::completeRow(data::Cursor &cursor)
{
    // Flattened on a copy: a write that fails leaves the texts movable on the sheet.
    InstallationSheet saved = m_sheet;
    cursor.setValue(kPicture, pictureBytes(saved.flattenForSave()));
    // The scanned mark is only ever written here, never cleared, so an edited scanned row keeps
    // its CODICE.
    if (m_sheet.isScanned())
        cursor.setValue(kCode, kScannedCode);
}

void CadScreen::afterSave()
{
    // Only a write that went through ends the drawing: the row as stored is on show.
    m_sheet.chooseTool(Tool::None);
    setDrawing(false);
    refresh();
}

void CadScreen::onCancel()
{
    hideEditor();
    m_sheet.cancel();
    RecordScreen::onCancel();
    setDrawing(false);
    refresh();
}

void CadScreen::onActivated()
{
    RecordScreen::onActivated();
    // Symbols drawn meanwhile in the symbol designer are in the list. An edit under way
    // keeps its sheet and its symbol.
    if (state() != State::Browse)
        return;
    // requery reloads the list; moveFirst and resetZoom below return the panel to the first symbol
    // at full size.
    m_symbols.requery();
    m_symbols.moveFirst();
    showSymbol();
    resetZoom();
    setDrawing(false);
    refresh();
}

void CadScreen::setDrawing(bool on)
{
    // Every strip label is switched here; callers such as onEdit then disable single entries
    // again.
    setToolsEnabled(m_tools.keys(), on);
    m_toolPanel->setEnabled(on);
    m_zoomWidth->setVisible(on);
    m_zoomHeight->setVisible(on);
    m_view->setEnabled(on);
    if (!on) {
        // Turning drawing off also drops the tool, the text editor, both floating labels and any
        // text drag. The lights follow the tool in both cases.
        m_sheet.chooseTool(Tool::None);
        hideEditor();
        m_marker->hide();
        m_coordinates->hide();
        m_draggedText = -1;
    }
    refreshLights();
}

void CadScreen::setToolsEnabled(const QList<Strip> &which, bool enabled)
{
    for (Strip s : which)
        if (HoverLabel *label = tool(s))
            label->setEnabled(enabled);
}

void CadScreen::refreshLights()
{
    for (auto it = m_lights.cbegin(); it != m_lights.cend(); ++it)
        it.value()->setOn(m_sheet.tool() == it.key());
}

void CadScreen::hideEditor()
{
    m_editor->clear();
    m_editor->hide();
}

void CadScreen::refresh()
{
    m_shown = m_sheet.composed();
    m_view->update();
    if (QPushButton *printCommand = command(kPrint))
        printCommand->setEnabled(state() != State::Browse || !MOTORE_DB().isEmpty());
}

// ---------------------------------------------------------------- tools

void CadScreen::chooseTool(Tool which)
{
    m_sheet.chooseTool(which);
    // Any tool choice closes the text editor, which ends text typing.
    hideEditor();
    // The live coordinates help to place lines and boxes only.
    if (which != Tool::Line && which != Tool::Box) {
        m_coordinates->hide();
        m_marker->hide();
    }
    refreshLights();
}

void CadScreen::clearSheet()
{
    const bool yes = context().dialogs().question(QStringLiteral("Pulisco tutto?"));
    // The answer is passed on whether it is yes or no; the editor is hidden only on yes.
    m_sheet.clear(yes);
    if (yes)
        hideEditor();
    refresh();
}

void CadScreen::drawGrid()
{
    // Once graph paper is drawn, scanning is no longer offered for this drawing.
    setToolsEnabled({Strip::Acquire}, false);
    m_sheet.drawGrid();
    refresh();
}

void CadScreen::newText()
{
    // A negative index means no text was added, and the editor stays as it is.
    if (m_sheet.addText() < 0)
        return;
    m_editor->clear();
    m_editor->show();
    m_editor->setFocus();
    refresh();
}

void CadScreen::textFont()
{
    if (m_sheet.texts().isEmpty())
        return;
    // The font dialog opens on the newest text's font; cancelling it leaves the font unchanged.
    const auto font = context().dialogs().font(m_sheet.texts().last().font);
    if (!font)
        return;
    m_sheet.setNewestFont(*font);
    refresh();
}

void CadScreen::copyDescription()
{
    // With no current symbol row the description label is empty, so there is nothing to copy.
    if (!m_symbols.hasCurrent())
        return;
    m_sheet.addDescription(m_description->text());
    refresh();
}

void CadScreen::acquireImage()
{
    auto &scanner = context().scanner();
    const auto problem = [this] {
        context().dialogs().message(kScannerProblem, Icon::Information);
    };
    const QStringList sources = scanner.sources();
    if (sources.isEmpty())
        return problem();
    QString source = sources.first();
    // With several scanners the user answers with a number from 1 or with a source name as listed.
    // With sources A and B, "2" and "B" both choose B; any other answer ends with the scanner
    // message.
    if (sources.size() > 1) {
        QString prompt = QStringLiteral("Scegliere lo scanner (numero):");
        for (int i = 0; i < sources.size(); ++i)
            prompt += QStringLiteral("\n%1  %2").arg(i + 1).arg(sources[i]);
        const auto answer = context().dialogs().inputBox(
            prompt, QStringLiteral("Acquisiz.immagine"), QStringLiteral("1"));
        if (!answer)
            return problem();
        bool isNumber = false;
        const int chosen = answer->trimmed().toInt(&isNumber);
        if (isNumber && chosen >= 1 && chosen <= sources.size())
            source = sources[chosen - 1];
        else if (sources.contains(answer->trimmed()))
            source = answer->trimmed();
        else
            return problem();
    }
    // The page goes through a file of a private folder, removed with it whatever happens:
    // no other user reads it and no stale page is taken for the next one.
    QImage page;
    {
        // The temporary folder and its file are removed when this block ends, before the page is
        // used.
        QTemporaryDir folder;
        if (!folder.isValid())
            return problem();
        const QString path = folder.filePath(QStringLiteral("scansione.png"));
        // The wait cursor is put back right after the scan, before any message box can appear.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QString error;
        const bool acquired = scanner.acquireToFile(source, path, &error);
        QApplication::restoreOverrideCursor();
        if (acquired) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly)) {
                const StoredPicture read = readPicture(file.readAll());
                // A file that cannot be opened or decoded leaves page null, which is reported
                // below like a failed scan.
                if (read.isReadable())
                    page = read.image;
            }
        }
    }
    if (page.isNull())
        return problem();
    m_sheet.acquire(page);
    // A scanned drawing is stored as acquired.
    setToolsEnabled({Strip::NewText, Strip::Line, Strip::Box, Strip::Node, Strip::Eraser,
                     Strip::Clear, Strip::CopyDescription, Strip::Grid},
                    false);
    // chooseTool(Tool::None) drops any tool and turns every light off.
    chooseTool(Tool::None);
    refresh();
}

// ---------------------------------------------------------------- symbols

void CadScreen::showSymbol()
{
    // The library picture is cleared first, so a missing or unreadable symbol leaves it null, and
    // refreshSymbolViews then shows a white frame.
    m_library = QImage();
    QString description;
    bool unreadable = false;
    if (m_symbols.hasCurrent()) {
        const StoredPicture stored =
            readSymbol(m_symbols.value(QStringLiteral("SIMBOLO")).toByteArray());
        if (stored.isReadable())
            m_library = stored.image;
        unreadable = stored.isUnreadable();
        description = m_symbols.text(QStringLiteral("DESCRIZIONE"));
    }
    m_description->setText(description);
    // Here an unreadable symbol is flagged only by a tooltip; copySymbol and rotateSymbol give the
    // message.
    m_symbolView->setToolTip(unreadable ? kSymbolUnreadable : QString());
    // The working copy is rebuilt at the bars' current values, so browsing keeps the chosen zoom.
    // A bar at 0 leaves the library picture unzoomed.
    m_working = hasSymbol() ? zoomedSymbol(m_library, m_library, m_zoomWidth->value(),
                                           m_zoomHeight->value())
                            : QImage();
    // Placing the plain symbol goes on with the one now on show; a rotation stays as made.
    if (m_sheet.tool() == Tool::Symbol && !m_stampRotated)
        m_sheet.setStamp(m_working);
    refreshSymbolViews();
}

void CadScreen::moveSymbol(void (data::Cursor::*move)())
{
    if (m_symbols.isEmpty())
        return;
    (m_symbols.*move)();
    // A move past either end is pulled back: "previous" from the first row lands on bof and
    // returns to the first row.
    if (m_symbols.bof())
        m_symbols.moveFirst();
    if (m_symbols.eof())
        m_symbols.moveLast();
    showSymbol();
}

void CadScreen::copySymbol()
{
    if (!hasSymbol()) {
        // A current row without a usable picture is reported; an empty list stays silent.
        if (m_symbols.hasCurrent())
            context().dialogs().message(kSymbolUnreadable, Icon::Error);
        return;
    }
    m_sheet.setStamp(m_working);
    m_stampRotated = false;
    chooseTool(Tool::Symbol);
    // The placement hint appears once for this screen, on the first copy.
    if (!m_placementHintShown) {
        m_placementHintShown = true;
        context().dialogs().message(kPlacementHint, Icon::Information);
    }
}

void CadScreen::rotateSymbol()
{
    if (!hasSymbol()) {
        if (m_symbols.hasCurrent())
            context().dialogs().message(kSymbolUnreadable, Icon::Error);
        return;
    }
    // The rotation is made from the working copy and also becomes the stamp. Because
    // m_stampRotated is set, showSymbol leaves this stamp alone while symbols are browsed.
    m_rotated = m_rotation.next(m_working);
    m_sheet.setStamp(m_rotated);
    m_stampRotated = true;
    chooseTool(Tool::Symbol);
    refreshSymbolViews();
}

void CadScreen::zoomChanged()
{
    // resetZoom raises m_settingZoom so that its two setValue calls neither rebuild the working
    // copy nor show the 100% button.
    if (m_settingZoom || !hasSymbol())
        return;
    // A bar at 0 keeps the previous working copy, so width 0 with height 50 changes nothing.
    m_working = zoomedSymbol(m_library, m_working, m_zoomWidth->value(), m_zoomHeight->value());
    if (QPushButton *resize = command(kResize))
        resize->show();
    if (QPushButton *rotate = command(kRotate))
        rotate->hide();
    // A symbol tool in use is dropped, so placing stops until the symbol is copied again at its
    // new size.
    if (m_sheet.tool() == Tool::Symbol)
        chooseTool(Tool::None);
    refreshSymbolViews();
}

void CadScreen::resetZoom()
{
    m_settingZoom = true;
    m_zoomWidth->setValue(SymbolSide);
    m_zoomHeight->setValue(SymbolSide);
    m_settingZoom = false;
    if (hasSymbol())
        m_working = zoomedSymbol(m_library, m_working, SymbolSide, SymbolSide);
    if (QPushButton *resize = command(kResize))
        resize->hide();
    if (QPushButton *rotate = command(kRotate))
        rotate->show();
    refreshSymbolViews();
}

void CadScreen::refreshSymbolViews()
{
    m_symbolView->setPixmap(symbolPixmap(m_library));
    m_workingView->setPixmap(symbolPixmap(m_working));
    m_rotatedView->setPixmap(symbolPixmap(m_rotated));
}

// ---------------------------------------------------------------- printing

void CadScreen::print()
{
    if (!corvane::ui::printerReady(context()))
        return;
    if (m_unreadable) {
        context().dialogs().message(kUnreadable, Icon::Error);
        return;
    }
    // What the sheet area shows: the drawing on screen with its texts.
    const QImage drawing = m_sheet.composed();
    corvane::ui::printDocument(context(), QStringLiteral("Progetto impianto"),
                               m_landscape ? printing::Orientation::Landscape
                                           : printing::Orientation::Portrait,
                               [drawing](printing::PrintSurface &surface) {
                                   // The drawing is captured by value, so a print uses the picture
                                   // as it was when print was chosen.
                                   printing::drawDrawing(surface, drawing);
                                   return true;
                               });
}

void CadScreen::rotatePrint()
{
    // Only the drawing prints of this screen turn: other documents keep their orientation.
    m_landscape = true;
}

// ---------------------------------------------------------------- pointer

void CadScreen::pointerPressed(QPoint at)
{
    // A text is dragged, not drawn over.
    const int text = m_sheet.textAt(at);
    // A press on a text starts a drag. m_textGrab keeps the offset from the text's corner, so a
    // text grabbed at (5,3) inside stays under the pointer at that offset.
    if (text >= 0) {
        m_draggedText = text;
        m_textGrab = at - m_sheet.texts().at(text).topLeft;
        hideEditor();
        return;
    }
    m_sheet.press(at);
    const Tool current = m_sheet.tool();
    // The start marker stays on show until release hides it.
    if (current == Tool::Line || current == Tool::Box) {
        m_marker->setText(InstallationSheet::startMarkerCaption(current, at));
        m_marker->adjustSize();
        m_marker->move(InstallationSheet::startMarkerPosition(at));
        m_marker->show();
    }
    refresh();
}

void CadScreen::pointerMoved(QPoint at, bool buttonDown)
{
    const Tool current = m_sheet.tool();
    if (current == Tool::Line || current == Tool::Box) {
        // For lines and boxes the coordinate label follows the pointer even with no button
        // pressed.
        m_coordinates->setText(InstallationSheet::coordinateCaption(at));
        m_coordinates->adjustSize();
        m_coordinates->move(InstallationSheet::coordinatePosition(at));
        m_coordinates->show();
    }
    if (m_draggedText >= 0) {
        // During a text drag, moves with the button up are ignored, and the sheet is never drawn
        // on.
        if (buttonDown) {
            m_sheet.moveText(m_draggedText, at - m_textGrab);
            refresh();
        }
        return;
    }
    if (!buttonDown) {
        // With the button up, the cursor shows whether a text lies under the pointer: a four-way
        // arrow over texts, a cross elsewhere.
        m_view->setCursor(m_sheet.textAt(at) >= 0 ? Qt::SizeAllCursor : Qt::CrossCursor);
        return;
    }
    m_sheet.move(at);
    refresh();
}

void CadScreen::pointerReleased(QPoint at)
{
    if (m_draggedText >= 0) {
        // Releasing a dragged text ends the drag without touching the drawing tools or the editor.
        m_draggedText = -1;
        return;
    }
    m_sheet.release(at);
    m_marker->hide();
    // The texts are part of the picture now: the editor has nothing left to change.
    hideEditor();
    // After the first stroke, graph paper and text-font changes are no longer offered.
    setToolsEnabled({Strip::Grid, Strip::TextFont}, false);
    refresh();
}

} // namespace corvane::drawing::ui
