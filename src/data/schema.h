#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace corvane::data {

// The value of PASSWORD.PASW that means "no password".
inline constexpr const char *kNoPassword = "K904K";

// Runs a script of statements separated by ";" at line ends; "--" lines are comments.
bool runScript(QSqlDatabase &db, const QString &script, QString *error = nullptr);

// The three database files and the program's schema script of each.
enum class DataFile { Main, Towns, PlaceCodes };
QString schemaScript(DataFile file);

// Creates every table of the main database with its single PASSWORD and NUMERI rows.
bool createMainDatabase(QSqlDatabase &db, QString *error = nullptr);
// The towns (COMUNI) and place codes (codicefiscale) from the program's reference data.
bool createTownsDatabase(QSqlDatabase &db, QString *error = nullptr);
bool createPlaceCodesDatabase(QSqlDatabase &db, QString *error = nullptr);

// One field the upgrade adds when it is missing.
struct UpgradeField
{
    QString table;
    QString field;
    QString declaration; // type and default, as in CREATE TABLE
};
// The fields that older databases lack, in the order they are added.
const QList<UpgradeField> &upgradeFields();

// The tables that older databases lack, made as the schema declares them.
const QStringList &upgradeTables();

// Brings an existing database up to date at every start: each missing field of
// upgradeFields() is added; a missing table or any failure skips that field and
// the next one runs. Then a file of the older collated format is converted to key
// columns, once (convertToKeyColumns); a failed conversion leaves the file as it
// was and the start goes on. A file in the key-column form then gets each missing
// table of upgradeTables(). Returns the fields ("TABLE.FIELD") and tables added.
QStringList upgradeSchema(const QString &databasePath);

} // namespace corvane::data
