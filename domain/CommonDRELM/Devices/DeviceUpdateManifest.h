#pragma once

#include <CommonDRELM/Connections/FileCopyDescription.h>
#include <CommonDRELM/Export.h>

#include <Shared/GuiContexts/ReaderInterface.h>

#include <QList>
#include <QVariant>
#include <QVector>
#include <QVersionNumber>

namespace CommonDRELM::Devices {

// One software update for one class of device, read from a JSON manifest ("*.up"): the version
// conditions the device must meet, the version the update installs, its priority among other
// manifests, the files to copy and the commands to run before and after the main files.
class TRASTOR_EXPORT DeviceUpdateManifest
{
public:
    struct VersionCondition
    {
        QVersionNumber version;
        // Below the modules path of the checked context: the attribute with the installed
        // version.
        QString path;
        // A code of DeviceUpdate::ComparisonOperators(); 0 never holds.
        int comparison = 0;
        bool primary = false;
    };

    DeviceUpdateManifest();

    // Reads a manifest from a JSON document, a QFileInfo of a file, or a text that is JSON or
    // else a file path. ok (when given) tells whether the result is valid; an invalid manifest
    // is returned in full all the same.
    static DeviceUpdateManifest ParseFromJson(const QVariant &source, bool *ok = nullptr);

    // Whether every condition holds for the device the context reaches (a manifest without
    // conditions never applies). Reports the installed version at the primary path and the
    // version the update installs, whatever the result.
    bool checkForUpdateWithContext(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                   const bool &acceptDummy, QVersionNumber &currentVersion,
                                   QVersionNumber &updateVersion) const;

    // A device class, a priority other than 0, and (unless dummy) complete conditions.
    bool isValid() const;

    QString getDeviceClass() const;
    QList<VersionCondition> getVersionConditions() const;
    QString getPrimaryVersionPath() const;
    QVersionNumber getPrimaryVersionNumber() const;
    bool isDummy() const;
    unsigned getPriority() const;
    const QVector<QString> &getPreCommands() const;
    const QVector<QString> &getPostCommands() const;
    const QVector<Connections::FileCopyDescription> &getCopyFileDescriptions() const;
    const QVector<Connections::FileCopyDescription> &getPrepareCopyFileDescriptions() const;
    // Pre commands, main files and post commands; the prepare files do not count.
    unsigned getInstructionCount() const;

private:
    QString m_deviceClass;
    QList<VersionCondition> m_versionConditions;
    QString m_primaryVersionPath;
    QVersionNumber m_primaryVersionNumber;
    bool m_dummy = false;
    unsigned m_priority = 0xFFFFFFFFu;
    QVector<QString> m_preCommands;
    QVector<Connections::FileCopyDescription> m_copyFileDescriptions;
    QVector<Connections::FileCopyDescription> m_prepareCopyFileDescriptions;
    QVector<QString> m_postCommands;
};

} // namespace CommonDRELM::Devices
