#pragma once

#include <CommonDRELM/Export.h>

#include <Shared/Synchronization/SharedLockable.h>

#include <Bramlet/AppConfig/Interfaces/CustomAttributeDataInterface.h>

#include <QVariant>

#include <functional>

// The handlers of the write-only request attributes of a connection manager ("connect",
// "disconnect", "suspend", "reconnect", "remove"): each checks the written value and turns it into
// a signal. Reading such an attribute gives an invalid value.
namespace CommonDRELM::Connections {

// The scheme of acceptable connect data, else an empty text.
using ConnectDataValidator = std::function<QString(const QVariant &)>;

class TRASTOR_EXPORT ConnectionRequestParser
    : public Shared::Synchronization::SharedLockable<ConnectionRequestParser>,
      public Bramlet::AppConfig::Interfaces::CustomAttributeDataInterface
{
    Q_OBJECT
    Q_INTERFACES(Bramlet::AppConfig::Interfaces::CustomAttributeDataInterface)

public:
    // An empty validator checks the connect data for a scheme only.
    explicit ConnectionRequestParser(const ConnectDataValidator &validator);
    ~ConnectionRequestParser() override;

    ConnectDataValidator validator() const;
    // The URL scheme of the data (a URL, or a text read as one); empty with a warning.
    static QString CheckConnectDataForScheme(const QVariant &deviceData);

    bool read(const QVariant &stored, QVariant &value) const override;
    bool write(QVariant &stored, const QVariant &value) const override;
    QString getId() const override;

Q_SIGNALS:
    void connectionRequest(const QVariant &deviceData) const;

private:
    const ConnectDataValidator m_validator;
};

// Serves "disconnect", "suspend" and "remove": any value that converts to text is a connection id.
class TRASTOR_EXPORT DisconnectRequestParser
    : public Shared::Synchronization::SharedLockable<DisconnectRequestParser>,
      public Bramlet::AppConfig::Interfaces::CustomAttributeDataInterface
{
    Q_OBJECT
    Q_INTERFACES(Bramlet::AppConfig::Interfaces::CustomAttributeDataInterface)

public:
    DisconnectRequestParser();
    ~DisconnectRequestParser() override;

    bool read(const QVariant &stored, QVariant &value) const override;
    bool write(QVariant &stored, const QVariant &value) const override;
    QString getId() const override;

Q_SIGNALS:
    void disconnectRequest(const QString &connectionId) const;
};

class TRASTOR_EXPORT ReconnectRequestParser
    : public Shared::Synchronization::SharedLockable<ReconnectRequestParser>,
      public Bramlet::AppConfig::Interfaces::CustomAttributeDataInterface
{
    Q_OBJECT
    Q_INTERFACES(Bramlet::AppConfig::Interfaces::CustomAttributeDataInterface)

public:
    ReconnectRequestParser();
    ~ReconnectRequestParser() override;

    bool read(const QVariant &stored, QVariant &value) const override;
    bool write(QVariant &stored, const QVariant &value) const override;
    QString getId() const override;

Q_SIGNALS:
    void reconnectRequest(const QString &connectionId) const;
};

using ConnectionRequestParserPtr = std::shared_ptr<ConnectionRequestParser>;
using DisconnectRequestParserPtr = std::shared_ptr<DisconnectRequestParser>;
using ReconnectRequestParserPtr = std::shared_ptr<ReconnectRequestParser>;

} // namespace CommonDRELM::Connections
