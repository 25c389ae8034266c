#pragma once

#include "core/keyvalidator.h"
#include "core/sharedvalues.h"
#include "data/documents.h"
#include "mail.h"
#include "printing/printers.h"
#include "scanner.h"
#include "services.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace corvane::ui {

// What main creates once and hands to every screen: the data folder, the shared
// database connection, the program-wide values and the services.
class AppContext
{
public:
    struct Services
    {
        std::unique_ptr<Dialogs> dialogs;
        std::unique_ptr<Clock> clock;
        std::unique_ptr<printing::Printers> printers;
        std::unique_ptr<Desktop> desktop;
        std::unique_ptr<Scanner> scanner;
        std::unique_ptr<Mail> mail;
    };

    AppContext(QString dataFolder, Services services);
    ~AppContext();
    AppContext(const AppContext &) = delete;
    AppContext &operator=(const AppContext &) = delete;

    // The real services, on the screen.
    static Services systemServices();

    const QString &dataFolder() const { return m_dataFolder; }
    // Path of a file of the data folder (names match without regard to case).
    QString path(const QString &fileName) const;

    // The shared connection to bancadati.MDB, opened on first use.
    QSqlDatabase db();
    // Makes sure the shared connection is open (the screens ask for this at every
    // theme and menu choice). An open connection is kept: closing it would finalize
    // the statements of every open cursor.
    void reopenDatabase();
    // Closes and opens the shared connection for real (after the file was replaced).
    void reconnectDatabase();
    // Closes the shared connection so the file can be replaced; the next db() opens
    // it again. The connection stays registered, so copies held elsewhere stay valid.
    void closeDatabase();
    // A connection to COMUNI.MDB or citta.mdb, opened on first use.
    QSqlDatabase townsDb();
    QSqlDatabase placeCodesDb();

    core::SharedValues values;
    // The document a screen asked to print; the print screens take it from here.
    std::optional<data::documents::DocumentToPrint> documentToPrint;
    // What a screen asked the preview to show: drawn exactly as it will print, in the
    // printer font of the file named.
    struct Preview
    {
        QString title;
        QString fontFile;
        std::function<void(printing::PrintSurface &)> draw;
    };
    std::optional<Preview> preview;

    Dialogs &dialogs() { return *m_services.dialogs; }
    Clock &clock() { return *m_services.clock; }
    printing::Printers &printers() { return *m_services.printers; }
    Desktop &desktop() { return *m_services.desktop; }
    Scanner &scanner() { return *m_services.scanner; }
    Mail &mail() { return *m_services.mail; }

    // The program's version, "major.minor.revision".
    static QString version();

private:
    QSqlDatabase connection(const QString &name, const QString &file);

    QString m_dataFolder;
    Services m_services;
    QString m_prefix;
};

// Creates whatever the data folder lacks: the databases, the background pictures,
// the command picture and the help page. Existing files are left alone.
bool prepareDataFolder(const QString &folder, QString *error = nullptr);

} // namespace corvane::ui
