#pragma once

#include <Bramlet/Core/CoreLocalizationInterface.h>

#include <Shared/Localization/LocalizationInterface.h>

#include <QMap>
#include <QRecursiveMutex>

namespace Bramlet {

// The process's locale registry: one default locale and the additionally registered locales.
// One object serves both shapes: modules get it as the core's localization interface, the
// repositories as the foundation's.
class BramletLocalizationInterfaceProvider
    : public virtual Core::CoreLocalizationInterface,
      public virtual Shared::Localization::LocalizationInterface
{
public:
    using Ptr = std::shared_ptr<BramletLocalizationInterfaceProvider>;

    explicit BramletLocalizationInterfaceProvider(const QLocale &defaultLocale);
    ~BramletLocalizationInterfaceProvider() override;

    const QLocale defaultLocale() const override;
    // Does not register the locale.
    void setDefaultLocale(const QLocale &locale) override;
    // Replaces a registered locale of the same name.
    void registerAdditionalLocale(const QLocale &locale) override;
    bool isLocaleRegistered(const QString &localeName) const override;
    bool isLocaleRegistered(const QLocale &locale) const override;
    // Ascending by name; the default locale only when it was registered too.
    QList<QLocale> getRegisteredLocales() const override;
    QList<QLocale> getRegisteredLocales() override;

private:
    mutable QRecursiveMutex m_mutex;
    QMap<QString, QLocale> m_locales;
    QLocale m_defaultLocale;
};

} // namespace Bramlet
