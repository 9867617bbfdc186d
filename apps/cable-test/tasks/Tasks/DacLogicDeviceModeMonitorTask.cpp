#include "Tasks/DacLogicDeviceModeMonitorTask.h"

#include "Tasks/utils/LayoutTemplate.h"

#include <DacUtils/DacLayoutEntryIdContainer.h>
#include <Devices/utils/DeviceHardwareParameter.h>

#include <CommonDRELM/DAC/DacEnumerations.h>

#include <Utilities/AttributeLists.h>
#include <Utilities/BindingNotificationWrapper.h>
#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/AttributesManipulationInterface.h>
#include <Bramlet/AppConfig/Interfaces/AttributesQueryInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryStorageInterface.h>

#include <Shared/Logging/Log.h>

#include <QFile>
#include <QPointer>
#include <QSet>

namespace Tasks {
namespace {

QSet<QString> DeviceModeMonitorSerials(const QVariant &value, const QString &separator)
{
    const QStringList serials = value.toString().split(separator, Qt::SkipEmptyParts);
    return QSet<QString>(serials.cbegin(), serials.cend());
}

} // namespace

DacLogicDeviceModeMonitorTask::DacLogicDeviceModeMonitorTask(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const QString &applicationIdentification, const QString &modeName, const QJsonObject &templates,
    const QString &monitorName)
    : QObject(nullptr)
    , Utilities::GuiContextVisitor(context)
    , applicationIdentification(applicationIdentification)
    , modeName(modeName)
    , monitorName(monitorName)
    , availabilityWrapper(std::make_shared<Utilities::NotificationWrapper>(
          getAttributePath(Shared::GuiContexts::Modules, "dac", "devices", "available"), true,
          false))
    , bindings(new Utilities::BindingNotificationWrapper(),
               [](Utilities::BindingNotificationWrapper *wrapper) { wrapper->deleteLater(); })
{
    for (const QString &path : templates.keys())
        if (QFile::exists(path))
            this->templates.append({templates.value(path).toBool(false), path});
    connect(availabilityWrapper.get(), &Utilities::NotificationWrapper::updateSuccessful, this,
            &DacLogicDeviceModeMonitorTask::onDevicesChanged);
    availabilityWrapper->setActive(true);

    QVariant available;
    if (const auto appConfig = getAppConfig())
        appConfig->getAttributesQueryInterface()->readAttributeValue(
            getAttributePath(Shared::GuiContexts::Modules, "dac", "devices", "available"),
            available, QMetaType::QString);
    onDevicesChanged(QString(), available.toString(), QVariant());
}

DacLogicDeviceModeMonitorTask::~DacLogicDeviceModeMonitorTask() = default;

void DacLogicDeviceModeMonitorTask::onDevicesChanged(const QString &path, const QVariant &newValue,
                                                     const QVariant &oldValue)
{
    Q_UNUSED(path)
    Q_UNUSED(oldValue)
    const QString separator = Utilities::GetApplicationConfigListSeparator(QStringLiteral(";"));
    const QSet<QString> current = DeviceModeMonitorSerials(newValue, separator);
    const QSet<QString> added = current - knownSerials;
    const QSet<QString> removed = knownSerials - current;
    knownSerials = current;

    int index = 0;
    for (const Template &layoutTemplate : qAsConst(templates)) {
        if (!QFile::exists(layoutTemplate.second)) {
            MODULE_LOG().warning() << "DacLogicDeviceModeMonitor::onDevicesChanged() failed to "
                                      "create template container, file="
                                   << layoutTemplate.second << " not found";
            continue;
        }
        for (const QString &serial : added) {
            const bool supported = !serial.isEmpty() && isDeviceModeSupportedForSerial(serial);
            if (!supported) {
                MODULE_LOG().warning() << "DacLogicDeviceModeMonitor::onDevicesChanged() failed to "
                                          "create template container, file="
                                       << layoutTemplate.second << ", serial=" << serial
                                       << ", supported=" << (supported ? 1 : 0);
                continue;
            }
            setUpDeviceLayout(layoutTemplate, serial, index);
        }
        ++index;
    }
    for (const QString &serial : removed) {
        if (serial.isEmpty())
            continue;
        const QStringList layoutIds = deviceLayouts.value(serial);
        for (const QString &layoutId : layoutIds)
            removeDeviceLayout(serial, layoutId);
    }
}

bool DacLogicDeviceModeMonitorTask::isDeviceModeSupportedForSerial(const QString &serial) const
{
    const bool available = Devices::utils::IsDacExecutionModeAvailable(
        getAttributePath(Shared::GuiContexts::Modules, "dac", "devices", serial),
        CommonDRELM::DAC::utils::ConvertStringToDacExecutionMode(modeName));
    if (!available)
        MODULE_LOG().debug() << "DacLogicDeviceModeMonitor::isDeviceModeSupportedForSerial() "
                                "device mode="
                             << modeName << " is not supported for device with serial=" << serial;
    return available;
}

void DacLogicDeviceModeMonitorTask::setUpDeviceLayout(const Template &layoutTemplate,
                                                      const QString &serial, const int &index)
{
    const auto appConfig = getAppConfig();
    if (!appConfig)
        return;
    bool enabled = layoutTemplate.first;
    if (!enabled) {
        QVariant option;
        const QString optionPath = getAttributePath(Shared::GuiContexts::Type(0), "command_line",
                                                    "u", "dac-enabled-modes");
        if (appConfig->getAttributesQueryInterface()->readAttributeValue(optionPath, option,
                                                                         QMetaType::QString))
            enabled = option.toString().contains(modeName, Qt::CaseSensitive);
    }

    const QString suffix = index == 0 ? QString() : QString::number(index);
    const QString modeTag = DacUtils::BuildModeTag(modeName, suffix);
    const QString layoutId = DacUtils::BuildDeviceModeLayoutId(serial, modeName, suffix);
    const QString templatePath = layoutTemplate.second;
    const QString flagPath = getAttributePath(
        Shared::GuiContexts::Modules,
        {QStringLiteral("dac"), QStringLiteral("monitors"), monitorName,
         QStringLiteral("%1_%2").arg(
             serial, appConfig->getPathElementsFromPath(templatePath).join(QLatin1Char('_')))});

    // A choice of the user outlives the device going away and coming back.
    if (appConfig->getAttributesQueryInterface()->getAttribute(flagPath))
        enabled = readEnableFlag(flagPath);
    else
        appConfig->getAttributesManipulationInterface()->createAttribute(
            flagPath, enabled, Bramlet::Notification::PostCreate,
            Bramlet::AppConfig::ReadWriteAccess);

    enableStates.insert(layoutId, enabled);
    storageStates.insert(layoutId, currentStorage(serial));
    // The bindings go later than the task: a report still queued then finds no task.
    const QPointer<DacLogicDeviceModeMonitorTask> self(this);
    bindings->addIdentifiedBinding<bool>(
        layoutId,
        [this, self, serial, templatePath, modeTag](const QString &id, const bool &isEnabled) {
            if (!self || enableStates.value(id) == isEnabled)
                return;
            enableStates.insert(id, isEnabled);
            if (isEnabled && (needsNoStorage() || !currentStorage(serial).isEmpty()))
                addDeviceLayout(templatePath, serial, id, modeTag);
            else
                removeDeviceLayout(serial, id);
        },
        flagPath);
    if (!needsNoStorage())
        bindings->addIdentifiedBinding<QString>(
            layoutId + QStringLiteral("current_dac_storage"),
            [this, self, serial, templatePath, modeTag, layoutId,
             flagPath](const QString &, const QString &storage) {
                if (!self || storageStates.value(layoutId) == storage)
                    return;
                storageStates.insert(layoutId, storage);
                if (!storage.isEmpty() && readEnableFlag(flagPath))
                    addDeviceLayout(templatePath, serial, layoutId, modeTag);
                else
                    removeDeviceLayout(serial, layoutId);
            },
            getAttributePath(Shared::GuiContexts::Modules,
                             {QStringLiteral("dac"), QStringLiteral("devices"), serial,
                              QStringLiteral("catalog"), QStringLiteral("current_dac_storage")}));

    if (!enabled)
        return;
    const auto appData = getAppData();
    const QStringList storages = appData && appData->getStorageInterface()
                                     ? appData->getStorageInterface()->getStorageNames()
                                     : QStringList();
    if (needsNoStorage() || storages.contains(currentStorage(serial)))
        addDeviceLayout(templatePath, serial, layoutId, modeTag);
}

void DacLogicDeviceModeMonitorTask::addDeviceLayout(const QString &templatePath,
                                                    const QString &serial, const QString &layoutId,
                                                    const QString &modeTag)
{
    if (deviceLayouts.value(serial).contains(layoutId))
        return;
    QString text;
    if (!utils::ReadLayoutTemplate(templatePath, text))
        return;
    text = utils::FillLayoutTemplate(text, {{QStringLiteral("%DEVICEREFERENCE%"), serial},
                                            {QStringLiteral("%DEVICE_IDENTIFICATION%"), serial},
                                            {QStringLiteral("%MODE_NAME%"), modeTag}});
    deviceLayouts[serial].append(layoutId);
    if (const auto appConfig = getAppConfig())
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            layoutsPath(QStringLiteral("add")), text, Bramlet::Notification::AnyUpdatePoint);
}

void DacLogicDeviceModeMonitorTask::removeDeviceLayout(const QString &serial,
                                                       const QString &layoutId)
{
    if (const auto appConfig = getAppConfig())
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            layoutsPath(QStringLiteral("remove")), layoutId, Bramlet::Notification::AnyUpdatePoint);
    const auto found = deviceLayouts.find(serial);
    if (found == deviceLayouts.end())
        return;
    found->removeAll(layoutId);
    if (found->isEmpty())
        deviceLayouts.erase(found);
}

bool DacLogicDeviceModeMonitorTask::needsNoStorage() const
{
    return modeName == QLatin1String("idle_mode") || modeName == QLatin1String("manual_mode");
}

QString DacLogicDeviceModeMonitorTask::currentStorage(const QString &serial)
{
    QVariant storage;
    if (const auto appConfig = getAppConfig())
        appConfig->getAttributesQueryInterface()->readAttributeValue(
            getAttributePath(Shared::GuiContexts::Modules,
                             {QStringLiteral("dac"), QStringLiteral("devices"), serial,
                              QStringLiteral("catalog"), QStringLiteral("current_dac_storage")}),
            storage, QMetaType::QString);
    return storage.toString();
}

bool DacLogicDeviceModeMonitorTask::readEnableFlag(const QString &path)
{
    QVariant flag;
    const auto appConfig = getAppConfig();
    return appConfig &&
           appConfig->getAttributesQueryInterface()->readAttributeValue(path, flag,
                                                                        QMetaType::Bool) &&
           flag.toBool();
}

QString DacLogicDeviceModeMonitorTask::layoutsPath(const QString &last) const
{
    return getAttributePath(Shared::GuiContexts::Modules,
                            {QStringLiteral("layouts"), applicationIdentification,
                             QStringLiteral("layout"), QStringLiteral("entries"), last});
}

} // namespace Tasks
