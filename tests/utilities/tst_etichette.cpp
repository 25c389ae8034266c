// The labels: the variables of a row, the label engine and its project files, and the
// screens ETICHETTE, label_clienti and label_articoli with the designer.
#include "data/labels.h"
#include "printing/labels.h"
#include "printing/printers.h"
#include "printing/recordingsurface.h"
#include "support/testenv.h"
#include "utilities/etichettescreen.h"
#include "utilities/labeldesigner.h"
#include "utilities/labelscreen.h"

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QtTest>

using namespace corvane;
namespace labels = printing::labels;
using data::labels::Column;
using data::labels::VariableType;
using printing::RecordingSurface;
using utilities::LabelScreen;

// VariableType is used as a QTest column and in QFETCH, which both need it registered as a
// metatype.
Q_DECLARE_METATYPE(data::labels::VariableType)

namespace {

// The same no-printer text is expected from both label screens.
const QString kNoPrinter = QStringLiteral("Nessuna stampante installata!");

// Codes run C00001, C00002, and so on, padded to five digits. COGNOME carries trailing blanks to
// show that substitution trims them. DATA_1 is the date that variables() turns into 45306.
void addCustomers(test::TestEnv &env, int count)
{
    QSqlDatabase db = env.ctx().db();
    for (int i = 1; i <= count; ++i)
        test::insertRow(
            db, QStringLiteral("CLIENTI"),
            {{QStringLiteral("CODICE"), QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0'))},
             {QStringLiteral("RAG_SOC"), QStringLiteral("Ditta %1").arg(i)},
             {QStringLiteral("COGNOME"), QStringLiteral("Rossi     ")},
             {QStringLiteral("NOME"), QStringLiteral("Mario")},
             {QStringLiteral("INDIRIZZO"), QStringLiteral("Via Roma %1").arg(i)},
             {QStringLiteral("CAP"), QStringLiteral("40100")},
             {QStringLiteral("CITTA"), QStringLiteral("Bologna")},
             {QStringLiteral("PROV"), QStringLiteral("BO")},
             {QStringLiteral("DATA_1"), QStringLiteral("2024-01-15")}});
}

// PREZZO_VENDITA 125000 is the value that itemLabelsWithBarcodes expects to see printed as "€
// 12,50".
void addItem(test::TestEnv &env, const QString &code, const QString &barcode)
{
    test::insertRow(env.ctx().db(), QStringLiteral("ARTICOLI_EURO"),
                    {{QStringLiteral("CODICE"), code},
                     {QStringLiteral("DESCRIZIONE"), QStringLiteral("Interruttore ") + code},
                     {QStringLiteral("BARCODE"), barcode},
                     {QStringLiteral("PREZZO_VENDITA"), 125000}});
}

// Pages are counted from 0.
QList<RecordingSurface::Item> textsOnPage(const RecordingSurface &s, int page)
{
    QList<RecordingSurface::Item> out;
    for (const auto &i : s.texts())
        if (i.page == page)
            out << i;
    return out;
}

// The preview the screen asked for, drawn on a recording surface.
std::shared_ptr<RecordingSurface> drawnPreview(test::TestEnv &env)
{
    // If the screen asked for no preview, or gave it no draw function, the surface is returned
    // ended with nothing drawn on it.
    auto surface = std::make_shared<RecordingSurface>(QSizeF(220, 295));
    if (env.ctx().preview && env.ctx().preview->draw)
        env.ctx().preview->draw(*surface);
    surface->endDocument();
    return surface;
}

// A single text item placed 3 mm across and 2 mm down inside each label; every other project
// setting is left at its default.
labels::Project oneTextProject(const QString &text)
{
    labels::Project p;
    labels::Item item;
    item.text = text;
    item.x = 3;
    item.y = 2;
    p.items = {item};
    return p;
}

} // namespace

class TestEtichette : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void variables_data();
    void variables();
    void rowsOfTheTable();
    void substitution_data();
    void substitution();
    void barcodes_data();
    void barcodes();
    void longTextCutToItsWidth();
    void sheetPlacesLabelsAndPages_data();
    void sheetPlacesLabelsAndPages();
    void projectFileRoundTrip();
    void unreadableProject_data();
    void unreadableProject();
    void etichetteOpensLabelScreens();
    void thirtyCustomersOnTwoPages();
    void customerLabelsToPdf();
    void emptyTableGivesNothing_data();
    void emptyTableGivesNothing();
    void noPrinterSaysSoOnBothScreens_data();
    void noPrinterSaysSoOnBothScreens();
    void failedPrintSaysSo();
    void itemLabelsWithBarcodes();
    void designerSavesAndPreviewUsesIt();
    void designerItemsAndVariables();
};

void TestEtichette::variables_data()
{
    // Dates become day counts from 1899-12-30, with time as a fraction: 2024-01-15 gives 45306 and
    // noon that day gives 45306,5. Currency divides the stored integer by 10000 with Italian
    // separators, so 12345678900 gives 1.234.567,89. Null values and BLOBs give empty text.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<VariableType>("kind");
    QTest::addColumn<QString>("value");

    QTest::newRow("boolean yes") << "BOOLEAN" << QVariant(1) << VariableType::Boolean << "Vero";
    QTest::newRow("boolean no") << "BOOLEAN" << QVariant(0) << VariableType::Boolean << "Falso";
    QTest::newRow("smallint") << "SMALLINT" << QVariant(22) << VariableType::Numeric << "22";
    QTest::newRow("negative smallint")
        << "SMALLINT" << QVariant(-3) << VariableType::Numeric << "-3";
    QTest::newRow("double") << "DOUBLE" << QVariant(2.5) << VariableType::Numeric << "2,5";
    QTest::newRow("date") << "DATE" << QVariant(QStringLiteral("2024-01-15")) << VariableType::Date
                          << "45306";
    QTest::newRow("day zero") << "DATE" << QVariant(QStringLiteral("1899-12-30"))
                              << VariableType::Date << "0";
    QTest::newRow("date and time") << "DATE" << QVariant(QStringLiteral("2024-01-15T12:00:00"))
                                   << VariableType::Date << "45306,5";
    QTest::newRow("currency") << "CURRENCY" << QVariant(qint64(125000)) << VariableType::Text
                              << "12,50";
    QTest::newRow("currency thousands")
        << "CURRENCY" << QVariant(qint64(12345678900)) << VariableType::Text << "1.234.567,89";
    QTest::newRow("null date") << "DATE" << QVariant() << VariableType::Date << "";
    QTest::newRow("null smallint") << "SMALLINT" << QVariant() << VariableType::Numeric << "";
    QTest::newRow("null currency") << "CURRENCY" << QVariant() << VariableType::Text << "";
    QTest::newRow("null varchar") << "VARCHAR(25)" << QVariant() << VariableType::Text << "";
    QTest::newRow("varchar") << "VARCHAR(25)" << QVariant(QStringLiteral("Bertè & C."))
                             << VariableType::Text << "Bertè & C.";
    QTest::newRow("picture") << "BLOB" << QVariant(QByteArray("\x89PNG\r\n", 6))
                             << VariableType::Text << "";
}

void TestEtichette::variables()
{
    QFETCH(QString, type);
    QFETCH(QVariant, stored);
    QFETCH(VariableType, kind);
    QFETCH(QString, value);
    const data::labels::Variable v =
        data::labels::variable(Column{QStringLiteral("CAMPO"), type}, stored);
    QCOMPARE(v.name, QStringLiteral("CAMPO"));
    QCOMPARE(v.type, kind);
    QCOMPARE(v.value, value);
}

void TestEtichette::rowsOfTheTable()
{
    test::TestEnv env;
    addCustomers(env, 2);
    const data::labels::Rows rows =
        data::labels::rows(env.ctx().db(), data::labels::LabelTable::Customers);
    // Both inserted customers come back as rows of values, alongside the table's column list.
    QCOMPARE(rows.values.size(), 2);
    QStringList names;
    for (const Column &c : rows.columns)
        names << c.name;
    // Every column of the firm's data, picture included; none of the program's keys.
    QVERIFY(names.contains(QStringLiteral("FOTO")));
    QVERIFY(names.contains(QStringLiteral("COSTO_PERIODICO")));
    QVERIFY(!names.contains(QStringLiteral("COGNOME_K")));
    QHash<QString, data::labels::Variable> byName;
    // Variables are taken from the second row only, indexed by name.
    for (const auto &v : data::labels::variables(rows.columns, rows.values[1]))
        byName.insert(v.name, v);
    QCOMPARE(byName.value(QStringLiteral("CODICE")).value, QStringLiteral("C00002"));
    // The stored date comes out as its day count and keeps the Date type.
    QCOMPARE(byName.value(QStringLiteral("DATA_1")).value, QStringLiteral("45306"));
    QCOMPARE(byName.value(QStringLiteral("DATA_1")).type, VariableType::Date);
    // SC1 was never inserted, yet it reads as Falso.
    QCOMPARE(byName.value(QStringLiteral("SC1")).value, QStringLiteral("Falso"));
    // GIORNO is empty but keeps its Numeric type, so designers still see it as a number.
    QCOMPARE(byName.value(QStringLiteral("GIORNO")).value, QString());
    QCOMPARE(byName.value(QStringLiteral("GIORNO")).type, VariableType::Numeric);
}

void TestEtichette::substitution_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // Known names are replaced, while unknown names and unclosed braces stay as written. An empty
    // value leaves nothing behind, and values lose their padding blanks, so "Rossi     " becomes
    // "Rossi".
    QTest::newRow("two") << "{CAP} {CITTA}"
                         << "40100 Bologna";
    QTest::newRow("around") << "Cap: {CAP}."
                            << "Cap: 40100.";
    QTest::newRow("unknown kept") << "{NESSUNO} {CAP}"
                                  << "{NESSUNO} 40100";
    QTest::newRow("unclosed") << "{CAP} {CITTA"
                              << "40100 {CITTA";
    QTest::newRow("empty value") << "[{VUOTO}]"
                                 << "[]";
    QTest::newRow("blanks of the field") << "{COGNOME} {NOME}"
                                         << "Rossi Mario";
    QTest::newRow("no braces") << "Spett.le"
                               << "Spett.le";
    // A value is never read again as a variable.
    QTest::newRow("value with braces") << "{STRANO}"
                                       << "{CAP}";
}

void TestEtichette::substitution()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const labels::Values values{{QStringLiteral("CAP"), QStringLiteral("40100")},
                                {QStringLiteral("CITTA"), QStringLiteral("Bologna")},
                                {QStringLiteral("VUOTO"), QString()},
                                {QStringLiteral("STRANO"), QStringLiteral("{CAP}")},
                                {QStringLiteral("COGNOME"), QStringLiteral("Rossi     ")},
                                {QStringLiteral("NOME"), QStringLiteral("     Mario")}};
    // Substitution makes one pass: STRANO's value "{CAP}" is not replaced again.
    QCOMPARE(labels::substitute(text, values), expected);
}

void TestEtichette::barcodes_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("asBarcode");
    QTest::addColumn<int>("symbology");

    // Thirteen digits with a correct check digit make an EAN-13. A wrong check digit falls back to
    // Code 128, and content Code 128 cannot hold is printed as plain text.
    QTest::newRow("valid EAN-13") << "8001234567897" << true << int(core::Symbology::Ean13);
    QTest::newRow("code") << "ABC123" << true << int(core::Symbology::Code128);
    QTest::newRow("EAN with a wrong check digit")
        << "8001234567890" << true << int(core::Symbology::Code128);
    // Code 128 holds no such characters: the content is printed as text.
    QTest::newRow("not encodable") << QStringLiteral("Ω-42") << false << 0;
}

void TestEtichette::barcodes()
{
    QFETCH(QString, content);
    QFETCH(bool, asBarcode);
    QFETCH(int, symbology);
    labels::Project project;
    labels::Item code;
    code.text = QStringLiteral("{BARCODE}");
    code.barcode = true;
    code.x = 4;
    code.y = 19;
    code.width = 50;
    code.height = 14;
    project.items = {code};
    const labels::Values values{{QStringLiteral("BARCODE"), content}};
    // The point is the label's corner: the item at (4, 19) lands at (74, 23.5) and keeps its 50 by
    // 14 mm size.
    const QList<labels::Piece> pieces = labels::layoutLabel(project, values, QPointF(70, 4.5));
    QCOMPARE(pieces.size(), 1);
    QCOMPARE(pieces[0].kind == labels::Piece::Barcode, asBarcode);
    QCOMPARE(pieces[0].rect, QRectF(74, 23.5, 50, 14));
    if (asBarcode)
        QCOMPARE(int(pieces[0].symbology), symbology);

    RecordingSurface surface;
    // drawPieces turns the single piece into one Picture spanning its rectangle, or into one Text
    // at its corner.
    labels::drawPieces(surface, pieces);
    QCOMPARE(surface.items().size(), 1);
    const RecordingSurface::Item &drawn = surface.items().first();
    if (asBarcode) {
        QCOMPARE(drawn.kind, RecordingSurface::Item::Picture);
        QCOMPARE(QRectF(QPointF(drawn.x, drawn.y), QPointF(drawn.x2, drawn.y2)),
                 QRectF(74, 23.5, 50, 14));
    } else {
        QCOMPARE(drawn.kind, RecordingSurface::Item::Text);
        QCOMPARE(drawn.text, content);
        QCOMPARE(QPointF(drawn.x, drawn.y), QPointF(74, 23.5));
    }
}

void TestEtichette::longTextCutToItsWidth()
{
    labels::Project project = oneTextProject(QStringLiteral("{RAG_SOC}"));
    // A width of 30 mm is what the long name gets clipped to.
    project.items[0].width = 30;
    RecordingSurface surface;
    const QStringList names = {QStringLiteral("Breve srl"),
                               QStringLiteral("Impianti Elettrici Industriali Bertè e Figli snc")};
    QVERIFY(labels::drawLabels(surface, project, 2, [&](int i) {
        return labels::Values{{QStringLiteral("RAG_SOC"), names[i]}};
    }));
    const auto texts = surface.texts();
    QCOMPARE(texts.size(), 2);
    // The short name needs no clipping, so its clipWidth is 0; the long one is clipped to the
    // item's 30 mm.
    QCOMPARE(texts[0].clipWidth, 0.0);
    QCOMPARE(texts[1].clipWidth, 30.0);
    // Nothing of the long name passes into the next label.
    QVERIFY(surface.rightOf(texts[1]) <= 70 + 3 + 30);
    QVERIFY(surface.rightOf(texts[1]) > 70 + 3 + 20);
}

void TestEtichette::sheetPlacesLabelsAndPages_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("pages");

    // Twenty-four labels fill one sheet, so a 25th opens a second and 72 labels fill exactly
    // three.
    QTest::newRow("none") << 0 << 1; // the surface's own first page, nothing on it
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("a full sheet") << 24 << 1;
    QTest::newRow("one more") << 25 << 2;
    QTest::newRow("three sheets") << 72 << 3;
}

void TestEtichette::sheetPlacesLabelsAndPages()
{
    QFETCH(int, count);
    QFETCH(int, pages);
    labels::Project project = oneTextProject(QStringLiteral("N{N}"));
    project.gapX = 2;
    project.gapY = 1;
    project.marginLeft = 5;
    RecordingSurface surface;
    // Each label's text carries its number counted from 1.
    QVERIFY(labels::drawLabels(surface, project, count, [](int i) {
        return labels::Values{{QStringLiteral("N"), QString::number(i + 1)}};
    }));
    QCOMPARE(surface.pageCount(), pages);
    const auto texts = surface.texts();
    QCOMPARE(texts.size(), count);
    for (int i = 0; i < count; ++i) {
        const int onPage = i % 24;
        QCOMPARE(texts[i].text, QStringLiteral("N%1").arg(i + 1));
        QCOMPARE(texts[i].page, i / 24);
        // With margin 5 and the item at (3, 2), labels step 72 mm across and 37 mm down from 4.5
        // mm. For example, the fifth label (i = 4) is column 1, row 1, at (80, 43.5), and label 25
        // sits on page 1 at (8, 6.5).
        QCOMPARE(texts[i].x, 5 + (onPage % 3) * 72.0 + 3);
        QCOMPARE(texts[i].y, 4.5 + (onPage / 3) * 37.0 + 2);
    }
}

void TestEtichette::projectFileRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(labels::projectFileName(labels::Kind::Items));
    // No file yet: the default project, and nothing to say.
    const labels::Loaded missing = labels::loadProject(path, labels::Kind::Items);
    QVERIFY(missing.problem.isEmpty());
    QCOMPARE(missing.project, labels::defaultProject(labels::Kind::Items));
    QCOMPARE(missing.project.columns, 3);
    QCOMPARE(missing.project.rows, 8);

    // A changed Customers default is saved, then read back with Kind::Items and must equal what
    // was saved, so a readable file wins over the kind's default.
    labels::Project p = labels::defaultProject(labels::Kind::Customers);
    p.columns = 2;
    p.rows = 7;
    p.label = QSizeF(99.1, 38.1);
    p.gapX = 2.5;
    p.items[1].italic = true;
    p.items[1].fontName = QStringLiteral("Courier New");
    // The added item is built positionally, in the field order of labels::Item.
    p.items << labels::Item{
        QStringLiteral("{CODICE}"), QStringLiteral("Arial"), 7, false, false, 1, 2, 3, 4, true};
    QVERIFY(labels::saveProject(path, p));
    const labels::Loaded read = labels::loadProject(path, labels::Kind::Items);
    QVERIFY(read.problem.isEmpty());
    QCOMPARE(read.project, p);
}

void TestEtichette::unreadableProject_data()
{
    QTest::addColumn<QByteArray>("content");

    // Each row fails a different check: content that is not JSON, another format, zero columns, a
    // negative label width, a non-number coordinate, and a version newer than known.
    QTest::newRow("not a project") << QByteArray("LL binary\x01\x02\x03", 12);
    QTest::newRow("someone else's json") << QByteArray(R"({"format":"other","columns":3})");
    QTest::newRow("no columns") << QByteArray(
        R"({"format":"corvane-etichette","version":1,"columns":0,"rows":8})");
    QTest::newRow("negative label") << QByteArray(
        R"({"format":"corvane-etichette","version":1,"label":{"width":-70,"height":36}})");
    QTest::newRow("item without numbers") << QByteArray(
        R"({"format":"corvane-etichette","version":1,"items":[{"text":"x","x":"a"}]})");
    QTest::newRow("newer version") << QByteArray(R"({"format":"corvane-etichette","version":99})");
}

void TestEtichette::unreadableProject()
{
    QFETCH(QByteArray, content);
    test::TestEnv env;
    addCustomers(env, 1);
    // The project file is written at the screen's own path before the preview reads it.
    LabelScreen screen(env.ctx(), labels::Kind::Customers);
    {
        QFile f(screen.projectPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // The preview raises one warning that names the file and says the default is used. The label
    // is still drawn from the default project, with the customer's name at x 5.
    screen.command(QStringLiteral("anteprima"))->click();
    QCOMPARE(env.dialogs().shown().size(), 1);
    QVERIFY(env.dialogs().last().text.contains(QStringLiteral("Predefinito_Label_Clienti.lbl")));
    QVERIFY(env.dialogs().last().text.contains(QStringLiteral("predefinito")));
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Warning);
    // The default project drew the label; the file is as it was.
    const auto surface = drawnPreview(env);
    QVERIFY(surface->findText(QStringLiteral("Ditta 1")));
    QVERIFY(surface->findText(QStringLiteral("Rossi Mario")));
    QCOMPARE(surface->findText(QStringLiteral("Rossi Mario"))->x, 5.0);
    // The unreadable file is left byte for byte as it was.
    QFile f(screen.projectPath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), content);
}

void TestEtichette::etichetteOpensLabelScreens()
{
    test::TestEnv env;
    utilities::EtichetteScreen screen(env.ctx());
    QCOMPARE(screen.objectName(), QStringLiteral("ETICHETTE"));
    QCOMPARE(screen.windowTitle(), QStringLiteral("Etichette"));
    // Each command asks for its screen by name through openScreenRequested, in click order.
    QSignalSpy opened(&screen, &ui::Screen::openScreenRequested);
    QPushButton *items = screen.command(QStringLiteral("articoli"));
    QPushButton *customers = screen.command(QStringLiteral("clienti"));
    QCOMPARE(items->text(), QStringLiteral("Etichette Articoli"));
    QCOMPARE(customers->text(), QStringLiteral("Etichette Clienti"));
    items->click();
    customers->click();
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened[0][0].toString(), QStringLiteral("label_articoli"));
    QCOMPARE(opened[1][0].toString(), QStringLiteral("label_clienti"));

    LabelScreen c(env.ctx(), labels::Kind::Customers);
    LabelScreen a(env.ctx(), labels::Kind::Items);
    QCOMPARE(c.objectName(), QStringLiteral("label_clienti"));
    QCOMPARE(c.windowTitle(), QStringLiteral("Etichette Clienti"));
    QCOMPARE(a.objectName(), QStringLiteral("label_articoli"));
    QCOMPARE(a.windowTitle(), QStringLiteral("Etichette Articoli"));
    for (LabelScreen *s : {&c, &a}) {
        QCOMPARE(s->command(QStringLiteral("prepara"))->text(), QStringLiteral("Prepara"));
        QCOMPARE(s->command(QStringLiteral("anteprima"))->text(), QStringLiteral("Antep."));
        QCOMPARE(s->command(QStringLiteral("stampa"))->text(), QStringLiteral("Stampa"));
    }
}

void TestEtichette::thirtyCustomersOnTwoPages()
{
    test::TestEnv env;
    addCustomers(env, 30);
    LabelScreen screen(env.ctx(), labels::Kind::Customers);
    // Printing thirty customers must raise no dialog; if any appears, its texts are shown in the
    // failure message.
    screen.command(QStringLiteral("stampa"))->click();
    QVERIFY2(env.dialogs().shown().isEmpty(), qPrintable(env.dialogs().texts().join('\n')));
    QCOMPARE(env.printers().documents().size(), 1);
    const auto &doc = env.printers().documents().first();
    QCOMPARE(doc.name, QStringLiteral("Etichette Clienti"));
    const RecordingSurface &s = *doc.surface;
    QVERIFY(s.ended());
    QCOMPARE(s.pageCount(), 2);
    // 24 addresses on the first sheet, the other 6 on the second from its first place.
    QCOMPARE(textsOnPage(s, 0).size(), 24 * 4);
    QCOMPARE(textsOnPage(s, 1).size(), 6 * 4);
    const RecordingSurface::Item *first = s.findText(QStringLiteral("Ditta 25"));
    QVERIFY(first);
    QCOMPARE(first->page, 1);
    // Ditta 25 opens the second sheet at the first place: x 5 and y 4.5 + 5.
    QCOMPARE(QPointF(first->x, first->y), QPointF(5, 4.5 + 5));
    // Names keep no blanks of their field's width.
    QVERIFY(s.findText(QStringLiteral("Rossi Mario")));
    QVERIFY(s.findText(QStringLiteral("40100 Bologna BO")));

    // The preview shows the same labels.
    QSignalSpy opened(&screen, &ui::Screen::openScreenRequested);
    // The preview asks for the "video" screen and holds the same two pages and 120 texts.
    screen.command(QStringLiteral("anteprima"))->click();
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened[0][0].toString(), QStringLiteral("video"));
    const auto preview = drawnPreview(env);
    QCOMPARE(preview->pageCount(), 2);
    QCOMPARE(preview->texts().size(), 30 * 4);
}

void TestEtichette::customerLabelsToPdf()
{
    // The rest of the test needs an external pdftotext, so it is skipped when none is found.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed");
    test::TestEnv env;
    addCustomers(env, 30);
    const data::labels::Rows rows =
        data::labels::rows(env.ctx().db(), data::labels::LabelTable::Customers);
    const labels::Project project = labels::defaultProject(labels::Kind::Customers);
    const QString path = QDir(env.folder()).filePath(QStringLiteral("etichette.pdf"));
    {
        const auto pdf = printing::beginPdf(path, QStringLiteral("Etichette Clienti"));
        // The same drawing path as printing, fed the rows through rowValues.
        QVERIFY(labels::drawLabels(*pdf, project, int(rows.values.size()),
                                   labels::rowValues(project, rows)));
        QVERIFY(pdf->endDocument());
    }
    QProcess tool;
    // -layout keeps the page's arrangement and "-" sends the text to standard output; pages are
    // then split at form feeds.
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    QVERIFY(tool.waitForFinished(30000));
    const QStringList pages = QString::fromUtf8(tool.readAllStandardOutput())
                                  .split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QCOMPARE(pages.size(), 2);
    QVERIFY(pages[0].contains(QStringLiteral("Ditta 24")));
    QVERIFY(!pages[0].contains(QStringLiteral("Ditta 25")));
    QVERIFY(pages[1].contains(QStringLiteral("Ditta 30")));
    QVERIFY(pages[1].contains(QStringLiteral("40100 Bologna BO")));
    // The first sheet holds exactly 24 customer names.
    QCOMPARE(pages[0].count(QStringLiteral("Rossi Mario")), 24);
}

void TestEtichette::emptyTableGivesNothing_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("customers") << int(labels::Kind::Customers);
    QTest::newRow("items") << int(labels::Kind::Items);
}

void TestEtichette::emptyTableGivesNothing()
{
    QFETCH(int, kind);
    test::TestEnv env;
    LabelScreen screen(env.ctx(), labels::Kind(kind));
    QSignalSpy opened(&screen, &ui::Screen::openScreenRequested);
    // With no rows, both commands say the same message: nothing is printed, no screen is requested
    // and no preview is set.
    screen.command(QStringLiteral("stampa"))->click();
    screen.command(QStringLiteral("anteprima"))->click();
    QVERIFY(env.printers().documents().isEmpty());
    QVERIFY(opened.isEmpty());
    QVERIFY(!env.ctx().preview);
    QCOMPARE(env.dialogs().texts(),
             QStringList(2, QStringLiteral("Non ci sono etichette da stampare.")));
}

void TestEtichette::noPrinterSaysSoOnBothScreens_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("customers") << int(labels::Kind::Customers);
    QTest::newRow("items") << int(labels::Kind::Items);
}

void TestEtichette::noPrinterSaysSoOnBothScreens()
{
    QFETCH(int, kind);
    test::TestEnv env;
    addCustomers(env, 3);
    addItem(env, QStringLiteral("A1"), QStringLiteral("8001234567897"));
    env.printers().setInstalled({});
    LabelScreen screen(env.ctx(), labels::Kind(kind));
    // Even an unreadable project is not looked at: the missing printer is all there is to say.
    QFile f(screen.projectPath());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("garbage");
    f.close();
    screen.command(QStringLiteral("stampa"))->click();
    QCOMPARE(env.dialogs().texts(), QStringList{kNoPrinter});
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Error);
    QVERIFY(env.printers().documents().isEmpty());
}

void TestEtichette::failedPrintSaysSo()
{
    test::TestEnv env;
    addItem(env, QStringLiteral("A1"), QStringLiteral("8001234567897"));
    // The printer accepts the job but fails when the document ends; the screen reports one error
    // and the document ends up aborted.
    env.printers().setRefusal(printing::RecordingPrinters::Refusal::AtEnd);
    LabelScreen screen(env.ctx(), labels::Kind::Items);
    screen.command(QStringLiteral("stampa"))->click();
    QCOMPARE(env.dialogs().shown().size(), 1);
    QVERIFY(env.dialogs().last().text.startsWith(QStringLiteral("Impossibile stampare")));
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Error);
    QVERIFY(env.printers().documents().first().surface->aborted());
}

void TestEtichette::itemLabelsWithBarcodes()
{
    test::TestEnv env;
    addItem(env, QStringLiteral("A1"), QStringLiteral("8001234567897"));
    addItem(env, QStringLiteral("A2"), QStringLiteral("ABC123"));
    // The third item has an empty barcode, so its label gets text but no picture.
    addItem(env, QStringLiteral("A3"), QString());
    LabelScreen screen(env.ctx(), labels::Kind::Items);
    screen.command(QStringLiteral("stampa"))->click();
    QVERIFY(env.dialogs().shown().isEmpty());
    const RecordingSurface &s = *env.printers().documents().first().surface;
    QCOMPARE(s.pageCount(), 1);
    QVERIFY(s.findText(QStringLiteral("€ 12,50")));
    QVERIFY(s.findText(QStringLiteral("Interruttore A3")));
    // Two barcodes, in their labels' places; the item without one has none.
    QList<RecordingSurface::Item> pictures;
    for (const auto &i : s.items())
        if (i.kind == RecordingSurface::Item::Picture)
            pictures << i;
    QCOMPARE(pictures.size(), 2);
    // The two barcodes sit at item place (4, 19) of the first label and of the second, 70 mm to
    // the right.
    QCOMPARE(QPointF(pictures[0].x, pictures[0].y), QPointF(4, 4.5 + 19));
    QCOMPARE(QPointF(pictures[1].x, pictures[1].y), QPointF(70 + 4, 4.5 + 19));
}

void TestEtichette::designerSavesAndPreviewUsesIt()
{
    test::TestEnv env;
    addItem(env, QStringLiteral("A1"), QStringLiteral("8001234567897"));
    addItem(env, QStringLiteral("A2"), QStringLiteral("ABC123"));
    addItem(env, QStringLiteral("A3"), QStringLiteral("X"));
    LabelScreen screen(env.ctx(), labels::Kind::Items);
    screen.show();
    screen.activate();
    // design() opens the designer window and returns it for the test to drive.
    utilities::LabelDesigner *designer = screen.design();
    QVERIFY(designer);
    QCOMPARE(designer->windowTitle(), QStringLiteral("Design Labels"));
    QVERIFY(designer->isVisible());

    // Two labels a row, 100 mm wide (three would not fit the sheet); the first item now
    // "Cod. {CODICE}".
    auto *warning = designer->findChild<QLabel *>(QStringLiteral("avviso_foglio"));
    QVERIFY(warning->isHidden());
    // A 100 mm label with the default three columns overflows the sheet and shows the warning;
    // dropping to two columns hides it again.
    designer->findChild<QDoubleSpinBox *>(QStringLiteral("etichetta_larghezza"))->setValue(100);
    QVERIFY(!warning->isHidden());
    designer->findChild<QSpinBox *>(QStringLiteral("colonne"))->setValue(2);
    QVERIFY(warning->isHidden());
    auto *items = designer->findChild<QListWidget *>(QStringLiteral("voci"));
    items->setCurrentRow(0);
    auto *text = designer->findChild<QLineEdit *>(QStringLiteral("testo"));
    text->clear();
    test::typeText(text, QStringLiteral("Cod. "));
    auto *variables = designer->findChild<QListWidget *>(QStringLiteral("variabili"));
    const auto found = variables->findItems(QStringLiteral("CODICE"), Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    variables->setCurrentItem(found.first());
    // inserisci adds the selected variable in braces after the text already typed.
    designer->findChild<QPushButton *>(QStringLiteral("inserisci"))->click();
    QCOMPARE(text->text(), QStringLiteral("Cod. {CODICE}"));
    designer->findChild<QDoubleSpinBox *>(QStringLiteral("x"))->setValue(10);
    // Any edit marks the project as modified until salva writes the file.
    QVERIFY(designer->isModified());
    designer->findChild<QPushButton *>(QStringLiteral("salva"))->click();
    QVERIFY(!designer->isModified());
    QVERIFY(QFile::exists(screen.projectPath()));
    designer->findChild<QPushButton *>(QStringLiteral("chiudi"))->click();
    // A saved designer closes without asking anything.
    QVERIFY(env.dialogs().shown().isEmpty()); // saved: nothing to ask

    screen.command(QStringLiteral("anteprima"))->click();
    const auto s = drawnPreview(env);
    const RecordingSurface::Item *third = s->findText(QStringLiteral("Cod. A3"));
    QVERIFY(third);
    // The third label starts the second row of two.
    QCOMPARE(QPointF(third->x, third->y), QPointF(10, 4.5 + 36 + 3));
    QVERIFY(s->findText(QStringLiteral("Cod. A2")));
    QCOMPARE(s->findText(QStringLiteral("Cod. A2"))->x, 100 + 10.0);
}

void TestEtichette::designerItemsAndVariables()
{
    test::TestEnv env;
    addCustomers(env, 1);
    LabelScreen screen(env.ctx(), labels::Kind::Customers);
    screen.show();
    utilities::LabelDesigner *designer = screen.design();
    auto *items = designer->findChild<QListWidget *>(QStringLiteral("voci"));
    // The default customer project has four items; aggiungi adds a fifth and selects it.
    QCOMPARE(items->count(), 4);
    designer->findChild<QPushButton *>(QStringLiteral("aggiungi"))->click();
    QCOMPARE(items->count(), 5);
    QCOMPARE(items->currentRow(), 4);
    // The new item goes under the last one, as a barcode of the customer's code.
    QCOMPARE(designer->project().items[4].y, 23 + 5 + 1.0);
    auto *text = designer->findChild<QLineEdit *>(QStringLiteral("testo"));
    text->clear();
    auto *variables = designer->findChild<QListWidget *>(QStringLiteral("variabili"));
    // The designer's variable list leaves out the program's own key columns.
    QVERIFY(variables->findItems(QStringLiteral("COGNOME_K"), Qt::MatchExactly).isEmpty());
    designer->insertVariable(QStringLiteral("CODICE"));
    // The project follows the widgets at once, both the inserted text and the barcode flag.
    designer->findChild<QCheckBox *>(QStringLiteral("codice_a_barre"))->setChecked(true);
    QCOMPARE(designer->project().items[4].text, QStringLiteral("{CODICE}"));
    QVERIFY(designer->project().items[4].barcode);
    // The first item goes; the list and the project follow.
    items->setCurrentRow(0);
    // Removing the selected first item shrinks both the list and the project, so the second item
    // moves to the front.
    designer->findChild<QPushButton *>(QStringLiteral("rimuovi"))->click();
    QCOMPARE(items->count(), 4);
    QCOMPARE(designer->project().items.first().text, QStringLiteral("{COGNOME} {NOME}"));
    // Closing unsaved asks; answered Yes, the file is written.
    env.dialogs().queue(true);
    designer->findChild<QPushButton *>(QStringLiteral("chiudi"))->click();
    QCOMPARE(env.dialogs().texts(),
             QStringList{QStringLiteral("Salvare le modifiche al progetto di etichette?")});
    // The written file holds the four remaining items, the last of them still a barcode.
    const labels::Loaded saved = labels::loadProject(screen.projectPath(), labels::Kind::Customers);
    QVERIFY(saved.problem.isEmpty());
    QCOMPARE(saved.project.items.size(), 4);
    QVERIFY(saved.project.items.last().barcode);
}

QTEST_MAIN(TestEtichette)
#include "tst_etichette.moc"
