// The DAC test-set series and the calibrations per serial number. The calibration file of the
// process-wide mapping is this program's resource "DacDeviceCalibrations.csv".
#include "Devices/DeviceTestSupport.h"

#include <CommonDRELM/Entries/Cable/CableCoreV1.h>
#include <CommonDRELM/Entries/Device/DacDeviceV1.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>
#include <DacDeviceHardwareMapping.h>

#include <Shared/Logging/LogHandler.h>

#include <Testing/LogCapture.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace TrastorTests {
namespace {

namespace DacHardware = CommonDRELM::DAC::utils;
using CommonDRELM::Entries::Device::DacDeviceV1;
using CommonDRELM::Entries::Test::ShotV1;

ShotV1 DacHardwareShot(const QString &serialNumber, const QVariant &inductance,
                       const QString &deviceType)
{
    DacDeviceV1 device;
    device.set("SerialNumber", serialNumber);
    device.set("Inductance", inductance);
    device.set("DeviceType", deviceType);
    ShotV1 shot;
    shot.set("Device", QVariant::fromValue(device));
    return shot;
}

// Records debug lines while it lives.
class DacHardwareDebugCapture : public Testing::LogCapture
{
public:
    DacHardwareDebugCapture() { Shared::Logging::LogHandler::SetLogLevel(Shared::Logging::DEBUG); }
    ~DacHardwareDebugCapture() { Shared::Logging::LogHandler::SetLogLevel(Shared::Logging::LOG); }
};

bool WriteDacCalibrationFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

TEST(DacDeviceSeries, MaximumHighVoltageFindsTheFirstSeriesAboveItsLowerBound)
{
    const DacDeviceHardwareMapping mapping(QString{});
    const struct
    {
        double voltage;
        bool found;
        double inductance;
        const char *picture;
    } rows[] = {{0.001, true, 0.99, "dac_device_series1_small.png"},
                {30.0, true, 0.99, "dac_device_series1_small.png"},
                {30.5, true, 1.0, "dac_device_series2_small.png"},
                {60.0, true, 1.48, "dac_device_series3_small.png"},
                {180.0, true, 4.4, "dac_device_series4.png"},
                {300.0, true, 2.52, "dac_device_series5.png"},
                {0.0, false, 0.0, ""},
                {-5.0, false, 0.0, ""},
                {300.5, false, 0.0, ""}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.voltage);
        const auto series = mapping.findSeries(row.voltage);
        EXPECT_EQ(series.found, row.found);
        EXPECT_EQ(series.inductance, row.inductance);
        EXPECT_EQ(series.picture.section('/', -1), row.picture);
        const QString picture = DacHardware::GetDacDeviceImageForMaximumHighVoltage(row.voltage);
        EXPECT_EQ(picture.section('/', -1),
                  row.found ? row.picture : "dac_device_series1_small.png");
        EXPECT_FALSE(QImage(picture).isNull()) << picture.toStdString();
    }
}

TEST(DacDeviceSeries, RangeExcludesOnlyTheFlaggedBounds)
{
    DacDeviceSeriesEntry series;
    const struct
    {
        double lower;
        double upper;
        qint32 flags;
        double value;
        bool contained;
    } rows[] = {{1.0, 2.0, 0, 1.0, true},  {1.0, 2.0, 0, 2.0, true},  {1.0, 2.0, 1, 1.0, false},
                {1.0, 2.0, 2, 2.0, false}, {1.0, 2.0, 3, 1.5, true},  {1.0, 1.0, 0, 1.0, true},
                {1.0, 1.0, 2, 1.0, false}, {2.0, 1.0, 0, 1.5, false}, {1.0, 2.0, 0, 2.5, false}};
    for (const auto &row : rows) {
        series.range = {row.lower, row.upper, row.flags};
        EXPECT_EQ(series.contains(row.value), row.contained)
            << row.lower << ".." << row.upper << " flags " << row.flags << " value " << row.value;
    }
}

TEST(DacDeviceCalibrations, FileLinesGiveInductancesAndCutOffTimesUnderTheirKeysAsWritten)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("calibrations.csv");
    DacDeviceHardwareMapping mapping(path);
    {
        // A file that cannot be read leaves the mapping unloaded; the next use tries again.
        DacHardwareDebugCapture capture;
        EXPECT_FALSE(mapping.checkAndTryLoadingDacDeviceCalibrations());
        EXPECT_TRUE(capture.contains("DacDeviceHardwareMapping::checkAndTryLoadingDacDevice"
                                     "Calibrations() failed to open the calibration file due to "
                                     "error="));
    }
    ASSERT_TRUE(WriteDacCalibrationFile(path,
                                        "EX1;1.7;250\n0X1;1.6;260\nA1;abc;300\nLONELY\n"
                                        "B2; 3.5 ;x\nC3;;120\nD4;2.0\nD4;2.25;80\nd5;3.0\r\n"));
    {
        DacHardwareDebugCapture capture;
        EXPECT_TRUE(mapping.checkAndTryLoadingDacDeviceCalibrations());
        EXPECT_TRUE(capture.contains("loaded 5 inductance calibrations and 5 vlf cut off times"))
            << capture.lines().join('\n').toStdString();
    }
    // Lookups normalise the serial number; the file's keys are found only when written so.
    const struct
    {
        const char *serial;
        bool hasInductance;
        double inductance;
        bool hasCutOffTime;
        double cutOffTime;
    } rows[] = {{"EX1", true, 1.6, true, 260.0},    {"ex1", true, 1.6, true, 260.0},
                {"0X1", true, 1.6, true, 260.0},    {"A1", false, 0.0, true, 300.0},
                {"LONELY", false, 0.0, false, 0.0}, {"B2", true, 3.5, false, 0.0},
                {"C3", false, 0.0, true, 120.0},    {"d4", true, 2.25, true, 80.0},
                {"d5", false, 0.0, false, 0.0},     {"X9", false, 0.0, false, 0.0}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.serial);
        double inductance = -1.0;
        double cutOffTime = -1.0;
        EXPECT_EQ(mapping.findInductanceForSerial(row.serial, inductance), row.hasInductance);
        EXPECT_EQ(inductance, row.hasInductance ? row.inductance : -1.0);
        EXPECT_EQ(mapping.findVlfCutOffTimeForSerial(row.serial, cutOffTime), row.hasCutOffTime);
        EXPECT_EQ(cutOffTime, row.hasCutOffTime ? row.cutOffTime : -1.0);
    }

    // Loaded once: a changed file is not read again.
    ASSERT_TRUE(WriteDacCalibrationFile(path, "Z1;9.0\n"));
    EXPECT_TRUE(mapping.checkAndTryLoadingDacDeviceCalibrations());
    double inductance = 0.0;
    EXPECT_FALSE(mapping.findInductanceForSerial("Z1", inductance));
}

TEST(DacDeviceCalibrations, SettingAnInductanceAgainWarnsWithTheNormalisedSerial)
{
    DacDeviceHardwareMapping mapping(QString{});
    EXPECT_FALSE(mapping.setDacDeviceInductanceCalibrationForSerial("", 1.0));
    Testing::LogCapture capture;
    EXPECT_TRUE(mapping.setDacDeviceInductanceCalibrationForSerial("ve12", 1.1));
    EXPECT_FALSE(capture.contains("overwriting"));
    EXPECT_TRUE(mapping.setDacDeviceInductanceCalibrationForSerial("VE12", 1.2));
    EXPECT_TRUE(
        capture.contains("DacDeviceHardwareMapping::setDacDeviceInductanceCalibrationForSerial() "
                         "overwriting  inductance=1.2 for serial=0012"))
        << capture.lines().join('\n').toStdString();
    double inductance = 0.0;
    EXPECT_TRUE(mapping.findInductanceForSerial("ve12", inductance));
    EXPECT_EQ(inductance, 1.2);
}

TEST(DacDeviceCalibrations, ShotsFindTheInductanceAndCutOffTimeOfTheirDevice)
{
    ASSERT_TRUE(DacHardware::SetDeviceInductanceForSerial("shot-serial-v7", 3.25));
    EXPECT_EQ(DacHardware::ExtractDeviceInductanceForSerial("SHOT-S0RIAL-07", 0.5), 3.25);
    const struct
    {
        const char *name;
        ShotV1 shot;
        double inductance;
        bool ownInductance;
        double cutOffTime;
    } rows[] = {
        {"reported inductance", DacHardwareShot("ex1", 2.0, "DAC 60"), 2.0, true, 250.0},
        {"calibrated serial wins over the series", DacHardwareShot("ex1", 0.0, "DAC 60"), 1.7, true,
         250.0},
        {"serial set at run time", DacHardwareShot("shot-serial-v7", 0.0, "30"), 3.25, true, 100.0},
        {"series of the device type", DacHardwareShot("unknown", 0.0, "DAC-60 kV"), 1.48, false,
         100.0},
        {"series of 30 to 40 kV", DacHardwareShot("unknown", 0.0, "Tavo34"), 1.0, false, 100.0},
        {"inductance that is no number", DacHardwareShot("unknown", "high", "DAC 200"), 2.52, false,
         100.0},
        {"device type without a series", DacHardwareShot("unknown", -1.0, "none"), 0.99, false,
         100.0},
        {"cut-off time without an inductance", DacHardwareShot("a1", 0.0, "DAC 60"), 1.48, false,
         300.0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(DacHardware::ExtractDeviceInductanceFromShot(row.shot), row.inductance);
        EXPECT_EQ(DacHardware::HasDeviceOwnInductance(row.shot), row.ownInductance);
        EXPECT_EQ(DacHardware::DefaultInductanceWarning(row.shot).isEmpty(), row.ownInductance);
        EXPECT_EQ(DacHardware::ExtractDeviceVlfCutOffTimeFromShot(row.shot), row.cutOffTime);
    }
    // A device entry without inductance and device type: 0.99.
    ShotV1 shot;
    shot.set("Device", QVariant::fromValue(CommonDRELM::Entries::Cable::CableCoreV1()));
    EXPECT_EQ(DacHardware::ExtractDeviceInductanceFromShot(shot), 0.99);
    EXPECT_FALSE(DacHardware::HasDeviceOwnInductance(shot));
    EXPECT_EQ(DacHardware::ExtractDeviceVlfCutOffTimeFromShot(shot), 100.0);
    EXPECT_TRUE(DacHardware::DefaultInductanceWarning(shot).endsWith(
        QStringLiteral("the capacitance is computed with the default of 0.99 H.")));
}

TEST(DacDeviceCalibrations, MaximumVoltageIsReadBelowTheResponseContextInKilo)
{
    ASSERT_TRUE(ConfigurationRepositoryLoaded());
    const auto context = NewModulesContext(QStringLiteral("maximum_voltage"));
    const QStringList status{"dac",      "devices",         "S1",
                             "response", "hardware_status", "maximum_high_voltage"};
    EXPECT_EQ(DacHardware::GetDacDeviceMaximumVoltage(context, "S1"), -1.0);
    ASSERT_TRUE(CreateAttribute(ModulesPath(context, status + QStringList{"value"}), 45.0));
    EXPECT_EQ(DacHardware::GetDacDeviceMaximumVoltage(context, "S1"), 45.0);
    ASSERT_TRUE(CreateAttribute(ModulesPath(context, status + QStringList{"si_prefix"}), "M"));
    ASSERT_TRUE(WriteAttribute(ModulesPath(context, status + QStringList{"value"}), 0.2));
    EXPECT_DOUBLE_EQ(DacHardware::GetDacDeviceMaximumVoltage(context, "S1"), 200.0);
    EXPECT_EQ(DacHardware::GetDacDeviceMaximumVoltage(context, "S2"), -1.0);
}

} // namespace
} // namespace TrastorTests
