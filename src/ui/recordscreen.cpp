/*
 * Implements a record-editing screen bound to a data::Cursor. showRow fills widgets tagged with
 * the "campo" property from the current row, and writeRow copies them back; in edit mode writeRow
 * skips any widget whose text still equals the "mostrato" value recorded at display time. The
 * commands move between rows, open a new or edited row, save it or cancel it; only the Navigable
 * variant gets move buttons from makeStandardCommands and switches them during an operation. save
 * runs the code, required-field, checkRow and column-fit checks before writePendingRow writes the
 * child rows and the row in one transaction. OPERAZIONE_IN_CORSO in the shared context marks an
 * open operation, which closeEvent asks about before closing.
 */
#include "recordscreen.h"

#include "core/fieldvalues.h"
#include "data/database.h"
#include "data/records.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSqlError>
#include <QPushButton>
#include <QTextEdit>

namespace corvane::ui {

RecordScreen::RecordScreen(AppContext &ctx, const QString &name, Variant variant, QWidget *parent)
    : Screen(ctx, name, parent), m_variant(variant)
{
}

// These are the object names of the four move buttons, in the order makeStandardCommands creates
// them. The lists given to setEnabledCommands use them to switch navigation on and off.
const QStringList &RecordScreen::moveNames()
{
    static const QStringList names = {QStringLiteral("prim"), QStringLiteral("indietro"),
                                      QStringLiteral("avanti"), QStringLiteral("ult")};
    return names;
}

// Replaces the cursor and refreshes the bound widgets at once, so they show the new cursor's
// current row straight away.
void RecordScreen::bindCursor(data::Cursor cursor)
{
    m_cursor = std::move(cursor);
    showRow();
}

void RecordScreen::bindTable(const QString &table)
{
    bindCursor(data::Cursor(context().db(), table));
}

// Builds the buttons in display order: the four move buttons only for Navigable, then Nuovo,
// Salva, Modifica, Elimina and Annulla, and Stampa when withPrint is true. Stampa is returned
// unconnected, for the caller to wire.
QList<QPushButton *> RecordScreen::makeStandardCommands(bool withPrint)
{
    QList<QPushButton *> out;
    if (m_variant == Variant::Navigable) {
        out << makeCommand(QStringLiteral("prim"), QStringLiteral("<<"))
            << makeCommand(QStringLiteral("indietro"), QStringLiteral("<"))
            << makeCommand(QStringLiteral("avanti"), QStringLiteral(">"))
            << makeCommand(QStringLiteral("ult"), QStringLiteral(">>"));
        // Indexes 0 to 3 are the move buttons appended just above, in moveNames order.
        connect(out[0], &QPushButton::clicked, this, &RecordScreen::VAI_PRIMO);
        connect(out[1], &QPushButton::clicked, this, &RecordScreen::VAI_PRECEDENTE);
        connect(out[2], &QPushButton::clicked, this, &RecordScreen::VAI_SUCCESSIVO);
        connect(out[3], &QPushButton::clicked, this, &RecordScreen::VAI_ULTIMO);
    }
    QPushButton *nw = makeCommand(QStringLiteral("nw"), QStringLiteral("Nuovo"));
    QPushButton *sav = makeCommand(QStringLiteral("sav"), QStringLiteral("Salva"));
    QPushButton *agg = makeCommand(QStringLiteral("agg"), QStringLiteral("Modifica"));
    QPushButton *cancell = makeCommand(QStringLiteral("cancell"), QStringLiteral("Elimina"));
    QPushButton *anl = makeCommand(QStringLiteral("anl"), QStringLiteral("Annulla"));
    connect(nw, &QPushButton::clicked, this, &RecordScreen::onNew);
    connect(sav, &QPushButton::clicked, this, &RecordScreen::save);
    connect(agg, &QPushButton::clicked, this, &RecordScreen::onEdit);
    connect(cancell, &QPushButton::clicked, this, &RecordScreen::onDelete);
    connect(anl, &QPushButton::clicked, this, &RecordScreen::onCancel);
    out << nw << sav << agg << cancell << anl;
    if (withPrint)
        out << makeCommand(QStringLiteral("stampa"), QStringLiteral("Stampa"));
    return out;
}

// Line edits bound to a column start read-only, and SBLOCCA_CAMPI opens them when a new or edit
// operation begins. A maxLength of zero or less keeps Qt's default limit.
QLineEdit *RecordScreen::makeField(const QString &column, const QString &tag, int maxLength)
{
    auto *e = new QLineEdit;
    e->setObjectName(column);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    bindWidget(e, column, tag);
    e->setReadOnly(true);
    return e;
}

// showRow, writeRow, lockables and valuesFitColumns all look for the "campo" property, and each of
// them ignores a widget that lacks it. An empty tag sets no "tag" property.
void RecordScreen::bindWidget(QWidget *w, const QString &column, const QString &tag)
{
    w->setProperty("campo", column);
    if (!tag.isEmpty())
        w->setProperty("tag", tag);
}

// Used for widgets with no column that must still follow the lock state of the fields. They are
// held by QPointer, so lockables skips one that has since been deleted.
void RecordScreen::lockWithFields(QWidget *w)
{
    m_extraLockables << w;
}

void RecordScreen::showRow()
{
    for (QWidget *w : findChildren<QWidget *>()) {
        const QString column = w->property("campo").toString();
        if (column.isEmpty())
            continue;
        const QVariant v = m_cursor.value(column);
        if (auto *cb = qobject_cast<QCheckBox *>(w)) {
            cb->setChecked(v.toBool());
            // A check box records its shown state as a bool, which writeRow compares with its
            // current check state.
            w->setProperty("mostrato", cb->isChecked());
            continue;
        }
        const QString text = core::fieldText(v, m_cursor.declaredType(column));
        // The text as the widget holds it is kept, so that a save writes back only
        // what the user changed: an amount shown with two decimals must not
        // overwrite its stored four.
        QString shown;
        if (auto *le = qobject_cast<QLineEdit *>(w)) {
            le->setText(text);
            shown = le->text();
        } else if (auto *pt = qobject_cast<QPlainTextEdit *>(w)) {
            pt->setPlainText(text);
            shown = pt->toPlainText();
        } else if (auto *te = qobject_cast<QTextEdit *>(w)) {
            te->setPlainText(text);
            shown = te->toPlainText();
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            combo->setCurrentText(text);
            shown = combo->currentText();
        }
        // A bound widget of any other type is left unchanged and gets an empty "mostrato";
        // writeRow skips it as well.
        w->setProperty("mostrato", shown);
    }
    Q_EMIT rowShown();
}

void RecordScreen::writeRow()
{
    // Unchanged widgets are skipped only in Edit mode. For a new row every bound widget is
    // written, so a column the user never touched still gets the value on screen.
    const bool editing = m_cursor.editMode() == data::Cursor::EditMode::Edit;
    for (QWidget *w : findChildren<QWidget *>()) {
        const QString column = w->property("campo").toString();
        if (column.isEmpty())
            continue;
        if (auto *cb = qobject_cast<QCheckBox *>(w)) {
            if (!editing || w->property("mostrato").toBool() != cb->isChecked())
                m_cursor.setValue(column, cb->isChecked() ? 1 : 0);
            continue;
        }
        QString text;
        if (auto *le = qobject_cast<QLineEdit *>(w))
            text = le->text();
        else if (auto *pt = qobject_cast<QPlainTextEdit *>(w))
            text = pt->toPlainText();
        else if (auto *te = qobject_cast<QTextEdit *>(w))
            text = te->toPlainText();
        else if (auto *combo = qobject_cast<QComboBox *>(w))
            text = combo->currentText();
        else
            continue;
        // Suppose a stored 12.3456 was shown as "12.35". If the text is still "12.35", the column
        // is skipped and keeps 12.3456; typing "12.40" writes the value converted from that text.
        if (editing && w->property("mostrato").toString() == text)
            continue;
        // valuesFitColumns() has refused what a column cannot hold before this runs.
        m_cursor.setValue(column, core::storedFromText(text, m_cursor.declaredType(column)).value);
    }
}

void RecordScreen::VAI_PRIMO()
{
    m_cursor.moveFirst();
    showRow();
}

// Stepping back from the first row lands on BOF. The cursor then returns to the first row with a
// beep, so a real row stays on screen. An empty cursor gets no beep and no move.
void RecordScreen::VAI_PRECEDENTE()
{
    if (!m_cursor.bof())
        m_cursor.movePrevious();
    if (m_cursor.bof() && !m_cursor.isEmpty()) {
        context().desktop().beep();
        m_cursor.moveFirst();
    }
    showRow();
}

// Mirrors VAI_PRECEDENTE at the end: stepping past the last row beeps and returns to it.
void RecordScreen::VAI_SUCCESSIVO()
{
    if (!m_cursor.eof())
        m_cursor.moveNext();
    if (m_cursor.eof() && !m_cursor.isEmpty()) {
        context().desktop().beep();
        m_cursor.moveLast();
    }
    showRow();
}

// An empty cursor is not moved, only shown again.
void RecordScreen::VAI_ULTIMO()
{
    if (!m_cursor.isEmpty())
        m_cursor.moveLast();
    showRow();
}

// Collects the bound widgets found among the children now, plus the lockWithFields widgets that
// still exist. A widget that is both bound and registered appears twice.
QList<QWidget *> RecordScreen::lockables() const
{
    QList<QWidget *> out;
    for (QWidget *w : findChildren<QWidget *>())
        if (!w->property("campo").toString().isEmpty())
            out << w;
    for (const QPointer<QWidget> &w : m_extraLockables)
        if (w)
            out << w;
    return out;
}

namespace {

// Only line edits, text edits and spin boxes have a read-only state here; check boxes, combo boxes
// and all other widgets are left as they are.
void setLocked(QWidget *w, bool locked)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setReadOnly(locked);
    else if (auto *e = qobject_cast<QPlainTextEdit *>(w))
        e->setReadOnly(locked);
    else if (auto *e = qobject_cast<QTextEdit *>(w))
        e->setReadOnly(locked);
    else if (auto *e = qobject_cast<QAbstractSpinBox *>(w))
        e->setReadOnly(locked);
}

// Returns false for any widget kind setLocked does not handle, so restoring that state in save
// changes nothing for those kinds.
bool isLocked(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->isReadOnly();
    if (auto *e = qobject_cast<QPlainTextEdit *>(w))
        return e->isReadOnly();
    if (auto *e = qobject_cast<QTextEdit *>(w))
        return e->isReadOnly();
    if (auto *e = qobject_cast<QAbstractSpinBox *>(w))
        return e->isReadOnly();
    return false;
}

} // namespace

void RecordScreen::SBLOCCA_CAMPI()
{
    for (QWidget *w : lockables())
        setLocked(w, false);
}

void RecordScreen::BLOCCA_CAMPI()
{
    for (QWidget *w : lockables())
        setLocked(w, true);
}

// Names with no matching button are skipped, so a list may name buttons a screen does not have.
void RecordScreen::setEnabledCommands(const QStringList &names, bool enabled)
{
    for (const QString &n : names)
        if (QPushButton *b = command(n))
            b->setEnabled(enabled);
}

namespace {
// Row commands act on the shown row and are off during an operation, while edit commands are on
// only during one.
const QStringList kRowCommands = {QStringLiteral("nw"), QStringLiteral("agg"), QStringLiteral("cancell")};
const QStringList kEditCommands = {QStringLiteral("sav"), QStringLiteral("anl")};
} // namespace

// Writes the row being added or edited, together with its child rows. On success m_lastSavedRowid
// holds the written row's id; with nothing to write it is -1 and the result is still true. A
// failure also sets it to -1, tells the user and returns false.
bool RecordScreen::writePendingRow()
{
    QSqlDatabase db = context().db();
    // A refused save leaves no pending row: it is opened again here from the fields,
    // which hold what the user sees now.
    if (m_cursor.editMode() == data::Cursor::EditMode::None) {
        if (m_state == State::New)
            m_cursor.addNew();
        else if (m_state == State::Edit && m_cursor.hasCurrent())
            m_cursor.edit();
    }
    // An edit asked on an empty screen has no row: there is nothing to write.
    if (m_cursor.editMode() == data::Cursor::EditMode::None) {
        m_lastSavedRowid = -1;
        return true;
    }
    // The fields are copied first, so completeRow receives the cursor with the user's values
    // already set.
    writeRow();
    completeRow(m_cursor);

    QString error;
    // The child rows are written before the row itself. A failure at any step, the commit
    // included, rolls all of it back.
    bool ok = db.transaction();
    if (!ok)
        error = data::errorText(db.lastError());
    bool rowWritten = false;
    if (ok) {
        ok = writeChildRows(db, &error);
        if (ok) {
            // rowWritten tells the failure path below whether the cursor already regards the row
            // as written.
            ok = rowWritten = m_cursor.update();
            if (!ok)
                error = m_cursor.lastError();
        }
        if (ok) {
            ok = db.commit();
            if (!ok)
                error = data::errorText(db.lastError());
        }
        if (!ok)
            db.rollback();
    }
    if (!ok) {
        // Nothing of the row is kept pending: a field changed and then put back would
        // otherwise go to the file with the value of the refused attempt. The next
        // "Salva" opens the row anew from the fields. A row the cursor took for
        // written (the commit failed) is not there: the rows are read again.
        if (rowWritten)
            m_cursor.requery();
        else
            m_cursor.cancelUpdate();
        m_lastSavedRowid = -1;
        context().dialogs().message(QStringLiteral("Impossibile registrare i dati: ") + error, Icon::Error);
        return false;
    }
    m_lastSavedRowid = m_cursor.currentRowid();
    return true;
}

// Ends an operation after a successful save. requery reloads the rows so the saved values are read
// back from the table, then the state returns to Browse and the row is shown; enable lists the
// commands to switch back on.
void RecordScreen::leaveEdit(const QStringList &enable)
{
    context().values.OPERAZIONE_IN_CORSO = false;
    setEnabledCommands(enable, true);
    setEnabledCommands(kEditCommands, false);
    m_cursor.requery();
    m_state = State::Browse;
    showRow();
}

// Marks an operation as open in the shared context and turns Salva and Annulla on and every move
// and row command off. It then opens a new row and shows it.
void RecordScreen::NUOVO_RECORD()
{
    context().values.OPERAZIONE_IN_CORSO = true;
    setEnabledCommands(kEditCommands, true);
    setEnabledCommands(moveNames() + kRowCommands, false);
    m_cursor.addNew();
    m_state = State::New;
    showRow();
}

// Unlike NUOVO_RECORD, this does not show the row again, so the fields keep what they display. On
// an empty cursor no edit is opened, and writePendingRow later finds nothing to write.
void RecordScreen::MODIFICA_RECORD()
{
    context().values.OPERAZIONE_IN_CORSO = true;
    setEnabledCommands(kEditCommands, true);
    setEnabledCommands(moveNames() + kRowCommands, false);
    if (!m_cursor.isEmpty())
        m_cursor.edit();
    m_state = State::Edit;
}

// rowsChanged is emitted only after the row is written and the screen is back in Browse.
bool RecordScreen::SALVA_RECORD()
{
    if (!writePendingRow())
        return false;
    leaveEdit(moveNames() + kRowCommands);
    Q_EMIT rowsChanged();
    return true;
}

// Drops the pending row without a requery, then shows the current row again.
void RecordScreen::ANNULLA_RECORD()
{
    context().values.OPERAZIONE_IN_CORSO = false;
    setEnabledCommands(moveNames() + kRowCommands, true);
    setEnabledCommands(kEditCommands, false);
    m_cursor.cancelUpdate();
    m_state = State::Browse;
    showRow();
}

// Works like NUOVO_RECORD for the variant without move buttons: only the row and edit commands are
// switched.
void RecordScreen::NUOVO_ANAGRAFICA()
{
    context().values.OPERAZIONE_IN_CORSO = true;
    setEnabledCommands(kEditCommands, true);
    setEnabledCommands(kRowCommands, false);
    m_cursor.addNew();
    m_state = State::New;
    showRow();
}

void RecordScreen::MODIFICA_ANAGRAFICA()
{
    context().values.OPERAZIONE_IN_CORSO = true;
    setEnabledCommands(kEditCommands, true);
    setEnabledCommands(kRowCommands, false);
    if (!m_cursor.isEmpty())
        m_cursor.edit();
    m_state = State::Edit;
}

// After saving, only the row commands are switched back on.
bool RecordScreen::SALVA_ANAGRAFICA()
{
    if (!writePendingRow())
        return false;
    leaveEdit(kRowCommands);
    Q_EMIT rowsChanged();
    return true;
}

void RecordScreen::ANNULLA_ANAGRAFICA()
{
    context().values.OPERAZIONE_IN_CORSO = false;
    setEnabledCommands(kRowCommands, true);
    setEnabledCommands(kEditCommands, false);
    m_cursor.cancelUpdate();
    m_state = State::Browse;
    showRow();
}

// Asks for confirmation, then deletes through data::deleteCurrentRecord using the code in
// CODICE_CORRENTE, which onDelete fills from the code field. The row is shown and the browse
// commands recomputed whether or not the delete succeeded, so an emptied cursor switches the move
// buttons, Modifica and Elimina off.
void RecordScreen::CANCELLA_RECORD()
{
    if (!context().dialogs().question(QStringLiteral("Confermi cancellazione ")))
        return;
    QSqlDatabase db = context().db();
    if (data::deleteCurrentRecord(db, m_cursor, context().values.CODICE_CORRENTE))
        Q_EMIT rowsChanged();
    showRow();
    enableBrowseCommands();
}

// When codeExists reports CODICE_CORRENTE in the cursor's table, this shows a message and sets
// CODICE_DOPPIO. codeRefused passes the edited row's id while editing and -1 for a new row. The
// flag is only set here; codeRefused reads it and clears it.
void RecordScreen::CODICE_ESISTENTE(qint64 exceptRowid)
{
    QSqlDatabase db = context().db();
    if (data::codeExists(db, m_cursor.table(), context().values.CODICE_CORRENTE, exceptRowid)) {
        context().dialogs().message(QStringLiteral("Codice esistente: usarne un altro!"), Icon::Error);
        context().values.CODICE_DOPPIO = true;
    }
}

// In browse Nuovo is always on, while the move buttons, Modifica and Elimina are on only when the
// cursor has rows.
void RecordScreen::enableBrowseCommands()
{
    const bool rows = !m_cursor.isEmpty();
    setEnabledCommands({QStringLiteral("nw")}, true);
    setEnabledCommands(kEditCommands, false);
    setEnabledCommands(moveNames() + QStringList{QStringLiteral("agg"), QStringLiteral("cancell")}, rows);
}

// Commands are recomputed only in Browse, so reactivating a screen during an operation leaves its
// edit commands as they are.
void RecordScreen::onActivated()
{
    if (m_state == State::Browse)
        enableBrowseCommands();
    LEGGI_COLONNE();
}

// The fields are unlocked before the row is opened. Focus then goes to the code field when the
// screen has one.
void RecordScreen::onNew()
{
    SBLOCCA_CAMPI();
    if (m_variant == Variant::Navigable)
        NUOVO_RECORD();
    else
        NUOVO_ANAGRAFICA();
    if (m_codeField)
        m_codeField->setFocus();
}

void RecordScreen::onEdit()
{
    SBLOCCA_CAMPI();
    if (m_variant == Variant::Navigable)
        MODIFICA_RECORD();
    else
        MODIFICA_ANAGRAFICA();
}

// Copies the code field into CODICE_CORRENTE and runs the duplicate check that m_codeCheck
// selects: on every save, or only for new rows; any other value runs no check. Returns true when
// CODICE_DOPPIO is set, clearing the flag so the next save checks afresh and moving focus to the
// code field.
bool RecordScreen::codeRefused()
{
    auto &v = context().values;
    if (m_codeField)
        v.CODICE_CORRENTE = m_codeField->text();
    if (m_codeCheck == CodeCheck::EverySave)
        CODICE_ESISTENTE(m_state == State::Edit ? m_cursor.currentRowid() : -1);
    else if (m_codeCheck == CodeCheck::NewRowsOnly && m_state == State::New)
        CODICE_ESISTENTE();
    if (!v.CODICE_DOPPIO)
        return false;
    v.CODICE_DOPPIO = false;
    if (m_codeField)
        m_codeField->setFocus();
    return true;
}

// Text that is only whitespace counts as blank. Widgets of any other kind, check boxes included,
// are never blank.
bool RecordScreen::isBlank(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text().trimmed().isEmpty();
    if (auto *e = qobject_cast<QPlainTextEdit *>(w))
        return e->toPlainText().trimmed().isEmpty();
    if (auto *e = qobject_cast<QTextEdit *>(w))
        return e->toPlainText().trimmed().isEmpty();
    if (auto *e = qobject_cast<QComboBox *>(w))
        return e->currentText().trimmed().isEmpty();
    return false;
}

void RecordScreen::requireField(QWidget *field, const QString &message, Icon icon)
{
    QPointer<QWidget> guard = field;
    // The field is held through a QPointer, so once it is deleted the requirement counts as met
    // instead of reading a dead widget.
    m_required.append({[this, guard] { return !guard || !isBlank(guard); }, message, icon, field});
}

void RecordScreen::requireThat(std::function<bool()> holds, const QString &message, Icon icon, QWidget *focus)
{
    m_required.append({std::move(holds), message, icon, focus});
}

// Requirements are tried in the order they were added, and only the first one that fails is
// reported.
bool RecordScreen::requiredFieldsPresent()
{
    for (const Requirement &r : m_required) {
        if (r.holds())
            continue;
        context().dialogs().message(r.message, r.icon);
        if (r.focus)
            r.focus->setFocus();
        return false;
    }
    return true;
}

// Checks only line edits bound to a column the cursor has, trying the same conversion writeRow
// will use. The first refusal is shown with its reason and the trimmed text, and that field gets
// focus.
bool RecordScreen::valuesFitColumns()
{
    for (QWidget *w : lockables()) {
        const QString column = w->property("campo").toString();
        if (column.isEmpty() || !m_cursor.hasField(column))
            continue;
        QString text;
        if (auto *le = qobject_cast<QLineEdit *>(w))
            text = le->text();
        else
            continue;
        QString why;
        if (core::storedFromText(text, m_cursor.declaredType(column), &why).ok)
            continue;
        context().dialogs().message(why + QStringLiteral(": ") + text.trimmed(), Icon::Warning);
        w->setFocus();
        return false;
    }
    return true;
}

// Checks run in this order: beforeSave, the code check before or after the required fields
// depending on m_codeFirst, then checkRow and valuesFitColumns. Any refusal returns false with the
// fields still open.
bool RecordScreen::save()
{
    beforeSave();
    if (m_codeFirst && codeRefused())
        return false;
    if (!requiredFieldsPresent())
        return false;
    if (!m_codeFirst && codeRefused())
        return false;
    if (!checkRow() || !valuesFitColumns())
        return false;
    // A refused write leaves every field as it was: those the screen keeps locked
    // during the operation (computed figures) stay locked.
    QList<QPair<QPointer<QWidget>, bool>> locks;
    for (QWidget *w : lockables())
        locks.append({w, isLocked(w)});
    // The fields are locked before writing, so a successful save leaves them read-only for
    // browsing.
    BLOCCA_CAMPI();
    const bool written = m_variant == Variant::Navigable ? SALVA_RECORD() : SALVA_ANAGRAFICA();
    // The recorded lock states are restored so the user can correct and retry. m_state and the
    // open edit commands stay as they were.
    if (!written) {
        for (const auto &[w, locked] : std::as_const(locks))
            if (w)
                setLocked(w, locked);
        return false;
    }
    afterSave();
    return true;
}

void RecordScreen::onDelete()
{
    // The code is taken from the field here because CANCELLA_RECORD deletes by CODICE_CORRENTE.
    if (m_codeField)
        context().values.CODICE_CORRENTE = m_codeField->text();
    CANCELLA_RECORD();
}

void RecordScreen::onCancel()
{
    // Locks the fields again before the pending row is dropped.
    BLOCCA_CAMPI();
    if (m_variant == Variant::Navigable)
        ANNULLA_RECORD();
    else
        ANNULLA_ANAGRAFICA();
}

void RecordScreen::cancelOperation()
{
    onCancel();
}

void RecordScreen::closeEvent(QCloseEvent *event)
{
    // Column settings are saved first, whatever the outcome. With no operation open the window
    // closes. Otherwise the user is asked: yes cancels the operation and closes, no ignores the
    // close and sets SALTA_CLIC in the shared context.
    SALVA_COLONNE();
    auto &v = context().values;
    if (!v.OPERAZIONE_IN_CORSO) {
        event->accept();
        Q_EMIT closed();
        return;
    }
    if (context().dialogs().question(QStringLiteral(
            "Si tenta di chiudere una finestra nella quale risulta attiva un'operazione sui dati: Continuo?"))) {
        v.OPERAZIONE_IN_CORSO = false;
        cancelOperation();
        // Cleared again after cancelOperation, so the flag is false when closed() is emitted,
        // whatever the cancel path does.
        v.OPERAZIONE_IN_CORSO = false;
        event->accept();
        Q_EMIT closed();
        return;
    }
    v.SALTA_CLIC = true;
    event->ignore();
}

} // namespace corvane::ui
