/*
 * Checks the built-in pictures: each named resource and each background must come out at its fixed
 * size, show more than a flat fill, be drawn the same on every call and be found whatever the
 * letter case, while unknown names give null images. Two helpers sample the pixels, one for colour
 * variety and one for the darkest point of the neutral backgrounds. kBackgrounds is the single
 * list of background names, sizes and neutral flags that the name, size and file-writing tests all
 * read. writeBackgrounds is checked for writing readable JPEG files, for keeping files already
 * there and for reporting a folder it cannot create.
 */
#include "ui/artwork.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdlib>

using namespace corvane::ui;

namespace {

// More than a handful of distinct colours: a gradient or a motif, not a flat fill.
int distinctColours(const QImage &img, int enough)
{
    // Samples every third pixel in both directions and returns as soon as `enough` colours are
    // seen, so the result never exceeds `enough`; a 64×64 icon gives 22×22 = 484 samples at most.
    QSet<QRgb> seen;
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3) {
            seen.insert(img.pixel(x, y));
            if (seen.size() >= enough)
                return int(seen.size());
        }
    return int(seen.size());
}

// Reads every pixel, not a sample, so a single dark spot is caught; an empty image returns 255
// because the loops never run.
int darkestLightness(const QImage &img)
{
    int darkest = 255;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            darkest = std::min(darkest, QColor(img.pixel(x, y)).lightness());
    return darkest;
}

// One expected background: file name, size in pixels, and whether it is a neutral one that must
// stay light.
struct BackgroundRow
{
    const char *name;
    int width;
    int height;
    bool neutral;
};

// Ten rows, five sizes each in a plain and a neutral form; the counts of 10 in the
// writeBackgrounds tests match this list.
const BackgroundRow kBackgrounds[] = {
    {"ELE_800.jpg", 800, 600, false},
    {"ELE_1024.jpg", 1024, 768, false},
    {"ELE_1152_864.jpg", 1152, 864, false},
    {"ELE_1280_960.jpg", 1280, 960, false},
    {"ELE_1280_1024.jpg", 1280, 1024, false},
    {"ele_800_neutro.jpg", 800, 600, true},
    {"ele_1024_neutro.jpg", 1024, 768, true},
    {"ele_1152_neutro.jpg", 1152, 864, true},
    {"ele_1280_960_neutro.jpg", 1280, 960, true},
    {"ele_1280_1024_neutro.jpg", 1280, 1024, true},
};

} // namespace

class TstArtwork : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void resourcePictureHasItsSize_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::newRow("icon") << "ICONA" << QSize(64, 64);
        QTest::newRow("side panel") << "BASELEFT" << QSize(132, 1024);
        QTest::newRow("top bar") << "TOOLBAR" << QSize(1600, 32);
        QTest::newRow("button") << "BOTTONI" << QSize(120, 32);
        QTest::newRow("start") << "AVVIO" << QSize(400, 263);
        // A mixed-case name must give the same picture as the upper-case one.
        QTest::newRow("any case") << "Bottoni" << QSize(120, 32);
    }

    void resourcePictureHasItsSize()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        const QImage img = resourcePicture(name);
        QVERIFY(!img.isNull());
        QCOMPARE(img.size(), size);
        QVERIFY(distinctColours(img, 16) >= 16);
        QCOMPARE(resourcePicture(name), img); // drawn the same way every time
    }

    void barsKeepTheirHouseColours_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("top bar blue") << "TOOLBAR" << QColor(84, 147, 188);
        QTest::newRow("side panel amber") << "BASELEFT" << QColor(230, 182, 19);
    }

    // The labels on the bars are chosen for these colours: the pictures
    // must stay close to them on average.
    void barsKeepTheirHouseColours()
    {
        QFETCH(QString, name);
        QFETCH(QColor, colour);
        // RGB32 gives every pixel() an opaque value whose channels can be summed directly.
        const QImage img = resourcePicture(name).convertToFormat(QImage::Format_RGB32);
        qint64 r = 0, g = 0, b = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb px = img.pixel(x, y);
                r += qRed(px);
                g += qGreen(px);
                b += qBlue(px);
            }
        // Integer division gives the mean of each channel, which must lie within 16 of the house
        // colour.
        const qint64 n = qint64(img.width()) * img.height();
        QVERIFY(std::abs(int(r / n) - colour.red()) <= 16);
        QVERIFY(std::abs(int(g / n) - colour.green()) <= 16);
        QVERIFY(std::abs(int(b / n) - colour.blue()) <= 16);
    }

    void backgroundNamesAreTheTen()
    {
        QStringList expected;
        for (const BackgroundRow &row : kBackgrounds)
            expected << QLatin1String(row.name);
        QStringList names = backgroundFileNames();
        // Both lists are sorted so the order backgroundFileNames returns does not matter, while a
        // missing, extra or repeated name still fails.
        names.sort();
        expected.sort();
        QCOMPARE(names, expected);
    }

    void backgroundHasItsSize_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("neutral");
        for (const BackgroundRow &row : kBackgrounds)
            QTest::newRow(row.name)
                << QString::fromLatin1(row.name) << QSize(row.width, row.height) << row.neutral;
    }

    void backgroundHasItsSize()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(bool, neutral);
        const QImage img = backgroundPicture(name);
        QVERIFY(!img.isNull());
        QCOMPARE(img.size(), size);
        QVERIFY(distinctColours(img, 16) >= 16);
        // Forms sit on the screen backgrounds: nothing dark may show through.
        if (neutral) {
            const int darkest = darkestLightness(img);
            // A neutral background whose darkest pixel falls below lightness 190 fails, with that
            // value in the message.
            QVERIFY2(darkest >= 190, qPrintable(QString::number(darkest)));
        }
        // The upper-cased name must find the same background.
        QCOMPARE(backgroundPicture(name.toUpper()).size(), size);
    }

    void unknownNamesGiveNullPictures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("background");
        // Each row tries a name in the wrong family or one close to a real name, so lookups must
        // match exactly and stay within their own family.
        QTest::newRow("empty resource") << "" << false;
        QTest::newRow("near resource") << "ICONA2" << false;
        QTest::newRow("background as resource") << "ELE_800.jpg" << false;
        QTest::newRow("empty background") << "" << true;
        QTest::newRow("no extension") << "ELE_800" << true;
        QTest::newRow("other size") << "ELE_640.jpg" << true;
        QTest::newRow("resource as background") << "ICONA" << true;
    }

    void unknownNamesGiveNullPictures()
    {
        QFETCH(QString, name);
        QFETCH(bool, background);
        QVERIFY((background ? backgroundPicture(name) : resourcePicture(name)).isNull());
    }

    void writeBackgroundsCreatesReadableJpegs()
    {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        // Two levels below the temporary folder, neither existing yet, so writeBackgrounds has to
        // create the whole path.
        const QString folder = tmp.filePath(QStringLiteral("dati/sfondi"));
        QVERIFY(writeBackgrounds(folder));
        const QStringList written = QDir(folder).entryList(QDir::Files);
        QCOMPARE(written.size(), 10);
        for (const BackgroundRow &row : kBackgrounds) {
            QImageReader reader(QDir(folder).filePath(QLatin1String(row.name)));
            // The reader must find JPEG data in each file, and the image must decode at the size
            // listed in kBackgrounds.
            QCOMPARE(reader.format(), QByteArray("jpeg"));
            const QImage img = reader.read();
            QVERIFY2(!img.isNull(), row.name);
            QCOMPARE(img.size(), QSize(row.width, row.height));
        }
    }

    void writeBackgroundsLeavesExistingFilesAlone()
    {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        // A file already named like a background, holding text instead of a picture.
        const QString marker = tmp.filePath(QStringLiteral("ELE_1024.jpg"));
        const QByteArray content("not a picture, placed by the user");
        {
            QFile f(marker);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        QVERIFY(writeBackgrounds(tmp.path()));
        QFile f(marker);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file keeps its bytes, so it was not replaced, while the ten files found show the
        // other nine were still written.
        QCOMPARE(f.readAll(), content);
        QCOMPARE(QDir(tmp.path()).entryList(QDir::Files).size(), 10);
    }

    void writeBackgroundsReportsAFolderItCannotMake()
    {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        // A plain file stands where a folder would be needed, so no path beneath it can be
        // created.
        const QString blocker = tmp.filePath(QStringLiteral("file"));
        {
            QFile f(blocker);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // The failure must come back as false rather than a partial write.
        QVERIFY(!writeBackgrounds(blocker + QStringLiteral("/sfondi")));
    }
};

QTEST_MAIN(TstArtwork)
#include "tst_artwork.moc"
