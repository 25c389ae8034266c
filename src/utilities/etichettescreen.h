#pragma once

#include "ui/screen.h"

namespace corvane::utilities {

// "Etichette": the way to the item labels and the customer labels.
class EtichetteScreen : public ui::Screen
{
    Q_OBJECT
public:
    explicit EtichetteScreen(ui::AppContext &ctx, QWidget *parent = nullptr);
};

} // namespace corvane::utilities
