#pragma once

#include "data/cursor.h"
#include "screen.h"

class QLineEdit;

namespace corvane::ui {

// A screen that edits one table a row at a time through its main cursor
// (MOTORE_DB), with the shared commands, states, close question and code check.
// Navigable screens have the four moves; person screens have none.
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

    // Binds the main cursor to a table (or to its rows matching where/orderBy).
    void bindTable(const QString &table, const QString &where = {}, const QVariantList &values = {},
                   const QString &orderBy = {});
    // Shows the current row in every field that names its column in "campo".
    virtual void showRow();
    // Copies every bound field into the pending row of the cursor.
    virtual void writeRow();

    // Moves.
    void VAI_PRIMO();
    void VAI_PRECEDENTE();
    void VAI_SUCCESSIVO();
    void VAI_ULTIMO();
    // Fields.
    void SBLOCCA_CAMPI();
    void BLOCCA_CAMPI();
    // States.
    void NUOVO_RECORD();
    void MODIFICA_RECORD();
    void SALVA_RECORD();
    void ANNULLA_RECORD();
    void NUOVO_ANAGRAFICA();
    void MODIFICA_ANAGRAFICA();
    void SALVA_ANAGRAFICA();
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

protected:
    // Builds the standard commands (with the moves for navigable screens) and
    // connects them to the shared pattern.
    QList<QPushButton *> makeStandardCommands(bool withPrint = false);
    // Field helpers: the column is stored in "campo", the key kind in "tag".
    QLineEdit *makeField(const QString &column, const QString &tag, int maxLength);
    void bindWidget(QWidget *w, const QString &column, const QString &tag = {});

    void setCodeField(QLineEdit *field, CodeCheck check)
    {
        m_codeField = field;
        m_codeCheck = check;
    }
    QLineEdit *codeField() const { return m_codeField; }

    // Command handlers of the pattern; screens may extend them.
    virtual void onNew();
    virtual void onEdit();
    virtual void onSave();
    virtual void onDelete();
    virtual void onCancel();
    // The code check of a save as the screen's CodeCheck asks: true (with the message
    // shown and the focus on the code) when the code is taken.
    bool codeRefused();
    // The screen's own required-field checks, each with its message; false stops the save.
    virtual bool checkRequiredFields() { return true; }
    // The cancel that a Yes to the close question runs.
    virtual void cancelOperation();
    void onActivated() override;
    void closeEvent(QCloseEvent *event) override;

    void setEnabledCommands(const QStringList &names, bool enabled);
    void setState(State s) { m_state = s; }

private:
    static const QStringList &moveNames();
    void writePending();

    data::Cursor m_cursor;
    Variant m_variant;
    State m_state = State::Browse;
    QLineEdit *m_codeField = nullptr;
    CodeCheck m_codeCheck = CodeCheck::Never;
    qint64 m_lastSavedRowid = -1;
};

} // namespace corvane::ui
