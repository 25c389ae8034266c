#include "order.h"

#include "core/orderlists.h"
#include "lists.h"

#include <QRegularExpression>

namespace corvane::printing {

namespace {

constexpr double kFirmMm = 20;
constexpr double kHeadMm = 5;
constexpr double kGoodsMm = 70;
constexpr double kRuleEndMm = 193;

// Where the lines go: on paper a full page goes on to a new one; the preview has
// a single surface and never breaks.
class OrderWriter
{
public:
    OrderWriter(PrintSurface &surface, OrderTarget target)
        : m_s(surface), m_paper(target == OrderTarget::Paper)
    {
        if (m_paper) {
            const ListFrame frame = beginListFrame(surface);
            m_bottom = frame.bottom;
            m_right = frame.right;
        } else {
            m_right = surface.pageSize().width();
        }
    }

    void lineAt(double xMm, const QString &text)
    {
        makeRoom();
        // Text wider than the page is cut at its edge instead of running off it.
        m_s.textClipped(xMm, m_right - xMm, text, true);
    }
    void emptyLine()
    {
        makeRoom();
        m_s.moveTo(0, m_s.y() + m_s.lineHeight());
    }
    void rule(double belowMm)
    {
        const double y = m_s.y() + belowMm;
        m_s.line(0, y, kRuleEndMm, y);
    }

private:
    void makeRoom()
    {
        if (m_paper && m_s.y() + m_s.lineHeight() > m_bottom) {
            m_s.newPage();
            m_s.moveTo(0, 0);
        }
    }

    PrintSurface &m_s;
    bool m_paper;
    double m_bottom = 0;
    double m_right = 0;
};

} // namespace

void drawOrder(PrintSurface &surface, const OrderPage &o, OrderTarget target)
{
    OrderWriter w(surface, target);
    surface.moveTo(kFirmMm, 5);
    w.lineAt(kFirmMm, o.firmName);
    w.lineAt(kFirmMm, o.firmAddress);
    w.lineAt(kFirmMm, o.firmPostcode + QStringLiteral(" - ") + o.firmTown + QStringLiteral("  ") +
                          o.firmProvince);
    w.lineAt(kFirmMm, QStringLiteral("Telefoni e Fax  ") + o.firmPhone1 + QStringLiteral(" - ") +
                          o.firmPhone2 + QStringLiteral(" - ") + o.firmFax);
    w.emptyLine();
    w.rule(2);
    w.emptyLine();
    w.lineAt(0, QStringLiteral("RICHIESTA DI FORNITURA"));
    w.emptyLine();
    w.lineAt(kHeadMm, core::orderCodeLine(o.code, o.date));
    w.emptyLine();
    w.lineAt(kHeadMm, core::orderSupplierLine(o.supplier, o.address));
    w.emptyLine();
    w.lineAt(kHeadMm, core::orderPaymentLine(o.paymentTerms));
    w.emptyLine();
    w.lineAt(kHeadMm, core::orderBankLine(o.bank));
    w.emptyLine();
    w.lineAt(kGoodsMm, QStringLiteral("MERCE ORDINATA"));
    w.emptyLine();
    w.emptyLine();
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = o.text.split(lineEnd);
    // The last line end closes the last line; it adds no empty one.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (const QString &line : lines)
        w.lineAt(0, line);
    w.rule(0);
}

} // namespace corvane::printing
