#include "CommonDRELM/DAC/ShotDataExtraction.h"

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/DataEntryProperty.h>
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
using Entries::Test::ShotV1;

constexpr qint64 ShotRawDataLoadTimeoutMs = 5000;

// Raw data that cannot be found hold no values, so that every read of them falls back (the
// values of a new raw-data entry would read as a sample rate and factors of 0).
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

// The raw data the shot holds or references; none when they cannot be found.
std::optional<DacRawDataV1> FoundShotRawData(const ShotV1 &shot)
{
    const QVariant value = shot.rawData();
    if (!shot.hasRawDataReference())
        return value.canConvert<DacRawDataV1>() ? std::optional(value.value<DacRawDataV1>())
                                                : std::nullopt;

    const auto reference = value.value<DacRawDataReferenceV1>();
    const QString entryUuid = reference.rawDataEntryRef();
    const QString elementUuid = reference.rawDataRef();
    Utilities::FrameworkVisitor visitor;
    const auto entry = ShotRawDataEntry(visitor.getAppData(), entryUuid);
    const auto element =
        entry ? entry->getQueryInterface()->getDataElementByUuid(elementUuid) : nullptr;
    const auto parsed = element ? element->getQueryInterface()->getParsedData() : nullptr;
    if (!parsed)
        return std::nullopt;
    // Stored as a shared pointer; a file parses it as the record itself.
    if (parsed->canConvert<DacRawDataV1Ptr>()) {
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

} // namespace

DacRawDataV1 ShotRawData(const ShotV1 &shot)
{
    if (shot.isEmpty())
        return MissingRawData();
    if (auto rawData = FoundShotRawData(shot))
        return std::move(*rawData);
    MODULE_LOG().warning() << "CommonDRELM::DAC::utils::ShotRawData() found no raw data of the "
                              "shot";
    return MissingRawData();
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
    if (!shot.findNestedProperty(
            {Entries::Test::ShotPropertyNames::Environment.name(), conditionName}, property))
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
