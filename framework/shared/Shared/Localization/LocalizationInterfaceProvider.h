/*
 * Declares a locale registry whose lookups and registrations may come from several threads. A
 * single mutex covers the map, while the default locale stays outside it because it cannot change
 * after construction.
 */
#pragma once

#include <Shared/Export.h>
#include <Shared/Localization/LocalizationInterface.h>

#include <QMap>
#include <QRecursiveMutex>

namespace Shared::Localization {

// The simple locale registry: registered locales by name, in ascending name order.
class QUENBY_EXPORT LocalizationInterfaceProvider : public LocalizationInterface
{
public:
    using Ptr = std::shared_ptr<LocalizationInterfaceProvider>;
    using ConstPtr = std::shared_ptr<const LocalizationInterfaceProvider>;
    using WeakPtr = std::weak_ptr<LocalizationInterfaceProvider>;

    LocalizationInterfaceProvider();
    explicit LocalizationInterfaceProvider(const QLocale &defaultLocale);
    ~LocalizationInterfaceProvider() override;

    const QLocale defaultLocale() const override;
    void registerAdditionalLocale(const QLocale &locale) override;
    bool isLocaleRegistered(const QString &localeName) const override;
    bool isLocaleRegistered(const QLocale &locale) const override;
    QList<QLocale> getRegisteredLocales() override;

private:
    // Mutable so that the const lookups can lock it. Guards m_locales only.
    mutable QRecursiveMutex m_mutex;
    // Being const, it can be read without m_mutex; a setter would have to bring it under the lock.
    const QLocale m_defaultLocale;
    QMap<QString, QLocale> m_locales;
};

} // namespace Shared::Localization
