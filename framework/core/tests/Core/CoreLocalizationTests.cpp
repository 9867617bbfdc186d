#include <Bramlet/BramletLocalizationInterfaceProvider.h>

#include <gtest/gtest.h>

namespace {

Bramlet::BramletLocalizationInterfaceProvider::Ptr CoreLocalizationTestProvider()
{
    return std::make_shared<Bramlet::BramletLocalizationInterfaceProvider>(
        QLocale(QLocale::C, QLocale::AnyCountry));
}

} // namespace

TEST(CoreLocalization, FreshProviderHasTheCLocaleAndNoRegisteredLocale)
{
    const auto provider = CoreLocalizationTestProvider();
    EXPECT_EQ(provider->defaultLocale(), QLocale::c());
    EXPECT_TRUE(qAsConst(*provider).getRegisteredLocales().isEmpty());
    EXPECT_FALSE(provider->isLocaleRegistered(QStringLiteral("C")));
}

TEST(CoreLocalization, DefaultLocaleChangesWithoutBeingRegistered)
{
    const auto provider = CoreLocalizationTestProvider();
    provider->setDefaultLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(provider->defaultLocale().name(), QStringLiteral("de_DE"));
    EXPECT_FALSE(provider->isLocaleRegistered(QStringLiteral("de_DE")));
}

TEST(CoreLocalization, RegisteredLocalesAreKeptByNameInNameOrder)
{
    const auto provider = CoreLocalizationTestProvider();
    provider->registerAdditionalLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    provider->registerAdditionalLocale(QLocale(QLocale::German, QLocale::Germany));
    provider->registerAdditionalLocale(QLocale(QStringLiteral("de_DE")));

    QStringList names;
    for (const QLocale &locale : qAsConst(*provider).getRegisteredLocales())
        names << locale.name();
    EXPECT_EQ(names, QStringList({"de_DE", "en_US"}));
    EXPECT_TRUE(provider->isLocaleRegistered(QLocale(QLocale::English, QLocale::UnitedStates)));
    EXPECT_FALSE(provider->isLocaleRegistered(QStringLiteral("de_de")));
    EXPECT_FALSE(provider->isLocaleRegistered(QLocale(QLocale::French, QLocale::France)));
}

TEST(CoreLocalization, BothInterfacesShareOneRegistry)
{
    const auto provider = CoreLocalizationTestProvider();
    const std::shared_ptr<Bramlet::Core::CoreLocalizationInterface> core = provider;
    const std::shared_ptr<Shared::Localization::LocalizationInterface> shared = provider;

    core->registerAdditionalLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    shared->registerAdditionalLocale(QLocale(QLocale::Russian, QLocale::Russia));
    core->setDefaultLocale(QLocale(QLocale::Chinese, QLocale::China));

    EXPECT_TRUE(shared->isLocaleRegistered(QStringLiteral("es_ES")));
    EXPECT_TRUE(core->isLocaleRegistered(QStringLiteral("ru_RU")));
    EXPECT_EQ(shared->getRegisteredLocales(), core->getRegisteredLocales());
    EXPECT_EQ(shared->defaultLocale().name(), QStringLiteral("zh_CN"));
}
