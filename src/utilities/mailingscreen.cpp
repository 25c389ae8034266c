/*
 * Edits and prints free letters stored one per row of the letters cursor, each with its top and
 * left margins in millimetres and its own font. The font lives in four hidden bound fields:
 * chooseFont writes the dialog's choice into them, and applyFont turns their text into the look of
 * the text box, both for each row shown and after activation. print gathers every field into a
 * printing::Letter through shownLetter. It stops with a warning when printing::marginProblem
 * objects on an A4 sheet, and otherwise draws the letter on one portrait page.
 */
#include "mailingscreen.h"

#include "data/letters.h"
#include "printing/letter.h"
#include "ui/context.h"
#include "ui/printjob.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::utilities {

MailingScreen::MailingScreen(ui::AppContext &ctx, QWidget *parent)
    : RecordScreen(ctx, QStringLiteral("mailing"), Variant::Navigable, parent)
{
    setWindowTitle(QStringLiteral("Mailing"));
    auto *layout = new QVBoxLayout(panel());
    layout->addWidget(makeTitle(QStringLiteral("Mailing")));

    m_text = new QPlainTextEdit;
    m_text->setObjectName(QStringLiteral("TESTO"));
    // Bound to column TESTO, so the row's text fills the box and is carried back with the row like
    // the other fields.
    bindWidget(m_text, QStringLiteral("TESTO"), QStringLiteral("Standard"));
    layout->addWidget(m_text, 1);

    auto *margins = new QGridLayout;
    // Margins are whole millimetres; shownLetter passes their raw text on, and marginProblem
    // judges it only when printing.
    m_top = makeField(QStringLiteral("BORDO_SUP"), QStringLiteral("Integer"), 10);
    m_left = makeField(QStringLiteral("BORDO_LEFT"), QStringLiteral("Integer"), 10);
    m_top->setFixedWidth(80);
    m_left->setFixedWidth(80);
    margins->addWidget(new QLabel(QStringLiteral("Bordo superiore mm.")), 0, 0);
    margins->addWidget(m_top, 0, 1);
    margins->addWidget(new QLabel(QStringLiteral("Bordo sinistro mm.")), 0, 2);
    margins->addWidget(m_left, 0, 3);
    margins->setColumnStretch(4, 1);
    layout->addLayout(margins);

    // The letter's font, kept with the row and never typed: "Carattere" fills them.
    m_fontName = makeField(QStringLiteral("font_name"), QStringLiteral("Standard"), 64);
    m_fontSize = makeField(QStringLiteral("font_size"), QStringLiteral("Standard"), 10);
    m_bold = makeField(QStringLiteral("font_bold"), QStringLiteral("Standard"), 10);
    m_italic = makeField(QStringLiteral("font_italic"), QStringLiteral("Standard"), 10);
    // Reparented to the panel and hidden, so they still carry the row's font columns but take no
    // place in any layout.
    for (QLineEdit *hidden : {m_fontName, m_fontSize, m_bold, m_italic}) {
        hidden->setParent(panel());
        hidden->hide();
    }

    auto *commands = new QHBoxLayout;
    for (QPushButton *b : makeStandardCommands())
        commands->addWidget(b);
    QPushButton *font = makeCommand(QStringLiteral("CRTT"), QStringLiteral("Carattere"));
    QPushButton *printButton = makeCommand(QStringLiteral("prn"), QStringLiteral("Stampa"));
    commands->addWidget(font);
    commands->addWidget(printButton);
    commands->addStretch();
    layout->addLayout(commands);
    panel()->setFixedSize(900, 640);

    connect(font, &QPushButton::clicked, this, &MailingScreen::chooseFont);
    connect(printButton, &QPushButton::clicked, this, &MailingScreen::print);
    // An empty letter fails this check with the warning, pointing at the text box.
    requireThat([this] { return !m_text->toPlainText().isEmpty(); }, QStringLiteral("Il documento è vuoto"),
                ui::Icon::Warning, m_text);
    bindCursor(data::letters::letters(context().db()));
}

void MailingScreen::showRow()
{
    // The base fills the bound fields first, so applyFont reads the new row's font fields and not
    // the previous row's.
    RecordScreen::showRow();
    applyFont();
}

void MailingScreen::onActivated()
{
    RecordScreen::onActivated();
    applyFont(); // after the theme, which sets every field's font
}

void MailingScreen::applyFont()
{
    // The font comes from the letter's font fields, with the box's present font passed in as the
    // second argument.
    const QFont f = printing::letterFont(shownLetter(), m_text->font());
    // The screen's theme sets the fields' font by style sheet: the letter's own sheet
    // takes precedence over it.
    m_text->setStyleSheet(QStringLiteral("QPlainTextEdit { font-family: \"%1\"; font-size: %2pt; "
                                         "font-weight: %3; font-style: %4; }")
                              .arg(f.family())
                              .arg(f.pointSizeF())
                              .arg(f.bold() ? QStringLiteral("bold") : QStringLiteral("normal"),
                                   f.italic() ? QStringLiteral("italic") : QStringLiteral("normal")));
    // Set as well as the sheet, so the QFont that chooseFont hands to the dialog as its starting
    // choice matches what is shown.
    m_text->setFont(f);
    // Polishing now makes the new sheet take effect at once instead of at the next paint.
    m_text->ensurePolished();
}

void MailingScreen::chooseFont()
{
    // A cancelled dialog gives no value and leaves the fields and the shown font as they were.
    const std::optional<QFont> chosen = context().dialogs().font(m_text->font());
    if (!chosen)
        return;
    m_fontName->setText(chosen->family());
    // The size is stored as text, e.g. 10.5 becomes "10.5" and 12.0 becomes "12".
    m_fontSize->setText(QString::number(chosen->pointSizeF()));
    // Bold and italic are kept as the yes/no text of printing::yesNoText, not as booleans.
    m_bold->setText(printing::yesNoText(chosen->bold()));
    m_italic->setText(printing::yesNoText(chosen->italic()));
    applyFont();
}

printing::Letter MailingScreen::shownLetter() const
{
    // Aggregate order: text, top, left, font name, size, bold, italic, each as the widget's raw
    // text.
    return {m_text->toPlainText(), m_top->text(),      m_left->text(),  m_fontName->text(),
            m_fontSize->text(),    m_bold->text(),     m_italic->text()};
}

void MailingScreen::print()
{
    const printing::Letter letter = shownLetter();
    // Checked on an A4 sheet, the paper letters are written on.
    if (const auto problem = printing::marginProblem(letter, QSizeF(210, 297))) {
        context().dialogs().message(*problem, ui::Icon::Warning);
        return;
    }
    ui::printDocument(context(), QStringLiteral("Mailing"), printing::Orientation::Portrait,
                      [&](printing::PrintSurface &surface) {
                          // The whole letter is drawn in one call on one surface, which makes the
                          // single page.
                          printing::drawLetter(surface, letter);
                          return true;
                      });
}

} // namespace corvane::utilities
