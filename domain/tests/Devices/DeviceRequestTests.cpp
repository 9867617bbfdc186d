// Parameter requests of a device and the decoder of device announcements.
#include "Devices/DeviceTestSupport.h"

#include <CommonDRELM/Devices/DeviceRequestDecoder.h>
#include <CommonDRELM/Devices/Interfaces/Request.h>

#include <Bramlet/AppConfig/Interfaces/CustomAttributeDataInterface.h>

#include <Testing/LogCapture.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace TrastorTests {
namespace {

using CommonDRELM::Devices::DeviceRequestDecoder;
using CommonDRELM::Devices::Interfaces::Request;

const char *const InvalidDocumentWarning =
    "DeviceRequestDecoder::write() invalid json document received";

// The response attribute: records every value written into it.
class RecordingData : public Bramlet::AppConfig::Interfaces::CustomAttributeDataInterface
{
public:
    bool read(const QVariant &stored, QVariant &value) const override
    {
        value = stored;
        return true;
    }
    bool write(QVariant &stored, const QVariant &value) const override
    {
        if (refuse)
            return false;
        QMutexLocker locker(&mutex);
        written.append(value);
        stored = value;
        return true;
    }
    QVariantList values() const
    {
        QMutexLocker locker(&mutex);
        return written;
    }

    bool refuse = false;

private:
    mutable QMutex mutex;
    mutable QVariantList written;
};

class DeviceRequestTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ConfigurationRepositoryLoaded());
        const auto context = NewModulesContext(QStringLiteral("requests"));
        requestPath = ModulesPath(context, {"dac", "devices", "A1", "request", "gain"});
        responsePath = ModulesPath(context, {"dac", "devices", "A1", "response", "gain"});
        ASSERT_TRUE(AppConfig()->getAttributesManipulationInterface()->createCustomAttribute(
            responsePath, 0, response, Bramlet::Notification::PostCreate,
            Bramlet::AppConfig::ReadWriteAccess));
    }

    Request pending(const QVariant &value = 5) const
    {
        return Request(QStringLiteral("gain"), requestPath, responsePath, value);
    }

    QVariantList responses() const { return response->values(); }

    const std::shared_ptr<RecordingData> response = std::make_shared<RecordingData>();
    QString requestPath;
    QString responsePath;
};

TEST_F(DeviceRequestTest, StatesFollowValueAndFinishedFlag)
{
    const auto stateOf = [](const Request &request) {
        return std::make_pair(request.isEmpty(), request.isFinished());
    };
    using Pair = std::pair<bool, bool>;

    EXPECT_EQ(stateOf(Request()), Pair(true, false));
    EXPECT_EQ(stateOf(pending(QVariant())), Pair(true, true));
    EXPECT_EQ(stateOf(pending()), Pair(false, false));

    Request request = pending();
    const Request taken = request.take();
    EXPECT_EQ(stateOf(taken), Pair(false, false));
    EXPECT_EQ(taken.getRequestValue(), QVariant(5));
    EXPECT_EQ(taken.getParameter(), QStringLiteral("gain"));
    EXPECT_EQ(stateOf(request), Pair(true, true));
    EXPECT_EQ(stateOf(request.take()), Pair(true, true));

    request.setRequestValue(7);
    EXPECT_EQ(stateOf(request), Pair(false, false));
    request.setRequestValue(QVariant());
    EXPECT_EQ(stateOf(request), Pair(true, true));
}

TEST_F(DeviceRequestTest, FinishWritesTheResponseOncePerRequest)
{
    Request request = pending();
    EXPECT_TRUE(request.finish(6));
    EXPECT_TRUE(request.isFinished());
    EXPECT_FALSE(request.finish(7));

    // A new value makes the finished request pending again.
    request.setRequestValue(8);
    EXPECT_TRUE(request.finish(8));

    Request empty = pending(QVariant());
    EXPECT_FALSE(empty.finish(9));
    EXPECT_FALSE(empty.progress(9, true));
    EXPECT_FALSE(Request().finish(9));

    EXPECT_TRUE(request.progress(10, false));
    EXPECT_EQ(responses(), (QVariantList{6, 8, 10}));
}

TEST_F(DeviceRequestTest, ProgressWritesWithoutFinishing)
{
    Request request = pending();
    EXPECT_TRUE(request.progress(3, false));
    EXPECT_EQ(request.getRequestValue(), QVariant(5));
    EXPECT_TRUE(request.progress(4, true));
    EXPECT_EQ(request.getRequestValue(), QVariant(4));
    EXPECT_FALSE(request.isFinished());

    ASSERT_TRUE(request.finish(4));
    // Finished but not empty: progress still writes.
    EXPECT_TRUE(request.progress(2, false));
    EXPECT_EQ(responses(), (QVariantList{3, 4, 4, 2}));
}

TEST_F(DeviceRequestTest, RefusedResponseWriteIsReported)
{
    response->refuse = true;
    Testing::LogCapture capture;
    Request finished = pending();
    Request progressed = pending();

    EXPECT_FALSE(finished.finish(6));
    EXPECT_FALSE(progressed.progress(6, false));

    // The request is done all the same: the device has answered.
    EXPECT_TRUE(finished.isFinished());
    EXPECT_TRUE(capture.contains(
        QStringLiteral("Request::finish() failed to write the response of parameter=gain "
                       "into path=%1")
            .arg(responsePath)));
    EXPECT_TRUE(capture.contains(QStringLiteral("Request::progress() failed to write")));
}

TEST(DeviceRequestDecoder, AcceptsOnlyAnnouncementObjectsInJson)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray valid =
        R"({"device_identification":"S100","serial_number":"S100","connection_id":"{c1}",)"
        R"("number_of_channels":1})";
    const QString file = folder.filePath(QStringLiteral("announcement.json"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(valid);
    }

    const struct
    {
        const char *name;
        QVariant value;
        bool accepted;
        const char *warning;
        unsigned int channels;
    } rows[] = {
        {"announcement text", QString::fromUtf8(valid), true, nullptr, 1},
        {"announcement document", QJsonDocument::fromJson(valid), true, nullptr, 1},
        {"without channels",
         QStringLiteral(R"({"device_identification":"S100","serial_number":"S100",)"
                        R"("connection_id":"{c1}"})"),
         true, nullptr, 0},
        {"numeric connection id",
         QStringLiteral(R"({"device_identification":"S100","serial_number":"S100",)"
                        R"("connection_id":5,"number_of_channels":1})"),
         false,
         "invalid json string received, deviceIdentification=S100 serial=S100 "
         "connection= channels=1",
         0},
        {"array", QStringLiteral(R"([{"device_identification":"S100"}])"), false,
         "document is empty=0 is null=0 is object=0", 0},
        {"empty text", QString(), false, "document is empty=1 is null=1 is object=0", 0},
        // Peers write this attribute: a path must never be read.
        {"path of an announcement file", file, false, InvalidDocumentWarning, 0},
        {"plain text", QStringLiteral("S100"), false, InvalidDocumentWarning, 0},
    };
    const auto decoder = std::make_shared<DeviceRequestDecoder>();
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Testing::LogCapture capture;
        QSignalSpy requested(decoder.get(), &DeviceRequestDecoder::deviceRequested);
        QVariant stored;

        EXPECT_EQ(decoder->write(stored, row.value), row.accepted);

        EXPECT_FALSE(stored.isValid());
        if (row.accepted) {
            ASSERT_EQ(requested.count(), 1);
            EXPECT_EQ(requested.at(0),
                      (QList<QVariant>{QStringLiteral("S100"), QStringLiteral("S100"),
                                       QStringLiteral("{c1}"), row.channels}));
        } else {
            EXPECT_TRUE(requested.isEmpty());
            EXPECT_TRUE(capture.contains(row.warning));
        }
    }

    QVariant read = QStringLiteral("before");
    EXPECT_TRUE(decoder->read(QStringLiteral("stored"), read));
    EXPECT_FALSE(read.isValid());
}

} // namespace
} // namespace TrastorTests
