#pragma once

#include <Shared/Communication/Connections/Connection.h>
#include <Shared/Communication/Protocols/ProtocolMessageInterface.h>
#include <Shared/Communication/Protocols/ProtocolVersion.h>
#include <Shared/Export.h>

#include <QObject>
#include <QStringList>

#include <map>
#include <memory>

namespace Shared::Communication::Protocols {

// The messages of one protocol version, installed once for one connection.
class QUENBY_EXPORT Protocol : public QObject
{
    Q_OBJECT

public:
    Protocol(const ProtocolVersion &version, QStringList messageNames);
    ~Protocol() override;

    ProtocolVersion getVersion() const;

    virtual QStringList getProtocolMessages() const;
    // Appends the names not yet listed; returns how many were added.
    virtual int registerProtocolMessages(const QStringList &names);
    // Removes every occurrence of the names; returns how many entries went away.
    virtual int unregisterProtocolMessages(const QStringList &names);
    // Creates the registered messages whose names this protocol lists, for one connection.
    virtual bool installProtocol(const QString &context,
                                 const Connections::ConnectionPtr &connection);

protected:
    QString getProtocolContext() const;
    ProtocolMessageInterfacePtr getInstalledMessageById(const quint8 &code) const;
    // Ascending.
    QList<quint8> getInstalledMessageIds() const;

private:
    ProtocolVersion m_version;
    QStringList m_messageNames;
    std::map<quint8, ProtocolMessageInterfacePtr> m_messages;
    QString m_context;
};

using ProtocolPtr = std::shared_ptr<Protocol>;

} // namespace Shared::Communication::Protocols

Q_DECLARE_METATYPE(Shared::Communication::Protocols::ProtocolPtr)
