/*
 * Prepares and checks the data of an electronic invoice before export. Text helpers replace
 * typographic characters and test that a text stays within printable Latin-1, and code checks
 * validate VAT numbers and tax codes. summariesOf groups lines by VAT rate and Natura into
 * summaries, documentTotal adds them up, and stampDutyDue decides the stamp duty from the lines
 * outside VAT. checkInvoice checks firm, customer, recipient, document, lines and summaries in
 * that order, collecting Fault entries through the local Faults class. hasRefusal and faultText
 * then read that list; a refusal is any fault that is not a warning.
 */
#include "fatturapa.h"

#include "codicefiscale.h"
#include "formats.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace corvane::core::fatturapa {

QString documentTypeCode(DocumentType type)
{
    // Any type other than TD24 is written as TD01.
    return type == DocumentType::TD24 ? QStringLiteral("TD24") : QStringLiteral("TD01");
}

// --- Texts ----------------------------------------------------------------------------

QString cleanText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // The typographic apostrophe, double quotes and en dash become their ASCII forms and the
        // euro sign becomes "EUR", so the result can pass isLatin1Text.
        switch (c.unicode()) {
        case 0x2019: // right single quotation mark, as word processors type the apostrophe
            out += QLatin1Char('\'');
            break;
        case 0x201C:
        case 0x201D:
            out += QLatin1Char('"');
            break;
        case 0x2013:
            out += QLatin1Char('-');
            break;
        case 0x20AC:
            out += QStringLiteral("EUR");
            break;
        default:
            out += c;
        }
    }
    // simplified trims both ends and turns each run of whitespace, line breaks included, into one
    // blank.
    return out.simplified();
}

QString cleanName(const QString &text)
{
    // Older versions stored "°" for the apostrophe that their SQL could not take.
    QString t = cleanText(text);
    // The degree sign is Latin-1, so cleanText leaves it alone and it is replaced here afterwards.
    t.replace(QChar(0x00B0), QLatin1Char('\''));
    return t;
}

bool isLatin1Text(const QString &text)
{
    // Accepted codes are 0x20 to 0x7E and 0xA0 to 0xFF. Controls, DEL, the C1 range and anything
    // above 0xFF fail, and an empty text passes.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.unicode() >= 0x20 && c.unicode() <= 0xFF &&
               !(c.unicode() >= 0x7F && c.unicode() < 0xA0);
    });
}

namespace {

// The characters a text may not carry, for the message.
QString foreignCharacters(const QString &text)
{
    QString out;
    // Each refused character is listed once, in order of first appearance; controls are shown as
    // \x and two hex digits so the message stays readable.
    for (const QChar c : text)
        if (!isLatin1Text(QString(c)) && !out.contains(c))
            out += c.unicode() < 0x20
                       ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'))
                       : QString(c);
    return out;
}

} // namespace

QStringList causalePieces(const QString &note)
{
    const QString text = cleanText(note);
    QStringList pieces;
    // The cleaned note is cut every kCausaleLength characters, and the last piece holds the
    // remainder. An empty or all-blank note gives no pieces.
    for (qsizetype at = 0; at < text.size(); at += kCausaleLength)
        pieces << text.mid(at, kCausaleLength);
    return pieces;
}

int decimalsOf(const QString &text)
{
    const QString t = text.trimmed();
    // Decimals are counted after the last comma, the decimal separator here: "1.250,75" gives 2,
    // and "12" gives 0.
    const qsizetype comma = t.lastIndexOf(QLatin1Char(','));
    if (comma < 0)
        return 0;
    return int(t.size() - comma - 1);
}

// --- Codes ----------------------------------------------------------------------------

bool isValidVatNumber(const QString &code)
{
    if (code.size() != 11)
        return false;
    int sum = 0;
    for (int i = 0; i < 11; ++i) {
        // isDigit also accepts other Unicode digits, so the upper bound keeps only '0' to '9'.
        if (!code[i].isDigit() || code[i].unicode() > '9')
            return false;
        int d = code[i].unicode() - '0';
        // The eleventh digit is the check digit: adding it must bring the weighted sum to a
        // multiple of 10.
        if (i == 10)
            return (10 - sum % 10) % 10 == d;
        // Digits at odd indexes are doubled, and 9 is taken off a result above 9: a 7 counts as 14
        // - 9 = 5.
        if (i % 2 == 1) {
            d *= 2;
            if (d > 9)
                d -= 9;
        }
        sum += d;
    }
    return false;
}

bool isValidTaxCode(const QString &code)
{
    // An 11-character code is checked by the VAT number rule.
    if (code.size() == 11)
        return isValidVatNumber(code);
    if (code.size() != 16)
        return false;
    for (const QChar c : code)
        if (!((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
              (c >= QLatin1Char('0') && c <= QLatin1Char('9'))))
            return false;
    // A 16-character code must be uppercase letters and digits, and its last character must equal
    // the one cf::checkCharacter gives for it.
    return cf::checkCharacter(code) == code[15];
}

// --- Natura, stamp duty, summaries ----------------------------------------------------

namespace {

const QHash<QString, QString> &legalReferences()
{
    // Built once, on the first call. Only specific Natura codes have an entry, so legalReference
    // gives an empty text for generic or unknown ones.
    static const QHash<QString, QString> refs = {
        {QStringLiteral("N1"), QStringLiteral("Escluse ex art. 15 DPR 633/72")},
        {QStringLiteral("N2.1"),
         QStringLiteral("Non soggette ad IVA, artt. da 7 a 7-septies DPR 633/72")},
        {QStringLiteral("N2.2"),
         QStringLiteral(
             "Operazione in franchigia da IVA, art. 1 c. 54-89 L. 190/2014 (regime forfettario)")},
        {QStringLiteral("N3.1"), QStringLiteral("Non imponibile, esportazione art. 8 DPR 633/72")},
        {QStringLiteral("N3.2"),
         QStringLiteral("Non imponibile, cessione intracomunitaria art. 41 DL 331/93")},
        {QStringLiteral("N3.3"),
         QStringLiteral("Non imponibile, cessione verso San Marino art. 71 DPR 633/72")},
        {QStringLiteral("N3.4"),
         QStringLiteral("Non imponibile, operazione assimilata art. 8-bis DPR 633/72")},
        {QStringLiteral("N3.5"),
         QStringLiteral("Non imponibile, dichiarazione d'intento art. 8 c. 1 lett. c DPR 633/72")},
        {QStringLiteral("N3.6"),
         QStringLiteral("Non imponibile, operazione che non concorre al plafond")},
        {QStringLiteral("N4"), QStringLiteral("Esente art. 10 DPR 633/72")},
        {QStringLiteral("N5"), QStringLiteral("Regime del margine art. 36 DL 41/95")},
        {QStringLiteral("N6.1"),
         QStringLiteral("Inversione contabile, rottami art. 74 c. 7 e 8 DPR 633/72")},
        {QStringLiteral("N6.2"),
         QStringLiteral("Inversione contabile, oro e argento art. 17 c. 5 DPR 633/72")},
        {QStringLiteral("N6.3"),
         QStringLiteral("Inversione contabile, subappalto edile art. 17 c. 6 lett. a DPR 633/72")},
        {QStringLiteral("N6.4"),
         QStringLiteral(
             "Inversione contabile, cessione di fabbricati art. 17 c. 6 lett. a-bis DPR 633/72")},
        {QStringLiteral("N6.5"),
         QStringLiteral(
             "Inversione contabile, telefoni cellulari art. 17 c. 6 lett. b DPR 633/72")},
        {QStringLiteral("N6.6"),
         QStringLiteral(
             "Inversione contabile, prodotti elettronici art. 17 c. 6 lett. c DPR 633/72")},
        {QStringLiteral("N6.7"), QStringLiteral("Inversione contabile, prestazioni comparto edile "
                                                "art. 17 c. 6 lett. a-ter DPR 633/72")},
        {QStringLiteral("N6.8"),
         QStringLiteral(
             "Inversione contabile, settore energetico art. 17 c. 6 lett. d-bis DPR 633/72")},
        {QStringLiteral("N6.9"), QStringLiteral("Inversione contabile, art. 17 DPR 633/72")},
        {QStringLiteral("N7"), QStringLiteral("IVA assolta in altro stato UE")},
    };
    return refs;
}

bool isKnownNatura(const QString &natura)
{
    static const QSet<QString> generic = {QStringLiteral("N2"), QStringLiteral("N3"),
                                          QStringLiteral("N6")};
    // The generic N2, N3 and N6 count as known, but they have no legal reference.
    return legalReferences().contains(natura) || generic.contains(natura);
}

bool isGenericNatura(const QString &natura)
{
    return natura == QLatin1String("N2") || natura == QLatin1String("N3") ||
           natura == QLatin1String("N6");
}

} // namespace

QString legalReference(const QString &natura)
{
    return legalReferences().value(natura);
}

bool isReverseCharge(const QString &natura)
{
    // Every Natura starting with N6, generic or with a subcode, counts as reverse charge.
    return natura.startsWith(QLatin1String("N6"));
}

Decimal stampDutyThreshold()
{
    return Decimal::fromUnits(77'470'000);
}

Decimal stampDutyAmount()
{
    return Decimal::fromInt(2);
}

bool stampDutyDue(const QList<Line> &lines)
{
    Decimal exempt;
    for (const Line &l : lines) {
        // Taxed lines (no Natura), N3.1, N3.2 and reverse-charge lines are left out of the sum
        // that decides the stamp duty.
        if (l.natura.isEmpty() || l.natura == QLatin1String("N3.1") ||
            l.natura == QLatin1String("N3.2") || isReverseCharge(l.natura))
            continue;
        exempt += l.prezzoTotale;
    }
    // The duty is due only when that sum is strictly above the threshold.
    return exempt > stampDutyThreshold();
}

QList<Summary> summariesOf(const QList<Line> &lines, bool splitPayment)
{
    QList<Summary> out;
    QHash<QString, int> at;
    for (const Line &l : lines) {
        // There is one summary per rate and Natura pair, in the order the pairs first appear among
        // the lines.
        const QString key = QString::number(l.aliquota) + QLatin1Char('|') + l.natura;
        auto it = at.find(key);
        if (it == at.end()) {
            Summary s;
            s.aliquota = l.aliquota;
            s.natura = l.natura;
            s.esigibilita = splitPayment ? QStringLiteral("S") : QStringLiteral("I");
            s.riferimentoNormativo = legalReference(l.natura);
            // at maps each key to the summary's index in out, so later lines of the same pair add
            // to that summary.
            it = at.insert(key, int(out.size()));
            out << s;
        }
        out[*it].imponibile += l.prezzoTotale;
    }
    for (Summary &s : out) {
        // The taxable amount is rounded half-even to cents once per summary, after all its lines
        // are added. The tax is then computed from that rounded amount.
        s.imponibile = s.imponibile.roundedHalfEven(2);
        s.imposta = vatAmount(s.imponibile, Decimal::fromInt(s.aliquota));
    }
    return out;
}

Decimal documentTotal(const QList<Summary> &summaries)
{
    Decimal total;
    for (const Summary &s : summaries)
        total += s.imponibile + s.imposta;
    return total;
}

// --- Checks ---------------------------------------------------------------------------

namespace {

// Collects faults in the order the checks find them: refuse adds a refusal, warn a warning, and
// list is read directly by checkInvoice.
class Faults
{
public:
    void refuse(const QString &code, const QString &message) { add(code, message, false); }
    void warn(const QString &code, const QString &message) { add(code, message, true); }
    QList<Fault> list;

private:
    void add(const QString &code, const QString &message, bool warning)
    {
        Fault f;
        f.code = code;
        // A non-empty code is appended to the message, as in "... (SdI 00301)".
        f.message =
            code.isEmpty() ? message : message + QStringLiteral(" (SdI ") + code + QLatin1Char(')');
        f.warning = warning;
        list << f;
    }
};

QString money(Decimal value)
{
    return formatMoney(value);
}

QString lineName(const Line &l)
{
    return QStringLiteral("Riga %1").arg(l.numero);
}

// A text of the file: present when required, within its length, Latin-1 only.
void checkText(Faults &faults, const QString &who, const QString &field, const QString &text,
               int maxLength, bool required)
{
    // An empty text is refused only when required, and it gets no further checks.
    if (text.isEmpty()) {
        if (required)
            faults.refuse({}, QStringLiteral("%1: %2 mancante").arg(who, field));
        return;
    }
    // The Latin-1 and length checks are independent, so one text can give two faults.
    if (!isLatin1Text(text))
        faults.refuse({}, QStringLiteral("%1: %2 contiene caratteri non ammessi (%3)")
                              .arg(who, field, foreignCharacters(text)));
    if (text.size() > maxLength)
        faults.refuse({},
                      QStringLiteral("%1: %2 oltre %3 caratteri").arg(who, field).arg(maxLength));
}

bool isUpperAlnum(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
               (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
    });
}

bool isDigits(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

void checkParty(Faults &faults, const QString &who, const Party &p)
{
    // A party needs either a company name, or both a first name and a surname.
    if (p.denominazione.isEmpty() && (p.nome.isEmpty() || p.cognome.isEmpty()))
        faults.refuse({},
                      QStringLiteral("%1: manca la ragione sociale o il nome e cognome").arg(who));
    checkText(faults, who, QStringLiteral("Denominazione"), p.denominazione, 80, false);
    // The first name and surname are checked only when there is no company name.
    if (p.denominazione.isEmpty()) {
        checkText(faults, who, QStringLiteral("Nome"), p.nome, 60, false);
        checkText(faults, who, QStringLiteral("Cognome"), p.cognome, 60, false);
    }
    checkText(faults, who, QStringLiteral("Indirizzo"), p.sede.indirizzo, 60, true);
    checkText(faults, who, QStringLiteral("Comune"), p.sede.comune, 60, true);
    if (p.sede.cap.size() != 5 || !isDigits(p.sede.cap))
        faults.refuse({}, QStringLiteral("%1: CAP \"%2\" non di 5 cifre").arg(who, p.sede.cap));
    // Provincia may be empty, but otherwise it must be two uppercase letters or digits. Nazione
    // must always have that form.
    if (!p.sede.provincia.isEmpty() &&
        (p.sede.provincia.size() != 2 || !isUpperAlnum(p.sede.provincia)))
        faults.refuse({}, QStringLiteral("%1: Provincia \"%2\" non è una sigla di 2 lettere")
                              .arg(who, p.sede.provincia));
    if (p.sede.nazione.size() != 2 || !isUpperAlnum(p.sede.nazione))
        faults.refuse({}, QStringLiteral("%1: Nazione \"%2\" non è un codice di 2 lettere")
                              .arg(who, p.sede.nazione));
}

void checkLine(Faults &faults, const Invoice &inv, const Line &l)
{
    const QString row = lineName(l);
    const QString d = l.descrizione.trimmed();
    // The placeholder description counts as missing, whatever its letter case.
    if (d.isEmpty() ||
        d.compare(QLatin1String("Inserire la descrizione !"), Qt::CaseInsensitive) == 0)
        faults.refuse({}, row + QStringLiteral(": descrizione mancante"));
    else
        checkText(faults, row, QStringLiteral("Descrizione"), l.descrizione, 1000, true);
    checkText(faults, row, QStringLiteral("Codice articolo"), l.codiceArticolo, 35, false);

    // The file takes 8 decimals for quantities and prices, 2 for percentages; the program
    // keeps 6 exactly, so more than that would be silently changed.
    const auto decimals = [&](const QString &field, const QString &text, int most) {
        // Refuses a stored text with more decimals after its comma than most allows.
        if (decimalsOf(text) > most)
            faults.refuse({}, QStringLiteral("%1: %2 \"%3\" con più di %4 decimali")
                                  .arg(row, field, text.trimmed())
                                  .arg(most));
    };
    decimals(QStringLiteral("Quantità"), l.storedQuantity, Decimal::Scale);
    decimals(QStringLiteral("Prezzo unitario"), l.storedPrice, Decimal::Scale);
    decimals(QStringLiteral("Sconto"), l.storedDiscount, 2);
    decimals(QStringLiteral("Imponibile"), l.storedTaxable, 2);

    // A line whose rate is not configured is refused here, and its Natura and total checks are
    // skipped.
    if (!l.rateConfigured) {
        faults.refuse({}, QStringLiteral("%1: aliquota IVA %2% non presente nei parametri")
                              .arg(row)
                              .arg(l.aliquota));
        return;
    }
    // A 0% rate needs a Natura, and any other rate must have none.
    if (l.aliquota == 0 && l.natura.isEmpty())
        faults.refuse(
            QStringLiteral("00400"),
            row + QStringLiteral(": aliquota IVA 0% senza Natura (indicarla nei parametri)"));
    if (l.aliquota != 0 && !l.natura.isEmpty())
        faults.refuse(QStringLiteral("00401"), QStringLiteral("%1: Natura %2 con aliquota IVA %3%")
                                                   .arg(row, l.natura)
                                                   .arg(l.aliquota));
    // Generic N2, N3 and N6 are refused because a subcode is needed. Any other Natura missing from
    // the reference table is refused as invalid.
    if (isGenericNatura(l.natura))
        faults.refuse(
            QStringLiteral("00445"),
            QStringLiteral("%1: Natura %2 generica non più ammessa, indicare il sottocodice")
                .arg(row, l.natura));
    else if (!l.natura.isEmpty() && !isKnownNatura(l.natura))
        faults.refuse({}, QStringLiteral("%1: Natura \"%2\" non valida").arg(row, l.natura));
    if (l.aliquota > 0 && inv.seller.regimeFiscale == QLatin1String("RF19"))
        faults.refuse({}, QStringLiteral("%1: aliquota IVA %2% in regime forfettario (RF19)")
                              .arg(row)
                              .arg(l.aliquota));
    // Reverse charge needs a customer with a VAT number.
    if (isReverseCharge(l.natura) && inv.buyer.idCodice.isEmpty())
        faults.refuse(
            {}, QStringLiteral("%1: inversione contabile (%2) verso un cliente senza Partita IVA")
                    .arg(row, l.natura));

    // PrezzoTotale is the discounted price times the quantity, to the cent.
    const Decimal quantity = l.quantita.value_or(Decimal::fromInt(1));
    // The discount is a percentage off the unit price: a price of 10 with sconto 20 gives 8, and a
    // quantity of 3 expects 24.
    const Decimal price = l.prezzoUnitario - l.prezzoUnitario * l.sconto / Decimal::fromInt(100);
    const Decimal expected = price * quantity;
    // The stored total may differ from the exact product by at most fromUnits(10'000), either way.
    if ((l.prezzoTotale - expected).abs() > Decimal::fromUnits(10'000))
        faults.refuse(
            QStringLiteral("00423"),
            QStringLiteral("%1: PrezzoTotale %2 diverso da prezzo scontato per quantità (%3)")
                .arg(row, money(l.prezzoTotale), money(expected.roundedHalfEven(2))));
}

} // namespace

QList<Fault> checkInvoice(const Invoice &inv, const CheckContext &context)
{
    Faults faults;
    // Faults found while the invoice was read come first in the list.
    faults.list = inv.sourceFaults;
    const QString customer = QStringLiteral("Cliente");
    const QString firm = QStringLiteral("Ditta");

    // The firm.
    if (inv.seller.idCodice.isEmpty())
        faults.refuse({}, QStringLiteral("Ditta senza Partita IVA"));
    else if (!isValidVatNumber(inv.seller.idCodice))
        faults.refuse(
            QStringLiteral("00301"),
            QStringLiteral("Partita IVA della ditta %1 non valida").arg(inv.seller.idCodice));
    if (!inv.seller.codiceFiscale.isEmpty() && !isValidTaxCode(inv.seller.codiceFiscale))
        faults.refuse(QStringLiteral("00302"),
                      QStringLiteral("Codice Fiscale della ditta %1 non valido")
                          .arg(inv.seller.codiceFiscale));
    checkParty(faults, firm, inv.seller);

    // The customer.
    const Buyer &b = inv.buyer;
    // A foreign customer needs a foreign ID; any other customer needs a VAT number or a tax code.
    if (b.abroad && b.foreignId.isEmpty())
        faults.refuse({},
                      QStringLiteral("Cliente estero senza identificativo fiscale (ID_ESTERO)"));
    else if (b.idCodice.isEmpty() && b.codiceFiscale.isEmpty())
        faults.refuse(QStringLiteral("00417"),
                      QStringLiteral("Cliente senza Partita IVA né Codice Fiscale"));
    // The check digits are tested only for a customer who is not abroad.
    if (!b.abroad && !b.idCodice.isEmpty() && !isValidVatNumber(b.idCodice))
        faults.refuse(QStringLiteral("00305"),
                      QStringLiteral("Partita IVA del cliente %1 non valida").arg(b.idCodice));
    if (!b.abroad && !b.codiceFiscale.isEmpty() && !isValidTaxCode(b.codiceFiscale))
        faults.refuse(
            QStringLiteral("00306"),
            QStringLiteral("Codice Fiscale del cliente %1 non valido").arg(b.codiceFiscale));
    // A customer with the same country and VAT number as the firm is refused.
    if (!b.idCodice.isEmpty() && b.idPaese == inv.seller.idPaese &&
        b.idCodice == inv.seller.idCodice)
        faults.refuse(QStringLiteral("00471"),
                      QStringLiteral("Cliente con la stessa Partita IVA della ditta"));
    checkParty(faults, customer, b);

    // The recipient.
    if (inv.codiceDestinatario.size() != 7)
        faults.refuse(QStringLiteral("00427"),
                      QStringLiteral("Codice destinatario \"%1\" non di 7 caratteri")
                          .arg(inv.codiceDestinatario));
    else if (!isUpperAlnum(inv.codiceDestinatario))
        faults.refuse({}, QStringLiteral("Codice destinatario \"%1\" con caratteri non ammessi")
                              .arg(inv.codiceDestinatario));
    if (inv.codiceDestinatario == QLatin1String("XXXXXXX") && !b.abroad)
        faults.refuse(QStringLiteral("00313"),
                      QStringLiteral("Codice destinatario XXXXXXX per un cliente non estero"));
    // A PEC needs one '@', then a dot in the domain, no blanks or quotes, and only printable
    // ASCII.
    static const QRegularExpression mailbox(QStringLiteral("^[^@\\s\"]+@[^@\\s\"]+\\.[^@\\s\"]+$"));
    if (!inv.pecDestinatario.isEmpty() &&
        (!mailbox.match(inv.pecDestinatario).hasMatch() ||
         !std::all_of(inv.pecDestinatario.cbegin(), inv.pecDestinatario.cend(),
                      [](QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7F; })))
        faults.refuse({},
                      QStringLiteral("Cliente: PEC \"%1\" non valida").arg(inv.pecDestinatario));
    // This case gives a warning, not a refusal.
    if (inv.codiceDestinatario == QLatin1String("0000000") && !b.abroad && !b.idCodice.isEmpty() &&
        inv.pecDestinatario.isEmpty())
        faults.warn({},
                    QStringLiteral("Cliente con Partita IVA senza codice destinatario né PEC: la "
                                   "fattura sarà nella sua area riservata"));

    // The document.
    if (context.today.isValid() && inv.data > context.today)
        faults.refuse(
            QStringLiteral("00403"),
            QStringLiteral("Data del documento %1 successiva a oggi").arg(dateToDisplay(inv.data)));
    if (context.numberTaken)
        faults.refuse(QStringLiteral("00404"),
                      QStringLiteral("Numero %1 già esportato nell'anno %2 per un altro documento")
                          .arg(inv.numero)
                          .arg(inv.data.year()));
    for (qsizetype i = 0; i < inv.causale.size(); ++i)
        checkText(faults, QStringLiteral("Note"), QStringLiteral("Causale"), inv.causale[i],
                  kCausaleLength, false);
    if (context.today.isValid()) {
        // A TD01 invoice gets a warning when it is sent more than 12 days after its date.
        if (inv.tipo == DocumentType::TD01 && inv.data.isValid() &&
            context.today > inv.data.addDays(12))
            faults.warn({},
                        QStringLiteral("Fattura del %1 trasmessa oltre 12 giorni dalla sua data")
                            .arg(dateToDisplay(inv.data)));
        for (const TransportDocument &t : inv.ddt) {
            // The deadline is the 15th of the month after the DdT date. addMonths clamps the day,
            // so a DdT at a month's end still gets a deadline in the next month.
            const QDate nextMonth = t.data.addMonths(1);
            const QDate deadline(nextMonth.year(), nextMonth.month(), 15);
            if (t.data.isValid() && context.today > deadline)
                faults.warn({}, QStringLiteral(
                                    "Fattura differita del DdT n. %1 del %2 trasmessa dopo il %3")
                                    .arg(t.numero, dateToDisplay(t.data), dateToDisplay(deadline)));
        }
    }

    // Lines.
    if (inv.lines.isEmpty())
        faults.refuse({}, QStringLiteral("Documento senza righe"));
    // Too many lines are refused, but each line is still checked below.
    if (inv.lines.size() > kMaximumLines)
        faults.refuse({}, QStringLiteral("Documento con %1 righe: il file ne ammette al più %2")
                              .arg(inv.lines.size())
                              .arg(kMaximumLines));
    for (const Line &l : inv.lines)
        checkLine(faults, inv, l);

    // Summaries against their lines.
    QHash<QString, Decimal> lineSums;
    const auto key = [](int rate, const QString &natura) {
        return QString::number(rate) + QLatin1Char('|') + natura;
    };
    // lineSums totals prezzoTotale per rate and Natura, with the same key form as summariesOf.
    // Lines without a configured rate are skipped.
    for (const Line &l : inv.lines) {
        if (!l.rateConfigured)
            continue;
        lineSums[key(l.aliquota, l.natura)] += l.prezzoTotale;
    }
    QSet<QString> summaryKeys;
    QSet<int> summaryRates;
    for (const Summary &s : inv.summaries) {
        const QString k = key(s.aliquota, s.natura);
        summaryKeys.insert(k);
        summaryRates.insert(s.aliquota);
        const QString who =
            s.natura.isEmpty()
                ? QStringLiteral("Riepilogo IVA %1%").arg(s.aliquota)
                : QStringLiteral("Riepilogo IVA %1% %2").arg(s.aliquota).arg(s.natura);
        // Summaries follow the same rate and Natura rule as lines, under their own codes.
        if (s.aliquota == 0 && s.natura.isEmpty())
            faults.refuse(QStringLiteral("00429"),
                          who + QStringLiteral(": aliquota 0% senza Natura"));
        if (s.aliquota != 0 && !s.natura.isEmpty())
            faults.refuse(QStringLiteral("00430"),
                          who + QStringLiteral(": Natura con aliquota diversa da 0"));
        if (isReverseCharge(s.natura) && s.esigibilita == QLatin1String("S"))
            faults.refuse(QStringLiteral("00420"),
                          who +
                              QStringLiteral(": inversione contabile con scissione dei pagamenti"));
        // The exact tax is not rounded, and the stored tax must be within fromUnits(10'000) of it.
        const Decimal exact = s.imponibile * Decimal::fromInt(s.aliquota) / Decimal::fromInt(100);
        if ((s.imposta - exact).abs() > Decimal::fromUnits(10'000))
            faults.refuse(QStringLiteral("00421"),
                          QStringLiteral("%1: Imposta %2 diversa dal %3% di %4")
                              .arg(who, money(s.imposta))
                              .arg(s.aliquota)
                              .arg(money(s.imponibile)));
        // A summary with no matching lines is refused. Otherwise its taxable amount must be within
        // fromInt(1) of the lines' sum.
        const auto sum = lineSums.constFind(k);
        if (sum == lineSums.cend())
            faults.refuse(QStringLiteral("00444"),
                          who + QStringLiteral(": nessuna riga con questa aliquota e Natura"));
        else if ((s.imponibile - *sum).abs() > Decimal::fromInt(1))
            faults.refuse(
                QStringLiteral("00422"),
                QStringLiteral("%1: ImponibileImporto %2 diverso dalla somma delle righe %3")
                    .arg(who, money(s.imponibile), money(*sum)));
    }
    // reported makes sure each line pair without a summary gives only one fault.
    QSet<QString> reported;
    for (const Line &l : inv.lines) {
        if (!l.rateConfigured)
            continue;
        const QString k = key(l.aliquota, l.natura);
        if (summaryKeys.contains(k) || reported.contains(k))
            continue;
        reported.insert(k);
        // 00419 is used when no summary has that rate at all; 00443 when the rate has a summary,
        // but not with this Natura.
        if (!summaryRates.contains(l.aliquota))
            faults.refuse(QStringLiteral("00419"),
                          QStringLiteral("%1: manca il riepilogo dell'aliquota IVA %2%")
                              .arg(lineName(l))
                              .arg(l.aliquota));
        else
            faults.refuse(QStringLiteral("00443"),
                          QStringLiteral("%1: aliquota %2% e Natura %3 senza riepilogo")
                              .arg(lineName(l))
                              .arg(l.aliquota)
                              .arg(l.natura));
    }
    return faults.list;
}

bool hasRefusal(const QList<Fault> &faults)
{
    // An empty list has no refusal.
    return std::any_of(faults.cbegin(), faults.cend(), [](const Fault &f) { return !f.warning; });
}

QString faultText(const QList<Fault> &faults)
{
    QStringList lines;
    for (const Fault &f : faults)
        lines << (f.warning ? QStringLiteral("Avviso: ") : QString()) + f.message;
    return lines.join(QLatin1Char('\n'));
}

} // namespace corvane::core::fatturapa
