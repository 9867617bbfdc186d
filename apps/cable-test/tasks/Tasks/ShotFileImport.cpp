/*
 * Carries a recorded shot from its description file and binary sample file into three storage
 * entries. The loader checks the input and builds the raw data in memory; the import then appends
 * the raw data, the shot and the test reference in that order, because each later element holds
 * the uuid of the one before it. The appends go through one helper in which an empty uuid means
 * failure. The list of written elements doubles as an undo list, and since the caller owns it, it
 * can span several file pairs.
 */
#include "Tasks/ShotFileImport.h"

#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/DateTimeClock.h>
#include <CommonDRELM/Entries/Device/DacDeviceV1.h>
#include <CommonDRELM/Entries/Device/DevicePropertyNames.h>
#include <CommonDRELM/Entries/Results/Space1D/DacEnvironmentConditionV1.h>
#include <CommonDRELM/Entries/Results/Space1D/EnvironmentPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/DacRawDataReferenceV1.h>
#include <CommonDRELM/Entries/Results/Space2D/RawDataPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>
#include <CommonDRELM/Entries/Test/ShotPropertyNames.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>
#include <CommonDRELM/Entries/Test/TestShotReferenceV1.h>

#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>

#include <Shared/Logging/Log.h>

#include <QFile>
#include <QSettings>
#include <QVector>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace Tasks {
namespace {

using CommonDRELM::Entries::Results::Space2D::DacRawDataV1;
using CommonDRELM::Entries::Results::Space2D::SampleInformationV1;

// Also the divisor of the stored hardware correction, so changing it keeps samples and correction
// consistent only while both use this constant.
constexpr double cShotImportFullScale = 1024.0;
// Peak of the reference wave before damping; the values stay far inside the range of qint32.
constexpr double cShotImportWaveAmplitude = 100000.0;
constexpr double cShotImportWavePeriods = 1.01;
// Checked after decoding, so it counts whole values and not bytes: a file of 23 bytes holds only 2
// and is refused.
constexpr int cShotImportMinimumSamples = 3;

// The whole big-endian doubles of the bytes; a trailing incomplete value is not a sample.
QVector<double> ShotImportDoubles(const QByteArray &bytes)
{
    // Integer division drops the incomplete tail: 20 bytes give 2 values, fewer than 8 give an
    // empty vector.
    const int count = bytes.size() / int(sizeof(quint64));
    QVector<double> values(count);
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    for (int index = 0; index < count; ++index) {
        // The bytes are swapped as an integer and only then copied into the double, so no double
        // with the wrong byte order ever exists. The copy with memcpy also avoids reading an
        // integer through a double pointer.
        const quint64 bits = qFromBigEndian<quint64>(data + index * sizeof(quint64));
        std::memcpy(&values[index], &bits, sizeof(double));
    }
    return values;
}

// 1.01 periods of a sine starting a hundredth of pi early, its envelope falling by (1 - D) per
// period; D lies in [0, 1).
QVector<qint32> ShotImportReferenceWave(const int count, const double damping)
{
    // The count must be above 0 for the step to be meaningful; the loader has refused short
    // recordings before it calls this.
    QVector<qint32> wave(count);
    const double step = 2.0 * M_PI * cShotImportWavePeriods / count;
    // The decay is per radian, so over a full period of 2 pi the exponent adds up to log(1 - D).
    // With D = 0.2 the envelope is 0.8 of its start after one period; with D = 0 the decay is 0
    // and the amplitude stays constant.
    const double decay = std::log(1.0 - damping) / (2.0 * M_PI);
    // At index 0 the envelope is 1 and the sine is sin(-pi / 100), about -0.03141, so the wave
    // starts at -3141 after truncation toward zero.
    for (int index = 0; index < count; ++index)
        wave[index] = qint32(std::trunc(cShotImportWaveAmplitude * std::exp(index * step * decay) *
                                        std::sin(step * index - M_PI / 100.0)));
    return wave;
}

// Gives the uuid of the new element, or an empty string both when the entry can no longer be
// changed and when the append itself yields none. Callers need only the one test for failure.
QString
ShotImportAppend(const std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> &entry,
                 const QVariant &value)
{
    // An entry that left the repository has no manipulation interface.
    const auto manipulation = entry->getManipulationInterface();
    return manipulation ? manipulation->appendDataElement(CommonDRELM::GetCurrentDateTimeMSecs(),
                                                          Bramlet::AppData::parsed, value,
                                                          Bramlet::Notification::PostCreate)
                        : QString();
}

} // namespace

// The target is filled only after the last check has passed, so a false result leaves rawData as
// the caller handed it over.
bool LoadDacRawDataFromSingleFile(const QFileInfo &tstFile, const QFileInfo &binFile,
                                  DacRawDataV1 &rawData)
{
    const QSettings description(tstFile.filePath(), QSettings::IniFormat);
    bool numeric = false;
    double damping = description.value(QStringLiteral("MeasurementInformation/DampingFactor"))
                         .toDouble(&numeric);
    // A missing or non-numeric damping factor is not an error: the reference wave is then
    // undamped.
    if (!numeric)
        damping = 0.0;
    // 1 would take the logarithm of 0, above it of a negative number.
    if (!(damping >= 0.0 && damping < 1.0)) {
        // The range test is written as a negation so that NaN, for which both comparisons are
        // false, ends up here too.
        MODULE_LOG().warning() << "LoadDacRawDataFromSingleFile() damping factor=" << damping
                               << " outside [0, 1) in file=" << tstFile.filePath();
        return false;
    }

    QFile binary(binFile.filePath());
    if (!binFile.exists() || !binary.open(QIODevice::ReadOnly)) {
        MODULE_LOG().warning() << "LoadDacRawDataFromSingleFile() could not read binary file="
                               << binFile.filePath();
        return false;
    }
    const QVector<double> values = ShotImportDoubles(binary.readAll());

    double largest = 0.0;
    for (const double value : values) {
        // An infinite value would become the divisor and reduce the finite samples to 0, and the
        // conversion of NaN to an integer is undefined, so one such value refuses the whole
        // recording.
        if (!std::isfinite(value)) {
            MODULE_LOG().warning()
                << "LoadDacRawDataFromSingleFile() value that is not a number in binary file="
                << binFile.filePath();
            return false;
        }
        largest = qMax(largest, std::abs(value));
    }
    // The divisor is never below 1. This avoids a division by zero for an empty or all-zero
    // recording and keeps weak signals from being stretched to full scale: a largest magnitude of
    // 0.5 gives a sample of 512, not 1024.
    if (!(largest > 1.0))
        largest = 1.0;
    // With a largest magnitude of 2048, the value -1000 becomes 1024 * -1000 / 2048 = -500.
    // Fractions are cut toward zero.
    QVector<qint32> samples(values.size());
    for (int index = 0; index < values.size(); ++index)
        samples[index] = qint32(std::trunc(cShotImportFullScale * values.at(index) / largest));

    // An empty file passes the loop above without a complaint and is refused here.
    if (samples.size() < cShotImportMinimumSamples) {
        MODULE_LOG().warning()
            << "LoadDacRawDataFromSingleFile() could not generate damped sine wave file="
            << binFile.filePath();
        return false;
    }
    SampleInformationV1 pd;
    SampleInformationV1 tv;
    pd.setSampleData(samples);
    // Takes its length from the scaled samples, so both series have one value per index.
    tv.setSampleData(ShotImportReferenceWave(samples.size(), damping));

    namespace RawDataNames = CommonDRELM::Entries::Results::Space2D::RawDataPropertyNames;
    // Stored as the variant read from the description, without conversion; a missing key therefore
    // passes on an invalid variant.
    rawData.setVariant(RawDataNames::SampleRate, description.value(QStringLiteral(
                                                     "MeasurementInformation/SampleRateHigh[Hz]")));
    // The inverse of the scaling: sample times correction gives back the recorded value, up to the
    // truncation. For a largest magnitude of 2048 the factor is 2, and the sample -500 stands for
    // -1000 again.
    rawData.setValue(RawDataNames::PdHardwareCorrection, largest / cShotImportFullScale);
    rawData.setValue(RawDataNames::PdCalibration, 1.0);
    rawData.setValue(RawDataNames::TvHardwareCorrection, 1.0);
    rawData.setValue(RawDataNames::TvCalibration, 1.0);
    rawData.setVariant(RawDataNames::Comment, QVariant());
    rawData.setValue(RawDataNames::SamplesPd, pd);
    rawData.setValue(RawDataNames::SamplesTv, tv);
    return true;
}

// Nothing is appended until the pair has been read completely. From then on each failing append
// undoes what written holds and ends the import at that step, so a shot is never appended without
// its raw data, nor a test reference without its shot.
ShotImportOutcome ImportShotPairIntoStorage(
    const std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> &shotEntry,
    const std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> &rawDataEntry,
    const std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> &testShotReferenceEntry,
    const QString &testUuid, const QFileInfo &tstFile, const QFileInfo &binFile,
    ShotImportElements &written)
{
    using namespace CommonDRELM::Entries;
    // Opened separately from the loader, which keeps its own settings object; the shot needs
    // further keys of the same description.
    const QSettings description(tstFile.filePath(), QSettings::IniFormat);
    const auto rawData = std::make_shared<DacRawDataV1>();
    // The null checks come first and short-circuit, so no file is decoded when an entry is
    // missing. That case is reported as Unreadable as well.
    if (!shotEntry || !rawDataEntry || !testShotReferenceEntry ||
        !LoadDacRawDataFromSingleFile(tstFile, binFile, *rawData)) {
        MODULE_LOG().warning() << "ImportSingleShotIntoStorage() could not dac raw data from file="
                               << binFile.filePath();
        return ShotImportOutcome::Unreadable;
    }

    // Shared by the three steps: appends one value, records it, or rolls back. It captures by
    // reference, so it changes the caller's list directly.
    const auto append =
        [&](const std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> &entry,
            const QVariant &value) {
            const QString uuid = ShotImportAppend(entry, value);
            if (!uuid.isEmpty()) {
                // Recorded only after success, so the undo loop below meets nothing but elements
                // that were really appended.
                written.append({entry, uuid});
                return uuid;
            }
            MODULE_LOG().warning()
                << "ImportSingleShotIntoStorage() could not append to entry=" << entry->getUuid()
                << " from file=" << binFile.filePath();
            // The failed element is not in the list. If the reference of the second pair fails,
            // the three elements of the first pair and the raw data and shot of the second are
            // deactivated. An entry without a manipulation interface is passed over.
            for (const auto &[appendedTo, appended] : qAsConst(written))
                if (const auto manipulation = appendedTo->getManipulationInterface())
                    manipulation->changeDataElementActivationByUuid(appended, false);
            return QString();
        };

    const QString rawDataUuid = append(rawDataEntry, QVariant::fromValue(rawData));
    if (rawDataUuid.isEmpty())
        return ShotImportOutcome::WriteFailed;
    // The shot carries no samples itself, only the uuids of the raw data entry and of the element
    // in it.
    Results::Space2D::DacRawDataReferenceV1 reference;
    reference.setRawDataEntryRef(rawDataEntry->getUuid());
    reference.setRawDataRef(rawDataUuid);

    const auto shot = std::make_shared<Test::ShotV1>();
    shot->setVariant(Test::ShotPropertyNames::CoreName,
                     description.value(QStringLiteral("MeasurementInformation/Phase")));
    shot->setTestRef(testUuid);
    shot->setRawData(QVariant::fromValue(reference));
    // A missing or non-numeric version converts to 0 and so counts as an old file whose
    // description supplies the environment. From version 3 on the shot gets no environment here.
    if (description.value(QStringLiteral("VersionInformation/FileVersion")).toInt() <= 2) {
        Results::Space1D::DacEnvironmentConditionV1 environment;
        for (const auto &[property, key] :
             {std::pair{Results::Space1D::EnvironmentPropertyNames::Temperature,
                        "MeasurementInformation/Temperature[C]"},
              {Results::Space1D::EnvironmentPropertyNames::Humidity,
               "MeasurementInformation/Humidity[%]"},
              {Results::Space1D::EnvironmentPropertyNames::Pressure,
               "MeasurementInformation/Pressure[Pa]"}})
            environment.setVariant(property, description.value(QLatin1String(key)));
        shot->setEnvironment(environment);
    }
    // The voltage has a floor of 0.05: a missing or unreadable peak converts to 0 and is stored as
    // 0.05, while 12.5 stays 12.5.
    shot->setTargetVoltage(qMax(
        0.05,
        description.value(QStringLiteral("MeasurementInformation/VoltagePeak[kV]")).toDouble()));
    shot->setVariant(Test::ShotPropertyNames::Gain,
                     description.value(QStringLiteral("MeasurementInformation/Gain")));
    shot->setMeasurementType(int(CommonDRELM::DAC::utils::ConvertDacDeviceModeToModeId(
        CommonDRELM::DAC::DacMeasurementMode)));
    shot->setVariant(Test::ShotPropertyNames::AvailableForAnalysis, true);
    Device::DacDeviceV1 device;
    // Stored as int, as imported shots always were.
    device.setVariant(Device::DevicePropertyNames::AdcResolution, 12);
    shot->setDevice(device);
    // Has to come before the link is built, which needs the uuid this returns.
    const QString shotUuid = append(shotEntry, QVariant::fromValue(shot));
    if (shotUuid.isEmpty())
        return ShotImportOutcome::WriteFailed;

    const auto link = std::make_shared<Test::TestShotReferenceV1>();
    link->setShotDataRef(shotUuid);
    link->setTestRef(testUuid);
    // A failure at this last step also deactivates the raw data and the shot, so no shot stays
    // active without its tie to the test.
    return append(testShotReferenceEntry, QVariant::fromValue(link)).isEmpty()
               ? ShotImportOutcome::WriteFailed
               : ShotImportOutcome::Imported;
}

// Uses a list of its own, so a rollback touches only the elements of this pair. Unreadable and
// WriteFailed both become false; a caller that must tell them apart needs the function above.
bool ImportSingleShotIntoStorage(
    const std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> &shotEntry,
    const std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> &rawDataEntry,
    const std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> &testShotReferenceEntry,
    const QString &testUuid, const QFileInfo &tstFile, const QFileInfo &binFile)
{
    ShotImportElements written;
    return ImportShotPairIntoStorage(shotEntry, rawDataEntry, testShotReferenceEntry, testUuid,
                                     tstFile, binFile, written) == ShotImportOutcome::Imported;
}

} // namespace Tasks
