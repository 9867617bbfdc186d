#include "PellwickApplicationPluginController.h"

#include "DacUtils/DacLayoutEntryIdContainer.h"
#include "Devices/utils/PellwickDevicePluginController.h"

#include <Shared/GuiContexts/Type.h>

#include <Utilities/AttributeLists.h>
#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QSet>

namespace DacUtils {
namespace {

const QString cDoubleSideOption = QStringLiteral("current_analysis_enable_double_side");
const QString cDataImportOption = QStringLiteral("current_analysis_enable_data_import");
const QString cSimpleModeOption = QStringLiteral("current_analysis_simple_mode");

QSet<QString> PluginControllerIdentifications(const QVariant &value, const QString &separator)
{
    const QStringList list = value.toString().split(separator, Qt::SkipEmptyParts);
    return QSet<QString>(list.cbegin(), list.cend());
}

Utilities::NotificationWrapper::Ptr PluginControllerObserver(const QString &path)
{
    return std::make_shared<Utilities::NotificationWrapper>(path, true, false);
}

} // namespace

PellwickApplicationPluginController::PellwickApplicationPluginController(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context, const QString &identification)
    : Utilities::Layout::LayoutClientController()
    , Utilities::GuiContextVisitor(context)
    , m_isMeasurement(identification == QLatin1String("DAC"))
    , m_isAnalysis(identification == QLatin1String("DACAnalysis"))
{
    if (m_isMeasurement) {
        m_devicesObserver = PluginControllerObserver(getAttributePath(
            Shared::GuiContexts::Modules,
            {QStringLiteral("dac"), QStringLiteral("devices"), QStringLiteral("available")}));
        connect(m_devicesObserver.get(), &Utilities::NotificationWrapper::updateSuccessful, this,
                &PellwickApplicationPluginController::onDevicesChanged);
        m_devicesObserver->setActive(true);
    }
    if (!m_isAnalysis)
        return;
    m_simpleModeObserver = PluginControllerObserver(analysisPath(cSimpleModeOption));
    m_doubleSideObserver = PluginControllerObserver(analysisPath(cDoubleSideOption));
    m_dataImportObserver = PluginControllerObserver(analysisPath(cDataImportOption));
    m_simpleModeObserver->connectUpdateHandler<bool>(
        [this](const bool &simple) { onSimpleModeChanged(simple); });
    m_doubleSideObserver->connectUpdateHandler<bool>(
        [this](const bool &enable) { onEnableDoubleSideChanged(enable); });
    m_dataImportObserver->connectUpdateHandler<bool>(
        [this](const bool &enable) { onEnableDataImportChanged(enable); });
    for (const auto &observer : {m_simpleModeObserver, m_doubleSideObserver, m_dataImportObserver})
        observer->setActive(true);
    onSimpleModeChanged(readOption(cSimpleModeOption));
}

PellwickApplicationPluginController::~PellwickApplicationPluginController()
{
    m_devices.clear();
}

QStringList PellwickApplicationPluginController::getDeviceControllerIdentifications() const
{
    return m_devices.keys();
}

QString PellwickApplicationPluginController::analysisPath(const QString &option) const
{
    return getAttributePath(Shared::GuiContexts::Modules,
                            {QStringLiteral("dac"), QStringLiteral("analysis"), option});
}

bool PellwickApplicationPluginController::readOption(const QString &option) const
{
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    const auto attribute =
        appConfig ? appConfig->getAttributesQueryInterface()->getAttribute(analysisPath(option))
                  : nullptr;
    QVariant value;
    return attribute && attribute->readValue(value, QMetaType::Bool) && value.toBool();
}

bool PellwickApplicationPluginController::processApplicationEvent(ApplicationEvent &event)
{
    const DacLayoutEntryIdContainer entry(event.data.toString());
    const auto device = m_devices.value(entry.getPrefix());
    return device ? device->processApplicationEvent(event) : true;
}

void PellwickApplicationPluginController::onDevicesChanged(const QString &,
                                                           const QVariant &newValue,
                                                           const QVariant &oldValue)
{
    if (!m_isMeasurement)
        return;
    const QString separator = Utilities::GetApplicationConfigListSeparator(QStringLiteral(";"));
    const QSet<QString> current = PluginControllerIdentifications(newValue, separator);
    const QSet<QString> previous = PluginControllerIdentifications(oldValue, separator);
    for (const QString &identification : current) {
        if (previous.contains(identification))
            continue;
        auto device = std::make_shared<Devices::utils::PellwickDevicePluginController>(
            getContext(), identification);
        connect(device.get(), &Devices::utils::PellwickDevicePluginController::applicationEvent,
                this, &ApplicationPluginController::postApplicationEvent);
        m_devices.insert(identification, device);
    }
    for (const QString &identification : previous) {
        if (current.contains(identification))
            continue;
        if (const auto device = m_devices.value(identification))
            disconnect(device.get(), nullptr, this, nullptr);
        m_devices.remove(identification);
    }
}

void PellwickApplicationPluginController::onSimpleModeChanged(const bool &simple)
{
    onEnableDoubleSideChanged(!simple && readOption(cDoubleSideOption));
    onEnableDataImportChanged(!simple && readOption(cDataImportOption));
}

void PellwickApplicationPluginController::emitHideShow(const bool &enable, const QString &entry)
{
    if (!m_isAnalysis)
        return;
    const bool show = enable && !readOption(cSimpleModeOption);
    ApplicationEvent event;
    event.type = show ? EntryShown : EntryHidden;
    event.data = QVariant::fromValue(ApplicationHideShowEvent{entry, 0});
    Q_EMIT applicationEvent(event);
}

void PellwickApplicationPluginController::onEnableDoubleSideChanged(const bool &enable)
{
    emitHideShow(enable, QStringLiteral("DoubleSideAnalysis"));
}

void PellwickApplicationPluginController::onEnableDataImportChanged(const bool &enable)
{
    emitHideShow(enable, QStringLiteral("AnalysisImport"));
}

} // namespace DacUtils
