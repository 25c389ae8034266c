#pragma once

#include "printing/labels.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QDoubleSpinBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;

namespace corvane::ui {
class Dialogs;
}

namespace corvane::utilities {

// One label drawn large, with the values of a row, as it will print.
class LabelView : public QWidget
{
    Q_OBJECT
public:
    explicit LabelView(QWidget *parent = nullptr);
    void show(const printing::labels::Project &project, const printing::labels::Values &values);
    QSize sizeHint() const override { return {460, 260}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    printing::labels::Project m_project;
    printing::labels::Values m_values;
};

// "Design Labels": the sheet of labels and the items of one label, each a text with
// {COLUMN} variables or a barcode, with a live drawing of the first row's label.
// "Salva" writes the project file.
class LabelDesigner : public QDialog
{
    Q_OBJECT
public:
    LabelDesigner(ui::Dialogs &dialogs, const QString &projectPath,
                  const printing::labels::Project &project, const QStringList &columnNames,
                  const printing::labels::Values &firstRow, QWidget *parent = nullptr);

    const printing::labels::Project &project() const { return m_project; }
    bool isModified() const { return m_modified; }
    // "Salva": true when the file was written.
    bool save();
    // Adds an item (a text, or a barcode) and makes it the current one.
    void addItem();
    void removeItem();
    // Puts "{name}" into the current item's text where the cursor stands.
    void insertVariable(const QString &name);

protected:
    void done(int result) override;

private:
    QDoubleSpinBox *millimetres(const QString &name, double max);
    void showSheet();
    void readSheet();
    void showItem(int index);
    void readItem();
    void refreshList();
    void changed();
    void checkSheet();

    ui::Dialogs &m_dialogs;
    QString m_path;
    printing::labels::Project m_project;
    printing::labels::Values m_values;
    bool m_modified = false;
    bool m_loading = false;

    QDoubleSpinBox *m_pageWidth = nullptr, *m_pageHeight = nullptr;
    QSpinBox *m_columns = nullptr, *m_rows = nullptr;
    QDoubleSpinBox *m_labelWidth = nullptr, *m_labelHeight = nullptr;
    QDoubleSpinBox *m_marginLeft = nullptr, *m_marginTop = nullptr;
    QDoubleSpinBox *m_gapX = nullptr, *m_gapY = nullptr;
    QListWidget *m_items = nullptr;
    QLineEdit *m_text = nullptr;
    QFontComboBox *m_font = nullptr;
    QDoubleSpinBox *m_size = nullptr;
    QCheckBox *m_bold = nullptr, *m_italic = nullptr, *m_barcode = nullptr;
    QDoubleSpinBox *m_x = nullptr, *m_y = nullptr, *m_width = nullptr, *m_height = nullptr;
    QListWidget *m_variables = nullptr;
    LabelView *m_view = nullptr;
    QLabel *m_sheetWarning = nullptr;
};

} // namespace corvane::utilities
