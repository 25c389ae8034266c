#include "access.h"

#include <QFileInfo>

#include <mdbtools.h>

#include <memory>
#include <vector>

namespace corvane::data::access {

namespace {

std::nullopt_t refused(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return std::nullopt;
}

struct Closer
{
    void operator()(MdbHandle *h) const { mdb_close(h); }
};
using Handle = std::unique_ptr<MdbHandle, Closer>;

struct TableFree
{
    void operator()(MdbTableDef *t) const { mdb_free_tabledef(t); }
};

Handle open(const QString &path, QString *error)
{
    if (!QFileInfo(path).isFile()) {
        refused(error, QStringLiteral("il file non esiste: ") + path);
        return nullptr;
    }
    // Access 97 keeps its text in the Windows code page of Western Europe; libmdb reads
    // the choice from its environment when the file is opened.
    if (qEnvironmentVariableIsEmpty("MDB_JET3_CHARSET"))
        qputenv("MDB_JET3_CHARSET", "CP1252");
    Handle h(mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS));
    if (!h) {
        refused(error, QStringLiteral("il file non è un database Access leggibile"));
        return nullptr;
    }
    mdb_set_date_fmt(h.get(), "%Y-%m-%d %H:%M:%S");
    if (!mdb_read_catalog(h.get(), MDB_TABLE)) {
        refused(error, QStringLiteral("il catalogo del database non è leggibile"));
        return nullptr;
    }
    return h;
}

QStringList userTables(MdbHandle *h)
{
    QStringList out;
    for (unsigned int i = 0; i < h->num_catalog; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(h->catalog, i));
        if (entry->object_type != MDB_TABLE || mdb_is_system_table(entry))
            continue;
        const QString name = QString::fromUtf8(entry->object_name);
        if (!name.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive))
            out << name;
    }
    return out;
}

} // namespace

std::optional<QStringList> tables(const QString &path, QString *error)
{
    const Handle h = open(path, error);
    if (!h)
        return std::nullopt;
    return userTables(h.get());
}

std::optional<Table> readTable(const QString &path, const QString &table, QString *error)
{
    const Handle h = open(path, error);
    if (!h)
        return std::nullopt;
    // Only a table the catalogue lists as the user's: never a system table by name.
    if (!userTables(h.get()).contains(table))
        return refused(error, QStringLiteral("la tabella non esiste: ") + table);
    QByteArray name = table.toUtf8();
    std::unique_ptr<MdbTableDef, TableFree> def(
        mdb_read_table_by_name(h.get(), name.data(), MDB_TABLE));
    if (!def)
        return refused(error, QStringLiteral("la tabella non è leggibile: ") + table);
    mdb_read_columns(def.get());
    mdb_rewind_table(def.get());

    Table out;
    const unsigned int count = def->num_cols;
    // Each column bound to a buffer of its own, as large as libmdb fills.
    std::vector<std::vector<char>> buffers(count, std::vector<char>(MDB_BIND_SIZE + 1, '\0'));
    std::vector<int> lengths(count, 0);
    for (unsigned int c = 0; c < count; ++c) {
        auto *col = static_cast<MdbColumn *>(g_ptr_array_index(def->columns, c));
        // Jet 4 keeps text in two bytes a character: the size is given in characters.
        const bool wide = col->col_type == MDB_TEXT && !IS_JET3(h.get());
        out.columns.append(
            {QString::fromUtf8(col->name), wide ? col->col_size / 2 : col->col_size});
        mdb_bind_column(def.get(), int(c) + 1, buffers[c].data(), &lengths[c]);
    }
    while (mdb_fetch_row(def.get())) {
        QStringList row;
        row.reserve(int(count));
        for (unsigned int c = 0; c < count; ++c) {
            const int length = std::clamp(lengths[c], 0, int(MDB_BIND_SIZE));
            row << QString::fromUtf8(buffers[c].data(), length);
        }
        out.rows << row;
    }
    return out;
}

} // namespace corvane::data::access
