#pragma once

#include <Shared/Export.h>

#include <QLocale>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QVector>

#include <memory>

class QCoreApplication;
class QTranslator;

namespace Shared::Localization {

// One translation directory of a loader: files "<file name><prefix><locale><suffix>.qm".
struct TranslationResourceEntry
{
    QString directory;
    QString fileName;
    QString prefix;
    QString suffix;
    std::shared_ptr<QTranslator> translator;
    bool installed = false;
};

// Installs one module's translations into the application and follows the language that the
// application publishes in its property "current_language": a language change by any loader
// makes every other loader reload its own files for the same language.
class QUENBY_EXPORT TranslationResourceLoader : public QObject
{
    Q_OBJECT

public:
    // The module's own translations in ":/Translations", named "<module>_<locale>.qm".
    TranslationResourceLoader();
    TranslationResourceLoader(QObject *parent, const QStringList &directories,
                              const QString &fileName, const QString &prefix,
                              const QString &suffix);
    ~TranslationResourceLoader() override;

    // Publishes the locale as the application's language and reloads; false when no
    // translation file has its language and country, or when nothing had to be reloaded.
    bool changeLanguage(const QLocale &locale);
    // The locales of the translation files found, without the system locale.
    QVector<QLocale> getSupportedLocales() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void scanTranslations();
    bool reloadTranslations(const QLocale &locale);
    // Once: a filter installed again while the application passes an event through its filters
    // shifts the list under that pass, which then skips the next filter.
    void installFilter(QCoreApplication *application);
    bool isDestructing(const char *message);

    QMutex m_mutex;
    bool m_destructing = false;
    bool m_loaded = false;
    bool m_filterInstalled = false;
    bool m_reloading = false;
    QLocale m_currentLocale;
    QVector<TranslationResourceEntry> m_entries;
    QVector<QLocale> m_supportedLocales;
};

} // namespace Shared::Localization
