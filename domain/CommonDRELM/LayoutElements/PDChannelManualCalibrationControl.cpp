/*
 * Edits a calibration factor by hand, for a PD channel or for the device's TV channel, depending
 * on the name under which the layout created the element. initializeUi() turns that name into a
 * calibration kind, and paths, captions and the visible parts follow from the kind. Status and
 * factor notifications store their value in a member and call retranslateUi(), which thus serves
 * as the general refresh as well as the language change. The buttons write to the configuration
 * and leave the display to the bindings and notifications.
 */
#include "PDChannelManualCalibrationControl.h"

#include "LayoutElementSupport.h"
#include "ui_PDChannelManualCalibrationControl.h"

#include <CommonDRELM/EnumerationTexts.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Logging/Log.h>

#include <Utilities/NotificationWrapper.h>

#include <QLabel>

namespace CommonDRELM::LayoutElements {

namespace {

// Both names create the same class; initializeUi() tells them apart by the orientation's element
// name, so a name added here needs a branch there.
const Shared::Layout::LayoutElementSelfRegistration<PDChannelManualCalibrationControl>
    ManualCalibrationRegistration({QStringLiteral("PDChannelManualCalibrationControl"),
                                   QStringLiteral("TVChannelManualCalibrationControl")});

const QString ManualValueConverter = QStringLiteral("ExtentedNumericFloatingPointValueConversion");
// The time constants the Qiec evaluation starts with.
constexpr double ManualDefaultQiecTau1 = 0.44;
constexpr double ManualDefaultQiecTau2 = 0.5;

} // namespace

PDChannelManualCalibrationControl::PDChannelManualCalibrationControl(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , Devices::PdDeviceChannelContextVisitor(context, orientation,
                                             QStringLiteral("device_identification"),
                                             QStringLiteral("channel_index"))
    , m_form(std::make_unique<Ui::PDChannelManualCalibrationControl>())
    , m_evaluation(context, orientation, QStringLiteral("device_identification"),
                   QStringLiteral("channel_index"))
{
    // Has to come first, since the label below is placed into the form's grid layout. The label is
    // a child of this widget, which deletes it; the raw pointer owns nothing.
    m_form->setupUi(this);
    // Shares the edit's cell: one of the two shows.
    m_notCalibrated = new QLabel(this);
    m_notCalibrated->setObjectName(QStringLiteral("lblNotCalibrated"));
    // Stays hidden until showFactorOrItsAbsence() decides, and for good when the element name is
    // unknown.
    m_notCalibrated->hide();
    m_form->gridLayoutContent->addWidget(m_notCalibrated, 0, 1);
}

PDChannelManualCalibrationControl::~PDChannelManualCalibrationControl() = default;

void PDChannelManualCalibrationControl::initializeUi()
{
    const QString name = getOrientation().elementName;
    if (name == QStringLiteral("PDChannelManualCalibrationControl")) {
        initializePdCalibration();
    } else if (name == QStringLiteral("TVChannelManualCalibrationControl")) {
        initializeTvCalibration();
    } else {
        // The kind stays NoCalibration here and no notification is made, so the factor edit and
        // its button are hidden instead of standing there unbound.
        MODULE_LOG().warning() << "PDChannelManualCalibrationControl::initializeUi() invalid "
                                  "element creation found, element name=" +
                                      name;
        m_form->lblManualCalibrationFactor->setText(tr("Unknown calibration type provided"));
        m_form->btnSetManualCalibration->hide();
        m_form->wManual->hide();
    }
}

void PDChannelManualCalibrationControl::initializePdCalibration()
{
    // The PD calibration belongs to the single channel, so its node is taken below the channel
    // context.
    initializeCalibration(
        PdCalibration,
        Support::ModulesContextBelow(getChannelContext(), {QStringLiteral("pd_calibration")}));
}

void PDChannelManualCalibrationControl::initializeTvCalibration()
{
    // The TV calibration is taken below the device context, so the channels of one device share
    // it.
    initializeCalibration(TvCalibration, Support::ModulesContextBelow(
                                             getDeviceContext(), {QStringLiteral("tv_channel"),
                                                                  QStringLiteral("calibration")}));
}

void PDChannelManualCalibrationControl::initializeCalibration(
    const CalibrationKind &kind, const Shared::GuiContexts::ReaderInterface::ConstPtr &node)
{
    // Set before anything else, because getCalibrationFactorPath() and
    // initializeEvaluationContainer() below choose by this member and not by the parameter.
    m_calibrationKind = kind;
    const Utilities::GuiContextVisitor calibration(node);
    const QString statusPath =
        calibration.getAttributePath(Shared::GuiContexts::Modules, QStringLiteral("status"));
    m_statusNotification.reset(
        new Utilities::NotificationWrapper(getAppConfig(), statusPath, true, false),
        Support::DeleteLater);
    m_factorNotification.reset(
        new Utilities::NotificationWrapper(getAppConfig(), getCalibrationFactorPath(), true, false),
        Support::DeleteLater);

    // A replay locks the edit's text and its buttons through flags rather than by disabling it,
    // because onCalibrationStatusChanged() enables the edit again whenever no calibration runs.
    const bool replay = isReplayDevice();
    const Utilities::Widgets::NumericLineEdit::ReadOnlyFlags flags =
        replay ? (Utilities::Widgets::NumericLineEdit::ReadOnlyButtons |
                  Utilities::Widgets::NumericLineEdit::ReadOnlyLineEdit)
               : Utilities::Widgets::NumericLineEdit::NotReadOnly;
    // The edit shows the stored factor; only a value the operator enters is written.
    m_form->wManual->initialize<double>(node, node, Shared::GuiContexts::Modules,
                                        QStringLiteral("calibration_factor"), ManualValueConverter,
                                        true, false, 0.0, 0.0);
    m_form->wManual->setReadOnlyFlags(flags);
    m_form->btnSetManualCalibration->setEnabled(!replay);
    // The tau buttons matter for the PD kind alone; the TV kind hides their container.
    if (kind == PdCalibration) {
        m_form->btnResetTauValuesToDefault->setEnabled(!replay);
        m_form->btnSetTauValues->setEnabled(!replay);
    }

    m_statusNotification->connectUpdateHandler<QString>(Support::WhileAlive(
        this, [this](const QString &status) { onCalibrationStatusChanged(status); }));
    // Activated after its handler is connected, so that no notification is lost in between; the
    // factor below follows the same order.
    m_statusNotification->setActive(true);
    m_factorNotification->connectUpdateHandler<double>(Support::WhileAlive(
        this, [this](const double &factor) { onCalibrationFactorChanged(factor); }));
    m_factorNotification->setActive(true);

    m_calibrationFactor =
        ConfigurationAttributes::ReadValue(getAppConfig(), getCalibrationFactorPath()).toDouble();
    initializeEvaluationContainer();
    if (kind == PdCalibration) {
        // Binding resets the flags of an edit.
        m_form->wTau1->setReadOnlyFlags(flags);
        m_form->wTau2->setReadOnlyFlags(flags);
    }
    // Called by hand as the last step to set up the initial display: it refreshes captions,
    // visibility and enabled states, which rely on the kind, the factor and the bindings made
    // above.
    onCalibrationStatusChanged(ConfigurationAttributes::ReadText(getAppConfig(), statusPath));
}

void PDChannelManualCalibrationControl::initializeEvaluationContainer()
{
    // For the TV kind the container disappears and the tau edits stay unbound, which is why the
    // tau slots return early for that kind.
    m_form->wPdTauValueContainer->setVisible(m_calibrationKind == PdCalibration);
    if (m_calibrationKind == TvCalibration)
        return;
    // The time constants live in the evaluation context, not below the calibration node. tauPath()
    // asks the same visitor, so the buttons write the attributes that these edits show.
    const auto evaluation = m_evaluation.getChannelContext();
    m_form->wTau1->initialize<double>(evaluation, evaluation, Shared::GuiContexts::Modules,
                                      QStringLiteral("qiec_tau1"), ManualValueConverter, false,
                                      false, 0.0, 0.0);
    m_form->wTau2->initialize<double>(evaluation, evaluation, Shared::GuiContexts::Modules,
                                      QStringLiteral("qiec_tau2"), ManualValueConverter, false,
                                      false, 0.0, 0.0);
}

// Also called from the status and factor handlers, so it must stay cheap and repeatable and must
// not write to the configuration.
void PDChannelManualCalibrationControl::retranslateUi()
{
    // Runs before the texts set below, as the form's generated texts could otherwise overwrite
    // them.
    m_form->retranslateUi(this);
    const bool replay = isReplayDevice();
    QString caption;
    // Before initializeUi() has set a kind, and for an unknown element name, the default branch
    // supplies the caption.
    switch (m_calibrationKind) {
    case TvCalibration:
        caption =
            replay ? tr("Current TV Calibration Factor:") : tr("Manual TV Calibration Factor:");
        break;
    case PdCalibration:
        caption =
            replay ? tr("Current PD Calibration Factor:") : tr("Manual PD Calibration Factor:");
        break;
    default:
        caption = tr("Unknown calibration type provided");
        break;
    }
    m_form->lblManualCalibrationFactor->setText(caption);
    // NoCalibration also gets the PD wording, but the label is not shown for that kind.
    m_notCalibrated->setText(m_calibrationKind == TvCalibration
                                 ? tr("TV Channel is NOT calibrated")
                                 : tr("PD Channel is NOT calibrated"));
    showFactorOrItsAbsence();
    // A refused action says why it is refused.
    const QString reason =
        replay ? tr("Calibration is not available for replay files.") : QString();
    // On a live device the reason is empty, which removes the tooltip.
    m_form->btnSetManualCalibration->setToolTip(reason);
    m_form->btnSetTauValues->setToolTip(reason);
    m_form->btnResetTauValuesToDefault->setToolTip(reason);
}

// Gives one path for watching, reading and writing the factor, so the three cannot drift apart.
// The kind must be set beforehand; without one it logs a warning and returns an empty string.
QString PDChannelManualCalibrationControl::getCalibrationFactorPath() const
{
    switch (m_calibrationKind) {
    case TvCalibration:
        return joinedContext(getDeviceContext(), Shared::GuiContexts::Modules,
                             {QStringLiteral("tv_channel"), QStringLiteral("calibration"),
                              QStringLiteral("calibration_factor")});
    case PdCalibration:
        return joinedContext(
            getChannelContext(), Shared::GuiContexts::Modules,
            {QStringLiteral("pd_calibration"), QStringLiteral("calibration_factor")});
    default:
        MODULE_LOG().warning() << "PDChannelManualCalibrationControl::getCalibrationFactorPath() "
                                  "no valid calibration type available";
        return QString();
    }
}

QString PDChannelManualCalibrationControl::tauPath(const QString &name) const
{
    return m_evaluation.getChannelContextPath(Shared::GuiContexts::Modules, name);
}

void PDChannelManualCalibrationControl::onCalibrationStatusChanged(const QString &status)
{
    // Stored before the refresh, because showFactorOrItsAbsence() reads the member and not the
    // text passed in.
    m_calibrationStatus = ConvertStringToCalibrationStatus(status);
    retranslateUi();
    const bool idle = m_calibrationStatus != CalibrationRunning;
    // The replay check is repeated here; without it, a status other than running would enable the
    // button that initializeCalibration() disabled.
    m_form->btnSetManualCalibration->setEnabled(idle && !isReplayDevice());
    // Needs no replay check, since the read-only flags still block input while the edit is
    // enabled.
    m_form->wManual->setEnabled(idle);
}

void PDChannelManualCalibrationControl::onCalibrationFactorChanged(const double &factor)
{
    // The refresh is needed because on a replay a changed factor can swap the edit for the label:
    // going from 0.0 to 1.5 brings the edit back unless the status is NotCalibrated.
    m_calibrationFactor = factor;
    retranslateUi();
}

void PDChannelManualCalibrationControl::showFactorOrItsAbsence()
{
    if (m_calibrationKind == NoCalibration)
        return;
    // A factor of 0 scales no charge: it is no calibration.
    const bool absent =
        isReplayDevice() && (m_calibrationStatus == NotCalibrated || !(m_calibrationFactor > 0.0));
    // The comparison !(factor > 0.0) also counts negative values and NaN as absent. On a live
    // device the edit stays visible even with a factor of 0.0, so that the operator can enter the
    // first one.
    m_form->wManual->setVisible(!absent);
    m_notCalibrated->setVisible(absent);
}

void PDChannelManualCalibrationControl::on_btnSetManualCalibration_clicked()
{
    // m_factorNotification watches this same path, so the refresh is left to
    // onCalibrationFactorChanged().
    Support::WriteValue(getAppConfig(), getCalibrationFactorPath(),
                        m_form->wManual->getValue<double>());
}

void PDChannelManualCalibrationControl::on_btnSetTauValues_clicked()
{
    if (m_calibrationKind == TvCalibration)
        return;
    // Takes both edits together, so a press stores tau1 as well when just tau2 was altered.
    Support::WriteValue(getAppConfig(), tauPath(QStringLiteral("qiec_tau1")),
                        m_form->wTau1->getValue<double>());
    Support::WriteValue(getAppConfig(), tauPath(QStringLiteral("qiec_tau2")),
                        m_form->wTau2->getValue<double>());
}

void PDChannelManualCalibrationControl::on_btnResetTauValuesToDefault_clicked()
{
    if (m_calibrationKind == TvCalibration)
        return;
    // Stores 0.44 and 0.5 straight away, without a further press on the set button; the edits are
    // bound to these attributes and are not touched here.
    Support::WriteValue(getAppConfig(), tauPath(QStringLiteral("qiec_tau1")),
                        ManualDefaultQiecTau1);
    Support::WriteValue(getAppConfig(), tauPath(QStringLiteral("qiec_tau2")),
                        ManualDefaultQiecTau2);
}

} // namespace CommonDRELM::LayoutElements
