/*
 * Finds a module's translation catalogues, installs those of the current language and follows
 * later language changes. The application's "current_language" property is the state that loaders
 * share: changeLanguage() writes it, and the event filter of each loader reads it when a
 * LanguageChange event arrives. reloadTranslations() does the loading for both ways and for the
 * constructor. Its comparison with m_currentLocale and the m_reloading flag keep the events it
 * causes from starting it again.
 */
#include "TranslationResourceLoader.h"

#include <Shared/Logging/Log.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QTranslator>

namespace Shared::Localization {

// Looks in the embedded resources for files named after the module, an underscore and a locale.
TranslationResourceLoader::TranslationResourceLoader()
    : TranslationResourceLoader(nullptr, {QStringLiteral(":/Translations")},
                                QStringLiteral(MODULE_NAME), QStringLiteral("_"), QString())
{}

TranslationResourceLoader::TranslationResourceLoader(QObject *parent,
                                                     const QStringList &directories,
                                                     const QString &fileName, const QString &prefix,
                                                     const QString &suffix)
    : QObject(parent)
{
    for (const QString &directory : directories)
        m_entries.append({directory, fileName, prefix, suffix, nullptr, false});
    scanTranslations();

    QCoreApplication *application = QCoreApplication::instance();
    const QVariant language = application ? application->property("current_language") : QVariant();
    // With a language already set, the catalogues are loaded now and reloadTranslations() installs
    // the filter. Otherwise the loader only waits for the first language change.
    if (language.canConvert<QLocale>())
        reloadTranslations(language.value<QLocale>());
    else if (application)
        installFilter(application);
}

TranslationResourceLoader::~TranslationResourceLoader()
{
    {
        // Set before the teardown starts, so that changeLanguage() and eventFilter() refuse to
        // work on entries that are being removed. The lock ends with the block, since
        // isDestructing() takes it too.
        QMutexLocker locker(&m_mutex);
        m_destructing = true;
    }
    QCoreApplication *application = QCoreApplication::instance();
    // Must come before the translators are removed: each removal sends a language change, which
    // this loader should no longer receive.
    if (application)
        application->removeEventFilter(this);
    m_supportedLocales.clear();
    for (const TranslationResourceEntry &entry : qAsConst(m_entries)) {
        if (entry.installed && application)
            QCoreApplication::removeTranslator(entry.translator.get());
    }
    m_entries.clear();
}

bool TranslationResourceLoader::changeLanguage(const QLocale &locale)
{
    if (isDestructing(
            "TranslationResourceLoader::changeLanguage() called during destruction, aborted"))
        return false;
    for (const QLocale &supported : qAsConst(m_supportedLocales)) {
        // Script is not compared. A file for "de" yields a locale whose country is Germany, so
        // de_DE matches it and de_AT does not.
        if (supported.language() == locale.language() && supported.country() == locale.country()) {
            QCoreApplication *application = QCoreApplication::instance();
            // Set before the reload, because the installations wake the other loaders, which read
            // their new language from this property.
            application->setProperty("current_language", locale);
            if (!reloadTranslations(locale))
                return false;
            // Qt announces a language only when it installs a translator that holds messages or
            // reloads an installed one: a catalogue without messages must not keep the other
            // modules in the language before.
            QEvent change(QEvent::LanguageChange);
            // This loader's own filter sees the event as well, but the locale is already current
            // by then and reloadTranslations() returns at once.
            QCoreApplication::sendEvent(application, &change);
            return true;
        }
    }
    MODULE_LOG().warning() << "TranslationResourceLoader::changeLanguage() found no supported "
                              "locale with matching language"
                           << " and country, no language changed";
    return false;
}

QVector<QLocale> TranslationResourceLoader::getSupportedLocales() const
{
    return m_supportedLocales;
}

bool TranslationResourceLoader::eventFilter(QObject *watched, QEvent *event)
{
    if (isDestructing(
            "TranslationResourceLoader::eventFilter() called during destruction, ignoring"))
        return false;
    QCoreApplication *application = QCoreApplication::instance();
    // m_reloading is true while this loader installs its own translators, and the changes sent by
    // that are skipped.
    if (watched == application && event->type() == QEvent::LanguageChange && !m_reloading) {
        const QVariant language = application->property("current_language");
        if (language.canConvert<QLocale>())
            reloadTranslations(language.value<QLocale>());
    }
    return false;
}

void TranslationResourceLoader::scanTranslations()
{
    for (const TranslationResourceEntry &entry : qAsConst(m_entries)) {
        // The file name "App" with prefix "_" and no suffix gives the pattern "App_*.qm".
        const QString filter =
            QStringLiteral("%1%2*%3.qm").arg(entry.fileName, entry.prefix, entry.suffix);
        const QFileInfoList files =
            QDir(entry.directory).entryInfoList({filter}, QDir::Files, QDir::Unsorted);
        for (const QFileInfo &file : files) {
            // App_de_DE.qm has the base name "App_de_DE", and removing "App_" leaves "de_DE" for
            // QLocale.
            QString name = file.baseName();
            name.remove(entry.fileName + entry.prefix);
            if (!entry.suffix.isEmpty())
                name.remove(entry.suffix);
            const QLocale locale(name);
            if (locale != QLocale::system())
                m_supportedLocales.append(locale);
        }
    }
}

// Returns false without touching anything when the locale is already loaded, and changeLanguage()
// passes that on to its caller.
bool TranslationResourceLoader::reloadTranslations(const QLocale &locale)
{
    if (m_loaded && locale == m_currentLocale)
        return false;
    QCoreApplication *application = QCoreApplication::instance();
    // Installing a translator sends a language change; this loader must not react to its own.
    m_reloading = true;

    QStringList installed;
    for (TranslationResourceEntry &entry : m_entries) {
        // Created at the first load and kept for later languages, so a language change refills the
        // same object instead of stacking up translators.
        if (!entry.translator) {
            entry.translator.reset(new QTranslator,
                                   [](QTranslator *translator) { translator->deleteLater(); });
            entry.installed = false;
        }
        const bool loaded = entry.translator->load(locale, entry.fileName, entry.prefix,
                                                   entry.directory, entry.suffix);
        // An entry is installed and recorded once only, so "current_translators" does not repeat
        // it at the next language. Qt searches the latest installed translator first, so a later
        // directory takes precedence over an earlier one.
        if (loaded && !entry.installed) {
            entry.installed = QCoreApplication::installTranslator(entry.translator.get());
            if (entry.installed)
                installed
                    << (entry.directory + entry.fileName + entry.prefix + entry.suffix).trimmed();
        }
    }

    m_reloading = false;
    // The locale counts as loaded even if no catalogue was found, so repeated events for it do not
    // search the directories again.
    m_loaded = true;
    m_currentLocale = locale;
    // Read after the installations: the other loaders they woke up have added theirs.
    if (!installed.isEmpty()) {
        application->setProperty("current_translators",
                                 application->property("current_translators").toStringList() +
                                     installed);
    }
    installFilter(application);
    return true;
}

void TranslationResourceLoader::installFilter(QCoreApplication *application)
{
    // Installing a filter again would move it to the front of the application's filters and change
    // the order in which loaders are called.
    if (m_filterInstalled)
        return;
    application->installEventFilter(this);
    m_filterInstalled = true;
}

// Reads the flag under the lock and logs the caller's message only when the destructor has begun.
bool TranslationResourceLoader::isDestructing(const char *message)
{
    QMutexLocker locker(&m_mutex);
    if (m_destructing)
        MODULE_LOG().warning() << message;
    return m_destructing;
}

} // namespace Shared::Localization
