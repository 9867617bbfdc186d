// Test actions and the automatic shot cycle of the simple measurement mode.
#include "DacSimpleMeasurementMode.h"

#include "CloseDuringTest.h"
#include "Manual/ManualMeasurement.h"
#include "StopConfirmation.h"

#include "DacSimpleMeasurementMode_p.h"
#include "LiveViews/LiveViews.h"

#include <Widgets/DeviceElementFrame.h>
#include <Widgets/StatusBit.h>

#include <Analysis/utils/ShotSignalUtilities.h>
#include <DacUtils/DeletedLater.h>
#include <Devices/utils/DeviceHardwareParameter.h>

#include <CommonDRELM/CommonHelpers.h>
#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/DAC/DacErrorInformation.h>
#include <CommonDRELM/Entries/Results/Space2D/RawDataPropertyNames.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>
#include <CommonDRELM/ParsedElementValue.h>

#include <Shared/Logging/Log.h>

#include <Utilities/Conversion/NamedConverter.h>
#include <Utilities/DataEntryMonitor.h>
#include <Utilities/NotificationWrapper.h>
#include <Utilities/ScopedSignalBlocker.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <cmath>

namespace LayoutElements::Measurement {

namespace {

// Two parsed voltages are equal within the relative precision of a double.
bool SimpleModeVoltagesEqual(const double &first, const double &second)
{
    // The difference is scaled up by 1e12 and held against the smaller magnitude: 2.0 and
    // 2.000000000001 count as equal, 2.0 and 2.00001 do not. If either value is zero, only an
    // exact zero on the other side matches.
    return std::abs(first - second) * 1e12 <= std::min(std::abs(first), std::abs(second));
}

} // namespace

// The icon travels as an int, and the role in addBoxButton() too, because the header only
// forward-declares QMessageBox and so cannot name its enums.
QMessageBox *DacSimpleMeasurementMode::makeBox(int icon, const QString &title, const QString &text)
{
    QMessageBox *box = Manual::MakeBox(*this, getContext(), icon, title, text);
    // Callers compare clickedButton() after exec() has returned, so the box must not delete itself
    // when it closes.
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    return box;
}

QPushButton *DacSimpleMeasurementMode::addBoxButton(QMessageBox &box, const QString &text, int role)
{
    QPushButton *button = box.addButton(text, QMessageBox::ButtonRole(role));
    CommonDRELM::ApplyMessageBoxButtonStyle(button);
    return button;
}

// Begin Test and Finish Test.
void DacSimpleMeasurementMode::on_btnAutomaticTestStartStop_clicked(bool checked)
{
    // The state after the click decides, so emitFinishTest() reaches finishTest() through this
    // slot by emitting clicked(false).
    if (checked)
        beginTest();
    else
        finishTest();
}

// Every step that can still call the test off (the calibrator box, the link check, the phase
// choice) comes before start_stop_test is written true. Only then is the first shot taken or
// awaited.
void DacSimpleMeasurementMode::beginTest()
{
    // The procedure's answer to the reset stands at its first step as well.
    awaitProcedureStep(1);
    // The watcher is set up before this write, so an answer that comes while the calibrator box is
    // still open is already noted in firstProcedureStepAnswered.
    writeNavigation(QStringLiteral("reset"), 8);
    bool cancelled = false;
    {
        // While dialogOpen is not zero, onProcedureNavigationResponse() and the first-step watcher
        // schedule no shot. The inner scope lowers it again before the rest of the method runs.
        const ScopedAtomicIntLocker locker(&dialogOpen, this);
        Manual::PageBox box(makeBox(
            QMessageBox::Warning, tr("Warning"),
            tr("Please make sure that the calibrator is disconnected before starting the test!")));
        QPushButton *ok = addBoxButton(*box, tr("OK"), QMessageBox::AcceptRole);
        QPushButton *cancel = addBoxButton(*box, tr("Cancel"), QMessageBox::RejectRole);
        box->setDefaultButton(ok);
        // Boxes run their own event loop, in which the page can go. Wherever exec() returns false,
        // the method therefore leaves without touching a member.
        if (!box.exec())
            return;
        cancelled = box->clickedButton() == cancel;
    }
    // The link may have gone while the box was open (or before its loss was noticed): no test
    // begins without the test set there.
    if (!cancelled && (!linkEstablished || Manual::ReachOf(*this) != Manual::LinkReach::Reached)) {
        MODULE_LOG().warning() << "DacSimpleMeasurementMode::beginTest() no connection to the test "
                                  "set, no test is begun";
        ui->lblTimeToNextShot->setText(
            tr("The connection to the test set is lost: no test can be begun."));
        cancelled = true;
    }
    if (cancelled) {
        stopAwaitingFirstProcedureStep();
        // The operator's click has already checked the button. setChecked() emits no clicked(), so
        // taking it back does not run finishTest().
        ui->btnAutomaticTestStartStop->setChecked(false);
        return;
    }
    // What the previous test left behind is dropped only past the cancel branch, so a cancelled
    // Begin Test keeps the earlier endReason.
    stopConfirmation->reset();
    heldForLink = false;
    heldForError = false;
    publishHeld();
    endReason.clear();
    if (isMultiCableCore()) {
        // With each phase open and unselected again, hasUnfinishedSelectedPhase() is false until
        // selectCablePhase() has chosen one.
        for (auto phase = cablePhases.begin(); phase != cablePhases.end(); ++phase) {
            phase->finished = false;
            phase->selected = false;
        }
    }
    resetProcedureToStart();
    // A box's loop may see the page go.
    const QPointer<DacSimpleMeasurementMode> self(this);
    if (!selectCablePhase())
        return;
    write(deviceAttribute({QStringLiteral("start_stop_test")}), true);
    LiveViews::WriteLiveAttribute(Manual::EndedHeldTestPath(*this), QString());
    // The answer already stored is fed in by hand, because a change report may not come if the
    // text stays the same. Handling it can open a box or end the procedure, hence the check of
    // self afterwards.
    progressInformation.reset();
    onProcedureNavigationResponse(
        Widgets::Frame::ReadText(responseAttribute({QStringLiteral("procedure_navigation")})));
    if (!self)
        return;
    ui->pbFinishLevel->setTextVisible(true);
    showPause(false);
    if (isDeviceErrorSet()) {
        // The test set holds an error and would refuse the start: the test is held at once.
        stopAwaitingFirstProcedureStep();
        holdForError();
    } else if (firstProcedureStepAnswered) {
        // The answer came while firstShotAwaitsProcedure was still false, so the watcher only
        // noted it. The shot has to be taken from here, as no second answer need follow.
        onTryToStartNextMeasurement();
    } else {
        // From here on the watcher's handler takes the shot, and onProcedureNavigationResponse()
        // holds back so that the same answer does not schedule a second one.
        firstShotAwaitsProcedure = true;
        firstShotTimer->start();
    }
    applyPauseButtonRule();
}

void DacSimpleMeasurementMode::finishTest()
{
    // The cycle ends before anything is written, so no timer or deferred request can ask for
    // another shot once the stop is on its way.
    endShotCycle();
    // This has to be read before heldForLink is cleared below. A test finished after the link came
    // back gets no reason.
    if (heldForLink && !linkEstablished)
        endReason = tr("The test was ended while the connection to the test set was lost.");
    heldForLink = false;
    heldForError = false;
    publishHeld();
    write(requestAttribute(QStringLiteral("start_acquisition")), false);
    write(deviceAttribute({QStringLiteral("start_stop_test")}), false);
    stopConfirmation->start(linkEstablished);
    showPause(false);
    applyPauseButtonRule();
}

void DacSimpleMeasurementMode::emitFinishTest()
{
    // Going through the button's signal runs whatever is connected to it, just as a click would.
    // Emitting the signal does not itself change the button's checked state.
    Q_EMIT ui->btnAutomaticTestStartStop->clicked(false);
}

// Replaces any earlier watcher, so one step is awaited at a time. Call it before the navigation
// command whose answer is wanted. beginTest() waits for step 1, goOnAfterLink() for the step the
// test was held at.
void DacSimpleMeasurementMode::awaitProcedureStep(int shot)
{
    firstProcedureStepAnswered = false;
    // Every answer counts, also one that repeats the last (a binding reports changes only).
    firstStepWatcher = DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(
        responseAttribute({QStringLiteral("procedure_navigation")}), true, true);
    const QPointer<DacSimpleMeasurementMode> self(this);
    // The handler can reach stopAwaitingFirstProcedureStep() through
    // onTryToStartNextMeasurement(), which resets this very wrapper while its callback is still
    // running.
    firstStepWatcher->connectUpdateHandler<QString>([self, shot](const QString &text) {
        if (!self)
            return;
        // The text is parsed into an object of its own, so progressInformation changes only in
        // onProcedureNavigationResponse().
        CommonDRELM::DAC::utils::DacProgressInformation answer;
        answer.setRunning(true);
        answer.parseProgressInformation(text);
        // Answers that stand at another step are passed over: while step 1 is awaited, one that
        // reports shot 7 of what ran before takes no shot.
        if (!answer.hasCurrentShot() || answer.getCurrentShot() != shot)
            return;
        // The answer is noted even when a pause or an open box forbids the shot. beginTest()
        // relies on that when the answer comes before it has finished its questions.
        self->firstProcedureStepAnswered = true;
        if (self->firstShotAwaitsProcedure && !self->ui->btnPauseTest->isChecked() &&
            self->dialogOpen == 0)
            self->onTryToStartNextMeasurement();
    });
}

void DacSimpleMeasurementMode::stopAwaitingFirstProcedureStep()
{
    // firstProcedureStepAnswered is left as it is; awaitProcedureStep() lowers it when the next
    // wait begins.
    firstShotAwaitsProcedure = false;
    firstShotTimer->stop();
    firstStepWatcher.reset();
}

// Local state only: nothing is written to the test set and the pause button stays as it is, so
// callers do both themselves. The label is cleared too, which is why a held or paused text must be
// set after this call.
void DacSimpleMeasurementMode::endShotCycle()
{
    stopAwaitingFirstProcedureStep();
    nextShotClock.invalidate();
    workingProgressTimer->stop();
    nextMeasurementTimer->stop();
    resultReceiveTimer->stop();
    shotResultState = 0;
    // With this false, onNewDacResult() drops a result that still comes, and onStartReply()
    // ignores a refusal of the request.
    awaitingResult = false;
    // Otherwise a request put off until the running acquisition ends could still go out after the
    // cycle was stopped.
    acquisitionRequestDeferred = false;
    ui->lblTimeToNextShot->clear();
}

bool DacSimpleMeasurementMode::confirmCloseDuringTest(QWidget &window)
{
    // The status as it is now as well: the close may come before its report.
    const QString running = QStringLiteral("running");
    const bool testRunning = sequenceStatus == running ||
                             Widgets::Frame::ReadText(deviceAttribute(
                                 {QStringLiteral("measurement_sequence_status")})) == running;
    // The finish is handed over as a callback, so whether the test is ended lies with
    // closeDuringTest and the operator's answer. dialogOpen goes along with it.
    return closeDuringTest->closeGoesOn(window, testRunning, dialogOpen, [this] { finishTest(); });
}

void DacSimpleMeasurementMode::holdForLink()
{
    MODULE_LOG().warning() << "DacSimpleMeasurementMode::holdForLink() the connection to the test "
                              "set was lost during the test, the test is held";
    heldForLink = true;
    // Nothing scheduled or queued takes a shot; a result of the shot in flight that still comes
    // is taken, its time-out is not.
    const bool shotInFlight = awaitingResult;
    // endShotCycle() clears awaitingResult, so it is saved before and put back after. Without
    // that, the result of the shot in flight would be dropped as one nobody waits for.
    endShotCycle();
    awaitingResult = shotInFlight;
    write(requestAttribute(QStringLiteral("start_acquisition")), false);
    // The checked pause button is what keeps later procedure answers from scheduling a shot while
    // the test is held.
    showPause(true);
    applyPauseButtonRule();
    showHeldForLink();
    publishHeld();
}

// Ends the test as finishTest() does, but leaves out the start_acquisition request and tells the
// confirmation that there is no link.
void DacSimpleMeasurementMode::endForAnotherTestSet()
{
    const QString serial = Widgets::Frame::ReadText(Manual::LinkSerialPath(*this));
    MODULE_LOG().warning() << "DacSimpleMeasurementMode::endForAnotherTestSet() the connection "
                              "carries another test set, serial="
                           << serial << ", the held test is ended";
    endShotCycle();
    heldForLink = false;
    heldForError = false;
    publishHeld();
    // Nothing goes to the connection: the test set on it now is not the test's.
    write(deviceAttribute({QStringLiteral("start_stop_test")}), false);
    Manual::NoteEndedHeldTest(*this);
    stopConfirmation->start(false);
    endReason =
        tr("The test was ended: the connection carries another test set now (%1).").arg(serial);
    showPause(false);
    applyPauseButtonRule();
    progressUpdate();
}

void DacSimpleMeasurementMode::publishHeld()
{
    // Both kinds of hold are published as one flag, so the two members must have their new values
    // before this is called.
    LiveViews::WriteLiveAttribute(LiveViews::TestHeldPath(*this), heldForLink || heldForError);
}

void DacSimpleMeasurementMode::showHeldForLink()
{
    // One text for each stage of the hold: while the link is away the operator is asked to
    // reconnect, and once it is back the text names the step the test will repeat.
    if (!linkEstablished) {
        ui->lblTimeToNextShot->setText(
            tr("The connection to the test set is lost. The test waits for the test set: "
               "reconnect it."));
        return;
    }
    const QString voltage = progressInformation.getCurrentVoltage();
    ui->lblTimeToNextShot->setText(
        tr("The test set is connected again. Press 'Go on with test' to go on at step %1 (%2).")
            .arg(progressInformation.getCurrentShot())
            .arg(voltage.isEmpty() ? tr("n/a") : voltage));
}

bool DacSimpleMeasurementMode::isDeviceErrorSet() const
{
    // The bit is read from its entry at each call instead of from a stored copy. A value that is
    // missing or no bool converts to false, which counts as no error.
    return Widgets::Frame::ReadValue(
               responseAttribute({QStringLiteral("device_status"), QStringLiteral("status_bits"),
                                  QStringLiteral("error")}))
        .toBool();
}

void DacSimpleMeasurementMode::onDeviceErrorBit(bool set)
{
    // The checked start button stands for a running test; an error told outside a test does not
    // hold anything.
    if (set && ui->btnAutomaticTestStartStop->isChecked())
        holdForError();
}

void DacSimpleMeasurementMode::onStartReply(const QString &text)
{
    // Text that is not a JSON object gives an empty object and so an empty status, which is
    // ignored below. Any other status than "success" counts as a refusal, but only while a shot is
    // awaited.
    const QJsonObject answer = QJsonDocument::fromJson(text.toUtf8()).object();
    const QString status = answer.value(QStringLiteral("status")).toString();
    // Only a start the element asked for and waits on; the stop's answers are the confirmation's.
    if (!awaitingResult || status.isEmpty() || status == QLatin1String("success"))
        return;
    MODULE_LOG().warning() << "DacSimpleMeasurementMode::onStartReply() the test set refused the "
                              "start: "
                           << status;
    holdForError();
}

// The first part runs for each reported error, the part after the heldForError check once per
// hold. Unlike holdForLink(), the awaited result is given up here, so going on takes the shot
// again.
void DacSimpleMeasurementMode::holdForError()
{
    // Every error told is answered at once, also one that replaces another while held: high
    // voltage off, then the stop once the error is read (the stop clears it at the test set).
    // Only to the test's own test set: an error told while the connection carries another one is
    // that one's.
    if (linkEstablished) {
        requestHighVoltageOff();
        stopAfterErrorRead();
    }
    if (heldForError)
        return;
    MODULE_LOG().warning() << "DacSimpleMeasurementMode::holdForError() the test set reports an "
                              "error during the test, the test is held with high voltage off";
    // Set before the cycle is ended and the texts are shown, so a further error told from here on
    // returns at the check above.
    heldForError = true;
    // The shot in flight is lost with the error: nothing scheduled, queued or awaited goes on.
    endShotCycle();
    write(requestAttribute(QStringLiteral("start_acquisition")), false);
    showPause(true);
    applyPauseButtonRule();
    showHeldForError();
    publishHeld();
}

// Two events can trigger the stop: an update of the error entry or the 300 ms timer.
// errorReadWatcher doubles as the mark that the stop is still due.
void DacSimpleMeasurementMode::stopAfterErrorRead()
{
    const QPointer<DacSimpleMeasurementMode> self(this);
    const auto stop = [self] {
        if (!self || !self->errorReadWatcher)
            return;
        // Reset before the stop is requested, so the event that comes second finds no watcher and
        // does nothing.
        self->errorReadWatcher.reset();
        RequestStop(*self);
    };
    const QString path = connectionAttribute(QStringLiteral("get_error"));
    errorReadWatcher =
        DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(path, true, false);
    errorReadWatcher->connectUpdateHandler<QVariant>([stop](const QVariant &) { stop(); });
    // The handler is connected and active before the request is written, so a quick answer is not
    // missed.
    errorReadWatcher->setActive(true);
    write(path, QStringLiteral("{}"));
    // A test set that does not answer is told to stop all the same.
    QTimer::singleShot(300, this, stop);
}

void DacSimpleMeasurementMode::showHeldForError()
{
    ui->lblTimeToNextShot->setText(
        tr("The test is held: the test set reported an error and was told to stop and to switch "
           "the high voltage off. Press 'Go on with test' to go on at step %1 or 'Finish Test' "
           "to end the test.")
            .arg(progressInformation.getCurrentShot()));
}

// Serves both kinds of hold and clears both flags, as one repeat of the step covers them. The
// pause must already be lifted by the caller: the first-step watcher takes no shot while the pause
// button is checked.
void DacSimpleMeasurementMode::goOnAfterLink()
{
    heldForLink = false;
    heldForError = false;
    publishHeld();
    // The shot in flight when the link went is taken again.
    awaitingResult = false;
    ui->lblTimeToNextShot->clear();
    // The repeat asks for the step's voltage again; its answer takes the shot.
    awaitProcedureStep(progressInformation.getCurrentShot());
    // Set before the repeat is written. For a test held at step 4, the answer standing at 4 then
    // takes exactly one shot through the watcher, and onProcedureNavigationResponse() does not
    // schedule another.
    firstShotAwaitsProcedure = true;
    firstShotTimer->start();
    repeatProcedureStep();
}

// The click has already toggled the button, so a refused resume has to check it again with
// showPause(true). The error branches come before the link branch, because a test can be held for
// both and needs the error gone as well as the link back.
void DacSimpleMeasurementMode::on_btnPauseTest_clicked(bool checked)
{
    if (checked) {
        // A shot in progress ends with its result; the pause holds the next one back.
        if (awaitingResult) {
            // Only the wait for the next shot is stopped. The result time-out and the progress
            // timer keep running for the shot in progress.
            nextShotClock.invalidate();
            nextMeasurementTimer->stop();
        } else {
            endShotCycle();
        }
        showPause(true);
        ui->lblTimeToNextShot->setText(tr("Press 'Go on with test' to continue"));
    } else if (heldForError && (isDeviceErrorSet() || !linkEstablished)) {
        // The error still held at the test set: the test stays held.
        showPause(true);
        showHeldForError();
        return;
    } else if (heldForError) {
        showPause(false);
        goOnAfterLink();
    } else if (heldForLink) {
        // The test goes on only with the test set back.
        if (!linkEstablished) {
            showPause(true);
            showHeldForLink();
            return;
        }
        showPause(false);
        goOnAfterLink();
    } else {
        // The phase question comes up only when a selection is pending and no selected phase is
        // still open. When it returns false, the page may be gone, so the method leaves at once.
        if (phaseSelectionPending && !hasUnfinishedSelectedPhase() && !selectCablePhase())
            return;
        showPause(false);
        // With the shot still in progress its result leads on to the next one.
        const QPointer<DacSimpleMeasurementMode> self(this);
        if (!awaitingResult)
            onTryToStartNextMeasurement();
        if (!self)
            return;
    }
    applyPauseButtonRule();
}

void DacSimpleMeasurementMode::showPause(bool paused)
{
    // Without the blocker, setChecked() would send toggled() to whatever is connected to the
    // button.
    const Utilities::ScopedSignalBlocker blocker(ui->btnPauseTest);
    ui->btnPauseTest->setChecked(paused);
    ui->btnPauseTest->setText(paused ? tr("Go on with test") : tr("Pause test"));
    ui->btnPauseTest->setIcon(QIcon(paused ? QStringLiteral(":/Pellwick/Resources/play.png")
                                           : QStringLiteral(":/Pellwick/Resources/pause.png")));
}

void DacSimpleMeasurementMode::on_btnAdvanced_clicked(bool checked)
{
    ui->wAdvanced->setVisible(checked);
}

bool DacSimpleMeasurementMode::hasUnfinishedSelectedPhase() const
{
    // A phase counts only while it is both selected and unfinished: with L1 selected and finished
    // and L2 not yet selected the answer is false, so a new selection is needed. An empty map
    // gives false too.
    for (const CablePhase &phase : cablePhases) {
        if (!phase.finished && phase.selected)
            return true;
    }
    return false;
}

void DacSimpleMeasurementMode::repeatProcedureStep()
{
    // Only the step is asked for again. The shot follows from the answer, through the wait in
    // onProcedureNavigationResponse() or through the first-step watcher after a hold.
    writeNavigation(QStringLiteral("repeat"));
}

void DacSimpleMeasurementMode::resetProcedureToStart()
{
    // Nothing of the test or phase before shows: no shot taken, no step done.
    shotsDone = 0;
    if (procedureContainer)
        procedureContainer->clear();
    writeNavigation(QStringLiteral("to_start"));
    // Index 15 is the upper end that processDacResult() keeps to. One index up is reckoned there
    // as twice the saturation, so the procedure starts at the most sensitive setting and is turned
    // down from the results.
    write(requestAttribute(QStringLiteral("attenuator_index")), 15);
}

void DacSimpleMeasurementMode::requestHighVoltageOff() const
{
    RequestHighVoltageOff(*this);
}

void DacSimpleMeasurementMode::startNextMeasurementWait()
{
    // While this timer is active, onProcedureNavigationResponse() returns early, so a repeated
    // answer does not start the wait over.
    nextMeasurementTimer->start();
    nextShotClock.restart();
}

void DacSimpleMeasurementMode::onProcedureNavigationResponse(const QString &text)
{
    // The sequence status decides whether the procedure counts as running. It is set before the
    // text is parsed, as in awaitProcedureStep().
    progressInformation.setRunning(sequenceStatus == QLatin1String("running"));
    progressInformation.parseProgressInformation(text);
    if (Devices::utils::GetCurrentDacDeviceMode(getContext(), getDeviceIdentification()) ==
            CommonDRELM::DAC::TwoSideMeasurementMode &&
        !progressInformation.getCurrentVoltage().isEmpty()) {
        // In two-side mode a step whose voltage equals the converter's minimum range is not
        // measured: the procedure is moved on at once, and the answer to that move comes back
        // through this method.
        const double voltage =
            voltageConverter->parseString(progressInformation.getCurrentVoltage(), 0.0, nullptr);
        const double minimum =
            voltageConverter->getSpecification().getUnitSpecification().getMinimumRange();
        const QPointer<DacSimpleMeasurementMode> self(this);
        if (SimpleModeVoltagesEqual(voltage, minimum))
            goToNextProcedureStep(false);
        // Moving on can end the procedure instead of asking for the next step, and the page may be
        // gone by the time that returns.
        if (!self)
            return;
    }
    if (procedureContainer && progressInformation.isRunning())
        procedureContainer->setStepIndex(progressInformation.getCurrentShot() - 1);
    progressUpdate();
    // While the first shot awaits the procedure's first step, that answer takes the shot.
    if (!progressInformation.isRunning() || !progressInformation.hasCurrentShot() ||
        nextMeasurementTimer->isActive() || workingProgressTimer->isActive() ||
        firstShotAwaitsProcedure || ui->btnPauseTest->isChecked() || dialogOpen != 0)
        return;
    // The hint is looked at only once a shot is really due, so the box does not come up during a
    // pause, another box or a wait already running.
    const QJsonObject hint = progressInformation.getHintObject();
    if (progressInformation.hasHint() && hint.value(QStringLiteral("message")).toString() ==
                                             QLatin1String("maximum_voltage_overload")) {
        const QString maximum = hint.value(QStringLiteral("maximum_voltage")).toString();
        bool aborted = false;
        {
            const ScopedAtomicIntLocker locker(&dialogOpen, this);
            Manual::PageBox box(
                makeBox(QMessageBox::Information, tr("Maximum voltage exceeded"),
                        tr("This voltage is above the maximum of %1. \nThe voltage will be "
                           "automatically corrected to %1.")
                            .arg(maximum)));
            const QString goOn = tr("Continue");
            const QString abort = tr("Abort");
            box->setInformativeText(tr("To go on with testing, click '%1'.\nIf you want to abort "
                                       "the test, click '%2'.")
                                        .arg(goOn, abort));
            box->setDefaultButton(addBoxButton(*box, goOn, QMessageBox::YesRole));
            QPushButton *abortButton = addBoxButton(*box, abort, QMessageBox::NoRole);
            if (!box.exec())
                return;
            aborted = box->clickedButton() == abortButton;
        }
        // The inner scope has closed by now, so dialogOpen is lowered and the finish does not run
        // as if this box were still open.
        if (aborted) {
            // Finish Test stops the test set and switches high voltage off.
            emitFinishTest();
            return;
        }
    }
    startNextMeasurementWait();
}

void DacSimpleMeasurementMode::onTryToStartNextMeasurement()
{
    // Whichever way the call came, the wait for the first step is over. A further answer then
    // cannot take a second shot, and later answers schedule shots in the normal way again.
    stopAwaitingFirstProcedureStep();
    nextShotClock.invalidate();
    // A shot that fell due after the test was finished is not taken.
    if (!ui->btnAutomaticTestStartStop->isChecked())
        return;
    // A test set holding an error refuses the start: the test is held at once.
    if (isDeviceErrorSet()) {
        holdForError();
        return;
    }
    if (isHighVoltageOn()) {
        // A put-off request counts as a shot under way just like a written one: the result is
        // awaited and the progress timer runs in both cases.
        acquisitionRequestDeferred = isAcquisitionRunning();
        if (!acquisitionRequestDeferred)
            write(requestAttribute(QStringLiteral("start_acquisition")), true);
        awaitingResult = true;
        workingProgressTimer->start();
        applyPauseButtonRule();
        return;
    }
    {
        const ScopedAtomicIntLocker locker(&dialogOpen, this);
        // With high voltage off no shot is requested. Once the box is confirmed the normal wait
        // starts again, and its end leads to another try and, if needed, to the same box.
        Manual::PageBox box(makeBox(QMessageBox::Warning, tr("Warning"),
                                    tr("Please make sure that the HV is switched on!")));
        box->setDefaultButton(addBoxButton(*box, tr("OK"), QMessageBox::AcceptRole));
        if (!box.exec())
            return;
    }
    // Finished or paused meanwhile: no further try.
    if (dialogOpen == 0 && ui->btnAutomaticTestStartStop->isChecked() &&
        !ui->btnPauseTest->isChecked())
        startNextMeasurementWait();
}

void DacSimpleMeasurementMode::onNewDacResult(QString resultUuid)
{
    // The first result taken clears awaitingResult, so a duplicate or late one is logged and
    // dropped and cannot move the procedure on twice.
    if (!awaitingResult) {
        MODULE_LOG().warning() << "DacSimpleMeasurementMode::onNewDacResult() no shot awaits a "
                                  "result, uuid="
                               << resultUuid;
        return;
    }
    const auto result = CommonDRELM::ParsedElementValue<CommonDRELM::Entries::Test::DacResultV1>(
        resultMonitor->getElement(resultUuid));
    // A result that cannot be parsed leaves awaitingResult set, so the time-out still deals with
    // the shot.
    if (!result) {
        MODULE_LOG().warning() << "DacSimpleMeasurementMode::onNewDacResult() no DAC result, uuid="
                               << resultUuid;
        return;
    }
    processDacResult(result);
}

double DacSimpleMeasurementMode::ResultSaturation(
    const CommonDRELM::Entries::Test::ShotV1 &shot,
    const CommonDRELM::Entries::Test::DacResultV1ConstPtr &result)
{
    if (!result)
        return 0.0;
    // The signal is judged from its first zero crossing on. Without crossings, or with a negative
    // first one, it starts at sample 0. quint64(-1) is the largest value of the type and so sets
    // no upper limit.
    const QVector<int> crossings = result->zeroCrossings();
    const quint64 first = crossings.isEmpty() ? 0 : quint64(std::max(0, crossings.first()));
    return ::Analysis::utils::SignalSaturation(
        shot, first, quint64(-1),
        CommonDRELM::Entries::Results::Space2D::RawDataPropertyNames::SamplesPd);
}

void DacSimpleMeasurementMode::processDacResult(
    const CommonDRELM::Entries::Test::DacResultV1ConstPtr &result)
{
    workingProgressTimer->stop();
    applyPauseButtonRule();
    // A result can still come in while the test is held or paused, and the text telling the
    // operator what to do must then stay instead of being cleared.
    if (heldForError)
        showHeldForError();
    else if (heldForLink)
        showHeldForLink();
    else if (ui->btnPauseTest->isChecked())
        ui->lblTimeToNextShot->setText(tr("Press 'Go on with test' to continue"));
    else
        ui->lblTimeToNextShot->clear();
    resultReceiveTimer->stop();
    // onResultReceiveTimeout() goes on only in state 1, so a time-out already queued for this shot
    // has no effect.
    shotResultState = 2;
    awaitingResult = false;
    ++shotsDone;

    double saturation = 0.0;
    if (result)
        saturation = ResultSaturation(getShot(result->shotDataRef()), result);
    // The corrections start from the index the test set reports, not from the one last requested.
    int attenuator =
        Widgets::Frame::ReadValue(responseAttribute({QStringLiteral("attenuator_index")})).toInt();
    const double soft = softlevelAttenuationChange;
    const double hard = hardlevelAttenuationChange;
    const QString attenuatorPath = requestAttribute(QStringLiteral("attenuator_index"));

    // With the defaults of 25 and 10, results from 25 % to 75 % leave the attenuator alone.
    // Between 10 % and 25 % the index goes up by one. Below 10 % it climbs until the doubled value
    // reaches 25 %: 4 % at index 8 becomes 8, 16 and 32 %, so 11 is written.
    if (saturation < soft) {
        if (attenuator < 15) {
            if (saturation < hard) {
                do {
                    ++attenuator;
                    saturation *= 2.0;
                } while (saturation < soft && attenuator < 15);
            } else {
                ++attenuator;
            }
            write(attenuatorPath, attenuator);
        }
        goToNextProcedureStep(false);
    } else if (saturation > 100.0 - soft) {
        // Above 90 % the operator is asked, and the handler moves the procedure itself, hence the
        // return.
        if (saturation > 100.0 - hard) {
            handleFarTooHighSaturation(saturation, attenuator);
            return;
        }
        const double current =
            voltageConverter->parseString(progressInformation.getCurrentVoltage(), 0.0, nullptr);
        const double next =
            voltageConverter->parseString(progressInformation.getNextVoltage(), 0.0, nullptr);
        // Between 75 % and 90 % the shot is kept, and only a higher next voltage calls for a
        // correction: 80 % at index 10 then writes 9. At index 0 there is nothing left to lower.
        if (next > current && attenuator > 0)
            write(attenuatorPath, attenuator - 1);
        goToNextProcedureStep(false);
    } else {
        goToNextProcedureStep(false);
    }
}

void DacSimpleMeasurementMode::handleFarTooHighSaturation(double saturation, int attenuator)
{
    const QString repeat = tr("Repeat measurement");
    const QString goOn = tr("Continue with test");
    const QString abort = tr("Abort");
    bool repeatClicked = false;
    bool continueClicked = false;
    {
        const ScopedAtomicIntLocker locker(&dialogOpen, this);
        Manual::PageBox box(
            makeBox(QMessageBox::Question, tr("Saturation too high"),
                    tr("The saturation is too high (%1 %).\nThe attenuation will be "
                       "increased.")
                        .arg(saturation, 0, 'g', 6)));
        box->setInformativeText(
            tr("\u2460 If you want to repeat the measurement, click '%1'.\n\u2461 If you want to "
               "continue the test, click '%2'.\n\u2462 If you want to abort the test, click the "
               "button '%3'.")
                .arg(repeat, goOn, abort));
        // The three buttons share one role, so the answer can only be told by comparing the
        // clicked button itself.
        QPushButton *repeatButton =
            addBoxButton(*box, tr("\u2460 %1").arg(repeat), QMessageBox::AcceptRole);
        QPushButton *continueButton =
            addBoxButton(*box, tr("\u2461 %1").arg(goOn), QMessageBox::AcceptRole);
        QPushButton *abortButton =
            addBoxButton(*box, tr("\u2462 %1").arg(abort), QMessageBox::AcceptRole);
        box->setDefaultButton(repeatButton);
        // Closing the box with Escape counts as Abort and finishes the test.
        box->setEscapeButton(abortButton);
        if (!box.exec())
            return;
        repeatClicked = box->clickedButton() == repeatButton;
        continueClicked = box->clickedButton() == continueButton;
    }
    if (!repeatClicked && !continueClicked) {
        emitFinishTest();
        return;
    }
    const int before = attenuator;
    const double soft = softlevelAttenuationChange;
    // Each index down is reckoned as half the saturation: 96 % at index 10 gives 48 % at index 9
    // and the loop ends. At index 0 nothing changes and nothing is written, though the chosen step
    // is still taken.
    while (attenuator > 0 && saturation > 100.0 - soft) {
        --attenuator;
        saturation /= 2.0;
    }
    if (attenuator != before)
        write(requestAttribute(QStringLiteral("attenuator_index")), attenuator);
    // The new index is requested before either navigation command, so it applies to the repeated
    // shot as well as to the next step.
    if (continueClicked)
        goToNextProcedureStep(false);
    else
        repeatProcedureStep();
}

void DacSimpleMeasurementMode::onResultReceiveTimeout()
{
    workingProgressTimer->stop();
    applyPauseButtonRule();
    ui->lblTimeToNextShot->clear();
    // A held test is told on its page; no box stands between the operator and Reconnect.
    if (heldForLink || heldForError) {
        awaitingResult = false;
        if (heldForError)
            showHeldForError();
        else
            showHeldForLink();
        return;
    }
    if (shotResultState != 1 || !awaitingResult)
        return;
    // Cleared before the box opens, so a result that arrives while the operator decides is dropped
    // and the shot is not handled twice.
    awaitingResult = false;
    goToNextProcedureStep(true);
}

void DacSimpleMeasurementMode::goToNextProcedureStep(const bool &checkDeviceError)
{
    // With the check, the procedure never moves to the next step: the operator either aborts or
    // has the same step repeated. Without it, the next step is asked for, or the procedure ends
    // when there is none.
    if (checkDeviceError) {
        const QString text =
            Widgets::Frame::ReadText(connectionAttribute(QStringLiteral("get_error")));
        qint64 timestamp = 0;
        uint detail = 0;
        const CommonDRELM::DAC::DacErrorIdentification id =
            CommonDRELM::DAC::utils::ParseDacErrorInformation(text, &timestamp, &detail);
        QString title;
        QString description;
        const QString message = CommonDRELM::DAC::utils::GetErrorStringForDacErrorIdentification(
            id, timestamp, detail, &title, &description);
        MODULE_LOG().warning() << "DacSimpleMeasurementMode::goToNextProcedureStep() error='"
                               << message << "'";
        // A shot without result never moves the procedure on silently: the operator decides.
        const QString abort = tr("Abort");
        const QString goOn = tr("Go on with measurement");
        bool aborted = false;
        {
            const ScopedAtomicIntLocker locker(&dialogOpen, this);
            // Without a known error the box just tells that no result was received. A voltage
            // slope that is too small shows its description and a hint about the grounding stick;
            // any other error shows its full message.
            const bool none = id == CommonDRELM::DAC::UnknownDacError ||
                              id == CommonDRELM::DAC::NoDacErrorReceived;
            Manual::PageBox box(makeBox(QMessageBox::Information, tr("Error during measurement"),
                                        id == CommonDRELM::DAC::HighVoltageSlopeTooSmall
                                            ? description
                                        : none ? tr("No result received")
                                               : message));
            if (id == CommonDRELM::DAC::HighVoltageSlopeTooSmall) {
                box->setInformativeText(
                    tr("Please check if the grounding stick is removed from the test object and "
                       "the cable is not shorted!\nIf you want to abort the test, click the "
                       "button '%1' otherwise click '%2' to repeat the measurement.")
                        .arg(abort, goOn));
            } else {
                box->setInformativeText(tr("If you want to abort the test, click the button "
                                           "'%1' otherwise click '%2' to repeat the "
                                           "measurement.")
                                            .arg(abort, goOn));
            }
            QPushButton *abortButton = addBoxButton(*box, abort, QMessageBox::NoRole);
            addBoxButton(*box, goOn, QMessageBox::YesRole);
            // Abort is the default, so pressing Enter ends the test and does not start another
            // shot.
            box->setDefaultButton(abortButton);
            if (!box.exec())
                return;
            aborted = box->clickedButton() == abortButton;
        }
        if (aborted)
            emitFinishTest();
        else
            repeatProcedureStep();
        return;
    }
    if (progressInformation.hasNextShot())
        writeNavigation(QStringLiteral("next"));
    else
        endOfProcedure();
}

} // namespace LayoutElements::Measurement
