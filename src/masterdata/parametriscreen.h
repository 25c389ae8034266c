#pragma once

#include "ui/recordscreen.h"

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace corvane::masterdata {

// The procedure parameters (table PREFERENZE_EURO, one row): VAT and discount
// rates, labour tariff and code, the automatic unload and the theme colours.
// The row stays open for editing while the screen is shown; "Applica" writes it
// and closes the screen.
class ParametriScreen : public ui::RecordScreen
{
    Q_OBJECT
public:
    enum Role { Text, Field, Label };

    explicit ParametriScreen(ui::AppContext &ctx, QWidget *parent = nullptr);

    // The colour chosen for a role in this session (0x00BBGGRR), if any.
    std::optional<int> workingColour(Role role) const { return m_working[role]; }
    // The colour a role shows on the samples: the chosen one, else the stored one.
    int shownColour(Role role) const;

    // The colours offered by the swatches of each row, left to right.
    static QList<int> swatchColours(Role role);

protected:
    void onActivated() override;
    void closeEvent(QCloseEvent *event) override;
    bool themeSkips(QWidget *w) const override;

private:
    void apply();
    bool required(QLineEdit *field, const QString &message);
    void setWorkingColour(Role role, int bgr);
    void chooseCustomColour(Role role);
    void useDefaultColours();
    void showSamples();
    void paintFields(int text, int field);
    void clearFieldPaint();
    void limitTariffDecimals();

    QLineEdit *m_iva1 = nullptr;
    QLineEdit *m_iva[3] = {}; // rates 2 to 4
    QLineEdit *m_tariff = nullptr;
    QLineEdit *m_labourCode = nullptr;
    QCheckBox *m_unload = nullptr;
    QLabel *m_textSample = nullptr;
    QLabel *m_labelSample = nullptr;
    QList<QToolButton *> m_swatches;
    std::optional<int> m_working[3];
    int m_stored[3] = {0, 0, 0};
};

} // namespace corvane::masterdata
