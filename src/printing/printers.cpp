/*
 * Connects the printer list to the surfaces that draw documents. SystemPrinters offers the
 * system's printers plus a "PDF" entry, turning each into a PainterSurface subclass that owns its
 * QPrinter or its QPdfWriter and save file. RecordingPrinters gives RecordingSurface objects and
 * keeps every document it started. The subclasses call finish() from their destructors so that an
 * open document ends while the device they own still exists.
 */
#include "printers.h"

#include "core/settingsfiles.h"
#include "paintersurface.h"
#include "recordingsurface.h"

#include <QDateTime>
#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

namespace corvane::printing {

namespace {

QPageLayout::Orientation pageOrientation(Orientation orientation)
{
    return orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// A PDF file written through a temporary file beside it, renamed into place only
// when the whole document has been painted.
class PdfSurface : public PainterSurface
{
public:
    // The base class receives writer.get() before the members take over the pointers, since base
    // classes are initialised first. Opening the save file here means a folder that cannot be
    // written gives a surface that is already failed, not a null one.
    PdfSurface(std::unique_ptr<QSaveFile> file, std::unique_ptr<QPdfWriter> writer)
        : PainterSurface(writer.get()), m_file(std::move(file)), m_writer(std::move(writer))
    {
        if (!m_file->open(QIODevice::WriteOnly))
            fail(QStringLiteral("impossibile scrivere il file %1 (%2)")
                     .arg(QDir::toNativeSeparators(m_file->fileName()), m_file->errorString()));
    }
    // m_writer is declared after m_file, so it is destroyed first and never outlives the file it
    // writes into.
    ~PdfSurface() override { finish(); }

protected:
    bool openOutput() override { return m_file->isOpen(); }
    bool commitOutput() override { return m_file->commit(); }
    void discardOutput() override
    {
        if (!m_file->isOpen())
            return;
        m_file->cancelWriting();
        m_file->commit(); // cancelled: removes the temporary file, writes nothing
    }

private:
    std::unique_ptr<QSaveFile> m_file;
    std::unique_ptr<QPdfWriter> m_writer;
};

class PrinterSurface : public PainterSurface
{
public:
    explicit PrinterSurface(std::unique_ptr<QPrinter> printer)
        : PainterSurface(printer.get()), m_printer(std::move(printer))
    {
        // An unusable printer still yields a surface, marked failed with the printer's name, so
        // the caller can report why.
        if (!m_printer->isValid())
            fail(QStringLiteral("la stampante %1 non è pronta").arg(m_printer->printerName()));
    }
    ~PrinterSurface() override { finish(); }

private:
    std::unique_ptr<QPrinter> m_printer;
};

// Any character other than a letter, digit, '-' or '_' becomes '_', so "Fattura 12/3" gives
// "Fattura_12_3". An empty name gives "documento", and longer names are cut to 60 characters.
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
    // Arial is set first, keeping the current size, bold and italic, so a missing or unreadable
    // file still leaves a known font.
    surface.setFont(QStringLiteral("Arial"), surface.fontSize(), surface.bold(), surface.italic());
    core::PrinterFont f;
    if (!core::readPrinterFont(fontFile, &f))
        return; // no file: Arial, the rest as it was
    f = core::loadPrinterFont(fontFile);
    surface.setFont(f.name, f.size, f.bold, f.italic);
}

std::shared_ptr<PrintSurface> beginPdf(const QString &filePath, const QString &title,
                                       Orientation orientation)
{
    auto file = std::make_unique<QSaveFile>(filePath);
    // The writer draws into the save file, which the PdfSurface constructor opens. A4 with zero
    // margins makes (0, 0) the paper's corner at 300 dots per inch.
    auto writer = std::make_unique<QPdfWriter>(file.get());
    writer->setTitle(title);
    writer->setCreator(QStringLiteral("Corvane"));
    writer->setResolution(300);
    writer->setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), pageOrientation(orientation), QMarginsF(0, 0, 0, 0)));
    return std::make_shared<PdfSurface>(std::move(file), std::move(writer));
}

std::shared_ptr<PrintSurface> beginOnPrinter(std::unique_ptr<QPrinter> printer,
                                             const QString &documentName, Orientation orientation)
{
    // The printer's current paper is kept; only the orientation is the document's.
    printer->setDocName(documentName);
    printer->setPageOrientation(pageOrientation(orientation));
    return std::make_shared<PrinterSurface>(std::move(printer));
}

QList<QImage> previewPages(const PrintSurface &surface)
{
    // Only painter surfaces make images; a recording surface or any other kind gives an empty
    // list.
    if (const auto *painter = dynamic_cast<const PainterSurface *>(&surface))
        return painter->previewPages();
    return {};
}

std::shared_ptr<PrintSurface> Printers::beginPreview(const QString &, Orientation orientation,
                                                     double dotsPerInch)
{
    // The document name is not used; the pages are made when the document ends.
    return std::make_shared<PainterSurface>(dotsPerInch, orientation);
}

// With the variable unset the folder is empty, and no "PDF" printer exists until
// setDefaultPdfFolder() gives one.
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
    // The "PDF" entry always comes after the system's printers.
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
    // This is the first listed name, or an empty string when nothing is installed.
    return installed().value(0);
}

std::shared_ptr<PrintSurface>
SystemPrinters::begin(const QString &printer, const QString &documentName, Orientation orientation)
{
    // When a folder is set, the name "PDF" always means the file printer, even if a system printer
    // has that name.
    if (!m_pdfFolder.isEmpty() && printer == pdfPrinterName()) {
        QDir().mkpath(m_pdfFolder);
        const QString stamp =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
        const QString base = safeFileName(documentName) + QLatin1Char('-') + stamp;
        QString path = QDir(m_pdfFolder).filePath(base + QStringLiteral(".pdf"));
        // Names taken in the same millisecond get a counter: base.pdf, then base-2.pdf, base-3.pdf
        // and so on.
        for (int n = 2; QFile::exists(path); ++n)
            path = QDir(m_pdfFolder)
                       .filePath(base + QLatin1Char('-') + QString::number(n) +
                                 QStringLiteral(".pdf"));
        return beginPdf(path, documentName, orientation);
    }
    // Without system printers, any name other than "PDF" is an unknown printer.
    if (!m_includeSystem)
        return nullptr;
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
    if (info.isNull())
        return nullptr;
    return beginOnPrinter(std::make_unique<QPrinter>(info, QPrinter::HighResolution), documentName,
                          orientation);
}

RecordingPrinters::RecordingPrinters(QStringList names) : m_names(std::move(names)) {}

std::shared_ptr<PrintSurface> RecordingPrinters::begin(const QString &printer,
                                                       const QString &documentName,
                                                       Orientation orientation)
{
    // A refused or unknown printer records nothing, so documents() lists only the documents that
    // started.
    if (!m_names.contains(printer) || m_refusal == Refusal::AtBegin)
        return nullptr;
    auto surface = std::make_shared<RecordingSurface>(orientation);
    if (m_refusal == Refusal::AtEnd)
        surface->refuseEnd(QStringLiteral("la stampante non risponde"));
    m_documents << Document{printer, documentName, surface, orientation, false};
    return surface;
}

std::shared_ptr<PrintSurface> RecordingPrinters::beginPreview(const QString &documentName,
                                                              Orientation orientation, double)
{
    // The dots-per-inch argument is ignored, and landscape swaps the sides to 295 x 220 mm.
    const QSizeF page(PainterSurface::PreviewWidthMm, PainterSurface::PreviewHeightMm);
    auto surface = std::make_shared<RecordingSurface>(
        orientation == Orientation::Landscape ? page.transposed() : page);
    m_documents << Document{QString(), documentName, surface, orientation, true};
    return surface;
}

} // namespace corvane::printing
