/*
 * Turns the text cells of a document grid into exact decimal figures and back. computeLine reads a
 * line's quantity, price, discount and rate, works out its taxable amount and VAT, and rewrites
 * its cells. TotalsBuilder adds each computed line to per-rate taxable sums and derives each
 * rate's VAT from its sum only when totals() is asked. computeDocument and computeTotals both
 * drive the builder in grid order: the first rewrites the given lines, the second works on copies.
 * Products and sums are checked against maximumAmount(), and the first row found beyond it is
 * recorded in the totals.
 */
#include "documentlines.h"

#include "formats.h"

#include <cmath>

namespace corvane::core::documents {

namespace {

const Decimal Hundred = Decimal::fromInt(100);
// The whole-number part of maximumAmount(); readLeadingNumber saturates at one above it, so a
// longer number reads as out of range instead of overflowing.
constexpr qint64 MaximumWhole = 999'999'999'999;

bool inRange(Decimal value)
{
    return value.abs() <= maximumAmount();
}

// a x b, or nothing when the product would leave the exact range. The estimate in
// double only has to tell "far beyond" from "within", so its error does not matter.
std::optional<Decimal> product(Decimal a, Decimal b)
{
    // Run before a * b so that the exact product is formed only when it can fit; the exact result
    // is still range-checked, because the estimate may pass a product just above the limit.
    if (std::fabs(a.toDouble() * b.toDouble()) > double(MaximumWhole) + 1.0)
        return std::nullopt;
    const Decimal p = a * b;
    if (!inRange(p))
        return std::nullopt;
    return p;
}

// q x (p - p x d / 100), to the cent with halves to the even cent.
std::optional<Decimal> taxableOf(Decimal quantity, Decimal price, Decimal discount)
{
    // The discount comes off the unit price as an amount, and rounding happens once, at the end: 3
    // at 10 with 10% gives 10 x 10 = 100, 10 - 100/100 = 9, 3 x 9 = 27.00.
    const auto off = product(price, discount);
    if (!off)
        return std::nullopt;
    const auto t = product(quantity, price - *off / Hundred);
    if (!t)
        return std::nullopt;
    return t->roundedHalfEven(2);
}

std::optional<Decimal> vatOf(Decimal taxable, int rate)
{
    // Only a range guard on taxable x rate / 100; the VAT itself comes from vatAmount with the
    // whole-number rate.
    if (!product(taxable, Decimal::fromInt(rate) / Hundred))
        return std::nullopt;
    return vatAmount(taxable, Decimal::fromInt(rate));
}

} // namespace

int columnCount(DocumentKind kind)
{
    return kind == DocumentKind::Transport ? TransportColumnCount : ColumnCount;
}

bool isPriced(DocumentKind kind)
{
    return kind != DocumentKind::Transport;
}

Decimal maximumAmount()
{
    return Decimal::fromUnits(MaximumWhole * Decimal::One + 99 * (Decimal::One / 100));
}

QString DocumentLine::cell(Column column) const
{
    switch (column) {
    case Column::Quantity:
        return qt;
    case Column::Code:
        return codArt;
    case Column::Article:
        return articolo;
    case Column::UnitPrice:
        return unitario;
    case Column::Taxable:
        return totUnitario;
    case Column::Vat:
        return imposta;
    case Column::Total:
        return totale;
    case Column::Rate:
        return percentIva;
    case Column::Discount:
        return scontoRiga;
    }
    // Reached only for a value outside the enum, which reads as an empty cell.
    return {};
}

void DocumentLine::setCell(Column column, const QString &text)
{
    switch (column) {
    case Column::Quantity:
        qt = text;
        break;
    case Column::Code:
        codArt = text;
        break;
    case Column::Article:
        articolo = text;
        break;
    case Column::UnitPrice:
        unitario = text;
        break;
    case Column::Taxable:
        totUnitario = text;
        break;
    case Column::Vat:
        imposta = text;
        break;
    case Column::Total:
        totale = text;
        break;
    case Column::Rate:
        percentIva = text;
        break;
    case Column::Discount:
        scontoRiga = text;
        break;
    }
}

QStringList DocumentLine::cells() const
{
    return {qt, codArt, articolo, unitario, totUnitario, imposta, totale, percentIva, scontoRiga};
}

DocumentLine DocumentLine::fromCells(const QStringList &cells)
{
    DocumentLine line;
    // Strings beyond the ninth are ignored.
    for (int c = 0; c < ColumnCount && c < cells.size(); ++c)
        line.setCell(Column(c), cells[c]);
    return line;
}

DocumentLine DocumentLine::storedForm(DocumentKind kind) const
{
    DocumentLine s;
    s.qt = qt.trimmed();
    s.codArt = codArt.trimmed();
    s.articolo = articolo.trimmed();
    if (isPriced(kind)) {
        s.unitario = unitario.trimmed();
        s.totUnitario = totUnitario.trimmed();
        s.imposta = imposta.trimmed();
        s.totale = totale.trimmed();
        s.percentIva = percentIva.trimmed();
        s.scontoRiga = scontoRiga.trimmed();
    }
    return s;
}

QString RateSlots::selectedRate() const
{
    // An index outside 0..3 gives an empty rate, which takeSelectedRate treats as no selection.
    return selected >= 0 && selected < Count ? labels[selected] : QString();
}

int RateSlots::slotOf(int rate) const
{
    int slot = -1;
    for (int k = 0; k < Count; ++k) {
        // Blank labels are skipped because readRate reads them as 0 and would match a 0% line; the
        // loop runs to the end so a later duplicate overrides an earlier one.
        if (!labels[k].trimmed().isEmpty() && readRate(labels[k]) == rate)
            slot = k;
    }
    return slot;
}

Decimal readLeadingNumber(const QString &text)
{
    // Parsed by hand, not by the regional reader: blanks, one sign, then digits with at most one
    // point. A second point or any other character ends the number, so " -3.75x" reads -3.75 and
    // "1.2.3" reads 1.2; a sign with no digits gives 0.
    int i = 0;
    const int n = text.size();
    while (i < n && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    qint64 whole = 0;
    qint64 fraction = 0;
    qint64 step = Decimal::One;
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('.') && !point) {
            point = true;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        const int d = c.unicode() - '0';
        if (!point) {
            // Saturates: such a number is refused by the range checks anyway.
            whole = std::min<qint64>(whole * 10 + d, MaximumWhole + 1);
        } else if (step > 1) {
            step /= 10;
            fraction += d * step;
        }
    }
    const Decimal value = Decimal::fromUnits(whole * Decimal::One + fraction);
    return negative ? -value : value;
}

int readRate(const QString &text)
{
    // Truncates towards zero to a whole percent, so "22.9" is 22 and "-0.5" is 0; the clamp keeps
    // the int conversion in range for a saturated value.
    const qint64 whole = readLeadingNumber(text).truncated(0).units() / Decimal::One;
    return int(std::clamp<qint64>(whole, -1'000'000, 1'000'000));
}

bool customerDiscountApplies(const QString &customerDiscount)
{
    // Negative or non-numeric text reads as 0 or below and leaves each line's own "Sc%" in force.
    return readLeadingNumber(customerDiscount) > Decimal();
}

void computeLine(DocumentKind kind, DocumentLine &line, const RateSlots &rateSlots,
                 const QString &customerDiscount)
{
    LineFigures f;
    if (!isPriced(kind)) {
        line.figures = f;
        return;
    }
    // The field's raw text is written into the cell, so the line shows and stores the customer
    // discount, and the discount read next is that value.
    if (kind == DocumentKind::Quote && customerDiscountApplies(customerDiscount))
        line.scontoRiga = customerDiscount;
    f.discount = readLeadingNumber(line.scontoRiga);
    f.unitPrice = readRegional(line.unitario);
    f.quantity = readRegional(line.qt);
    f.rate = readRate(line.percentIva);
    // A line with no rate yet is taxed at none of the four, even when one of them is 0.
    f.slot = line.percentIva.trimmed().isEmpty() ? -1 : rateSlots.slotOf(f.rate);

    if (f.slot < 0) {
        // Keeps its cells: a stored line at a rate no longer configured shows what it
        // was stored with, and adds its taxable amount to the total only.
        Decimal stored;
        // Only a stored amount that readRegional accepts is kept; otherwise the amount is computed
        // as for a rated line. Taxable and VAT stay 0 either way, so the line reaches only the
        // builder's other-lines sum.
        if (!line.totUnitario.trimmed().isEmpty() && readRegional(line.totUnitario, &stored)) {
            f.total = stored;
            f.outOfRange = !inRange(stored);
        } else if (const auto t = taxableOf(f.quantity, f.unitPrice, f.discount)) {
            f.total = *t;
        } else {
            f.outOfRange = true;
        }
        line.figures = f;
        return;
    }

    const auto t = taxableOf(f.quantity, f.unitPrice, f.discount);
    const auto v = t ? vatOf(*t, f.rate) : std::nullopt;
    // Taxable, VAT and their sum must each fit. An out-of-range line has its three computed cells
    // emptied, so no figures from an earlier computation stay on the grid.
    if (!t || !v || !inRange(*t + *v)) {
        f.outOfRange = true;
        line.totUnitario.clear();
        line.imposta.clear();
        line.totale.clear();
        line.figures = f;
        return;
    }
    f.taxable = *t;
    f.vat = *v;
    f.total = *t + *v;
    line.totUnitario = formatMoney(f.taxable);
    line.imposta = formatPattern(f.vat);
    line.totale = formatMoney(f.total);
    line.figures = f;
}

TotalsBuilder::TotalsBuilder(DocumentKind kind, const RateSlots &rateSlots,
                             const QString &customerDiscount)
    : m_kind(kind), m_rateSlots(rateSlots), m_customerDiscount(customerDiscount)
{
}

void TotalsBuilder::append(DocumentLine &line)
{
    computeLine(m_kind, line, m_rateSlots, m_customerDiscount);
    add(line.figures);
}

void TotalsBuilder::add(const LineFigures &f)
{
    // The counter advances for every line, unpriced and out-of-range ones included, so a flagged
    // row index is the line's 0-based grid position.
    const int row = m_rows++;
    if (!isPriced(m_kind))
        return;
    if (f.outOfRange) {
        flag(m_sums, row);
        return;
    }
    if (f.slot < 0) {
        // Lines at none of the four rates are summed apart and bring no VAT; the running sum is
        // checked after each addition.
        m_otherLines += f.total;
        if (!inRange(m_otherLines))
            flag(m_sums, row);
        return;
    }
    RateTotal &r = m_sums.rates[f.slot];
    r.used = true;
    r.taxable += f.taxable;
    // Only taxable amounts are summed per rate; each rate's VAT is worked out once, in totals().
    if (!inRange(r.taxable))
        flag(m_sums, row);
}

void TotalsBuilder::flag(DocumentTotals &totals, int row)
{
    // Only the first flag sets the row, so outOfRangeRow keeps the earliest offending line; a
    // document-level flag passes -1 and leaves an earlier row in place.
    if (!totals.outOfRange)
        totals.outOfRangeRow = row;
    totals.outOfRange = true;
}

DocumentTotals TotalsBuilder::totals() const
{
    if (!isPriced(m_kind))
        return {};
    // Works on a copy, so totals() can follow every append without touching the running sums; each
    // rate is read from its label at this point.
    DocumentTotals totals = m_sums;
    Decimal total = m_otherLines;
    for (int k = 0; k < RateSlots::Count; ++k) {
        RateTotal &r = totals.rates[k];
        if (!r.used)
            continue;
        r.rate = readRate(m_rateSlots.labels[k]);
        // A rate whose taxable sum or VAT leaves the range flags the document and is skipped: its
        // texts stay empty and it adds nothing to the taxable, VAT or total figures.
        const auto vat = inRange(r.taxable) ? vatOf(r.taxable, r.rate) : std::nullopt;
        if (!vat) {
            flag(totals, -1);
            continue;
        }
        r.vat = *vat;
        r.rateText = QString::number(r.rate);
        r.taxableText = formatMoney(r.taxable);
        r.vatText = formatMoney(r.vat);
        totals.taxable += r.taxable;
        totals.vat += r.vat;
        total += r.taxable + r.vat;
        // Checked after each rate, so the document is flagged as soon as the running total passes
        // the limit.
        if (!inRange(total))
            flag(totals, -1);
    }
    totals.total = total;
    totals.taxableText = formatMoney(totals.taxable);
    totals.vatText = formatMoney(totals.vat);
    totals.totalText = formatMoney(total);
    return totals;
}

DocumentTotals computeDocument(DocumentKind kind, QList<DocumentLine> &lines,
                               const RateSlots &rateSlots, const QString &customerDiscount)
{
    if (!isPriced(kind))
        return {};
    TotalsBuilder builder(kind, rateSlots, customerDiscount);
    for (DocumentLine &line : lines)
        builder.append(line);
    return builder.totals();
}

DocumentTotals computeTotals(DocumentKind kind, const QList<DocumentLine> &lines,
                             const RateSlots &rateSlots, const QString &customerDiscount)
{
    if (!isPriced(kind))
        return {};
    TotalsBuilder builder(kind, rateSlots, customerDiscount);
    // Each line is taken by value, so computeLine rewrites a copy and the caller's lines keep
    // their cells.
    for (DocumentLine line : lines)
        builder.append(line);
    return builder.totals();
}

std::optional<int> firstVisibleLine(int lineCount)
{
    // Example: 10 lines give 4, so rows 4 to 10, seven in all, are visible; 7 lines give 1.
    if (lineCount < 7)
        return std::nullopt;
    return lineCount - 6;
}

} // namespace corvane::core::documents
