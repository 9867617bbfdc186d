#pragma once

#include <CommonDRELM/Export.h>

#include <QString>

namespace CommonDRELM::PD {

// The reasons an SSH log-in to a device cannot be made or failed, as texts for the operator.
// Shared by the PD device's connection and the SSH console, which log in with the same keys.

// Why the key pair of the folder ("public_key" and "private_key") cannot serve a log-in: a
// missing or unreadable file, or a private key that others may access; empty when both can be
// read. No key text is read into the result.
TRASTOR_EXPORT QString SshKeyPairProblem(const QString &directory);

// Why a log-in to host:port failed, found by looking at the server once more (blocking, at most
// a few seconds): nothing listens there, no answer, a connection closed during the SSH greeting,
// no SSH greeting, a host key that differs from the one recorded in the known-hosts file (with
// the remedy), or else the refused key.
TRASTOR_EXPORT QString SshLoginFailureReason(const QString &host, const quint16 &port,
                                             const int &timeoutSeconds,
                                             const QString &knownHostsFile,
                                             const QString &userName);

} // namespace CommonDRELM::PD
