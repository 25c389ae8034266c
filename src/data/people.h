#pragma once

#include "cursor.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

// Customers, suppliers and collaborators (one table each, same shape), the towns they
// live in, and what the customer screens show of the documents issued to them.
namespace corvane::data::people {

// Every person of the table, by surname and first name (case and accents ignored).
Cursor all(QSqlDatabase db, const QString &table);
// The one person with this code.
Cursor byCode(QSqlDatabase db, const QString &table, const QString &code);

// What the alphabetical tree lists of a person, in the order of all().
struct TreeEntry
{
    QString surname;
    QString name;
    QString code;
};
QList<TreeEntry> treeEntries(QSqlDatabase db, const QString &table);

// The given columns of every person, in table order (the people list printout).
QList<QStringList> listRows(QSqlDatabase db, const QString &table, const QStringList &columns);

// The customer picker's rows, sorted as the user asks.
enum class PickerOrder { Table, Surname, Name, Company, Town };
struct PickerRow
{
    QString COGNOME, NOME, RAG_SOC, INDIRIZZO, CAP, CITTA, PROV, C_FISCALE, P_IVA, CODICE;
    bool SC1 = false, SC2 = false, SC3 = false;
};
QList<PickerRow> pickerRows(QSqlDatabase db, PickerOrder order);

// A town of COMUNI.MDB, looked up by name (case and accents ignored).
struct Town
{
    QString citta, cap, prov;
};
std::optional<Town> findTown(QSqlDatabase townsDb, const QString &name);
// Adds a town; false with the reason when the file refuses it.
bool addTown(QSqlDatabase townsDb, const Town &town, QString *error = nullptr);
// The four-character place code of the tax code for a town or foreign country (citta.mdb).
QString placeCode(QSqlDatabase placeCodesDb, const QString &town);

// Rows of a document header table (ID_FATTURA, ID_DDT): the columns and their values.
struct Rows
{
    QStringList columns;
    QList<QVariantList> values;
};
// Every column (the matching forms left out) of the documents made out to this name.
Rows documentsByName(QSqlDatabase db, const QString &table, const QString &surname, const QString &name);
// The given columns of a customer's documents in one state ("Emesso", "Non emesso").
Rows documentsByCustomer(QSqlDatabase db, const QString &table, const QStringList &columns,
                         const QString &code, const QString &state);

} // namespace corvane::data::people
