#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>

// The data import: rows of an Access or dBASE table copied into the customers or the
// items, field by field as the user pairs them, in one transaction of its own that the
// user confirms or cancels at the end.
namespace corvane::data {
class TableRows;
}

namespace corvane::data::importing {

enum class SourceKind { Access, Dbase };
enum class Destination { Customers, Items };

// A source table read whole, every value as text (dates yyyy-MM-dd, yes/no 1 or 0).
struct Source
{
    QStringList fields;
    QList<int> sizes;
    QList<QStringList> rows;
};

// The tables of a source file: an Access database's user tables; a dBASE file is one
// table, named as the file without ".dbf".
std::optional<QStringList> sourceTables(SourceKind kind, const QString &path,
                                        QString *error = nullptr);
std::optional<Source> readSource(SourceKind kind, const QString &path, const QString &table,
                                 QString *error = nullptr);

struct Field
{
    QString name;
    int size = 0;     // characters a value may take
    int position = 0; // 1 for the table's first field
    bool text = true; // a text field, cut to its size (numbers, dates, yes/no are not)
};

// The fields a value can be copied into, in table order: the program's key columns and
// the picture are left out.
QList<Field> destinationFields(QSqlDatabase db, Destination destination);

// One source field paired with a destination field.
struct Pairing
{
    int source = 0; // index in Source::fields
    Field destination;
};

// "COGNOME              > COGNOME       2": the source name in 20 places, " > ", the
// destination field, seven blanks and its position.
QString pairingLine(const QString &sourceField, const Field &destination);

// The text written for one value: cut to the field's size when the field is text, a
// single blank for an empty result; a customer's code shorter than 8 is padded with
// asterisks ("12" -> "12******"), a longer one kept.
QString writtenText(Destination destination, const Field &field, const QString &value);

// The copy, on its own connection to the database file, inside one transaction.
class Copy
{
public:
    Copy(const QString &databasePath, Destination destination);
    ~Copy(); // an unfinished copy is rolled back
    Copy(const Copy &) = delete;
    Copy &operator=(const Copy &) = delete;

    bool begin(QString *error = nullptr);
    // One destination row from one source row. A value its field cannot hold (a date
    // that is no date, letters for an amount) is left out, the rest written.
    bool addRow(const QStringList &sourceRow, const QList<Pairing> &pairings,
                QString *error = nullptr);
    int rowsAdded() const { return m_added; }

    // What the user reads before confirming: the values left out, the rows the table
    // refused, the codes written twice or already in the table (the first few named).
    struct Report
    {
        int refusedValues = 0;
        QStringList refusedExamples; // "riga 3, DATA_1: \"31/02/1999\""
        int refusedRows = 0;
        QString firstRowError;
        int repeatedCodes = 0;
        QStringList repeatedExamples;
    };
    const Report &report() const { return m_report; }
    bool commit(QString *error = nullptr);
    void rollback();

private:
    QString m_connection;
    QString m_table;
    Destination m_destination;
    QHash<QString, QString> m_types; // declared type by field
    std::map<QStringList, std::unique_ptr<TableRows>> m_rows;
    QSet<QString> m_codes; // keys of the codes in the table and written so far
    Report m_report;
    int m_read = 0; // source rows given to addRow
    bool m_open = false;
    int m_added = 0;
};

// The summary shown before the copy is confirmed, in Italian.
QString reportText(const Copy::Report &report, int rowsAdded);

} // namespace corvane::data::importing
