#pragma once

#include "core/decimal.h"
#include "core/prices.h"
#include "discounts.h"
#include "metel.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

// A wholesaler's Metel price list brought into the item catalogue: every item priced as
// the items screen prices it, written with its history row, all in one transaction.
namespace corvane::data::metelimport {

// The longest item code: a three-letter brand and a product code of up to 16.
inline constexpr int kItemCodeLength = 19;

// How the five price levels of an imported item are set.
enum class LevelMode {
    Markup,      // every level by its markup and discount on the net cost
    PublicPrice, // L1 = the list's public price as the VAT-inclusive rounded price
};

struct PriceRule
{
    LevelMode mode = LevelMode::Markup;
    int vatRate = 22;
    std::array<int, core::PriceLevelCount> markups{};   // percent, per level
    std::array<int, core::PriceLevelCount> discounts{}; // percent, per level
};

// The item code a list item takes: its brand followed by its product code.
QString itemCode(const metel::Item &item);
// Why a code cannot be an item code (too long, a character Metel codes never use), or
// nothing.
std::optional<QString> codeProblem(const QString &code);

// The price part of an item of `cost`, as the items screen fills it when the cost is
// typed, then each level's markup and discount (or the public price as L1's rounded
// price), then saved.
core::PriceSheet priceSheet(core::Decimal cost, core::Decimal publicUnitPrice,
                            const PriceRule &rule);

// One item as it would be imported, for the preview.
struct PreviewRow
{
    int line = 0;
    QString code;
    QString description;
    QString unit;
    core::Decimal cost; // net unit cost, as stored
    core::PriceSheet sheet;
};

struct Preview
{
    bool isPriceList = false;
    metel::Header header;
    QList<PreviewRow> rows;
    QList<metel::LineProblem> refused; // among the lines read for the preview
};
// The first `count` items of a list, priced; nothing is written.
Preview preview(const QByteArray &bytes, const discounts::DiscountLookup &discounts,
                const PriceRule &rule, int count = 50);

struct Settings
{
    QString supplier; // CODICE of FORNITORI
    PriceRule rule;
    QDate today;
};

struct Summary
{
    bool isPriceList = false;
    int read = 0; // items taken from the file
    int added = 0;
    int updated = 0;
    int unchanged = 0;
    QList<metel::LineProblem> refused; // with line number and reason
    QList<metel::LineProblem> remarks; // taken with a remark (wrong EAN check digit)
    QStringList cancelled;             // codes of the items the list marks cancelled
    QStringList missing;               // items of the list's brands it no longer has
    bool stopped = false;              // "Annulla": nothing was written
    QString error;                     // a write refused by the database: nothing written

    bool written() const { return isPriceList && !stopped && error.isEmpty(); }
};

// Called after each item: items done, bytes read and in all. False stops the import,
// which then writes nothing.
using Progress = std::function<bool(int items, qint64 position, qint64 size)>;

// Reads the list and brings it into ARTICOLI_EURO in one transaction: new items added,
// items already held (same code) updated in description, barcode, supplier, cost, VAT
// and levels with their history row, the unit into their stock record; stock
// quantities are never touched and nothing is deleted. Any failure or a stop leaves
// every table as it was.
Summary importList(QSqlDatabase db, const QByteArray &bytes,
                   const discounts::DiscountLookup &discounts, const Settings &settings,
                   const Progress &progress = {});

// The summary as the screen shows it, in Italian.
QString summaryText(const Summary &summary);

// A list or families file read whole; false with the reason when it cannot be read.
bool readFile(const QString &path, QByteArray *bytes, QString *error);

} // namespace corvane::data::metelimport
