/*
 * Builds, once, the table of every item on the declaration of conformity (wordings, fields and
 * check boxes with their twip positions) and answers the layout questions that the screen and the
 * page both ask of it. Private helpers fill in Item records: field() looks up its column's length
 * for maxLength, box() takes the fixed box size, and paragraph() gives a wording an area to wrap
 * in. form() caches the list that buildForm() returns, and roomOf() scans that cached list, so
 * every position it reasons about comes from the same table. sizeToFit() and wrapWords() take
 * their measurements from the caller, so the surface that draws the form supplies the font
 * metrics.
 */
#include "conformity.h"

#include <QHash>

#include <algorithm>

namespace corvane::core::conformity {

namespace {

// Makes a one-line Wording item. Width and height stay 0, so wraps() is false and the text is
// drawn as it stands.
Item wording(int left, int top, const QString &text, bool bold = false)
{
    Item i;
    i.kind = Item::Wording;
    i.left = left;
    i.top = top;
    i.text = text;
    i.bold = bold;
    return i;
}

// A wording given a nonzero width, which makes wraps() true. Width and height bound the area its
// text is broken into.
Item paragraph(int left, int top, const QString &text, int width, int height)
{
    Item i = wording(left, top, text);
    i.width = width;
    i.height = height;
    return i;
}

// The lengths of the columns of DICHIARAZIONE: a field takes no more than its column holds.
int columnLength(const QString &column)
{
    // Built on first use and kept for the program's life. value() returns 0 for a column that is
    // not listed.
    static const QHash<QString, int> lengths = {
        {QStringLiteral("A"), 100}, {QStringLiteral("B"), 100}, {QStringLiteral("C"), 60},
        {QStringLiteral("D"), 60},  {QStringLiteral("E"), 10},  {QStringLiteral("F"), 50},
        {QStringLiteral("G"), 2},   {QStringLiteral("H"), 40},  {QStringLiteral("I"), 16},
        {QStringLiteral("L"), 50},  {QStringLiteral("M"), 20},  {QStringLiteral("N"), 50},
        {QStringLiteral("O"), 20},  {QStringLiteral("P"), 255}, {QStringLiteral("Q"), 100},
        {QStringLiteral("R"), 50},  {QStringLiteral("S"), 2},   {QStringLiteral("T"), 60},
        {QStringLiteral("U"), 10},  {QStringLiteral("V"), 10},  {QStringLiteral("Z"), 10},
        {QStringLiteral("W"), 10},  {QStringLiteral("X"), 100},
    };
    return lengths.value(column);
}

// A text field one FieldHeight tall. Its maxLength carries the column's length from the table
// above: column G gets 2 and column P gets 255.
Item field(const char *column, int left, int top, int width)
{
    Item i;
    i.kind = Item::Field;
    i.column = QString::fromLatin1(column);
    i.left = left;
    i.top = top;
    i.width = width;
    i.height = FieldHeight;
    i.maxLength = columnLength(i.column);
    return i;
}

// A check box of the fixed BoxWidth by BoxHeight. Its columns, such as F1 or F15, are not in
// columnLength's table, and it gets no maxLength.
Item box(const char *column, int left, int top)
{
    Item i;
    i.kind = Item::Box;
    i.column = QString::fromLatin1(column);
    i.left = left;
    i.top = top;
    i.width = BoxWidth;
    i.height = BoxHeight;
    return i;
}

// Items run row by row and left to right, each wording next to the field or box it labels. roomOf
// reads these positions to find where a wording must stop, so moving an item's left or top changes
// the room of any wording before it on that line.
QList<Item> buildForm()
{
    // The model's wording is reproduced letter for letter, slips included: it is the
    // text people know from the printed form.
    return {
        wording(1845, 0, QStringLiteral("DICHIARAZIONE DI CONFORMITA'"), true),
        wording(5220, 0, QStringLiteral("DELL'IMPIANTO A REGOLA D'ARTE"), true),

        wording(45, 375, QStringLiteral("Il sottoscritto")),
        field("A", 1065, 375, 9030),

        wording(45, 630,
                QStringLiteral("titolare e legale rappresentante dell'impresa (ragione sociale)")),
        field("B", 4575, 630, 5520),

        wording(45, 930, QStringLiteral("operante nel settore")),
        field("C", 1575, 930, 1140),
        wording(2760, 930, QStringLiteral("con sede in Via")),
        field("D", 3870, 930, 1350),
        wording(5250, 930, QStringLiteral("n")),
        field("E", 5355, 915, 795),
        wording(6195, 930, QStringLiteral("Comune")),
        field("F", 6840, 930, 1365),
        wording(8220, 930, QStringLiteral("Prov")),
        field("G", 8610, 930, 315),
        wording(8940, 930, QStringLiteral("Tel")),
        field("H", 9195, 930, 900),

        wording(45, 1185, QStringLiteral("P.Iva")),
        field("I", 495, 1185, 1275),
        wording(
            1845, 1185,
            QStringLiteral(
                "iscritta nel registro delle ditte (R.D.20/9/1934, n.2001) Camera C.I.A.A. di")),
        field("L", 7335, 1185, 1425),
        wording(8790, 1185, QStringLiteral("n")),
        field("M", 8940, 1185, 1155),

        wording(
            45, 1440,
            QStringLiteral(
                "Iscritta all'albo provinciale delle imprese artigiane (legge 8/8/1985, n 443 di")),
        field("N", 5670, 1440, 3045),
        wording(8790, 1425, QStringLiteral("n")),
        field("O", 8940, 1440, 1155),

        wording(45, 1695, QStringLiteral("esecutrice dell'impianto (descrizione schematica):")),
        field("P", 3615, 1710, 6480),

        wording(60, 2010, QStringLiteral("inteso come:")),
        box("F15", 1185, 1980),
        wording(1515, 1980, QStringLiteral("nuovo impianto")),
        box("F16", 2770, 1980),
        wording(3135, 1980, QStringLiteral("trasformazione")),
        box("F17", 4355, 1980),
        wording(4680, 1980, QStringLiteral("ampliamento")),
        box("F18", 5940, 1980),
        wording(6285, 1980, QStringLiteral("manutenzione straordinaria;")),

        wording(60, 2295, QStringLiteral("commissionato da")),
        field("Q", 1380, 2295, 1800),
        wording(3225, 2295, QStringLiteral("installato nei locali siti nel Comune di")),
        field("R", 5940, 2295, 1290),
        wording(7260, 2295, QStringLiteral("prov")),
        field("S", 7605, 2295, 375),
        wording(7995, 2295, QStringLiteral("via")),
        field("T", 8250, 2295, 1845),

        wording(60, 2565, QStringLiteral("n.")),
        field("U", 405, 2550, 375),
        wording(870, 2550, QStringLiteral("scala")),
        field("V", 1335, 2550, 645),
        wording(2040, 2550, QStringLiteral("piano")),
        field("Z", 2520, 2550, 375),
        wording(2955, 2550, QStringLiteral("interno")),
        field("W", 3570, 2550, 375),
        wording(4020, 2550, QStringLiteral("di proprietà")),
        field("X", 4905, 2550, 2925),
        wording(7935, 2565, QStringLiteral("in edificio adibito ad uso:")),

        box("F1", 45, 2790),
        wording(390, 2850, QStringLiteral("industriale")),
        box("F2", 1500, 2790),
        wording(1860, 2790, QStringLiteral("civile (2)")),
        box("F3", 2955, 2790),
        wording(3330, 2790, QStringLiteral("commercio")),
        box("F4", 4410, 2790),
        wording(4755, 2790, QStringLiteral("altri usi;")),

        wording(45, 3060, QStringLiteral("Dichiara"), true),
        paragraph(
            45, 3210,
            QStringLiteral(
                "sotto la propria personale responsabilità, che l'impianto è stato realizzato in "
                "modo conforme alla regola dell'arte, secondo quanto previsto dall'art. 7 della "
                "legge n.46/1990, tenuto conto delle condizioni di esercizio e degli usi a cui è "
                "destinato l'edificio, avendo in particolare:"),
            10005, 495),

        box("F5", 45, 3615),
        wording(
            345, 3630,
            QStringLiteral(
                "rispettato il progetto (per impianti ad obbligo di progetto,ai sensi dell'art.6 "
                "della legge n.46/1990);")),
        box("F6", 45, 3855),
        wording(345, 3870,
                QStringLiteral("seguito la normativa tecnica applicabie all'impiego (3)")),
        box("F7", 45, 4110),
        wording(
            345, 4140,
            QStringLiteral(
                "installato componenti e materiali  costruiti a regola d'arte a adatti al luogo di "
                "installazione , art 7 della legge n. 46/1990;")),
        box("F8", 45, 4410),
        paragraph(
            345, 4395,
            QStringLiteral(
                "controllato l'impianto ai fini della sicurezza e della funzionalità con esito "
                "positivo, avendo eseguito le verifiche richieste dalle norme e dalle "
                "disposizioni di legge."),
            8745, 435),

        wording(45, 4920, QStringLiteral("Allegati obbligatori:")),
        box("F10", 45, 5175),
        wording(345, 5220, QStringLiteral("progetto (solo per impianto con obbligo progetto) (4)")),
        box("F11", 4305, 5175),
        wording(4635, 5220, QStringLiteral("relazione con tiplogie dei materiali usati (5)")),
        box("F12", 45, 5430),
        wording(345, 5460, QStringLiteral("schema di impianto realizzato (6)")),
        box("F13", 2865, 5430),
        wording(3225, 5460,
                QStringLiteral("riferimento a dichiarazioni di conformità precedenti o parziali, "
                               "già esistenti (7)")),
        box("F14", 45, 5685),
        wording(
            345, 5715,
            QStringLiteral(
                "copia del certificato di riconoscimento dei requisiti tecnico-professionali.")),

        wording(45, 6075, QStringLiteral("Allegati facoltativi (8):")),
        paragraph(
            45, 6315,
            QStringLiteral(
                "declina ogni responsabilità per sinistri a persone o a cose derivanti da "
                "manomissione dell'impianto da parte di terzi ovvero da carenze di manutenzione "
                "o riparazione."),
            10005, 435),

        wording(
            60, 6990,
            QStringLiteral(
                "Il dichiarante                                                       Data        "
                "                                                                              "
                "(timbro "
                "e firma)")),
    };
}

} // namespace

// A function-local static, so buildForm runs only on the first call and C++ makes that
// initialisation thread-safe. Every later call returns the same list, so references into it stay
// valid for the program's life.
const QList<Item> &form()
{
    static const QList<Item> items = buildForm();
    return items;
}

// Built once, like form(). The list stops at S, so T, U, V, Z, W and X are never searched.
const QStringList &searchColumns()
{
    static const QStringList columns = {
        QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
        QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("G"), QStringLiteral("H"),
        QStringLiteral("I"), QStringLiteral("L"), QStringLiteral("M"), QStringLiteral("N"),
        QStringLiteral("O"), QStringLiteral("P"), QStringLiteral("Q"), QStringLiteral("R"),
        QStringLiteral("S")};
    return columns;
}

// Built once. Each note begins with its number in brackets, and the form's wordings carry the
// matching numbers (2) to (8).
const QStringList &legendNotes()
{
    static const QStringList notes = {
        QStringLiteral("(1) La dichiarazione è firmata dal titolare o dal legale rappresentante "
                       "dell'impresa che "
                       "ha eseguito i lavori, con i dati di iscrizione dell'impresa nel registro "
                       "delle ditte o "
                       "nell'albo delle imprese artigiane."),
        QStringLiteral(
            "(2) Si barra \"altri usi\" per gli edifici che non servono né all'industria, né "
            "all'abitazione, né al commercio (per esempio uffici pubblici, scuole, ospedali, "
            "luoghi "
            "di culto o di spettacolo), scrivendo a quale uso sono destinati."),
        QStringLiteral(
            "(3) Vanno citate le norme tecniche seguite nel lavoro (per gli impianti elettrici, le "
            "norme CEI che lo riguardano) oppure, dove mancano, le regole di buona tecnica "
            "adottate."),
        QStringLiteral(
            "(4) Il progetto, redatto e firmato da un professionista iscritto all'albo, si allega "
            "soltanto per gli impianti per i quali la legge lo rende obbligatorio."),
        QStringLiteral(
            "(5) La relazione elenca i tipi di materiali e di componenti montati, con gli estremi "
            "delle norme o dei marchi che ne attestano la rispondenza alla regola dell'arte."),
        QStringLiteral(
            "(6) Lo schema mostra l'impianto così come è stato eseguito davvero: linee, quadri, "
            "protezioni e punti di utilizzo. Per una trasformazione o un ampliamento basta la "
            "parte "
            "nuova, indicando dove si collega all'impianto che c'era."),
        QStringLiteral("(7) Quando il lavoro riguarda solo una parte dell'impianto, si indicano le "
                       "dichiarazioni "
                       "già rilasciate per le altre parti: impresa, numero e data di ciascuna."),
        QStringLiteral("(8) Si possono unire altri documenti utili, per esempio i risultati delle "
                       "misure e delle "
                       "prove eseguite, i certificati dei componenti, le istruzioni per l'uso e la "
                       "manutenzione."),
        QStringLiteral(
            "(9) Una copia della dichiarazione resta all'impresa e una va al committente; dove le "
            "norme lo chiedono, un'altra copia va al Comune o agli enti che rilasciano le "
            "autorizzazioni e forniscono l'energia."),
    };
    return notes;
}

int roomOf(const Item &wording)
{
    // The wording's vertical band is one LineHeight down from its top, whatever its own height.
    const int bottom = wording.top + LineHeight;
    // With nothing to its right on that band, the wording may run to the form's right edge.
    int right = FormWidth;
    // Every item is tested, including the wording itself. Its own left is not greater than itself,
    // so it never limits its own room.
    for (const Item &other : form()) {
        // Items with no height, which are the one-line wordings, count as one LineHeight tall.
        const int otherBottom = other.top + (other.height > 0 ? other.height : LineHeight);
        // An item limits the room when it starts to the right and its band overlaps the wording's
        // band. Example: "Il sottoscritto" at left 45, top 375 spans 375..570. Field A at left
        // 1065, top 375 and 240 high spans 375..615 and overlaps it, so right becomes 1065 and the
        // room is 1065 - 45 - 30 = 990 twips.
        if (other.left > wording.left && other.top < bottom && otherBottom > wording.top)
            right = std::min(right, other.left);
    }
    // A small gap keeps the wording off the field that follows it.
    return right - wording.left - 30;
}

// Shrinks the size in proportion to the overflow. Example: text measuring 1200 at 8.25 points in a
// room of 990 gets 8.25 × 990 / 1200 = 6.80625. Any result under 5 is raised to MinFontSize, so a
// very long text can still overflow its room.
double sizeToFit(double size, double width, double room)
{
    // A zero or negative width returns the size unchanged, which also keeps the division below
    // from dividing by zero.
    if (width <= room || width <= 0)
        return size;
    return std::max(MinFontSize, size * room / width);
}

QStringList wrapWords(const QString &text, double width,
                      const std::function<double(const QString &)> &measure)
{
    QStringList lines;
    QString current;
    // Blanks only separate words. Runs of blanks are skipped, so double spaces in a wording
    // collapse to one, and an empty or blank text yields an empty list.
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString candidate = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
        // The first word of a line is always taken, even when measure reports it wider than width,
        // so no word is ever split.
        if (current.isEmpty() || measure(candidate) <= width) {
            current = candidate;
            continue;
        }
        // The candidate overflowed, so the current line closes and the next one starts with this
        // word. Example: if measure gives 25 for "a b" and 40 for "a b c" with width 30, the lines
        // are "a b" and "c".
        lines << current;
        current = word;
    }
    // Pushes the last line, which is empty only when the text had no words.
    if (!current.isEmpty())
        lines << current;
    return lines;
}

} // namespace corvane::core::conformity
