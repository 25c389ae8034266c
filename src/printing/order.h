#pragma once

#include "printsurface.h"

#include <QDate>
#include <QString>

namespace corvane::printing {

// A supplier order as printed: the firm's heading and the order as its screen shows it.
struct OrderPage
{
    QString firmName;
    QString firmAddress;
    QString firmPostcode;
    QString firmTown;
    QString firmProvince;
    QString firmPhone1;
    QString firmPhone2;
    QString firmFax;

    QString code;
    QDate date;
    QString supplier;
    QString address;
    QString paymentTerms;
    QString bank;
    QString text; // the goods ordered, lines ended by CR LF (or LF)
};

// Paper: in the list frame, a new page whenever one is full. Preview: on the page
// surface as it is, one long page.
enum class OrderTarget { Paper, Preview };

// The order page: the firm at x 20 from y 5, a rule across, "RICHIESTA DI FORNITURA",
// the code and date, supplier and address, payment terms and bank at x 5, "MERCE
// ORDINATA" at x 70, the order text from the left edge, and a closing rule. The
// caller has set the font (carat_ordini.cfg).
void drawOrder(PrintSurface &surface, const OrderPage &order,
               OrderTarget target = OrderTarget::Paper);

} // namespace corvane::printing
