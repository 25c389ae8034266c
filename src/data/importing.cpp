/*
 * Copies the rows of an Access or dBASE table into the customers or the items table. readSource
 * turns every source value into text, and destinationFields lists the columns a value may go into.
 * For each paired value, writtenText shapes the text and storedValue converts it to the column's
 * declared type. A Copy works on a connection of its own: begin opens the transaction and loads
 * the codes already held, addRow writes rows and counts what was refused or repeated, and commit
 * or rollback ends it. reportText turns those counts into the Italian summary.
 */
#include "importing.h"

#include "access.h"
#include "bulk.h"
#include "core/fieldvalues.h"
#include "core/formats.h"
#include "core/textkey.h"
#include "database.h"
#include "dbase.h"
#include "textkeys.h"

#include <QDate>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QUuid>

namespace corvane::data::importing {

namespace {

// How many refused values and repeated codes the summary names.
constexpr int kNamedInReport = 5;

// Any destination other than Customers maps to the items table.
QString tableOf(Destination d)
{
    return d == Destination::Customers ? QStringLiteral("CLIENTI")
                                       : QStringLiteral("ARTICOLI_EURO");
}

// Characters a value of a declared type may take.
int sizeOf(const QString &type)
{
    // A length in parentheses comes before the type name: "VARCHAR(40)" gives 40 and "CURRENCY"
    // gives 20. Only the digits after the first parenthesis are read, so "DECIMAL(10,2)" gives 10.
    static const QRegularExpression length(QStringLiteral("\\((\\d+)"));
    const QString t = type.toUpper();
    if (const auto m = length.match(t); m.hasMatch())
        return m.captured(1).toInt();
    if (t.startsWith(QLatin1String("SMALLINT")))
        return 6;
    if (t.startsWith(QLatin1String("INT")))
        return 11;
    if (t.startsWith(QLatin1String("CURRENCY")) || t.startsWith(QLatin1String("DOUBLE")) ||
        t.startsWith(QLatin1String("REAL")))
        return 20;
    if (t.startsWith(QLatin1String("DATE")))
        return 10;
    if (t.startsWith(QLatin1String("BOOL")))
        return 1;
    // Any other type name, the empty one included, ends here.
    return 65535; // memo text
}

bool isText(const QString &type)
{
    const QString t = type.toUpper();
    // An empty type counts as text, so a column of unknown type is cut to its size from sizeOf.
    return t.isEmpty() || t.startsWith(QLatin1String("VARCHAR")) ||
           t.startsWith(QLatin1String("CHAR")) || t.startsWith(QLatin1String("TEXT")) ||
           t.startsWith(QLatin1String("MEMO")) || t.startsWith(QLatin1String("LONGTEXT"));
}

// A value written by another program in the form the field's type is stored in:
// dates as yyyy-MM-dd or dd/MM/yyyy, numbers with a decimal point or comma.
std::optional<QVariant> storedValue(const QString &text, const QString &type)
{
    const QString t = type.toUpper();
    if (t.startsWith(QLatin1String("DATE"))) {
        // The storage form is tried first, then the display form. Either way a valid date is
        // written back in storage form, so "31/12/1999" and "1999-12-31" store the same value.
        QDate d = core::dateFromStorage(text.trimmed());
        if (!d.isValid())
            d = core::dateFromDisplay(text);
        if (!d.isValid())
            return std::nullopt;
        return QVariant(core::dateToStorage(d));
    }
    const bool number =
        t.startsWith(QLatin1String("CURRENCY")) || t.startsWith(QLatin1String("SMALLINT")) ||
        t.startsWith(QLatin1String("INT")) || t.startsWith(QLatin1String("DOUBLE")) ||
        t.startsWith(QLatin1String("REAL"));
    // Numbers and yes/no are judged on the trimmed text. A value that already has a comma, such as
    // "1.234,50", keeps its point and is left to the parser.
    QString shown = text.trimmed();
    // "137.5000" of an Access or dBASE file: a point with no comma is a decimal point.
    if (number && shown.contains(QLatin1Char('.')) && !shown.contains(QLatin1Char(',')))
        shown.replace(QLatin1Char('.'), QLatin1Char(','));
    // Case is ignored, so "s", "y" and "true" mean yes. A blank means no, and any other text is
    // refused.
    if (t.startsWith(QLatin1String("BOOL"))) {
        const QString b = shown.toUpper();
        if (b == QLatin1String("1") || b == QLatin1String("T") || b == QLatin1String("S") ||
            b == QLatin1String("Y") || b == QLatin1String("TRUE"))
            return QVariant(true);
        if (b.isEmpty() || b == QLatin1String("0") || b == QLatin1String("F") ||
            b == QLatin1String("N") || b == QLatin1String("FALSE"))
            return QVariant(false);
        return std::nullopt;
    }
    // Every type that is not a date, a number or a yes/no is returned untrimmed, so a text value
    // is never refused here.
    if (!number)
        return QVariant(text);
    // A number the parser cannot read refuses the value; the caller then leaves it out of the row.
    const core::StoredValue v = core::storedFromText(shown, type);
    if (!v.ok)
        return std::nullopt;
    return v.value;
}

} // namespace

// A dBASE source always gives a one-name list, so only the Access branch can return nullopt.
std::optional<QStringList> sourceTables(SourceKind kind, const QString &path, QString *error)
{
    if (kind == SourceKind::Access)
        return access::tables(path, error);
    return QStringList{dbase::tableName(path)};
}

// fields and sizes are filled side by side, so index i of each describes the same column, and a
// Pairing's source index reads the row at that place.
std::optional<Source> readSource(SourceKind kind, const QString &path, const QString &table,
                                 QString *error)
{
    Source out;
    if (kind == SourceKind::Access) {
        const auto t = access::readTable(path, table, error);
        if (!t)
            return std::nullopt;
        for (const access::Column &c : t->columns) {
            out.fields << c.name;
            out.sizes << c.size;
        }
        out.rows = t->rows;
        return out;
    }
    const auto t = dbase::readFile(path, error);
    if (!t)
        return std::nullopt;
    for (const dbase::Field &f : t->fields) {
        out.fields << f.name;
        out.sizes << f.length;
    }
    for (const QVariantList &r : t->records) {
        QStringList row;
        for (const QVariant &v : r) {
            // dBASE values are turned into the text storedValue reads back: a date in storage
            // form, a yes/no as "1" or "0", and a null date or yes/no as empty text.
            if (v.metaType().id() == QMetaType::QDate)
                row << (v.isNull() ? QString() : core::dateToStorage(v.toDate()));
            else if (v.metaType().id() == QMetaType::Bool)
                row << (v.isNull()   ? QString()
                        : v.toBool() ? QStringLiteral("1")
                                     : QStringLiteral("0"));
            else
                row << v.toString();
        }
        out.rows << row;
    }
    return out;
}

// position counts every column, the skipped ones too, so it stays the column's place in the table.
// Columns CODICE, CODICE_K, COGNOME give CODICE 1 and COGNOME 3.
QList<Field> destinationFields(QSqlDatabase db, Destination destination)
{
    QList<Field> out;
    const QList<ColumnInfo> columns = columnInfo(db, tableOf(destination));
    int position = 0;
    for (const ColumnInfo &c : columns) {
        ++position;
        if (c.name.endsWith(QLatin1String("_K")) ||
            c.type.toUpper().startsWith(QLatin1String("BLOB")))
            continue;
        out.append({c.name, sizeOf(c.type), position, isText(c.type)});
    }
    return out;
}

// leftJustified pads but does not cut, so a source name longer than 20 pushes the arrow to the
// right.
QString pairingLine(const QString &sourceField, const Field &destination)
{
    return sourceField.leftJustified(20) + QStringLiteral(" > ") + destination.name +
           QString(7, QLatin1Char(' ')) + QString::number(destination.position);
}

// The cut comes before the padding. With CODICE declared CHAR(10), "12345678901" becomes
// "1234567890" and is not padded.
QString writtenText(Destination destination, const Field &field, const QString &value)
{
    // Only text is cut to its field: a number, a date or a yes/no is converted whole, or
    // "100" for a field of two places would be stored as 10.
    QString text = field.text ? value.left(field.size) : value;
    // A short customer code is padded with asterisks to 8, as codes typed on the screen
    // are; a longer one stays whole (cut to 8 it could merge with another customer's).
    if (destination == Destination::Customers &&
        field.name.compare(QLatin1String("CODICE"), Qt::CaseInsensitive) == 0 && text.size() < 8)
        text = text.leftJustified(8, QLatin1Char('*'));
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

// The UUID makes the connection name unique to this Copy. The declared types are read once here,
// for storedValue to look up on every row.
Copy::Copy(const QString &databasePath, Destination destination)
    : m_connection(QStringLiteral("importana-") + QUuid::createUuid().toString(QUuid::Id128)),
      m_table(tableOf(destination)), m_destination(destination)
{
    QSqlDatabase db = openDatabase(databasePath, m_connection);
    for (const ColumnInfo &c : columnInfo(db, m_table))
        m_types.insert(c.name, c.type);
}

// rollback does nothing after a successful commit, as m_open is then false.
Copy::~Copy()
{
    rollback();
    m_rows.clear(); // the statements go before their connection
    closeDatabase(m_connection);
}

// The counters and the report are reset here, so each run starts its row numbers from 1.
bool Copy::begin(QString *error)
{
    QSqlDatabase db = QSqlDatabase::database(m_connection);
    if (!db.isOpen() || !db.transaction()) {
        if (error)
            *error = errorText(db.lastError());
        return false;
    }
    m_open = true;
    m_added = 0;
    m_read = 0;
    m_report = {};
    // The codes already held, to name those the copy repeats.
    m_codes.clear();
    // The held codes are stored in the same trimmed textKey form addRow uses, so a code in the
    // file is matched against the table regardless of blanks.
    QSqlQuery q = select(db, QStringLiteral("SELECT CODICE FROM ") + dialect::quoteName(m_table));
    while (q.next())
        m_codes.insert(core::textKey(q.value(0).toString().trimmed()));
    return true;
}

// sourceRow.value gives empty text for an index past the row's end, so a short source row still
// yields a value for every pairing.
bool Copy::addRow(const QStringList &sourceRow, const QList<Pairing> &pairings, QString *error)
{
    QSqlDatabase db = QSqlDatabase::database(m_connection);
    ++m_read;
    QVariantMap values;
    QString code;
    for (const Pairing &p : pairings) {
        const QString text = writtenText(m_destination, p.destination, sourceRow.value(p.source));
        if (const auto v = storedValue(text, m_types.value(p.destination.name))) {
            values.insert(p.destination.name, *v);
            // The code is noted only when its value was accepted, so a refused CODICE never counts
            // as repeated.
            if (p.destination.name.compare(QLatin1String("CODICE"), Qt::CaseInsensitive) == 0)
                code = text.trimmed();
        } else if (++m_report.refusedValues <= kNamedInReport) {
            m_report.refusedExamples << QStringLiteral("riga %1, %2: \"%3\"")
                                            .arg(m_read)
                                            .arg(p.destination.name, text.trimmed());
        }
    }
    // Every refused row is counted, but only the first one's reason is kept.
    auto refusedRow = [this](const QString &why) {
        if (++m_report.refusedRows == 1)
            m_report.firstRowError = QStringLiteral("riga %1: ").arg(m_read) + why;
    };
    // With every value refused there is no field set to key a prepared statement by, so the row
    // goes through insertRow instead.
    if (values.isEmpty()) {
        if (insertRow(db, m_table, values, error) < 0) {
            refusedRow(error ? *error : QString());
            return false;
        }
    } else {
        // One statement per set of fields, prepared once: a value left out changes the set.
        std::unique_ptr<TableRows> &rows = m_rows[values.keys()];
        if (!rows)
            rows = std::make_unique<TableRows>(db, m_table, values.keys());
        if (!rows->write(values.values())) {
            if (error)
                *error = rows->error();
            refusedRow(rows->error());
            return false;
        }
    }
    // Only a row that was written adds its code. If the table held "A1" and the file has "A1"
    // twice, two repeats are counted.
    ++m_added;
    if (!code.isEmpty()) {
        const QString key = core::textKey(code);
        if (m_codes.contains(key) && ++m_report.repeatedCodes <= kNamedInReport)
            m_report.repeatedExamples << code;
        m_codes.insert(key);
    }
    return true;
}

// With no open transaction this returns false. After a failed commit m_open stays true, so
// rollback and the destructor still roll back.
bool Copy::commit(QString *error)
{
    QSqlDatabase db = QSqlDatabase::database(m_connection);
    if (!m_open || !db.commit()) {
        if (error)
            *error = errorText(db.lastError());
        return false;
    }
    m_open = false;
    return true;
}

// This can be called any number of times; only the first call after begin reaches the database.
void Copy::rollback()
{
    if (!m_open)
        return;
    QSqlDatabase::database(m_connection).rollback();
    m_open = false;
}

// With 8 refused values and 5 examples, the section lists the five and then "... e altri 3". The
// refused rows line appears only when some row was refused, while the values and codes lines
// always appear.
QString reportText(const Copy::Report &r, int rowsAdded)
{
    auto named = [](const QStringList &examples, int count) {
        QString out;
        for (const QString &e : examples)
            out += QStringLiteral("\n   ") + e;
        if (count > examples.size())
            out += QStringLiteral("\n   ... e altri %1").arg(count - examples.size());
        return out;
    };
    QString text = QStringLiteral("Righe copiate: %1").arg(rowsAdded);
    if (r.refusedRows > 0)
        text += QStringLiteral("\nRighe non accettate dall'archivio: %1 (%2)")
                    .arg(r.refusedRows)
                    .arg(r.firstRowError);
    text += QStringLiteral("\nValori non accettati (lasciati vuoti): %1").arg(r.refusedValues) +
            named(r.refusedExamples, r.refusedValues);
    text +=
        QStringLiteral("\nCodici ripetuti o già presenti in archivio: %1").arg(r.repeatedCodes) +
        named(r.repeatedExamples, r.repeatedCodes);
    text += QStringLiteral("\n\nConfermare o annullare la transazione.");
    return text;
}

} // namespace corvane::data::importing
