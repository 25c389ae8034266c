#pragma once

#include "ui/recordscreen.h"

#include <QByteArray>
#include <QImage>
#include <QList>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace corvane::masterdata {

// The firm's own data (table DITTA, one row): name, address, tax numbers,
// telephones, chamber-of-commerce data, the logo, and which of these the quote
// printout shows. The row is created by the first save.
class AziendaScreen : public ui::RecordScreen
{
    Q_OBJECT
public:
    explicit AziendaScreen(ui::AppContext &ctx, QWidget *parent = nullptr);

    void showRow() override;
    void writeRow() override;

    // The logo as shown on the screen (null when there is none).
    QImage logo() const { return m_logo; }

protected:
    void onActivated() override;
    void onEdit() override;
    void completeRow(data::Cursor &row) override;
    void afterSave() override;
    void onCancel() override;

private:
    void chooseLogo();
    void removeLogo();
    void setAllFlags(bool on);
    void setFlagsChangeable(bool on);
    void showLogo(const QByteArray &data);

    QList<QLineEdit *> m_fields;
    QList<QCheckBox *> m_flags;
    QLabel *m_logoFrame = nullptr;
    QImage m_logo;
    QByteArray m_logoData; // as stored in DITTA.LOGO
};

} // namespace corvane::masterdata
