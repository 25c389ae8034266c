// The utilities tests: one test class per screen family, run one after the other.
#include <QApplication>

int runUtilitiesTests(int argc, char **argv);
int runConformitaTests(int argc, char **argv);
int runImportanaTests(int argc, char **argv);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int failed = 0;
    failed += runUtilitiesTests(argc, argv);
    failed += runConformitaTests(argc, argv);
    failed += runImportanaTests(argc, argv);
    return failed;
}
