#pragma once

#include <Utilities/GuiContextVisitor.h>

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>

namespace Utilities {
class NotificationWrapper;
}

namespace CommonDRELM::Tasks {

// Keeps the entries of one layout in step with the available PD devices: a device that joins
// "pd/devices/available" gets one entry per channel, made from a template file; a device that
// leaves loses the entries of that device. While a device is listed, the gating status of its
// channels decides whether the entry of channel index 1 is shown. The options "live" and
// "replay" say which kinds of device are handled. Only changes after construction are seen.
//
// Template placeholders: %DEVICE_IDENTIFICATION%, %SERIAL%, %CHANNEL_INDEX% (0-based),
// %CHANNEL_NUMBER% (1-based), %TEMPLATE_ID% (the identifier without channel) and
// %RECORDING_REPLAY_INFORMATION_ELEMENT% ("PDReplayControl" or "PDRecordControl").
class PDDeviceMonitoringTask : public QObject, public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    PDDeviceMonitoringTask(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                           const QString &layoutName, const QString &templateFile,
                           const QString &entryPrefix, const QJsonObject &options);
    ~PDDeviceMonitoringTask() override;

public Q_SLOTS:
    void onDevicesChanged(const QString &path, const QVariant &newValue, const QVariant &oldValue);

private:
    void addDevice(const QString &deviceIdentification);
    void removeDevice(const QString &deviceIdentification);
    void onGatingStatusChanged(const QString &templateText, const QString &deviceIdentification,
                               const QString &status);
    void addLayoutElement(QString templateText, const QString &deviceIdentification,
                          int channelIndex);
    void removeLayoutElement(const QString &deviceIdentification, int channelIndex);
    // The modules path followed by "pd", "devices", the device and the elements.
    QString devicePath(const QString &deviceIdentification, const QStringList &elements) const;
    QString layoutEntriesPath(const QStringList &elements) const;
    void writeLayoutEntries(const QString &action, const QString &value);

    std::shared_ptr<Utilities::NotificationWrapper> m_devicesWatcher;
    QHash<QString, QVector<std::shared_ptr<Utilities::NotificationWrapper>>> m_gatingWatchers;
    QString m_layoutName;
    QString m_templateFile;
    QString m_entryPrefix;
    QJsonObject m_options;
    bool m_live;
    bool m_replay;
    QHash<QString, QStringList> m_addedEntries;
};

} // namespace CommonDRELM::Tasks
