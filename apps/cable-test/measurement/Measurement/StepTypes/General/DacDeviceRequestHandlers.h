#pragma once

#include <CommonDRELM/Devices/Interfaces/Request.h>
#include <CommonDRELM/MeasurementLogic/ResultMasking/EventLoopStepTypeProvider.h>
#include <CommonDRELM/Protocols/ProtocolMessageBuilder.h>

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QStringList>

#include <memory>

namespace Utilities {
class BindingNotificationWrapper;
}

namespace Measurement::StepTypes::General {

// Sends the pending parameter requests that are fields of the protocol messages named in
// "protocol_request_messages" as one message each and answers them when the test set replied:
// with the requested values on "success", with the parameters' current values otherwise. WAIT
// while replies are outstanding, then NEXT. Fields without a request carry the values last sent.
class DacDeviceProtocolMessageRequestResponseHandler
    : public CommonDRELM::MeasurementLogic::ResultMasking::EventLoopStepTypeProvider
{
    Q_OBJECT

public:
    DacDeviceProtocolMessageRequestResponseHandler();
    ~DacDeviceProtocolMessageRequestResponseHandler() override;

private Q_SLOTS:
    void onProtocolMessageResponseReceived(const QString &protocolMessagePath,
                                           const QVariant &response);

private:
    bool customInitialize() override;
    bool customStepLogic() override;

    // Answers the requests of a message with the parameters' current values and forgets what
    // was last sent on its path.
    void finishUnapplied(const QString &protocolMessagePath);

    CommonDRELM::Protocols::ProtocolMessageBuilder m_requestBuilder;
    QHash<QString, QJsonObject> m_messageCache;
    QHash<QString, QList<CommonDRELM::Devices::Interfaces::Request>> m_pendingRequests;
    std::shared_ptr<Utilities::BindingNotificationWrapper> m_responseBinding;
};

// Answers the pending requests of the parameters named in "request_messages" with their own
// values, without a device message; WAIT until every answer is reported written, then NEXT.
class DacDeviceRequestResonseHandler
    : public CommonDRELM::MeasurementLogic::ResultMasking::EventLoopStepTypeProvider
{
    Q_OBJECT

public:
    DacDeviceRequestResonseHandler();
    ~DacDeviceRequestResonseHandler() override;

private Q_SLOTS:
    void onResponseReceived(const QString &path, const QVariant &response);

private:
    bool customStepLogic() override;

    QStringList m_outstandingPaths;
    std::shared_ptr<Utilities::BindingNotificationWrapper> m_responseBinding;
};

} // namespace Measurement::StepTypes::General
