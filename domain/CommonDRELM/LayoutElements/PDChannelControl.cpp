/*
 * Summarises one PD channel: whether measurement is enabled and how the PD and TV calibrations
 * stand. initializeUi registers bindings on the attributes, then fills the members by direct reads
 * and refreshes the labels; later changes pass through the handlers into the same members and
 * refresh methods. A UHF channel has no PD part, and the synchronisation source decides whether
 * the TV part is visible. on_btnGoToCalibration_clicked switches the application's layout to the
 * calibration entry found for this channel.
 */
#include "PDChannelControl.h"

#include "LayoutElementSupport.h"
#include "ui_PDChannelControl.h"

#include <CommonDRELM/DeviceLayoutEntryIdentifier.h>

#include <CommonDRELM/EnumerationTexts.h>
#include <CommonDRELM/Hardware/Hardware.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Logging/Log.h>

#include <Utilities/BindingNotificationWrapper.h>

#include <Bramlet/AppConfig/Interfaces/AttributeInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

namespace CommonDRELM::LayoutElements {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<PDChannelControl>
    ChannelControlRegistration({QStringLiteral("PDChannelControl")});

// Passed along with each identified binding and handed to the handler as its kind, so that one
// status handler and one factor handler serve both inputs.
const QString ChannelControlPdKind = QStringLiteral("pd");
const QString ChannelControlTvKind = QStringLiteral("tv");

// Texts of one calibrated input on the button and in the information line.
struct ChannelCalibrationTexts
{
    QString button;
    QString information;
};

} // namespace

// The channel type is determined once, and later code relies on m_uhfChannel alone. The
// initialiser can use the device context and the channel index because base classes are
// constructed before members.
PDChannelControl::PDChannelControl(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                   const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , Devices::PdDeviceChannelContextVisitor(context, orientation,
                                             QStringLiteral("device_identification"),
                                             QStringLiteral("channel_index"))
    , m_form(std::make_unique<Ui::PDChannelControl>())
    , m_uhfChannel(
          Hardware::utils::IsDeviceChannelFromTypeUhf(getDeviceContext(), int(getChannelIndex())))
    , m_bindings(new Utilities::BindingNotificationWrapper(), Support::DeleteLater)
{
    m_form->setupUi(this);
}

PDChannelControl::~PDChannelControl() = default;

// Channel attributes are reached through the device too: for channel index 2 the elements are
// "channels", "2", "pd_calibration" and "status".
QString PDChannelControl::devicePath(const QStringList &elements) const
{
    return joinedContext(getDeviceContext(), Shared::GuiContexts::Modules, elements);
}

void PDChannelControl::initializeUi()
{
    using Kind = std::function<void(const QString &, const QString &)>;
    using Factor = std::function<void(const QString &, const double &)>;
    const Kind status = Support::WhileAlive(this, [this](const QString &kind, const QString &text) {
        onCalibrationStatusChanged(kind, text);
    });
    const Factor factor =
        Support::WhileAlive(this, [this](const QString &kind, const double &value) {
            onCalibrationFactorChanged(kind, value);
        });
    const QString activePath = devicePath({QStringLiteral("active")});
    m_bindings->addBinding<bool>(
        std::function<void(const bool &)>(Support::WhileAlive(
            this, [this](const bool &active) { onMeasurementActiveChanged(active); })),
        activePath);

    const auto appConfig = getAppConfig();
    // A UHF channel gets neither bindings nor reads for the PD calibration. Its PD members keep
    // their initial values, and refreshCalibrationInformation leaves them out by the same flag.
    if (!m_uhfChannel) {
        const QString statusPath =
            devicePath({QStringLiteral("channels"), QString::number(getChannelIndex()),
                        QStringLiteral("pd_calibration"), QStringLiteral("status")});
        const QString factorPath =
            devicePath({QStringLiteral("channels"), QString::number(getChannelIndex()),
                        QStringLiteral("pd_calibration"), QStringLiteral("calibration_factor")});
        m_bindings->addIdentifiedBinding<QString>(ChannelControlPdKind, status, statusPath);
        m_bindings->addIdentifiedBinding<double>(ChannelControlPdKind, factor, factorPath);
        m_pdCalibrationFactor =
            ConfigurationAttributes::ReadValue(appConfig, factorPath).toDouble();
        m_pdCalibrationStatus = ConvertStringToCalibrationStatus(
            ConfigurationAttributes::ReadText(appConfig, statusPath));
    }
    // Decided once, since m_uhfChannel does not change here; the TV widgets, in contrast, follow
    // the synchronisation source while the element is open.
    m_form->btnGoToCalibration->setVisible(!m_uhfChannel);
    m_form->lblCalibrationCaption->setVisible(!m_uhfChannel);
    m_form->lblPdCalibrationInformation->setVisible(!m_uhfChannel);

    const QString tvStatusPath = devicePath(
        {QStringLiteral("tv_channel"), QStringLiteral("calibration"), QStringLiteral("status")});
    const QString tvFactorPath =
        devicePath({QStringLiteral("tv_channel"), QStringLiteral("calibration"),
                    QStringLiteral("calibration_factor")});
    const QString sourcePath =
        devicePath({QStringLiteral("tv_channel"), QStringLiteral("synchronisation_source")});
    // Bound even when the source currently hides the TV widgets. Their texts are kept up to date
    // while hidden and are right as soon as another source shows them.
    m_bindings->addIdentifiedBinding<QString>(ChannelControlTvKind, status, tvStatusPath);
    m_bindings->addIdentifiedBinding<double>(ChannelControlTvKind, factor, tvFactorPath);
    m_bindings->addBinding<QString>(
        std::function<void(const QString &)>(Support::WhileAlive(
            this, [this](const QString &source) { synchronisationSourceChanged(source); })),
        sourcePath);

    // The starting state comes from direct reads and then takes the same refresh methods as later
    // changes. An attribute that is not set reads as false.
    m_measurementActive = ConfigurationAttributes::ReadValue(appConfig, activePath).toBool();
    refreshMeasurementInformation();
    m_tvCalibrationFactor = ConfigurationAttributes::ReadValue(appConfig, tvFactorPath).toDouble();
    m_tvCalibrationStatus = ConvertStringToCalibrationStatus(
        ConfigurationAttributes::ReadText(appConfig, tvStatusPath));
    // Called once all four calibration values are in place, so that no text combines a status with
    // a factor not yet read.
    refreshCalibrationInformation();
    // Also sets the shared caption and the margins of the measurement area, through
    // updateCalibrationStatusCaption.
    synchronisationSourceChanged(ConfigurationAttributes::ReadText(appConfig, sourcePath));
}

void PDChannelControl::retranslateUi()
{
    // Puts the form's own texts back, so both refresh methods must follow to restore the ones
    // built from the members. Visibility does not depend on the language and is left alone.
    m_form->retranslateUi(this);
    refreshMeasurementInformation();
    refreshCalibrationInformation();
}

void PDChannelControl::onCalibrationFactorChanged(const QString &kind, const double &factor)
{
    // A PD value on a UHF channel or an unknown kind changes no member; the refresh then only
    // repeats the present texts.
    if (kind == ChannelControlPdKind && !m_uhfChannel)
        m_pdCalibrationFactor = factor;
    else if (kind == ChannelControlTvKind)
        m_tvCalibrationFactor = factor;
    refreshCalibrationInformation();
}

void PDChannelControl::onCalibrationStatusChanged(const QString &kind, const QString &status)
{
    // The members hold converted status values, not texts, because refreshCalibrationInformation
    // compares them with the enumeration.
    if (kind == ChannelControlPdKind && !m_uhfChannel)
        m_pdCalibrationStatus = ConvertStringToCalibrationStatus(status);
    else if (kind == ChannelControlTvKind)
        m_tvCalibrationStatus = ConvertStringToCalibrationStatus(status);
    refreshCalibrationInformation();
}

void PDChannelControl::onMeasurementActiveChanged(const bool &active)
{
    // Kept in a member because retranslateUi has to rebuild the label without a new notification.
    m_measurementActive = active;
    refreshMeasurementInformation();
}

void PDChannelControl::refreshMeasurementInformation()
{
    m_form->lblMeasurementInformation->setText(
        m_measurementActive ? tr("Measurement for this channel is currently enabled.")
                            : tr("Measurement for this channel is currently disabled."));
}

void PDChannelControl::refreshCalibrationInformation()
{
    const bool replay = isReplayDevice();
    const auto textsOf = [replay](const int &status, const double &factor, const QString &show,
                                  const QString &perform, const QString &calibrated,
                                  const QString &notCalibrated, const QString &running) {
        // Three significant digits, not three decimals: 1.23456 gives "1.23", and 1234.5 gives
        // "1.23e+03".
        const QString factorText = QStringLiteral("%1").arg(factor, 0, 'g', 3);
        // Tested before the replay case, so a calibrated replay still shows its factor.
        if (status == Calibrated)
            return ChannelCalibrationTexts{show, calibrated.arg(factorText)};
        // A replay never offers to perform a calibration. Any status other than calibrated reads
        // as not calibrated here: CalibrationRunning gives the "show" caption with the text for
        // not calibrated, while a live device gets the text for running.
        if (replay)
            return ChannelCalibrationTexts{show, notCalibrated};
        // Reached on a live device only. During a run the button offers to show the calibration,
        // not to perform it; a status outside the listed ones offers to perform it and says that
        // the status is unknown.
        switch (status) {
        case NotCalibrated:
            return ChannelCalibrationTexts{perform, notCalibrated};
        case CalibrationRunning:
            return ChannelCalibrationTexts{show, running};
        default:
            return ChannelCalibrationTexts{perform, tr("Calibration status is unknown")};
        }
    };
    if (!m_uhfChannel) {
        const ChannelCalibrationTexts pd = textsOf(
            m_pdCalibrationStatus, m_pdCalibrationFactor, tr("Show PD Calibration"),
            tr("Perform PD Calibration"), tr("PD Channel is calibrated. Calibration factor is %1"),
            tr("PD Channel is NOT calibrated"),
            tr("Calibration of this PD Channel is currently running"));
        m_form->btnGoToCalibration->setText(pd.button);
        m_form->lblPdCalibrationInformation->setText(pd.information);
    }
    const ChannelCalibrationTexts tv = textsOf(
        m_tvCalibrationStatus, m_tvCalibrationFactor, tr("Show TV Calibration"),
        tr("Perform TV Calibration"), tr("TV Channel is calibrated. Calibration factor is %1"),
        tr("TV Channel is NOT calibrated"),
        tr("Calibration of this TV Channel is currently running"));
    m_form->btnTvGoToCalibration->setText(tv.button);
    m_form->lblTvCalibrationInformation->setText(tv.information);
}

void PDChannelControl::synchronisationSourceChanged(const QString &source)
{
    // Only the TV widgets depend on the source alone. The shared caption depends on the channel
    // type as well, so it is settled separately at the end.
    const bool visible = Hardware::utils::SynchronisationSourceTypeFromString(source) !=
                         Hardware::InternSynchronisation;
    m_form->btnTvGoToCalibration->setVisible(visible);
    m_form->lblTvCalibrationCaption->setVisible(visible);
    m_form->lblTvCalibrationInformation->setVisible(visible);
    updateCalibrationStatusCaption();
}

void PDChannelControl::updateCalibrationStatusCaption()
{
    // With an internal source on a UHF channel neither input is shown: the caption heads nothing.
    const bool shown =
        !(getSynchronisationSource() == Hardware::InternSynchronisation && m_uhfChannel);
    // One of four combinations hides these. An internal source on a channel that is not UHF keeps
    // them for the PD line, and another source on a UHF channel keeps them for the TV line.
    m_form->lblCalibrationIcon->setVisible(shown);
    m_form->lblCalibrationInformationCaption->setVisible(shown);
    const QMargins margins = m_form->gridLayoutMeasurement->contentsMargins();
    // Left and right margins are kept, while top and bottom are set to fixed values: 30 and 10
    // with the caption, 0 and 0 without it. As nothing is added to the current margins, repeated
    // calls do not make them grow.
    m_form->gridLayoutMeasurement->setContentsMargins(margins.left(), shown ? 30 : 0,
                                                      margins.right(), shown ? 10 : 0);
}

Hardware::SynchronisationSource PDChannelControl::getSynchronisationSource() const
{
    // Reads the attribute on each call and keeps no copy, so the caption follows what the
    // configuration holds at that moment, not the text passed to synchronisationSourceChanged.
    return Hardware::utils::SynchronisationSourceTypeFromString(ConfigurationAttributes::ReadText(
        ConfigurationAttributes::AppConfigOf(*this),
        devicePath({QStringLiteral("tv_channel"), QStringLiteral("synchronisation_source")})));
}

void PDChannelControl::on_btnGoToCalibration_clicked()
{
    const auto appConfig = getAppConfig();
    // Without a configuration there is nothing to query or write, and the click has no effect.
    if (!appConfig)
        return;
    const QString application = getOrientation().applicationIdentification;
    // Built from the serial number and the channel index. As the last path element below it limits
    // the query to matching entry instances in this application's layout.
    const QString pattern =
        CalibrationLayoutEntryPattern(getSerialNumber(), int(getChannelIndex()));
    const auto matches = appConfig->getAttributesQueryInterface()->queryAttributes(
        getAttributePath(Shared::GuiContexts::Modules,
                         {QStringLiteral("layouts"), application, QStringLiteral("layout"),
                          QStringLiteral("entries"), QStringLiteral("instances"), pattern}));
    // Only a single match is used: the name of the matched attribute is written to current_entry.
    // With no match the layout stays as it is and nothing is logged.
    if (matches.size() == 1) {
        Support::WriteValue(appConfig,
                            getAttributePath(Shared::GuiContexts::Modules,
                                             QStringLiteral("layouts"), application,
                                             QStringLiteral("current_entry")),
                            matches.first()->getName());
    } else if (matches.size() > 1) {
        // With two or more matches the entry cannot be determined, so current_entry keeps its
        // value and the log names the serial number.
        MODULE_LOG().warning() << "PDChannelControl::on_btnGoToCalibration_clicked() more than one "
                                  "entry for serial " +
                                      getSerialNumber() +
                                      " and calibration are available, could not select the "
                                      "correct entry";
    }
}

} // namespace CommonDRELM::LayoutElements
