#include "Tasks/DacCalibrationAnalysisTask.h"

#include <Calibration/ThreadedCalibrationAnalysisProvider.h>

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/Entries/Calibration/DacCalibrationAnalysisRequestV1.h>

#include <Utilities/DataEntryMonitor.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>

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

// The uuids of the entry's elements, oldest first.
QStringList CalibrationRequestUuids(
    const std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> &entry)
{
    using Query = Bramlet::AppData::Interfaces::DataEntryQueryInterface;
    QStringList uuids;
    if (!entry)
        return uuids;
    const auto elements = entry->getQueryInterface()->getDataElements(
        Bramlet::AppData::AllElements, Query::PostProcessor(Query::TimeStampSorter()));
    for (const auto &element : elements)
        uuids << element->getUuid();
    return uuids;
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
    // The monitor reports its load status once it hears of additions: a request appended while
    // it still waited for its entry is reported by nothing else.
    connect(
        requestMonitor.get(), &Utilities::DataEntryMonitor::loadStatusChanged, this,
        [this] { takeRequestsAddedUnheard(); }, Qt::QueuedConnection);
    connect(requestMonitor.get(), &Utilities::DataEntryMonitor::elementAdded, this,
            &DacCalibrationAnalysisTask::onRequestAdded);
    connect(requestMonitor.get(), &Utilities::DataEntryMonitor::elementUpdated, this,
            &DacCalibrationAnalysisTask::onAnalyseCalibrationRequest);
    requestMonitor->initializeEntryMonitor(CalibrationRequest::Category(),
                                           CommonDRELM::StorageEntryName,
                                           Utilities::DataEntryMonitor::Callback());
    // Requests made before the task are not its own.
    const QStringList before = CalibrationRequestUuids(requestMonitor->getEntry());
    knownRequests = QSet<QString>(before.cbegin(), before.cend());
}

DacCalibrationAnalysisTask::~DacCalibrationAnalysisTask() = default;

void DacCalibrationAnalysisTask::onRequestAdded(const QString &uuid)
{
    // Taken already when the load status came first.
    if (knownRequests.contains(uuid))
        return;
    knownRequests.insert(uuid);
    onAnalyseCalibrationRequest(uuid);
}

void DacCalibrationAnalysisTask::takeRequestsAddedUnheard()
{
    const QStringList uuids = CalibrationRequestUuids(requestMonitor->getEntry());
    // Only requests still in the entry are remembered.
    knownRequests.intersect(QSet<QString>(uuids.cbegin(), uuids.cend()));
    for (const QString &uuid : uuids)
        onRequestAdded(uuid);
}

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
