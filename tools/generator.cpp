/*
 * Fills a data folder with plausible records by running the same core rules the screens use: price
 * sheets for items, stock movement figures for the history, document lines and totals, payment
 * terms and tax codes. generate opens the main database, starts one transaction and writes
 * customers, suppliers, items, the stock history and records, then sales documents, planning rows
 * and drawings, and commits only if every step succeeded. generateDemo runs generate with small
 * sizes, then adds settings, and in a second transaction the demo's customers, operations,
 * documents, jobs and drawings. Each part draws from its own fixed-seed random generator, so the
 * order of the draws is part of the result.
 */
#include "generator.h"
#include "drawinggen.h"

#include "core/codicefiscale.h"
#include "core/decimal.h"
#include "core/documentlines.h"
#include "core/documentoperations.h"
#include "core/formats.h"
#include "core/orderlists.h"
#include "core/payments.h"
#include "core/prices.h"
#include "core/purchases.h"
#include "core/stock.h"
#include "data/database.h"
#include "data/datafolder.h"
#include "data/documents.h"
#include "data/jobs.h"
#include "data/people.h"
#include "data/textkeys.h"
#include "ui/context.h"

#include <QDate>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace corvane::gen {

using core::Decimal;

namespace {

// Name pools for generated customers and technicians. Every pick consumes one draw, so changing a
// pool's size changes the values drawn after it as well.
const char *const kSurnames[] = {"Rossi",   "Bianchi", "Esposito", "Romano", "Colombo",  "Ricci",
                                 "Marino",  "Greco",   "Bruno",    "Gallo",  "Conti",    "De Luca",
                                 "Mancini", "Costa",   "Giordano", "Rizzo",  "Lombardi", "Moretti"};
const char *const kNames[] = {"Marco",  "Giulia", "Luca",  "Francesca", "Andrea", "Sara",
                              "Matteo", "Chiara", "Paolo", "Elena",     "Davide", "Anna"};
// Each town row holds the name, the province and the postcode, read as indexes 0, 1 and 2 where
// customers and technicians are built.
const char *const kTowns[][3] = {{"ROMA", "RM", "00100"},    {"MILANO", "MI", "20100"},
                                 {"TORINO", "TO", "10100"},  {"BOLOGNA", "BO", "40100"},
                                 {"FIRENZE", "FI", "50100"}, {"NAPOLI", "NA", "80100"},
                                 {"VERONA", "VR", "37100"},  {"FORLÌ", "FC", "47100"}};

// What an electrical contractor keeps in stock. The short name leads DESCRIZIONE (with a
// catalogue number, so a prefix search narrows as the user types), the long one leads
// DESCR_ESTESA; costs in cents; metres and kilograms are loaded in fractions.
struct Kind
{
    const char *name;
    const char *longName;
    const char *model; // model prefix
    const char *unit;
    // Both ends of the cost range are included. The drawn cents are later multiplied by ten into
    // thousandths, so fractional items can add a third decimal.
    int minCents, maxCents;
    int vat; // 22 for nearly everything
};
// Each generated item picks one of these kinds at random. Its vat goes both to ALIQUOTA_IVA and
// into the price sheet as the rate.
const Kind kKinds[] = {
    {"Interruttore magnetotermico", "Magnetotermico 1P+N 4,5kA", "MT", "pz", 650, 2800, 22},
    {"Presa schuko", "Presa schuko 10/16A bianca", "PS", "pz", 180, 650, 22},
    {"Cavo FG16OR16 3x2,5", "Cavo FG16OR16 3G2,5 mm2 600/1000V", "FG", "m", 95, 240, 22},
    {"Cavo N07V-K 1x1,5", "Cordina N07V-K 1x1,5 mm2 blu", "NV", "m", 12, 45, 22},
    {"Scatola di derivazione", "Scatola derivazione IP55 100x100x50", "SD", "pz", 120, 900, 22},
    {"Plafoniera LED", "Plafoniera LED stagna 36W 4000K", "PL", "pz", 1400, 6500, 22},
    {"Differenziale 30mA", "Interruttore differenziale puro 2P 40A", "ID", "pz", 2400, 9800, 22},
    {"Tubo corrugato 25", "Tubo corrugato pesante D.25 grigio", "TC", "m", 18, 60, 22},
    {"Placca 3 moduli", "Placca tecnopolimero 3 moduli", "PC", "pz", 90, 1200, 22},
    {"Relè passo-passo", "Relè passo-passo 1NA 230V modulare", "RP", "pz", 900, 2600, 22},
    {"Quadro 12 moduli", "Centralino da parete 12 moduli IP40", "QD", "pz", 1100, 4200, 22},
    {"Faretto incasso", "Faretto incasso orientabile GU10", "FI", "pz", 250, 1900, 22},
    {"Morsetto a leva", "Morsetto a leva 3 poli 0,2-4 mm2", "ML", "conf.", 600, 1800, 22},
    {"Canalina 40x20", "Canalina PVC bianca 40x20 con coperchio", "CN", "m", 70, 260, 22},
    {"Lampada LED E27", "Lampada LED E27 10W luce calda", "LE", "pz", 150, 700, 10},
    {"Contattore modulare", "Contattore modulare 4NA 25A 230V", "CT", "pz", 2200, 7200, 22},
    {"Filo rame nudo", "Corda rame nudo 35 mm2 per terra", "CR", "kg", 900, 1600, 22},
    {"Sensore di movimento", "Rilevatore di presenza IR a soffitto", "SM", "pz", 1800, 5600, 4},
};

// Wholesalers the items come from. One name carries an apostrophe, as real ones do.
struct Supplier
{
    // Codes, surnames, names, postcodes and provinces are read as Latin-1, while company, address
    // and town are read as UTF-8.
    const char *code, *surname, *name, *company, *address, *postcode, *town, *province;
};
// Suppliers are used from the front of this list. generate writes the first fornitori of them (at
// least one, at most all eight), and items draw their supplier among those same first entries.
const Supplier kSuppliers[] = {
    {"F001", "D'ANGELO", "GIUSEPPE", "D'ANGELO MATERIALE ELETTRICO SRL", "Via dell'Industria 12",
     "40138", "BOLOGNA", "BO"},
    {"F002", "FERRARI", "ROBERTO", "ELETTROFORNITURE FERRARI SPA", "Via Emilia Est 210", "41122",
     "MODENA", "MO"},
    {"F003", "BARBIERI", "LUCIA", "BARBIERI INGROSSO ELETTRICO", "Viale Lenin 8", "40138",
     "BOLOGNA", "BO"},
    {"F004", "GATTI", "MAURO", "GATTI CAVI E CONDUTTORI SRL", "Via del Lavoro 45", "20090",
     "SEGRATE", "MI"},
    {"F005", "PELLEGRINI", "ANNA", "LUCE & CASA PELLEGRINI SNC", "Corso Italia 77", "37121",
     "VERONA", "VR"},
    {"F006", "VITALE", "SERGIO", "VITALE AUTOMAZIONI SRL", "Via Nazionale 3", "50123", "FIRENZE",
     "FI"},
    {"F007", "SANTORO", "PIETRO", "SANTORO FORNITURE SUD SRL", "Via Marina 150", "80133", "NAPOLI",
     "NA"},
    {"F008", "FONTANA", "GIORGIO", "FONTANA ILLUMINAZIONE SPA", "Strada Statale 11 km 4", "10156",
     "TORINO", "TO"},
};

// Reason of the first movement of every simulated history. In the list of later loads that
// follows, repeated entries weight the draw, so a purchase-order load comes three times in five.
const char *const kItemReason = "Carico per acquisto";
// Later movements, as the movements screen names them.
const char *const kLoads[] = {"Carico per acquisto (ordine)", "Carico per acquisto (ordine)",
                              "Carico per acquisto (ordine)", "Carico manuale in Magazzino",
                              "Carico per reso da Cliente"};
const char *const kUnloads[] = {"Scarico manuale in Magazzino", "Scarico per reso a Fornitore"};

// Returns a reference to a random element of a built-in array, its size taken from the array type.
// Each call consumes exactly one draw of r.
template <typename T, size_t N> const T &pick(QRandomGenerator &r, const T (&a)[N])
{
    return a[r.bounded(int(N))];
}

// The thirteenth digit of an EAN-13: the first twelve weigh 1 and 3 in turn.
QString withEanCheck(const QString &twelve)
{
    // Expects at least twelve decimal digits. Example: 800000000001 weighs 8×1 plus 1×3, a sum of
    // 11, so the check digit is (10 − 1) mod 10 = 9 and the code becomes 8000000000019. A sum
    // ending in 0 gives 0 through the outer modulo.
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (twelve[i].unicode() - '0') * (i % 2 ? 3 : 1);
    return twelve + QChar(u'0' + (10 - sum % 10) % 10);
}

// Amounts and quantities as the program stores them.
QVariant stored(Decimal money)
{
    return money.toStored();
}
// amount reads back a figure formatted as the price sheet shows it and stores it as an integer
// Decimal. qty keeps quantities as floating-point numbers instead.
QVariant amount(const QString &shownText)
{
    return core::readRegional(shownText).toStored();
}
QVariant qty(Decimal quantity)
{
    return quantity.toDouble();
}

// One prepared INSERT of some columns of a table, inside the caller's transaction.
// Every column with a key column gets its key too, as the program's own writes do.
class RowWriter
{
public:
    // Builds the statement once. It lists the requested columns in order, then, for each requested
    // column that keyColumnsOf maps to a key column, that key column. Names are matched
    // upper-cased. Example: columns CODICE and NOME with only CODICE keyed give INSERT INTO t
    // (CODICE, NOME, key of CODICE) VALUES (?, ?, ?).
    RowWriter(QSqlDatabase &db, const QString &table, const QStringList &columns)
        : m_table(table), m_query(db)
    {
        const QHash<QString, QString> keys = data::keyColumnsOf(db, table);
        QStringList names, marks;
        for (int i = 0; i < columns.size(); ++i) {
            names << data::dialect::quoteName(columns[i]);
            if (keys.contains(columns[i].toUpper()))
                m_keyed << i;
        }
        for (int i : m_keyed)
            names << data::dialect::quoteName(keys.value(columns[i].toUpper()));
        for (int i = 0; i < names.size(); ++i)
            marks << QStringLiteral("?");
        const QString sql = QStringLiteral("INSERT INTO ") + data::dialect::quoteName(table) +
                            QStringLiteral(" (") + names.join(QStringLiteral(", ")) +
                            QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) +
                            QLatin1Char(')');
        // A failed prepare is not reported here. It surfaces as an error from the first add.
        m_prepared = m_query.prepare(sql);
    }
    // Appends one row (values in the order of the columns); false with the reason.
    bool add(const QVariantList &values, QString *error)
    {
        // Values bind by position, so the list must follow the constructor's columns. Each keyed
        // column's value is then bound once more through data::keyValue. A statement that never
        // prepared, or an exec that fails, returns false with the table name in front of the
        // database's error text.
        if (m_prepared) {
            for (int c = 0; c < values.size(); ++c)
                m_query.bindValue(c, values[c]);
            int at = int(values.size());
            for (int k : m_keyed)
                m_query.bindValue(at++, data::keyValue(values.value(k)));
            if (m_query.exec())
                return true;
        }
        *error = m_table + QStringLiteral(": ") + data::errorText(m_query.lastError());
        return false;
    }

private:
    QString m_table;
    // Prepared once and reused for every row of the table, with new values bound each time.
    QSqlQuery m_query;
    QList<int> m_keyed; // positions of the columns that have a key
    bool m_prepared = false;
};

// Appends `count` rows to a table, the given columns from `row`, through one prepared
// statement, inside the caller's transaction.
bool insertMany(QSqlDatabase &db, const QString &table, const QStringList &columns, int count,
                const std::function<QVariantList(int)> &row, QString *error)
{
    // A count of zero or less prepares nothing and never calls row, so the lambda draws nothing
    // from any generator it uses.
    if (count <= 0)
        return true;
    RowWriter writer(db, table, columns);
    // row is called for 0 up to count − 1 in that order, and the first failing row stops the loop
    // with error set. Rows already added stay in the caller's transaction for it to roll back.
    for (int i = 0; i < count; ++i)
        if (!writer.add(row(i), error))
            return false;
    return true;
}

// Row count of a table. It is the starting point for new codes and the test for an empty table.
int existing(QSqlDatabase &db, const char *table)
{
    return data::scalar(db, QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)).toInt();
}

// Level 0 uses the bare name and later levels append their number: RICARICO, RICARICO1, RICARICO2
// and so on.
QString levelColumn(const char *base, int level)
{
    return QLatin1String(base) + (level ? QString::number(level) : QString());
}

// The five price levels exactly as the items screen computes them: the cost typed,
// then each level's markup and discount, and for some items a rounded price typed.
core::PriceSheet priceLevels(const QString &costText, int rate, QRandomGenerator &r)
{
    // Each field is set and then its Typed handler is called, so the sheet recomputes dependent
    // figures step by step in the order of the edits being reproduced: cost and rate, then each
    // level's markup and discount, then any rounded prices.
    core::PriceSheet s;
    s.mode = core::ItemMode::Editing;
    s.cost = costText;
    s.rate = QString::number(rate);
    s.costTyped();
    // One of four markup ladders, highest on level 0 and falling level by level. About one sheet
    // in three also gets a discount of 5 × the level number on every level after the first, and
    // one in five gets rounded prices.
    static const int markups[][5] = {
        {40, 35, 30, 25, 20}, {50, 40, 35, 30, 25}, {35, 30, 25, 20, 15}, {60, 50, 40, 35, 30}};
    const int *m = markups[r.bounded(4)];
    const bool withDiscounts = r.bounded(3) == 0;
    const bool rounded = r.bounded(5) == 0;
    for (int n = 0; n < core::PriceLevelCount; ++n) {
        s.levels[size_t(n)].markup = QString::number(m[n]);
        s.markupTyped(n);
        if (withDiscounts && n > 0) {
            s.levels[size_t(n)].discount = QString::number(5 * n);
            s.discountTyped(n);
        }
    }
    // Called after every markup and discount has been typed and before any rounded price.
    s.fillEmptyPercentages();
    if (rounded) {
        // The next half euro above the total, typed as the price to ask.
        for (int n = 0; n < core::PriceLevelCount; ++n) {
            // The stored total divided by 100 is taken as cents and raised to the next multiple of
            // 50 strictly above it. Example: 1234 gives (24 + 1) × 50 = 1250, that is 12,50. A
            // total already at 1250 goes up to 1300.
            const qint64 cents = core::readRegional(s.levels[size_t(n)].total).toStored() / 100;
            const qint64 up = (cents / 50 + 1) * 50;
            s.levels[size_t(n)].rounded =
                core::formatRegional(Decimal::fromInt(up) / Decimal::fromInt(100));
            s.roundedTyped(n);
        }
    }
    return s;
}

// An item as generated, with what its stock record and history need.
struct GenItem
{
    // location stays empty for items generated without one, and the history then writes a single
    // space in its place.
    QString code, description, longDescription, supplier, unit, location;
    // cost is the present purchase cost, the one the last planned load brings. salePrice is level
    // 0's sale price, copied onto every history row.
    Decimal cost, salePrice;
    // Set for metre and kilogram items: their quantities move in halves and their cost may carry a
    // third decimal.
    bool fractional = false;
    bool stocked = false;
    bool low = false; // ends under its minimum
    // Zero means no minimum. Unloads then have no floor above zero, and the stock record gets no
    // maximum, no reorder level and no alerts.
    int minimum = 0;
};

// The stock record after the last movement of the history.
struct GenStock
{
    QString reason;
    QDate date;
    // previousCost is the cost that the latest cost change replaced. lastLoad and lastUnload are
    // the quantities of the latest movement in each direction.
    Decimal cost, previousCost, present, lastLoad, lastUnload;
    // Values as the movement rules return them. loadedValue and unloadedValue keep the figure from
    // the latest movement of their own direction.
    Decimal presentValue, loadedValue, unloadedValue;
};

// The argument is in thousandths: generate passes the drawn cents times ten, plus 1 to 9 for a
// third of fractional items. Example: 3850 gives 3.85 and 3855 gives 3.855, both formatted the
// regional way the screens read back.
QString costText(qint64 milliCents)
{
    // Most costs are to the cent; cable by the metre sometimes has a third decimal.
    const Decimal c = Decimal::fromInt(milliCents) / Decimal::fromInt(1000);
    return core::formatRegional(c);
}

// The columns of a history row, as the stock operations write them.
const QStringList &historyColumns()
{
    // Nineteen columns, built once, in exactly the order of the value lists simulate appends. A
    // column added here needs its value at the same place there.
    static const QStringList columns = {
        QStringLiteral("CODICE"),           QStringLiteral("CODICE_FORNITORE"),
        QStringLiteral("DESCRIZIONE"),      QStringLiteral("DESCR_ESTESA"),
        QStringLiteral("CAUSALE_MOV"),      QStringLiteral("UBICAZIONE"),
        QStringLiteral("DATA_ULTIMO_MOV"),  QStringLiteral("TOTALE_IVATO"),
        QStringLiteral("PREZZO_VENDITA"),   QStringLiteral("COSTO_PRECEDENTE"),
        QStringLiteral("QT_PRESENTE"),      QStringLiteral("TOT_QT_CARICATA"),
        QStringLiteral("TOT_QT_SCARICATA"), QStringLiteral("MOLTIPLICO"),
        QStringLiteral("QT_INIZIALE"),      QStringLiteral("VAL_QT_INIZIALE"),
        QStringLiteral("VAL_QT_CARICATO"),  QStringLiteral("VAL_QT_SCARICATO"),
        QStringLiteral("QT_MINIMA")};
    return columns;
}

// The history of one stocked item: `rows` movements (at least one is simulated, so an
// item with no history rows still gets a plausible record), dated in order between
// `from` and `to`. The first is the load the item was created with; later loads bring
// the cost step by step to the item's present cost; unloads never take the stock below
// the minimum, except on items meant to end under it. Returns the record's last state.
GenStock simulate(const GenItem &it, int rows, const QDate &from, const QDate &to, int *invoice,
                  QRandomGenerator &r, QList<QVariantList> *out)
{
    namespace rules = core::stock;
    // At least one movement is always simulated. With rows 0 the loop still runs once to set the
    // record's state, but it appends nothing.
    const int n = std::max(rows, 1);
    // Directions first, so the last load is known: it brings the present cost.
    std::vector<bool> load(size_t(n), false);
    load[0] = true;
    for (int j = 1; j < n; ++j)
        load[size_t(j)] = r.bounded(100) < 45;
    if (it.low && n > 1)
        load[size_t(n - 1)] = false; // the unload that takes it under the minimum
    int lastLoad = 0;
    for (int j = 0; j < n; ++j)
        if (load[size_t(j)])
            lastLoad = j;
    // Quantities move in steps of half a unit for metres and kilograms and of whole units
    // otherwise. Unloads are counted in these steps.
    const Decimal step =
        it.fractional ? Decimal::fromInt(1) / Decimal::fromInt(2) : Decimal::fromInt(1);
    const Decimal hundred = Decimal::fromInt(100);
    // Loads for the other units: kilograms 4 to 59 halves (2 to 29.5), packs 1 to 10, pieces 5 to
    // 60.
    const auto loadQuantity = [&] {
        if (it.unit == QLatin1String("m"))
            return Decimal::fromInt(r.bounded(20, 400)) * step; // 10 to 200 m by halves
        if (it.unit == QLatin1String("kg"))
            return Decimal::fromInt(r.bounded(4, 60)) * step;
        if (it.unit == QLatin1String("conf."))
            return Decimal::fromInt(r.bounded(1, 11));
        return Decimal::fromInt(r.bounded(5, 61));
    };
    GenStock s;
    // The first date lies within the first twenty days (fewer on a shorter span). Each later one
    // comes 0 to 2·days/n − 1 days after the previous one, about days/n on average, and any date
    // past to is clamped to it. Example: 100 days and 10 movements give steps of 0 to 19 days.
    const qint64 days = std::max<qint64>(1, from.daysTo(to));
    QDate date = from.addDays(r.bounded(int(std::min<qint64>(days, 20))));
    for (int j = 0; j < n; ++j) {
        if (j > 0) {
            date = date.addDays(r.bounded(int(std::max<qint64>(1, 2 * days / n))));
            if (date > to)
                date = to;
        }
        // Unloads stop at the minimum, except on low items, whose floor is zero.
        const Decimal floor = it.low ? Decimal() : Decimal::fromInt(it.minimum);
        bool isLoad = load[size_t(j)];
        Decimal unload;
        // A low item's last movement aims at a level from 0 to minimum − 1 (0 with no minimum). It
        // unloads down to that level, or empties the stock when it is already at or below the
        // target. With nothing in stock the unload is zero and the movement becomes a load of one
        // unit.
        if (it.low && j == n - 1 && n > 1) {
            // Ends under its minimum: down to somewhere below it.
            const Decimal target = Decimal::fromInt(r.bounded(std::max(1, it.minimum)));
            unload = s.present > target ? s.present - target : s.present;
            isLoad = unload.isZero();
        } else if (!isLoad) {
            // With less than one step of room above the floor, a planned unload becomes a load
            // instead. Otherwise it takes 1 to min(steps, 40) steps. Example: present 12, minimum
            // 5 and step 1 give room 7 and an unload of 1 to 7.
            const Decimal room = s.present - floor;
            if (room < step) {
                isLoad = true; // nothing to take: a load instead
            } else {
                // Whole steps in the room: the quotient is truncated to no decimals and converted
                // from the Decimal's units into a plain count.
                const qint64 steps = (room / step).truncated(0).units() / Decimal::One;
                unload =
                    Decimal::fromInt(r.bounded(1, int(std::min<qint64>(steps, 40)) + 1)) * step;
            }
        }
        // A load forced by lack of room draws a normal quantity, while a low item's final load is
        // exactly one unit.
        const Decimal moved =
            isLoad ? (it.low && j == n - 1 ? Decimal::fromInt(1) : loadQuantity()) : unload;
        // Only planned loads touch the cost; forced ones keep the current cost. The last planned
        // load sets the item's cost exactly, and earlier ones set 88 to 100 per cent of it,
        // rounded to two decimals. previousCost records the replaced cost, but never on the first
        // movement.
        if (isLoad && load[size_t(j)]) {
            // A planned load: the cost moves towards the present one.
            const Decimal cost =
                j == lastLoad
                    ? it.cost
                    : (it.cost * Decimal::fromInt(r.bounded(88, 101)) / hundred).roundedHalfAway(2);
            if (cost != s.cost && j > 0)
                s.previousCost = s.cost;
            s.cost = cost;
        }
        const rules::Direction dir = isLoad ? rules::Direction::Load : rules::Direction::Unload;
        // The movement rules work from the present quantity, the direction, the loaded or the
        // unloaded amount (the other one zero) and the current cost.
        const auto f = rules::movementFigures(s.present, dir, isLoad ? moved : Decimal(),
                                              isLoad ? Decimal() : moved, s.cost);
        // Drawn only for unloads: seven in ten are sales. Their reason carries an invoice number
        // from a counter shared across all items, which rises by one per sale.
        const bool sale = !isLoad && r.bounded(10) < 7;
        QString reason;
        // The first movement is always a planned load, so it always carries the creation reason.
        if (j == 0)
            reason = QLatin1String(kItemReason);
        else if (isLoad)
            reason = QString::fromLatin1(pick(r, kLoads));
        else if (sale)
            reason = rules::saleReason(QStringLiteral("F"), QString::number((*invoice)++));
        else
            reason = QString::fromLatin1(pick(r, kUnloads));
        // The record follows every simulated movement, including the single one simulated when no
        // row is asked, so the stock record matches the last state.
        s.present = f.present;
        s.presentValue = f.presentValue;
        s.reason = reason;
        s.date = date;
        // What the row carries of the record's values differs a little between the
        // movement save and the sale unload, as the program writes them.
        Decimal loadedValue;
        if (isLoad) {
            s.lastLoad = moved;
            s.loadedValue = f.loadedValue;
            loadedValue = f.loadedValue;
        } else {
            s.lastUnload = moved;
            s.unloadedValue = f.unloadedValue;
            // A sale row repeats the record's loaded value, while a manual unload's row carries
            // zero there.
            if (sale)
                loadedValue = s.loadedValue;
        }
        // rows is either 0 or n here, so this skips only the one movement simulated for an item
        // with no rows.
        if (j >= rows)
            continue;
        *out << QVariantList{it.code,
                             it.supplier,
                             it.description,
                             it.longDescription,
                             reason,
                             it.location.isEmpty() ? QStringLiteral(" ") : it.location,
                             core::dateToStorage(date),
                             stored(s.cost),
                             stored(it.salePrice),
                             stored(s.previousCost),
                             qty(f.present),
                             qty(isLoad ? moved : Decimal()),
                             qty(isLoad ? Decimal() : moved),
                             qty(isLoad ? moved : Decimal()),
                             qty(Decimal()),
                             stored(f.presentValue),
                             stored(loadedValue),
                             stored(isLoad ? Decimal() : f.unloadedValue),
                             it.minimum};
    }
    // The stock record of the item is written from this final state.
    return s;
}

// ---- Sales documents -------------------------------------------------------------

namespace docs = core::documents;
namespace store = data::documents;

// A customer as the documents take it.
struct DocCustomer
{
    QString code, surname, name, company, address, town, cf, piva;
    std::array<bool, 3> sc{}; // the quote discount classes sc1..sc3
};

// What the documents are made of: the parameters, a sample of the items spread over
// the catalogue, the labour operations and a sample of the customers.
struct DocSources
{
    docs::RateSlots rates;
    // Hourly tariff as the screens show it, such as 35,00. Labour lines use it, and it goes into
    // invoice and quote headers.
    QString tariff;
    QString labourCode;
    // SCONTO1 to SCONTO3 of the parameters, the discounts that a customer's classes sc1 to sc3
    // select on quotes.
    std::array<int, 3> discounts{};
    // Sampled items with their level prices and rate: the pool that makeLine picks item lines
    // from.
    std::vector<docs::ItemChoice> items;
    std::vector<docs::WorkOperation> operations;
    std::vector<DocCustomer> customers;
};

// Upper bound on the items and customers read for documents, however large their tables are.
const int kSampled = 2000;

// A NULL amount stays absent rather than zero, so an unset price level is told apart from a zero
// one.
std::optional<Decimal> storedAmount(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    return Decimal::fromStored(v.toLongLong());
}

// At most kSampled rows of a table, spread over it, in table order.
QSqlQuery sampleOf(QSqlDatabase &db, const char *columns, const char *table)
{
    // Takes every step-th rowid, with step = rows / kSampled but at least 1, and caps the result
    // at kSampled rows. Example: 10000 rows give rowids 5, 10, 15 and so on, up to 2000 rows,
    // while 500 rows give every row. Gaps in rowid can make the sample smaller.
    const int rows = existing(db, table);
    return data::select(db,
                        QStringLiteral("SELECT ") + QLatin1String(columns) +
                            QStringLiteral(" FROM ") + QLatin1String(table) +
                            QStringLiteral(" WHERE rowid % ? = 0 ORDER BY rowid LIMIT ?"),
                        {std::max(1, rows / kSampled), kSampled});
}

DocSources readSources(QSqlDatabase &db)
{
    // Defaults for a folder whose PREFERENZE_EURO has no row. A row, if present, replaces every
    // one of them except a NULL tariff, which keeps 35,00. A NULL discount reads as 0, and the
    // labour code is taken trimmed as stored.
    DocSources s;
    // Without parameters, what a newly set up office types.
    s.rates.labels = {QStringLiteral("22"), QStringLiteral("10"), QStringLiteral("4"),
                      QStringLiteral("0")};
    s.tariff = QStringLiteral("35,00");
    s.labourCode = QStringLiteral("MAN");
    s.discounts = {5, 10, 15};
    QSqlQuery p = data::select(
        db, QStringLiteral("SELECT ALIQUOTA_IVA, IVA2, IVA3, IVA4, TARIFFA_ORARIA, "
                           "CODICE_MANODOPERA, SCONTO1, SCONTO2, SCONTO3 FROM PREFERENZE_EURO"));
    if (p.next()) {
        // Rate columns fill the slots in order, and a NULL leaves its slot label empty.
        for (int i = 0; i < docs::RateSlots::Count; ++i)
            s.rates.labels[size_t(i)] =
                p.value(i).isNull() ? QString() : QString::number(p.value(i).toInt());
        if (!p.value(4).isNull())
            s.tariff = core::formatMoney(Decimal::fromStored(p.value(4).toLongLong()));
        s.labourCode = p.value(5).toString().trimmed();
        for (int i = 0; i < 3; ++i)
            s.discounts[size_t(i)] = p.value(6 + i).toInt();
    }
    // Level prices come from the five IMPONIBILE columns, at positions 2 to 6 of the query. A NULL
    // rate leaves the choice's rate unset.
    QSqlQuery items = sampleOf(db,
                               "CODICE, DESCR_ESTESA, IMPONIBILE, IMPONIBILE1, IMPONIBILE2, "
                               "IMPONIBILE3, IMPONIBILE4, ALIQUOTA_IVA",
                               "ARTICOLI_EURO");
    while (items.next()) {
        docs::ItemChoice c;
        c.code = items.value(0).toString().trimmed();
        c.description = items.value(1).toString();
        for (int n = 0; n < docs::PriceLevels; ++n)
            c.levels[size_t(n)] = storedAmount(items.value(2 + n));
        if (!items.value(7).isNull())
            c.rate = items.value(7).toInt();
        s.items.push_back(c);
    }
    // Every labour operation is read in table order, each with its stored cost or none.
    QSqlQuery ops = data::select(
        db,
        QStringLiteral("SELECT CODICE, OPERAZIONE, COSTO FROM LAVORAZIONI_EURO ORDER BY rowid"));
    while (ops.next())
        s.operations.push_back({ops.value(0).toString().trimmed(), ops.value(1).toString(),
                                storedAmount(ops.value(2))});
    // Up to kSampled customers spread over the table. SC1 to SC3 become the discount-class flags.
    QSqlQuery c = sampleOf(db,
                           "CODICE, COGNOME, NOME, RAG_SOC, INDIRIZZO, CITTA, C_FISCALE, P_IVA, "
                           "SC1, SC2, SC3",
                           "CLIENTI");
    while (c.next()) {
        DocCustomer d;
        d.code = c.value(0).toString().trimmed();
        d.surname = c.value(1).toString().trimmed();
        d.name = c.value(2).toString().trimmed();
        d.company = c.value(3).toString().trimmed();
        d.address = c.value(4).toString().trimmed();
        d.town = c.value(5).toString().trimmed();
        d.cf = c.value(6).toString().trimmed();
        d.piva = c.value(7).toString().trimmed();
        for (int i = 0; i < 3; ++i)
            d.sc[size_t(i)] = c.value(8 + i).toBool();
        s.customers.push_back(d);
    }
    return s;
}

const char *const kFreeTexts[] = {
    "Sopralluogo e verifica impianto",      "Materiale di consumo vario",
    "Smontaggio vecchio quadro elettrico",  "Trasporto e smaltimento materiale di risulta",
    "Dichiarazione di conformità impianto", "Ricerca guasto su linea prese"};
// Hours as typed, with a decimal comma; applyLabourHours combines them with the tariff.
const char *const kHours[] = {"1", "2", "1,5", "3", "4", "8", "2,5"};
const char *const kNotes[] = {"Lavori eseguiti presso il cantiere del cliente",
                              "Consegna concordata con il capocantiere",
                              "Materiale fornito su richiesta telefonica",
                              "Prezzi validi 30 giorni dalla data del preventivo"};

// What the user types over the "01" a new line starts with, if anything.
QString typedQuantity(QRandomGenerator &r)
{
    // One line in four keeps 01, 67 in 100 get 2 to 10, and the remaining 8 in 100 get 12 to 40.
    const int n = r.bounded(100);
    if (n < 25)
        return QStringLiteral("01");
    if (n < 92)
        return QString::number(r.bounded(2, 11));
    return QString::number(r.bounded(12, 41));
}

// One line as the screens make it: mostly items picked from the list (the item's rate
// chosen first), then operations, labour with its hours typed, and free lines.
docs::DocumentLine makeLine(docs::DocumentKind kind, const DocSources &s, QRandomGenerator &r)
{
    // The line's kind comes from one draw from 0 to 99. Below 80 it is an item, if any were
    // sampled; below 92 an operation; below 96 labour, on priced documents only; otherwise a free
    // line. An empty pool passes the draw to the next kind, so a folder without items gets
    // operations in their place.
    const bool priced = docs::isPriced(kind);
    // A copy, so an item's own rate can be selected for this line without changing the shared
    // sources.
    docs::RateSlots rates = s.rates;
    const int what = r.bounded(100);
    docs::DocumentLine line;
    if (!s.items.empty() && what < 80) {
        const docs::ItemChoice &item = s.items[size_t(r.bounded(int(s.items.size())))];
        // The item's rate is selected only when it matches a slot. Otherwise the line keeps the
        // default selection.
        if (item.rate && rates.slotOf(*item.rate) >= 0)
            rates.selected = rates.slotOf(*item.rate);
        line = docs::itemLine(kind, item, rates);
        line.qt = typedQuantity(r);
    } else if (!s.operations.empty() && what < 92) {
        line = docs::operationLine(kind, s.operations[size_t(r.bounded(int(s.operations.size())))],
                                   rates);
        // Draws 88 to 91 of the operation range get a typed quantity of 2 to 6. The rest keep the
        // quantity the operation line starts with.
        if (what >= 88)
            line.qt = QString::number(r.bounded(2, 7));
    } else if (priced && what < 96) {
        line = docs::labourLine(s.labourCode, rates);
        docs::applyLabourHours(line, QString::fromLatin1(pick(r, kHours)), s.tariff);
    } else {
        line = docs::freeLine(kind, rates);
        line.articolo = QString::fromUtf8(pick(r, kFreeTexts));
        if (priced) {
            // A free line on a priced document gets a whole price from 20 to 399.
            line.unitario = docs::priceText(Decimal::fromInt(r.bounded(20, 400)));
            // Committing the typed price writes the selected rate into an invoice row.
            if (kind != docs::DocumentKind::Quote)
                line.percentIva = rates.selectedRate();
        }
    }
    // One priced line in ten that has a code other than labour gets a line discount of 5, 10, 15
    // or 20. The transport padding below compares strings: a single character below "9", such as
    // "3", becomes "03", while "9" stays as it is.
    if (priced && !line.codArt.isEmpty() && line.codArt != s.labourCode && r.bounded(10) == 0)
        line.scontoRiga = QString::number(5 * r.bounded(1, 5));
    // Transport documents write a quantity below 9 with a leading "0".
    if (kind == docs::DocumentKind::Transport && line.qt.size() == 1 &&
        line.qt < QStringLiteral("9"))
        line.qt.prepend(QLatin1Char('0'));
    return line;
}

// A document as composed on its screen, and what its print would write.
struct GenDocument
{
    store::Kind kind = store::Kind::Invoice;
    store::DocumentHeader header;
    QList<docs::DocumentLine> lines;
    // Set only by issue. It decides the state written and whether payment and instalment are
    // stored.
    bool issued = false;
    int number = 0;           // num_fat / num_rf of an issued invoice or receipt
    QString payment;          // PAGAMENTO
    QString instalment;       // RATA
    std::array<QDate, 6> due; // SCAD1..SCAD6
};

// The discount a quote for this customer starts with: SCONTO1..3 of each of sc1..sc3
// set, the last one winning; empty when none.
QString quoteDiscountText(const DocSources &s, const DocCustomer &c)
{
    int rate = 0;
    for (int i = 0; i < 3; ++i)
        if (c.sc[size_t(i)])
            rate = s.discounts[size_t(i)];
    return rate > 0 ? QString::number(rate) : QString();
}

GenDocument composeDocument(store::Kind kind, const QString &tipoDoc, const DocSources &s,
                            const DocCustomer *c, const QDate &date, int lineCount,
                            QRandomGenerator &r)
{
    // Copies the customer, if any, into the header, composes the lines first so their draws come
    // before the header's, then fills the fields of the document's kind and the totals from those
    // same lines. tipoDoc is used only for invoices; transport documents get Ddt and quotes get no
    // type.
    GenDocument d;
    d.kind = kind;
    store::DocumentHeader &h = d.header;
    if (c) {
        h.ID_CLIENTE = c->code;
        h.cogn_cli = c->surname;
        h.nome_cli = c->name;
        h.RAG_SOC = c->company;
        h.INDIRIZZO = c->address;
        h.cf = c->cf;
        h.piva = c->piva;
    }
    const docs::DocumentKind lineKind = store::kindInfo(kind).lineKind;
    for (int i = 0; i < lineCount; ++i)
        d.lines << makeLine(lineKind, s, r);
    // One document in six gets a note. This draw comes after all the lines, so the number of lines
    // shifts it.
    if (r.bounded(6) == 0)
        h.note = QString::fromUtf8(pick(r, kNotes));
    switch (kind) {
    case store::Kind::Invoice: {
        h.TIPO_DOC = tipoDoc;
        h.DATA_EMISSIONE = date;
        h.TARIFFA = s.tariff;
        // Invoice totals apply no overall discount. TOTALE_NUMERICO keeps the number that issue
        // later splits into payments.
        const docs::DocumentTotals t = docs::computeDocument(lineKind, d.lines, s.rates);
        h.TOTALE_LIRE = t.totalText;
        h.TOTALE_NUMERICO = t.total;
        break;
    }
    case store::Kind::Quote: {
        // A quote starts from the customer's class discount, which its totals then apply; a quote
        // without a customer has none. The delivery date falls 10 to 45 days after the quote.
        h.SCONTO_TOTALE = c ? quoteDiscountText(s, *c) : QString();
        h.TARIFFA = s.tariff;
        h.data_prev = date;
        h.data_consegna = date.addDays(r.bounded(10, 46));
        const docs::DocumentTotals t =
            docs::computeDocument(lineKind, d.lines, s.rates, h.SCONTO_TOTALE);
        h.TOTALE_LIRE = t.totalText;
        break;
    }
    case store::Kind::Transport: {
        static const char *const means[] = {"Mittente", "Destinatario", "Vettore"};
        static const char *const reasons[] = {"Vendita", "Vendita", "Conto lavorazione",
                                              "Conto visione", "Reso merce"};
        static const char *const terms[] = {"Franco", "Assegnato"};
        static const char *const looks[] = {"Scatole", "Sfuso", "Bancale", "Rotoli", "Pacchi"};
        h.TIPO_DOC = QStringLiteral("Ddt");
        h.TRASPORTO_MEZZO = QString::fromLatin1(pick(r, means));
        h.CAUSALE_TR = QString::fromLatin1(pick(r, reasons));
        h.PORTO = QString::fromLatin1(pick(r, terms));
        h.ASPETTO_BENI = QString::fromLatin1(pick(r, looks));
        // Only a shipment by carrier names the carrier; the other means leave those three fields
        // empty.
        if (h.TRASPORTO_MEZZO == QLatin1String("Vettore")) {
            h.VETTORE = QStringLiteral("TRASPORTI RENO SRL");
            h.INDIR_VETTORE = QStringLiteral("Via dell'Artigianato 7");
            h.CITTA_VETTORE = QStringLiteral("CASTEL MAGGIORE");
        }
        // Destination is built from the customer's address and town, trimmed and cut to 50
        // characters. Without a customer it stays empty.
        if (c)
            h.Luogo = (QStringLiteral("Cantiere ") + c->address + QLatin1Char(' ') + c->town)
                          .trimmed()
                          .left(50);
        h.DATA_INI_TR = date;
        // Start time has an hour from 7 to 17 and minutes 00 or 30 after a comma, e.g. 9,30.
        // Weight is 1 to 59 with one decimal, e.g. 12,7, and parcels are 1 to 6.
        h.ORA_INI_TR = QStringLiteral("%1,%2")
                           .arg(r.bounded(7, 18))
                           .arg(r.bounded(2) ? 30 : 0, 2, 10, QLatin1Char('0'));
        h.COLLI = QString::number(r.bounded(1, 7));
        h.PESO = QStringLiteral("%1,%2").arg(r.bounded(1, 60)).arg(r.bounded(10));
        // Empty until an update or the print.
        if (r.bounded(2))
            h.DATA_EMISSIONE = date;
        break;
    }
    }
    return d;
}

// What printing writes into the header: the number, and for invoices and receipts the
// payment terms with their due dates, worked out by the print screen's own rules: one of
// the six options, or (for some invoices) two to six instalments.
void issue(GenDocument &d, int number, QRandomGenerator &r)
{
    // Must run after composeDocument, since it reads the issue date, the type and the total from
    // the header.
    d.issued = true;
    d.number = number;
    // A transport document's issue date becomes its start of transport, and it gets no payment
    // terms.
    if (d.kind == store::Kind::Transport) {
        d.header.DATA_EMISSIONE = d.header.DATA_INI_TR;
        return;
    }
    namespace pay = core::payments;
    // Receipts draw among the first three options. One invoice in five is split into 2 to
    // kMaximumInstalments instalments, and the others take one of the first six options. All dates
    // start from the issue date.
    const bool receipt = d.header.TIPO_DOC == QLatin1String("RF");
    const QDate day = d.header.DATA_EMISSIONE;
    pay::PaymentChoice c;
    c.issueDate = day;
    c.posDate = day;
    c.cardDate = day;
    c.startDate = day;
    c.total = d.header.TOTALE_NUMERICO;
    if (!receipt && r.bounded(5) == 0)
        c = pay::withCount(c, r.bounded(2, pay::kMaximumInstalments + 1));
    else
        c = pay::withOption(c, pay::kOptions[size_t(r.bounded(receipt ? 3 : 6))]);
    // The stored form supplies the payment text, the instalment text and six due dates, copied
    // unchanged into the document.
    const pay::StoredPayment stored = pay::storedPayment(c);
    d.payment = stored.PAGAMENTO;
    d.instalment = stored.RATA;
    d.due = stored.SCAD;
}

QVariant dateValue(const QDate &d)
{
    // An invalid date, such as an unused due slot or an unset issue date, is written as NULL
    // rather than as text.
    return d.isValid() ? QVariant(core::dateToStorage(d)) : QVariant();
}

// The first number free after `prefix` among the codes of the tables: codes are unique
// over invoices and transport documents together, which share the line table.
int firstFreeNumber(QSqlDatabase &db, const QStringList &tables, const QString &prefix)
{
    // Matching ignores case, and IDs are trimmed before reading. Example: with FT000041 present
    // and prefix FT, the tail 000041 reads 41 and the result is 42. A tail that is not a number,
    // as in FT26-001, is ignored, and no match at all gives 1.
    int highest = 0;
    for (const QString &t : tables) {
        QSqlQuery q = data::select(db,
                                   QStringLiteral("SELECT ID FROM ") + data::dialect::quoteName(t) +
                                       QStringLiteral(" WHERE UPPER(ID) LIKE ?"),
                                   {prefix.toUpper() + QLatin1Char('%')});
        while (q.next()) {
            bool ok = false;
            const int n = q.value(0).toString().trimmed().mid(prefix.size()).toInt(&ok);
            if (ok)
                highest = std::max(highest, n);
        }
    }
    return highest + 1;
}

// The document code first, then the stored cells of a line. writeLines builds every row in exactly
// this order.
const QStringList kDocumentLineColumns = {
    QStringLiteral("ID"),         QStringLiteral("qt"),       QStringLiteral("COD_ART"),
    QStringLiteral("articolo"),   QStringLiteral("unitario"), QStringLiteral("TOT_UNITARIO"),
    QStringLiteral("IMPOSTA"),    QStringLiteral("TOTALE"),   QStringLiteral("PERCENT_IVA"),
    QStringLiteral("SCONTO_RIGA")};

bool writeLines(RowWriter &w, const GenDocument &d, QString *error)
{
    const docs::DocumentKind kind = store::kindInfo(d.kind).lineKind;
    const bool transport = kind == docs::DocumentKind::Transport;
    for (const docs::DocumentLine &line : d.lines) {
        // Each line's stored cells follow the document code, and a missing cell reads as an empty
        // string. On transport lines, every cell from TransportColumnCount onward is written as
        // NULL.
        const QStringList cells = line.storedForm(kind).cells();
        QVariantList row{d.header.ID};
        for (int i = 0; i < docs::ColumnCount; ++i)
            row << (transport && i >= docs::TransportColumnCount ? QVariant()
                                                                 : QVariant(cells.value(i)));
        if (!w.add(row, error))
            return false;
    }
    return true;
}

// The bulk documents of `generate`: invoices and receipts, transport documents and
// quotes, dated in order over the year, so that the numbers of the issued ones rise
// with their dates; older documents mostly issued, the last weeks' mostly not.
bool writeDocuments(QSqlDatabase &db, const GeneratorSizes &sizes, QString *error)
{
    // With no documents asked, neither the sources nor the counters are read.
    if (sizes.fatture <= 0 && sizes.ddt <= 0 && sizes.preventivi <= 0)
        return true;
    const DocSources s = readSources(db);
    // Counters are read once before any write, raised by every document issued, and saved once at
    // the end. A failure of either the read or the write fails the whole step.
    const std::optional<store::Counters> read = store::readCounters(db);
    if (!read) {
        *error = QStringLiteral("NUMERI: ") + data::errorText(db.lastError());
        return false;
    }
    store::Counters counters = *read;
    // Fixed seed of its own, so this sequence does not depend on how many draws the earlier steps
    // made.
    QRandomGenerator r(20261214);
    // Every document gets the same number of lines, sizes.righe, or zero when it is negative.
    const int lineCount = std::max(0, sizes.righe);
    // Ten years of documents, as an office that has used the program that long holds.
    const QDate last(2026, 12, 11), first = last.addYears(-10).addDays(1);
    const qint64 span = first.daysTo(last);
    // Document i of n falls span·i/n days after the first day. Dates therefore rise with i, and
    // numbers given in order rise with the dates.
    const auto dateOf = [&](int i, int n) { return first.addDays(span * i / std::max(1, n)); };
    const auto customer = [&]() -> const DocCustomer * {
        return s.customers.empty() ? nullptr
                                   : &s.customers[size_t(r.bounded(int(s.customers.size())))];
    };
    // Documents more than twenty days before the last day are issued 85 times in 100, later ones
    // 25 times.
    const auto issuedNow = [&](const QDate &date) {
        return r.bounded(100) < (date.daysTo(last) > 20 ? 85 : 25);
    };
    // Invoices and transport documents write their lines into the same FATTURE table, so their
    // codes are checked against both header tables.
    const QStringList shared = {QStringLiteral("ID_FATTURA"), QStringLiteral("ID_DDT")};

    if (sizes.fatture > 0) {
        RowWriter headers(db, QStringLiteral("ID_FATTURA"), {QStringLiteral("ID"),
                                                             QStringLiteral("ID_CLIENTE"),
                                                             QStringLiteral("nome_cli"),
                                                             QStringLiteral("cogn_cli"),
                                                             QStringLiteral("RAG_SOC"),
                                                             QStringLiteral("INDIRIZZO"),
                                                             QStringLiteral("cf"),
                                                             QStringLiteral("piva"),
                                                             QStringLiteral("DATA_EMISSIONE"),
                                                             QStringLiteral("TARIFFA"),
                                                             QStringLiteral("TOTALE_LIRE"),
                                                             QStringLiteral("TOTALE_NUMERICO"),
                                                             QStringLiteral("stato_doc"),
                                                             QStringLiteral("TIPO_DOC"),
                                                             QStringLiteral("num_fat"),
                                                             QStringLiteral("num_rf"),
                                                             QStringLiteral("PAGAMENTO"),
                                                             QStringLiteral("SCAD1"),
                                                             QStringLiteral("SCAD2"),
                                                             QStringLiteral("SCAD3"),
                                                             QStringLiteral("SCAD4"),
                                                             QStringLiteral("SCAD5"),
                                                             QStringLiteral("SCAD6"),
                                                             QStringLiteral("RATA"),
                                                             QStringLiteral("note")});
        RowWriter lines(db, QStringLiteral("FATTURE"), kDocumentLineColumns);
        // New codes are FT plus six digits, continuing after the highest one found: f0 = 42 gives
        // FT000042, FT000043 and so on.
        const int f0 = firstFreeNumber(db, shared, QStringLiteral("FT"));
        for (int i = 0; i < sizes.fatture; ++i) {
            const QDate date = dateOf(i, sizes.fatture);
            // One invoice in twelve is a receipt and one in twelve is deferred. A deferred invoice
            // skips the issue-chance draw through the short-circuit, which shifts every draw after
            // it.
            const int kind = r.bounded(12);
            const bool receipt = kind == 0;
            // A deferred invoice is stored by its print alone: a header, no code, no lines.
            const bool deferred = kind == 1;
            GenDocument d = composeDocument(
                store::Kind::Invoice,
                receipt    ? QStringLiteral("RF")
                : deferred ? QStringLiteral("Fat.Diff.")
                           : QStringLiteral("Fattura"),
                s, customer(), date, lineCount, r);
            d.header.ID =
                deferred ? QString() : QStringLiteral("FT%1").arg(f0 + i, 6, 10, QLatin1Char('0'));
            // Receipts and invoices are numbered separately. A counter already at kCounterMaximum
            // leaves the document unissued.
            int &counter = receipt ? counters.RF : counters.FATT;
            if ((deferred || issuedNow(date)) && counter < store::kCounterMaximum)
                issue(d, ++counter, r);
            const store::DocumentHeader &h = d.header;
            // The header is written first, and lines follow only for documents that have a code.
            // num_fat carries invoice numbers and num_rf receipt numbers, the other one zero.
            // Payment and instalment are NULL on unissued documents.
            if (!headers.add({h.ID,
                              h.ID_CLIENTE,
                              h.nome_cli,
                              h.cogn_cli,
                              h.RAG_SOC,
                              h.INDIRIZZO,
                              h.cf,
                              h.piva,
                              dateValue(h.DATA_EMISSIONE),
                              h.TARIFFA,
                              h.TOTALE_LIRE,
                              h.TOTALE_NUMERICO.toStored(),
                              d.issued ? QStringLiteral("Emesso") : QStringLiteral("Non emesso"),
                              h.TIPO_DOC,
                              receipt ? 0 : d.number,
                              receipt ? d.number : 0,
                              d.issued ? QVariant(d.payment) : QVariant(),
                              dateValue(d.due[0]),
                              dateValue(d.due[1]),
                              dateValue(d.due[2]),
                              dateValue(d.due[3]),
                              dateValue(d.due[4]),
                              dateValue(d.due[5]),
                              d.issued ? QVariant(d.instalment) : QVariant(),
                              h.note},
                             error) ||
                (!deferred && !writeLines(lines, d, error)))
                return false;
        }
    }

    if (sizes.ddt > 0) {
        RowWriter headers(db, QStringLiteral("ID_DDT"),
                          {QStringLiteral("ID"),
                           QStringLiteral("ID_CLIENTE"),
                           QStringLiteral("nome_cli"),
                           QStringLiteral("cogn_cli"),
                           QStringLiteral("RAG_SOC"),
                           QStringLiteral("INDIRIZZO"),
                           QStringLiteral("cf"),
                           QStringLiteral("piva"),
                           QStringLiteral("DATA_EMISSIONE"),
                           QStringLiteral("stato_doc"),
                           QStringLiteral("TIPO_DOC"),
                           QStringLiteral("Luogo"),
                           QStringLiteral("TRASPORTO_MEZZO"),
                           QStringLiteral("CAUSALE_TR"),
                           QStringLiteral("PORTO"),
                           QStringLiteral("ASPETTO_BENI"),
                           QStringLiteral("VETTORE"),
                           QStringLiteral("INDIR_VETTORE"),
                           QStringLiteral("CITTA_VETTORE"),
                           QStringLiteral("DATA_INI_TR"),
                           QStringLiteral("ORA_INI_TR"),
                           QStringLiteral("COLLI"),
                           QStringLiteral("PESO"),
                           QStringLiteral("note")});
        RowWriter lines(db, QStringLiteral("FATTURE"), kDocumentLineColumns);
        // Transport codes are DDT plus six digits, checked against both shared header tables.
        const int d0 = firstFreeNumber(db, shared, QStringLiteral("DDT"));
        for (int i = 0; i < sizes.ddt; ++i) {
            const QDate date = dateOf(i, sizes.ddt);
            GenDocument d =
                composeDocument(store::Kind::Transport, {}, s, customer(), date, lineCount, r);
            d.header.ID = QStringLiteral("DDT%1").arg(d0 + i, 6, 10, QLatin1Char('0'));
            // An issued transport document takes its start date as issue date. The others keep
            // whatever composeDocument left, which is set half the time.
            if (issuedNow(date) && counters.DDT < store::kCounterMaximum)
                issue(d, ++counters.DDT, r);
            const store::DocumentHeader &h = d.header;
            if (!headers.add({h.ID,
                              h.ID_CLIENTE,
                              h.nome_cli,
                              h.cogn_cli,
                              h.RAG_SOC,
                              h.INDIRIZZO,
                              h.cf,
                              h.piva,
                              dateValue(h.DATA_EMISSIONE),
                              d.issued ? QStringLiteral("Emesso") : QStringLiteral("Non emesso"),
                              h.TIPO_DOC,
                              h.Luogo,
                              h.TRASPORTO_MEZZO,
                              h.CAUSALE_TR,
                              h.PORTO,
                              h.ASPETTO_BENI,
                              h.VETTORE,
                              h.INDIR_VETTORE,
                              h.CITTA_VETTORE,
                              dateValue(h.DATA_INI_TR),
                              h.ORA_INI_TR,
                              h.COLLI,
                              h.PESO,
                              h.note},
                             error) ||
                !writeLines(lines, d, error))
                return false;
        }
    }

    if (sizes.preventivi > 0) {
        RowWriter headers(db, QStringLiteral("ID_PREV"),
                          {QStringLiteral("ID"), QStringLiteral("ID_CLIENTE"),
                           QStringLiteral("nome_cli"), QStringLiteral("cogn_cli"),
                           QStringLiteral("INDIRIZZO"), QStringLiteral("note"),
                           QStringLiteral("SCONTO_TOTALE"), QStringLiteral("TARIFFA"),
                           QStringLiteral("data_prev"), QStringLiteral("data_consegna"),
                           QStringLiteral("TOTALE_LIRE")});
        RowWriter lines(db, QStringLiteral("PREVENTIVI"), kDocumentLineColumns);
        // Quote codes are looked up in ID_PREV alone.
        const int p0 = firstFreeNumber(db, {QStringLiteral("ID_PREV")}, QStringLiteral("PREV"));
        for (int i = 0; i < sizes.preventivi; ++i) {
            // A few quotes are made out to nobody yet.
            const DocCustomer *c = r.bounded(20) == 0 ? nullptr : customer();
            GenDocument d = composeDocument(store::Kind::Quote, {}, s, c,
                                            dateOf(i, sizes.preventivi), lineCount, r);
            d.header.ID = QStringLiteral("PREV%1").arg(p0 + i, 6, 10, QLatin1Char('0'));
            const store::DocumentHeader &h = d.header;
            // The address is cut to 50 characters for this header. Quotes carry no state or number
            // and leave the counters alone.
            if (!headers.add({h.ID, h.ID_CLIENTE, h.nome_cli, h.cogn_cli, h.INDIRIZZO.left(50),
                              h.note, h.SCONTO_TOTALE, h.TARIFFA, dateValue(h.data_prev),
                              dateValue(h.data_consegna), h.TOTALE_LIRE},
                             error) ||
                !writeLines(lines, d, error))
                return false;
        }
    }

    // Saved once after all three loops, so the stored counters include every number given out
    // above.
    const store::Result written = store::writeCounters(db, counters);
    if (!written.ok()) {
        *error = QStringLiteral("NUMERI: ") + written.message;
        return false;
    }
    return true;
}

// ---- The demo office -------------------------------------------------------------

// Customers of a firm near Bologna: private people, sole traders (their own tax code
// and a VAT number) and companies (tax code = VAT number). Towns and place codes come
// from the program's towns files; the tax codes are computed as the program does.
struct DemoCustomer
{
    const char *surname, *name;
    bool female;
    const char *born;       // dd/mm/yy
    const char *birthplace; // a town or a foreign country
    const char *company;
    int form; // 0 person, 1 sole trader, 2 company
    const char *street, *town;
    int discountClass; // 0 none, else SCONTO1..3
};
// A customer's position in this list, counted from 1, is its serial. The serial sets where its
// code search starts, its VAT number, its phone, and whether it gets a mail address or a mobile.
const DemoCustomer kDemoCustomers[] = {
    {"Rossi", "Carlo", false, "12/03/64", "BOLOGNA", nullptr, 0, "Via Emilia Levante 112",
     "SAN LAZZARO DI SAVENA", 0},
    {"Bianchi", "Elena", true, "09/07/85", "BOLOGNA", nullptr, 0, "Via Saffi 21", "BOLOGNA", 1},
    {"Esposito", "Gennaro", false, "02/11/58", "NAPOLI", nullptr, 0, "Via Mazzini 5", "IMOLA", 0},
    {"Ferri", "Laura", true, "23/05/79", "FERRARA", nullptr, 0, "Via Garibaldi 40", "CENTO", 0},
    {"Zanetti", "Paolo", false, "30/09/71", "MODENA", "ZANETTI PAOLO IMPIANTI", 1,
     "Via Giardini 300", "MODENA", 2},
    {"Lambertini", "Franco", false, "08/01/60", "BOLOGNA", "LAMBERTINI COSTRUZIONI SRL", 2,
     "Via del Lavoro 18", "CASALECCHIO DI RENO", 3},
    {"Marchetti", "Silvia", true, "17/04/90", "RAVENNA", nullptr, 0, "Via di Roma 77", "RAVENNA",
     0},
    {"Cavina", "Roberto", false, "25/12/55", "IMOLA", nullptr, 0, "Via Emilia 230",
     "CASTEL SAN PIETRO TERME", 0},
    {"Russo", "Salvatore", false, "11/06/68", "PALERMO", "RUSSO SALVATORE & C. SNC", 2,
     "Via Nazionale 15", "BUDRIO", 3},
    {"Gardini", "Elisa", true, "03/02/83", "BOLOGNA", nullptr, 0, "Via Risorgimento 9",
     "ZOLA PREDOSA", 0},
    {"Pasini", "Luca", false, "19/08/77", "BOLOGNA", nullptr, 0, "Via Nazionale 44", "PIANORO", 0},
    {"Venturi", "Marta", true, "27/10/66", "BOLOGNA", "IMMOBILIARE VENTURI SRL", 2,
     "Via Indipendenza 60", "BOLOGNA", 2},
    {"De Santis", "Antonio", false, "05/05/52", "ROMA", nullptr, 0, "Via Roma 3", "MOLINELLA", 0},
    {"Govoni", "Stefano", false, "14/09/74", "CENTO", "GOVONI STEFANO", 1, "Via Ferrarese 150",
     "CASTEL MAGGIORE", 0},
    {"Tampieri", "Chiara", true, "22/01/88", "RAVENNA", nullptr, 0, "Via Cavour 12",
     "GRANAROLO DELL'EMILIA", 0},
    {"Popescu", "Ion", false, "16/03/81", "ROMANIA", nullptr, 0, "Via Lame 210", "BOLOGNA", 0},
    {"Montanari", "Giorgio", false, "09/07/63", "BOLOGNA", "STUDIO DENTISTICO MONTANARI", 1,
     "Via Andrea Costa 48", "BOLOGNA", 1},
    {"Bassi", "Federica", true, "30/11/92", "BOLOGNA", nullptr, 0, "Via Bentivogli 2",
     "ANZOLA DELL'EMILIA", 0},
    {"Caruso", "Vincenzo", false, "12/12/59", "CATANIA", nullptr, 0, "Via Toscana 88",
     "SASSO MARCONI", 0},
    {"Guidi", "Alessandro", false, "04/04/70", "FORLÌ", "GUIDI ALESSANDRO IMPIANTI TERMICI", 1,
     "Via Ravegnana 31", "FORLÌ", 1},
    {"Neri", "Valentina", true, "21/06/86", "BOLOGNA", nullptr, 0, "Via San Vitale 130", "MEDICINA",
     0},
    {"Fabbri", "Davide", false, "15/02/75", "CESENA", "FABBRI SERRAMENTI SRL", 2, "Via Cervese 400",
     "CESENA", 2},
    {"Lolli", "Anna", true, "07/08/49", "BOLOGNA", nullptr, 0, "Via Tosarelli 52", "CASTENASO", 0},
    {"Amato", "Giuseppe", false, "28/02/67", "BARI", nullptr, 0, "Via Marconi 19", "VALSAMOGGIA",
     0},
    {"Righi", "Matteo", false, "10/10/80", "MODENA", "OFFICINA RIGHI SNC", 2,
     "Via Emilia Ovest 500", "MODENA", 3},
    {"Sarti", "Paola", true, "18/05/72", "BOLOGNA", nullptr, 0, "Via Matteotti 6", "BUDRIO", 0},
    {"Kola", "Arben", false, "01/09/84", "ALBANIA", nullptr, 0, "Via Massarenti 70", "BOLOGNA", 0},
    {"Grandi", "Marco", false, "24/03/69", "FERRARA", "GRANDI MARCO ELETTRODOMESTICI", 1,
     "Corso Porta Mare 25", "FERRARA", 1},
    {"Galli", "Roberta", true, "13/12/78", "IMOLA", nullptr, 0, "Viale Rivalta 8", "IMOLA", 0},
    {"Fontana", "Enrico", false, "06/06/61", "MILANO", "HOTEL FONTANA SRL", 2, "Via Zanardi 180",
     "BOLOGNA", 2},
    {"Mazzoni", "Irene", true, "29/04/95", "BOLOGNA", nullptr, 0, "Via Bellaria 11",
     "SAN LAZZARO DI SAVENA", 0},
};

// The provincial office part of a VAT number.
QString vatOffice(const QString &province)
{
    // A province missing from the table falls back to the first office code.
    static const QHash<QString, QString> offices = {{QStringLiteral("BO"), QStringLiteral("037")},
                                                    {QStringLiteral("MO"), QStringLiteral("036")},
                                                    {QStringLiteral("FE"), QStringLiteral("038")},
                                                    {QStringLiteral("RA"), QStringLiteral("039")},
                                                    {QStringLiteral("FC"), QStringLiteral("040")}};
    return offices.value(province, QStringLiteral("037"));
}

// An eleven-digit VAT number: seven digits, the office, and the check digit (odd
// positions as they are, even positions doubled with 9 taken off above 9).
QString vatNumber(int serial, const QString &province)
{
    // Example: serial 3107919 in BO gives 3107919037. The even positions add 3+0+9+9+3 = 24, and
    // the odd ones doubled give 2+5+2+0+5 = 14. The sum 38 makes the check digit 2, so the result
    // is 31079190372.
    const QString ten =
        QStringLiteral("%1").arg(serial, 7, 10, QLatin1Char('0')) + vatOffice(province);
    int sum = 0;
    for (int i = 0; i < 10; ++i) {
        int d = ten[i].unicode() - '0';
        if (i % 2) {
            d *= 2;
            if (d > 9)
                d -= 9;
        }
        sum += d;
    }
    return ten + QChar(u'0' + (10 - sum % 10) % 10);
}

struct DemoOperation
{
    const char *code, *operation;
    // Cost in cents, stored as cents / 100.
    int cents;
    // An empty note is written as empty text.
    const char *note;
};
const DemoOperation kDemoOperations[] = {
    {"PL1", "Posa punto luce", 3550, "Cavo e scatola esclusi"},
    {"PP1", "Posa punto presa", 3200, ""},
    {"QE1", "Montaggio quadro elettrico 12 moduli", 9500, "Cablaggio compreso"},
    {"DT1", "Impianto di terra con dispersore", 18000, ""},
    {"CN1", "Posa canalina al metro", 650, ""},
    {"VI1", "Verifica impianto con misure strumentali", 12000, "Con rapporto di prova"},
    {"CT1", "Collegamento citofono", 4500, ""},
    {"SP1", "Sostituzione plafoniera", 2500, ""},
};

bool demoCustomers(QSqlDatabase &db, const QString &folder, QString *error)
{
    // Connection names of their own for the towns and place-code files. Both are closed again
    // before the rows are written.
    const QString townsConn = QStringLiteral("corvane-demo-towns");
    const QString placesConn = QStringLiteral("corvane-demo-places");
    QList<QVariantList> rows;
    {
        // The two lookup databases live in an inner block, so their handles are destroyed before
        // closeDatabase drops the connections. All rows are gathered first and written afterwards.
        QSqlDatabase towns = data::openDatabase(
            data::dataFile(folder, QLatin1String(data::files::Towns)), townsConn);
        QSqlDatabase places = data::openDatabase(
            data::dataFile(folder, QLatin1String(data::files::PlaceCodes)), placesConn);
        int serial = 0;
        for (const DemoCustomer &c : kDemoCustomers) {
            ++serial;
            QString code;
            // Each customer's search starts at its own serial, C plus four digits, and moves up
            // until the table holds no customer with that code, compared trimmed and upper-cased.
            for (int n = serial;; ++n) { // a code not taken by what the folder holds
                code = QStringLiteral("C%1").arg(n, 4, 10, QLatin1Char('0'));
                if (!data::scalar(
                         db, QStringLiteral("SELECT 1 FROM CLIENTI WHERE UPPER(TRIM(CODICE)) = ?"),
                         {code})
                         .isValid())
                    break;
            }
            const QString surname = QString::fromUtf8(c.surname);
            const QString name = QString::fromUtf8(c.name);
            const std::optional<data::people::Town> town =
                data::people::findTown(towns, QString::fromUtf8(c.town));
            // A tax code is built only when the birthplace has a place code; otherwise it stays
            // empty.
            const QString place = data::people::placeCode(places, QString::fromUtf8(c.birthplace));
            QString cf;
            if (!place.isEmpty()) {
                core::CodiceFiscaleBuilder b;
                b.setSurname(surname);
                b.setFirstName(name);
                b.setDateText(QString::fromLatin1(c.born), c.female);
                b.setPlaceCode(place);
                cf = b.code();
            }
            const QString province = town ? town->prov : QString();
            // Sole traders and companies get a VAT number from a serial-derived seven digits and
            // the province's office. A town that is not found gives an empty province and the
            // fallback office. Companies use the VAT number as their tax code as well.
            const QString piva = c.form ? vatNumber(3100000 + 7919 * serial, province) : QString();
            if (c.form == 2)
                cf = piva;
            // A customer without a company name gets ten spaces in that column rather than
            // nothing.
            const QString company =
                c.company ? QString::fromUtf8(c.company) : QString(10, QLatin1Char(' '));
            // Every third customer gets a mail address built from the lower-cased name and the
            // surname without spaces. Odd serials get a mobile number.
            const QString mail =
                serial % 3 == 0
                    ? QStringLiteral("%1.%2@example.org")
                          .arg(name.toLower(), surname.toLower().remove(QLatin1Char(' ')))
                    : QString();
            // When the town is not found, CAP and province stay empty and the town is written as
            // given. The four class flags are one-hot: SC1 to SC3 for classes 1 to 3, NESSUNO for
            // class 0.
            rows << QVariantList{
                code,
                surname,
                name,
                company,
                QString::fromUtf8(c.street),
                town ? town->cap : QString(),
                town ? town->citta : QString::fromUtf8(c.town),
                province,
                QStringLiteral("051 %1").arg(300000 + 4127 * serial),
                serial % 2 ? QStringLiteral("33%1 %2").arg(serial % 9).arg(1000000 + 65537 * serial)
                           : QString(),
                mail,
                cf,
                piva,
                c.discountClass == 1,
                c.discountClass == 2,
                c.discountClass == 3,
                c.discountClass == 0};
        }
    }
    data::closeDatabase(townsConn);
    data::closeDatabase(placesConn);
    RowWriter w(db, QStringLiteral("CLIENTI"),
                {QStringLiteral("CODICE"), QStringLiteral("COGNOME"), QStringLiteral("NOME"),
                 QStringLiteral("RAG_SOC"), QStringLiteral("INDIRIZZO"), QStringLiteral("CAP"),
                 QStringLiteral("CITTA"), QStringLiteral("PROV"), QStringLiteral("TELEFONI"),
                 QStringLiteral("CELLULARE"), QStringLiteral("EMAIL"), QStringLiteral("C_FISCALE"),
                 QStringLiteral("P_IVA"), QStringLiteral("SC1"), QStringLiteral("SC2"),
                 QStringLiteral("SC3"), QStringLiteral("NESSUNO")});
    for (const QVariantList &row : rows)
        if (!w.add(row, error))
            return false;
    return true;
}

bool demoOperations(QSqlDatabase &db, QString *error)
{
    // Operations whose code already exists, compared trimmed and upper-cased, are skipped, so a
    // folder that has some of them gets only the missing ones.
    RowWriter w(db, QStringLiteral("LAVORAZIONI_EURO"),
                {QStringLiteral("CODICE"), QStringLiteral("OPERAZIONE"), QStringLiteral("COSTO"),
                 QStringLiteral("NOTE")});
    for (const DemoOperation &o : kDemoOperations) {
        const QString code = QString::fromLatin1(o.code);
        if (data::scalar(
                db, QStringLiteral("SELECT 1 FROM LAVORAZIONI_EURO WHERE UPPER(TRIM(CODICE)) = ?"),
                {code})
                .isValid())
            continue;
        if (!w.add({code, QString::fromUtf8(o.operation),
                    stored(Decimal::fromInt(o.cents) / Decimal::fromInt(100)),
                    QString::fromUtf8(o.note)},
                   error))
            return false;
    }
    return true;
}

// Two technicians and their jobs: the demo's quotes to carry out and periodic visits,
// in each state, so the jobs screen has something to show.
bool demoJobs(QSqlDatabase &db, QString *error)
{
    // A folder that already has technicians keeps its own.
    if (data::scalar(db, QStringLiteral("SELECT 1 FROM COLLABORATORI")).isValid())
        return true;
    // Both technicians go in through insertRow, and a negative result counts as a failed insert.
    const QVariantMap technicians[] = {
        {{QStringLiteral("CODICE"), QStringLiteral("T01")},
         {QStringLiteral("COGNOME"), QStringLiteral("Marchetti")},
         {QStringLiteral("NOME"), QStringLiteral("Paolo")},
         {QStringLiteral("INDIRIZZO"), QStringLiteral("Via Mazzini 14")},
         {QStringLiteral("CAP"), QStringLiteral("40026")},
         {QStringLiteral("CITTA"), QStringLiteral("IMOLA")},
         {QStringLiteral("PROV"), QStringLiteral("BO")}},
        {{QStringLiteral("CODICE"), QStringLiteral("T02")},
         {QStringLiteral("COGNOME"), QStringLiteral("Ferri")},
         {QStringLiteral("NOME"), QStringLiteral("Giulia")},
         {QStringLiteral("INDIRIZZO"), QStringLiteral("Via Saragozza 40")},
         {QStringLiteral("CAP"), QStringLiteral("40123")},
         {QStringLiteral("CITTA"), QStringLiteral("BOLOGNA")},
         {QStringLiteral("PROV"), QStringLiteral("BO")}}};
    for (const QVariantMap &t : technicians)
        if (data::insertRow(db, QStringLiteral("COLLABORATORI"), t, error) < 0)
            return false;

    // Maintenance planned in a few customers' records, for the scheduling screen.
    const struct
    {
        // A plan with a visit sets the first dated visit's text, cost and date as given. A plan
        // with a monthly visit adds its text, its day and a stored cost of 45. The customers are
        // addressed by the codes demoCustomers gives.
        const char *customer, *visit, *cost, *date, *monthly;
        int day;
    } plans[] = {{"C0001", "Verifica impianto di terra", "120,00", "2026-12-14", nullptr, 0},
                 {"C0002", "Controllo luci di emergenza", "80,00", "2026-12-18",
                  "Controllo quadro generale", 15},
                 {"C0004", "Prova differenziali", "60,00", "2027-01-11", nullptr, 0},
                 {"C0005", nullptr, nullptr, nullptr, "Manutenzione cancello automatico", 31}};
    for (const auto &p : plans) {
        QVariantMap values;
        if (p.visit)
            values = {{QStringLiteral("MANUT_1"), QString::fromUtf8(p.visit)},
                      {QStringLiteral("COSTO1"), QString::fromLatin1(p.cost)},
                      {QStringLiteral("DATA_1"), QString::fromLatin1(p.date)}};
        if (p.monthly) {
            values.insert(QStringLiteral("MANUT_PERIODICA"), QString::fromUtf8(p.monthly));
            values.insert(QStringLiteral("GIORNO"), p.day);
            values.insert(QStringLiteral("COSTO_PERIODICO"), stored(Decimal::fromInt(45)));
        }
        QString reason;
        // One update per plan, matched on CODICE; the first failure stops with the reason
        // updateRows gives.
        if (!data::updateRows(db, QStringLiteral("CLIENTI"), values, QStringLiteral("CODICE = ?"),
                              {QString::fromLatin1(p.customer)}, &reason)) {
            *error = reason;
            return false;
        }
    }

    QList<data::jobs::NewJob> jobs;
    // Every demo quote with a customer becomes a job, in table order. Every third one goes to the
    // second technician and the rest to the first, delivered 1, 3, 5 and so on days after the
    // first day, with the quote's note, total and code (padded to 20).
    QSqlQuery quotes = data::select(
        db, QStringLiteral("SELECT ID, ID_CLIENTE, nome_cli, cogn_cli, note, TOTALE_LIRE "
                           "FROM ID_PREV WHERE ID_CLIENTE <> '' ORDER BY rowid"));
    const QDate first(2026, 12, 1);
    int n = 0;
    while (quotes.next()) {
        const bool second = n % 3 == 2;
        jobs.append({second ? QStringLiteral("T02") : QStringLiteral("T01"),
                     second ? QStringLiteral("Ferri  Giulia") : QStringLiteral("Marchetti  Paolo"),
                     quotes.value(1).toString(),
                     quotes.value(2).toString().trimmed() + QLatin1Char(' ') +
                         quotes.value(3).toString().trimmed(),
                     first.addDays(2 * n + 1), quotes.value(4).toString(),
                     quotes.value(5).toString(), quotes.value(0).toString().leftJustified(20)});
        ++n;
    }
    // Finished before appendJobs writes to the same database.
    quotes.finish();
    const char *visits[][3] = {{"C0001", "Carlo Rossi", "Verifica impianto di terra"},
                               {"C0003", "Gennaro Esposito", "Manutenzione quadro generale"},
                               {"C0002", "Elena Bianchi", "Controllo luci di emergenza"}};
    // Three periodic visits for the first technician, 4, 9 and 14 days after the first day, at
    // 80,00, 100,00 and 120,00. They carry the same § in the quote field that writePlanning puts
    // on visit jobs.
    for (int i = 0; i < 3; ++i)
        jobs.append({QStringLiteral("T01"), QStringLiteral("Marchetti  Paolo"),
                     QString::fromLatin1(visits[i][0]), QString::fromLatin1(visits[i][1]),
                     first.addDays(5 * i + 4), QString::fromUtf8(visits[i][2]),
                     QStringLiteral("%1,00").arg(80 + 20 * i), QStringLiteral("§")});
    QStringList numbers;
    if (!data::jobs::appendJobs(db, jobs, &numbers, error))
        return false;
    // Some done, some under way; the rest still to start.
    const char *states = "CICSICS";
    // The i-th job appended gets the i-th letter. The loop stops at the end of the string, so only
    // the first seven jobs, quotes first, are updated and the rest keep the state appendJobs gave
    // them.
    for (int i = 0; i < numbers.size() && states[i]; ++i)
        if (!data::exec(db,
                        QStringLiteral("UPDATE IMPEGNI_EURO SET STATO_LAVORI = ? WHERE NRO = ?"),
                        {QString(QLatin1Char(states[i])), numbers[i]})) {
            *error = data::errorText(db.lastError());
            return false;
        }
    return true;
}

// The sales documents of the demo, through the document store as the screens save
// them: invoices and receipts, transport documents, quotes, some issued by a "print"
// (number, state, payment, due dates), three deferred invoices billing issued
// transport documents, and NUMERI at the highest numbers given.
bool demoDocuments(QSqlDatabase &db, QString *error)
{
    // A document in any of the three header tables leaves the demo documents out entirely.
    for (const char *table : {"ID_FATTURA", "ID_DDT", "ID_PREV"})
        if (existing(db, table) > 0)
            return true; // an office that has documents keeps them as they are
    const DocSources s = readSources(db);
    // Without customers or items there is nothing to compose, and that is not an error.
    if (s.customers.empty() || s.items.empty())
        return true;
    const std::optional<store::Counters> read = store::readCounters(db);
    if (!read) {
        *error = QStringLiteral("NUMERI: ") + data::errorText(db.lastError());
        return false;
    }
    store::Counters counters = *read;
    QRandomGenerator r(20261215);
    enum class Plan { Invoice, Receipt, Transport, Quote, Deferred };
    struct Planned
    {
        QDate date;
        Plan plan;
    };
    std::vector<Planned> plans;
    const QDate first(2026, 7, 1), last(2026, 12, 11);
    // A kind's plans sit at the midpoints of n equal slices of the period, each moved by −3 to +3
    // days: n = 4 puts them at 1/8, 3/8, 5/8 and 7/8 of it. The stable sort keeps plans with equal
    // dates in the order they were pushed.
    const auto spread = [&](Plan p, int n) {
        for (int i = 0; i < n; ++i)
            plans.push_back(
                {first.addDays(first.daysTo(last) * (2 * i + 1) / (2 * n) + r.bounded(-3, 4)), p});
    };
    spread(Plan::Invoice, 16);
    spread(Plan::Receipt, 4);
    spread(Plan::Transport, 9);
    spread(Plan::Quote, 9);
    plans.push_back({QDate(2026, 9, 30), Plan::Deferred});
    plans.push_back({QDate(2026, 10, 31), Plan::Deferred});
    plans.push_back({QDate(2026, 11, 30), Plan::Deferred});
    std::stable_sort(plans.begin(), plans.end(),
                     [](const Planned &a, const Planned &b) { return a.date < b.date; });

    // Level-one price by code for the deferred invoices. A code that is not among the sampled
    // items reads as no price.
    QHash<QString, std::optional<Decimal>> levelOne;
    for (const docs::ItemChoice &item : s.items)
        levelOne.insert(item.code, item.levels[0]);
    const QDate recent(2026, 11, 25);  // later documents are mostly still being worked on
    std::vector<GenDocument> unbilled; // issued transport documents not yet invoiced
    int invoiceCodes = 0, receiptCodes = 0, transportCodes = 0, quoteCodes = 0;
    for (const Planned &p : plans) {
        // A customer and an issue chance are drawn for every plan, deferred ones included: 85 in
        // 100 before the recent day, 20 after it.
        const DocCustomer &c = s.customers[size_t(r.bounded(int(s.customers.size())))];
        const bool issueIt = r.bounded(100) < (p.date < recent ? 85 : 20);
        // A deferred invoice bills the oldest issued transport document still unbilled, priced at
        // level one, with 30-day terms and a single due date one month later. With none left, the
        // plan is skipped without taking a number.
        if (p.plan == Plan::Deferred) {
            if (unbilled.empty())
                continue;
            const GenDocument ddt = unbilled.front();
            unbilled.erase(unbilled.begin());
            QList<docs::DocumentLine> lines = ddt.lines;
            QHash<QString, std::optional<Decimal>> prices;
            for (const QString &code : docs::deferredPriceCodes(lines))
                prices.insert(code, levelOne.value(code));
            const docs::DocumentTotals t =
                docs::deferredFullComputation(lines, prices, s.rates, true);
            store::DeferredInvoice inv;
            inv.num_fat = ++counters.FATT;
            inv.DATA_EMISSIONE = p.date;
            inv.PAGAMENTO = QStringLiteral("30 gg da f");
            inv.SCAD[0] = p.date.addMonths(1);
            const store::DocumentHeader &h = ddt.header;
            inv.ID_CLIENTE = h.ID_CLIENTE;
            inv.nome_cli = h.nome_cli;
            inv.cogn_cli = h.cogn_cli;
            inv.INDIRIZZO = h.INDIRIZZO;
            inv.RAG_SOC = h.RAG_SOC;
            inv.piva = h.piva;
            inv.cf = h.cf;
            inv.TOTALE_EURO = t.totalText;
            inv.TOTALE_NUMERICO = t.total;
            const store::Result done = store::writeDeferredInvoice(db, inv);
            if (!done.ok()) {
                *error = QStringLiteral("ID_FATTURA: ") + done.message;
                return false;
            }
            continue;
        }
        // Two to nine lines, drawn before the kind is looked at.
        int lineCount = r.bounded(2, 10);
        // The last invoice is a long one: a building site's materials over two pages,
        // still to be printed.
        const bool longOne = p.plan == Plan::Invoice && invoiceCodes == 15;
        // invoiceCodes counts the codes already given, so 15 marks the sixteenth and last invoice,
        // which is never issued.
        if (longOne)
            lineCount = 48;
        GenDocument d;
        switch (p.plan) {
        case Plan::Invoice:
        case Plan::Receipt: {
            const bool receipt = p.plan == Plan::Receipt;
            d = composeDocument(store::Kind::Invoice,
                                receipt ? QStringLiteral("RF") : QStringLiteral("Fattura"), s, &c,
                                p.date, lineCount, r);
            // Codes count per kind from 001: F26-001, RF26-001, DDT26-001. A quote code has two
            // digits and the customer's upper-cased surname, cut to kCodeLength.
            d.header.ID =
                receipt ? QStringLiteral("RF26-%1").arg(++receiptCodes, 3, 10, QLatin1Char('0'))
                        : QStringLiteral("F26-%1").arg(++invoiceCodes, 3, 10, QLatin1Char('0'));
            if (issueIt && !longOne)
                issue(d, receipt ? ++counters.RF : ++counters.FATT, r);
            break;
        }
        case Plan::Transport:
            d = composeDocument(store::Kind::Transport, {}, s, &c, p.date, lineCount, r);
            d.header.ID = QStringLiteral("DDT26-%1").arg(++transportCodes, 3, 10, QLatin1Char('0'));
            if (issueIt)
                issue(d, ++counters.DDT, r);
            break;
        case Plan::Quote:
            d = composeDocument(store::Kind::Quote, {}, s, &c, p.date, lineCount, r);
            d.header.ID = QStringLiteral("P26-%1 %2")
                              .arg(++quoteCodes, 2, 10, QLatin1Char('0'))
                              .arg(c.surname.toUpper())
                              .left(store::kCodeLength);
            break;
        case Plan::Deferred:
            break;
        }
        // Saved as a screen saves a new document. What a print would add follows as separate
        // updates.
        const store::Result saved = store::saveNew(db, d.kind, d.header, d.lines);
        if (!saved.ok()) {
            *error = d.header.ID + QStringLiteral(": ") + saved.message;
            return false;
        }
        bool ok = true;
        QString reason;
        // An issued invoice or receipt gets its state, number, payment, six due dates and
        // instalment in a single update.
        if (d.kind == store::Kind::Invoice && d.issued) {
            const bool receipt = d.header.TIPO_DOC == QLatin1String("RF");
            ok = data::updateRows(db, QStringLiteral("ID_FATTURA"),
                                  {{QStringLiteral("stato_doc"), QStringLiteral("Emesso")},
                                   {QStringLiteral("num_fat"), receipt ? 0 : d.number},
                                   {QStringLiteral("num_rf"), receipt ? d.number : 0},
                                   {QStringLiteral("PAGAMENTO"), d.payment},
                                   {QStringLiteral("SCAD1"), dateValue(d.due[0])},
                                   {QStringLiteral("SCAD2"), dateValue(d.due[1])},
                                   {QStringLiteral("SCAD3"), dateValue(d.due[2])},
                                   {QStringLiteral("SCAD4"), dateValue(d.due[3])},
                                   {QStringLiteral("SCAD5"), dateValue(d.due[4])},
                                   {QStringLiteral("SCAD6"), dateValue(d.due[5])},
                                   {QStringLiteral("RATA"), d.instalment}},
                                  QStringLiteral("ID = ?"), {d.header.ID}, &reason);
        } else if (d.kind == store::Kind::Transport && d.issued) {
            // An issued transport document gets its state and issue date, then joins the queue the
            // deferred invoices draw from, oldest first.
            ok = data::updateRows(
                db, QStringLiteral("ID_DDT"),
                {{QStringLiteral("stato_doc"), QStringLiteral("Emesso")},
                 {QStringLiteral("DATA_EMISSIONE"), dateValue(d.header.DATA_EMISSIONE)}},
                QStringLiteral("ID = ?"), {d.header.ID}, &reason);
            unbilled.push_back(d);
        } else if (d.kind == store::Kind::Transport && d.header.DATA_EMISSIONE.isValid()) {
            // Completed once after the first save: the update writes the date.
            const store::Result updated = store::saveUpdate(db, d.kind, d.header, d.lines);
            ok = updated.ok();
            reason = updated.message;
        }
        if (!ok) {
            *error = d.header.ID + QStringLiteral(": ") + reason;
            return false;
        }
    }
    const store::Result written = store::writeCounters(db, counters);
    if (!written.ok()) {
        *error = QStringLiteral("NUMERI: ") + written.message;
        return false;
    }
    return true;
}

} // namespace

// The planning side of an office: maintenance visits in some customers' records,
// technicians, their jobs over ten years (from the quotes and from the visits), and
// supplier invoices with their due dates. Its own random sequence, so adding it leaves
// every other generated row as it was.
bool writePlanning(QSqlDatabase &db, const GeneratorSizes &sizes, int firstCustomer,
                   QString *error)
{
    // A fixed seed of its own, and the same ten-year window that writeDocuments uses.
    QRandomGenerator r(20261213);
    const QDate last(2026, 12, 11), first = last.addYears(-10).addDays(1);
    const qint64 span = first.daysTo(last);
    const char *const visitKinds[] = {"Verifica impianto di terra", "Controllo quadro generale",
                                      "Prova differenziali", "Luci di emergenza",
                                      "Manutenzione cancello automatico", "Citofoni e videocitofoni"};

    // Visits: one customer in four plans dated visits this year, one in five a monthly one.
    if (sizes.clienti > 0) {
        // One prepared update serves every customer. Sixteen values are bound with addBindValue
        // each time: four visits of three fields each, the three monthly fields, then the rowid.
        QSqlQuery update(db);
        update.prepare(QStringLiteral(
            "UPDATE CLIENTI SET MANUT_1 = ?, COSTO1 = ?, DATA_1 = ?, MANUT_2 = ?, COSTO2 = ?, "
            "DATA_2 = ?, MANUT_3 = ?, COSTO3 = ?, DATA_3 = ?, MANUT_4 = ?, COSTO4 = ?, DATA_4 = ?, "
            "MANUT_PERIODICA = ?, GIORNO = ?, COSTO_PERIODICO = ? WHERE rowid = ?"));
        // Only customers whose rowid lies above firstCustomer, the count taken before this run's
        // customers went in, are touched. The ids are read and the query finished before any
        // update runs.
        QSqlQuery rows = data::select(db, QStringLiteral("SELECT rowid FROM CLIENTI WHERE rowid > ? "
                                                         "ORDER BY rowid"),
                                      {firstCustomer});
        QList<qint64> ids;
        while (rows.next())
            ids << rows.value(0).toLongLong();
        rows.finish();
        for (qint64 id : ids) {
            // One customer in four gets dated visits and, drawn independently, one in five a
            // monthly one. The others are left untouched and draw nothing more.
            const bool dated = r.bounded(4) == 0;
            const bool monthly = r.bounded(5) == 0;
            if (!dated && !monthly)
                continue;
            QVariantList values;
            for (int k = 0; k < 4; ++k) {
                // The first slot is always filled when visits are dated, the next three each on a
                // coin toss. Costs run from 40,00 to 150,00 in steps of 10, and dates fall on a
                // day of the fixed year.
                const bool has = dated && (k == 0 || r.bounded(2) == 0);
                values << (has ? QVariant(QString::fromUtf8(pick(r, visitKinds))) : QVariant())
                       << (has ? QVariant(QStringLiteral("%1,00").arg(40 + 10 * r.bounded(12)))
                               : QVariant())
                       << (has ? QVariant(core::dateToStorage(
                                     QDate(2026, 1, 1).addDays(r.bounded(365))))
                               : QVariant());
            }
            // A monthly visit gets a day from 1 to 31 and a stored cost of 30 to 125 in steps of
            // 5. An absent plan is bound as NULLs, which clears those fields.
            values << (monthly ? QVariant(QString::fromUtf8(pick(r, visitKinds))) : QVariant())
                   << (monthly ? QVariant(r.bounded(1, 32)) : QVariant())
                   << (monthly ? stored(Decimal::fromInt(30 + 5 * r.bounded(20))) : QVariant())
                   << id;
            for (const QVariant &v : values)
                update.addBindValue(v);
            if (!update.exec()) {
                *error = data::errorText(update.lastError());
                return false;
            }
        }
    }

    // Technicians.
    struct Technician
    {
        QString code, surname, name;
    };
    QList<Technician> technicians;
    {
        QSqlQuery q = data::select(db, QStringLiteral("SELECT CODICE, COGNOME, NOME FROM "
                                                      "COLLABORATORI ORDER BY rowid"));
        while (q.next())
            technicians.append({q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                                q.value(2).toString().trimmed()});
    }
    // New codes continue after the existing count: with two technicians already present, the first
    // new one is T003.
    const int t0 = int(technicians.size());
    for (int i = 0; i < sizes.collaboratori; ++i) {
        Technician t{QStringLiteral("T%1").arg(t0 + i + 1, 3, 10, QLatin1Char('0')),
                     QString::fromUtf8(pick(r, kSurnames)), QString::fromUtf8(pick(r, kNames))};
        const auto &town = pick(r, kTowns);
        if (data::insertRow(db, QStringLiteral("COLLABORATORI"),
                            {{QStringLiteral("CODICE"), t.code},
                             {QStringLiteral("COGNOME"), t.surname},
                             {QStringLiteral("NOME"), t.name},
                             {QStringLiteral("INDIRIZZO"),
                              QStringLiteral("Via Garibaldi %1").arg(r.bounded(1, 120))},
                             {QStringLiteral("CITTA"), QString::fromUtf8(town[0])},
                             {QStringLiteral("PROV"), QString::fromLatin1(town[1])},
                             {QStringLiteral("CAP"), QString::fromLatin1(town[2])}},
                            error) < 0)
            return false;
        technicians << t;
    }

    // Jobs: two in three from a quote, the rest periodic visits; the older ones closed.
    if (sizes.impegni > 0) {
        if (technicians.isEmpty()) {
            *error = QStringLiteral("--impegni vuole almeno un collaboratore (--collaboratori N)");
            return false;
        }
        struct QuoteRef
        {
            QString code, customer, name, note, total;
        };
        QList<QuoteRef> quotes;
        QSqlQuery q = data::select(db, QStringLiteral("SELECT ID, ID_CLIENTE, nome_cli, cogn_cli, "
                                                      "note, TOTALE_LIRE FROM ID_PREV ORDER BY "
                                                      "rowid"));
        while (q.next())
            quotes.append({q.value(0).toString(), q.value(1).toString(),
                           q.value(2).toString().trimmed() + QLatin1Char(' ') +
                               q.value(3).toString().trimmed(),
                           q.value(4).toString(), q.value(5).toString()});
        q.finish();
        struct CustomerRef
        {
            QString code, name;
        };
        QList<CustomerRef> customers;
        QSqlQuery c = data::select(db, QStringLiteral("SELECT CODICE, NOME, COGNOME FROM CLIENTI "
                                                      "ORDER BY rowid LIMIT 2000"));
        while (c.next())
            customers.append({c.value(0).toString(), c.value(1).toString().trimmed() +
                                                         QLatin1Char(' ') +
                                                         c.value(2).toString().trimmed()});
        c.finish();
        QList<data::jobs::NewJob> jobs;
        jobs.reserve(sizes.impegni);
        for (int i = 0; i < sizes.impegni; ++i) {
            const Technician &t = technicians[r.bounded(int(technicians.size()))];
            const QDate day = first.addDays(span * i / sizes.impegni);
            data::jobs::NewJob j;
            j.collaboratorCode = t.code;
            j.collaborator = t.surname + QStringLiteral("  ") + t.name;
            j.delivery = day;
            // Two jobs in three copy a random quote's customer, name, note, total and code. The
            // rest, or all of them when there is no quote, are visits to one of the first 2000
            // customers. With neither quotes nor customers, a job keeps only its technician and
            // date.
            if (!quotes.isEmpty() && (customers.isEmpty() || r.bounded(3) != 0)) {
                const QuoteRef &from = quotes[r.bounded(int(quotes.size()))];
                // Fields are padded to fixed widths: customer code 10, quote code 20, note 50,
                // amount 14.
                j.customerCode = from.customer.trimmed().leftJustified(10);
                j.customer = from.name;
                j.note = from.note;
                j.amount = from.total;
                j.quote = from.code.leftJustified(20);
            } else if (!customers.isEmpty()) {
                const CustomerRef &who = customers[r.bounded(int(customers.size()))];
                j.customerCode = who.code.leftJustified(10);
                j.customer = who.name;
                j.note = QString::fromUtf8(pick(r, visitKinds)).leftJustified(50);
                j.amount = QStringLiteral("%1,00").arg(40 + 10 * r.bounded(12)).leftJustified(14);
                j.quote = QStringLiteral("§");
            }
            jobs << j;
        }
        QStringList numbers;
        if (!data::jobs::appendJobs(db, jobs, &numbers, error))
            return false;
        // Jobs more than a month old are closed, the last month's under way or to start.
        QSqlQuery state(db);
        state.prepare(QStringLiteral("UPDATE IMPEGNI_EURO SET STATO_LAVORI = ? WHERE NRO = ?"));
        for (int i = 0; i < numbers.size(); ++i) {
            const QDate day = jobs[i].delivery;
            // Jobs delivered more than 30 days before the last day are closed. Later ones are
            // under way, or are left untouched as still to start; the coin is drawn only for these
            // later jobs.
            const QString letter = day.daysTo(last) > 30 ? QStringLiteral("C")
                                   : r.bounded(2) == 0   ? QStringLiteral("I")
                                                         : QStringLiteral("S");
            if (letter == QLatin1String("S"))
                continue;
            state.addBindValue(letter);
            state.addBindValue(numbers[i]);
            if (!state.exec()) {
                *error = data::errorText(state.lastError());
                return false;
            }
        }
    }

    // Supplier invoices over ten years, each with its due date and part paid.
    if (sizes.acquisti > 0) {
        // Creditor names come from the suppliers through creditorName. With no supplier, a single
        // generic name is used.
        QList<QString> creditors;
        QSqlQuery f = data::select(db, QStringLiteral("SELECT COGNOME, NOME FROM FORNITORI "
                                                      "ORDER BY rowid"));
        while (f.next())
            creditors << core::creditorName(f.value(0).toString(), f.value(1).toString());
        f.finish();
        if (creditors.isEmpty())
            creditors << QStringLiteral("Fornitore generico");
        RowWriter purchases(db, QStringLiteral("ACQUISTI"),
                            {QStringLiteral("CREDITORE"), QStringLiteral("N_FATTURA"),
                             QStringLiteral("DATA_FATTURA"), QStringLiteral("IMPORTO"),
                             QStringLiteral("ACCONTO"), QStringLiteral("DATA_ACCONTO"),
                             QStringLiteral("IMPORTO_SCAD"), QStringLiteral("DATA_SCAD"),
                             QStringLiteral("NOTE")});
        for (int i = 0; i < sizes.acquisti; ++i) {
            const QDate day = first.addDays(span * i / sizes.acquisti);
            // The amount is a whole 50 to 5049. One invoice in three has a payment of 0 to 49,
            // dated on the invoice day only when it is not zero. The balance falls due 30, 60 or
            // 90 days later, and invoice numbers run from 1000 upward.
            const Decimal amount = Decimal::fromInt(50 + r.bounded(5000));
            const Decimal paid = r.bounded(3) == 0 ? Decimal::fromInt(r.bounded(50)) : Decimal();
            if (!purchases.add({creditors[r.bounded(int(creditors.size()))], 1000 + i,
                                core::dateToStorage(day), stored(amount), stored(paid),
                                paid.isZero() ? QVariant() : QVariant(core::dateToStorage(day)),
                                stored(amount - paid),
                                core::dateToStorage(day.addDays(30 * (1 + r.bounded(3)))),
                                QString()},
                               error))
                return false;
        }
    }
    return true;
}

bool generate(const QString &folder, const GeneratorSizes &sizes, QString *error)
{
    // Creates any missing database files first, then works on the main one.
    if (!data::ensureDatabases(folder, error))
        return false;
    const QString conn = QStringLiteral("corvane-gen");
    bool ok = true;
    {
        QSqlDatabase db =
            data::openDatabase(data::dataFile(folder, QStringLiteral("bancadati.MDB")), conn);
        // A large page cache keeps the indexes' pages at hand while a million rows go in.
        data::exec(db, QStringLiteral("PRAGMA cache_size = -131072"));
        // One transaction: a failure leaves the folder as it was, and a million rows go
        // in without a journal flush each.
        if (!db.transaction()) {
            *error = data::errorText(db.lastError());
            // The connection is closed on every return path.
            data::closeDatabase(conn);
            return false;
        }
        QRandomGenerator r(20261212);
        // Codes continue from the existing count: with 10 customers present, the first new one is
        // C000011.
        const int c0 = existing(db, "CLIENTI");
        ok = insertMany(
            db, QStringLiteral("CLIENTI"),
            {QStringLiteral("CODICE"), QStringLiteral("COGNOME"), QStringLiteral("NOME"),
             QStringLiteral("INDIRIZZO"), QStringLiteral("CITTA"), QStringLiteral("PROV"),
             QStringLiteral("CAP"), QStringLiteral("TELEFONI")},
            sizes.clienti,
            [&](int i) {
                // Each customer draws town, surname, name, street number and phone in this order,
                // and changing the order changes every later row.
                const auto &town = pick(r, kTowns);
                return QVariantList{QStringLiteral("C%1").arg(c0 + i + 1, 6, 10, QLatin1Char('0')),
                                    QString::fromUtf8(pick(r, kSurnames)),
                                    QString::fromUtf8(pick(r, kNames)),
                                    QStringLiteral("Via Roma %1").arg(r.bounded(1, 200)),
                                    QString::fromUtf8(town[0]),
                                    QString::fromLatin1(town[1]),
                                    QString::fromLatin1(town[2]),
                                    QStringLiteral("0%1").arg(r.bounded(100000000, 999999999))};
            },
            error);

        // Suppliers first: the items point to them.
        const int supplierCount =
            sizes.articoli > 0 ? std::clamp(sizes.fornitori, 1, int(std::size(kSuppliers))) : 0;
        // Suppliers are written only into an empty table: one to eight of the fixed list when
        // items are asked for, none otherwise. Items draw their supplier among the first
        // supplierCount entries whether or not those were written now.
        const bool newSuppliers = existing(db, "FORNITORI") == 0;
        ok = ok && insertMany(
                       db, QStringLiteral("FORNITORI"),
                       {QStringLiteral("CODICE"), QStringLiteral("COGNOME"), QStringLiteral("NOME"),
                        QStringLiteral("RAG_SOC"), QStringLiteral("INDIRIZZO"),
                        QStringLiteral("CAP"), QStringLiteral("CITTA"), QStringLiteral("PROV"),
                        QStringLiteral("TELEFONI"), QStringLiteral("P_IVA"),
                        QStringLiteral("GIORNO"), QStringLiteral("SALDO_INIZIALE")},
                       newSuppliers ? supplierCount : 0,
                       [&](int i) {
                           // Phone and VAT text derive from the index, GIORNO cycles through 10,
                           // 20 and 30, and the opening balance is zero.
                           const Supplier &s = kSuppliers[i];
                           return QVariantList{QString::fromLatin1(s.code),
                                               QString::fromLatin1(s.surname),
                                               QString::fromLatin1(s.name),
                                               QString::fromUtf8(s.company),
                                               QString::fromUtf8(s.address),
                                               QString::fromLatin1(s.postcode),
                                               QString::fromUtf8(s.town),
                                               QString::fromLatin1(s.province),
                                               QStringLiteral("051 %1").arg(400000 + 7919 * i),
                                               QStringLiteral("0%1").arg(2345678901LL + 1111 * i),
                                               10 * (i % 3 + 1),
                                               qint64(0)};
                       },
                       error);

        // Items with their five price levels.
        const int a0 = existing(db, "ARTICOLI_EURO");
        // Filled by the item lambda as rows are written. The vector stays default when the insert
        // is skipped or fails, and then no item is stocked.
        std::vector<GenItem> items(size_t(std::max(0, sizes.articoli)));
        QStringList itemColumns = {
            QStringLiteral("CODICE"),         QStringLiteral("DESCRIZIONE"),
            QStringLiteral("DESCR_ESTESA"),   QStringLiteral("MODELLO"),
            QStringLiteral("BARCODE"),        QStringLiteral("CODICE_FORNITORE"),
            QStringLiteral("COSTO_ARTICOLO"), QStringLiteral("ALIQUOTA_IVA")};
        // Seven columns per level, level after level. Level n's markup is therefore column 8 + 7n
        // and its discount 9 + 7n, as the row below lays them out.
        for (int n = 0; n < core::PriceLevelCount; ++n)
            for (const char *base : {"RICARICO", "SCONTO", "IMPONIBILE", "IMPORTO_IVA",
                                     "TOTALE_IVATO", "PREZZO_VENDITA", "ARROTONDAMENTO"})
                itemColumns << levelColumn(base, n);
        ok =
            ok &&
            insertMany(
                db, QStringLiteral("ARTICOLI_EURO"), itemColumns, sizes.articoli,
                [&](int i) {
                    const Kind &k = pick(r, kKinds);
                    GenItem &it = items[size_t(i)];
                    // Code A plus seven digits after the existing count. The series number, 1 to
                    // 999, ends both descriptions; in the long one it comes as three digits after
                    // a name cut to 44 characters.
                    it.code = QStringLiteral("A%1").arg(a0 + i + 1, 7, 10, QLatin1Char('0'));
                    const int series = r.bounded(1, 1000);
                    it.description =
                        QString::fromUtf8(k.name) + QLatin1Char(' ') + QString::number(series);
                    it.longDescription = QString::fromUtf8(k.longName).left(44) +
                                         QStringLiteral(" %1").arg(series, 3, 10, QLatin1Char('0'));
                    // supplierCount is at least one whenever this runs, since it only runs when
                    // items are asked for.
                    it.supplier = QString::fromLatin1(kSuppliers[r.bounded(supplierCount)].code);
                    it.unit = QString::fromLatin1(k.unit);
                    it.fractional = it.unit == QLatin1String("m") || it.unit == QLatin1String("kg");
                    // The kind's prefix, three digits and a letter from A to F, e.g. MT-482C.
                    const QString model = QStringLiteral("%1-%2%3")
                                              .arg(QLatin1String(k.model))
                                              .arg(r.bounded(100, 1000))
                                              .arg(QChar(u'A' + r.bounded(6)));
                    QString barcode;
                    // 80 in 100 items get an EAN-13 of 80 and ten random digits plus its check
                    // digit, 8 in 100 use the model as barcode, and the rest get none.
                    const int b = r.bounded(100);
                    if (b < 80)
                        barcode = withEanCheck(QStringLiteral("80%1").arg(
                            qint64(r.bounded(1000000000)) * 10 + r.bounded(10), 10, 10,
                            QLatin1Char('0')));
                    else if (b < 88)
                        barcode = model;
                    // Drawn in cents within the kind's range, both ends included, and kept in
                    // thousandths.
                    qint64 milli = qint64(r.bounded(k.minCents, k.maxCents + 1)) * 10;
                    if (it.fractional && r.bounded(3) == 0)
                        milli += r.bounded(1, 10); // 0,385 a metre
                    const QString cost = costText(milli);
                    // The cost is the typed text read back, and the sale price is level 0's sale
                    // price, so the history uses the sheet's own figures.
                    const core::PriceSheet s = priceLevels(cost, k.vat, r);
                    it.cost = core::readRegional(cost);
                    it.salePrice = core::readRegional(s.levels[0].salePrice);
                    QVariantList row{it.code, it.description, it.longDescription, model,
                                     barcode, it.supplier,    stored(it.cost),    k.vat};
                    for (const core::PriceLevel &l : s.levels)
                        row << core::readRegional(l.markup).toDouble()
                            << core::readRegional(l.discount).toDouble() << amount(l.taxable)
                            << amount(l.vat) << amount(l.total) << amount(l.salePrice)
                            << amount(l.rounded);
                    // Percentages are whole numbers.
                    for (int n = 0; n < core::PriceLevelCount; ++n) {
                        // Markup and discount come back as doubles and are truncated to integers,
                        // e.g. 35.0 becomes 35.
                        row[8 + 7 * n] = int(row[8 + 7 * n].toDouble());
                        row[9 + 7 * n] = int(row[9 + 7 * n].toDouble());
                    }
                    // Stock: most items, some with a minimum, a few under it.
                    it.stocked = r.bounded(10) != 0;
                    if (it.stocked) {
                        // Seven stocked items in ten get a minimum of 2 to 20, and one in twelve
                        // of those ends under it. 85 in 100 get a location such as C-07-3.
                        if (r.bounded(10) < 7) {
                            it.minimum = r.bounded(2, 21);
                            it.low = r.bounded(12) == 0;
                        }
                        if (r.bounded(100) >= 15)
                            it.location = QStringLiteral("%1-%2-%3")
                                              .arg(QChar(u'A' + r.bounded(6)))
                                              .arg(r.bounded(1, 21), 2, 10, QLatin1Char('0'))
                                              .arg(r.bounded(1, 6));
                    }
                    return row;
                },
                error);

        // History, item after item, then the records as the last movement left them.
        std::vector<int> stockedItems;
        // Indexes of the stocked items in item order; both the history and the stock records
        // follow this order.
        for (int i = 0; i < int(items.size()); ++i)
            if (items[size_t(i)].stocked)
                stockedItems.push_back(i);
        // History rows wanted in all, articoli × storico, shared only among the stocked items.
        const qint64 totalRows = qint64(std::max(0, sizes.articoli)) * std::max(0, sizes.storico);
        const qint64 stockedCount = qint64(stockedItems.size());
        std::vector<GenStock> states(stockedItems.size());
        const QDate from(2026, 6, 15), to(2026, 12, 10);
        int invoice = 1;
        // History draws come from a generator of their own, so the item rows do not depend on how
        // many movements are simulated.
        QRandomGenerator h(20261213);
        size_t next = 0; // stocked item whose rows come next
        QList<QVariantList> pending;
        int pendingAt = 0;
        // Spreads totalRows over the stocked items so the shares add up exactly. Example: 10 rows
        // over 4 items give 2, 3, 2 and 3.
        const auto rowsOf = [&](qint64 j) {
            return stockedCount
                       ? int((j + 1) * totalRows / stockedCount - j * totalRows / stockedCount)
                       : 0;
        };
        // Simulates the next stocked item into pending, resets the read position and keeps the
        // final state for the stock record.
        const auto simulateNext = [&] {
            const GenItem &it = items[size_t(stockedItems[next])];
            pending.clear();
            pendingAt = 0;
            states[next] = simulate(it, rowsOf(qint64(next)), from, to, &invoice, h, &pending);
            ++next;
        };
        ok = ok && insertMany(
                       db, QStringLiteral("STORICO_MAG_EURO"), historyColumns(),
                       stockedCount ? int(totalRows) : 0,
                       [&](int) {
                           // Rows are produced on demand. When the pending rows run out, the next
                           // items are simulated, those given no rows included, until one yields
                           // rows. Because the shares add up to totalRows, the last row asked for
                           // exhausts the last item that has any.
                           while (pendingAt >= pending.size())
                               simulateNext();
                           return pending[pendingAt++];
                       },
                       error);
        while (next < stockedItems.size()) // items left without rows (or no history asked)
            simulateNext();

        ok = ok && insertMany(
                       db, QStringLiteral("MAGAZZINO_EURO"),
                       {QStringLiteral("CODICE"),           QStringLiteral("DESCRIZIONE"),
                        QStringLiteral("DESCR_ESTESA"),     QStringLiteral("CODICE_FORNITORE"),
                        QStringLiteral("CAUSALE_MOV"),      QStringLiteral("UBICAZIONE"),
                        QStringLiteral("UNITA_MISURA"),     QStringLiteral("DATA_ULTIMO_MOV"),
                        QStringLiteral("TOTALE_IVATO"),     QStringLiteral("PREZZO_VENDITA"),
                        QStringLiteral("COSTO_PRECEDENTE"), QStringLiteral("QT_PRESENTE"),
                        QStringLiteral("TOT_QT_CARICATA"),  QStringLiteral("TOT_QT_SCARICATA"),
                        QStringLiteral("QT_INIZIALE"),      QStringLiteral("VAL_QT_INIZIALE"),
                        QStringLiteral("VAL_QT_CARICATO"),  QStringLiteral("VAL_QT_SCARICATO"),
                        QStringLiteral("QT_MINIMA"),        QStringLiteral("QT_MAX"),
                        QStringLiteral("MINIMO_ORDINE"),    QStringLiteral("AVVISO_MINIMA"),
                        QStringLiteral("AVVISO_ORDINE")},
                       int(stockedCount),
                       [&](int j) {
                           const GenItem &it = items[size_t(stockedItems[size_t(j)])];
                           const GenStock &s = states[size_t(j)];
                           // The maximum is four times the minimum, and the reorder level is the
                           // minimum plus half of it: 7 gives 28 and 10. No minimum gives zeros
                           // and turns both alerts off.
                           const int maximum = it.minimum ? it.minimum * 4 : 0;
                           const int orderLimit = it.minimum ? it.minimum + it.minimum / 2 : 0;
                           return QVariantList{it.code,
                                               it.description,
                                               it.longDescription,
                                               it.supplier,
                                               s.reason,
                                               it.location,
                                               it.unit,
                                               core::dateToStorage(s.date),
                                               stored(s.cost),
                                               stored(it.salePrice),
                                               stored(s.previousCost),
                                               qty(s.present),
                                               qty(s.lastLoad),
                                               qty(s.lastUnload),
                                               qty(Decimal()),
                                               stored(s.presentValue),
                                               stored(s.loadedValue),
                                               stored(s.unloadedValue),
                                               it.minimum,
                                               maximum,
                                               orderLimit,
                                               it.minimum > 0,
                                               it.minimum > 0};
                       },
                       error);

        // Sales documents, their lines from the items just written.
        ok = ok && writeDocuments(db, sizes, error);
        // Documents sample the items just written within the same transaction, and planning gets
        // the customer count taken before this run.
        ok = ok && writePlanning(db, sizes, c0, error);
        ok = ok && writeDrawingRows(db, sizes.simboli, sizes.progetti, error);
        // Commit only when every step succeeded; otherwise everything written since the
        // transaction began is rolled back.
        if (ok && !db.commit()) {
            *error = data::errorText(db.lastError());
            ok = false;
        }
        if (!ok)
            db.rollback();
    }
    data::closeDatabase(conn);
    return ok;
}

bool generateDemo(const QString &folder, QString *error)
{
    // Prepares the folder first, then runs generate with small fixed sizes, then writes the demo's
    // settings and rows on a separate connection.
    if (!ui::prepareDataFolder(folder, error))
        return false;
    // The customers and documents are the demo's own, written below.
    GeneratorSizes sizes{0, 200, 3, 0};
    // The aggregate above sets the leading members of GeneratorSizes in declaration order, and
    // only the suppliers are set by name.
    sizes.fornitori = 5;
    if (!generate(folder, sizes, error))
        return false;
    const QString conn = QStringLiteral("corvane-demo");
    bool ok = true;
    {
        QSqlDatabase db =
            data::openDatabase(data::dataFile(folder, QStringLiteral("bancadati.MDB")), conn);
        // Parameters are inserted only when none exist. The update that follows fills any NULL
        // discount or tariff, or an empty labour code, in either case.
        if (!data::scalar(db, QStringLiteral("SELECT 1 FROM PREFERENZE_EURO")).isValid())
            ok = data::exec(
                db, QStringLiteral(
                        "INSERT INTO PREFERENZE_EURO (ALIQUOTA_IVA, IVA2, IVA3, IVA4, SCONTO1, "
                        "SCONTO2, SCONTO3, TARIFFA_ORARIA, CODICE_MANODOPERA, FLAG_SCARICO, "
                        "COLORE_TESTO, COLORE_CAMPO, COLORE_LABEL) "
                        "VALUES (22, 10, 4, 0, 5, 10, 15, 350000, 'MAN', 1, 0, 12632256, 0)"));
        // Parameters saved before without the discounts or the labour figures get them.
        ok = ok &&
             data::exec(
                 db, QStringLiteral("UPDATE PREFERENZE_EURO SET SCONTO1 = COALESCE(SCONTO1, 5), "
                                    "SCONTO2 = COALESCE(SCONTO2, 10), SCONTO3 = COALESCE(SCONTO3, "
                                    "15), TARIFFA_ORARIA = COALESCE(TARIFFA_ORARIA, 350000), "
                                    "CODICE_MANODOPERA = COALESCE(NULLIF(TRIM(CODICE_MANODOPERA), "
                                    "''), 'MAN')"));
        // Company data is added only to an empty table, and each block below likewise leaves alone
        // a table that already has rows.
        if (ok && !data::scalar(db, QStringLiteral("SELECT 1 FROM DITTA")).isValid())
            ok = data::exec(
                db,
                QStringLiteral("INSERT INTO DITTA (DENOMINAZIONE, INDIRIZZO, LOCALITA, PROV, CAP, "
                               "PARTITA_IVA, TEL1) VALUES ('Elettroimpianti Demo', "
                               "'Via dei Tigli 4', 'BOLOGNA', 'BO', '40100', '01234567890', "
                               "'051 000000')"));
        // A few supplier invoices: paid, partly paid, due.
        if (ok && !data::scalar(db, QStringLiteral("SELECT 1 FROM ACQUISTI")).isValid()) {
            struct Purchase
            {
                int supplier, number;
                QDate date;
                int amount, paid; // euros
                int dueDays;
                const char *note;
            };
            const Purchase purchases[] = {
                {0, 1184, QDate(2026, 9, 14), 1000, 400, 60, "Ri.Ba. 60 gg d.f."},
                {1, 5521, QDate(2026, 10, 3), 2375, 2375, 30, "Saldata con bonifico"},
                {3, 77, QDate(2026, 11, 5), 860, 0, 30, "Cavi per cantiere Via Saffi"},
                {4, 2310, QDate(2026, 11, 28), 415, 100, 90, ""},
            };
            // Each purchase names a fixed supplier by index. A payment is dated three days after
            // the invoice, and the balance falls due dueDays after it.
            for (const Purchase &p : purchases) {
                const Supplier &s = kSuppliers[p.supplier];
                const Decimal amountDue = Decimal::fromInt(p.amount);
                const Decimal paid = Decimal::fromInt(p.paid);
                ok = ok &&
                     data::exec(
                         db,
                         QStringLiteral("INSERT INTO ACQUISTI (CREDITORE, N_FATTURA, "
                                        "DATA_FATTURA, IMPORTO, ACCONTO, DATA_ACCONTO, "
                                        "IMPORTO_SCAD, DATA_SCAD, NOTE) VALUES "
                                        "(?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {core::creditorName(QString::fromLatin1(s.surname),
                                             QString::fromLatin1(s.name)),
                          p.number, core::dateToStorage(p.date), stored(amountDue), stored(paid),
                          p.paid ? core::dateToStorage(p.date.addDays(3)) : QVariant(),
                          stored(amountDue - paid), core::dateToStorage(p.date.addDays(p.dueDays)),
                          QString::fromUtf8(p.note)});
            }
        }
        // One order to the first supplier, its goods the reorder list of that supplier.
        if (ok && !data::scalar(db, QStringLiteral("SELECT 1 FROM ORDINI")).isValid()) {
            // The order lists up to four stock records of the first supplier that have a maximum,
            // each turned into a reorder line and joined with CR LF. The supplier's name and
            // address are taken back out of the entry built from it.
            const Supplier &s = kSuppliers[0];
            const QString entry =
                core::supplierEntry({QString::fromLatin1(s.code), QString::fromUtf8(s.company),
                                     QString::fromUtf8(s.address), QString::fromLatin1(s.postcode),
                                     QString::fromUtf8(s.town), QString::fromLatin1(s.province)});
            QSqlQuery q = data::select(
                db,
                QStringLiteral("SELECT CODICE, DESCR_ESTESA, QT_PRESENTE, MINIMO_ORDINE, QT_MAX "
                               "FROM MAGAZZINO_EURO WHERE CODICE_FORNITORE = ? AND QT_MAX > 0 "
                               "ORDER BY rowid LIMIT 4"),
                {QString::fromLatin1(s.code)});
            QStringList lines;
            while (q.isActive() && q.next())
                lines << core::reorderEntry({q.value(0).toString(), q.value(1).toString(),
                                             Decimal::fromDouble(q.value(2).toDouble()),
                                             q.value(3).toLongLong(), q.value(4).toLongLong()});
            ok =
                data::exec(db,
                           QStringLiteral("INSERT INTO ORDINI (CODICE, DATA_ORDINE, FORNITORE, "
                                          "INDIRIZZO, ORDINE, TIPO_PAG, BANCA, CODICE_K) VALUES "
                                          "(?, ?, ?, ?, ?, ?, ?, ?)"),
                           {QStringLiteral("ORD-001"), core::dateToStorage(QDate(2026, 12, 1)),
                            core::entrySupplier(entry), core::entryAddress(entry),
                            lines.join(QStringLiteral("\r\n")), QStringLiteral("Ri.Ba. 60 gg d.f."),
                            QStringLiteral("Banca di Bologna - Filiale 12"),
                            data::keyValue(QStringLiteral("ORD-001"))});
        }
        // One message stands for any failure of the settings above, and the transaction is then
        // not started.
        if (!ok)
            *error = QStringLiteral("cannot write the demo settings");
        // Customers, labour operations and sales documents: all or nothing.
        if (ok && !db.transaction()) {
            *error = data::errorText(db.lastError());
            ok = false;
        }
        if (ok) {
            // Documents are composed from the customers and operations just written, and jobs read
            // the demo quotes, so this order is needed; any failure rolls all of them back.
            ok = demoCustomers(db, folder, error) && demoOperations(db, error) &&
                 demoDocuments(db, error) && demoJobs(db, error) &&
                 writeDemoDrawings(db, error);
            if (ok && !db.commit()) {
                *error = data::errorText(db.lastError());
                ok = false;
            }
            if (!ok)
                db.rollback();
        }
    }
    data::closeDatabase(conn);
    return ok;
}

} // namespace corvane::gen
