/*
 * Checks how the plugin controller filters, remembers and broadcasts application events, and how
 * its shared handle releases it. An event first passes processApplicationEvent, which may change
 * or refuse it; an accepted one is stored as the last of its type and then emitted as a signal.
 * Posting broadcasts at once, while accepting stores now and leaves the broadcast for later, in
 * order. One case queues an event from another thread to see in which thread the signal is
 * emitted.
 */
#include <Utilities/ApplicationPlugins/ApplicationPluginController.h>

#include "Testing/Helpers.h"

#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

namespace FrameworkTests {
namespace {

using Utilities::ApplicationPlugins::ApplicationPluginController;
using Utilities::ApplicationPlugins::ApplicationPluginControllerPtr;
using ApplicationEvent = ApplicationPluginController::ApplicationEvent;

// Refuses selections and turns every hide into a show.
class RewritingController : public ApplicationPluginController
{
private:
    // The event comes in by reference, so a changed type is what gets stored and emitted.
    // Returning false drops the event before either step.
    bool processApplicationEvent(ApplicationEvent &event) override
    {
        if (event.type == EntrySelected)
            return false;
        if (event.type == EntryHidden)
            event.type = EntryShown;
        return true;
    }
};

TEST(ApplicationPluginController, RemembersAndBroadcastsAcceptedEventsPerType)
{
    ApplicationPluginControllerPtr controller(new ApplicationPluginController);
    QSignalSpy spy(controller.get(), &ApplicationPluginController::applicationEvent);

    // For a type that was never posted the result is a default event, with type 0 and invalid
    // data, so callers can test for it without a separate query.
    const ApplicationEvent never =
        controller->getLastEventByType(ApplicationPluginController::EntryHidden);
    EXPECT_EQ(never.type, 0);
    EXPECT_FALSE(never.data.isValid());

    controller->postApplicationEvent({ApplicationPluginController::EntryHidden, "first"});
    controller->postApplicationEvent({ApplicationPluginController::EntryHidden, "second"});
    controller->postApplicationEvent({ApplicationPluginController::EntrySelected, "app#entry"});
    // Both hidden events are broadcast although they share a type; it is the memory that keeps
    // just the later one, "second".
    ASSERT_EQ(spy.size(), 3);
    EXPECT_EQ(spy.at(0).at(0).value<ApplicationEvent>().data, "first");
    EXPECT_EQ(controller->getLastEventByType(ApplicationPluginController::EntryHidden).data,
              "second");
    EXPECT_EQ(controller->getLastEventByType(ApplicationPluginController::EntrySelected).data,
              "app#entry");
}

TEST(ApplicationPluginController, SubclassMayRewriteOrRefuseEvents)
{
    ApplicationPluginControllerPtr controller(new RewritingController);
    QSignalSpy spy(controller.get(), &ApplicationPluginController::applicationEvent);

    controller->postApplicationEvent({ApplicationPluginController::EntrySelected, "entry"});
    EXPECT_EQ(spy.size(), 0);
    // A refused event leaves no trace: no signal, and still the default event under its type.
    EXPECT_EQ(controller->getLastEventByType(ApplicationPluginController::EntrySelected).type, 0);

    controller->postApplicationEvent({ApplicationPluginController::EntryHidden, "entry"});
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<ApplicationEvent>().type,
              ApplicationPluginController::EntryShown);
    // The event is filed under the type it was changed to. EntryHidden, the type it was posted
    // with, still gives type 0.
    EXPECT_EQ(controller->getLastEventByType(ApplicationPluginController::EntryShown).data,
              "entry");
    EXPECT_EQ(controller->getLastEventByType(ApplicationPluginController::EntryHidden).type, 0);
}

TEST(ApplicationPluginController, EventPostedFromAnotherThreadIsEmittedInControllersThread)
{
    ApplicationPluginControllerPtr controller(new ApplicationPluginController);
    QThread *emittingThread = nullptr;
    // A direct connection runs the handler in whichever thread emits. An automatic one would run
    // it in the controller's thread in any case and prove nothing.
    QObject::connect(
        controller.get(), &ApplicationPluginController::applicationEvent, controller.get(),
        [&emittingThread] { emittingThread = QThread::currentThread(); }, Qt::DirectConnection);
    ApplicationPluginController::ApplicationEnableDisableEvent disable{2, "device"};
    const ApplicationEvent event{ApplicationPluginController::EntryDisabled,
                                 QVariant::fromValue(disable)};
    // The queued call puts a copy of the event in the controller's thread queue. The method is
    // found by name and Q_ARG matches by the spelled type, hence the fully qualified name.
    QThread *poster = QThread::create([&] {
        QMetaObject::invokeMethod(
            controller.get(), "postApplicationEvent", Qt::QueuedConnection,
            Q_ARG(Utilities::ApplicationPlugins::ApplicationPluginController::ApplicationEvent,
                  event));
    });
    poster->start();
    // Once the poster has finished, the call is queued but not yet run, because this thread has
    // not handled its events. The thread object may be deleted only after it has ended.
    ASSERT_TRUE(poster->wait(5000));
    delete poster;
    ASSERT_TRUE(Testing::WaitUntil([&] { return emittingThread != nullptr; }));
    EXPECT_EQ(emittingThread, QThread::currentThread());
    const auto data =
        controller->getLastEventByType(ApplicationPluginController::EntryDisabled).data;
    // The structure must come back out of the QVariant intact after crossing threads.
    EXPECT_EQ(
        data.value<ApplicationPluginController::ApplicationEnableDisableEvent>().identification,
        "device");
}

TEST(ApplicationPluginController, AcceptedEventsAreRememberedAtOnceAndBroadcastLaterInOrder)
{
    ApplicationPluginControllerPtr controller(new RewritingController);
    QStringList broadcast;
    QObject::connect(controller.get(), &ApplicationPluginController::applicationEvent,
                     controller.get(), [&](const ApplicationEvent &event) {
                         // Writes "type:data" with the type after rewriting, so the hidden "first"
                         // shows up with the number of EntryShown.
                         broadcast << QString("%1:%2").arg(event.type).arg(event.data.toString());
                         // A handler that posts again sees its event broadcast after the rest.
                         if (event.data == "first")
                             controller->postApplicationEvent(
                                 {ApplicationPluginController::EntryShown, "from handler"});
                     });

    // Refused, so it returns false and must not turn up in the later broadcast.
    EXPECT_FALSE(
        controller->acceptApplicationEvent({ApplicationPluginController::EntrySelected, "x"}));
    EXPECT_TRUE(
        controller->acceptApplicationEvent({ApplicationPluginController::EntryHidden, "first"}));
    EXPECT_TRUE(
        controller->acceptApplicationEvent({ApplicationPluginController::EntryShown, "second"}));
    // "first" was changed from hidden to shown, so "second" replaces it in memory. Both still wait
    // for their broadcast.
    EXPECT_EQ(controller->getLastEventByType(ApplicationPluginController::EntryShown).data,
              "second");
    EXPECT_TRUE(broadcast.isEmpty());

    // Posting first sends what is waiting, then its own event. The handler posts again while
    // "first" is being broadcast, and that event joins the end, behind "third".
    controller->postApplicationEvent({ApplicationPluginController::EntryDisabled, "third"});
    EXPECT_EQ(broadcast, QStringList({"5:first", "5:second", "2:third", "5:from handler"}));
    // The events are already out, so running the event loop must not broadcast them a second time;
    // the count stays at 4.
    QCoreApplication::processEvents();
    EXPECT_EQ(broadcast.size(), 4);
}

TEST(ApplicationPluginController, LastOwnerReleasesControllerWithDeleteLater)
{
    // Watches the object without owning it, so it does not affect when the controller is released.
    QPointer<ApplicationPluginController> watched;
    {
        ApplicationPluginControllerPtr first(new ApplicationPluginController);
        watched = first.get();
        ApplicationPluginControllerPtr second = first;
        // Gives up one of two shares; the other handle still points to the same live controller.
        first = ApplicationPluginControllerPtr();
        EXPECT_FALSE(first);
        EXPECT_EQ(second.get(), watched.data());
    }
    // The last handle went with the scope, yet the object still exists: release schedules the
    // deletion instead of deleting on the spot, so it goes once deferred deletes are delivered.
    EXPECT_FALSE(watched.isNull());
    EXPECT_TRUE(Testing::WaitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return watched.isNull();
    }));
}

} // namespace
} // namespace FrameworkTests
