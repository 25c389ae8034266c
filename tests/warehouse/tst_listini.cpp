// The Metel price-list import screen, driven through its widgets with scripted file
// dialogs: discounts by family, levels priced as the items screen prices them, updates
// that keep the stock, and an import that a stop, a closed screen or a refused write
// leaves entirely unwritten.
#include "data/database.h"
#include "data/discounts.h"
#include "support/testenv.h"
#include "warehouse/articoliscreen.h"
#include "warehouse/listiniscreen.h"
#include "warehouse/scontiscreen.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QtTest>

using namespace corvane;

namespace {

// The supplier the lists are imported for; prepare inserts it and chooseList picks it from the
// combo by its item data.
const QString kSupplier = QStringLiteral("GROS");

// One item of a 020 list. Prices in cents as the list prints them, for `multiplier` units.
struct ListItem
{
    // The brand is prefixed to the list code to form the item code: ABC plus 0010 gives ABC0010,
    // and the bare 0010 is kept as MODELLO.
    QString brand = QStringLiteral("ABC");
    QString code;
    // The reseller price in cents for `multiplier` units: 12345 for 100 pieces is 1,2345 each.
    qint64 reseller = 0;
    qint64 publicPrice = 0;
    // Written as six digits; a zero here makes the line one the import refuses.
    int multiplier = 1;
    // The discount family; discounts typed on the discounts screen apply by this value.
    QString family = QStringLiteral("F2");
    QString description = QStringLiteral("Articolo di prova");
    QString unit = QStringLiteral("PCE");
    QString ean = QStringLiteral("0000000000000");
    // Written as a single digit; a value of 9 puts the item in the summary's cancelled list while
    // it is still added.
    int state = 1;
};

// Pads with blanks or cuts to exactly `width` characters, so each field keeps its place in the
// fixed-width line.
QByteArray field(const QString &text, int width)
{
    return text.leftJustified(width, QLatin1Char(' '), true).toLatin1();
}

QByteArray number(qint64 n, int width)
{
    // Zero-padded on the left but never cut: a number wider than `width` lengthens the line, and
    // itemLine's size check catches it.
    return QByteArray::number(n).rightJustified(width, '0');
}

QByteArray itemLine(const ListItem &i)
{
    // Offsets in the 177-byte line: brand 0–2, code 3–18, EAN 19–31, description 32–74, reseller
    // price 97–107, public price 108–118, multiplier 119–124, unit 128–130, state 132, family
    // 141–158. badLinesRefusedTheRestImported patches the line at offsets 97 and 119.
    QByteArray l = field(i.brand, 3) + field(i.code, 16) + field(i.ean, 13) +
                   i.description.leftJustified(43, QLatin1Char(' '), true).toLatin1() +
                   number(1, 5) + number(1, 5) + number(1, 5) + number(0, 6) + "1" +
                   number(i.reseller, 11) + number(i.publicPrice, 11) + number(i.multiplier, 6) +
                   "EUR" + field(i.unit, 3) + "0" + QByteArray::number(i.state) + "20261201" +
                   field(i.family, 18) + field(QString(), 18);
    // A state of two or more digits, or an oversized number, would break this fixed length.
    Q_ASSERT(l.size() == 177);
    return l;
}

QByteArray listBytes(const QList<ListItem> &items, const QList<QByteArray> &extraLines = {})
{
    // Header fields add up to 86 bytes and are blank-padded to 125, so "020" always sits at offset
    // 125.
    QByteArray header = field(QStringLiteral("LISTINO METEL"), 20) + "GRS" + "01234567890" +
                        "000042" + "20261201" + "20261201" +
                        field(QStringLiteral("Listino di prova"), 30);
    header = header.leftJustified(125, ' ') + "020" + "20261201";
    QByteArray out = header + "\r\n";
    for (const ListItem &i : items)
        out += itemLine(i) + "\r\n";
    for (const QByteArray &l : extraLines)
        out += l + "\r\n";
    return out;
}

// `count` items ABC0001..: the even ones in family F1, prices rising by one cent.
QList<ListItem> manyItems(int count)
{
    QList<ListItem> items;
    for (int n = 1; n <= count; ++n) {
        ListItem i;
        // Zero-padded to four digits, so item 12 becomes ABC0012.
        i.code = QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
        // Item n costs 10,00 + n cents to resellers: ABC0012 is 10,12.
        i.reseller = 1000 + n;
        i.publicPrice = 2000 + n;
        i.family = n % 2 == 0 ? QStringLiteral("F1") : QStringLiteral("F2");
        items << i;
    }
    return items;
}

QString writeList(test::TestEnv &env, const QString &name, const QByteArray &bytes)
{
    const QString path = env.folder() + QLatin1Char('/') + name;
    QFile f(path);
    // On failure qFail only records the failure; the path is still returned and the caller carries
    // on.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        QTest::qFail("list not written", __FILE__, __LINE__);
    return path;
}

void prepare(test::TestEnv &env)
{
    QSqlDatabase db = env.ctx().db();
    // VAT rates for the combo and the item levels, with 22 the one the tests choose.
    test::insertRow(db, QStringLiteral("PREFERENZE_EURO"),
                    {{QStringLiteral("ALIQUOTA_IVA"), 22},
                     {QStringLiteral("IVA2"), 10},
                     {QStringLiteral("IVA3"), 4},
                     {QStringLiteral("IVA4"), 20},
                     {QStringLiteral("FLAG_ARTICOLI"), 0}});
    // A second supplier, so picking kSupplier in the combo is a real choice.
    test::insertRow(db, QStringLiteral("FORNITORI"),
                    {{QStringLiteral("CODICE"), QStringLiteral("ALTRO")},
                     {QStringLiteral("RAG_SOC"), QStringLiteral("Altro fornitore")}});
    test::insertRow(db, QStringLiteral("FORNITORI"),
                    {{QStringLiteral("CODICE"), kSupplier},
                     {QStringLiteral("RAG_SOC"), QStringLiteral("Grossista Srl")}});
}

template <typename S> std::unique_ptr<S> show(std::unique_ptr<S> s)
{
    s->resize(1280, 1024);
    s->show();
    // Waits until the window is really active before activate, so key events from typeText reach
    // the focused field.
    QApplication::setActiveWindow(s.get());
    if (!QTest::qWaitForWindowActive(s.get()))
        QTest::qFail("the screen did not become active", __FILE__, __LINE__);
    s->activate();
    return s;
}

std::unique_ptr<warehouse::ListiniScreen> openScreen(test::TestEnv &env)
{
    return show(std::make_unique<warehouse::ListiniScreen>(env.ctx()));
}

template <typename W = QLineEdit> W *child(QWidget *s, const QString &name)
{
    // Looked up by objectName; a missing widget records a failure and the null pointer is returned
    // to the caller.
    auto *w = s->findChild<W *>(name);
    if (!w)
        QTest::qFail(qPrintable(name), __FILE__, __LINE__);
    return w;
}

void retype(QWidget *s, const QString &name, const QString &text)
{
    // Focus, select all, then type: the typed keys replace the whole old text. An empty text is
    // cleared with Delete instead. Since the text goes in as key presses, the field's own input
    // rules apply.
    QLineEdit *e = child(s, name);
    e->setFocus();
    e->selectAll();
    if (text.isEmpty())
        QTest::keyClick(e, Qt::Key_Delete);
    else
        test::typeText(e, text);
}

// The list chosen through the file dialog, the supplier picked from the list.
void chooseList(test::TestEnv &env, warehouse::ListiniScreen *s, const QString &path)
{
    // The queued path is what the file dialog opened by sfoglia returns.
    env.dialogs().queue(path);
    s->command(QStringLiteral("sfoglia"))->click();
    auto *suppliers = child<QComboBox>(s, QStringLiteral("fornitore"));
    // Selects by item data, not by text; findData returning -1 would leave the combo empty.
    suppliers->setCurrentIndex(suppliers->findData(kSupplier));
}

void importList(warehouse::ListiniScreen *s)
{
    // The click runs the whole import; importing() already false afterwards shows it finished
    // before the click returned.
    s->command(QStringLiteral("importa"))->click();
    QVERIFY(!s->importing());
}

QVariant value(test::TestEnv &env, const QString &sql, const QVariantList &values = {})
{
    QSqlDatabase db = env.ctx().db();
    return data::scalar(db, sql, values);
}

qint64 storedCost(test::TestEnv &env, const QString &code)
{
    // Costs are stored in ten-thousandths: 66636 is 6,6636.
    return value(env, QStringLiteral("SELECT COSTO_ARTICOLO FROM ARTICOLI_EURO WHERE CODICE = ?"),
                 {code})
        .toLongLong();
}

QString tables(test::TestEnv &env)
{
    QSqlDatabase db = env.ctx().db();
    // The three tables an import writes, dumped together so one string comparison covers them all.
    return test::dump(db, QStringLiteral("ARTICOLI_EURO")) +
           test::dump(db, QStringLiteral("MAGAZZINO_EURO")) +
           test::dump(db, QStringLiteral("STORICO_MAG_EURO"));
}

// Cost and VAT, then seven columns for each of five levels: base names for the first level,
// suffixes 1 to 4 for the rest, 37 names in all.
QStringList levelColumns()
{
    QStringList c = {QStringLiteral("COSTO_ARTICOLO"), QStringLiteral("ALIQUOTA_IVA")};
    for (int n = 0; n < 5; ++n) {
        const QString suffix = n == 0 ? QString() : QString::number(n);
        for (const char *base : {"RICARICO", "SCONTO", "IMPONIBILE", "IMPORTO_IVA", "TOTALE_IVATO",
                                 "PREZZO_VENDITA", "ARROTONDAMENTO"})
            c << QString::fromLatin1(base) + suffix;
    }
    return c;
}

QVariantList levelsOf(test::TestEnv &env, const QString &code)
{
    QSqlQuery q(env.ctx().db());
    q.prepare(QStringLiteral("SELECT ") + levelColumns().join(QStringLiteral(", ")) +
              QStringLiteral(" FROM ARTICOLI_EURO WHERE CODICE = ?"));
    q.addBindValue(code);
    QVariantList out;
    // An unknown code gives an empty list; values are compared as text.
    if (q.exec() && q.next())
        for (int i = 0; i < levelColumns().size(); ++i)
            out << q.value(i).toString();
    return out;
}

// The item's history rows, every column but the code, as text.
QStringList historyOf(test::TestEnv &env, const QString &code)
{
    QSqlQuery q(env.ctx().db());
    q.prepare(QStringLiteral("SELECT * FROM STORICO_MAG_EURO WHERE CODICE = ? ORDER BY rowid"));
    q.addBindValue(code);
    QStringList out;
    if (q.exec())
        while (q.next()) {
            QStringList row;
            const QSqlRecord r = q.record();
            for (int i = 0; i < r.count(); ++i)
                if (!r.fieldName(i).startsWith(QLatin1String("CODICE")) ||
                    r.fieldName(i).startsWith(QLatin1String("CODICE_F")))
                    row << r.fieldName(i) + QLatin1Char('=') +
                               (q.value(i).isNull() ? QStringLiteral("NULL")
                                                    : q.value(i).toString()) +
                               QLatin1Char('/') + QString::fromLatin1(q.value(i).typeName());
            out << row.join(QLatin1Char(' '));
        }
    return out;
}

} // namespace

class TestListini : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void familyDiscountGivesTheNetCost();
    void levelsAsTheItemsScreenComputesThem_data();
    void levelsAsTheItemsScreenComputesThem();
    void reimportUpdatesAndKeepsTheStock();
    void interruptedImportWritesNothing_data();
    void interruptedImportWritesNothing();
    void sameFileTwiceChangesNothing();
    void badLinesRefusedTheRestImported();
    void notAListWritesNothing();
    void longCodesOnTheItemsScreen();
};

void TestListini::familyDiscountGivesTheNetCost()
{
    test::TestEnv env;
    prepare(env);
    QList<ListItem> items = manyItems(1000);
    // F1 discount below gives 12,34 × 0,6 × 0,9.
    items[9].reseller = 1234;   // ABC0010, family F1
    items[10].reseller = 12345; // ABC0011, family F2, priced per 100 pieces
    items[10].multiplier = 100;
    const QString path = writeList(env, QStringLiteral("GRSLSG.TXT"), listBytes(items));
    // The families file beside the list is taken along.
    auto family = [](const QString &code, const QString &description) {
        return QByteArray("GRSABC") + field(code, 18) + field(description, 70) + "\r\n";
    };
    // The families file sits in the same folder as the list, and chooseList is expected to find it
    // there and fill the famiglie field.
    writeList(env, QStringLiteral("GRSFSC.TXT"),
              field(QStringLiteral("FAMIGLIE DI SCONTO"), 20) + "020\r\n" +
                  family(QStringLiteral("F1"), QStringLiteral("Interruttori modulari")) +
                  family(QStringLiteral("F2"), QStringLiteral("Prese e spine")));
    auto s = openScreen(env);
    chooseList(env, s.get(), path);
    QCOMPARE(child(s.get(), QStringLiteral("famiglie"))->text(),
             env.folder() + QStringLiteral("/GRSFSC.TXT"));

    // The discount typed on the family offered with its description.
    s->command(QStringLiteral("sconti"))->click();
    warehouse::ScontiScreen *d = s->discountsScreen();
    QVERIFY(d);
    QTableWidget *grid = d->grid();
    QCOMPARE(grid->rowCount(), 2);
    QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("F1"));
    QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("Interruttori modulari"));
    // "40+10" is a chain of discounts: 40 % first, then 10 % of what is left.
    grid->item(0, 3)->setText(QStringLiteral("40+10"));
    env.dialogs().clear();
    d->command(QStringLiteral("sav"))->click();
    // Saving must raise no dialog at all; the joined texts compare to an empty string.
    QCOMPARE(env.dialogs().texts().join(QLatin1Char('|')), QString());
    const auto saved = data::discounts::discountsOf(env.ctx().db(), kSupplier);
    QCOMPARE(saved.size(), 1); // the family left at 0 is not stored
    d->command(QStringLiteral("chiudi"))->click();

    importList(s.get());
    // 1000 lines read, none refused.
    QCOMPARE(s->lastSummary().added, 1000);
    QCOMPARE(s->lastSummary().refused.size(), 0);
    QCOMPARE(test::count(env.ctx().db(), QStringLiteral("ARTICOLI_EURO")), 1000);
    // 12,34 less 40 % then 10 %: 6,6636 exactly.
    QCOMPARE(storedCost(env, QStringLiteral("ABC0010")), 66636);
    // 123,45 for 100 pieces, no discount on F2: 1,2345 each.
    QCOMPARE(storedCost(env, QStringLiteral("ABC0011")), 12345);
    // ABC0012 is even, so it is in F1: 10,12 × 0,54 = 5,4648.
    QCOMPARE(storedCost(env, QStringLiteral("ABC0012")), 54648); // 10,12 x 0,54
    // The supplier code, the list code without its brand as MODELLO, and the description as the
    // extended description.
    QCOMPARE(value(env, QStringLiteral(
                            "SELECT CODICE_FORNITORE || '|' || MODELLO || '|' || DESCR_ESTESA "
                            "FROM ARTICOLI_EURO WHERE CODICE = 'ABC0010'"))
                 .toString(),
             QStringLiteral("GROS|0010|Articolo di prova"));
    // Each item added as the items screen adds one without stock: its history row, no record.
    QCOMPARE(test::count(env.ctx().db(), QStringLiteral("STORICO_MAG_EURO"),
                         QStringLiteral("CAUSALE_MOV = ?"),
                         {QStringLiteral("Aggiunto in Anagrafica Articoli")}),
             1000);
    // No stock record is made for any imported item.
    QCOMPARE(test::count(env.ctx().db(), QStringLiteral("MAGAZZINO_EURO")), 0);
    QVERIFY(child<QPlainTextEdit>(s.get(), QStringLiteral("riepilogo"))
                ->toPlainText()
                .contains(QStringLiteral("Articoli aggiunti: 1000")));
}

void TestListini::levelsAsTheItemsScreenComputesThem_data()
{
    QTest::addColumn<bool>("publicPrice");
    QTest::addColumn<qint64>("reseller");
    QTest::addColumn<int>("multiplier");
    // Reseller 1234 cents gives a cost of 12,34, which the items screen must be sent as "12,34".
    QTest::newRow("markups, cost in cents") << false << qint64(1234) << 1;
    // 1000 cents gives a cost that prints as "10" once trailing zeros and the dot are trimmed.
    QTest::newRow("markups, whole cost") << false << qint64(1000) << 1;
    // Public-price mode takes the list's 30,50 as the first level's price instead of a markup on
    // cost.
    QTest::newRow("public price as L1") << true << qint64(1999) << 1;
}

void TestListini::levelsAsTheItemsScreenComputesThem()
{
    QFETCH(bool, publicPrice);
    QFETCH(qint64, reseller);
    QFETCH(int, multiplier);
    test::TestEnv env;
    prepare(env);
    ListItem item;
    item.code = QStringLiteral("X1");
    item.reseller = reseller;
    item.multiplier = multiplier;
    item.publicPrice = 3050; // 30,50 with VAT
    const QString path = writeList(env, QStringLiteral("GRSLSG.TXT"), listBytes({item}));
    // Every level with its own markup and discount; L4 with a discount only.
    const QStringList markups = {QStringLiteral("30"), QStringLiteral("25"), QStringLiteral("40"),
                                 QStringLiteral("0"), QStringLiteral("100")};
    const QStringList discounts = {QStringLiteral("0"), QStringLiteral("10"), QStringLiteral("5"),
                                   QStringLiteral("15"), QStringLiteral("0")};
    {
        auto s = openScreen(env);
        chooseList(env, s.get(), path);
        child<QComboBox>(s.get(), QStringLiteral("iva"))->setCurrentText(QStringLiteral("22"));
        if (publicPrice)
            child<QRadioButton>(s.get(), QStringLiteral("modo_pubblico"))->click();
        for (int n = 0; n < 5; ++n) {
            const QString suffix = n == 0 ? QString() : QString::number(n);
            retype(s.get(), QStringLiteral("RICARICO") + suffix, markups[n]);
            retype(s.get(), QStringLiteral("SCONTO") + suffix, discounts[n]);
        }
        // The preview must list the one item before the import.
        s->command(QStringLiteral("anteprima"))->click();
        QCOMPARE(child<QTableWidget>(s.get(), QStringLiteral("anteprima_articoli"))->rowCount(), 1);
        importList(s.get());
        QCOMPARE(s->lastSummary().added, 1);
    }
    const QString cost =
        value(env,
              QStringLiteral("SELECT COSTO_ARTICOLO FROM ARTICOLI_EURO WHERE CODICE = 'ABCX1'"))
            .toString();

    // The same item typed on the items screen, key by key.
    auto a = show(std::make_unique<warehouse::ArticoliScreen>(env.ctx()));
    env.dialogs().queue(false); // not into stock
    a->command(QStringLiteral("nw"))->click();
    retype(a.get(), QStringLiteral("CODICE"), QStringLiteral("TYPED"));
    retype(a.get(), QStringLiteral("DESCRIZIONE"), QStringLiteral("Articolo di prova"));
    retype(a.get(), QStringLiteral("DESCR_ESTESA"), QStringLiteral("Articolo di prova"));
    retype(a.get(), QStringLiteral("MODELLO"), QStringLiteral("X1"));
    retype(a.get(), QStringLiteral("CODICE_FORNITORE"), kSupplier);
    // 123400 / 10000 formats as "12.3400", loses its zeros to "12.34" and becomes "12,34"; 100000
    // trims down to "10".
    QString costText = QString::number(cost.toLongLong() / 10000.0, 'f', 4);
    while (costText.endsWith(QLatin1Char('0')))
        costText.chop(1);
    if (costText.endsWith(QLatin1Char('.')))
        costText.chop(1);
    retype(a.get(), QStringLiteral("COSTO_ARTICOLO"),
           costText.replace(QLatin1Char('.'), QLatin1Char(',')));
    for (int n = 0; n < 5; ++n) {
        const QString suffix = n == 0 ? QString() : QString::number(n);
        // In public-price mode the first level is set by typing the price into its ARROTONDAMENTO
        // field.
        if (publicPrice && n == 0) {
            retype(a.get(), QStringLiteral("ARROTONDAMENTO"), QStringLiteral("30,50"));
            continue;
        }
        // Zero markups and discounts are not typed at all, so those fields keep the screen's
        // defaults.
        if (markups[n] != QLatin1String("0"))
            retype(a.get(), QStringLiteral("RICARICO") + suffix, markups[n]);
        if (discounts[n] != QLatin1String("0"))
            retype(a.get(), QStringLiteral("SCONTO") + suffix, discounts[n]);
    }
    a->command(QStringLiteral("sav"))->click();
    QCOMPARE(test::count(env.ctx().db(), QStringLiteral("ARTICOLI_EURO")), 2);
    // The imported item and the one typed by hand must agree on every level column.
    QCOMPARE(levelsOf(env, QStringLiteral("ABCX1")), levelsOf(env, QStringLiteral("TYPED")));
    // And the history row of the added item is the one the items screen writes.
    QCOMPARE(historyOf(env, QStringLiteral("ABCX1")), historyOf(env, QStringLiteral("TYPED")));
}

void TestListini::reimportUpdatesAndKeepsTheStock()
{
    test::TestEnv env;
    prepare(env);
    QList<ListItem> items = manyItems(3);
    const QString first = writeList(env, QStringLiteral("GRSLSG.TXT"), listBytes(items));
    auto s = openScreen(env);
    chooseList(env, s.get(), first);
    importList(s.get());
    QCOMPARE(s->lastSummary().added, 3);
    // ABC0001 is in stock: 7 pieces.
    test::insertRow(env.ctx().db(), QStringLiteral("MAGAZZINO_EURO"),
                    {{QStringLiteral("CODICE"), QStringLiteral("ABC0001")},
                     {QStringLiteral("DESCRIZIONE"), QStringLiteral("Articolo di prova")},
                     {QStringLiteral("QT_PRESENTE"), 7.0},
                     {QStringLiteral("TOT_QT_CARICATA"), 7.0},
                     {QStringLiteral("TOTALE_IVATO"), storedCost(env, QStringLiteral("ABC0001"))}});
    // A hand-typed item whose code only begins as the maker's is none of the list's.
    test::insertRow(env.ctx().db(), QStringLiteral("ARTICOLI_EURO"),
                    {{QStringLiteral("CODICE"), QStringLiteral("ABCMIO")},
                     {QStringLiteral("MODELLO"), QStringLiteral("Presa")}});
    const int historyBefore = test::count(env.ctx().db(), QStringLiteral("STORICO_MAG_EURO"));

    // The next list: ABC0001 dearer, sold by the metre, ABC0002 as it was, ABC0003 gone, ABC0004
    // new.
    items[0].reseller = 2500;
    items[0].unit = QStringLiteral("LM");
    items.removeAt(2);
    ListItem added;
    added.code = QStringLiteral("0004");
    added.reseller = 500;
    items << added;
    const QString second = writeList(env, QStringLiteral("GRSLSG2.TXT"), listBytes(items));
    // A new file through sfoglia; the supplier chosen earlier stays selected.
    env.dialogs().queue(second);
    s->command(QStringLiteral("sfoglia"))->click();
    importList(s.get());
    const auto &sum = s->lastSummary();
    QCOMPARE(sum.added, 1);
    QCOMPARE(sum.updated, 1);
    QCOMPARE(sum.unchanged, 1);
    // The item dropped from the list is only reported; its row stays in the table.
    QCOMPARE(sum.missing, QStringList{QStringLiteral("ABC0003")});
    QVERIFY(child<QPlainTextEdit>(s.get(), QStringLiteral("riepilogo"))
                ->toPlainText()
                .contains(QStringLiteral("ABC0003")));
    QCOMPARE(test::count(env.ctx().db(), QStringLiteral("ARTICOLI_EURO"),
                         QStringLiteral("CODICE = 'ABC0003'")),
             1);

    QCOMPARE(storedCost(env, QStringLiteral("ABC0001")), 250000);
    // With no markups set, IMPONIBILE equals the cost, and PREZZO_VENDITA adds 22 % VAT: 250000 ×
    // 1,22 = 305000.
    QCOMPARE(
        value(env, QStringLiteral("SELECT IMPONIBILE FROM ARTICOLI_EURO WHERE CODICE = 'ABC0001'"))
            .toLongLong(),
        250000);
    QCOMPARE(value(env, QStringLiteral(
                            "SELECT PREZZO_VENDITA FROM ARTICOLI_EURO WHERE CODICE = 'ABC0001'"))
                 .toLongLong(),
             305000);
    // The stock record: quantity untouched, cost, price and unit brought up to date.
    QCOMPARE(value(env, QStringLiteral("SELECT QT_PRESENTE FROM MAGAZZINO_EURO")).toDouble(), 7.0);
    QCOMPARE(value(env, QStringLiteral("SELECT TOTALE_IVATO FROM MAGAZZINO_EURO")).toLongLong(),
             250000);
    QCOMPARE(value(env, QStringLiteral("SELECT PREZZO_VENDITA FROM MAGAZZINO_EURO")).toLongLong(),
             305000);
    QCOMPARE(value(env, QStringLiteral("SELECT UNITA_MISURA FROM MAGAZZINO_EURO")).toString(),
             QStringLiteral("LM"));
    // One history row for the edit, as the items screen writes it, and one for the new item.
    QCOMPARE(test::count(env.ctx().db(), QStringLiteral("STORICO_MAG_EURO")), historyBefore + 2);
    // Ordered newest first, and the scalar read takes the first row, so this is the edit's history
    // row.
    QCOMPARE(value(env, QStringLiteral(
                            "SELECT CAUSALE_MOV || '|' || TOTALE_IVATO || '|' || QT_PRESENTE "
                            "FROM STORICO_MAG_EURO WHERE CODICE = 'ABC0001' ORDER BY rowid DESC"))
                 .toString(),
             QStringLiteral("Variazione Costo articolo|250000|7.0"));
}

void TestListini::interruptedImportWritesNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("table"); // whose writes are refused
    QTest::addColumn<QString>("kind");
    // Each row stops the import a different way; for write rows, the table and statement kind to
    // refuse.
    QTest::newRow("Annulla at item 500") << "annulla" << QString() << QString();
    QTest::newRow("screen closed") << "close" << QString() << QString();
    QTest::newRow("history row refused") << "write" << "STORICO_MAG_EURO" << "INSERT";
    QTest::newRow("item edit refused") << "write" << "ARTICOLI_EURO" << "UPDATE";
    QTest::newRow("stock price refused") << "write" << "MAGAZZINO_EURO" << "UPDATE";
}

void TestListini::interruptedImportWritesNothing()
{
    QFETCH(QString, how);
    QFETCH(QString, table);
    QFETCH(QString, kind);
    test::TestEnv env;
    prepare(env);
    QList<ListItem> items = manyItems(1000);
    // Some items held already, one of them in stock, so updates are rolled back too.
    const QString first = writeList(env, QStringLiteral("GRSLSG.TXT"), listBytes(items.mid(0, 20)));
    auto s = openScreen(env);
    chooseList(env, s.get(), first);
    importList(s.get());
    test::insertRow(env.ctx().db(), QStringLiteral("MAGAZZINO_EURO"),
                    {{QStringLiteral("CODICE"), QStringLiteral("ABC0002")},
                     {QStringLiteral("QT_PRESENTE"), 3.0}});
    // A cent rise on all 1000 items, so the second import updates the first 20 and adds 980.
    for (ListItem &i : items)
        i.reseller += 100;
    const QString path = writeList(env, QStringLiteral("GRSLSG2.TXT"), listBytes(items));
    env.dialogs().queue(path);
    s->command(QStringLiteral("sfoglia"))->click();
    // The snapshot is taken after the file is chosen and before the import starts.
    const QString before = tables(env);
    env.dialogs().clear();

    int seen = 0;
    // The handler reaches the screen through this QPointer.
    QPointer<warehouse::ListiniScreen> screen(s.get());
    // itemImported passes the running count; the handler stops the import from inside it at 500
    // with annulla or closes the screen at 300.
    connect(s.get(), &warehouse::ListiniScreen::itemImported, s.get(), [&](int n) {
        seen = n;
        if (how == QLatin1String("annulla") && n == 500)
            screen->command(QStringLiteral("annulla"))->click();
        if (how == QLatin1String("close") && n == 300)
            screen->close();
    });
    if (how == QLatin1String("write"))
        test::failWrites(env.ctx().db(), table, kind, QStringLiteral("disco pieno"));
    s->command(QStringLiteral("importa"))->click();
    if (how == QLatin1String("write"))
        test::allowWrites(env.ctx().db(), table, kind);

    QCOMPARE(tables(env), before);
    QSqlDatabase db = env.ctx().db();
    // Whatever stopped it, no transaction may be left open on the connection.
    QVERIFY(!data::dialect::inTransaction(db));
    if (how == QLatin1String("annulla")) {
        // No item after 500 is reported once annulla has been clicked.
        QCOMPARE(seen, 500);
        QVERIFY(s->lastSummary().stopped);
        QVERIFY(child<QPlainTextEdit>(s.get(), QStringLiteral("riepilogo"))
                    ->toPlainText()
                    .startsWith(QStringLiteral("Importazione annullata")));
    } else if (how == QLatin1String("close")) {
        QCOMPARE(seen, 300);
        // QTRY_VERIFY keeps checking until the close takes effect.
        QTRY_VERIFY(!s->isVisible());
    } else {
        QVERIFY(env.dialogs().last().text.startsWith(
            QStringLiteral("Impossibile registrare i dati: ")));
        QVERIFY(env.dialogs().last().text.contains(QStringLiteral("disco pieno")));
        QCOMPARE(env.dialogs().last().icon, ui::Icon::Error);
    }
}

void TestListini::sameFileTwiceChangesNothing()
{
    test::TestEnv env;
    prepare(env);
    QList<ListItem> items = manyItems(200);
    // An apostrophe, a percent sign, double quotes and an accented letter, all of which must be
    // stored as written.
    items[3].description = QStringLiteral("Presa d'angolo 10% \"bianca\" è");
    // This item's state puts ABC0006 in the cancelled list while it is still counted among the
    // added.
    items[5].state = 9;
    const QString path = writeList(env, QStringLiteral("GRSLSG.TXT"), listBytes(items));
    auto s = openScreen(env);
    chooseList(env, s.get(), path);
    // A markup other than the default, so the second import has to reproduce the same prices to
    // leave everything unchanged.
    retype(s.get(), QStringLiteral("RICARICO"), QStringLiteral("35"));
    importList(s.get());
    QCOMPARE(s->lastSummary().added, 200);
    QCOMPARE(s->lastSummary().cancelled, QStringList{QStringLiteral("ABC0006")});
    QCOMPARE(
        value(env, QStringLiteral("SELECT DESCRIZIONE FROM ARTICOLI_EURO WHERE CODICE = 'ABC0004'"))
            .toString(),
        items[3].description);
    const QString after = tables(env);
    // The same file and settings again: all 200 unchanged and the three tables identical.
    importList(s.get());
    QCOMPARE(s->lastSummary().unchanged, 200);
    QCOMPARE(s->lastSummary().added, 0);
    QCOMPARE(s->lastSummary().updated, 0);
    QCOMPARE(tables(env), after);
}

void TestListini::badLinesRefusedTheRestImported()
{
    test::TestEnv env;
    prepare(env);
    QList<ListItem> items = manyItems(5);
    QByteArray letters = itemLine(items[0]);
    // Each bad line gets its own code, so it cannot clash with the good items.
    letters.replace(3, 16, field(QStringLiteral("BAD1"), 16));
    // A letter inside the reseller price field, offsets 97 to 107.
    letters.replace(97, 11, "00000012A45");
    QByteArray zeroMultiplier = itemLine(items[1]);
    zeroMultiplier.replace(3, 16, field(QStringLiteral("BAD2"), 16));
    // The multiplier field, offsets 119 to 124, set to zero.
    zeroMultiplier.replace(119, 6, "000000");
    QByteArray oddCode = itemLine(items[2]);
    // A code with a character the importer refuses; the reason text must quote the code.
    oddCode.replace(3, 16, field(QStringLiteral("BAD#3"), 16));
    const QByteArray duplicate = itemLine(items[4]);
    const QString path = writeList(
        env, QStringLiteral("GRSLSG.TXT"),
        listBytes(items, {letters, zeroMultiplier, oddCode, duplicate.left(150), duplicate}));
    auto s = openScreen(env);
    chooseList(env, s.get(), path);
    importList(s.get());
    const auto &sum = s->lastSummary();
    QCOMPARE(sum.added, 5);
    QList<int> lines;
    for (const auto &p : sum.refused)
        lines << p.line;
    QCOMPARE(lines, (QList<int>{7, 8, 9, 10, 11}));
    QVERIFY(sum.refused[2].reason.contains(QStringLiteral("BAD#3")));
    const QString text = child<QPlainTextEdit>(s.get(), QStringLiteral("riepilogo"))->toPlainText();
    QVERIFY(text.contains(QStringLiteral("Righe scartate: 5")));
    QVERIFY(text.contains(QStringLiteral("riga 11: Codice duplicato")));
}

void TestListini::notAListWritesNothing()
{
    test::TestEnv env;
    prepare(env);
    const QString path =
        writeList(env, QStringLiteral("lettera.txt"), "Gentile cliente,\r\nsaluti\r\n");
    auto s = openScreen(env);
    chooseList(env, s.get(), path);
    importList(s.get());
    // The file is refused as a whole, with a dialog and no items written.
    QVERIFY(!s->lastSummary().isPriceList);
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Il file non è un listino Metel"));
    QCOMPARE(test::count(env.ctx().db(), QStringLiteral("ARTICOLI_EURO")), 0);
    // Without a supplier nothing starts.
    auto *suppliers = child<QComboBox>(s.get(), QStringLiteral("fornitore"));
    // With no supplier selected the import stops at once and asks for one.
    suppliers->setCurrentIndex(-1);
    s->command(QStringLiteral("importa"))->click();
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Scegliere il fornitore degli articoli"));
}

void TestListini::longCodesOnTheItemsScreen()
{
    test::TestEnv env;
    prepare(env);
    ListItem item;
    // The code fills its whole 16-character field, so the item code is 19 characters with the
    // brand.
    item.code = QStringLiteral("1SDA066.399/R1+_"); // the whole 16 characters of the field
    item.reseller = 1000;
    const QString path = writeList(env, QStringLiteral("GRSLSG.TXT"), listBytes({item}));
    {
        auto s = openScreen(env);
        chooseList(env, s.get(), path);
        importList(s.get());
        QCOMPARE(s->lastSummary().added, 1);
    }
    auto a = show(std::make_unique<warehouse::ArticoliScreen>(env.ctx()));
    // The only item in the table, so the items screen opens on it.
    QCOMPARE(child(a.get(), QStringLiteral("CODICE"))->text(),
             QStringLiteral("ABC1SDA066.399/R1+_"));
    // Edited and saved, the imported item keeps its whole code.
    a->command(QStringLiteral("agg"))->click();
    retype(a.get(), QStringLiteral("DESCRIZIONE"), QStringLiteral("Interruttore"));
    a->command(QStringLiteral("sav"))->click();
    QCOMPARE(test::count(env.ctx().db(), QStringLiteral("ARTICOLI_EURO"),
                         QStringLiteral("CODICE = ?"), {QStringLiteral("ABC1SDA066.399/R1+_")}),
             1);
    // Typed by hand: capitals, and the signs makers' codes use.
    a->command(QStringLiteral("nw"))->click();
    retype(a.get(), QStringLiteral("CODICE"), QStringLiteral("ab-1.5/2 x_3+4*#"));
    // Typed letters become capitals, while * and # are dropped and the other signs stay.
    QCOMPARE(child(a.get(), QStringLiteral("CODICE"))->text(), QStringLiteral("AB-1.5/2 X_3+4"));
}

int runPriceListTests(int argc, char **argv)
{
    // Returns QTest::qExec's result, which is nonzero when any test failed.
    TestListini t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_listini.moc"
