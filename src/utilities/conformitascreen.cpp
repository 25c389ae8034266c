/*
 * Shows declarations of conformity on a record screen. Labels, fields and check boxes are placed
 * at the positions of core::conformity's form model, converted from twips to pixels. Rows come
 * from data::declarations through bindCursor. RecordScreen's state decides whether the boxes take
 * input and which commands are enabled. A scroll area of notes can cover the form, and while it is
 * up the commands in kLegendCovers stay disabled; activation, search and leaving the notes all
 * reapply that rule. Printing reads the values in the widgets and switches the form to a
 * borderless look for the duration. F3 and F4 open and close a search field that rebinds the
 * cursor.
 */
#include "conformitascreen.h"

#include "core/conformity.h"
#include "data/declarations.h"
#include "printing/conformity.h"
#include "ui/context.h"
#include "ui/printjob.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace corvane::utilities {

namespace cf = core::conformity;

namespace {

int px(int twips)
{
    // All geometry on this screen goes through here, so the form model stays in twips and becomes
    // pixels only at this point.
    return cf::twipsToPixels(twips);
}

// Fields are white on this screen whatever the theme's field colour, as on paper.
const QString kFormSheet = QStringLiteral("QLineEdit { background-color: white; color: black; "
                                          "border: 1px solid rgb(128,128,128); padding: 0px; }");
// The form sheet without borders, set by setPrintLook while printing.
const QString kPrintSheet = QStringLiteral(
    "QLineEdit { background-color: white; color: black; border: none; padding: 0px; }");

// The commands the notes cover: nothing is moved, added, changed, removed or
// printed while the form is out of sight.
const QStringList kLegendCovers = {QStringLiteral("stampa"), QStringLiteral("nw"),
                                   QStringLiteral("agg"),    QStringLiteral("cancell"),
                                   QStringLiteral("prim"),   QStringLiteral("indietro"),
                                   QStringLiteral("avanti"), QStringLiteral("ult")};

} // namespace

ConformitaScreen::ConformitaScreen(ui::AppContext &ctx, QWidget *parent)
    : RecordScreen(ctx, QStringLiteral("m_conformita"), Variant::Navigable, parent)
{
    setWindowTitle(QStringLiteral("Dichiarazione di conformità"));
    auto *layout = new QVBoxLayout(panel());

    // The form has a fixed size and no layout: every child is placed at an absolute position taken
    // from the model.
    m_form = new QWidget;
    m_form->setObjectName(QStringLiteral("modulo"));
    m_form->setFixedSize(px(cf::FormWidth), px(cf::FormHeight));
    m_form->setStyleSheet(kFormSheet);
    buildForm(m_form);
    layout->addWidget(m_form);

    // The notes cover the whole form and scroll beside it.
    m_legend = new QScrollArea(m_form);
    m_legend->setObjectName(QStringLiteral("legenda"));
    m_legend->setGeometry(m_form->rect());
    m_legend->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_legend->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Resizable, so the notes take the area's width and wrap, and the area scrolls only
    // vertically.
    m_legend->setWidgetResizable(true);
    auto *notes = new QLabel(cf::legendNotes().join(QStringLiteral("\n\n")));
    notes->setObjectName(QStringLiteral("note"));
    notes->setWordWrap(true);
    notes->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    notes->setMargin(8);
    notes->setStyleSheet(QStringLiteral("background-color: white; color: black;"));
    m_legend->setWidget(notes);
    // Hidden at first; legendShown() reads this hidden state.
    m_legend->hide();

    auto *commands = new QHBoxLayout;
    for (QPushButton *b : makeStandardCommands(true))
        commands->addWidget(b);
    QPushButton *legend = makeCommand(QStringLiteral("lg"), QStringLiteral("Legenda"));
    QPushButton *printLegendButton =
        makeCommand(QStringLiteral("stl"), QStringLiteral("Stampa Leg."));
    commands->addWidget(legend);
    commands->addWidget(printLegendButton);
    commands->addStretch();
    layout->addLayout(commands);

    auto *searchRow = new QHBoxLayout;
    m_searchCaption = new QLabel(QStringLiteral("TROVA"));
    m_searchCaption->setObjectName(QStringLiteral("LTROVA"));
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("TROVA"));
    m_search->setProperty("tag", QStringLiteral("Standard"));
    m_search->setMaxLength(255);
    m_search->setFixedWidth(px(3000));
    // Read-only while hidden, so it takes no typing until showSearch opens it; hideSearch locks it
    // again.
    m_search->setReadOnly(true);
    searchRow->addWidget(m_searchCaption);
    searchRow->addWidget(m_search);
    searchRow->addStretch();
    layout->addLayout(searchRow);
    m_searchCaption->hide();
    m_search->hide();

    connect(command(QStringLiteral("stampa")), &QPushButton::clicked, this,
            &ConformitaScreen::print);
    connect(legend, &QPushButton::clicked, this, &ConformitaScreen::toggleLegend);
    connect(printLegendButton, &QPushButton::clicked, this, &ConformitaScreen::printLegend);
    // textEdited fires on typing and not on setText, so each keystroke runs a new search.
    connect(m_search, &QLineEdit::textEdited, this, &ConformitaScreen::search);

    // The first cursor holds every declaration.
    bindCursor(data::declarations::all(context().db()));
}

void ConformitaScreen::buildForm(QWidget *form)
{
    // Each model item becomes one widget by kind. Wording becomes a label, Field a line edit for
    // item.column, and Box a check box bound to item.column.
    for (const cf::Item &item : cf::form()) {
        switch (item.kind) {
        case cf::Item::Wording: {
            auto *label = new QLabel(item.text, form);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setWordWrap(item.wraps());
            // Wrapped wording gets the item's own area. Single-line wording gets the width
            // cf::roomOf gives for it and one field's height.
            const int width = item.wraps() ? item.width : cf::roomOf(item);
            const int height = item.wraps() ? item.height : cf::FieldHeight;
            label->setGeometry(px(item.left), px(item.top), px(width), px(height));
            // Each label is kept with its item so fitWording can refit the text on every
            // activation.
            m_wording << qMakePair(label, item);
            break;
        }
        case cf::Item::Field: {
            QLineEdit *field = makeField(item.column, QStringLiteral("Standard"), item.maxLength);
            // Reparented onto the form so the model's position applies within it.
            field->setParent(form);
            field->setGeometry(px(item.left), px(item.top), px(item.width), px(item.height));
            break;
        }
        case cf::Item::Box: {
            auto *box = new QCheckBox(form);
            box->setObjectName(item.column);
            bindWidget(box, item.column);
            // Lets eventFilter swallow clicks and keys on the box while browsing.
            box->installEventFilter(this);
            box->setGeometry(px(item.left), px(item.top), px(item.width), px(item.height));
            break;
        }
        }
    }
}

void ConformitaScreen::showRow()
{
    RecordScreen::showRow();
    // A field narrower than its text shows the beginning, as the page does.
    for (QLineEdit *field : m_form->findChildren<QLineEdit *>())
        field->setCursorPosition(0);
    // Rerun on every row, since the state may have changed since the last one.
    lockBoxes();
}

// Boxes follow the fields: they change only in new or edit state.
void ConformitaScreen::lockBoxes()
{
    // Browse locks the boxes and new or edit unlocks them. NoFocus keeps Tab from reaching a
    // locked box; the mouse is stopped in eventFilter.
    const bool locked = state() == State::Browse;
    for (QCheckBox *box : m_form->findChildren<QCheckBox *>())
        box->setFocusPolicy(locked ? Qt::NoFocus : Qt::StrongFocus);
}

bool ConformitaScreen::eventFilter(QObject *watched, QEvent *event)
{
    // In browse, presses, releases, double-clicks and keys on a box are swallowed by returning
    // true, which keeps it from toggling. Every other event, and every other widget, goes to the
    // base filter.
    if (state() == State::Browse && qobject_cast<QCheckBox *>(watched)) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return true;
        default:
            break;
        }
    }
    return RecordScreen::eventFilter(watched, event);
}

// The theme's font may be wider than the model's: wording that would run into the
// next field, or a paragraph that would spill out of its area, gets a smaller size.
void ConformitaScreen::fitWording()
{
    // Runs on each activation, since the theme and so the font may have changed.
    for (const auto &[label, item] : std::as_const(m_wording)) {
        const QString weight = item.bold ? QStringLiteral("font-weight: bold;") : QString();
        // Resetting the sheet drops any size set last time, so the fit starts from the theme's
        // size. ensurePolished applies the sheet so that font() returns the styled font.
        label->setStyleSheet(weight);
        label->ensurePolished();
        QFont font = label->font();
        // A font sized in pixels reports a point size of -1, so cf::FontSize is used instead.
        const double base = font.pointSizeF() > 0 ? font.pointSizeF() : cf::FontSize;
        // Single-line wording must fit its width. Wrapped wording must fit its height when wrapped
        // at the label's width; 10000 is only a height tall enough not to clip.
        const auto fits = [&](const QFont &f) {
            if (!item.wraps())
                return QFontMetricsF(f).horizontalAdvance(item.text) <= label->width();
            const QRect needed = QFontMetrics(f).boundingRect(QRect(0, 0, label->width(), 10000),
                                                              Qt::TextWordWrap, item.text);
            return needed.height() <= label->height();
        };
        // Sizes are tried a step at a time: a font is drawn at whole pixels, so the
        // size a proportion gives may still be a little too wide.
        double size = base;
        // From 9pt, for example, the sizes tried are 9, 8.75, 8.5 and so on. The loop stops when
        // the text fits, or when the next step would go below cf::MinFontSize, even if the text
        // still does not fit.
        for (font.setPointSizeF(size); !fits(font) && size - 0.25 >= cf::MinFontSize;
             font.setPointSizeF(size))
            size -= 0.25;
        // Only a reduced size is written; a label that fits at its base size keeps the theme's
        // size and just the weight.
        if (size < base)
            label->setStyleSheet(weight + QStringLiteral("font-size: %1pt;").arg(size));
    }
}

void ConformitaScreen::onActivated()
{
    // The base activation comes first. After it, the wording is refitted to the current font, the
    // white fields are restored and the search is closed.
    RecordScreen::onActivated();
    fitWording();
    m_form->setStyleSheet(kFormSheet);
    m_searchCaption->hide();
    m_search->hide();
    // Reapplied after the base activation so the commands under the notes stay disabled while the
    // notes are up.
    if (legendShown())
        disableUnderLegend();
}

void ConformitaScreen::onNew()
{
    RecordScreen::onNew();
    lockBoxes();
    // Focus goes to field "A" when the form has one.
    if (auto *first = m_form->findChild<QLineEdit *>(QStringLiteral("A")))
        first->setFocus();
}

void ConformitaScreen::onEdit()
{
    RecordScreen::onEdit();
    lockBoxes();
}

printing::Declaration ConformitaScreen::shownDeclaration() const
{
    // Built from the widgets rather than the stored row, so unsaved typing is included. An item
    // whose widget is not found is left out.
    printing::Declaration d;
    for (const cf::Item &item : cf::form()) {
        if (item.kind == cf::Item::Field) {
            if (auto *field = m_form->findChild<QLineEdit *>(item.column))
                d.fields.insert(item.column, field->text());
        } else if (item.kind == cf::Item::Box) {
            if (auto *box = m_form->findChild<QCheckBox *>(item.column))
                d.boxes.insert(item.column, box->isChecked());
        }
    }
    return d;
}

void ConformitaScreen::setPrintLook(bool printing)
{
    // The print look has borderless fields, hidden commands and a closed search. Passing false
    // shows the fields and every command again but leaves the search hidden.
    m_form->setStyleSheet(printing ? kPrintSheet : kFormSheet);
    for (QPushButton *b : commands())
        b->setVisible(!printing);
    if (printing) {
        m_searchCaption->hide();
        m_search->hide();
    }
}

void ConformitaScreen::print()
{
    if (!ui::printerReady(context()))
        return;
    // What is on the screen now is what prints, typing not yet saved included.
    const printing::Declaration declaration = shownDeclaration();
    setPrintLook(true);
    ui::printDocument(context(), QStringLiteral("Dichiarazione di conformità"),
                      printing::Orientation::Portrait, [&](printing::PrintSurface &surface) {
                          printing::drawDeclaration(surface, declaration);
                          return true;
                      });
    // Set back once printDocument returns.
    setPrintLook(false);
}

void ConformitaScreen::printLegend()
{
    // The notes come from the printing module alone and read nothing from the screen.
    ui::printDocument(context(), QStringLiteral("Dichiarazione di conformità - note"),
                      printing::Orientation::Portrait, [](printing::PrintSurface &surface) {
                          printing::drawDeclarationLegend(surface);
                          return true;
                      });
}

bool ConformitaScreen::legendShown() const
{
    // isHidden reflects the area's own show and hide even while the screen itself is not visible.
    return !m_legend->isHidden();
}

void ConformitaScreen::disableUnderLegend()
{
    setEnabledCommands(kLegendCovers, false);
}

// Back on the form, the commands are those of the state the screen is in: a move or
// a new row in the middle of an edit would drop what was typed.
void ConformitaScreen::restoreStateCommands()
{
    // "stampa" is enabled in every state. In browse, enableBrowseCommands sets the rest. Otherwise
    // the covered commands stay off, and stampa, sav and anl are on.
    setEnabledCommands({QStringLiteral("stampa")}, true);
    if (state() == State::Browse) {
        enableBrowseCommands();
        return;
    }
    setEnabledCommands(kLegendCovers, false);
    setEnabledCommands({QStringLiteral("stampa"), QStringLiteral("sav"), QStringLiteral("anl")},
                       true);
}

void ConformitaScreen::toggleLegend()
{
    QPushButton *button = command(QStringLiteral("lg"));
    if (!legendShown()) {
        // The notes always open at the top and are raised above the form's widgets.
        m_legend->verticalScrollBar()->setValue(0);
        m_legend->show();
        m_legend->raise();
        disableUnderLegend();
        button->setText(QStringLiteral("Dich."));
    } else {
        m_legend->hide();
        restoreStateCommands();
        button->setText(QStringLiteral("Legenda"));
    }
}

void ConformitaScreen::showSearch()
{
    // A new list would drop the declaration being typed.
    if (state() != State::Browse)
        return;
    m_searchCaption->show();
    m_search->show();
    // Writable only now, while the field is shown.
    m_search->setReadOnly(false);
    m_search->setFocus();
}

void ConformitaScreen::hideSearch()
{
    m_searchCaption->hide();
    m_search->hide();
    m_search->setReadOnly(true);
}

void ConformitaScreen::search(const QString &typed)
{
    // Typing into a search field left open after a new or edit began changes nothing.
    if (state() != State::Browse)
        return;
    // Every keystroke rebinds the cursor to the declarations whose search columns begin with the
    // typed text.
    bindCursor(data::declarations::beginningWith(context().db(), cf::searchColumns(), typed));
    // Rebinding resets the browse commands, so the notes' lock is reapplied after it.
    enableBrowseCommands();
    if (legendShown())
        disableUnderLegend();
}

void ConformitaScreen::keyPressEvent(QKeyEvent *event)
{
    // F3 and F4 are consumed here; any other key goes to RecordScreen.
    if (event->key() == Qt::Key_F3) {
        showSearch();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_F4) {
        hideSearch();
        event->accept();
        return;
    }
    RecordScreen::keyPressEvent(event);
}

} // namespace corvane::utilities
