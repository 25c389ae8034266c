/*
 * Builds the main window's menu from fixed tables: the group names and, for each group index, its
 * side entries. Each entry either opens a screen, with an optional document type, or runs another
 * action. Entries are padded to nine so the panel's slots line up with the list, and captionPauses
 * gives nine matching delays. The group index is the position in menuGroups; kGroupUtilita picks
 * the UTILITA' group for its own pauses.
 */
#include "menu.h"

namespace corvane::core {

namespace {

// Captions are read as UTF-8, screen and type names as Latin-1; tipo stays empty unless a document
// screen needs one.
MenuEntry screen(const char *caption, const char *name, const char *tipo = "")
{
    return MenuEntry{QString::fromUtf8(caption), MenuAction::OpenScreen, QString::fromLatin1(name),
                     QString::fromLatin1(tipo)};
}

MenuEntry action(const char *caption, MenuAction a)
{
    // Actions other than a screen carry no screen name or document type.
    return MenuEntry{QString::fromUtf8(caption), a, {}, {}};
}

} // namespace

const QStringList &menuGroups()
{
    // Built once on first call; the returned reference stays valid for the rest of the run.
    static const QStringList groups = {
        QStringLiteral("FILE"),     QStringLiteral("ANAGRAFICHE"),  QStringLiteral("MAGAZZINO"),
        QStringLiteral("LAVORAZIONI"), QStringLiteral("DOCUMENTI"), QStringLiteral("CONTABILITA'"),
        QStringLiteral("UTILITA'"), QStringLiteral("?")};
    return groups;
}

QList<MenuEntry> menuEntries(int group)
{
    QList<MenuEntry> e;
    // The case number is the group's index in menuGroups.
    switch (group) {
    case 0:
        e = {screen("Parametri di Procedura", "parametri"), screen("Azienda", "Azienda"),
             screen("Importazione dati", "importana"), screen("Prospetti di stampa", "GESTPRN"),
             // The side panel has room for nine entries, all taken under UTILITA': the
             // wholesalers' lists sit beside the other import.
             screen("Listini Metel", "listini"), action("Esci", MenuAction::Exit)};
        break;
    case 1:
        e = {screen("Clienti", "Clienti"), screen("Fornitori", "fornitori"),
             screen("Collaboratori", "COLLABORATORI"), screen("Articoli", "articoli")};
        break;
    case 2:
        e = {screen("Inventario", "inventario"), screen("Mov. di inventario", "movintario"),
             screen("Mov. di magazzino", "movimenti"), screen("Movimenti per articolo", "storico"),
             screen("Articoli fine scorta", "AVVISA"), screen("Elenco art. magazzino", "Lista")};
        break;
    case 3:
        e = {screen("Inserimento", "inserimento"), screen("Programmazione", "programmazione"),
             screen("Lav/chiusura", "lavorazioni")};
        break;
    case 4:
        // Only quotes, invoices and delivery notes set a document type (P, F, D).
        e = {screen("Preventivi", "PREVENTIVI", "P"), screen("Fatture", "fatture", "F"),
             screen("DdT", "ddt", "D"), screen("Ordine a Fornitore", "ordini"),
             screen("Fatture Fornitori", "acquisti"), screen("Fattura differita", "differite"),
             screen("CAD (impianti)", "cad"), screen("Documenti emessi", "emessi")};
        break;
    case 5:
        e = {screen("Tabella Conti", "tabelle_conti"), screen("Causali Contabili", "causali"),
             screen("Prima Nota", "p_nota"), screen("Prospetto Entrate/Usc.", "bilancio"),
             screen("Scadenze", "scadenze")};
        break;
    case 6:
        // Exactly nine entries: this group fills the panel.
        e = {screen("Mailing", "mailing"), screen("E-mailing", "Emailing"), screen("Etichette", "ETICHETTE"),
             screen("Archivi", "resetta"), screen("Statistiche", "VENDITE"),
             screen("Dichiaraz.Conform.", "m_conformita"), action("Stampanti", MenuAction::PrinterSetup),
             screen("Password", "CAMBIOPASW"), screen("CAD (simboli)", "simboli")};
        break;
    case 7:
        // The three empty entries put the contact entry in eighth place; padding adds the ninth.
        e = {action("Guida", MenuAction::Help), action("Tessory Live Update", MenuAction::Update),
             screen("About", "about"), action("TESSORY sul Web", MenuAction::MakerSite), {}, {}, {},
             screen("Contatto con TESSORY", "servizio")};
        break;
    // An unknown group index gives nine empty entries.
    default:
        break;
    }
    // Every group returns exactly nine entries; the blank ones keep default values.
    while (e.size() < 9)
        e << MenuEntry{};
    return e;
}

QList<int> captionPauses(int group)
{
    // Both lists have nine values, one per side entry; UTILITA' pauses after five captions, the
    // other groups after three.
    if (group == kGroupUtilita)
        return {60, 150, 200, 150, 100, 0, 0, 0, 0};
    return {60, 150, 300, 0, 0, 0, 0, 0, 0};
}

} // namespace corvane::core
