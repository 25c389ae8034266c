#pragma once

#include "ui/recordscreen.h"
#include "ui/rowlist.h"

namespace corvane::accounting {

// "Tabella Conti": the accounts the cash book books on.
class TabelleContiScreen : public ui::RecordScreen
{
    Q_OBJECT
public:
    explicit TabelleContiScreen(ui::AppContext &ctx, QWidget *parent = nullptr);

protected:
    void onActivated() override;

private:
    ui::RowList *m_list = nullptr;
};

} // namespace corvane::accounting
