// The data tests: the store and its cursors, the key columns, the conversion of older
// files, run one after the other.
#include <QApplication>

int runDataTests(int argc, char **argv);
int runTextKeyTests(int argc, char **argv);
int runConversionTests(int argc, char **argv);
int runStockTests(int argc, char **argv);
int runDocumentTests(int argc, char **argv);
int runIssuingTests(int argc, char **argv);
int runDbaseTests(int argc, char **argv);
int runAccessTests(int argc, char **argv);
int runIssuingChild(const QString &folder, const QString &point);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // A child process of the issuing tests: it issues and dies where it is told.
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 4 && args[1] == QLatin1String("--issuing-child"))
        return runIssuingChild(args[2], args[3]);
    int failed = 0;
    failed += runDataTests(argc, argv);
    failed += runTextKeyTests(argc, argv);
    failed += runConversionTests(argc, argv);
    failed += runStockTests(argc, argv);
    failed += runDocumentTests(argc, argv);
    failed += runIssuingTests(argc, argv);
    failed += runDbaseTests(argc, argv);
    failed += runAccessTests(argc, argv);
    return failed;
}
