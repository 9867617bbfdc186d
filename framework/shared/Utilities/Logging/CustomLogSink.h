/*
 * Declares a QObject that is tied to the log handler from construction to destruction and shares a
 * gate with the callback it registers there.
 */
#pragma once

#include <Shared/Export.h>
#include <Shared/Logging/LogLevel.h>
#include <Shared/Logging/LogMessageContext.h>

#include <Bramlet/AppConfig/Interfaces/CustomAttributeDataInterface.h>

#include <QObject>

#include <memory>

namespace Utilities::Logging {

// Re-emits every log message of the process as signals while it lives, and can back a
// configuration attribute whose written values it shows as LOG messages.
class QUENBY_EXPORT CustomLogSink : public QObject,
                                    public Bramlet::AppConfig::Interfaces::CustomAttributeDataInterface
{
    Q_OBJECT
    Q_INTERFACES(Bramlet::AppConfig::Interfaces::CustomAttributeDataInterface)

public:
    // Without withContext only messageReceived is emitted; with it each message gives both
    // signals, messageReceived first.
    explicit CustomLogSink(const bool &withContext = false);
    ~CustomLogSink() override;

    bool read(const QVariant &stored, QVariant &value) const override;
    bool write(QVariant &stored, const QVariant &requested) const override;

Q_SIGNALS:
    // The signals are const because they are emitted from const methods, write among them.
    void messageReceivedWithContext(const Shared::Logging::LogMessageContext &context,
                                    const Shared::Logging::LogLevel &level,
                                    const QString &message) const;
    void messageReceived(const Shared::Logging::LogLevel &level, const QString &message) const;

private:
    void onNewLogMessage(const Shared::Logging::LogMessageContext &context,
                         const Shared::Logging::LogLevel &level, const QString &message) const;

    // Defined in the source file; a shared_ptr member works with the incomplete type.
    struct SinkGate;

    std::shared_ptr<SinkGate> m_gate;
    // Returned by the registration and needed to undo it; an empty id skips that step in the
    // destructor.
    QString m_sinkId;
    bool m_withContext = false;
};

} // namespace Utilities::Logging
