/*
 * Keeps a fixed default locale and a mutex-guarded map of additional locales keyed by
 * QLocale::name(). The default is not entered in the map, so it counts as registered only after
 * being registered like the others.
 */
#include "LocalizationInterfaceProvider.h"

namespace Shared::Localization {

LocalizationInterfaceProvider::LocalizationInterfaceProvider()
    : LocalizationInterfaceProvider(QLocale::c())
{}

LocalizationInterfaceProvider::LocalizationInterfaceProvider(const QLocale &defaultLocale)
    : m_defaultLocale(defaultLocale)
{}

LocalizationInterfaceProvider::~LocalizationInterfaceProvider() = default;

const QLocale LocalizationInterfaceProvider::defaultLocale() const
{
    // Set once by the constructor: no lock needed.
    return m_defaultLocale;
}

// Registering a name again replaces its entry: de_DE registered twice is listed once.
void LocalizationInterfaceProvider::registerAdditionalLocale(const QLocale &locale)
{
    QMutexLocker locker(&m_mutex);
    m_locales.insert(locale.name(), locale);
}

bool LocalizationInterfaceProvider::isLocaleRegistered(const QString &localeName) const
{
    QMutexLocker locker(&m_mutex);
    return m_locales.contains(localeName);
}

bool LocalizationInterfaceProvider::isLocaleRegistered(const QLocale &locale) const
{
    // Through the name overload, so that a subclass overriding it changes both.
    return isLocaleRegistered(locale.name());
}

// The list is a copy made under the lock, so later registrations do not alter it.
QList<QLocale> LocalizationInterfaceProvider::getRegisteredLocales()
{
    QMutexLocker locker(&m_mutex);
    return m_locales.values();
}

} // namespace Shared::Localization
