/*
 * Lays out the printed page of a sales document on a PrintSurface: invoice, receipt, deferred
 * invoice, their duplicates, transport document or quote. Most positions are read by name from the
 * page's layout table. pageFor builds a DocumentPage from the document, the firm and customer
 * records and the caller's options. drawDocument then draws the heading, the rows and the closing
 * block, using the quote helpers or the fiscal ones according to the page kind, and drawBody
 * repeats the heading on a new page whenever a row reaches pageBreakY. The surface's current y
 * carries the row position from helper to helper, so every heading ends by moving to the body's
 * top.
 */
#include "documentpages.h"

#include "printers.h"

#include "core/decimal.h"
#include "core/formats.h"
#include "core/settingsfiles.h"
#include "data/documentprint.h"
#include "data/documentsources.h"

#include <functional>

namespace corvane::printing {

using core::Decimal;
using core::documents::DocumentLine;

namespace {

// The fiscal pages move the firm block this far right to make room for the logo;
// quotes move it a little further, past the logo's whole width.
constexpr double kFiscalLogoShift = 23;
// With kLogoRect starting at x 2 and 25 wide, the fiscal shift of 23 stops short of the logo's
// right edge, while 25 comes close to it.
constexpr double kQuoteLogoShift = 25;
const QRectF kLogoRect(2, 24, 25, 25);
// Where a page mark (the preview's) stands: above the customer block.
constexpr double kMarkX = 110, kMarkY = 2;
// A row ends "at or beyond" the break line: allow for the sums of line heights.
constexpr double kEpsilon = 1e-9;

// Every helper gets its coordinates by name through here, from the page's layout table.
double pos(const DocumentPage &p, const char *field)
{
    return p.layout.at(QString::fromLatin1(field));
}

// These kinds print the VAT summary, taxable amount and tax in drawFiscalTotals; receipts and
// transport documents do not.
bool isFiscalInvoiceLike(PageKind k)
{
    return k == PageKind::Invoice || k == PageKind::DeferredInvoice ||
           k == PageKind::DuplicateInvoice;
}

bool isReceipt(PageKind k)
{
    return k == PageKind::Receipt || k == PageKind::DuplicateReceipt;
}

// The lefts of the firm's items once the logo has taken its place.
struct FirmLefts
{
    double name = 0, address = 0, town = 0, vat = 0, phone = 0;
};

// The same shift moves all five items, so the firm block keeps its shape. The shift is 0 when
// drawLogo drew nothing.
FirmLefts firmLefts(const DocumentPage &p, double shift)
{
    return {pos(p, "ESERC_LEFT") + shift, pos(p, "RSOC_LEFT") + shift, pos(p, "LOCAZ_LEFT") + shift,
            pos(p, "PIVA_LEFT") + shift, pos(p, "TEL_LEFT") + shift};
}

// Draws the logo when it is asked for and there is one; the shift the firm block takes.
double drawLogo(PrintSurface &s, const DocumentPage &p, double shift)
{
    // Returning 0 leaves the firm block at its layout places whenever no logo is printed.
    if (!p.withLogo || p.firm.logo.isNull())
        return 0;
    s.picture(p.firm.logo, kLogoRect);
    return shift;
}

// The number as a signed decimal: a blank stands where a minus would.
QString signedNumber(int n)
{
    // For example, 5 gives " 5" and -3 gives "-3", so both take the same width after "Num.
    // Progres.".
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

// "Qt." takes at least five characters; a longer quantity is printed whole.
QString quantityText(const QString &cell)
{
    // For example, "12" becomes "12   ", while "123456" stays whole.
    return cell.leftJustified(5, QLatin1Char(' '));
}

QString codeText(const DocumentPage &p, const QString &cell, int defaultWidth)
{
    const QString code = cell.trimmed();
    // The page's codeCharacters wins when it is positive. Otherwise defaultWidth applies, and 0
    // leaves the code whole: fiscal rows pass 0, quotes 40.
    const int width = p.codeCharacters > 0 ? p.codeCharacters : defaultWidth;
    return width > 0 ? code.left(width) : code;
}

std::optional<Decimal> amountOf(const QString &cell)
{
    const QString t = cell.trimmed();
    Decimal v;
    // An empty or unreadable cell gives nullopt, so its column is left blank rather than showing
    // zero.
    if (t.isEmpty() || !core::readRegional(t, &v))
        return std::nullopt;
    return v;
}

// An amount right-aligned in twelve characters; longer amounts keep every digit.
QString amountColumn(const std::optional<Decimal> &value)
{
    // A missing value gives an empty string, which textIfAny then skips.
    return value ? core::formatMoney(*value).rightJustified(12, QLatin1Char(' ')) : QString();
}

// The unit price with its VAT, taxed as every other amount of the document.
std::optional<Decimal> unitWithVat(const DocumentLine &line)
{
    const auto unit = amountOf(line.unitario);
    if (!unit)
        return std::nullopt;
    // The rate is the leading number of the VAT cell; for example, "22" with a unit of 10 adds
    // core::vatAmount(10, 22).
    const Decimal rate = core::documents::readLeadingNumber(line.percentIva);
    return *unit + core::vatAmount(*unit, rate);
}

// The line's amount with VAT: the "Totale" the document shows, so the rows add up to
// the printed total; worked out from "Imponibile" only when the cell holds none.
std::optional<Decimal> totalWithVat(const DocumentLine &line)
{
    // A readable "Totale" is used as it stands, so the VAT is never recomputed over it.
    if (const auto total = amountOf(line.totale))
        return total;
    const auto taxable = amountOf(line.totUnitario);
    if (!taxable)
        return std::nullopt;
    return *taxable +
           core::vatAmount(*taxable, core::documents::readLeadingNumber(line.percentIva));
}

void textIfAny(PrintSurface &s, double x, double y, const QString &text)
{
    if (!text.isEmpty())
        s.textAt(x, y, text, false);
}

void drawMark(PrintSurface &s, const DocumentPage &p)
{
    if (!p.mark.isEmpty())
        s.textAt(kMarkX, kMarkY, p.mark, true);
}

// ---- fiscal documents: invoice, receipt, deferred invoice, duplicates, transport ----

void drawInvoiceFrame(PrintSurface &s, const DocumentPage &p)
{
    // T is the top of the body and B the top of the totals. R, the frame's right edge, lies 18
    // past the VAT column.
    const double T = pos(p, "QT_TOP"), B = pos(p, "TOTALE_TOP");
    const double R = pos(p, "IVA_LEFT") + 18;
    const double unit = pos(p, "UNIT_LEFT") - 2;
    // The box around the firm block at the top-left.
    s.box(0, 0, 109, 70);
    s.line(0, T - 6, R, T - 6);
    s.line(0, T - 0.5, R, T - 0.5);
    // The column rules run from the caption band down to 30 above the totals. The unit column's
    // rule and the right edge go on to 8 below the totals top, closing the totals area between
    // them.
    s.line(0, T - 6, 0, B - 30);
    s.line(pos(p, "DESCR_LEFT") - 2, T - 6, pos(p, "DESCR_LEFT") - 2, B - 30);
    s.line(unit, T - 6, unit, B + 8);
    s.line(pos(p, "QT_LEFT") - 2, T - 6, pos(p, "QT_LEFT") - 2, B - 30);
    s.line(pos(p, "TOT_LEFT") - 1, T - 6, pos(p, "TOT_LEFT") - 1, B - 30);
    s.line(pos(p, "TOT_LEFT") + 23, T - 6, pos(p, "TOT_LEFT") + 23, B - 30);
    s.line(R, T - 6, R, B + 8);
    s.line(0, B - 30, R, B - 30);
    s.line(unit, B + 8, R, B + 8);
}

void drawTransportFrame(PrintSurface &s, const DocumentPage &p)
{
    const double T = pos(p, "QT_TOP"), B = pos(p, "TOTALE_TOP");
    // With no price columns, the frame ends 15 past the quantity column.
    const double R = pos(p, "QT_LEFT") + 15;
    s.box(0, 0, 109, 70);
    s.line(0, T - 6, R, T - 6);
    s.line(0, T - 0.5, R, T - 0.5);
    for (const double x : {0.0, pos(p, "DESCR_LEFT") - 2, pos(p, "QT_LEFT") - 2, R})
        s.line(x, T - 6, x, B - 50);
    s.line(0, B - 50, R, B - 50);
    // A full-width rule just above the transport start captions that drawTransportBlock prints at
    // TOTALE_TOP.
    s.line(0, B - 5, 200, B - 5);
}

void drawFiscalFirm(PrintSurface &s, const DocumentPage &p, const FirmLefts &left)
{
    const PageFirm &f = p.firm;
    s.textAt(left.name, pos(p, "ESERC_TOP"), f.name, true);
    s.textAt(left.address, pos(p, "RSOC_TOP"), f.address, true);
    QString town = f.cap + QLatin1Char(' ') + f.town;
    // A province of one character or none is left out; "MI" gives " (MI )".
    if (f.province.size() > 1)
        town += QStringLiteral(" (") + f.province + QStringLiteral(" )");
    s.textAt(left.town, pos(p, "LOCAZ_TOP"), town, true);
    QString vat;
    // The "P.Iva " caption goes in only when the VAT number has more than one character. " C.F."
    // is followed directly by the tax code, with no blank.
    if (f.vat.size() > 1)
        vat += QStringLiteral("P.Iva ");
    vat += f.vat;
    if (f.taxCode.size() > 1)
        vat += QStringLiteral(" C.F.");
    vat += f.taxCode;
    s.textAt(left.vat, pos(p, "PIVA_TOP"), vat, true);
    s.textAt(left.phone, pos(p, "TEL_TOP"), f.phone, true);
}

void drawFiscalCustomer(PrintSurface &s, const DocumentPage &p)
{
    const PageCustomer &c = p.customer;
    s.textAt(pos(p, "RAGIONECLILEFT"), pos(p, "RAGIONECLITOP"), c.company, true);
    s.textAt(pos(p, "COGNCLI_LEFT"), pos(p, "COGNCLI_TOP"), c.surname, true);
    s.textAt(pos(p, "NOMECLI_LEFT"), pos(p, "NOMECLI_TOP"), c.name, true);
    s.textAt(pos(p, "INDCLI_LEFT"), pos(p, "INDCLI_TOP"), c.address, true);
    s.textAt(pos(p, "CITTA_LEFT"), pos(p, "CITTA_TOP"),
             c.cap + QLatin1Char(' ') + c.town + QLatin1Char(' ') + c.province, true);
    // The captions stand even when the customer has no such code.
    s.textAt(pos(p, "CFCLI_LEFT"), pos(p, "CFCLI_TOP"), QStringLiteral("C.Fisc. ") + c.taxCode,
             true);
    s.textAt(pos(p, "PIVACLI_LEFT"), pos(p, "PIVACLI_TOP"), QStringLiteral("P.Iva ") + c.vat, true);
}

QString fiscalTitle(const DocumentPage &p)
{
    // A quote gets an empty title here; drawQuoteHeading writes its own.
    switch (p.kind) {
    case PageKind::Invoice:
        return QStringLiteral("Fattura");
    case PageKind::Receipt:
        return QStringLiteral("Ricevuta Fiscale");
    case PageKind::DeferredInvoice:
        // For a deferred invoice, pageFor puts the document's DATA_EMISSIONE into otherDate.
        return QStringLiteral("Fattura differita, Ddt del ") + p.otherDate;
    case PageKind::DuplicateInvoice:
        return QStringLiteral("Duplicato Fattura");
    case PageKind::DuplicateReceipt:
        return QStringLiteral("Duplicato Ricevuta Fiscale");
    case PageKind::Transport:
        return QStringLiteral("DdT");
    case PageKind::Quote:
        break;
    }
    return {};
}

void drawFiscalHeading(PrintSurface &s, const DocumentPage &p)
{
    const bool transport = p.kind == PageKind::Transport;
    s.setBold(true);
    drawMark(s, p);
    // The logo is drawn first because its shift sets the firm block's lefts.
    const FirmLefts left = firmLefts(p, drawLogo(s, p, kFiscalLogoShift));
    if (transport)
        drawTransportFrame(s, p);
    else
        drawInvoiceFrame(s, p);
    // Only an invoice leaves the block out when the firm's data were never entered.
    const bool invoice = p.kind == PageKind::Invoice || p.kind == PageKind::DuplicateInvoice;
    // Receipts, deferred invoices and transport documents always print the block, even with empty
    // firm fields.
    if (!invoice || p.firm.present)
        drawFiscalFirm(s, p, left);
    s.textAt(pos(p, "NRO_LEFT"), pos(p, "NRO_TOP"),
             QStringLiteral("Num. Progres.") + signedNumber(p.number), true);
    s.textAt(pos(p, "TIPODOC_LEFT"), pos(p, "TIPODOC_TOP"), fiscalTitle(p), true);
    s.textAt(pos(p, "DATA_LEFT"), pos(p, "DATA_TOP"), QStringLiteral("Data emissione ") + p.date,
             true);
    // Duplicates and transport documents get no payment lines; pageFor fills p.payment only for
    // these same three kinds.
    const bool withPayment = p.kind == PageKind::Invoice || p.kind == PageKind::Receipt ||
                             p.kind == PageKind::DeferredInvoice;
    if (withPayment) {
        for (const QString &line : p.payment) {
            s.setX(pos(p, "DATA_LEFT"));
            s.text(line, true);
        }
    }
    drawFiscalCustomer(s, p);

    // Captions stand 5 above the body top, inside the band between the rules at T-6 and T-0.5.
    const double y = pos(p, "QT_TOP") - 5;
    s.textAt(pos(p, "QT_LEFT"), y, QStringLiteral("QT"), false);
    s.textAt(pos(p, "COD_LEFT"), y, QStringLiteral("Codice"), false);
    if (transport) {
        s.textAt(pos(p, "DESCR_LEFT"), y, QStringLiteral("Descrizione Articolo"), true);
    } else {
        s.textAt(pos(p, "DESCR_LEFT"), y, QStringLiteral("Descrizione Articolo"), false);
        s.textAt(pos(p, "UNIT_LEFT"), y, QStringLiteral("Unitario"), false);
        s.textAt(pos(p, "TOT_LEFT"), y,
                 isReceipt(p.kind) ? QStringLiteral("Totale") : QStringLiteral("Imponibile"),
                 false);
        if (!isReceipt(p.kind))
            s.textAt(pos(p, "IVA_LEFT"), y, QStringLiteral("Iva%"), false);
        s.textAt(pos(p, "IVA_LEFT") + 10, y, QStringLiteral("Sc%"), true);
    }
    // Rows are drawn at s.y(), so every heading, including those repeated after newPage, must
    // leave y at the body's top.
    s.moveTo(0, pos(p, "QT_TOP"));
    s.setBold(false);
}

void drawFiscalRow(PrintSurface &s, const DocumentPage &p, const DocumentLine &line)
{
    // y is read once so that every column of the row is written on the same line.
    const double y = s.y();
    s.textAt(pos(p, "QT_LEFT"), y, quantityText(line.qt), false);
    s.textAt(pos(p, "COD_LEFT"), y, codeText(p, line.codArt, 0), false);
    if (p.kind == PageKind::Transport) {
        // A transport row stops after the description: it has no prices, rate or discount.
        s.textAt(pos(p, "DESCR_LEFT"), y, line.articolo.left(48), true);
        return;
    }
    s.textAt(pos(p, "DESCR_LEFT"), y, line.articolo.left(48), false);
    // Receipts show the unit and total with VAT included; invoices show the net unit price, the
    // taxable amount and the VAT rate.
    if (isReceipt(p.kind)) {
        if (const auto unit = unitWithVat(line))
            textIfAny(s, pos(p, "UNIT_LEFT"), y, amountColumn(unit) + QStringLiteral("    "));
        if (const auto total = totalWithVat(line))
            textIfAny(s, pos(p, "TOT_LEFT"), y, amountColumn(total) + QStringLiteral("   "));
    } else {
        if (const auto unit = amountOf(line.unitario))
            textIfAny(s, pos(p, "UNIT_LEFT"), y, amountColumn(unit) + QStringLiteral("    "));
        if (const auto taxable = amountOf(line.totUnitario))
            textIfAny(s, pos(p, "TOT_LEFT"), y, amountColumn(taxable) + QStringLiteral("   "));
        s.textAt(pos(p, "IVA_LEFT"), y, line.percentIva.trimmed(), false);
    }
    // Only the first three characters of the discount fit before the frame's right edge.
    s.textAt(pos(p, "IVA_LEFT") + 10, y, line.scontoRiga.left(3), true);
}

void drawFiscalTotals(PrintSurface &s, const DocumentPage &p)
{
    const PageTotals &t = p.totals;
    // Only invoice-like pages print the VAT summary; receipts print just the total.
    if (isFiscalInvoiceLike(p.kind)) {
        s.textAt(pos(p, "TOTALIVA_LEFT"), pos(p, "TOTALIVA_TOP"), QStringLiteral("Riepilogo Iva  "),
                 true);
        for (size_t k = 0; k < t.rateVat.size(); ++k) {
            // pageFor leaves the text empty for rates the document does not use, so only used
            // rates are listed.
            if (t.rateVat[k].isEmpty())
                continue;
            s.setX(pos(p, "TOTALIVA_LEFT"));
            // For example, a VAT of "4,40" at label "22" prints as two blanks, "4,40"
            // right-aligned in 12, two blanks and "22%".
            s.text(QStringLiteral("  ") + t.rateVat[k].rightJustified(12, QLatin1Char(' ')) +
                       QStringLiteral("  ") + t.rateLabel[k] + QLatin1Char('%'),
                   true);
        }
        s.setBold(true);
        s.textAt(pos(p, "IMPONIB_LEFT"), pos(p, "IMPONIB_TOP"),
                 QStringLiteral("Imponibile     ") + t.taxable, true);
        s.textAt(pos(p, "IMPOSTA_LEFT"), pos(p, "IMPOSTA_TOP"), QStringLiteral("Imposta  ") + t.vat,
                 true);
    }
    s.setBold(true);
    s.textAt(pos(p, "TOTALE_LEFT"), pos(p, "TOTALE_TOP"),
             QStringLiteral("Totale in Euro ") + t.total, true);
}

void drawTransportBlock(PrintSurface &s, const DocumentPage &p)
{
    const PageTransport &t = p.transport;
    const double left = pos(p, "COD_LEFT");
    const QStringList lines{
        QStringLiteral("Valuta documento  ") + t.currency,
        QStringLiteral("Trasporto a mezzo ") + t.means,
        QStringLiteral("Causale trasporto ") + t.reason,
        QStringLiteral("Porto             ") + t.carriage +
            QStringLiteral("  Luogo destinazione  ") + t.destination,
        QStringLiteral("Aspetto dei beni  ") + t.appearance,
        QStringLiteral("Vettore           ") + t.carrier,
        QStringLiteral("Città Vettore     ") + t.carrierTown + QStringLiteral("  Indir.Vettore ") +
            t.carrierAddress,
    };
    // The seven lines start 35 above the totals top and end above the start captions.
    s.moveTo(left, pos(p, "TOTALE_TOP") - 35);
    for (const QString &line : lines) {
        s.setX(left);
        s.text(line, true);
    }
    s.textAt(
        left, pos(p, "TOTALE_TOP"),
        QStringLiteral("Data Inizio Trasporto            Ora Inizio Trasporto       Colli       "
                       "Peso Kg   F.Vettore o Conduc. F.Cessionario"),
        true);
    // These columns stand under their captions at fixed places, whatever the layout.
    const double y = pos(p, "TOTALE_TOP") + 10;
    // x positions 10, 70, 110 and 130 fit the spacing of the caption line above.
    s.textAt(10, y, t.startDate, false);
    s.textAt(70, y, t.startTime, false);
    s.textAt(110, y, t.packages, false);
    s.textAt(130, y, t.weight, true);
}

// ---- quotes ----

void drawQuoteFirm(PrintSurface &s, const DocumentPage &p, const FirmLefts &left)
{
    const PageFirm &f = p.firm;
    const double esercTop = pos(p, "ESERC_TOP"), rsocTop = pos(p, "RSOC_TOP");
    const double locazTop = pos(p, "LOCAZ_TOP"), pivaTop = pos(p, "PIVA_TOP");
    const double telTop = pos(p, "TEL_TOP");
    // Each item is printed only when its flag is set; pageFor copies the flags from the firm
    // record.
    const struct
    {
        bool shown;
        QString text;
        double x, y;
    } items[] = {
        {f.showName, f.name, left.name, esercTop},
        {f.showAddress, f.address, left.address, rsocTop},
        {f.showCap, f.cap, left.town, locazTop},
        {f.showProvince, f.province, left.town + 62, locazTop},
        {f.showTown, f.town, left.town + 10, locazTop},
        {f.showCountry, f.country, left.town + 67, locazTop},
        {f.showVat, QStringLiteral("P.Iva          ") + f.vat, left.vat, pivaTop},
        {f.showPhone, QStringLiteral("Tel ") + f.phone, left.phone, telTop},
        {f.showPhone2, QStringLiteral("Tel ") + f.phone2, left.phone + 42, telTop},
        {f.showFax, QStringLiteral("fax ") + f.fax, left.phone, telTop + 5},
        {f.showTaxCode, QStringLiteral("CF             ") + f.taxCode, left.town, pivaTop + 5},
        {f.showChamber, QStringLiteral("C.C.I.A.A.     ") + f.chamber, left.town, pivaTop + 10},
        {f.showRegistration, QStringLiteral("Numero iscriz. ") + f.registration, left.town,
         pivaTop + 15},
    };
    for (const auto &item : items)
        if (item.shown)
            s.textAt(item.x, item.y, item.text, true);
}

void drawQuoteFrame(PrintSurface &s, const DocumentPage &p)
{
    const double T = pos(p, "QT_TOP"), B = pos(p, "TOTALE_TOP");
    const double R = pos(p, "IVA_LEFT") + 18;
    const double unit = pos(p, "UNIT_LEFT") - 2;
    s.line(0, T - 6, R, T - 6);
    s.line(0, T - 0.5, R, T - 0.5);
    s.line(0, B - 6, R, B - 6);
    for (const double x : {0.0, pos(p, "DESCR_LEFT") - 2, pos(p, "QT_LEFT") - 2,
                           pos(p, "TOT_LEFT") - 3, pos(p, "TOT_LEFT") + 23})
        s.line(x, T - 6, x, B - 6);
    s.line(unit, T - 6, unit, B + 8);
    s.line(R, T - 6, R, B + 8);
    s.line(unit, B + 8, R, B + 8);
}

void drawQuoteHeading(PrintSurface &s, const DocumentPage &p)
{
    s.setBold(true);
    drawMark(s, p);
    const double shift = drawLogo(s, p, kQuoteLogoShift);
    const FirmLefts left = firmLefts(p, shift);
    s.textAt(pos(p, "TIPODOC_LEFT"), pos(p, "TIPODOC_TOP"),
             QStringLiteral("preventivo del ") + p.date, true);
    s.textAt(pos(p, "DATA_LEFT"), pos(p, "DATA_TOP"),
             QStringLiteral("consegnato il ") + p.otherDate, true);
    if (p.withHeading) {
        // The box is wider when the logo has pushed the firm block right (113 against 93).
        s.box(0, 0, shift > 0 ? 113 : 93, 70);
        drawQuoteFirm(s, p, left);
    }
    const PageCustomer &c = p.customer;
    s.textAt(pos(p, "RAGIONECLILEFT"), pos(p, "RAGIONECLITOP"), c.company, true);
    s.textAt(pos(p, "COGNCLI_LEFT"), pos(p, "COGNCLI_TOP"), c.surname, true);
    s.textAt(pos(p, "NOMECLI_LEFT"), pos(p, "NOMECLI_TOP"), c.name, true);
    s.textAt(pos(p, "INDCLI_LEFT"), pos(p, "INDCLI_TOP"), c.address, true);
    s.textAt(pos(p, "CITTA_LEFT"), pos(p, "CITTA_TOP"),
             c.cap + QLatin1Char(' ') + c.town + QLatin1Char(' ') + c.province, true);
    drawQuoteFrame(s, p);

    const double y = pos(p, "QT_TOP") - 5;
    s.textAt(pos(p, "QT_LEFT"), y, QStringLiteral("QT"), false);
    s.textAt(pos(p, "COD_LEFT"), y, QStringLiteral("Codice"), false);
    s.textAt(pos(p, "DESCR_LEFT"), y, QStringLiteral("Descrizione Articolo"), false);
    s.textAt(pos(p, "UNIT_LEFT"), y, QStringLiteral("C.Unitario"), false);
    s.textAt(pos(p, "TOT_LEFT"), y, QStringLiteral("C.Totale"), false);
    s.textAt(pos(p, "TOT_LEFT") + 25, y, QStringLiteral("Sc%"), true);
    s.moveTo(0, pos(p, "QT_TOP"));
    s.setBold(false);
}

void drawQuoteRow(PrintSurface &s, const DocumentPage &p, const DocumentLine &line)
{
    const double y = s.y();
    s.textAt(pos(p, "QT_LEFT"), y, quantityText(line.qt), false);
    s.textAt(pos(p, "COD_LEFT"), y, codeText(p, line.codArt, 40), false);
    s.textAt(pos(p, "DESCR_LEFT"), y, line.articolo.left(48), false);
    // A quote's unit price includes VAT, to match the VAT-inclusive total it prints; its row total
    // is the "Totale" cell as it stands.
    if (const auto unit = unitWithVat(line))
        textIfAny(s, pos(p, "UNIT_LEFT"), y, amountColumn(unit) + QStringLiteral("    "));
    if (const auto total = amountOf(line.totale))
        textIfAny(s, pos(p, "TOT_LEFT"), y, amountColumn(total) + QStringLiteral("    "));
    // Unlike fiscal rows, a quote's discount is printed in full.
    s.textAt(pos(p, "TOT_LEFT") + 25, y, line.scontoRiga, true);
}

void drawQuoteTotals(PrintSurface &s, const DocumentPage &p)
{
    s.setBold(true);
    s.textAt(pos(p, "TOTALE_LEFT"), pos(p, "TOTALE_TOP"),
             QStringLiteral("Totale in Euro Iva compresa ") +
                 p.totals.total.rightJustified(12, QLatin1Char(' ')),
             true);
    s.moveTo(0, s.y() + s.lineHeight()); // one empty line
    s.setBold(false);
    QString notes = p.notes;
    // CRLF is turned into LF first, so splitting on '\n' leaves no stray '\r'. Empty notes still
    // print "NOTE: ".
    notes.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList lines = notes.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        s.setX(0);
        s.text(i == 0 ? QStringLiteral("NOTE: ") + lines.at(i) : lines.at(i), true);
    }
}

// The rows, a new page with the whole heading whenever a row ends at or past the line.
void drawBody(
    PrintSurface &s, const DocumentPage &p,
    const std::function<void(PrintSurface &, const DocumentPage &)> &heading,
    const std::function<void(PrintSurface &, const DocumentPage &, const DocumentLine &)> &row)
{
    // The break line is worked out once for the whole body.
    const double limit = pageBreakY(p);
    for (const DocumentLine &line : p.lines) {
        row(s, p, line);
        // The check comes after drawing, so the row that crosses the line is printed before the
        // break. kEpsilon lets a sum of line heights that lands on the line exactly count as
        // reaching it. If the last row crosses, the totals fall on a new page below a repeated
        // heading.
        if (s.y() >= limit - kEpsilon) {
            s.newPage();
            heading(s, p);
        }
    }
}

} // namespace

double bodyTop(const DocumentPage &page)
{
    // The same y that both headings move to before the first row.
    return pos(page, "QT_TOP");
}

double pageBreakY(const DocumentPage &page)
{
    // A transport page stops 30 above TOTALIVA_TOP, leaving room for its transport block; quotes
    // break relative to TOTALE_TOP, and the other kinds stop 10 above the VAT summary.
    switch (page.kind) {
    case PageKind::Transport:
        return pos(page, "TOTALIVA_TOP") - 30;
    case PageKind::Quote:
        return pos(page, "TOTALE_TOP") - 12;
    default:
        return pos(page, "TOTALIVA_TOP") - 10;
    }
}

void drawDocument(PrintSurface &surface, const DocumentPage &page)
{
    surface.moveTo(0, 0);
    if (page.kind == PageKind::Quote) {
        drawQuoteHeading(surface, page);
        drawBody(surface, page, drawQuoteHeading, drawQuoteRow);
        drawQuoteTotals(surface, page);
        return;
    }
    drawFiscalHeading(surface, page);
    drawBody(surface, page, drawFiscalHeading, drawFiscalRow);
    if (page.kind == PageKind::Transport)
        drawTransportBlock(surface, page);
    else
        drawFiscalTotals(surface, page);
    // The surface is left at the page origin with bold on.
    surface.moveTo(0, 0);
    surface.setBold(true);
}

void applyDocumentFont(PrintSurface &surface, const QString &fontFile)
{
    core::PrinterFont font;
    // The loaded font is checked only when readPrinterFont succeeds. Its name must have at most 64
    // printable characters, none of them the replacement character, and its size must be 1 to 200;
    // otherwise Arial 10 is used and CARICA_CARATTERI is skipped.
    if (core::readPrinterFont(fontFile, &font)) {
        const core::PrinterFont loaded = core::loadPrinterFont(fontFile);
        bool readable = loaded.name.size() <= 64 && loaded.size > 0 && loaded.size <= 200;
        for (const QChar c : loaded.name)
            readable = readable && c.isPrint() && c != QChar::ReplacementCharacter;
        if (!readable) {
            surface.setFont(QStringLiteral("Arial"), 10, false, false);
            return;
        }
    }
    CARICA_CARATTERI(surface, fontFile);
}

PageKind pageKind(const data::documents::DocumentToPrint &document, bool duplicate)
{
    using data::documents::Kind;
    // The order matters: a quote, then a transport document, then "D", each chosen either by the
    // document's kind or by its TIPO_DOCUMENTO letter.
    if (document.kind == Kind::Quote || document.TIPO_DOCUMENTO == QLatin1String("P"))
        return PageKind::Quote;
    if (document.kind == Kind::Transport || document.TIPO_DOCUMENTO == QLatin1String("T"))
        return PageKind::Transport;
    if (document.TIPO_DOCUMENTO == QLatin1String("D"))
        return PageKind::DeferredInvoice;
    // A receipt is recognised by TIPO_DOCUMENTO "R" or by a header TIPO_DOC of "RF" in any case,
    // with blanks trimmed.
    const bool receipt =
        document.TIPO_DOCUMENTO == QLatin1String("R") ||
        document.header.TIPO_DOC.trimmed().compare(QLatin1String("RF"), Qt::CaseInsensitive) == 0;
    // `duplicate` affects only receipts and invoices; a duplicate of a "D" document still prints
    // as a deferred invoice.
    if (receipt)
        return duplicate ? PageKind::DuplicateReceipt : PageKind::Receipt;
    return duplicate ? PageKind::DuplicateInvoice : PageKind::Invoice;
}

DocumentPage pageFor(QSqlDatabase db, const data::documents::DocumentToPrint &document,
                     const PageOptions &options)
{
    const auto &h = document.header;
    DocumentPage p;
    p.kind = pageKind(document, options.duplicate);
    p.layout = options.layout;
    p.number = options.number;
    p.withLogo = options.withLogo;
    p.withHeading = options.withHeading;
    p.lines = document.lines;

    if (const auto f = data::documents::firmForPrint(db)) {
        PageFirm &o = p.firm;
        // present is set only here, when the firm record is found. drawFiscalHeading tests it to
        // leave out an invoice's firm block.
        o.present = true;
        o.name = f->DENOMINAZIONE;
        o.address = f->INDIRIZZO;
        o.cap = f->CAP;
        o.town = f->LOCALITA;
        o.province = f->PROV;
        o.country = f->STATO;
        o.vat = f->PARTITA_IVA;
        o.taxCode = f->COD_FISCALE;
        o.phone = f->TEL1;
        o.phone2 = f->TEL2;
        o.fax = f->FAX;
        o.chamber = f->CIIAA;
        o.registration = f->N_ISCRIZIONE;
        // Bytes that do not decode give a null image, and drawLogo then draws nothing.
        if (!f->LOGO.isEmpty())
            o.logo = QImage::fromData(f->LOGO);
        o.showName = f->C_DEN;
        o.showAddress = f->C_IND;
        o.showCap = f->C_CAP;
        o.showProvince = f->C_PROV;
        o.showTown = f->C_LOCA;
        o.showCountry = f->C_STATO;
        o.showVat = f->C_PIVA;
        o.showPhone = f->C_T1;
        o.showPhone2 = f->C_T2;
        o.showFax = f->C_FAX;
        o.showTaxCode = f->C_CF;
        o.showChamber = f->C_CCIA;
        o.showRegistration = f->C_NUM;
    }

    if (const auto c = data::documents::customer(db, h.ID_CLIENTE)) {
        p.customer = {c->RAG_SOC, c->COGNOME, c->NOME,      c->INDIRIZZO, c->CAP,
                      c->CITTA,   c->PROV,    c->C_FISCALE, c->P_IVA};
    } else {
        // The customer was deleted after the document was made: the names it kept.
        p.customer.company = h.RAG_SOC.trimmed();
        p.customer.surname = h.cogn_cli.trimmed();
        p.customer.name = h.nome_cli.trimmed();
        p.customer.address = h.INDIRIZZO.trimmed();
        p.customer.taxCode = h.cf.trimmed();
        p.customer.vat = h.piva.trimmed();
    }

    // A valid options.date overrides the document's own date for the main date; otherDate always
    // comes from the document.
    const auto dateText = [&](const QDate &own) {
        return core::dateToDisplay(options.date.isValid() ? options.date : own);
    };
    switch (p.kind) {
    case PageKind::DeferredInvoice:
        // The invoice is dated by its own field; its title names the transport document's.
        p.date = dateText(h.DATA_INI_TR);
        p.otherDate = core::dateToDisplay(h.DATA_EMISSIONE);
        break;
    case PageKind::Quote:
        p.date = dateText(h.data_prev);
        p.otherDate = core::dateToDisplay(h.data_consegna);
        p.notes = h.note;
        break;
    default:
        p.date = dateText(h.DATA_EMISSIONE);
        break;
    }

    // These are the same kinds for which drawFiscalHeading prints payment lines.
    if (p.kind == PageKind::Invoice || p.kind == PageKind::Receipt ||
        p.kind == PageKind::DeferredInvoice)
        p.payment = options.payment;

    if (p.kind == PageKind::Transport) {
        PageTransport &t = p.transport;
        t.means = h.TRASPORTO_MEZZO;
        t.reason = h.CAUSALE_TR;
        t.carriage = h.PORTO;
        t.destination = h.Luogo;
        t.appearance = h.ASPETTO_BENI;
        t.carrier = h.VETTORE;
        t.carrierTown = h.CITTA_VETTORE;
        t.carrierAddress = h.INDIR_VETTORE;
        t.startDate = core::dateToDisplay(h.DATA_INI_TR);
        t.startTime = h.ORA_INI_TR;
        t.packages = h.COLLI;
        t.weight = h.PESO;
    }

    const auto &totals = document.totals;
    // The slot count comes from p.totals.rateVat, and totals.rates and document.rates.labels are
    // read at the same indices. An unused rate gets empty text, which drawFiscalTotals skips. An
    // empty rate text falls back to the document's label for that slot.
    for (size_t k = 0; k < p.totals.rateVat.size(); ++k) {
        const auto &r = totals.rates[k];
        p.totals.rateVat[k] = r.used ? r.vatText : QString();
        p.totals.rateLabel[k] = r.rateText.isEmpty() ? document.rates.labels[k] : r.rateText;
    }
    p.totals.taxable = totals.taxableText;
    p.totals.vat = totals.vatText;
    p.totals.total = totals.totalText;
    return p;
}

} // namespace corvane::printing
