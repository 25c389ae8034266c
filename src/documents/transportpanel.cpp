/*
 * Builds the transport-data panel and the date, state and currency box used beside a transport
 * document's consignee. The panel creates its captioned line edits from two spec tables and keeps
 * them in a hash keyed by stored field name. It moves values between that hash and a
 * DocumentHeader: fill copies header fields into the editors, writeInto copies them back, and
 * clear empties them. The carrier fields live in a child widget of their own, so showCarrier can
 * hide them as one block.
 */
#include "transportpanel.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace corvane::documents {

namespace {

// One table row: the stored field name (also the editor's object name and hash key), the caption,
// the validator tag, the maximum length, and the grid cell of the caption, with the editor going
// in the next column; kCarrier's column value is not read, and its captions always go in column 0.
struct FieldSpec
{
    const char *name, *caption, *tag;
    int length, row, column;
};

// Tags are the key validator's kinds: whole numbers for packages, decimals for the
// time and the weight.
const FieldSpec kTransport[] = {
    {"Luogo", "Luogo destinaz.", "Standard", 50, 0, 0},
    {"TRASPORTO_MEZZO", "Trasp. Mezzo", "Standard", 50, 1, 0},
    {"CAUSALE_TR", "Causale trasp.", "Standard", 50, 2, 0},
    {"PORTO", "Porto", "Standard", 30, 3, 0},
    {"ASPETTO_BENI", "Aspetto beni", "Standard", 50, 4, 0},
    {"COLLI", "Colli", "Integer", 10, 0, 2},
    {"ORA_INI_TR", "Ora inizio trasp.", "Currency", 10, 1, 2},
    {"PESO", "Peso Kg", "Currency", 10, 3, 2},
};
const FieldSpec kCarrier[] = {
    {"VETTORE", "Vettore", "Standard", 50, 0, 0},
    {"INDIR_VETTORE", "Indirizzo", "Standard", 50, 1, 0},
    {"CITTA_VETTORE", "Città", "Citta", 40, 2, 0},
};

// The editor is made without a parent; adding it to a grid reparents it to the panel. The tag
// travels as the dynamic property "tag".
QLineEdit *makeField(const FieldSpec &s)
{
    auto *e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(s.name));
    e->setProperty("tag", QString::fromLatin1(s.tag));
    e->setMaxLength(s.length);
    return e;
}

} // namespace

TransportPanel::TransportPanel(const QString &startCaption, const QDate &today, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("trasporto"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    for (const FieldSpec &s : kTransport) {
        grid->addWidget(new QLabel(QString::fromUtf8(s.caption)), s.row, s.column);
        QLineEdit *e = makeField(s);
        grid->addWidget(e, s.row, s.column + 1);
        m_fields.insert(QString::fromLatin1(s.name), e);
    }
    // kTransport leaves row 2 of columns 2 and 3 free, and the start date fills that gap between
    // the time and the weight.
    grid->addWidget(new QLabel(startCaption), 2, 2);
    m_start = new QDateEdit(today);
    m_start->setObjectName(QStringLiteral("DATA_INI_TR"));
    m_start->setCalendarPopup(true);
    m_start->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    grid->addWidget(m_start, 2, 3);

    m_carrier = new QWidget;
    m_carrier->setObjectName(QStringLiteral("vettore"));
    auto *carrier = new QGridLayout(m_carrier);
    carrier->setContentsMargins(0, 0, 0, 0);
    for (const FieldSpec &s : kCarrier) {
        carrier->addWidget(new QLabel(QString::fromUtf8(s.caption)), s.row, 0);
        QLineEdit *e = makeField(s);
        carrier->addWidget(e, s.row, 1);
        m_fields.insert(QString::fromLatin1(s.name), e);
    }
    // The carrier block starts at column 4 and spans all five transport rows and two columns.
    // Stretching columns 1 and 5 gives spare width to the main field column and to the carrier's
    // span.
    grid->addWidget(m_carrier, 0, 4, 5, 2);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(5, 2);
}

// The order follows QHash iteration, which is arbitrary rather than the layout's order. The start
// date is not included.
QList<QWidget *> TransportPanel::editableFields() const
{
    QList<QWidget *> out;
    for (QLineEdit *e : m_fields)
        out << e;
    return out;
}

void TransportPanel::showCarrier(bool on)
{
    m_carrier->setVisible(on);
}

// These names must match the spec tables: value() returns null for an unknown name, and setText
// would then be called on it. Stored values are trimmed before they are shown.
void TransportPanel::fill(const data::documents::DocumentHeader &h)
{
    const QHash<QString, QString> values = {
        {QStringLiteral("Luogo"), h.Luogo},
        {QStringLiteral("TRASPORTO_MEZZO"), h.TRASPORTO_MEZZO},
        {QStringLiteral("CAUSALE_TR"), h.CAUSALE_TR},
        {QStringLiteral("PORTO"), h.PORTO},
        {QStringLiteral("ASPETTO_BENI"), h.ASPETTO_BENI},
        {QStringLiteral("COLLI"), h.COLLI},
        {QStringLiteral("ORA_INI_TR"), h.ORA_INI_TR},
        {QStringLiteral("PESO"), h.PESO},
        {QStringLiteral("VETTORE"), h.VETTORE},
        {QStringLiteral("INDIR_VETTORE"), h.INDIR_VETTORE},
        {QStringLiteral("CITTA_VETTORE"), h.CITTA_VETTORE},
    };
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        m_fields.value(it.key())->setText(it.value().trimmed());
    // An invalid stored start date leaves the editor's current date in place.
    if (h.DATA_INI_TR.isValid())
        m_start->setDate(h.DATA_INI_TR);
}

// Mirrors fill: each text is trimmed, and the start date is always written, even if the user never
// moved it from the constructor's or clear's day.
void TransportPanel::writeInto(data::documents::DocumentHeader &h) const
{
    auto text = [this](const char *name) {
        return m_fields.value(QString::fromLatin1(name))->text().trimmed();
    };
    h.Luogo = text("Luogo");
    h.TRASPORTO_MEZZO = text("TRASPORTO_MEZZO");
    h.CAUSALE_TR = text("CAUSALE_TR");
    h.PORTO = text("PORTO");
    h.ASPETTO_BENI = text("ASPETTO_BENI");
    h.COLLI = text("COLLI");
    h.ORA_INI_TR = text("ORA_INI_TR");
    h.PESO = text("PESO");
    h.VETTORE = text("VETTORE");
    h.INDIR_VETTORE = text("INDIR_VETTORE");
    h.CITTA_VETTORE = text("CITTA_VETTORE");
    h.DATA_INI_TR = m_start->date();
}

// The start date is reset to the given day, so the previous document's date does not carry over.
void TransportPanel::clear(const QDate &today)
{
    for (QLineEdit *e : m_fields)
        e->clear();
    m_start->setDate(today);
}

// The returned layout has no parent widget; the caller must install or nest it, and its widgets
// are reparented at that point. The currency edit is not returned in the box, and the state always
// starts as "Non emesso".
DocumentBox makeDocumentBox(const QString &stateCaption, const QDate &today)
{
    DocumentBox box;
    box.layout = new QGridLayout;
    box.layout->addWidget(new QLabel(QStringLiteral("Data")), 0, 0);
    box.date = new QDateEdit(today);
    box.date->setObjectName(QStringLiteral("data"));
    box.date->setCalendarPopup(true);
    box.date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    box.layout->addWidget(box.date, 0, 1);
    box.layout->addWidget(new QLabel(stateCaption), 1, 0);
    box.state = new QLineEdit(QStringLiteral("Non emesso"));
    box.state->setObjectName(QStringLiteral("stato"));
    box.state->setReadOnly(true);
    box.layout->addWidget(box.state, 1, 1);
    box.layout->addWidget(new QLabel(QStringLiteral("Valuta ")), 2, 0);
    auto *currency = new QLineEdit(QStringLiteral("Euro"));
    currency->setObjectName(QStringLiteral("valuta"));
    currency->setReadOnly(true);
    box.layout->addWidget(currency, 2, 1);
    // Row 3 takes all spare height, so the three rows stay packed at the top.
    box.layout->setRowStretch(3, 1);
    return box;
}

} // namespace corvane::documents
