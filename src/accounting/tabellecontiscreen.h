#pragma once

#include "ui/recordscreen.h"

#include <QTableView>

namespace corvane::accounting {

// The list of every row of a table shown above a record screen's fields. A click
// in browse state moves the screen's cursor to that row; the rowid of each row is
// kept in its first cell.
class RowList : public QTableView
{
public:
    RowList(ui::RecordScreen *screen, const QString &table, const QStringList &columns,
            QWidget *parent = nullptr);

    // Reads the rows again and selects the one the screen stands on.
    void refresh();
    void selectCurrent();

private:
    void onClicked(const QModelIndex &index);

    ui::RecordScreen *m_screen;
    QString m_table;
    QStringList m_columns;
};

// "Tabella Conti": the accounts the cash book books on.
class TabelleContiScreen : public ui::RecordScreen
{
    Q_OBJECT
public:
    explicit TabelleContiScreen(ui::AppContext &ctx, QWidget *parent = nullptr);

protected:
    void onSave() override;
    void onDelete() override;
    void onCancel() override;
    void onActivated() override;

private:
    RowList *m_list = nullptr;
};

} // namespace corvane::accounting
