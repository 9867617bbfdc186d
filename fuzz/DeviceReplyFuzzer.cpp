// The replies of the DAC test set as the receive thread decodes them: a byte stream cut into
// frames by their headers, each payload decoded by the message of its function code, every frame
// taken as the answer to a request in flight.
#include "FuzzSupport.h"

#include <DeviceApi/GetData.h>
#include <DeviceApi/GetDataVersion2.h>
#include <DeviceApi/GetStatusVersion2.h>
#include <DeviceApi/HeaderDecoder.h>
#include <DeviceApi/MessageCatalogue.h>
#include <DeviceApi/MessageNames.h>
#include <Protocols/ProtocolMessage.h>
#include <Protocols/ProtocolMessageTracking.h>
#include <Protocols/utils/ProtocolMessagePolicy.h>

#include <CommonDRELM/Data/ExtendedResponseData.h>

#include <Shared/Communication/Protocols/ProtocolMessageFactory.h>

#include <QJsonObject>

#include <cstdint>
#include <map>

namespace {

namespace Codes = DeviceApi::MessageCodes;
using Direction = Shared::Communication::Protocols::ProtocolDirection;
using MessagePtr = std::shared_ptr<Protocols::ProtocolMessage>;

// Besides what a reply itself brings, a document may repeat what earlier replies told (every
// hardware parameter with its gain factors).
constexpr qint64 cDeviceReplyFuzzDocumentBase = 16 * 1024;

enum DeviceReplyFuzzFlag : uint8_t {
    // The status and data classes that versions 4 and 5 install.
    NewerStatus = 1,
    NewerData = 2,
    // A get_data request precedes the stream, so that its packets belong to a transfer.
    DataRequested = 4
};

MessagePtr DeviceReplyFuzzMessage(const quint8 &code, const uint8_t &flags)
{
    if (code == Codes::GetStatus && (flags & NewerStatus))
        return std::make_shared<DeviceApi::GetStatusVersion2>(
            DeviceApi::MessageNames::GetStatus,
            DeviceApi::MessageCatalogue::HeaderCreator(Direction::Request, code, 0)(),
            DeviceApi::MessageCatalogue::HeaderCreator(Direction::Response, code, 8)(), nullptr);
    if (code == Codes::GetData && (flags & NewerData))
        return std::make_shared<DeviceApi::GetDataVersion2>(
            DeviceApi::MessageNames::GetData,
            DeviceApi::MessageCatalogue::HeaderCreator(Direction::Request, code, 1)(),
            DeviceApi::MessageCatalogue::HeaderCreator(Direction::Response, code, 4)(), nullptr);
    return std::dynamic_pointer_cast<Protocols::ProtocolMessage>(
        Shared::Communication::Protocols::ProtocolMessageFactory::getInstance()
            ->createProtocolMessage(code, nullptr));
}

} // namespace

// Input: a flag byte (DeviceReplyFuzzFlag), then the bytes the test set sends.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t flags = data[0];
    const auto policy = std::make_shared<Protocols::utils::ProtocolMessagePolicy>();
    // One message object per function code, as a protocol installs them for its connection.
    std::map<quint8, MessagePtr> messages;
    const auto messageOf = [&](const quint8 &code) {
        auto found = messages.find(code);
        if (found == messages.end()) {
            const MessagePtr made = DeviceReplyFuzzMessage(code, flags);
            if (made)
                made->setTracking(
                    std::make_shared<Protocols::ProtocolMessageTracking>(policy, made->getId()));
            found = messages.emplace(code, made).first;
        }
        return found->second;
    };
    if (flags & DataRequested) {
        QByteArray frame;
        messageOf(Codes::GetData)
            ->parseRequest(
                QVariant::fromValue(QJsonDocument(QJsonObject{{"decimation_factor", 1}})), frame);
    }

    const QByteArray stream =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data + 1), int(size - 1));
    constexpr int headerLength = DeviceApi::ProtocolHeader::HeaderLength;
    int offset = 0;
    while (stream.size() - offset >= headerLength) {
        QByteArray headerBytes = stream.mid(offset, headerLength);
        DeviceApi::HeaderDecoder decoder(Direction::Response);
        // A header that does not decode ends the connection.
        if (decoder.appendHeader(headerBytes) !=
            Shared::Communication::Protocols::ProtocolDecoderState::Complete)
            break;
        const auto header = decoder.getHeader();
        const qint64 length = header->getPayloadSize();
        Fuzz::Check(length <= DeviceApi::ProtocolHeader::MaximumPayloadSize);
        const MessagePtr message = messageOf(header->getFunctionCode());
        // A reply longer than its message can be ends the connection before it is collected.
        if (message && length > message->getMaximumResponsePayload())
            break;
        if (stream.size() - offset - headerLength < length)
            break;
        const QByteArray payload = stream.mid(offset + headerLength, int(length));
        offset += headerLength + int(length);
        if (!message || !message->setResponseHeader(header))
            continue;

        QVariant response;
        const auto status = message->parseResponse(payload, response);
        Fuzz::Check(status != Protocols::ProtocolMessage::ResponseNone);
        QByteArray document;
        if (const auto container = response.value<CommonDRELM::Data::ExtendedResponseDataPtr>()) {
            // A transfer collects no more than the largest the test set may send.
            Fuzz::Check(container->getDataBytes().size() <=
                        DeviceApi::utils::DataTransfer::MaximumTransferSize);
            document = container->getJsonDocument().toJson(QJsonDocument::Compact);
        } else {
            document = response.toJsonDocument().toJson(QJsonDocument::Compact);
        }
        // A document stays in proportion to the payload it was decoded from.
        Fuzz::Check(document.size() <= cDeviceReplyFuzzDocumentBase + 8 * payload.size());
    }
    return 0;
}
