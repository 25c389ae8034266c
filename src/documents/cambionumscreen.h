#pragma once

#include "data/documents.h"
#include "ui/screen.h"

#include <optional>

class QLabel;
class QLineEdit;

namespace corvane::documents {

// "Cambio numeri progressivi": the last numbers given to invoices, receipts and
// transport documents, and three fields to set them by hand. Closing the screen, in
// any way, writes the new numbers: there is no save command.
class CambioNumScreen : public ui::Screen
{
    Q_OBJECT
public:
    explicit CambioNumScreen(ui::AppContext &ctx, QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void readCounters();
    void writeCounters();

    QLabel *m_oldFatt = nullptr;
    QLabel *m_oldRf = nullptr;
    QLabel *m_oldDdt = nullptr;
    QLineEdit *m_fatt = nullptr;
    QLineEdit *m_rf = nullptr;
    QLineEdit *m_ddt = nullptr;
    // The counters as read at opening; nothing when they could not be read, and then
    // nothing is written back over values never seen.
    std::optional<data::documents::Counters> m_old;
    bool m_written = false;
};

} // namespace corvane::documents
