#pragma once

#include <CommonDRELM/Export.h>
#include <CommonDRELM/Protocols/ProtocolMessageBuilder.h>

#include <Shared/Communication/Protocols/Protocol.h>
#include <Shared/GuiContexts/ReaderInterface.h>

#include <Utilities/GuiContextVisitor.h>

namespace CommonDRELM::Protocols {

// A device protocol of one version installed inside a GUI context, with the JSON skeletons of
// its requests and responses. Protocol versions register their layouts in their constructors.
class TRASTOR_EXPORT Protocol : public Shared::Communication::Protocols::Protocol
{
    Q_OBJECT

public:
    Protocol(const Shared::Communication::Protocols::ProtocolVersion &version,
             const QStringList &messageNames);
    ~Protocol() override;

    Utilities::GuiContextVisitor getProtocolContextVisitor() const;
    ProtocolMessageBuilder getProtocolMessageRequestBuilder() const;
    ProtocolMessageBuilder getProtocolMessageResponseBuilder() const;

    bool
    installProtocol(const QString &context,
                    const Shared::Communication::Connections::ConnectionPtr &connection) override;
    // Keeps the GUI context (also when the installation is refused) and installs below its
    // modules path.
    virtual bool
    installProtocol(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                    const Shared::Communication::Connections::ConnectionPtr &connection);
    // Asks the device for its identification; deviceIdentificationReceived follows.
    virtual bool requestDeviceIdentification() = 0;

Q_SIGNALS:
    void deviceIdentificationReceived(const QString &deviceIdentification,
                                      const QString &serialNumber, const int &numberOfChannels);

protected:
    ProtocolMessageBuilder &getProtocolMessageRequestBuilderRef();
    ProtocolMessageBuilder &getProtocolMessageResponseBuilderRef();

private:
    ProtocolMessageBuilder m_requestBuilder;
    ProtocolMessageBuilder m_responseBuilder;
    Shared::GuiContexts::ReaderInterface::ConstPtr m_context;
};

} // namespace CommonDRELM::Protocols
