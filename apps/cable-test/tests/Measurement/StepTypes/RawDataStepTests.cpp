// The raw-data retrieval of a device: a "retrieve_data" request is served with the test set's
// get_data transfer and answered with the element that holds the parsed samples.
#include "StepTypeTestSupport.h"

#include <Devices/Device.h>
#include <Measurement/DeviceExecutions.h>
#include <Measurement/StepTypes/General/DacRetrieveRawDataHandler.h>

#include <CommonDRELM/Data/ExtendedResponseData.h>
#include <CommonDRELM/Entries/Results/Space2D/DacRawDataV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>
#include <CommonDRELM/Protocols/ProtocolMessageResponse.h>

#include <Utilities/NotificationWrapper.h>

#include <Testing/LogCapture.h>

#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>
#include <QtEndian>

#include <atomic>
#include <random>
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
        m_device = Devices::Device::Create(Device()->context, Device()->identification, {},
                                           &Measurement::CreateDeviceAttachment);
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
        Write(dataTimeoutSetting(), 29000);
        m_answers.reset();
    }
    // The device protocol's time-out of get_data on the device's connection.
    static QString dataTimeoutSetting()
    {
        return AppConfig()->getPathFromPathElements(
            {provider().getConnectionPath(), QStringLiteral("data_reply_timeout")});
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

    // The device's retrieval loop: one step object for every request.
    static QString RetrievalLoop()
    {
        return QStringLiteral(R"({
        "first": { "typeName": "dac.general.raw_data_request", "nextSteps": { "*": "pause" } },
        "pause": { "typeName": "Pellwick.DacLogicEventLoopDummy",
                   "nextSteps": { "*": "first" } } })");
    }
    // The final answer received to the request of the id; empty while there is none.
    QJsonObject finalAnswer(const QString &id) const
    {
        for (const QJsonObject &received : m_received) {
            if (received.value("id").toString() == id &&
                received.value("status").toString() != QLatin1String("busy"))
                return received;
        }
        return QJsonObject();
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

// The device's loop runs one step object at every pass; the passes that find it prepared and no
// request end with "finish" as the first one does (any other result ends the loop there) and send
// nothing, and each request written meanwhile is served by the next pass. The loop ends with the
// pause's EXIT once a mode switch is asked for.
TEST_F(RawDataRun, PassesWithoutARequestEndWithFinishAndTheNextRequestIsServed)
{
    RunningSequence loop(StepContainer(R"({
        "first": { "typeName": "dac.general.raw_data_request",
                   "nextSteps": { "finish": "pause" } },
        "pause": { "typeName": "Pellwick.DacLogicPlainDummy",
                   "nextSteps": { "NEXT": "first" } } })"));
    ASSERT_TRUE(loop.started());
    for (const QString &id : {QStringLiteral("{one}"), QStringLiteral("{two}")}) {
        SCOPED_TRACE(id.toStdString());
        m_received.clear();
        const int first = frameCount();
        ASSERT_TRUE(Write(provider().getRequestPathForParameter("retrieve_data"),
                          QString::fromUtf8(QJsonDocument(QJsonObject{{"id", id}}).toJson())));
        ASSERT_TRUE(Testing::WaitUntil([&] { return !finalAnswer(id).isEmpty(); }, 20000));
        EXPECT_EQ(finalAnswer(id).value("status").toString(), QStringLiteral("finished"));
        EXPECT_EQ(FramesSince(first, FakeTestSet::GetData).size(), 1);
    }
    const int after = frameCount();
    DacUtils::DacRequestControllerData modeSwitch;
    modeSwitch.type = QStringLiteral("switch_request");
    modeSwitch.step = QStringLiteral("request_execution_mode");
    modeSwitch.requested.executionMode = QStringLiteral("vlf_mode");
    SetControllerRequest(modeSwitch);
    EXPECT_EQ(loop.waitForResult(), QStringLiteral("EXIT"));
    EXPECT_TRUE(FramesSince(after, FakeTestSet::GetData).isEmpty());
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

// The parse takes the transfer's bytes from the protocol's responses, so that they go with it;
// the next transfer is collected whole, into a buffer of its own.
TEST_F(RawDataRun, ParsedTransferLeavesTheProtocolNoBytesAndTheNextOneIsWhole)
{
    using CommonDRELM::Entries::Results::Space2D::SampleInformationV1;
    using Samples = QVector<CommonDRELM::Entries::Results::Space2D::SampleData>;
    const auto channels = [](const RawData &data) {
        QVector<Samples> both(2);
        data.get("SamplesPd").value<SampleInformationV1>().getSampleData(both[0]);
        data.get("SamplesTv").value<SampleInformationV1>().getSampleData(both[1]);
        return both;
    };
    QVector<Samples> first;
    for (const QString &id : {QStringLiteral("{first}"), QStringLiteral("{second}")}) {
        SCOPED_TRACE(id.toStdString());
        const QJsonObject answer = retrieve(id);
        ASSERT_EQ(answer.value("status").toString(), QStringLiteral("finished"));
        const auto data = stored(answer.value("data_uuid").toString());
        ASSERT_TRUE(data);
        const QVector<Samples> parsed = channels(*data);
        EXPECT_EQ(parsed.at(0).size(), 10000);
        EXPECT_EQ(parsed.at(1).size(), 10000);
        if (first.isEmpty())
            first = parsed;
        EXPECT_EQ(parsed, first) << "the test set sends the same shot each time";

        QVariant held;
        const auto attribute = AppConfig()->getAttributesQueryInterface()->getAttribute(
            provider().getProtocolMethodPath(QStringLiteral("get_data")));
        ASSERT_TRUE(attribute && attribute->readValue(held, 0));
        const auto response = held.value<CommonDRELM::Data::ExtendedResponseDataPtr>();
        ASSERT_TRUE(response);
        EXPECT_EQ(response->getResponseStatus(),
                  CommonDRELM::Data::ExtendedResponseData::ResponseStatus(2));
        EXPECT_TRUE(response->getDataBytes().isEmpty());
    }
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
    // The protocol gives up on the stalled transfer after its data time-out.
    ASSERT_TRUE(Write(dataTimeoutSetting(), 2000));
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

// In the device's retrieval loop (one step object for every request), a request that ends by
// the silence time-out while its samples are parsed gets no answer from that parse later, nor
// does the next request, and the parse stores nothing: the next request is answered with its own
// samples.
TEST_F(RawDataRun, ParseThatOutlivesItsRequestAnswersNoOtherRequest)
{
    using Handler = Measurement::StepTypes::General::DacRetrieveRawDataHandler;
    using CommonDRELM::Data::ExtendedResponseData;
    // A transfer of noise on both channels, which takes its time to parse.
    constexpr int cOutlivedSamples = 6000000;
    QByteArray bytes(cOutlivedSamples * 4, Qt::Uninitialized);
    std::mt19937 generator(3);
    std::uniform_int_distribution<int> noise(-8000, 8000);
    for (int index = 0; index < bytes.size(); index += 2)
        qToBigEndian(qint16(noise(generator)), bytes.data() + index);
    auto complete = std::make_shared<ExtendedResponseData>();
    complete->setUuid(QUuid::createUuid().toString());
    complete->setJsonDocument(QJsonDocument(QJsonObject{{"status", "success"}, {"data_type", 2}}));
    complete->setDataBytes(bytes);
    complete->setResponseStatus(ExtendedResponseData::ResponseStatus(2));
    FakeTestSet::Shot small;
    small.samples = 3000;
    Device()->testSet->setShot(small);

    RunningSequence loop(StepContainer(RetrievalLoop()));
    ASSERT_TRUE(loop.started());
    const auto ask = [&](const QString &id) {
        m_received.clear();
        // The loop takes the request at once: it is written, not waited for as pending.
        EXPECT_TRUE(Write(provider().getRequestPathForParameter("retrieve_data"),
                          QString::fromUtf8(QJsonDocument(QJsonObject{{"id", id}}).toJson())));
        EXPECT_TRUE(Testing::WaitUntil([&] { return !finalAnswer(id).isEmpty(); }, 20000));
        return finalAnswer(id);
    };

    // The test set does not answer the first get_data; the test hands the step the data, and the
    // request ends 1 ms later, long before they are parsed.
    Device()->testSet->silence(FakeTestSet::GetData, 1);
    ASSERT_TRUE(Write(dataTimeoutSetting(), 2000));
    const int first = frameCount();
    m_received.clear();
    ASSERT_TRUE(Write(provider().getRequestPathForParameter("retrieve_data"),
                      QStringLiteral(R"({"id": "{outlived}"})")));
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return !FramesSince(first, FakeTestSet::GetData).isEmpty(); }, 5000));
    Handler::setResponseTimeout(1);
    // Written as the protocol writes a response (which the attribute's handlers take as such).
    AppConfig()->getAttributesManipulationInterface()->writeAttributeValue(
        provider().getProtocolMethodPath(QStringLiteral("get_data")),
        QVariant::fromValue(
            CommonDRELM::Protocols::ProtocolMessageResponse{QVariant::fromValue(complete)}),
        Bramlet::Notification::PostUpdate);
    ASSERT_TRUE(Testing::WaitUntil([&] { return !finalAnswer("{outlived}").isEmpty(); }, 5000));
    const QJsonObject outlived = finalAnswer("{outlived}");
    Handler::setResponseTimeout(3000);

    // The protocol refuses get_data until it gives up on the unanswered one.
    QJsonObject next;
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            next = ask(QStringLiteral("{next}"));
            return next.value("status").toString() == QLatin1String("finished");
        },
        30000));
    const auto data = stored(next.value("data_uuid").toString());
    ASSERT_TRUE(data);
    EXPECT_EQ(sampleCount(*data, "SamplesTv"), small.samples);
    EXPECT_EQ(sampleCount(*data, "SamplesPd"), small.samples);
    if (outlived.value("status").toString() == QLatin1String("failed")) {
        // Nothing of the ended request was stored after it.
        const auto entry =
            Utilities::GetAppDataRepositoryInterface()->getDataEntryInterface()->getDataEntryByName(
                RawData::Category(), Device()->identification);
        ASSERT_TRUE(entry);
        for (const auto &element : entry->getQueryInterface()->getDataElements(
                 Bramlet::AppData::AllElements,
                 Bramlet::AppData::Interfaces::DataEntryQueryInterface::PassThroughFilter())) {
            const auto value = element->getQueryInterface()->getParsedData();
            const auto raw =
                value ? value->value<CommonDRELM::Entries::Results::Space2D::DacRawDataV1Ptr>()
                      : nullptr;
            if (raw) {
                EXPECT_NE(sampleCount(*raw, "SamplesTv"), cOutlivedSamples);
            }
        }
    }
    loop.requestAbort();
    EXPECT_NE(loop.waitForResult(), QStringLiteral("<not finished>"));
}

// A transfer that ends without a shot is answered failed with its reason and stores nothing:
// the test set's failure with the bytes of an earlier transfer, the protocol's failure document,
// a complete transfer without samples and an empty one.
TEST_F(RawDataRun, TransferThatEndsWithoutAShotIsAnsweredFailedAndStoresNothing)
{
    using CommonDRELM::Data::ExtendedResponseData;
    const auto container = [](int responseStatus, const QJsonObject &document, int bytes) {
        auto response = std::make_shared<ExtendedResponseData>();
        response->setUuid(QUuid::createUuid().toString());
        response->setJsonDocument(QJsonDocument(document));
        response->setDataBytes(QByteArray(bytes, char(0x11)));
        response->setResponseStatus(ExtendedResponseData::ResponseStatus(responseStatus));
        return QVariant::fromValue(response);
    };
    const struct
    {
        const char *name;
        QVariant response;
        const char *reason;
    } rows[] = {
        {"failed by the test set, earlier bytes",
         container(2, {{"status", "request_failed"}, {"data_type", 2}}, 40000), "request_failed"},
        {"failure document",
         QVariant::fromValue(QJsonDocument(
             QJsonObject{{"status", "request_failed"}, {"error", "transfer_failed"}})),
         "transfer_failed"},
        {"complete without samples", container(2, {{"status", "success"}, {"data_type", 2}}, 3),
         "no samples stored"},
        {"empty", container(3, {}, 0), "empty transfer"},
    };
    const auto entry = [] {
        return Utilities::GetAppDataRepositoryInterface()
            ->getDataEntryInterface()
            ->getDataEntryByName(RawData::Category(), Device()->identification);
    };
    const auto elements = [&] {
        const auto raw = entry();
        return raw ? int(raw->getQueryInterface()->getNumberOfDataElements(
                         Bramlet::AppData::AllElements))
                   : 0;
    };
    // Once the protocol has given up on the get_data the test set kept silent about.
    ASSERT_TRUE(Write(dataTimeoutSetting(), 300));
    RunningSequence loop(StepContainer(RetrievalLoop()));
    ASSERT_TRUE(loop.started());
    const auto ask = [&](const QString &id) {
        m_received.clear();
        EXPECT_TRUE(Write(provider().getRequestPathForParameter("retrieve_data"),
                          QString::fromUtf8(QJsonDocument(QJsonObject{{"id", id}}).toJson())));
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // A transfer gets through first: the protocol takes get_data again.
        ASSERT_TRUE(Testing::WaitUntil(
            [&] {
                ask(QStringLiteral("{through}"));
                Testing::WaitUntil([&] { return !finalAnswer("{through}").isEmpty(); }, 10000);
                return finalAnswer("{through}").value("status").toString() ==
                       QLatin1String("finished");
            },
            20000));
        const int stored = elements();
        Device()->testSet->silence(FakeTestSet::GetData, 1);
        const int first = frameCount();
        ask(QStringLiteral("{row}"));
        ASSERT_TRUE(Testing::WaitUntil(
            [&] { return !FramesSince(first, FakeTestSet::GetData).isEmpty(); }, 5000));
        // Written as the protocol writes a response.
        AppConfig()->getAttributesManipulationInterface()->writeAttributeValue(
            provider().getProtocolMethodPath(QStringLiteral("get_data")),
            QVariant::fromValue(CommonDRELM::Protocols::ProtocolMessageResponse{row.response}),
            Bramlet::Notification::PostUpdate);
        ASSERT_TRUE(Testing::WaitUntil([&] { return !finalAnswer("{row}").isEmpty(); }, 5000));
        const QJsonObject answer = finalAnswer("{row}");
        EXPECT_EQ(answer.value("status").toString(), QStringLiteral("failed"));
        EXPECT_EQ(answer.value("additional_information").toString(), QString::fromUtf8(row.reason));
        EXPECT_FALSE(answer.contains("data_uuid"));
        EXPECT_EQ(elements(), stored);
    }
    loop.requestAbort();
    EXPECT_NE(loop.waitForResult(), QStringLiteral("<not finished>"));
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

// The test set sends nothing within the device protocol's data time-out: the request fails with
// the protocol's own word for it, not as a container the step cannot read.
TEST_F(RawDataRun, ShotThatDoesNotComeWithinTheProtocolsTimeOutFailsAsATimeOut)
{
    ASSERT_TRUE(Write(dataTimeoutSetting(), 300));
    Device()->testSet->delayReplies(FakeTestSet::GetData, 1000, 1);
    const Testing::LogCapture log;

    const QJsonObject failed = retrieve(QStringLiteral("{late}"));

    EXPECT_EQ(failed.value("status").toString(), QStringLiteral("failed"));
    EXPECT_EQ(failed.value("additional_information").toString(), QStringLiteral("timeout"));
    EXPECT_FALSE(failed.contains("data_uuid"));
    // The shot that comes after all answers no request of a later case.
    EXPECT_TRUE(Testing::WaitUntil(
        [&] {
            return log.contains("late reply of function code=32") ||
                   log.contains("frame of name=get_data (function code=32");
        },
        10000));
    // The protocol may close the link that is out of step and open it again: the cases after
    // this one find the device served again.
    ASSERT_TRUE(Write(dataTimeoutSetting(), 29000));
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            return retrieve(QStringLiteral("{after}")).value("status").toString() ==
                   QLatin1String("finished");
        },
        20000));
}

} // namespace
} // namespace PellwickStepTypeTests
