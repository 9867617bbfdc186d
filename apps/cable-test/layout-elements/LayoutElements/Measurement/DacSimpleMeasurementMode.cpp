/*
 * Runs the automatic test of one device from a simplified page: start and stop, pause, countdown
 * to the next shot, voltages and progress. The page follows the device only while the module is in
 * simple mode and the device reports the mode named in the page's options;
 * onActivationStatusChanged() decides this and calls startMonitoring() or stopMonitoring(). In
 * between, bindings, timers and the result monitor call the slots, which share the sequence
 * status, the progress information and the flags of the current shot. Commands leave as request
 * attributes and their effect comes back through response attributes, so the widgets show what was
 * reported and not what was asked for.
 */
#include "DacSimpleMeasurementMode.h"

#include "DacSimpleMeasurementMode_p.h"

#include "CloseDuringTest.h"
#include "DeviceErrorView.h"
#include "Manual/ManualMeasurement.h"
#include "StopConfirmation.h"

#include <LayoutElements/AttenuationSelection.h>
#include <Widgets/DacInsertComment.h>
#include <Widgets/DeviceElementFrame.h>
#include <Widgets/StatusBit.h>

#include <DacUtils/DeletedLater.h>

#include <CommonDRELM/ConnectionStatus.h>
#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/DataEntryProperty.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>
#include <CommonDRELM/Entries/Test/TestV1.h>
#include <CommonDRELM/ParsedElementValue.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Logging/Log.h>

#include <Utilities/BindingNotificationWrapper.h>
#include <Utilities/Conversion/NamedConverter.h>
#include <Utilities/Conversion/TimeValueConverter.h>
#include <Utilities/CoreLibrary.h>
#include <Utilities/DataEntryMonitor.h>
#include <Utilities/NotificationWrapper.h>
#include <Utilities/ScopedSignalBlocker.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMainWindow>
#include <QResizeEvent>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace TestNames = CommonDRELM::Entries::Test::TestPropertyNames;

namespace LayoutElements::Measurement {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<DacSimpleMeasurementMode>
    SimpleModeRegistration({QStringLiteral("DacSimpleMeasurementMode")});

// Shared by every simple mode of the process.
int SimpleModeSpinnerCounter = 0;

} // namespace

// The context is the full name of the class, the one its own tr() looks up, so code outside the
// class finds the same translations.
QString SimpleModeText(const char *text)
{
    return QCoreApplication::translate("LayoutElements::Measurement::DacSimpleMeasurementMode",
                                       text);
}

// Builds the parts that last as long as the element. Nothing follows the device yet:
// initializeUi() sets up the watching and startMonitoring() connects the timers made here.
DacSimpleMeasurementMode::DacSimpleMeasurementMode(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , CommonDRELM::Devices::DacDeviceContextVisitor(context, orientation,
                                                    Widgets::Frame::SerialNumberOption())
    , ui(std::make_unique<Ui::DacSimpleMeasurementMode>())
    , statusRefreshTimer(new QTimer(this))
    , bindings(DacUtils::MakeDeletedLater<Utilities::BindingNotificationWrapper>())
    , sequenceStatus(QStringLiteral("idle"))
    , nextMeasurementTimer(std::make_unique<QTimer>())
    , workingProgressTimer(std::make_unique<QTimer>())
    , resultReceiveTimer(std::make_unique<QTimer>())
    , resultMonitor(std::make_shared<Utilities::DataEntryMonitor>(QString()))
    , voltageConverter(std::make_shared<Utilities::Conversion::NamedConverter>(
          context, QStringLiteral("DrelmHighVoltageConversion"),
          [] { return qApp->property("current_language").toLocale(); },
          qMakePair(QStringLiteral("bestFit"), QVariant()), std::function<void()>()))
    , firstShotTimer(std::make_unique<QTimer>())
{
    ui->setupUi(this);
    // Made before closeDuringTest, which takes a reference to it.
    stopConfirmation = new StopConfirmation(*this, this);
    closeDuringTest = new CloseDuringTest(*this, *stopConfirmation, this);
    ui->verticalLayoutContent->insertWidget(0, stopConfirmation->makeLabel(this));
    deviceErrorView = new DeviceErrorView(*this, this);
    // An error read during the test holds it, also one the status did not show (a transfer holds
    // the status polls back, and the stop after it clears the error).
    connect(deviceErrorView, &DeviceErrorView::newErrorReported, this,
            [this] { onDeviceErrorBit(true); });
    // Inserted at index 0 after the confirmation's label, so the error view stands above that
    // label.
    ui->verticalLayoutContent->insertWidget(0, deviceErrorView);
    // The label is a child of the frame but in no layout, so placeCableCoreLabel() has to position
    // it after each change of its text or of the element's size.
    cableCoreLabel = new QLabel(ui->fCurrentVoltage);
    cableCoreLabel->setObjectName(QStringLiteral("cableCoreLabel"));
    cableCoreLabel->hide();
    cableCoreLabel->setAlignment(Qt::AlignCenter);
    // At least a square of 24, as wide as the core's name (a fixed square showed "L1" as "L").
    cableCoreLabel->setMinimumSize(24, 24);
    cableCoreLabel->setMaximumHeight(24);
    nextMeasurementTimer->setSingleShot(true);
    resultReceiveTimer->setSingleShot(true);
    // Ten checks of 500 ms fit into the 5000 ms set below. As a single shot, the timer gives up on
    // the procedure's answer once and does not repeat.
    firstShotTimer->setSingleShot(true);
    // The procedure is checked every 500 ms.
    firstShotTimer->setInterval(5000);
    // An invalid clock means that no countdown is running; onStatusRefresh() then leaves the
    // countdown text alone.
    nextShotClock.invalidate();
    ui->wAdvanced->hide();
    ui->pbFinishLevel->setTextVisible(false);
}

DacSimpleMeasurementMode::~DacSimpleMeasurementMode()
{
    // Has to run in the destructor's body, while the form, the timers and the error view it uses
    // still exist. It also takes the event filter off the application.
    stopMonitoring();
}

void DacSimpleMeasurementMode::initializeUi()
{
    // The spinner moves five times a second, and the duration, the countdown and the start button
    // are refreshed twenty times a second.
    workingProgressTimer->setInterval(200);
    statusRefreshTimer->setInterval(50);

    const QPointer<DacSimpleMeasurementMode> self(this);
    const auto activation = [self] {
        if (self)
            self->onActivationStatusChanged();
    };
    // These two wrappers are kept apart from the bindings, which stopMonitoring() discards. They
    // have to go on watching while the page is inactive, or a change of mode could not activate it
    // again.
    simpleModeWrapper = DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(
        moduleAttribute(QStringLiteral("current_measurment_simple_mode")), true, false);
    simpleModeWrapper->connectUpdateHandler(activation);
    simpleModeWrapper->setActive(true);
    deviceModeWrapper = DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(
        responseAttribute({QStringLiteral("device_status"), QStringLiteral("device_mode")}), true,
        false);
    deviceModeWrapper->connectUpdateHandler(activation);
    deviceModeWrapper->setActive(true);

    for (const QString &name : {QStringLiteral("hv_on"), QStringLiteral("hv_ready")}) {
        const bool hvOn = name == QLatin1String("hv_on");
        auto *bit = new Widgets::StatusBit(
            getResponseContext(), name,
            hvOn ? Widgets::Frame::ActivatedRedIcon() : Widgets::Frame::ActivatedIcon(),
            Widgets::Frame::DeactivatedIcon(),
            [self](const QString &bitName) {
                return self ? self->statusBitCaption(bitName) : QString();
            },
            nullptr);
        bit->setObjectName(QStringLiteral("statusBit_") + name);
        // If the page is initialized again, the earlier bit is deleted before its entry is
        // overwritten, so that the layout does not show two of them.
        if (statusBits.value(name))
            delete statusBits.value(name);
        statusBits.insert(name, bit);
        (hvOn ? ui->horizontalLayoutHvOn : ui->horizontalLayoutHvReady)->addWidget(bit);
    }

    auto *comment = new Widgets::DacInsertComment(getContext(), getDeviceIdentification(), nullptr);
    connect(this, &DacSimpleMeasurementMode::enableCommentButton, comment,
            &Widgets::DacInsertComment::onEnableInsertButton);
    ui->gridLayoutAddComment->addWidget(comment, 0, 1);
    ui->gridLayoutAddComment->setColumnMinimumWidth(0, 100);
    ui->gridLayoutAddComment->setColumnStretch(1, 1);

    // A copy of this element's orientation with only the element name changed, so the selection
    // keeps the page's other settings.
    Shared::Layout::Orientation attenuation = getOrientation();
    attenuation.elementName = QStringLiteral("AttenuationSelection");
    ui->horizontalLayoutAttenuationSelection->addWidget(
        new LayoutElements::AttenuationSelection(getContext(), attenuation));

    // Takes the two modes as they stand now, without waiting for a change. It comes last because
    // connectMonitors() can connect the hv_on bit only if it has been created.
    onActivationStatusChanged();
}

// Called for every report of either mode, so it reads both values afresh and may run many times
// with the same outcome. The device mode is compared without regard to case.
void DacSimpleMeasurementMode::onActivationStatusChanged()
{
    const bool simpleMode =
        Widgets::Frame::ReadValue(moduleAttribute(QStringLiteral("current_measurment_simple_mode")))
            .toBool();
    const QString deviceMode = Widgets::Frame::ReadText(
        responseAttribute({QStringLiteral("device_status"), QStringLiteral("device_mode")}));
    const QString option = getOrientation()
                               .instanceElement.getOptions()
                               .value(QStringLiteral("device_mode"))
                               .toString();
    if (simpleMode && deviceMode.toLower() == option.toLower()) {
        // The mode reported again (a reconnect identifies the device anew) changes nothing: a
        // restart would drop the running test's shot cycle.
        const QString activation =
            QStringLiteral("connection ") +
            Widgets::Frame::ReadText(deviceAttribute({QStringLiteral("connection")}));
        // The prefix keeps the key from being empty: with no connection text it is "connection ",
        // which still differs from the cleared key that stopMonitoring() leaves.
        if (activation == monitoredActivation)
            return;
        // Any option other than the two-sided mode counts as single-sided, which decides the wait
        // between two shots.
        startMonitoring(option != CommonDRELM::DAC::utils::ConvertDacDeviceModeToString(
                                      CommonDRELM::DAC::TwoSideMeasurementMode));
        // Set after startMonitoring(), which begins with stopMonitoring() and would clear the key
        // again.
        monitoredActivation = activation;
    } else {
        stopMonitoring();
    }
}

// Stops first, so that no signal is connected twice, then connects, binds and arms the timers. At
// the end it hands the present attribute values to their slots, so the page is right even if
// nothing changes for a while.
void DacSimpleMeasurementMode::startMonitoring(const bool &singleSided)
{
    stopMonitoring();
    // Without a remembered name, the first core name counts as new and moves the procedure to its
    // start.
    shownCableCoreName.reset();
    connectMonitors();
    bindAttributes(singleSided);
    restoreAttenuationLevels();
    armTimers(singleSided);
    // stopMonitoring() has set linkEstablished to false, so a link that already exists is handled
    // here as newly established and the error view begins to follow it.
    followLink();
    const QPointer<DacSimpleMeasurementMode> self(this);
    onProcedureNavigationResponse(
        Widgets::Frame::ReadText(responseAttribute({QStringLiteral("procedure_navigation")})));
    if (!self)
        return;
    onCableCoreNameChanged(
        Widgets::Frame::ReadText(deviceAttribute({QStringLiteral("cable_core_name")})));
    onMeasurementSequenceStatusRefresh(
        Widgets::Frame::ReadText(deviceAttribute({QStringLiteral("measurement_sequence_status")})));
}

void DacSimpleMeasurementMode::connectMonitors()
{
    connect(resultMonitor.get(), &Utilities::DataEntryMonitor::elementAdded, this,
            &DacSimpleMeasurementMode::onNewDacResult);
    connect(resultMonitor.get(), &Utilities::DataEntryMonitor::elementUpdated, this,
            &DacSimpleMeasurementMode::onNewDacResult);
    // Both signals are connected before this call, so a result reported during the initialization
    // is not missed.
    resultMonitor->initializeEntryMonitor(CommonDRELM::Entries::Test::DacResultV1::Category(),
                                          getDeviceIdentification(), {});
    connect(statusRefreshTimer, &QTimer::timeout, this, &DacSimpleMeasurementMode::onStatusRefresh);
    connect(workingProgressTimer.get(), &QTimer::timeout, this,
            &DacSimpleMeasurementMode::onWorkingProgressRefresh);
    // Progress left from an earlier activation must not show as that of the present test.
    progressInformation.reset();
    // progressUpdate() chooses the page by this bit, so each change of the high voltage has to
    // lead there.
    if (const auto bit = statusBits.value(QStringLiteral("hv_on")))
        connect(bit, &Widgets::StatusBit::currentStatusChanged, this,
                &DacSimpleMeasurementMode::progressUpdate);
    initializeCablePhases();
    loadProcedure();
}

// Everything added to the bindings here ends when stopMonitoring() replaces that object. The
// handlers hold the element through a QPointer, so a late notification finds either a live element
// or nothing to do.
void DacSimpleMeasurementMode::bindAttributes(const bool &singleSided)
{
    const QPointer<DacSimpleMeasurementMode> self(this);
    // Turns a slot that takes a text into a guarded handler, so that the guard need not be
    // repeated for each attribute.
    const auto text = [self](void (DacSimpleMeasurementMode::*slot)(QString)) {
        return std::function<void(const QString &)>([self, slot](const QString &value) {
            if (self)
                (self.data()->*slot)(value);
        });
    };
    // The link is followed as it is now, whichever of its attributes told of a change.
    for (const QString &path : {Manual::ConnectionStatusPath(*this), Manual::LinkStatePath(*this),
                                Manual::LinkSerialPath(*this)})
        bindings->addBinding<QString>(std::function<void(const QString &)>([self](const QString &) {
                                          if (self)
                                              self->followLink();
                                      }),
                                      path);
    bindings->addBinding<QString>(
        text(&DacSimpleMeasurementMode::onMeasurementSequenceStatusRefresh),
        deviceAttribute({QStringLiteral("measurement_sequence_status")}));
    bindings->addBinding<QString>(
        std::function<void(const QString &)>([self](const QString &value) {
            if (self)
                self->onProcedureNavigationResponse(value);
        }),
        responseAttribute({QStringLiteral("procedure_navigation")}));
    bindings->addBinding<QString>(text(&DacSimpleMeasurementMode::onCableCoreNameChanged),
                                  deviceAttribute({QStringLiteral("cable_core_name")}));
    bindings->addBinding<bool>(std::function<void(const bool &)>([self](const bool &running) {
                                   if (self)
                                       self->onAcquisitionChanged(running);
                               }),
                               responseAttribute({QStringLiteral("start_acquisition")}));
    bindings->addBinding<bool>(
        std::function<void(const bool &)>([self](const bool &set) {
            if (self)
                self->onDeviceErrorBit(set);
        }),
        responseAttribute({QStringLiteral("device_status"), QStringLiteral("status_bits"),
                           QStringLiteral("error")}));
    // Not one of the bindings, so stopMonitoring() has to release it separately.
    startReplies = DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(
        connectionAttribute(QStringLiteral("start_stop_measurement")), true, false);
    startReplies->connectUpdateHandler<QString>([self](const QString &text) {
        if (self)
            self->onStartReply(text);
    });
    startReplies->setActive(true);
    bindings->addBinding<double>(std::function<void(const double &)>([self](const double &value) {
                                     if (self)
                                         self->softlevelAttenuationChange = value;
                                 }),
                                 moduleAttribute(QStringLiteral("softlevel_attenuation_change")));
    bindings->addBinding<double>(std::function<void(const double &)>([self](const double &value) {
                                     if (self)
                                         self->hardlevelAttenuationChange = value;
                                 }),
                                 moduleAttribute(QStringLiteral("hardlevel_attenuation_change")));
    // A two-sided test keeps the fixed wait of 1000 ms that armTimers() sets; this binding would
    // overwrite it with the sequence time.
    if (singleSided)
        bindings->addBinding<double>(
            std::function<void(const double &)>([self](const double &seconds) {
                if (self)
                    self->onSequenceTimeChanged(seconds);
            }),
            moduleAttribute(QStringLiteral("automatic_sequence_time")));
}

void DacSimpleMeasurementMode::restoreAttenuationLevels()
{
    // The levels set while the element was inactive hold from its activation on.
    for (const auto &level :
         {qMakePair(QStringLiteral("softlevel_attenuation_change"), &softlevelAttenuationChange),
          qMakePair(QStringLiteral("hardlevel_attenuation_change"), &hardlevelAttenuationChange)}) {
        bool numeric = false;
        const double value =
            Widgets::Frame::ReadValue(moduleAttribute(level.first)).toDouble(&numeric);
        if (numeric)
            *level.second = value;
    }
}

// Sets intervals and connects the timeouts but starts no timer. It relies on stopMonitoring()
// having removed the earlier connections; otherwise one timeout would be handled several times.
void DacSimpleMeasurementMode::armTimers(const bool &singleSided)
{
    const QVariant stored =
        Widgets::Frame::ReadValue(moduleAttribute(QStringLiteral("automatic_sequence_time")));
    bool numeric = false;
    double seconds = stored.toDouble(&numeric);
    // No wait, or a negative one, would fire shots back to back: the default instead.
    if (!numeric || seconds <= 0.0)
        seconds = 30.0;
    // A stored time of 12.5 gives 12500 ms in a single-sided test, and a missing or negative one
    // gives 30000 ms. In a two-sided test the wait is 1000 ms whatever is stored.
    nextMeasurementTimer->setInterval(singleSided ? int(seconds * 1000.0) : 1000);
    connect(nextMeasurementTimer.get(), &QTimer::timeout, this,
            &DacSimpleMeasurementMode::onTryToStartNextMeasurement);
    shotResultState = 0;
    awaitingResult = false;
    resultReceiveTimer->setInterval(resultReceiveTimeoutMs);
    connect(resultReceiveTimer.get(), &QTimer::timeout, this,
            &DacSimpleMeasurementMode::onResultReceiveTimeout);
    // The lambda is connected with this element as its context, which lets stopMonitoring() remove
    // it along with the named slots.
    connect(firstShotTimer.get(), &QTimer::timeout, this, [this] {
        MODULE_LOG().warning() << "DacSimpleMeasurementMode: the procedure did not answer the "
                                  "move to its start, the first shot is taken without it";
        onTryToStartNextMeasurement();
    });
}

// Undoes startMonitoring() and may be called when nothing is being followed, as it is before each
// start and in the destructor. The two mode wrappers and the status bits stay, since they belong
// to the page and not to one activation.
void DacSimpleMeasurementMode::stopMonitoring()
{
    // With the key cleared, the next matching mode starts the monitoring anew, even over the same
    // connection.
    monitoredActivation.clear();
    procedureContainer.reset();
    if (const auto bit = statusBits.value(QStringLiteral("hv_on")))
        disconnect(bit, &Widgets::StatusBit::currentStatusChanged, this,
                   &DacSimpleMeasurementMode::progressUpdate);
    for (QTimer *timer : {statusRefreshTimer, workingProgressTimer.get(), resultReceiveTimer.get(),
                          nextMeasurementTimer.get(), firstShotTimer.get()}) {
        // With no slot named, every connection from this timeout to the element goes, the lambda
        // of firstShotTimer included.
        disconnect(timer, &QTimer::timeout, this, nullptr);
        timer->stop();
    }
    disconnect(resultMonitor.get(), &Utilities::DataEntryMonitor::elementAdded, this,
               &DacSimpleMeasurementMode::onNewDacResult);
    disconnect(resultMonitor.get(), &Utilities::DataEntryMonitor::elementUpdated, this,
               &DacSimpleMeasurementMode::onNewDacResult);
    resultMonitor->uninitializeEntryMonitor();
    awaitingResult = false;
    acquisitionRequestDeferred = false;
    // The next followLink() then sees an existing link as a new one.
    linkEstablished = false;
    startReplies.reset();
    deviceErrorView->stopFollowing();
    stopAwaitingFirstProcedureStep();
    // Not following the device, the element asks nothing at a close.
    qApp->removeEventFilter(this);
    // Needs the timers stopped above: an active workingProgressTimer counts as a shot in progress.
    applyPauseButtonRule();
    // Replacing the object drops all attribute bindings at once.
    bindings = DacUtils::MakeDeletedLater<Utilities::BindingNotificationWrapper>();
}

// The start of a shot ends the countdown and clears the result state. The end of a shot either
// sends a start request that was deferred until then or, in a test that is not held, begins the
// wait for the result.
void DacSimpleMeasurementMode::onAcquisitionChanged(const bool &running)
{
    if (running) {
        nextShotClock.invalidate();
        shotResultState = 0;
    } else if (acquisitionRequestDeferred) {
        // A report of an earlier end may come late: the request waits for the current value.
        if (isAcquisitionRunning())
            return;
        // Cleared before the write, so that a report arriving during the write does not send the
        // request a second time.
        acquisitionRequestDeferred = false;
        write(requestAttribute(QStringLiteral("start_acquisition")), true);
    } else if (ui->btnAutomaticTestStartStop->isChecked() && shotResultState == 0 && !heldForLink &&
               !heldForError) {
        // A held test waits for the operator, not for a result.
        resultReceiveTimer->start();
        // Marks that the wait for this shot's result has begun. Another report that the
        // acquisition is off then does not restart the timer; the next shot sets the state back to
        // 0.
        shotResultState = 1;
    }
}

// Reads the attribute as it is now, which may be newer than the value a notification carried. An
// unset attribute counts as not running.
bool DacSimpleMeasurementMode::isAcquisitionRunning() const
{
    return Widgets::Frame::ReadValue(responseAttribute({QStringLiteral("start_acquisition")}))
        .toBool();
}

// A wait in progress begins again with the full new time: 20 s into a wait of 30 s, a change to 45
// leads to another 45 s. While dialogOpen is 1 the timer stays stopped, with the new interval
// ready for its next start.
void DacSimpleMeasurementMode::onSequenceTimeChanged(const double &seconds)
{
    // As at activation: no wait, or a negative one, is the default wait.
    const int interval = seconds > 0.0 ? int(seconds * 1000.0) : 30000;
    if (nextMeasurementTimer->isActive()) {
        nextMeasurementTimer->stop();
        nextMeasurementTimer->setInterval(interval);
        if (dialogOpen != 1)
            nextMeasurementTimer->start();
    } else {
        nextMeasurementTimer->setInterval(interval);
    }
}

// Acts on changes of the link, not on its state, so it can be called for any of the three link
// attributes and as often as they are reported. A link lost during a running test holds the test;
// a link that returns stops what the test set may have gone on with.
void DacSimpleMeasurementMode::followLink()
{
    const Manual::LinkReach reach = Manual::FollowLink(statusRefreshTimer, *this, statusBits);
    const bool established = reach == Manual::LinkReach::Reached;
    // The new state is stored before anything reacts to it, so the button rule and the handlers
    // below already see it, while the old state remains available to detect the change.
    const bool wasEstablished = std::exchange(linkEstablished, established);
    // The refresh stops with the link; the button follows the link at once.
    applyStartStopRule();
    if (established && !wasEstablished)
        deviceErrorView->follow();
    if (wasEstablished && !established && sequenceStatus == QLatin1String("running")) {
        holdForLink();
    } else if (!wasEstablished && established && heldForLink) {
        // Back, the test set is held too: a shot it went on with ends, high voltage off first.
        requestHighVoltageOff();
        RequestStop(*this);
        showHeldForLink();
    } else if (!wasEstablished && established && sequenceStatus != QLatin1String("running")) {
        // The page tells the link as it is.
        progressUpdate();
    }
    // Checked after the changes above, so a hold that has just begun is also ended when the link
    // turns out to lead to another test set.
    if (reach == Manual::LinkReach::Another && heldForLink)
        endForAnotherTestSet();
}

// Brings the buttons, the close question, the comment field and the current test into line with
// the reported status. An empty status counts as idle: if "running" is followed by an empty text,
// the test has ended and its shot cycle is closed.
void DacSimpleMeasurementMode::onMeasurementSequenceStatusRefresh(QString status)
{
    // Both comparisons need the former status and so come before it is overwritten.
    const bool unchanged = status == sequenceStatus;
    const bool wasRunning = sequenceStatus == QLatin1String("running");
    sequenceStatus = status.isEmpty() ? QStringLiteral("idle") : status;
    const bool running = sequenceStatus == QLatin1String("running");
    // A test that ended, however it ended, takes no further shot and waits for no result.
    if (wasRunning && !running)
        endShotCycle();
    // The application is filtered only during a test, to catch the closing of the main window.
    // Installing the filter again for a repeated "running" does not double it, as Qt keeps a
    // filter object only once.
    if (running)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
    {
        // setChecked() would otherwise emit the button's toggled signal, although here the button
        // only shows the reported status and nobody has pressed it.
        const Utilities::ScopedSignalBlocker blocker(ui->btnAutomaticTestStartStop);
        updateStartStopButton();
        ui->btnAutomaticTestStartStop->setChecked(running);
    }
    Q_EMIT enableCommentButton(running);
    applyPauseButtonRule();

    const QString testUuid = Widgets::Frame::ReadText(deviceAttribute(
        {QStringLiteral("catalog"), QStringLiteral("test"), QStringLiteral("current")}));
    // The element is looked up again for another test, and also as long as none has been found, so
    // a test stored late is picked up by a later status report. It is reset first: if the lookup
    // fails, no duration is shown instead of that of the former test.
    if (!currentTestElement || currentTestUuid != testUuid) {
        currentTestUuid = testUuid;
        currentTestElement.reset();
        const auto appData = Utilities::GetAppDataRepositoryInterface();
        const auto entry =
            appData && !testUuid.isEmpty()
                ? appData->getDataEntryInterface()->getDataEntryByName(
                      CommonDRELM::Entries::Test::TestV1::Category(), CommonDRELM::StorageEntryName)
                : nullptr;
        if (entry)
            currentTestElement =
                CommonDRELM::ParsedElementValue<CommonDRELM::Entries::Test::TestV1>(
                    entry->getQueryInterface()->getDataElementByUuid(testUuid));
    }
    // A repeated status only redraws the page. A changed one has the present procedure response
    // handled again, this time under the new status.
    if (unchanged)
        progressUpdate();
    else
        onProcedureNavigationResponse(
            Widgets::Frame::ReadText(responseAttribute({QStringLiteral("procedure_navigation")})));
}

void DacSimpleMeasurementMode::onCableCoreNameChanged(QString cableCoreName)
{
    // The order matters: the size follows from the text, and the position follows from the size.
    cableCoreLabel->setText(cableCoreName);
    cableCoreLabel->adjustSize();
    placeCableCoreLabel();
    cableCoreLabel->setVisible(isMultiCableCore());
    // The procedure starts again for another core; the same name notified again (as a binding
    // does after the page read it) leaves the bars the test has drawn since.
    if (shownCableCoreName == cableCoreName)
        return;
    // Stored before the reset, so that the same name notified during the reset returns early
    // above.
    shownCableCoreName = cableCoreName;
    resetProcedureToStart();
}

// Goes by the reported status and not by the button's checked state, so it serves both a status
// change and a change of language. A status other than the three named here leaves the button
// without text and icon.
void DacSimpleMeasurementMode::updateStartStopButton()
{
    if (sequenceStatus == QLatin1String("running")) {
        ui->btnAutomaticTestStartStop->setText(tr("Finish Test"));
        ui->btnAutomaticTestStartStop->setIcon(
            QIcon(QStringLiteral(":/CommonDRELM/stop_big_icons.png")));
    } else if (sequenceStatus == QLatin1String("idle") ||
               sequenceStatus == QLatin1String("incomplete")) {
        ui->btnAutomaticTestStartStop->setText(tr("Begin Test"));
        ui->btnAutomaticTestStartStop->setIcon(
            QIcon(QStringLiteral(":/CommonDRELM/start_big_icons.png")));
    } else {
        ui->btnAutomaticTestStartStop->setText(QString());
        ui->btnAutomaticTestStartStop->setIcon(QIcon());
    }
}

// An active workingProgressTimer stands for a shot in progress, so this rule has to be applied
// again whenever that timer starts or stops.
void DacSimpleMeasurementMode::applyPauseButtonRule()
{
    // Not while a shot is taken; a held test (no shot in progress) can always be resumed.
    ui->btnPauseTest->setEnabled(sequenceStatus == QLatin1String("running") &&
                                 !workingProgressTimer->isActive());
}

// The hv_ready bit is captioned "Online" and not by its own name; a name other than these two gets
// an empty caption.
QString DacSimpleMeasurementMode::statusBitCaption(const QString &name) const
{
    if (name == QLatin1String("hv_ready"))
        return tr("Online");
    if (name == QLatin1String("hv_on"))
        return tr("HV On");
    return QString();
}

// False as well while the bit does not exist yet, which keeps a test from being begun before the
// page is set up.
bool DacSimpleMeasurementMode::isHighVoltageOn() const
{
    const auto bit = statusBits.value(QStringLiteral("hv_on"));
    return bit && bit->isSet();
}

void DacSimpleMeasurementMode::onStatusRefresh()
{
    QVariant start;
    if (currentTestElement) {
        CommonDRELM::DataEntryProperty property;
        if (currentTestElement->findNestedProperty(
                {TestNames::MetaData.name(), TestNames::MetaInformation::Start.name()}, property))
            start = property.getValue();
    }
    // Without a test element or a start time in it the duration is cleared, not shown as 0.
    if (start.isValid()) {
        const qint64 elapsed = start.toDateTime().msecsTo(QDateTime::currentDateTimeUtc());
        ui->lblDurationTest->setText(Utilities::Conversion::TimeValueConverter::ConvertDuration(
            elapsed, false, tr("%1 m %2 s"), tr("%1 h %2 m %3 s"), tr("%1 s")));
    } else {
        ui->lblDurationTest->clear();
    }
    if (nextShotClock.isValid()) {
        const double remaining = std::max(
            0.0, double(nextMeasurementTimer->interval() - nextShotClock.elapsed()) / 1000.0);
        ui->lblTimeToNextShot->setText(tr("Time to next shot: %1 s").arg(remaining, 0, 'f', 1));
    }
    // Applied at each tick as well, so a change in the state of the stop confirmation reaches the
    // button within about 50 ms while the timer runs.
    applyStartStopRule();
}

void DacSimpleMeasurementMode::applyStartStopRule()
{
    // A running test can always be finished. A test is begun only with the test set there and
    // its high voltage on, and not while the last one's stop is still sent: it would lose its
    // high voltage to it.
    ui->btnAutomaticTestStartStop->setEnabled(
        progressInformation.isRunning() ||
        (linkEstablished && isHighVoltageOn() &&
         stopConfirmation->state() != StopConfirmation::Waiting));
}

// The counter modulo 3 picks the character: 4 gives index 1, the dash. The counter is shared, so
// two pages measuring at once advance it together and each of them skips characters.
void DacSimpleMeasurementMode::onWorkingProgressRefresh()
{
    static const QString spinner = QStringLiteral("/-\\");
    ++SimpleModeSpinnerCounter;
    ui->lblTimeToNextShot->setText(tr("Measurement in progress, please wait... %1")
                                       .arg(spinner.at(SimpleModeSpinnerCounter % 3)));
}

// Redraws the page from the status bit, the progress information and the hold flags, and can be
// called at any time. After a test the bar keeps the shots taken: with a maximum of 8, three shots
// show 3, while ten are cut to 8, because QProgressBar ignores a value above its maximum.
void DacSimpleMeasurementMode::progressUpdate()
{
    const QString na = tr("n/a");
    QString nextVoltage;
    QString currentVoltage;
    QString hint = tr("No test running");
    int shot = 0;
    const auto bit = statusBits.value(QStringLiteral("hv_on"));
    // Before initializeUi() there is no bit, and an early call, for instance from retranslateUi(),
    // returns before it touches a widget.
    if (!bit)
        return;
    // The page asking for high voltage shows only if the voltage is off and no test is on. A
    // running test whose voltage drops keeps its navigation page.
    ui->swSimpleMode->setCurrentWidget(!bit->isSet() && !ui->btnAutomaticTestStartStop->isChecked()
                                           ? ui->pageHvOnLabel
                                           : ui->pageSimpleModeNavigation);
    if (progressInformation.isRunning()) {
        // An empty hint leaves the label to the countdown and the spinner, which write it during a
        // test.
        hint.clear();
        nextVoltage = progressInformation.getNextVoltage();
        if (nextVoltage.isEmpty())
            nextVoltage = na;
        currentVoltage = progressInformation.getCurrentVoltage();
        if (currentVoltage.isEmpty())
            currentVoltage = na;
        // Has to come before the value is set below, since a shot number above the old maximum
        // would be ignored.
        if (ui->pbFinishLevel->maximum() != progressInformation.getNumberOfShots())
            ui->pbFinishLevel->setMaximum(progressInformation.getNumberOfShots());
        shot = progressInformation.getCurrentShot();
    }
    // A held test says so until the operator decides.
    if (heldForError)
        showHeldForError();
    else if (!hint.isEmpty())
        ui->lblTimeToNextShot->setText(endReason.isEmpty() ? hint : endReason);
    // An ended test keeps the shots it took on its phase; without one the bar shows no shot (its
    // text is empty), not "0 of" the last one.
    if (progressInformation.isRunning())
        ui->pbFinishLevel->setValue(shot);
    else if (shotsDone > 0)
        ui->pbFinishLevel->setValue(std::min(shotsDone, ui->pbFinishLevel->maximum()));
    else
        ui->pbFinishLevel->reset();
    ui->lblCurrentVoltage->setText(currentVoltage);
    ui->lblNextVoltage->setText(nextVoltage);
    applyStartStopRule();
}

void DacSimpleMeasurementMode::retranslateUi()
{
    // A language change may arrive before the form has been set up, when there is nothing to
    // translate.
    if (!ui || !ui->btnPauseTest)
        return;
    // Puts the texts of the form back, so all texts that depend on the state are set again after
    // it.
    ui->retranslateUi(this);
    progressUpdate();
    showPause(ui->btnPauseTest->isChecked());
    if (ui->btnPauseTest->isChecked())
        ui->lblTimeToNextShot->setText(tr("Press 'Go on with test' to continue"));
    else
        ui->lblTimeToNextShot->clear();
    updateStartStopButton();
}

// Installed on the application, the filter sees the events of every object. Only the closing of a
// main window leads to the question, and the order of the conditions keeps it from being asked for
// anything else.
bool DacSimpleMeasurementMode::eventFilter(QObject *watched, QEvent *event)
{
    auto *window = qobject_cast<QMainWindow *>(watched);
    if (event->type() == QEvent::Close && window && !confirmCloseDuringTest(*window)) {
        // Returning true only keeps the event from the window. A close event is accepted by
        // default, so without ignore() the window would still close.
        event->ignore();
        return true;
    }
    return Shared::Layout::LayoutElementWidget::eventFilter(watched, event);
}

void DacSimpleMeasurementMode::resizeEvent(QResizeEvent *event)
{
    placeCableCoreLabel();
    Shared::Layout::LayoutElementWidget::resizeEvent(event);
}

// Places the label at the upper right of the frame. With a frame 200 wide, margins of 9 on both
// sides and a label 24 wide, x is 200 - 9 - 9 - 24 = 158, so the label ends 18 before the frame's
// edge.
void DacSimpleMeasurementMode::placeCableCoreLabel()
{
    const QMargins margins = ui->fCurrentVoltage->contentsMargins();
    cableCoreLabel->move(ui->fCurrentVoltage->width() - margins.left() - margins.right() -
                             cableCoreLabel->width(),
                         margins.top());
}

// Built from the fixed elements "dac" and "measurement", whereas the device, request and response
// paths below start from the device's contexts.
QString DacSimpleMeasurementMode::moduleAttribute(const QString &name) const
{
    return getAttributePath(Shared::GuiContexts::Modules, QStringLiteral("dac"),
                            QStringLiteral("measurement"), name);
}

QString DacSimpleMeasurementMode::deviceAttribute(const QStringList &elements) const
{
    return Widgets::Frame::ContextPath(getDeviceContext(), Shared::GuiContexts::Modules, elements);
}

// The counterpart of responseAttribute(): start_acquisition is written under the request path, and
// isAcquisitionRunning() reads the same name under the response path.
QString DacSimpleMeasurementMode::requestAttribute(const QString &name) const
{
    return Widgets::Frame::ContextPath(getRequestContext(), Shared::GuiContexts::Modules, {name});
}

QString DacSimpleMeasurementMode::responseAttribute(const QStringList &elements) const
{
    return Widgets::Frame::ContextPath(getResponseContext(), Shared::GuiContexts::Modules,
                                       elements);
}

QString DacSimpleMeasurementMode::connectionAttribute(const QString &message) const
{
    return Widgets::Frame::ProtocolPath(*this, message);
}

// Without a configuration repository the value is dropped silently, so a caller learns of success
// only from the response attributes.
void DacSimpleMeasurementMode::write(const QString &path, const QVariant &value,
                                     const int &updatePoint) const
{
    if (const auto appConfig = Utilities::GetAppConfigRepositoryInterface())
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            path, value, Bramlet::Notification::UpdatePoint(updatePoint));
}

// The command is wrapped in a compact JSON object: abc is sent as {"navigate":"abc"}.
// QJsonDocument does the quoting, so special characters in a command cannot break the message.
void DacSimpleMeasurementMode::writeNavigation(const QString &command, const int &updatePoint) const
{
    write(requestAttribute(QStringLiteral("procedure_navigation")),
          QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("navigate"), command}})
                                .toJson(QJsonDocument::Compact)),
          updatePoint);
}

} // namespace LayoutElements::Measurement
