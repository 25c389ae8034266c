#pragma once

#include "personscreen.h"

namespace corvane::masterdata {

// Collaborators (COLLABORATORI): the firm's technicians, with the common person fields only.
class CollaboratoriScreen : public PersonScreen
{
    Q_OBJECT
public:
    explicit CollaboratoriScreen(ui::AppContext &ctx, QWidget *parent = nullptr);
};

} // namespace corvane::masterdata
