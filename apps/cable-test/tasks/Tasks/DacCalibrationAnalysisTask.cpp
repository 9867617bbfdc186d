#include "Tasks/DacCalibrationAnalysisTask.h"

#include <Calibration/ThreadedCalibrationAnalysisProvider.h>

#include <CommonDRELM/Entries/Calibration/DacCalibrationAnalysisRequestV1.h>

#include <Utilities/DataEntryMonitor.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>

#include <Shared/Logging/Log.h>

namespace Tasks {
namespace {

using CalibrationRequest = CommonDRELM::Entries::Calibration::DacCalibrationAnalysisRequestV1;

// The request the parsed value holds or converts to; null for anything else.
std::shared_ptr<CalibrationRequest> CalibrationRequestOf(const QVariant &value)
{
    using ConstPtr = CommonDRELM::Entries::Calibration::DacCalibrationAnalysisRequestV1ConstPtr;
    using Ptr = CommonDRELM::Entries::Calibration::DacCalibrationAnalysisRequestV1Ptr;
    if (value.userType() == qMetaTypeId<Ptr>())
        return value.value<Ptr>();
    ConstPtr request;
    if (value.userType() == qMetaTypeId<ConstPtr>()) {
        request = value.value<ConstPtr>();
    } else {
        QVariant converted = value;
        if (converted.convert(qMetaTypeId<ConstPtr>()))
            request = converted.value<ConstPtr>();
    }
    // The calibration thread takes a request of its own.
    return request ? std::make_shared<CalibrationRequest>(*request) : nullptr;
}

} // namespace

DacCalibrationAnalysisTask::DacCalibrationAnalysisTask(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : QObject(nullptr)
    , Utilities::GuiContextVisitor(context)
    , requestMonitor(std::make_shared<Utilities::DataEntryMonitor>(QString()))
    , calibrationThread(
          new Calibration::ThreadedCalibrationAnalysisProvider(context),
          [](Calibration::ThreadedCalibrationAnalysisProvider *thread) { thread->deleteLater(); })
{
    connect(requestMonitor.get(), &Utilities::DataEntryMonitor::elementAdded, this,
            &DacCalibrationAnalysisTask::onAnalyseCalibrationRequest);
    connect(requestMonitor.get(), &Utilities::DataEntryMonitor::elementUpdated, this,
            &DacCalibrationAnalysisTask::onAnalyseCalibrationRequest);
    requestMonitor->initializeEntryMonitor(CalibrationRequest::Category(), QStringLiteral("drelm"),
                                           Utilities::DataEntryMonitor::Callback());
}

DacCalibrationAnalysisTask::~DacCalibrationAnalysisTask() = default;

void DacCalibrationAnalysisTask::onAnalyseCalibrationRequest(const QString &uuid)
{
    if (!calibrationThread) {
        MODULE_LOG().warning() << "DacCalibrationAnalysisTask::onAnalyseCalibrationRequest() "
                                  "analysis thread is not available";
        return;
    }
    const auto element = requestMonitor->getElement(uuid);
    if (!element) {
        MODULE_LOG().debug()
            << "DacCalibrationAnalysisTask::onAnalyseCalibrationRequest() element with uuid="
            << uuid << " was not found";
        return;
    }
    const auto value = element->getQueryInterface()->getParsedData();
    const auto request = value ? CalibrationRequestOf(*value) : nullptr;
    if (request && request->isValid())
        calibrationThread->analyzeCalibration(request);
}

} // namespace Tasks
