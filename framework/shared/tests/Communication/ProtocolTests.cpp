/*
 * Checks how protocol messages are built from registered parts, how a protocol installs them on a
 * connection, and how a message handles its headers and its tracker. Small doubles for header,
 * message and tracker record what they were given, so the tests can see which creator ran and
 * whose answer was returned. Names, headers and creators live in one process-wide factory keyed by
 * function code. A registration object adds them in its constructor and takes them out in its
 * destructor, so it has to stay in scope for as long as the test needs its code.
 */
#include <Shared/Communication/Connections/TcpConnection.h>
#include <Shared/Communication/Protocols/Protocol.h>
#include <Shared/Communication/Protocols/ProtocolMessageFactory.h>
#include <Testing/LogCapture.h>

#include <QMetaType>

#include <gtest/gtest.h>

namespace {

namespace Protocols = Shared::Communication::Protocols;
using Protocols::ProtocolDirection;
using Protocols::ProtocolHeaderInterfacePtr;
using Protocols::ProtocolMessageFactory;
using Protocols::ProtocolMessageInterface;
using Protocols::ProtocolMessageInterfacePtr;
using Shared::Communication::Connections::ConnectionPtr;

// Keeps the code and direction it was created for, which lets a test tell the request header from
// the response header after a dynamic cast.
class ProtocolTestsHeader : public Protocols::ProtocolHeaderInterface
{
public:
    ProtocolTestsHeader(quint8 code, ProtocolDirection direction) : code(code), direction(direction)
    {}
    quint8 getFunctionCode() const override { return code; }
    QByteArray toByteArray() const override { return QByteArray(1, char(code)); }
    bool fromByteArray(QByteArray &, const QDataStream::ByteOrder &) override { return false; }
    quint32 getPayloadSize() const override { return 0; }
    bool setPayloadSize(const quint32 &) override { return false; }
    quint32 getPayloadPaddedSize() const override { return 0; }
    bool setPayloadPaddedSize(const quint32 &) override { return false; }

    const quint8 code;
    const ProtocolDirection direction;
};

// The smallest concrete message: the inherited constructors do the work under test, and the two
// parse methods only return fixed values.
class ProtocolTestsMessage : public ProtocolMessageInterface
{
public:
    using ProtocolMessageInterface::ProtocolMessageInterface;
    bool parseRequest(const QVariant &, QByteArray &) override { return false; }
    ResponseStatus parseResponse(const QByteArray &, QVariant &) override { return Success; }
};

// Both track methods count the call but answer false. A true from the message can therefore not
// have come from here.
class ProtocolTestsTracker : public Protocols::ProtocolMessageTrackingInterface
{
public:
    bool trackRequest() override
    {
        ++requests;
        return false;
    }
    bool trackResponse() override
    {
        ++responses;
        return false;
    }
    // Ready only while each request has its response: 1 request and 0 responses blocks, 1 and 1 is
    // ready again.
    bool canProcessRequest() const override { return requests == responses; }

    int requests = 0;
    int responses = 0;
};

// Exposes what a deriving device protocol sees.
class ProtocolTestsProtocol : public Protocols::Protocol
{
public:
    using Protocol::getInstalledMessageById;
    using Protocol::getInstalledMessageIds;
    using Protocol::getProtocolContext;
    using Protocol::Protocol;
};

// Registers a message kind in the process-wide factory for one test and removes it after.
class ProtocolTestsRegistration
{
public:
    // A null name skips the name registration and withHeaders = false skips both headers. The
    // creator is registered in each case, but returns an empty pointer if creatorGivesNothing is
    // set.
    ProtocolTestsRegistration(quint8 code, const QString &name, bool withHeaders = true,
                              bool creatorGivesNothing = false)
        : m_code(code)
    {
        ProtocolMessageFactory *factory = ProtocolMessageFactory::getInstance();
        // The factory has several bases with a registerProduct() of their own, so each call names
        // the base it means. The name is captured by value because the lambda runs long after this
        // constructor has returned.
        if (!name.isNull())
            factory->Protocols::ProtocolMessageNameFactory::registerProduct(
                code, [name] { return name; });
        if (withHeaders)
            for (ProtocolDirection direction :
                 {ProtocolDirection::Request, ProtocolDirection::Response})
                factory->Protocols::ProtocolHeaderFactory::registerProduct(
                    qMakePair(code, direction), [code, direction]() -> ProtocolHeaderInterfacePtr {
                        return std::make_shared<ProtocolTestsHeader>(code, direction);
                    });
        factory->Protocols::ProtocolMessageCreatorFactory::registerProduct(
            code,
            [creatorGivesNothing](const QString &messageName,
                                  const ProtocolHeaderInterfacePtr &request,
                                  const ProtocolHeaderInterfacePtr &response,
                                  const ConnectionPtr &connection) -> ProtocolMessageInterfacePtr {
                if (creatorGivesNothing)
                    return {};
                return std::make_shared<ProtocolTestsMessage>(messageName, request, response,
                                                              connection);
            });
    }
    // Removes all three kinds for the code, whether or not the constructor registered a name or
    // headers. Leftover entries would make a later registration under the same key fail, because
    // the first one stays.
    ~ProtocolTestsRegistration()
    {
        ProtocolMessageFactory *factory = ProtocolMessageFactory::getInstance();
        factory->Protocols::ProtocolMessageNameFactory::unregisterProduct(m_code);
        factory->Protocols::ProtocolMessageCreatorFactory::unregisterProduct(m_code);
        for (ProtocolDirection direction :
             {ProtocolDirection::Request, ProtocolDirection::Response})
            factory->Protocols::ProtocolHeaderFactory::unregisterProduct(
                qMakePair(m_code, direction));
    }

private:
    quint8 m_code;
};

// Gives the tests a connection object to pass on and to compare by pointer. They do not open it
// themselves.
ConnectionPtr ProtocolTestsConnection()
{
    return std::make_shared<Shared::Communication::Connections::TcpConnection>(
        QStringLiteral("127.0.0.1"), quint16(1), 0u, QAbstractSocket::IPv4Protocol);
}

} // namespace

TEST(ProtocolMessageFactory, CreatesMessagesFromRegisteredNameHeadersAndCreator)
{
    // Three degrees of registration: 210 has name, headers and creator, 211 has only a creator,
    // and 212 has a name and a creator that returns nothing. 213 is left unregistered.
    const ProtocolTestsRegistration full(210, QStringLiteral("get_version"));
    const ProtocolTestsRegistration bare(211, QString(), false);
    const ProtocolTestsRegistration nameOnly(212, QStringLiteral("named"), false, true);
    ProtocolMessageFactory *factory = ProtocolMessageFactory::getInstance();
    const ConnectionPtr connection = ProtocolTestsConnection();

    // The rejected creator would return an empty header. The request header found on message 210
    // below thus also proves that the first creator was not replaced.
    EXPECT_FALSE(factory->Protocols::ProtocolHeaderFactory::registerProduct(
        qMakePair(quint8(210), ProtocolDirection::Request),
        [] { return ProtocolHeaderInterfacePtr(); }))
        << "the first registration stays";

    const ProtocolMessageInterfacePtr message = factory->createProtocolMessage(210, connection);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->getId(), QStringLiteral("get_version"));
    EXPECT_EQ(message->getConnection(), connection);
    const auto request =
        std::dynamic_pointer_cast<ProtocolTestsHeader>(message->getRequestHeader());
    const auto response =
        std::dynamic_pointer_cast<ProtocolTestsHeader>(message->getResponseHeader());
    ASSERT_TRUE(request && response);
    EXPECT_EQ(request->direction, ProtocolDirection::Request);
    EXPECT_EQ(response->direction, ProtocolDirection::Response);
    EXPECT_EQ(request->code, 210);

    // Only the creator is needed to build a message. A missing name becomes an empty id, and
    // missing headers become empty pointers.
    const ProtocolMessageInterfacePtr unnamed = factory->createProtocolMessage(211, connection);
    ASSERT_TRUE(unnamed);
    EXPECT_TRUE(unnamed->getId().isEmpty());
    EXPECT_FALSE(unnamed->getRequestHeader());

    EXPECT_FALSE(factory->createProtocolMessage(212, connection)) << "creator gave nothing";
    EXPECT_FALSE(factory->createProtocolMessage(213, connection)) << "nothing registered";
    // The name lookup does not depend on the creator: 212 has a name although no message can be
    // made for it. An unknown code gives a null string.
    EXPECT_EQ(factory->getProtocolMessageName(212), QStringLiteral("named"));
    EXPECT_TRUE(factory->getProtocolMessageName(213).isNull());
}

TEST(Protocol, InstallCreatesTheListedRegisteredMessagesOnce)
{
    // The name listed first gets the higher code, so the expected {221, 225} shows that installed
    // ids come in ascending order and not in the order of the list or of registration.
    const ProtocolTestsRegistration later(225, QStringLiteral("alpha"));
    const ProtocolTestsRegistration earlier(221, QStringLiteral("beta"));
    const ProtocolTestsRegistration unlisted(222, QStringLiteral("gamma"));
    const ProtocolTestsRegistration broken(223, QStringLiteral("delta"), true, true);
    // Of these four names, alpha and beta can be installed. The creator for delta returns nothing,
    // and no_code has no registered function code. The name gamma is registered but left out here,
    // so it must not be installed.
    ProtocolTestsProtocol protocol(Protocols::ProtocolVersion(QStringLiteral("4")),
                                   {QStringLiteral("alpha"), QStringLiteral("beta"),
                                    QStringLiteral("delta"), QStringLiteral("no_code")});
    Testing::LogCapture capture;

    // A refused installation must leave the context empty, otherwise the valid attempt below would
    // be turned away as a second one.
    EXPECT_FALSE(protocol.installProtocol(QStringLiteral("devices/dac/1"), nullptr));
    EXPECT_TRUE(capture.contains(
        "Protocol::installProtocol() failed to install protocol for invalid connection"));
    EXPECT_TRUE(protocol.getProtocolContext().isEmpty());

    const ConnectionPtr connection = ProtocolTestsConnection();
    // Succeeds although delta and no_code yield no message. The failure for 223 is only logged,
    // and the other messages are still installed.
    ASSERT_TRUE(protocol.installProtocol(QStringLiteral("devices/dac/1"), connection));
    EXPECT_EQ(protocol.getProtocolContext(), QStringLiteral("devices/dac/1"));
    EXPECT_EQ(protocol.getInstalledMessageIds(), (QList<quint8>{221, 225}));
    ASSERT_TRUE(protocol.getInstalledMessageById(225));
    EXPECT_EQ(protocol.getInstalledMessageById(225)->getId(), QStringLiteral("alpha"));
    EXPECT_EQ(protocol.getInstalledMessageById(225)->getConnection(), connection);
    EXPECT_FALSE(protocol.getInstalledMessageById(222));
    EXPECT_TRUE(capture.contains(
        "Protocol::installProtocol() failed to retrieve protocol message for id=223"));

    // A protocol is bound to one context. The second attempt fails even with a valid connection,
    // and both context and messages stay those of the first.
    EXPECT_FALSE(protocol.installProtocol(QStringLiteral("devices/dac/2"), connection));
    EXPECT_TRUE(
        capture.contains("Protocol::installProtocol() protocol installation failed for "
                         "context=devices/dac/2 already installed for context=devices/dac/1"));
    EXPECT_EQ(protocol.getProtocolContext(), QStringLiteral("devices/dac/1"));
    EXPECT_EQ(protocol.getInstalledMessageIds(), (QList<quint8>{221, 225}));
}

TEST(Protocol, RegisteringAndUnregisteringNamesCountsChanges)
{
    ProtocolTestsProtocol protocol(Protocols::ProtocolVersion(QStringLiteral("2")),
                                   {QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(protocol.getVersion(), Protocols::ProtocolVersion(QStringLiteral("2")));
    // The result counts names that were really added: b is already listed and gives 0. In the next
    // call c counts once despite being given twice, and B counts as new because case matters,
    // which makes 2.
    EXPECT_EQ(protocol.registerProtocolMessages({QStringLiteral("b")}), 0);
    EXPECT_EQ(protocol.registerProtocolMessages(
                  {QStringLiteral("c"), QStringLiteral("c"), QStringLiteral("B")}),
              2);
    // The 2 matches the two copies of a passed to the constructor, while x is not in the list and
    // adds nothing.
    EXPECT_EQ(protocol.unregisterProtocolMessages({QStringLiteral("a"), QStringLiteral("x")}), 2);
    EXPECT_EQ(protocol.getProtocolMessages(),
              (QStringList{QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("B")}));
}

TEST(ProtocolMessageInterface, TrackingHeadersAndResponseStatusType)
{
    const auto request = std::make_shared<ProtocolTestsHeader>(5, ProtocolDirection::Request);
    ProtocolTestsMessage message(QStringLiteral("get_data"), request, nullptr, nullptr);
    // QMetaType::type() gives UnknownType for a name that was never registered, so this checks
    // that the enum is registered under its fully qualified name.
    EXPECT_NE(QMetaType::type(
                  "Shared::Communication::Protocols::ProtocolMessageInterface::ResponseStatus"),
              int(QMetaType::UnknownType));

    // Without a tracker a message may always process a request, and both track calls report false
    // because there is nothing to track with.
    EXPECT_TRUE(message.canProcessRequest());
    EXPECT_FALSE(message.trackRequest());
    EXPECT_FALSE(message.trackResponse());

    const auto tracker = std::make_shared<ProtocolTestsTracker>();
    message.setTracking(tracker);
    EXPECT_TRUE(message.trackRequest()) << "the tracker's own answer is not passed on";
    // One request is open at this point, so the message passes on the tracker's refusal until
    // trackResponse() evens the counts.
    EXPECT_FALSE(message.canProcessRequest());
    EXPECT_TRUE(message.trackResponse());
    EXPECT_TRUE(message.canProcessRequest());
    EXPECT_EQ(tracker->requests, 1);

    // A null header is refused and the one from the constructor stays. The response header started
    // as null, so the setter below fills it for the first time.
    EXPECT_FALSE(message.setRequestHeader(nullptr));
    EXPECT_EQ(message.getRequestHeader(), request);
    const auto response = std::make_shared<ProtocolTestsHeader>(5, ProtocolDirection::Response);
    EXPECT_TRUE(message.setResponseHeader(response));
    EXPECT_EQ(message.getResponseHeader(), response);
}
