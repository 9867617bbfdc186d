#pragma once

// Real SQLite measurement files for the background tasks, shot file pairs written into folders
// of the test, and the elements that the tasks write.
#include "../Analysis/MeasurementFileSupport.h"

#include <Analysis/DacAnalysisContext.h>
#include <Analysis/DacTestFile.h>

#include <CommonDRELM/Entries/Device/DacDeviceV1.h>

#include <Testing/SyntheticShots.h>

#include <Utilities/NotificationWrapper.h>

#include <Shared/Logging/LogHandler.h>

#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFutureWatcher>
#include <QMap>
#include <QSignalSpy>
#include <QVector>

namespace TaskTests {

using PellwickTests::AppConfig;
using PellwickTests::AppData;
using PellwickTests::cWaitMilliseconds;
using PellwickTests::ElementPtr;
using PellwickTests::EntryPtr;

// Debug messages are written while it lives; the level of the tests is LOG.
struct DebugLogLevel
{
    DebugLogLevel() { Shared::Logging::LogHandler::SetLogLevel(Shared::Logging::DEBUG); }
    ~DebugLogLevel() { Shared::Logging::LogHandler::SetLogLevel(Shared::Logging::LOG); }
};

// The values written to an existing attribute from its construction on, in order. A wrapper
// may report the attribute's creation late, as an update, with the value of that moment: a
// marker written and awaited first puts every such report before the recording, and a late
// report of the marker itself is no value. The values are taken by a handler, which runs in the
// test's thread: the wrapper's signals come from the notification pool, and a spy filled there
// while the test reads it can lose a value for good.
class AttributeRecorder
{
public:
    explicit AttributeRecorder(const QString &path) : wrapper(path, true, false)
    {
        wrapper.connectUpdateHandler<QVariant>([this](const QVariant &value) { heard << value; });
        wrapper.setActive(true);
        EXPECT_TRUE(Testing::WriteAttribute(AppConfig(), path, marker));
        EXPECT_TRUE(Testing::WaitUntil([&] { return heard.contains(marker); }, cWaitMilliseconds));
        heard.clear();
    }

    QVariantList values() const
    {
        QVariantList written;
        for (const QVariant &value : heard)
            if (value != marker)
                written << value;
        return written;
    }
    QStringList texts() const
    {
        QStringList written;
        for (const QVariant &value : values())
            written << value.toString();
        return written;
    }
    int size() const { return values().size(); }
    void clear() { heard.clear(); }

private:
    const QString marker = QStringLiteral("recording starts");
    QVariantList heard;
    Utilities::NotificationWrapper wrapper;
};

// Keys "Group/Key" and their texts, written as INI text the way the recording program does.
using TstValues = QMap<QString, QString>;

inline TstValues DefaultTstValues()
{
    return {{"VersionInformation/FileVersion", "2"},
            {"MeasurementInformation/SampleRateHigh[Hz]", "20000000"},
            {"MeasurementInformation/Phase", "L2"},
            {"MeasurementInformation/Temperature[C]", "21.5"},
            {"MeasurementInformation/Humidity[%]", "40"},
            {"MeasurementInformation/Pressure[Pa]", "101300"},
            {"MeasurementInformation/VoltagePeak[kV]", "12.5"},
            {"MeasurementInformation/Gain", "4"},
            {"MeasurementInformation/DampingFactor", "0.2"}};
}

inline bool WriteTstFile(const QString &path, const TstValues &values)
{
    QMap<QString, QStringList> groups;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        groups[it.key().section(QLatin1Char('/'), 0, 0)]
            << it.key().section(QLatin1Char('/'), 1) + QLatin1Char('=') + it.value();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (auto it = groups.cbegin(); it != groups.cend(); ++it)
        file.write(QStringLiteral("[%1]\r\n%2\r\n\r\n")
                       .arg(it.key(), it.value().join(QStringLiteral("\r\n")))
                       .toUtf8());
    return true;
}

// Big-endian doubles, then the extra bytes (an incomplete value).
inline bool WriteBinFile(const QString &path, const QVector<double> &values,
                         const QByteArray &extra = QByteArray())
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QDataStream stream(&file);
    for (const double value : values)
        stream << value;
    return file.write(extra) == extra.size();
}

inline QList<ElementPtr> ActiveElements(const EntryPtr &entry)
{
    using Query = Bramlet::AppData::Interfaces::DataEntryQueryInterface;
    return entry ? entry->getQueryInterface()->getDataElements(
                       Bramlet::AppData::ActiveElements,
                       Query::PostProcessor(Query::PassThroughFilter()))
                 : QList<ElementPtr>();
}

// The parsed value of an element, held as T or as a shared pointer to T.
template<typename T> T ElementValue(const ElementPtr &element)
{
    const auto value = element ? element->getQueryInterface()->getParsedData() : nullptr;
    if (!value)
        return T();
    if (value->canConvert<std::shared_ptr<T>>())
        if (const auto held = value->value<std::shared_ptr<T>>())
            return *held;
    return value->value<T>();
}

// A folder for shot file pairs and an open measurement file to import them into.
class ShotFolderTest : public PellwickTests::TestDataTest
{
protected:
    void SetUp() override
    {
        TestDataTest::SetUp();
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("shots")));
        folder = home.filePath(QStringLiteral("shots"));
        storageName = openStorage(QStringLiteral("measurement.cdac"));
        ASSERT_FALSE(storageName.isEmpty());
    }

    QString folder;
    QString storageName;
};

// A test with synthetic shots written into a measurement file, and the file opened for analysis
// the way the test selection opens it.
class AnalysedTestFixture : public PellwickTests::MeasurementFileTest
{
protected:
    void TearDown() override
    {
        analysisContexts.clear();
        testFile.reset();
        MeasurementFileTest::TearDown();
    }

    // Shots without serials come from no known device.
    void openTest(const QString &measureMode, const int shotCount,
                  const QStringList &serials = QStringList())
    {
        ASSERT_TRUE(beginFile(Testing::UniqueName(QStringLiteral("analysed")) + ".tdac"));
        testUuid = writeTest(measureMode);
        shotUuids.clear();
        for (int index = 0; index < shotCount; ++index) {
            Testing::SyntheticShotSpec spec;
            spec.pulses = {30 + index, 40};
            spec.targetVoltage = 10.0 + index;
            CommonDRELM::Entries::Test::ShotV1 synthetic = Testing::MakeSyntheticShot(spec);
            if (index < serials.size()) {
                auto device =
                    synthetic.get("Device").value<CommonDRELM::Entries::Device::DacDeviceV1>();
                device.set("SerialNumber", serials.at(index));
                synthetic.set("Device", QVariant::fromValue(device));
            }
            const QString shot = writeShot(testUuid, 100 * (index + 1), synthetic);
            writeReference(testUuid, shot);
            shotUuids << shot;
        }
        ASSERT_TRUE(endFile());

        testFile = std::make_unique<Analysis::DacTestFile>();
        QFutureWatcher<void> watcher;
        QSignalSpy finished(&watcher, &QFutureWatcher<void>::finished);
        watcher.setFuture(testFile->load(fileInfo()));
        ASSERT_TRUE(finished.count() > 0 || finished.wait(cWaitMilliseconds));
        ASSERT_TRUE(testFile->hasStorage());
        storages << testFile->getStorage()->getName();
        for (const auto &each : testFile->getTestInformations())
            if (each.getTestUuid() == testUuid)
                information = each;
        ASSERT_FALSE(information.isIncomplete());
        data = testFile->getTestDataInformation(testUuid);
        ASSERT_EQ(data.getShotUuids(), shotUuids);
    }

    QString contextPath(const QString &reference) const
    {
        return modulesPath({"dac", "analysis", "instances", reference, "ctx"});
    }
    // A context of the opened test, published under the reference as the request handler does.
    std::shared_ptr<Analysis::DacAnalysisContext> publishContext(const QString &reference)
    {
        auto analysis = std::make_shared<Analysis::DacAnalysisContext>(context, nullptr);
        EXPECT_TRUE(analysis->loadTest(information, data));
        EXPECT_TRUE(Testing::CreateAttribute(
            AppConfig(), contextPath(reference),
            QVariant::fromValue(Analysis::DacAnalysisContextConstWeakPtr(analysis))));
        analysisContexts << analysis;
        return analysis;
    }
    static bool HasResultsForAll(const Analysis::DacAnalysisContext &analysis,
                                 const QStringList &shots)
    {
        for (const QString &shot : shots)
            if (!analysis.hasResultForShot(shot))
                return false;
        return true;
    }

    std::unique_ptr<Analysis::DacTestFile> testFile;
    QList<std::shared_ptr<Analysis::DacAnalysisContext>> analysisContexts;
    QString testUuid;
    QStringList shotUuids;
    Analysis::DacTestInformation information;
    Analysis::DacTestDataInformation data;
};

} // namespace TaskTests
