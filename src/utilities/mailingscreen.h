#pragma once

#include "printing/letter.h"
#include "ui/recordscreen.h"

class QLineEdit;
class QPlainTextEdit;

namespace corvane::utilities {

// "Mailing": free letters with their margins and font, kept in WRITE, each printed on
// one page.
class MailingScreen : public ui::RecordScreen
{
    Q_OBJECT
public:
    explicit MailingScreen(ui::AppContext &ctx, QWidget *parent = nullptr);

    // "Carattere": the font dialog; the choice goes into the hidden font fields.
    void chooseFont();
    // "Stampa": the letter on show, on one page.
    void print();

    QPlainTextEdit *letter() const { return m_text; }

protected:
    void showRow() override;
    void onActivated() override;

private:
    void applyFont();
    printing::Letter shownLetter() const;

    QPlainTextEdit *m_text = nullptr;
    QLineEdit *m_top = nullptr;
    QLineEdit *m_left = nullptr;
    QLineEdit *m_fontName = nullptr;
    QLineEdit *m_fontSize = nullptr;
    QLineEdit *m_bold = nullptr;
    QLineEdit *m_italic = nullptr;
};

} // namespace corvane::utilities
