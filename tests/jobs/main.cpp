// The jobs screens, one test class after the other.
#include <QApplication>

int runInserimentoTests(int argc, char **argv);
int runLavorazioniTests(int argc, char **argv);
int runProgrammazioneTests(int argc, char **argv);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int failed = 0;
    failed += runInserimentoTests(argc, argv);
    failed += runLavorazioniTests(argc, argv);
    failed += runProgrammazioneTests(argc, argv);
    return failed;
}
