#include <Shared/GuiContexts/GuiContexts.h>
#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <Testing/Helpers.h>

#include <QLibrary>

#include <gtest/gtest.h>

namespace LayoutElementsTests {
namespace {

using Shared::Layout::LayoutElementsFactory;
using Shared::Layout::LayoutElementsFactoryPtr;
using Shared::Layout::Orientation;
using Shared::Layout::QWidgetPtr;

Orientation ModuleOrientation(QWidget *container, const QString &elementName)
{
    return Orientation("App", container, "position", elementName, {}, {}, "Entry");
}

// The test module, loaded as the host loads element modules.
class LayoutElementModule : public ::testing::Test
{
protected:
    void SetUp() override
    {
        library.setFileName(Testing::BuildPath("lib/test/libLayoutElementsTestModule.so"));
        ASSERT_TRUE(library.load()) << library.errorString().toStdString();
        registerElements = reinterpret_cast<Shared::Layout::RegisterLayoutElementsFunction>(
            library.resolve("registerLayoutElements"));
        unregisterElements = reinterpret_cast<Shared::Layout::UnregisterLayoutElementsFunction>(
            library.resolve("unregisterLayoutElements"));
        ASSERT_TRUE(registerElements && unregisterElements);
    }

    QLibrary library;
    Shared::Layout::RegisterLayoutElementsFunction registerElements = nullptr;
    Shared::Layout::UnregisterLayoutElementsFunction unregisterElements = nullptr;
};

TEST_F(LayoutElementModule, RegistersItsNamesIntoTheHostWhichCreatesThroughTheModule)
{
    EXPECT_EQ(registerElements(nullptr), 0);
    EXPECT_EQ(unregisterElements(nullptr), 0);

    const auto host = std::make_shared<LayoutElementsFactory>();
    host->registerLayoutElement("Gauge", [](const auto &, const Orientation &) {
        auto *widget = new QWidget;
        widget->setProperty("elementClass", "host");
        return QWidgetPtr(widget);
    });
    EXPECT_EQ(registerElements(host), 2);

    auto context = std::make_shared<Shared::GuiContexts::GuiContexts>();
    context->setGuiContextByType(Shared::GuiContexts::Widgets, {"gui", "widgets", "App"});
    QWidget container;
    // One class under two names; a later class asking for a taken name is ignored.
    const QList<QPair<QString, QString>> expected{
        {"RawData", "raw"}, {"ShotData", "raw"}, {"Gauge", "host"}};
    for (const auto &[name, elementClass] : expected) {
        SCOPED_TRACE(name.toStdString());
        const QWidgetPtr element =
            host->createProduct(name, context, ModuleOrientation(&container, name));
        ASSERT_TRUE(element);
        EXPECT_EQ(element->property("elementClass").toString(), elementClass);
        if (elementClass == "raw") {
            EXPECT_TRUE(element->inherits("Shared::Layout::LayoutElementWidget"));
            EXPECT_EQ(element->parentWidget(), &container);
            EXPECT_EQ(element->property("elementName").toString(), name);
            EXPECT_EQ(element->property("widgetsContext").toString(), "gui.widgets.App");
        }
        delete element.data();
    }

    EXPECT_EQ(unregisterElements(host), 3);
    EXPECT_TRUE(host->getRegisteredProductIdentifier().isEmpty());
    EXPECT_EQ(unregisterElements(host), 0);
    EXPECT_EQ(registerElements(host), 3);
    EXPECT_EQ(unregisterElements(host), 3);
}

// Forwarders registered into a host look the name up in the source when they are called.
TEST(LayoutElementForwarders, FollowTheSourceFactoryAndOutliveIt)
{
    const auto host = std::make_shared<LayoutElementsFactory>();
    auto source = std::make_unique<LayoutElementsFactory>();
    auto creator = [](const QString &made) {
        return [made](const auto &, const Orientation &) {
            auto *widget = new QWidget;
            widget->setObjectName(made);
            return QWidgetPtr(widget);
        };
    };
    source->registerProduct("A", creator("first"));
    source->registerProduct("B", creator("b"));
    ASSERT_EQ(Shared::Layout::RegisterLayoutElementsFromFactory(host, source.get()), 2);

    auto made = [&host](const QString &name) {
        const QWidgetPtr widget =
            host->createProduct(name, nullptr, ModuleOrientation(nullptr, name));
        const QString result = widget ? widget->objectName() : QStringLiteral("<none>");
        delete widget.data();
        return result;
    };
    EXPECT_EQ(made("A"), "first");
    source->unregisterProduct("A");
    EXPECT_EQ(made("A"), "<none>");
    source->registerProduct("A", creator("second"));
    EXPECT_EQ(made("A"), "second");

    source.reset();
    EXPECT_EQ(made("A"), "<none>");
    EXPECT_EQ(made("B"), "<none>");
    EXPECT_TRUE(host->isProductRegistered("B"));
}

} // namespace
} // namespace LayoutElementsTests
