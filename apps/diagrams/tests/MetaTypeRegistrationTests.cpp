// The meta types of the diagram module are registered when it loads, under the names its queued
// signals and properties use.
#include <QMetaType>

#include <gtest/gtest.h>

namespace SorvindTests {
namespace {

TEST(SorvindMetaTypes, SignalAndPropertyTypesAreRegisteredWhenTheModuleLoads)
{
    for (const char *name :
         {"ToolsProvider::RangeBandProvider::RangeBandPropertyChange",
          "ToolsProvider::RulerProvider::RulerPropertyChange",
          "ToolsProvider::SquareRangeBandProvider::SquareRangeBandPropertyChange",
          "ToolsProvider::utils::Ruler::Ruler*", "Widgets::PlotScreenShotWidget::ExportType",
          "EnabledTag", "UuidTag", "Shared::Diagrams::Interfaces::ToolProviderInterfaceConstPtr",
          "TargetRole", "Shared::Diagrams::RangeBandRulerMode"})
        EXPECT_NE(QMetaType::type(name), QMetaType::UnknownType) << name;
}

} // namespace
} // namespace SorvindTests
