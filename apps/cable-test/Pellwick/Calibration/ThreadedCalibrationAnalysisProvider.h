#pragma once

#include <CommonDRELM/Analysis/CalibrationAnalysisType.h>
#include <CommonDRELM/Entries/Calibration/DacCalibrationAnalysisRequestV1.h>

#include <Utilities/GuiContextVisitor.h>

#include <QAtomicInt>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QThread>

#include <memory>

namespace CommonDRELM::Calibration::Interfaces {
class CalibrationInterface;
}

namespace Calibration {

// Runs calibration analyses one after the other, in the order they were requested, in a thread
// of their own, each with the calibration component of the request's destination. The thread
// starts with the first accepted request and ends only when the provider is destroyed; requests
// still queued then are not analysed.
class ThreadedCalibrationAnalysisProvider : public QThread, public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    using RequestPtr = CommonDRELM::Entries::Calibration::DacCalibrationAnalysisRequestV1Ptr;
    using Components =
        QMap<CommonDRELM::Analysis::CalibrationAnalysisDestinationType,
             std::shared_ptr<CommonDRELM::Calibration::Interfaces::CalibrationInterface>>;

    // With the TDR calibration component for TDR destinations.
    explicit ThreadedCalibrationAnalysisProvider(
        const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
    // With the given components by destination.
    ThreadedCalibrationAnalysisProvider(
        const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
        const Components &components);
    // Stops the thread after the analysis that runs, and waits for it.
    ~ThreadedCalibrationAnalysisProvider() override;

    // True when the request was queued. Refused: a null or invalid request (with a warning) and
    // every request once the provider is stopping. A request whose destination has no component
    // is queued and dropped unanalysed.
    bool analyzeCalibration(const RequestPtr &request);

protected:
    void run() override;

private:
    void analyse(const QList<RequestPtr> &requests);

    QMutex m_mutex;
    QList<RequestPtr> m_queue;
    QAtomicInt m_pending{0};
    const Components m_components;
};

} // namespace Calibration
