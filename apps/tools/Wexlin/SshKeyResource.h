#pragma once

#include <QString>

// The installation's SSH key pair for device logins, offered under ":/DeviceUpdates/SshKeys"
// ("private_key" and "public_key") while the module is loaded. The pair comes packed as a binary
// resource file "SshKeys.rcc" (made by scripts/make-device-keys) in the key folder that the
// installation's SSH settings name ("SSH"/"KeyDirectory"; by default "Trastor/ssh" in the
// configuration folder, as the domain library reads it).
class SshKeyResource
{
public:
    static const QString PackFileName; // "SshKeys.rcc"

    SshKeyResource();
    ~SshKeyResource();

    SshKeyResource(const SshKeyResource &) = delete;
    SshKeyResource &operator=(const SshKeyResource &) = delete;

    // The pack file of the installation's key folder.
    static QString PackFilePath();

private:
    // Empty when nothing was registered.
    QString m_registeredFile;
};
