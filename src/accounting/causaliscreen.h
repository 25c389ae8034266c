#pragma once

#include "ui/recordscreen.h"
#include "ui/rowlist.h"

namespace corvane::accounting {

// "Causali Contabili": the accounting reasons, each bound to a direction.
class CausaliScreen : public ui::RecordScreen
{
    Q_OBJECT
public:
    explicit CausaliScreen(ui::AppContext &ctx, QWidget *parent = nullptr);

    bool directionChosen() const { return m_directionChosen; }

protected:
    void onNew() override;
    void onEdit() override;
    void afterSave() override;
    void onCancel() override;
    void onActivated() override;

private:
    void chooseDirection(const QString &direction);
    void enableDirections(bool enabled);

    ui::RowList *m_list = nullptr;
    QLineEdit *m_direction = nullptr;
    // Set by ENTRATA/USCITA; cleared by "Nuovo" and by every save, so an edited
    // reason needs its direction pressed again.
    bool m_directionChosen = false;
};

} // namespace corvane::accounting
