/*
 * Builds the symbol designer, a record screen over the SIMBOLI table whose SIMBOLO column holds a
 * picture drawn on a SymbolSheet. Tool buttons, tool samples and the pointer signals of the
 * PixelSheet view all feed m_sheet. refresh() then repaints the view and the preview and re-marks
 * the chosen command and samples. The record hooks switch the screen between browse and drawing:
 * onNew and onEdit start a sheet session and then call setDrawing(true), while afterSave and
 * onCancel call setDrawing(false). showRow reads the stored bytes into the sheet, and completeRow
 * writes the sheet's picture back at save. Text is typed in a floating line edit whose keys and
 * drags are handled in eventFilter.
 */
#include "simboliscreen.h"

#include "drawing/picturestore.h"
#include "sheetwidgets.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::drawing::ui {

using corvane::ui::Icon;

namespace {

// The table the screen is bound to, and the column that holds the picture bytes.
const QString kTable = QStringLiteral("SIMBOLI");
const QString kPicture = QStringLiteral("SIMBOLO");

// Object names of the tool commands. kToolCommands is the set that setDrawing enables together and
// that refresh colours one by one.
const QString kLine = QStringLiteral("linea");
const QString kBox = QStringLiteral("quadro");
const QString kNode = QStringLiteral("nodo");
const QString kFreehand = QStringLiteral("traccia");
const QString kClear = QStringLiteral("cancella");
const QString kUndo = QStringLiteral("undo");
const QString kGraphPaper = QStringLiteral("foglio");
const QStringList kToolCommands = {kLine, kBox, kNode, kFreehand, kClear, kUndo, kGraphPaper};

// Shown both when an unreadable row comes on show and when the user tries to edit it.
const QString kUnreadable = QStringLiteral(
    "Il simbolo memorizzato non è leggibile: file danneggiato o di formato sconosciuto.");

// The view and the preview share this square size, so the preview shows the whole sheet.
const QSize kSide(SymbolSheet::Side, SymbolSheet::Side);

} // namespace

// Lays out the tool commands on the left, the ruled sheet with the text tool and coordinates in
// the middle, and the tool panel on the right. Below them come the CODICE and DESCRIZIONE fields
// and the standard commands.
SimboliScreen::SimboliScreen(corvane::ui::AppContext &ctx, QWidget *parent)
    : RecordScreen(ctx, QStringLiteral("simboli"), Variant::Navigable, parent)
{
    setWindowTitle(QStringLiteral("Progettazione Simboli"));
    auto *outer = new QVBoxLayout(panel());
    outer->addWidget(makeTitle(QStringLiteral("CAD (progettazione simboli)")));

    auto *work = new QHBoxLayout;

    // Tool commands.
    auto *tools = new QVBoxLayout;
    // Each command name is paired with its caption. The order of this list is the order of the
    // buttons in the column.
    const QList<QPair<QString, QString>> captions = {
        {kLine, QStringLiteral("Linea")},
        {kBox, QStringLiteral("Quadro")},
        {kNode, QStringLiteral("Nodo")},
        {kFreehand, QStringLiteral("Traccia a mano libera")},
        {kClear, QStringLiteral("Cancella")},
        {kUndo, QStringLiteral("Undo")},
        {kGraphPaper, QStringLiteral("Foglio millimetrato")}};
    // Keeps each button by its command name, so the connects below can reach it.
    QHash<QString, QPushButton *> made;
    for (const auto &[name, caption] : captions) {
        made.insert(name, makeCommand(name, caption));
        tools->addWidget(made.value(name));
    }
    tools->addStretch();
    connect(made.value(kLine), &QPushButton::clicked, this,
            [this] { chooseTool(SymbolSheet::Tool::Line, kLine); });
    connect(made.value(kBox), &QPushButton::clicked, this,
            [this] { chooseTool(SymbolSheet::Tool::Box, kBox); });
    connect(made.value(kNode), &QPushButton::clicked, this,
            [this] { chooseTool(SymbolSheet::Tool::Node, kNode); });
    connect(made.value(kFreehand), &QPushButton::clicked, this,
            [this] { chooseTool(SymbolSheet::Tool::Freehand, kFreehand); });
    connect(made.value(kClear), &QPushButton::clicked, this, &SimboliScreen::clearDrawing);
    connect(made.value(kUndo), &QPushButton::clicked, this, &SimboliScreen::undo);
    connect(made.value(kGraphPaper), &QPushButton::clicked, this, &SimboliScreen::showGraphPaper);
    work->addLayout(tools);

    // The sheet with its rulers, the text tool and the coordinates.
    auto *middle = new QVBoxLayout;
    // The view paints whatever m_sheet.displayed() returns at paint time, so calling update() on
    // it is enough to show any change in the sheet.
    m_view = new PixelSheet(kSide, [this]() -> const QImage & { return m_sheet.displayed(); });
    m_view->setObjectName(QStringLiteral("foglio_disegno"));
    m_frame = new RuledFrame(m_view);
    m_frame->setObjectName(QStringLiteral("righello"));
    middle->addWidget(m_frame, 0, Qt::AlignLeft);
    connect(m_view, &PixelSheet::pressed, this, &SimboliScreen::pointerPressed);
    connect(m_view, &PixelSheet::moved, this, &SimboliScreen::pointerMoved);
    connect(m_view, &PixelSheet::released, this, &SimboliScreen::pointerReleased);
    // A double-click on the sheet empties the text being typed but keeps the box open.
    connect(m_view, &PixelSheet::doubleClicked, this, [this] { m_textBox->clear(); });

    // A child of the frame, so it floats over the sheet. It stays hidden until startText opens it.
    m_textBox = new QLineEdit(m_frame);
    m_textBox->setObjectName(QStringLiteral("testo_simbolo"));
    m_textBox->setFrame(false);
    m_textBox->setTextMargins(0, 0, 0, 0);
    m_textBox->setFont(SymbolSheet::textFont());
    // Its own look, whatever the theme gives the fields: it lies on the white sheet.
    m_textBox->setStyleSheet(
        QStringLiteral("QLineEdit { background-color: white; color: black;"
                       " border: 1px dotted rgb(128,128,128); padding: 0px;"
                       " font-family: \"Tahoma\"; font-size: 8pt; font-weight: bold; }"));
    // As wide as the sheet, so a line of text can span the whole sheet.
    m_textBox->setFixedWidth(SymbolSheet::Side);
    m_textBox->move(RuledFrame::Margin, RuledFrame::Margin);
    m_textBox->hide();
    // Lets eventFilter take Enter, Esc and left-button drags before the line edit sees them.
    m_textBox->installEventFilter(this);
    // The hint goes away as soon as the user types.
    connect(m_textBox, &QLineEdit::textEdited, this, [this] { m_textHint->hide(); });

    auto *textRow = new QHBoxLayout;
    m_textLabel = new ClickableLabel(QStringLiteral("Testo"));
    m_textLabel->setObjectName(QStringLiteral("Testo"));
    m_textLabel->setCursor(Qt::PointingHandCursor);
    m_textHint = new QLabel(QStringLiteral("Confermare con Invio; Esc per annullare"));
    m_textHint->setObjectName(QStringLiteral("suggerimento"));
    m_textHint->hide();
    connect(m_textLabel, &ClickableLabel::clicked, this, &SimboliScreen::startText);
    textRow->addWidget(m_textLabel);
    textRow->addWidget(m_textHint);
    textRow->addStretch();
    middle->addLayout(textRow);

    auto *coords = new QGridLayout;
    const char *coordNames[2] = {"coordx", "coordy"};
    const QString coordCaptions[2] = {QStringLiteral("Coordinata x"),
                                      QStringLiteral("Coordinata y")};
    // Row 0 shows x and row 1 shows y. pointerMoved updates both labels, and setDrawing shows or
    // hides them.
    for (int i = 0; i < 2; ++i) {
        m_coordCaptions[i] = new QLabel(coordCaptions[i]);
        m_coords[i] = new QLabel(QStringLiteral("0"));
        m_coords[i]->setObjectName(QString::fromLatin1(coordNames[i]));
        m_coords[i]->setMinimumWidth(30);
        coords->addWidget(m_coordCaptions[i], i, 0);
        coords->addWidget(m_coords[i], i, 1);
    }
    coords->setColumnStretch(2, 1);
    middle->addLayout(coords);
    middle->addStretch();
    // A fixed width, so the hint coming and going does not move the tool panel.
    auto *middleHost = new QWidget;
    middleHost->setLayout(middle);
    middleHost->setFixedWidth(290);
    work->addWidget(middleHost);

    m_toolPanel = new QFrame;
    m_toolPanel->setObjectName(QStringLiteral("strumenti"));
    // The member is declared as a QWidget, so the cast is needed to set the frame shape.
    static_cast<QFrame *>(m_toolPanel)->setFrameShape(QFrame::StyledPanel);
    buildToolPanel(m_toolPanel);
    work->addWidget(m_toolPanel, 0, Qt::AlignTop);
    work->addStretch();
    outer->addLayout(work);

    auto *fields = new QGridLayout;
    // Free text, any length: no key kind.
    QLineEdit *code = makeField(QStringLiteral("CODICE"), QString(), 0);
    QLineEdit *description = makeField(QStringLiteral("DESCRIZIONE"), QString(), 0);
    fields->addWidget(new QLabel(QStringLiteral("Codice")), 0, 0);
    code->setFixedWidth(160);
    description->setFixedWidth(360);
    fields->addWidget(code, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Descrizione")), 1, 0);
    fields->addWidget(description, 1, 1);
    fields->setColumnStretch(2, 1);
    outer->addLayout(fields);

    auto *commandsRow = new QHBoxLayout;
    for (QPushButton *b : makeStandardCommands())
        commandsRow->addWidget(b);
    commandsRow->addStretch();
    outer->addLayout(commandsRow);

    // The code field is required, like the description.
    setCodeField(code, CodeCheck::Never);
    requireField(code, QStringLiteral("Il campo Codice è OBBLIGATORIO"), Icon::Warning);
    requireField(description, QStringLiteral("Il campo Descrizione è OBBLIGATORIO"), Icon::Warning);

    // The screen starts in the browse look, with the tools and coordinates hidden.
    setDrawing(false);
    bindTable(kTable);
}

// Fills the tool panel with two line-width samples, four circle samples whose radii come from
// SymbolSheet::CircleRadii, the eraser and a preview of the sheet.
void SimboliScreen::buildToolPanel(QWidget *host)
{
    auto *box = new QVBoxLayout(host);
    auto *head = new QHBoxLayout;
    auto *title = new QLabel(QStringLiteral("Strumenti"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    m_properties = new QLabel(QStringLiteral("Proprietà"));
    m_properties->setObjectName(QStringLiteral("proprieta"));
    head->addWidget(title);
    head->addWidget(m_properties);
    head->addStretch();
    box->addLayout(head);

    box->addWidget(new QLabel(QStringLiteral("Tratto")));
    auto *widths = new QHBoxLayout;
    // Widths 1 and 2 match the checks in refresh, where m_widths[0] is marked for width 1 and
    // m_widths[1] for width 2.
    for (int w = 1; w <= 2; ++w) {
        auto *s = new ToolSample(ToolSample::Kind::Line, w);
        s->setObjectName(QStringLiteral("tratto%1").arg(w));
        connect(s, &ToolSample::clicked, this, [this, w] { chooseWidth(w); });
        m_widths << s;
        widths->addWidget(s);
    }
    widths->addStretch();
    box->addLayout(widths);

    box->addWidget(new QLabel(QStringLiteral("Cerchi")));
    auto *circles = new QHBoxLayout;
    // The index i goes to chooseCircle. refresh marks the sample whose radius equals
    // CircleRadii[i], and only while the tool is Circle.
    for (int i = 0; i < 4; ++i) {
        auto *s = new ToolSample(ToolSample::Kind::Circle, SymbolSheet::CircleRadii[i]);
        s->setObjectName(QStringLiteral("cerchio%1").arg(i));
        connect(s, &ToolSample::clicked, this, [this, i] { chooseCircle(i); });
        m_circles << s;
        circles->addWidget(s, 0, Qt::AlignVCenter);
    }
    circles->addStretch();
    box->addLayout(circles);

    auto *eraserRow = new QHBoxLayout;
    eraserRow->addWidget(new QLabel(QStringLiteral("Gomma")));
    m_eraser = new ToolSample(ToolSample::Kind::Eraser, 0);
    m_eraser->setObjectName(QStringLiteral("gomma"));
    connect(m_eraser, &ToolSample::clicked, this, &SimboliScreen::chooseEraser);
    eraserRow->addWidget(m_eraser);
    eraserRow->addStretch();
    box->addLayout(eraserRow);

    box->addWidget(new QLabel(QStringLiteral("Anteprima")));
    // Paints sheetSnapshot() and not displayed(), so it follows the snapshot that pointerReleased
    // takes after each stroke.
    m_preview =
        new PixelSheet(kSide, [this]() -> const QImage & { return m_sheet.sheetSnapshot(); });
    m_preview->setObjectName(QStringLiteral("anteprima"));
    // Mouse events pass through the preview, so it can never be drawn on.
    m_preview->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->addWidget(m_preview);
    box->addStretch();
}

// ---------------------------------------------------------------- rows and states

void SimboliScreen::showRow()
{
    // After the base class shows the row, the SIMBOLO bytes are decoded. m_unreadable keeps the
    // outcome so onEdit can refuse to edit that row.
    RecordScreen::showRow();
    const StoredPicture stored = readSymbol(MOTORE_DB().value(kPicture).toByteArray());
    m_unreadable = stored.isUnreadable();
    m_sheet.show(stored.image);
    refresh();
    // Said once the row is on show, so the user sees the blank sheet it refers to.
    if (m_unreadable)
        context().dialogs().message(kUnreadable, Icon::Error);
}

// Every new row starts with a reminder that the graph paper is offered only before drawing begins.
void SimboliScreen::onNew()
{
    context().dialogs().message(
        QStringLiteral(
            "La funzione Foglio millimetrato non è più accessibile dopo aver iniziato il disegno"),
        Icon::Information);
    // Any text box left open from the last session is closed before the new row starts.
    m_textBox->hide();
    m_textHint->hide();
    RecordScreen::onNew();
    // Must come before setDrawing(true), because setDrawing asks the sheet whether the graph paper
    // is still available.
    m_sheet.beginNew();
    setDrawing(true);
    toolReset();
}

void SimboliScreen::onEdit()
{
    // The stored bytes are no picture: drawing over a blank sheet and saving would
    // replace them, and they may still be recovered by other means.
    if (m_unreadable) {
        context().dialogs().message(kUnreadable, Icon::Error);
        return;
    }
    // If MOTORE_DB() is empty there is nothing to edit, so the screen stays in browse.
    if (MOTORE_DB().isEmpty())
        return;
    m_textBox->hide();
    m_textHint->hide();
    RecordScreen::onEdit();
    // As in onNew, the sheet session starts before setDrawing reads its graph-paper state.
    m_sheet.beginEdit();
    setDrawing(true);
    toolReset();
}

void SimboliScreen::beforeSave()
{
    // A text not confirmed with Enter is not part of the drawing.
    m_textBox->hide();
    m_textHint->hide();
}

void SimboliScreen::completeRow(data::Cursor &cursor)
{
    // These are the bytes that showRow decodes with readSymbol the next time the row comes on
    // show.
    cursor.setValue(kPicture, pictureBytes(m_sheet.picture()));
}

void SimboliScreen::afterSave()
{
    // Only a write that went through leaves the drawing: a refused one keeps the edit.
    m_sheet.saved();
    setDrawing(false);
    toolReset();
}

void SimboliScreen::onCancel()
{
    m_textBox->hide();
    m_textHint->hide();
    // The sheet drops the edit before the base class cancels the row.
    m_sheet.cancel();
    RecordScreen::onCancel();
    setDrawing(false);
    toolReset();
}

void SimboliScreen::onActivated()
{
    RecordScreen::onActivated();
    // Coming back to the screen in browse hides the tools again, whatever state they were left in.
    if (state() == State::Browse)
        setDrawing(false);
}

void SimboliScreen::setDrawing(bool on)
{
    setEnabledCommands(kToolCommands, on);
    // Graph paper is enabled only while drawing and only while the sheet still offers it.
    if (QPushButton *paper = command(kGraphPaper))
        paper->setEnabled(on && m_sheet.isGraphPaperAvailable());
    // Undo is hidden whenever the graph paper is on show, in browse as well as while drawing.
    if (QPushButton *undoCommand = command(kUndo))
        undoCommand->setVisible(!m_sheet.isGraphPaperShown());
    m_toolPanel->setVisible(on);
    m_properties->setVisible(on);
    m_view->setEnabled(on);
    m_textLabel->setEnabled(on);
    for (int i = 0; i < 2; ++i) {
        m_coordCaptions[i]->setVisible(on);
        m_coords[i]->setVisible(on);
    }
    // Leaving drawing puts the ruler guides back at rest and drops any text not yet confirmed.
    if (!on) {
        m_frame->restGuides();
        m_textBox->hide();
        m_textHint->hide();
    }
}

void SimboliScreen::toolReset()
{
    // Clears every blue caption. refresh then repaints the captions and marks from the sheet's
    // state.
    m_blue.clear();
    refresh();
}

void SimboliScreen::refresh()
{
    // A command's caption is blue only while its name is in m_blue, and otherwise it gets the
    // default style.
    for (const QString &name : kToolCommands) {
        if (QPushButton *b = command(name))
            b->setStyleSheet(m_blue.contains(name)
                                 ? QStringLiteral("QPushButton { color: rgb(0,0,255); }")
                                 : QString());
    }
    m_widths[0]->setChosen(m_sheet.lineWidth() == 1);
    m_widths[1]->setChosen(m_sheet.lineWidth() == 2);
    // A circle sample is marked only when the tool is Circle and its radius matches. For example,
    // choosing the third sample marks only m_circles[2].
    for (int i = 0; i < 4; ++i)
        m_circles[i]->setChosen(m_sheet.tool() == SymbolSheet::Tool::Circle &&
                                m_sheet.circleRadius() == SymbolSheet::CircleRadii[i]);
    m_eraser->setChosen(m_sheet.tool() == SymbolSheet::Tool::Eraser);
    m_view->update();
    m_preview->update();
}

// ---------------------------------------------------------------- tools

void SimboliScreen::chooseTool(SymbolSheet::Tool tool, const QString &commandName)
{
    // Any tool choice ends the chance of graph paper. toolReset clears the old blue before this
    // command turns blue, so after Line and then Box only "quadro" is blue.
    m_sheet.chooseTool(tool);
    setEnabledCommands({kGraphPaper}, false);
    toolReset();
    m_blue.insert(commandName);
    refresh();
}

void SimboliScreen::chooseCircle(int sample)
{
    // Circles and the eraser have no command, so no caption turns blue for them.
    m_sheet.chooseCircle(sample);
    setEnabledCommands({kGraphPaper}, false);
    toolReset();
}

void SimboliScreen::chooseEraser()
{
    m_sheet.chooseTool(SymbolSheet::Tool::Eraser);
    setEnabledCommands({kGraphPaper}, false);
    toolReset();
}

void SimboliScreen::chooseWidth(int width)
{
    // Calls refresh rather than toolReset, so a width change keeps the current blue caption.
    m_sheet.chooseLineWidth(width);
    setEnabledCommands({kGraphPaper}, false);
    refresh();
}

void SimboliScreen::showGraphPaper()
{
    // Only when the sheet actually shows the paper does Undo disappear.
    if (m_sheet.showGraphPaper()) {
        // Undo would bring back a sheet without the paper under the overlay's strokes.
        if (QPushButton *undoCommand = command(kUndo))
            undoCommand->hide();
    }
    // The paper can be laid only once. The command is disabled even if the sheet refused to show
    // it.
    setEnabledCommands({kGraphPaper}, false);
    refresh();
}

void SimboliScreen::clearDrawing()
{
    // The graph paper is disabled even when the user then answers no.
    setEnabledCommands({kGraphPaper}, false);
    if (!context().dialogs().question(QStringLiteral("Vuoi cancelare il progetto?")))
        return;
    m_sheet.clearAll();
    // Added without clearing m_blue, so the caption of the tool in use stays blue as well.
    m_blue.insert(kClear);
    refresh();
}

void SimboliScreen::undo()
{
    setEnabledCommands({kGraphPaper}, false);
    // Like clearing, undo marks its caption blue and leaves the tool's caption as it was.
    m_sheet.undo();
    m_blue.insert(kUndo);
    refresh();
}

// ---------------------------------------------------------------- pointer

void SimboliScreen::pointerPressed(QPoint at)
{
    // The ruler guides follow the pointer from the moment it is pressed.
    m_sheet.press(at);
    m_frame->moveGuides(at);
    m_view->update();
}

void SimboliScreen::pointerMoved(QPoint at, bool buttonDown)
{
    // The coordinates follow the pointer on every move, even with no button held.
    m_coords[0]->setText(QString::number(at.x()));
    m_coords[1]->setText(QString::number(at.y()));
    // Without a button held, the move neither draws nor moves the guides.
    if (!buttonDown)
        return;
    m_frame->moveGuides(at);
    m_sheet.move(at);
    m_view->update();
}

void SimboliScreen::pointerReleased(QPoint at)
{
    m_sheet.release(at);
    // The click that follows every release takes the snapshot of the finished stroke.
    m_sheet.click();
    // refresh, not just an update of the view, so the preview and the marks catch up with the
    // finished stroke.
    refresh();
}

// ---------------------------------------------------------------- text

void SimboliScreen::startText()
{
    // Text can only be written while a row is being created or edited.
    if (state() == State::Browse)
        return;
    // The sheet enters text mode first. toolReset then clears the blue caption of the previous
    // tool.
    m_sheet.beginText();
    toolReset();
    m_textHint->show();
    m_textBox->clear();
    m_textBox->show();
    // Raised above the view, which is also a child of the frame.
    m_textBox->raise();
    m_textBox->setFocus();
}

void SimboliScreen::confirmText()
{
    // The box sits in frame coordinates, and subtracting the view's position turns them into sheet
    // coordinates. For example, a box at (25,30) over a view at (10,10) writes the text at
    // (15,20).
    const QPoint topLeft = m_textBox->pos() - m_view->pos();
    m_sheet.writeText(m_textBox->text(), topLeft);
    m_textBox->hide();
    m_textHint->hide();
    refresh();
}

void SimboliScreen::dropTextBox(QPoint framePoint)
{
    // Dropped anywhere but on the sheet, the box stays where it was.
    if (!m_view->geometry().contains(framePoint))
        return;
    m_textBox->move(framePoint);
}

bool SimboliScreen::eventFilter(QObject *watched, QEvent *event)
{
    // Only the text box is handled here. Every other event goes to the base class.
    if (watched == m_textBox) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Any key hides the hint, Enter and Esc included.
            m_textHint->hide();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                confirmText();
                return true;
            }
            if (key == Qt::Key_Escape) {
                // Esc closes the box without writing the text into the sheet.
                m_textBox->hide();
                return true;
            }
            // Other keys reach the line edit and are typed as usual.
            break;
        }
        case QEvent::MouseButtonPress:
            // A left press starts a drag and is consumed, so the line edit does not move its caret
            // or start a selection.
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
                m_draggingBox = true;
                m_textBox->setFocus();
                m_textBox->setCursor(Qt::DragMoveCursor);
                return true;
            }
            break;
        case QEvent::MouseMove:
            // The box stays put while dragged and jumps to the drop point, so a drag that
            // ends off the sheet leaves it where it was.
            if (m_draggingBox)
                return true;
            break;
        case QEvent::MouseButtonRelease:
            if (m_draggingBox) {
                m_draggingBox = false;
                m_textBox->unsetCursor();
                // The release point is in the box's own coordinates. Mapped into the frame, it
                // becomes the box's new top-left corner if it falls on the sheet.
                const QPoint p = static_cast<QMouseEvent *>(event)->position().toPoint();
                dropTextBox(m_textBox->mapTo(m_frame, p));
                return true;
            }
            break;
        default:
            break;
        }
    }
    // Events the code above does not consume, and every event of other objects, go to the base
    // class.
    return RecordScreen::eventFilter(watched, event);
}

} // namespace corvane::drawing::ui
