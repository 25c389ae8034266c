#pragma once

#include "data/labels.h"
#include "printing/labels.h"
#include "ui/screen.h"

class QLabel;

namespace corvane::utilities {

class LabelDesigner;

// "Etichette Clienti" (label_clienti) and "Etichette Articoli" (label_articoli): one label
// per customer or item, designed ("Prepara"), previewed ("Antep.") and printed ("Stampa")
// from the screen's project file. Every command starts from the first row.
class LabelScreen : public ui::Screen
{
    Q_OBJECT
public:
    LabelScreen(ui::AppContext &ctx, printing::labels::Kind kind, QWidget *parent = nullptr);

    printing::labels::Kind kind() const { return m_kind; }
    QString projectPath() const;

    // "Prepara": the designer on the project file, owned by this screen (not blocking).
    LabelDesigner *design();
    // "Antep.": every label into the preview screen.
    void preview();
    // "Stampa": every label on the current printer.
    void print();

    // The project in use: the file's, else the default one (saying why when the file
    // cannot be read; the file is left as it is).
    printing::labels::Project currentProject();

protected:
    void onActivated() override;

private:
    data::labels::LabelTable table() const;
    QString title() const;
    // The rows to print; false, after saying so, when there are none.
    bool readRows(data::labels::Rows *rows);

    printing::labels::Kind m_kind;
    QString m_projectPath;
    QLabel *m_summary = nullptr;
};

} // namespace corvane::utilities
