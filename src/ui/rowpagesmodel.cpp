/*
 * Shows data::RowPages as a flat table model, either with the rows' own columns or with a chosen
 * list of fields matched to those columns by name, ignoring case. setRows() resets the model and
 * shows at most m_fittedRows rows; showAll() then announces the rest as inserted rows. Each value
 * becomes text only when data() is asked, through the m_shown function. Headings set from outside
 * are kept in a hash keyed by role and section, unless chosen fields fix the captions.
 */
#include "rowpagesmodel.h"

#include "grids.h"

namespace corvane::ui {

namespace {

// The role goes in the high 32 bits and the section in the low 32. EditRole is folded into
// DisplayRole, so a heading stored with setHeaderData's default EditRole is found again when
// DisplayRole is read. Section 3 under UserRole (256) gives 256 << 32 | 3.
quint64 headerKey(int section, int role)
{
    return quint64(role == Qt::EditRole ? int(Qt::DisplayRole) : role) << 32 | quint32(section);
}

} // namespace

RowPagesModel::RowPagesModel(Shown shown, int fittedRows, QObject *parent)
    : QAbstractTableModel(parent), m_shown(shown), m_fittedRows(fittedRows)
{
}

void RowPagesModel::setFields(QStringList fields, QStringList captions)
{
    m_fields = std::move(fields);
    m_captions = std::move(captions);
    // The held rows go back through setRows() so that m_at is worked out again for the new fields
    // and the views are reset. The by-value parameter takes the rows before m_rows is assigned
    // again.
    setRows(std::move(m_rows)); // the chosen fields found again among the rows' columns
}

void RowPagesModel::setRows(data::RowPages rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_at.clear();
    for (const QString &f : std::as_const(m_fields)) {
        int at = -1;
        // The first matching column wins; a field with no match keeps -1 and shows blank.
        for (int i = 0; i < m_rows.columns().size() && at < 0; ++i)
            if (m_rows.columns()[i].compare(f, Qt::CaseInsensitive) == 0)
                at = i;
        m_at << at;
    }
    // With 1000 rows and 256 fitted, 256 rows are shown; with 10 rows, all 10 are.
    m_shownRows = std::min(m_rows.count(), m_fittedRows);
    endResetModel();
}

void RowPagesModel::showAll()
{
    // Everything is already shown, so no insert signal is sent.
    if (m_shownRows >= m_rows.count())
        return;
    // With 1000 rows and 256 shown, rows 256 to 999 are announced.
    beginInsertRows({}, m_shownRows, m_rows.count() - 1);
    m_shownRows = m_rows.count();
    endInsertRows();
}

QString RowPagesModel::field(int column) const
{
    // value() gives an empty string for a column past the end.
    return m_fields.isEmpty() ? m_rows.columns().value(column) : m_fields.value(column);
}

int RowPagesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_shownRows;
}

int RowPagesModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return int(m_fields.isEmpty() ? m_rows.columns().size() : m_fields.size());
}

QVariant RowPagesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_shownRows || index.column() >= columnCount())
        return {};
    const QString name = field(index.column());
    if (role == Qt::DisplayRole) {
        // With chosen fields the column maps through m_at; otherwise the column is the rows' own
        // index.
        const int at = m_fields.isEmpty() ? index.column() : m_at.value(index.column(), -1);
        return at < 0 ? QString() : m_shown(name, m_rows.values(index.row()).value(at));
    }
    if (role == Qt::TextAlignmentRole && isAmountField(name))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant RowPagesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < columnCount()) {
        if (!m_fields.isEmpty()) {
            if (role == Qt::DisplayRole || role == Qt::EditRole)
                return m_captions.value(section);
            if (role == Qt::UserRole)
                return m_fields.at(section);
        }
        if (const auto it = m_headers.constFind(headerKey(section, role)); it != m_headers.constEnd())
            return *it;
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool RowPagesModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                                  int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return false;
    // It reports success without storing anything, so the fixed captions stay.
    if (!m_fields.isEmpty())
        return true; // the captions stay
    m_headers.insert(headerKey(section, role), value);
    Q_EMIT headerDataChanged(orientation, section, section);
    return true;
}

} // namespace corvane::ui
