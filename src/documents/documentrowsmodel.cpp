/*
 * Table model over document headers read as RowPages. Each shown field is matched to its column by
 * name, without regard to case, when rows are set. Each cell's text comes from
 * data::issued::shownValue, and amount fields are right-aligned. Only the first kFittedRows rows
 * are reported until showAll inserts the rest. The captions given at construction never change.
 */
#include "documentrowsmodel.h"

#include "data/issued.h"
#include "ui/grids.h"

namespace corvane::documents {

namespace {

// The rows measured when the columns are fitted.
constexpr int kFittedRows = 64;

} // namespace

// fields and captions are paired by position: caption i heads field i.
DocumentRowsModel::DocumentRowsModel(QStringList fields, QStringList captions, QObject *parent)
    : QAbstractTableModel(parent), m_fields(std::move(fields)), m_captions(std::move(captions))
{
}

// Rebuilds m_at from the new rows' column names. Example: fields {"ID", "Totale"} over columns
// {"totale", "id"} give m_at {1, 0}. A field with no column gets -1 and shows empty. The first
// matching column wins.
void DocumentRowsModel::setRows(data::RowPages rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_at.clear();
    for (const QString &f : m_fields) {
        int at = -1;
        for (int i = 0; i < m_rows.columns().size() && at < 0; ++i)
            if (m_rows.columns()[i].compare(f, Qt::CaseInsensitive) == 0)
                at = i;
        m_at << at;
    }
    // For example, 200 rows give 64 shown rows, and 10 rows give all 10.
    m_shownRows = std::min(m_rows.count(), kFittedRows);
    endResetModel();
}

// Does nothing when every row is already shown. Otherwise the hidden rows are reported as
// inserted, e.g. rows 64 to 199 of 200.
void DocumentRowsModel::showAll()
{
    if (m_shownRows >= m_rows.count())
        return;
    beginInsertRows({}, m_shownRows, m_rows.count() - 1);
    m_shownRows = m_rows.count();
    endInsertRows();
}

int DocumentRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_shownRows;
}

int DocumentRowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size());
}

QVariant DocumentRowsModel::data(const QModelIndex &index, int role) const
{
    // Cells beyond the rows shown, or beyond the fields, have no data.
    if (!index.isValid() || index.row() >= m_shownRows || index.column() >= m_fields.size())
        return {};
    const QString &field = m_fields.at(index.column());
    if (role == Qt::DisplayRole) {
        const int at = m_at.value(index.column(), -1);
        // A field missing from the rows shows an empty string rather than a value from another
        // column.
        return at < 0 ? QString()
                      : data::issued::shownValue(field, m_rows.values(index.row()).value(at));
    }
    if (role == Qt::TextAlignmentRole && ui::isAmountField(field))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

// Horizontal sections give the caption for display and editing, and the field name under
// Qt::UserRole. Anything else goes to the base class.
QVariant DocumentRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < m_fields.size()) {
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return m_captions.value(section);
        if (role == Qt::UserRole)
            return m_fields.at(section);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool DocumentRowsModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &,
                                      int)
{
    // Claims success for any valid horizontal section but stores nothing, so the captions stay as
    // given.
    return orientation == Qt::Horizontal && section >= 0 && section < m_fields.size();
}

} // namespace corvane::documents
