/*
 * Tests the built module from outside, through the functions it exports, and the repository of
 * data provider creators directly. Module() loads the library once and hands the same function
 * pointers to the tests that need them; these first assert that loading worked. Contexts keep the
 * tests apart: the module holds one application object for each context, and the attributes it
 * publishes are read from paths made from that context.
 */
#include "SorvindTestSupport.h"

#include <LayoutElements/DiagramLayoutElement.h>

#include <Shared/Diagrams/Interfaces/CustomPickerClassRepositoryInterface.h>
#include <Shared/Diagrams/Interfaces/DiagramRepositoryInterface.h>
#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <Utilities/ApplicationPlugins/ApplicationPluginInterface.h>
#include <Utilities/ApplicationWidgets/ApplicationWidget.h>

#include "Testing/Catalogues.h"

#include <QDir>
#include <QLibrary>

#include <gtest/gtest.h>

namespace SorvindTests {
namespace {

using SorvindTesting::ContextPtr;
using SorvindTesting::NewContext;
using SorvindTesting::PathOf;
using ApplicationPtr = std::shared_ptr<Utilities::ApplicationPlugins::ApplicationPluginInterface>;

// The module from the plug-in folder, through its exports; it stays loaded for the process.
struct SorvindModule
{
    // The fields stay null until the library has been loaded and the symbol found. Their types
    // must agree with the exported functions, since a symbol looked up by name carries no type
    // that the compiler could check.
    int (*loadIdentifier)(const ContextPtr &, QStringList *) = nullptr;
    int (*loadApplication)(const ContextPtr &, const QString &, ApplicationPtr *) = nullptr;
    int (*unloadApplication)(const ContextPtr &, const QString &) = nullptr;
    Shared::Layout::RegisterLayoutElementsFunction registerElements = nullptr;
    Shared::Layout::UnregisterLayoutElementsFunction unregisterElements = nullptr;

    // True only if all five exports were found, so one missing symbol counts as not loaded and no
    // test calls a null pointer.
    bool isLoaded() const
    {
        return loadIdentifier && loadApplication && unloadApplication && registerElements &&
               unregisterElements;
    }
};

// The static local is initialised on the first call and shared from then on, so the library is
// loaded once however many tests ask for it.
const SorvindModule &Module()
{
    static const SorvindModule module = [] {
        // Allocated and never deleted, as the function pointers must stay usable until the process
        // ends.
        auto *library =
            new QLibrary(Testing::BuildPath(QStringLiteral("lib/plugins/libSorvind.so")));
        SorvindModule loaded;
        // If loading fails, the pointers stay null and isLoaded() reports it; the tests then fail
        // at their assertion instead of crashing.
        if (!library->load())
            return loaded;
        // resolve() gives null for a name the library does not export. The cast takes its type
        // from the field, so a changed signature has to be edited in one place only.
        loaded.loadIdentifier = reinterpret_cast<decltype(loaded.loadIdentifier)>(
            library->resolve("loadApplicationIdentifier"));
        loaded.loadApplication = reinterpret_cast<decltype(loaded.loadApplication)>(
            library->resolve("loadApplicationByIdentification"));
        loaded.unloadApplication = reinterpret_cast<decltype(loaded.unloadApplication)>(
            library->resolve("unloadApplicationByIdentification"));
        loaded.registerElements = reinterpret_cast<decltype(loaded.registerElements)>(
            library->resolve("registerLayoutElements"));
        loaded.unregisterElements = reinterpret_cast<decltype(loaded.unregisterElements)>(
            library->resolve("unregisterLayoutElements"));
        return loaded;
    }();
    return module;
}

TEST(SorvindModule, ReportsItsIdentificationAndCopiesItsFiveLayoutElementsOnce)
{
    const SorvindModule &module = Module();
    ASSERT_TRUE(module.isLoaded());
    // The list is not empty at the start, which shows that the module appends its name and leaves
    // existing entries alone.
    QStringList identifications{QStringLiteral("before")};
    EXPECT_EQ(module.loadIdentifier(nullptr, &identifications), 1);
    EXPECT_EQ(identifications, QStringList({"before", "Sorvind"}));

    const auto host = std::make_shared<Shared::Layout::LayoutElementsFactory>();
    // The return value is the number of elements registered. Without a factory it is 0, and a
    // second call on the same factory also gives 0, because the names are already taken.
    EXPECT_EQ(module.registerElements(nullptr), 0);
    EXPECT_EQ(module.registerElements(host), 5);
    EXPECT_EQ(module.registerElements(host), 0);
    QStringList names = host->getRegisteredProductIdentifier();
    // Sorted so that the test does not depend on the factory's order. The comparison is
    // case-sensitive and puts capitals first, hence "Plot" before "diagram".
    names.sort();
    EXPECT_EQ(names, QStringList({"Diagram", "DiagramCreationTester", "Plot", "diagram", "plot"}));
    // Removing reports its count in the same way: five the first time, none once they are gone.
    EXPECT_EQ(module.unregisterElements(host), 5);
    EXPECT_EQ(module.unregisterElements(host), 0);
}

TEST(SorvindModule, OneObjectPerContextThatPublishesTheFourRepositoriesAndItsSettingsPage)
{
    // The settings page makes the default export folder in the documents.
    SorvindTesting::TemporaryHome home;
    const SorvindModule &module = Module();
    ASSERT_TRUE(module.isLoaded());
    ASSERT_TRUE(Testing::AppConfig());
    const ContextPtr context = NewContext();
    ApplicationPtr first;
    ApplicationPtr second;
    // Loading twice for one context succeeds both times and hands out the same object, not a
    // second one.
    ASSERT_EQ(module.loadApplication(context, "Sorvind", &first), 1);
    ASSERT_EQ(module.loadApplication(context, "Sorvind", &second), 1);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->getApplicationIdentification(), "Sorvind");
    EXPECT_EQ(first->getApplicationName(), "Sorvind");
    EXPECT_EQ(int(first->getApplicationType()), 3);
    EXPECT_EQ(first->getApplicationOrder(), 127);
    EXPECT_FALSE(first->getApplicationIcon().isNull());
    EXPECT_TRUE(first->getVersionInformation().getModuleFilePath().endsWith("libSorvind.so"));

    namespace I = Shared::Diagrams::Interfaces;
    // Reads a repository pointer from the attributes. The expected meta type is passed along, and
    // if nothing could be read the variant stays invalid, so the pointer taken from it is null and
    // the check fails.
    const auto published = [&](const char *key, int type) {
        QVariant value;
        Testing::AppConfig()->getAttributesQueryInterface()->readAttributeValue(
            PathOf(context, 0, {"diagrams", key}), value, type);
        return value;
    };
    EXPECT_TRUE(
        published("diagram_repository", qMetaTypeId<I::DiagramRepositoryInterfaceConstPtr>())
            .value<I::DiagramRepositoryInterfaceConstPtr>());
    EXPECT_TRUE(published("data_provider_repository",
                          qMetaTypeId<I::SeriesDataProviderRepositoryInterfacePtr>())
                    .value<I::SeriesDataProviderRepositoryInterfacePtr>());
    const auto tools =
        published("tool_provider_repository", qMetaTypeId<I::ToolProviderRepositoryInterfacePtr>())
            .value<I::ToolProviderRepositoryInterfacePtr>();
    // Stops the test here, as the repository is used further down to create a tool provider.
    ASSERT_TRUE(tools);
    EXPECT_TRUE(published("custom_picker_repository",
                          qMetaTypeId<I::CustomPickerClassRepositoryInterfacePtr>())
                    .value<I::CustomPickerClassRepositoryInterfacePtr>());
    // Most providers are listed under a short and a longer name, joined by semicolons. The
    // comparison covers the order as well, so a new or moved registration has to be entered here
    // too.
    EXPECT_EQ(
        Testing::ReadAttribute(
            Testing::AppConfig(),
            PathOf(context, 0, {"diagrams", "data_provider_repository", "elements"}))
            .toString(),
        "appdataprovider;appdata;appdataimageprovider;appdataimage;artificialsinewave;csvfile;"
        "csvfileprovider");
    EXPECT_EQ(
        Testing::ReadAttribute(
            Testing::AppConfig(),
            PathOf(context, 0, {"diagrams", "tool_provider_repository", "elements"}))
            .toString(),
        "grid;gridtoolprovider;legend;legendtoolprovider;picker;pickertoolprovider;"
        "series_data_export;series_data_export_provider;plot_screen_shot;"
        "plot_screen_shot_provider;marker;markertoolprovider;ruler;rulertoolprovider;rangeband;"
        "rangebandtoolprovider;squarerangeband;squarerangebandtoolprovider");
    EXPECT_EQ(Testing::ReadAttribute(
                  Testing::AppConfig(),
                  PathOf(context, 0, {"diagrams", "custom_picker_repository", "elements"}))
                  .toString(),
              "zoomer;picker;distance");
    // Names compare without regard to case; the tool provider gets its name in lower case.
    const auto marker = tools->createToolProvider(QStringLiteral("MarkerToolProvider"));
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->getIdentification(), "markertoolprovider");

    // The settings page edits the export folder, created with the default folder.
    const auto page = first->getWidgetByType(Utilities::Settings);
    ASSERT_TRUE(page);
    EXPECT_STREQ(page->metaObject()->className(), "SorvindSettingsWidget");
    // The default lies below the temporary home, which therefore has to be set up before the
    // module is used.
    EXPECT_EQ(
        Testing::ReadAttribute(Testing::AppConfig(),
                               PathOf(context, 4, {"diagrams", "settings", "export_directory"})),
        QVariant(QDir(home.path()).filePath("Documents/Diagram Exports")));
    // The application offers a settings page but no main widget, so asking for one gives null.
    EXPECT_FALSE(first->getWidgetByType(Utilities::Main));

    ApplicationPtr other;
    const ContextPtr otherContext = NewContext();
    ASSERT_EQ(module.loadApplication(otherContext, "Sorvind", &other), 1);
    // Another context gets an application object of its own.
    EXPECT_NE(other, first);
    // Unloaded, so that its settings page goes with this test's home.
    EXPECT_EQ(module.unloadApplication(otherContext, "Sorvind"), 1);
    EXPECT_EQ(module.unloadApplication(context, "Sorvind"), 1);
    // Nothing is loaded for this context any more, so a second unload reports 0.
    EXPECT_EQ(module.unloadApplication(context, "Sorvind"), 0);
}

// Registration keeps the first creator of a name and mirrors the names as given.
// The Parts give the module's own texts no translations; its diagram titles come translated
// in the specifications.
TEST(SorvindModule, CarriesACatalogueWithoutMessagesForEveryLocale)
{
    ASSERT_TRUE(Module().isLoaded());
    for (const char *locale : {"de_DE", "en_US", "es_ES", "ru_RU", "zh_CN"})
        EXPECT_TRUE(Testing::CatalogueHoldsNoMessages("Sorvind", locale)) << locale;
}

TEST(CreatorRepository, NamesIgnoreCaseAndTheListKeepsTheSpellingGiven)
{
    ASSERT_TRUE(Testing::AppConfig());
    const ContextPtr context = NewContext();
    SeriesDataProvider::SeriesDataProviderRepository data(context);
    const QString list = PathOf(context, 0, {"diagrams", "data_provider_repository", "elements"});
    // Counts the calls of the creator, to show that registering a creator does not run it.
    int made = 0;
    const auto creator = [&made](const QString &) {
        ++made;
        return std::make_shared<SorvindTesting::TableProvider>();
    };
    EXPECT_TRUE(data.registerCreator({"appdata"}, creator));
    // Both spellings match the name already registered, so nothing new is registered and the
    // result is false.
    EXPECT_FALSE(data.registerCreator({"AppData", "appdata"}, creator));
    // The list still gains "AppData", as it records spellings, while "appdata" is not entered a
    // second time. The registered names below remain a single entry.
    EXPECT_EQ(Testing::ReadAttribute(Testing::AppConfig(), list).toString(), "appdata;AppData");
    EXPECT_TRUE(data.isRegistered("APPDATA"));
    EXPECT_EQ(data.getRegisteredNames(), QStringList({"appdata"}));
    EXPECT_TRUE(data.createByName("AppData"));
    EXPECT_FALSE(data.createByName("other"));
    // Only the successful createByName() ran the creator; the unknown name gave null without
    // calling it.
    EXPECT_EQ(made, 1);
    // The other spelling removes the one registration, so removing "appdata" afterwards finds
    // nothing. From the list only the spelling given here disappears, which leaves "appdata".
    EXPECT_TRUE(data.unregisterCreator("AppData"));
    EXPECT_FALSE(data.unregisterCreator("appdata"));
    EXPECT_EQ(Testing::ReadAttribute(Testing::AppConfig(), list).toString(), "appdata");
}

} // namespace
} // namespace SorvindTests
