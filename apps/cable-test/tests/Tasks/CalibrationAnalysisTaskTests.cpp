// The calibration analysis task: requests appended to or changed in the repository's request
// entry reach the calibration thread; other values and invalid requests do not.
#include "TaskTestSupport.h"

#include <Tasks/DacCalibrationAnalysisTask.h>

#include <CommonDRELM/Entries/Calibration/DacCalibrationAnalysisRequestV1.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>

#include <Bramlet/AppData/Interfaces/DataElementManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>

#include <Testing/LogCapture.h>

#include <QCoreApplication>

namespace TaskTests {
namespace {

using CommonDRELM::Entries::Calibration::DacCalibrationAnalysisRequestV1;

class CalibrationAnalysisTaskTest : public PellwickTests::TestDataTest
{
protected:
    void TearDown() override
    {
        task.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (requests)
            AppData()->getDataEntryInterface()->removeDataEntry(requests->getUuid());
        TestDataTest::TearDown();
    }

    // A request the calibration thread takes and hands to the TDR calibration, which names the
    // unsupported source in the log: the sign that the request arrived.
    static DacCalibrationAnalysisRequestV1 Request(const bool valid)
    {
        DacCalibrationAnalysisRequestV1 request;
        request.setSource(CommonDRELM::Analysis::CalibrationAnalysisSourcePd);
        request.setDestination(CommonDRELM::Analysis::CalibrationAnalysisDestinationTdr);
        request.setElementUuid(valid ? QStringLiteral("element-1") : QString());
        request.setDataEntryName(QStringLiteral("DAC-0001"));
        return request;
    }
    int analyses() const
    {
        int count = 0;
        for (const auto &message : log.messages())
            count += message.text.contains(QStringLiteral("unsupported type retrieved")) ? 1 : 0;
        return count;
    }

    EntryPtr requests = PellwickTests::AddTestDataEntry<DacCalibrationAnalysisRequestV1>(QString());
    std::unique_ptr<Tasks::DacCalibrationAnalysisTask> task =
        std::make_unique<Tasks::DacCalibrationAnalysisTask>(context);
    Testing::LogCapture log;
};

TEST_F(CalibrationAnalysisTaskTest, AppendedAndUpdatedRequestsAreEachAnalysed)
{
    ASSERT_TRUE(requests);
    const QString uuid = PellwickTests::AppendTestData(requests, Request(true));
    ASSERT_FALSE(uuid.isEmpty());
    ASSERT_TRUE(Testing::WaitUntil([&] { return analyses() == 1; }, cWaitMilliseconds));

    const auto element = requests->getQueryInterface()->getDataElementByUuid(uuid);
    ASSERT_TRUE(element);
    ASSERT_TRUE(element->getManipulationInterface()->updateElement(
        Bramlet::AppData::parsed,
        QVariant::fromValue(std::make_shared<DacCalibrationAnalysisRequestV1>(Request(true))), 2000,
        true, Bramlet::Notification::AnyUpdatePoint));
    ASSERT_TRUE(Testing::WaitUntil([&] { return analyses() == 2; }, cWaitMilliseconds));
}

TEST_F(CalibrationAnalysisTaskTest, InvalidRequestsOtherValuesAndUnknownUuidsAreDropped)
{
    ASSERT_TRUE(requests);
    PellwickTests::AppendTestData(requests, Request(false));
    PellwickTests::AppendTestData(requests, CommonDRELM::Entries::Test::ShotV1());
    // The last one shows that the two before it have been handled.
    PellwickTests::AppendTestData(requests, Request(true));
    ASSERT_TRUE(Testing::WaitUntil([&] { return analyses() == 1; }, cWaitMilliseconds));
    EXPECT_FALSE(log.contains(QStringLiteral("provided invalid data")))
        << "an invalid request never reaches the calibration thread";

    const DebugLogLevel debug;
    task->onAnalyseCalibrationRequest(QStringLiteral("no-such-element"));
    EXPECT_TRUE(log.contains(QStringLiteral(
        "DacCalibrationAnalysisTask::onAnalyseCalibrationRequest() element with uuid="
        "no-such-element was not found")));
}

} // namespace
} // namespace TaskTests
