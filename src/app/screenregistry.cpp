/*
 * Maps screen names to factory functions that build a new screen for an AppContext. create looks a
 * name up exactly and runs its factory, names lists every key sorted, and standard fills the table
 * the main window uses. Unknown names give nullptr, which callers treat as "no such screen".
 */
#include "screenregistry.h"

#include "accounting/bilancioscreen.h"
#include "accounting/venditescreen.h"
#include "accounting/scadenzescreen.h"
#include "accounting/causaliscreen.h"
#include "accounting/primanotascreen.h"
#include "accounting/tabellecontiscreen.h"
#include "browser.h"
#include "changepassword.h"
#include "documents/cambionumscreen.h"
#include "documents/ddtscreen.h"
#include "documents/differitescreen.h"
#include "documents/emessiscreen.h"
#include "documents/fatturescreen.h"
#include "documents/preventiviscreen.h"
#include "drawing/ui/cadscreen.h"
#include "drawing/ui/simboliscreen.h"
#include "infoscreens.h"
#include "jobs/inserimentoscreen.h"
#include "jobs/lavorazioniscreen.h"
#include "jobs/programmazionescreen.h"
#include "masterdata/aziendascreen.h"
#include "masterdata/cfiscalescreen.h"
#include "masterdata/clientiscreen.h"
#include "masterdata/collaboratoriscreen.h"
#include "masterdata/documentstab.h"
#include "masterdata/fornitoriscreen.h"

#include <QLineEdit>
#include <QTabWidget>
#include "masterdata/parametriscreen.h"
#include "passwordscreen.h"
#include "printing/ui/gestprnscreen.h"
#include "printing/ui/layoutscreen.h"
#include "printing/ui/reportsscreen.h"
#include "printing/ui/videoscreen.h"
#include "utilities/conformitascreen.h"
#include "utilities/emailingscreen.h"
#include "utilities/etichettescreen.h"
#include "utilities/labelscreen.h"
#include "utilities/importanascreen.h"
#include "utilities/mailingscreen.h"
#include "utilities/resettascreen.h"
#include "warehouse/acquistiscreen.h"
#include "warehouse/articoliscreen.h"
#include "warehouse/avvisascreen.h"
#include "warehouse/inventarioscreen.h"
#include "warehouse/listascreen.h"
#include "warehouse/listiniscreen.h"
#include "warehouse/movintarioscreen.h"
#include "warehouse/ordiniscreen.h"
#include "warehouse/movimentiscreen.h"
#include "warehouse/storicoscreen.h"

namespace corvane::app {

ui::Screen *ScreenRegistry::create(const QString &name, ui::AppContext &ctx) const
{
    const auto it = m_factories.constFind(name);
    // Each call runs the factory again, so every call returns a fresh screen created without a
    // parent, owned by the caller.
    return it == m_factories.constEnd() ? nullptr : (*it)(ctx);
}

QStringList ScreenRegistry::names() const
{
    QStringList out = m_factories.keys();
    // The keys come back in the container's own order; sorting makes the list stable.
    out.sort();
    return out;
}

ScreenRegistry ScreenRegistry::standard()
{
    ScreenRegistry r;
    // Keys mix upper and lower case and must match character for character the names used
    // elsewhere. For example, MainWindow::openScreen tests for PRIMOFRM, parametri, CAMBIOPASW and
    // browser, and it looks up fatture for invoices.
    r.add(QStringLiteral("PRIMOFRM"), [](ui::AppContext &c) { return new PasswordScreen(c); });
    r.add(QStringLiteral("CAMBIOPASW"), [](ui::AppContext &c) { return new ChangePasswordScreen(c); });
    r.add(QStringLiteral("browser"), [](ui::AppContext &c) { return new Browser(c); });
    r.add(QStringLiteral("about"), [](ui::AppContext &c) { return new AboutScreen(c); });
    r.add(QStringLiteral("servizio"), [](ui::AppContext &c) { return new ServizioScreen(c); });
    r.add(QStringLiteral("Azienda"), [](ui::AppContext &c) { return new masterdata::AziendaScreen(c); });
    // The customer screen gets an extra documents tab, built and wired here rather than inside
    // either class.
    r.add(QStringLiteral("Clienti"), [](ui::AppContext &c) {
        auto *s = new masterdata::ClientiScreen(c);
        auto *documents = new masterdata::DocumentsTab(c);
        s->addDocumentsTab(documents);
        // Choosing the tab shows the documents of the customer on screen.
        QObject::connect(s->tabs(), &QTabWidget::currentChanged, documents, [s, documents](int) {
            // Only switching to the documents tab reloads it, and it does so each time, so edits
            // made on the other tabs are picked up.
            if (s->tabs()->currentWidget() != documents)
                return;
            // Reads a field by object name from anywhere in the customer screen; a missing field
            // gives an empty string.
            auto text = [s](const char *name) {
                auto *e = s->findChild<QLineEdit *>(QString::fromLatin1(name));
                return e ? e->text() : QString();
            };
            documents->showCustomer(text("CODICE"), text("COGNOME"), text("NOME"));
        });
        return s;
    });
    r.add(QStringLiteral("fornitori"), [](ui::AppContext &c) { return new masterdata::FornitoriScreen(c); });
    r.add(QStringLiteral("COLLABORATORI"),
          [](ui::AppContext &c) { return new masterdata::CollaboratoriScreen(c); });
    r.add(QStringLiteral("tabelle_conti"), [](ui::AppContext &c) { return new accounting::TabelleContiScreen(c); });
    r.add(QStringLiteral("causali"), [](ui::AppContext &c) { return new accounting::CausaliScreen(c); });
    r.add(QStringLiteral("bilancio"), [](ui::AppContext &c) { return new accounting::BilancioScreen(c); });
    r.add(QStringLiteral("VENDITE"), [](ui::AppContext &c) { return new accounting::VenditeScreen(c); });
    r.add(QStringLiteral("mailing"), [](ui::AppContext &c) { return new utilities::MailingScreen(c); });
    r.add(QStringLiteral("Emailing"), [](ui::AppContext &c) { return new utilities::EmailingScreen(c); });
    r.add(QStringLiteral("ETICHETTE"), [](ui::AppContext &c) { return new utilities::EtichetteScreen(c); });
    // Customer labels and item labels are the same screen class, differing only in the kind passed
    // in.
    r.add(QStringLiteral("label_clienti"), [](ui::AppContext &c) {
        return new utilities::LabelScreen(c, printing::labels::Kind::Customers);
    });
    r.add(QStringLiteral("label_articoli"), [](ui::AppContext &c) {
        return new utilities::LabelScreen(c, printing::labels::Kind::Items);
    });
    r.add(QStringLiteral("m_conformita"), [](ui::AppContext &c) { return new utilities::ConformitaScreen(c); });
    r.add(QStringLiteral("scadenze"), [](ui::AppContext &c) { return new accounting::ScadenzeScreen(c); });
    r.add(QStringLiteral("p_nota"), [](ui::AppContext &c) { return new accounting::PrimaNotaScreen(c); });
    r.add(QStringLiteral("articoli"), [](ui::AppContext &c) { return new warehouse::ArticoliScreen(c); });
    r.add(QStringLiteral("AVVISA"), [](ui::AppContext &c) { return new warehouse::AvvisaScreen(c); });
    r.add(QStringLiteral("Lista"), [](ui::AppContext &c) { return new warehouse::ListaScreen(c); });
    r.add(QStringLiteral("inventario"), [](ui::AppContext &c) { return new warehouse::InventarioScreen(c); });
    r.add(QStringLiteral("movintario"), [](ui::AppContext &c) { return new warehouse::MovintarioScreen(c); });
    r.add(QStringLiteral("ordini"), [](ui::AppContext &c) { return new warehouse::OrdiniScreen(c); });
    r.add(QStringLiteral("movimenti"), [](ui::AppContext &c) { return new warehouse::MovimentiScreen(c); });
    r.add(QStringLiteral("storico"), [](ui::AppContext &c) { return new warehouse::StoricoScreen(c); });
    r.add(QStringLiteral("acquisti"), [](ui::AppContext &c) { return new warehouse::AcquistiScreen(c); });
    r.add(QStringLiteral("listini"), [](ui::AppContext &c) { return new warehouse::ListiniScreen(c); });
    r.add(QStringLiteral("resetta"), [](ui::AppContext &c) { return new utilities::ResettaScreen(c); });
    r.add(QStringLiteral("importana"), [](ui::AppContext &c) { return new utilities::ImportanaScreen(c); });
    r.add(QStringLiteral("inserimento"), [](ui::AppContext &c) { return new jobs::InserimentoScreen(c); });
    r.add(QStringLiteral("lavorazioni"), [](ui::AppContext &c) { return new jobs::LavorazioniScreen(c); });
    r.add(QStringLiteral("programmazione"), [](ui::AppContext &c) { return new jobs::ProgrammazioneScreen(c); });
    r.add(QStringLiteral("CFiscale"), [](ui::AppContext &c) { return new masterdata::CFiscaleScreen(c); });
    r.add(QStringLiteral("parametri"), [](ui::AppContext &c) { return new masterdata::ParametriScreen(c); });
    r.add(QStringLiteral("emessi"), [](ui::AppContext &c) { return new documents::EmessiScreen(c); });
    r.add(QStringLiteral("ddt"), [](ui::AppContext &c) { return new documents::DdtScreen(c); });
    r.add(QStringLiteral("differite"), [](ui::AppContext &c) { return new documents::DifferiteScreen(c); });
    r.add(QStringLiteral("fatture"), [](ui::AppContext &c) { return new documents::FattureScreen(c); });
    r.add(QStringLiteral("PREVENTIVI"), [](ui::AppContext &c) { return new documents::PreventiviScreen(c); });
    r.add(QStringLiteral("cambionum"), [](ui::AppContext &c) { return new documents::CambioNumScreen(c); });
    r.add(QStringLiteral("reports"), [](ui::AppContext &c) { return new printing::ui::ReportsScreen(c); });
    // The same class as reports, built with its second argument set to true.
    r.add(QStringLiteral("duplicazione"), [](ui::AppContext &c) { return new printing::ui::ReportsScreen(c, true); });
    r.add(QStringLiteral("video"), [](ui::AppContext &c) { return new printing::ui::VideoScreen(c); });
    // The same class as video, built with its second argument set to true.
    r.add(QStringLiteral("ante_duplicati"), [](ui::AppContext &c) { return new printing::ui::VideoScreen(c, true); });
    r.add(QStringLiteral("GESTPRN"), [](ui::AppContext &c) { return new printing::ui::GestPrnScreen(c); });
    // One layout screen class serves two tables: fiscal forms here and quote prints under
    // stampe_prev.
    r.add(QStringLiteral("moduli_fiscali"), [](ui::AppContext &c) {
        return new printing::ui::LayoutScreen(c, data::layouts::Table::Fiscal);
    });
    r.add(QStringLiteral("stampe_prev"), [](ui::AppContext &c) {
        return new printing::ui::LayoutScreen(c, data::layouts::Table::Quote);
    });
    r.add(QStringLiteral("simboli"), [](ui::AppContext &c) { return new drawing::ui::SimboliScreen(c); });
    r.add(QStringLiteral("cad"), [](ui::AppContext &c) { return new drawing::ui::CadScreen(c); });
    return r;
}

} // namespace corvane::app
