/*
 * Validates XML documents against XSD schemas held in the program's Qt resources, through libxml2.
 * setUpLibxml runs once per process: it initialises the parser, registers the FatturaPA resources,
 * installs callbacks that serve "qrc:/" URIs from resource files, and blocks loads from the
 * network. An XmlSchema parses its schema in the constructor and keeps either a validation context
 * or the reason it failed; validate parses a document from memory and gathers libxml2's messages
 * into a list through ErrorScope.
 */
#include "xmlschema.h"

#include <QFile>

#include <libxml/parser.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

#include <cstring>

// Resources of a static library must be registered from the global namespace.
static void initFatturaPAResources()
{
    Q_INIT_RESOURCE(fatturapa_resources);
}

namespace corvane::data {

namespace {

// Schemas are read from the program's resources under "qrc:/...", so that an import
// such as "xmldsig-core-schema.xsd" resolves beside its schema without any file on disk.
constexpr char kScheme[] = "qrc:/";

int matchResource(const char *uri)
{
    // sizeof kScheme - 1 is 5, the length of "qrc:/" without its terminator; returning 1 claims
    // the URI for these callbacks.
    return uri && std::strncmp(uri, kScheme, sizeof kScheme - 1) == 0 ? 1 : 0;
}

void *openResource(const char *uri)
{
    // Skipping sizeof kScheme - 2, that is 4 characters, drops "qrc:" but keeps the slash:
    // "qrc:/fatturapa/a.xsd" opens ":/fatturapa/a.xsd".
    auto *file = new QFile(QLatin1Char(':') + QString::fromUtf8(uri + sizeof kScheme - 2));
    if (!file->open(QIODevice::ReadOnly)) {
        delete file;
        return nullptr;
    }
    return file;
}

int readResource(void *context, char *buffer, int length)
{
    // QIODevice::read returns -1 on error and 0 at the end, and both are passed through to libxml2
    // as they are.
    return int(static_cast<QFile *>(context)->read(buffer, length));
}

int closeResource(void *context)
{
    delete static_cast<QFile *>(context);
    return 0;
}

void setUpLibxml()
{
    // A function-local static is initialised once, even when several threads call at the same
    // time.
    static const bool once = [] {
        xmlInitParser();
        initFatturaPAResources();
        xmlRegisterInputCallbacks(matchResource, openResource, readResource, closeResource);
        // Nothing the program validates may reach out to the network.
        xmlSetExternalEntityLoader(xmlNoNetExternalEntityLoader);
        return true;
    }();
    Q_UNUSED(once);
}

QString errorLine(const xmlError *error)
{
    QString message = QString::fromUtf8(error->message ? error->message : "").trimmed();
    // Prefixes the line when libxml2 knows it, e.g. "riga 12: ...".
    if (error->line > 0)
        message = QStringLiteral("riga %1: ").arg(error->line) + message;
    return message;
}

void collectError(void *errors, xmlErrorPtr error)
{
    if (errors && error)
        static_cast<QStringList *>(errors)->append(errorLine(error));
}

// Routes libxml2's messages of one call into a list instead of the standard error.
class ErrorScope
{
public:
    explicit ErrorScope(QStringList *errors) { xmlSetStructuredErrorFunc(errors, collectError); }
    // Clearing the handler on leaving keeps later messages from being written into a list that no
    // longer exists.
    ~ErrorScope() { xmlSetStructuredErrorFunc(nullptr, nullptr); }
};

} // namespace

struct XmlSchema::Private
{
    xmlSchemaPtr schema = nullptr;
    xmlSchemaValidCtxtPtr valid = nullptr;
    QString error;
};

XmlSchema::XmlSchema(const QString &resource) : d(std::make_unique<Private>())
{
    setUpLibxml();
    QStringList errors;
    ErrorScope scope(&errors);
    // mid(2) drops ":/", so ":/fatturapa/a.xsd" becomes "qrc:/fatturapa/a.xsd"; the matching
    // callback then serves it, and relative imports resolve beside it.
    const QByteArray url = QByteArrayLiteral("qrc:/") + resource.mid(2).toUtf8();
    xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(url.constData());
    if (parser) {
        xmlSchemaSetParserStructuredErrors(parser, collectError, &errors);
        d->schema = xmlSchemaParse(parser);
        xmlSchemaFreeParserCtxt(parser);
    }
    if (d->schema)
        d->valid = xmlSchemaNewValidCtxt(d->schema);
    // When libxml2 reported nothing, the resource name is the only clue left to show.
    if (!d->valid)
        d->error = errors.isEmpty() ? QStringLiteral("schema non caricato: ") + resource
                                    : errors.join(QLatin1Char('\n'));
}

XmlSchema::~XmlSchema()
{
    if (d->valid)
        xmlSchemaFreeValidCtxt(d->valid);
    if (d->schema)
        xmlSchemaFree(d->schema);
}

const XmlSchema &XmlSchema::fatturaPA()
{
    // Built on the first call and kept for the life of the process; a load failure also stays,
    // readable through loadError.
    static const XmlSchema schema(fatturaPAResource());
    return schema;
}

QString XmlSchema::fatturaPAResource()
{
    return QStringLiteral(":/fatturapa/Schema_del_file_xml_FatturaPA_v1.2.2.xsd");
}

QStringList XmlSchema::fatturaPAFiles()
{
    // Registers the resources first, so a caller can open these paths right away.
    setUpLibxml();
    return {fatturaPAResource(), QStringLiteral(":/fatturapa/xmldsig-core-schema.xsd")};
}

bool XmlSchema::isLoaded() const
{
    return d->valid != nullptr;
}

QString XmlSchema::loadError() const
{
    return d->error;
}

bool XmlSchema::validate(const QByteArray &xml, QStringList *errors) const
{
    QStringList found;
    if (!d->valid) {
        if (errors)
            *errors = QStringList{d->error};
        return false;
    }
    ErrorScope scope(&found);
    xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), "fattura.xml", nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOBLANKS);
    bool ok = false;
    if (doc) {
        xmlSchemaSetValidStructuredErrors(d->valid, collectError, &found);
        ok = xmlSchemaValidateDoc(d->valid, doc) == 0;
        // Detaching the list keeps later validations from writing into this call's local list.
        xmlSchemaSetValidStructuredErrors(d->valid, nullptr, nullptr);
        xmlFreeDoc(doc);
    }
    // A failure always carries at least one message, even when the document could not be parsed
    // and libxml2 said nothing.
    if (!ok && found.isEmpty())
        found << QStringLiteral("documento XML non leggibile");
    if (errors)
        *errors = found;
    return ok;
}

} // namespace corvane::data
