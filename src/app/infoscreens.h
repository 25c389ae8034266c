#pragma once

#include "ui/screen.h"

namespace corvane::app {

// The maker's web site and support addresses.
inline constexpr const char *kMakerSite = "https://www.tessory.it";
inline constexpr const char *kSupportAddress = "assistenza@tessory.it";

// "About": the program's picture, its version and a short notice.
class AboutScreen : public ui::Screen
{
    Q_OBJECT
public:
    explicit AboutScreen(ui::AppContext &ctx, QWidget *parent = nullptr);
    static QString versionLine();

Q_SIGNALS:
    // The line under the picture asks for the maker's site in the web view.
    void webRequested();
};

// Contact: opens the e-mail program on a support or suggestion message.
class ServizioScreen : public ui::Screen
{
    Q_OBJECT
public:
    explicit ServizioScreen(ui::AppContext &ctx, QWidget *parent = nullptr);
    static QUrl assistanceLink();
    static QUrl suggestionLink();
};

} // namespace corvane::app
