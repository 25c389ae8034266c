/*
 * Builds the print-layout menu, whose two commands each open one of the layout editors by screen
 * name. Opening first asks for every screen to be closed through closeAllRequested. The shared
 * SALTA_CLIC flag, cleared before the signal, reports whether some screen refused. The editor is
 * requested only when none did.
 */
#include "gestprnscreen.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::printing::ui {

GestPrnScreen::GestPrnScreen(corvane::ui::AppContext &ctx, QWidget *parent)
    : Screen(ctx, QStringLiteral("GESTPRN"), parent)
{
    setWindowTitle(QStringLiteral("Moduli di Stampa"));
    auto *layout = new QVBoxLayout(panel());
    layout->addWidget(makeTitle(QStringLiteral("Moduli stampe")));
    layout->addSpacing(20);
    QPushButton *fiscal =
        makeCommand(QStringLiteral("fiscali"), QStringLiteral("Documenti fiscali"));
    QPushButton *quotes = makeCommand(QStringLiteral("preventivi"), QStringLiteral("Preventivi"));
    for (QPushButton *b : {fiscal, quotes}) {
        b->setMinimumHeight(36);
        layout->addWidget(b);
    }
    layout->addStretch();
    connect(fiscal, &QPushButton::clicked, this,
            [this] { openEditor(QStringLiteral("moduli_fiscali")); });
    connect(quotes, &QPushButton::clicked, this,
            [this] { openEditor(QStringLiteral("stampe_prev")); });
    panel()->setFixedSize(320, 200);
}

void GestPrnScreen::openEditor(const QString &name)
{
    auto &v = context().values;
    // Cleared first, so a true left over from an earlier attempt does not cancel this one.
    v.SALTA_CLIC = false;
    // Closing takes this screen too: it lives on until the event loop deletes it.
    QPointer<GestPrnScreen> self(this);
    Q_EMIT closeAllRequested();
    // Set during the close request by a screen that refused, then cleared again so the next
    // attempt starts clean.
    if (v.SALTA_CLIC) {
        v.SALTA_CLIC = false;
        return;
    }
    // The guard skips the request if closing has already destroyed this screen.
    if (self)
        Q_EMIT self->openScreenRequested(name);
}

} // namespace corvane::printing::ui
