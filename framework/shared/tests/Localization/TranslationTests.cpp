#include <Shared/Localization/LanguageChangeMonitor.h>
#include <Shared/Localization/TranslatableWidget.h>
#include <Shared/Localization/TranslationResourceLoader.h>
#include <Testing/Helpers.h>
#include <Testing/LogCapture.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QtCore/private/qobject_p.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace Shared::Localization;

namespace {

const QLocale German(QLocale::German, QLocale::Germany);
const QLocale French(QLocale::French, QLocale::France);

QString Hello()
{
    return QCoreApplication::translate("TranslationTest", "Hello");
}

QVector<QLocale> WithoutSystemLocale(QVector<QLocale> locales)
{
    locales.removeAll(QLocale::system());
    return locales;
}

int ApplicationEventFilters()
{
    const auto *data = QObjectPrivate::get(qApp)->extraData;
    return data ? int(std::count_if(
                      data->eventFilters.cbegin(), data->eventFilters.cend(),
                      [](const QPointer<QObject> &filter) { return !filter.isNull(); }))
                : 0;
}

QStringList Names(QVector<QLocale> locales)
{
    QStringList names;
    for (const QLocale &locale : locales)
        names << locale.name();
    names.sort();
    return names;
}

} // namespace

// A directory of translation files copied from the tests' compiled translations, and an
// application without a language or translators before and after each test.
class Translations : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_directory.isValid());
        resetApplication();
    }
    void TearDown() override { resetApplication(); }

    // Copies the compiled translation of the language under the given file name.
    void addFile(const QString &fileName, const QString &language)
    {
        const QString source =
            Testing::BuildPath("lib/test/translations/TranslationTest_" + language + ".qm");
        ASSERT_TRUE(QFile::copy(source, m_directory.filePath(fileName))) << source.toStdString();
    }
    QString directory() const { return m_directory.path(); }

    static void sendLanguageChange()
    {
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(qApp, &change);
    }

private:
    static void resetApplication()
    {
        qApp->setProperty("current_language", QVariant());
        qApp->setProperty("current_translators", QVariant());
    }

    QTemporaryDir m_directory;
};

TEST_F(Translations, ScanFindsTheModulesFilesAndReadsTheLocaleFromTheirNames)
{
    addFile("Quenby_de_DE.qm", "de_DE");
    addFile("Quenby_fr_FR.qm", "fr_FR");
    addFile("Other_de_DE.qm", "de_DE");
    addFile("Quenby_Suite_de_DE.qm", "de_DE");
    TranslationResourceLoader loader(nullptr, {directory(), directory() + "/missing"}, "Quenby",
                                     "_", QString());
    // "Suite_de_DE" is no locale name: Qt reads it as the C locale.
    EXPECT_EQ(Names(loader.getSupportedLocales()),
              Names(WithoutSystemLocale({German, French, QLocale::c()})));
}

TEST_F(Translations, ChangeLanguageInstallsTheMatchingTranslationAndPublishesTheLanguage)
{
    addFile("Quenby_de_DE.qm", "de_DE");
    addFile("Quenby_fr_FR.qm", "fr_FR");
    TranslationResourceLoader loader(nullptr, {directory()}, "Quenby", "_", QString());
    if (!loader.getSupportedLocales().contains(German) ||
        !loader.getSupportedLocales().contains(French))
        GTEST_SKIP() << "the system locale is one of the test's languages";

    EXPECT_TRUE(loader.changeLanguage(German));
    EXPECT_EQ(Hello(), "Hallo");
    EXPECT_EQ(qApp->property("current_language").value<QLocale>(), German);
    EXPECT_EQ(qApp->property("current_translators").toStringList(),
              QStringList{directory() + "Quenby_"});

    EXPECT_TRUE(loader.changeLanguage(French));
    EXPECT_EQ(Hello(), "Bonjour");
    EXPECT_EQ(qApp->property("current_translators").toStringList().size(), 1);

    // The current language again: nothing to reload.
    EXPECT_FALSE(loader.changeLanguage(French));
    EXPECT_EQ(Hello(), "Bonjour");
}

TEST_F(Translations, LanguageWithoutMatchingCountryIsRefused)
{
    addFile("Quenby_de_DE.qm", "de_DE");
    TranslationResourceLoader loader(nullptr, {directory()}, "Quenby", "_", QString());
    Testing::LogCapture capture;
    EXPECT_FALSE(loader.changeLanguage(QLocale(QLocale::German, QLocale::Austria)));
    EXPECT_TRUE(capture.contains("TranslationResourceLoader::changeLanguage() found no supported "
                                 "locale with matching language and country, no language changed"));
    EXPECT_FALSE(qApp->property("current_language").isValid());
    EXPECT_EQ(Hello(), "Hello");
}

TEST_F(Translations, OtherLoadersFollowTheLanguageChange)
{
    addFile("ModuleA_de_DE.qm", "de_DE");
    addFile("ModuleB_de_DE.qm", "de_DE");
    TranslationResourceLoader first(nullptr, {directory()}, "ModuleA", "_", QString());
    TranslationResourceLoader second(nullptr, {directory()}, "ModuleB", "_", QString());
    if (!first.getSupportedLocales().contains(German))
        GTEST_SKIP() << "the system locale is German";

    ASSERT_TRUE(first.changeLanguage(German));
    QStringList translators = qApp->property("current_translators").toStringList();
    translators.sort();
    EXPECT_EQ(translators, QStringList({directory() + "ModuleA_", directory() + "ModuleB_"}));

    // A loader made while a language is set loads it at once.
    TranslationResourceLoader third(nullptr, {directory()}, "ModuleB", "_", QString());
    EXPECT_EQ(qApp->property("current_translators").toStringList().size(), 3);
}

// Qt announces nothing when it installs a translator without messages: the language must reach
// the other loaders all the same.
TEST_F(Translations, OtherLoadersFollowALanguageWhoseFirstCatalogueHoldsNoMessages)
{
    addFile("ModuleA_de_DE.qm", "es_ES");
    addFile("ModuleB_de_DE.qm", "de_DE");
    TranslationResourceLoader first(nullptr, {directory()}, "ModuleA", "_", QString());
    TranslationResourceLoader second(nullptr, {directory()}, "ModuleB", "_", QString());
    if (!first.getSupportedLocales().contains(German))
        GTEST_SKIP() << "the system locale is German";

    ASSERT_TRUE(first.changeLanguage(German));
    EXPECT_EQ(Hello(), "Hallo");
    EXPECT_EQ(qApp->property("current_translators").toStringList(),
              QStringList{directory() + "ModuleB_"});
}

// The application passes a language change through its filters in turn: a loader reloading for
// it keeps its own filter in place, so that the filter after it hears the change too, also where
// a filter taken out earlier left a gap before it.
TEST_F(Translations, LoaderReloadingForALanguageChangeLetsTheNextFilterHearIt)
{
    struct LanguageChangeCounter : QObject
    {
        int changes = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            changes += event->type() == QEvent::LanguageChange ? 1 : 0;
            return false;
        }
    } counter;
    qApp->installEventFilter(&counter);
    TranslationResourceLoader loader(nullptr, {directory()}, "ModuleA", "_", QString());
    {
        QObject gone;
        qApp->installEventFilter(&gone);
        qApp->removeEventFilter(&gone);
    }
    qApp->setProperty("current_language", French);
    sendLanguageChange();
    EXPECT_EQ(counter.changes, 1);
}

TEST_F(Translations, TranslatableWidgetRetranslatesUntilItIsDestroyed)
{
    int calls = 0;
    auto *widget = new TranslatableWidget(nullptr, [&calls] { ++calls; });
    sendLanguageChange();
    EXPECT_EQ(calls, 1);

    delete widget;
    sendLanguageChange();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    sendLanguageChange();
    EXPECT_EQ(calls, 1);
}

TEST_F(Translations, TranslatableWidgetStopsRetranslatingAfterTheCleanUpEvent)
{
    int calls = 0;
    TranslatableWidget widget(nullptr, [&calls] { ++calls; });
    QEvent cleanUp(QEvent::Type(1001));
    QCoreApplication::sendEvent(qApp, &cleanUp);
    sendLanguageChange();
    EXPECT_EQ(calls, 0);
}

// Every event of the program passes the application's event filters: however many widgets
// translate themselves, their monitors add one filter between them.
TEST_F(Translations, MonitorsShareOneApplicationEventFilter)
{
    auto first = std::make_unique<LanguageChangeMonitor>();
    const int filters = ApplicationEventFilters();
    int calls = 0;
    std::vector<std::unique_ptr<TranslatableWidget>> widgets;
    for (int n = 0; n < 200; ++n)
        widgets.push_back(std::make_unique<TranslatableWidget>(nullptr, [&calls] { ++calls; }));
    EXPECT_EQ(ApplicationEventFilters(), filters);
    sendLanguageChange();
    EXPECT_EQ(calls, 200);

    // A monitor gone, or the widget that owns one, is told nothing more.
    first.reset();
    widgets.resize(50);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    calls = 0;
    sendLanguageChange();
    EXPECT_EQ(calls, 50);
}
