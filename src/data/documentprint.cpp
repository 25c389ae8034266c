/*
 * Reads the firm's first DITTA row, by row id, into FirmForPrint: text columns trimmed, the logo
 * as raw bytes and the quote-heading flags read through flag.
 */
#include "documentprint.h"

#include "database.h"

#include <QSqlQuery>

namespace corvane::data::documents {

namespace {

QString text(const QSqlQuery &q, const char *field)
{
    // A column missing from DITTA gives an invalid value and so an empty text.
    return q.value(QString::fromLatin1(field)).toString().trimmed();
}

bool flag(const QSqlQuery &q, const char *field)
{
    // A text flag counts as true only when, trimmed and lower-cased, it is vero, true, -1, 1, sì
    // or si; any other text is false. A numeric value is true when it is non-zero.
    const QVariant v = q.value(QString::fromLatin1(field));
    // Older files keep the flags as text ("Vero", "True", "-1").
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed().toLower();
        return t == QLatin1String("vero") || t == QLatin1String("true") ||
               t == QLatin1String("-1") || t == QLatin1String("1") || t == QLatin1String("sì") ||
               t == QLatin1String("si");
    }
    return v.toLongLong() != 0;
}

} // namespace

std::optional<FirmForPrint> firmForPrint(QSqlDatabase db)
{
    QSqlQuery q = select(db, QStringLiteral("SELECT * FROM DITTA ORDER BY ") + dialect::rowId() +
                                 QStringLiteral(" LIMIT 1"));
    // An empty table and a failed select both end here, since next() returns false on an inactive
    // query.
    if (!q.next())
        return std::nullopt;
    FirmForPrint f;
    f.DENOMINAZIONE = text(q, "DENOMINAZIONE");
    f.INDIRIZZO = text(q, "INDIRIZZO");
    f.LOCALITA = text(q, "LOCALITA");
    f.STATO = text(q, "STATO");
    f.PROV = text(q, "PROV");
    f.CAP = text(q, "CAP");
    f.PARTITA_IVA = text(q, "PARTITA_IVA");
    f.COD_FISCALE = text(q, "COD_FISCALE");
    f.TEL1 = text(q, "TEL1");
    f.TEL2 = text(q, "TEL2");
    f.FAX = text(q, "FAX");
    f.CIIAA = text(q, "CIIAA");
    f.N_ISCRIZIONE = text(q, "N_ISCRIZIONE");
    f.LOGO = q.value(QStringLiteral("LOGO")).toByteArray();
    f.C_DEN = flag(q, "C_DEN");
    f.C_IND = flag(q, "C_IND");
    f.C_LOCA = flag(q, "C_LOCA");
    f.C_CAP = flag(q, "C_CAP");
    f.C_CF = flag(q, "C_CF");
    f.C_T2 = flag(q, "C_T2");
    f.C_NUM = flag(q, "C_NUM");
    f.C_CCIA = flag(q, "C_CCIA");
    f.C_FAX = flag(q, "C_FAX");
    f.C_T1 = flag(q, "C_T1");
    f.C_PIVA = flag(q, "C_PIVA");
    f.C_PROV = flag(q, "C_PROV");
    f.C_STATO = flag(q, "C_STATO");
    return f;
}

} // namespace corvane::data::documents
