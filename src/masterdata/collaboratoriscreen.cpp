/*
 * Builds the collaborators screen as a PersonScreen over the COLLABORATORI table, with its title,
 * sizes, "O" value and list heading, and adds nothing of its own.
 */
#include "collaboratoriscreen.h"

namespace corvane::masterdata {

CollaboratoriScreen::CollaboratoriScreen(ui::AppContext &ctx, QWidget *parent)
    : PersonScreen(ctx,
                   {QStringLiteral("COLLABORATORI"), QStringLiteral("COLLABORATORI"),
                    QStringLiteral("Anagrafica Collaboratori"), 40, 48, QStringLiteral("O"),
                    QStringLiteral("**** Elenco Collaboratori ****")},
                   parent)
{
}

} // namespace corvane::masterdata
