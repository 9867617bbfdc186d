/*
 * Drives one manual screen element through a test: the layout factory makes it, values written to
 * the repository play the device, and its buttons and timer are reached by object name. show()
 * comes first, since the other helpers work on the element it keeps in shown. Helpers that return
 * bool report a failed write or a timeout to the caller, while a widget missing by name is also
 * recorded as a test failure by find().
 */
#include "ManualScreenTestSupport.h"

#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Layout/LayoutElementWidget.h>

#include <Testing/Helpers.h>
#include <Testing/Screenshot.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTimer>

namespace PellwickAdvancedModeTests {

QString StepProgress(int currentShot, int shots, const QString &current, const QString &next,
                     const QString &previous)
{
    return Compact({{QStringLiteral("current_shot"), currentShot},
                    {QStringLiteral("number_of_shots"), shots},
                    {QStringLiteral("current_voltage"), current},
                    {QStringLiteral("next_voltage"), next},
                    {QStringLiteral("previous_voltage"), previous}});
}

void ManualScreenCase::SetUp()
{
    SimpleModeCase::SetUp();
    // Written after the base SetUp(), so that this value stands over whatever mode the base has
    // set.
    ASSERT_TRUE(Write(module(QStringLiteral("current_measurment_simple_mode")), false));
    ASSERT_TRUE(Write(response({"device_status", "voltage"}), 12.0));
}

void ManualScreenCase::TearDown()
{
    // The element goes first, while everything the base class set up still exists; the base
    // TearDown() comes last for the same reason.
    shown.reset();
    // The notification objects go with the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SimpleModeCase::TearDown();
}

Shared::Layout::Orientation ManualScreenCase::orientation(const QString &id,
                                                          const QString &deviceMode) const
{
    return Shared::Layout::Orientation(
        QStringLiteral("dac_app"), nullptr, QString(), id,
        Shared::Layout::LayoutSpecificationElement(),
        Shared::Layout::LayoutInstanceElement(
            QStringLiteral("control"), QString(),
            QJsonObject{{"serial_number", serial}, {"device_mode", deviceMode}}),
        QString());
}

bool ManualScreenCase::show(const QString &id, const QString &deviceMode)
{
    // shown takes ownership of the raw pointer. On a second call the new element is made before
    // the old one is deleted, so both exist for a moment.
    shown.reset(
        Shared::Layout::GetModuleLayoutElementsFactory()
            .createProduct(id, PellwickSimpleModeTests::CaseContext(), orientation(id, deviceMode))
            .data());
    // The cast gives null for a null product as well as for a widget of another type, and both end
    // in false.
    auto *element = qobject_cast<Shared::Layout::LayoutElementWidget *>(shown.get());
    if (!element)
        return false;
    element->resize(760, 220);
    element->show();
    // The interface is not taken as built when show() returns; looking up buttons or the timer
    // before this flag is set may find nothing.
    return Testing::WaitUntil([element] { return element->isUiInitialized(); });
}

QAbstractButton *ManualScreenCase::button(const QString &name) const
{
    return find<QAbstractButton>(name);
}

bool ManualScreenCase::waitTicks(int count)
{
    auto *timer = find<QTimer>(QStringLiteral("statusRefreshTimer"));
    if (!timer)
        return false;
    // The spy counts from here on. The first tick may come from an interval already under way, so
    // waitTicks(2) is what covers at least one whole interval.
    QSignalSpy ticks(timer, &QTimer::timeout);
    return Testing::WaitUntil([&] { return ticks.count() >= count; });
}

bool ManualScreenCase::setRunning(bool running)
{
    auto *testing = button(QStringLiteral("btnTesting"));
    // A failed write skips the wait. Both the checked state and the caption must follow, so true
    // means the button has fully changed over.
    return Write(device({"measurement_sequence_status"}),
                 running ? QStringLiteral("running") : QStringLiteral("idle")) &&
           Testing::WaitUntil([&] {
               return testing->isChecked() == running &&
                      testing->text() ==
                          (running ? QStringLiteral("Finish Test") : QStringLiteral("Begin Test"));
           });
}

bool ManualScreenCase::setProgress(const QString &progress)
{
    // Returns once the value is written, without waiting for the screen to show it; that wait is
    // left to the caller.
    return Write(response({"procedure_navigation"}), progress);
}

bool ManualScreenCase::clickBeginTest(const QString &answer, const QList<BoxScript::Step> &later)
{
    // The script must exist before the click, because a modal box keeps click() from returning
    // until it is answered. The answer is step one, so a single later step makes a script of two.
    BoxScript boxes(QList<BoxScript::Step>{BoxScript::Click(answer)} + later);
    button(QStringLiteral("btnTesting"))->click();
    return boxes.waitDone();
}

void ManualScreenCase::screenshot(const QString &name) const
{
    EXPECT_TRUE(Testing::SaveScreenshot(*shown, QStringLiteral("PellwickAdvancedModeTests"), name));
}

} // namespace PellwickAdvancedModeTests
