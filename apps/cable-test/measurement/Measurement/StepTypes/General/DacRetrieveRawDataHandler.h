#pragma once

#include <CommonDRELM/Devices/DeviceRequestResponseProviderPtr.h>
#include <CommonDRELM/Devices/Interfaces/Request.h>

#include <Utilities/FrameworkVisitor.h>
#include <Utilities/MeasurementLogic/EventLoopStepTypeProvider.h>

#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QTimer>

#include <atomic>
#include <memory>

namespace Bramlet::AppData::Interfaces {
class DataEntryInterface;
}
namespace Utilities {
class NotificationWrapper;
}

namespace Measurement::StepTypes::General {

// Serves the device request "retrieve_data": fetches the samples of the last shot with
// "get_data", parses them off the sequence thread into a raw-data record appended to the
// device's volatile raw-data entry, and answers "finished" with the element's uuid, or
// "failed" with the reason: a transfer the test set or the protocol failed, an empty one or one
// without a whole sample stores nothing. One run of the step covers one whole request; without a
// request it ends at once.
class DacRetrieveRawDataHandler : public Utilities::MeasurementLogic::EventLoopStepTypeProvider,
                                  public Utilities::FrameworkVisitor
{
    Q_OBJECT

public:
    DacRetrieveRawDataHandler();
    ~DacRetrieveRawDataHandler() override;

    QRegExp getParameterRegExp(const QString &parameterName) const override;
    // A prepared step that finds no request ends without running its event loop.
    QString executeStep(const StepExecutionContainer &container) override;

    // The silence allowed between two get_data responses for the handlers made afterwards;
    // 30000 ms unless changed.
    static void setResponseTimeout(int milliseconds);

    void publishResponse(const bool &failed, const QString &additionalInformation);

    // What a shot's record takes from the device's hardware parameters, read in the step's
    // thread, where the device updates them, when the transfer has ended.
    struct ShotHardware
    {
        bool device = false;
        bool hardware = false;
        double sampleRate = 0.0;
        double pdCorrection = 1.0;
    };

private:
    bool executeStepInternal(const StepExecutionContainer &container) override;
    bool prepare(const StepExecutionContainer &container);
    void onGetDataResponse(const QVariant &value);
    void publishProgress(const int &pending);
    // Parses the transfer of the request of the number into a raw-data record appended to the
    // raw-data entry; the element's uuid, empty when nothing was appended. Runs on a pool thread
    // and reads only what is fixed once the step is prepared (the step waits for its parses as it
    // goes); once its request has ended it appends nothing, so that it cannot displace the element
    // of a later one.
    QString processData(const QByteArray &bytes, int dataType, quint64 request,
                        const ShotHardware &hardware) const;

    std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> m_rawDataEntry;
    std::shared_ptr<Utilities::NotificationWrapper> m_responseWatcher;
    std::shared_ptr<CommonDRELM::Devices::DeviceRequestResponseProvider> m_provider;
    // Whether a retrieve_data request is pending, as the provider keeps it.
    std::shared_ptr<const std::atomic<bool>> m_retrievePending;
    CommonDRELM::Devices::Interfaces::Request m_request;
    // Watches the parse of the latest request that received its data; a parse of an earlier
    // request that is still running answers nothing.
    QFutureWatcher<QString> m_processingWatcher;
    // The parses of earlier requests that may still run: they end before the step goes too.
    QList<QFuture<QString>> m_earlierParses;
    // Counts the requests taken; the parse watched belongs to the request of its number.
    quint64 m_requestNumber = 0;
    quint64 m_parsedRequestNumber = 0;
    // The number of the request in progress, 0 when none: a parse whose request has ended
    // appends nothing.
    std::atomic<quint64> m_openRequest{0};
    // The request's get_data has been written: reports before that are no answers to it.
    bool m_requestWritten = false;
    QString m_dataUuid;
    QTimer m_responseTimer;
    QElapsedTimer m_requestClock;
};

} // namespace Measurement::StepTypes::General
