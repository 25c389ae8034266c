#include "database.h"

#include "core/moneyprefix.h"
#include "core/textkey.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QVariant>

#include <sqlite3.h>

Q_LOGGING_CATEGORY(lcData, "corvane.data")

namespace corvane::data {

namespace {

bool isAscii(const unsigned char *s, int n)
{
    for (int i = 0; i < n; ++i)
        if (s[i] >= 0x80)
            return false;
    return true;
}

int asciiNoCase(const unsigned char *a, int na, const unsigned char *b, int nb)
{
    const int n = std::min(na, nb);
    for (int i = 0; i < n; ++i) {
        // Folded to lower case, as toCaseFolded() does on the slow path.
        int ca = a[i], cb = b[i];
        if (ca >= 'A' && ca <= 'Z')
            ca += 32;
        if (cb >= 'A' && cb <= 'Z')
            cb += 32;
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return na == nb ? 0 : (na < nb ? -1 : 1);
}

// Letters without their accents, case folded: "Città" -> "citta".
QString primaryKey(const QString &folded)
{
    const QString d = folded.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(d.size());
    for (const QChar c : d)
        if (c.category() != QChar::Mark_NonSpacing)
            out += c;
    return out;
}

// Case never counts. Accented letters sort with their plain letter ("Àlfa" before
// "Beta") yet stay distinct from it ("città" is not "citta"). ASCII text takes the
// fast path, which gives the same order as the full one.
int itNoCase(void *, int na, const void *pa, int nb, const void *pb)
{
    const auto *a = static_cast<const unsigned char *>(pa);
    const auto *b = static_cast<const unsigned char *>(pb);
    if (isAscii(a, na) && isAscii(b, nb))
        return asciiNoCase(a, na, b, nb);
    const QString sa = QString::fromUtf8(reinterpret_cast<const char *>(a), na).toCaseFolded();
    const QString sb = QString::fromUtf8(reinterpret_cast<const char *>(b), nb).toCaseFolded();
    int c = primaryKey(sa).compare(primaryKey(sb));
    if (c == 0)
        c = sa.compare(sb);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// LIKE with % and _, an optional escape character, and case folding of every letter.
bool likeMatch(const std::u32string &p, size_t pi, const std::u32string &s, size_t si, char32_t esc)
{
    while (pi < p.size()) {
        char32_t c = p[pi];
        if (esc && c == esc && pi + 1 < p.size()) {
            if (si >= s.size() || s[si] != p[pi + 1])
                return false;
            pi += 2;
            ++si;
            continue;
        }
        if (c == U'%') {
            while (pi < p.size() && p[pi] == U'%')
                ++pi;
            if (pi == p.size())
                return true;
            for (size_t k = si; k <= s.size(); ++k)
                if (likeMatch(p, pi, s, k, esc))
                    return true;
            return false;
        }
        if (si >= s.size())
            return false;
        if (c != U'_' && c != s[si])
            return false;
        ++pi;
        ++si;
    }
    return si == s.size();
}

// Pattern and text are compared in their key form, as the key columns are: case and
// accents never count ("citta" finds "CITTÀ").
std::u32string folded(const unsigned char *text)
{
    const QString q = core::textKey(QString::fromUtf8(reinterpret_cast<const char *>(text)));
    const QList<uint> ucs = q.toUcs4();
    return std::u32string(ucs.begin(), ucs.end());
}

// The text of a row in key form. Most stored texts are plain ASCII, whose key is its
// lower case: that is done byte by byte, sparing a million rows the Unicode folding.
std::u32string foldedText(const unsigned char *text, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        if (text[i] >= 0x80)
            return folded(text);
    std::u32string out(size_t(bytes), U'\0');
    for (int i = 0; i < bytes; ++i) {
        const unsigned char c = text[i];
        out[size_t(i)] = (c >= 'A' && c <= 'Z') ? char32_t(c - 'A' + 'a') : char32_t(c);
    }
    return out;
}

// A pattern or escape argument in key form, folded once per statement: SQLite keeps
// the folded form beside a constant argument for the rows that follow.
const std::u32string &foldedArgument(sqlite3_context *ctx, int arg, const unsigned char *text,
                                     std::u32string &local)
{
    if (auto *kept = static_cast<const std::u32string *>(sqlite3_get_auxdata(ctx, arg)))
        return *kept;
    local = folded(text);
    sqlite3_set_auxdata(ctx, arg, new std::u32string(local),
                        [](void *p) { delete static_cast<std::u32string *>(p); });
    return local;
}

// The length of the literal of a pattern that is a literal and one final '%', or npos
// for any other pattern.
size_t prefixLength(const std::u32string &p, char32_t esc)
{
    if (p.empty() || p.back() != U'%')
        return std::u32string::npos;
    for (size_t i = 0; i + 1 < p.size(); ++i)
        if (p[i] == U'%' || p[i] == U'_' || (esc && p[i] == esc))
            return std::u32string::npos;
    return p.size() - 1;
}

void likeFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const unsigned char *pattern = sqlite3_value_text(argv[0]);
    const unsigned char *text = sqlite3_value_text(argv[1]);
    if (!pattern || !text) {
        sqlite3_result_null(ctx);
        return;
    }
    char32_t esc = 0;
    if (argc == 3) {
        const unsigned char *e = sqlite3_value_text(argv[2]);
        std::u32string localEscape;
        const std::u32string &es = e ? foldedArgument(ctx, 2, e, localEscape) : localEscape;
        if (es.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        esc = es[0];
    }
    std::u32string localPattern;
    const std::u32string &p = foldedArgument(ctx, 0, pattern, localPattern);
    const int bytes = sqlite3_value_bytes(argv[1]);
    // The prefix searches bind a literal and one final '%': only as many characters of
    // the text as the literal has need folding, and plain ASCII folds by itself.
    if (const size_t n = prefixLength(p, esc); n != std::u32string::npos) {
        bool ascii = true;
        for (size_t i = 0; i < n && i < size_t(bytes) && ascii; ++i)
            ascii = text[i] < 0x80;
        if (ascii) {
            bool same = size_t(bytes) >= n;
            for (size_t i = 0; same && i < n; ++i) {
                const unsigned char c = text[i];
                same = char32_t((c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c) == p[i];
            }
            sqlite3_result_int(ctx, same ? 1 : 0);
            return;
        }
    }
    const std::u32string t = foldedText(text, bytes);
    sqlite3_result_int(ctx, likeMatch(p, 0, t, 0, esc) ? 1 : 0);
}

// The key of a value (core::textKey), NULL for NULL: lets a whole table's keys be
// refilled in one statement.
void textKeyFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const unsigned char *text = sqlite3_value_text(argv[0]);
    if (!text) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray key = core::textKey(QString::fromUtf8(reinterpret_cast<const char *>(text),
                                                           sqlite3_value_bytes(argv[0])))
                               .toUtf8();
    sqlite3_result_text(ctx, key.constData(), int(key.size()), SQLITE_TRANSIENT);
}

// True when the file's schema still declares the old collation somewhere.
bool namesCollation(QSqlDatabase &db)
{
    return scalar(db, QStringLiteral(
                          "SELECT 1 FROM sqlite_master WHERE instr(upper(sql), 'IT_NOCASE') > 0"))
        .isValid();
}

sqlite3 *rawHandle(QSqlDatabase &db)
{
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.constData());
}

} // namespace

bool installTextRules(QSqlDatabase &db)
{
    sqlite3 *h = rawHandle(db);
    if (!h)
        return false;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    bool ok = sqlite3_create_collation(h, "IT_NOCASE", SQLITE_UTF8, nullptr, itNoCase) == SQLITE_OK;
    ok = sqlite3_create_function(h, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr) ==
             SQLITE_OK && ok;
    ok = sqlite3_create_function(h, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr) ==
             SQLITE_OK && ok;
    ok = sqlite3_create_function(h, "corvane_text_key", 1, flags, nullptr, textKeyFunction, nullptr,
                                 nullptr) == SQLITE_OK &&
         ok;
    return ok;
}

QSqlDatabase openDatabase(const QString &path, const QString &connectionName)
{
    QSqlDatabase db = QSqlDatabase::contains(connectionName)
                          ? QSqlDatabase::database(connectionName, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    if (db.isOpen())
        db.close();
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=3000"));
    if (!db.open()) {
        qCWarning(lcData) << "cannot open" << path << db.lastError().text();
        return db;
    }
    installTextRules(db);
    exec(db, QStringLiteral("PRAGMA foreign_keys = OFF"));
    // A file of the collated format whose indexes were built under an older form of
    // IT_NOCASE is reindexed once, or its lookups could miss rows until it is converted.
    if (dialect::fileFormat(db) < kCollatedFormat && namesCollation(db) &&
        exec(db, QStringLiteral("REINDEX IT_NOCASE")))
        dialect::setFileFormat(db, kCollatedFormat);
    return db;
}

void closeDatabase(const QString &connectionName)
{
    if (!QSqlDatabase::contains(connectionName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

QString errorText(const QSqlError &error)
{
    const QString engine = error.databaseText().trimmed();
    return engine.isEmpty() ? error.text() : engine;
}

bool exec(QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery q(db);
    if (!q.prepare(sql)) {
        qCDebug(lcData) << "prepare failed:" << sql << q.lastError().text();
        return false;
    }
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        qCDebug(lcData) << "exec failed:" << sql << q.lastError().text();
        return false;
    }
    return true;
}

QSqlQuery select(QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        qCDebug(lcData) << "prepare failed:" << sql << q.lastError().text();
        return q;
    }
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        qCDebug(lcData) << "select failed:" << sql << q.lastError().text();
    return q;
}

QVariant scalar(QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery q = select(db, sql, values);
    if (q.isActive() && q.next())
        return q.value(0);
    return QVariant();
}

bool tableExists(QSqlDatabase &db, const QString &table)
{
    return scalar(db,
                  QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND "
                                 "lower(name) = lower(?)"),
                  {table})
        .isValid();
}

QList<ColumnInfo> columnInfo(QSqlDatabase &db, const QString &table)
{
    QList<ColumnInfo> out;
    QSqlQuery q = select(db, QStringLiteral("PRAGMA table_info(") + dialect::quoteName(table) +
                                 QLatin1Char(')'));
    while (q.isActive() && q.next())
        out.append({q.value(1).toString(), q.value(2).toString(),
                    q.value(4).isNull() ? QString() : q.value(4).toString(),
                    q.value(3).toInt() != 0});
    return out;
}

QStringList columnNames(QSqlDatabase &db, const QString &table)
{
    QStringList names;
    for (const ColumnInfo &c : columnInfo(db, table))
        names << c.name;
    return names;
}

bool columnExists(QSqlDatabase &db, const QString &table, const QString &column)
{
    const QStringList names = columnNames(db, table);
    for (const QString &n : names)
        if (n.compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool integrityCheck(QSqlDatabase &db, QString *error)
{
    QSqlQuery q = select(db, QStringLiteral("PRAGMA integrity_check"));
    QStringList report;
    while (q.isActive() && q.next())
        report << q.value(0).toString();
    if (report == QStringList{QStringLiteral("ok")})
        return true;
    if (error)
        *error = report.isEmpty() ? q.lastError().text() : report.join(QLatin1Char('\n'));
    return false;
}

bool compactInto(QSqlDatabase &db, const QString &path, QString *error)
{
    QSqlQuery q(db);
    const bool ok = q.prepare(QStringLiteral("VACUUM INTO ?")) && (q.addBindValue(path), q.exec());
    if (!ok && error)
        *error = q.lastError().text();
    return ok;
}

Condition amountShownBeginsWith(const QString &column, const QString &typed)
{
    // Shown amounts are rounded to the cent, halves away from zero: cents c stand for
    // the stored ten-thousandths from c * 100 - 50 up to c * 100 + 50.
    Condition c;
    QStringList any;
    for (const auto &[from, to] : core::moneyPrefixCents(typed)) {
        any << QStringLiteral("(%1 >= ? AND %1 < ?)").arg(dialect::quoteName(column));
        c.values << from * 100 - 50 << to * 100 - 50;
    }
    c.sql = any.join(QStringLiteral(" OR "));
    return c;
}

namespace dialect {

QString likePrefix(const QString &typed)
{
    QString out;
    out.reserve(typed.size() + 1);
    for (const QChar c : typed) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    out += QLatin1Char('%');
    return out;
}

QString likeClause(const QString &column)
{
    return column + QStringLiteral(" LIKE ? ESCAPE '\\'");
}

QString rowId()
{
    return QStringLiteral("rowid");
}

QString keyExpression(const QString &column)
{
    return QStringLiteral("corvane_text_key(") + quoteName(column) + QLatin1Char(')');
}

Condition beginsWith(const QString &keyColumn, const QString &typed)
{
    const QString low = core::textKey(typed);
    // U+10FFFF is the highest character, and text compares by its UTF-8 bytes, so every
    // key that begins with `low` sorts below low + U+10FFFF.
    const QString high = low + QString::fromUcs4(U"\U0010FFFF");
    const QString c = quoteName(keyColumn);
    return {c + QStringLiteral(" >= ? AND ") + c + QStringLiteral(" < ?"), {low, high}};
}

Condition equalsKey(const QString &keyColumn, const QString &text)
{
    return {quoteName(keyColumn) + QStringLiteral(" = ?"), {core::textKey(text)}};
}

QString walkedTable(const QString &table)
{
    return quoteName(table) + QStringLiteral(" NOT INDEXED");
}

bool inTransaction(QSqlDatabase &db)
{
    sqlite3 *h = rawHandle(db);
    return h && sqlite3_get_autocommit(h) == 0;
}

int fileFormat(QSqlDatabase &db)
{
    return scalar(db, QStringLiteral("PRAGMA user_version")).toInt();
}

bool setFileFormat(QSqlDatabase &db, int format)
{
    // PRAGMA takes no bound values; the number is ours, never typed.
    return exec(db, QStringLiteral("PRAGMA user_version = %1").arg(format));
}

QString quoteName(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

} // namespace dialect

} // namespace corvane::data
