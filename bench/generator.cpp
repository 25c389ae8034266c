#include "generator.h"

#include "core/decimal.h"
#include "core/password.h"
#include "data/database.h"
#include "data/datafolder.h"
#include "ui/context.h"

#include <QDate>
#include <QRandomGenerator>
#include <functional>
#include <QSqlQuery>

namespace corvane::bench {

namespace {

const char *const kSurnames[] = {"Rossi", "Bianchi", "Esposito", "Romano", "Colombo", "Ricci",
                                 "Marino", "Greco", "Bruno", "Gallo", "Conti", "De Luca",
                                 "Mancini", "Costa", "Giordano", "Rizzo", "Lombardi", "Moretti"};
const char *const kNames[] = {"Marco", "Giulia", "Luca", "Francesca", "Andrea", "Sara",
                              "Matteo", "Chiara", "Paolo", "Elena", "Davide", "Anna"};
const char *const kTowns[][3] = {{"ROMA", "RM", "00100"},     {"MILANO", "MI", "20100"},
                                 {"TORINO", "TO", "10100"},   {"BOLOGNA", "BO", "40100"},
                                 {"FIRENZE", "FI", "50100"},  {"NAPOLI", "NA", "80100"},
                                 {"VERONA", "VR", "37100"},   {"FORLÌ", "FC", "47100"}};
const char *const kItems[] = {"Interruttore magnetotermico", "Presa schuko", "Cavo FG16OR16 3x2,5",
                              "Scatola di derivazione", "Plafoniera LED", "Differenziale 30mA",
                              "Tubo corrugato 25", "Placca 3 moduli", "Relè passo-passo",
                              "Quadro 12 moduli", "Faretto incasso", "Morsetto a leva"};

template <typename T, size_t N> const T &pick(QRandomGenerator &r, const T (&a)[N])
{
    return a[r.bounded(int(N))];
}

bool insertMany(QSqlDatabase &db, const QString &sql, int count,
                const std::function<QVariantList(int)> &row, QString *error)
{
    db.transaction();
    QSqlQuery q(db);
    if (!q.prepare(sql)) {
        *error = sql;
        db.rollback();
        return false;
    }
    for (int i = 0; i < count; ++i) {
        for (const QVariant &v : row(i))
            q.addBindValue(v);
        if (!q.exec()) {
            *error = sql;
            db.rollback();
            return false;
        }
    }
    return db.commit();
}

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
        QSqlDatabase db = data::openDatabase(data::dataFile(folder, QStringLiteral("bancadati.MDB")), conn);
        QRandomGenerator r(20261212);
        const int c0 = existing(db, "CLIENTI");
        ok = insertMany(db,
                        QStringLiteral("INSERT INTO CLIENTI (CODICE, COGNOME, NOME, INDIRIZZO, CITTA, PROV, CAP, "
                                       "TELEFONI) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                        sizes.clienti,
                        [&](int i) {
                            const auto &town = pick(r, kTowns);
                            return QVariantList{QStringLiteral("C%1").arg(c0 + i + 1, 6, 10, QLatin1Char('0')),
                                                QString::fromUtf8(pick(r, kSurnames)),
                                                QString::fromUtf8(pick(r, kNames)),
                                                QStringLiteral("Via Roma %1").arg(r.bounded(1, 200)),
                                                QString::fromUtf8(town[0]), QString::fromLatin1(town[1]),
                                                QString::fromLatin1(town[2]),
                                                QStringLiteral("0%1").arg(r.bounded(100000000, 999999999))};
                        },
                        error);
        const int a0 = existing(db, "ARTICOLI_EURO");
        auto code = [a0](int i) { return QStringLiteral("A%1").arg(a0 + i + 1, 7, 10, QLatin1Char('0')); };
        QList<qint64> costs;
        for (int i = 0; i < sizes.articoli; ++i)
            costs << core::Decimal::fromInt(r.bounded(50, 50000)).operator/(core::Decimal::fromInt(100)).toStored();
        ok = ok && insertMany(db,
                              QStringLiteral("INSERT INTO ARTICOLI_EURO (CODICE, DESCR_ESTESA, DESCRIZIONE, "
                                             "COSTO_ARTICOLO, ALIQUOTA_IVA, RICARICO, PREZZO_VENDITA) "
                                             "VALUES (?, ?, ?, ?, 22, 30, ?)"),
                              sizes.articoli,
                              [&](int i) {
                                  const QString d = QString::fromUtf8(pick(r, kItems));
                                  return QVariantList{code(i), d, d, costs[i], costs[i] * 13 / 10};
                              },
                              error);
        ok = ok && insertMany(db,
                              QStringLiteral("INSERT INTO MAGAZZINO_EURO (CODICE, DESCR_ESTESA, QT_PRESENTE, "
                                             "QT_MINIMA, TOTALE_IVATO) VALUES (?, ?, ?, ?, ?)"),
                              sizes.articoli,
                              [&](int i) {
                                  return QVariantList{code(i), QString::fromUtf8(pick(r, kItems)),
                                                      double(r.bounded(0, 200)), r.bounded(0, 20), costs[i]};
                              },
                              error);
        ok = ok && insertMany(db,
                              QStringLiteral("INSERT INTO STORICO_MAG_EURO (CODICE, CAUSALE_MOV, DATA_ULTIMO_MOV, "
                                             "QT_PRESENTE) VALUES (?, ?, ?, ?)"),
                              sizes.articoli * sizes.storico,
                              [&](int i) {
                                  const int item = sizes.storico > 0 ? i / sizes.storico : 0;
                                  return QVariantList{code(item), QStringLiteral("Carico per acquisto"),
                                                      QDate(2026, 1, 1).addDays(r.bounded(340)).toString(Qt::ISODate),
                                                      double(r.bounded(1, 50))};
                              },
                              error);
        const int f0 = existing(db, "ID_FATTURA");
        ok = ok && insertMany(db,
                              QStringLiteral("INSERT INTO ID_FATTURA (ID, ID_CLIENTE, DATA_EMISSIONE, stato_doc, "
                                             "TIPO_DOC) VALUES (?, ?, ?, 'Non emesso', 'Fattura')"),
                              sizes.fatture,
                              [&](int i) {
                                  return QVariantList{QStringLiteral("FT%1").arg(f0 + i + 1),
                                                      QStringLiteral("C%1").arg(r.bounded(1, std::max(2, c0 + sizes.clienti)), 6, 10, QLatin1Char('0')),
                                                      QDate(2026, 1, 1).addDays(r.bounded(340)).toString(Qt::ISODate)};
                              },
                              error);
        ok = ok && insertMany(db,
                              QStringLiteral("INSERT INTO FATTURE (ID, COD_ART, articolo, qt, unitario) "
                                             "VALUES (?, ?, ?, ?, ?)"),
                              sizes.fatture * 5,
                              [&](int i) {
                                  return QVariantList{QStringLiteral("FT%1").arg(f0 + i / 5 + 1),
                                                      sizes.articoli ? code(r.bounded(sizes.articoli)) : QString(),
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
    if (!generate(folder, GeneratorSizes{40, 60, 3, 10}, error))
        return false;
    const QString conn = QStringLiteral("corvane-demo");
    bool ok = true;
    {
        QSqlDatabase db = data::openDatabase(data::dataFile(folder, QStringLiteral("bancadati.MDB")), conn);
        if (!data::scalar(db, QStringLiteral("SELECT 1 FROM PREFERENZE_EURO")).isValid())
            ok = data::exec(db, QStringLiteral("INSERT INTO PREFERENZE_EURO (ALIQUOTA_IVA, IVA2, IVA3, IVA4, SCONTO1, "
                                               "SCONTO2, SCONTO3, TARIFFA_ORARIA, CODICE_MANODOPERA, FLAG_SCARICO, "
                                               "COLORE_TESTO, COLORE_CAMPO, COLORE_LABEL) "
                                               "VALUES (22, 10, 4, 0, 5, 10, 15, 350000, 'MAN', 1, 0, 12632256, 0)"));
        if (ok && !data::scalar(db, QStringLiteral("SELECT 1 FROM DITTA")).isValid())
            ok = data::exec(db, QStringLiteral("INSERT INTO DITTA (DENOMINAZIONE, INDIRIZZO, LOCALITA, PROV, CAP, "
                                               "PARTITA_IVA, TEL1) VALUES ('Elettroimpianti Demo', "
                                               "'Via dei Tigli 4', 'BOLOGNA', 'BO', '40100', '01234567890', "
                                               "'051 000000')"));
        if (!ok)
            *error = QStringLiteral("cannot write the demo settings");
    }
    data::closeDatabase(conn);
    return ok;
}

} // namespace corvane::bench
