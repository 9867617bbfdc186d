#pragma once

// Messages of the test set as the module registers them, fed with the bytes of the examples.
#include <DeviceApi/ProtocolHeader.h>
#include <Protocols/ProtocolMessage.h>
#include <Protocols/ProtocolMessageTracking.h>
#include <Protocols/utils/ProtocolMessagePolicy.h>

#include <Shared/Communication/Protocols/ProtocolMessageFactory.h>

#include <Testing/LogCapture.h>

#include <QJsonObject>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace TolvekTests {

// Hex text with blanks, for example "0A 00 01".
inline QByteArray Hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text));
}

inline std::string Spaced(const QByteArray &bytes)
{
    return bytes.toHex(' ').toUpper().toStdString();
}

// A message of the code as the factory makes it, with a tracking object on a policy of its own.
struct MessageUnderTest
{
    explicit MessageUnderTest(
        const quint8 &code,
        const Shared::Communication::Connections::ConnectionPtr &connection = nullptr)
        : policy(std::make_shared<Protocols::utils::ProtocolMessagePolicy>())
    {
        message = std::dynamic_pointer_cast<Protocols::ProtocolMessage>(
            Shared::Communication::Protocols::ProtocolMessageFactory::getInstance()
                ->createProtocolMessage(code, connection));
        if (message)
            message->setTracking(
                std::make_shared<Protocols::ProtocolMessageTracking>(policy, message->getId()));
    }

    // A message made directly, for classes that a protocol version registers in place of another.
    explicit MessageUnderTest(const std::shared_ptr<Protocols::ProtocolMessage> &made)
        : policy(std::make_shared<Protocols::utils::ProtocolMessagePolicy>()), message(made)
    {
        message->setTracking(
            std::make_shared<Protocols::ProtocolMessageTracking>(policy, message->getId()));
    }

    // The frame of an accepted request; empty when the message refused it.
    QByteArray request(const QVariant &value)
    {
        QSignalSpy sent(message.get(), &Protocols::ProtocolMessage::messageRequestReceived);
        QByteArray frame;
        const bool accepted = message->parseRequest(value, frame);
        EXPECT_EQ(accepted, sent.count() == 1) << "one signal per accepted request";
        if (!accepted)
            return QByteArray();
        EXPECT_EQ(sent.at(0).at(0).toByteArray(), frame);
        return frame;
    }
    QByteArray request(const QJsonObject &object)
    {
        return request(QVariant::fromValue(QJsonDocument(object)));
    }

    // Decodes a reply whose header announces announced bytes (all of the payload by default),
    // as the receive thread does.
    QVariant reply(const QByteArray &payload, int announced = -1)
    {
        message->setResponseHeader(std::make_shared<DeviceApi::ProtocolHeader>(
            Shared::Communication::Protocols::ProtocolDirection::Response,
            message->getResponseHeader()->getFunctionCode(),
            quint32(announced < 0 ? payload.size() : announced)));
        QVariant response;
        status = message->parseResponse(payload, response);
        return response;
    }
    // The reply's document without its time stamp, which is checked to be decimal text.
    QJsonObject replyObject(const QByteArray &payload, int announced = -1)
    {
        QJsonObject object = reply(payload, announced).toJsonDocument().object();
        if (!object.isEmpty()) {
            bool decimal = false;
            object.take(QStringLiteral("timestamp")).toString().toLongLong(&decimal);
            EXPECT_TRUE(decimal) << "timestamp is decimal text";
        }
        return object;
    }

    std::shared_ptr<Protocols::utils::ProtocolMessagePolicy> policy;
    std::shared_ptr<Protocols::ProtocolMessage> message;
    Protocols::ProtocolMessage::ResponseStatus status = Protocols::ProtocolMessage::ResponseNone;
};

} // namespace TolvekTests
