#include "printers.h"

#include "paintersurface.h"
#include "recordingsurface.h"
#include "core/settingsfiles.h"

#include <QDateTime>
#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace corvane::printing {

namespace {

// A painter surface that owns the device it draws on.
template <typename Device> class OwningSurface : public PainterSurface
{
public:
    explicit OwningSurface(std::unique_ptr<Device> device)
        : PainterSurface(device.get()), m_device(std::move(device))
    {
    }
    ~OwningSurface() override { endDocument(); }

private:
    std::unique_ptr<Device> m_device;
};

QString safeFileName(QString name)
{
    for (QChar &c : name)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_')))
            c = QLatin1Char('_');
    return name.isEmpty() ? QStringLiteral("documento") : name.left(60);
}

} // namespace

void CARICA_CARATTERI(PrintSurface &surface, const QString &fontFile)
{
    surface.setFont(QStringLiteral("Arial"), surface.fontSize(), surface.bold(), surface.italic());
    core::PrinterFont f;
    if (!core::readPrinterFont(fontFile, &f))
        return; // no file: Arial, the rest as it was
    f = core::loadPrinterFont(fontFile);
    surface.setFont(f.name, f.size, f.bold, f.italic);
}

std::shared_ptr<PrintSurface> beginPdf(const QString &filePath, const QString &title, Orientation orientation)
{
    auto writer = std::make_unique<QPdfWriter>(filePath);
    writer->setTitle(title);
    writer->setCreator(QStringLiteral("Corvane"));
    writer->setResolution(300);
    writer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                      orientation == Orientation::Landscape ? QPageLayout::Landscape
                                                                            : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0)));
    return std::make_shared<OwningSurface<QPdfWriter>>(std::move(writer));
}

SystemPrinters::SystemPrinters() : SystemPrinters(qEnvironmentVariable("CORVANE_STAMPANTE_PDF")) {}

SystemPrinters::SystemPrinters(QString pdfFolder, bool includeSystem)
    : m_pdfFolder(std::move(pdfFolder)), m_includeSystem(includeSystem)
{
}

QStringList SystemPrinters::installed() const
{
    QStringList names;
    if (m_includeSystem)
        names = QPrinterInfo::availablePrinterNames();
    if (!m_pdfFolder.isEmpty())
        names << pdfPrinterName();
    return names;
}

QString SystemPrinters::defaultPrinter() const
{
    if (m_includeSystem) {
        const QString d = QPrinterInfo::defaultPrinterName();
        if (!d.isEmpty())
            return d;
    }
    return installed().value(0);
}

std::shared_ptr<PrintSurface> SystemPrinters::begin(const QString &printer, const QString &documentName,
                                                    Orientation orientation)
{
    if (!m_pdfFolder.isEmpty() && printer == pdfPrinterName()) {
        QDir().mkpath(m_pdfFolder);
        const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
        QString path = QDir(m_pdfFolder).filePath(safeFileName(documentName) + QLatin1Char('-') + stamp +
                                                  QStringLiteral(".pdf"));
        for (int n = 2; QFile::exists(path); ++n)
            path = QDir(m_pdfFolder).filePath(safeFileName(documentName) + QLatin1Char('-') + stamp +
                                              QLatin1Char('-') + QString::number(n) + QStringLiteral(".pdf"));
        return beginPdf(path, documentName, orientation);
    }
    if (!m_includeSystem)
        return nullptr;
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
    if (info.isNull())
        return nullptr;
    auto device = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    device->setDocName(documentName);
    device->setFullPage(false);
    device->setPageOrientation(orientation == Orientation::Landscape ? QPageLayout::Landscape
                                                                     : QPageLayout::Portrait);
    return std::make_shared<OwningSurface<QPrinter>>(std::move(device));
}

RecordingPrinters::RecordingPrinters(QStringList names) : m_names(std::move(names)) {}

std::shared_ptr<PrintSurface> RecordingPrinters::begin(const QString &printer, const QString &documentName,
                                                       Orientation orientation)
{
    if (!m_names.contains(printer))
        return nullptr;
    auto surface = std::make_shared<RecordingSurface>();
    m_documents << Document{printer, documentName, surface, orientation};
    return surface;
}

} // namespace corvane::printing
