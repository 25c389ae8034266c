#pragma once

#include "recordscreen.h"

#include <QTableView>

namespace corvane::ui {

// The list of every row of a table shown above a record screen's fields. A click
// in browse state moves the screen's cursor to that row; the list reads the rows
// again whenever the screen saves or deletes one, and follows the row on show.
class RowList : public QTableView
{
public:
    // Named "Lista_" + the table.
    RowList(RecordScreen *screen, const QString &table, const QStringList &columns,
            QWidget *parent = nullptr);

    // Reads the rows again and selects the one the screen stands on.
    void refresh();
    void selectCurrent();

private:
    void onClicked(const QModelIndex &index);

    RecordScreen *m_screen;
    QString m_table;
    QStringList m_columns;
};

} // namespace corvane::ui
