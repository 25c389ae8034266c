/*
 * Stores and reads the named print layouts of MODULO_FATT and MODULO_PREV. The kFiscal and kQuote
 * tables drive both the edit screens' lines (positionRows) and the default positions
 * (defaultPositions), so an entry added there appears in both. Names are matched through the
 * MODULO_K text key: nameMatch serves find and nameTaken, and sameKey does the same comparison in
 * memory for isProtected. ensureDefaults inserts any missing default layout inside a Transaction
 * and copies the current ID_MODULO, so every row keeps the single choice that choose writes.
 */
#include "layouts.h"

#include "core/textkey.h"
#include "database.h"
#include "textkeys.h"
#include "transaction.h"

#include <QSqlRecord>

namespace corvane::data::layouts {

namespace {

// One edit-screen line: its label, the names of its top and left position columns (null when the
// line has only one), and the default millimetres for those columns.
struct Entry
{
    const char *label;
    const char *top;
    const char *left;
    int defaultTop;
    int defaultLeft;
};

// Labels as the screens have always shown them, misprints included: users know them so.
const Entry kFiscal[] = {
    {"Nome esercizio", "ESERC_TOP", "ESERC_LEFT", 10, 5},
    {"Denominazione", "RSOC_TOP", "RSOC_LEFT", 20, 5},
    {"Tel/Fax", "TEL_TOP", "TEL_LEFT", 30, 5},
    {"Sede Legale", "LOCAZ_TOP", "LOCAZ_LEFT", 40, 5},
    {"Part.Iva", "PIVA_TOP", "PIVA_LEFT", 50, 5},
    {"Ragione Sociale", "RAGIONECLITOP", "RAGIONECLILEFT", 10, 110},
    {"Cognome Cliente", "COGNCLI_TOP", "COGNCLI_LEFT", 20, 110},
    {"Nome Cliente", "NOMECLI_TOP", "NOMECLI_LEFT", 20, 155},
    {"Indirizzo", "INDCLI_TOP", "INDCLI_LEFT", 30, 110},
    {"Città", "CITTA_TOP", "CITTA_LEFT", 40, 110},
    {"Cod.Fiscale", "CFCLI_TOP", "CFCLI_LEFT", 45, 110},
    {"Part.Iva Cliente", "PIVACLI_TOP", "PIVACLI_LEFT", 50, 110},
    {"Tipo doc.", "TIPODOC_TOP", "TIPODOC_LEFT", 55, 5},
    {"Data emissione ", "DATA_TOP", "DATA_LEFT", 55, 110},
    {"Nro doc.", "NRO_TOP", "NRO_LEFT", 55, 165},
    {"Prima riga corpo doc,", "QT_TOP", nullptr, 80, 0},
    {"Qt", nullptr, "QT_LEFT", 0, 136},
    {"Codice Articolo", nullptr, "COD_LEFT", 0, 5},
    {"Descrizione Articolo", nullptr, "DESCR_LEFT", 0, 30},
    {"Costo Unitario", nullptr, "UNIT_LEFT", 0, 110},
    {"Totale", nullptr, "TOT_LEFT", 0, 150},
    {"Aliquora Iva %", nullptr, "IVA_LEFT", 0, 175},
    {"Riepilogo Iva", "TOTALIVA_TOP", "TOTALIVA_LEFT", 240, 1},
    {"Imponibile", "IMPONIB_TOP", "IMPONIB_LEFT", 265, 5},
    {"Imposta", "IMPOSTA_TOP", "IMPOSTA_LEFT", 265, 75},
    {"Totale documento", "TOTALE_TOP", "TOTALE_LEFT", 265, 130},
};

const Entry kQuote[] = {
    {"Nome esercizio", "ESERC_TOP", "ESERC_LEFT", 10, 5},
    {"Denominazione", "RSOC_TOP", "RSOC_LEFT", 20, 5},
    {"Tel/Fax", "TEL_TOP", "TEL_LEFT", 30, 5},
    {"Sede Legale", "LOCAZ_TOP", "LOCAZ_LEFT", 40, 5},
    {"Part.Iva", "PIVA_TOP", "PIVA_LEFT", 50, 5},
    {"Rag. Sociale Cliente", "RAGIONECLITOP", "RAGIONECLILEFT", 10, 115},
    {"Nome Cliente", "NOMECLI_TOP", "NOMECLI_LEFT", 20, 155},
    {"Cognome Cliente", "COGNCLI_TOP", "COGNCLI_LEFT", 20, 115},
    {"Indirizzo", "INDCLI_TOP", "INDCLI_LEFT", 30, 115},
    {"Città", "CITTA_TOP", "CITTA_LEFT", 40, 115},
    {"Tipo doc.", "TIPODOC_TOP", "TIPODOC_LEFT", 55, 115},
    {"Data emissione doc.", "DATA_TOP", "DATA_LEFT", 65, 115},
    {"Prima riga corpo Prev.", "QT_TOP", nullptr, 80, 0},
    {"Codice Ricambio", nullptr, "COD_LEFT", 0, 5},
    {"Descrizione Ricambio", nullptr, "DESCR_LEFT", 0, 40},
    {"Costo Unitario", nullptr, "UNIT_LEFT", 0, 115},
    {"Qt.", nullptr, "QT_LEFT", 0, 145},
    {"Totale", nullptr, "TOT_LEFT", 0, 162},
    {"Sconto %", nullptr, "IVA_LEFT", 0, 180},
    {"Totale documento", "TOTALE_TOP", "TOTALE_LEFT", 265, 115},
};

// Labels are read as UTF-8 because some hold accented letters. A null column name becomes an empty
// QString, which is the empty half of a body-column line.
template <std::size_t N> QList<PositionRow> rowsOf(const Entry (&entries)[N])
{
    QList<PositionRow> out;
    for (const Entry &e : entries)
        out.append(
            {QString::fromUtf8(e.label), QString::fromLatin1(e.top), QString::fromLatin1(e.left)});
    return out;
}

// Only named columns get a default, so each body line adds just its one field. If two entries
// named the same field, the later value would stay, because QHash::insert replaces.
template <std::size_t N> QHash<QString, int> defaultsOf(const Entry (&entries)[N])
{
    QHash<QString, int> out;
    for (const Entry &e : entries) {
        if (e.top)
            out.insert(QString::fromLatin1(e.top), e.defaultTop);
        if (e.left)
            out.insert(QString::fromLatin1(e.left), e.defaultLeft);
    }
    return out;
}

// Columns of a layout row that are not positions.
bool isPositionColumn(const QString &column)
{
    static const QStringList others = {QStringLiteral("MODULO"), QStringLiteral("MODELLO"),
                                       QStringLiteral("ID_MODULO")};
    // Anything not named here and not a key column counts as a position, so any extra column in
    // the table also lands in Layout::positions.
    return !others.contains(column, Qt::CaseInsensitive) &&
           !column.endsWith(core::keyColumnSuffix(), Qt::CaseInsensitive);
}

// The rows named so: a range on MODULO_K's index, then trailing blanks of older rows
// dropped, so "Predefinito" and "predefinito  " are one name.
Condition nameMatch(const QString &name)
{
    // Trimming first means the prefix condition and the RTRIM equality test the same text, so a
    // name typed with trailing blanks still finds its row.
    const QString trimmed = name.trimmed();
    Condition c = dialect::beginsWith(QStringLiteral("MODULO_K"), trimmed);
    c.sql += QStringLiteral(" AND RTRIM(MODULO_K) = ?");
    c.values << core::textKey(trimmed);
    return c;
}

// The same key in memory, so isProtected compares names the way the database look-up does.
QString sameKey(const QString &name)
{
    return core::textKey(name.trimmed());
}

} // namespace

QString tableName(Table table)
{
    return table == Table::Fiscal ? QStringLiteral("MODULO_FATT") : QStringLiteral("MODULO_PREV");
}

QString modelName(Table table)
{
    return table == Table::Fiscal ? QStringLiteral("FISCALE") : QStringLiteral("PREVENTIVO");
}

const QList<PositionRow> &positionRows(Table table)
{
    // Built once, on the first call, and returned by reference from then on.
    static const QList<PositionRow> fiscal = rowsOf(kFiscal);
    static const QList<PositionRow> quote = rowsOf(kQuote);
    return table == Table::Fiscal ? fiscal : quote;
}

const QHash<QString, int> &defaultPositions(Table table)
{
    static const QHash<QString, int> fiscal = defaultsOf(kFiscal);
    static const QHash<QString, int> quote = defaultsOf(kQuote);
    return table == Table::Fiscal ? fiscal : quote;
}

std::optional<Layout> find(QSqlDatabase db, Table table, const QString &name)
{
    // A blank name matches nothing and returns before any query.
    if (name.trimmed().isEmpty())
        return std::nullopt;
    const Condition c = nameMatch(name);
    QSqlQuery q = select(db,
                         QStringLiteral("SELECT * FROM ") + dialect::quoteName(tableName(table)) +
                             QStringLiteral(" WHERE ") + c.sql + QStringLiteral(" ORDER BY ") +
                             dialect::rowId() + QStringLiteral(" LIMIT 1"),
                         c.values);
    // A failed query counts as no match. When several rows share a name, row id order makes the
    // earliest stored one win.
    if (!q.isActive() || !q.next())
        return std::nullopt;
    Layout out;
    out.table = table;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i) {
        // Field names are uppercased so Layout::at, which uppercases its argument, finds them
        // whatever case the driver reports; a null position reads as 0 through toInt.
        const QString column = r.fieldName(i).toUpper();
        if (column == QLatin1String("MODULO"))
            out.name = r.value(i).toString().trimmed();
        else if (isPositionColumn(column))
            out.positions.insert(column, r.value(i).toInt());
    }
    return out;
}

QStringList names(QSqlDatabase db, Table table)
{
    QStringList out;
    // Only rows whose MODELLO is this table's model are listed, and the names are returned
    // untrimmed.
    QSqlQuery q =
        select(db,
               QStringLiteral("SELECT MODULO FROM ") + dialect::quoteName(tableName(table)) +
                   QStringLiteral(" WHERE MODELLO = ? ORDER BY ") + dialect::rowId(),
               {modelName(table)});
    while (q.next())
        out << q.value(0).toString();
    return out;
}

bool choose(QSqlDatabase db, Table table, const QString &name)
{
    // There is no WHERE clause: ID_MODULO is rewritten on every row, which is why chosen can read
    // it from the first row alone.
    return exec(db,
                QStringLiteral("UPDATE ") + dialect::quoteName(tableName(table)) +
                    QStringLiteral(" SET ID_MODULO = ?"),
                {name.trimmed()});
}

QString chosen(QSqlDatabase db, Table table)
{
    // Trimmed, so a value stored with trailing blanks reads the same as the trimmed name choose
    // writes.
    return scalar(db, QStringLiteral("SELECT ID_MODULO FROM ") +
                          dialect::quoteName(tableName(table)) + QStringLiteral(" ORDER BY ") +
                          dialect::rowId() + QStringLiteral(" LIMIT 1"))
        .toString()
        .trimmed();
}

bool isProtected(Table table, const QString &name)
{
    // Names are compared through the same text key as the look-up, so any spelling the look-up
    // treats as equal is protected too. The heading-less layout is protected only in the quote
    // table.
    const QString key = sameKey(name);
    if (key == sameKey(defaultLayoutName()))
        return true;
    return table == Table::Quote && key == sameKey(quoteWithoutHeadingName());
}

bool nameTaken(QSqlDatabase db, Table table, const QString &name, qint64 exceptRowid)
{
    Condition c = nameMatch(name);
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + dialect::quoteName(tableName(table)) +
                  QStringLiteral(" WHERE ") + c.sql;
    // A negative exceptRowid counts every row, as for a new name. A row id leaves that row out, so
    // renaming row 7 to its own name does not count as taken.
    if (exceptRowid >= 0) {
        sql += QStringLiteral(" AND ") + dialect::rowId() + QStringLiteral(" <> ?");
        c.values << exceptRowid;
    }
    return scalar(db, sql, c.values).toInt() > 0;
}

bool ensureDefaults(QSqlDatabase db, QString *error)
{
    // Fiscal gets Predefinito; Quote gets Predefinito and the heading-less layout, so at most
    // three rows are added.
    struct Wanted
    {
        Table table;
        QString name;
    };
    const QList<Wanted> wanted = {{Table::Fiscal, defaultLayoutName()},
                                  {Table::Quote, defaultLayoutName()},
                                  {Table::Quote, quoteWithoutHeadingName()}};
    Transaction t(db);
    // If the transaction cannot start, nothing is inserted and the database error is handed back.
    if (!t.begun()) {
        if (error)
            *error = errorText(db.lastError());
        return false;
    }
    bool ok = true;
    for (const Wanted &w : wanted) {
        const QString table = tableName(w.table);
        // A database of an older program may lack the table, or its name key when its
        // conversion failed: the look-up would miss the row and add it at every start.
        if (!tableExists(db, table) || !columnExists(db, table, QStringLiteral("MODULO_K")) ||
            find(db, w.table, w.name))
            continue;
        QVariantMap row;
        row.insert(QStringLiteral("MODULO"), w.name);
        row.insert(QStringLiteral("MODELLO"), modelName(w.table));
        // Every row holds the same choice; a first row makes the default the choice.
        const QString current = chosen(db, w.table);
        // Example: in an empty quote table chosen is empty, so the first added row gets
        // Predefinito; the second added row then reads Predefinito back and copies it.
        row.insert(QStringLiteral("ID_MODULO"), current.isEmpty() ? defaultLayoutName() : current);
        const QHash<QString, int> &positions = defaultPositions(w.table);
        for (auto it = positions.cbegin(); it != positions.cend(); ++it)
            row.insert(it.key(), it.value());
        // The first failed insert stops the loop, and finish then receives ok as false along with
        // the insert's error.
        if (insertRow(db, table, row, error) < 0) {
            ok = false;
            break;
        }
    }
    return t.finish(ok, error);
}

} // namespace corvane::data::layouts
