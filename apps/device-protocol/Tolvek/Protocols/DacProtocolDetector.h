#pragma once

#include <CommonDRELM/Protocols/ProtocolDetector.h>

#include <Utilities/GuiContextVisitor.h>

#include <QByteArray>

#include <optional>

namespace Protocols {

// Asks the test set on a fresh connection for its protocol version and reports it once; from
// then on it no longer listens to the connection. A reply may arrive in pieces of any size.
class DacProtocolDetector : public CommonDRELM::Protocols::ProtocolDetector,
                            public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    // The most bytes kept while waiting for the version reply.
    static constexpr int MaximumPendingBytes = 4096;

    DacProtocolDetector(const Shared::GuiContexts::ReaderInterface::ConstPtr &connectionContext,
                        const Shared::Communication::Connections::ConnectionPtr &connection);
    ~DacProtocolDetector() override;

    bool requestProtocolVersion() override;

Q_SIGNALS:
    void messageRequestReceived(const QByteArray &data);

public Q_SLOTS:
    void onResponseReceived(const QByteArray &data);

private:
    // Decodes the next complete frame of the pending bytes; false when none is complete. The
    // version reply sets version, to be reported once the lock is released.
    bool decodeNextFrame(std::optional<int> &version);

    QByteArray m_pending;
    bool m_reported = false;
};

} // namespace Protocols
