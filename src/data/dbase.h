#pragma once

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

// dBASE III and IV tables (.dbf, memos in .dbt), read whole for the data import. Our own
// reader: the common libraries read neither the memo files nor the DOS code pages.
namespace corvane::data::dbase {

struct Field
{
    QString name;
    QChar type; // C text, N or F number, D date, L logical, M memo
    int length = 0;
    int decimals = 0;
};

struct Table
{
    int version = 0;  // the first byte: 0x03, 0x83 (with memo), 0x8B (dBASE IV with memo)...
    QString codePage; // "cp850" or "cp1252", from the language driver byte
    QList<Field> fields;
    // The records not marked deleted, in file order, one value per field: text (C, M, and
    // N and F as written, blanks trimmed), QDate (D; null when blank), bool (L; null
    // when unknown). Text keeps its trailing blanks trimmed.
    QList<QVariantList> records;
    int deleted = 0; // records marked deleted, skipped
};

// A table from the bytes of its .dbf and of its .dbt (empty when it has none). Nothing
// for bytes that are no dBASE table, `error` saying why.
std::optional<Table> read(const QByteArray &dbf, const QByteArray &memo, QString *error = nullptr);

// A table from its file; the memo file is the .dbt beside it, whatever the case of its
// name (TABLE.DBT, table.dbt).
std::optional<Table> readFile(const QString &path, QString *error = nullptr);

// The table's name as the import shows it: the file's name without ".dbf".
QString tableName(const QString &path);

} // namespace corvane::data::dbase
