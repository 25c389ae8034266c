#pragma once

#include "context.h"

#include <QByteArray>
#include <optional>

namespace corvane::ui {

// Asks for a bmp or jpg picture and returns it ready to store in a picture field
// (PNG, at most 1200 pixels a side so a camera photo does not swell the database).
// A missing file gives "Il file non esiste!"; a cancelled dialog or a file that is
// not a readable picture gives nothing, and the stored picture stays as it was.
std::optional<QByteArray> choosePictureToStore(AppContext &ctx, const QString &caption);

} // namespace corvane::ui
