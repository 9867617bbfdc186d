#pragma once

#include <CommonDRELM/Export.h>

#include <QMetaType>
#include <QString>

namespace CommonDRELM {

// The state of a transport connection; the texts are stored in configuration attributes.
enum ConnectionStatus : int {
    Connecting = 0,
    Established = 1,
    Failed = 2,
    Disconnected = 3,
    Disconnecting = 4
};

// Why a connection was closed, carried with a disconnect.
enum ConnectionDisconnectReasons : int {
    ClosedByDevice = 0,
    ClosedByProtocol = 1,
    DisconnectRequested = 2,
    SuspendRequested = 3,
    // The peer ended the connection, or it broke, with no close of the suite's own.
    ClosedByRemoteHost = 4,
    // A reply came that answers no request (late, unasked for, of the wrong length): the link
    // no longer knows which answer belongs to which request.
    ClosedOutOfStep = 5,
    // The device stopped answering within the connection's time-out; nobody closed it, so no
    // message names a closer.
    NoAnswer = 6
};

// "connecting" ... "disconnecting"; "unknown connection status" for any other value.
TRASTOR_EXPORT QString ConvertConnectStatusToString(const ConnectionStatus &status);
// The status whose text equals the argument exactly; disconnected when none does.
TRASTOR_EXPORT ConnectionStatus ConvertStringToConnectStatus(const QString &text);

// "<value>:<status text>", the form in which a connection's state is published.
TRASTOR_EXPORT QString CreateConnectionStatusString(const ConnectionStatus &status,
                                                    const qint64 &value);
// Reads "<value>:<status text>": false (outputs unchanged) unless the text has exactly one ':'.
// A value that is no decimal number reads as 0, an unknown status text as disconnected.
TRASTOR_EXPORT bool ParseConnectionStatus(const QString &text, ConnectionStatus &status,
                                          qint64 *value = nullptr);

} // namespace CommonDRELM

Q_DECLARE_METATYPE(CommonDRELM::ConnectionStatus)
Q_DECLARE_METATYPE(CommonDRELM::ConnectionDisconnectReasons)
