#pragma once

// The close of the main window while a test runs, as both measurement modes handle it: the
// operator is asked; "Close" finishes the test and switches high voltage off, and the program
// ends once the test set has confirmed the stop and the switch-off (bounded).
#include <QtGlobal>

#include <functional>

class QObject;

namespace CommonDRELM::Devices {
class DacDeviceContextVisitor;
}

namespace LayoutElements::Measurement {

// Asks the test set to switch high voltage off.
void RequestHighVoltageOff(const CommonDRELM::Devices::DacDeviceContextVisitor &element);

// Whether the close may go on during the running test of the element. With dialogOpen 0 the
// operator is asked (dialogOpen is 1 while the question is open); with one of the element's boxes
// open the close comes from code, not from the operator, and goes on. Where the window refuses
// every close nothing is asked. When the close goes on, finish ends the test (high voltage off
// included); while connected, the test set's answers to the stop and the switch-off are awaited
// then, at most 10 s.
bool ConfirmCloseDuringTest(QObject &element,
                            const CommonDRELM::Devices::DacDeviceContextVisitor &visitor,
                            qint32 &dialogOpen, bool connected,
                            const std::function<void()> &finish);

} // namespace LayoutElements::Measurement
