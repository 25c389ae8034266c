#pragma once

#include <QString>

class QTableView;

namespace corvane::ui {

// A read-only grid of whole rows over its own item model, named for the settings file
// that keeps its column widths.
QTableView *makeReadOnlyGrid(const QString &name);

} // namespace corvane::ui
