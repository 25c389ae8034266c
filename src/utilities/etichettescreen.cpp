/*
 * Shows a small panel with two commands, one per label screen, and turns each click into a request
 * to open that screen by name.
 */
#include "etichettescreen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::utilities {

EtichetteScreen::EtichetteScreen(ui::AppContext &ctx, QWidget *parent)
    : Screen(ctx, QStringLiteral("ETICHETTE"), parent)
{
    setWindowTitle(QStringLiteral("Etichette"));
    auto *layout = new QVBoxLayout(panel());
    layout->addWidget(makeTitle(QStringLiteral("Etichette")));
    QPushButton *items =
        makeCommand(QStringLiteral("articoli"), QStringLiteral("Etichette Articoli"));
    QPushButton *customers =
        makeCommand(QStringLiteral("clienti"), QStringLiteral("Etichette Clienti"));
    auto *commands = new QHBoxLayout;
    commands->addWidget(items);
    commands->addWidget(customers);
    commands->addStretch();
    layout->addLayout(commands);
    layout->addStretch();
    panel()->setFixedSize(420, 140);
    // The screens are named only in the request, and whatever receives openScreenRequested opens
    // them.
    connect(items, &QPushButton::clicked, this,
            [this] { Q_EMIT openScreenRequested(QStringLiteral("label_articoli")); });
    connect(customers, &QPushButton::clicked, this,
            [this] { Q_EMIT openScreenRequested(QStringLiteral("label_clienti")); });
}

} // namespace corvane::utilities
