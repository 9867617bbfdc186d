/*
 * Checks which application events a PellwickApplicationPluginController emits, depending on the
 * identification it is made with and the configuration attributes it reads. The analysis tests
 * write options, then either call the controller's handlers directly or change an attribute and
 * poll until the event arrives. The measurement test edits the device list and watches which
 * device controllers remain. In each test a QSignalSpy on applicationEvent records the outcome,
 * and it is attached only after the setup whose events should not count.
 */
#include "PellwickTestSupport.h"

#include <DacUtils/PellwickApplicationPluginController.h>

#include <QSignalSpy>

namespace PellwickTests {
namespace {

using Controller = Utilities::ApplicationPlugins::ApplicationPluginController;
using DacUtils::PellwickApplicationPluginController;

class ApplicationPluginController : public PellwickTest
{
protected:
    QString analysisPath(const char *option) const
    {
        return modulesPath({"dac", "analysis", QLatin1String(option)});
    }
    // Creates the attribute on first use and overwrites it afterwards, so a test can call this
    // repeatedly for one option. A failed ASSERT_TRUE leaves only this helper; the calling test
    // carries on.
    void setOption(const char *option, const bool &value) const
    {
        if (!Exists(analysisPath(option)))
            ASSERT_TRUE(Testing::CreateAttribute(AppConfig(), analysisPath(option), value));
        else
            AppConfig()->getAttributesManipulationInterface()->writeAttributeValue(
                analysisPath(option), value, Bramlet::Notification::AnyUpdatePoint);
    }
    // The hide/show events since the last look, as "<entry> shown|hidden".
    static QStringList Visibility(QSignalSpy &events)
    {
        // Reading empties the spy, so each event is reported once. A caller that polls and needs
        // several events has to collect the results itself.
        QStringList seen;
        for (const auto &arguments : qAsConst(events)) {
            const auto event = arguments.at(0).value<Controller::ApplicationEvent>();
            // Any type other than EntryShown reads as hidden, so this suits only spies that
            // receive hide and show events.
            seen << event.data.value<Controller::ApplicationHideShowEvent>().pattern +
                        (event.type == Controller::EntryShown ? " shown" : " hidden");
        }
        events.clear();
        return seen;
    }
    Utilities::ApplicationPlugins::ApplicationPluginControllerPtr
    make(const QString &identification)
    {
        return Utilities::ApplicationPlugins::ApplicationPluginControllerPtr(
            new PellwickApplicationPluginController(context, identification));
    }
};

// Simple mode hides both analysis entries whatever their options; without it each entry follows
// its own option.
TEST_F(ApplicationPluginController, AnalysisEntriesFollowSimpleModeAndTheirOptions)
{
    struct Row
    {
        bool simple;
        bool doubleSide;
        bool dataImport;
        // Compared as a whole list, so the order and the number of events count as well as their
        // text.
        QStringList events;
    };
    const std::vector<Row> rows{
        {true, true, true, {"DoubleSideAnalysis hidden", "AnalysisImport hidden"}},
        {false, true, false, {"DoubleSideAnalysis shown", "AnalysisImport hidden"}},
        {false, false, true, {"DoubleSideAnalysis hidden", "AnalysisImport shown"}},
        {false, false, false, {"DoubleSideAnalysis hidden", "AnalysisImport hidden"}},
    };
    // QSignalSpy can store an argument of a custom type only once that type is registered with the
    // meta-object system.
    qRegisterMetaType<Controller::ApplicationEvent>();
    for (const Row &row : rows) {
        // Each row gets its own SetUp and TearDown. GoogleTest also runs the pair around the test
        // body, so the base fixture has to bear repeated calls.
        SetUp();
        setOption("current_analysis_simple_mode", row.simple);
        setOption("current_analysis_enable_double_side", row.doubleSide);
        setOption("current_analysis_enable_data_import", row.dataImport);
        const auto controller = make(QStringLiteral("DACAnalysis"));
        // make() returns the base pointer but always builds this type, so the static cast holds.
        // The two handlers below are called through the derived type.
        auto *analysis = static_cast<PellwickApplicationPluginController *>(controller.get());
        QSignalSpy events(controller.get(), &Controller::applicationEvent);
        // Calling the handlers directly gives one event per call, in call order, which is why the
        // rows list DoubleSideAnalysis first. Nothing waits here, so the events must be emitted
        // before the handlers return.
        analysis->onEnableDoubleSideChanged(row.doubleSide);
        analysis->onEnableDataImportChanged(row.dataImport);
        EXPECT_EQ(Visibility(events), row.events);
        TearDown();
    }
}

TEST_F(ApplicationPluginController, SwitchingSimpleModeOffShowsTheEnabledEntries)
{
    qRegisterMetaType<Controller::ApplicationEvent>();
    setOption("current_analysis_simple_mode", true);
    setOption("current_analysis_enable_double_side", true);
    setOption("current_analysis_enable_data_import", false);
    const auto controller = make(QStringLiteral("DACAnalysis"));
    QSignalSpy events(controller.get(), &Controller::applicationEvent);
    // Here only the attribute changes and no handler is called, so the controller has to notice
    // the change itself. The result may come later, hence the polling.
    setOption("current_analysis_simple_mode", false);
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return Visibility(events).contains("DoubleSideAnalysis shown"); },
                           cWaitMilliseconds));
    setOption("current_analysis_enable_data_import", true);
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return Visibility(events).contains("AnalysisImport shown"); }, cWaitMilliseconds));
    setOption("current_analysis_simple_mode", true);
    // Each poll clears the spy and the two hidden events may fall into different polls, so they
    // are gathered here until both have been seen.
    QStringList hidden;
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            hidden << Visibility(events);
            return hidden.contains("DoubleSideAnalysis hidden") &&
                   hidden.contains("AnalysisImport hidden");
        },
        cWaitMilliseconds));
}

// One device controller per listed device: a repeated name or a new order changes nothing, a
// removed device loses its controller and events naming it pass unchanged.
TEST_F(ApplicationPluginController, MeasurementKeepsOneDeviceControllerPerAvailableDevice)
{
    qRegisterMetaType<Controller::ApplicationEvent>();
    const QString available = modulesPath({"dac", "devices", "available"});
    const auto controller = make(QStringLiteral("DAC"));
    auto *measurement = static_cast<PellwickApplicationPluginController *>(controller.get());
    // Sorted, so that comparisons depend on which controllers exist and not on the order the
    // controller returns them in.
    const auto controllers = [&] {
        QStringList names = measurement->getDeviceControllerIdentifications();
        names.sort();
        return names;
    };
    // Writes the device list and waits for the expected controllers. It returns a bool, so it uses
    // EXPECT_TRUE inside: ASSERT_TRUE needs a function returning void.
    const auto list = [&](const QString &value, const QStringList &expected) {
        if (!Exists(available))
            EXPECT_TRUE(Testing::CreateAttribute(AppConfig(), available, value));
        else
            AppConfig()->getAttributesManipulationInterface()->writeAttributeValue(
                available, value, Bramlet::Notification::AnyUpdatePoint);
        return Testing::WaitUntil([&] { return controllers() == expected; }, cWaitMilliseconds);
    };
    // Three names with DAC-1 repeated give two controllers. The last of these lists leaves only
    // DAC-2, which the event check below relies on.
    EXPECT_TRUE(list(QStringLiteral("DAC-1;DAC-2;DAC-1"), {"DAC-1", "DAC-2"}));
    EXPECT_TRUE(list(QStringLiteral("DAC-2;DAC-1"), {"DAC-1", "DAC-2"}));
    EXPECT_TRUE(list(QStringLiteral("DAC-2"), {"DAC-2"}));

    QSignalSpy events(controller.get(), &Controller::applicationEvent);
    Controller::ApplicationEvent event;
    event.type = Controller::EntrySelected;
    // The part before the # names DAC-1, whose controller has just been removed, so no device
    // controller should take the event and it must come out as it went in.
    event.data = QStringLiteral("DAC-1#SINGLE_SIDE_DAC_MODE");
    controller->postApplicationEvent(event);
    // Checked without waiting, so postApplicationEvent must emit before it returns. The assertion
    // also stops the test before at(0) would read an empty spy.
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events.at(0).at(0).value<Controller::ApplicationEvent>().data.toString(),
              QStringLiteral("DAC-1#SINGLE_SIDE_DAC_MODE"));
}

TEST_F(ApplicationPluginController, OtherApplicationsAcceptEveryEventUnchanged)
{
    qRegisterMetaType<Controller::ApplicationEvent>();
    // An identification other than the two used above: no device list is written, and an event
    // that names a device is still expected to pass through with its data intact.
    const auto controller = make(QStringLiteral("TestCatalog"));
    QSignalSpy events(controller.get(), &Controller::applicationEvent);
    Controller::ApplicationEvent event;
    event.type = Controller::EntrySelected;
    event.data = QStringLiteral("DAC-1#IDLE_MODE");
    controller->postApplicationEvent(event);
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events.at(0).at(0).value<Controller::ApplicationEvent>().data.toString(),
              QStringLiteral("DAC-1#IDLE_MODE"));
}

} // namespace
} // namespace PellwickTests
