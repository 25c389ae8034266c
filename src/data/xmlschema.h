#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

// Validation of XML files against a schema, through libxml2. The schema is parsed once
// from the program's resources (imports resolved there too) and the network is never
// used, for the schema or for the documents.
namespace corvane::data {

class XmlSchema
{
public:
    // The FatturaPA 1.2.2 schema with its signature import, loaded at first use.
    static const XmlSchema &fatturaPA();

    ~XmlSchema();
    XmlSchema(const XmlSchema &) = delete;
    XmlSchema &operator=(const XmlSchema &) = delete;

    // False when the schema could not be loaded (then every validation fails).
    bool isLoaded() const;
    QString loadError() const;
    // True when the document is well formed and valid; otherwise `errors` gets libxml2's
    // messages, each with its line.
    bool validate(const QByteArray &xml, QStringList *errors = nullptr) const;

    // The resource path of the main schema file and of the folder its imports live in.
    static QString fatturaPAResource();
    static QStringList fatturaPAFiles();

private:
    explicit XmlSchema(const QString &resource);
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace corvane::data
