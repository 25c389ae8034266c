// The drawing screens, one test class after the other.
#include <QApplication>

int runSimboliTests(int argc, char **argv);
int runCadTests(int argc, char **argv);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int failed = 0;
    failed += runSimboliTests(argc, argv);
    failed += runCadTests(argc, argv);
    return failed;
}
