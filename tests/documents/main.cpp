// The document screen tests, one class after the other.
#include <QApplication>

int runIssuedTests(int argc, char **argv);
int runFattureTests(int argc, char **argv);
int runPreventiviTests(int argc, char **argv);
int runDdtTests(int argc, char **argv);
int runDifferiteTests(int argc, char **argv);

// Each QTest::qExec returns its count of failed tests. The counts are summed, so the exit code is
// non-zero when any class failed.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int failed = 0;
    failed += runIssuedTests(argc, argv);
    failed += runFattureTests(argc, argv);
    failed += runPreventiviTests(argc, argv);
    failed += runDdtTests(argc, argv);
    failed += runDifferiteTests(argc, argv);
    return failed;
}
