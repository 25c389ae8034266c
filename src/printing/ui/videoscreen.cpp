/*
 * Builds the print preview screen: a title, a fixed-size scroll area sized from a millimetre
 * viewport converted at the screen's logical DPI, and the Indietro and Salva PDF commands. Each
 * activation rebuilds the page stack by running the draw callback held in the context's preview on
 * a preview surface and turning every page image into a label. Saving a PDF runs the same callback
 * on a PDF surface, so the preview and the file come from one drawing function. When the context
 * has no preview or no draw callback, both paths do nothing.
 */
#include "videoscreen.h"

#include "data/datafolder.h"
#include "printing/documentpages.h"
#include "printing/paintersurface.h"
#include "printing/printers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace corvane::printing::ui {

namespace {

// Used to turn viewport millimetres into pixels as mm * dpi / 25.4.
constexpr double kMmPerInch = 25.4;

} // namespace

QSizeF VideoScreen::viewportMm(int screenHeight)
{
    // Only an exact 600 matches; every other height, smaller or larger, gets the larger viewport.
    // For example, 768 gives 217 x 149.
    return screenHeight == 600 ? QSizeF(175, 105) : QSizeF(217, 149);
}

VideoScreen::VideoScreen(corvane::ui::AppContext &ctx, bool duplicates, QWidget *parent)
    : corvane::ui::Screen(
          ctx, duplicates ? QStringLiteral("ante_duplicati") : QStringLiteral("video"), parent)
{
    const QString title = duplicates ? QStringLiteral("Anteprima di stampa Duplicati")
                                     : QStringLiteral("Anteprima di stampa");
    setWindowTitle(title);
    auto *main = new QVBoxLayout(panel());
    main->addWidget(makeTitle(title));
    m_area = new QScrollArea;
    m_area->setObjectName(QStringLiteral("viewport"));
    // Not resizable, so the pages widget keeps the size adjustSize gives it, and anything wider or
    // taller than the viewport scrolls.
    m_area->setWidgetResizable(false);
    m_area->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pages = new QWidget;
    m_pages->setObjectName(QStringLiteral("pagine"));
    m_stack = new QVBoxLayout(m_pages);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->setSpacing(8);
    m_area->setWidget(m_pages);
    // At 96 dpi, 217 x 149 mm comes to int(820.16) = 820 by int(563.15) = 563 pixels. The scroll
    // bars' hinted sizes are then added so the whole millimetre area stays visible when both bars
    // show.
    const QSizeF mm = viewportMm(screenHeight());
    // Falls back to 96 when the reported DPI is zero or negative, so the viewport never collapses
    // to zero size.
    const double dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    m_area->setFixedSize(
        int(mm.width() * dpi / kMmPerInch) + m_area->verticalScrollBar()->sizeHint().width(),
        int(mm.height() * dpi / kMmPerInch) + m_area->horizontalScrollBar()->sizeHint().height());
    main->addWidget(m_area, 1);
    auto *commands = new QHBoxLayout;
    QPushButton *back = makeCommand(QStringLiteral("indietro"), QStringLiteral("Indietro"));
    connect(back, &QPushButton::clicked, this, [this] { closeScreen(); });
    QPushButton *pdf = makeCommand(QStringLiteral("salvaPdf"), QStringLiteral("Salva PDF"));
    connect(pdf, &QPushButton::clicked, this, &VideoScreen::savePdf);
    commands->addWidget(back);
    commands->addWidget(pdf);
    commands->addStretch(1);
    main->addLayout(commands);
}

void VideoScreen::onActivated()
{
    redraw();
}

void VideoScreen::redraw()
{
    // takeAt(0) until it returns null removes every label left by the previous draw. The widget is
    // deleted as well as the layout item, because removing an item from a layout does not delete
    // its widget.
    while (QLayoutItem *item = m_stack->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Reset before the early returns, so pageCount reads 0 whenever nothing could be drawn.
    m_pageCount = 0;
    const auto &preview = context().preview;
    if (!preview || !preview->draw)
        return;
    const double dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    const auto surface =
        context().printers().beginPreview(preview->title, Orientation::Portrait, dpi);
    if (!surface)
        return;
    // Called only when the preview names a font file.
    if (!preview->fontFile.isEmpty())
        CARICA_CARATTERI(*surface, preview->fontFile);
    preview->draw(*surface);
    // The document is ended before its pages are read.
    surface->endDocument();
    QList<QImage> images;
    // Only a PainterSurface yields page images. Any other surface leaves the stack empty, while
    // m_pageCount still takes that surface's own page count.
    if (auto *painter = dynamic_cast<PainterSurface *>(surface.get()))
        images = painter->previewPages();
    m_pageCount = surface->pageCount();
    for (int i = 0; i < images.size(); ++i) {
        auto *label = new QLabel;
        label->setObjectName(QStringLiteral("pagina%1").arg(i + 1));
        label->setPixmap(QPixmap::fromImage(images[i]));
        m_stack->addWidget(label);
        // Shown now, so the stack is measured with it.
        label->show();
    }
    // The scroll area does not resize its widget, so the pages widget is sized here to fit the new
    // labels.
    m_pages->adjustSize();
}

void VideoScreen::savePdf()
{
    const auto &preview = context().preview;
    if (!preview || !preview->draw)
        return;
    QString path =
        context().dialogs().saveFile(QStringLiteral("Salva PDF"), QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    // The check ignores case: "conto" becomes "conto.pdf", while "conto.PDF" is left unchanged.
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    const auto surface = beginPdf(path, preview->title);
    // ok tracks failure through creating the surface, drawing and ending the document. Nothing is
    // drawn on a surface that has already failed.
    bool ok = surface && !surface->failed();
    if (ok) {
        if (!preview->fontFile.isEmpty())
            CARICA_CARATTERI(*surface, preview->fontFile);
        preview->draw(*surface);
        // If drawing failed, the short-circuit skips endDocument, and the half-written document is
        // aborted instead.
        ok = !surface->failed() && surface->endDocument();
        if (!ok)
            surface->abort();
    }
    // The message ends with the surface's failure text, or with nothing when no surface was
    // created.
    if (!ok)
        context().dialogs().message(QStringLiteral("Impossibile salvare il PDF: ") +
                                        (surface ? surface->failure() : QString()),
                                    corvane::ui::Icon::Error);
}

} // namespace corvane::printing::ui
