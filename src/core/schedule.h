#pragma once

#include "decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// The payment schedule: a year of day boxes marked by due dates, and the entries of
// the credits and debts lists of one day.
namespace corvane::core::schedule {

// Names of the months, "Gennaio" to "Dicembre"; month 1 to 12.
QString monthName(int month);

// Day boxes of a month: its real length, so 29 February exists in a leap year.
int dayBoxes(int year, int month);

enum class Mark { None, Debt, Credit };

// What falls due on one day: how many invoices each way and their amounts.
struct DaySummary
{
    int credits = 0;
    Decimal creditSum;
    int debts = 0;
    Decimal debtSum;
};

// A due date with the amount that falls due on it.
struct Due
{
    QDate date;
    Decimal amount;
};

// The marks of one year's calendar.
class YearMarks
{
public:
    explicit YearMarks(int year = 0) : m_year(year) {}

    int year() const { return m_year; }
    Mark at(int month, int day) const;
    DaySummary summary(int month, int day) const;

    // A supplier's due date paints its day red, unless it is already green. Dates of
    // other years and invalid dates paint nothing: they would pile up on this calendar.
    void addDebt(const Due &due);
    // A customer's instalment paints its day green, over red.
    void addCredit(const Due &due);

private:
    int index(const QDate &date) const;

    int m_year = 0;
    std::array<Mark, 12 * 31> m_marks{};
    std::array<DaySummary, 12 * 31> m_summaries{};
};

YearMarks markYear(int year, const QList<Due> &debts, const QList<Due> &credits);

// The amount a customer owes on one due date: the instalment when the invoice is paid in
// instalments, otherwise the whole total (30/60/90 days, card).
Decimal creditDue(const QString &instalment, Decimal total);

// The tooltip of a day box; empty when nothing falls due.
QString dayTip(const DaySummary &summary);

// A customer invoice with an instalment on the chosen day.
struct Credit
{
    QString name;      // nome_cli
    QString surname;   // cogn_cli
    QString address;   // INDIRIZZO
    QDate issued;      // DATA_EMISSIONE
    QString total;     // TOTALE_LIRE, the total as shown on the document
    QString totalEuro; // TOTALE_EURO, deferred invoices only
    QString id;        // ID, the document code
};

// A supplier invoice due on the chosen day.
struct Debt
{
    QString creditor;  // CREDITORE
    QString number;    // N_FATTURA
    QDate invoiceDate; // DATA_FATTURA
    Decimal dueAmount; // IMPORTO_SCAD
    QDate dueDate;     // DATA_SCAD
};

// The fields of the two lists, in the order their entries give the texts.
QStringList creditFields();
QStringList debtFields();

// The texts of a list row: dates as dd/MM/yyyy, amounts in the money format. A stored
// total that is not a number is shown as it stands rather than as 0.
QStringList creditEntry(const Credit &credit);
QStringList debtEntry(const Debt &debt);

// A stored document total in the money format; empty stays empty.
QString totalText(const QString &stored);

} // namespace corvane::core::schedule
