#pragma once

#include <optional>

#include "core/decimal.h"
#include "core/stock.h"
#include "ui/recordscreen.h"

class QComboBox;
class QDateEdit;
class QLabel;

namespace corvane::warehouse {

// "Movimenti di magazzino": the stock records, new ones, and the loads and unloads
// recorded on them. The quantities shown during a movement are always worked out from
// the quantity stored when the movement began, so confirming twice adds nothing; the
// save goes through data::stock::saveMovement, which appends the history row.
class MovimentiScreen : public ui::RecordScreen
{
    Q_OBJECT
public:
    explicit MovimentiScreen(ui::AppContext &ctx, QWidget *parent = nullptr);

    // "M" browse, "X" new record or movement under way.
    QChar mode() const { return m_mode; }
    // The reasons the list offers, in order.
    static const QStringList &reasons();

protected:
    void onNew() override;
    void onEdit() override; // "Carico/Scarico"
    void onCancel() override;
    void onActivated() override;
    bool checkRow() override;
    bool writeChildRows(QSqlDatabase &db, QString *error) override;
    void afterSave() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *field(const QString &column) const;
    void chooseReason(int index);
    void showDirection(core::stock::Direction direction);
    core::stock::Direction direction() const;
    core::stock::MovementFigures figures() const;
    void showFigures();
    void onLoadEntered();
    void onUnloadEntered();
    void onCostLeft();
    void leaveMovement();
    void lockForMovement();
    void find(const QString &typed);

    QComboBox *m_reasons = nullptr;
    QComboBox *m_units = nullptr;
    QDateEdit *m_date = nullptr;
    QLabel *m_loadSign = nullptr;
    QLabel *m_unloadSign = nullptr;
    QLineEdit *m_find = nullptr;
    QLineEdit *m_loaded = nullptr;
    QLineEdit *m_unloaded = nullptr;
    QLineEdit *m_cost = nullptr;
    QChar m_mode = QLatin1Char('M');
    bool m_newRecord = false;
    // A quantity was confirmed with Enter: the figures shown follow later changes.
    bool m_quantityTyped = false;
    // The user typed in (or confirmed) the load / unload field during this movement:
    // until then the field still shows the record's last load or unload, which moves
    // nothing.
    bool m_loadTouched = false;
    bool m_unloadTouched = false;
    // The quantity stored when the movement began: every figure shown is worked out
    // from it, never from what an earlier Enter put on the screen.
    core::Decimal m_stored;

    std::optional<core::Decimal> typedLoad() const;
    std::optional<core::Decimal> typedUnload() const;
};

} // namespace corvane::warehouse
