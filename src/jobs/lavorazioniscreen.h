#pragma once

#include "data/jobs.h"
#include "ui/screen.h"

#include <QList>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableView;

namespace corvane::jobs {

class JobRow;

// "Lavorazioni": the jobs of one collaborator with their state lights; a row's state is
// changed or the row deleted, and a closed job is handed over to the invoices.
class LavorazioniScreen : public ui::Screen
{
    Q_OBJECT
public:
    explicit LavorazioniScreen(ui::AppContext &ctx, QWidget *parent = nullptr);

    static constexpr int MaxRows = 19;

Q_SIGNALS:
    // "Comp.Fatt" of a periodic visit: one invoice line for the customer; this screen stays.
    void periodicInvoiceRequested(const QString &customerCode, const QString &amount,
                                  const QString &note);
    // "Comp.Fatt" of a quote's job: the invoice from that quote; this screen closes.
    void jobInvoiceRequested(const QString &quoteCode);

protected:
    void onActivated() override;
    bool themeSkips(QWidget *w) const override;

private:
    void fillCollaborators();
    void chooseCollaborator();
    void showRows();
    void pressRow(int row);
    void clickRow(int row);
    void chooseState(const QString &letter);
    void deleteJob();
    void invoice(int row);
    void showAll(bool shown);
    void print();
    void showState(int row, const QString &letter);
    void paintRow(int row, bool pressed);
    void reportFailure(const QString &reason);

    QListWidget *m_collaborators = nullptr;
    QLabel *m_heading = nullptr;
    QLabel *m_header = nullptr;
    QWidget *m_rowsArea = nullptr;
    QList<JobRow *> m_rows;
    QList<QLabel *> m_lights;
    QList<QPushButton *> m_invoice;
    QGroupBox *m_statePanel = nullptr;
    QRadioButton *m_closed = nullptr;
    QRadioButton *m_toStart = nullptr;
    QRadioButton *m_inProgress = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_showAll = nullptr;
    QPushButton *m_hide = nullptr;
    QPushButton *m_print = nullptr;
    QTableView *m_all = nullptr;
    QList<QWidget *> m_ownColours;

    QString m_collaborator;        // code of the chosen collaborator
    QList<data::jobs::Job> m_jobs; // the jobs of the rows shown, row by row
    int m_clicked = -1;            // the row whose job the state panel acts on
    int m_released = -1;           // the row last pressed, drawn light green
};

} // namespace corvane::jobs
