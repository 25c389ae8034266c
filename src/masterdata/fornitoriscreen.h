#pragma once

#include "personscreen.h"

#include <QList>

class QDateEdit;

namespace corvane::masterdata {

// Suppliers (FORNITORI): the person screen with a calendar of due payments.
class FornitoriScreen : public PersonScreen
{
    Q_OBJECT
public:
    explicit FornitoriScreen(ui::AppContext &ctx, QWidget *parent = nullptr);

protected:
    void onActivated() override;

private:
    QList<QDateEdit *> m_pickers; // a glance at the calendar only: never stored
};

} // namespace corvane::masterdata
