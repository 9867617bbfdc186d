#include "CommonDRELM/DAC/ShotDataExtraction.h"

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/DataEntryProperty.h>
#include <CommonDRELM/Entries/Results/Space2D/DacRawDataReferenceV1.h>
#include <CommonDRELM/Entries/Results/Space2D/RawDataPropertyNames.h>
#include <CommonDRELM/Entries/Test/ShotPropertyNames.h>

#include <Shared/Logging/Log.h>

#include <Utilities/Conversion/NamedConverter.h>
#include <Utilities/FrameworkVisitor.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryStorageInterface.h>
#include <Bramlet/AppData/Interfaces/StorageInterface.h>
#include <Bramlet/AppData/Interfaces/StorageQueryInterface.h>

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

namespace CommonDRELM::DAC::utils {
namespace {

using Entries::Results::Space2D::DacRawDataReferenceV1;
using Entries::Results::Space2D::DacRawDataV1;
using Entries::Results::Space2D::DacRawDataV1ConstPtr;
using Entries::Results::Space2D::DacRawDataV1Ptr;
using Entries::Results::Space2D::SampleData;
using Entries::Results::Space2D::SampleInformationV1;
using Entries::Results::Space2D::SampleInformationV1ConstPtr;
using Entries::Results::Space2D::SampleInformationV1Ptr;
using Entries::Test::ShotV1;

constexpr double DefaultShotSampleRate = 105000000.0;
constexpr double DefaultShotFactor = 1.0;
constexpr qint64 ShotRawDataLoadTimeoutMs = 5000;

// Raw data that cannot be found hold no values, so that every read of them falls back with its
// warning (the values of a new raw-data entry would read as a sample rate and factors of 0).
DacRawDataV1 MissingRawData()
{
    DacRawDataV1 rawData;
    for (const QString &name : rawData.getPropertyNames())
        rawData.set(name, QVariant());
    return rawData;
}

// The raw-data entry of that uuid. A file opened without its data (as the analysis opens
// measurement files) has only the entries that were asked for: the entry is then loaded from the
// storage that holds it, a bounded wait for the analysis' workers and the step threads that read
// a shot first; the screens read shots whose raw data the analysis has loaded.
std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> ShotRawDataEntry(
    const std::shared_ptr<Bramlet::AppData::Interfaces::RepositoryInterface> &repository,
    const QString &entryUuid)
{
    const auto entries = repository ? repository->getDataEntryInterface() : nullptr;
    if (!entries || entryUuid.isEmpty())
        return nullptr;
    if (auto entry = entries->getDataEntryByUuid(entryUuid))
        return entry;
    const auto storages = repository->getStorageInterface();
    for (const QString &name : storages->getStorageNames()) {
        const auto storage = storages->getStorage(name);
        if (!storage || !storage->getQueryInterface()->hasDataEntry(entryUuid))
            continue;
        const auto loaded = GetDataEntriesFromStorageByUuids(
            storage, {entryUuid}, ShotRawDataLoadTimeoutMs, Bramlet::AppData::LoadNoData);
        return loaded.isEmpty() ? nullptr : loaded.first();
    }
    return nullptr;
}

DacRawDataV1 RawDataOfShot(const ShotV1 &shot)
{
    const QVariant value = shot.rawData();
    if (!shot.hasRawDataReference())
        return value.canConvert<DacRawDataV1>() ? value.value<DacRawDataV1>() : MissingRawData();

    const auto reference = value.value<DacRawDataReferenceV1>();
    const QString entryUuid = reference.rawDataEntryRef();
    const QString elementUuid = reference.rawDataRef();
    Utilities::FrameworkVisitor visitor;
    const auto entry = ShotRawDataEntry(visitor.getAppData(), entryUuid);
    const auto element =
        entry ? entry->getQueryInterface()->getDataElementByUuid(elementUuid) : nullptr;
    const auto parsed = element ? element->getQueryInterface()->getParsedData() : nullptr;
    if (!parsed)
        return MissingRawData();
    // Stored as a shared pointer; a file parses it as the record itself.
    if (parsed->canConvert<DacRawDataV1Ptr>()) {
        if (const auto pointer = parsed->value<DacRawDataV1Ptr>())
            return *pointer;
    }
    if (parsed->canConvert<DacRawDataV1ConstPtr>()) {
        if (const auto pointer = parsed->value<DacRawDataV1ConstPtr>())
            return *pointer;
    }
    return parsed->canConvert<DacRawDataV1>() ? parsed->value<DacRawDataV1>() : MissingRawData();
}

bool ReadRawDataDouble(const DacRawDataV1 &rawData, const QString &propertyName, double &value)
{
    bool ok = false;
    const double read = rawData.get(propertyName).toDouble(&ok);
    if (ok)
        value = read;
    return ok;
}

// The read of the shot's raw data; the given result for an empty shot.
template<typename Result, typename Read>
Result ReadShotRawData(const ShotV1 &shot, const Result &emptyShotResult, const Read &read)
{
    return shot.isEmpty() ? emptyShotResult : read(RawDataOfShot(shot));
}

} // namespace

double ExtractSampleRateFromShot(const ShotV1 &shot)
{
    return ReadShotRawData(shot, DefaultShotSampleRate, ExtractSampleRateFromShotRawData);
}

double ExtractSampleRateFromShotRawData(const DacRawDataV1 &rawData)
{
    double rate = DefaultShotSampleRate;
    if (!ReadRawDataDouble(rawData, Entries::Results::Space2D::RawDataPropertyNames::SampleRate,
                           rate))
        MODULE_LOG().warning()
            << "CommonDRELM::DAC::utils::ExtractSampleRateFromShotRawData() failed getting "
               "sample rate";
    return rate;
}

double ExtractCalibrationFactorFromShot(const ShotV1 &shot, const QString &propertyName)
{
    return ReadShotRawData(shot, DefaultShotFactor, [&](const DacRawDataV1 &rawData) {
        return ExtractCalibrationFactorFromShotRawData(rawData, propertyName);
    });
}

double ExtractCalibrationFactorFromShotRawData(const DacRawDataV1 &rawData,
                                               const QString &propertyName)
{
    double factor = DefaultShotFactor;
    if (!ReadRawDataDouble(rawData, propertyName, factor))
        MODULE_LOG().warning() << "CommonDRELM::DAC::utils::ExtractCalibrationFactorFromShotRawData"
                                  "() failed get calibration factor "
                               << "from property=" << propertyName;
    return factor;
}

double ExtractHardwareCorrectionFromShot(const ShotV1 &shot, const QString &propertyName)
{
    return ReadShotRawData(shot, DefaultShotFactor, [&](const DacRawDataV1 &rawData) {
        return ExtractHardwareCorrectionFromShotRawData(rawData, propertyName);
    });
}

double ExtractHardwareCorrectionFromShotRawData(const DacRawDataV1 &rawData,
                                                const QString &propertyName)
{
    double correction = DefaultShotFactor;
    if (!ReadRawDataDouble(rawData, propertyName, correction))
        MODULE_LOG().warning()
            << "CommonDRELM::DAC::utils::ExtractHardwareCorrectionFromShotRawData() failed get "
               "hw correction from"
            << " property=" << propertyName;
    return correction;
}

SampleInformationV1ConstPtr ExtractSampleInformationFromShot(const ShotV1 &shot,
                                                             const QString &propertyName)
{
    return ReadShotRawData(shot, SampleInformationV1ConstPtr(), [&](const DacRawDataV1 &rawData) {
        return ExtractSampleInformationFromShotRawData(rawData, propertyName);
    });
}

SampleInformationV1ConstPtr ExtractSampleInformationFromShotRawData(const DacRawDataV1 &rawData,
                                                                    const QString &propertyName)
{
    // Kept as a pointer while measured; a file reads the nested entry back as the record.
    const QVariant value = rawData.get(propertyName);
    if (value.canConvert<SampleInformationV1ConstPtr>()) {
        if (auto information = value.value<SampleInformationV1ConstPtr>())
            return information;
    }
    if (value.canConvert<SampleInformationV1Ptr>()) {
        if (auto information = value.value<SampleInformationV1Ptr>())
            return information;
    }
    if (value.userType() == qMetaTypeId<SampleInformationV1>())
        return std::make_shared<const SampleInformationV1>(value.value<SampleInformationV1>());
    return nullptr;
}

QVector<SampleData> ExtractSampleDataFromShot(const ShotV1 &shot, const QString &propertyName)
{
    QVector<SampleData> samples;
    if (shot.isEmpty())
        return samples;
    const auto information =
        ExtractSampleInformationFromShotRawData(RawDataOfShot(shot), propertyName);
    if (!information || !information->getSampleData(samples)) {
        MODULE_LOG().warning() << "DAC::utils::ExtractSampleDataFromShot() failed getting "
                                  "sample data";
        return {};
    }
    return samples;
}

QVector<SampleData> ExtractSampleDataFromShotRawData(const DacRawDataV1 &rawData,
                                                     const QString &propertyName)
{
    QVector<SampleData> samples;
    const auto information = ExtractSampleInformationFromShotRawData(rawData, propertyName);
    if (!information || !information->getSampleData(samples)) {
        MODULE_LOG().warning() << "CommonDRELM::DAC::utils::ExtractSampleDataFromShotRawData() "
                                  "failed getting sample data";
        return {};
    }
    return samples;
}

bool ExtractEnvironmentConditionValue(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                      const ShotV1 &shot, const QString &conditionName,
                                      const QString &specificationName, double &value)
{
    if (shot.isEmpty())
        return false;
    Utilities::Conversion::NamedConverter converter(
        context, specificationName,
        [] {
            const QCoreApplication *application = QCoreApplication::instance();
            return application ? application->property("current_language").value<QLocale>()
                               : QLocale();
        },
        {QStringLiteral("bestFit"), QVariant()}, {});
    // The test set reports the number alone, and so it is stored.
    converter.setParsingOption(QStringLiteral("allowValueOnly"));
    DataEntryProperty property;
    if (!shot.findNestedProperty({Entries::Test::ShotPropertyNames::Environment, conditionName},
                                 property))
        return false;
    // A request the test set did not answer yet leaves an empty text: no reading, not 0.
    double parsed = 0.0;
    if (!converter.parseStringAndConvertValueToInputPrefix(property.getValue().toString(), parsed,
                                                           nullptr, nullptr, nullptr))
        return false;
    value = converter.clipInputPrefixValueToRange(parsed);
    return true;
}

QString CheckAndFixDacSerialNumberFormat(const QString &serialNumber)
{
    static const QStringList replacedLetters{QStringLiteral("E"), QStringLiteral("V")};
    QString normalised = serialNumber.toUpper();
    for (const QString &letter : replacedLetters)
        normalised.replace(letter, QStringLiteral("0"), Qt::CaseSensitive);
    return normalised;
}

} // namespace CommonDRELM::DAC::utils
