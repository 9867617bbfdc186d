// The hardware description of a test set: parsed from the responses in its connection's message
// attributes (written here, or by the device protocol module talking to the fake test set),
// published below the device's response context, and the raw sample parser.
#include "DeviceTestSupport.h"

#include <Devices/utils/DeviceHardwareParameter.h>

#include <CommonDRELM/Connections/ConnectionManager.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>

#include <Utilities/ApplicationPlugins/ApplicationPluginInterface.h>

#include <FakeTestSet/FakeTestSet.h>

#include <QDataStream>
#include <QJsonDocument>
#include <QLibrary>
#include <QSignalSpy>

namespace PellwickDeviceTests {
namespace {

using CommonDRELM::DAC::DacDeviceMode;
using CommonDRELM::DAC::DacExecutionMode;
using Devices::utils::DeviceHardwareParameter;

// Parses and writes the text again in compact form, so two texts with the same content come out as
// the same string. The configuration response check relies on this when it compares by string.
QString HardwareJson(const char *text)
{
    return QString::fromUtf8(QJsonDocument::fromJson(text).toJson(QJsonDocument::Compact));
}

// The baseline for the tests: 2.5 with prefix M reads as 2.5e6 Hz. The gain factors are keyed by
// gain index and listed out of order on purpose; they must come back as 2.0, 1.0, 0.5.
const char *const CompleteHardwareParameter = R"({
    "adc_sample_frequency": {"value": 2.5, "si_prefix": "M"},
    "gain_value_factors": {"2": 0.5, "0": 2.0, "1": 1.0},
    "gain_index_range": {"minimum_gain_index": 0, "maximum_gain_index": 2},
    "maximum_high_voltage": {"value": 59.9, "si_prefix": "k"},
    "adc_resolution": 12,
    "software_version": {"device_software": "2.3.11", "fpga": "1.7"}})";

// Binds device D1 to connection c1. Tests write responses below the connection's message paths,
// and the description under test finds them through the device's connection attribute.
class HardwareParameterTest : public ModulesFixture
{
protected:
    void SetUp() override
    {
        ModulesFixture::SetUp();
        connection = modulesPath({"drelm", "connections", "c1"});
    }
    // The lookup installed by a test captures that test's locals by reference, so it must not
    // outlive the test body. This also runs when an ASSERT ends the body early.
    void TearDown() override { RestoreDeviceHardwareParameterLookup(); }

    QString messagePath(const QString &message) const
    {
        return AppConfig()->getPathFromPathElements({connection, "protocol", message});
    }
    std::shared_ptr<DeviceHardwareParameter> bind()
    {
        // The connection is written before the object is made, so the constructor already finds
        // the responses stored there. EXPECT is used because ASSERT cannot stand in a function
        // that returns a value.
        EXPECT_TRUE(write(devicePath("D1", {"connection"}), connection));
        return std::make_shared<DeviceHardwareParameter>(context, QStringLiteral("D1"));
    }

    QString connection;
};

TEST_F(HardwareParameterTest, ResponsesMakeTheDescription)
{
    // Each row changes the complete response and names the frequency, gain indices and validity
    // that must result. A range needs a minimum of at least 0 and below the maximum: 2 to 2 and -1
    // to 3 both give no indices. The range 253 to 255 ends at the largest uchar, where a uchar
    // counter compared with <= would wrap to 0 and never finish.
    const struct
    {
        const char *name;
        const char *change;
        double frequency;
        QList<uchar> indices;
        bool valid;
    } rows[] = {
        {"complete", "{}", 2.5e6, {0, 1, 2}, true},
        {"milli prefix is no factor",
         R"({"adc_sample_frequency": {"value": 2.5, "si_prefix": "m"}})",
         2.5,
         {0, 1, 2},
         true},
        {"exactly one hertz",
         R"({"adc_sample_frequency": {"value": 1.0, "si_prefix": ""}})",
         1.0,
         {0, 1, 2},
         false},
        {"equal gain range",
         R"({"gain_index_range": {"minimum_gain_index": 2, "maximum_gain_index": 2}})",
         2.5e6,
         {},
         false},
        {"device range from -1",
         R"({"gain_index_range": {"minimum_gain_index": -1, )"
         R"("maximum_gain_index": 3}})",
         2.5e6,
         {},
         false},
        {"range up to 255",
         R"({"gain_index_range": {"minimum_gain_index": 253, )"
         R"("maximum_gain_index": 255}})",
         2.5e6,
         {253, 254, 255},
         true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The framework has already run this once before the body; each row runs it again and
        // takes its connection path anew.
        SetUp();
        QJsonObject response = QJsonDocument::fromJson(CompleteHardwareParameter).object();
        const QJsonObject change = QJsonDocument::fromJson(row.change).object();
        // Members are replaced whole, not merged inside, so a row that changes a range or a value
        // with prefix has to give both of its parts. An empty change leaves the complete response
        // as it is.
        for (auto member = change.begin(); member != change.end(); ++member)
            response.insert(member.key(), member.value());
        ASSERT_TRUE(write(messagePath("get_hardware_parameter"),
                          QString::fromUtf8(QJsonDocument(response).toJson())));

        // The response is already written here, so the getters below are checked at once, without
        // waiting for the event loop.
        const auto parameter = bind();
        EXPECT_DOUBLE_EQ(parameter->getAdcSampleFrequency(), row.frequency);
        EXPECT_EQ(parameter->getGainIndices(), row.indices);
        EXPECT_EQ(parameter->isValid(), row.valid);
        // Gain factors are parsed on their own: they stay the same in the rows whose index range
        // is rejected and whose description is invalid.
        EXPECT_EQ(parameter->getGainFactors(), (QList<double>{2.0, 1.0, 0.5}));
        EXPECT_EQ(parameter->getDeviceType(), QStringLiteral("Tavo59"));
        // With 12 bits and gain factor 2.0 at index 0, the scale is 3824 / 4096 / 2.0 =
        // 0.466796875. An invalid description gives the neutral factor 1.0. The divisor is a power
        // of two, so exact comparison works.
        EXPECT_EQ(parameter->getSampleScaleFactor(0), row.valid ? 0.466796875 : 1.0);
        // Index 7 has no gain factor, so nothing is divided out: 3824 / 4096 = 0.93359375.
        EXPECT_EQ(parameter->getSampleScaleFactor(7), row.valid ? 0.93359375 : 1.0);
        // Only a complete description is published.
        EXPECT_EQ(read(devicePath("D1", {"response", "hardware_status", "adc_resolution"})),
                  row.valid ? QVariant(12) : QVariant());
    }
}

TEST_F(HardwareParameterTest, CompletingResponseSignalsAndPublishesNestedMembers)
{
    // The device protocol module creates the message attributes when it installs them.
    ASSERT_TRUE(write(messagePath("get_hardware_parameter"), QString()));
    const auto parameter = bind();
    EXPECT_FALSE(parameter->isValid());
    // The spy exists before the write, so the signal cannot be missed.
    QSignalSpy available(parameter.get(), &DeviceHardwareParameter::allHardwareParameterAvailable);

    ASSERT_TRUE(
        write(messagePath("get_hardware_parameter"), HardwareJson(CompleteHardwareParameter)));
    // wait() counts just the signals that arrive while it runs, so this relies on the change being
    // handled by the event loop and not inside the write itself.
    ASSERT_TRUE(available.wait(5000));
    EXPECT_EQ(parameter->getSoftwareVersion(), QStringLiteral("2.3.11"));
    // Nested JSON objects are published as attributes of their own, one path element per level.
    EXPECT_EQ(
        read(devicePath("D1", {"response", "hardware_status", "adc_sample_frequency", "si_prefix"}))
            .toString(),
        QStringLiteral("M"));
    EXPECT_EQ(read(devicePath("D1", {"response", "hardware_status", "software_version", "fpga"}))
                  .toString(),
              QStringLiteral("1.7"));

    // A failed request says nothing of the hardware: the description stays.
    for (const char *failed : {R"({"status": "request_failed", "error": "policy"})",
                               R"({"status": "request_failed", "error": "timeout"})"}) {
        SCOPED_TRACE(failed);
        ASSERT_TRUE(write(messagePath("get_hardware_parameter"), HardwareJson(failed)));
        // A negative check: it waits the full 500 ms for the description to become invalid and
        // passes when that does not happen.
        EXPECT_FALSE(Testing::WaitUntil([&] { return !parameter->isValid(); }, 500));
        // The parsed values must survive too, not just the valid flag.
        EXPECT_EQ(parameter->getSampleScaleFactor(0), 0.466796875);
    }

    // An incomplete response leaves it incomplete, and says nothing.
    ASSERT_TRUE(write(messagePath("get_hardware_parameter"),
                      HardwareJson(R"({"adc_resolution": 12, "status": "success"})")));
    // A successful response replaces the earlier description instead of being merged into it: the
    // resolution alone is not filled up with the frequency and gains received before.
    ASSERT_TRUE(Testing::WaitUntil([&] { return !parameter->isValid(); }));
    // Still the one signal from the first complete response; neither the failed nor the incomplete
    // ones added another.
    EXPECT_EQ(available.size(), 1);

    // Another connection without responses resets what was parsed.
    ASSERT_TRUE(
        write(messagePath("get_hardware_parameter"), HardwareJson(CompleteHardwareParameter)));
    ASSERT_TRUE(available.wait(5000));
    ASSERT_TRUE(
        write(devicePath("D1", {"connection"}), modulesPath({"drelm", "connections", "c2"})));
    // The live object follows the changed connection attribute. Nothing was written below c2, so
    // the resolution falls from 12 back to its default 0.
    ASSERT_TRUE(Testing::WaitUntil([&] { return parameter->getAdcResolution() == 0; }));
    EXPECT_TRUE(parameter->getGainFactors().isEmpty());
}

TEST_F(HardwareParameterTest, ReportedDeviceModesGiveTheirExecutionModes)
{
    // The list holds an empty item and an unknown name; both must be skipped while the order of
    // the known modes is kept.
    ASSERT_TRUE(write(messagePath("available_measure_modes"),
                      HardwareJson(R"({"available_modes": "vlf_mode;;no_such_mode;dac_mode"})")));
    ASSERT_TRUE(
        write(messagePath("get_windowing_parameter"), HardwareJson(R"({"value": "0-360"})")));
    const auto parameter = bind();
    EXPECT_EQ(parameter->getAvailableModes(),
              (QList<DacDeviceMode>{CommonDRELM::DAC::VlfMeasurementMode,
                                    CommonDRELM::DAC::DacMeasurementMode}));
    EXPECT_EQ(parameter->getConfigurationResponse(), HardwareJson(R"({"value": "0-360"})"));
    // The published text is the reported one, unfiltered, unlike the parsed list of modes.
    EXPECT_EQ(read(devicePath("D1", {"response", "hardware_status", "available_modes"})),
              QVariant("vlf_mode;;no_such_mode;dac_mode"));
    EXPECT_EQ(read(devicePath("D1", {"response", "hardware_status", "value"})), QVariant("0-360"));

    using namespace CommonDRELM::DAC;
    // Each reported mode allows manual execution plus its own execution modes. Double-sided DAC
    // execution is absent, which the query further down depends on.
    const DeviceHardwareParameter::ExecutionModes expected{
        {VlfMeasurementMode, ManualExecution},
        {VlfMeasurementMode, VlfExecution},
        {DacMeasurementMode, ManualExecution},
        {DacMeasurementMode, PdCalibrationExecution},
        {DacMeasurementMode, TdrCalibrationExecution},
        {DacMeasurementMode, SingleSideDacExecution}};
    EXPECT_EQ(parameter->getAvailableExecutionModes(), expected);

    // The queries find the device through the lookup the device object installs.
    const QString path = devicePath("D1");
    // Before a lookup is installed no description can be found: idle is still available, while VLF
    // execution is refused although the device reports it.
    EXPECT_TRUE(Devices::utils::IsDacExecutionModeAvailable(path, IdleExecution));
    EXPECT_FALSE(Devices::utils::IsDacExecutionModeAvailable(path, VlfExecution));
    Devices::utils::SetHardwareParameterLookup([&](const QString &asked) {
        return asked == path ? parameter : std::shared_ptr<DeviceHardwareParameter>();
    });
    EXPECT_TRUE(Devices::utils::IsDacExecutionModeAvailable(path, VlfExecution));
    EXPECT_FALSE(Devices::utils::IsDacExecutionModeAvailable(path, DoubleSideDacExecution));
    // The lookup returns null for D2, and the query answers that with false.
    EXPECT_FALSE(Devices::utils::IsDacExecutionModeAvailable(devicePath("D2"), VlfExecution));
    const auto deviceContext = parameter->getDeviceContext();
    EXPECT_EQ(Devices::utils::GetAvailableExecutionModes(deviceContext), expected);

    ASSERT_TRUE(write(devicePath("D1", {"response", "device_status", "device_mode"}), "vlf_mode"));
    EXPECT_EQ(Devices::utils::GetCurrentDacDeviceMode(context, "D1"), VlfMeasurementMode);
}

// The module loaded as the main program loads it, talking to the fake test set; the description
// of the announced device comes from the test set's real replies.
TEST_F(HardwareParameterTest, DescriptionOfAnAnnouncedTestSet)
{
    using Application = std::shared_ptr<Utilities::ApplicationPlugins::ApplicationPluginInterface>;
    using Context = std::shared_ptr<const Shared::GuiContexts::ReaderInterface>;
    QLibrary library(Testing::BuildPath(QStringLiteral("lib/plugins/libTolvek.so")));
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    // The casts must match the exported signatures exactly, since resolve() returns an untyped
    // function pointer and the compiler cannot check them. The application comes back through the
    // last parameter.
    const auto load = reinterpret_cast<int (*)(const Context &, const QString &, Application *)>(
        library.resolve("loadApplicationByIdentification"));
    const auto unload = reinterpret_cast<int (*)(const Context &, const QString &)>(
        library.resolve("unloadApplicationByIdentification"));
    ASSERT_TRUE(load && unload);
    // Clears the announcement first, so that the wait below cannot be satisfied by a leftover one.
    ASSERT_TRUE(write(modulesPath({"dac", "add_device"}), QVariant()));
    // A root of its own, so that the module installs an application for this modules path
    // rather than handing out one that another case installed for the empty root.
    context->setGuiContextByType(
        Shared::GuiContexts::Type(0),
        {QStringLiteral("pellwick_tests"), Testing::UniqueName(QStringLiteral("root"))});
    Application application;
    ASSERT_EQ(load(context, QStringLiteral("Tolvek"), &application), 1);

    Testing::FakeTestSet testSet(5);
    const auto manager = read(modulesPath({"classes", "dac", "dac_drelm_1", "connection_manager"}))
                             .value<CommonDRELM::Connections::ConnectionManagerPtr>();
    ASSERT_TRUE(manager && testSet.start());
    const QString connectionId = manager->connectToDevice(testSet.url());
    ASSERT_FALSE(connectionId.isEmpty());
    // Gives an empty object while the attribute holds no JSON document, which is what the wait
    // below tests for.
    const auto announcement = [&] {
        return read(modulesPath({"dac", "add_device"})).toJsonDocument().object();
    };
    ASSERT_TRUE(Testing::WaitUntil([&] { return !announcement().isEmpty(); }, 10000));
    const QString device = announcement().value("device_identification").toString();

    ASSERT_TRUE(write(devicePath(device, {"connection"}),
                      modulesPath({"drelm", "connections", connectionId})));
    {
        // The description is checked right after construction, so the replies must already be
        // stored when the device is announced. The inner scope destroys it before the connection
        // is closed and the module unloaded.
        DeviceHardwareParameter parameter(context, device);
        EXPECT_TRUE(parameter.isValid());
        EXPECT_EQ(parameter.getSerialNumber(), QStringLiteral("DAC-FAKE-0042"));
        EXPECT_EQ(parameter.getAdcResolution(), 14);
        EXPECT_DOUBLE_EQ(parameter.getAdcSampleFrequency(), 100e6);
        EXPECT_EQ(parameter.getGainIndices(), (QList<uchar>{0, 1, 2, 3}));
        ASSERT_EQ(parameter.getGainFactors().size(), 4);
        EXPECT_DOUBLE_EQ(parameter.getGainFactors().at(2), 10.0);
        EXPECT_EQ(parameter.getDeviceType(), QStringLiteral("Tavo80"));
        EXPECT_EQ(parameter.getSoftwareVersion(), QStringLiteral("2.3.11"));
        EXPECT_EQ(parameter.getFpgaVersion(), QStringLiteral("1.7"));
        // The same rule as for the 12 bit device, now with 14 bits and gain factor 10.0 at index
        // 2: 3824 / 16384 / 10, about 0.0233.
        EXPECT_DOUBLE_EQ(parameter.getSampleScaleFactor(2), 3824.0 / 16384.0 / 10.0);
        EXPECT_EQ(parameter.getAvailableModes().size(), 5);
        EXPECT_FALSE(parameter.getConfigurationResponse().isEmpty());
    }

    manager->disconnectFromDevice(connectionId, QVariant());
    // The test's own reference to the application is released before the module is asked to unload
    // it.
    application.reset();
    EXPECT_TRUE(unload(context, QStringLiteral("Tolvek")));
}

QByteArray RawSamples(const QVector<qint16> &values)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // QDataStream writes big-endian by default; the readers below are set to little-endian, so
    // both sides must agree. Each sample takes two bytes.
    stream.setByteOrder(QDataStream::LittleEndian);
    for (const qint16 value : values)
        stream << value;
    return bytes;
}

TEST(RawSampleData, SamplesAndStatisticsPerChannel)
{
    using CommonDRELM::Entries::Results::Space2D::SampleData;
    using CommonDRELM::Entries::Results::Space2D::SampleInformationV1;
    const struct
    {
        const char *name;
        QVector<qint16> stream;
        // The announced size in bytes, which may differ from what the stream holds. Seven bytes
        // give three whole samples and the fourth is dropped; 100 announced bytes with four
        // present give two samples.
        int byteCount;
        int channels;
        QVector<qint32> first;
        QVector<qint32> second;
        // Integer average, cut off towards zero: (3 - 7 + 5) / 3 gives 0, and (-32768 + 5) / 2 =
        // -16381.5 gives -16381.
        qlonglong firstAverage;
        int firstAbsoluteMaximum;
    } rows[] = {
        {"odd byte count", {3, -7, 5, 9}, 7, 1, {3, -7, 5}, {}, 0, 7},
        {"stream shorter than announced", {4, -2}, 100, 1, {4, -2}, {}, 1, 4},
        {"two channels interleaved", {1, 10, -3, 20, 2, 30}, 12, 2, {1, -3, 2}, {10, 20, 30}, 0, 3},
        {"lowest sample saturates its magnitude",
         {-32768, 5},
         4,
         1,
         {-32768, 5},
         {},
         -16381,
         32767},
        {"three channels read nothing", {1, 2, 3}, 6, 3, {}, {}, 0, 0},
    };
    // Read from the stream by channel count and by data type (the same numbers), and in place
    // from the bytes the stream would give.
    enum Form { ByChannels, ByDataType, InPlace };
    for (const auto &row : rows)
        for (const Form form : {ByChannels, ByDataType, InPlace}) {
            SCOPED_TRACE(row.name);
            SCOPED_TRACE(int(form));
            const QByteArray bytes = RawSamples(row.stream);
            QDataStream stream(bytes);
            stream.setByteOrder(QDataStream::LittleEndian);
            SampleInformationV1 first;
            SampleInformationV1 second;
            // The in-place form has no separate byte count, so the bytes are cut to it here.
            // left() returns everything when the count exceeds the size, which keeps the short
            // stream case the same for all forms.
            if (form == InPlace)
                Devices::utils::ParseRawSampleData(bytes.left(row.byteCount),
                                                   QDataStream::LittleEndian, row.channels, first,
                                                   second);
            else if (form == ByDataType)
                Devices::utils::ParseRawDataSamples(stream, row.byteCount, row.channels, first,
                                                    second);
            else
                Devices::utils::ParseRawSampleData(stream, row.byteCount, row.channels, first,
                                                   second);

            QVector<SampleData> samples;
            // Reading must succeed even when no samples were parsed, as with three channels.
            ASSERT_TRUE(first.getSampleData(samples));
            QVector<qint32> values;
            for (const SampleData &sample : samples)
                values << sample.value;
            EXPECT_EQ(values, row.first);
            ASSERT_TRUE(second.getSampleData(samples));
            EXPECT_EQ(samples.size(), row.second.size());
            // Without samples there are no statistics to compare.
            if (row.first.isEmpty())
                continue;
            EXPECT_EQ(first.get("Average").toLongLong(), row.firstAverage);
            EXPECT_EQ(first.get("AbsoluteMaximumValue").toInt(), row.firstAbsoluteMaximum);
        }

    // Channel 2's statistics go to the second entry.
    const QByteArray bytes = RawSamples({1, -10, -3, 20, 2, 30});
    QDataStream stream(bytes);
    stream.setByteOrder(QDataStream::LittleEndian);
    SampleInformationV1 first;
    SampleInformationV1 second;
    Devices::utils::ParseRawSampleData(stream, 12, 2, first, second);
    EXPECT_EQ(second.get("MaximumValue").toInt(), 30);
    // Indices count within the channel, not in the interleaved stream: 30 is the sixth value there
    // but has index 2 in channel 2.
    EXPECT_EQ(second.get("MaximumIndex").toULongLong(), 2U);
    EXPECT_EQ(second.get("MinimumValue").toInt(), -10);
    // The absolute minimum is the smallest magnitude: of -10, 20 and 30 that is -10 at index 0,
    // here also the plain minimum.
    EXPECT_EQ(second.get("AbsoluteMinimumIndex").toULongLong(), 0U);
    // 40 / 3 is cut off to 13.
    EXPECT_EQ(second.get("Average").toLongLong(), 13);
    EXPECT_EQ(first.get("MinimumIndex").toULongLong(), 1U);
    EXPECT_EQ(first.get("Average").toLongLong(), 0);
}

} // namespace
} // namespace PellwickDeviceTests
