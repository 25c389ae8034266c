// The generator's symbols and installation drawings read back from the database as the
// drawing screens read them.
#include "data/database.h"
#include "data/datafolder.h"
#include "drawing/installationsheet.h"
#include "drawing/picturestore.h"
#include "drawing/raster.h"
#include "drawing/symbolsheet.h"
#include "drawing/symboltransform.h"
#include "drawinggen.h"
#include "generator.h"
#include "support/testenv.h"

#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvane;
using drawing::InstallationSheet;
using drawing::SymbolSheet;

namespace {

int blackPixels(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == drawing::Black;
    return n;
}

// Only black, white and (on a drawing) the grid's grey: no preview grey, no smoothing.
bool onlyDrawingColours(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (c != drawing::Black && c != drawing::White && c != InstallationSheet::GridColour)
                return false;
        }
    return true;
}

struct Row
{
    QString code, description;
    QByteArray picture;
};

// The rows of SIMBOLI (code, description, picture) or PROGETTI (code, picture), in order.
QList<Row> readRows(const QString &folder, bool symbols)
{
    QList<Row> rows;
    const QString conn = QStringLiteral("drawinggen-read");
    {
        QSqlDatabase db =
            data::openDatabase(data::dataFile(folder, QStringLiteral("bancadati.MDB")), conn);
        QSqlQuery q = data::select(
            db, symbols
                    ? QStringLiteral("SELECT CODICE, DESCRIZIONE, SIMBOLO FROM SIMBOLI "
                                     "ORDER BY rowid")
                    : QStringLiteral("SELECT CODICE, '', PROGETTO FROM PROGETTI ORDER BY rowid"));
        while (q.next())
            rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toByteArray()});
    }
    data::closeDatabase(conn);
    return rows;
}

bool generateInto(const QString &folder, int symbols, int drawings, QString *error)
{
    gen::GeneratorSizes sizes;
    sizes.simboli = symbols;
    sizes.progetti = drawings;
    return gen::generate(folder, sizes, error);
}

} // namespace

class TestDrawingGenerator : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void generatedRowsReadBack_data();
    void generatedRowsReadBack();
    void sameSizesSameBytes();
    void demoSymbolsSurviveHalfSize_data();
    void demoSymbolsSurviveHalfSize();
    void demoDrawingsWrittenOnce();
};

void TestDrawingGenerator::generatedRowsReadBack_data()
{
    QTest::addColumn<int>("symbols");
    QTest::addColumn<int>("drawings");
    QTest::newRow("symbols only") << 25 << 0;
    // More drawings than the two fixed plans: the generated ones follow.
    QTest::newRow("symbols and drawings") << 13 << 4;
}

void TestDrawingGenerator::generatedRowsReadBack()
{
    QFETCH(int, symbols);
    QFETCH(int, drawings);
    QTemporaryDir dir;
    QString error;
    QVERIFY2(generateInto(dir.path(), symbols, drawings, &error), qPrintable(error));

    const QList<Row> stored = readRows(dir.path(), true);
    QCOMPARE(stored.size(), symbols);
    QSet<QString> codes;
    QSet<QByteArray> pictures;
    for (const Row &s : stored) {
        codes << s.code;
        pictures << s.picture;
        QVERIFY(!s.description.isEmpty());
        // Stored as PNG at the designer's size, exactly as drawn.
        QVERIFY2(s.picture.startsWith("\x89PNG"), qPrintable(s.code));
        const drawing::StoredPicture read = drawing::readPicture(s.picture);
        QVERIFY2(read.isReadable(), qPrintable(s.code));
        QCOMPARE(read.image.size(), QSize(SymbolSheet::Side, SymbolSheet::Side));
        QVERIFY2(onlyDrawingColours(read.image), qPrintable(s.code));
        QVERIFY2(blackPixels(read.image) > 50, qPrintable(s.code));
    }
    QCOMPARE(codes.size(), symbols);
    QVERIFY(codes.contains(QStringLiteral("S0001")));
    // Each picture carries its own serial, so even the thirteenth (the first design again)
    // differs from the first.
    QCOMPARE(pictures.size(), symbols);

    const QList<Row> plans = readRows(dir.path(), false);
    QCOMPARE(plans.size(), drawings);
    QSet<QByteArray> planBytes;
    for (const Row &p : plans) {
        planBytes << p.picture;
        QVERIFY(p.code != QLatin1String("X")); // drawn, not scanned
        const drawing::StoredPicture read = drawing::readPicture(p.picture);
        QVERIFY(read.isReadable());
        QCOMPARE(read.image.size(), InstallationSheet::size());
        QVERIFY(onlyDrawingColours(read.image));
        QVERIFY(blackPixels(read.image) > 2000);
    }
    QCOMPARE(planBytes.size(), drawings);
}

void TestDrawingGenerator::sameSizesSameBytes()
{
    QTemporaryDir first, second;
    QString error;
    QVERIFY2(generateInto(first.path(), 14, 3, &error), qPrintable(error));
    QVERIFY2(generateInto(second.path(), 14, 3, &error), qPrintable(error));
    for (bool symbols : {true, false}) {
        const QList<Row> a = readRows(first.path(), symbols);
        const QList<Row> b = readRows(second.path(), symbols);
        QCOMPARE(a.size(), b.size());
        for (int i = 0; i < a.size(); ++i) {
            QCOMPARE(a[i].code, b[i].code);
            QCOMPARE(a[i].description, b[i].description);
            QVERIFY2(a[i].picture == b[i].picture, qPrintable(QString::number(i)));
        }
    }
}

void TestDrawingGenerator::demoSymbolsSurviveHalfSize_data()
{
    QTest::addColumn<int>("index");
    const QList<gen::DrawnSymbol> all = gen::demoSymbols();
    for (int i = 0; i < all.size(); ++i)
        QTest::newRow(qPrintable(all[i].code)) << i;
}

// The plans stamp symbols at half size: a symbol whose strokes were too thin would lose
// lines there. Every stroke of the full picture keeps a pixel within one of the
// half-size picture's.
void TestDrawingGenerator::demoSymbolsSurviveHalfSize()
{
    QFETCH(int, index);
    const QList<gen::DrawnSymbol> all = gen::demoSymbols();
    QCOMPARE(all.size(), 12);
    const QImage full = all[index].picture;
    QCOMPARE(full.size(), QSize(100, 100));
    const QImage half = drawing::zoomedSymbol(full, full, 50, 50);
    int lost = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            if (full.pixel(x, y) != drawing::Black)
                continue;
            bool kept = false;
            for (int dy = -1; dy <= 1 && !kept; ++dy)
                for (int dx = -1; dx <= 1 && !kept; ++dx) {
                    const QPoint at(x / 2 + dx, y / 2 + dy);
                    kept = half.rect().contains(at) && half.pixel(at) == drawing::Black;
                }
            lost += !kept;
        }
    // Letters of the labels may lose a serif; strokes may not.
    QVERIFY2(lost <= 12, qPrintable(QStringLiteral("%1 pixels lost").arg(lost)));
}

void TestDrawingGenerator::demoDrawingsWrittenOnce()
{
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    QString error;
    for (int run = 0; run < 2; ++run)
        QVERIFY2(gen::writeDemoDrawings(db, &error), qPrintable(error));
    QCOMPARE(test::count(db, QStringLiteral("SIMBOLI")), 12);
    QCOMPARE(test::count(db, QStringLiteral("PROGETTI")), 2);
    QSqlQuery q = data::select(db, QStringLiteral("SELECT PROGETTO FROM PROGETTI ORDER BY rowid"));
    QList<QImage> plans;
    while (q.next())
        plans << drawing::readPicture(q.value(0).toByteArray()).image;
    QCOMPARE(plans.size(), 2);
    // The flat lies on the grid, the workshop on plain white.
    const auto gridPixels = [](const QImage &img) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += img.pixel(x, y) == InstallationSheet::GridColour;
        return n;
    };
    QVERIFY(gridPixels(plans[0]) > 5000);
    QCOMPARE(gridPixels(plans[1]), 0);
}

QTEST_MAIN(TestDrawingGenerator)
#include "tst_drawinggen.moc"
