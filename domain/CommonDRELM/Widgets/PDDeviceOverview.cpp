#include "PDDeviceOverview.h"

#include "ui_PDDeviceOverview.h"

#include <CommonDRELM/ConfigurationAttributes.h>
#include <CommonDRELM/Hardware/Hardware.h>
#include <CommonDRELM/Widgets/DeviceUpdateControl.h>
#include <CommonDRELM/Widgets/PdDetectorImages.h>

#include <Shared/Conversion/QtConversion.h>
#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Logging/Log.h>
#include <Shared/ProjectInformation/ProjectInformationInterface.h>

#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/Notification/NotificationPoints.h>

#include <QCoreApplication>
#include <QJsonObject>
#include <QLocale>

#include <cmath>

namespace CommonDRELM::Widgets {

namespace {

const auto PdOverviewRootContext = static_cast<Shared::GuiContexts::Type>(0);
constexpr int PdOverviewTemperatureIntervalMs = 15000;
constexpr int PdOverviewMissingConfigurationError = 1000;

QLocale PdOverviewCurrentLanguage()
{
    return qApp ? qApp->property("current_language").toLocale() : QLocale();
}

// An element of this library's layout-element factory; null while none is registered under the
// name.
QWidget *PdOverviewCreateElement(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                 const Shared::Layout::Orientation &orientation)
{
    return Shared::Layout::GetModuleLayoutElementsFactory().createProduct(orientation.elementName,
                                                                          context, orientation);
}

} // namespace

const char *const PDDeviceOverview::NumberOfChannelsProperty = "numberOfChannels";

PDDeviceOverview::PDDeviceOverview(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                   const QString &deviceIdentification, QWidget *parent)
    : Shared::Localization::TranslatableWidget(parent, [this] { retranslateUi(); })
    , Devices::PdDeviceContextVisitor(context, deviceIdentification)
    , m_form(std::make_unique<Ui::PDDeviceOverview>())
    , m_temperatureConverter(context, QStringLiteral("DrelmTemperatureConversion"),
                             &PdOverviewCurrentLanguage,
                             qMakePair(QStringLiteral("bestFit"), QVariant()), {})
{
    const QString activePath = modulesPath("active");
    m_activeWatcher = std::make_shared<Utilities::NotificationWrapper>(activePath, true, false);

    m_form->setupUi(this);
    const bool replay = isReplayDevice();
    m_form->btnStartStop->setVisible(!replay);
    m_form->lblDataAquisitionStatus->setVisible(!replay);

    initializeDeviceImage(std::make_shared<Hardware::GenericHardwareInformation>(
        Hardware::utils::ReadHardwareOptionsFromAppConfig(modulesPath("hardware"))));

    QJsonObject options{{QStringLiteral("serial_number"), getSerialNumber()},
                        {QStringLiteral("device_identification"), deviceIdentification},
                        {QStringLiteral("orientation"),
                         Shared::Conversion::ConvertOrientationToString(Qt::Vertical, nullptr)}};
    Shared::Layout::Orientation orientation(
        QString(), nullptr, QString(), QStringLiteral("PDDeviceChannelsActivation"),
        Shared::Layout::LayoutSpecificationElement(),
        Shared::Layout::LayoutInstanceElement(QStringLiteral("PDDeviceChannelsActivation"),
                                              QString(), options),
        QString());
    m_channelsActivation = PdOverviewCreateElement(context, orientation);
    if (m_channelsActivation)
        m_form->layoutChannels->addWidget(m_channelsActivation);

    connect(&m_temperatureTimer, &QTimer::timeout, this,
            &PDDeviceOverview::refreshTemperatureStatus);
    m_temperatureTimer.start(PdOverviewTemperatureIntervalMs);
    refreshTemperatureStatus();

    m_activeWatcher->connectUpdateHandler<bool>(
        [this](const bool &active) { onDeviceActiveChanged(active); });
    m_activeWatcher->setActive(true);
    m_form->btnStartStop->setChecked(
        ConfigurationAttributes::ReadValue(ConfigurationAttributes::AppConfigOf(*this), activePath)
            .toBool());
    refreshAquisitionStatusTexts();

    options.remove(QStringLiteral("orientation"));
    options.insert(QStringLiteral("class_identification"), QStringLiteral("pd"));
    options.insert(QStringLiteral("series_identification"), QStringLiteral("pd"));
    orientation.elementName = QStringLiteral("ConnectionWarning");
    orientation.instanceElement.setOptions(options);
    QWidget *warning = PdOverviewCreateElement(context, orientation);
    if (warning)
        m_form->verticalLayoutContent->insertWidget(0, warning);
    // Below the warning, above the description, also while no warning element is registered.
    m_form->verticalLayoutContent->insertWidget(
        warning ? 1 : 0,
        new DeviceUpdateControl(context, QStringLiteral("pd"), deviceIdentification,
                                QStringLiteral("root"), 22, nullptr));
    refreshDeviceInformation();
}

PDDeviceOverview::~PDDeviceOverview() = default;

QPixmap PDDeviceOverview::GetDevicePixmap(
    const std::shared_ptr<const Hardware::GenericHardwareInformationInterface> &hardware)
{
    if (!hardware)
        return QPixmap();
    const bool display = hardware->hasHardwareOption(Hardware::DeviceDisplays);
    const QString housingText = hardware->getHardwareOptionDetails(Hardware::HousingType);
    const Hardware::Housing housing = Hardware::utils::HousingTypeFromString(housingText);
    if (housing == Hardware::NoHousing)
        MODULE_LOG().warning() << "PDDeviceOverview::GetDevicePixmap() invalid housing type "
                                  "retrieved, use the unknown type image";
    const QString path = PdDetectorImagePath(housing, display);
    QPixmap pixmap;
    if (!pixmap.load(path)) {
        MODULE_LOG().warning() << "PDDeviceOverview::GetDevicePixmap() could not load image from "
                                  "file="
                               << path << " with housing=" << housingText;
        return QPixmap();
    }
    return pixmap;
}

void PDDeviceOverview::retranslateUi()
{
    m_form->retranslateUi(this);
    refreshAquisitionStatusTexts();
    refreshTemperatureStatus();
    refreshDeviceInformation();
}

void PDDeviceOverview::refreshAquisitionStatusTexts()
{
    const bool active = m_form->btnStartStop->isChecked();
    m_form->btnStartStop->setText(active ? tr("Stop measurement") : tr("Start measurement"));
    m_form->lblDataAquisitionStatus->setText(active ? tr("Data aquisition is enabled")
                                                    : tr("Data aquisition is disabled"));
}

void PDDeviceOverview::onDeviceActiveChanged(const bool &bActive)
{
    m_form->btnStartStop->setChecked(bActive);
    refreshAquisitionStatusTexts();
}

void PDDeviceOverview::on_btnStartStop_clicked()
{
    refreshAquisitionStatusTexts();
    if (const auto appConfig = ConfigurationAttributes::AppConfigOf(*this))
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            modulesPath("active"), QVariant(m_form->btnStartStop->isChecked()),
            Bramlet::Notification::AnyUpdatePoint);
}

void PDDeviceOverview::refreshTemperatureStatus()
{
    const double temperature =
        ConfigurationAttributes::ReadValue(ConfigurationAttributes::AppConfigOf(*this),
                                           modulesPath("temperature"))
            .toDouble();
    QString text = QCoreApplication::translate("QObject", "Device %1 with %2 channels");
    if (std::fabs(temperature) > 1e-12)
        text = QCoreApplication::translate("QObject",
                                           "Device %2 with %3 channels (CPU Temperature %1)")
                   .arg(m_temperatureConverter.convertValue(qRound(temperature)));
    const int channels =
        m_channelsActivation ? m_channelsActivation->property(NumberOfChannelsProperty).toInt() : 0;
    m_form->lblDeviceDescription->setText(text.arg(getSerialNumber()).arg(channels));
}

void PDDeviceOverview::refreshDeviceInformation()
{
    const Hardware::GenericHardwareInformation hardware(
        Hardware::utils::ReadHardwareOptionsFromAppConfig(modulesPath("hardware")));
    if (!hardware.getHardwareOptionDetails(Hardware::PdChannelConfig).isEmpty()) {
        m_form->swDeviceOverview->setCurrentWidget(m_form->pageDeviceInformation);
        return;
    }
    using Shared::ProjectInformation::ProjectInformationDetail;
    const QList<QPair<ProjectInformationDetail, QLabel *>> contacts = {
        {Shared::ProjectInformation::Company, m_form->lblCompany},
        {Shared::ProjectInformation::Phone, m_form->lblPhone},
        {Shared::ProjectInformation::EmailAddress, m_form->lblMail}};
    const auto information =
        ConfigurationAttributes::ReadValue(
            ConfigurationAttributes::AppConfigOf(*this),
            getAttributePath(PdOverviewRootContext,
                             QStringList{QStringLiteral("project_information")}))
            .value<Shared::ProjectInformation::ProjectInformationInterfaceConstPtr>();
    bool anyContact = false;
    for (const auto &contact : contacts) {
        QString text;
        if (information) {
            // The information is shared; its getters are not const, its state is the publisher's.
            const auto provider =
                const_cast<Shared::ProjectInformation::ProjectInformationInterface *>(
                    information.get())
                    ->getDetailProvider(contact.first);
            if (provider)
                text = provider();
        }
        contact.second->setText(text);
        anyContact = anyContact || !text.isEmpty();
    }
    const QString message =
        anyContact ? tr("The device could not be initialized (error %1)!\nPlease contact your "
                        "local service partner:")
                   : tr("The device could not be initialized (error %1)!\nPlease contact your "
                        "local service contact!");
    m_form->lblHardwareInformationMissing->setText(
        message.arg(PdOverviewMissingConfigurationError));
    m_form->swDeviceOverview->setCurrentWidget(m_form->pageInvalidHardwareConfiguration);
}

void PDDeviceOverview::initializeDeviceImage(
    const std::shared_ptr<const Hardware::GenericHardwareInformationInterface> &hardware)
{
    m_form->widgetPixmap->setPixmap(GetDevicePixmap(hardware));
}

QString PDDeviceOverview::modulesPath(const char *name) const
{
    return getDeviceContextPath(Shared::GuiContexts::Modules, QString::fromLatin1(name));
}

} // namespace CommonDRELM::Widgets
