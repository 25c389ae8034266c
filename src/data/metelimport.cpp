#include "metelimport.h"

#include "bulk.h"
#include "core/fieldvalues.h"
#include "core/formats.h"
#include "core/listprices.h"
#include "core/textkey.h"
#include "database.h"
#include "records.h"
#include "stock.h"
#include "textkeys.h"
#include "transaction.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QScopeGuard>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace corvane::data::metelimport {

namespace {

using core::Decimal;

const QString kItems = QStringLiteral("ARTICOLI_EURO");
const QString kStock = QStringLiteral("MAGAZZINO_EURO");
const QString kAdded = QStringLiteral("Aggiunto in Anagrafica Articoli");

// The characters Metel product codes are made of.
const QString kCodeCharacters =
    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                   "0123456789 -./+_");

// The columns an import writes, with the declared type the items screen stores them by.
struct Column
{
    QString name;
    QString type;
};

QString levelColumn(const char *base, int level)
{
    return QString::fromLatin1(base) + (level == 0 ? QString() : QString::number(level));
}

const QList<Column> &importColumns()
{
    static const QList<Column> columns = [] {
        const QString text = QStringLiteral("VARCHAR");
        const QString money = QStringLiteral("CURRENCY");
        const QString whole = QStringLiteral("SMALLINT");
        QList<Column> c = {
            {QStringLiteral("CODICE"), text},          {QStringLiteral("DESCRIZIONE"), text},
            {QStringLiteral("DESCR_ESTESA"), text},    {QStringLiteral("MODELLO"), text},
            {QStringLiteral("BARCODE"), text},         {QStringLiteral("CODICE_FORNITORE"), text},
            {QStringLiteral("COSTO_ARTICOLO"), money}, {QStringLiteral("ALIQUOTA_IVA"), whole}};
        for (int n = 0; n < core::PriceLevelCount; ++n) {
            c.append({levelColumn("RICARICO", n), whole});
            c.append({levelColumn("SCONTO", n), whole});
            for (const char *base :
                 {"IMPONIBILE", "IMPORTO_IVA", "TOTALE_IVATO", "PREZZO_VENDITA", "ARROTONDAMENTO"})
                c.append({levelColumn(base, n), money});
        }
        return c;
    }();
    return columns;
}

QString codeKey(const QString &code)
{
    return core::textKey(code.trimmed());
}

// One value as the comparison sees it: a stored whole number and the same number bound
// from a text are equal, and so are an empty text and NULL (an empty text may reach the
// file as either).
QString canonical(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

QByteArray signatureOf(const QVariantList &values)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const QVariant &v : values) {
        const QString text = canonical(v);
        h.addData(QByteArrayView(reinterpret_cast<const char *>(text.utf16()), text.size() * 2));
        h.addData(QByteArrayView("\x1f", 1));
    }
    return h.result();
}

// What the catalogue already holds, read once: enough to tell an unchanged item and to
// find the brand's items the list no longer has, without keeping 200,000 rows whole.
struct Held
{
    qint64 rowid = -1;
    QString code;
    QString modelKey;
    QByteArray signature;
    bool seen = false;
};

bool readHeld(QSqlDatabase &db, QHash<QString, Held> *held, QString *error)
{
    QStringList names;
    for (const Column &c : importColumns())
        names << c.name;
    PreparedRows q(db, QStringLiteral("SELECT ") + dialect::rowId() + QStringLiteral(", ") +
                           names.join(QStringLiteral(", ")) +
                           QStringLiteral(" FROM ARTICOLI_EURO"));
    if (!q.isValid()) {
        *error = q.error();
        return false;
    }
    const int count = int(names.size());
    const int modelIndex = int(names.indexOf(QStringLiteral("MODELLO"))) + 1;
    while (q.next()) {
        Held h;
        h.rowid = q.value(0).toLongLong();
        h.code = q.value(1).toString();
        h.modelKey = codeKey(q.value(modelIndex).toString());
        QVariantList values;
        values.reserve(count);
        for (int i = 0; i < count; ++i)
            values << q.value(i + 1);
        h.signature = signatureOf(values);
        const QString key = codeKey(h.code);
        // Two rows under one code: the first one is the item, as everywhere else.
        if (!held->contains(key))
            held->insert(key, h);
    }
    *error = q.error();
    return error->isEmpty();
}

bool readUnits(QSqlDatabase &db, QHash<QString, QString> *units, QString *error)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT CODICE, UNITA_MISURA FROM MAGAZZINO_EURO"))) {
        *error = errorText(q.lastError());
        return false;
    }
    while (q.next()) {
        const QString key = codeKey(q.value(0).toString());
        if (!units->contains(key))
            units->insert(key, q.value(1).toString());
    }
    return true;
}

// The statement reading an item row's import columns by rowid.
QString storedRowSql()
{
    QStringList names;
    for (const Column &c : importColumns())
        names << c.name;
    return QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM ARTICOLI_EURO WHERE ") + dialect::rowId() + QStringLiteral(" = ?");
}

QVariantMap storedRow(PreparedRows &query, qint64 rowid)
{
    QVariantMap row;
    query.bind(0, rowid);
    if (query.next())
        for (int i = 0; i < importColumns().size(); ++i)
            row.insert(importColumns()[i].name, query.value(i));
    query.reset();
    return row;
}

// The reason of an item edit, as the items screen records the last kind of change: the
// cost first, since an updated list is above all a change of prices.
QString editReason(const QVariantMap &before, const QVariantMap &after)
{
    auto changed = [&](const QString &column) {
        return canonical(before.value(column)) != canonical(after.value(column));
    };
    if (changed(QStringLiteral("COSTO_ARTICOLO")))
        return QStringLiteral("Variazione Costo articolo");
    if (changed(QStringLiteral("ALIQUOTA_IVA")))
        return QStringLiteral("Variazione Aliquota Iva");
    for (const Column &c : importColumns().mid(8))
        if (changed(c.name))
            return c.name.startsWith(QLatin1String("ARROTONDAMENTO"))
                       ? QStringLiteral("Variazione arrotondamento")
                       : QStringLiteral("Variazione percentuale di ricarico o sconto");
    if (changed(QStringLiteral("DESCRIZIONE")) || changed(QStringLiteral("DESCR_ESTESA")))
        return QStringLiteral("Variazione Descrizione");
    if (changed(QStringLiteral("BARCODE")))
        return QStringLiteral("Variazione Codice a barre");
    if (changed(QStringLiteral("CODICE_FORNITORE")))
        return QStringLiteral("Variazione Cod. Fornitore");
    if (changed(QStringLiteral("MODELLO")))
        return QStringLiteral("Variazione Modello");
    return QStringLiteral("Variazione Codice articolo"); // only the case of the code
}

QString barcodeOf(const metel::Item &item)
{
    if (!item.ean.isEmpty())
        return item.ean;
    // The second barcode of the 021 layout, where the item's barcode field can hold it.
    const QString other = item.otherBarcode.trimmed();
    return other.size() <= 14 ? other : QString();
}

// The item row as the items screen would store it.
struct PricedItem
{
    QString code;
    QVariantList values; // importColumns() order
    stock::Item item;

    QVariantMap row() const
    {
        QVariantMap r;
        const QList<Column> &columns = importColumns();
        for (int i = 0; i < columns.size(); ++i)
            r.insert(columns[i].name, values.value(i));
        return r;
    }
};

// The position of each column in importColumns().
enum : int { kCode, kDescription, kLongDescription, kModel, kBarcode, kSupplier, kCost, kRate };
constexpr int kFirstLevelColumn = 8;
constexpr int kColumnsPerLevel = 7;

std::optional<QString> priceItem(const metel::Item &m, const discounts::DiscountLookup &discounts,
                                 const Settings &settings, PricedItem *out)
{
    out->code = itemCode(m);
    if (const auto problem = codeProblem(out->code))
        return problem;
    // The cost is kept to the ten-thousandth the catalogue stores.
    const Decimal cost = Decimal::fromStored(discounts::netUnitCost(m, discounts).toStored());
    if (cost > Decimal::fromInt(core::MaximumCost))
        return QStringLiteral("Importo troppo alto: costo netto ") + core::formatMoney(cost);
    const core::PriceSheet sheet = priceSheet(cost, m.unitPublicPrice(), settings.rule);
    // The values as the items screen has them as text, in importColumns() order, each
    // stored by its column's type as the screen stores it.
    std::array<QString, kFirstLevelColumn + core::PriceLevelCount * kColumnsPerLevel> texts;
    texts[kCode] = out->code;
    texts[kDescription] = m.description;
    texts[kLongDescription] = m.description;
    texts[kModel] = m.code;
    texts[kBarcode] = barcodeOf(m);
    texts[kSupplier] = settings.supplier;
    texts[kCost] = sheet.cost;
    texts[kRate] = sheet.rate;
    for (int n = 0; n < core::PriceLevelCount; ++n) {
        const core::PriceLevel &l = sheet.levels[size_t(n)];
        const size_t at = size_t(kFirstLevelColumn + n * kColumnsPerLevel);
        // The order of importColumns(): markup, discount, then the five amounts.
        const QString *level[] = {&l.markup, &l.discount,  &l.taxable, &l.vat,
                                  &l.total,  &l.salePrice, &l.rounded};
        for (int k = 0; k < kColumnsPerLevel; ++k)
            texts[at + size_t(k)] = *level[k];
    }
    const QList<Column> &columns = importColumns();
    Q_ASSERT(size_t(columns.size()) == texts.size());
    out->values.resize(columns.size());
    for (int i = 0; i < columns.size(); ++i) {
        QString why;
        const core::StoredValue v = core::storedFromText(texts[size_t(i)], columns[i].type, &why);
        if (!v.ok)
            return columns[i].name + QStringLiteral(": ") + why;
        out->values[i] = v.value;
    }
    out->item.CODICE = out->code;
    out->item.DESCRIZIONE = m.description;
    out->item.DESCR_ESTESA = m.description;
    out->item.CODICE_FORNITORE = settings.supplier;
    out->item.COSTO_ARTICOLO = cost;
    out->item.PREZZO_VENDITA = core::readRegional(sheet.levels[0].salePrice);
    return std::nullopt;
}

// The history row of an item added on the items screen without a stock load: the item's
// values and the reason, no quantities (the same columns and values the stock layer
// writes for such a save).
QVariantMap addedHistoryRow(const stock::Item &item, const QString &reason, const QDate &today)
{
    const QVariant noMoney = qint64(0);
    const QVariant noQuantity = 0.0;
    return {{QStringLiteral("CODICE"), item.CODICE.trimmed()},
            {QStringLiteral("CODICE_FORNITORE"), item.CODICE_FORNITORE},
            {QStringLiteral("DESCRIZIONE"), item.DESCRIZIONE},
            {QStringLiteral("DESCR_ESTESA"), item.DESCR_ESTESA},
            {QStringLiteral("CAUSALE_MOV"), reason},
            {QStringLiteral("UBICAZIONE"), QStringLiteral(" ")},
            {QStringLiteral("DATA_ULTIMO_MOV"), core::dateToStorage(today)},
            {QStringLiteral("TOTALE_IVATO"), item.COSTO_ARTICOLO.toStored()},
            {QStringLiteral("PREZZO_VENDITA"), item.PREZZO_VENDITA.toStored()},
            {QStringLiteral("COSTO_PRECEDENTE"), noMoney},
            {QStringLiteral("QT_PRESENTE"), noQuantity},
            {QStringLiteral("TOT_QT_CARICATA"), noQuantity},
            {QStringLiteral("TOT_QT_SCARICATA"), noQuantity},
            {QStringLiteral("MOLTIPLICO"), noQuantity},
            {QStringLiteral("QT_INIZIALE"), noQuantity},
            {QStringLiteral("VAL_QT_INIZIALE"), noMoney},
            {QStringLiteral("VAL_QT_CARICATO"), noMoney},
            {QStringLiteral("VAL_QT_SCARICATO"), noMoney},
            {QStringLiteral("QT_MINIMA"), 0}};
}

QString listed(const QStringList &codes, int limit = 100)
{
    QString out;
    for (int i = 0; i < codes.size() && i < limit; ++i)
        out += QStringLiteral("   ") + codes[i] + QLatin1Char('\n');
    if (codes.size() > limit)
        out += QStringLiteral("   ... e altri %1\n").arg(codes.size() - limit);
    return out;
}

} // namespace

QString itemCode(const metel::Item &item)
{
    return item.brand.trimmed() + item.code.trimmed();
}

std::optional<QString> codeProblem(const QString &code)
{
    if (code.size() > kItemCodeLength)
        return QStringLiteral("Codice articolo più lungo di %1 caratteri: ").arg(kItemCodeLength) +
               code;
    for (const QChar c : code)
        if (!kCodeCharacters.contains(c))
            return QStringLiteral("Carattere non ammesso nel codice articolo: \"") + c +
                   QStringLiteral("\" in ") + code;
    return std::nullopt;
}

core::PriceSheet priceSheet(Decimal cost, Decimal publicUnitPrice, const PriceRule &rule)
{
    core::PriceSheet s;
    s.mode = core::ItemMode::Editing;
    s.rate = QString::number(rule.vatRate);
    s.cost = core::formatRegional(cost);
    s.costTyped();
    for (int n = 0; n < core::PriceLevelCount; ++n) {
        core::PriceLevel &l = s.levels[size_t(n)];
        const int markup = rule.markups[size_t(n)];
        const int discount = rule.discounts[size_t(n)];
        l.markup = QString::number(markup);
        l.discount = QString::number(discount);
        // A zero markup is no markup: the screen would ask for the cost again, so only
        // the discount is worked out then.
        if (markup != 0)
            s.markupTyped(n);
        else if (discount != 0)
            s.discountTyped(n);
    }
    // L1 from the public price, worked back as a rounded price typed on the items
    // screen; a list without a public price leaves L1 to its markup.
    if (rule.mode == LevelMode::PublicPrice && !publicUnitPrice.isZero()) {
        core::PriceLevel &l = s.levels[0];
        l.markup = QStringLiteral("0");
        l.discount = QStringLiteral("0");
        l.rounded = core::formatPattern(publicUnitPrice.roundedHalfAway(2));
        s.roundedTyped(0);
    }
    s.fillEmptyPercentages();
    return s;
}

Preview preview(const QByteArray &bytes, const discounts::DiscountLookup &discounts,
                const PriceRule &rule, int count)
{
    Preview out;
    metel::PriceListReader reader(bytes);
    out.isPriceList = reader.isPriceList();
    out.header = reader.header();
    metel::Item m;
    while (out.rows.size() < count && reader.next(&m)) {
        PreviewRow r;
        r.line = m.line;
        r.code = itemCode(m);
        r.description = m.description;
        r.unit = m.unit;
        if (const auto problem = codeProblem(r.code)) {
            out.refused.append({m.line, *problem});
            continue;
        }
        r.cost = Decimal::fromStored(discounts::netUnitCost(m, discounts).toStored());
        r.sheet = priceSheet(r.cost, m.unitPublicPrice(), rule);
        out.rows << r;
    }
    out.refused = reader.refused() + out.refused;
    return out;
}

Summary importList(QSqlDatabase db, const QByteArray &bytes,
                   const discounts::DiscountLookup &discounts, const Settings &settings,
                   const Progress &progress)
{
    Summary sum;
    metel::PriceListReader reader(bytes);
    sum.isPriceList = reader.isPriceList();
    if (!sum.isPriceList) {
        sum.refused = reader.refused();
        return sum;
    }
    // A list rewrites most of the items table and its eight indexes in one transaction:
    // with the engine's small default cache, changed pages would spill to the file
    // again and again before the commit. The cache goes back to its size afterwards.
    const QVariant cacheSize = scalar(db, QStringLiteral("PRAGMA cache_size"));
    exec(db, QStringLiteral("PRAGMA cache_size = -40960"));
    const auto restoreCache = qScopeGuard([&db, cacheSize] {
        if (cacheSize.isValid())
            exec(db,
                 QStringLiteral("PRAGMA cache_size = ") + QString::number(cacheSize.toLongLong()));
    });
    Transaction tx(db);
    if (!tx.begun()) {
        sum.error = errorText(db.lastError());
        return sum;
    }
    QHash<QString, Held> held;
    QHash<QString, QString> units;
    if (!readHeld(db, &held, &sum.error) || !readUnits(db, &units, &sum.error))
        return sum;

    // New items go through two statements prepared once, edits through the stock layer's
    // edits of many items.
    QStringList itemColumns;
    for (const Column &c : importColumns())
        itemColumns << c.name;
    const QVariantMap historyShape = addedHistoryRow(stock::Item(), kAdded, settings.today);
    TableRows history(db, QStringLiteral("STORICO_MAG_EURO"), historyShape.keys());
    TableRows itemRows(db, kItems, itemColumns);
    stock::ItemEdits edits(db);
    PreparedRows stored(db, storedRowSql());
    if (!history.isValid() || !itemRows.isValid()) {
        sum.error = history.isValid() ? itemRows.error() : history.error();
        return sum;
    }
    QSet<QString> brands;
    QHash<QString, int> lineOfCode;
    lineOfCode.reserve(bytes.size() / 177); // an item is 177 bytes or more
    QList<metel::LineProblem> ownRefusals;
    metel::Item m;
    PricedItem p;
    bool ok = true;
    while (ok && reader.next(&m)) {
        ++sum.read;
        if (progress && !progress(sum.read, reader.position(), reader.size())) {
            sum.stopped = true;
            break;
        }
        if (const auto problem = priceItem(m, discounts, settings, &p)) {
            ownRefusals.append({m.line, *problem});
            continue;
        }
        const QString key = codeKey(p.code);
        // The reader tells apart codes that differ in case only; the catalogue does not.
        if (const auto first = lineOfCode.constFind(key); first != lineOfCode.cend()) {
            ownRefusals.append(
                {m.line,
                 QStringLiteral("Codice duplicato: %1, già alla riga %2").arg(p.code).arg(*first)});
            continue;
        }
        lineOfCode.insert(key, m.line);
        brands.insert(core::textKey(m.brand.trimmed()));
        if (m.cancelled())
            sum.cancelled << p.code;

        QString error;
        const auto h = held.find(key);
        if (h == held.end()) {
            // A new item: its history row and its row, as the items screen saves an item
            // added without stock (the code is known to be free).
            ok = history.write(addedHistoryRow(p.item, kAdded, settings.today).values());
            if (!ok)
                error = history.error();
            if (ok && !(ok = itemRows.write(p.values)))
                error = itemRows.error();
            if (ok)
                ++sum.added;
        } else {
            h->seen = true;
            bool changed = false;
            if (h->signature != signatureOf(p.values)) {
                stock::ItemSave save;
                save.item = p.item;
                save.today = settings.today;
                save.row = p.row();
                save.isNew = false;
                save.rowid = h->rowid;
                save.oldCode = h->code;
                save.reason = editReason(storedRow(stored, h->rowid), save.row);
                // The code keeps the spelling the catalogue has.
                save.row.insert(QStringLiteral("CODICE"), h->code.trimmed());
                save.item.CODICE = h->code.trimmed();
                ok = edits.edit(save, &error);
                changed = true;
            }
            const auto unit = units.constFind(key);
            if (ok && unit != units.cend() && !m.unit.isEmpty() && *unit != m.unit) {
                const Condition c = codeMatch(h->code);
                ok = updateRows(db, kStock, {{QStringLiteral("UNITA_MISURA"), m.unit}}, c.sql,
                                c.values, &error);
                changed = true;
            }
            if (ok)
                ++(changed ? sum.updated : sum.unchanged);
        }
        if (!ok)
            sum.error = error;
    }
    sum.refused = reader.refused();
    sum.refused += ownRefusals;
    std::sort(
        sum.refused.begin(), sum.refused.end(),
        [](const metel::LineProblem &a, const metel::LineProblem &b) { return a.line < b.line; });
    sum.remarks = reader.remarks();

    if (ok && !sum.stopped) {
        for (const Held &h : std::as_const(held)) {
            if (h.seen)
                continue;
            const QString key = codeKey(h.code);
            for (const QString &brand : std::as_const(brands))
                if (key.startsWith(brand) && key.mid(brand.size()) == h.modelKey) {
                    sum.missing << h.code.trimmed();
                    break;
                }
        }
        sum.missing.sort();
    }
    QString error;
    if (!tx.finish(ok && !sum.stopped, &error) && ok && !sum.stopped)
        sum.error = error;
    if (!sum.written()) {
        // Nothing of it stays: the counts would only mislead.
        sum.added = sum.updated = sum.unchanged = 0;
        sum.missing.clear();
    }
    return sum;
}

QString summaryText(const Summary &s)
{
    QString out;
    if (!s.isPriceList) {
        out = QStringLiteral("Il file non è un listino Metel: nessun articolo importato.\n");
        for (const metel::LineProblem &p : s.refused)
            out += QStringLiteral("Riga %1: %2\n").arg(p.line).arg(p.reason);
        return out;
    }
    if (s.stopped)
        return QStringLiteral("Importazione annullata: nessun articolo è stato modificato.\n");
    if (!s.error.isEmpty())
        return QStringLiteral("Impossibile registrare i dati: ") + s.error +
               QStringLiteral("\nNessun articolo è stato modificato.\n");
    out += QStringLiteral("Articoli letti: %1\n").arg(s.read);
    out += QStringLiteral("Articoli aggiunti: %1\n").arg(s.added);
    out += QStringLiteral("Articoli aggiornati: %1\n").arg(s.updated);
    out += QStringLiteral("Articoli invariati: %1\n").arg(s.unchanged);
    out += QStringLiteral("Righe scartate: %1\n").arg(s.refused.size());
    QStringList lines;
    for (const metel::LineProblem &p : s.refused)
        lines << QStringLiteral("riga %1: %2").arg(p.line).arg(p.reason);
    out += listed(lines);
    if (!s.remarks.isEmpty()) {
        QStringList remarks;
        for (const metel::LineProblem &p : s.remarks)
            if (!p.reason.startsWith(QLatin1String("Articolo annullato")))
                remarks << QStringLiteral("riga %1: %2").arg(p.line).arg(p.reason);
        if (!remarks.isEmpty()) {
            out += QStringLiteral("Righe importate con avvertenze: %1\n").arg(remarks.size());
            out += listed(remarks);
        }
    }
    out +=
        QStringLiteral("Articoli annullati nel listino (importati): %1\n").arg(s.cancelled.size());
    out += listed(s.cancelled);
    out += QStringLiteral("Articoli della marca non più nel listino (non eliminati): %1\n")
               .arg(s.missing.size());
    out += listed(s.missing);
    return out;
}

bool readFile(const QString &path, QByteArray *bytes, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Impossibile leggere il file ") + path + QStringLiteral(": ") +
                     f.errorString();
        return false;
    }
    *bytes = f.readAll();
    return true;
}

} // namespace corvane::data::metelimport
