/*
 * Drives a manual DAC test and shows its state. The simple-mode attribute turns monitoring on and
 * off; while it is on, device bindings report link, sequence, acquisition and progress changes,
 * and a timer refreshes the display. Measure, Next and Previous only write requests, and their
 * effect comes back through the bindings. sequenceStatus, heldForLink and acquisitionClock are
 * shared by these handlers: they decide whether a lost link holds the test, what the link label
 * says and whether the end of an acquisition counts as an ended shot. Several handlers can open a
 * dialog, so they check that the element still exists before they go on.
 */
#include "DacAdvancedMeasurementMode.h"

#include "ui_ManualMeasurement.h"

#include <LayoutElements/Measurement/CloseDuringTest.h>
#include <LayoutElements/Measurement/DeviceErrorView.h>
#include <LayoutElements/Measurement/StopConfirmation.h>
#include <Widgets/DeviceElementFrame.h>
#include <Widgets/StatusBit.h>

#include <DacUtils/DacVoltageIncreaseChecker.h>
#include <DacUtils/DeletedLater.h>
#include <Devices/utils/DeviceHardwareParameter.h>

#include <CommonDRELM/ConnectionStatus.h>
#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/DAC/DacErrorInformation.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Logging/Log.h>

#include <Utilities/BindingNotificationWrapper.h>
#include <Utilities/CoreLibrary.h>
#include <Utilities/NotificationWrapper.h>
#include <Utilities/ScopedSignalBlocker.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

namespace LayoutElements::Measurement {

namespace {

// Nothing here reads this object; its constructor registers the class under the given name while
// static objects are initialised.
const Shared::Layout::LayoutElementSelfRegistration<DacAdvancedMeasurementMode>
    AdvancedModeRegistration({QStringLiteral("DacAdvancedMeasurementMode")});

// The same string that tr() uses as context for this class, so texts fetched through Manual and
// through tr() are looked up together.
const char *const cAdvancedContext = "LayoutElements::Measurement::DacAdvancedMeasurementMode";

} // namespace

// Builds the widgets only. No device binding is made here; that waits until initializeUi has read
// the simple mode.
DacAdvancedMeasurementMode::DacAdvancedMeasurementMode(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , CommonDRELM::Devices::DacDeviceContextVisitor(context, orientation,
                                                    Widgets::Frame::SerialNumberOption())
    , ui(std::make_unique<Manual::Form>())
    , statusRefreshTimer(new QTimer(this))
    , voltageConverter(
          context, QStringLiteral("DrelmHighVoltageConversion"),
          [] { return qApp->property("current_language").toLocale(); },
          qMakePair(QStringLiteral("bestFit"), QVariant()), std::function<void()>())
    , bindings(DacUtils::MakeDeletedLater<Utilities::BindingNotificationWrapper>())
{
    // Comes first in the body, because the lines below already use the form's widgets.
    Manual::SetUpForm(*ui, this,
                      QStringLiteral("LayoutElements__Measurement__DacAdvancedMeasurementMode"),
                      cAdvancedContext);
    // An invalid clock means that no acquisition is running. acquisitionChanged, onStatusRefresh
    // and on_btnTesting_clicked all read it that way.
    acquisitionClock.invalidate();
    ui->wVoltageHint->hide();
    statusRefreshTimer->setObjectName(QStringLiteral("statusRefreshTimer"));
    // Created before CloseDuringTest, which takes a reference to it.
    stopConfirmation = new StopConfirmation(*this, this);
    closeDuringTest = new CloseDuringTest(*this, *stopConfirmation, this);
    // rowCount() is the index of the first free row: with rows 0 to 3 present it is 4, so the
    // label gets a new row across all columns. The error view and the link label do the same and
    // land below it in this order.
    ui->gridLayoutContent->addWidget(stopConfirmation->makeLabel(this),
                                     ui->gridLayoutContent->rowCount(), 0, 1,
                                     ui->gridLayoutContent->columnCount());
    deviceErrorView = new DeviceErrorView(*this, this);
    // An error reported during the test: high voltage off and the stop at once, and the shot
    // ends; the next is the operator's (Measure or Finish Test).
    connect(deviceErrorView, &DeviceErrorView::newErrorReported, this, [this] {
        // Only the test's own test set is told; the connection may carry another one now.
        if (sequenceStatus != QLatin1String("running") ||
            Manual::ReachOf(*this) != Manual::LinkReach::Reached)
            return;
        MODULE_LOG().warning() << "DacAdvancedMeasurementMode: the test set reports an error "
                                  "during the test, high voltage off and stop";
        RequestHighVoltageOff(*this);
        RequestStop(*this);
        // Withdraws the acquisition request as well, so that it does not stay true after the stop.
        Manual::Write(Manual::RequestPath(*this, QStringLiteral("start_acquisition")), false);
        // setChecked emits toggled; the blocker keeps listeners from taking this reset for an
        // action of the operator.
        const Utilities::ScopedSignalBlocker blocker(ui->btnMeasure);
        ui->btnMeasure->setChecked(false);
    });
    ui->gridLayoutContent->addWidget(deviceErrorView, ui->gridLayoutContent->rowCount(), 0, 1,
                                     ui->gridLayoutContent->columnCount());
    linkLabel = new QLabel(this);
    linkLabel->setObjectName(QStringLiteral("lblLinkLost"));
    linkLabel->setWordWrap(true);
    linkLabel->setProperty("subStyle", QStringLiteral("safety_warning"));
    // Stays hidden until showLinkState has a text for it.
    linkLabel->hide();
    ui->gridLayoutContent->addWidget(linkLabel, ui->gridLayoutContent->rowCount(), 0, 1,
                                     ui->gridLayoutContent->columnCount());
}

DacAdvancedMeasurementMode::~DacAdvancedMeasurementMode()
{
    // Takes the event filter off the application and drops the bindings. The child widgets it uses
    // still exist here, since Qt deletes them later, in the base class destructor.
    stopMonitoring();
}

// The pointer is not owning and is good only until the next mode change: stopMonitoring releases
// the checker and startMonitoring creates a new one.
const DacUtils::DacVoltageIncreaseChecker *
DacAdvancedMeasurementMode::getVoltageIncreaseChecker() const
{
    return voltageIncreaseChecker.get();
}

void DacAdvancedMeasurementMode::initializeUi()
{
    voltageConverter.setParsingOption(QStringLiteral("allowValueOnly"));
    voltageConverter.setParsingOption(QStringLiteral("allowValueAndPrefixOnly"));
    // Only the interval is set. The timer is handed to Manual::FollowLink, and its active state
    // serves elsewhere as the sign of an established link.
    statusRefreshTimer->setInterval(50);

    // Handlers given to wrappers hold a QPointer instead of this, because a wrapper that is
    // deleted later may still deliver after the element is gone.
    const QPointer<DacAdvancedMeasurementMode> self(this);
    simpleModeWrapper = DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(
        moduleAttribute(QStringLiteral("current_measurment_simple_mode")), true, false);
    simpleModeWrapper->connectUpdateHandler<bool>(
        std::function<void(const bool &)>([self](const bool &simpleMode) {
            if (self)
                self->onSimpleModeChanged(simpleMode);
        }));
    // Activated after the handler is connected, so that no update arrives without a receiver.
    simpleModeWrapper->setActive(true);

    // Must exist before monitoring starts: startMonitoring looks up the hv_on bit here to follow
    // its changes.
    statusBits = Manual::CreateStatusBits(getResponseContext(), *ui, [self](const QString &name) {
        return self ? self->statusBitCaption(name) : QString();
    });

    cableCoreSelection = Manual::EmbedCableCoreSelection(*ui, getContext(), getOrientation());
    // The selection can be missing. With it as context object, the connection ends when either
    // side is deleted.
    if (cableCoreSelection)
        connect(this, &DacAdvancedMeasurementMode::cableCoreNameSelectionEnabled,
                cableCoreSelection.data(), [self](bool enable) {
                    if (self)
                        Manual::EnableCableCoreSelection(self->cableCoreSelection, enable);
                });
    Manual::EmbedAttenuationSelection(*ui, getContext(), getOrientation());

    // Sets the first state by a direct read instead of waiting for a change. An invalid QVariant
    // converts to false and so starts monitoring.
    onSimpleModeChanged(
        Widgets::Frame::ReadValue(moduleAttribute(QStringLiteral("current_measurment_simple_mode")))
            .toBool());
}

// The two directions differ on a repeat: startMonitoring returns early, while stopMonitoring runs
// in full even if nothing was started, for example when the first mode read is already true.
void DacAdvancedMeasurementMode::onSimpleModeChanged(bool simpleModeEnabled)
{
    if (simpleModeEnabled)
        stopMonitoring();
    else
        startMonitoring();
}

void DacAdvancedMeasurementMode::startMonitoring()
{
    // A repeated false keeps the running monitors.
    if (monitoring)
        return;
    monitoring = true;
    // Installed on the application, so the filter sees the main window's close event without
    // knowing the window. It also sees the events of other objects, hence the narrow test in
    // eventFilter.
    qApp->installEventFilter(this);
    connect(statusRefreshTimer, &QTimer::timeout, this,
            &DacAdvancedMeasurementMode::onStatusRefresh);
    const QPointer<DacAdvancedMeasurementMode> self(this);
    // Connects the device's reports to the handlers in this list. The returned response is what
    // readProgressInformation reads; while it is null, progressUpdate does nothing.
    procedureNavigationResponse = Manual::BindDevice(
        *bindings, *this,
        {Manual::TextHandler(this, &DacAdvancedMeasurementMode::onConnectionStatusChanged),
         Manual::ChangeHandler(this, &DacAdvancedMeasurementMode::progressUpdate),
         Manual::ChangeHandler(this,
                               &DacAdvancedMeasurementMode::onMeasurementSequenceStatusRefresh),
         [self](const bool &acquiring) {
             if (self)
                 self->acquisitionChanged(acquiring);
         },
         Manual::TextHandler(this, &DacAdvancedMeasurementMode::onCableCoreNameChanged)});
    // value() gives a null pointer for a missing bit, and then the panel simply does not follow
    // high voltage.
    if (const auto bit = statusBits.value(QStringLiteral("hv_on")))
        connect(bit, &Widgets::StatusBit::currentStatusChanged, this,
                &DacAdvancedMeasurementMode::progressUpdate);
    // A new checker for each monitoring period, so nothing from an earlier period is carried over.
    voltageIncreaseChecker = std::make_shared<DacUtils::DacVoltageIncreaseChecker>(
        getContext(), getDeviceIdentification(), voltageSamplingMs);
    // Fills sequenceStatus and the panel at once. It runs last because progressUpdate needs the
    // response that BindDevice returned.
    onMeasurementSequenceStatusRefresh();
}

// Undoes startMonitoring and may run twice, for example on a change to simple mode and again in
// the destructor.
void DacAdvancedMeasurementMode::stopMonitoring()
{
    // Stopping the timer also marks the link as not established, so the first good report after a
    // restart counts as a new link and the error view follows again.
    statusRefreshTimer->stop();
    // Replaced rather than reset: the old bindings go, and startMonitoring can dereference the
    // pointer without a null check.
    bindings = DacUtils::MakeDeletedLater<Utilities::BindingNotificationWrapper>();
    if (const auto bit = statusBits.value(QStringLiteral("hv_on")))
        disconnect(bit, &Widgets::StatusBit::currentStatusChanged, this,
                   &DacAdvancedMeasurementMode::progressUpdate);
    // Without this, the next startMonitoring would add a second connection and each tick would
    // refresh twice.
    disconnect(statusRefreshTimer, &QTimer::timeout, this,
               &DacAdvancedMeasurementMode::onStatusRefresh);
    voltageIncreaseChecker.reset();
    deviceErrorView->stopFollowing();
    monitoring = false;
    qApp->removeEventFilter(this);
}

// Ignores the reported text and compares the link before and after FollowLink. During a running
// test a loss goes from true to false and sets the hold; the return goes from false to true and
// sends high voltage off and stop. A call without a change only refreshes the label, so
// acquisitionChanged can call this directly.
void DacAdvancedMeasurementMode::onConnectionStatusChanged(QString)
{
    // Has to be read before FollowLink, which is given the timer; afterwards the old state could
    // no longer be told.
    const bool wasEstablished = statusRefreshTimer->isActive();
    const Manual::LinkReach reach = Manual::FollowLink(statusRefreshTimer, *this, statusBits);
    const bool established = reach == Manual::LinkReach::Reached;
    if (established && !wasEstablished) {
        deviceErrorView->follow();
        // The page follows the link back: why it could not begin is past.
        linkText.clear();
    }
    // A lost link holds the test: no requested shot is taken when it comes back.
    if (wasEstablished && !established && sequenceStatus == QLatin1String("running")) {
        MODULE_LOG().warning() << "DacAdvancedMeasurementMode::onConnectionStatusChanged() the "
                                  "connection to the test set was lost during the test, the "
                                  "test is held";
        // Set before the request is withdrawn, so that an acquisition end reported in response
        // finds the hold and does not move the procedure on.
        heldForLink = true;
        Manual::Write(Manual::RequestPath(*this, QStringLiteral("start_acquisition")), false);
        const Utilities::ScopedSignalBlocker blocker(ui->btnMeasure);
        ui->btnMeasure->setChecked(false);
    } else if (!wasEstablished && established && heldForLink) {
        // Back, the test set is held too: a shot it went on with ends, high voltage off first.
        RequestHighVoltageOff(*this);
        // The hold stays set here. It ends when the operator presses Measure or finishes the test,
        // or when another test set appears.
        RequestStop(*this);
    }
    if (reach == Manual::LinkReach::Another && heldForLink)
        endForAnotherTestSet();
    // Comes last, so that the label shows the hold or the text that the branches above have just
    // set.
    showLinkState();
}

// Ends the held test on this side only. The caller refreshes the label afterwards, which then
// shows the text set at the end.
void DacAdvancedMeasurementMode::endForAnotherTestSet()
{
    MODULE_LOG().warning() << "DacAdvancedMeasurementMode::endForAnotherTestSet() the connection "
                              "carries another test set, serial="
                           << Widgets::Frame::ReadText(Manual::LinkSerialPath(*this))
                           << ", the held test is ended";
    heldForLink = false;
    // Nothing goes to the connection: it carries another test set now.
    Manual::Write(Manual::DevicePath(*this, {QStringLiteral("start_stop_test")}), false);
    Manual::NoteEndedHeldTest(*this);
    // The other caller passes whether the link is established; here the test's own test set cannot
    // be reached, so it is false.
    stopConfirmation->start(false);
    linkText = Manual::Text(cAdvancedContext,
                            "The test was ended: the connection carries another test set now.");
}

void DacAdvancedMeasurementMode::showLinkState()
{
    // The hold has priority over linkText. Without a hold the label shows linkText, and an empty
    // text hides it.
    if (!heldForLink) {
        linkLabel->setText(linkText);
        linkLabel->setVisible(!linkText.isEmpty());
        return;
    }
    // A hold has two texts: an active timer means the test set is back and can be measured again,
    // a stopped one that it must first be reconnected.
    linkLabel->setText(
        statusRefreshTimer->isActive()
            ? Manual::Text(cAdvancedContext,
                           "The test set is connected again. Press 'Measure' to take the shot "
                           "again, or 'Finish Test' to end the test.")
            : Manual::Text(cAdvancedContext,
                           "The connection to the test set is lost. The test waits for the test "
                           "set: reconnect it, then press 'Measure' to take the shot again, or "
                           "'Finish Test' to end the test."));
    linkLabel->show();
}

// Handles both edges of an acquisition. On the start it arms the checker and the clocks; on the
// end of a shot it decides between the next step, a question to the operator and staying on the
// step.
void DacAdvancedMeasurementMode::acquisitionChanged(bool acquiring)
{
    // A stop without a running acquisition ends no shot.
    const bool shotEnded = !acquiring && acquisitionClock.isValid();
    Manual::ShowAcquisition(ui->btnMeasure, acquiring);
    // Changed only after shotEnded was derived from it. Finish Test invalidates the clock too, so
    // a late end report of that shot is not taken for an ended shot and steps nothing.
    if (acquiring)
        acquisitionClock.start();
    else
        acquisitionClock.invalidate();
    // Not a plain read: it can itself request a step, see readProgressInformation.
    const CommonDRELM::DAC::utils::DacProgressInformation info = readProgressInformation();
    if (acquiring) {
        // The target is set before the checker is told that the acquisition runs, so it never
        // starts on the previous step's voltage.
        if (voltageIncreaseChecker)
            voltageIncreaseChecker->setTargetVoltage(info.getCurrentVoltage());
        // Kept in milliseconds since the epoch for the comparison with the error's timestamp in
        // reportIncompleteShot.
        acquisitionStartTime = QDateTime::currentMSecsSinceEpoch();
    }
    if (voltageIncreaseChecker)
        voltageIncreaseChecker->setAcquisitionRunning(acquiring);
    if (shotEnded) {
        // The link's state first: a shot its loss ended has its reason on the page and stays
        // the current step.
        onConnectionStatusChanged(Widgets::Frame::ReadText(Manual::ConnectionStatusPath(*this)));
        // Every ended shot moves the procedure on, also one the checker did not see complete,
        // unless the link's loss ended it or the operator was asked about a safety shutdown (the
        // answer repeats the step or ends the test).
        const bool completed =
            voltageIncreaseChecker && voltageIncreaseChecker->isVoltageIncreaseConfirmed();
        // Stays false for a complete shot, a held test and an error that needs no answer; only a
        // question to the operator sets it.
        bool asked = false;
        if (heldForLink) {
            MODULE_LOG().warning() << "DacAdvancedMeasurementMode::acquisitionChanged() the shot "
                                      "ended with the connection to the test set lost";
        } else if (!completed) {
            // The dialog's event loop may outlive the element.
            const QPointer<DacAdvancedMeasurementMode> self(this);
            asked = reportIncompleteShot();
            if (!self)
                return;
        }
        // Uses the progress read before the end was handled. After a question nothing is requested
        // here, because the answer has already been acted on.
        if (!heldForLink && !asked && hasNextStep(info))
            on_btnNext_clicked();
    }
    // The core can be chosen only between acquisitions. The early return above skips this, since a
    // deleted element must not emit.
    Q_EMIT cableCoreNameSelectionEnabled(!acquiring);
}

bool DacAdvancedMeasurementMode::reportIncompleteShot()
{
    const QString text =
        Widgets::Frame::ReadText(Widgets::Frame::ProtocolPath(*this, QStringLiteral("get_error")));
    // Zero is the value for a text without a timestamp; it can never be newer than the
    // acquisition, so no question follows.
    qint64 timestamp = 0;
    uint detail = 0;
    const CommonDRELM::DAC::DacErrorIdentification id =
        CommonDRELM::DAC::utils::ParseDacErrorInformation(text, &timestamp, &detail);
    QString title;
    QString description;
    const QString errorText = CommonDRELM::DAC::utils::GetErrorStringForDacErrorIdentification(
        id, timestamp, detail, &title, &description);
    MODULE_LOG().warning() << "DacAdvancedMeasurementMode::acquisitionChanged() error='"
                           << errorText << "'";
    // Only a slope error that is newer than the shot's start is asked about. With a start of 5000,
    // timestamps 4000 and 5000 return false and 5001 asks; an old error therefore does not come up
    // again after each incomplete shot.
    if (acquisitionStartTime >= timestamp || id != CommonDRELM::DAC::HighVoltageSlopeTooSmall)
        return false;
    const QString abort = tr("Abort");
    const QString goOn = tr("Go on with measurement");
    Manual::PageBox box(*this, getContext(), QMessageBox::Information,
                        tr("Error during measurement"), description);
    box->setInformativeText(
        tr("Please check if the grounding stick is removed from the test object and the cable is "
           "not shorted!\nIf you want to abort the test, click the button '%1' otherwise click "
           "'%2' to repeat the measurement.")
            .arg(abort, goOn));
    QPushButton *abortButton = Manual::AddBoxButton(*box, abort, QMessageBox::NoRole);
    Manual::AddBoxButton(*box, goOn, QMessageBox::YesRole);
    // Enter chooses Abort, so a hasty key press does not repeat the shot.
    box->setDefaultButton(abortButton);
    // After a false result no member is used any more. Returning true still keeps the caller from
    // moving to the next step.
    if (!box.exec())
        return true;
    // Only the Abort button finishes the test; any other result, also a null clickedButton(),
    // repeats the step.
    if (box->clickedButton() == abortButton)
        on_btnTesting_clicked(false);
    else
        Manual::WriteNavigation(*this, QStringLiteral("repeat"));
    return true;
}

// A press has to pass the link, the hold and the high voltage check before the request is written.
// A release skips all of them, so a stop request is not held up by a warning.
void DacAdvancedMeasurementMode::on_btnMeasure_clicked(bool checked)
{
    // A shot waits for the test set (held for a lost link or not).
    if (checked && Manual::ReachOf(*this) != Manual::LinkReach::Reached) {
        const Utilities::ScopedSignalBlocker blocker(ui->btnMeasure);
        ui->btnMeasure->setChecked(false);
        // During a hold the label already tells the operator what to do, so that text is kept.
        if (!heldForLink) {
            linkText = Manual::Text(cAdvancedContext,
                                    "The connection to the test set is lost: no shot can be "
                                    "taken.");
            showLinkState();
        }
        return;
    }
    // Pressing Measure with the test set reached is the operator's consent to go on. The hold ends
    // even if the high voltage check below then refuses the shot.
    if (checked && heldForLink) {
        heldForLink = false;
        showLinkState();
    }
    // No request is written in either case. On a false result the method returns without touching
    // its members; otherwise the button is released.
    if (checked && !Manual::IsBitSet(statusBits, QStringLiteral("hv_on"))) {
        if (!Manual::WarnHighVoltageOff(*this, getContext(), cAdvancedContext))
            return;
        const Utilities::ScopedSignalBlocker blocker(ui->btnMeasure);
        ui->btnMeasure->setChecked(false);
        return;
    }
    Manual::Write(Manual::RequestPath(*this, QStringLiteral("start_acquisition")), checked);
}

// Begins or finishes the test. Besides the button, the Abort answer in reportIncompleteShot and
// the close question in eventFilter call it with false.
void DacAdvancedMeasurementMode::on_btnTesting_clicked(bool checked)
{
    // The reason shown for an earlier attempt no longer applies to this one.
    linkText.clear();
    const QPointer<DacAdvancedMeasurementMode> self(this);
    if (!Manual::WriteStartStopTest(*this, *this, ui->btnTesting, checked, cAdvancedContext)) {
        // self is tested first, because the other conditions use the element, which may be gone
        // after the call. A failed finish leaves hold and clock as they were.
        if (self && checked && Manual::ReachOf(*this) != Manual::LinkReach::Reached) {
            linkText = Manual::Text(cAdvancedContext,
                                    "The connection to the test set is lost: no test can be "
                                    "begun.");
            showLinkState();
        }
        return;
    }
    // Reached only when the start or stop was written; both end a hold left from before.
    heldForLink = false;
    showLinkState();
    if (!checked && acquisitionClock.isValid()) {
        // The measurement's duration ends with the test, whenever the test set reports the end
        // of its shot (a shot the link's loss cut reports none).
        Manual::ShowClock(ui->lblDurationHighVoltage, acquisitionClock, cAdvancedContext);
        acquisitionClock.invalidate();
    }
    // Begin Test asks for the first shot under the same checks as Measure, and Finish Test
    // withdraws the request. The warning in there may outlive the element, hence the check that
    // follows.
    on_btnMeasure_clicked(checked);
    if (!self)
        return;
    if (checked)
        stopConfirmation->reset();
    else
        stopConfirmation->start(statusRefreshTimer->isActive());
}

// Also called without a click, by acquisitionChanged after a shot and by the minimum step skip.
void DacAdvancedMeasurementMode::on_btnNext_clicked()
{
    Manual::WriteNavigation(*this, QStringLiteral("next"));
}

void DacAdvancedMeasurementMode::on_btnPrevious_clicked()
{
    Manual::WriteNavigation(*this, QStringLiteral("previous"));
}

// Any reported core name, whatever its text, sends the procedure back to its start.
void DacAdvancedMeasurementMode::onCableCoreNameChanged(QString)
{
    Manual::WriteNavigation(*this, QStringLiteral("to_start"));
}

void DacAdvancedMeasurementMode::on_btnInsertShot_clicked()
{
    Manual::OpenInsertShot(voltageConverter, getRequestContext(), ui->btnInsertShot,
                           ui->lblRepeatShotVoltage->text());
}

void DacAdvancedMeasurementMode::on_btnInsertTestComment_clicked()
{
    // commentEditor is a QPointer and becomes null by itself when the editor is deleted; opening
    // and saving share it.
    Manual::EditTestComment(commentEditor, currentTestElement, ui->btnInsertTestComment, this,
                            [this] { saveTestComment(); });
}

void DacAdvancedMeasurementMode::saveTestComment()
{
    Manual::SaveTestComment(commentEditor, *this);
}

// Reads the procedure's progress and, as a side effect, lets minimumStepSkip request the next or
// previous step. The returned progress is from before such a step.
CommonDRELM::DAC::utils::DacProgressInformation
DacAdvancedMeasurementMode::readProgressInformation()
{
    QString text;
    const CommonDRELM::DAC::utils::DacProgressInformation info = Manual::ReadProgress(
        procedureNavigationResponse, sequenceStatus == QLatin1String("running"), text);
    // The mode is tested first, so the voltage matters only in a two-side measurement; in other
    // modes a minimum step is kept.
    const bool minimum =
        Devices::utils::GetCurrentDacDeviceMode(getContext(), getDeviceIdentification()) ==
            CommonDRELM::DAC::TwoSideMeasurementMode &&
        Manual::IsMinimumVoltage(voltageConverter, info.getCurrentVoltage());
    minimumStepSkip.apply(
        minimum, text, hasNextStep(info), hasPreviousStep(info), [this] { on_btnNext_clicked(); },
        [this] { on_btnPrevious_clicked(); });
    return info;
}

// The answer depends on the Measure button being checked, so code that resets the button also
// changes which steps are offered.
bool DacAdvancedMeasurementMode::hasNextStep(
    const CommonDRELM::DAC::utils::DacProgressInformation &info) const
{
    return Manual::HasNextStep(info, ui->btnMeasure->isChecked());
}

bool DacAdvancedMeasurementMode::hasPreviousStep(
    const CommonDRELM::DAC::utils::DacProgressInformation &info) const
{
    return Manual::HasPreviousStep(info, ui->btnMeasure->isChecked());
}

Manual::DataElementPtr
DacAdvancedMeasurementMode::loadCurrentTestElement(const QString &identifier) const
{
    return Manual::FindTestElement(identifier);
}

QVariant DacAdvancedMeasurementMode::readTestProperty(const QStringList &names) const
{
    return Manual::ReadTestProperty(currentTestElement, names);
}

QString DacAdvancedMeasurementMode::statusBitCaption(const QString &name) const
{
    return Manual::StatusBitCaption(cAdvancedContext, name);
}

void DacAdvancedMeasurementMode::retranslateUi()
{
    // A call may come before the form is set up, when its widget pointers are still null.
    if (!ui || !ui->btnTesting)
        return;
    Manual::RetranslateForm(*ui, cAdvancedContext);
    // The texts that depend on the test's state are rebuilt after the form's fixed texts were
    // replaced.
    onMeasurementSequenceStatusRefresh();
}

// The conditions run from cheap to costly: closeGoesOn, which may ask the operator, is reached
// only for a close event of a QMainWindow.
bool DacAdvancedMeasurementMode::eventFilter(QObject *watched, QEvent *event)
{
    auto *window = qobject_cast<QMainWindow *>(watched);
    // The status as it is now: the close may come before its report.
    if (event->type() == QEvent::Close && window &&
        !closeDuringTest->closeGoesOn(
            *window,
            monitoring && Widgets::Frame::ReadText(Manual::DevicePath(
                              *this, {QStringLiteral("measurement_sequence_status")})) ==
                              QLatin1String("running"),
            closeQuestionOpen, [this] { on_btnTesting_clicked(false); })) {
        // Both steps are needed: a close event counts as accepted unless ignored, and returning
        // true keeps it from reaching the window's own handler.
        event->ignore();
        return true;
    }
    return Shared::Layout::LayoutElementWidget::eventFilter(watched, event);
}

void DacAdvancedMeasurementMode::resizeEvent(QResizeEvent *event)
{
    Manual::FitLabelFonts({ui->lblCurrentVoltage, ui->lblDurationTest, ui->lblDurationHighVoltage});
    Shared::Layout::LayoutElementWidget::resizeEvent(event);
}

QString DacAdvancedMeasurementMode::moduleAttribute(const QString &name) const
{
    return getAttributePath(Shared::GuiContexts::Modules, QStringLiteral("dac"),
                            QStringLiteral("measurement"), name);
}

} // namespace LayoutElements::Measurement
