/*
 * Shows the state of one calibration and sends the requests to start or reset it. initializeUi
 * chooses the PD or TV calibration node by the element name; initializeCalibration then stores the
 * type, binds the target edit, follows status and factor and reads their starting values. Changes
 * land in m_calibrationStatus and m_calibrationFactor, and retranslateUi builds the texts from
 * these members and the type. The buttons only write to the process attribute; the displayed
 * status changes when the status attribute does.
 */
#include "PDChannelCalibrationControl.h"

#include "LayoutElementSupport.h"
#include "ui_PDChannelCalibrationControl.h"

#include <CommonDRELM/EnumerationTexts.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Logging/Log.h>

#include <Utilities/NotificationWrapper.h>

namespace CommonDRELM::LayoutElements {

namespace {

// One class answers to two element names. A further name would also need its own branch in
// initializeUi, otherwise the element ends up as an unknown calibration type.
const Shared::Layout::LayoutElementSelfRegistration<PDChannelCalibrationControl>
    CalibrationControlRegistration({QStringLiteral("PDChannelCalibrationControl"),
                                    QStringLiteral("TVChannelCalibrationControl")});

const QString PdCalibrationControlName = QStringLiteral("PDChannelCalibrationControl");
const QString TvCalibrationControlName = QStringLiteral("TVChannelCalibrationControl");

// Fixed notation with three decimals: 1.23456 becomes "1.235" and 0.0004 becomes "0.000".
QString CalibrationFactorText(const double &factor)
{
    return QString::number(factor, 'f', 3);
}

} // namespace

PDChannelCalibrationControl::PDChannelCalibrationControl(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , Devices::PdDeviceChannelContextVisitor(context, orientation,
                                             QStringLiteral("device_identification"),
                                             QStringLiteral("channel_index"))
    , m_form(std::make_unique<Ui::PDChannelCalibrationControl>())
{
    m_form->setupUi(this);
}

// Defined here, where the Ui class is complete; the header only declares it, and the unique_ptr
// needs the full type to delete the form.
PDChannelCalibrationControl::~PDChannelCalibrationControl() = default;

void PDChannelCalibrationControl::initializeUi()
{
    const bool replay = isReplayDevice();
    // Hidden first for every name. Only the PD branch shows it again, and only on a replay device,
    // so a TV element never displays it.
    m_form->wReplayInformation->hide();
    m_form->wCalibrationInput->setVisible(!replay);
    const QString name = getOrientation().elementName;
    if (name == PdCalibrationControlName) {
        m_form->wReplayInformation->setVisible(replay);
        initializePdCalibration();
    } else if (name == TvCalibrationControlName) {
        initializeTvCalibration();
    } else {
        // With an unexpected name m_calibrationType stays NoCalibration and both notifications
        // stay null. The buttons are hidden as well, so no click can ask getCalibrationProcessPath
        // for a path this type does not have.
        MODULE_LOG().warning() << "PDChannelCalibrationControl::initializeUi() invalid element "
                                  "creation found, element name=" +
                                      name;
        m_form->lblCalibrationStatus->setText(tr("Unknown calibration type provided"));
        m_form->btnCalibrate->hide();
        m_form->btnReset->hide();
        m_form->wInput->hide();
    }
}

void PDChannelCalibrationControl::initializePdCalibration()
{
    // The node lies below the channel, so each PD channel has its own calibration.
    initializeCalibration(
        PdCalibration,
        Support::ModulesContextBelow(getChannelContext(), {QStringLiteral("pd_calibration")}),
        QStringLiteral("DrelmQiecConversion"), 100.0);
}

void PDChannelCalibrationControl::initializeTvCalibration()
{
    // The node lies below the device, not the channel, so the TV elements opened for different
    // channels of one device work on the same calibration.
    initializeCalibration(
        TvCalibration,
        Support::ModulesContextBelow(getDeviceContext(),
                                     {QStringLiteral("tv_channel"), QStringLiteral("calibration")}),
        QStringLiteral("DrelmHighVoltageConversion"), 5.0);
}

void PDChannelCalibrationControl::initializeCalibration(
    const CalibrationType &type, const Shared::GuiContexts::ReaderInterface::ConstPtr &node,
    const QString &converter, const double &defaultTarget)
{
    // Set before the rest because retranslateUi and getCalibrationProcessPath choose by the type.
    // With NoCalibration still in place, applyStatus at the end would show the text for an unknown
    // type.
    m_calibrationType = type;
    const Utilities::GuiContextVisitor calibration(node);
    const QString statusPath =
        calibration.getAttributePath(Shared::GuiContexts::Modules, QStringLiteral("status"));
    const QString factorPath = calibration.getAttributePath(Shared::GuiContexts::Modules,
                                                            QStringLiteral("calibration_factor"));
    const QString targetPath = calibration.getAttributePath(Shared::GuiContexts::Modules,
                                                            QStringLiteral("calibration_target"));
    // A shared_ptr takes its deleter anew with each reset; without the second argument the wrapper
    // would be destroyed by a plain delete.
    m_statusNotification.reset(
        new Utilities::NotificationWrapper(getAppConfig(), statusPath, true, false),
        Support::DeleteLater);
    m_factorNotification.reset(
        new Utilities::NotificationWrapper(getAppConfig(), factorPath, true, false),
        Support::DeleteLater);

    m_form->wInput->initialize<double>(node, node, Shared::GuiContexts::Modules,
                                       QStringLiteral("calibration_target"), converter, false,
                                       false, 0.0, 0.0);
    // A target the device holds stays; a device without one gets the default, a replay none.
    if (!isReplayDevice() &&
        !ConfigurationAttributes::ReadValue(getAppConfig(), targetPath).isValid())
        m_form->wInput->setValue<double>(defaultTarget);

    // Status and factor arrive independently and in either order. Each handler stores its value
    // and rebuilds the text, so after the second one the label shows both; in between it may
    // combine a new status with the former factor.
    m_statusNotification->connectUpdateHandler<QString>(Support::WhileAlive(
        this, [this](const QString &status) { onCalibrationStatusChanged(status); }));
    m_statusNotification->setActive(true);
    m_factorNotification->connectUpdateHandler<double>(Support::WhileAlive(
        this, [this](const double &factor) { onCalibrationFactorChanged(factor); }));
    m_factorNotification->setActive(true);

    // Read before applyStatus, which builds the text from this member: a calibrated channel would
    // otherwise first show the factor as 0.000. A factor that is not set reads as 0.
    m_calibrationFactor = ConfigurationAttributes::ReadValue(getAppConfig(), factorPath).toDouble();
    applyStatus(ConfigurationAttributes::ReadText(getAppConfig(), statusPath));
}

void PDChannelCalibrationControl::retranslateUi()
{
    m_form->retranslateUi(this);
    QString status;
    QString caption;
    // Status and caption must be set after the form's own texts, which would overwrite them.
    // Without a type the caption stays empty.
    switch (m_calibrationType) {
    case TvCalibration:
        status = getCalibrationStatusStringForTvCalibration();
        caption = tr("TV Calibration input");
        break;
    case PdCalibration:
        status = getCalibrationStatusStringForPdCalibration();
        caption = tr("PD Calibration input");
        break;
    default:
        status = tr("Unknown calibration type provided");
        break;
    }
    m_form->lblCalibrationStatus->setText(status);
    m_form->lblInformation->setText(caption);
}

QString PDChannelCalibrationControl::getCalibrationStatusStringForPdCalibration() const
{
    // Every status besides the two named cases reads as not calibrated, and the factor appears in
    // the text only for a calibrated channel.
    switch (m_calibrationStatus) {
    case Calibrated:
        return tr("PD Channel is calibrated. Calibration factor is %1")
            .arg(CalibrationFactorText(m_calibrationFactor));
    case CalibrationRunning:
        return tr("Calibration of this PD Channel is currently running");
    default:
        return tr("PD Channel is NOT calibrated");
    }
}

QString PDChannelCalibrationControl::getCalibrationStatusStringForTvCalibration() const
{
    // Has the same cases as the PD variant, so a new status value needs a text in both methods.
    switch (m_calibrationStatus) {
    case Calibrated:
        return tr("TV Channel is calibrated. Calibration factor is %1")
            .arg(CalibrationFactorText(m_calibrationFactor));
    case CalibrationRunning:
        return tr("Calibration of TV Channel is currently running");
    default:
        return tr("TV Channel is NOT calibrated");
    }
}

QString PDChannelCalibrationControl::getCalibrationProcessPath()
{
    // These paths repeat the nodes chosen in initializeTvCalibration and initializePdCalibration,
    // with "process" as the last element. Both places must stay in step, or a request would go to
    // a different node than the one whose status is shown.
    switch (m_calibrationType) {
    case TvCalibration:
        return joinedContext(getDeviceContext(), Shared::GuiContexts::Modules,
                             {QStringLiteral("tv_channel"), QStringLiteral("calibration"),
                              QStringLiteral("process")});
    case PdCalibration:
        return joinedContext(getChannelContext(), Shared::GuiContexts::Modules,
                             {QStringLiteral("pd_calibration"), QStringLiteral("process")});
    default:
        MODULE_LOG().warning() << "PDChannelCalibrationControl::getCalibrationProcessPath() no "
                                  "valid calibration type available";
        return QString();
    }
}

void PDChannelCalibrationControl::on_btnCalibrate_clicked()
{
    // Changes nothing in the element itself: the button and the target edit stay enabled until the
    // status attribute reports the running calibration.
    Support::WriteValue(getAppConfig(), getCalibrationProcessPath(),
                        ConvertCalibrationProcessToString(CalibrationStarting));
}

void PDChannelCalibrationControl::on_btnReset_clicked()
{
    // Goes to the same attribute as the start request, with another value. The displayed status
    // and factor remain until their notifications arrive.
    Support::WriteValue(getAppConfig(), getCalibrationProcessPath(),
                        ConvertCalibrationProcessToString(CalibrationReset));
}

void PDChannelCalibrationControl::onCalibrationStatusChanged(const QString &status)
{
    applyStatus(status);
}

void PDChannelCalibrationControl::applyStatus(const QString &status)
{
    // Must be stored before retranslateUi, which reads the member and not the argument.
    m_calibrationStatus = ConvertStringToCalibrationStatus(status);
    retranslateUi();
    // While a calibration runs, neither a second start nor a new target can be entered; the reset
    // button stays enabled so that a reset can be requested during the run.
    const bool idle = m_calibrationStatus != CalibrationRunning;
    m_form->btnCalibrate->setEnabled(idle);
    m_form->wInput->setEnabled(idle);
    m_form->btnReset->setEnabled(true);
}

void PDChannelCalibrationControl::onCalibrationFactorChanged(const double &factor)
{
    // Stored whatever the status is, so the value is at hand once the status changes to
    // calibrated.
    m_calibrationFactor = factor;
    retranslateUi();
}

} // namespace CommonDRELM::LayoutElements
