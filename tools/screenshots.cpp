// Renders the main screens of Corvane into PNG files for the documentation:
//   corvane-screenshots <output folder>
// It uses a fresh data folder in a temporary directory and the real windows.
#include "app/language.h"
#include "app/mainwindow.h"
#include "app/screenregistry.h"
#include "data/database.h"
#include "data/documents.h"
#include "data/documentsources.h"
#include "data/textkeys.h"
#include "drawing/ui/cadscreen.h"
#include "drawing/ui/sheetwidgets.h"
#include "drawing/ui/simboliscreen.h"
#include "printing/drawingprint.h"
#include "core/documentlines.h"
#include "printing/printers.h"
#include "printing/documentpages.h"
#include "data/layouts.h"
#include "generator.h"
#include "metelfile.h"
#include "masterdata/cfiscalescreen.h"
#include "utilities/importanascreen.h"
#include "utilities/labeldesigner.h"
#include "utilities/labelscreen.h"
#include "ui/context.h"
#include "ui/screen.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QTableView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QThread>

using namespace corvane;

namespace {

// Pumps the event loop for about ms milliseconds, sleeping 10 ms between passes, so layouts,
// repaints and queued signals land before the next grab or click.
void settle(int ms = 300)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Set before any window is built, so every screen and shot comes out in Italian.
    app::useItalianLanguage();
    // Absolute: the screens make the data folder the current directory.
    const QString out = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs")).absolutePath();
    QDir().mkpath(out);
    // Deleted with its contents when main returns, so each run starts from an empty data folder.
    QTemporaryDir folder;
    QString error;
    if (!ui::prepareDataFolder(folder.path(), &error)) {
        qWarning("cannot prepare the data folder: %s", qPrintable(error));
        return 1;
    }
    // The same height as the window geometry below, so screens lay themselves out for 1024 pixels
    // whatever the monitor.
    ui::Screen::setScreenHeightOverride(1024);
    ui::AppContext::Services services = ui::AppContext::systemServices();
    // Questions are answered from a queue the script fills with answers.queue; the comments below
    // give the answer used when nothing is queued.
    services.dialogs = std::make_unique<ui::ScriptedDialogs>();
    ui::AppContext ctx(folder.path(), std::move(services));

    app::MainWindow main(ctx, app::ScreenRegistry::standard());
    main.setGeometry(0, 0, 1280, 1024);
    main.show();
    main.start();
    // The notice, when there is one, is closed before the first shot.
    settle();
    if (main.notice())
        main.notice()->close();

    // First start: the parameters are asked for at the first group choice.
    main.chooseGroup(0);
    settle();
    main.grab().save(QDir(out).filePath(QStringLiteral("parametri.png")));

    // Store the parameters, then choose the master-data group.
    QSqlDatabase db = ctx.db();
    // Once this row exists the parameter question no longer comes up, so group 1 opens straight to
    // its menu.
    data::exec(db, QStringLiteral("INSERT INTO PREFERENZE_EURO (ALIQUOTA_IVA, IVA2, IVA3, IVA4, TARIFFA_ORARIA, "
                                  "CODICE_MANODOPERA, COLORE_TESTO, COLORE_CAMPO, COLORE_LABEL) "
                                  "VALUES (22, 10, 4, 0, 350000, 'MAN', 0, 12632256, 0)"));
    main.chooseGroup(1);
    settle();
    main.grab().save(QDir(out).filePath(QStringLiteral("main-anagrafiche.png")));

    data::exec(db, QStringLiteral("INSERT INTO CLIENTI (CODICE, COGNOME, NOME, RAG_SOC, INDIRIZZO, CAP, CITTA, PROV, "
                                  "TELEFONI, EMAIL, P_IVA) VALUES ('C0001', 'Rossi', 'Mario', '          ', "
                                  "'Via Emilia 12', '40100', 'BOLOGNA', 'BO', '051 123456', 'mario.rossi@example.org', "
                                  "''), ('C0002', 'Bianchi', 'Giulia', 'Bianchi Impianti srl', 'Via Po 3', '10100', "
                                  "'TORINO', 'TO', '011 654321', '', '01234567890')"));
    // Written in bulk, so the matching forms are filled afterwards, as the program's
    // own writes fill them.
    data::fillKeyColumns(db, QStringLiteral("CLIENTI"));
    // First entry of group 1, the customers, showing the two rows just written.
    main.chooseEntry(0);
    settle();
    main.grab().save(QDir(out).filePath(QStringLiteral("clienti.png")));

    data::exec(db, QStringLiteral("INSERT INTO LAVORAZIONI_EURO (CODICE, OPERAZIONE, COSTO, NOTE) VALUES "
                                  "('PL1', 'Posa punto luce', 355000, 'Cavo e scatola esclusi')"));
    // Group 3, entry 0 shows the labour operation row written above.
    main.chooseGroup(3);
    main.chooseEntry(0);
    settle();
    main.grab().save(QDir(out).filePath(QStringLiteral("lavorazioni.png")));

    data::exec(db, QStringLiteral("INSERT INTO TABELLA_CONTI (CODICE, DENOMINAZIONE) VALUES ('CASSA', 'Cassa contanti'), "
                                  "('BANCA', 'Conto corrente bancario')"));
    data::exec(db, QStringLiteral("INSERT INTO CAUSALI (CODICE, DESCRIZIONE, TIPO_MOVIMENTO) VALUES "
                                  "('V01', 'Vendita', 'ENTRATA'), ('A01', 'Acquisto materiale', 'USCITA')"));
    data::exec(db, QStringLiteral("INSERT INTO PRIMA_NOTA (DATA, CODICE_CONTO, CONTO, CODICE_CASUALE, CAUSALE, "
                                  "TIPO_MOVIMENTO, NRO_DOCUMENTO, DATA_DOCUMENTO, IMPORTO_MOVIMENTO) VALUES "
                                  "('2026-12-10', 'CASSA     ', ' Cassa contanti', 'V01       ', ' Vendita       ENTRATA   ', "
                                  "'ENTRATA', 17, '2026-12-10', 4880000)"));
    // The same key-column pass for every table written in bulk above.
    for (const char *table : {"LAVORAZIONI_EURO", "TABELLA_CONTI", "CAUSALI", "PRIMA_NOTA"})
        data::fillKeyColumns(db, QString::fromLatin1(table));
    // Group 5, entries 2 and 3, both showing the journal row just inserted.
    main.chooseGroup(5);
    main.chooseEntry(2);
    settle();
    main.grab().save(QDir(out).filePath(QStringLiteral("prima-nota.png")));
    main.chooseEntry(3);
    settle();
    main.grab().save(QDir(out).filePath(QStringLiteral("bilancio.png")));

    main.chooseGroup(0);
    main.chooseEntry(1);
    settle();
    main.grab().save(QDir(out).filePath(QStringLiteral("azienda.png")));

    // Group 6, entry 7 for the password shot.
    main.chooseGroup(6);
    main.chooseEntry(7);
    settle();
    main.grab().save(QDir(out).filePath(QStringLiteral("password.png")));
    // The demo warehouse (items with barcodes and five levels, suppliers, stock records
    // some under their minimum, months of movements, supplier invoices, an order).
    if (!gen::generateDemo(folder.path(), &error)) {
        qWarning("cannot write the demo warehouse: %s", qPrintable(error));
        return 1;
    }
    // Looks a push button up by object name and clicks it; a missing screen or button does
    // nothing, so a renamed widget only changes the picture.
    auto click = [](ui::Screen *screen, const char *name) {
        if (auto *b = screen ? screen->findChild<QPushButton *>(QString::fromLatin1(name)) : nullptr)
            b->click();
    };
    main.chooseGroup(1);
    // Group 1, entry 3, the items screen, where "avanti" is clicked before the shot.
    main.chooseEntry(3);
    settle();
    // An item with an EAN barcode.
    click(main.screen(QStringLiteral("articoli")), "avanti");
    settle();
    main.grab().save(QDir(out).filePath(QStringLiteral("articoli.png")));
    main.chooseGroup(2);
    main.chooseEntry(0);
    settle();
    // Clicking "aggiorna_costo" before the grab puts its result into the inventory shot.
    click(main.screen(QStringLiteral("inventario")), "aggiorna_costo");
    settle();
    main.grab().save(QDir(out).filePath(QStringLiteral("inventario.png")));
    main.chooseEntry(2);
    settle();
    click(main.screen(QStringLiteral("movimenti")), "avanti");
    settle();
    main.grab().save(QDir(out).filePath(QStringLiteral("movimenti.png")));
    // Group 4, entry 3 for the order shot.
    main.chooseGroup(4);
    main.chooseEntry(3);
    settle();
    main.grab().save(QDir(out).filePath(QStringLiteral("ordini.png")));

    // An invoice being composed: a customer, a few items and an operation.
    main.chooseEntry(1);
    settle();
    // A screen that cannot be found skips its shot without stopping the run.
    if (ui::Screen *invoices = main.screen(QStringLiteral("fatture"))) {
        click(invoices, "NF");
        auto *customers = invoices->findChild<QListWidget *>(QStringLiteral("elenco"));
        // Customer row 3 is taken only when the list has more than three rows; the double-click is
        // sent as a signal because setCurrentRow does not emit it.
        if (customers && customers->count() > 3) {
            customers->setCurrentRow(3);
            Q_EMIT customers->itemDoubleClicked(customers->item(3));
        }
        if (auto *type = invoices->findChild<QRadioButton *>(QStringLiteral("Fatt")))
            type->click();
        click(invoices, "nw");
        if (auto *items = invoices->findChild<QTableView *>(QStringLiteral("grigliaArticoli")))
            for (int row : {0, 4, 9, 13}) {
                const QModelIndex i = items->model()->index(row, 0);
                items->setCurrentIndex(i);
                Q_EMIT items->doubleClicked(i);
            }
        auto *operations = invoices->findChild<QListWidget *>(QStringLiteral("lavorazioni"));
        // The first operation is added only when the list has one.
        if (operations && operations->count() > 0)
            Q_EMIT operations->itemDoubleClicked(operations->item(0));
        settle();
        main.grab().save(QDir(out).filePath(QStringLiteral("fatture.png")));
    }

    // A quote being composed for a customer with a discount class. The questions here
    // are answered No, which empties the discount: it is typed in again with Enter.
    auto &answers = static_cast<ui::ScriptedDialogs &>(ctx.dialogs());
    // Queued before the switch, since leaving the invoice may ask a question first.
    answers.queue(true); // the invoice above may close
    main.chooseEntry(0);
    settle();
    if (ui::Screen *quotes = main.screen(QStringLiteral("PREVENTIVI"))) {
        click(quotes, "np");
        if (auto *calendar = quotes->findChild<QCalendarWidget *>(QStringLiteral("calendario")))
            Q_EMIT calendar->clicked(calendar->selectedDate());
        const data::documents::DocumentSettings settings = data::documents::documentSettings(db);
        int discount = 0;
        auto *customers = quotes->findChild<QListWidget *>(QStringLiteral("elenco"));
        const QList<data::documents::ListEntry> all = data::documents::customerList(db);
        // Widget row n is matched with entry n of customerList, so both must list customers in the
        // same order; the loop stops at the first customer whose discount is above zero.
        for (int row = 0; customers && row < all.size() && row < customers->count(); ++row) {
            const auto c = data::documents::customer(db, all[row].code);
            discount = c ? data::documents::customerDiscount(*c, settings) : 0;
            if (discount > 0) {
                customers->setCurrentRow(row);
                Q_EMIT customers->itemDoubleClicked(customers->item(row));
                break;
            }
        }
        // Filled only when a customer with a discount was found; setText does not emit
        // returnPressed, so Enter is simulated by emitting it.
        if (auto *field = quotes->findChild<QLineEdit *>(QStringLiteral("sconto_tot")); field && discount > 0) {
            field->setText(QString::number(discount));
            Q_EMIT field->returnPressed();
        }
        click(quotes, "nw");
        if (auto *items = quotes->findChild<QTableView *>(QStringLiteral("grigliaArticoli")))
            for (int row : {2, 7, 11}) {
                const QModelIndex i = items->model()->index(row, 0);
                items->setCurrentIndex(i);
                Q_EMIT items->doubleClicked(i);
            }
        auto *operations = quotes->findChild<QListWidget *>(QStringLiteral("lavorazioni"));
        // Operation row 1 is taken only when the list holds at least two.
        if (operations && operations->count() > 1)
            Q_EMIT operations->itemDoubleClicked(operations->item(1));
        click(quotes, "manopera");
        if (auto *hours = quotes->findChild<QLineEdit *>(QStringLiteral("ore"))) {
            hours->setText(QStringLiteral("3"));
            // textEdited is emitted by hand because setText emits only textChanged, and the three
            // hours would otherwise not be taken up.
            Q_EMIT hours->textEdited(hours->text());
        }
        settle();
        main.grab().save(QDir(out).filePath(QStringLiteral("preventivi.png")));
        answers.queue(true); // the quote is left unsaved
        // Closes the open screens; the queued answer is used for the question this raises.
        main.CHIUDI_SCHEDE();
    }

    // A stored transport document opened from the archive.
    main.chooseEntry(2);
    settle();
    if (ui::Screen *transport = main.screen(QStringLiteral("ddt"))) {
        // The first stored document in the list is the one opened.
        click(transport, "af");
        auto *stored = transport->findChild<QListWidget *>(QStringLiteral("elenco"));
        if (stored && stored->count() > 0) {
            stored->setCurrentRow(0);
            Q_EMIT stored->itemDoubleClicked(stored->item(0));
        }
        settle();
        main.grab().save(QDir(out).filePath(QStringLiteral("ddt.png")));
    }
    // The same goods priced into a deferred invoice.
    main.chooseEntry(5);
    settle();
    if (ui::Screen *deferred = main.screen(QStringLiteral("differite"))) {
        click(deferred, "af");
        auto *stored = deferred->findChild<QListWidget *>(QStringLiteral("elenco"));
        if (stored && stored->count() > 0) {
            stored->setCurrentRow(0);
            Q_EMIT stored->itemDoubleClicked(stored->item(0));
        }
        settle();
        // The subfolder has to exist before the image can be saved into it.
        QDir().mkpath(QDir(out).filePath(QStringLiteral("altre")));
        main.grab().save(QDir(out).filePath(QStringLiteral("altre/differite.png")));
    }

    // The jobs of the demo's first technician, the second row clicked.
    main.chooseGroup(3);
    main.chooseEntry(2);
    settle();
    if (ui::Screen *jobs = main.screen(QStringLiteral("lavorazioni"))) {
        if (auto *list = jobs->findChild<QListWidget *>(QStringLiteral("collaboratori"));
            list && list->count() > 0)
            list->setCurrentRow(0);
        // The label is only clicked when visible; press and release are sent at its centre in
        // local coordinates, with the global position from mapToGlobal, and sendEvent delivers
        // them at once.
        if (auto *row = jobs->findChild<QLabel *>(QStringLiteral("riga2"));
            row && row->isVisible()) {
            const QPointF at = row->rect().center();
            QMouseEvent press(QEvent::MouseButtonPress, at, row->mapToGlobal(at), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QMouseEvent release(QEvent::MouseButtonRelease, at, row->mapToGlobal(at),
                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(row, &press);
            QApplication::sendEvent(row, &release);
        }
        settle();
        main.grab().save(QDir(out).filePath(QStringLiteral("lav-chiusura.png")));
        // The shot is taken again after "mostra" is clicked.
        if (auto *all = jobs->findChild<QPushButton *>(QStringLiteral("mostra")))
            all->click();
        settle();
        main.grab().save(QDir(out).filePath(QStringLiteral("lav-tutto.png")));
    }

    // The sales of the year analysed.
    main.chooseGroup(6);
    main.chooseEntry(4);
    settle();
    if (ui::Screen *sales = main.screen(QStringLiteral("VENDITE"))) {
        // Refreshed with "agg" before the grab.
        if (auto *refresh = sales->findChild<QPushButton *>(QStringLiteral("agg")))
            refresh->click();
        settle();
        main.grab().save(QDir(out).filePath(QStringLiteral("vendite.png")));
    }
    // Group 3 again, so the next entry opens the scheduling screen.
    main.chooseGroup(3);

    // Scheduling: every visit listed (the question answered No), the first technician,
    // a quote and a visit chosen.
    main.chooseEntry(1);
    settle();
    if (ui::Screen *plan = main.screen(QStringLiteral("programmazione"))) {
        for (const char *name : {"collaboratori", "preventivi", "manutenzioni"})
            if (auto *list = plan->findChild<QListWidget *>(QLatin1String(name));
                list && list->count() > 0) {
                list->setCurrentRow(0);
                // Setting the row current may not mark it selected in every selection mode, so the
                // item is selected explicitly as well.
                list->item(0)->setSelected(true);
            }
        settle();
        main.grab().save(QDir(out).filePath(QStringLiteral("programmazione.png")));
    }

    // The long invoice of the demo handed to the print screen, a layout and cash chosen,
    // then its preview.
    main.chooseGroup(4);
    main.chooseEntry(1);
    settle();
    if (ui::Screen *invoices = main.screen(QStringLiteral("fatture"))) {
        click(invoices, "af");
        auto *stored = invoices->findChild<QListWidget *>(QStringLiteral("elenco"));
        // The archive entry whose text starts with F26-016 is opened; without it the print screen
        // gets whatever is open.
        for (int row = 0; stored && row < stored->count(); ++row)
            if (stored->item(row)->text().startsWith(QLatin1String("F26-016"))) {
                stored->setCurrentRow(row);
                Q_EMIT stored->itemDoubleClicked(stored->item(row));
                break;
            }
        click(invoices, "STP");
        settle();
        if (ui::Screen *reports = main.screen(QStringLiteral("reports"))) {
            auto *layouts = reports->findChild<QListWidget *>(QStringLiteral("elencoReport"));
            if (layouts && layouts->count() > 0) {
                layouts->setCurrentRow(0);
                // itemClicked is emitted by hand because setCurrentRow emits only the current-row
                // signals.
                Q_EMIT layouts->itemClicked(layouts->item(0));
            }
            if (auto *cash = reports->findChild<QRadioButton *>(QStringLiteral("opzione1")))
                cash->click();
            settle();
            main.grab().save(QDir(out).filePath(QStringLiteral("reports.png")));
            // "alvideo" shows the preview that the second shot captures.
            click(reports, "alvideo");
            settle();
            main.grab().save(QDir(out).filePath(QStringLiteral("video.png")));
        }
        main.CHIUDI_SCHEDE();
    }

    // The demo's documents as they print, into PDF files: the long invoice (two pages),
    // a transport document and a quote.
    {
        // Prints straight from the database, without the screens: each document is read, totalled
        // and drawn into its own PDF file in the output folder.
        QSqlDatabase pdb = ctx.db();
        const data::documents::DocumentSettings settings = data::documents::documentSettings(pdb);
        struct Wanted
        {
            data::documents::Kind kind;
            const char *code, *letter, *file;
        } wanted[] = {{data::documents::Kind::Invoice, "F26-016", "F", "fattura.pdf"},
                      {data::documents::Kind::Transport, "DDT26-001", "T", "ddt.pdf"},
                      {data::documents::Kind::Quote, "", "P", "preventivo.pdf"}};
        for (const Wanted &w : wanted) {
            QString code = QString::fromLatin1(w.code);
            if (code.isEmpty()) {
                // The quote has no fixed code, so the first quote in the archive is used; an empty
                // archive leaves the code empty.
                const auto quotes = data::documents::archiveList(pdb, w.kind);
                code = quotes.isEmpty() ? QString() : quotes.first().code;
            }
            const auto stored = data::documents::openDocument(pdb, w.kind, code);
            const auto layout = data::layouts::find(
                pdb, w.kind == data::documents::Kind::Quote ? data::layouts::Table::Quote : data::layouts::Table::Fiscal,
                data::layouts::defaultLayoutName());
            // A document or default layout that cannot be found skips its PDF without a warning.
            if (!stored || !layout)
                continue;
            data::documents::DocumentToPrint doc;
            doc.kind = w.kind;
            doc.TIPO_DOCUMENTO = QString::fromLatin1(w.letter);
            doc.header = stored->header;
            doc.lines = stored->lines;
            doc.rates = settings.rates;
            const auto lineKind = data::documents::kindInfo(w.kind).lineKind;
            // The totals are recomputed from the stored lines and the current rates.
            doc.totals = core::documents::computeDocument(lineKind, doc.lines, doc.rates);
            printing::PageOptions options;
            options.layout = *layout;
            // Quotes are printed with number 0 and the fiscal documents with 17.
            options.number = w.kind == data::documents::Kind::Quote ? 0 : 17;
            options.payment = {QStringLiteral("Pagamento contanti")};
            options.withHeading = true;
            const auto surface = printing::beginPdf(QDir(out).filePath(QString::fromLatin1(w.file)),
                                                    QString::fromLatin1(w.file));
            // Loaded onto each new surface before the page is drawn.
            printing::CARICA_CARATTERI(*surface, ctx.path(QStringLiteral("caratteri.cfg")));
            printing::drawDocument(*surface, printing::pageFor(pdb, doc, options));
            // A PDF that cannot be finished is warned about, and the loop goes on to the next
            // document.
            if (!surface->endDocument())
                qWarning("cannot write %s", w.file);
        }
    }

    // Every other screen of the menu, for a look (not shown in the README).
    const struct
    {
        // Group and entry of a menu screen, and the file name of its shot in the "altre"
        // subfolder.
        int group, entry;
        const char *file;
    } others[] = {{1, 1, "fornitori.png"}, {1, 2, "collaboratori.png"}, {5, 0, "tabella-conti.png"},
                  {5, 1, "causali.png"},   {6, 3, "archivi.png"},       {7, 0, "guida.png"},
                  {2, 4, "fine-scorta.png"}, {2, 5, "elenco-articoli.png"},
                  {2, 1, "movintario.png"}, {2, 3, "storico.png"},
                  {4, 4, "acquisti.png"},   {4, 7, "emessi.png"}, {6, 0, "mailing.png"}, {5, 4, "scadenze.png"},
                  {7, 2, "about.png"},     {7, 7, "contatto.png"},
                  {6, 8, "simboli.png"}, {4, 6, "cad.png"}};
    const QString more = QDir(out).filePath(QStringLiteral("altre"));
    QDir().mkpath(more);
    // Each screen opened in turn with a settle, so every grab shows a finished layout.
    for (const auto &o : others) {
        main.chooseGroup(o.group);
        main.chooseEntry(o.entry);
        settle();
        main.grab().save(QDir(more).filePath(QString::fromLatin1(o.file)));
    }

    // E-mailing: a quote listed as the message, two customers among the recipients.
    main.CHIUDI_SCHEDE();
    main.chooseGroup(6);
    main.chooseEntry(1);
    settle();
    if (ui::Screen *mail = main.screen(QStringLiteral("Emailing"))) {
        // Writes text with setText only, without textEdited, so these fields just show the values.
        const auto type = [mail](const char *name, const QString &text) {
            if (auto *e = mail->findChild<QLineEdit *>(QLatin1String(name)))
                e->setText(text);
        };
        type("mittente", QStringLiteral("ufficio@elettrotecnica.example"));
        type("oggetto", QStringLiteral("Preventivo impianto elettrico"));
        type("NOME_DOMINIO", QStringLiteral("elettrotecnica.example"));
        type("SMTP_NOME", QStringLiteral("smtp.elettrotecnica.example"));
        type("SMTP_PORTA", QStringLiteral("587"));
        const auto pick = [mail](const char *name, int row) {
            auto *list = mail->findChild<QListWidget *>(QLatin1String(name));
            if (list && row < list->count()) {
                list->setCurrentRow(row);
                // itemClicked is emitted by hand, so the screen adds the quote and each customer
                // as a click would.
                Q_EMIT list->itemClicked(list->item(row));
            }
        };
        pick("lista_preventivi", 0);
        pick("lista_clienti", 0);
        pick("lista_clienti", 1);
        settle();
        main.grab().save(QDir(out).filePath(QStringLiteral("emailing.png")));
    }

    main.CHIUDI_SCHEDE();
    // A new symbol drawn over the graph paper: a wall light, with the designer's tools.
    main.chooseGroup(6);
    main.chooseEntry(8);
    settle();
    // qobject_cast returns null for any other screen type, and the whole symbol sequence is then
    // skipped.
    if (auto *symbols = qobject_cast<drawing::ui::SimboliScreen *>(
            main.screen(QStringLiteral("simboli")))) {
        click(symbols, "nw");
        click(symbols, "foglio");
        drawing::ui::PixelSheet *view = symbols->sheetView();
        const auto sample = [symbols](const char *name) {
            if (auto *s = symbols->findChild<drawing::ui::ToolSample *>(QLatin1String(name)))
                Q_EMIT s->clicked();
        };
        // One drag on the sheet: press, a single move with the button held, and release at the end
        // point.
        const auto stroke = [view](QPoint from, QPoint to) {
            Q_EMIT view->pressed(from);
            Q_EMIT view->moved(to, true);
            Q_EMIT view->released(to);
        };
        // With these tools chosen, the first stroke starts and ends at (50, 50); the rest are
        // drawn with the line tool.
        sample("cerchio3");
        sample("tratto2");
        stroke({50, 50}, {50, 50});
        click(symbols, "linea");
        // Two diagonals crossing at (50, 50), a vertical from 65 to 88 with a horizontal at 88,
        // and a vertical from 10 to 34 above.
        stroke({40, 40}, {60, 60});
        stroke({40, 60}, {60, 40});
        stroke({50, 65}, {50, 88});
        stroke({30, 88}, {70, 88});
        stroke({50, 10}, {50, 34});
        // Both fields are filled in one loop, the text chosen by comparing the field name.
        for (const char *field : {"CODICE", "DESCRIZIONE"})
            if (auto *edit = symbols->findChild<QLineEdit *>(QLatin1String(field)))
                edit->setText(QLatin1String(field) == QLatin1String("CODICE")
                                  ? QStringLiteral("APPLIQUE")
                                  : QStringLiteral("Punto luce a parete"));
        settle();
        main.grab().save(QDir(out).filePath(QStringLiteral("simboli.png")));
        answers.queue(true); // the new symbol is left unsaved
        main.CHIUDI_SCHEDE();
    }
    // The demo flat on its grid, opened for editing: the symbol library on the lamp and a
    // line being drawn; then the drawing as it prints.
    main.chooseGroup(4);
    main.chooseEntry(6);
    settle();
    if (auto *cad = qobject_cast<drawing::ui::CadScreen *>(main.screen(QStringLiteral("cad")))) {
        click(cad, "prim");
        // The sheet is composed and printed right after "prim", before the edits below, so the PDF
        // shows the drawing unchanged.
        const QImage plan = cad->installationSheet().composed();
        const auto surface = printing::beginPdf(QDir(out).filePath(QStringLiteral("disegno.pdf")),
                                                QStringLiteral("Progetto impianto"));
        printing::drawDrawing(*surface, plan);
        if (!surface->endDocument())
            qWarning("cannot write disegno.pdf");
        click(cad, "agg");
        click(cad, "AV");
        click(cad, "AV");
        if (auto *line = cad->findChild<drawing::ui::ClickableLabel *>(QStringLiteral("linea")))
            Q_EMIT line->clicked();
        drawing::ui::PixelSheet *view = cad->sheetView();
        // Press and move without release: the grab catches the line being drawn, and the release
        // comes after it.
        Q_EMIT view->pressed(QPoint(330, 285));
        Q_EMIT view->moved(QPoint(400, 318), true);
        settle();
        main.grab().save(QDir(out).filePath(QStringLiteral("cad.png")));
        Q_EMIT view->released(QPoint(400, 318));
        answers.queue(true); // the edit is left unsaved
        main.CHIUDI_SCHEDE();
    }
    // A wholesaler's list of 500 items brought in: the preview and the summary.
    {
        QString families;
        // Written into the data folder under a name starting with GRS, so the family file
        // GRSFSC.TXT lands beside it.
        const QString listPath = QDir(folder.path()).filePath(QStringLiteral("GRSLSG.TXT"));
        // If the files cannot be written the import shot is skipped, with no warning.
        if (gen::writeMetelFiles(listPath, 500, false, &error, &families)) {
            main.chooseGroup(0);
            main.chooseEntry(4);
            settle();
            if (ui::Screen *lists = main.screen(QStringLiteral("listini"))) {
                for (const auto &[name, value] : {std::pair{"RICARICO", "30"}, {"RICARICO1", "25"},
                                                  {"RICARICO2", "20"}, {"SCONTO2", "5"}, {"RICARICO3", "15"},
                                                  {"RICARICO4", "10"}})
                    if (auto *edit = lists->findChild<QLineEdit *>(QLatin1String(name)))
                        edit->setText(QLatin1String(value));
                if (auto *suppliers = lists->findChild<QComboBox *>(QStringLiteral("fornitore")))
                    suppliers->setCurrentIndex(0);
                // Queued before "sfoglia", so the file question is answered with this path.
                answers.queue(listPath);
                click(lists, "sfoglia");
                click(lists, "importa");
                settle();
                main.grab().save(QDir(out).filePath(QStringLiteral("listini.png")));
                main.CHIUDI_SCHEDE();
            }
        }
    }
    // The fiscal layout editor, opened from "Prospetti di stampa".
    if (main.openScreen(QStringLiteral("moduli_fiscali"))) {
        settle();
        main.grab().save(QDir(out).filePath(QStringLiteral("moduli-fiscali.png")));
        main.CHIUDI_SCHEDE();
    }
    if (auto *cf = qobject_cast<masterdata::CFiscaleScreen *>(main.openScreen(QStringLiteral("CFiscale")))) {
        // The name is set through the screen; birth date (day/month/two-digit year), sex and place
        // are typed into their widgets.
        cf->setPerson(QStringLiteral("Bianchi"), QStringLiteral("Giulia"));
        cf->findChild<QLineEdit *>(QStringLiteral("DATAN"))->setText(QStringLiteral("14/07/85"));
        cf->findChild<QRadioButton *>(QStringLiteral("femmina"))->setChecked(true);
        cf->findChild<QLineEdit *>(QStringLiteral("luogo"))->setText(QStringLiteral("Bologna"));
        settle();
        main.grab().save(QDir(out).filePath(QStringLiteral("codice-fiscale.png")));
    }
    // The customer labels, and their designer with the customer's code added as a barcode.
    main.CHIUDI_SCHEDE();
    if (auto *labelScreen =
            qobject_cast<utilities::LabelScreen *>(main.openScreen(QStringLiteral("label_clienti")))) {
        settle();
        main.grab().save(QDir(out).filePath(QStringLiteral("etichette.png")));
        // An item is added to the designer, and its text, barcode flag, position and size are set.
        utilities::LabelDesigner *designer = labelScreen->design();
        designer->addItem();
        if (auto *text = designer->findChild<QLineEdit *>(QStringLiteral("testo")))
            text->setText(QStringLiteral("{CODICE}"));
        if (auto *barcode = designer->findChild<QCheckBox *>(QStringLiteral("codice_a_barre")))
            barcode->setChecked(true);
        const auto set = [designer](const char *name, double value) {
            if (auto *box = designer->findChild<QDoubleSpinBox *>(QLatin1String(name)))
                box->setValue(value);
        };
        set("y", 28.5);
        set("larghezza", 35);
        set("altezza", 7);
        settle();
        // The designer is grabbed by itself instead of the main window.
        designer->grab().save(QDir(out).filePath(QStringLiteral("etichette-designer.png")));
        designer->reject(); // the question that follows is answered No: nothing is saved
        main.CHIUDI_SCHEDE();
    }
    // A filled declaration of conformity. With CORVANE_STAMPANTE_PDF set, its printed
    // page is written there too.
    data::exec(db, QStringLiteral("INSERT INTO DICHIARAZIONE (A, B, C, D, E, F, G, H, I, L, M, N, O, P, Q, R, S, T, "
                                  "U, V, Z, W, X, F15, F2, F5, F6, F7, F8, F10, F12, F14) VALUES ('Mario Bianchi', "
                                  "'Bianchi Impianti srl', 'elettrico', 'Via Po', '3', 'Torino', 'TO', "
                                  "'011 654321', '01234567890', 'Torino', '123456', 'Torino', '98765', "
                                  "'Impianto elettrico di appartamento con quadro e 24 punti luce', 'Rossi Mario', "
                                  "'Bologna', 'BO', 'Via Emilia', '12', 'A', '2', '5', 'Rossi Mario', "
                                  "1, 1, 1, 1, 1, 1, 1, 1, 1)"));
    main.CHIUDI_SCHEDE();
    main.chooseGroup(6);
    main.chooseEntry(5);
    settle();
    main.grab().save(QDir(out).filePath(QStringLiteral("conformita.png")));
    // The print button is clicked only when the variable is set, so a plain run prints nothing.
    if (auto *screen = main.findChild<QWidget *>(QStringLiteral("m_conformita"));
        screen && qEnvironmentVariableIsSet("CORVANE_STAMPANTE_PDF"))
        if (auto *print = screen->findChild<QPushButton *>(QStringLiteral("stampa")))
            print->click();

    // A letter being written.
    main.CHIUDI_SCHEDE();
    main.chooseGroup(6);
    main.chooseEntry(0);
    settle();
    if (ui::Screen *letters = main.screen(QStringLiteral("mailing"))) {
        click(letters, "nw");
        if (auto *text = letters->findChild<QPlainTextEdit *>(QStringLiteral("TESTO")))
            text->setPlainText(QStringLiteral(
                "Spett.le Condominio Via Emilia 12\n40100 Bologna\n\nOggetto: verifica periodica "
                "dell'impianto di messa a terra\n\nCon la presente comunichiamo che la verifica "
                "biennale dell'impianto di terra è prevista per il giorno 15 gennaio.\n\n"
                "Distinti saluti"));
        // Top and left margins, 20 and 25.
        for (const auto &[name, value] : {std::pair{"BORDO_SUP", "20"}, {"BORDO_LEFT", "25"}})
            if (auto *edit = letters->findChild<QLineEdit *>(QLatin1String(name)))
                edit->setText(QLatin1String(value));
        settle();
        main.grab().save(QDir(out).filePath(QStringLiteral("mailing.png")));
        // Queued before closing, as the unsaved letter raises a question.
        answers.queue(true); // closing drops the letter being written
        main.CHIUDI_SCHEDE();
    }

    // The data import of a dBASE table of customers, waiting for the confirmation.
    main.chooseGroup(0);
    main.chooseEntry(2);
    settle();
    if (auto *import = qobject_cast<utilities::ImportanaScreen *>(main.screen(QStringLiteral("importana")))) {
        if (auto *dbase = import->findChild<QRadioButton *>(QStringLiteral("dbase")))
            dbase->click();
        import->openSource(QStringLiteral(CORVANE_TEST_DATA "/legacy/clienti_dbase3_memo_cp1252.dbf"));
        auto *sources = import->findChild<QListWidget *>(QStringLiteral("origine"));
        auto *targets = import->findChild<QListWidget *>(QStringLiteral("destinazione"));
        // Selects an exact match by text and emits itemClicked as a click would; a name not in the
        // list is skipped.
        const auto pick = [](QListWidget *list, const QString &text) {
            const auto found = list ? list->findItems(text, Qt::MatchExactly) : QList<QListWidgetItem *>();
            if (found.isEmpty())
                return;
            list->setCurrentItem(found.first());
            Q_EMIT list->itemClicked(found.first());
        };
        // Each source field is picked, then its target, pairing them one by one; DATAINS goes to
        // DATA_1.
        for (const auto &[from, to] : {std::pair{"CODICE", "CODICE"}, {"COGNOME", "COGNOME"}, {"NOME", "NOME"},
                                       {"CITTA", "CITTA"}, {"DATAINS", "DATA_1"}}) {
            pick(sources, QLatin1String(from));
            pick(targets, QLatin1String(to));
        }
        click(import, "applica");
        settle();
        main.grab().save(QDir(out).filePath(QStringLiteral("importana.png")));
        // "annulla" is clicked after the shot, so nothing is imported.
        click(import, "annulla");
        main.CHIUDI_SCHEDE();
    }
    // On return the temporary data folder and everything written into it are removed; only the
    // output folder remains.
    return 0;
}
