/*
 * Command-line entry of the generator. It picks one of three modes from the arguments: price-list
 * files through writeMetelFiles, the demo office, or bulk data sized by numeric options. It hands
 * the work to the generator functions and turns their outcome into an exit status and a message on
 * standard error. Usage errors return 2, a failed run returns 1 and success returns 0.
 */
#include "generator.h"
#include "metelfile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QStringList>
#include <QTextStream>

// corvane-gen DIR --clienti N --articoli N --storico N --fatture N --fornitori N
//                 --righe N --ddt N --preventivi N --acquisti N --collaboratori N
//                 --impegni N --simboli N --progetti N
// corvane-gen DIR --demo
// corvane-gen --metel FILE N [--021]
int main(int argc, char *argv[])
{
    // Pictures are drawn (backgrounds, symbols) but nothing is shown: no display needed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Created only after the platform variable is set, because the application chooses its
    // platform plugin when it is constructed. It is a QGuiApplication rather than a core one
    // because pictures are painted onto images.
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QTextStream err(stderr);
    // With neither a folder nor a mode, only the usage line is printed, with status 2, the same
    // status every usage error below returns.
    if (args.size() < 2) {
        err << "uso: corvane-gen CARTELLA [--clienti N] [--articoli N] [--storico N] [--fatture N] "
               "[--fornitori N] [--righe N] [--ddt N] [--preventivi N] [--acquisti N] "
               "[--collaboratori N] [--impegni N] [--simboli N] [--progetti N] | --demo\n";
        return 2;
    }
    // The list-file mode has to be the first argument: the file comes next, then the count, and
    // --021 is looked for anywhere in the arguments.
    if (args.at(1) == QLatin1String("--metel")) {
        bool ok = false;
        // value() gives an empty string when the count is missing, so toInt fails and the usage
        // line is printed before args.at(2) is ever read.
        const int n = args.value(3).toInt(&ok);
        if (!ok || n < 0) {
            err << "uso: corvane-gen --metel FILE N [--021]\n";
            return 2;
        }
        QString error, families;
        // The third argument says whether --021 was given. families receives the path of the
        // discount-families file, which the success message reports.
        if (!corvane::gen::writeMetelFiles(args.at(2), n, args.contains(QStringLiteral("--021")),
                                           &error, &families)) {
            err << error << '\n';
            return 1;
        }
        err << "listino Metel in " << args.at(2) << ", famiglie di sconto in " << families << '\n';
        return 0;
    }
    const QString folder = args.at(1);
    QString error;
    // --demo is looked for anywhere after the folder and wins over any size option, whose values
    // are then ignored.
    if (args.contains(QStringLiteral("--demo"))) {
        if (!corvane::gen::generateDemo(folder, &error)) {
            err << error << '\n';
            return 1;
        }
        return 0;
    }
    corvane::gen::GeneratorSizes sizes;
    // Options are read as name/value pairs from the argument after the folder. A trailing name
    // with no value is dropped by the loop condition, and sizes not given keep the defaults of
    // GeneratorSizes. Example: DIR --clienti 100 --ddt 5 sets two sizes, while DIR --clienti -1
    // stops with status 2.
    for (int i = 2; i + 1 < args.size(); i += 2) {
        bool ok = false;
        const int n = args.at(i + 1).toInt(&ok);
        if (!ok || n < 0) {
            err << "numero non valido: " << args.at(i + 1) << '\n';
            return 2;
        }
        const QString opt = args.at(i);
        if (opt == QLatin1String("--clienti"))
            sizes.clienti = n;
        else if (opt == QLatin1String("--articoli"))
            sizes.articoli = n;
        else if (opt == QLatin1String("--storico"))
            sizes.storico = n;
        else if (opt == QLatin1String("--fatture"))
            sizes.fatture = n;
        else if (opt == QLatin1String("--fornitori"))
            sizes.fornitori = n;
        else if (opt == QLatin1String("--righe"))
            sizes.righe = n;
        else if (opt == QLatin1String("--ddt"))
            sizes.ddt = n;
        else if (opt == QLatin1String("--preventivi"))
            sizes.preventivi = n;
        else if (opt == QLatin1String("--acquisti"))
            sizes.acquisti = n;
        else if (opt == QLatin1String("--collaboratori"))
            sizes.collaboratori = n;
        else if (opt == QLatin1String("--impegni"))
            sizes.impegni = n;
        else if (opt == QLatin1String("--simboli"))
            sizes.simboli = n;
        else if (opt == QLatin1String("--progetti"))
            sizes.progetti = n;
        else {
            err << "opzione sconosciuta: " << opt << '\n';
            return 2;
        }
    }
    // The time covers the whole generation, commit included, and is printed in seconds with one
    // decimal: 12345 ms prints as 12.3.
    QElapsedTimer timer;
    timer.start();
    if (!corvane::gen::generate(folder, sizes, &error)) {
        err << error << '\n';
        return 1;
    }
    err << "dati generati in " << QString::number(timer.elapsed() / 1000.0, 'f', 1) << " s\n";
    return 0;
}
