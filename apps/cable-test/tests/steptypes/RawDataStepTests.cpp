// The raw-data retrieval of a device: a "retrieve_data" request is served with the test set's
// get_data transfer and answered with the element that holds the parsed samples.
#include "StepTypeTestSupport.h"

#include <Devices/Device.h>
#include <Measurement/StepTypes/General/DacRetrieveRawDataHandler.h>

#include <CommonDRELM/Entries/Results/Space2D/DacRawDataV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>
#include <CommonDRELM/Protocols/ProtocolMessageResponse.h>

#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <atomic>
#include <thread>

namespace PellwickStepTypeTests {
namespace {

using Testing::FakeTestSet;
using RawData = CommonDRELM::Entries::Results::Space2D::DacRawDataV1;

class RawDataRun : public StepTypeCase
{
protected:
    void SetUp() override
    {
        StepTypeCase::SetUp();
        if (HasFatalFailure())
            return;
        qRegisterMetaType<Devices::DeviceWeakPtr>("Devices::DeviceWeakPtr");
        m_device = Devices::Device::Create(Device()->context, Device()->identification);
        ASSERT_TRUE(Write(Device()->path, QVariant::fromValue(Devices::DeviceWeakPtr(m_device))));
        provider().initializeDeviceParameter(
            {{"retrieve_data", QVariant()}, {"decimation_factor", 1}, {"attenuator_index", 0}},
            QString());
        for (const char *name : {"retrieve_data", "decimation_factor", "attenuator_index"})
            provider().getRequestForParameter(name);
        ASSERT_TRUE(Write(provider().getResponsePathForParameter("decimation_factor"), 1));
        Device()->testSet->setShot(FakeTestSet::Shot());
        Device()->testSet->setPacketDataBytes(16384);
        m_answers = std::make_shared<Utilities::NotificationWrapper>(
            AppConfig(), provider().getResponsePathForParameter("retrieve_data"), true, false);
        m_answers->connectUpdateHandler<QString>(
            std::function<void(const QString &)>([this](const QString &text) {
                // Only answers; the response's first value may be reported late.
                const QJsonObject object = QJsonDocument::fromJson(text.toUtf8()).object();
                if (object.contains(QLatin1String("status")))
                    m_received.append(object);
            }));
        m_answers->setActive(true);
    }
    void TearDown() override
    {
        Measurement::StepTypes::General::DacRetrieveRawDataHandler::setResponseTimeout(30000);
        m_answers.reset();
    }
    static CommonDRELM::Devices::DeviceRequestResponseProvider &provider()
    {
        return *Device()->provider;
    }
    static ::testing::AssertionResult request(const QString &parameter, const QVariant &value)
    {
        if (!Write(provider().getRequestPathForParameter(parameter), value) ||
            !Testing::WaitUntil([&] { return provider().hasRequestPendingForParameter(parameter); },
                                5000))
            return ::testing::AssertionFailure() << "no pending " << parameter.toStdString();
        return ::testing::AssertionSuccess();
    }
    // One run of the retrieval step for a request of the id; the final answer.
    QJsonObject retrieve(const QString &id)
    {
        m_received.clear();
        EXPECT_TRUE(request("retrieve_data",
                            QString::fromUtf8(QJsonDocument(QJsonObject{{"id", id}}).toJson())));
        EXPECT_EQ(RunToEnd(StepContainer(SingleStep("dac.general.raw_data_request")), 30000),
                  QStringLiteral("finish"));
        EXPECT_TRUE(Testing::WaitUntil(
            [&] {
                return !m_received.isEmpty() &&
                       m_received.last().value("status").toString() != QLatin1String("busy");
            },
            5000));
        return m_received.isEmpty() ? QJsonObject() : m_received.last();
    }
    static std::shared_ptr<const RawData> stored(const QString &uuid)
    {
        const auto entry =
            Utilities::GetAppDataRepositoryInterface()->getDataEntryInterface()->getDataEntryByName(
                RawData::Category(), Device()->identification);
        const auto element =
            entry ? entry->getQueryInterface()->getDataElementByUuid(uuid) : nullptr;
        const auto value = element ? element->getQueryInterface()->getParsedData() : nullptr;
        return value ? value->value<CommonDRELM::Entries::Results::Space2D::DacRawDataV1Ptr>()
                     : nullptr;
    }
    static int sampleCount(const RawData &data, const char *channel)
    {
        QVector<CommonDRELM::Entries::Results::Space2D::SampleData> samples;
        data.get(QLatin1String(channel))
            .value<CommonDRELM::Entries::Results::Space2D::SampleInformationV1>()
            .getSampleData(samples);
        return samples.size();
    }

    Devices::DevicePtr m_device;
    std::shared_ptr<Utilities::NotificationWrapper> m_answers;
    QList<QJsonObject> m_received;
};

TEST_F(RawDataRun, WithoutARequestTheStepEndsAtOnceAndSendsNothing)
{
    const int first = frameCount();
    EXPECT_EQ(RunToEnd(StepContainer(SingleStep("dac.general.raw_data_request"))),
              QStringLiteral("finish"));
    EXPECT_TRUE(FramesSince(first, FakeTestSet::GetData).isEmpty());
    EXPECT_TRUE(m_received.isEmpty()) << "no answer without a request";
}

TEST_F(RawDataRun, TransferIsAnsweredBusyWithProgressThenFinishedWithTheStoredSamples)
{
    // 10000 sample pairs of 4 bytes in packets of 16384 bytes: pending 2, 1, then complete.
    const int first = frameCount();
    const QJsonObject answer = retrieve(QStringLiteral("{shot-1}"));
    EXPECT_EQ(FramesSince(first, FakeTestSet::GetData).size(), 1) << "get_data is sent once";
    EXPECT_EQ(answer.value("status").toString(), QStringLiteral("finished"));
    EXPECT_EQ(answer.value("id").toString(), QStringLiteral("{shot-1}"));
    EXPECT_FALSE(answer.contains("progress"));
    EXPECT_FALSE(answer.contains("additional_information"));
    QList<int> progress;
    for (const QJsonObject &busy : m_received.mid(0, m_received.size() - 1)) {
        EXPECT_EQ(busy.value("status").toString(), QStringLiteral("busy"));
        progress.append(busy.value("progress").toInt(-1));
    }
    EXPECT_EQ(progress, QList<int>({-1, 2, 1}));

    const auto data = stored(answer.value("data_uuid").toString());
    ASSERT_TRUE(data);
    EXPECT_EQ(sampleCount(*data, "SamplesPd"), 10000);
    EXPECT_EQ(sampleCount(*data, "SamplesTv"), 10000);
    EXPECT_TRUE(data->containsHighVoltageData());
    EXPECT_DOUBLE_EQ(data->get("PdCalibration").toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(data->get("TvCalibration").toDouble(), 1.0);
}

TEST_F(RawDataRun, PendingDecimationGoesWithTheTransferAndIsAcknowledged)
{
    ASSERT_TRUE(request("decimation_factor", 4));
    const int first = frameCount();
    const QJsonObject answer = retrieve(QStringLiteral("{decimated}"));
    const auto frames = FramesSince(first, FakeTestSet::GetData);
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(quint8(frames.at(0).payload.at(0)), 4);
    EXPECT_FALSE(provider().hasRequestPendingForParameter("decimation_factor"));
    EXPECT_EQ(provider().getResponseForParameter("decimation_factor").toInt(), 4);
    const auto data = stored(answer.value("data_uuid").toString());
    ASSERT_TRUE(data);
    EXPECT_EQ(sampleCount(*data, "SamplesTv"), 2500);
}

TEST_F(RawDataRun, TransferThatStopsHalfWayFailsAfterTheSilenceTimeout)
{
    Measurement::StepTypes::General::DacRetrieveRawDataHandler::setResponseTimeout(300);
    Device()->testSet->stopNextDataTransferAfter(1);
    QElapsedTimer clock;
    clock.start();
    const QJsonObject failed = retrieve(QStringLiteral("{half-way}"));
    EXPECT_GE(clock.elapsed(), 285) << "300 ms, within the 5 % a coarse timer may fire early";
    EXPECT_EQ(failed.value("status").toString(), QStringLiteral("failed"));
    EXPECT_EQ(failed.value("additional_information").toString(), QStringLiteral("abort request"));
    EXPECT_FALSE(failed.contains("data_uuid")) << "nothing is stored";
    // The start, then the one packet that came, unless the silence outlasted the time-out before
    // it (a loaded machine).
    QList<int> progress;
    for (const QJsonObject &busy : m_received.mid(0, m_received.size() - 1))
        progress.append(busy.value("progress").toInt(-1));
    EXPECT_TRUE(progress == QList<int>({-1, 2}) || progress == QList<int>({-1}))
        << QJsonDocument(
               QJsonArray::fromVariantList(QVariantList(progress.cbegin(), progress.cend())))
               .toJson()
               .toStdString();

    // A new request gets the data again once the protocol gave up on the stalled transfer;
    // until then the protocol refuses get_data, which fails the request.
    Measurement::StepTypes::General::DacRetrieveRawDataHandler::setResponseTimeout(30000);
    QJsonObject again;
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            again = retrieve(QStringLiteral("{again}"));
            return again.value("status").toString() == QLatin1String("finished");
        },
        20000));
    EXPECT_TRUE(stored(again.value("data_uuid").toString()));
}

// A request that timed out while its samples were parsed gets no answer from that parse later,
// nor does the next request: the next one is answered with its own samples.
TEST_F(RawDataRun, ParseThatOutlivesItsRequestAnswersNoOtherRequest)
{
    using Handler = Measurement::StepTypes::General::DacRetrieveRawDataHandler;
    FakeTestSet::Shot large;
    large.samples = 2000000;
    Device()->testSet->setShot(large);
    Device()->testSet->setPacketDataBytes(32768);
    // The packets come well within the silence allowed; the parse of 2,000,000 sample pairs
    // takes longer.
    Handler::setResponseTimeout(40);
    const QJsonObject first = retrieve(QStringLiteral("{large}"));
    ASSERT_FALSE(first.isEmpty());
    const auto firstData =
        first.contains("data_uuid") ? stored(first.value("data_uuid").toString()) : nullptr;
    if (firstData)
        EXPECT_EQ(sampleCount(*firstData, "SamplesTv"), large.samples);

    FakeTestSet::Shot small;
    small.samples = 3000;
    Device()->testSet->setShot(small);
    Handler::setResponseTimeout(3000);
    QJsonObject next;
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            next = retrieve(QStringLiteral("{small}"));
            return next.value("status").toString() == QLatin1String("finished");
        },
        20000));
    EXPECT_EQ(next.value("id").toString(), QStringLiteral("{small}"));
    const auto data = stored(next.value("data_uuid").toString());
    ASSERT_TRUE(data);
    EXPECT_EQ(sampleCount(*data, "SamplesTv"), small.samples);
    EXPECT_EQ(sampleCount(*data, "SamplesPd"), small.samples);
}

// The protocol reports failures of earlier get_data requests (a refusal, the time-out of a stalled
// transfer) whenever they happen, also while a step sets up its next request. A run meeting them
// ends once, with one final answer; it does not go on to send a request it has answered already
// (it did, and ended as "pending": the report came while its watcher started).
TEST_F(RawDataRun, FailureReportsOfEarlierRequestsDuringTheSetUpEndTheRunOnce)
{
    const QString path = provider().getProtocolMethodPath(QStringLiteral("get_data"));
    const auto manipulation = AppConfig()->getAttributesManipulationInterface();
    std::atomic<bool> reporting{true};
    std::thread reporter([&] {
        CommonDRELM::Protocols::ProtocolMessageResponse failure;
        failure.response = QVariant::fromValue(
            QJsonDocument(QJsonObject{{"status", "request_failed"}, {"error", "timeout"}}));
        while (reporting.load())
            manipulation->writeAttributeValue(path, QVariant::fromValue(failure),
                                              Bramlet::Notification::PostUpdate);
    });
    for (int round = 0; round < 50 && !HasFailure(); ++round) {
        SCOPED_TRACE(round);
        retrieve(QStringLiteral("{round}"));
        QStringList finals;
        for (const QJsonObject &received : qAsConst(m_received)) {
            if (received.value("status").toString() != QLatin1String("busy"))
                finals << received.value("status").toString();
        }
        // Failed by a report, or finished when the transfer got through first.
        EXPECT_EQ(finals.size(), 1) << finals.join(QLatin1Char(',')).toStdString();
    }
    reporting.store(false);
    reporter.join();

    // Once the path is quiet a request gets its data (the protocol may still refuse get_data
    // while a transfer a run sent is going on).
    QJsonObject again;
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            again = retrieve(QStringLiteral("{quiet}"));
            return again.value("status").toString() == QLatin1String("finished");
        },
        20000));
    EXPECT_TRUE(stored(again.value("data_uuid").toString()));
}

} // namespace
} // namespace PellwickStepTypeTests
