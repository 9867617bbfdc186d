// The meta types and converters of the framework are registered when it loads: threads that
// make their first values at once register no converter twice.
#include <Utilities/MeasurementLogic/WidgetHolder.h>

#include <Testing/FirstContainerValues.h>

#include <gtest/gtest.h>

namespace QuenbyTests {
namespace {

// Both the load check and the thread check take their types from here, so a pointer type added to
// this list is covered by both.
QVector<Testing::ContainerType> QuenbyPointerTypes()
{
    return {Testing::ObjectPointerType<Utilities::MeasurementLogic::QWidgetPtr>("QWidgetPtr")};
}

TEST(QuenbyMetaTypes, TextConvertersAreRegisteredWhenTheLibraryLoads)
{
    // The types are given by name, so nothing in this call instantiates them and registers them by
    // accident.
    const QStringList missing = Testing::TypesWithoutConverterTo(
        {"Shared::Hierarchy::HierarchyStringPathLink", "Utilities::Layout::LayoutInstanceListPtr",
         "Utilities::Layout::LayoutInstanceListConstPtr"},
        QMetaType::QString);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
}

TEST(QuenbyMetaTypes, SignalTypesAreRegisteredWhenTheLibraryLoads)
{
    // Looking a type up by name registers nothing, unlike qMetaTypeId, and gives UnknownType for a
    // name not known. A hit thus shows that the registration had already happened. The names need
    // their full namespaces, as string-based lookups compare the text.
    for (const char *name :
         {"Bramlet::Notification::CreatePoint", "Bramlet::Notification::DeletePoint",
          "Bramlet::Notification::UpdatePoint", "Bramlet::Notification::UpdateResult", "QWidget*",
          "Shared::Logging::LogLevel", "Shared::Logging::LogMessageContext",
          "Shared::Conversion::UnitConversion::SiPrefix",
          "Utilities::ApplicationPlugins::ApplicationPluginController::ApplicationEvent",
          "Shared::Layout::LayoutElementsFactoryPtr"})
        EXPECT_NE(QMetaType::type(name), QMetaType::UnknownType) << name;
}

TEST(QuenbyMetaTypes, WidgetPointerIsRegisteredWithItsObjectFormWhenTheLibraryLoads)
{
    const QStringList missing =
        Testing::ContainerTypesWithoutIterationConverter(QuenbyPointerTypes());
    EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
}

TEST(QuenbyMetaTypes, ThreadsMakingTheirFirstWidgetPointersAtOnceRegisterNothingTwice)
{
    // Qt prints a warning when a converter for the same pair of types is registered a second time,
    // so an empty list means that the threads did not race into a double registration.
    const QStringList warnings =
        Testing::WarningsOfFirstContainerValuesOnThreads(QuenbyPointerTypes(), 16);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}

} // namespace
} // namespace QuenbyTests
