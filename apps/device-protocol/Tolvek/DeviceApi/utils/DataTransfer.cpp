#include "DeviceApi/utils/DataTransfer.h"

#include "DeviceApi/ProtocolHeader.h"
#include "DeviceApi/utils/MessageCoding.h"
#include "Protocols/ProtocolMessage.h"

#include <Shared/Logging/Log.h>

#include <QUuid>

namespace DeviceApi::utils {

const QString DataTransfer::TransferFailedError = QStringLiteral("transfer_failed");
const QString DataTransfer::TransferOutOfSequenceError = QStringLiteral("transfer_out_of_sequence");
const QString DataTransfer::TransferTooLargeError = QStringLiteral("transfer_too_large");

DataTransfer::DataTransfer()
    : m_data(std::make_shared<CommonDRELM::Data::HandedDataBytes>())
    , m_lastResponse(std::make_shared<CommonDRELM::Data::ExtendedResponseData>())
{}

void DataTransfer::start(const qint64 &bound)
{
    const QMutexLocker locker(&m_mutex);
    m_transferBound = bound;
    m_packetsPending = true;
    m_uuid = QUuid::createUuid().toString();
    m_lastRemaining = -1;
    // A buffer that no published response refers to any more is filled again.
    if (m_collected.capacity() == 0 && m_spare && m_spare.use_count() == 1) {
        QByteArray spare = m_spare->take();
        if (spare.isDetached())
            m_collected.swap(spare);
    }
    m_spare.reset();
    m_collected.resize(0);
}

bool DataTransfer::isPending() const
{
    const QMutexLocker locker(&m_mutex);
    return m_packetsPending;
}

QJsonDocument DataTransfer::finish(const QJsonObject &document,
                                   const std::function<void()> &trackResponse)
{
    m_collected.resize(0);
    trackResponse();
    m_packetsPending = false;
    return QJsonDocument(document);
}

QJsonDocument DataTransfer::fail(const char *className, const QString &name, const QString &error,
                                 const QString &detail, const std::function<void()> &trackResponse)
{
    MODULE_LOG().warning() << className << "::saveResponseToJson() name=" << name
                           << " transfer failed, error=" << error << ": " << detail;
    QJsonObject failed = StatusObject(0xFF);
    failed.insert(QStringLiteral("error"), error);
    // Drops what was collected; the data of the last complete transfer stay where they are.
    m_collected = QByteArray();
    return finish(failed, trackResponse);
}

QJsonDocument DataTransfer::decodePacket(
    const char *className, const QString &name,
    const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &header,
    const QByteArray &payload, const std::function<void()> &trackResponse, const bool &logPacket)
{
    const QMutexLocker locker(&m_mutex);
    if (!HasRequiredPayload(className, name, header, payload))
        return QJsonDocument();
    PayloadReader reader(payload);
    const quint8 status = reader.readU8();
    const quint8 dataType = reader.readU8();
    const quint16 remainingPackets = reader.readU16();
    if (logPacket)
        MODULE_LOG().debug() << className << "::saveResponseToJson() status=" << uint(status)
                             << ", remainingPackets=" << remainingPackets
                             << ", m_PacketsPending=" << int(m_packetsPending);

    constexpr qint64 packetHeader = 4;
    if (status != 0x00 || payload.size() < packetHeader)
        return fail(className, name, TransferFailedError,
                    QStringLiteral("packet of bytes=%1 with command status=%2")
                        .arg(payload.size())
                        .arg(uint(status)),
                    trackResponse);
    // The first packet announces how many follow; each later one counts down, so a transfer
    // has at most the packets its first one announced.
    if (m_lastRemaining >= 0 && remainingPackets >= m_lastRemaining)
        return fail(className, name, TransferOutOfSequenceError,
                    QStringLiteral("packet announces remaining=%1 after remaining=%2")
                        .arg(remainingPackets)
                        .arg(m_lastRemaining),
                    trackResponse);
    m_lastRemaining = remainingPackets;
    const qint64 piece = payload.size() - packetHeader;
    const qint64 bound = qMin(m_maximumTransferSize, m_transferBound);
    if (payload.size() > qint64(ProtocolHeader::MaximumPayloadSize) ||
        m_collected.size() + piece > bound)
        return fail(className, name, TransferTooLargeError,
                    QStringLiteral("transfer exceeds the limit of bytes=%1").arg(bound),
                    trackResponse);
    // The first packet tells how much follows; reserving for it saves copies on growth.
    if (m_collected.isEmpty() && remainingPackets > 0)
        m_collected.reserve(
            int(qMin<qint64>((remainingPackets + 1) * piece,
                             qMin<qint64>(bound, ProtocolHeader::MaximumPayloadSize))));
    if (piece > 0)
        m_collected.append(payload.constData() + packetHeader, int(piece));

    QJsonObject document = StatusObject(status);
    if (remainingPackets == 0) {
        m_spare = m_data;
        m_data = std::make_shared<CommonDRELM::Data::HandedDataBytes>(m_collected);
        m_collected = QByteArray();
        document.insert(QStringLiteral("data_type"), int(dataType));
        return finish(document, trackResponse);
    }
    document.insert(QStringLiteral("status"), QStringLiteral("busy"));
    document.insert(QStringLiteral("pending"), int(remainingPackets));
    return QJsonDocument(document);
}

DataTransfer::ResponseStatus DataTransfer::publish(const QJsonDocument &document,
                                                   QVariant &response)
{
    const QMutexLocker locker(&m_mutex);
    if (document.object().contains(QLatin1String("error"))) {
        // A failed transfer has no data: its document alone, like every failed request.
        response = QVariant::fromValue(document);
        return Protocols::ProtocolMessage::ResponseComplete;
    }
    const ResponseStatus status = m_packetsPending ? Protocols::ProtocolMessage::ResponseIncomplete
                                  : document.isEmpty()
                                      ? Protocols::ProtocolMessage::ResponseEmpty
                                      : Protocols::ProtocolMessage::ResponseComplete;
    auto container = std::make_shared<CommonDRELM::Data::ExtendedResponseData>();
    container->setUuid(m_uuid);
    container->setJsonDocument(document);
    container->setHandedDataBytes(m_data);
    container->setResponseStatus(status);
    m_lastResponse = container;
    response = QVariant::fromValue(container);
    return status;
}

qint64 DataTransfer::maximumPacketPayload() const
{
    const QMutexLocker locker(&m_mutex);
    constexpr qint64 packetHeader = 4;
    return qMin<qint64>(
        ProtocolHeader::MaximumPayloadSize,
        packetHeader +
            qMax<qint64>(0, qMin(m_maximumTransferSize, m_transferBound) - m_collected.size()));
}

CommonDRELM::Data::ExtendedResponseDataPtr DataTransfer::getLastResponse() const
{
    const QMutexLocker locker(&m_mutex);
    return m_lastResponse;
}

void DataTransfer::setMaximumTransferSize(const qint64 &bytes)
{
    const QMutexLocker locker(&m_mutex);
    m_maximumTransferSize = bytes;
}

} // namespace DeviceApi::utils
