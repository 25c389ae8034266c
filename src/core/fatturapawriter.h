#pragma once

#include "fatturapa.h"

#include <QByteArray>
#include <QXmlStreamWriter>

// The XML of an e-invoice, written from its value as it stands (checked beforehand):
// namespace and root as the exchange system's schema wants them, amounts with two
// decimals, quantities and unit prices with two to eight.
namespace corvane::core::fatturapa {

inline constexpr const char *kNamespace =
    "http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2";
inline constexpr const char *kSignatureNamespace = "http://www.w3.org/2000/09/xmldsig#";
inline constexpr const char *kFormat = "FPR12";

QByteArray writeInvoiceXml(const Invoice &invoice);
// The same into a writer the caller owns (the document start and end included).
void writeInvoice(QXmlStreamWriter &xml, const Invoice &invoice);

// Number texts of the file.
QString amountText(Decimal value); // "1234.50"
QString priceText(Decimal value);  // 2 to 8 decimals: "0.05", "1.123456"
QString rateText(Decimal percent); // "22.00"

} // namespace corvane::core::fatturapa
