#include "SshKeyResource.h"

#include "ToolSettings.h"

#include <Shared/Helpers/Helpers.h>
#include <Shared/Logging/Log.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QResource>

const QString SshKeyResource::PackFileName = QStringLiteral("SshKeys.rcc");

QString SshKeyResource::PackFilePath()
{
    const QString folder =
        Tools::InstallationValue(
            QStringLiteral("SSH"), QStringLiteral("KeyDirectory"),
            Shared::GetConfigurationDirectory().absoluteFilePath(QStringLiteral("Trastor/ssh")))
            .toString();
    return QDir(folder).absoluteFilePath(PackFileName);
}

SshKeyResource::SshKeyResource()
{
    const QString path = PackFilePath();
    if (!QFileInfo::exists(path)) {
        MODULE_LOG().debug() << "SshKeyResource::SshKeyResource() no key pair file=" << path;
        return;
    }
    // As OpenSSH does with a private key: one that others may read or change is no secret.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    if (QFile::permissions(path) & others) {
        MODULE_LOG().warning() << "SshKeyResource::SshKeyResource() refusing the key pair file="
                               << path
                               << " because its group or others have access to it; it must be "
                                  "accessible by its owner only (mode 0600)";
        return;
    }
    if (!QResource::registerResource(path, QString())) {
        MODULE_LOG().warning()
            << "SshKeyResource::SshKeyResource() could not register the key pair file=" << path;
        return;
    }
    m_registeredFile = path;
}

SshKeyResource::~SshKeyResource()
{
    if (!m_registeredFile.isEmpty())
        QResource::unregisterResource(m_registeredFile, QString());
}

namespace {

// Registered while the module is loaded; defined after the constants it reads.
const SshKeyResource WexlinSshKeys;

} // namespace
