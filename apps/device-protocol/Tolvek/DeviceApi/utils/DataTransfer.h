#pragma once

#include <CommonDRELM/Data/ExtendedResponseData.h>

#include <Shared/Communication/Protocols/ProtocolHeaderInterface.h>

#include <QJsonDocument>
#include <QMutex>

#include <functional>

namespace DeviceApi::utils {

// The multi-packet transfer of "get_data": collects the data pieces of one request and
// publishes, for every packet, a new response container that nobody changes afterwards. A
// transfer ends as failed, published as the failure document {"status": "request_failed",
// "error": ...} without data, when a packet carries a command status other than success, when
// its remaining count does not go down (it has at most the packets its first one announced) or
// when it would collect more than its bound. Its own lock keeps a request and a stray packet of
// the test set from meeting halfway.
class DataTransfer
{
public:
    using ResponseStatus = CommonDRELM::Data::ExtendedResponseData::ResponseStatus;

    // The largest transfer collected whatever the test set allows; a larger one ends as failed.
    static constexpr qint64 MaximumTransferSize = qint64(256) * 1024 * 1024;
    // The error words of a failed transfer.
    static const QString TransferFailedError;
    static const QString TransferOutOfSequenceError;
    static const QString TransferTooLargeError;

    DataTransfer();

    // A new request that may collect up to the bound: new uuid, data of an unfinished earlier
    // transfer dropped.
    void start(const qint64 &bound);
    bool isPending() const;
    // Decodes one packet; trackResponse is called when the transfer ends.
    QJsonDocument
    decodePacket(const char *className, const QString &name,
                 const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &header,
                 const QByteArray &payload, const std::function<void()> &trackResponse,
                 const bool &logPacket);
    // Publishes the packet's document in a new container.
    ResponseStatus publish(const QJsonDocument &document, QVariant &response);

    // The packet header and what the transfer may still collect.
    qint64 maximumPacketPayload() const;

    CommonDRELM::Data::ExtendedResponseDataPtr getLastResponse() const;
    void setMaximumTransferSize(const qint64 &bytes);

private:
    QJsonDocument finish(const QJsonObject &document, const std::function<void()> &trackResponse);
    QJsonDocument fail(const char *className, const QString &name, const QString &error,
                       const QString &detail, const std::function<void()> &trackResponse);

    mutable QMutex m_mutex;
    QByteArray m_collected;
    bool m_packetsPending = false;
    // The remaining count of the transfer's last packet; -1 before its first.
    int m_lastRemaining = -1;
    QString m_uuid;
    // The data of the last complete transfer, shared by every response published since; the
    // consumer that uses them up takes them from all at once.
    CommonDRELM::Data::HandedDataBytesPtr m_data;
    // The data of the one before, whose buffer is used again once nobody else holds it.
    CommonDRELM::Data::HandedDataBytesPtr m_spare;
    CommonDRELM::Data::ExtendedResponseDataPtr m_lastResponse;
    qint64 m_maximumTransferSize = MaximumTransferSize;
    // The bound of the running transfer.
    qint64 m_transferBound = MaximumTransferSize;
};

} // namespace DeviceApi::utils
