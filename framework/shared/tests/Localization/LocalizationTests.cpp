/*
 * Checks how locales are collected, how numbers are read in them and how they are registered by
 * name. The locale cache is judged by the symbols a locale writes numbers with, since locales
 * sharing these would read the same text alike. The application's "current_language" property is
 * global state that feeds into the cache's answer, so a scoped helper sets it and takes it away
 * again.
 */
#include <Shared/Localization/DistinctLocalesCache.h>
#include <Shared/Localization/LocalizationInterfaceProvider.h>
#include <Shared/Localization/StringLocalizationHelper.h>
#include <Testing/LogCapture.h>

#include <QCoreApplication>
#include <QSet>

#include <gtest/gtest.h>

using namespace Shared::Localization;

namespace {

// Joins the five symbols into one key, so that two locales count as the same when all of these
// agree, whatever their language.
QString NumberSymbols(const QLocale &locale)
{
    return QString(locale.decimalPoint()) + locale.groupSeparator() + locale.negativeSign() +
           locale.positiveSign() + locale.zeroDigit();
}

// Sets the application's "current_language" for the test and removes it again.
class CurrentLanguage
{
public:
    explicit CurrentLanguage(const QLocale &locale)
    {
        qApp->setProperty("current_language", locale);
    }
    // Setting an invalid variant removes a dynamic property in Qt. Doing it in the destructor
    // covers the early return of a failed ASSERT as well.
    ~CurrentLanguage() { qApp->setProperty("current_language", QVariant()); }
};

} // namespace

TEST(DistinctLocalesCache, SystemAndCLocaleLeadAndEveryOtherLocaleWritesNumbersDifferently)
{
    const QList<QLocale> locales = DistinctLocalesCache().distinctLocales();
    ASSERT_GE(locales.size(), 3);
    EXPECT_EQ(locales[0], QLocale::system());
    EXPECT_EQ(locales[1], QLocale::c());

    QSet<QString> symbols;
    // The first two entries have fixed places and may even write numbers alike. From the third on,
    // each key must differ from both of them and from the keys before it.
    for (int i = 2; i < locales.size(); ++i) {
        const QString key = NumberSymbols(locales[i]);
        EXPECT_NE(key, NumberSymbols(QLocale::system()));
        EXPECT_NE(key, NumberSymbols(QLocale::c()));
        EXPECT_FALSE(symbols.contains(key)) << key.toStdString();
        symbols.insert(key);
    }
    // Every way of writing numbers that Qt knows has its representative.
    for (const QLocale &locale :
         {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::French, QLocale::France),
          QLocale(QLocale::Arabic, QLocale::Egypt)}) {
        const QString key = NumberSymbols(locale);
        EXPECT_TRUE(symbols.contains(key) || key == NumberSymbols(QLocale::system()) ||
                    key == NumberSymbols(QLocale::c()))
            << locale.name().toStdString();
    }
}

TEST(DistinctLocalesCache, CurrentLanguageOfTheApplicationComesFirst)
{
    const DistinctLocalesCache cache;
    const QList<QLocale> cached = cache.distinctLocales();
    const QLocale german(QLocale::German, QLocale::Germany);
    {
        CurrentLanguage language(german);
        // The cache object existed before the language was set, so the property has to be looked
        // up on each call and not just at construction.
        const QList<QLocale> locales = cache.distinctLocales();
        ASSERT_EQ(locales.size(), cached.size() + 1);
        EXPECT_EQ(locales.first(), german);
        EXPECT_EQ(locales.mid(1), cached);
    }
    EXPECT_EQ(cache.distinctLocales(), cached);
}

TEST(StringLocalization, NumbersAreReadInTheGivenLocaleAndConvertedToTheType)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // A text no row could produce as a number, so a returned fallback can be told from a converted
    // value.
    const QVariant fallback(QStringLiteral("fallback"));
    // The locale decides what the marks mean: in German "1.234,5" is 1234.5. Conversion to the
    // target type then cuts "-3,9" to -3 and limits 300 to 255 for uchar. Unreadable text and
    // unsupported types give the fallback.
    const struct
    {
        const char *name;
        QLocale locale;
        QString text;
        int type;
        QVariant expected;
    } cases[] = {
        {"german decimal comma", german, "1,5", QMetaType::Double, 1.5},
        {"german grouping", german, "1.234,5", QMetaType::Double, 1234.5},
        {"english decimal point", english, "1234.5", QMetaType::Double, 1234.5},
        {"C locale float", QLocale::c(), "2.5", QMetaType::Float, QVariant::fromValue(2.5f)},
        {"int truncates", german, "-3,9", QMetaType::Int, -3},
        {"uchar saturates", english, "300", QMetaType::UChar, QVariant::fromValue<uchar>(255)},
        {"not a number", german, "abc", QMetaType::Double, fallback},
        {"empty text", german, "", QMetaType::Int, fallback},
        {"type without conversion", german, "1", QMetaType::QDate, fallback},
    };
    Testing::LogCapture capture;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QVariant result = LocalizeNumericString(c.locale, c.text, c.type, fallback);
        EXPECT_EQ(result, c.expected);
        if (result != fallback) {
            // QVariant may convert between numeric types when comparing, so equality alone would
            // not show that the result has the requested type.
            EXPECT_EQ(result.userType(), c.type);
        }
    }
}

TEST(StringLocalization, BoolGoesThroughTheDefaultFunctionWithAWarning)
{
    Testing::LogCapture capture;
    const QVariant result =
        LocalizeNumericString(QLocale::c(), "true", QMetaType::Bool, QVariant());
    EXPECT_EQ(result, QVariant(true));
    EXPECT_TRUE(
        capture.contains("StringLocalizationFunctionWrapper::defaultFunction() called: true (1)"));
    EXPECT_TRUE(IsArithmeticType(QMetaType::Bool));
    EXPECT_TRUE(IsArithmeticType(QMetaType::Float));
    EXPECT_FALSE(IsArithmeticType(QMetaType::QString));
    // The function follows its own list of types: signed char is arithmetic in C++ but is not
    // counted here.
    EXPECT_FALSE(IsArithmeticType(QMetaType::SChar));
}

TEST(LocalizationInterfaceProvider, RegistersOneLocalePerNameInNameOrder)
{
    LocalizationInterfaceProvider provider;
    EXPECT_EQ(provider.defaultLocale(), QLocale::c());
    provider.registerAdditionalLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    provider.registerAdditionalLocale(QLocale(QLocale::German, QLocale::Germany));
    // Naming the script does not change the locale's name, which is still "de_DE", so this
    // registration adds no third entry.
    provider.registerAdditionalLocale(
        QLocale(QLocale::German, QLocale::LatinScript, QLocale::Germany));

    const QList<QLocale> locales = provider.getRegisteredLocales();
    ASSERT_EQ(locales.size(), 2);
    // German was registered after English but sorts before it by name.
    EXPECT_EQ(locales[0].name(), "de_DE");
    EXPECT_EQ(locales[1].name(), "en_US");
    EXPECT_TRUE(provider.isLocaleRegistered(QStringLiteral("de_DE")));
    EXPECT_TRUE(provider.isLocaleRegistered(QLocale(QLocale::German, QLocale::Germany)));
    // Names are matched with case.
    EXPECT_FALSE(provider.isLocaleRegistered(QStringLiteral("de_de")));
    EXPECT_FALSE(provider.isLocaleRegistered(QLocale(QLocale::German, QLocale::Austria)));
    // Being the default locale does not make the C locale a registered one.
    EXPECT_FALSE(provider.isLocaleRegistered(QLocale::c()));
}

TEST(LocalizationInterfaceProvider, LocaleOverloadAsksTheNameOverload)
{
    // Overrides only the overload taking a name. In C++ that would hide the overload taking a
    // locale, so the using declaration brings it back.
    class OnlyGerman : public LocalizationInterfaceProvider
    {
    public:
        using LocalizationInterfaceProvider::isLocaleRegistered;
        bool isLocaleRegistered(const QString &name) const override { return name == "de_DE"; }
    };
    OnlyGerman provider;
    // Calls through the base interface, where the locale overload must end up in the overridden
    // name overload. Nothing was registered, so a lookup in the provider's own list would not find
    // German.
    const LocalizationInterface &registry = provider;
    EXPECT_TRUE(registry.isLocaleRegistered(QLocale(QLocale::German, QLocale::Germany)));
    EXPECT_FALSE(registry.isLocaleRegistered(QLocale(QLocale::French, QLocale::France)));
}
