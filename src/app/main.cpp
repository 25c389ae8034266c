#include "data/datafolder.h"
#include "language.h"
#include "mainwindow.h"
#include "screenregistry.h"
#include "startscreen.h"
#include "ui/context.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>

using namespace corvane;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    QApplication::setOrganizationName(QStringLiteral("Corvane"));
    QApplication::setApplicationVersion(ui::AppContext::version());
    app::useItalianLanguage();

    const QString folder = data::defaultDataFolder();
    QString error;
    if (!ui::prepareDataFolder(folder, &error)) {
        QMessageBox::critical(nullptr, QStringLiteral("Corvane"),
                              QStringLiteral("Impossibile preparare la cartella dei dati %1:\n%2")
                                  .arg(folder, error));
        return 1;
    }

    ui::AppContext ctx(folder, ui::AppContext::systemServices());
    app::StartScreen start(ctx.path(QString::fromLatin1(data::files::Database)));
    // A file the start-up could not bring to the current format is left as it was;
    // working on it would show empty archives, so the program says so and ends.
    if (const QStringList old = data::filesInOlderFormat(folder); !old.isEmpty()) {
        QMessageBox::critical(nullptr, QStringLiteral("Corvane"),
                              QStringLiteral("Impossibile aggiornare gli archivi %1 al formato attuale: "
                                             "i dati non sono stati modificati. Liberare spazio sul disco "
                                             "o chiudere i programmi che usano gli archivi, poi riavviare "
                                             "Corvane.")
                                  .arg(old.join(QStringLiteral(", "))));
        return 1;
    }
    app::MainWindow main(ctx, app::ScreenRegistry::standard());
    QObject::connect(&start, &app::StartScreen::finished, &main, [&main] {
        // Without a window manager "maximised" means nothing: take the screen.
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            main.setGeometry(screen->availableGeometry());
        main.showMaximized();
        if (!main.hasEnded()) // a second copy stops at the first activation
            main.start();
    });
    start.show();
    return app.exec();
}
