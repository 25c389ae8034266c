#pragma once

#include "printsurface.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class QPrinter;

namespace corvane::printing {

// The installed printers and the start of a print document on one of them.
class Printers
{
public:
    virtual ~Printers() = default;
    virtual QStringList installed() const = 0;
    bool hasPrinter() const { return !installed().isEmpty(); }
    virtual QString defaultPrinter() const = 0;
    // The printer chosen in the set-up dialog for this run, else the default one.
    void choose(const QString &printer) { m_chosen = printer; }
    QString current() const
    {
        return !m_chosen.isEmpty() && installed().contains(m_chosen) ? m_chosen : defaultPrinter();
    }
    // Starts a document; nullptr when there is no such printer. A printer that is
    // there but cannot take the document gives a surface already failed(). The
    // document ends with endDocument() or when the surface is destroyed.
    virtual std::shared_ptr<PrintSurface>
    begin(const QString &printer, const QString &documentName,
          Orientation orientation = Orientation::Portrait) = 0;
    // Starts a preview, drawn exactly as on a printer: white pages of 220 x 295 mm
    // (295 x 220 in landscape), made when the document ends; previewPages() gives them.
    virtual std::shared_ptr<PrintSurface>
    beginPreview(const QString &documentName, Orientation orientation = Orientation::Portrait,
                 double dotsPerInch = 96);

private:
    QString m_chosen;
};

// The system's printers, plus "PDF" writing each document as a file in the folder
// named by CORVANE_STAMPANTE_PDF, or in the one the program gives.
class SystemPrinters : public Printers
{
public:
    SystemPrinters();
    explicit SystemPrinters(QString pdfFolder, bool includeSystem = true);
    QStringList installed() const override;
    QString defaultPrinter() const override;
    std::shared_ptr<PrintSurface> begin(const QString &printer, const QString &documentName,
                                        Orientation orientation = Orientation::Portrait) override;

    static QString pdfPrinterName() { return QStringLiteral("PDF"); }
    // The "PDF" printer is always there: without CORVANE_STAMPANTE_PDF its files go to
    // this folder (the data folder's PDF), so a machine with no printer can still issue.
    void setDefaultPdfFolder(const QString &folder)
    {
        if (m_pdfFolder.isEmpty())
            m_pdfFolder = folder;
    }
    const QString &pdfFolder() const { return m_pdfFolder; }

private:
    QString m_pdfFolder;
    bool m_includeSystem = true;
};

// Printers for tests: named printers whose documents are recorded, kept for inspection.
class RecordingPrinters : public Printers
{
public:
    explicit RecordingPrinters(QStringList names = {QStringLiteral("Test")});
    QStringList installed() const override { return m_names; }
    QString defaultPrinter() const override { return m_names.value(0); }
    std::shared_ptr<PrintSurface> begin(const QString &printer, const QString &documentName,
                                        Orientation orientation = Orientation::Portrait) override;
    std::shared_ptr<PrintSurface> beginPreview(const QString &documentName,
                                               Orientation orientation = Orientation::Portrait,
                                               double dotsPerInch = 96) override;
    void setInstalled(QStringList names) { m_names = std::move(names); }

    // For tests of failures: the printer is not there at the start, or refuses
    // every document at its end.
    enum class Refusal { None, AtBegin, AtEnd };
    void setRefusal(Refusal refusal) { m_refusal = refusal; }

    struct Document
    {
        QString printer; // empty for a preview
        QString name;
        std::shared_ptr<class RecordingSurface> surface;
        Orientation orientation = Orientation::Portrait;
        bool preview = false;
    };
    const QList<Document> &documents() const { return m_documents; }

private:
    QStringList m_names;
    QList<Document> m_documents;
    Refusal m_refusal = Refusal::None;
};

// The printer font of caratteri.cfg applied to a surface: Arial when the file is
// missing, "Courier New" for an empty name, 10 points for a size of 0.
void CARICA_CARATTERI(PrintSurface &surface, const QString &fontFile);

// Writes a PDF file through the painter surface; the writer lives with the surface.
// The file appears complete when the document ends, or not at all: until then it is
// a temporary file beside it, removed when the document is aborted.
std::shared_ptr<PrintSurface> beginPdf(const QString &filePath, const QString &title,
                                       Orientation orientation = Orientation::Portrait);

// Prints on a printer made by the caller (the system printers' way, also usable with
// a printer writing a file); the printer lives with the surface.
std::shared_ptr<PrintSurface> beginOnPrinter(std::unique_ptr<QPrinter> printer,
                                             const QString &documentName,
                                             Orientation orientation = Orientation::Portrait);

// The pages of a preview surface once its document has ended; empty for any other
// surface (a recording one draws no pictures).
QList<QImage> previewPages(const PrintSurface &surface);

} // namespace corvane::printing
