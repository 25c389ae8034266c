#include "archivecopy.h"
#include "data/datafolder.h"

#include <QApplication>
#include <QMessageBox>
#include <QTextStream>

// The archive copy started by Corvane on exit: copies the user's data of the data
// folder given as argument (or the default one) and says where the copy is.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    const QString folder = args.size() > 1 ? args.at(1) : corvane::data::defaultDataFolder();
    QString error;
    const QString copy = corvane::backup::copyArchive(folder, QDateTime::currentDateTime(), &error);
    QTextStream out(copy.isEmpty() ? stderr : stdout);
    const bool quiet = args.contains(QStringLiteral("--silenzioso"));
    if (copy.isEmpty()) {
        out << error << Qt::endl;
        if (!quiet)
            QMessageBox::critical(nullptr, QStringLiteral("Copia archivi"), error);
        return 1;
    }
    out << copy << Qt::endl;
    if (!quiet)
        QMessageBox::information(nullptr, QStringLiteral("Copia archivi"),
                                 QStringLiteral("Copia degli archivi eseguita in:\n") + copy);
    return 0;
}
