// The module object, device control, version detector, protocol versions and receive thread
// against the fake test set on 127.0.0.1, through the framework core's configuration repository.
#include "TolvekDeviceFixture.h"

#include <Protocols/ProtocolMessage.h>

#include <atomic>
#include <memory>

namespace TolvekTests {
namespace {

using Testing::FakeTestSet;

// Runs the device module against a fake test set on a local socket and judges it from both ends:
// by the frames the set has counted and by the attributes published in the repository. Most tests
// start a FakeTestSet of some protocol version, connect, wait for the announcement of the
// identified device and then send requests by writing message attributes. Tests with several rows
// call SetUp() again for each row. The later tests work without that fixture: they feed frames
// straight to the receive thread, release a protocol from another thread, load the module library
// and create connections from URLs.
QByteArray DeviceBytes(const char *text)
{
    return QByteArray::fromHex(QByteArray(text));
}

// What a test set of the version reports on identification: its own serial number or a made-up
// one, how many configuration queries it is sent and the measure modes published. Its status
// names the mode it is in (the fake's mode 0, the only mode of versions 2 and 3).
struct IdentificationRow
{
    int version;
    // When false, the serial number is checked only for the made-up prefix, because its number is
    // not known beforehand.
    bool ownSerial;
    // The number of CustomCommand frames the test set should have received once identification is
    // through.
    int configurationQueries;
    // Mode names joined by semicolons, in the order in which they are published.
    const char *modes;
};

TEST_F(TolvekDeviceTest, EachVersionIsIdentifiedAndAnnounced)
{
    const IdentificationRow rows[] = {
        {2, false, 2, "dac_mode"},
        {3, true, 2, "dac_mode"},
        {4, true, 2, "dac_mode;vlf_mode;leakage_current_mode;two_side_mode;dac_extC_mode"},
        {5, true, 3, "dac_mode;vlf_mode;leakage_current_mode;two_side_mode;dac_extC_mode"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.version);
        // The framework has already called this once before the body; the further call gives each
        // row its own setup. A failed ASSERT leaves the whole test, so the rows behind it are then
        // not run.
        SetUp();
        FakeTestSet testSet(row.version);
        ASSERT_TRUE(connectTo(testSet));

        ASSERT_TRUE(waitForAnnouncement());

        const QJsonObject device = announcement();
        const QString serial = device.value("serial_number").toString();
        if (row.ownSerial)
            EXPECT_EQ(serial, QStringLiteral("DAC-FAKE-0042"));
        else
            EXPECT_TRUE(serial.startsWith(Protocols::ProtocolVersion2::MadeUpSerialPrefix()))
                << serial.toStdString();
        EXPECT_EQ(device.value("device_identification").toString(), serial);
        EXPECT_EQ(device.value("connection_id").toString(), connectionId);
        EXPECT_EQ(device.value("number_of_channels").toInt(), 1);
        EXPECT_TRUE(read(connectionPath({"control"})).value<DacDeviceControlPtr>());

        // The counts are exact, so an identification that ran twice would be noticed here, for
        // instance as 2 version requests and 16 hardware parameter requests.
        EXPECT_EQ(testSet.receivedCount(FakeTestSet::GetVersion), 1);
        EXPECT_EQ(testSet.receivedCount(FakeTestSet::GetHardwareParameter), 8);
        EXPECT_EQ(testSet.receivedCount(FakeTestSet::CustomCommand), row.configurationQueries);
        // Versions 2 and 3 are not asked for their modes. The check that follows still wants
        // dac_mode published for them, so that list has to come from the program's side.
        EXPECT_EQ(testSet.receivedCount(FakeTestSet::AvailableMeasureModes),
                  row.version >= 4 ? 1 : 0);
        EXPECT_EQ(ResponseObject(read(messagePath("available_measure_modes")))
                      .value("available_modes")
                      .toString(),
                  QString::fromLatin1(row.modes));
        // The answers the control republishes, and the last hardware parameter decoded.
        EXPECT_EQ(ResponseObject(read(messagePath("get_hardware_configuration"))),
                  (QJsonObject{{"extern_input_available", true}}));
        EXPECT_EQ(ResponseObject(read(messagePath("get_windowing_parameter"))),
                  (QJsonObject{{"gating_phase_ranges",
                                QJsonObject{{"r1", QJsonObject{{"from", 80}, {"to", 100}}},
                                            {"r2", QJsonObject{{"from", 260}, {"to", 280}}}}}}));
        const QJsonObject inductance{{"inductance", "0.42"}};
        // Version 5 alone publishes an inductance. For the others the attribute must give an empty
        // object, not a value of zero.
        EXPECT_EQ(ResponseObject(read(messagePath("get_inductance_parameter"))),
                  row.version == 5 ? inductance : QJsonObject());
        // The eight hardware parameter replies share one attribute, so what is read here is what
        // the last of them left, with the value nested one object deeper than the name.
        EXPECT_EQ(ResponseObject(read(messagePath("get_hardware_parameter")))
                      .value("maximum_high_voltage")
                      .toObject()
                      .value("value")
                      .toDouble(),
                  80.0);
        EXPECT_EQ(request("get_status").value("device_mode").toString(),
                  QStringLiteral("dac_mode"));
    }
}

// A second serial-number answer (a set that answers twice, or a repeated notice of the
// answer) neither starts the identification again nor changes the announced device.
TEST_F(TolvekDeviceTest, RepeatedSerialNumberAnswerIsIgnored)
{
    FakeTestSet testSet(5);
    ASSERT_TRUE(connectTo(testSet));
    ASSERT_TRUE(waitForAnnouncement());
    // The announcement alone does not settle the count. Waiting for the eighth query first keeps a
    // late one of the first identification from being taken for a repetition.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return testSet.receivedCount(FakeTestSet::GetHardwareParameter) == 8; }));

    EXPECT_EQ(request("get_serial_number").value("serial_number").toString(),
              QStringLiteral("DAC-FAKE-0042"));
    // Here the time running out is the good outcome: the full second passes without a ninth query.
    // A shorter wait would make the test quicker but could miss a restart.
    EXPECT_FALSE(Testing::WaitUntil(
        [&] { return testSet.receivedCount(FakeTestSet::GetHardwareParameter) > 8; }, 1000));
    EXPECT_EQ(testSet.receivedCount(FakeTestSet::AvailableMeasureModes), 1);
    EXPECT_EQ(announcement().value("serial_number").toString(), QStringLiteral("DAC-FAKE-0042"));
}

TEST_F(TolvekDeviceTest, VersionReplySplitByteByByteIsRecognised)
{
    FakeTestSet testSet(5);
    // Set before connecting, so that the version reply, the first one of the connection, already
    // arrives in single bytes.
    testSet.splitReplies(1);
    ASSERT_TRUE(connectTo(testSet));

    ASSERT_TRUE(waitForAnnouncement());
    EXPECT_EQ(announcement().value("serial_number").toString(), QStringLiteral("DAC-FAKE-0042"));
}

// Each row breaks the identification at another point, by silence, by refusal or by an unsupported
// version, and expects the stored reason, the closed socket, no announcement, and a renewed
// attempt only where a reply was missing.
TEST_F(TolvekDeviceTest, FailedIdentificationClosesTheConnectionWithItsReason)
{
    const struct
    {
        const char *name;
        int version;
        // The function code the test set leaves unanswered; 0 silences none.
        quint8 silenced;
        // The function code the test set answers with a failure; 0 refuses none.
        quint8 failed;
        // The reason as the decimal text that closeReasonText() returns, not as an enumeration
        // value.
        const char *reason;
        // An identification that ran out is opened again; one the test set refused is not.
        bool reopened;
    } rows[] = {
        {"version never answered", 5, FakeTestSet::GetVersion, 0, "0", true},
        {"version without protocol", 7, 0, 0, "0", false},
        {"serial number request failed", 4, 0, FakeTestSet::GetSerialNumber, "1", false},
        {"configuration query never answered", 5, FakeTestSet::CustomCommand, 0, "1", true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        // Shortens the identification window to half a second, so that the rows with a silent test
        // set run out soon. It has to be in force before the connection starts its identification.
        Protocols::utils::SetIdentificationWindowMilliseconds(500);
        Testing::LogCapture log;
        FakeTestSet testSet(row.version);
        if (row.silenced)
            testSet.silence(row.silenced);
        if (row.failed)
            testSet.failWith(row.failed, FakeTestSet::Failed);
        QSignalSpy gone(&testSet, &FakeTestSet::clientDisconnected);
        ASSERT_TRUE(connectTo(testSet));

        // A reopened link may be established again at once.
        ASSERT_TRUE(
            Testing::WaitUntil([&] { return !closeReasonText().isEmpty(); }, cWaitMilliseconds));

        EXPECT_EQ(closeReasonText(), QString::fromLatin1(row.reason));
        // More than one disconnection is allowed, because a reopened link can run into the same
        // silence and be closed again before this line is reached.
        EXPECT_TRUE(gone.count() >= 1 || gone.wait(cWaitMilliseconds));
        EXPECT_TRUE(announcement().isEmpty());
        // The result of the wait is itself compared with the row. Where no reopening is expected,
        // the two seconds must pass without the link state ever being seen as identifying.
        EXPECT_EQ(Testing::WaitUntil(
                      [&] {
                          return read(connectionPath({"link_state"})).toString() ==
                                 QLatin1String("identifying");
                      },
                      2000),
                  row.reopened);
        // Nothing is opened again once the case ends.
        ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), managerPath("remove"), connectionId));
    }
}

// No reply within the time-out: the request fails, and the link, which may still bring that
// reply, is opened again before the next request is served.
TEST_F(TolvekDeviceTest, ReplyThatNeverComesFailsAfterTheTimeoutAndTheNextRequestIsServed)
{
    FakeTestSet testSet(5);
    ASSERT_TRUE(connectTo(testSet));
    ASSERT_TRUE(waitForAnnouncement());
    // Lowered only after the announcement, so the 200 ms apply to the request under test and not
    // to the first identification.
    ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), connectionPath({"reply_timeout"}), 200));
    // The second argument limits the silence to one request; the later get_status of this test is
    // answered again.
    testSet.silence(FakeTestSet::GetStatus, 1);
    // Takes away the first device's announcement before the link is reopened, so that it cannot be
    // mistaken for a new one.
    ASSERT_TRUE(clearAnnouncement());
    Testing::LogCapture log;

    EXPECT_EQ(request("get_status"),
              (QJsonObject{{"status", "request_failed"}, {"error", "timeout"}}));
    EXPECT_TRUE(log.contains("ProtocolVersion2::onReplyTimeout() no reply to name=get_status"));
    ASSERT_TRUE(waitForReopenAfterOutOfStep());
    // Raised again before the next requests, which are meant to succeed and should not fail on a
    // slow machine because of the 200 ms.
    ASSERT_TRUE(
        Testing::WriteAttribute(AppConfig(), connectionPath({"reply_timeout"}), cWaitMilliseconds));
    EXPECT_EQ(request("get_error").value("status").toString(), QStringLiteral("success"));
    EXPECT_EQ(request("get_status").value("status").toString(), QStringLiteral("success"));
    // The silenced one, the reopened link's own for the same test set, and this one.
    EXPECT_EQ(testSet.receivedCount(FakeTestSet::GetStatus), 3);
}

// The connection's protocol is published in its "protocol" attribute, whose last copy goes in the
// repository's thread. With a request waiting for its reply, the protocol's reply timer runs, and
// only the thread that made the protocol can stop it.
TEST_F(TolvekDeviceTest, ProtocolReleasedByTheRepositoryLeavesItsRunningTimerToItsOwnThread)
{
    FakeTestSet testSet(5);
    ASSERT_TRUE(connectTo(testSet));
    ASSERT_TRUE(waitForAnnouncement());
    testSet.silence(FakeTestSet::GetStatus, 1);
    // Identification may already have asked for the status, so the test looks for a rise above
    // this count and not for a fixed number.
    const int asked = testSet.receivedCount(FakeTestSet::GetStatus);
    // Written directly, because the test has to go on while the reply is outstanding; request()
    // hands back an answer, and none is coming.
    AppConfig()->getAttributesManipulationInterface()->writeAttributeValue(
        messagePath("get_status"), QStringLiteral("{}"), Bramlet::Notification::PostUpdate);
    // Once the test set has counted the frame, the request is on its way and unanswered, which is
    // the state in which the reply timer runs.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return testSet.receivedCount(FakeTestSet::GetStatus) > asked; }, cWaitMilliseconds));

    // A QPointer observes the protocol without keeping it alive. A shared pointer here would hold
    // back the very destruction the test waits for.
    QPointer<QObject> protocol;
    const auto destroyed = std::make_shared<std::atomic<bool>>(false);
    {
        // The copy lives in this block only. If it lasted longer, the test's thread could drop the
        // last reference and the release on the repository's thread would not be exercised.
        const auto published = read(connectionPath({"protocol"}))
                                   .value<Shared::Communication::Protocols::ProtocolPtr>();
        ASSERT_TRUE(published);
        // Makes sure that the protocol belongs to the test's thread. Otherwise its release in the
        // repository's thread would not be the cross-thread case.
        ASSERT_EQ(published->thread(), QThread::currentThread());
        protocol = published.get();
        // Children go last and in order: the pointer is cleared before them, this one ends the
        // destruction.
        QObject::connect(new QObject(published.get()), &QObject::destroyed,
                         [destroyed] { destroyed->store(true); });
    }
    // Started before the attributes are deleted, so that a warning given during the destruction is
    // captured.
    const Testing::LogCapture log;
    // The device control holds the protocol too; both attributes go in the repository's thread.
    for (const char *name : {"control", "protocol"})
        AppConfig()->getAttributesManipulationInterface()->deleteAttribute(
            connectionPath({name}), Bramlet::Notification::PostDelete);

    // The cleared pointer shows only that destruction has begun. The flag set by the child object,
    // awaited next, shows that it has got as far as the children.
    ASSERT_TRUE(Testing::WaitUntil([&] { return protocol.isNull(); }, cWaitMilliseconds));
    ASSERT_TRUE(Testing::WaitUntil([&] { return destroyed->load(); }, cWaitMilliseconds));
    // Lets events that were posted to this thread during the release run before the log is judged.
    QCoreApplication::processEvents();
    // The text is part of the warning Qt prints when a timer is stopped from a thread other than
    // its own.
    EXPECT_FALSE(log.contains("Timers cannot be stopped from another thread"));
}

// All three environment readings in one request: three replies, each published, whether they
// come together or one by one, while the first ones are already counted off.
TEST_F(TolvekDeviceTest, EnvironmentReadingsOfOneRequestArePublishedReplyByReply)
{
    // With 0 the replies are not split, with 14 each piece holds exactly one reply, so both ways
    // of arriving are covered.
    for (const int pieceBytes : {0, 14}) {
        SCOPED_TRACE(pieceBytes);
        SetUp();
        FakeTestSet testSet(5);
        ASSERT_TRUE(connectTo(testSet));
        ASSERT_TRUE(waitForAnnouncement());
        // A reply of an environment reading is 14 bytes.
        testSet.splitReplies(pieceBytes);
        // Created after the announcement, so that the updates counted are those of the requests
        // below.
        Utilities::NotificationWrapper watcher(
            AppConfig(), messagePath("get_environment_condition"), true, true);
        Testing::SignalRecorder updates(&watcher,
                                        &Utilities::NotificationWrapper::updateSuccessful);
        const Testing::LogCapture log;

        // Three rounds show that the counting starts afresh with each request. The total has to
        // reach 3, 6 and then 9, and the next request goes out only after the round's third
        // update.
        for (int round = 1; round <= 3; ++round) {
            request("get_environment_condition");
            ASSERT_TRUE(Testing::WaitUntil([&] { return updates.count() == 3 * round; },
                                           cWaitMilliseconds));
        }

        // Each reply brings one reading, yet after the last one the document must hold all three,
        // so a later reply may not wipe out an earlier one.
        const QJsonObject environment =
            ResponseObject(read(messagePath("get_environment_condition")));
        EXPECT_EQ(environment.value("pressure").toString(), QStringLiteral("101325 Pa"));
        EXPECT_EQ(environment.value("humidity").toString(), QStringLiteral("45.5 %"));
        EXPECT_EQ(environment.value("temperature").toString(), QStringLiteral("21.3 °C"));
        // A further request has to find its own reply. A reading left over or counted wrongly
        // would put the link out of step and show up here or in the log.
        EXPECT_EQ(request("get_status").value("status").toString(), QStringLiteral("success"));
        EXPECT_FALSE(log.contains("out of step"));
    }
}

TEST_F(TolvekDeviceTest, PeerFloodingTheReceiveBufferIsDisconnectedWithBoundedMemory)
{
    const struct
    {
        const char *name;
        // Bytes sent ahead of the flood; an empty array lets the garbage itself be read as the
        // first header.
        QByteArray lead;
        // The receive buffer limit, in bytes, that applies while this row runs.
        qint64 limit;
    } rows[] = {
        // The first header announces more than a frame may hold.
        {"garbage", QByteArray(), cDefaultReceiveBuffer},
        // A valid header whose payload outgrows the receive buffer.
        {"oversized frame", QByteArray::fromHex("3003000000000000"), 4 * 1024 * 1024},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        FakeTestSet testSet(5);
        ASSERT_TRUE(connectTo(testSet));
        ASSERT_TRUE(waitForAnnouncement());
        // The limit is set anew for each row, after the identification and before the first
        // flooding byte.
        Protocols::utils::SetMaximumReceiveBufferBytes(row.limit);
        Testing::LogCapture log;
        QSignalSpy gone(&testSet, &FakeTestSet::clientDisconnected);
        // Memory is compared with this reading and not with a fixed figure, since the process
        // already holds the framework and whatever earlier rows have left.
        const qint64 before = ResidentKilobytes();
        qint64 peak = before;

        if (!row.lead.isEmpty())
            testSet.sendRaw(row.lead);
        testSet.floodGarbage(100 * 1024 * 1024);
        ASSERT_TRUE(Testing::WaitUntil(
            [&] {
                // Sampled within the polling, because a peak can be gone again by the time the
                // connection is closed.
                peak = qMax(peak, ResidentKilobytes());
                return !gone.isEmpty();
            },
            30000));

        ASSERT_TRUE(waitForClosure());
        EXPECT_EQ(closeReasonText(), QString::number(CommonDRELM::ClosedByProtocol));
        EXPECT_TRUE(log.contains("DacProtocolEvaluator::fail() the peer is disconnected"));
        // The bound is 96 MiB times the factor while 100 MiB are offered. With a factor of 1, a
        // receiver that stored the whole flood would exceed it.
        EXPECT_LT(peak - before, 96 * 1024 * cResidentBoundFactor)
            << "KiB more resident while flooded";
    }
}

TEST_F(TolvekDeviceTest, GetDataDeliversTheShotInPacketsAndHoldsBackOtherRequests)
{
    FakeTestSet testSet(5);
    testSet.setPacketDataBytes(16384);
    FakeTestSet::Shot shot;
    // At 4 bytes a sample this makes 40000 bytes. In packets of 16384 they arrive as 16384, 16384
    // and 7232, hence the three updates awaited below.
    shot.samples = 10000;
    testSet.setShot(shot);
    ASSERT_TRUE(connectTo(testSet));
    ASSERT_TRUE(waitForAnnouncement());
    // The watcher has to be in place before the request is written, or the first packet could be
    // missed in the count.
    Utilities::NotificationWrapper watcher(AppConfig(), messagePath("get_data"), true, true);
    Testing::SignalRecorder packets(&watcher, &Utilities::NotificationWrapper::updateSuccessful);

    // Written without waiting, so that the status request that follows meets a transfer still
    // under way.
    AppConfig()->getAttributesManipulationInterface()->writeAttributeValue(
        messagePath("get_data"), QStringLiteral(R"({"decimation_factor":1})"),
        Bramlet::Notification::PostUpdate);
    // While the transfer runs, no other request is taken.
    const QJsonObject refused = request("get_status");
    ASSERT_TRUE(Testing::WaitUntil([&] { return packets.count() == 3; }, cWaitMilliseconds));

    // The refusal is judged only after the transfer has ended, which also shows that the refused
    // request did not disturb the packets.
    EXPECT_EQ(refused, (QJsonObject{{"status", "request_failed"}, {"error", "policy"}}));
    const auto data =
        read(messagePath("get_data")).value<CommonDRELM::Data::ExtendedResponseDataPtr>();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->getJsonDocument().object().value("data_type").toInt(), 2);
    const QByteArray bytes = data->getDataBytes();
    // An ASSERT, because the indexing below would reach past the end of a shorter array.
    ASSERT_EQ(bytes.size(), 4 * shot.samples);
    // Sample 25 of the test-voltage channel: a quarter period in.
    const int index = 25;
    // A sample takes four bytes, two for each channel, high byte first. Sample 25 starts at byte
    // 100, so its second channel lies in bytes 102 and 103. The casts to quint8 keep a low byte of
    // 0x80 or more from being sign-extended over the high byte.
    const qint16 sample =
        qint16((quint8(bytes.at(4 * index + 2)) << 8) | quint8(bytes.at(4 * index + 3)));
    const double t = index / shot.sampleRateHz;
    // The expected value is the damped sine computed from the shot's own settings; the tolerance
    // of one count covers rounding to whole numbers.
    EXPECT_NEAR(sample,
                shot.amplitude * std::exp(-shot.decayPerSecond * t) *
                    std::sin(6.283185307179586 * shot.frequencyHz * t),
                1.0);
    // The status request refused during the transfer must be accepted again once the last packet
    // is in.
    EXPECT_EQ(request("get_status").value("status").toString(), QStringLiteral("success"));
}

TEST_F(TolvekDeviceTest, StartedMeasurementChargesThenReportsDone)
{
    FakeTestSet testSet(4);
    // Long enough for the status request after the start to find the set still charging, short
    // enough not to hold up the test.
    testSet.setChargingMilliseconds(300);
    ASSERT_TRUE(connectTo(testSet));
    ASSERT_TRUE(waitForAnnouncement());
    // Each call sends a new get_status, so two calls can see two different states.
    const auto bits = [this] { return request("get_status").value("status_bits").toObject(); };

    EXPECT_TRUE(bits().value("idle").toBool());
    EXPECT_EQ(
        request("start_stop_measurement", {{"type", "measurement"}}).value("status").toString(),
        QStringLiteral("success"));
    EXPECT_TRUE(bits().value("charging").toBool());
    // Polls with a fresh request each time, since the published status changes only when it is
    // asked for.
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return bits().value("done").toBool(); }, cWaitMilliseconds));
    // A word set by the test stands in for the cycle.
    testSet.setStatusWord(FakeTestSet::Triggering | 0x1000);
    // Read once and kept, so that the three checks judge the same status word. The done flag must
    // be gone, although the cycle had reached it before.
    const QJsonObject fixed = bits();
    EXPECT_TRUE(fixed.value("triggering").toBool());
    EXPECT_TRUE(fixed.value("error").toBool());
    EXPECT_FALSE(fixed.value("done").toBool());
}

TEST_F(TolvekDeviceTest, CalibrationStartDeliversATdrTraceOrPdPulses)
{
    const struct
    {
        const char *name;
        FakeTestSet::Calibration calibration;
        // The sample indexes at which the expected pulses begin, in rising order.
        QList<int> peaks;
    } rows[] = {
        {"TDR trace", FakeTestSet::Calibration::TdrTrace, {100, 900}},
        {"PD pulses", FakeTestSet::Calibration::PdPulses, {0, 250, 500, 750}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        FakeTestSet testSet(5);
        testSet.setCalibration(row.calibration);
        ASSERT_TRUE(connectTo(testSet));
        ASSERT_TRUE(waitForAnnouncement());
        // The calibration is started first, because the get_data request below fetches what this
        // start has produced.
        request("start_stop_measurement", {{"type", "calibration"}});

        Utilities::NotificationWrapper watcher(AppConfig(), messagePath("get_data"), true, true);
        Testing::SignalRecorder packets(&watcher,
                                        &Utilities::NotificationWrapper::updateSuccessful);
        AppConfig()->getAttributesManipulationInterface()->writeAttributeValue(
            messagePath("get_data"), QStringLiteral("{}"), Bramlet::Notification::PostUpdate);
        // Waits for response status 2 and not merely for data, since the attribute already holds
        // an object while packets are still coming in. The pointer is tested first, as the
        // attribute may hold none yet.
        ASSERT_TRUE(Testing::WaitUntil(
            [&] {
                const auto data = read(messagePath("get_data"))
                                      .value<CommonDRELM::Data::ExtendedResponseDataPtr>();
                return data && data->getResponseStatus() == 2;
            },
            cWaitMilliseconds));

        const auto data =
            read(messagePath("get_data")).value<CommonDRELM::Data::ExtendedResponseDataPtr>();
        EXPECT_EQ(data->getJsonDocument().object().value("data_type").toInt(), 1);
        const QByteArray bytes = data->getDataBytes();
        // Calibration data has one channel: 2000 samples of 2 bytes make 4000 bytes, where a shot
        // takes 4 bytes a sample.
        ASSERT_EQ(bytes.size(), 2 * 2000);
        // Where each rise above a tenth of full scale begins.
        QList<int> rises;
        // Remembers whether the previous sample was over the threshold, so that a pulse is entered
        // once, at its first high sample. Starting with false lets a pulse at index 0 count as a
        // rise.
        bool above = false;
        for (int index = 0; index < bytes.size() / 2; ++index) {
            const qint16 sample =
                qint16((quint8(bytes.at(2 * index)) << 8) | quint8(bytes.at(2 * index + 1)));
            // 3276 is a tenth of 32767, cut to a whole number. Samples of 0, 5000, 6000 and 100
            // give a single rise, at index 1.
            if (!above && sample > 3276)
                rises.append(index);
            above = sample > 3276;
        }
        // Only as many rises as the row lists are compared, and later ones are ignored. If fewer
        // are found, mid() returns the shorter list and the comparison fails.
        EXPECT_EQ(rises.mid(0, row.peaks.size()), row.peaks);
    }
}

TEST_F(TolvekDeviceTest, DisconnectAndReconnectServesRequestsAgain)
{
    FakeTestSet testSet(4);
    ASSERT_TRUE(connectTo(testSet));
    ASSERT_TRUE(waitForAnnouncement());
    // Kept so that the control found after the reopening can be compared with this very object.
    const auto control = read(connectionPath({"control"})).value<DacDeviceControlPtr>();
    // A repeated report of the open connection starts no second identification.
    const auto manager = read(managerPath("connection_manager"))
                             .value<CommonDRELM::Connections::ConnectionManagerPtr>();
    // The signal is emitted by hand while the connection is open, as if the manager had reported
    // it twice.
    Q_EMIT manager->deviceConnected(connectionId);
    // Half a second without a second version request is the expected outcome.
    EXPECT_FALSE(Testing::WaitUntil(
        [&] { return testSet.receivedCount(FakeTestSet::GetVersion) > 1; }, 500));

    testSet.disconnectClients();
    // Waits for the recorded status, because the request below is to meet a connection already
    // known to be closed and not one just closing.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return read(connectionPath({"status"})).toString().endsWith(":disconnected"); },
        cWaitMilliseconds));
    EXPECT_EQ(request("get_status"),
              (QJsonObject{{"status", "request_failed"}, {"error", "connection_closed"}}));

    // The manager takes the id of the connection to reopen as the value written to its attribute.
    ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), managerPath("reconnect"), connectionId));
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return read(connectionPath({"status"})).toString().endsWith(":established"); },
        cWaitMilliseconds));

    EXPECT_EQ(request("get_status").value("status").toString(), QStringLiteral("success"));
    // Compares pointers: reopening must keep the control and not install a new one.
    EXPECT_EQ(read(connectionPath({"control"})).value<DacDeviceControlPtr>(), control);
    // The reopened connection is identified again by the same control.
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return testSet.receivedCount(FakeTestSet::GetVersion) == 2; }, cWaitMilliseconds));
}

// The test set is restarted behind the connection, now with another serial number and other
// modes: the drop is recorded as closed by the remote host, and the reopened connection sends
// the whole identification again and announces the device the test set now reports.
TEST_F(TolvekDeviceTest, TestSetRestartedBehindAReopenedConnectionIsIdentifiedAgain)
{
    const IdentificationRow rows[] = {
        {2, false, 2, "dac_mode"},
        {3, true, 2, "dac_mode"},
        {5, true, 3, "dac_mode;two_side_mode"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.version);
        SetUp();
        // Held by pointer so that it can be destroyed in the middle of the row, which drops the
        // connection and frees its port.
        auto first = std::make_unique<FakeTestSet>(row.version);
        ASSERT_TRUE(connectTo(*first));
        ASSERT_TRUE(waitForAnnouncement());
        const QString firstSerial = announcement().value("serial_number").toString();
        const auto control = read(connectionPath({"control"})).value<DacDeviceControlPtr>();
        // Noted before the first test set goes, since the second one must listen on the same port
        // to be reached by the reopened connection.
        const quint16 port = first->port();

        first.reset();
        ASSERT_TRUE(waitForClosure());
        EXPECT_EQ(closeReasonText(), QString::number(CommonDRELM::ClosedByRemoteHost));

        FakeTestSet second(row.version);
        // Serial number, modes and inductance all differ from the first set's, so that values left
        // over from the first identification cannot pass for new ones. Version 2 is not asked for
        // its serial number, so this one has no effect there.
        second.setSerialNumber(QStringLiteral("DAC-FAKE-0077"));
        second.setAvailableModes(QByteArray::fromHex("0003"));
        second.setInductance(QStringLiteral("0.70"));
        ASSERT_TRUE(second.start(port));
        // An empty document replaces the first device before the reconnect, so the wait for the
        // announcement cannot be met by the old entry.
        ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), modulesPath({"dac", "add_device"}),
                                            QVariant::fromValue(QJsonDocument(QJsonObject()))));
        ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), managerPath("reconnect"), connectionId));

        ASSERT_TRUE(waitForAnnouncement())
            << "frames received after the reconnect: " << second.receivedFrames().size();
        const QString serial = announcement().value("serial_number").toString();
        // For version 2 the made-up number of the first identification is expected again; a newly
        // drawn one would make the same connection look like another device.
        EXPECT_EQ(serial, row.ownSerial ? QStringLiteral("DAC-FAKE-0077") : firstSerial)
            << "a made-up serial stays with its connection";
        EXPECT_EQ(announcement().value("connection_id").toString(), connectionId);
        EXPECT_EQ(read(connectionPath({"control"})).value<DacDeviceControlPtr>(), control);
        // The second test set counts from zero, so these figures cover the reopened connection
        // alone and show that the identification was repeated in full.
        EXPECT_EQ(second.receivedCount(FakeTestSet::GetVersion), 1);
        EXPECT_EQ(second.receivedCount(FakeTestSet::GetSerialNumber), row.ownSerial ? 1 : 0);
        EXPECT_EQ(second.receivedCount(FakeTestSet::GetHardwareParameter), 8);
        EXPECT_EQ(second.receivedCount(FakeTestSet::AvailableMeasureModes),
                  row.version >= 4 ? 1 : 0);
        // The configuration queries may still be arriving when the device is announced, so this
        // count is awaited while the others are read directly.
        EXPECT_TRUE(Testing::WaitUntil(
            [&] {
                return second.receivedCount(FakeTestSet::CustomCommand) == row.configurationQueries;
            },
            cWaitMilliseconds));
        // Version 3 must still show dac_mode alone although the second set was given two modes,
        // because it is not asked for them.
        EXPECT_EQ(ResponseObject(read(messagePath("available_measure_modes")))
                      .value("available_modes")
                      .toString(),
                  QString::fromLatin1(row.modes));
        if (row.version == 5) {
            EXPECT_EQ(ResponseObject(read(messagePath("get_inductance_parameter"))),
                      (QJsonObject{{"inductance", "0.70"}}));
        }
    }
}

// A test set that comes back with another protocol version cannot be served by the protocol
// installed on the connection: the connection closes again with the version reason.
TEST_F(TolvekDeviceTest, TestSetBackWithAnotherProtocolVersionClosesTheConnectionWithItsReason)
{
    auto first = std::make_unique<FakeTestSet>(5);
    ASSERT_TRUE(connectTo(*first));
    ASSERT_TRUE(waitForAnnouncement());
    const quint16 port = first->port();
    first.reset();
    ASSERT_TRUE(waitForClosure());

    // The first set spoke version 5. This one speaks a version that is supported in itself, so the
    // refusal comes from the change and not from the number.
    FakeTestSet second(3);
    ASSERT_TRUE(second.start(port));
    Testing::LogCapture capture;
    ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), managerPath("reconnect"), connectionId));

    // Waits for this particular reason, since the first drop has already left one of its own and
    // any non-empty text would be accepted too soon.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return closeReasonText() == QString::number(CommonDRELM::ClosedByDevice); },
        cWaitMilliseconds))
        << closeReasonText().toStdString();
    EXPECT_TRUE(capture.contains("DacDeviceControl::onProtocolVersionReceived() the test set now "
                                 "reports protocol version=3"));
    // A version 3 set is normally asked for its serial number. None asked here shows that the
    // identification stopped at the version reply.
    EXPECT_EQ(second.receivedCount(FakeTestSet::GetSerialNumber), 0);
}

TEST_F(TolvekDeviceTest, SerialNumbersThatSayNothingAreMadeUpInSequence)
{
    const struct
    {
        int version;
        const char *serial;
        // Whether a serial number is to be made up in place of the one set. Version 3 has one made
        // up for 0000417 but keeps A0000417, while version 5 keeps 00017.
        bool madeUp;
    } rows[] = {
        {2, "", true},        {2, "", true},          {3, "", true},
        {3, "0000417", true}, {3, "A0000417", false}, {5, "00017", false},
    };
    // Negative means that no made-up number has been seen yet, so the first one is taken as it
    // comes.
    qint64 previous = -1;
    for (const auto &row : rows) {
        SCOPED_TRACE(QStringLiteral("version %1, serial '%2'")
                         .arg(row.version)
                         .arg(QLatin1String(row.serial))
                         .toStdString());
        SetUp();
        FakeTestSet testSet(row.version);
        testSet.setSerialNumber(QString::fromLatin1(row.serial));
        ASSERT_TRUE(connectTo(testSet));

        ASSERT_TRUE(waitForAnnouncement());

        const QString serial = announcement().value("serial_number").toString();
        // Rows with a usable serial number are compared directly and leave the running number
        // alone.
        if (!row.madeUp) {
            EXPECT_EQ(serial, QString::fromLatin1(row.serial));
            continue;
        }
        const QString prefix = Protocols::ProtocolVersion2::MadeUpSerialPrefix();
        ASSERT_EQ(prefix.size(), 6);
        // An ASSERT, because the digits are cut off behind the prefix and would mean nothing if it
        // were missing.
        ASSERT_TRUE(serial.startsWith(prefix)) << serial.toStdString();
        const QString number = serial.mid(prefix.size());
        EXPECT_GE(number.size(), 4) << "zero-padded to four digits";
        bool decimal = false;
        // Base 10 is the default, so leading zeros are just padding: 0012 reads as 12 and not as
        // octal.
        const qint64 value = number.toLongLong(&decimal);
        ASSERT_TRUE(decimal) << number.toStdString();
        // Each made-up number must follow the one before by exactly one, across connections and
        // versions: after 7 come 8, 9 and 10. A number drawn but not announced would leave a gap
        // and fail here.
        if (previous >= 0) {
            EXPECT_EQ(value, previous + 1) << "one running number for every protocol object";
        }
        previous = value;
    }
}

// The receive thread alone: how receptions become decoded frames, one status signal per frame.
TEST(DacProtocolEvaluator, CutsTheStreamIntoFramesWhereverTheReceptionsEnd)
{
    using Status = Protocols::DacProtocolEvaluator::ResponseStatus;
    // 13 bytes in all: a header of 8 and a payload of 5. The version frame below has 10, with a
    // payload of 2. The cuts in the rows are chosen by these lengths.
    const QByteArray status =
        FakeTestSet::MakeFrame(FakeTestSet::GetStatus, QByteArray::fromHex("0000010320"));
    const QByteArray version =
        FakeTestSet::MakeFrame(FakeTestSet::GetVersion, QByteArray::fromHex("0005"));
    const struct
    {
        const char *name;
        // The pieces handed to the evaluator one after another; their borders need not match those
        // of the frames.
        QList<QByteArray> receptions;
        // Asked between the first and the second reception.
        bool clear;
        // The function codes of the decoded frames in the order of their signals: 0x30 for the
        // status, 0x01 for the version.
        QList<int> codes;
    } rows[] = {
        {"two frames in one reception", {status + version}, false, {0x30, 0x01}},
        {"header in two pieces", {status.left(5), status.mid(5)}, false, {0x30}},
        {"header, then payload", {version.left(8), version.mid(8)}, false, {0x01}},
        {"half a frame dropped by a reset", {status.left(11), version}, true, {0x01}},
        {"a poll's replies with another between",
         {status, status + version, status, version.left(3), version.mid(3) + status},
         false,
         {0x30, 0x30, 0x01, 0x30, 0x01, 0x30}},
    };
    ASSERT_TRUE(AppConfig()) << "the framework core (Bramlet) is not loaded";
    auto *factory = Shared::Communication::Protocols::ProtocolMessageFactory::getInstance();
    QMap<quint8, Shared::Communication::Protocols::ProtocolMessageInterfacePtr> messages;
    // One message for each code, made once and used by the evaluators of all rows.
    for (const quint8 code :
         {FakeTestSet::GetStatus, FakeTestSet::GetVersion, FakeTestSet::GetError})
        messages.insert(code, factory->createProtocolMessage(code, nullptr));
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The first callable picks the message by the header's function code, and a code not in
        // the map gives a null pointer. The second returns 1 for whatever code it is given.
        Protocols::DacProtocolEvaluator evaluator(
            [&messages](
                const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &header) {
                return messages.value(header->getFunctionCode());
            },
            [](const quint8 &) { return quint64(1); });
        // Connected before the first reception, so that no decoded frame goes unrecorded.
        Testing::SignalRecorder decoded(
            &evaluator, &Protocols::DacProtocolEvaluator::protocolResponseStatusChanged);
        // A new unique path for each row keeps the published values of one evaluator apart from
        // those of the next.
        ASSERT_TRUE(evaluator.setProtocolContext(AppConfig()->getPathFromPathElements(
            {"tolvek_tests", Testing::UniqueName("evaluator")})));

        // In the reset row 11 of the status frame's 13 bytes arrive first. Without the reset, the
        // first 2 bytes of the version frame would complete it, 0x30 would be reported, and the
        // rest would be read from the wrong place.
        for (int index = 0; index < row.receptions.size(); ++index) {
            // Whether the thread holds the half frame already or not, a reset drops it.
            if (index == 1 && row.clear)
                evaluator.clearData();
            ASSERT_TRUE(evaluator.appendData(row.receptions.at(index)));
        }

        // Waits for at least the expected number of signals; the events handled next can bring in
        // one too many, which the comparison of the whole list then finds.
        ASSERT_TRUE(Testing::WaitUntil([&] { return decoded.count() >= row.codes.size(); }));
        QCoreApplication::processEvents();
        QList<int> codes;
        for (const auto &signal : decoded.records()) {
            // The signal carries the status as its first argument and the function code as its
            // second.
            codes.append(signal.at(1).value<quint8>());
            EXPECT_NE(signal.at(0).value<Status>(), Status(1));
        }
        EXPECT_EQ(codes, row.codes);
    }
}

// A frame of its message's length or longer is decoded, the bytes beyond ignored; a success
// shorter than the message is complete as soon as its announced bytes are there, even none, and is
// decoded into the empty document; a refusal in the status byte alone is a reply of every message.
// The frame behind it is decoded either way.
TEST(DacProtocolEvaluator, FrameShorterThanItsMessageIsDecodedIntoNothingAndLongerOneIsTaken)
{
    ASSERT_TRUE(AppConfig()) << "the framework core (Bramlet) is not loaded";
    auto *factory = Shared::Communication::Protocols::ProtocolMessageFactory::getInstance();
    const auto error = factory->createProtocolMessage(FakeTestSet::GetError, nullptr);
    // The length a get_error reply should have: 1 status byte and two groups of 4, 9 bytes in all.
    // The rows try 0, 1, 8 and 10 bytes against it. This frame also follows each of them as the
    // intact one.
    const QByteArray good =
        FakeTestSet::MakeFrame(FakeTestSet::GetError, DeviceBytes("00 00000020 00000001"));
    using Status = Protocols::DacProtocolEvaluator::ResponseStatus;
    const struct
    {
        const char *name;
        QByteArray payload;
        Status status;
    } rows[] = {
        {"no payload", QByteArray(), Protocols::ProtocolMessage::ResponseEmpty},
        {"success in a status byte alone", DeviceBytes("00"),
         Protocols::ProtocolMessage::ResponseEmpty},
        {"one byte short", DeviceBytes("00 00000020 000000"),
         Protocols::ProtocolMessage::ResponseEmpty},
        {"one byte over", DeviceBytes("00 00000020 00000001 00"),
         Protocols::ProtocolMessage::ResponseComplete},
        {"refusal in a status byte alone", DeviceBytes("FE"),
         Protocols::ProtocolMessage::ResponseComplete},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Hands out the same message whatever the header says, as both frames of a row are
        // get_error replies.
        Protocols::DacProtocolEvaluator evaluator(
            [&error](const Shared::Communication::Protocols::ProtocolHeaderInterfacePtr &) {
                return error;
            },
            [](const quint8 &) { return quint64(1); });
        Testing::SignalRecorder decoded(
            &evaluator, &Protocols::DacProtocolEvaluator::protocolResponseStatusChanged);
        Testing::SignalRecorder outOfStep(&evaluator, &Protocols::DacProtocolEvaluator::outOfStep);
        ASSERT_TRUE(evaluator.setProtocolContext(AppConfig()->getPathFromPathElements(
            {"tolvek_tests", Testing::UniqueName("evaluator")})));

        // Both frames go in as one reception, so the end of the first is found from its announced
        // length alone and a wrong cut would spoil the second.
        ASSERT_TRUE(evaluator.appendData(
            FakeTestSet::MakeFrame(FakeTestSet::GetError, row.payload) + good));

        ASSERT_TRUE(Testing::WaitUntil([&] { return decoded.count() == 2; }));
        EXPECT_EQ(qvariant_cast<Status>(decoded.at(0).at(0)), row.status);
        // The intact frame must be complete in every row, which shows that nothing of the odd one
        // was left in the buffer or taken from its neighbour.
        EXPECT_EQ(qvariant_cast<Status>(decoded.at(1).at(0)),
                  Protocols::ProtocolMessage::ResponseComplete);
        // An unusual length is no reason to give up the link as long as the announced bytes have
        // arrived.
        EXPECT_TRUE(outOfStep.isEmpty());
    }
}

// A protocol is installed on the connection's thread and may be released on another after that
// thread has ended: its receive thread goes with it at once, decoding a frame until then.
TEST(DacProtocolEvaluator, GoesWithItsProtocolReleasedAfterTheInstallingThreadEnded)
{
    ASSERT_TRUE(AppConfig()) << "the framework core (Bramlet) is not loaded";
    auto context = std::make_shared<Shared::GuiContexts::GuiContexts>();
    context->setGuiContextByType(Shared::GuiContexts::Modules,
                                 {"tolvek_tests", Testing::UniqueName("release")});
    // The test does not open this connection itself; it is there for the protocol to be installed
    // on, and the frame is later given directly to the evaluator.
    const auto connection = std::make_shared<Shared::Communication::Connections::TcpConnection>(
        QStringLiteral("127.0.0.1"), 1, 0, QAbstractSocket::IPv4Protocol);
    // Declared outside the block, so that the protocol outlives the thread that creates it.
    std::shared_ptr<Protocols::ProtocolVersion2> protocol;
    bool installed = false;
    {
        const Testing::LogCapture quiet;
        // The protocol is created and installed inside this thread, which ties it to a thread that
        // will be gone when it is released. The lambda writes to the test's variables by
        // reference, so they may be read only after the wait.
        const std::unique_ptr<QThread> installer(QThread::create([&] {
            protocol = std::make_shared<Protocols::ProtocolVersion2>(
                Shared::Communication::Protocols::ProtocolVersion(QStringLiteral("2")),
                QStringList());
            installed = protocol->installProtocol(context, connection);
        }));
        installer->start();
        // Besides ending the thread's work, the wait makes its writes to protocol and installed
        // visible here. A QThread must also have finished before it is destroyed.
        ASSERT_TRUE(installer->wait(cWaitMilliseconds));
    }
    ASSERT_TRUE(installed);
    // The evaluator is found as a child object of the protocol. The QPointer turns null when it is
    // deleted, which the last check relies on.
    const QPointer<Protocols::DacProtocolEvaluator> evaluator =
        protocol->findChild<Protocols::DacProtocolEvaluator *>();
    ASSERT_TRUE(evaluator) << "the receive thread belongs to its protocol";
    const Testing::LogCapture log;
    ASSERT_TRUE(evaluator->setProtocolContext(AppConfig()->getPathFromPathElements(
        context->getGuiContextByType(Shared::GuiContexts::Modules))));
    // No request is in flight: the frame is decoded and found to answer none.
    ASSERT_TRUE(evaluator->appendData(
        FakeTestSet::MakeFrame(FakeTestSet::GetStatus, QByteArray::fromHex("0000010320"))));
    // The message names function code 48, which is 0x30, and the 5 payload bytes. Seeing it proves
    // that the receive thread still works although the installing thread has ended.
    ASSERT_TRUE(Testing::WaitUntil([&] {
        return log.contains("DacProtocolEvaluator::failOutOfStep() frame of function code=48 "
                            "(length=5, header 0x3000000005000000) of name=get_status answers no "
                            "request");
    }));

    // Drops the test's reference. The check comes straight after, with no event loop in between,
    // so a deletion merely put off to later would fail it.
    protocol.reset();
    EXPECT_FALSE(evaluator) << "released with the protocol, not left to a thread that has ended";
}

// The module library as the main program loads it.
TEST(TolvekModule, ReportsItsIdentificationAndInstallsTheConnectionManager)
{
    ASSERT_TRUE(AppConfig()) << "the framework core (Bramlet) is not loaded";
    QLibrary library(Testing::BuildPath(QStringLiteral("lib/plugins/libTolvek.so")));
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    using Context = std::shared_ptr<const Shared::GuiContexts::ReaderInterface>;
    using Application = std::shared_ptr<Utilities::ApplicationPlugins::ApplicationPluginInterface>;
    // The library hands out bare addresses, so the parameter lists written here must match the
    // exported functions exactly; the compiler cannot check them.
    const auto identify = reinterpret_cast<int (*)(const Context &, QStringList *)>(
        library.resolve("loadApplicationIdentifier"));
    const auto load = reinterpret_cast<int (*)(const Context &, const QString &, Application *)>(
        library.resolve("loadApplicationByIdentification"));
    const auto unload = reinterpret_cast<int (*)(const Context &, const QString &)>(
        library.resolve("unloadApplicationByIdentification"));
    // A symbol that is not found resolves to null, and calling it would crash the test instead of
    // failing it.
    ASSERT_TRUE(identify && load && unload);
    auto context = std::make_shared<Shared::GuiContexts::GuiContexts>();
    context->setGuiContextByType(Shared::GuiContexts::Modules,
                                 {"tolvek_tests", Testing::UniqueName("module")});

    QStringList identifications;
    EXPECT_TRUE(identify(context, &identifications));
    EXPECT_EQ(identifications, QStringList{"Tolvek"});
    Application first;
    Application second;
    // Loaded twice with the same context, so that the two results can be compared as pointers.
    ASSERT_TRUE(load(context, "Tolvek", &first));
    ASSERT_TRUE(load(context, "Tolvek", &second));

    ASSERT_TRUE(first);
    EXPECT_EQ(first, second) << "one module object per context";
    EXPECT_EQ(first->getApplicationIdentification(), QStringLiteral("Tolvek"));
    EXPECT_EQ(int(first->getApplicationType()), 3);
    const auto classPath = [&](const QString &name) {
        return AppConfig()->getPathFromPathElements(
            context->getGuiContextByType(Shared::GuiContexts::Modules) +
            QStringList{"classes", "dac", "dac_drelm_1", name});
    };
    // Reading the manager under the class path shows that loading the module has also published it
    // for this context, along with the settings checked next.
    EXPECT_TRUE(Testing::ReadAttribute(AppConfig(), classPath("connection_manager"))
                    .value<CommonDRELM::Connections::ConnectionManagerPtr>());
    EXPECT_EQ(Testing::ReadAttribute(AppConfig(), classPath("schemes")).toString(),
              QStringLiteral("dac;dacdrelm1"));
    EXPECT_EQ(Testing::ReadAttribute(AppConfig(), classPath("default_connection_timeout")).toInt(),
              30);
    // The test gives up its own references before unloading, so that it does not keep the module
    // object alive beyond that call.
    first.reset();
    second.reset();
    EXPECT_TRUE(unload(context, "Tolvek"));
}

TEST(TolvekApplicationTransport, UrlWithoutPortIsRefused)
{
    // Capturing starts before the call, since the refusal is checked by its log text as well as by
    // the empty result.
    Testing::LogCapture log;
    EXPECT_FALSE(TolvekApplication::createTcpConnection(QStringLiteral("dac://127.0.0.1")));
    EXPECT_TRUE(log.contains("TolvekApplication::createTcpConnection() refused url=dac://127.0.0.1 "
                             "without port"));
    // Both schemes are accepted once a port is given, and further query items such as x=1 do not
    // lead to a refusal.
    for (const char *url : {"dac://127.0.0.1:5025", "dacdrelm1://127.0.0.1:5025?timeout=5&x=1"}) {
        SCOPED_TRACE(url);
        EXPECT_TRUE(TolvekApplication::createTcpConnection(QString::fromLatin1(url)));
    }
}

} // namespace
} // namespace TolvekTests
