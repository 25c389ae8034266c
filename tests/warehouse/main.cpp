// The warehouse screens, one test class after the other.
#include <QApplication>

// Each runner executes one test class and returns its qExec result.
int runListTests(int argc, char **argv);
int runPurchaseTests(int argc, char **argv);
int runOrderTests(int argc, char **argv);
int runMovementTests(int argc, char **argv);
int runInventoryTests(int argc, char **argv);
int runItemTests(int argc, char **argv);
int runPriceListTests(int argc, char **argv);

// One QApplication serves every class; the results are added, so the exit status is nonzero if any
// class had a failure.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int failed = 0;
    failed += runListTests(argc, argv);
    failed += runPurchaseTests(argc, argv);
    failed += runOrderTests(argc, argv);
    failed += runMovementTests(argc, argv);
    failed += runInventoryTests(argc, argv);
    failed += runItemTests(argc, argv);
    failed += runPriceListTests(argc, argv);
    return failed;
}
