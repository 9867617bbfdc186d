/*
 * Checks two browser modules, Cavell and Dorvail, through their load functions and through the
 * widgets they create. The first case works on the application objects and their lifetime per
 * context, the second on the resources compiled into the modules. The other two go through the
 * state attribute in the application configuration, in opposite directions: one writes the
 * attribute and watches the page change, the other clicks a button and watches the attribute. Both
 * wait for the effect instead of expecting it at once.
 */
#include "BrowsersTestSupport.h"

#include "Testing/Catalogues.h"
#include "Testing/LogCapture.h"

#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QMovie>
#include <QTranslator>

namespace BrowsersTests {
namespace {

// Ends the peer process after the last case.
class BrowsersPeerEnvironment : public ::testing::Environment
{
public:
    void TearDown() override { StopPeer(); }
};

// The call is made for its side effect during static initialisation, so the environment is
// registered before the tests run. GoogleTest takes ownership of the object and deletes it;
// nothing here may do so.
[[maybe_unused]] ::testing::Environment *const BrowsersPeerEnvironmentInstance =
    ::testing::AddGlobalTestEnvironment(new BrowsersPeerEnvironment);

TEST(BrowserModules, ReportTheirOneIdentificationAndKeepOneInstancePerContext)
{
    ASSERT_TRUE(Testing::AppConfig());
    for (const QString &name : {QStringLiteral("Cavell"), QStringLiteral("Dorvail")}) {
        SCOPED_TRACE(name.toStdString());
        const BrowserModule &module = Module(name);
        ASSERT_TRUE(module.isLoaded());
        // The list starts with an entry of its own to show that loadIdentifier appends: for Cavell
        // the result is "before", "Cavell", not "Cavell" alone.
        QStringList identifications{QStringLiteral("before")};
        EXPECT_TRUE(module.loadIdentifier(nullptr, &identifications));
        EXPECT_EQ(identifications, QStringList({QStringLiteral("before"), name}));

        const ContextPtr context = NewContext();
        ApplicationPtr first;
        ApplicationPtr second;
        ASSERT_TRUE(module.loadApplication(context, name, &first));
        ASSERT_TRUE(module.loadApplication(context, name, &second));
        // Loading twice with the same context has to give the same instance, not a second one.
        EXPECT_EQ(first, second);
        EXPECT_EQ(first->getApplicationIdentification(), name);
        EXPECT_EQ(first->getApplicationName(), name);
        EXPECT_EQ(int(first->getApplicationType()), 2);
        EXPECT_EQ(first->getApplicationOrder(), 127);
        EXPECT_FALSE(first->getApplicationIcon().isNull());
        EXPECT_FALSE(first->getWidgetByType(Utilities::Settings));
        const auto version = first->getVersionInformation();
        EXPECT_EQ(
            version.getVersionInformationByIdentifier(Shared::VersionInformation::ProductName),
            "Cable Test Suite");
        // The path has to name the module's own library, such as libCavell.so, which shows that
        // the version data was not taken from the test program.
        EXPECT_TRUE(version.getModuleFilePath().endsWith("lib" + name + ".so"));

        // Another context gets an instance of its own.
        ApplicationPtr other;
        ASSERT_TRUE(module.loadApplication(NewContext(), name, &other));
        EXPECT_NE(other, first);

        // The first unload removes the instance kept for this context, so the second finds none
        // and returns false. Loading afterwards has to create a new instance, which is compared
        // with the one still held in first.
        EXPECT_TRUE(module.unloadApplication(context, name));
        EXPECT_FALSE(module.unloadApplication(context, name));
        ApplicationPtr third;
        ASSERT_TRUE(module.loadApplication(context, name, &third));
        EXPECT_NE(third, first);
    }
}

TEST(BrowserModules, CarryTheirResources)
{
    for (const QString &name : {QStringLiteral("Cavell"), QStringLiteral("Dorvail")}) {
        ASSERT_TRUE(Module(name).isLoaded());
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/%1.vft").arg(name))) << qPrintable(name);
        // No text of the browsers is given a translation.
        for (const char *locale : {"de_DE", "en_US", "es_ES", "ru_RU", "zh_CN"})
            EXPECT_TRUE(Testing::CatalogueHoldsNoMessages(name, locale))
                << qPrintable(name) << locale;
    }
    // A QIcon made from a missing file is not null by itself, so each icon is asked for a pixmap;
    // only that shows that the image exists and can be decoded.
    for (const char *icon :
         {"Cavell/Resources/icon.ico", "Cavell/Resources/a.png", "Cavell/Resources/delete.png",
          "Dorvail/Resources/s.png", "Dorvail/Resources/e.png", "Dorvail/Resources/icon.ico"})
        EXPECT_FALSE(QIcon(QStringLiteral(":/") + icon).pixmap(16, 16).isNull()) << icon;
    QMovie busy(QStringLiteral(":/Cavell/Resources/progress_bar.gif"));
    EXPECT_TRUE(busy.isValid());
    // More than one frame means that the image really is animated and not a still picture.
    EXPECT_GT(busy.frameCount(), 1);
}

// Which page each value of the state attribute shows.
TEST(BrowserModules, MainWidgetFollowsTheStateAttributeExactly)
{
    ASSERT_TRUE(Testing::AppConfig());
    struct Case
    {
        QString module;
        QString stack;
        // A QVariant, so that the table can hold numbers beside texts.
        QVariant value;
        int page;
    };
    // Names are compared with exact case: "attributes" gives page 1, "Attributes" page 0. A number
    // is not taken as a page index either: the integer 2 gives page 0 although Cavell has a page
    // 2.
    const QList<Case> cases{
        {"Cavell", "appConfigPages", "backends", 2},
        {"Cavell", "appConfigPages", "tests", 3},
        {"Cavell", "appConfigPages", "attributes", 1},
        {"Cavell", "appConfigPages", "Attributes", 0},
        {"Cavell", "appConfigPages", "", 0},
        {"Cavell", "appConfigPages", 2, 0},
        {"Dorvail", "appDataPages", "storages", 1},
        {"Dorvail", "appDataPages", "data", 2},
        {"Dorvail", "appDataPages", "DATA", 0},
        {"Dorvail", "appDataPages", "Storages", 0},
        {"Dorvail", "appDataPages", 1, 0},
    };
    // Each module is loaded once and its widgets serve all its cases, so a case begins on the page
    // the previous one left.
    QMap<QString, LoadedApplication> loaded;
    for (const QString &module : {QStringLiteral("Cavell"), QStringLiteral("Dorvail")}) {
        loaded.insert(module, LoadApplicationOf(module));
        ASSERT_TRUE(loaded[module].main);
        const auto *stack = Find<QStackedWidget>(
            loaded[module].main, module == "Cavell" ? "appConfigPages" : "appDataPages");
        ASSERT_NE(stack, nullptr);
        EXPECT_EQ(stack->currentIndex(), 0);
        EXPECT_TRUE(loaded[module].control->isEnabled());
    }
    for (const Case &c : cases) {
        // Both names were inserted above, so this lookup adds no entry and the reference stays
        // valid through the pass.
        const LoadedApplication &application = loaded[c.module];
        const auto *stack = Find<QStackedWidget>(application.main, c.stack);
        // From a page that is not the expected one, so that the switch is seen.
        const QString away = c.page == 0 ? (c.module == "Cavell" ? "tests" : "data") : "";
        ASSERT_TRUE(Testing::WriteAttribute(Testing::AppConfig(),
                                            StatePath(application.context, c.module), away));
        // Without this wait a case for page 0 could pass on the page shown before its write. For
        // "Attributes", the stack first has to leave page 0 through "tests", which is page 3, and
        // only then is the return to 0 a result of the tested value.
        ASSERT_TRUE(Testing::WaitUntil([&] { return stack->currentIndex() != c.page; }));
        ASSERT_TRUE(Testing::WriteAttribute(Testing::AppConfig(),
                                            StatePath(application.context, c.module), c.value));
        EXPECT_TRUE(Testing::WaitUntil([&] { return stack->currentIndex() == c.page; }))
            << qPrintable(c.module + " " + c.value.toString());
        // The name holds the module and the page but not the value, so the cases for one page
        // share it, as with "Cavell-page-0".
        Screenshot(application.main, QStringLiteral("%1-page-%2").arg(c.module).arg(c.page));
    }
}

// The buttons of the control widget and of the invalid-mode page write the state; the texts of
// a widget are translated in the context of its class.
TEST(BrowserModules, ButtonsWriteTheState)
{
    // Installed before any widget is loaded, so that texts translated during construction pass
    // through it. It lives as long as the test, and its destructor removes it from the
    // application.
    BrowserContextTranslator translator;
    QCoreApplication::installTranslator(&translator);
    struct Case
    {
        QString module;
        // True to look for the button in the control widget, false for the main widget.
        bool control;
        QString button;
        QString value;
    };
    // "btnTests" exists in both widgets of Cavell, so the name alone does not identify a button;
    // the flag decides which widget is searched.
    const QList<Case> cases{
        {"Cavell", true, "btnAttributes", "attributes"},
        {"Cavell", true, "btnBackends", "backends"},
        {"Cavell", true, "btnTests", "tests"},
        {"Cavell", false, "btnSelectAttributes", "attributes"},
        {"Cavell", false, "btnSelectBackends", "backends"},
        {"Cavell", false, "btnTests", "tests"},
        {"Dorvail", true, "btnStorages", "storages"},
        {"Dorvail", true, "btnData", "data"},
        {"Dorvail", false, "btnSelectStorages", "storages"},
        {"Dorvail", false, "btnSelectData", "data"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.module + " " + c.button).toStdString());
        const LoadedApplication application = LoadApplicationOf(c.module);
        ASSERT_TRUE(application.main && application.control);
        // The casts give both branches the common type that the conditional operator needs.
        QWidget *owner = c.control ? static_cast<QWidget *>(application.control)
                                   : static_cast<QWidget *>(application.main);
        auto *button = Find<QAbstractButton>(owner, c.button);
        ASSERT_NE(button, nullptr);
        // The expected texts are built from this class name: for Cavell's control widget it is
        // "CavellControl", and the style property has to read "CavellControl|flatStyle". A text
        // translated in another context would carry another prefix.
        const QString context = c.module + (c.control ? "Control" : "Main");
        EXPECT_EQ(button->property("subStyle").toString(), context + "|flatStyle");
        if (!c.control) {
            EXPECT_EQ(Find<QLabel>(owner, "labelWarning")->text(),
                      context + "|Invalid browser mode, please select a proper value");
        }
        button->click();
        // The attribute is read again until it holds the value, as the write need not be complete
        // when click() returns.
        EXPECT_TRUE(Testing::WaitUntil([&] {
            return Testing::ReadAttribute(Testing::AppConfig(),
                                          StatePath(application.context, c.module)) == c.value;
        }));
    }
}

} // namespace
} // namespace BrowsersTests
