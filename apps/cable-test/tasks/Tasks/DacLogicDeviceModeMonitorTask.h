#pragma once

#include <Utilities/GuiContextVisitor.h>

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace Utilities {
class BindingNotificationWrapper;
class NotificationWrapper;
} // namespace Utilities

namespace Tasks {

// Adds the screens of one execution mode, filled in from the mode's layout templates, for every
// available test set that offers the mode, while the screen is enabled and, for the measurement
// modes, while the test set has a current measurement file; removes them again.
class DacLogicDeviceModeMonitorTask : public QObject, public Utilities::GuiContextVisitor
{
    Q_OBJECT
    Q_INTERFACES(Utilities::GuiContextVisitor)

public:
    using Ptr = std::shared_ptr<DacLogicDeviceModeMonitorTask>;

    DacLogicDeviceModeMonitorTask(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                  const QString &applicationIdentification, const QString &modeName,
                                  const QJsonObject &templates, const QString &monitorName);
    ~DacLogicDeviceModeMonitorTask() override;

public Q_SLOTS:
    void onDevicesChanged(const QString &path, const QVariant &newValue, const QVariant &oldValue);

private:
    using Template = QPair<bool, QString>;

    bool isDeviceModeSupportedForSerial(const QString &serial) const;
    void setUpDeviceLayout(const Template &layoutTemplate, const QString &serial, const int &index);
    void addDeviceLayout(const QString &templatePath, const QString &serial,
                         const QString &layoutId, const QString &modeTag);
    void removeDeviceLayout(const QString &serial, const QString &layoutId);
    // Idle and manual screens do not wait for a measurement file.
    bool needsNoStorage() const;
    QString currentStorage(const QString &serial);
    bool readEnableFlag(const QString &path);
    QString layoutsPath(const QString &last) const;

    const QString applicationIdentification;
    const QString modeName;
    const QString monitorName;
    std::shared_ptr<Utilities::NotificationWrapper> availabilityWrapper;
    std::shared_ptr<Utilities::BindingNotificationWrapper> bindings;
    QHash<QString, QStringList> deviceLayouts;
    QList<Template> templates;
    // The serials of the last change: a notification's old value is only what its wrapper has
    // seen, which misses the list read at construction.
    QSet<QString> knownSerials;
    // Per layout id the last enable flag and storage name acted on: a repeated report of the
    // same value (a creation reported as update, a second registration) changes nothing.
    QHash<QString, bool> enableStates;
    QHash<QString, QString> storageStates;
};

} // namespace Tasks

Q_DECLARE_METATYPE(Tasks::DacLogicDeviceModeMonitorTask::Ptr)
