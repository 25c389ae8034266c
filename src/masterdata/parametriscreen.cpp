/*
 * Edits the single parameters row: VAT rates and their Natura codes, customer discount rates,
 * labour settings and the three theme colours. makeField() and bindTable() bind the text fields to
 * PREFERENZE_EURO. Colours are kept apart from the fields: m_stored holds what the row has and
 * m_working holds the unapplied choice, and shownColour() prefers the choice. Swatches, the custom
 * dialog and "Colori predefiniti" set working colours and refresh the samples. apply() writes the
 * flag and colours to the cursor, checks the required fields, stores the row and closes. closing
 * without it cancels the pending update.
 */
#include "parametriscreen.h"

#include "core/fieldrules.h"
#include "core/formats.h"
#include "core/theme.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvane::masterdata {

namespace {

// Both arrays are indexed by Role, from Text to Label, so their order must follow the enum.
const char *const kColourColumns[] = {"COLORE_TESTO", "COLORE_CAMPO", "COLORE_LABEL"};
const char *const kRoleNames[] = {"text", "field", "label"};

// Colours are kept as BGR ints throughout. They become CSS through cssRgb() and a QColor through
// toQColor().
constexpr int rgb(int r, int g, int b)
{
    return core::toBgr(core::Rgb{r, g, b});
}

QColor toQColor(int bgr)
{
    const core::Rgb c = core::fromBgr(bgr);
    return QColor(c.r, c.g, c.b);
}

} // namespace

// Both palettes hold seven colours each. Field gets its own palette, and Text and Label share the
// other.
QList<int> ParametriScreen::swatchColours(Role role)
{
    static const QList<int> strong = {rgb(64, 64, 0), rgb(255, 255, 0), rgb(0, 255, 0),
                                      rgb(192, 0, 0), rgb(0, 0, 255),   rgb(255, 255, 255),
                                      rgb(0, 0, 0)};
    static const QList<int> fields = {rgb(255, 255, 255), rgb(224, 224, 224), rgb(109, 154, 203),
                                      rgb(0, 0, 128),     rgb(192, 192, 192), rgb(0, 128, 0),
                                      rgb(177, 97, 180)};
    return role == Field ? fields : strong;
}

ParametriScreen::ParametriScreen(ui::AppContext &ctx, QWidget *parent)
    : RecordScreen(ctx, QStringLiteral("parametri"), Variant::Person, parent)
{
    const int charWidth = fontMetrics().horizontalAdvance(QLatin1Char('N'));
    // A field of n characters is n 'N' widths plus 12 pixels: 3 characters come to 3 × charWidth +
    // 12.
    auto sized = [charWidth](QLineEdit *e, int chars) {
        e->setFixedWidth(chars * charWidth + 12);
        return e;
    };

    // VAT and discount rates
    auto *rates = new QGridLayout;
    rates->setHorizontalSpacing(8);
    rates->setVerticalSpacing(6);
    // ALIQUOTA_IVA is rate 1. IVA2..4 go into m_iva, so apply() can treat the last three apart.
    m_iva1 = sized(makeField(QStringLiteral("ALIQUOTA_IVA"), QStringLiteral("Integer"), 2), 3);
    const char *const ivaColumns[] = {"IVA2", "IVA3", "IVA4"};
    for (int i = 0; i < 3; ++i)
        m_iva[i] =
            sized(makeField(QString::fromLatin1(ivaColumns[i]), QStringLiteral("Integer"), 2), 3);
    const QList<QLineEdit *> vat = {m_iva1, m_iva[0], m_iva[1], m_iva[2]};
    // Row 0 holds the four rates, each label at column 2i and its field at 2i + 1.
    for (int i = 0; i < 4; ++i) {
        rates->addWidget(new QLabel(QStringLiteral("Aliq. Iva %1").arg(i + 1)), 0, 2 * i);
        rates->addWidget(vat[i], 0, 2 * i + 1, Qt::AlignLeft);
    }
    // Under each rate, the Natura its lines take in the electronic invoice when it is 0%
    // (N2.2, N6.7...).
    for (int i = 0; i < 4; ++i) {
        QLineEdit *e = sized(
            makeField(QStringLiteral("NATURA%1").arg(i + 1), QStringLiteral("ItemCode"), 4), 3);
        rates->addWidget(new QLabel(QStringLiteral("Natura %1").arg(i + 1)), 1, 2 * i);
        rates->addWidget(e, 1, 2 * i + 1, Qt::AlignLeft);
    }
    // The discount caption spans all eight label and field columns.
    rates->addWidget(new QLabel(QStringLiteral("Aliquote di sconto ai Clienti")), 2, 0, 1, 8);
    for (int i = 0; i < 3; ++i) {
        QLineEdit *e = sized(
            makeField(QStringLiteral("SCONTO%1").arg(i + 1), QStringLiteral("Integer"), 2), 3);
        rates->addWidget(new QLabel(QStringLiteral("Sconto %1").arg(i + 1)), 3, 2 * i);
        rates->addWidget(e, 3, 2 * i + 1, Qt::AlignLeft);
    }
    // Column 8 takes all extra width, which keeps the pairs packed to the left.
    rates->setColumnStretch(8, 1);

    // Labour and warehouse
    auto *labour = new QGridLayout;
    labour->setHorizontalSpacing(8);
    labour->setVerticalSpacing(6);
    m_tariff =
        sized(makeField(QStringLiteral("TARIFFA_ORARIA"), QStringLiteral("Currency"), 10), 10);
    m_tariff->setAlignment(Qt::AlignRight);
    labour->addWidget(new QLabel(QStringLiteral("TARIFFA ORARIA")), 0, 0);
    auto *tariffRow = new QHBoxLayout;
    tariffRow->setSpacing(6);
    tariffRow->addWidget(m_tariff);
    tariffRow->addWidget(new QLabel(QStringLiteral("Euro")));
    tariffRow->addStretch();
    labour->addLayout(tariffRow, 0, 1);
    m_labourCode =
        sized(makeField(QStringLiteral("CODICE_MANODOPERA"), QStringLiteral("Serial"), 10), 11);
    labour->addWidget(new QLabel(QStringLiteral("Codice Manodopera (indicato sui documenti)")), 1,
                      0);
    labour->addWidget(m_labourCode, 1, 1, Qt::AlignLeft);
    m_unload = new QCheckBox(QStringLiteral("Scarico in automatico degli Articoli di magazzino"));
    m_unload->setObjectName(QStringLiteral("FLAG_SCARICO"));
    // Bound like a field, yet onActivated() and apply() also read and write FLAG_SCARICO directly.
    bindWidget(m_unload, QStringLiteral("FLAG_SCARICO"));
    labour->addWidget(m_unload, 2, 0, 1, 2);
    labour->addWidget(new QLabel(QStringLiteral("Pagamento FatturaPA a 30/60/90 gg")), 3, 0);
    labour->addWidget(
        sized(makeField(QStringLiteral("MOD_DIFFERITO"), QStringLiteral("CodFisc"), 4), 4), 3, 1,
        Qt::AlignLeft);
    labour->setColumnStretch(1, 1);

    // Theme colours: a row of swatches and a custom choice for each role
    auto *colours = new QGridLayout;
    colours->setHorizontalSpacing(6);
    colours->setVerticalSpacing(6);
    const char *const captions[] = {"Colore testo", "Colore campi", "Colore etichette"};
    // One row per role: caption in column 0, swatches from column 1 on, and "Personalizzato" in
    // column 9. Column 8 is kept as a gap.
    for (int role = Text; role <= Label; ++role) {
        colours->addWidget(new QLabel(QString::fromLatin1(captions[role])), role, 0);
        const QList<int> offered = swatchColours(Role(role));
        for (int i = 0; i < offered.size(); ++i) {
            auto *swatch = new QToolButton;
            swatch->setObjectName(
                QStringLiteral("%1Swatch%2").arg(QLatin1String(kRoleNames[role])).arg(i));
            swatch->setFixedSize(26, 22);
            swatch->setCursor(Qt::PointingHandCursor);
            swatch->setStyleSheet(QStringLiteral("QToolButton { background-color: %1;"
                                                 " border: 1px solid rgb(90,90,90); }")
                                      .arg(core::cssRgb(offered[i])));
            // Each swatch captures its own colour and role by value.
            const int bgr = offered[i];
            connect(swatch, &QToolButton::clicked, this,
                    [this, role, bgr] { setWorkingColour(Role(role), bgr); });
            colours->addWidget(swatch, role, 1 + i);
            // Kept so that themeSkips() can report every swatch.
            m_swatches << swatch;
        }
        QPushButton *custom =
            makeCommand(QStringLiteral("%1Custom").arg(QLatin1String(kRoleNames[role])),
                        QStringLiteral("Personalizzato"));
        connect(custom, &QPushButton::clicked, this,
                [this, role] { chooseCustomColour(Role(role)); });
        colours->addWidget(custom, role, 9);
    }
    colours->setColumnMinimumWidth(8, 6);

    QPushButton *defaults =
        makeCommand(QStringLiteral("defaultColours"), QStringLiteral("Colori predefiniti"));
    connect(defaults, &QPushButton::clicked, this, &ParametriScreen::useDefaultColours);
    m_textSample = new QLabel(QStringLiteral("ESEMPIO"));
    m_textSample->setObjectName(QStringLiteral("textSample"));
    m_labelSample = new QLabel(QStringLiteral("ESEMPIO"));
    m_labelSample->setObjectName(QStringLiteral("labelSample"));
    for (QLabel *s : {m_textSample, m_labelSample}) {
        s->setAlignment(Qt::AlignCenter);
        s->setFixedSize(110, 26);
    }
    auto *samples = new QHBoxLayout;
    samples->setSpacing(10);
    samples->addWidget(defaults);
    samples->addSpacing(20);
    samples->addWidget(m_textSample);
    samples->addWidget(m_labelSample);
    samples->addStretch();

    QPushButton *sav = makeCommand(QStringLiteral("sav"), QStringLiteral("Applica"));
    sav->setMinimumWidth(110);
    connect(sav, &QPushButton::clicked, this, &ParametriScreen::apply);
    auto *commandsRow = new QHBoxLayout;
    commandsRow->addStretch();
    commandsRow->addWidget(sav);

    auto *layout = new QVBoxLayout(panel());
    // The panel takes the size its contents need and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(16, 8, 16, 16);
    layout->setSpacing(14);
    layout->addWidget(makeTitle(QStringLiteral("Parametri di Procedura")));
    layout->addLayout(rates);
    layout->addLayout(labour);
    layout->addLayout(colours);
    layout->addLayout(samples);
    layout->addLayout(commandsRow);

    // The text is cut as it is typed, so the tariff never holds more than cents.
    connect(m_tariff, &QLineEdit::textEdited, this, &ParametriScreen::limitTariffDecimals);

    bindTable(QStringLiteral("PREFERENZE_EURO"));
    SBLOCCA_CAMPI();
}

int ParametriScreen::shownColour(Role role) const
{
    // A colour not yet chosen in this activation falls back to the one read from the row.
    return m_working[role].value_or(m_stored[role]);
}

bool ParametriScreen::themeSkips(QWidget *w) const
{
    // True for the two samples and every swatch, which carry the style sheets set on this screen.
    return w == m_textSample || w == m_labelSample || m_swatches.contains(w);
}

void ParametriScreen::onActivated()
{
    // Each activation drops choices that were not applied and any earlier field paint.
    for (auto &w : m_working)
        w.reset();
    clearFieldPaint();
    // When PARAMETRI_MANCANTI is set, the working colours start at the defaults and the fields are
    // painted with them at once.
    if (context().values.PARAMETRI_MANCANTI) {
        // No parameters yet: the theme read black on black, so start from the defaults.
        m_working[Text] = core::kDefaultTextColour;
        m_working[Field] = core::kDefaultFieldColour;
        m_working[Label] = core::kDefaultLabelColour;
        paintFields(*m_working[Text], *m_working[Field]);
    }
    data::Cursor &c = MOTORE_DB();
    // An empty cursor starts a new row; otherwise the one row is edited. The screen state then
    // follows the cursor's edit mode.
    if (c.isEmpty())
        c.addNew();
    else
        c.edit();
    setState(c.editMode() == data::Cursor::EditMode::Append ? State::New : State::Edit);
    m_unload->setChecked(c.value(QStringLiteral("FLAG_SCARICO")).toBool());
    // m_stored is read from the row every time, even when defaults were chosen above, so apply()
    // can fall back to it.
    for (int role = Text; role <= Label; ++role)
        m_stored[role] = c.value(QString::fromLatin1(kColourColumns[role])).toInt();
    // A colour already chosen (the defaults above) is what Applica will store, so
    // the samples show it rather than the stored one.
    showSamples();
    setEnabledCommands({QStringLiteral("sav")}, true);
    SBLOCCA_CAMPI();
}

void ParametriScreen::setWorkingColour(Role role, int bgr)
{
    m_working[role] = bgr;
    showSamples();
}

void ParametriScreen::chooseCustomColour(Role role)
{
    // The dialog opens on the colour currently shown. A cancel or an invalid colour changes
    // nothing.
    const std::optional<QColor> chosen = context().dialogs().colour(toQColor(shownColour(role)));
    if (!chosen || !chosen->isValid())
        return;
    setWorkingColour(role, core::toBgr(core::Rgb{chosen->red(), chosen->green(), chosen->blue()}));
}

void ParametriScreen::useDefaultColours()
{
    m_working[Text] = core::kDefaultTextColour;
    m_working[Field] = core::kDefaultFieldColour;
    m_working[Label] = core::kDefaultLabelColour;
    showSamples();
    // Only the defaults also repaint the line edits; swatches and custom choices change only the
    // samples.
    paintFields(core::kDefaultTextColour, core::kDefaultFieldColour);
}

void ParametriScreen::showSamples()
{
    // The text sample shows text colour on field colour; the label sample shows only the label
    // colour.
    m_textSample->setStyleSheet(QStringLiteral("QLabel { color: %1; background-color: %2;"
                                               " font-weight: bold; }")
                                    .arg(core::cssRgb(shownColour(Text)), core::cssRgb(shownColour(Field))));
    m_labelSample->setStyleSheet(
        QStringLiteral("QLabel { color: %1; font-weight: bold; }").arg(core::cssRgb(shownColour(Label))));
}

void ParametriScreen::paintFields(int text, int field)
{
    const QString sheet =
        QStringLiteral("QLineEdit { color: %1; background-color: %2; border: none; }")
            .arg(core::cssRgb(text), core::cssRgb(field));
    // Every QLineEdit on the screen gets the same sheet, the rate fields included.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->setStyleSheet(sheet);
}

void ParametriScreen::clearFieldPaint()
{
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->setStyleSheet(QString());
}

void ParametriScreen::limitTariffDecimals()
{
    const QString text = m_tariff->text();
    // Text without a comma, such as "12" or "12.5", is left as typed.
    if (!text.contains(QLatin1Char(',')))
        return;
    const QString cut = core::limitDecimals(text, 2);
    if (cut != text)
        m_tariff->setText(cut);
    // The cursor goes to the end after every edit that holds a comma, whether or not the text was
    // cut.
    m_tariff->setCursorPosition(int(m_tariff->text().size()));
}

bool ParametriScreen::required(QLineEdit *field, const QString &message)
{
    // Whitespace alone counts as empty. On failure the message is shown and focus moves to the
    // field.
    if (!field->text().trimmed().isEmpty())
        return true;
    context().dialogs().message(message, ui::Icon::Error);
    SBLOCCA_CAMPI();
    field->setFocus();
    return false;
}

void ParametriScreen::apply()
{
    data::Cursor &c = MOTORE_DB();
    c.setValue(QStringLiteral("FLAG_SCARICO"), m_unload->isChecked() ? 1 : 0);
    for (int role = Text; role <= Label; ++role) {
        // A role never touched takes its stored value, so all three colour columns are always
        // written.
        if (!m_working[role])
            m_working[role] = m_stored[role];
        c.setValue(QString::fromLatin1(kColourColumns[role]), *m_working[role]);
    }
    // Checks run in order: tariff, VAT rate 1, then the labour code, with blank rates 2 to 4 set
    // to "0" in between. A failure returns with the flag and colours already set on the cursor.
    if (!required(m_tariff, QStringLiteral("Il dato relativo alla Tariffa oraria è obbligatorio")))
        return;
    if (!required(m_iva1, QStringLiteral("Il dato relativo all'aliquota Iva 1 è obbligatorio")))
        return;
    for (QLineEdit *e : m_iva)
        if (e->text().trimmed().isEmpty())
            e->setText(QStringLiteral("0"));
    if (!required(m_labourCode, QStringLiteral("Indicare obbligatoriamente il Codice Manodopera")))
        return;

    // Applica stays disabled during the write and is turned back on only when the update fails.
    setEnabledCommands({QStringLiteral("sav")}, false);
    writeRow();
    // Set after writeRow(), so the tariff read with readRegional() is the value the cursor holds
    // for TARIFFA_ORARIA.
    c.setMoney(QStringLiteral("TARIFFA_ORARIA"), core::readRegional(m_tariff->text()));
    if (!c.update()) {
        // Nothing was stored: say so and stay open with what was typed.
        context().dialogs().message(QStringLiteral("Impossibile registrare i dati: ") + c.lastError(), ui::Icon::Error);
        setEnabledCommands({QStringLiteral("sav")}, true);
        return;
    }
    // The row exists now: a later opening must start from the stored colours,
    // not from the defaults again.
    context().values.PARAMETRI_MANCANTI = false;
    // After a successful store the row is read again, the screen goes back to browsing with the
    // stored values shown, and then it closes.
    c.requery();
    setState(State::Browse);
    showRow();
    closeScreen();
}

void ParametriScreen::closeEvent(QCloseEvent *event)
{
    // Whatever was not applied is dropped. No close question: this screen never
    // marks an operation in progress, and one marked by another screen is not ours.
    MOTORE_DB().cancelUpdate();
    // Once the pending changes are cancelled, the screen returns to browsing and shows the row as
    // stored before the base close runs.
    setState(State::Browse);
    showRow();
    Screen::closeEvent(event);
}

} // namespace corvane::masterdata
