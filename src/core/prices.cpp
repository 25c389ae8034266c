/*
 * Runs the items screen's price arithmetic on field texts. Each level's taxable price comes from
 * the cost, from the cost with markup and discount, or back from a rounded price, and setTaxable
 * then derives VAT, total and sale price from it. The event rules work only in Editing, while
 * rateChosen records the rate and the leave and fill helpers act in every mode. Rules that need
 * the cost typed again clear it and return a notice with the focus on the cost field.
 */
#include "prices.h"

#include "formats.h"

namespace corvane::core {

namespace {

const Decimal Hundred = Decimal::fromInt(100);

bool validLevel(int level)
{
    return level >= 0 && level < PriceLevelCount;
}

// A percentage field read as a whole number; text that is no number counts as 0.
Decimal wholePercent(const QString &text)
{
    Decimal d;
    // Text that readRegional cannot read gives the default Decimal; otherwise halves go to even,
    // so "12,5" counts as 12 and "13,5" as 14.
    if (!readRegional(text, &d))
        return {};
    return d.roundedHalfEven(0);
}

QString withoutLeadingZero(QString s)
{
    if (s.startsWith(QLatin1String("0,")))
        s.remove(0, 1);
    return s;
}

// Number of decimals a value needs (trailing zeros dropped).
int neededDecimals(Decimal value)
{
    // Each pass drops one trailing zero from the fraction's units, counting down from
    // Decimal::Scale, so the result is the position of the last nonzero decimal.
    qint64 frac = value.abs().units() % Decimal::One;
    if (frac == 0)
        return 0;
    int n = Decimal::Scale;
    while (frac % 10 == 0) {
        frac /= 10;
        --n;
    }
    return n;
}

} // namespace

QChar itemModeLetter(ItemMode mode)
{
    switch (mode) {
    case ItemMode::Editing:
        return QLatin1Char('X');
    case ItemMode::StockLoadSaved:
        return QLatin1Char('S');
    case ItemMode::Browse:
        break;
    }
    return QLatin1Char('M');
}

QString costToCents(const QString &costText)
{
    // Cut after the third decimal on the text itself, before any rounding, so a
    // long tail of nines cannot carry into the third decimal.
    QString t = costText.trimmed();
    // Points are thousands separators in the typed cost and are dropped first: "1.234,5678"
    // becomes "1234,567", which has three decimals and is rounded half away to "1234,57".
    t.remove(QLatin1Char('.'));
    const int comma = t.indexOf(QLatin1Char(','));
    if (comma >= 0 && t.size() - comma - 1 > 3)
        t.truncate(comma + 4);
    const Decimal c = readRegional(t);
    const int decimals = neededDecimals(c);
    if (decimals == 0) {
        const QString whole = c.toPlainString(0);
        // A zero cost gives ",00", in line with the missing leading zero of the other cases.
        return (whole == QLatin1String("0") ? QString() : whole) + QLatin1String(",00");
    }
    if (decimals <= 2)
        return withoutLeadingZero(formatRegional(c));
    QString s = c.roundedHalfAway(2).toPlainString(2);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return withoutLeadingZero(s);
}

int wholeRate(const QString &rateText)
{
    const Decimal r = readRegional(rateText);
    // Unreadable, zero and negative rates give 0; otherwise the rate is rounded half to even and
    // the fraction dropped, so "22" gives 22 and "10,5" gives 10.
    if (r <= Decimal())
        return 0;
    return static_cast<int>(r.roundedHalfEven(0).units() / Decimal::One);
}

QString withLeadingZero(const QString &text)
{
    return text.startsWith(QLatin1Char(',')) ? QLatin1Char('0') + text : text;
}

Decimal PriceSheet::costValue() const
{
    return readRegional(cost);
}

void PriceSheet::setTaxable(int level, const QString &taxable)
{
    if (!validLevel(level))
        return;
    PriceLevel &l = levels[level];
    l.taxable = taxable;
    // An empty taxable price leaves VAT, total and sale price as they were, apart from the leading
    // zero added below.
    if (active() && !taxable.isEmpty()) {
        const Decimal t = readRegional(taxable);
        l.vat = formatPattern(vatAmount(t, Decimal::fromInt(wholeRate(rate))));
        // The total adds the VAT as shown, so the three fields always agree.
        const QString total = formatPattern((t + readRegional(l.vat)).roundedHalfEven(6));
        l.total = total;
        l.salePrice = total;
    }
    l.vat = withLeadingZero(l.vat);
    l.total = withLeadingZero(l.total);
    l.salePrice = withLeadingZero(l.salePrice);
}

void PriceSheet::tidyComputed()
{
    for (PriceLevel &l : levels) {
        l.vat = withLeadingZero(l.vat);
        l.total = withLeadingZero(l.total);
        l.salePrice = withLeadingZero(l.salePrice);
    }
}

PriceOutcome PriceSheet::costTyped(bool shiftKey)
{
    PriceOutcome out;
    if (!active())
        return out;
    for (PriceLevel &l : levels) {
        l.markup.clear();
        l.discount.clear();
        // The reset comes before the shift and maximum checks, so even a shifted or refused key
        // leaves every level zeroed, with no markup or discount.
        l.vat = l.total = l.salePrice = l.rounded = QStringLiteral("0");
    }
    if (shiftKey)
        return out;
    if (costValue() > Decimal::fromInt(MaximumCost)) {
        out.notice = {QStringLiteral("Importo troppo alto"), NoticeIcon::Error};
        out.focus = PriceField::Cost;
        cost.clear();
        return out;
    }
    for (int i = 0; i < PriceLevelCount; ++i) {
        // Passing an empty text first clears the taxable price, so an emptied cost leaves each
        // level without one instead of keeping its old value.
        setTaxable(i, QString());
        if (!cost.isEmpty())
            setTaxable(i, costToCents(cost));
        levels[i].rounded = QStringLiteral("0");
    }
    return out;
}

void PriceSheet::priceFromMarkupAndDiscount(int level)
{
    const PriceLevel &l = levels[level];
    const Decimal c = costValue();
    // Works from the full cost, not the cents text that costTyped uses: cost 10, markup 50 and
    // discount 10 give 15 and then 13,5.
    const Decimal markedUp = (c + c * wholePercent(l.markup) / Hundred).roundedHalfEven(6);
    const Decimal p = (markedUp - markedUp * wholePercent(l.discount) / Hundred).roundedHalfEven(6);
    setTaxable(level, formatPattern(p));
}

PriceOutcome PriceSheet::markupTyped(int level, bool shiftKey)
{
    PriceOutcome out;
    if (!active() || !validLevel(level))
        return out;
    // Checked before the shift key, so a shifted key in a zero markup still clears the cost; the
    // first level's discount is reset whichever level was typed in.
    if (readRegional(levels[level].markup).isZero()) {
        out.notice = {QStringLiteral("Digitare il Costo articolo ") + cost, NoticeIcon::None};
        out.focus = PriceField::Cost;
        cost.clear();
        levels[0].discount = QStringLiteral("0");
        return out;
    }
    if (shiftKey)
        return out;
    priceFromMarkupAndDiscount(level);
    return out;
}

void PriceSheet::discountTyped(int level, bool shiftKey)
{
    if (!active() || !validLevel(level) || shiftKey)
        return;
    priceFromMarkupAndDiscount(level);
}

void PriceSheet::roundedTyped(int level, bool shiftKey)
{
    if (!active() || !validLevel(level) || shiftKey)
        return;
    const Decimal a = readRegional(levels[level].rounded);
    // Multiplying first keeps the quotient exact to the sixth decimal.
    const Decimal divisor = Decimal::fromInt(wholeRate(rate)) + Hundred;
    // At rate 22, a rounded price of 122 gives 12200 / 122 = 100 as the taxable price.
    setTaxable(level, formatPattern((a * Hundred / divisor).roundedHalfEven(6)));
}

PriceOutcome PriceSheet::rateChosen(int newRate)
{
    PriceOutcome out;
    // The rate is recorded in every mode; only the request to type the cost again depends on
    // Editing and a typed cost.
    rate = QString::number(newRate);
    if (!active() || cost.isEmpty())
        return out;
    out.notice = {QStringLiteral("Per il corretto aggiornamento dell'Iva è necessario digitare il "
                                 "Costo articolo (") +
                      cost + QLatin1Char(')'),
                  NoticeIcon::Information};
    out.focus = PriceField::Cost;
    cost.clear();
    return out;
}

bool PriceSheet::markupNeedsCost(int level) const
{
    return level == 0 && cost.isEmpty();
}

void PriceSheet::markupLeft(int level)
{
    if (validLevel(level) && levels[level].markup.isEmpty())
        levels[level].markup = QStringLiteral("0");
}

void PriceSheet::discountLeft(int level)
{
    if (validLevel(level) && levels[level].discount.isEmpty())
        levels[level].discount = QStringLiteral("0");
}

void PriceSheet::fillEmptyPercentages()
{
    for (int i = 0; i < PriceLevelCount; ++i) {
        markupLeft(i);
        discountLeft(i);
    }
}

void PriceSheet::fillEmptyRounded()
{
    for (PriceLevel &l : levels) {
        // Runs in every mode and copies the total text as it stands.
        if (l.rounded.isEmpty())
            l.rounded = l.total;
    }
}

} // namespace corvane::core
