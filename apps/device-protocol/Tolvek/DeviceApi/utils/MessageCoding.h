#pragma once

#include <Shared/Communication/Protocols/ProtocolHeaderInterface.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QString>

#include <functional>

// What the message classes share in reading requests and replies.
namespace DeviceApi::utils {

// False, with the warning "<className>::saveResponseToJson() name=... received less payload
// bytes than required: ...", when the payload is shorter than the header announces.
bool HasRequiredPayload(const char *className, const QString &name,
                        const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &header,
                        const QByteArray &payload);

// {"status": word of the command-status byte, "timestamp": now in ms since the epoch as text}.
QJsonObject StatusObject(const quint8 &commandStatus);
// The member of a reply's time stamp, and the stamp of now.
QString StampKey();
QString StampNow();

// A big-endian reader over a (shared) copy of a payload; a field that does not fit in what is
// left reads as 0 and ends the reading.
class PayloadReader
{
public:
    explicit PayloadReader(const QByteArray &payload);

    quint8 readU8();
    quint16 readU16();
    quint32 readU32();
    qint32 readI32();
    double readDouble();
    bool atEnd() const;

private:
    template<typename T> T read();

    QByteArray m_payload;
    int m_position = 0;
};

// How an integer member of a request reads.
enum class IntegerMember { Absent, Invalid, Valid };

// A whole JSON number within the signed 32-bit range is Valid and stored in value; otherwise
// value is the default. A null member counts as absent.
IntegerMember ReadIntegerMember(const QJsonObject &object, const QString &key, qint64 &value,
                                const qint64 &defaultValue = 0);
// The member as text; a missing member or one that is no string gives the empty text.
QString ReadTextMember(const QJsonObject &object, const QString &key);

// One reading a message keeps: its name (also its member in the reply), the last value (null
// until read) and how it is read from the reply behind the identifier byte.
struct ValueEntry
{
    QString name;
    QJsonValue value;
    std::function<QJsonValue(PayloadReader &)> reader;
};
using ValueList = QMap<int, ValueEntry>;

// The first identifier, ascending, whose entry has exactly this name; 0 when none.
int FindValueIdentifier(const ValueList &values, const QString &name);
// Every entry of the list under its name with its current value.
void InsertValues(const ValueList &values, QJsonObject &object);

// Decodes a reply of status, identifier and reading into the identifier's entry and reports
// every entry; empty, with the warning "<className>::saveResponseToJson() name=... received
// invalid identifier=...", for an identifier the list lacks. The identifier and status read
// are handed back.
QJsonDocument
DecodeValueReply(const char *className, const QString &name,
                 const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &header,
                 const QByteArray &payload, ValueList &values, quint8 &identifier,
                 quint8 &commandStatus);

// One byte, the request byte of the identifier in the table; empty with the warning
// "<prefix> identififer=<id> could not be found inside the value list" when it is missing or 0.
QByteArray IdentifierRequestByte(const QMap<int, quint8> &table, const int &identifier,
                                 const char *prefix);

} // namespace DeviceApi::utils

namespace DeviceApi::utils {

// The reply of the status-only messages: {"status", "timestamp"}; empty when short.
QJsonDocument
StatusOnlyDocument(const char *className, const QString &name,
                   const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &header,
                   const QByteArray &payload);

// Reads the command status, status word and voltage of a status reply into the object.
void ReadDeviceStatus(PayloadReader &reader, QJsonObject &object);

} // namespace DeviceApi::utils
