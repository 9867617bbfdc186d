/*
 * Reads typed values out of a shot: sample rate, factors and samples from its raw data, and gain,
 * versions, serial number and environment readings from the shot itself. The raw data are looked
 * up first in the shot, then through its reference in the repository and finally in the
 * repository's storages. Most reads come in pairs, where the shot variant resolves the raw data
 * and the raw-data variant does the reading and logs a failed conversion. Each shot variant
 * resolves the raw data anew, so a caller needing several values can fetch them once with
 * ShotRawData() and use the raw-data variants.
 */
#include "CommonDRELM/DAC/ShotDataExtraction.h"

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/DataEntryProperty.h>
#include <CommonDRELM/Entries/Device/DacDeviceV1.h>
#include <CommonDRELM/Entries/Device/DevicePropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/DacRawDataReferenceV1.h>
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

#include <optional>

namespace CommonDRELM::DAC::utils {
namespace {

using Entries::Results::Space2D::DacRawDataReferenceV1;
using Entries::Results::Space2D::DacRawDataV1;
using Entries::Results::Space2D::DacRawDataV1ConstPtr;
using Entries::Results::Space2D::DacRawDataV1Ptr;
using Entries::Results::Space2D::SampleData;
using Entries::Results::Space2D::SampleInformationV1;
using Entries::Results::Space2D::SampleInformationV1ConstPtr;
using Entries::Test::ShotV1;

// This default and the factor below answer for an empty shot alone. When a value in existing raw
// data does not convert, the fallback comes from the raw-data record's own accessor, so a change
// here does not reach that case.
constexpr double DefaultShotSampleRate = 105000000.0;
constexpr double DefaultShotFactor = 1.0;

// Upper bound in milliseconds handed to the storage load, so a first read of a shot can hold up
// the calling thread for seconds.
constexpr qint64 ShotRawDataLoadTimeoutMs = 5000;

// Raw data that cannot be found hold no values, so that every read of them falls back (the
// values of a new raw-data entry would read as a sample rate and factors of 0).
DacRawDataV1 MissingRawData()
{
    DacRawDataV1 rawData;
    // Overwrites every property of the fresh record with an invalid QVariant. Without this loop
    // its initial values would pass as real readings and convert without a warning.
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
    // A missing repository, a missing entry interface or an empty uuid ends the lookup before any
    // storage is asked.
    const auto entries = repository ? repository->getDataEntryInterface() : nullptr;
    if (!entries || entryUuid.isEmpty())
        return nullptr;
    // An entry the repository already has is returned at once; the storages, and the possible
    // wait, come into play only when it is absent.
    if (auto entry = entries->getDataEntryByUuid(entryUuid))
        return entry;
    const auto storages = repository->getStorageInterface();
    for (const QString &name : storages->getStorageNames()) {
        const auto storage = storages->getStorage(name);
        // The first storage that reports the uuid decides the result. If its load brings nothing,
        // the remaining storages are not tried.
        if (!storage || !storage->getQueryInterface()->hasDataEntry(entryUuid))
            continue;
        const auto loaded = GetDataEntriesFromStorageByUuids(
            storage, {entryUuid}, ShotRawDataLoadTimeoutMs, Bramlet::AppData::LoadNoData);
        return loaded.isEmpty() ? nullptr : loaded.first();
    }
    return nullptr;
}

// The raw data the shot holds or references; none when they cannot be found.
std::optional<DacRawDataV1> FoundShotRawData(const ShotV1 &shot)
{
    const QVariant value = shot.rawData();
    // Without a reference the shot's value must itself convert to a raw-data record. A value of
    // another type counts as not found, rather than as a default record full of zeros.
    if (!shot.hasRawDataReference())
        return value.canConvert<DacRawDataV1>() ? std::optional(value.value<DacRawDataV1>())
                                                : std::nullopt;

    // The reference carries two uuids: one names the entry, the other the element within that
    // entry whose parsed data are the record.
    const auto reference = value.value<DacRawDataReferenceV1>();
    const QString entryUuid = reference.rawDataEntryRef();
    const QString elementUuid = reference.rawDataRef();
    Utilities::FrameworkVisitor visitor;
    const auto entry = ShotRawDataEntry(visitor.getAppData(), entryUuid);
    // Each step of the chain depends on the one before, so a missing entry, element or parse
    // result all arrive as null at the one check below.
    const auto element =
        entry ? entry->getQueryInterface()->getDataElementByUuid(elementUuid) : nullptr;
    const auto parsed = element ? element->getQueryInterface()->getParsedData() : nullptr;
    if (!parsed)
        return std::nullopt;
    // Stored as a shared pointer; a file parses it as the record itself.
    if (parsed->canConvert<DacRawDataV1Ptr>()) {
        // A null pointer held in the variant is not dereferenced; control falls through to the
        // next form, ending with the plain record.
        if (const auto pointer = parsed->value<DacRawDataV1Ptr>())
            return *pointer;
    }
    if (parsed->canConvert<DacRawDataV1ConstPtr>()) {
        if (const auto pointer = parsed->value<DacRawDataV1ConstPtr>())
            return *pointer;
    }
    return parsed->canConvert<DacRawDataV1>() ? std::optional(parsed->value<DacRawDataV1>())
                                              : std::nullopt;
}

// The read of the shot's raw data; the given result for an empty shot.
template<typename Result, typename Read>
Result ReadShotRawData(const ShotV1 &shot, const Result &emptyShotResult, const Read &read)
{
    // The empty check comes first because ShotRawData() would hand back a record without values,
    // and reading that would log a warning. The callable gets a temporary record, so its result
    // must not refer into it.
    return shot.isEmpty() ? emptyShotResult : read(ShotRawData(shot));
}

// A factor of the raw data; its fallback, with the failure text and the property's name, when it
// is no number.
double ReadRawDataFactor(const DacRawDataV1 &rawData, const EntryPropertyKey<double> &property,
                         const char *failure)
{
    bool converted = false;
    // The accessor supplies the fallback itself and reports through the flag whether the value
    // converted. The flag only decides about the warning; the factor is returned either way.
    const double factor = rawData.factor(property, &converted);
    if (!converted)
        MODULE_LOG().warning() << failure << property.name();
    return factor;
}

QVersionNumber ShotDeviceVersion(const ShotV1 &shot, const EntryPropertyKey<QString> &property)
{
    // Takes the leading numeric part of the text, so "4.6.1" gives 4.6.1, while a text that does
    // not begin with a number gives a null version. Callers must expect a null version, which
    // compares lower than 4.6.
    return QVersionNumber::fromString(shot.device().value(property));
}

} // namespace

DacRawDataV1 ShotRawData(const ShotV1 &shot)
{
    // Returned before the lookup, so an empty shot costs no storage access and leaves no log line.
    if (shot.isEmpty())
        return MissingRawData();
    // The record is moved out of the local optional, which spares a copy of it.
    if (auto rawData = FoundShotRawData(shot))
        return std::move(*rawData);
    MODULE_LOG().warning() << "CommonDRELM::DAC::utils::ShotRawData() found no raw data of the "
                              "shot";
    return MissingRawData();
}

double ExtractSampleRateFromShot(const ShotV1 &shot)
{
    // The raw-data variant is passed as the callable itself, so both variants share one conversion
    // and one warning text.
    return ReadShotRawData(shot, DefaultShotSampleRate, ExtractSampleRateFromShotRawData);
}

double ExtractSampleRateFromShotRawData(const DacRawDataV1 &rawData)
{
    bool converted = false;
    // On a failed conversion the rate is already the accessor's fallback; the warning is the only
    // sign that it was not measured, as the return value does not tell the two apart.
    const double rate = rawData.sampleRate(&converted);
    if (!converted)
        MODULE_LOG().warning() << "CommonDRELM::DAC::utils::ExtractSampleRateFromShotRawData() "
                                  "failed getting sample rate";
    return rate;
}

double ExtractCalibrationFactorFromShot(const ShotV1 &shot,
                                        const EntryPropertyKey<double> &property)
{
    // The property is captured by reference, which holds because the callable runs before this
    // function returns. It must not be stored for later use.
    return ReadShotRawData(shot, DefaultShotFactor, [&property](const DacRawDataV1 &rawData) {
        return ExtractCalibrationFactorFromShotRawData(rawData, property);
    });
}

double ExtractCalibrationFactorFromShotRawData(const DacRawDataV1 &rawData,
                                               const EntryPropertyKey<double> &property)
{
    // Calibration factors and hardware corrections are read in the same way; just the log text
    // differs, so that a failure shows which kind of factor was asked for.
    return ReadRawDataFactor(rawData, property,
                             "CommonDRELM::DAC::utils::ExtractCalibrationFactorFromShotRawData() "
                             "failed get calibration factor from property=");
}

double ExtractHardwareCorrectionFromShot(const ShotV1 &shot,
                                         const EntryPropertyKey<double> &property)
{
    // An empty shot gives 1.0, which leaves a value multiplied by the correction unchanged.
    return ReadShotRawData(shot, DefaultShotFactor, [&property](const DacRawDataV1 &rawData) {
        return ExtractHardwareCorrectionFromShotRawData(rawData, property);
    });
}

double ExtractHardwareCorrectionFromShotRawData(const DacRawDataV1 &rawData,
                                                const EntryPropertyKey<double> &property)
{
    return ReadRawDataFactor(rawData, property,
                             "CommonDRELM::DAC::utils::ExtractHardwareCorrectionFromShotRawData() "
                             "failed get hw correction from property=");
}

SampleInformationV1ConstPtr
ExtractSampleInformationFromShot(const ShotV1 &shot,
                                 const EntryPropertyKey<SampleInformationV1> &property)
{
    // The empty-shot result is spelled as a typed null pointer because the helper deduces its
    // return type from this argument.
    return ReadShotRawData(shot, SampleInformationV1ConstPtr(),
                           [&property](const DacRawDataV1 &rawData) {
                               return ExtractSampleInformationFromShotRawData(rawData, property);
                           });
}

SampleInformationV1ConstPtr
ExtractSampleInformationFromShotRawData(const DacRawDataV1 &rawData,
                                        const EntryPropertyKey<SampleInformationV1> &property)
{
    // No warning here: a null pointer is an ordinary answer, and callers have to test for it
    // before use.
    return rawData.samples(property);
}

QVector<SampleData> ExtractSampleDataFromShot(const ShotV1 &shot,
                                              const EntryPropertyKey<SampleInformationV1> &property)
{
    // Checks for an empty shot itself instead of using the common helper, since the result is an
    // empty list without a log line.
    if (shot.isEmpty())
        return {};
    bool decoded = false;
    // Raw data that cannot be found can leave two warnings, one from the lookup and one from the
    // failed decoding here. An empty list therefore does not tell which step failed; the log does.
    QVector<SampleData> samples = ShotRawData(shot).sampleData(property, &decoded);
    if (!decoded)
        MODULE_LOG().warning() << "DAC::utils::ExtractSampleDataFromShot() failed getting "
                                  "sample data";
    return samples;
}

QVector<SampleData>
ExtractSampleDataFromShotRawData(const DacRawDataV1 &rawData,
                                 const EntryPropertyKey<SampleInformationV1> &property)
{
    bool decoded = false;
    // The flag separates samples that failed to decode from a list that is merely empty, which
    // could not be told from the returned vector.
    QVector<SampleData> samples = rawData.sampleData(property, &decoded);
    if (!decoded)
        MODULE_LOG().warning() << "CommonDRELM::DAC::utils::ExtractSampleDataFromShotRawData() "
                                  "failed getting sample data";
    return samples;
}

quint8 ExtractAdcResolutionFromShot(const ShotV1 &shot)
{
    // Unlike the gain below, this has no check for an empty shot, because the shot's accessor
    // already covers that case.
    return shot.adcResolution();
}

quint32 ExtractGainFromShot(const ShotV1 &shot)
{
    return shot.isEmpty() ? 0 : quint32(shot.gain());
}

QString ExtractSerialNumberFromShot(const ShotV1 &shot)
{
    return shot.device().serialNumber();
}

QVersionNumber ExtractDeviceVersionFromShot(const ShotV1 &shot)
{
    return ShotDeviceVersion(shot, Entries::Device::DevicePropertyNames::SoftwareVersion);
}

QVersionNumber ExtractFpgaVersionFromShot(const ShotV1 &shot)
{
    return ShotDeviceVersion(shot, Entries::Device::DevicePropertyNames::FpgaVersion);
}

DacSampleStatus ExtractSampleStatusFromShot(const ShotV1 &shot)
{
    // The decision is left to the device record, so the version rule lives in one place and is not
    // repeated by comparing the FPGA version here.
    return shot.device().deliversValidSamples() ? SamplesValid : SamplesMalformed;
}

bool ExtractEnvironmentConditionValue(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                      const ShotV1 &shot, const QString &conditionName,
                                      const QString &specificationName, double &value)
{
    if (shot.isEmpty())
        return false;
    // The language is supplied as a callback and read from the application's property. Without an
    // application object, or without that property, the default QLocale applies; the language
    // matters because decimal separators differ between locales.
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
    // The path has two levels, the shot's environment group and the condition's name inside it. If
    // either is missing there is no reading, and the function fails before parsing.
    if (!shot.findNestedProperty(
            {Entries::Test::ShotPropertyNames::Environment.name(), conditionName}, property))
        return false;
    // A request the test set did not answer yet leaves an empty text: no reading, not 0.
    double parsed = 0.0;
    // Parsing goes into a local variable, so that a failure leaves the caller's value as it was.
    if (!converter.parseStringAndConvertValueToInputPrefix(property.getValue().toString(), parsed,
                                                           nullptr, nullptr, nullptr))
        return false;
    // The parsed number passes through the converter's range clipping before it is handed out, so
    // the result can differ from the stored text.
    value = converter.clipInputPrefixValueToRange(parsed);
    return true;
}

QString CheckAndFixDacSerialNumberFormat(const QString &serialNumber)
{
    static const QStringList replacedLetters{QStringLiteral("E"), QStringLiteral("V")};
    // Upper-casing has to come first, because the replacement is case-sensitive: "ev12a" becomes
    // "EV12A" and then "0012A". Both sides of a comparison need this form, and serial numbers that
    // differ only in E, V or 0 at the same place become equal.
    QString normalised = serialNumber.toUpper();
    for (const QString &letter : replacedLetters)
        normalised.replace(letter, QStringLiteral("0"), Qt::CaseSensitive);
    return normalised;
}

} // namespace CommonDRELM::DAC::utils
