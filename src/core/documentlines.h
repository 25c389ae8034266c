#pragma once

#include "decimal.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// Lines and totals of the sales documents. Invoices and receipts, quotes and deferred
// invoices share a nine-column grid and one computation; transport documents keep
// three columns and no prices. Every cell holds text, as the grid shows it and as the
// line tables store it; the arithmetic runs on exact decimals.
namespace corvane::core::documents {

// Invoice covers the fiscal receipt too: both are composed and computed alike.
enum class DocumentKind { Invoice, Quote, Deferred, Transport };

// The grid's columns, in grid order (transport documents use the first three).
enum class Column { Quantity, Code, Article, UnitPrice, Taxable, Vat, Total, Rate, Discount };
inline constexpr int ColumnCount = 9;
inline constexpr int TransportColumnCount = 3;
int columnCount(DocumentKind kind);

// Kinds whose lines carry prices and totals.
bool isPriced(DocumentKind kind);

// The largest line or document total the computation keeps exact (999.999.999.999,99).
// Beyond it a line is refused with "Valore troppo alto!".
Decimal maximumAmount();

// Figures of one line as the last computation read and worked them out.
struct LineFigures
{
    Decimal quantity;
    Decimal unitPrice;
    Decimal discount; // percent
    int rate = 0;     // percent, from "Iva %"
    int slot = -1;    // 0..3: the rate label it was taxed at; -1 none of the four
    Decimal taxable;
    Decimal vat;   // the line's own VAT, as "Imposta" shows it
    Decimal total; // what the line adds to the document total
    bool outOfRange = false;
};

// One grid row. Member names follow the stored fields of the line tables.
struct DocumentLine
{
    QString qt;          // "Qt."
    QString codArt;      // "Cod."
    QString articolo;    // "Articolo"
    QString unitario;    // "Unitario"
    QString totUnitario; // "Imponibile" ("Tot.Unitario" on quotes)
    QString imposta;     // "Imposta"
    QString totale;      // "Totale"
    QString percentIva;  // "Iva %"
    QString scontoRiga;  // "Sc%"

    LineFigures figures; // filled by the computation, not stored

    QString cell(Column column) const;
    void setCell(Column column, const QString &text);
    // The nine cells in grid order, and back (missing cells are empty).
    QStringList cells() const;
    static DocumentLine fromCells(const QStringList &cells);
    // The values the line tables keep: each cell with surrounding blanks removed
    // (transport documents keep only quantity, code and description).
    DocumentLine storedForm(DocumentKind kind) const;
};

// The four VAT rate labels of the parameters (ALIQUOTA_IVA, IVA2, IVA3, IVA4) and the
// one selected. An empty label is a rate not configured and never matches a line.
struct RateSlots
{
    static constexpr int Count = 4;
    std::array<QString, Count> labels;
    int selected = 0;

    QString selectedRate() const;
    QString firstRate() const { return labels[0]; }
    // The label a rate is taxed at: when two labels carry the same rate the later one
    // wins; -1 when none carries it.
    int slotOf(int rate) const;
};

// One row of the totals panel.
struct RateTotal
{
    bool used = false; // a line at this rate was computed: the row shows its figures
    int rate = 0;
    Decimal taxable; // T(k): the sum of the lines' taxable amounts, each to the cent
    Decimal vat;     // V(k): the VAT rule on T(k), not the sum of the lines' VATs
    QString rateText, taxableText, vatText; // empty while unused
};

struct DocumentTotals
{
    std::array<RateTotal, RateSlots::Count> rates;
    Decimal taxable; // T(1) + .. + T(4)
    Decimal vat;     // V(1) + .. + V(4)
    // Taxable and VAT of the rates plus the lines at a rate none of the four.
    Decimal total;
    QString taxableText, vatText, totalText; // money format; empty when nothing was computed
    // A line or the document went beyond maximumAmount(); that line is left out.
    bool outOfRange = false;
    int outOfRangeRow = -1; // first such row, 0-based
};

// Reading of the cells. Quantities and prices follow the regional rules (decimal
// comma, thousands point); discounts and rates are read as plain numbers with a
// decimal point, up to the first other character ("12,5" counts as 12, "abc" as 0).
Decimal readLeadingNumber(const QString &text);
int readRate(const QString &text);

// The quote's customer discount field overrides every line's "Sc%" when it holds a
// number above 0.
bool customerDiscountApplies(const QString &customerDiscount);

// Works out one line in place: its figures and, at one of the four rates, its
// "Imponibile", "Imposta" and "Totale". A line at a rate none of the four keeps its
// cells and counts its stored taxable amount (or, with none, quantity by discounted
// price) towards the document total only. Quotes: the customer discount first
// replaces "Sc%".
void computeLine(DocumentKind kind, DocumentLine &line, const RateSlots &rateSlots,
                 const QString &customerDiscount = {});

// The totals built one line at a time, in grid order: a screen appending the stored
// lines of a document and showing the totals after each does constant work per line.
class TotalsBuilder
{
public:
    TotalsBuilder(DocumentKind kind, const RateSlots &rateSlots,
                  const QString &customerDiscount = {});
    // Computes the line (its cells rewritten, see computeLine) and counts it.
    void append(DocumentLine &line);
    // Counts a line already computed.
    void add(const LineFigures &figures);
    // The rate rows and totals of the lines counted so far.
    DocumentTotals totals() const;

private:
    static void flag(DocumentTotals &totals, int row);

    DocumentKind m_kind;
    RateSlots m_rateSlots;
    QString m_customerDiscount;
    DocumentTotals m_sums; // taxable sums per rate, range flags
    Decimal m_otherLines;  // lines at a rate none of the four
    int m_rows = 0;
};

// The whole document: every line in order, then the rate rows and totals. Transport
// documents have no figures (the totals stay empty). Linear in the number of lines.
DocumentTotals computeDocument(DocumentKind kind, QList<DocumentLine> &lines,
                               const RateSlots &rateSlots, const QString &customerDiscount = {});
// The same figures for a stored document, leaving its lines as they are (a print or an
// e-invoice recomputes the totals from the stored rows).
DocumentTotals computeTotals(DocumentKind kind, const QList<DocumentLine> &lines,
                             const RateSlots &rateSlots, const QString &customerDiscount = {});

// With 7 or more lines the grid makes the last line current and scrolls so that its
// first visible line (1-based) is n - 6; fewer lines leave the grid as it is.
std::optional<int> firstVisibleLine(int lineCount);

} // namespace corvane::core::documents
