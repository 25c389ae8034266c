#pragma once

#include "ui/recordscreen.h"

class QPlainTextEdit;

namespace corvane::jobs {

// "Inserimento Lavorazioni": the catalogue of the work sold by the piece.
class InserimentoScreen : public ui::RecordScreen
{
    Q_OBJECT
public:
    explicit InserimentoScreen(ui::AppContext &ctx, QWidget *parent = nullptr);
};

} // namespace corvane::jobs
