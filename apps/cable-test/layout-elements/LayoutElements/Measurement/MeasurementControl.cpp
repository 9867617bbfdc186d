/*
 * Drives a hand-operated high-voltage test on one device, with the layout id choosing between
 * three variants of the same form. Device notifications and a periodic refresh both lead to
 * getProgressInformation(), whose result sets the buttons and labels. Button slots write requests
 * to the device, and the display then follows what the device reports back. sequenceStatus, the
 * checked state of the buttons and the validity of the two clocks are the shared state, so the
 * order in which they are updated matters.
 */
#include "MeasurementControl.h"

#include "ui_ManualMeasurement.h"

#include <Widgets/DeviceElementFrame.h>
#include <Widgets/StatusBit.h>

#include <DacUtils/DeletedLater.h>
#include <Devices/utils/DeviceHardwareParameter.h>

#include <CommonDRELM/ConnectionStatus.h>
#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <Utilities/BindingNotificationWrapper.h>
#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppConfig/Interfaces/AttributeInterface.h>
#include <Bramlet/AppConfig/Interfaces/AttributesQueryInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

namespace TestNames = CommonDRELM::Entries::Test::TestPropertyNames;

namespace LayoutElements::Measurement {

namespace {

// One class serves three ids. Each id listed here needs its branch in controlTypeFromId(),
// otherwise the element is built as UnknownControl.
const Shared::Layout::LayoutElementSelfRegistration<MeasurementControl> ControlRegistration(
    {QStringLiteral("MeasurementControl"), QStringLiteral("VlfMeasurementControl"),
     QStringLiteral("LeakageCurrentMeasurementControl")});

// Texts of the form; the class's own texts come through tr().
const char *const cControlFormContext = "MeasurementControl";
// tr() uses the class name with its namespaces as context, so this string has to change together
// with either of them, or the lookups made with it find no translation.
const char *const cControlClassContext = "LayoutElements::Measurement::MeasurementControl";

} // namespace

// UnknownControl is not rejected later: initializeUi() hides nothing for it, and
// on_btnTesting_clicked() takes the same path as for DAC, without starting an acquisition.
qint32 MeasurementControl::controlTypeFromId(const QString &id)
{
    if (id == QLatin1String("MeasurementControl"))
        return DacControl;
    if (id == QLatin1String("VlfMeasurementControl"))
        return VlfControl;
    if (id == QLatin1String("LeakageCurrentMeasurementControl"))
        return LeakageCurrentControl;
    return UnknownControl;
}

// The variant is fixed here from orientation.elementName and does not change afterwards. The
// language is handed to the converter as a function, so it is read when the function is called and
// not frozen at construction.
MeasurementControl::MeasurementControl(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , CommonDRELM::Devices::DacDeviceContextVisitor(context, orientation,
                                                    Widgets::Frame::SerialNumberOption())
    , ui(std::make_unique<Manual::Form>())
    , controlType(controlTypeFromId(orientation.elementName))
    , statusRefreshTimer(new QTimer(this))
    , voltageConverter(
          context, QStringLiteral("DrelmHighVoltageConversion"),
          [] { return qApp->property("current_language").toLocale(); },
          qMakePair(QStringLiteral("bestFit"), QVariant()), std::function<void()>())
    , bindings(DacUtils::MakeDeletedLater<Utilities::BindingNotificationWrapper>())
{
    Manual::SetUpForm(*ui, this, QStringLiteral("MeasurementControl"), cControlFormContext);
    // An invalid clock means "not running". isValid() is used as that flag in onStatusRefresh()
    // and acquisitionChanged(), so a clock has to be invalidated and not merely ignored when its
    // activity ends.
    measurementClock.invalidate();
    testClock.invalidate();
    statusRefreshTimer->setObjectName(QStringLiteral("statusRefreshTimer"));
}

MeasurementControl::~MeasurementControl() = default;

void MeasurementControl::initializeUi()
{
    voltageConverter.setParsingOption(QStringLiteral("allowValueOnly"));
    voltageConverter.setParsingOption(QStringLiteral("allowValueAndPrefixOnly"));
    // 50 ms gives up to 20 refreshes a second. The timer is only configured here; FollowLink()
    // receives it when the connection status changes.
    statusRefreshTimer->setInterval(50);
    connect(statusRefreshTimer, &QTimer::timeout, this, &MeasurementControl::onStatusRefresh);

    // The lambdas below hold a QPointer, which turns null when the widget is destroyed, so a
    // notification that arrives late does nothing.
    const QPointer<MeasurementControl> self(this);
    // progressWrapper is null until this assignment, and progressUpdate() returns at once in that
    // case, so a handler that runs during the binding does no harm.
    progressWrapper = Manual::BindDevice(
        *bindings, *this,
        {Manual::TextHandler(this, &MeasurementControl::onConnectionStatusChanged),
         Manual::ChangeHandler(this, &MeasurementControl::progressUpdate),
         Manual::ChangeHandler(this, &MeasurementControl::onMeasurementSequenceStatusRefresh),
         [self](const bool &running) {
             if (self)
                 self->acquisitionChanged(running);
         },
         Manual::TextHandler(this, &MeasurementControl::onCableCoreNameChanged)});

    statusBits = Manual::CreateStatusBits(getResponseContext(), *ui, [self](const QString &name) {
        return self ? self->statusBitCaption(name) : QString();
    });
    // The next and previous steps are worked out again as soon as this bit changes, without
    // waiting for a progress notification.
    if (const auto bit = statusBits.value(QStringLiteral("hv_on")))
        connect(bit, &Widgets::StatusBit::currentStatusChanged, this,
                &MeasurementControl::progressUpdate);

    cableCoreSelection = Manual::EmbedCableCoreSelection(*ui, getContext(), getOrientation());
    if (cableCoreSelection)
        connect(this, &MeasurementControl::cableCoreNameSelectionEnabled, cableCoreSelection.data(),
                [self](bool enable) {
                    if (self)
                        Manual::EnableCableCoreSelection(self->cableCoreSelection, enable);
                });

    // Without btnMeasure, the VLF and leakage-current variants start and stop the acquisition from
    // on_btnTesting_clicked(). The hidden voltage label also makes onStatusRefresh() skip the
    // voltage read for VLF.
    if (controlType == VlfControl) {
        ui->btnMeasure->hide();
        ui->lblCurrentVoltage->hide();
    } else if (controlType == LeakageCurrentControl) {
        ui->btnMeasure->hide();
    }
    if (controlType != LeakageCurrentControl)
        Manual::EmbedAttenuationSelection(*ui, getContext(), getOrientation());
    // Fills the form for the first time. It comes last because it ends in progressUpdate(), which
    // needs progressWrapper and the finished form.
    onMeasurementSequenceStatusRefresh();
}

// The status text passed in is not used; FollowLink() gets the timer and the status bits to act
// on.
void MeasurementControl::onConnectionStatusChanged(QString)
{
    Manual::FollowLink(statusRefreshTimer, *this, statusBits);
}

void MeasurementControl::onStatusRefresh()
{
    const bool hvOn = Manual::IsBitSet(statusBits, QStringLiteral("hv_on"));
    // isVisibleTo(this) asks about the label's own hidden state, even while the whole widget is
    // not on screen. A failed voltage display ends the refresh, leaving durations and buttons as
    // they were.
    if (ui->lblCurrentVoltage->isVisibleTo(this) &&
        !Manual::ShowDeviceVoltage(*ui, *this, voltageAttribute, voltageConverter, hvOn))
        return;
    Manual::ShowTestDuration(ui->lblDurationTest,
                             readCurrentTestProperty({TestNames::MetaData.name(),
                                                      TestNames::MetaInformation::Start.name()}),
                             cControlClassContext);
    // DAC shows the time since the current shot began, the other variants the time since the test
    // or its current step began.
    Manual::ShowClock(ui->lblDurationHighVoltage,
                      controlType == DacControl ? measurementClock : testClock,
                      cControlClassContext);
    // More than a read: for VLF this call can move to another step through minimumStepSkip, so a
    // timer tick alone may write a navigation request.
    const CommonDRELM::DAC::utils::DacProgressInformation info = getProgressInformation();
    // A checked button stays enabled so that a running test can be ended even after hv_on has
    // dropped. Starting one needs hv_on and no running shot: unchecked with hv_on set and a valid
    // measurementClock gives disabled.
    ui->btnTesting->setEnabled(ui->btnTesting->isChecked() ||
                               (!measurementClock.isValid() && hvOn));
    ui->btnMeasure->setEnabled(Manual::CanMeasure(info, hvOn, measurementClock.isValid()));
}

// Handles the device's report that an acquisition began or ended. For DAC, the reports true,
// false, false start the clock, then end the shot and advance one step, then do nothing, because
// the clock is already invalid at the second false.
void MeasurementControl::acquisitionChanged(bool running)
{
    if (controlType == DacControl) {
        // A stop without a running acquisition ends no shot.
        const bool shotEnded = !running && measurementClock.isValid();
        // The button is updated before canSelectNextStep() below reads its checked state.
        // shotEnded is taken even earlier, since invalidating the clock would lose the answer.
        Manual::ShowAcquisition(ui->btnMeasure, running);
        if (running)
            measurementClock.start();
        else
            measurementClock.invalidate();
        if (shotEnded && canSelectNextStep(getProgressInformation()))
            on_btnNext_clicked();
    } else {
        // Outside DAC this clock is never started, so the enable rule for btnTesting comes down to
        // hv_on alone.
        measurementClock.invalidate();
    }
    // The cable core cannot be changed during an acquisition, in any variant.
    Q_EMIT cableCoreNameSelectionEnabled(!running);
}

// Reads the current progress and, for VLF, lets minimumStepSkip pass over a step at minimum
// voltage. The returned info was read before such a skip, so it may still describe the step just
// left.
CommonDRELM::DAC::utils::DacProgressInformation MeasurementControl::getProgressInformation()
{
    // Filled by ReadProgress() and then handed to minimumStepSkip together with the result of the
    // minimum test.
    QString text;
    const CommonDRELM::DAC::utils::DacProgressInformation info = Manual::ReadProgress(
        progressWrapper, controlType != DacControl || sequenceStatus == QLatin1String("running"),
        text);
    // The cheap tests come first: the device mode is looked up only for VLF with a non-empty
    // voltage, and the voltage is converted only if that mode matches.
    const bool minimum =
        controlType == VlfControl && !info.getCurrentVoltage().isEmpty() &&
        Devices::utils::GetCurrentDacDeviceMode(getContext(), getDeviceIdentification()) ==
            CommonDRELM::DAC::VlfMeasurementMode &&
        Manual::IsMinimumVoltage(voltageConverter, info.getCurrentVoltage());
    // Called even when minimum is false, so the skip logic sees each reading. The callbacks are
    // the button slots, so a skipped step also restarts the test clock while testing.
    minimumStepSkip.apply(
        minimum, text, canSelectNextStep(info), canSelectPreviousStep(info),
        [this] { on_btnNext_clicked(); }, [this] { on_btnPrevious_clicked(); });
    return info;
}

bool MeasurementControl::canSelectNextStep(
    const CommonDRELM::DAC::utils::DacProgressInformation &info) const
{
    // The checked state of btnMeasure counts only for DAC; the VLF and leakage-current variants
    // hide that button and pass false.
    return Manual::HasNextStep(info, controlType == DacControl && ui->btnMeasure->isChecked());
}

bool MeasurementControl::canSelectPreviousStep(
    const CommonDRELM::DAC::utils::DacProgressInformation &info) const
{
    return Manual::HasPreviousStep(info, controlType == DacControl && ui->btnMeasure->isChecked());
}

void MeasurementControl::progressUpdate()
{
    if (!progressWrapper)
        return;
    // Fetched once and used for both step checks, so the buttons and the displayed values come
    // from the same reading.
    const CommonDRELM::DAC::utils::DacProgressInformation info = getProgressInformation();
    Manual::ApplyProgress(*ui, info, canSelectNextStep(info), canSelectPreviousStep(info),
                          tr("This voltage is above the maximum of %1. \nThe voltage was "
                             "automatically corrected to %1."),
                          cControlClassContext);
}

void MeasurementControl::onMeasurementSequenceStatusRefresh()
{
    // Stored before progressUpdate(), because for DAC getProgressInformation() compares it with
    // "running"; the other order would show progress by the previous status.
    sequenceStatus = Manual::ApplySequenceStatus(
        *ui, *this, currentTestElement, cControlClassContext,
        [this](const QString &identifier) { return findCurrentTestElement(identifier); });
    progressUpdate();
}

// Another cable core starts the procedure over from its first position; the name itself is not
// needed for the request.
void MeasurementControl::onCableCoreNameChanged(QString)
{
    Manual::WriteNavigation(*this, QStringLiteral("to_start"));
}

void MeasurementControl::on_btnTesting_clicked(bool checked)
{
    // If the start or stop was not written, the clock and the acquisition stay untouched.
    if (!Manual::WriteStartStopTest(*this, *this, ui->btnTesting, checked, cControlClassContext))
        return;
    if (controlType == VlfControl || controlType == LeakageCurrentControl) {
        if (checked)
            testClock.start();
        else
            testClock.invalidate();
        // Sent after the test request, for the stop as well: checked is true to begin acquiring
        // and false to end it.
        Manual::Write(Manual::RequestPath(*this, QStringLiteral("start_acquisition")), checked);
    } else {
        testClock.invalidate();
    }
}

void MeasurementControl::on_btnMeasure_clicked(bool checked)
{
    Manual::Write(Manual::RequestPath(*this, QStringLiteral("start_acquisition")), checked);
}

// Also called from code, after a finished DAC shot and by the minimum-voltage skip, so it must not
// assume a user's click.
void MeasurementControl::on_btnNext_clicked()
{
    Manual::WriteNavigation(*this, QStringLiteral("next"));
    restartTestClockWhileTesting();
}

void MeasurementControl::on_btnPrevious_clicked()
{
    Manual::WriteNavigation(*this, QStringLiteral("previous"));
    restartTestClockWhileTesting();
}

// Makes the test clock count per step: 90 s into a step, next or previous sets it back to 0. The
// checked test is needed because restart() requires a clock that was started.
void MeasurementControl::restartTestClockWhileTesting()
{
    if ((controlType == VlfControl || controlType == LeakageCurrentControl) &&
        ui->btnTesting->isChecked())
        testClock.restart();
}

void MeasurementControl::on_btnInsertShot_clicked()
{
    // The dialog gets the voltage as the text shown in the label, along with the converter that
    // handles such texts.
    Manual::OpenInsertShot(voltageConverter, getRequestContext(), ui->btnInsertShot,
                           ui->lblRepeatShotVoltage->text());
}

void MeasurementControl::on_btnInsertTestComment_clicked()
{
    // Saving goes through the callback, so the comment is written by saveTestComment() from the
    // same commentEditor that is handed over here.
    Manual::EditTestComment(commentEditor, currentTestElement, ui->btnInsertTestComment, this,
                            [this] { saveTestComment(); });
}

void MeasurementControl::saveTestComment()
{
    Manual::SaveTestComment(commentEditor, *this);
}

Manual::DataElementPtr MeasurementControl::findCurrentTestElement(const QString &identifier) const
{
    return Manual::FindTestElement(identifier);
}

QVariant MeasurementControl::readCurrentTestProperty(const QStringList &path) const
{
    return Manual::ReadTestProperty(currentTestElement, path);
}

QString MeasurementControl::statusBitCaption(const QString &name) const
{
    return Manual::StatusBitCaption(cControlClassContext, name);
}

void MeasurementControl::retranslateUi()
{
    // There is nothing to translate until the form has its widgets.
    if (!ui || !ui->btnTesting)
        return;
    Manual::RetranslateForm(*ui, cControlFormContext);
    // Texts set while running are not part of the form's own translation, so they are produced
    // again in the new language.
    onMeasurementSequenceStatusRefresh();
}

void MeasurementControl::resizeEvent(QResizeEvent *event)
{
    QList<QLabel *> labels{ui->lblCurrentVoltage, ui->lblDurationTest};
    // Only DAC has the high-voltage duration fitted together with the other two labels.
    if (controlType == DacControl)
        labels << ui->lblDurationHighVoltage;
    Manual::FitLabelFonts(labels);
    Shared::Layout::LayoutElementWidget::resizeEvent(event);
}

} // namespace LayoutElements::Measurement
