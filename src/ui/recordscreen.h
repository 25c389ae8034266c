#pragma once

#include "data/cursor.h"
#include "screen.h"

#include <functional>

class QLineEdit;

namespace corvane::ui {

// A screen that edits one table a row at a time through its main cursor
// (MOTORE_DB), with the shared commands, states, close question and code check.
// Navigable screens have the four moves; person screens have none.
//
// "Salva" runs one pipeline that screens add steps to, never replace:
//   beforeSave()            always, even when the save is then refused
//   required fields         declared with requireField()/requireThat(), in order
//   code check              as setCodeField() asks (before or after the required fields)
//   checkRow()              the screen's own checks
//   values fit columns      typed text that its column cannot hold is refused
//   write                   the bound fields into the row, completeRow(), the row and
//                           writeChildRows() in one transaction
//   afterSave()             once the transaction is committed
// Any step that fails leaves the screen in new or edit state with what the user typed.
class RecordScreen : public Screen
{
    Q_OBJECT
public:
    enum class Variant { Navigable, Person };
    enum class State { Browse, New, Edit };
    // When the save looks for the code in the screen's table: for new rows only, or at
    // every save (an edited row's own code then does not count against it).
    enum class CodeCheck { Never, NewRowsOnly, EverySave };

    RecordScreen(AppContext &ctx, const QString &name, Variant variant, QWidget *parent = nullptr);

    data::Cursor &MOTORE_DB() { return m_cursor; }
    State state() const { return m_state; }

    // Binds the main cursor to a ready cursor (built by a store of src/data).
    void bindCursor(data::Cursor cursor);
    // Binds the main cursor to every row of a table, in table order.
    void bindTable(const QString &table);
    // Shows the current row in every field that names its column in "campo".
    virtual void showRow();
    // Copies every bound field into the pending row of the cursor.
    virtual void writeRow();

    // Runs the save pipeline; true when the row was written.
    bool save();

    // Moves.
    void VAI_PRIMO();
    void VAI_PRECEDENTE();
    void VAI_SUCCESSIVO();
    void VAI_ULTIMO();
    // Fields: the bound ones and those named with lockWithFields().
    void SBLOCCA_CAMPI();
    void BLOCCA_CAMPI();
    // States. The save operations write the pending row and change state only when the
    // write succeeds; they return false (with the reason shown) otherwise.
    void NUOVO_RECORD();
    void MODIFICA_RECORD();
    bool SALVA_RECORD();
    void ANNULLA_RECORD();
    void NUOVO_ANAGRAFICA();
    void MODIFICA_ANAGRAFICA();
    bool SALVA_ANAGRAFICA();
    void ANNULLA_ANAGRAFICA();
    // Confirmed delete of the current row.
    void CANCELLA_RECORD();
    // Shows "Codice esistente: usarne un altro!" and sets CODICE_DOPPIO when
    // CODICE_CORRENTE is already in the screen's table.
    void CODICE_ESISTENTE(qint64 exceptRowid = -1);

    // Enables the commands by the number of rows, as a browse-state screen does.
    void enableBrowseCommands();
    // The rowid of the row the last save wrote, or -1.
    qint64 lastSavedRowid() const { return m_lastSavedRowid; }

Q_SIGNALS:
    // The table changed under the cursor: a row was saved or deleted.
    void rowsChanged();
    // Another row (or the same one afresh) is on show.
    void rowShown();

protected:
    // Builds the standard commands (with the moves for navigable screens) and
    // connects them to the shared pattern.
    QList<QPushButton *> makeStandardCommands(bool withPrint = false);
    // Field helpers: the column is stored in "campo", the key kind in "tag".
    QLineEdit *makeField(const QString &column, const QString &tag, int maxLength);
    void bindWidget(QWidget *w, const QString &column, const QString &tag = {});
    // An unbound control that is locked and unlocked with the fields (a date picker).
    void lockWithFields(QWidget *w);

    // The code field and its check; codeFirst puts the check before the required fields.
    void setCodeField(QLineEdit *field, CodeCheck check, bool codeFirst = true)
    {
        m_codeField = field;
        m_codeCheck = check;
        m_codeFirst = codeFirst;
    }
    QLineEdit *codeField() const { return m_codeField; }

    // Required fields, checked in the order declared. A blank field shows the message
    // with the icon and takes the focus.
    void requireField(QWidget *field, const QString &message, Icon icon = Icon::Warning);
    // A rule over several fields; focus may be null.
    void requireThat(std::function<bool()> holds, const QString &message, Icon icon, QWidget *focus);

    // Steps of the save pipeline.
    virtual void beforeSave() {}
    virtual bool checkRow() { return true; }
    // Last touches on the pending row before it is written (values stored in place of
    // empty ones); the fields on the screen are left as typed.
    virtual void completeRow(data::Cursor &) {}
    // Rows that belong to this one (a document's lines), written in the same
    // transaction; false with the reason rolls the whole save back.
    virtual bool writeChildRows(QSqlDatabase &, QString *) { return true; }
    virtual void afterSave() {}

    // Command handlers of the pattern; screens may extend them.
    virtual void onNew();
    virtual void onEdit();
    virtual void onDelete();
    virtual void onCancel();
    // The code check of a save as the screen's CodeCheck asks: true (with the message
    // shown and the focus on the code) when the code is taken.
    bool codeRefused();
    // The cancel that a Yes to the close question runs.
    virtual void cancelOperation();
    void onActivated() override;
    void closeEvent(QCloseEvent *event) override;

    void setEnabledCommands(const QStringList &names, bool enabled);
    void setState(State s) { m_state = s; }
    static bool isBlank(QWidget *field);

private:
    struct Requirement
    {
        std::function<bool()> holds;
        QString message;
        Icon icon;
        QWidget *focus;
    };
    static const QStringList &moveNames();
    bool requiredFieldsPresent();
    bool valuesFitColumns();
    bool writePendingRow();
    void leaveEdit(const QStringList &enable);
    QList<QWidget *> lockables() const;

    data::Cursor m_cursor;
    Variant m_variant;
    State m_state = State::Browse;
    QLineEdit *m_codeField = nullptr;
    CodeCheck m_codeCheck = CodeCheck::Never;
    bool m_codeFirst = true;
    QList<Requirement> m_required;
    QList<QPointer<QWidget>> m_extraLockables;
    qint64 m_lastSavedRowid = -1;
};

} // namespace corvane::ui
