#pragma once

#include "data/metel.h"
#include "data/metelimport.h"
#include "scontiscreen.h"
#include "ui/screen.h"

#include <QPointer>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QRadioButton;
class QTableWidget;

namespace corvane::warehouse {

// "Listini Metel": a wholesaler's or maker's price list brought into the items. The
// file (and its discount families), the supplier, the VAT rate and how the five
// levels are set are chosen here; the first items are shown priced before anything is
// written; "Importa" writes the whole list in one transaction, which "Annulla", a
// closed screen or a failed write leave unwritten.
class ListiniScreen : public ui::Screen
{
    Q_OBJECT
public:
    explicit ListiniScreen(ui::AppContext &ctx, QWidget *parent = nullptr);
    ~ListiniScreen() override;

    // Rows shown in the preview.
    static constexpr int kPreviewRows = 50;

    bool importing() const { return m_importing; }
    const data::metelimport::Summary &lastSummary() const { return m_summary; }
    ScontiScreen *discountsScreen() const { return m_discounts; }

Q_SIGNALS:
    // After each item of an import, with the count so far.
    void itemImported(int items);
    void importFinished();

protected:
    void onActivated() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void chooseFile();
    void chooseFamilies();
    void loadFamilies(const QString &path);
    void fillSuppliers();
    void fillRates();
    data::metelimport::PriceRule rule() const;
    QString supplier() const;
    bool readList(QByteArray *bytes);
    void showPreview();
    void runImport();
    void stopImport();
    void openDiscounts();
    void setBusy(bool busy);

    QLineEdit *m_file = nullptr;
    QLineEdit *m_familiesFile = nullptr;
    QComboBox *m_suppliers = nullptr;
    QComboBox *m_rates = nullptr;
    QRadioButton *m_byMarkup = nullptr;
    QRadioButton *m_byPublic = nullptr;
    QList<QLineEdit *> m_markups;
    QList<QLineEdit *> m_discountsOff;
    QTableWidget *m_preview = nullptr;
    QProgressBar *m_progress = nullptr;
    QPlainTextEdit *m_summaryText = nullptr;
    QList<data::metel::Family> m_families;
    QPointer<ScontiScreen> m_discounts;
    data::metelimport::Summary m_summary;
    bool m_importing = false;
    bool m_stop = false;
    bool m_closeWhenDone = false;
    bool m_filled = false;
};

} // namespace corvane::warehouse
