#include "conversion.h"

#include "database.h"
#include "schema.h"
#include "textkeys.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <algorithm>

namespace corvane::data {

namespace {

struct SchemaEntry
{
    QString name;
    QString table; // the table an index or trigger belongs to
    QString sql;
};

// What the program's schema declares for one file, read by running its script on a
// scratch in-memory database (so no SQL parsing of our own).
struct TargetSchema
{
    QList<SchemaEntry> tables;
    QList<SchemaEntry> indexes;
    QHash<QString, QStringList> columns; // upper-cased table -> its columns

    const SchemaEntry *table(const QString &name) const
    {
        for (const SchemaEntry &t : tables)
            if (t.name.compare(name, Qt::CaseInsensitive) == 0)
                return &t;
        return nullptr;
    }
};

QList<SchemaEntry> entries(QSqlDatabase &db, const QString &type)
{
    QList<SchemaEntry> out;
    QSqlQuery q = select(
        db,
        QStringLiteral(
            "SELECT name, tbl_name, sql FROM sqlite_master WHERE type = ? AND sql IS NOT NULL "
            "AND substr(name, 1, 7) <> 'sqlite_' ORDER BY ") +
            dialect::rowId(),
        {type});
    while (q.isActive() && q.next())
        out.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    return out;
}

bool readTarget(const QString &script, TargetSchema *target, QString *error)
{
    const QString conn =
        QStringLiteral("corvane-target-") + QUuid::createUuid().toString(QUuid::Id128);
    bool ok = false;
    {
        QSqlDatabase scratch = openDatabase(QStringLiteral(":memory:"), conn);
        ok = scratch.isOpen() && runScript(scratch, script, error);
        if (ok) {
            target->tables = entries(scratch, QStringLiteral("table"));
            target->indexes = entries(scratch, QStringLiteral("index"));
            for (const SchemaEntry &t : std::as_const(target->tables))
                target->columns.insert(t.name.toUpper(), columnNames(scratch, t.name));
            ok = !target->tables.isEmpty();
            if (!ok && error)
                *error = QStringLiteral("the schema declares no table");
        }
    }
    closeDatabase(conn);
    return ok;
}

bool namesCollation(const QString &sql)
{
    return sql.contains(QLatin1String("IT_NOCASE"), Qt::CaseInsensitive);
}

QString withoutCollation(QString sql)
{
    static const QRegularExpression clause(QStringLiteral("\\s+COLLATE\\s+\"?IT_NOCASE\"?"),
                                           QRegularExpression::CaseInsensitiveOption);
    return sql.remove(clause);
}

bool containsName(const QStringList &names, const QString &name)
{
    return names.contains(name, Qt::CaseInsensitive);
}

// True when an index orders any of its columns by the old collation.
bool orderedByCollation(QSqlDatabase &db, const QString &index)
{
    QSqlQuery q = select(db, QStringLiteral("PRAGMA index_xinfo(") + dialect::quoteName(index) +
                                 QLatin1Char(')'));
    while (q.isActive() && q.next())
        if (q.value(5).toInt() != 0 &&
            q.value(4).toString().compare(QLatin1String("IT_NOCASE"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

class Converter
{
public:
    Converter(QSqlDatabase &db, const TargetSchema &target) : m_db(db), m_target(target) {}

    bool run(QString *error);
    // The key columns and indexes of a later schema that a converted file lacks.
    bool addNewKeys(QString *error);

private:
    bool step(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery q(m_db);
        bool ok = q.prepare(sql);
        for (const QVariant &v : values)
            q.addBindValue(v);
        ok = ok && q.exec();
        if (!ok)
            m_error = q.lastError().text() + QStringLiteral(" in: ") + sql;
        return ok;
    }
    bool rebuild(const SchemaEntry &old);
    bool addMissingKeyColumns(const QString &table);
    bool createTargetIndexes(const QString &table);
    bool clearRemainingCollation();

    QSqlDatabase &m_db;
    const TargetSchema &m_target;
    QString m_error;
};

bool Converter::addNewKeys(QString *error)
{
    for (const SchemaEntry &t : entries(m_db, QStringLiteral("table"))) {
        const QStringList declared = m_target.columns.value(t.name.toUpper());
        const QStringList present = columnNames(m_db, t.name);
        bool missing = false;
        for (const QString &key : keyColumnsOf(declared))
            missing = missing || !containsName(present, key);
        if (!missing)
            continue;
        if (!addMissingKeyColumns(t.name) || !fillKeyColumns(m_db, t.name, &m_error) ||
            !createTargetIndexes(t.name)) {
            if (error)
                *error = t.name + QStringLiteral(": ") + m_error;
            return false;
        }
    }
    return true;
}

bool Converter::run(QString *error)
{
    const QList<SchemaEntry> tables = entries(m_db, QStringLiteral("table"));
    for (const SchemaEntry &t : tables) {
        // Keys are filled before the schema's indexes are made: building an index over
        // filled columns is much quicker than keeping it up to date row by row.
        const bool ok = (namesCollation(t.sql) ? rebuild(t)
                                               : addMissingKeyColumns(t.name) &&
                                                     fillKeyColumns(m_db, t.name, &m_error)) &&
                        createTargetIndexes(t.name);
        if (!ok) {
            if (error)
                *error = t.name + QStringLiteral(": ") + m_error;
            return false;
        }
        // A large file takes a moment: keep the start screen painting.
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
    }
    if (!clearRemainingCollation() || !dialect::setFileFormat(m_db, kKeyColumnsFormat)) {
        if (error)
            *error = m_error.isEmpty() ? QStringLiteral("cannot mark the file converted") : m_error;
        return false;
    }
    return true;
}

bool Converter::rebuild(const SchemaEntry &old)
{
    const QList<ColumnInfo> oldColumns = columnInfo(m_db, old.name);
    QString temp = QStringLiteral("corvane_new_") + old.name;
    while (tableExists(m_db, temp))
        temp += QLatin1Char('_');

    // The new table as the program declares it, or, for a table it does not know,
    // as it was without the collation.
    QString create;
    if (const SchemaEntry *declared = m_target.table(old.name)) {
        create = QStringLiteral("CREATE TABLE ") + dialect::quoteName(temp) + QLatin1Char(' ') +
                 declared->sql.mid(declared->sql.indexOf(QLatin1Char('(')));
    } else {
        // Its own declaration, so its keys and constraints (PRIMARY KEY, UNIQUE, ...) stay.
        const QString sql = withoutCollation(old.sql);
        create = QStringLiteral("CREATE TABLE ") + dialect::quoteName(temp) + QLatin1Char(' ') +
                 sql.mid(sql.indexOf(QLatin1Char('(')));
    }
    if (!step(create))
        return false;

    // Columns the old table has and the schema does not (added by hand, or by a later
    // version) are kept with their type and default (NOT NULL only with a default, as an
    // added column must have one).
    QStringList newColumns = columnNames(m_db, temp);
    for (const ColumnInfo &c : oldColumns) {
        if (containsName(newColumns, c.name))
            continue;
        QString d = dialect::quoteName(c.name) + QLatin1Char(' ') + c.type;
        if (!c.defaultSql.isEmpty())
            d += QStringLiteral(" DEFAULT ") + c.defaultSql;
        if (c.notNull && !c.defaultSql.isEmpty())
            d += QStringLiteral(" NOT NULL");
        if (!step(QStringLiteral("ALTER TABLE ") + dialect::quoteName(temp) +
                  QStringLiteral(" ADD COLUMN ") + d))
            return false;
        newColumns << c.name;
    }

    // Indexes and triggers go with the old table: keep the ones that do not depend on
    // the collation to be made again once the new table has its name.
    // The program's own indexes ordered by the collation ("ix_...") are replaced by
    // those on the key columns; any other (a unique one, one the user made) is made
    // again in plain order, so no constraint is lost.
    QStringList keep;
    static const QRegularExpression unique(QStringLiteral("^CREATE\\s+UNIQUE\\s"),
                                           QRegularExpression::CaseInsensitiveOption);
    for (const SchemaEntry &ix : entries(m_db, QStringLiteral("index"))) {
        if (ix.table.compare(old.name, Qt::CaseInsensitive) != 0 || ix.sql.isEmpty())
            continue;
        if (!namesCollation(ix.sql) && !orderedByCollation(m_db, ix.name))
            keep << ix.sql;
        else if (unique.match(ix.sql).hasMatch() || !ix.name.startsWith(QLatin1String("ix_")) ||
                 !m_target.table(old.name))
            keep << withoutCollation(ix.sql);
    }
    for (const SchemaEntry &tr : entries(m_db, QStringLiteral("trigger")))
        if (tr.table.compare(old.name, Qt::CaseInsensitive) == 0)
            keep << withoutCollation(tr.sql);

    // The rows move with their rowids; each key is computed from its column on the way.
    QStringList target, source;
    target << dialect::rowId();
    source << dialect::rowId();
    QStringList copied;
    for (const ColumnInfo &c : oldColumns) {
        for (const QString &n : std::as_const(newColumns))
            if (n.compare(c.name, Qt::CaseInsensitive) == 0) {
                target << dialect::quoteName(n);
                source << dialect::quoteName(c.name);
                copied << c.name;
                break;
            }
    }
    const QHash<QString, QString> keys = keyColumnsOf(newColumns);
    for (const QString &c : std::as_const(copied)) {
        const QString key = keys.value(c.toUpper());
        if (key.isEmpty())
            continue;
        const qsizetype at = target.indexOf(dialect::quoteName(key));
        if (at >= 0) { // a key the old table had too is computed afresh
            target.removeAt(at);
            source.removeAt(at);
        }
        target << dialect::quoteName(key);
        source << dialect::keyExpression(c);
    }
    return step(QStringLiteral("INSERT INTO ") + dialect::quoteName(temp) + QStringLiteral(" (") +
                target.join(QStringLiteral(", ")) + QStringLiteral(") SELECT ") +
                source.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                dialect::quoteName(old.name)) &&
           step(QStringLiteral("DROP TABLE ") + dialect::quoteName(old.name)) &&
           step(QStringLiteral("ALTER TABLE ") + dialect::quoteName(temp) +
                QStringLiteral(" RENAME TO ") + dialect::quoteName(old.name)) &&
           std::all_of(keep.cbegin(), keep.cend(), [this](const QString &sql) {
               // An index the schema also declares is made by createTargetIndexes.
               return step(QString(sql).replace(
                   QRegularExpression(QStringLiteral("^CREATE\\s+(UNIQUE\\s+)?INDEX\\s+"),
                                      QRegularExpression::CaseInsensitiveOption),
                   QStringLiteral("CREATE \\1INDEX IF NOT EXISTS ")));
           });
}

bool Converter::addMissingKeyColumns(const QString &table)
{
    const QStringList declared = m_target.columns.value(table.toUpper());
    const QStringList present = columnNames(m_db, table);
    for (const QString &key : keyColumnsOf(declared))
        if (!containsName(present, key) &&
            !step(QStringLiteral("ALTER TABLE ") + dialect::quoteName(table) +
                  QStringLiteral(" ADD COLUMN ") + dialect::quoteName(key) +
                  QStringLiteral(" TEXT")))
            return false;
    return true;
}

bool Converter::createTargetIndexes(const QString &table)
{
    static const QRegularExpression head(QStringLiteral("^CREATE\\s+(UNIQUE\\s+)?INDEX\\s+"),
                                         QRegularExpression::CaseInsensitiveOption);
    for (const SchemaEntry &ix : m_target.indexes)
        if (ix.table.compare(table, Qt::CaseInsensitive) == 0 &&
            !step(QString(ix.sql).replace(head, QStringLiteral("CREATE \\1INDEX IF NOT EXISTS "))))
            return false;
    return true;
}

// Whatever still names the collation after the tables were rebuilt (an index or a view
// declared with it) is made again without it.
bool Converter::clearRemainingCollation()
{
    static const QStringList kinds = {QStringLiteral("index"), QStringLiteral("view"),
                                      QStringLiteral("trigger")};
    for (const QString &kind : kinds)
        for (const SchemaEntry &e : entries(m_db, kind)) {
            if (!namesCollation(e.sql))
                continue;
            if (!step(QStringLiteral("DROP ") + kind.toUpper() + QLatin1Char(' ') +
                      dialect::quoteName(e.name)) ||
                !step(withoutCollation(e.sql)))
                return false;
        }
    return true;
}

} // namespace

bool convertToKeyColumns(QSqlDatabase &db, const QString &schemaScript, QString *error)
{
    if (!db.isOpen()) {
        if (error)
            *error = QStringLiteral("database not open");
        return false;
    }
    if (dialect::fileFormat(db) >= kKeyColumnsFormat)
        return true;
    TargetSchema target;
    if (!readTarget(schemaScript, &target, error))
        return false;
    // Renaming the rebuilt tables must leave the rest of the schema as written.
    exec(db, QStringLiteral("PRAGMA legacy_alter_table = ON"));
    bool ok = db.transaction();
    if (!ok && error)
        *error = db.lastError().text();
    ok = ok && Converter(db, target).run(error);
    if (ok) {
        ok = db.commit();
        if (!ok && error)
            *error = db.lastError().text();
    }
    if (!ok)
        db.rollback();
    exec(db, QStringLiteral("PRAGMA legacy_alter_table = OFF"));
    return ok;
}

bool addNewKeyColumns(QSqlDatabase &db, const QString &schemaScript, QString *error)
{
    if (!db.isOpen() || dialect::fileFormat(db) < kKeyColumnsFormat)
        return false;
    TargetSchema target;
    if (!readTarget(schemaScript, &target, error))
        return false;
    bool ok = db.transaction();
    if (!ok && error)
        *error = db.lastError().text();
    ok = ok && Converter(db, target).addNewKeys(error);
    if (ok) {
        ok = db.commit();
        if (!ok && error)
            *error = db.lastError().text();
    }
    if (!ok)
        db.rollback();
    return ok;
}

bool convertFileToKeyColumns(const QString &path, const QString &schemaScript, QString *error)
{
    if (!QFile::exists(path))
        return true;
    const QString conn =
        QStringLiteral("corvane-convert-") + QUuid::createUuid().toString(QUuid::Id128);
    bool ok = false;
    {
        QSqlDatabase db = openDatabase(path, conn);
        ok = convertToKeyColumns(db, schemaScript, error);
    }
    closeDatabase(conn);
    return ok;
}

} // namespace corvane::data
