/*
 * Creates the three database files from schema scripts and CSV tables compiled into the program,
 * and upgrades an existing main file in place. Every script goes through the same line scanner:
 * runScript() executes it whole, and createTableFromSchema() uses it to pick out only one table's
 * statements. Each create function runs its steps in one transaction joined by &&, so the first
 * failure stops the chain and rolls back everything. upgradeSchema() works through its own named
 * connection: it adds missing columns first, then converts the file to key columns, and only a
 * converted file gets the new tables and key columns. Resources must be registered once, through
 * initResources(), before any ":/" path is read.
 */
#include "schema.h"

#include "conversion.h"
#include "database.h"
#include "layouts.h"
#include "textkeys.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

// Resources of a static library must be registered from the global namespace.
static void initDataResources()
{
    Q_INIT_RESOURCE(data_resources);
}

namespace corvane::data {

namespace {

// Returns an empty string when the resource cannot be opened, so callers test isEmpty() rather
// than a flag; the bytes are decoded as UTF-8.
QString readResource(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// Inserts one row per non-blank data line through a single prepared statement, and stops at the
// first row that fails. The failing row's error text goes to *error.
bool loadCsv(QSqlDatabase &db, const QString &resource, const QString &insert,
             const QList<int> &columns, QString *error)
{
    QFile f(resource);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (error)
            *error = QStringLiteral("missing ") + resource;
        return false;
    }
    QTextStream in(&f);
    // The first line is a header and is dropped unread.
    in.readLine(); // header
    QSqlQuery q(db);
    if (!q.prepare(insert)) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.trimmed().isEmpty())
            continue;
        // Fields are split on every ';', with no quoting.
        const QStringList parts = line.split(QLatin1Char(';'));
        // columns lists which CSV fields fill the statement's placeholders, in placeholder order.
        // For example, {0, 3} binds field 0 and then field 3. A field past the end of a short line
        // binds as an empty QString.
        for (int c : columns)
            q.addBindValue(parts.value(c));
        if (!q.exec()) {
            if (error)
                *error = q.lastError().text();
            return false;
        }
    }
    return true;
}

// The function-local static runs the registration only on the first call, and C++ makes that first
// initialisation thread-safe. Q_UNUSED only silences the unused-variable warning.
void initResources()
{
    static const bool once = [] {
        initDataResources();
        return true;
    }();
    Q_UNUSED(once);
}

} // namespace

// Blank lines and lines starting with "--" are dropped; every other line is added untrimmed to the
// current statement. A statement runs as soon as a trimmed line ends with ';'. Text after the last
// ';' is never executed. The error message carries the failing statement.
bool runScript(QSqlDatabase &db, const QString &script, QString *error)
{
    QString statement;
    const QStringList lines = script.split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1String("--")))
            continue;
        statement += raw + QLatin1Char('\n');
        // Only a ';' at the end of a line closes a statement, so a ';' in the middle of a line
        // stays inside it.
        if (line.endsWith(QLatin1Char(';'))) {
            QSqlQuery q(db);
            if (!q.exec(statement)) {
                if (error)
                    *error = q.lastError().text() + QStringLiteral(" in: ") + statement;
                return false;
            }
            statement.clear();
        }
    }
    return true;
}

// Registers the resources first, so a direct call works before any create function has run. An
// unreadable resource yields an empty script.
QString schemaScript(DataFile file)
{
    initResources();
    switch (file) {
    case DataFile::Main:
        return readResource(QStringLiteral(":/schema/bancadati.sql"));
    case DataFile::Towns:
        return readResource(QStringLiteral(":/schema/comuni.sql"));
    case DataFile::PlaceCodes:
        return readResource(QStringLiteral(":/schema/citta.sql"));
    }
    return QString();
}

// Only this create function rejects an empty script up front. Without that check, runScript()
// would run nothing and report success.
bool createMainDatabase(QSqlDatabase &db, QString *error)
{
    const QString script = schemaScript(DataFile::Main);
    if (script.isEmpty()) {
        if (error)
            *error = QStringLiteral("schema resource missing");
        return false;
    }
    db.transaction();
    // The order matters: the tables must exist before PASSWORD gets its single "no password" row
    // and NUMERI its zeroed counters. The file-format mark is written last, so a rolled-back file
    // never carries it.
    const bool ok =
        runScript(db, script, error) &&
        exec(db, QStringLiteral("INSERT INTO PASSWORD (PASW) VALUES (?)"),
             {QString::fromLatin1(kNoPassword)}) &&
        exec(db, QStringLiteral("INSERT INTO NUMERI (FATT, RF, DDT) VALUES (0, 0, 0)")) &&
        layouts::ensureDefaults(db, error) && dialect::setFileFormat(db, kKeyColumnsFormat);
    if (!ok) {
        db.rollback();
        return false;
    }
    return db.commit();
}

// CSV fields 0, 1 and 2 fill citta, prov and cap. Key columns are filled only after every row is
// in, so they cover the whole table.
bool createTownsDatabase(QSqlDatabase &db, QString *error)
{
    initResources();
    db.transaction();
    const bool ok =
        runScript(db, schemaScript(DataFile::Towns), error) &&
        loadCsv(db, QStringLiteral(":/towns/comuni.csv"),
                QStringLiteral("INSERT INTO COMUNI (citta, prov, cap) VALUES (?, ?, ?)"), {0, 1, 2},
                error) &&
        fillKeyColumns(db, QStringLiteral("COMUNI"), error) &&
        dialect::setFileFormat(db, kKeyColumnsFormat);
    if (!ok) {
        db.rollback();
        return false;
    }
    return db.commit();
}

bool createPlaceCodesDatabase(QSqlDatabase &db, QString *error)
{
    initResources();
    db.transaction();
    const QString insert =
        QStringLiteral("INSERT INTO codicefiscale (\"Città\", CodiceFiscale) VALUES (?, ?)");
    // Both CSV files feed the same codicefiscale table through one insert text. Towns use fields 0
    // and 3, and foreign states use fields 0 and 1.
    const bool ok =
        runScript(db, schemaScript(DataFile::PlaceCodes), error) &&
        loadCsv(db, QStringLiteral(":/towns/comuni.csv"), insert, {0, 3}, error) &&
        loadCsv(db, QStringLiteral(":/towns/stati_esteri.csv"), insert, {0, 1}, error) &&
        fillKeyColumns(db, QStringLiteral("codicefiscale"), error) &&
        dialect::setFileFormat(db, kKeyColumnsFormat);
    if (!ok) {
        db.rollback();
        return false;
    }
    return db.commit();
}

// The list is built once, on the first call. upgradeSchema() adds the fields in exactly this
// order.
const QList<UpgradeField> &upgradeFields()
{
    static const QList<UpgradeField> fields = [] {
        const QString yesNo = QStringLiteral("BOOLEAN DEFAULT 0");
        QList<UpgradeField> f = {
            {QStringLiteral("PREFERENZE_EURO"), QStringLiteral("FLAG_SCARICO"), yesNo},
            {QStringLiteral("ARTICOLI_EURO"), QStringLiteral("FOTO"), QStringLiteral("BLOB")},
            {QStringLiteral("MAGAZZINO_EURO"), QStringLiteral("UNITA_MISURA"),
             QStringLiteral("VARCHAR(100)")},
            {QStringLiteral("ID_FATTURA"), QStringLiteral("num_fat"),
             QStringLiteral("SMALLINT DEFAULT 0")},
            {QStringLiteral("ID_FATTURA"), QStringLiteral("num_rf"),
             QStringLiteral("SMALLINT DEFAULT 0")},
        };
        // Each of these thirteen DITTA fields is added as a BOOLEAN with a default of 0.
        for (const char *flag : {"C_DEN", "C_IND", "C_LOCA", "C_CAP", "C_CF", "C_T2", "C_NUM",
                                 "C_CCIA", "C_FAX", "C_T1", "C_PIVA", "C_PROV", "C_STATO"})
            f.append({QStringLiteral("DITTA"), QString::fromLatin1(flag), yesNo});
        f.append({QStringLiteral("WRITE"), QStringLiteral("HTTP"), QStringLiteral("VARCHAR(100)")});
        f.append(
            {QStringLiteral("ID_DDT"), QStringLiteral("Luogo"), QStringLiteral("VARCHAR(50)")});
        f.append({QStringLiteral("IMPEGNI_EURO"), QStringLiteral("ID_PREVENTIVO"),
                  QStringLiteral("VARCHAR(50)")});
        f.append(
            {QStringLiteral("ORDINI"), QStringLiteral("TIPO_PAG"), QStringLiteral("VARCHAR(50)")});
        f.append(
            {QStringLiteral("ORDINI"), QStringLiteral("BANCA"), QStringLiteral("VARCHAR(80)")});
        // What the e-invoice file needs beyond the paper invoice.
        const auto text = [](int width, const char *value = nullptr) {
            // For example, text(2, "IT") gives "VARCHAR(2) DEFAULT 'IT'", and text(28) gives
            // "VARCHAR(28)". The value is pasted in as it stands.
            QString d = QStringLiteral("VARCHAR(%1)").arg(width);
            if (value)
                d += QStringLiteral(" DEFAULT '%1'").arg(QString::fromLatin1(value));
            return d;
        };
        f.append({QStringLiteral("CLIENTI"), QStringLiteral("CODICE_DEST"), text(7, "0000000")});
        f.append({QStringLiteral("CLIENTI"), QStringLiteral("PEC"), text(256)});
        f.append({QStringLiteral("CLIENTI"), QStringLiteral("NAZIONE"), text(2, "IT")});
        f.append({QStringLiteral("CLIENTI"), QStringLiteral("ID_ESTERO"), text(28)});
        f.append({QStringLiteral("CLIENTI"), QStringLiteral("SCISSIONE"), yesNo});
        f.append({QStringLiteral("DITTA"), QStringLiteral("REGIME_FISCALE"), text(4, "RF01")});
        f.append({QStringLiteral("DITTA"), QStringLiteral("IBAN"), text(34)});
        for (const char *natura : {"NATURA1", "NATURA2", "NATURA3", "NATURA4"})
            f.append({QStringLiteral("PREFERENZE_EURO"), QString::fromLatin1(natura), text(4)});
        f.append(
            {QStringLiteral("PREFERENZE_EURO"), QStringLiteral("MOD_DIFFERITO"), text(4, "MP05")});
        f.append({QStringLiteral("FATTURE"), QStringLiteral("NATURA"), text(4)});
        f.append({QStringLiteral("ID_DDT"), QStringLiteral("num_ddt"),
                  QStringLiteral("SMALLINT DEFAULT 0")});
        f.append({QStringLiteral("ID_FATTURA"), QStringLiteral("ID_DDT"), text(20)});
        f.append({QStringLiteral("NUMERI"), QStringLiteral("PROG_SDI"),
                  QStringLiteral("INTEGER DEFAULT 0")});
        for (const char *colour : {"COLORE_CAMPO", "COLORE_TESTO", "COLORE_LABEL"})
            f.append({QStringLiteral("PREFERENZE_EURO"), QString::fromLatin1(colour),
                      QStringLiteral("INTEGER")});
        return f;
    }();
    return fields;
}

const QStringList &upgradeTables()
{
    static const QStringList tables = {QStringLiteral("SCONTI_FORNITORI"),
                                       QStringLiteral("FATTURE_SDI")};
    return tables;
}

namespace {

// Makes one table of the schema, with its indexes, as a new file would have it.
bool createTableFromSchema(QSqlDatabase &db, const QString &table)
{
    // The trailing " (" stops a longer table name that shares the prefix from matching.
    const QString createTable = QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (");
    const QString onTable = QStringLiteral(" ON ") + table + QStringLiteral(" (");
    QStringList statements;
    QString statement;
    for (const QString &raw : schemaScript(DataFile::Main).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1String("--")))
            continue;
        statement += raw + QLatin1Char('\n');
        if (!line.endsWith(QLatin1Char(';')))
            continue;
        // simplified() collapses runs of whitespace and line breaks, so a statement laid out over
        // several lines still matches. Only statements beginning "CREATE INDEX " count as indexes.
        const QString plain = statement.simplified();
        if (plain.startsWith(createTable) ||
            (plain.startsWith(QLatin1String("CREATE INDEX ")) && plain.contains(onTable)))
            statements << statement;
        statement.clear();
    }
    // Returns false when the script has no CREATE TABLE for this name. The table and its indexes
    // are created all together or not at all.
    if (statements.isEmpty() || !db.transaction())
        return false;
    for (const QString &sql : statements)
        if (!exec(db, sql)) {
            db.rollback();
            return false;
        }
    return db.commit();
}

} // namespace

// Returns an empty list when the file does not exist. The QSqlDatabase handle lives only inside
// the inner block, so it has already gone out of scope when closeDatabase(name) runs.
QStringList upgradeSchema(const QString &databasePath)
{
    QStringList added;
    if (!QFile::exists(databasePath))
        return added;
    const QString name = QStringLiteral("corvane-upgrade");
    {
        QSqlDatabase db = openDatabase(databasePath, name);
        if (db.isOpen()) {
            for (const UpgradeField &f : upgradeFields()) {
                // A missing table or an existing column skips the field. This is what makes the
                // upgrade harmless to repeat on every start.
                if (!tableExists(db, f.table) || columnExists(db, f.table, f.field))
                    continue;
                // A failed ALTER only leaves the field out of the returned list; the loop goes on
                // to the next field.
                if (exec(db, QStringLiteral("ALTER TABLE ") + dialect::quoteName(f.table) +
                                 QStringLiteral(" ADD COLUMN ") + dialect::quoteName(f.field) +
                                 QLatin1Char(' ') + f.declaration))
                    added << f.table + QLatin1Char('.') + f.field;
                // Keep the start screen painting between steps.
                if (QCoreApplication::instance())
                    QCoreApplication::processEvents();
            }
            QString error;
            // The main script is passed in so the conversion can read the key-column layout the
            // schema declares.
            if (!convertToKeyColumns(db, schemaScript(DataFile::Main), &error)) {
                qCWarning(lcData) << "conversion to key columns failed, the file is left as it was:"
                                  << databasePath << error;
            } else {
                // New tables carry key columns, so they go only into a file of that form.
                for (const QString &t : upgradeTables())
                    if (!tableExists(db, t) && createTableFromSchema(db, t))
                        added << t;
                if (!addNewKeyColumns(db, schemaScript(DataFile::Main), &error))
                    qCWarning(lcData)
                        << "new key columns not added, the file is left as it was:" << databasePath
                        << error;
            }
            // The default print layouts come back when a folder lacks them.
            if (!layouts::ensureDefaults(db, &error))
                qCWarning(lcData) << "default print layouts not added:" << databasePath << error;
        }
    }
    closeDatabase(name);
    return added;
}

} // namespace corvane::data
