#include "CommonDRELM/PD/PdApplicationPluginController.h"

#include <CommonDRELM/DeviceLayoutEntryIdentifier.h>
#include <CommonDRELM/Evaluation/EvaluationSupport.h>
#include <CommonDRELM/PD/PdDevicePluginController.h>

#include <QSet>

namespace CommonDRELM::PD {
namespace {

QSet<QString> PdApplicationDeviceSet(const QVariant &value)
{
    const QStringList devices =
        value.toString().split(QLatin1Char(';'), Qt::SkipEmptyParts, Qt::CaseSensitive);
    return QSet<QString>(devices.cbegin(), devices.cend());
}

} // namespace

PdApplicationPluginController::PdApplicationPluginController(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : Utilities::Layout::LayoutClientController()
    , Utilities::GuiContextVisitor(context)
    , m_devicesWatcher(Evaluation::CreateEvaluationWatcher(getAttributePath(
          Shared::GuiContexts::Modules,
          {QStringLiteral("pd"), QStringLiteral("devices"), QStringLiteral("available")})))
{
    connect(m_devicesWatcher.get(), &Utilities::NotificationWrapper::updateSuccessful, this,
            &PdApplicationPluginController::onDevicesChanged);
    m_devicesWatcher->setActive(true);
}

PdApplicationPluginController::~PdApplicationPluginController()
{
    m_devicesWatcher.reset();
    m_deviceControllers.clear();
}

bool PdApplicationPluginController::processApplicationEvent(ApplicationEvent &event)
{
    const DeviceLayoutEntryIdentifier parts =
        ParseDeviceLayoutEntryIdentifier(event.data.toString());
    const auto controller = m_deviceControllers.value(parts.deviceIdentification);
    return controller ? controller->processApplicationEvent(event) : true;
}

void PdApplicationPluginController::onDevicesChanged(const QString &, const QVariant &newValue,
                                                     const QVariant &oldValue)
{
    const QSet<QString> newDevices = PdApplicationDeviceSet(newValue);
    const QSet<QString> oldDevices = PdApplicationDeviceSet(oldValue);
    for (const QString &device : newDevices - oldDevices) {
        const auto controller = std::make_shared<PdDevicePluginController>(getContext(), device);
        m_deviceControllers.insert(device, controller);
        connect(controller.get(), &PdDevicePluginController::applicationEvent, this,
                &PdApplicationPluginController::postApplicationEvent);
    }
    for (const QString &device : oldDevices - newDevices) {
        const auto controller = m_deviceControllers.value(device);
        if (!controller)
            continue;
        controller->disconnect();
        m_deviceControllers.remove(device);
    }
}

} // namespace CommonDRELM::PD
