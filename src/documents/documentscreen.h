#pragma once

#include "core/documentoperations.h"
#include "data/documents.h"
#include "data/documentsources.h"
#include "ui/screen.h"

#include <QAbstractTableModel>

#include <optional>

class QAbstractItemModel;
class QDateEdit;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTableView;
class QVBoxLayout;

namespace corvane::documents {

// The lines of the document on screen as the grid shows them.
class LinesModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit LinesModel(core::documents::DocumentKind kind, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const QList<core::documents::DocumentLine> &lines() const { return m_lines; }
    void setLines(QList<core::documents::DocumentLine> lines);
    void append(const core::documents::DocumentLine &line);
    void remove(int row);
    // The cells of every row were rewritten in place (a computation).
    QList<core::documents::DocumentLine> &editableLines() { return m_lines; }
    void refresh();

private:
    core::documents::DocumentKind m_kind;
    QList<core::documents::DocumentLine> m_lines;
};

// What the invoice, transport document, deferred invoice and quote screens share: the
// line grid with its cell editor, the rate labels and totals, the item and operation
// lists, the labour hours, the line commands, the notes, the list that offers
// customers, quotes or stored documents, the customer block and the store's save,
// update and delete. Each screen adds its header panel and the sequences of its
// commands.
class DocumentScreen : public ui::Screen
{
    Q_OBJECT
public:
    DocumentScreen(ui::AppContext &ctx, const QString &name, core::documents::DocumentKind kind,
                   data::documents::Kind storeKind, QWidget *parent = nullptr);

    core::documents::DocumentKind kind() const { return m_kind; }
    const QList<core::documents::DocumentLine> &lines() const { return m_model->lines(); }
    const core::documents::DocumentTotals &totals() const { return m_totals; }
    const core::documents::RateSlots &rates() const { return m_rates; }
    // The code of the stored document on screen (update mode), empty otherwise.
    const QString &storedCode() const { return m_storedCode; }
    bool updateMode() const { return m_updateMode; }
    bool linesEditable() const { return m_editable; }
    QString customerCode() const { return m_customerCode; }
    // The shown list (customers, quotes, documents), or None.
    enum class ListKind { None, Customers, Quotes, Documents };
    ListKind shownList() const { return m_listKind; }
    QListWidget *list() const { return m_list; }
    QTableView *lineGrid() const { return m_grid; }

    // The customer screen was asked for a new customer from here.
    virtual void customerChosenElsewhere() {}

protected:
    // ---- building (called by the screens' constructors) ----
    QVBoxLayout *mainLayout() const { return m_main; }
    // The customer block: first name, surname, address; `full` adds company, postcode,
    // town, province, tax code and VAT number.
    QWidget *makeCustomerBlock(const QString &caption, bool full);
    QLineEdit *customerField(const QString &name) const;
    // The composition area: grid, rate labels and totals (priced kinds), item search
    // and list, operations list, tariff and hours (priced kinds), line commands.
    QWidget *makeComposition();
    // The list place: caption, hint, the list, and (quotes) the summary panel.
    QWidget *makeListPlace(bool withSummary);
    QPlainTextEdit *makeNotes();
    QPlainTextEdit *notes() const { return m_notes; }
    QLineEdit *tariffField() const { return m_tariff; }
    QWidget *composition() const { return m_composition; }
    QWidget *listPlace() const { return m_listPlace; }
    QWidget *summaryPanel() const { return m_summary; }
    QLabel *listCaption() const { return m_listCaption; }
    QLabel *listHint() const { return m_listHint; }
    QHBoxLayout *commandRow(int row);
    QPushButton *addCommand(int row, const QString &name, const QString &caption);
    // A text field that follows BLOCCA_CAMPI / SBLOCCA_CAMPI.
    void lockWithFields(QWidget *field);

    // ---- state ----
    void setEnabledCommands(const QStringList &names, bool enabled);
    void setShownCommands(const QStringList &names, bool shown);
    void setLinesEditable(bool on);
    void BLOCCA_CAMPI();
    void SBLOCCA_CAMPI();
    void setUpdateMode(const QString &code); // empty: not in update mode
    void setComposing(bool on);              // OPERAZIONE_IN_CORSO, or the screen's own flag
    virtual bool composing();
    virtual void setComposingFlag(bool on);

    // ---- lines ----
    void clearLines();
    void setLines(QList<core::documents::DocumentLine> lines); // then recompute()
    // Appends stored lines one at a time, the totals following each.
    void appendStoredLines(QList<core::documents::DocumentLine> lines);
    void appendLine(const core::documents::DocumentLine &line);
    int currentRow() const;
    void hideEditor();
    void hideHours();
    void toggleNotes();
    // Works the document out again and shows it; the kinds differ (quotes keep the
    // customer discount, deferred invoices do not re-price, transport documents compute
    // nothing).
    virtual void recompute();
    void showComputed(const core::documents::DocumentTotals &totals);
    void clearTotals();
    // After any computation: Save becomes available.
    virtual void afterComputation();
    virtual QString customerDiscountText() const { return {}; }
    virtual core::documents::CommitContext commitContext(int row);
    // Rate label k clicked while "Iva %" was armed on a row: the row has its rate now.
    virtual void rateAssigned();
    void selectRate(int slot);
    void resetItemSearch();
    void reloadItems(const QString &typed);

    // ---- lists ----
    void showList(ListKind kind, const QList<data::documents::ListEntry> &entries,
                  const QString &caption);
    void hideList();
    void showCustomerList();
    void showDocumentList(const QString &caption);
    void showQuoteList(const QString &caption);
    virtual void listClicked(ListKind, const QString &) {}
    virtual void listDoubleClicked(ListKind, const QString &) {}
    QString selectedListCode() const;
    void showQuoteSummary(const data::documents::DocumentHeader &quote);

    // ---- customer ----
    // Fills the block from CLIENTI; false (block left alone) when the code is no customer.
    bool fillCustomer(const QString &code);
    void showCustomer(const data::documents::Customer &c);
    void clearCustomer();
    void setCustomerNames(const QString &name, const QString &surname, const QString &address);
    // "Elenco Clienti": the picker fills the block.
    virtual void pickCustomer();
    // "Nuovo Cliente": the customer screen, which comes back here.
    void askNewCustomer();
    // Back from the customer screen that "Nuovo Cliente" opened: the code of the customer
    // stored there, empty when none was; nothing when this screen did not ask.
    std::optional<QString> newCustomerBack();
    void setCustomerCode(const QString &code) { m_customerCode = code; }
    // The customer on screen into a header: its code, the names, company, address, VAT
    // number and tax code as shown (trimmed).
    void showCustomerInto(data::documents::DocumentHeader &header) const;
    // The customer of a stored header as CLIENTI has it now; one since deleted keeps the
    // names the document holds, and its code.
    void showHeaderCustomer(const data::documents::DocumentHeader &header);
    // A quote's customer and lines put on screen (the quote stays as it is); false when
    // the quote is gone.
    bool copyQuote(const QString &code);

    // ---- the composing screens (invoices, transport documents) ----
    // Their commands: the three starts, the customer and counter commands on row 0; "Nuovo",
    // "Salva", "Mod./Completa", "Annulla", "Elimina", "Stampa", the extras given, "Note" and
    // "Indietro" on row 1, each running the step of its name below.
    void addComposingCommands(const QString &newCustomerCaption,
                              const QList<QPair<QString, QString>> &extras = {});
    virtual void newDocument() {}
    virtual void save() {}
    virtual void complete() {}
    virtual void cancel() {}
    virtual void deleteDocument() {}
    virtual void print() {}
    virtual void back() {}
    virtual void extraCommand(const QString &) {}
    // The starts: the lines emptied and the list of customers, stored documents (with the
    // screen's caption) or quotes shown.
    void newComposition();
    void openArchive();
    void fromQuoteList();
    virtual QString archiveCaption() const { return {}; }
    // A click on a list entry: a stored document may be deleted; a quote shows its summary
    // and its customer.
    void entryClicked(ListKind kind, const QString &code);
    // At activation: the customer the customer screen stored fills the block (the quote
    // list goes), and after the print of the stored document on screen its state is shown
    // and it can no longer be changed or printed.
    void comingBack(QLineEdit *stateField);
    // A customer chosen from the list: the composition shown, the starts closed, a new
    // document to come.
    void customerChosen(const QString &code);
    // A quote chosen from the list: its customer and lines on screen, to complete with
    // "Mod./Completa" and store as a new document; false when the quote is gone.
    bool quoteChosen(const QString &code);
    bool m_fromQuote = false; // the lines came from a quote: Save makes a new document

    // ---- store ----
    enum class StoreOutcome { Saved, Cancelled, Failed };
    // Saves as new (code prompt) or updates the stored document on screen.
    StoreOutcome storeDocument(const data::documents::DocumentHeader &header);
    // Asks the delete question for the selected list entry and deletes it.
    bool deleteSelected();
    // The print hand-over: no printer, else the request and the document value.
    bool handOverPrint(const data::documents::DocumentHeader &header, const QString &screen);

    // ---- behaviour ----
    void onActivated() override;
    virtual void activation() {}
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Closes and opens the screen again in its starting state.
    void restart();
    // Lines of the screen as the store keeps them.
    QList<core::documents::DocumentLine> storedLines() const;

    const data::documents::DocumentSettings &settings() const { return m_settings; }
    data::documents::Kind storeKind() const { return m_storeKind; }
    QTableView *grid() const { return m_grid; }
    LinesModel *model() const { return m_model; }
    core::documents::RateSlots &rateSlots() { return m_rates; }
    core::documents::DocumentTotals m_totals;
    int m_labourRow = -1;
    int m_rateArmedRow = -1;
    bool m_ownComposing = false;

private:
    void activateCell(const QModelIndex &index);
    void commitEditor();
    void addFreeLine();
    void pickItem(const QModelIndex &index);
    void pickOperation(int row);
    void addLabour();
    void hoursTyped();
    void deleteLine();
    void priceLevel(int level);
    void showPriceHint(int level);
    std::optional<core::documents::ItemChoice> selectedItem();

    core::documents::DocumentKind m_kind;
    data::documents::Kind m_storeKind;
    data::documents::DocumentSettings m_settings;
    core::documents::RateSlots m_rates;

    QVBoxLayout *m_main = nullptr;
    QList<QHBoxLayout *> m_commandRows;
    QTableView *m_grid = nullptr;
    LinesModel *m_model = nullptr;
    QLineEdit *m_editor = nullptr;
    QModelIndex m_editing;
    QWidget *m_composition = nullptr;
    QLabel *m_rateLabels[4] = {};
    QLabel *m_rateCells[4][3] = {};
    QLabel *m_totalTaxable = nullptr;
    QLabel *m_totalVat = nullptr;
    QLabel *m_total = nullptr;
    QLineEdit *m_itemSearch = nullptr;
    QTableView *m_items = nullptr;
    QAbstractItemModel *m_itemModel = nullptr;
    QListWidget *m_operations = nullptr;
    QList<core::documents::WorkOperation> m_operationRows;
    QLineEdit *m_tariff = nullptr;
    QLineEdit *m_hours = nullptr;
    QLabel *m_hoursLabel = nullptr;
    QPlainTextEdit *m_notes = nullptr;
    QWidget *m_listPlace = nullptr;
    QLabel *m_listCaption = nullptr;
    QLabel *m_listHint = nullptr;
    QListWidget *m_list = nullptr;
    QWidget *m_summary = nullptr;
    QLabel *m_summaryValues[5] = {};
    QList<data::documents::ListEntry> m_entries;
    ListKind m_listKind = ListKind::None;
    QHash<QString, QLineEdit *> m_customerFields;
    QList<QWidget *> m_lockables;
    QString m_customerCode;
    QString m_storedCode;
    bool m_updateMode = false;
    bool m_editable = false;
};

} // namespace corvane::documents
