#pragma once

#include "data/importing.h"
#include "ui/screen.h"

#include <QList>
#include <memory>
#include <optional>

class QLabel;
class QListWidget;
class QProgressBar;
class QRadioButton;

namespace corvane::utilities {

// "Importazione dati": rows of an Access or dBASE table copied into the customers or the
// items, the fields paired by the user, in one transaction confirmed or cancelled at
// the end.
class ImportanaScreen : public ui::Screen
{
    Q_OBJECT
public:
    explicit ImportanaScreen(ui::AppContext &ctx, QWidget *parent = nullptr);
    ~ImportanaScreen() override;

    // Opens a source file, as the file chooser does.
    void openSource(const QString &path);
    // Sets the copy stopping at the next row ("STOP").
    void stop();

protected:
    void onActivated() override;
    void closeEvent(QCloseEvent *event) override;

private:
    data::importing::SourceKind kind() const;
    data::importing::Destination destination() const;
    void chooseKind();
    void chooseFile();
    void chooseDestination();
    void openTable(const QString &table);
    void chooseSourceField();
    void chooseDestinationField();
    void removePairing();
    void showProgress(int rowsRead);
    void apply();
    void confirm();
    void cancel();
    void backToChoosing();

    QRadioButton *m_access = nullptr;
    QRadioButton *m_dbase = nullptr;
    QRadioButton *m_customers = nullptr;
    QRadioButton *m_items = nullptr;
    QLabel *m_file = nullptr;
    QListWidget *m_tables = nullptr;
    QListWidget *m_sourceFields = nullptr;
    QListWidget *m_destinationFields = nullptr;
    QListWidget *m_pairings = nullptr;
    QLabel *m_sourceName = nullptr;
    QLabel *m_sourceSize = nullptr;
    QLabel *m_destinationName = nullptr;
    QLabel *m_destinationSize = nullptr;
    QLabel *m_sample = nullptr;
    QLabel *m_counter = nullptr;
    QProgressBar *m_progress = nullptr;
    QWidget *m_sourcePart = nullptr;

    QString m_path;
    std::optional<data::importing::Source> m_source;
    QList<data::importing::Field> m_fields;
    QList<data::importing::Pairing> m_pairs;
    std::unique_ptr<data::importing::Copy> m_copy;
    bool m_stopped = false;
    bool m_copying = false;       // the copy loop is running below on the stack
    bool m_closeWhenDone = false; // the screen was closed during the copy
};

} // namespace corvane::utilities
