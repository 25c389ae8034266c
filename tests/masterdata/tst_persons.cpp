#include <QtTest>

class TestPersons : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void placeholder() {}
};

int runPersonTests(int argc, char **argv)
{
    TestPersons t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_persons.moc"
