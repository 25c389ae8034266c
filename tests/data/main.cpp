// The data tests: the store and its cursors, the key columns, the conversion of older
// files, run one after the other.
#include <QApplication>

int runDataTests(int argc, char **argv);
int runTextKeyTests(int argc, char **argv);
int runConversionTests(int argc, char **argv);
int runStockTests(int argc, char **argv);
int runDocumentTests(int argc, char **argv);
int runIssuingTests(int argc, char **argv);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int failed = 0;
    failed += runDataTests(argc, argv);
    failed += runTextKeyTests(argc, argv);
    failed += runConversionTests(argc, argv);
    failed += runStockTests(argc, argv);
    failed += runDocumentTests(argc, argv);
    failed += runIssuingTests(argc, argv);
    return failed;
}
