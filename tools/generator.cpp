#include "generator.h"

#include "core/decimal.h"
#include "core/formats.h"
#include "core/orderlists.h"
#include "core/prices.h"
#include "core/purchases.h"
#include "core/stock.h"
#include "data/database.h"
#include "data/datafolder.h"
#include "data/textkeys.h"
#include "ui/context.h"

#include <QDate>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <functional>
#include <vector>

namespace corvane::gen {

using core::Decimal;

namespace {

const char *const kSurnames[] = {"Rossi",   "Bianchi", "Esposito", "Romano", "Colombo",  "Ricci",
                                 "Marino",  "Greco",   "Bruno",    "Gallo",  "Conti",    "De Luca",
                                 "Mancini", "Costa",   "Giordano", "Rizzo",  "Lombardi", "Moretti"};
const char *const kNames[] = {"Marco",  "Giulia", "Luca",  "Francesca", "Andrea", "Sara",
                              "Matteo", "Chiara", "Paolo", "Elena",     "Davide", "Anna"};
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
    int minCents, maxCents;
    int vat; // 22 for nearly everything
};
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
    const char *code, *surname, *name, *company, *address, *postcode, *town, *province;
};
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

const char *const kItemReason = "Carico per acquisto";
// Later movements, as the movements screen names them.
const char *const kLoads[] = {"Carico per acquisto (ordine)", "Carico per acquisto (ordine)",
                              "Carico per acquisto (ordine)", "Carico manuale in Magazzino",
                              "Carico per reso da Cliente"};
const char *const kUnloads[] = {"Scarico manuale in Magazzino", "Scarico per reso a Fornitore"};

template <typename T, size_t N> const T &pick(QRandomGenerator &r, const T (&a)[N])
{
    return a[r.bounded(int(N))];
}

// The thirteenth digit of an EAN-13: the first twelve weigh 1 and 3 in turn.
QString withEanCheck(const QString &twelve)
{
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
QVariant amount(const QString &shownText)
{
    return core::readRegional(shownText).toStored();
}
QVariant qty(Decimal quantity)
{
    return quantity.toDouble();
}

// Appends `count` rows to a table, the given columns from `row`, through one prepared
// statement, inside the caller's transaction. Every column with a key column gets its
// key too, as the program's own writes do.
bool insertMany(QSqlDatabase &db, const QString &table, const QStringList &columns, int count,
                const std::function<QVariantList(int)> &row, QString *error)
{
    if (count <= 0)
        return true;
    const QHash<QString, QString> keys = data::keyColumnsOf(db, table);
    QStringList names, marks;
    QList<int> keyed; // positions of the columns that have a key, in `columns`
    for (int i = 0; i < columns.size(); ++i) {
        names << data::dialect::quoteName(columns[i]);
        if (keys.contains(columns[i].toUpper()))
            keyed << i;
    }
    for (int i : keyed)
        names << data::dialect::quoteName(keys.value(columns[i].toUpper()));
    for (int i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?");
    const QString sql = QStringLiteral("INSERT INTO ") + data::dialect::quoteName(table) +
                        QStringLiteral(" (") + names.join(QStringLiteral(", ")) +
                        QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) +
                        QLatin1Char(')');
    QSqlQuery q(db);
    if (!q.prepare(sql)) {
        *error = table + QStringLiteral(": ") + data::errorText(q.lastError());
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const QVariantList values = row(i);
        for (int c = 0; c < values.size(); ++c)
            q.bindValue(c, values[c]);
        int at = int(values.size());
        for (int k : keyed)
            q.bindValue(at++, data::keyValue(values.value(k)));
        if (!q.exec()) {
            *error = table + QStringLiteral(": ") + data::errorText(q.lastError());
            return false;
        }
    }
    return true;
}

int existing(QSqlDatabase &db, const char *table)
{
    return data::scalar(db, QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)).toInt();
}

QString levelColumn(const char *base, int level)
{
    return QLatin1String(base) + (level ? QString::number(level) : QString());
}

// The five price levels exactly as the items screen computes them: the cost typed,
// then each level's markup and discount, and for some items a rounded price typed.
core::PriceSheet priceLevels(const QString &costText, int rate, QRandomGenerator &r)
{
    core::PriceSheet s;
    s.mode = core::ItemMode::Editing;
    s.cost = costText;
    s.rate = QString::number(rate);
    s.costTyped();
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
    s.fillEmptyPercentages();
    if (rounded) {
        // The next half euro above the total, typed as the price to ask.
        for (int n = 0; n < core::PriceLevelCount; ++n) {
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
    QString code, description, longDescription, supplier, unit, location;
    Decimal cost, salePrice;
    bool fractional = false;
    bool stocked = false;
    bool low = false; // ends under its minimum
    int minimum = 0;
};

// The stock record after the last movement of the history.
struct GenStock
{
    QString reason;
    QDate date;
    Decimal cost, previousCost, present, lastLoad, lastUnload;
    Decimal presentValue, loadedValue, unloadedValue;
};

QString costText(qint64 milliCents)
{
    // Most costs are to the cent; cable by the metre sometimes has a third decimal.
    const Decimal c = Decimal::fromInt(milliCents) / Decimal::fromInt(1000);
    return core::formatRegional(c);
}

// The columns of a history row, as the stock operations write them.
const QStringList &historyColumns()
{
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
    const Decimal step =
        it.fractional ? Decimal::fromInt(1) / Decimal::fromInt(2) : Decimal::fromInt(1);
    const Decimal hundred = Decimal::fromInt(100);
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
    const qint64 days = std::max<qint64>(1, from.daysTo(to));
    QDate date = from.addDays(r.bounded(int(std::min<qint64>(days, 20))));
    for (int j = 0; j < n; ++j) {
        if (j > 0) {
            date = date.addDays(r.bounded(int(std::max<qint64>(1, 2 * days / n))));
            if (date > to)
                date = to;
        }
        const Decimal floor = it.low ? Decimal() : Decimal::fromInt(it.minimum);
        bool isLoad = load[size_t(j)];
        Decimal unload;
        if (it.low && j == n - 1 && n > 1) {
            // Ends under its minimum: down to somewhere below it.
            const Decimal target = Decimal::fromInt(r.bounded(std::max(1, it.minimum)));
            unload = s.present > target ? s.present - target : s.present;
            isLoad = unload.isZero();
        } else if (!isLoad) {
            const Decimal room = s.present - floor;
            if (room < step) {
                isLoad = true; // nothing to take: a load instead
            } else {
                const qint64 steps = (room / step).truncated(0).units() / Decimal::One;
                unload =
                    Decimal::fromInt(r.bounded(1, int(std::min<qint64>(steps, 40)) + 1)) * step;
            }
        }
        const Decimal moved =
            isLoad ? (it.low && j == n - 1 ? Decimal::fromInt(1) : loadQuantity()) : unload;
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
        const auto f = rules::movementFigures(s.present, dir, isLoad ? moved : Decimal(),
                                              isLoad ? Decimal() : moved, s.cost);
        const bool sale = !isLoad && r.bounded(10) < 7;
        QString reason;
        if (j == 0)
            reason = QLatin1String(kItemReason);
        else if (isLoad)
            reason = QString::fromLatin1(pick(r, kLoads));
        else if (sale)
            reason = rules::saleReason(QStringLiteral("F"), QString::number((*invoice)++));
        else
            reason = QString::fromLatin1(pick(r, kUnloads));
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
            if (sale)
                loadedValue = s.loadedValue;
        }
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
    return s;
}

} // namespace

bool generate(const QString &folder, const GeneratorSizes &sizes, QString *error)
{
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
            data::closeDatabase(conn);
            return false;
        }
        QRandomGenerator r(20261212);
        const int c0 = existing(db, "CLIENTI");
        ok = insertMany(
            db, QStringLiteral("CLIENTI"),
            {QStringLiteral("CODICE"), QStringLiteral("COGNOME"), QStringLiteral("NOME"),
             QStringLiteral("INDIRIZZO"), QStringLiteral("CITTA"), QStringLiteral("PROV"),
             QStringLiteral("CAP"), QStringLiteral("TELEFONI")},
            sizes.clienti,
            [&](int i) {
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
        std::vector<GenItem> items(size_t(std::max(0, sizes.articoli)));
        QStringList itemColumns = {
            QStringLiteral("CODICE"),         QStringLiteral("DESCRIZIONE"),
            QStringLiteral("DESCR_ESTESA"),   QStringLiteral("MODELLO"),
            QStringLiteral("BARCODE"),        QStringLiteral("CODICE_FORNITORE"),
            QStringLiteral("COSTO_ARTICOLO"), QStringLiteral("ALIQUOTA_IVA")};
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
                    it.code = QStringLiteral("A%1").arg(a0 + i + 1, 7, 10, QLatin1Char('0'));
                    const int series = r.bounded(1, 1000);
                    it.description =
                        QString::fromUtf8(k.name) + QLatin1Char(' ') + QString::number(series);
                    it.longDescription = QString::fromUtf8(k.longName).left(44) +
                                         QStringLiteral(" %1").arg(series, 3, 10, QLatin1Char('0'));
                    it.supplier = QString::fromLatin1(kSuppliers[r.bounded(supplierCount)].code);
                    it.unit = QString::fromLatin1(k.unit);
                    it.fractional = it.unit == QLatin1String("m") || it.unit == QLatin1String("kg");
                    const QString model = QStringLiteral("%1-%2%3")
                                              .arg(QLatin1String(k.model))
                                              .arg(r.bounded(100, 1000))
                                              .arg(QChar(u'A' + r.bounded(6)));
                    QString barcode;
                    const int b = r.bounded(100);
                    if (b < 80)
                        barcode = withEanCheck(QStringLiteral("80%1").arg(
                            qint64(r.bounded(1000000000)) * 10 + r.bounded(10), 10, 10,
                            QLatin1Char('0')));
                    else if (b < 88)
                        barcode = model;
                    qint64 milli = qint64(r.bounded(k.minCents, k.maxCents + 1)) * 10;
                    if (it.fractional && r.bounded(3) == 0)
                        milli += r.bounded(1, 10); // 0,385 a metre
                    const QString cost = costText(milli);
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
                        row[8 + 7 * n] = int(row[8 + 7 * n].toDouble());
                        row[9 + 7 * n] = int(row[9 + 7 * n].toDouble());
                    }
                    // Stock: most items, some with a minimum, a few under it.
                    it.stocked = r.bounded(10) != 0;
                    if (it.stocked) {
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
        for (int i = 0; i < int(items.size()); ++i)
            if (items[size_t(i)].stocked)
                stockedItems.push_back(i);
        const qint64 totalRows = qint64(std::max(0, sizes.articoli)) * std::max(0, sizes.storico);
        const qint64 stockedCount = qint64(stockedItems.size());
        std::vector<GenStock> states(stockedItems.size());
        const QDate from(2026, 6, 15), to(2026, 12, 10);
        int invoice = 1;
        QRandomGenerator h(20261213);
        size_t next = 0; // stocked item whose rows come next
        QList<QVariantList> pending;
        int pendingAt = 0;
        const auto rowsOf = [&](qint64 j) {
            return stockedCount
                       ? int((j + 1) * totalRows / stockedCount - j * totalRows / stockedCount)
                       : 0;
        };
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

        const int f0 = existing(db, "ID_FATTURA");
        ok = ok &&
             insertMany(
                 db, QStringLiteral("ID_FATTURA"),
                 {QStringLiteral("ID"), QStringLiteral("ID_CLIENTE"),
                  QStringLiteral("DATA_EMISSIONE"), QStringLiteral("stato_doc"),
                  QStringLiteral("TIPO_DOC")},
                 sizes.fatture,
                 [&](int i) {
                     return QVariantList{
                         QStringLiteral("FT%1").arg(f0 + i + 1),
                         QStringLiteral("C%1").arg(r.bounded(1, std::max(2, c0 + sizes.clienti)), 6,
                                                   10, QLatin1Char('0')),
                         QDate(2026, 1, 1).addDays(r.bounded(340)).toString(Qt::ISODate),
                         QStringLiteral("Non emesso"), QStringLiteral("Fattura")};
                 },
                 error);
        ok = ok &&
             insertMany(
                 db, QStringLiteral("FATTURE"),
                 {QStringLiteral("ID"), QStringLiteral("COD_ART"), QStringLiteral("articolo"),
                  QStringLiteral("qt"), QStringLiteral("unitario")},
                 sizes.fatture * 5,
                 [&](int i) {
                     const GenItem *it =
                         items.empty() ? nullptr : &items[size_t(r.bounded(int(items.size())))];
                     return QVariantList{QStringLiteral("FT%1").arg(f0 + i / 5 + 1),
                                         it ? it->code : QString(),
                                         it ? it->description : QStringLiteral("Materiale vario"),
                                         QString::number(r.bounded(1, 10)),
                                         it ? core::formatMoney(it->salePrice)
                                            : QStringLiteral("%1,00").arg(r.bounded(1, 300))};
                 },
                 error);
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
    if (!ui::prepareDataFolder(folder, error))
        return false;
    GeneratorSizes sizes{40, 60, 3, 10};
    sizes.fornitori = 5;
    if (!generate(folder, sizes, error))
        return false;
    const QString conn = QStringLiteral("corvane-demo");
    bool ok = true;
    {
        QSqlDatabase db =
            data::openDatabase(data::dataFile(folder, QStringLiteral("bancadati.MDB")), conn);
        if (!data::scalar(db, QStringLiteral("SELECT 1 FROM PREFERENZE_EURO")).isValid())
            ok = data::exec(
                db, QStringLiteral(
                        "INSERT INTO PREFERENZE_EURO (ALIQUOTA_IVA, IVA2, IVA3, IVA4, SCONTO1, "
                        "SCONTO2, SCONTO3, TARIFFA_ORARIA, CODICE_MANODOPERA, FLAG_SCARICO, "
                        "COLORE_TESTO, COLORE_CAMPO, COLORE_LABEL) "
                        "VALUES (22, 10, 4, 0, 5, 10, 15, 350000, 'MAN', 1, 0, 12632256, 0)"));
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
        if (!ok)
            *error = QStringLiteral("cannot write the demo settings");
    }
    data::closeDatabase(conn);
    return ok;
}

} // namespace corvane::gen
