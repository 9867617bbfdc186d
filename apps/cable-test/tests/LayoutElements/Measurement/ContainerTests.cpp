// The measurement container follows the simple-mode flag with the two modes it made once.
#include "ManualScreenTestSupport.h"

#include <LayoutElements/Measurement/DacAdvancedMeasurementMode.h>
#include <LayoutElements/Measurement/DacMeasurementContainer.h>
#include <LayoutElements/Measurement/DacSimpleMeasurementMode.h>

#include <Testing/Helpers.h>

#include <QStackedWidget>
#include <QTimer>

namespace PellwickAdvancedModeTests {
namespace {

// Adds nothing to ManualScreenCase; the name gives the container's tests a suite of their own.
class ContainerCase : public ManualScreenCase
{};

TEST_F(ContainerCase, VisiblePageFollowsTheFlagBothWaysWithTheSameModes)
{
    // Set before the container is shown, so that it opens on the simple page and the first pass of
    // the loop is a real change.
    ASSERT_TRUE(Write(module(QStringLiteral("current_measurment_simple_mode")), true));
    ASSERT_TRUE(show(QStringLiteral("DacMeasurementContainer"), QStringLiteral("two_side_mode")));
    auto *pages = find<QStackedWidget>(QStringLiteral("swMeasurementModes"));
    auto *simple = shown->findChild<LayoutElements::Measurement::DacSimpleMeasurementMode *>();
    auto *advanced = shown->findChild<LayoutElements::Measurement::DacAdvancedMeasurementMode *>();
    // The pointers are kept for the whole test: the switches must show and hide these same two
    // objects.
    ASSERT_TRUE(pages && simple && advanced);
    // Both serve the container's device; the simple mode takes up its measure mode option.
    EXPECT_EQ(simple->getDeviceIdentification(), serial);
    EXPECT_EQ(advanced->getDeviceIdentification(), serial);
    // Emptied first, so that to_start can only have been requested from here on.
    ASSERT_TRUE(Write(request(QStringLiteral("procedure_navigation")), QString()));
    ASSERT_TRUE(Write(response({"device_status", "device_mode"}), QStringLiteral("two_side_mode")));
    EXPECT_TRUE(Holds(request(QStringLiteral("procedure_navigation")), Navigation("to_start")));
    EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("pageSimpleMeasurementMode"));

    // Searched under the advanced mode, not the container, so that the timer watched is this
    // page's own.
    auto *advancedRefresh = advanced->findChild<QTimer *>(QStringLiteral("statusRefreshTimer"));
    ASSERT_TRUE(advancedRefresh);
    // Starting from simple, each value is a change: to advanced, back, and to advanced again, the
    // last showing that a page already used once comes up again.
    for (const bool simpleMode : {false, true, false}) {
        SCOPED_TRACE(simpleMode ? "simple" : "advanced");
        ASSERT_TRUE(Write(module(QStringLiteral("current_measurment_simple_mode")), simpleMode));
        const QString page = simpleMode ? QStringLiteral("pageSimpleMeasurementMode")
                                        : QStringLiteral("pageAdvancedMeasurementMode");
        EXPECT_TRUE(
            Testing::WaitUntil([&] { return pages->currentWidget()->objectName() == page; }));
        // The advanced mode monitors, and refreshes, only while it is the screen.
        EXPECT_TRUE(Testing::WaitUntil([&] {
            // For simpleMode true the timer must be stopped, for false it must run; it is polled
            // because the page may follow the flag with a delay.
            return advanced->isUiInitialized() && advancedRefresh->isActive() == !simpleMode;
        }));
    }
    // One of each after three switches: a mode made anew and left beside the old one would raise
    // the count.
    EXPECT_EQ(shown->findChildren<LayoutElements::Measurement::DacSimpleMeasurementMode *>().size(),
              1);
    EXPECT_EQ(
        shown->findChildren<LayoutElements::Measurement::DacAdvancedMeasurementMode *>().size(), 1);
    EXPECT_EQ(simple, shown->findChild<LayoutElements::Measurement::DacSimpleMeasurementMode *>());
}

} // namespace
} // namespace PellwickAdvancedModeTests
