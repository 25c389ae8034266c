#pragma once

#include "data/cursor.h"
#include "ui/screen.h"

class QComboBox;
class QTextBrowser;

namespace corvane::app {

// The web view: the local help page and any page of the data folder are shown
// here; addresses on the web are handed to the system's browser. The address list
// is kept in the HTTP field of WRITE.
class Browser : public ui::Screen
{
    Q_OBJECT
public:
    explicit Browser(ui::AppContext &ctx, QWidget *parent = nullptr);

    void open(const QString &address);
    void back();
    void forward();
    void stop();
    void reload();

    QComboBox *addressBox() const { return m_address; }
    QTextBrowser *page() const { return m_page; }

protected:
    void onActivated() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void addToList(const QString &address);
    void openTyped();
    void follow(const QUrl &link);
    // Writes the pending address row; a failure is reported and not kept.
    bool storeAddress();

    QComboBox *m_address = nullptr;
    QTextBrowser *m_page = nullptr;
    data::Cursor m_write;
    QString m_justTyped;
};

// True for addresses that the system's browser opens (http, https, mailto...).
bool isExternalAddress(const QString &address);

} // namespace corvane::app
