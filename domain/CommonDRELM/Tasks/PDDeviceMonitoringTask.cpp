#include "CommonDRELM/Tasks/PDDeviceMonitoringTask.h"

#include <CommonDRELM/DeviceLayoutEntryIdentifier.h>
#include <CommonDRELM/EnumerationTexts.h>
#include <CommonDRELM/Evaluation/EvaluationSupport.h>

#include <QFile>
#include <QSet>

namespace CommonDRELM::Tasks {
namespace {

QSet<QString> MonitoredDeviceSet(const QVariant &value, const QString &separator)
{
    const QStringList devices =
        value.toString().split(separator, Qt::SkipEmptyParts, Qt::CaseSensitive);
    return QSet<QString>(devices.cbegin(), devices.cend());
}

} // namespace

PDDeviceMonitoringTask::PDDeviceMonitoringTask(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &reader, const QString &layoutName,
    const QString &templateFile, const QString &entryPrefix, const QJsonObject &options)
    : QObject(nullptr)
    , Utilities::GuiContextVisitor(reader)
    , m_devicesWatcher(Evaluation::CreateEvaluationWatcher(
          getAttributePath(Shared::GuiContexts::Modules, QStringLiteral("pd"),
                           QStringLiteral("devices"), QStringLiteral("available"))))
    , m_layoutName(layoutName)
    , m_templateFile(templateFile)
    , m_entryPrefix(entryPrefix)
    , m_options(options)
    , m_live(options.value(QStringLiteral("live")).toBool())
    , m_replay(options.value(QStringLiteral("replay")).toBool())
{
    connect(m_devicesWatcher.get(), &Utilities::NotificationWrapper::updateSuccessful, this,
            &PDDeviceMonitoringTask::onDevicesChanged);
    m_devicesWatcher->setActive(true);
}

// Writes nothing to the layout: the entries stay as they are.
PDDeviceMonitoringTask::~PDDeviceMonitoringTask() = default;

void PDDeviceMonitoringTask::onDevicesChanged(const QString &, const QVariant &newValue,
                                              const QVariant &oldValue)
{
    const QString separator = Utilities::GetApplicationConfigListSeparator(QStringLiteral(";"));
    const QSet<QString> newDevices = MonitoredDeviceSet(newValue, separator);
    const QSet<QString> oldDevices = MonitoredDeviceSet(oldValue, separator);
    for (const QString &device : newDevices - oldDevices)
        addDevice(device);
    for (const QString &device : oldDevices - newDevices)
        removeDevice(device);
}

void PDDeviceMonitoringTask::addDevice(const QString &deviceIdentification)
{
    QFile file(m_templateFile);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return;
    const QString templateText = QString::fromUtf8(file.readAll());
    const auto appConfig = getAppConfig();
    const bool replayDevice = Evaluation::ReadEvaluationAttribute<bool>(
        appConfig, devicePath(deviceIdentification, {QStringLiteral("is_replay_device")}), false);
    if (replayDevice ? !m_replay : !m_live)
        return;
    const int channels = Evaluation::ReadEvaluationAttribute<int>(
        appConfig, devicePath(deviceIdentification, {QStringLiteral("number_of_channels")}), 0);
    for (int channel = 0; channel < channels; ++channel) {
        const auto watcher = Evaluation::CreateEvaluationWatcher(getAttributePath(
            Shared::GuiContexts::Modules,
            {QStringLiteral("pd"), QStringLiteral("evaluation"), QStringLiteral("devices"),
             deviceIdentification, QStringLiteral("channels"), QString::number(channel),
             QStringLiteral("gating_status")}));
        // The task deletes its watchers at once (same thread), so no call outlives it.
        watcher->connectUpdateHandler<QString>(
            [this, templateText, deviceIdentification](const QString &status) {
                onGatingStatusChanged(templateText, deviceIdentification, status);
            });
        watcher->setActive(true);
        m_gatingWatchers[deviceIdentification].append(watcher);
        addLayoutElement(templateText, deviceIdentification, channel);
    }
}

void PDDeviceMonitoringTask::removeDevice(const QString &deviceIdentification)
{
    const auto appConfig = getAppConfig();
    if (appConfig) {
        // The calibration entries are named by the serial number.
        const QString serial = Evaluation::ReadEvaluationAttribute<QString>(
            appConfig, devicePath(deviceIdentification, {QStringLiteral("serial_number")}),
            QString());
        const QString calibrationPrefix = CreateCalibrationLayoutEntryIdentifier(m_entryPrefix, {});
        for (const QString &name : QSet<QString>{deviceIdentification, serial}) {
            if (name.isEmpty())
                continue;
            const QString pattern = layoutEntriesPath(
                {QStringLiteral("json"), QLatin1Char('*') + name + QLatin1Char('*'), QString()});
            // The pattern also finds entries of devices whose identification contains this one
            // ("A12" for "A1"): only the entries of exactly this device go.
            for (const auto &attribute :
                 appConfig->getAttributesQueryInterface()->queryAttributes(pattern)) {
                const QString identifier = attribute->getName();
                const DeviceLayoutEntryIdentifier parts =
                    ParseDeviceLayoutEntryIdentifier(identifier);
                if (name == deviceIdentification
                        ? parts.deviceIdentification == name
                        : parts.deviceIdentification == serial &&
                              parts.prefix + QLatin1Char('_') == calibrationPrefix)
                    writeLayoutEntries(QStringLiteral("remove"), identifier);
            }
        }
    }
    m_addedEntries.remove(deviceIdentification);
    m_gatingWatchers.remove(deviceIdentification);
}

void PDDeviceMonitoringTask::onGatingStatusChanged(const QString &templateText,
                                                   const QString &deviceIdentification,
                                                   const QString &status)
{
    // While gating is in use the entry of channel index 1 is not shown, whichever channel
    // reported.
    switch (ConvertStringToGatingStatus(status)) {
    case GatingEnabled:
    case GatingActive:
    case GatingActiveAndEnabled:
        removeLayoutElement(deviceIdentification, 1);
        break;
    default:
        addLayoutElement(templateText, deviceIdentification, 1);
        break;
    }
}

void PDDeviceMonitoringTask::addLayoutElement(QString templateText,
                                              const QString &deviceIdentification, int channelIndex)
{
    const QString channel = QString::number(channelIndex);
    const QString identifier =
        CreateDeviceLayoutEntryIdentifier(m_entryPrefix, deviceIdentification, channel);
    QStringList &added = m_addedEntries[deviceIdentification];
    if (added.contains(identifier) || templateText.isEmpty())
        return;
    const auto appConfig = getAppConfig();
    const bool replayDevice = Evaluation::ReadEvaluationAttribute<bool>(
        appConfig, devicePath(deviceIdentification, {QStringLiteral("is_replay_device")}), false);
    const QString serial = Evaluation::ReadEvaluationAttribute<QString>(
        appConfig, devicePath(deviceIdentification, {QStringLiteral("serial_number")}), QString());
    const QHash<QString, QString> placeholders{
        {QStringLiteral("%DEVICE_IDENTIFICATION%"), deviceIdentification},
        {QStringLiteral("%SERIAL%"), serial},
        {QStringLiteral("%CHANNEL_INDEX%"), channel},
        {QStringLiteral("%CHANNEL_NUMBER%"), QString::number(channelIndex + 1)},
        {QStringLiteral("%TEMPLATE_ID%"),
         CreateDeviceLayoutEntryIdentifier(m_entryPrefix, deviceIdentification)},
        {QStringLiteral("%CALIBRATION_TEMPLATE_ID%"),
         CreateCalibrationLayoutEntryIdentifier(m_entryPrefix, serial)},
        {QStringLiteral("%RECORDING_REPLAY_INFORMATION_ELEMENT%"),
         replayDevice ? QStringLiteral("PDReplayControl") : QStringLiteral("PDRecordControl")}};
    for (auto it = placeholders.cbegin(); it != placeholders.cend(); ++it)
        templateText.replace(it.key(), it.value(), Qt::CaseSensitive);
    added.append(identifier);
    writeLayoutEntries(QStringLiteral("add"), templateText);
}

void PDDeviceMonitoringTask::removeLayoutElement(const QString &deviceIdentification,
                                                 int channelIndex)
{
    const QString identifier = CreateDeviceLayoutEntryIdentifier(
        m_entryPrefix, deviceIdentification, QString::number(channelIndex));
    writeLayoutEntries(QStringLiteral("remove"), identifier);
    auto added = m_addedEntries.find(deviceIdentification);
    if (added == m_addedEntries.end())
        return;
    added.value().removeAll(identifier);
    if (added.value().isEmpty())
        m_addedEntries.erase(added);
}

QString PDDeviceMonitoringTask::devicePath(const QString &deviceIdentification,
                                           const QStringList &elements) const
{
    return getAttributePath(
        Shared::GuiContexts::Modules,
        QStringList{QStringLiteral("pd"), QStringLiteral("devices"), deviceIdentification} +
            elements);
}

QString PDDeviceMonitoringTask::layoutEntriesPath(const QStringList &elements) const
{
    return getAttributePath(Shared::GuiContexts::Modules,
                            QStringList{QStringLiteral("layouts"), m_layoutName,
                                        QStringLiteral("layout"), QStringLiteral("entries")} +
                                elements);
}

void PDDeviceMonitoringTask::writeLayoutEntries(const QString &action, const QString &value)
{
    Evaluation::WriteEvaluationAttribute(getAppConfig(), layoutEntriesPath({action}), value);
}

} // namespace CommonDRELM::Tasks
