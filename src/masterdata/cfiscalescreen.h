#pragma once

#include "core/codicefiscale.h"
#include "ui/screen.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace corvane::masterdata {

// "Creazione codice fiscale": builds a person's tax code live while the data is
// typed, and hands it to the person screen that opened it.
class CFiscaleScreen : public ui::Screen
{
    Q_OBJECT
public:
    explicit CFiscaleScreen(ui::AppContext &ctx, QWidget *parent = nullptr);

    // The caller's surname and first name, as the screen opens.
    void setPerson(const QString &surname, const QString &firstName);
    // The open person screen named by CHIAMANTE_CF ("C" customers, "F" suppliers,
    // "O" collaborators), or nullptr.
    ui::Screen *caller();
    QString code() const { return m_builder.code(); }

Q_SIGNALS:
    // "Assegna": the sixteen characters for the caller's tax-code field.
    void assigned(const QString &code);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void onActivated() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void surnameChanged(const QString &text);
    void firstNameChanged(const QString &text);
    void dateEdited();
    void dateChanged();
    // Rewrites ddmmyy as dd/mm/yy when it is not a date yet; true when it then is one.
    bool normaliseDate();
    void placeChanged(const QString &text);
    void placeLeft();
    void sexChanged();
    void warnAccents(const QString &before, const QString &after);
    void assign();
    void updatePreview();

    core::CodiceFiscaleBuilder m_builder;
    QLineEdit *m_surname = nullptr;
    QLineEdit *m_firstName = nullptr;
    QLineEdit *m_date = nullptr;
    QLineEdit *m_place = nullptr;
    QRadioButton *m_male = nullptr;
    QRadioButton *m_female = nullptr;
    QLabel *m_cardCode = nullptr;
    QLabel *m_cardText = nullptr;
    QString m_province;
    QString m_lastSurname;
    QString m_lastFirstName;
    bool m_closing = false;
    bool m_personTaken = false;
};

// A date typed as dd/mm/yy (or d/m/yy) that is a real day.
bool isShortDate(const QString &text);

} // namespace corvane::masterdata
