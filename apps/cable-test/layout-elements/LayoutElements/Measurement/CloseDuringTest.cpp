#include "CloseDuringTest.h"

#include "StopConfirmation.h"

#include <LayoutElements/Measurement/Manual/ManualMeasurement.h>
#include <Widgets/DeviceElementFrame.h>

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>

#include <Shared/Logging/Log.h>

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace LayoutElements::Measurement {

namespace {

QString CloseDuringTestText(const char *text)
{
    return QCoreApplication::translate("LayoutElements::Measurement::CloseDuringTest", text);
}

QString CloseDuringTestJson(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// True when the operator chose to close, and when the page went while the question waited. The
// test goes on behind the question: it is none of the element's boxes that hold the shot cycle.
bool AskToCloseDuringTest(QWidget &page,
                          const CommonDRELM::Devices::DacDeviceContextVisitor &visitor)
{
    Manual::PageBox box(
        page, visitor.getContext(), QMessageBox::Warning, CloseDuringTestText("Test running"),
        CloseDuringTestText("A test is running. Closing the program finishes the test and "
                            "switches the high voltage off. While this question is open, the "
                            "test goes on: a shot in progress goes on charging."));
    const QString close = CloseDuringTestText("Close");
    const QString cancel = CloseDuringTestText("Cancel");
    box->setInformativeText(CloseDuringTestText("To finish the test and close the program, click "
                                                "'%1'.\nTo go on with the test, click '%2'.")
                                .arg(close, cancel));
    QPushButton *closeButton = Manual::AddBoxButton(*box, close, QMessageBox::AcceptRole);
    QPushButton *cancelButton = Manual::AddBoxButton(*box, cancel, QMessageBox::RejectRole);
    box->setDefaultButton(cancelButton);
    box->setEscapeButton(cancelButton);
    return !box.exec() || box->clickedButton() == closeButton;
}

} // namespace

void RequestStop(const CommonDRELM::Devices::DacDeviceContextVisitor &element)
{
    Manual::Write(Widgets::Frame::ProtocolPath(element, QStringLiteral("start_stop_measurement")),
                  CloseDuringTestJson({{QStringLiteral("type"), QStringLiteral("stop")}}));
}

void RequestHighVoltageOff(const CommonDRELM::Devices::DacDeviceContextVisitor &element)
{
    Manual::Write(Widgets::Frame::ProtocolPath(element, QStringLiteral("custom_dac_command")),
                  CloseDuringTestJson({{QStringLiteral("type"), QStringLiteral("switch_hv_off")},
                                       {QStringLiteral("value"), QStringLiteral("1")}}));
}

CloseDuringTest::CloseDuringTest(const CommonDRELM::Devices::DacDeviceContextVisitor &visitor,
                                 StopConfirmation &confirmation, QWidget *page)
    : QObject(page), m_visitor(visitor), m_confirmation(confirmation), m_page(page)
{
    connect(&m_confirmation, &StopConfirmation::stateChanged, this,
            &CloseDuringTest::onConfirmationChanged);
}

CloseDuringTest::~CloseDuringTest()
{
    delete m_box.data();
}

bool CloseDuringTest::closeGoesOn(QWidget &window, bool testRunning, qint32 &dialogOpen,
                                  const std::function<void()> &finish)
{
    if (m_stage == Released) {
        m_stage = Open;
        return true;
    }
    // High voltage may still be on: the program ends only from the confirmation's end.
    if (m_stage == Stopping || m_stage == Telling)
        return false;
    if (!testRunning)
        return true;
    // Where the window refuses every close, there is nothing to ask.
    const QVariant canClose = Widgets::Frame::ReadValue(m_visitor.getAttributePath(
        Shared::GuiContexts::Modules, QStringLiteral("main"), QStringLiteral("can_close")));
    if (canClose.isValid() && !canClose.toBool())
        return true;
    if (dialogOpen == 0) {
        // A close while the question is open waits for its answer.
        if (m_asking)
            return false;
        m_asking = true;
        const QPointer<CloseDuringTest> self(this);
        const bool closing = AskToCloseDuringTest(*m_page, m_visitor);
        if (!self)
            return true;
        m_asking = false;
        if (!closing)
            return false;
    }
    // The window's other close questions (an open measurement file) are covered by this one.
    window.setProperty(CloseAnsweredDuringTestProperty, true);
    finish();
    const int state = m_confirmation.state();
    if (state != StopConfirmation::Waiting && state != StopConfirmation::Unconfirmed)
        return true;
    m_window = &window;
    if (state == StopConfirmation::Unconfirmed) {
        tellUnconfirmed();
        return false;
    }
    m_stage = Stopping;
    dropBox();
    m_box = Manual::MakeBox(*m_page, m_visitor.getContext(), QMessageBox::Information,
                            CloseDuringTestText("Stopping the test"), m_confirmation.text());
    m_box->setObjectName(QStringLiteral("closeWaitBox"));
    m_box->setStandardButtons(QMessageBox::NoButton);
    m_box->setWindowModality(Qt::ApplicationModal);
    m_box->show();
    return false;
}

void CloseDuringTest::onConfirmationChanged(int state)
{
    if (m_stage != Stopping || state == StopConfirmation::Waiting)
        return;
    dropBox();
    if (state == StopConfirmation::Unconfirmed)
        tellUnconfirmed();
    else
        release();
}

// An unconfirmed stop is told before the program ends; its OK ends it.
void CloseDuringTest::tellUnconfirmed()
{
    m_stage = Telling;
    MODULE_LOG().warning() << "CloseDuringTest::tellUnconfirmed() the test set did not confirm the "
                              "stop and the high voltage off before the program closes";
    dropBox();
    m_box = Manual::MakeBox(*m_page, m_visitor.getContext(), QMessageBox::Warning,
                            CloseDuringTestText("Stop not confirmed"), m_confirmation.text());
    m_box->setInformativeText(CloseDuringTestText("The program closes now."));
    Manual::AddBoxButton(*m_box, CloseDuringTestText("OK"), QMessageBox::AcceptRole);
    m_box->setWindowModality(Qt::ApplicationModal);
    connect(m_box.data(), &QMessageBox::finished, this, [this] {
        if (m_stage == Telling)
            release();
    });
    m_box->show();
}

void CloseDuringTest::release()
{
    m_stage = Released;
    dropBox();
    // Queued: the window's close may end this element, whose signal is still being delivered.
    if (m_window)
        QTimer::singleShot(0, m_window, [window = m_window] {
            if (window)
                window->close();
        });
}

// Deleted later: the box may be the sender of the signal being handled.
void CloseDuringTest::dropBox()
{
    QMessageBox *box = m_box.data();
    m_box.clear();
    if (!box)
        return;
    box->hide();
    box->deleteLater();
}

} // namespace LayoutElements::Measurement
