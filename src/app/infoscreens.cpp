/*
 * Two small information screens. AboutScreen shows a resource picture, the maker site as a
 * clickable label, the version line, a fixed notice and a close command. A click on the site
 * stores the address in the shared context values and emits webRequested; the Browser reads
 * INDIRIZZO_WEB when it is constructed. ServizioScreen offers two commands, each of which hands a
 * mailto link with a fixed subject to the desktop service.
 */
#include "infoscreens.h"

#include "app/clicklabel.h"
#include "ui/artwork.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace corvane::app {

QString AboutScreen::versionLine()
{
    // The version comes from the static AppContext::version(), so no context instance is needed.
    return QStringLiteral("Ver. ") + ui::AppContext::version();
}

AboutScreen::AboutScreen(ui::AppContext &ctx, QWidget *parent) : Screen(ctx, QStringLiteral("about"), parent)
{
    setWindowTitle(QStringLiteral("About"));
    auto *layout = new QVBoxLayout(panel());
    layout->addWidget(makeTitle(QStringLiteral("About")));
    auto *picture = new QLabel;
    picture->setObjectName(QStringLiteral("immagine"));
    // The picture is loaded from the resource named AVVIO.
    picture->setPixmap(QPixmap::fromImage(ui::resourcePicture(QStringLiteral("AVVIO"))));
    layout->addWidget(picture);
    auto *site = new ClickLabel(QString::fromLatin1(kMakerSite));
    site->setObjectName(QStringLiteral("sito"));
    layout->addWidget(site);
    auto *version = new QLabel(versionLine());
    version->setObjectName(QStringLiteral("versione"));
    layout->addWidget(version);
    auto *notice = new QPlainTextEdit;
    notice->setObjectName(QStringLiteral("avviso"));
    notice->setReadOnly(true);
    notice->setPlainText(QStringLiteral(
        "Corvane - gestione per impiantisti elettrici.\n"
        "Clienti, fornitori, magazzino, preventivi, documenti di trasporto, fatture e ricevute, "
        "prima nota, lavori dei collaboratori e progetti degli impianti in un solo archivio.\n\n"
        "Il programma è concesso in uso alla ditta che lo ha acquistato. Conservare una copia "
        "degli archivi: il comando Archivi del menù UTILITA' la prepara all'uscita."));
    notice->setFixedHeight(110);
    layout->addWidget(notice);
    QPushButton *vai = makeCommand(QStringLiteral("vai"), QStringLiteral("Chiudi"));
    layout->addWidget(vai, 0, Qt::AlignRight);
    panel()->setFixedSize(440, 500);
    connect(vai, &QPushButton::clicked, this, &Screen::closeScreen);
    connect(site, &ClickLabel::clicked, this, [this] {
        // The address is written before the signal is emitted, so whichever screen handles
        // webRequested already finds it in the shared values.
        context().values.INDIRIZZO_WEB = QString::fromLatin1(kMakerSite);
        Q_EMIT webRequested();
    });
}

namespace {
// Builds a mailto address for kSupportAddress and sets the subject as a query item; the subject is
// passed through QUrlQuery rather than appended by hand.
QUrl mailto(const QString &subject)
{
    QUrl url(QStringLiteral("mailto:") + QString::fromLatin1(kSupportAddress));
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("subject"), subject);
    url.setQuery(q);
    return url;
}
} // namespace

QUrl ServizioScreen::assistanceLink()
{
    return mailto(QStringLiteral("Corvane: richiesta di assistenza"));
}

QUrl ServizioScreen::suggestionLink()
{
    return mailto(QStringLiteral("Corvane: suggerimenti"));
}

ServizioScreen::ServizioScreen(ui::AppContext &ctx, QWidget *parent)
    : Screen(ctx, QStringLiteral("servizio"), parent)
{
    setWindowTitle(QStringLiteral("Contatto"));
    auto *layout = new QVBoxLayout(panel());
    layout->addWidget(makeTitle(QStringLiteral("Contatto TESSORY")));
    QPushButton *aasi = makeCommand(QStringLiteral("AASI"), QStringLiteral("Richiesta di assistenza"));
    QPushButton *sugger = makeCommand(QStringLiteral("sugger"), QStringLiteral("Invio di suggerimenti"));
    layout->addWidget(aasi);
    layout->addWidget(sugger);
    layout->addStretch();
    panel()->setFixedSize(340, 160);
    // Each command only opens the mail link through the desktop service; nothing is sent from the
    // program.
    connect(aasi, &QPushButton::clicked, this, [this] { context().desktop().openUrl(assistanceLink()); });
    connect(sugger, &QPushButton::clicked, this, [this] { context().desktop().openUrl(suggestionLink()); });
}

} // namespace corvane::app
