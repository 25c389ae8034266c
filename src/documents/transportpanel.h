#pragma once

#include "data/documents.h"

#include <QHash>
#include <QWidget>

class QDateEdit;
class QGridLayout;
class QLineEdit;

namespace corvane::documents {

// The transport data of a transport document (destination, transport by, reason,
// carriage, goods, carrier, packages, weight, start), shown by the transport document
// screen and by the deferred invoice made from it. Fields are named as stored.
class TransportPanel : public QWidget
{
    Q_OBJECT
public:
    // `startCaption`: "Data inizio trasp." (the deferred invoice calls it "Data documento").
    TransportPanel(const QString &startCaption, const QDate &today, QWidget *parent = nullptr);

    QLineEdit *field(const QString &storedName) const { return m_fields.value(storedName); }
    QList<QWidget *> editableFields() const;
    QDateEdit *startDate() const { return m_start; }
    // The carrier's captions and fields ("Vettore", "Indirizzo", "Città").
    void showCarrier(bool on);

    void fill(const data::documents::DocumentHeader &header);
    void writeInto(data::documents::DocumentHeader &header) const;
    void clear(const QDate &today);

private:
    QHash<QString, QLineEdit *> m_fields;
    QWidget *m_carrier = nullptr;
    QDateEdit *m_start = nullptr;
};

// Beside the consignee of a transport document and of the deferred invoice made from
// it: the document date, the state (under the caption given) and the currency "Euro",
// which is shown and not stored.
struct DocumentBox
{
    QGridLayout *layout = nullptr;
    QDateEdit *date = nullptr;
    QLineEdit *state = nullptr;
};
DocumentBox makeDocumentBox(const QString &stateCaption, const QDate &today);

} // namespace corvane::documents
