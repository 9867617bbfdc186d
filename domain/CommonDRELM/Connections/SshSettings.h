#pragma once

#include <CommonDRELM/Export.h>

#include <QString>

namespace CommonDRELM::Connections {

// The SSH settings of the installation: the system-wide settings of the application, group
// "SSH". Each value falls back to its default when the installation does not set it.
struct TRASTOR_EXPORT SshSettings
{
    static constexpr int DefaultTimeoutSeconds = 60;

    // "KeyDirectory": the folder of the files "public_key" and "private_key"; by default
    // "ssh" in the library's folder of the configuration folder.
    QString keyDirectory;
    // "User": the login name; empty when the installation names none (the caller's applies).
    QString userName;
    // "TimeoutSeconds": how long any blocking SSH call waits for the device; every operation
    // reads it anew.
    int timeoutSeconds = DefaultTimeoutSeconds;
    // "KnownHostsFile": the recorded host keys of the devices; by default "known_hosts" in the
    // library's folder of the configuration folder.
    QString knownHostsFile;

    static SshSettings FromInstallation();
};

// Reads the key pair from the files "public_key" and "private_key" of the folder. The private
// key file must be accessible by its owner only. False, with a warning naming the file, when a
// file cannot be read or the private key file is refused; the texts are then empty. Key texts
// are never logged.
TRASTOR_EXPORT bool ReadSshKeyPair(const QString &directory, QString &publicKey,
                                   QString &privateKey);

} // namespace CommonDRELM::Connections
