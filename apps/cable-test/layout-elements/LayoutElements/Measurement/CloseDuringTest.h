#pragma once

// The close of the main window while a test runs, as both measurement modes handle it: the
// operator is asked once; "Close" finishes the test and switches high voltage off, and the
// program ends once the test set has confirmed the stop and the switch-off (bounded, shown).
#include <QtGlobal>

#include <functional>

class QObject;

namespace CommonDRELM::Devices {
class DacDeviceContextVisitor;
}

namespace LayoutElements::Measurement {

class StopConfirmation;

// Set true on the main window once the operator chose to close during a test: the window's
// other close questions are covered by that answer.
constexpr char CloseAnsweredDuringTestProperty[] = "closeAnsweredDuringTest";

// Asks the test set to stop a measurement in progress.
void RequestStop(const CommonDRELM::Devices::DacDeviceContextVisitor &element);
// Asks the test set to switch high voltage off.
void RequestHighVoltageOff(const CommonDRELM::Devices::DacDeviceContextVisitor &element);

// Whether the close of the window may go on during the running test of the element. With
// dialogOpen 0 the operator is asked (dialogOpen is 1 while the question is open); with one of
// the element's boxes open the close comes from code, not from the operator, and goes on. Where
// the window refuses every close nothing is asked. When the close goes on, finish ends the test
// and starts the confirmation of its stop, which is awaited (its bound) while a box says so.
bool ConfirmCloseDuringTest(QObject &element, QObject &window,
                            const CommonDRELM::Devices::DacDeviceContextVisitor &visitor,
                            qint32 &dialogOpen, StopConfirmation &confirmation,
                            const std::function<void()> &finish);

} // namespace LayoutElements::Measurement
