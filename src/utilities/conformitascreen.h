#pragma once

#include "core/conformity.h"
#include "printing/conformity.h"
#include "ui/recordscreen.h"

class QLabel;
class QLineEdit;
class QScrollArea;

namespace corvane::utilities {

// "Dichiarazione di conformità": declarations of conformity kept in DICHIARAZIONE,
// typed on a screen laid out as the printed form, with a search over the firm's and
// the commissioning's fields and the model's notes shown on demand.
class ConformitaScreen : public ui::RecordScreen
{
    Q_OBJECT
public:
    explicit ConformitaScreen(ui::AppContext &ctx, QWidget *parent = nullptr);

    // "Stampa": the declaration as it stands on the screen, typing included.
    void print();
    // "Legenda" / "Dich.": shows the notes over the form, or the form again.
    void toggleLegend();
    // "Stampa Leg.": the notes on paper.
    void printLegend();
    // F3 and F4: the search field shown and ready, or hidden.
    void showSearch();
    void hideSearch();
    // The declarations in which any field from A to S begins with the text.
    void search(const QString &typed);

    bool legendShown() const;
    printing::Declaration shownDeclaration() const;

protected:
    void showRow() override;
    void onActivated() override;
    void onNew() override;
    void onEdit() override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm(QWidget *form);
    void fitWording();
    void setPrintLook(bool printing);
    void lockBoxes();
    void restoreStateCommands();
    void disableUnderLegend();

    QWidget *m_form = nullptr;
    QList<QPair<QLabel *, core::conformity::Item>> m_wording;
    QScrollArea *m_legend = nullptr;
    QLineEdit *m_search = nullptr;
    QLabel *m_searchCaption = nullptr;
};

} // namespace corvane::utilities
