/*
 * Builds a person's tax code while the data is typed and hands it to the person screen that opened
 * this one. Each field change feeds m_builder and then calls updatePreview, which redraws the card
 * from the builder's code and the fields. On first activation the surname and first name are
 * copied from the caller screen. An event filter on the date and place fields handles Enter and
 * leaving the field: a ddmmyy date is rewritten as dd/mm/yy, and the province is looked up.
 * "Assegna" emits the code, closes the screen, and writes the code into the caller's C_FISCALE
 * field.
 */
#include "cfiscalescreen.h"

#include "data/people.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QPointer>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace corvane::masterdata {

bool isShortDate(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('/'));
    // The year must be exactly two characters, so "01/03/1971" is rejected, while "1/3/71" passes
    // the shape check.
    if (parts.size() != 3 || parts[2].size() != 2)
        return false;
    bool okD = false, okM = false, okY = false;
    // Example: "31/04/71" splits into 31, 4 and 71 and fails because April has 30 days.
    const int d = parts[0].toInt(&okD);
    const int m = parts[1].toInt(&okM);
    const int y = parts[2].toInt(&okY);
    // The century does not matter for validity except on 29 February: take a leap-safe one.
    return okD && okM && okY && QDate::isValid(2000 + y, m, d);
}

CFiscaleScreen::CFiscaleScreen(ui::AppContext &ctx, QWidget *parent)
    : Screen(ctx, QStringLiteral("CFiscale"), parent)
{
    setWindowTitle(QStringLiteral("Creazione codice fiscale"));
    auto *layout = new QVBoxLayout(panel());
    layout->addWidget(makeTitle(QStringLiteral("Creazione codice fiscale")));

    auto *grid = new QGridLayout;
    // Each call puts a label in column 0 and a new line edit in column 1 of the given grid row,
    // then returns the edit.
    auto field = [grid](const QString &name, const QString &label, int row) {
        auto *e = new QLineEdit;
        e->setObjectName(name);
        grid->addWidget(new QLabel(label), row, 0);
        grid->addWidget(e, row, 1);
        return e;
    };
    m_surname = field(QStringLiteral("cognome"), QStringLiteral("Cognome"), 0);
    m_firstName = field(QStringLiteral("nome"), QStringLiteral("Nome"), 1);
    m_date = field(QStringLiteral("DATAN"), QStringLiteral("Data di nascita"), 2);
    m_date->setProperty("tag", QStringLiteral("Integer"));
    grid->addWidget(new QLabel(QStringLiteral("Es: Data di Nascita = GGMMAA")), 2, 2);
    m_place = field(QStringLiteral("luogo"), QStringLiteral("Luogo di nascita"), 3);
    m_place->setMaxLength(48);
    m_male = new QRadioButton(QStringLiteral("Maschio"));
    m_male->setObjectName(QStringLiteral("maschio"));
    m_female = new QRadioButton(QStringLiteral("Femmina"));
    m_female->setObjectName(QStringLiteral("femmina"));
    m_male->setChecked(true);
    auto *sex = new QHBoxLayout;
    sex->addWidget(m_male);
    sex->addWidget(m_female);
    sex->addStretch();
    grid->addWidget(new QLabel(QStringLiteral("Sesso")), 4, 0);
    grid->addLayout(sex, 4, 1);
    layout->addLayout(grid);

    // The preview, shaped like the plastic card.
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("tessera"));
    card->setStyleSheet(QStringLiteral("#tessera { background-color: rgb(214,232,222); border: 1px solid rgb(90,130,110);"
                                       " border-radius: 8px; }"));
    auto *cardLayout = new QVBoxLayout(card);
    auto *cardTitle = new QLabel(QStringLiteral("CODICE FISCALE"));
    cardTitle->setStyleSheet(QStringLiteral("font-weight: bold; color: rgb(40,80,60);"));
    m_cardCode = new QLabel;
    m_cardCode->setObjectName(QStringLiteral("codice"));
    m_cardCode->setStyleSheet(QStringLiteral("font-family: monospace; font-size: 16pt; font-weight: bold;"
                                             " color: rgb(20,40,30);"));
    m_cardText = new QLabel;
    m_cardText->setObjectName(QStringLiteral("dati"));
    cardLayout->addWidget(cardTitle);
    cardLayout->addWidget(m_cardCode);
    cardLayout->addWidget(m_cardText);
    layout->addWidget(card);

    auto *row = new QHBoxLayout;
    QPushButton *assegna = makeCommand(QStringLiteral("command2"), QStringLiteral("Assegna"));
    QPushButton *annulla = makeCommand(QStringLiteral("Command1"), QStringLiteral("Annulla"));
    row->addStretch();
    row->addWidget(assegna);
    row->addWidget(annulla);
    layout->addLayout(row);
    layout->addStretch();
    panel()->setFixedSize(520, 400);

    connect(m_surname, &QLineEdit::textChanged, this, &CFiscaleScreen::surnameChanged);
    connect(m_firstName, &QLineEdit::textChanged, this, &CFiscaleScreen::firstNameChanged);
    // textEdited fires only for typing, so the length check never sees the dd/mm/yy text that
    // normaliseDate writes; textChanged also fires for setText and clear, so the builder always
    // gets the current text.
    connect(m_date, &QLineEdit::textEdited, this, &CFiscaleScreen::dateEdited);
    connect(m_date, &QLineEdit::textChanged, this, &CFiscaleScreen::dateChanged);
    connect(m_place, &QLineEdit::textChanged, this, &CFiscaleScreen::placeChanged);
    connect(m_male, &QRadioButton::toggled, this, &CFiscaleScreen::sexChanged);
    connect(assegna, &QPushButton::clicked, this, &CFiscaleScreen::assign);
    connect(annulla, &QPushButton::clicked, this, &Screen::closeScreen);
    for (QLineEdit *e : {m_date, m_place})
        e->installEventFilter(this);
    // Shows the builder's code before anything has been typed.
    updatePreview();
}

void CFiscaleScreen::setPerson(const QString &surname, const QString &firstName)
{
    m_surname->setText(surname);
    m_firstName->setText(firstName);
}

ui::Screen *CFiscaleScreen::caller()
{
    const QString who = context().values.CHIAMANTE_CF.toUpper();
    // Maps the caller letter to the object name of the person screen; any other letter means there
    // is no caller.
    const QString name = who == QLatin1String("C")   ? QStringLiteral("Clienti")
                         : who == QLatin1String("F") ? QStringLiteral("fornitori")
                         : who == QLatin1String("O") ? QStringLiteral("COLLABORATORI")
                                                     : QString();
    if (name.isEmpty())
        return nullptr;
    // Searches every screen under the same window and returns the first match other than this one.
    for (ui::Screen *s : window()->findChildren<ui::Screen *>())
        if (s != this && s->objectName() == name)
            return s;
    return nullptr;
}

void CFiscaleScreen::onActivated()
{
    // The first time, surname and first name come from the person being edited.
    if (m_personTaken)
        return;
    // The flag is set before the lookup, so the copy is tried once only, even when no caller is
    // found.
    m_personTaken = true;
    if (ui::Screen *c = caller()) {
        auto *surname = c->findChild<QLineEdit *>(QStringLiteral("COGNOME"));
        auto *firstName = c->findChild<QLineEdit *>(QStringLiteral("NOME"));
        // setText goes through surnameChanged and firstNameChanged, so the builder, the accent
        // warning and the preview all update.
        if (surname && firstName)
            setPerson(surname->text().trimmed(), firstName->text().trimmed());
    }
}

void CFiscaleScreen::closeEvent(QCloseEvent *event)
{
    // The flag is set before the base close, so a focus-out from the date field during closing
    // skips date validation.
    m_closing = true;
    Screen::closeEvent(event);
}

void CFiscaleScreen::warnAccents(const QString &before, const QString &after)
{
    // Once for each accented letter that the change brought in, not again at every key.
    const int added = core::cf::accentedLettersAdded(before, after);
    // Pasting two accented letters at once shows the warning twice.
    for (int i = 0; i < added; ++i)
        context().dialogs().message(QStringLiteral("Attenzione! Per un corretto calcolo del Codice Fiscale, "
                                                   "non si devono usare lettere accentate"),
                                    ui::Icon::Warning);
}

void CFiscaleScreen::surnameChanged(const QString &text)
{
    warnAccents(m_lastSurname, text);
    // Keeps the previous text so the next change can be compared against it.
    m_lastSurname = text;
    m_builder.setSurname(text);
    updatePreview();
}

void CFiscaleScreen::firstNameChanged(const QString &text)
{
    warnAccents(m_lastFirstName, text);
    m_lastFirstName = text;
    m_builder.setFirstName(text);
    updatePreview();
}

void CFiscaleScreen::dateEdited()
{
    // Six digits is the ddmmyy form. A date already rewritten to dd/mm/yy has eight characters, so
    // any hand edit of it also lands here and empties the field.
    if (m_date->text().size() > 6) {
        context().dialogs().message(QStringLiteral("Il formato della data deve essere es: 190371"),
                                    ui::Icon::Information);
        // Clearing fires textChanged, so the builder receives an empty date.
        m_date->clear();
    }
}

void CFiscaleScreen::dateChanged()
{
    // The builder takes the sex together with the date, which is why a sex change also passes the
    // date again.
    m_builder.setDateText(m_date->text(), m_female->isChecked());
    updatePreview();
}

void CFiscaleScreen::sexChanged()
{
    m_builder.setDateText(m_date->text(), m_female->isChecked());
    updatePreview();
}

bool CFiscaleScreen::normaliseDate()
{
    const QString t = m_date->text();
    if (isShortDate(t))
        return true;
    // Example: "190371" becomes "19/03/71", which is a valid date. When the result is still not
    // valid, the rewritten text stays in the field and callers clear it.
    m_date->setText(t.left(2) + QLatin1Char('/') + t.mid(2, 2) + QLatin1Char('/') + t.right(2));
    return isShortDate(m_date->text());
}

void CFiscaleScreen::placeChanged(const QString &typed)
{
    const QString text = typed.toUpper();
    QString code = QStringLiteral("XXXX");
    // A typed place code is used as it stands; otherwise the name is looked up, and the builder
    // keeps "XXXX" when no match is found.
    if (core::cf::isPlaceCode(text)) {
        code = text;
    } else {
        const QString found = data::people::placeCode(context().placeCodesDb(), text);
        if (!found.isEmpty())
            code = found;
    }
    m_builder.setPlaceCode(code);
    updatePreview();
}

void CFiscaleScreen::placeLeft()
{
    const auto town = data::people::findTown(context().townsDb(), m_place->text());
    // The province is empty when no town matches. It only appears on the preview card and never
    // reaches the builder.
    m_province = town ? town->prov : QString();
    updatePreview();
}

bool CFiscaleScreen::eventFilter(QObject *watched, QEvent *event)
{
    const bool enter = event->type() == QEvent::KeyPress &&
                       (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return ||
                        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Enter);
    if (watched == m_date && enter) {
        // An empty date is left alone; a date that cannot be normalised is cleared before focus
        // moves on.
        if (!m_date->text().isEmpty() && !normaliseDate())
            m_date->clear();
        m_place->setFocus();
        // Returning true consumes Enter, so it goes no further.
        return true;
    }
    if (watched == m_date && event->type() == QEvent::FocusOut) {
        // Only the user moving on counts (a message box taking the focus does not), and
        // leaving for "Annulla" stays possible whatever the date holds.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        QWidget *next = QApplication::focusWidget();
        const bool withinScreen = next && isAncestorOf(next) && isVisible() && !m_closing;
        const bool moved = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        // A failed date shows an error, empties the field and takes the focus back, so the user
        // stays on it. This branch does not consume the event.
        if (moved && withinScreen && next != command(QStringLiteral("Command1")) && !normaliseDate()) {
            context().dialogs().message(QStringLiteral("Formato della data errato!"), ui::Icon::Error);
            m_date->clear();
            m_date->setFocus();
        }
    }
    if (watched == m_place && enter) {
        // Enter in the place field moves focus to "Assegna" and is consumed.
        command(QStringLiteral("command2"))->setFocus();
        return true;
    }
    if (watched == m_place && event->type() == QEvent::FocusOut)
        placeLeft();
    return Screen::eventFilter(watched, event);
}

void CFiscaleScreen::assign()
{
    // The code is read and the caller found before closeScreen, and the QPointer turns null if the
    // caller screen is destroyed while this one closes.
    const QString code = m_builder.code();
    QPointer<ui::Screen> person = caller();
    // Emitted before closing, so receivers still see this screen open.
    Q_EMIT assigned(code);
    closeScreen();
    if (person) {
        if (auto *field = person->findChild<QLineEdit *>(QStringLiteral("C_FISCALE")))
            field->setText(code);
        if (auto *vat = person->findChild<QLineEdit *>(QStringLiteral("P_IVA")))
            vat->setFocus();
    }
}

void CFiscaleScreen::updatePreview()
{
    m_cardCode->setText(m_builder.code());
    // Names and place are shown upper-cased. The province is the one found when the place field
    // was last left, and the date is shown as typed.
    m_cardText->setText(QStringLiteral("%1  %2\n%3 (%4)\nSesso: %5    Data di nascita: %6")
                            .arg(m_surname->text().toUpper(), m_firstName->text().toUpper(),
                                 m_place->text().toUpper(), m_province,
                                 m_female->isChecked() ? QStringLiteral("F") : QStringLiteral("M"),
                                 m_date->text()));
}

} // namespace corvane::masterdata
