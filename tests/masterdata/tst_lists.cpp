#include <QtTest>

class TestLists : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void placeholder() {}
};

int runListTests(int argc, char **argv)
{
    TestLists t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_lists.moc"
