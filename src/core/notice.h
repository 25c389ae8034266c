#pragma once

#include <QString>

namespace corvane::core {

// A message a rule asks the screen to show. Rules return it as a value, so the
// screen only hands the text and icon to the dialogs service.
enum class NoticeIcon { None, Information, Warning, Error };

struct Notice
{
    QString text; // empty: nothing to show
    NoticeIcon icon = NoticeIcon::None;

    bool isShown() const { return !text.isEmpty(); }
};

} // namespace corvane::core
