#pragma once

#include "data/layouts.h"
#include "ui/recordscreen.h"

namespace corvane::printing::ui {

// The layout editors: moduli_fiscali over MODULO_FATT and stampe_prev over MODULO_PREV.
// Every position is a y, x pair of whole millimetres (0 to 999) under "Coordinate y, x";
// the name is typed in "Salva con nome".
class LayoutScreen : public corvane::ui::RecordScreen
{
    Q_OBJECT
public:
    LayoutScreen(corvane::ui::AppContext &ctx, data::layouts::Table table,
                 QWidget *parent = nullptr);

    data::layouts::Table table() const { return m_table; }
    // Screen name of each editor.
    static QString screenName(data::layouts::Table table);

protected:
    void onNew() override;
    void onEdit() override;
    void onCancel() override;
    void onDelete() override;
    bool checkRow() override;
    void completeRow(data::Cursor &row) override;
    void afterSave() override;
    void onActivated() override;

private:
    void applyDefaults();
    void enableDefaults(bool enabled);

    data::layouts::Table m_table;
    QLineEdit *m_name = nullptr;
    QList<QLineEdit *> m_positions;
    // The name the row had when its edit began: the defaults keep theirs.
    QString m_nameBeforeEdit;
};

} // namespace corvane::printing::ui
