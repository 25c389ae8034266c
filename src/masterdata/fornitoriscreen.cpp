/*
 * Builds the suppliers screen: a PersonScreen plus a block of extras. The extras hold a 2×2 grid
 * of four description fields, IMPORTO1..4. Below it is a monthly row with the day, the cadence and
 * the amount, all bound through makeField(). Last come four date pickers that are not bound to any
 * column. onActivated() lets the base class activate first and then puts every picker back to the
 * context clock's today.
 */
#include "fornitoriscreen.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace corvane::masterdata {

FornitoriScreen::FornitoriScreen(ui::AppContext &ctx, QWidget *parent)
    : PersonScreen(ctx,
                   {QStringLiteral("fornitori"), QStringLiteral("FORNITORI"), QStringLiteral("Anagrafica Fornitori"),
                    40, 48, QStringLiteral("F"), QStringLiteral("**** Elenco Fornitori ****")},
                   parent)
{
    // The width of an 'N' is the unit for every fixed field width below.
    const int charWidth = fontMetrics().horizontalAdvance(QLatin1Char('N'));
    auto *calendar = new QGridLayout;
    calendar->setHorizontalSpacing(6);
    calendar->setVerticalSpacing(3);
    calendar->addWidget(new QLabel(QStringLiteral("Calendario delle scadenze")), 0, 0, 1, 4);
    for (int i = 0; i < 4; ++i) {
        // For i = 0 this makes the field on IMPORTO1, 50 characters long, labelled "Descr.".
        QLineEdit *entry = makeField(QStringLiteral("IMPORTO") + QString::number(i + 1), {}, 50);
        entry->setFixedWidth(24 * charWidth);
        // i = 0..3 gives cells (1,0), (1,2), (2,0), (2,2); each label sits at col and its field at
        // col + 1.
        const int row = 1 + i / 2;
        const int col = (i % 2) * 2;
        calendar->addWidget(new QLabel(QStringLiteral("Descr.")), row, col);
        calendar->addWidget(entry, row, col + 1);
    }

    QLineEdit *day = makeField(QStringLiteral("GIORNO"), QStringLiteral("Integer"), 2);
    day->setFixedWidth(3 * charWidth);
    watchMonthDay(day);
    QLineEdit *monthly = makeField(QStringLiteral("CADENZA_MENSILE"), {}, 50);
    monthly->setFixedWidth(24 * charWidth);
    QLineEdit *amount = makeField(QStringLiteral("IMPORTO_MENSILE"), QStringLiteral("Currency"), 14);
    amount->setFixedWidth(10 * charWidth);
    auto *monthlyRow = new QHBoxLayout;
    monthlyRow->setSpacing(6);
    monthlyRow->addWidget(new QLabel(QStringLiteral("Cadenza mensile, giorno")));
    monthlyRow->addWidget(day);
    monthlyRow->addWidget(monthly);
    monthlyRow->addSpacing(12);
    monthlyRow->addWidget(new QLabel(QStringLiteral("Importo")));
    monthlyRow->addWidget(amount);
    monthlyRow->addStretch();

    auto *pickers = new QHBoxLayout;
    pickers->setSpacing(6);
    for (int i = 0; i < 4; ++i) {
        // Starts at the context clock's date rather than the system's.
        auto *picker = new QDateEdit(context().clock().today());
        picker->setObjectName(QStringLiteral("DTPicker") + QString::number(i + 1));
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        pickers->addWidget(picker);
        m_pickers << picker;
        // Handed to lockWithFields() like the bound fields, although no column is behind it.
        lockWithFields(picker);
    }
    pickers->addStretch();

    extrasLayout()->addLayout(calendar);
    extrasLayout()->addLayout(monthlyRow);
    extrasLayout()->addLayout(pickers);
}

void FornitoriScreen::onActivated()
{
    // The base activation runs first, then each picker goes back to today, so every activation
    // shows the current date.
    PersonScreen::onActivated();
    for (QDateEdit *p : m_pickers)
        p->setDate(context().clock().today());
}

} // namespace corvane::masterdata
