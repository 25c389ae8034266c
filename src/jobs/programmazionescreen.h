/*
 * Declares the Programmazione screen, where three list widgets each line up by index with a row
 * list and the current choices are kept in optionals. add needs m_collaborator and at least one of
 * m_quote and m_visit.
 */
#pragma once

#include "core/jobs.h"
#include "data/jobs.h"
#include "ui/screen.h"

#include <QList>
#include <optional>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableView;

namespace corvane::jobs {

class MonthJobsView;

// "Programmazione": quotes and planned maintenance visits become jobs of a collaborator.
class ProgrammazioneScreen : public ui::Screen
{
    Q_OBJECT
public:
    explicit ProgrammazioneScreen(ui::AppContext &ctx, QWidget *parent = nullptr);

protected:
    void onActivated() override;
    bool themeSkips(QWidget *w) const override;

private:
    void fillCollaborators();
    void fillQuotes();
    void fillVisits(bool todayOnly);
    void showJobs();
    void chooseCollaborator();
    void chooseQuote();
    void chooseVisit();
    void add();
    void clearChoices();

    QListWidget *m_collaborators = nullptr;
    QListWidget *m_quotes = nullptr;
    QListWidget *m_visits = nullptr;
    QGroupBox *m_detail = nullptr;
    QLabel *m_customer = nullptr;
    QLabel *m_address = nullptr;
    QLabel *m_issued = nullptr;
    QLabel *m_delivery = nullptr;
    QLabel *m_total = nullptr;
    QLabel *m_todayLine = nullptr;
    QLabel *m_booking = nullptr;
    QTableView *m_jobs = nullptr;
    MonthJobsView *m_month = nullptr;
    QPushButton *m_add = nullptr;
    QList<QWidget *> m_ownColours;

    // Row i of m_collaborators shows m_collaboratorRows[i]; the same pairing holds for quotes and
    // visits.
    QList<data::jobs::Collaborator> m_collaboratorRows;
    QList<data::jobs::QuoteEntry> m_quoteRows;
    QList<core::jobs::Visit> m_visitRows;
    std::optional<data::jobs::Collaborator> m_collaborator; // stays once chosen
    // Read again by code when a quote is chosen; empty when none is selected or the read failed.
    std::optional<data::jobs::Quote> m_quote;
    // Reset whenever the visit list is rebuilt or its selection is cleared.
    std::optional<core::jobs::Visit> m_visit;
};

} // namespace corvane::jobs
