/*
 * Edit form for the company record of table DITTA. It holds the text fields of kFields, each with
 * a print-flag checkbox, two electronic-invoice fields without flags, and a logo stored as bytes
 * in column LOGO. showRow and writeRow extend the base class's transfer of field values with the
 * logo. Commands follow the state: in browse "edita" and "cancell" are enabled; onEdit opens a new
 * or existing row and enables save, cancel, flag and logo commands; afterSave and onCancel go
 * back.
 */
#include "aziendascreen.h"

#include "ui/pictures.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::masterdata {

namespace {

// One row of the form: the column and kind are passed to makeField with maxLength, and flag names
// the checkbox bound beside the field.
struct TextField
{
    const char *column;
    const char *label;
    const char *kind;
    int maxLength;
    const char *flag; // the print flag beside it
};

// The order here is the row order of the form, starting at row 1.
constexpr TextField kFields[] = {
    {"DENOMINAZIONE", "Denominazione", "Standard", 30, "C_DEN"},
    {"INDIRIZZO", "Indirizzo", "Standard", 30, "C_IND"},
    {"LOCALITA", "Località", "Standard", 25, "C_LOCA"},
    {"STATO", "Stato", "Standard", 8, "C_STATO"},
    {"PROV", "Prov.", "UCase", 2, "C_PROV"},
    {"CAP", "C.A.P.", "Integer", 5, "C_CAP"},
    {"PARTITA_IVA", "Partita Iva", "Integer", 11, "C_PIVA"},
    {"COD_FISCALE", "Cod.Fiscale", "CodFisc", 16, "C_CF"},
    {"TEL1", "Telefono 1", "Phone", 14, "C_T1"},
    {"TEL2", "Telefono 2", "Phone", 14, "C_T2"},
    {"FAX", "FAX", "Phone", 14, "C_FAX"},
    {"CIIAA", "C.C.I.A.A.", "Standard", 28, "C_CCIA"},
    {"N_ISCRIZIONE", "Num.Iscrizione", "Standard", 28, "C_NUM"},
};

// The same name marks the logo frame and the column that holds the image bytes.
const QString kLogoColumn = QStringLiteral("LOGO");
constexpr int kLogoSide = 170;

// Each group is enabled or disabled together through setEnabledCommands.
const QStringList kLogoCommands = {QStringLiteral("immagine"), QStringLiteral("LEVA")};
const QStringList kFlagCommands = {QStringLiteral("att"), QStringLiteral("tut")};
const QStringList kEditCommands = {QStringLiteral("sav"), QStringLiteral("anl")};

} // namespace

AziendaScreen::AziendaScreen(ui::AppContext &ctx, QWidget *parent)
    : RecordScreen(ctx, QStringLiteral("Azienda"), Variant::Person, parent)
{
    auto *form = new QGridLayout;
    form->setHorizontalSpacing(8);
    form->setVerticalSpacing(6);
    // The width of 'N' serves as the unit for one character of field width.
    const int charWidth = fontMetrics().horizontalAdvance(QLatin1Char('N'));

    auto *x = new QLabel(QStringLiteral("X"));
    form->addWidget(x, 0, 2, Qt::AlignHCenter);
    form->addWidget(new QLabel(QStringLiteral("= Includi nella stampa (solo preventivi)")), 0, 3);

    int row = 1;
    for (const TextField &f : kFields) {
        auto *label = new QLabel(QString::fromUtf8(f.label));
        QLineEdit *edit =
            makeField(QString::fromLatin1(f.column), QString::fromLatin1(f.kind), f.maxLength);
        // Two characters of margin with at least four in all: PROV (2) gets 4 widths and CAP (5)
        // gets 7.
        edit->setFixedWidth(qMax(4, f.maxLength + 2) * charWidth);
        label->setBuddy(edit);
        auto *flag = new QCheckBox;
        flag->setObjectName(QString::fromLatin1(f.flag));
        // Bound under the same name it carries as its object name, e.g. C_DEN.
        bindWidget(flag, flag->objectName());
        form->addWidget(label, row, 0);
        form->addWidget(edit, row, 1, Qt::AlignLeft);
        form->addWidget(flag, row, 2, Qt::AlignHCenter);
        // Only these fields are padded by completeRow and given focus by onEdit; the two
        // electronic-invoice fields are not in m_fields.
        m_fields << edit;
        m_flags << flag;
        ++row;
    }

    // For the electronic invoice only: never printed on paper, so no print flag.
    const TextField einvoice[] = {{"REGIME_FISCALE", "Regime fiscale", "CodFisc", 4, nullptr},
                                  {"IBAN", "IBAN", "CodFisc", 34, nullptr}};
    for (const TextField &f : einvoice) {
        auto *label = new QLabel(QString::fromUtf8(f.label));
        QLineEdit *edit =
            makeField(QString::fromLatin1(f.column), QString::fromLatin1(f.kind), f.maxLength);
        // Both of these lengths are at least 4, so no lower bound is applied.
        edit->setFixedWidth((f.maxLength + 2) * charWidth);
        label->setBuddy(edit);
        form->addWidget(label, row, 0);
        form->addWidget(edit, row, 1, Qt::AlignLeft);
        ++row;
    }

    auto *flagCommands = new QHBoxLayout;
    flagCommands->setSpacing(6);
    QPushButton *att = makeCommand(QStringLiteral("att"), QStringLiteral("Attiva tutto"));
    QPushButton *tut = makeCommand(QStringLiteral("tut"), QStringLiteral("Disattiva tutto"));
    flagCommands->addStretch();
    flagCommands->addWidget(att);
    flagCommands->addWidget(tut);
    // After 13 flagged rows and 2 unflagged ones, row is 16, so this sits below IBAN across
    // columns 1 and 2.
    form->addLayout(flagCommands, row, 1, 1, 2);

    // The logo sits in a square frame, stretched to fill it.
    m_logoFrame = new QLabel;
    m_logoFrame->setObjectName(kLogoColumn);
    m_logoFrame->setFixedSize(kLogoSide, kLogoSide);
    m_logoFrame->setScaledContents(true);
    m_logoFrame->setStyleSheet(
        QStringLiteral("border: 1px solid rgb(120,120,120); background-color: white;"));
    QPushButton *immagine = makeCommand(QStringLiteral("immagine"), QStringLiteral("Logo"));
    QPushButton *leva = makeCommand(QStringLiteral("LEVA"), QStringLiteral("Elimina"));
    auto *logoCommands = new QHBoxLayout;
    logoCommands->setSpacing(6);
    logoCommands->addWidget(immagine);
    logoCommands->addWidget(leva);
    auto *logoBox = new QVBoxLayout;
    logoBox->addSpacing(12);
    logoBox->addWidget(m_logoFrame, 0, Qt::AlignHCenter);
    logoBox->addLayout(logoCommands);
    logoBox->addStretch();
    // Spans rows 1 to row - 1 (15 rows, down to IBAN) in column 3.
    form->addLayout(logoBox, 1, 3, row - 1, 1, Qt::AlignHCenter | Qt::AlignTop);
    form->setColumnMinimumWidth(3, kLogoSide + 40);

    auto *commandsRow = new QHBoxLayout;
    QPushButton *edita = makeCommand(QStringLiteral("edita"), QStringLiteral("Edita"));
    QPushButton *sav = makeCommand(QStringLiteral("sav"), QStringLiteral("Salva"));
    QPushButton *cancell = makeCommand(QStringLiteral("cancell"), QStringLiteral("Elimina"));
    QPushButton *anl = makeCommand(QStringLiteral("anl"), QStringLiteral("Annulla"));
    for (QPushButton *b : {edita, sav, cancell, anl}) {
        b->setMinimumWidth(90);
        commandsRow->addWidget(b);
    }
    commandsRow->addStretch();

    auto *layout = new QVBoxLayout(panel());
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(16, 8, 16, 16);
    layout->setSpacing(12);
    layout->addWidget(makeTitle(QStringLiteral("Dati dell'Azienda")));
    layout->addLayout(form);
    layout->addLayout(commandsRow);

    connect(edita, &QPushButton::clicked, this, &AziendaScreen::onEdit);
    connect(sav, &QPushButton::clicked, this, &AziendaScreen::save);
    connect(cancell, &QPushButton::clicked, this, &AziendaScreen::onDelete);
    connect(anl, &QPushButton::clicked, this, &AziendaScreen::onCancel);
    connect(immagine, &QPushButton::clicked, this, &AziendaScreen::chooseLogo);
    connect(leva, &QPushButton::clicked, this, &AziendaScreen::removeLogo);
    connect(att, &QPushButton::clicked, this, [this] { setAllFlags(true); });
    connect(tut, &QPushButton::clicked, this, [this] { setAllFlags(false); });

    // Picture and flag commands belong to the edit only.
    setEnabledCommands(kLogoCommands + kFlagCommands, false);
    setFlagsChangeable(false);
    bindTable(QStringLiteral("DITTA"));
}

void AziendaScreen::showRow()
{
    RecordScreen::showRow();
    // The logo is read from the cursor after the base has shown the other fields; a null value
    // gives empty bytes and an empty frame.
    showLogo(MOTORE_DB().value(kLogoColumn).toByteArray());
}

void AziendaScreen::writeRow()
{
    RecordScreen::writeRow();
    // No logo is written as a null value rather than as empty bytes.
    MOTORE_DB().setValue(kLogoColumn, m_logoData.isEmpty() ? QVariant() : QVariant(m_logoData));
}

void AziendaScreen::showLogo(const QByteArray &data)
{
    m_logoData = data;
    // Bytes that do not decode give a null image: the frame is cleared, but the bytes stay in
    // m_logoData.
    m_logo = data.isEmpty() ? QImage() : QImage::fromData(data);
    if (m_logo.isNull())
        m_logoFrame->clear();
    else
        m_logoFrame->setPixmap(QPixmap::fromImage(m_logo));
}

void AziendaScreen::onActivated()
{
    // An edit in progress keeps its commands when the screen comes back to the front.
    if (state() != State::Browse)
        return;
    // With no stored row there is nothing to delete and no logo to change.
    const bool row = !MOTORE_DB().isEmpty();
    setEnabledCommands({QStringLiteral("edita")}, true);
    setEnabledCommands(kEditCommands, false);
    setEnabledCommands({QStringLiteral("cancell")}, row);
    if (!row)
        setEnabledCommands(kLogoCommands, false);
}

void AziendaScreen::onEdit()
{
    setFlagsChangeable(true);
    context().values.OPERAZIONE_IN_CORSO = true;
    SBLOCCA_CAMPI();
    setEnabledCommands(kLogoCommands, true);
    data::Cursor &c = MOTORE_DB();
    if (c.isEmpty()) {
        // An empty cursor gets a new row and State::New; otherwise the existing row is edited.
        c.addNew();
        setState(State::New);
    } else {
        c.edit();
        setState(State::Edit);
    }
    setEnabledCommands({QStringLiteral("edita")}, false);
    setEnabledCommands(kEditCommands + kFlagCommands, true);
    setEnabledCommands({QStringLiteral("cancell")}, false);
    m_fields.first()->setFocus();
}

void AziendaScreen::completeRow(data::Cursor &row)
{
    // Printouts place these texts as they are: a blank prints as nothing.
    for (QLineEdit *e : m_fields)
        if (e->text().isEmpty())
            row.setValue(e->property("campo").toString(), QStringLiteral(" "));
}

void AziendaScreen::afterSave()
{
    setFlagsChangeable(false);
    setEnabledCommands(kLogoCommands + kEditCommands + kFlagCommands, false);
    setEnabledCommands({QStringLiteral("edita"), QStringLiteral("cancell")}, true);
}

void AziendaScreen::onCancel()
{
    setEnabledCommands(kLogoCommands + kEditCommands + kFlagCommands, false);
    setEnabledCommands({QStringLiteral("edita"), QStringLiteral("cancell")}, true);
    context().values.OPERAZIONE_IN_CORSO = false;
    // The update is cancelled before showRow, so the form and the logo are reloaded from the
    // stored row and any unsaved logo is dropped.
    MOTORE_DB().cancelUpdate();
    setState(State::Browse);
    showRow();
    BLOCCA_CAMPI();
    setFlagsChangeable(false);
}

void AziendaScreen::chooseLogo()
{
    // Nothing changes when no picture is returned.
    if (const auto png = ui::choosePictureToStore(context(), QStringLiteral("Logo")))
        showLogo(*png);
}

void AziendaScreen::removeLogo()
{
    // With no picture shown there is nothing to remove, so no question is asked.
    if (m_logo.isNull())
        return;
    if (!context().dialogs().question(QStringLiteral("Confermi la cancellazione dell'immagine?")))
        return;
    showLogo({});
}

void AziendaScreen::setAllFlags(bool on)
{
    for (QCheckBox *f : m_flags)
        f->setChecked(on);
}

void AziendaScreen::setFlagsChangeable(bool on)
{
    for (QCheckBox *f : m_flags)
        f->setEnabled(on);
}

} // namespace corvane::masterdata
