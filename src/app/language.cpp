/*
 * Sets Italian (Italy) as the default locale on every call and installs one QTranslator holding
 * Qt's own qtbase Italian texts. The translator is parented to the application object and
 * remembered in g_translator.
 */
#include "language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>
#include <QTranslator>

Q_LOGGING_CATEGORY(lcLanguage, "corvane.language")

namespace corvane::app {

namespace {
QPointer<QTranslator> g_translator;
}

bool useItalianLanguage()
{
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    QLocale::setDefault(italian);
    // Once installed, later calls only reset the locale and load nothing.
    if (g_translator)
        return true;
    auto *translator = new QTranslator(QCoreApplication::instance());
    // qtbase holds the texts of the widgets and dialogs the program uses.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(italian, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        qCWarning(lcLanguage, "Qt's Italian translations not found in %s", qPrintable(folder));
        // On failure g_translator stays null, so the next call tries again.
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    g_translator = translator;
    return true;
}

} // namespace corvane::app
