#pragma once

#include <CommonDRELM/Export.h>
#include <CommonDRELM/Protocols/ProtocolMessageResponse.h>

#include <Shared/Communication/Protocols/ProtocolMessageInterface.h>

#include <Bramlet/AppConfig/Interfaces/CustomAttributeDataInterface.h>

#include <QMutex>
#include <QObject>

namespace CommonDRELM::Protocols {

// The attribute of one installed protocol message. Writing a request (JSON text or document)
// hands it to the message; the protocol module writes the answer back as a
// ProtocolMessageResponse, which every read returns until the next one. A request that cannot
// be handed over is answered by writeRequestFailed; it never changes the last response.
// Request texts are parsed as JSON only, never taken as a file name. Requests are handed over
// under the message's lock; the last response has a lock of its own, under which nothing else
// is done.
class TRASTOR_EXPORT ProtocolMessageAttribute
    : public QObject,
      public Bramlet::AppConfig::Interfaces::CustomAttributeDataInterface
{
    Q_OBJECT
    Q_INTERFACES(Bramlet::AppConfig::Interfaces::CustomAttributeDataInterface)

public:
    // Texts of writeRequestFailed.
    static const QString MessageDeleted;
    static const QString ConnectionClosed;
    static const QString Policy;
    // Followed by the parse error: the request was no JSON.
    static const QString InvalidJson;
    // The message refused to encode the request.
    static const QString RequestRefused;

    explicit ProtocolMessageAttribute(
        const std::weak_ptr<Shared::Communication::Protocols::ProtocolMessageInterface> &message);
    ~ProtocolMessageAttribute() override;

    // The last response; an empty value before the first.
    bool read(const QVariant &stored, QVariant &value) const override;
    // True only for a response, which becomes the last response; a request returns false.
    bool write(QVariant &stored, const QVariant &requested) const override;

Q_SIGNALS:
    void writeRequestFailed(const QString &error) const;

private:
    std::weak_ptr<Shared::Communication::Protocols::ProtocolMessageInterface> m_message;
    mutable QMutex m_responseLock;
    mutable QVariant m_lastResponse;
};

using ProtocolMessageAttributePtr = std::shared_ptr<ProtocolMessageAttribute>;

} // namespace CommonDRELM::Protocols
