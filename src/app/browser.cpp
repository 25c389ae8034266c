#include "browser.h"

#include "data/parameters.h"
#include "data/records.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace corvane::app {

bool isExternalAddress(const QString &address)
{
    const QString a = address.trimmed();
    // A file of the data folder (or any existing path) is shown here.
    if (QFileInfo::exists(a))
        return false;
    const QUrl url = QUrl::fromUserInput(a);
    return url.isValid() && !url.isLocalFile() && !url.scheme().isEmpty() &&
           url.scheme() != QLatin1String("qrc");
}

Browser::Browser(ui::AppContext &ctx, QWidget *parent) : Screen(ctx, QStringLiteral("browser"), parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    m_address = new QComboBox;
    m_address->setObjectName(QStringLiteral("indirizzo"));
    m_address->setEditable(true);
    m_address->setInsertPolicy(QComboBox::NoInsert);
    // With duplicates "disabled" the drop-down treats Enter on a listed address as
    // a choice and opens it a second time; the list is kept unique by addToList.
    m_address->setDuplicatesEnabled(true);
    m_address->setProperty("tag", QStringLiteral("Http"));
    connect(m_address->lineEdit(), &QLineEdit::returnPressed, this, &Browser::openTyped);
    layout->addWidget(m_address);
    m_page = new QTextBrowser;
    m_page->setObjectName(QStringLiteral("pagina"));
    m_page->setOpenLinks(false);
    // A page, not a data field: the theme's field colours are not for it.
    m_page->setStyleSheet(QStringLiteral("QTextBrowser { background-color: white; color: black; }"));
    layout->addWidget(m_page, 1);
    panel()->hide();
    connect(m_page, &QTextBrowser::anchorClicked, this, &Browser::follow);
    connect(m_address, &QComboBox::activated, this, [this](int index) {
        // The same Enter that openTyped() handled may come back as a choice from
        // the drop-down or its completer: open it once.
        if (m_address->itemText(index) == m_justTyped)
            return;
        open(m_address->itemText(index));
    });

    // The address the menu or another screen asked for.
    const QString start = ctx.values.INDIRIZZO_WEB;
    if (!start.isEmpty()) {
        m_address->setEditText(start);
        addToList(start);
        open(start);
    }
}

void Browser::addToList(const QString &address)
{
    if (!address.trimmed().isEmpty() && m_address->findText(address) < 0)
        m_address->addItem(address);
}

void Browser::open(const QString &address)
{
    const QString a = address.trimmed();
    if (a.isEmpty())
        return;
    if (isExternalAddress(a)) {
        context().desktop().openUrl(QUrl::fromUserInput(a));
        return;
    }
    const QUrl url = QUrl::fromLocalFile(QFileInfo(a).absoluteFilePath());
    m_page->setSource(url);
    m_address->setEditText(a);
}

void Browser::follow(const QUrl &link)
{
    // Links of the page are relative to it ("#menu", "altro.html").
    const QUrl url = m_page->source().resolved(link);
    if (url.isLocalFile() || url.scheme().isEmpty()) {
        m_page->setSource(url);
        m_address->setEditText(url.isLocalFile() ? url.toLocalFile() : url.toString());
        return;
    }
    context().desktop().openUrl(url);
}

void Browser::back()
{
    m_page->backward();
}

void Browser::forward()
{
    m_page->forward();
}

void Browser::stop()
{
    // Local pages load at once: nothing to stop.
}

void Browser::reload()
{
    m_page->reload();
}

void Browser::onActivated()
{
    QSqlDatabase db = context().db();
    for (const QString &address : data::parameters::webAddresses(db))
        addToList(address);
    m_write = data::appendOnly(db, QStringLiteral("WRITE"));
    m_write.addNew();
}

void Browser::openTyped()
{
    const QString a = m_address->currentText().trimmed();
    m_justTyped = a;
    QTimer::singleShot(0, this, [this] { m_justTyped.clear(); });
    open(a);
    // An address already offered is not stored again.
    const bool known = m_address->findText(a, Qt::MatchFixedString) >= 0;
    if (!a.isEmpty() && !known && m_write.editMode() == data::Cursor::EditMode::Append) {
        m_write.setValue(QStringLiteral("HTTP"), a);
        if (!storeAddress())
            return; // not offered as kept: the next Enter tries again
    }
    // Added once the drop-down has finished with this Enter: an entry matching the
    // typed text now would make it "choose" the address and open it a second time.
    QTimer::singleShot(0, this, [this, a] { addToList(a); });
}

bool Browser::storeAddress()
{
    if (m_write.update())
        return true;
    context().dialogs().message(
        QStringLiteral("Impossibile registrare i dati: ") + m_write.lastError(), ui::Icon::Error);
    // A fresh row for the next address: the failed one is not retried unasked.
    m_write.cancelUpdate();
    m_write.addNew();
    return false;
}

void Browser::closeEvent(QCloseEvent *event)
{
    // Only a row that holds an address is kept: an empty one would show up among
    // the letters.
    if (m_write.editMode() == data::Cursor::EditMode::Append &&
        !m_write.value(QStringLiteral("HTTP")).toString().isEmpty())
        storeAddress();
    m_write.cancelUpdate();
    Screen::closeEvent(event);
}

} // namespace corvane::app
