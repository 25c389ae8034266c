/*
 * Fills a data folder's main database with made-up rows that come out the same on each run:
 * customers, items with matching stock and history records, and invoices with their lines, plus
 * the firm and parameter rows of the demo folder. generate opens one connection, seeds a fixed
 * random generator and calls insertMany once per table in a fixed order. Each table's rows are
 * built by a callback that draws from that shared generator, so the order of tables and rows
 * decides every value. Codes continue after the rows a table already holds, and the first failing
 * table stops the rest.
 */
#include "generator.h"

#include "core/decimal.h"
#include "core/password.h"
#include "data/database.h"
#include "data/datafolder.h"
#include "data/textkeys.h"
#include "ui/context.h"

#include <QDate>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <functional>

namespace corvane::bench {

namespace {

const char *const kSurnames[] = {"Rossi",   "Bianchi", "Esposito", "Romano", "Colombo",  "Ricci",
                                 "Marino",  "Greco",   "Bruno",    "Gallo",  "Conti",    "De Luca",
                                 "Mancini", "Costa",   "Giordano", "Rizzo",  "Lombardi", "Moretti"};
const char *const kNames[] = {"Marco",  "Giulia", "Luca",  "Francesca", "Andrea", "Sara",
                              "Matteo", "Chiara", "Paolo", "Elena",     "Davide", "Anna"};
// Each town entry is name, province and postal code, in the order the customer row reads them.
const char *const kTowns[][3] = {{"ROMA", "RM", "00100"},    {"MILANO", "MI", "20100"},
                                 {"TORINO", "TO", "10100"},  {"BOLOGNA", "BO", "40100"},
                                 {"FIRENZE", "FI", "50100"}, {"NAPOLI", "NA", "80100"},
                                 {"VERONA", "VR", "37100"},  {"FORLÌ", "FC", "47100"}};
const char *const kItems[] = {"Interruttore magnetotermico",
                              "Presa schuko",
                              "Cavo FG16OR16 3x2,5",
                              "Scatola di derivazione",
                              "Plafoniera LED",
                              "Differenziale 30mA",
                              "Tubo corrugato 25",
                              "Placca 3 moduli",
                              "Relè passo-passo",
                              "Quadro 12 moduli",
                              "Faretto incasso",
                              "Morsetto a leva"};

// Draws a uniform element: bounded(N) yields 0 to N-1, so the 18 surnames give any index from 0 to
// 17.
template <typename T, size_t N> const T &pick(QRandomGenerator &r, const T (&a)[N])
{
    return a[r.bounded(int(N))];
}

// Appends `count` rows to a table, the given columns from `row`, in one transaction.
// Every column with a key column gets its key too, as the program's own writes do.
bool insertMany(QSqlDatabase &db, const QString &table, const QStringList &columns, int count,
                const std::function<QVariantList(int)> &row, QString *error)
{
    // Columns are looked up by upper-case name, so their casing in `columns` does not matter; the
    // map's value names the key column to fill alongside.
    const QHash<QString, QString> keys = data::keyColumnsOf(db, table);
    QStringList names, marks;
    QList<int> keyed; // positions of the columns that have a key, in `columns`
    for (int i = 0; i < columns.size(); ++i) {
        names << data::dialect::quoteName(columns[i]);
        if (keys.contains(columns[i].toUpper()))
            keyed << i;
    }
    // Key columns follow all given ones, so `row` returns values only for `columns`, in their
    // order, and keys are derived here: for two columns with only the second keyed, the statement
    // has three marks and the third takes keyValue of the second value.
    for (int i : keyed)
        names << data::dialect::quoteName(keys.value(columns[i].toUpper()));
    for (int i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?");
    const QString sql = QStringLiteral("INSERT INTO ") + data::dialect::quoteName(table) +
                        QStringLiteral(" (") + names.join(QStringLiteral(", ")) +
                        QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) +
                        QLatin1Char(')');
    // One transaction per table gives one commit instead of one per row; a failed prepare or row
    // rolls back every row of this call.
    db.transaction();
    QSqlQuery q(db);
    if (!q.prepare(sql)) {
        *error = sql;
        db.rollback();
        return false;
    }
    // `row` is called count times with i from 0 upward, in order, which the random draws of the
    // callbacks depend on; a count of 0 commits an empty transaction.
    for (int i = 0; i < count; ++i) {
        const QVariantList values = row(i);
        for (const QVariant &v : values)
            q.addBindValue(v);
        for (int k : keyed)
            q.addBindValue(data::keyValue(values.value(k)));
        if (!q.exec()) {
            *error = sql;
            db.rollback();
            return false;
        }
    }
    // A failing commit returns false without setting `error`.
    return db.commit();
}

// Counts a table's rows so new codes continue after them; the name is pasted into the query
// unquoted.
int existing(QSqlDatabase &db, const char *table)
{
    return data::scalar(db, QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)).toInt();
}

} // namespace

bool generate(const QString &folder, const GeneratorSizes &sizes, QString *error)
{
    if (!data::ensureDatabases(folder, error))
        return false;
    const QString conn = QStringLiteral("corvane-gen");
    bool ok = true;
    {
        // The handle lives only inside this block, so it is gone before the connection is closed
        // by name below.
        QSqlDatabase db =
            data::openDatabase(data::dataFile(folder, QStringLiteral("bancadati.MDB")), conn);
        // A fixed seed repeats the same draws on each run, so equal sizes over equal starting
        // contents give the same rows.
        QRandomGenerator r(20261212);
        // With 40 customers already stored, row 0 gets C000041: the number is zero-padded to six
        // digits.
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
        // Items, stock records and history all take their codes from `code`, so stock and history
        // rows refer to the items inserted in this call.
        const int a0 = existing(db, "ARTICOLI_EURO");
        auto code = [a0](int i) {
            return QStringLiteral("A%1").arg(a0 + i + 1, 7, 10, QLatin1Char('0'));
        };
        // Costs are drawn once, before the item rows, so an item and its stock record share one
        // value: 50 to 49,999 hundredths, that is 0.50 to 499.99, kept in stored integer form.
        QList<qint64> costs;
        for (int i = 0; i < sizes.articoli; ++i)
            costs << core::Decimal::fromInt(r.bounded(50, 50000))
                         .
                         operator/(core::Decimal::fromInt(100))
                         .toStored();
        // Each later table runs only while ok holds, so the first failure skips the rest and
        // `error` keeps its statement.
        ok = ok && insertMany(
                       db, QStringLiteral("ARTICOLI_EURO"),
                       {QStringLiteral("CODICE"), QStringLiteral("DESCR_ESTESA"),
                        QStringLiteral("DESCRIZIONE"), QStringLiteral("COSTO_ARTICOLO"),
                        QStringLiteral("ALIQUOTA_IVA"), QStringLiteral("RICARICO"),
                        QStringLiteral("PREZZO_VENDITA")},
                       sizes.articoli,
                       [&](int i) {
                           // A model number makes the descriptions as varied as a real
                           // catalogue's, so a prefix search narrows as the user types.
                           const QString d = QString::fromUtf8(pick(r, kItems)) + QLatin1Char(' ') +
                                             QString::number(r.bounded(1, 1000));
                           // The sale price is 13/10 of the stored cost in integer arithmetic,
                           // truncated: a stored 12345 gives 16048.
                           return QVariantList{code(i), d, d, costs[i], 22, 30, costs[i] * 13 / 10};
                       },
                       error);
        ok = ok &&
             insertMany(
                 db, QStringLiteral("MAGAZZINO_EURO"),
                 {QStringLiteral("CODICE"), QStringLiteral("DESCR_ESTESA"),
                  QStringLiteral("QT_PRESENTE"), QStringLiteral("QT_MINIMA"),
                  QStringLiteral("TOTALE_IVATO")},
                 sizes.articoli,
                 [&](int i) {
                     return QVariantList{code(i), QString::fromUtf8(pick(r, kItems)),
                                         double(r.bounded(0, 200)), r.bounded(0, 20), costs[i]};
                 },
                 error);
        ok = ok && insertMany(
                       db, QStringLiteral("STORICO_MAG_EURO"),
                       {QStringLiteral("CODICE"), QStringLiteral("CAUSALE_MOV"),
                        QStringLiteral("DATA_ULTIMO_MOV"), QStringLiteral("QT_PRESENTE")},
                       sizes.articoli * sizes.storico,
                       [&](int i) {
                           // History rows come in runs of `storico` per item: with 5, rows 0 to 4
                           // take item 0 and row 7 takes item 1; the guard avoids a division by
                           // zero.
                           const int item = sizes.storico > 0 ? i / sizes.storico : 0;
                           return QVariantList{
                               code(item), QStringLiteral("Carico per acquisto"),
                               QDate(2026, 1, 1).addDays(r.bounded(340)).toString(Qt::ISODate),
                               double(r.bounded(1, 50))};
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
                     // Invoice ids continue after the existing ones without padding. max(2, …)
                     // keeps the customer range non-empty with fewer than two customers, when
                     // every invoice names C000001.
                     return QVariantList{
                         QStringLiteral("FT%1").arg(f0 + i + 1),
                         QStringLiteral("C%1").arg(r.bounded(1, std::max(2, c0 + sizes.clienti)), 6,
                                                   10, QLatin1Char('0')),
                         QDate(2026, 1, 1).addDays(r.bounded(340)).toString(Qt::ISODate),
                         QStringLiteral("Non emesso"), QStringLiteral("Fattura")};
                 },
                 error);
        ok = ok && insertMany(
                       db, QStringLiteral("FATTURE"),
                       {QStringLiteral("ID"), QStringLiteral("COD_ART"), QStringLiteral("articolo"),
                        QStringLiteral("qt"), QStringLiteral("unitario")},
                       sizes.fatture * 5,
                       [&](int i) {
                           return QVariantList{QStringLiteral("FT%1").arg(f0 + i / 5 + 1),
                                               sizes.articoli ? code(r.bounded(sizes.articoli))
                                                              : QString(),
                                               QString::fromUtf8(pick(r, kItems)),
                                               QString::number(r.bounded(1, 10)),
                                               QStringLiteral("%1,00").arg(r.bounded(1, 300))};
                       },
                       error);
    }
    data::closeDatabase(conn);
    return ok;
}

bool generateDemo(const QString &folder, QString *error)
{
    if (!ui::prepareDataFolder(folder, error))
        return false;
    // Adds 40 customers, 60 items with 180 history rows and 10 invoices with 50 lines; generate
    // appends, so each call adds them again.
    if (!generate(folder, GeneratorSizes{40, 60, 3, 10}, error))
        return false;
    const QString conn = QStringLiteral("corvane-demo");
    bool ok = true;
    {
        QSqlDatabase db =
            data::openDatabase(data::dataFile(folder, QStringLiteral("bancadati.MDB")), conn);
        // A settings row is written only while its table yields no value, so repeated calls keep a
        // single parameters row and a single firm row.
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
        // This message covers only the settings inserts; a failure in generate has already
        // returned with its own error.
        if (!ok)
            *error = QStringLiteral("cannot write the demo settings");
    }
    data::closeDatabase(conn);
    return ok;
}

} // namespace corvane::bench
