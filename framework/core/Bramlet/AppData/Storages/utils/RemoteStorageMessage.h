#pragma once

#include <Bramlet/AppData/AppDataTypes.h>
#include <Bramlet/AppData/Data/Elements/ElementUpdateData.h>
#include <Bramlet/AppData/Data/Entries/EntrySerializeInformation.h>
#include <Bramlet/Export.h>

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantHash>

class QDataStream;

namespace Bramlet::AppData::Interfaces {
class DataEntryInterface;
}

namespace Bramlet::AppData::Storages::utils {

// The record of an entry that travels: name, classification, category, storage name,
// persistence and capacity.
using RemoteEntryData = Data::Entries::EntrySerializeInformation;
// Element uuid to the element's fields.
using RemoteElementRecords = QHash<QString, Data::Elements::ElementUpdateData>;
// A uuid the sender created to the receiver's uuid that it answers.
using RemoteIdMap = QHash<QString, QString>;

// Command numbers of the remote storage protocol; 0 stands for an unknown name.
enum RemoteStorageCommand {
    RemoteStorageUnknownCommand = 0,
    RemoteStorageInit = 1,
    RemoteStorageCreateElement = 2,
    RemoteStorageUpdateElement = 3,
    RemoteStorageCreateEntry = 4,
    RemoteStorageDeleteEntry = 5,
    RemoteStorageIdMap = 6,
    // The answer to a message that was refused (its payload does not decode, or the request
    // cannot be applied): its path, and the reason as text.
    RemoteStorageRefused = 7,
    // The answer to an update or removal that the server applied: its path, no data.
    RemoteStorageApplied = 8
};

// The option of the init messages that selects the binary form of a connection.
QString RemoteStorageBinaryOption();

// One message of the remote storage protocol, in its text or binary frame. A "data" that does
// not decode leaves data invalid and sets dataRefused; command and path stay.
class RemoteStorageMessage
{
public:
    static RemoteStorageMessage fromText(const QString &text);
    static RemoteStorageMessage fromBinary(const QByteArray &bytes);

    bool isValid() const;
    int commandNumber() const;
    QString toText() const;
    QByteArray toBinary() const;

    QString command;
    QString path;
    QVariant data;
    QVariantHash options;
    bool dataRefused = false;
};

// The reason a "refused" answer to a message whose payload does not decode carries; invalid for
// a refusal, which is not answered again.
QVariant RemoteStorageRefusalReason(const RemoteStorageMessage &message);

// Number of a command name, 0 when the name is not in the table; the name of a number, empty
// when it has none.
int RemoteStorageCommandNumber(const QString &name);
QString RemoteStorageCommandName(int number);
// The frame of a message; empty for a number without a name.
QString CreateRemoteStorageTextMessage(int number, const QString &path, const QVariant &data,
                                       const QVariantHash &options = {});
QByteArray CreateRemoteStorageBinaryMessage(int number, const QString &path, const QVariant &data,
                                            const QVariantHash &options = {});

// Values: the text form is compressed (level 0), the binary form is the plain stream; both as
// hexadecimal text. The text form decodes with DecodeRemoteValue.
QString EncodeRemoteStorageValue(const QVariant &value);
QString EncodeRemoteStorageBinaryValue(const QVariant &value);
QVariant DecodeRemoteStorageBinaryValue(const QString &text);

QString ConvertPersistenceTypeToString(const PersistenceType &persistence);
PersistenceType ParseStringToPersistenceType(const QString &text, bool *ok = nullptr);

void WriteEntryData(QDataStream &stream, const RemoteEntryData &entry);
bool ReadEntryData(QDataStream &stream, RemoteEntryData &entry);
QByteArray EncodeEntryDataBinary(const RemoteEntryData &entry);
QString EncodeEntryDataText(const RemoteEntryData &entry);
bool DecodeEntryDataBinary(const QByteArray &bytes, RemoteEntryData &entry);
bool DecodeEntryDataText(const QString &text, RemoteEntryData &entry);

// One element or the changed fields of one; a field that does not decode fails the document
// (ok false, no fields).
QByteArray EncodeElementBinary(const Data::Elements::ElementUpdateData &element);
QString EncodeElementText(const Data::Elements::ElementUpdateData &element);
Data::Elements::ElementUpdateData DecodeElementBinary(const QByteArray &bytes, bool *ok = nullptr);
Data::Elements::ElementUpdateData DecodeElementText(const QString &text, bool *ok = nullptr);

// One entry with its active elements, as the init answer holds it.
QByteArray EncodeEntryDocumentBinary(const Interfaces::DataEntryInterface &entry);
QString EncodeEntryDocumentText(const Interfaces::DataEntryInterface &entry);
bool DecodeEntryDocumentBinary(const QByteArray &bytes, RemoteEntryData &entry,
                               RemoteElementRecords &elements);
bool DecodeEntryDocumentText(const QString &text, RemoteEntryData &entry,
                             RemoteElementRecords &elements);

QVariant EncodeIdMapBinary(const RemoteIdMap &map);
QVariant EncodeIdMapText(const RemoteIdMap &map);
RemoteIdMap DecodeIdMapBinary(const QByteArray &bytes);
RemoteIdMap DecodeIdMapText(const QString &text);

// What the data repository needs to create an entry like the received one.
QHash<QString, QVariant> RemoteEntrySpecification(const RemoteEntryData &entry);

} // namespace Bramlet::AppData::Storages::utils
