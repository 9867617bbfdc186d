// The frame of the test set: header, header decoder, pending set, message base, status words
// and the registries the module fills while it loads.
#include "TolvekTestSupport.h"

#include <DeviceApi/GetHardwareConfiguration.h>
#include <DeviceApi/GetVersion.h>
#include <DeviceApi/HeaderDecoder.h>
#include <DeviceApi/MessageCatalogue.h>
#include <DeviceApi/MessageNames.h>
#include <Protocols/ProtocolRequestStatus.h>
#include <Protocols/utils/ProtocolMessageSelfregistration.h>
#include <Shared/Communication/Protocols/ProtocolFactory.h>

#include <Shared/Communication/Connections/TcpConnection.h>
#include <Shared/Communication/DeviceApi/PayloadDecoder.h>

#include <QJsonArray>

namespace TolvekTests {
namespace {

using DeviceApi::HeaderDecoder;
using DeviceApi::ProtocolHeader;
using Shared::Communication::Protocols::ProtocolDecoderState;
using Shared::Communication::Protocols::ProtocolDirection;

TEST(ProtocolHeader, WritesBigEndianAndReadsInEitherByteOrder)
{
    const ProtocolHeader header(ProtocolDirection::Request, 0x0A, 0x0102);
    EXPECT_EQ(Spaced(header.toByteArray()), "0A 00 00 01 02 00 00 00");

    ProtocolHeader parsed(ProtocolDirection::Response, 0, 0);
    QByteArray seven = Hex("0A 05 00 00 00 00 00");
    EXPECT_FALSE(parsed.fromByteArray(seven, QDataStream::BigEndian));
    EXPECT_EQ(seven.size(), 7) << "a short buffer stays as it was";

    QByteArray ten = Hex("0A 05 00 00 00 00 00 00 AA BB");
    ASSERT_TRUE(parsed.fromByteArray(ten, QDataStream::LittleEndian));
    EXPECT_EQ(parsed.getPayloadSize(), 5u);
    EXPECT_EQ(Spaced(ten), "AA BB");
    QByteArray same = Hex("0A 05 00 00 00 00 00 00");
    ASSERT_TRUE(parsed.fromByteArray(same, QDataStream::BigEndian));
    EXPECT_EQ(parsed.getPayloadSize(), 83886080u);

    // Every field keeps its place and takes the byte order it is read in.
    const struct
    {
        QDataStream::ByteOrder order;
        const char *written;
    } rows[] = {
        {QDataStream::BigEndian, "0A 00 00 01 02 7F 03 04"},
        {QDataStream::LittleEndian, "0A 02 01 00 00 7F 04 03"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.written);
        QByteArray reserved = Hex("0A 00 00 01 02 7F 03 04 EE");
        ASSERT_TRUE(parsed.fromByteArray(reserved, row.order));
        EXPECT_EQ(Spaced(reserved), "EE");
        EXPECT_EQ(Spaced(parsed.toByteArray()), row.written);
    }
    EXPECT_EQ(Spaced(ProtocolHeader(ProtocolDirection::Request, 0xFF, 0xA1B2C3D4, 0x80, 0xFEDC)
                         .toByteArray()),
              "FF A1 B2 C3 D4 80 FE DC");

    ProtocolHeader twelve(ProtocolDirection::Request, 0x11, 12);
    EXPECT_EQ(twelve.getPayloadPaddedSize(), 12u);
    EXPECT_TRUE(twelve.setPayloadPaddedSize(3));
    EXPECT_EQ(twelve.getPayloadSize(), 3u);
}

TEST(HeaderDecoder, CollectsHeaderFromPiecesAndKeepsTheRest)
{
    HeaderDecoder pieces(ProtocolDirection::Response);
    QByteArray empty;
    EXPECT_EQ(pieces.appendHeader(empty), ProtocolDecoderState::Collecting);
    QByteArray first = Hex("30 00 00");
    EXPECT_EQ(pieces.appendHeader(first), ProtocolDecoderState::Collecting);
    EXPECT_TRUE(first.isEmpty());
    QByteArray second = Hex("00 05 00 00 00");
    EXPECT_EQ(pieces.appendHeader(second), ProtocolDecoderState::Complete);
    EXPECT_EQ(pieces.getHeader()->getFunctionCode(), 0x30);
    EXPECT_EQ(pieces.getHeader()->getPayloadSize(), 5u);
    EXPECT_TRUE(pieces.getRemainingData().isEmpty());
    QByteArray later = Hex("01 02");
    EXPECT_EQ(pieces.appendHeader(later), ProtocolDecoderState::Complete);
    EXPECT_EQ(Spaced(later), "01 02") << "the caller keeps its bytes after completion";
    EXPECT_EQ(Spaced(pieces.getRemainingData()), "01 02");

    HeaderDecoder whole(ProtocolDirection::Response);
    QByteArray twenty = Hex("2F 00 00 00 06 00 00 00 00 01 00 01 8B CD 2F 00 00 00 06 00");
    EXPECT_EQ(whole.appendHeader(twenty), ProtocolDecoderState::Complete);
    EXPECT_EQ(whole.getRemainingData().size(), 12);
    EXPECT_TRUE(twenty.isEmpty());
}

TEST(HeaderDecoder, RefusesAHeaderAnnouncingMoreThanTheLimitAndIgnoresWhatFollows)
{
    Testing::LogCapture log;
    HeaderDecoder decoder(ProtocolDirection::Response);
    QByteArray huge = Hex("20 04 00 00 01 00 00 00 00 00");
    EXPECT_EQ(decoder.appendHeader(huge), ProtocolDecoderState::Error);
    EXPECT_TRUE(log.contains("announces payload bytes=67108865 above the limit=67108864"));
    QByteArray more = Hex("00 00");
    EXPECT_EQ(decoder.appendHeader(more), ProtocolDecoderState::Error);
    EXPECT_EQ(more.size(), 2);

    HeaderDecoder limit(ProtocolDirection::Response);
    QByteArray largest = Hex("20 04 00 00 00 00 00 00");
    EXPECT_EQ(limit.appendHeader(largest), ProtocolDecoderState::Complete);
}

// Three frames as the test set sends them, cut into two receptions at every byte: each cut
// gives the same three frames.
TEST(HeaderDecoder, StreamCutAtEveryByteGivesTheSameFrames)
{
    const QByteArray stream = Hex("01 00 00 00 02 00 00 00 00 05"
                                  "30 00 00 00 00 00 00 00"
                                  "2E 00 00 00 04 00 00 00 00 41 42 43");
    const QList<QPair<int, QByteArray>> expected{
        {0x01, Hex("00 05")}, {0x30, QByteArray()}, {0x2E, Hex("00 41 42 43")}};

    for (int cut = 0; cut <= stream.size(); ++cut) {
        SCOPED_TRACE(cut);
        QList<QPair<int, QByteArray>> frames;
        std::unique_ptr<HeaderDecoder> header;
        std::unique_ptr<Shared::Communication::DeviceApi::PayloadDecoder> payload;
        for (QByteArray reception : {stream.left(cut), stream.mid(cut)}) {
            while (!reception.isEmpty()) {
                if (!header)
                    header = std::make_unique<HeaderDecoder>(ProtocolDirection::Response);
                if (!payload) {
                    if (header->appendHeader(reception) != ProtocolDecoderState::Complete)
                        break;
                    payload = std::make_unique<Shared::Communication::DeviceApi::PayloadDecoder>(
                        header->getHeader());
                    reception = header->getRemainingData();
                }
                if (payload->appendPayload(reception) != ProtocolDecoderState::Complete)
                    break;
                frames.append(
                    {header->getHeader()->getFunctionCode(), payload->getDecodedPayload()});
                reception = payload->getUndecodedPayload();
                header.reset();
                payload.reset();
            }
        }
        ASSERT_EQ(frames.size(), 3);
        for (int index = 0; index < 3; ++index) {
            EXPECT_EQ(frames.at(index).first, expected.at(index).first);
            EXPECT_EQ(Spaced(frames.at(index).second), Spaced(expected.at(index).second));
        }
    }
}

TEST(ProtocolMessagePolicy, NamesArePendingOnceAndCompareExactly)
{
    const auto policy = std::make_shared<Protocols::utils::ProtocolMessagePolicy>();
    EXPECT_TRUE(policy->addPending("get_data"));
    EXPECT_FALSE(policy->addPending("get_data"));
    EXPECT_FALSE(policy->isPending("Get_Data"));
    EXPECT_TRUE(policy->removePending("get_data"));
    EXPECT_FALSE(policy->removePending("get_data"));
    policy->addPending("get_status");
    policy->addPending("get_error");
    policy->clearPending();
    EXPECT_FALSE(policy->isPending("get_status"));
    EXPECT_FALSE(policy->isPending("get_error"));
}

TEST(ProtocolMessage, FramesRequestOfExactLengthAndTracksIt)
{
    MessageUnderTest version(DeviceApi::MessageCodes::GetVersion);
    ASSERT_TRUE(version.message);
    EXPECT_EQ(Spaced(version.request(QStringLiteral("not json at all"))),
              "01 00 00 00 00 00 00 00");
    EXPECT_TRUE(version.policy->isPending("get_version"));
    EXPECT_EQ(Spaced(version.request(QJsonObject{{"any", 1}})), "01 00 00 00 00 00 00 00")
        << "a second request goes out although it is pending already";

    // A payload one byte short of its header: refused, nothing pending.
    Testing::LogCapture log;
    MessageUnderTest trigger(DeviceApi::MessageCodes::SetTriggerPulseLength);
    trigger.message->getRequestHeader()->setPayloadSize(5);
    EXPECT_TRUE(trigger.request(QJsonObject{{"value", 7}}).isEmpty());
    EXPECT_TRUE(log.contains("ProtocolMessage::parseRequest() name=set_trigger_pulse_length "
                             "received more payload bytes as expected: received=4 expected=5"));
    EXPECT_FALSE(trigger.policy->isPending("set_trigger_pulse_length"));
}

TEST(ProtocolMessage, RunningDataTransferHoldsBackEveryRequest)
{
    MessageUnderTest status(DeviceApi::MessageCodes::GetStatus);
    auto data = std::make_shared<Protocols::ProtocolMessageTracking>(status.policy, "get_data");
    EXPECT_TRUE(status.message->canProcessRequest());
    data->trackRequest();
    EXPECT_FALSE(status.message->canProcessRequest());
    status.policy->addPending("get_error");
    data->trackResponse();
    EXPECT_TRUE(status.message->canProcessRequest()) << "other pending names block nothing";

    // A reply decoded into nothing reports status 3 and clears the pending name.
    status.request(QJsonObject());
    EXPECT_TRUE(status.policy->isPending("get_status"));
    Testing::LogCapture log;
    EXPECT_TRUE(status.reply(Hex("00"), 5).toJsonDocument().isEmpty());
    EXPECT_EQ(status.status, Protocols::ProtocolMessage::ResponseEmpty);
    EXPECT_FALSE(status.policy->isPending("get_status"));
}

TEST(ProtocolRequestStatus, WordsAndStatusBytesConvert)
{
    using namespace Protocols;
    const struct
    {
        int status;
        const char *word;
    } words[] = {{0, "unknown"},
                 {1, "success"},
                 {2, "busy"},
                 {3, "parameter_out_of_range"},
                 {4, "request_not_supported"},
                 {5, "request_failed"},
                 {6, "unknown"},
                 {-1, "unknown"}};
    for (const auto &row : words)
        EXPECT_EQ(ConvertProtocolRequestStatusToString(ProtocolRequestStatus(row.status)), row.word)
            << row.status;
    EXPECT_EQ(ConvertStringToProtocolRequestStatus("Success"), RequestStatusUnknown);
    EXPECT_EQ(ConvertStringToProtocolRequestStatus("busy"), RequestStatusBusy);
    EXPECT_EQ(ConvertStringToProtocolRequestStatus(""), RequestStatusUnknown);

    const struct
    {
        quint8 byte;
        ProtocolRequestStatus status;
        const char *warning;
    } bytes[] = {{0x00, RequestStatusSuccess, nullptr},
                 {0x10, RequestStatusParameterOutOfRange, nullptr},
                 {0xFE, RequestStatusNotSupported, nullptr},
                 {0xFF, RequestStatusFailed, nullptr},
                 {0x01, RequestStatusUnknown, "unknown status id=1"},
                 {0x80, RequestStatusUnknown, "unknown status id=128"}};
    for (const auto &row : bytes) {
        Testing::LogCapture log;
        EXPECT_EQ(ConvertDacCommandStatusToProtocolRequestStatus(row.byte), row.status);
        EXPECT_EQ(log.messages().size(), row.warning ? 1 : 0);
        if (row.warning) {
            EXPECT_TRUE(log.messages().at(0).text.endsWith(row.warning));
        }
    }
}

// Every row of the catalogue: name, class, header lengths and the code on the wire.
TEST(MessageCatalogue, EveryCodeIsRegisteredWithItsNameClassAndHeaders)
{
    using Shared::Communication::Protocols::ProtocolMessageFactory;
    const struct
    {
        quint8 code;
        const char *name;
        const char *className;
        quint32 request;
        quint32 response;
        quint8 wireCode;
    } rows[] = {
        {0x01, "get_version", "DeviceApi::GetVersion", 0, 1, 0x01},
        {0x0A, "get_hardware_parameter", "DeviceApi::GetHardwareParameter", 1, 2, 0x0A},
        {0x10, "start_stop_measurement", "DeviceApi::StartStopMeasurement", 1, 1, 0x10},
        {0x11, "set_measurement_parameter", "DeviceApi::SetDeviceParameter", 12, 1, 0x11},
        {0x12, "set_trigger_pulse_length", "DeviceApi::SetTriggerPulseLength", 4, 1, 0x12},
        {0x13, "set_measure_mode", "DeviceApi::SetMeasureMode", 1, 1, 0x13},
        {0x14, "set_register_value", "DeviceApi::SetRegisterValue", 9, 1, 0x14},
        {0x20, "get_data", "DeviceApi::GetData", 0, 4, 0x20},
        {0x2C, "get_register_value", "DeviceApi::GetRegisterValue", 1, 1, 0x2C},
        {0x2D, "available_measure_modes", "DeviceApi::GetAvailableMeasureModes", 0, 1, 0x2D},
        {0x2E, "get_serial_number", "DeviceApi::GetSerialNumber", 0, 1, 0x2E},
        {0x2F, "get_environment_condition", "DeviceApi::GetEnvironmentCondition", 1, 6, 0x2F},
        {0x30, "get_status", "DeviceApi::GetStatus", 0, 5, 0x30},
        {0x40, "get_error", "DeviceApi::GetError", 0, 6, 0x40},
        {0xF0, "custom_dac_command", "DeviceApi::CustomDacCommand", 0, 1, 0xF0},
        {0xF1, "get_hardware_configuration", "DeviceApi::GetHardwareConfiguration", 0, 1, 0xF0},
        {0xF2, "get_windowing_parameter", "DeviceApi::GetHardwareConfiguration", 0, 1, 0xF0},
        {0xF3, "get_inductance_parameter", "DeviceApi::GetHardwareConfiguration", 0, 1, 0xF0},
    };
    ProtocolMessageFactory *factory = ProtocolMessageFactory::getInstance();
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(factory->getProtocolMessageName(row.code), row.name);
        const auto message = factory->createProtocolMessage(row.code, nullptr);
        ASSERT_TRUE(message);
        EXPECT_EQ(message->getId(), row.name);
        EXPECT_STREQ(message->metaObject()->className(), row.className);
        const auto request = std::dynamic_pointer_cast<ProtocolHeader>(message->getRequestHeader());
        const auto response =
            std::dynamic_pointer_cast<ProtocolHeader>(message->getResponseHeader());
        ASSERT_TRUE(request && response);
        EXPECT_EQ(request->getDirection(), ProtocolDirection::Request);
        EXPECT_EQ(response->getDirection(), ProtocolDirection::Response);
        EXPECT_EQ(request->getPayloadSize(), row.request);
        EXPECT_EQ(response->getPayloadSize(), row.response);
        EXPECT_EQ(request->getFunctionCode(), row.wireCode);
        EXPECT_EQ(response->getFunctionCode(), row.wireCode);
    }
    EXPECT_EQ(factory->getProtocolMessageName(0xF4), QString());
    EXPECT_FALSE(factory->createProtocolMessage(0xF4, nullptr));
}

// A protocol object of a version, installed with the base's own installation.
class InstallingProtocol : public Shared::Communication::Protocols::Protocol
{
public:
    InstallingProtocol(const Shared::Communication::Protocols::ProtocolVersion &version,
                       const QStringList &names)
        : Protocol(version, names)
    {}
    using Protocol::getInstalledMessageIds;
};

TEST(MessageCatalogue, EachVersionInstallsItsMessagesAndThoseBelow)
{
    const auto connection = std::make_shared<Shared::Communication::Connections::TcpConnection>(
        QStringLiteral("127.0.0.1"), 1, 0, QAbstractSocket::IPv4Protocol);
    const struct
    {
        int version;
        int messages;
        bool serialNumber;
    } rows[] = {{1, 0, false}, {2, 12, false}, {3, 13, true},
                {4, 17, true}, {5, 18, true},  {6, 0, false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.version);
        const QStringList names = DeviceApi::MessageCatalogue::ProtocolMessageNames(row.version);
        EXPECT_EQ(names.size(), row.messages);
        InstallingProtocol protocol(
            Shared::Communication::Protocols::ProtocolVersion(QString::number(row.version)), names);
        ASSERT_TRUE(protocol.installProtocol(QStringLiteral("tolvek_tests"), connection));
        EXPECT_EQ(protocol.getInstalledMessageIds().size(), row.messages);
        EXPECT_EQ(
            protocol.getInstalledMessageIds().contains(DeviceApi::MessageCodes::GetSerialNumber),
            row.serialNumber);
    }
}

class TestVersion : public Shared::Communication::Protocols::Protocol
{
public:
    TestVersion(const Shared::Communication::Protocols::ProtocolVersion &version,
                const QStringList &names)
        : Protocol(version, QStringList{QStringLiteral("get_version")} + names)
    {}
};

class OtherTestVersion : public TestVersion
{
public:
    using TestVersion::TestVersion;
};

TEST(ProtocolFactory, VersionsRegisterOnceAndEveryLookupMakesANewObject)
{
    using Shared::Communication::Protocols::ProtocolFactory;
    using Shared::Communication::Protocols::ProtocolVersion;
    const Shared::Communication::Protocols::ProtocolSelfregistration<TestVersion> first(
        QStringLiteral("test-3"));
    const Shared::Communication::Protocols::ProtocolSelfregistration<OtherTestVersion> second(
        QStringLiteral("test-3"));
    const auto one = ProtocolFactory::getInstance()->createProtocol(ProtocolVersion("test-3"));
    const auto two = ProtocolFactory::getInstance()->createProtocol(ProtocolVersion("test-3"));
    ASSERT_TRUE(one && two);
    EXPECT_NE(one, two);
    EXPECT_EQ(one->getVersion().toString(), "test-3");
    EXPECT_FALSE(std::dynamic_pointer_cast<OtherTestVersion>(one)) << "the first creator stays";
    for (const char *unknown : {"6", "test-03", ""})
        EXPECT_FALSE(ProtocolFactory::getInstance()->createProtocol(ProtocolVersion(unknown)))
            << unknown;
}

TEST(ProtocolMessageSelfregistration, ReplacingARegistrationTakesEffectForNewMessages)
{
    using Shared::Communication::Protocols::ProtocolMessageFactory;
    using Direction = ProtocolDirection;
    namespace Catalogue = DeviceApi::MessageCatalogue;
    constexpr quint8 code = 0xE7;
    const Protocols::utils::ProtocolMessageSelfregistration<DeviceApi::GetVersion> registration(
        code, "test_message", Catalogue::HeaderCreator(Direction::Request, code, 3),
        Catalogue::HeaderCreator(Direction::Response, code, 4));
    auto message = ProtocolMessageFactory::getInstance()->createProtocolMessage(code, nullptr);
    ASSERT_TRUE(message);
    EXPECT_STREQ(message->metaObject()->className(), "DeviceApi::GetVersion");
    EXPECT_EQ(message->getRequestHeader()->getPayloadSize(), 3u);

    Protocols::utils::ProtocolMessageSelfregistration<DeviceApi::GetHardwareConfiguration>::Replace(
        code, "replaced_message", Catalogue::HeaderCreator(Direction::Request, 0xF0, 5),
        Catalogue::HeaderCreator(Direction::Response, 0xF0, 6));
    message = ProtocolMessageFactory::getInstance()->createProtocolMessage(code, nullptr);
    ASSERT_TRUE(message);
    EXPECT_STREQ(message->metaObject()->className(), "DeviceApi::GetHardwareConfiguration");
    EXPECT_EQ(message->getId(), "replaced_message");
    EXPECT_EQ(message->getRequestHeader()->getFunctionCode(), 0xF0);
    EXPECT_EQ(message->getResponseHeader()->getPayloadSize(), 6u);

    // A registration that found the code taken withdraws nothing; the first withdraws its own.
    const Protocols::utils::ProtocolMessageSelfregistration<DeviceApi::GetVersion> late(
        code, "late_message", Catalogue::HeaderCreator(Direction::Request, code, 0),
        Catalogue::HeaderCreator(Direction::Response, code, 0));
    late.withdraw();
    EXPECT_EQ(ProtocolMessageFactory::getInstance()->getProtocolMessageName(code),
              "replaced_message");
    registration.withdraw();
    EXPECT_EQ(ProtocolMessageFactory::getInstance()->getProtocolMessageName(code), QString());
    EXPECT_FALSE(ProtocolMessageFactory::getInstance()->createProtocolMessage(code, nullptr));
}

} // namespace
} // namespace TolvekTests
