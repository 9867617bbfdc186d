#include "Protocols/DacProtocolDetector.h"

#include "DeviceApi/GetVersion.h"
#include "DeviceApi/HeaderDecoder.h"
#include "DeviceApi/MessageNames.h"

#include <Shared/Communication/DeviceApi/PayloadDecoder.h>
#include <Shared/Communication/Protocols/ProtocolMessageFactory.h>
#include <Shared/Logging/Log.h>
#include <Shared/Synchronization/ScopedLock.h>

#include <QJsonObject>

namespace Protocols {

namespace {
namespace DetectorProtocols = Shared::Communication::Protocols;
} // namespace

DacProtocolDetector::DacProtocolDetector(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &connectionContext,
    const Shared::Communication::Connections::ConnectionPtr &connection)
    : ProtocolDetector(connection), GuiContextVisitor(connectionContext)
{
    if (!connection)
        return;
    connect(connection.get(), &Shared::Communication::Connections::Connection::dataReceived, this,
            &DacProtocolDetector::onResponseReceived);
    // Sent on the asking thread: the connection takes writes from any thread, and the request's
    // bytes need no hand-over to the thread the connection lives in.
    connect(this, &DacProtocolDetector::messageRequestReceived, connection.get(),
            &Shared::Communication::Connections::Connection::onDataSend, Qt::DirectConnection);
}

DacProtocolDetector::~DacProtocolDetector() = default;

bool DacProtocolDetector::requestProtocolVersion()
{
    if (!getConnection()) {
        MODULE_LOG().warning() << "DacProtocolDetector::requestProtocolVersion() failed to request "
                                  "protocol version for invalid "
                               << "connection";
        return false;
    }
    const Shared::Synchronization::ScopedLock lock(getSharedFromThis());
    const auto message =
        DetectorProtocols::ProtocolMessageFactory::getInstance()->createProtocolMessage(
            DeviceApi::MessageCodes::GetVersion, getConnection());
    const auto header = message ? message->getRequestHeader() : nullptr;
    const QByteArray bytes = header ? header->toByteArray() : QByteArray();
    if (!bytes.isEmpty())
        Q_EMIT messageRequestReceived(bytes);
    return !bytes.isEmpty();
}

void DacProtocolDetector::onResponseReceived(const QByteArray &data)
{
    // Kept while the version is reported: its receiver may let the detector go.
    const auto self = getSharedFromThis();
    std::optional<int> version;
    {
        const Shared::Synchronization::ScopedLock lock(self);
        MODULE_LOG().debug()
            << "DacProtocolDetector::onResponseReceived() received version response ["
            << QString::fromLatin1(data.toHex()) << "]";
        if (m_reported)
            return;
        m_pending.append(data);
        while (!m_reported && decodeNextFrame(version)) {
        }
        if (m_pending.size() > MaximumPendingBytes) {
            MODULE_LOG().warning()
                << "DacProtocolDetector::onResponseReceived() dropped bytes=" << m_pending.size()
                << " that hold no version reply";
            m_pending.clear();
        }
    }
    // Reported without the detector's lock: the receiver takes its device's lock, under which the
    // device asks the detector.
    if (version)
        Q_EMIT protocolVersionReceived(
            DetectorProtocols::ProtocolVersion(QString::number(*version)));
}

bool DacProtocolDetector::decodeNextFrame(std::optional<int> &version)
{
    QByteArray bytes = m_pending;
    DeviceApi::HeaderDecoder headerDecoder(DetectorProtocols::ProtocolDirection::Response);
    const auto headerState = headerDecoder.appendHeader(bytes);
    if (headerState == DetectorProtocols::ProtocolDecoderState::Error) {
        // Nothing behind a broken header can be found again.
        m_pending.clear();
        return false;
    }
    if (headerState != DetectorProtocols::ProtocolDecoderState::Complete)
        return false;
    const auto header = headerDecoder.getHeader();
    QByteArray rest = headerDecoder.getRemainingData();
    Shared::Communication::DeviceApi::PayloadDecoder payloadDecoder(header);
    if (payloadDecoder.appendPayload(rest) != DetectorProtocols::ProtocolDecoderState::Complete)
        return false;
    m_pending = payloadDecoder.getUndecodedPayload();

    const quint8 code = header->getFunctionCode();
    const auto message = std::dynamic_pointer_cast<DeviceApi::GetVersion>(
        DetectorProtocols::ProtocolMessageFactory::getInstance()->createProtocolMessage(
            code, getConnection()));
    if (!message) {
        MODULE_LOG().critical() << "DacProtocolDetector::onResponseReceived() cound not retrieve "
                                   "the version message for"
                                << " identifier=" << int(code);
        return true;
    }
    const QJsonDocument document =
        message->saveResponseToJson(header, payloadDecoder.getDecodedPayload());
    if (!document.isObject())
        return true;

    m_reported = true;
    m_pending.clear();
    if (const auto connection = getConnection())
        disconnect(connection.get(), nullptr, this, nullptr);
    version = document.object().value(QLatin1String("protocol_version")).toInt(0);
    return false;
}

} // namespace Protocols
