/*
 * Shared helpers for the document screen tests, in two groups. One group writes fixture rows
 * straight into the test database: parameters, customers, items with optional stock, work
 * operations and document lines. The other drives a shown screen by object name, the way a user
 * would: buttons, the "elenco" list, cells of the line grid with the "editorCella" editor, the
 * "aliquotaN" rate labels, the item and operation lists. A screen must go through show() before
 * any gesture, so it is active and receives the synthetic mouse and key events. storedLines and
 * headerValue then read back what a screen saved.
 */
#pragma once

// Small fixtures and gestures shared by the document screen tests: parameters, customers,
// items with stock, work operations, stored documents; clicks on commands, lists, grid
// cells and rate labels as the user makes them.

#include "core/decimal.h"
#include "core/formats.h"
#include "data/database.h"
#include "documents/documentscreen.h"
#include "support/testenv.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QtTest>

namespace corvane::test::docs {

inline qint64 money(const char *shown)
{
    // Parses comma-decimal text such as "35,00" with the regional reader and returns its stored
    // integer form, so fixture amounts are written the way the application stores them.
    return core::readRegional(QString::fromLatin1(shown)).toStored();
}

// The parameters row: rates 22, 10, 4 and a fourth not configured, tariff 35,00, labour
// code "MAN", quote discounts 5, 10, 15.
inline void setParameters(TestEnv &env, const QVariantList &rates = {22, 10, 4, QVariant()})
{
    QSqlDatabase db = env.ctx().db();
    // Empties the table first so exactly one parameters row exists, whatever an earlier call left
    // behind.
    data::exec(db, QStringLiteral("DELETE FROM PREFERENZE_EURO"));
    // QVariantList::value gives an invalid QVariant past the end, so a list shorter than four
    // leaves the missing rates null, like the default fourth rate.
    insertRow(db, QStringLiteral("PREFERENZE_EURO"),
              {{QStringLiteral("ALIQUOTA_IVA"), rates.value(0)},
               {QStringLiteral("IVA2"), rates.value(1)},
               {QStringLiteral("IVA3"), rates.value(2)},
               {QStringLiteral("IVA4"), rates.value(3)},
               {QStringLiteral("SCONTO1"), 5},
               {QStringLiteral("SCONTO2"), 10},
               {QStringLiteral("SCONTO3"), 15},
               {QStringLiteral("TARIFFA_ORARIA"), money("35,00")},
               {QStringLiteral("CODICE_MANODOPERA"), QStringLiteral("MAN")}});
}

inline void addCustomer(TestEnv &env, const QString &code, const QString &surname,
                        const QString &name, const QVariantMap &more = {})
{
    QVariantMap v = {{QStringLiteral("CODICE"), code},
                     {QStringLiteral("COGNOME"), surname},
                     {QStringLiteral("NOME"), name},
                     {QStringLiteral("INDIRIZZO"), QStringLiteral("Via Roma 1")},
                     {QStringLiteral("CAP"), QStringLiteral("20100")},
                     {QStringLiteral("CITTA"), QStringLiteral("MILANO")},
                     {QStringLiteral("PROV"), QStringLiteral("MI")}};
    // Entries in `more` replace the defaults with the same key, so a test can override the address
    // or add columns such as P_IVA.
    v.insert(more);
    insertRow(env.ctx().db(), QStringLiteral("CLIENTI"), v);
}

// An item with its level 1 price and rate; with `stock` also a stock record.
inline void addItem(TestEnv &env, const QString &code, const QString &description,
                    const char *levelOne, QVariant rate = 22, std::optional<double> stock = {})
{
    QVariantMap v = {{QStringLiteral("CODICE"), code},
                     {QStringLiteral("DESCR_ESTESA"), description},
                     {QStringLiteral("ALIQUOTA_IVA"), rate}};
    // With a null `levelOne`, IMPONIBILE is not written at all, leaving the item without a level 1
    // price.
    if (levelOne)
        v.insert(QStringLiteral("IMPONIBILE"), money(levelOne));
    insertRow(env.ctx().db(), QStringLiteral("ARTICOLI_EURO"), v);
    // Only a given `stock` writes a MAGAZZINO_EURO row; without it the item has no stock record.
    if (stock)
        insertRow(env.ctx().db(), QStringLiteral("MAGAZZINO_EURO"),
                  {{QStringLiteral("CODICE"), code},
                   {QStringLiteral("DESCR_ESTESA"), description},
                   {QStringLiteral("QT_PRESENTE"), *stock}});
}

inline void addOperation(TestEnv &env, const QString &code, const QString &operation,
                         const char *cost)
{
    insertRow(env.ctx().db(), QStringLiteral("LAVORAZIONI_EURO"),
              {{QStringLiteral("CODICE"), code},
               {QStringLiteral("OPERAZIONE"), operation},
               {QStringLiteral("COSTO"), money(cost)}});
}

// Lines as cells: qt, code, description, price, taxable, VAT, total, rate, discount.
inline void addLines(TestEnv &env, const QString &table, const QString &code,
                     const QList<QStringList> &lines)
{
    // Column names in the order of the cells, so cells[i] goes into fields[i]; a line must have at
    // most nine cells, and fewer cells leave the later columns unset.
    const QStringList fields = {
        QStringLiteral("qt"),       QStringLiteral("COD_ART"),      QStringLiteral("articolo"),
        QStringLiteral("unitario"), QStringLiteral("TOT_UNITARIO"), QStringLiteral("IMPOSTA"),
        QStringLiteral("TOTALE"),   QStringLiteral("PERCENT_IVA"),  QStringLiteral("SCONTO_RIGA")};
    for (const QStringList &cells : lines) {
        // Each line row carries the document code in ID, which is how storedLines and the screens
        // find the lines again.
        QVariantMap v = {{QStringLiteral("ID"), code}};
        for (int i = 0; i < cells.size(); ++i)
            v.insert(fields[i], cells[i]);
        insertRow(env.ctx().db(), table, v);
    }
}

// Makes the screen the active window before activate(), so keyboard clicks and focus-dependent
// handling reach it.
inline void show(ui::Screen &s)
{
    s.show();
    QApplication::setActiveWindow(&s);
    s.activate();
}

inline QPushButton *button(QWidget *s, const char *name)
{
    return s->findChild<QPushButton *>(QLatin1String(name));
}

// A failed QVERIFY returns only from this helper: the test is marked failed but the caller's next
// statements still run.
inline void click(QWidget *s, const char *name)
{
    QPushButton *b = button(s, name);
    QVERIFY2(b, name);
    // Fails on a disabled or invisible button instead of silently clicking it, since
    // QPushButton::click would still emit on a hidden button.
    QVERIFY2(b->isEnabled() && b->isVisible(), name);
    b->click();
}

// Unlike click, a missing button gives false here, not a failure, so tests can assert a button is
// unavailable.
inline bool enabled(QWidget *s, const char *name)
{
    QPushButton *b = button(s, name);
    return b && b->isEnabled() && !b->isHidden();
}

inline QLineEdit *field(QWidget *s, const char *name)
{
    return s->findChild<QLineEdit *>(QLatin1String(name));
}

inline QString labelText(QWidget *s, const QString &name)
{
    auto *l = s->findChild<QLabel *>(name);
    return l ? l->text() : QStringLiteral("<none>");
}

inline QListWidget *list(QWidget *s)
{
    return s->findChild<QListWidget *>(QStringLiteral("elenco"));
}

// A click, or a double click, on the list entry whose text starts with `start`.
inline bool clickEntry(QWidget *s, const QString &start, bool twice)
{
    // Only the first entry whose text starts with `start` is clicked. The return is false when
    // there is no list or no match.
    QListWidget *l = list(s);
    for (int r = 0; l && r < l->count(); ++r) {
        if (!l->item(r)->text().startsWith(start))
            continue;
        // Scrolls the entry into view first, because visualItemRect of an off-screen item would
        // point outside the viewport.
        l->scrollToItem(l->item(r));
        const QPoint at = l->visualItemRect(l->item(r)).center();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, at);
        // A double click is sent after a plain click, mirroring a user who selects and then opens
        // the entry.
        if (twice)
            QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, at);
        return true;
    }
    return false;
}

inline QStringList entries(QWidget *s)
{
    QStringList out;
    QListWidget *l = list(s);
    for (int r = 0; l && r < l->count(); ++r)
        out << l->item(r)->text();
    return out;
}

inline QTableView *lineGrid(QWidget *s)
{
    auto *screen = qobject_cast<documents::DocumentScreen *>(s);
    return screen ? screen->lineGrid() : nullptr;
}

// Clicks a grid cell, types into the editor that opens and presses Enter.
inline void editCell(QWidget *s, int row, int column, const QString &text)
{
    // Precondition: `s` is a DocumentScreen, since lineGrid returns null otherwise and the next
    // line dereferences it.
    QTableView *g = lineGrid(s);
    const QModelIndex i = g->model()->index(row, column);
    g->scrollTo(i);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
    auto *editor = s->findChild<QLineEdit *>(QStringLiteral("editorCella"));
    QVERIFY(editor && editor->isVisible());
    // Select-all followed by Backspace clears whatever the editor opened with, so `text` replaces
    // the cell instead of being appended; Return then commits the edit.
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    typeText(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

inline void clickCell(QWidget *s, int row, int column)
{
    QTableView *g = lineGrid(s);
    const QModelIndex i = g->model()->index(row, column);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
}

inline void clickRate(QWidget *s, int slot)
{
    // The label is looked up as "aliquota" plus the slot number, e.g. slot 2 finds "aliquota2".
    auto *l = s->findChild<QLabel *>(QStringLiteral("aliquota%1").arg(slot));
    QVERIFY(l);
    QTest::mouseClick(l, Qt::LeftButton);
}

// Double click on the item of the item list with that code.
inline void pickItem(QWidget *s, const QString &code)
{
    auto *items = s->findChild<QTableView *>(QStringLiteral("grigliaArticoli"));
    QVERIFY(items);
    for (int r = 0; r < items->model()->rowCount(); ++r) {
        // Codes are compared after trimming, so a code padded with blanks in column 0 still
        // matches.
        if (items->model()->index(r, 0).data().toString().trimmed() != code)
            continue;
        const QModelIndex i = items->model()->index(r, 0);
        items->scrollTo(i);
        QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, items->visualRect(i).center());
        QTest::mouseDClick(items->viewport(), Qt::LeftButton, {}, items->visualRect(i).center());
        return;
    }
    // Reached only when no row matched; it fails the test naming the missing code.
    QFAIL(qPrintable(QStringLiteral("no item ") + code));
}

inline void pickOperation(QWidget *s, int row)
{
    auto *ops = s->findChild<QListWidget *>(QStringLiteral("lavorazioni"));
    // Guards the row index, because item(row) past the end would be null.
    QVERIFY(ops && row < ops->count());
    const QPoint at = ops->visualItemRect(ops->item(row)).center();
    QTest::mouseClick(ops->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(ops->viewport(), Qt::LeftButton, {}, at);
}

// One cell of the lines on screen.
inline QString cell(const documents::DocumentScreen &s, int row, core::documents::Column c)
{
    return s.lines().value(row).cell(c);
}

// The stored lines of a document, each as "qt|code|description|price|...".
inline QStringList storedLines(TestEnv &env, const QString &table, const QString &code,
                               const QString &fields = QStringLiteral("qt, COD_ART, articolo"))
{
    QSqlDatabase db = env.ctx().db();
    // `fields` and `table` go into the SQL text as given. TRIM(ID) matches codes stored with
    // surrounding blanks, and ORDER BY rowid returns lines in insertion order.
    QSqlQuery q = data::select(db,
                               QStringLiteral("SELECT ") + fields + QStringLiteral(" FROM ") +
                                   table + QStringLiteral(" WHERE TRIM(ID) = ? ORDER BY rowid"),
                               {code});
    QStringList out;
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i)
            cells << q.value(i).toString();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

inline QVariant headerValue(TestEnv &env, const QString &table, const QString &code,
                            const QString &field)
{
    QSqlDatabase db = env.ctx().db();
    // Tests treat a null QVariant result as a header column that was never written.
    return data::scalar(db,
                        QStringLiteral("SELECT ") + field + QStringLiteral(" FROM ") + table +
                            QStringLiteral(" WHERE TRIM(ID) = ?"),
                        {code});
}

} // namespace corvane::test::docs
