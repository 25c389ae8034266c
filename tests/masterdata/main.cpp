// The master-data tests: one test class per screen family, run one after the other.
#include <QApplication>

int runMasterdataTests(int argc, char **argv);
int runPersonTests(int argc, char **argv);
int runListTests(int argc, char **argv);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int failed = 0;
    failed += runMasterdataTests(argc, argv);
    failed += runPersonTests(argc, argv);
    failed += runListTests(argc, argv);
    return failed;
}
