#pragma once

#include "core/prices.h"
#include "ui/recordscreen.h"

#include <QByteArray>
#include <QHash>
#include <QImage>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace corvane::warehouse {

// The item catalogue: codes, descriptions, supplier, cost and the five price levels,
// the item's stock record with its first load, the picture. Every saved change of an
// item is written to the stock history; an edited item carries its new values into its
// stock record and history.
class ArticoliScreen : public ui::RecordScreen
{
    Q_OBJECT
public:
    explicit ArticoliScreen(ui::AppContext &ctx, QWidget *parent = nullptr);

    void showRow() override;
    void writeRow() override;

    core::ItemMode mode() const { return m_mode; }
    // A field by its name (the column of the item, or "mag_" and the column of the stock record).
    QLineEdit *field(const QString &name) const;
    QCheckBox *stockActive() const { return m_stockActive; }
    QComboBox *supplierList() const { return m_suppliers; }
    QLabel *existsLabel() const { return m_exists; }
    QLabel *barcodeBox() const { return m_barcodeBox; }
    QImage picture() const { return m_picture; }

protected:
    void onActivated() override;
    void onNew() override;
    void onEdit() override;
    void onCancel() override;
    void onDelete() override;
    void beforeSave() override;
    bool checkRow() override;
    bool writeChildRows(QSqlDatabase &db, QString *error) override;
    void afterSave() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void saveClicked();
    void loadExisting();
    void saveStockLoad();
    void find(const QString &typed);
    void reloadStock();
    void setStockEnabled(bool enabled); // ABILITA_MAGAZZINO / DISABILITA_MAGAZZINO
    void clearStock();                  // PULISCI_MAGAZZINO
    void lockComputed();
    void setTracking(const QString &reason);
    void stockActiveToggled(bool on);
    void supplierChosen(int index);
    void rateClicked(int box);
    void fillSuppliers();
    void codeLeft();
    void loadedConfirmed();
    void unloadedFocused();
    void presentChanged();
    void choosePicture();
    void removePicture();
    void showPicture(const QByteArray &data);
    void drawBarcode(const QString &text);
    void pictureCommands(bool on);

    // The price part goes through the sheet of the price rules: fields in, rule, fields out.
    core::PriceSheet sheet() const;
    void applySheet(const core::PriceSheet &s);
    void showOutcome(const core::PriceOutcome &o);

    bool stockForNew() const;
    bool blankPresent() const;

    core::ItemMode m_mode = core::ItemMode::Browse;
    bool m_tracking = false;   // an edit records the kind of each typed change
    bool m_new = false;        // a new item is being typed
    bool m_stockLoad = false;  // "+/Mag" under way
    bool m_withStock = false;  // the new item gets its stock record at once
    bool m_codeWatch = false;  // "Nuovo" was used: leaving the code looks it up
    bool m_copyCode = false;   // the code is copied into the stock code as typed
    bool m_qtyTyped = false;   // a key was pressed in "Qt. Caricata" since the last addition
    bool m_propagate = false;  // the answer to carrying the changes into the history
    bool m_suppliersFilled = false;
    QString m_oldCode;         // the code at the last move of the cursor
    QCheckBox *m_stockActive = nullptr;
    QComboBox *m_suppliers = nullptr;
    QLabel *m_exists = nullptr;
    QLabel *m_barcodeBox = nullptr;
    QLabel *m_pictureFrame = nullptr;
    QLineEdit *m_find = nullptr;
    QHash<QString, QLineEdit *> m_fields; // fields made before they have their parent
    QList<QWidget *> m_stockWidgets; // the stock fields and their labels
    QImage m_picture;
    QByteArray m_pictureData; // as stored in FOTO
};

} // namespace corvane::warehouse
