#pragma once

// The close of the main window while a test runs, as both measurement modes handle it: the
// operator is asked once; "Close" finishes the test and switches high voltage off, and the
// program ends once the test set has confirmed the stop and the switch-off (bounded, shown).
#include <QObject>
#include <QPointer>
#include <QtGlobal>

#include <functional>

class QMessageBox;
class QWidget;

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

// The element's handling of the window's close during its test. The close that has to await
// the stop's confirmation is refused while a box says so; the confirmation's end (confirmed, or
// unconfirmed and told) closes the window again, and that close goes on.
class CloseDuringTest : public QObject
{
    Q_OBJECT

public:
    // The visitor is the element (the page) that owns this object, the confirmation the
    // element's; the boxes are the page's.
    CloseDuringTest(const CommonDRELM::Devices::DacDeviceContextVisitor &visitor,
                    StopConfirmation &confirmation, QWidget *page);
    ~CloseDuringTest() override;

    // Whether this close of the window goes on now. Without a running test it does, and while
    // the stop of an earlier close is awaited it does not. With dialogOpen 0 the operator is
    // asked, and the test goes on behind the question; with one of the element's boxes open
    // (dialogOpen 1) the close comes from code, not from the operator, and goes on. Where the
    // window refuses every close nothing is asked. When the close goes on, finish ends the test and
    // starts the confirmation of its stop.
    bool closeGoesOn(QWidget &window, bool testRunning, qint32 &dialogOpen,
                     const std::function<void()> &finish);

private:
    // Stopping: the stop's confirmation is awaited; Telling: its absence is told (only the
    // operator's OK goes on, a late confirmation does not take the box away).
    enum Stage { Open, Stopping, Telling, Released };

    void onConfirmationChanged(int state);
    void tellUnconfirmed();
    void release();
    void dropBox();

    const CommonDRELM::Devices::DacDeviceContextVisitor &m_visitor;
    StopConfirmation &m_confirmation;
    Stage m_stage = Open;
    // The operator's question is open.
    bool m_asking = false;
    QWidget *m_page;
    QPointer<QWidget> m_window;
    // The page's child: it goes with the page.
    QPointer<QMessageBox> m_box;
};

} // namespace LayoutElements::Measurement
