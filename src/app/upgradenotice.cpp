/*
 * Self-deleting dialog that shows a fixed notice as read-only text, with a checkbox and a single
 * close button. It can close through the button, Escape or the window's close control, and the
 * done and closeEvent overrides both call writeMarker. writeMarker acts at most once and writes
 * "NO" to the marker path only when the box is ticked.
 */
#include "upgradenotice.h"

#include "core/settingsfiles.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::app {

// Static, so the text can be read without building the dialog; each empty QString becomes a blank
// line once the lines are joined with newlines.
QStringList UpgradeNotice::lines()
{
    return {
        QStringLiteral("Terminata l'installazione dell'upgrade, per implementare i nuovi moduli di "
                       "stampa è necessario compiere i "),
        QStringLiteral("seguenti passi:"),
        QString(),
        QStringLiteral("- entrare nel programma"),
        QString(),
        QStringLiteral("- andare nel menù File->Prospetti di Stampa"),
        QString(),
        QStringLiteral("- selezionare \"Documenti Fiscali\""),
        QString(),
        QStringLiteral("- premere, in sequenza, i pulsanti \"Aggiorna\", \"Applica valori predefiniti\", \"Salva\""),
        QString(),
        QStringLiteral("- selezionare nuovamente \"Gest. Stampe\""),
        QString(),
        QStringLiteral("- selezionare \"Preventivi\""),
        QString(),
        QStringLiteral("- premere, in sequenza, i pulsanti \"Aggiorna\", \"Applica valori predefiniti\", \"Salva\""),
        QString(),
        QStringLiteral("- premere il pulsante \">\""),
        QString(),
        QStringLiteral("premere, in sequenza, i pulsanti \"Aggiorna\", \"Applica valori predefiniti\", \"Salva\""),
        QString(),
        QString(),
        QStringLiteral("NOTA SUI COLORI:"),
        QString(),
        QStringLiteral("Corvane prevede ora la modifica dei colori nei campi delle varie finestre."),
        QString(),
        QStringLiteral("Al primo avvio essi saranno neri, per ovviare all'inconveniente procedere in questo modo:"),
        QString(),
        QStringLiteral("File/Parametri di procedura"),
        QString(),
        QStringLiteral("cliccare il bottone colori predefiniti, Applica. "),
    };
}

UpgradeNotice::UpgradeNotice(QString markerPath, QWidget *parent)
    : QDialog(parent), m_marker(std::move(markerPath))
{
    setObjectName(QStringLiteral("avviso_upgrade"));
    setWindowTitle(QStringLiteral("AVVISO"));
    // The dialog frees itself after closing, so a caller must not keep its pointer past that
    // point.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    m_text = new QPlainTextEdit;
    m_text->setObjectName(QStringLiteral("testo"));
    m_text->setReadOnly(true);
    m_text->setPlainText(lines().join(QLatin1Char('\n')));
    m_text->setMinimumSize(640, 420);
    layout->addWidget(m_text);
    m_blocrun = new QCheckBox(QStringLiteral("Non visualizzare in futuro"));
    m_blocrun->setObjectName(QStringLiteral("blocrun"));
    layout->addWidget(m_blocrun);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Chiudi"));
    // Close has the reject role, so the button ends the dialog through the done override.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void UpgradeNotice::writeMarker()
{
    // done and closeEvent can both run for one closing, so this flag makes sure the marker is
    // written at most once.
    if (m_written)
        return;
    m_written = true;
    // An unticked box leaves the marker file untouched.
    if (m_blocrun->isChecked())
        core::writeSingleLine(m_marker, QStringLiteral("NO"));
}

void UpgradeNotice::done(int result)
{
    // Runs before the base class hides the dialog, so the checkbox state is read on the button and
    // Escape routes.
    writeMarker();
    QDialog::done(result);
}

void UpgradeNotice::closeEvent(QCloseEvent *event)
{
    // Covers the window's own close control as well.
    writeMarker();
    QDialog::closeEvent(event);
}

} // namespace corvane::app
