#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace corvane::core {

// What a side entry of the main window does.
enum class MenuAction {
    OpenScreen,   // opens the named screen
    Exit,         // closes the main window
    PrinterSetup, // the printer set-up dialog
    Help,         // web view of the local help page
    Update,       // the update service
    MakerSite,    // web view of the maker's site
};

struct MenuEntry
{
    QString caption;
    MenuAction action = MenuAction::OpenScreen;
    QString screen;         // for OpenScreen
    QString tipoDocumento;  // set before opening, for the document screens
};

// The eight groups along the top, in order.
const QStringList &menuGroups();
// The nine side entries of a group (empty captions for the unused ones).
QList<MenuEntry> menuEntries(int group);
// Pauses in milliseconds after each caption appears, entry by entry.
QList<int> captionPauses(int group);

inline constexpr int kGroupUtilita = 6;

} // namespace corvane::core
