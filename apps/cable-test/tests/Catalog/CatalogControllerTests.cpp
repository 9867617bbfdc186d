/*
 * Checks that the catalogue controller turns the stored simple-mode attribute into a pair of
 * events, one for the entry SimpleTestCatalog and one for the pattern Test*. The fixture writes
 * the attribute and builds controllers; each event is flattened to a short string and compared
 * with the pair expected for the mode. The state at start is read from the events remembered by
 * type, later changes from a signal spy.
 */
#include "../PellwickTestSupport.h"

#include <Catalog/CatalogPluginController.h>

#include <QSignalSpy>
#include <QtTest/QTest>

#include <algorithm>

namespace PellwickTests {
namespace {

using Controller = Utilities::ApplicationPlugins::ApplicationPluginController;

QString CatalogVisibility(const Controller::ApplicationEvent &event)
{
    const auto hideShow = event.data.value<Controller::ApplicationHideShowEvent>();
    return QStringLiteral("%1/%2 %3")
        .arg(hideShow.pattern)
        .arg(hideShow.matchFlags)
        .arg(event.type == Controller::EntryShown    ? "shown"
             : event.type == Controller::EntryHidden ? "hidden"
                                                     : "other");
}

class CatalogController : public PellwickTest
{
protected:
    QString modePath() const
    {
        return modulesPath({"catalog", "dac", "current_catalog_simple_mode"});
    }
    // A failed creation marks the test as failed but returns only from here, so the caller runs
    // on.
    void setMode(bool simple) const
    {
        if (!Exists(modePath()))
            ASSERT_TRUE(Testing::CreateAttribute(AppConfig(), modePath(), simple));
        else
            AppConfig()->getAttributesManipulationInterface()->writeAttributeValue(
                modePath(), simple, Bramlet::Notification::AnyUpdatePoint);
    }
    Utilities::ApplicationPlugins::ApplicationPluginControllerPtr make()
    {
        return Utilities::ApplicationPlugins::ApplicationPluginControllerPtr(
            new Catalog::CatalogPluginController(context));
    }
};

// The order matters: the spied pair is compared as a list, SimpleTestCatalog first.
const QStringList cAdvanced{"SimpleTestCatalog/0 hidden", "Test*/5 shown"};
const QStringList cSimple{"SimpleTestCatalog/0 shown", "Test*/5 hidden"};

TEST_F(CatalogController, MissingModeAttributeStartsInAdvancedMode)
{
    const auto controller = make();
    // Remembered per type: one entry hidden, the other shown.
    EXPECT_EQ(CatalogVisibility(controller->getLastEventByType(Controller::EntryHidden)),
              cAdvanced.at(0));
    EXPECT_EQ(CatalogVisibility(controller->getLastEventByType(Controller::EntryShown)),
              cAdvanced.at(1));
}

TEST_F(CatalogController, StoredModeAppliesAtStartAndEveryChangeEmitsBothEvents)
{
    qRegisterMetaType<Controller::ApplicationEvent>();
    // Written before the controller exists, so that it finds the mode at start.
    setMode(true);
    const auto controller = make();
    EXPECT_EQ(CatalogVisibility(controller->getLastEventByType(Controller::EntryShown)),
              cSimple.at(0));
    EXPECT_EQ(CatalogVisibility(controller->getLastEventByType(Controller::EntryHidden)),
              cSimple.at(1));

    // A notification of the attribute's creation may still be under way: each change is judged
    // by the last two events it brought.
    QSignalSpy events(controller.get(), &Controller::applicationEvent);
    const auto lastTwo = [&] {
        QStringList seen;
        // With one event, 1 - 2 is raised to 0; with five, reading starts at index 3.
        for (int index = std::max(0, int(events.size()) - 2); index < events.size(); ++index)
            seen << CatalogVisibility(events.at(index).at(0).value<Controller::ApplicationEvent>());
        return seen;
    };
    // Starts with false because true is stored, so each step is a real change.
    for (const bool simple : {false, true, false}) {
        SCOPED_TRACE(simple);
        events.clear();
        setMode(simple);
        EXPECT_TRUE(QTest::qWaitFor([&] { return lastTwo() == (simple ? cSimple : cAdvanced); },
                                    cWaitMilliseconds))
            << lastTwo().join(", ").toStdString();
    }
}

} // namespace
} // namespace PellwickTests
