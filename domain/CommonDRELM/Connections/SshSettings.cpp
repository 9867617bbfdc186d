/*
 * Reads the application's system-wide SSH settings and loads the key pair that a login needs. Each
 * call builds a fresh settings value, with defaults placed under the configuration folder. The key
 * reader takes its folder as an argument and checks the permissions of the private key file before
 * any of its text is read. This code keeps nothing between calls.
 */
#include "SshSettings.h"

#include <Shared/Helpers/Helpers.h>
#include <Shared/Logging/Log.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>

namespace CommonDRELM::Connections {

namespace {

const QString SshSettingsGroup = QStringLiteral("SSH");
const QString SshPublicKeyFileName = QStringLiteral("public_key");
const QString SshPrivateKeyFileName = QStringLiteral("private_key");

QString SshConfigurationFile(const QString &name)
{
    return Shared::GetConfigurationDirectory().absoluteFilePath(QStringLiteral(MODULE_NAME) +
                                                                QLatin1Char('/') + name);
}

// The text of the key file; empty (with a warning naming the file) when it cannot be read.
QString SshReadKeyFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        MODULE_LOG().warning() << "ReadSshKeyPair() cannot read the key file=" << path
                               << " error=" << file.errorString();
        return QString();
    }
    return QString::fromLatin1(file.readAll());
}

} // namespace

SshSettings SshSettings::FromInstallation()
{
    // The organization and application names form the path of the settings, so both must be set on
    // QCoreApplication before this runs.
    QSettings installation(QSettings::NativeFormat, QSettings::SystemScope,
                           QCoreApplication::organizationName(),
                           QCoreApplication::applicationName());
    installation.beginGroup(SshSettingsGroup);
    SshSettings settings;
    settings.keyDirectory =
        installation
            .value(QStringLiteral("KeyDirectory"), SshConfigurationFile(QStringLiteral("ssh")))
            .toString();
    settings.userName = installation.value(QStringLiteral("User")).toString().trimmed();
    bool ok = false;
    const int timeout = installation.value(QStringLiteral("TimeoutSeconds")).toInt(&ok);
    // A missing, non-numeric, zero or negative value gives the default: "30" stays 30, while "0",
    // "-5" and "abc" each become 60.
    settings.timeoutSeconds = ok && timeout > 0 ? timeout : DefaultTimeoutSeconds;
    settings.knownHostsFile = installation
                                  .value(QStringLiteral("KnownHostsFile"),
                                         SshConfigurationFile(QStringLiteral("known_hosts")))
                                  .toString();
    return settings;
}

bool ReadSshKeyPair(const QString &directory, QString &publicKey, QString &privateKey)
{
    // Both placeholders are filled in one arg() call, so a percent sign in the folder name is not
    // expanded again; the folder "/k" gives "/k/public_key".
    const QString pattern = QStringLiteral("%2/%1");
    const QString publicPath = pattern.arg(SshPublicKeyFileName, directory);
    const QString privatePath = pattern.arg(SshPrivateKeyFileName, directory);
    publicKey = SshReadKeyFile(publicPath);

    // As OpenSSH does: a private key that others may read or change is no secret of the owner's.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // A missing file skips the refusal and goes to the reader, whose warning then gives the real
    // cause. Mode 0640 is refused for its group read bit, 0600 passes.
    if (QFile::exists(privatePath) && (QFile::permissions(privatePath) & others)) {
        MODULE_LOG().warning() << "ReadSshKeyPair() refusing the private key file=" << privatePath
                               << " because its group or others have access to it; it must be "
                                  "accessible by its owner only (mode 0600)";
        privateKey.clear();
    } else {
        privateKey = SshReadKeyFile(privatePath);
    }
    return !publicKey.isEmpty() && !privateKey.isEmpty();
}

} // namespace CommonDRELM::Connections
