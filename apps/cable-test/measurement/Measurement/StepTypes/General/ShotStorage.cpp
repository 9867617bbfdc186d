// Shot storage of the data request step: raw data, shot record, test link and analysis result.
#include "Measurement/StepTypes/General/ShotStorage.h"
#include "Measurement/StepTypes/General/DacRequestDataHandler.h"

#include <Measurement/StepTypes/utils/DeviceAttributes.h>
#include <Measurement/StepTypes/utils/SequenceVariables.h>

#include <Analysis/Calculators/DacMeasurementStatisticsCalculator.h>
#include <Analysis/utils/AnalyzeShot.h>

#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/DateTimeClock.h>
#include <CommonDRELM/Entries/Calibration/CalibrationPropertyNames.h>
#include <CommonDRELM/Entries/Device/DacDeviceV1.h>
#include <CommonDRELM/Entries/Results/Space1D/DacEnvironmentConditionV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacRawDataReferenceV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>
#include <CommonDRELM/Entries/Test/DacResultV1.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>
#include <CommonDRELM/Entries/Test/TestShotReferenceV1.h>
#include <DacDeviceHardwareMapping.h>

#include <Shared/Helpers/Helpers.h>
#include <Shared/Logging/Log.h>

#include <Utilities/Conversion/NamedConverter.h>
#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppData/Interfaces/DataEntryMemoryStrategyInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryStorageInterface.h>
#include <Bramlet/AppData/Interfaces/StorageManipulationInterface.h>

#include <QJsonDocument>

namespace Measurement::StepTypes::General {
namespace {

using CommonDRELM::Entries::Results::Space2D::DacRawDataV1;
using CommonDRELM::Entries::Results::Space2D::SampleData;
using CommonDRELM::Entries::Results::Space2D::SampleInformationV1;

// Keys of m_lastElementIdentifiers. storeShotElements fills them after each append and reads them
// back to find the elements that a repeat overwrites.
const QString cShotStorageShotId = QStringLiteral("shot_id");
const QString cShotStorageRawDataId = QStringLiteral("raw_data_id");

// The record an element holds, by value or behind a shared pointer; default when neither.
template<typename Record> Record ShotStorageRecord(const std::shared_ptr<QVariant> &value)
{
    // Callers cannot tell a missing value from a default record, so they have to test the result
    // with isValid() or isDefault().
    if (!value)
        return Record();
    if (value->canConvert<std::shared_ptr<Record>>()) {
        if (const auto pointer = value->value<std::shared_ptr<Record>>())
            return *pointer;
    }
    // QVariant treats a pointer to a const record as a type of its own, so it needs a separate
    // check. A null pointer of either kind falls through to the next attempt.
    if (value->canConvert<std::shared_ptr<const Record>>()) {
        if (const auto pointer = value->value<std::shared_ptr<const Record>>())
            return *pointer;
    }
    if (value->canConvert<Record>())
        return value->value<Record>();
    return Record();
}

// Makes the stored images of both channels at once, their blocks sharing the cores, so that the
// write to the file, which makes them otherwise one after the other, finds them made.
void CompressShotChannels(const DacRawDataV1 &rawData)
{
    namespace RawDataNames = CommonDRELM::Entries::Results::Space2D::RawDataPropertyNames;
    SampleInformationV1::CompressSamples(
        {rawData.value(RawDataNames::SamplesTv), rawData.value(RawDataNames::SamplesPd)});
}

// Once written the images are not kept beside the plain samples.
void ReleaseShotChannelImages(const DacRawDataV1 &rawData)
{
    namespace RawDataNames = CommonDRELM::Entries::Results::Space2D::RawDataPropertyNames;
    rawData.value(RawDataNames::SamplesTv).releaseCompressedSamples();
    rawData.value(RawDataNames::SamplesPd).releaseCompressedSamples();
}

// How many shots (and their raw data) an entry keeps loaded (KeptShotsSetting).
qint64 ShotStorageKeptShots(CommonDRELM::Devices::DeviceRequestResponseProvider &provider)
{
    const auto appConfig = provider.getAppConfig();
    if (!appConfig)
        return DacRequestDataHandler::DefaultKeptShots;
    // A setting of 0 or below is raised to 1, so the newest shot is kept in any case. A missing
    // setting gives DefaultKeptShots.
    return qMax<qint64>(1, DacUtils::ReadConfigurationValue<qint64>(
                               appConfig,
                               appConfig->getPathFromPathElements(
                                   {provider.getContext(Shared::GuiContexts::Modules),
                                    QStringLiteral("dac"), QStringLiteral("measurement"),
                                    QString::fromLatin1(DacRequestDataHandler::KeptShotsSetting)}),
                               DacRequestDataHandler::DefaultKeptShots));
}

void InstallKeptShotsStrategy(const DacRequestDataHandler::EntryPtr &entry, const qint64 &limit)
{
    const auto strategy = entry->getMemoryStrategyInterface();
    // An entry that already has a strategy keeps it. A changed setting therefore acts on entries
    // that get their strategy afterwards, not on those set up by an earlier shot. A limit of 20 is
    // passed on as the JSON object {"limit": 20}.
    if (strategy && !strategy->hasMemoryStrategy())
        strategy->installMemoryStrategy(
            QStringLiteral("last"),
            QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("limit"), limit}})
                                  .toJson(QJsonDocument::Indented)));
}

} // namespace

ShotStorage::ShotStorage(DacRequestDataHandler &step) : m_step(step)
{}

ShotStorage::~ShotStorage() = default;

QString ShotStorage::readDeviceText(const QStringList &elements) const
{
    return utils::ReadDeviceValue<QString>(m_step.getDeviceRequestResponseProvider(), elements,
                                           QString());
}

// The device attribute catalog/<category>/entry names the entry by its identifier. The entry of
// the last shot is reused while that identifier stays the same; after a change it is looked up
// again, and an empty attribute gives null instead of the old entry.
ShotStorage::EntryPtr ShotStorage::entryByIdentifierAttribute(const EntryPtr &current,
                                                              const QString &category) const
{
    const QString identifier =
        readDeviceText({QStringLiteral("catalog"), category, QStringLiteral("entry")});
    if (current && current->getUuid() == identifier)
        return current;
    const auto appData = Utilities::GetAppDataRepositoryInterface();
    return appData && !identifier.isEmpty()
               ? appData->getDataEntryInterface()->getDataEntryByUuid(identifier)
               : nullptr;
}

// Volatile entries are found by the device's name, not by an identifier. The order is the entry in
// hand, then an existing one of that classification, then a new one, so repeated shots of one
// device share an entry.
ShotStorage::EntryPtr ShotStorage::volatileDeviceEntry(const EntryPtr &current,
                                                       const QString &classification,
                                                       const QString &deviceIdentification) const
{
    if (current && current->getName() == deviceIdentification)
        return current;
    const auto appData = Utilities::GetAppDataRepositoryInterface();
    if (!appData)
        return nullptr;
    const auto entries = appData->getDataEntryInterface();
    if (auto entry = entries->getDataEntryByName(classification, deviceIdentification))
        return entry;
    return entries->addDataEntryExtended(
        QString(),
        {{QStringLiteral("classification"), classification},
         {QStringLiteral("name"), deviceIdentification},
         {QStringLiteral("category_type"), QVariant::fromValue(Bramlet::AppData::Custom)},
         {QStringLiteral("persistence"), QVariant::fromValue(Bramlet::AppData::Volatile)},
         {QStringLiteral("capacity"), 1}});
}

// The new elements of a shot's entries in the first entry's file go there in one transaction,
// when the group ends (at the latest when it goes).
class ShotStorage::ElementGroup
{
public:
    explicit ElementGroup(const QList<EntryPtr> &entries)
    {
        // The first entry that is not null fixes the storage. With entries in files A, A and B the
        // first two join the group, while the element for B is stored on its own. An empty list
        // opens no group at all.
        const auto appData = Utilities::GetAppDataRepositoryInterface();
        QStringList uuids;
        QString storageName;
        for (const auto &entry : entries) {
            if (!entry)
                continue;
            if (storageName.isEmpty())
                storageName = entry->getStorageName();
            if (entry->getStorageName() == storageName)
                uuids << entry->getUuid();
        }
        if (!appData || storageName.isEmpty())
            return;
        m_storage = appData->getStorageInterface()->getStorage(storageName);
        // When the group cannot be opened the storage is dropped and the elements are written one
        // by one; end() then reports true, as nothing was held back.
        if (m_storage && !m_storage->getManipulationInterface()->beginElementGroup(uuids))
            m_storage.reset();
    }
    // A copy would end the same group a second time.
    ElementGroup(const ElementGroup &) = delete;
    ElementGroup &operator=(const ElementGroup &) = delete;
    // Covers the early returns of store(): the record goes out of scope and its group is ended.
    // The outcome is lost here, which is why store() calls end() itself on the successful path.
    ~ElementGroup() { end(); }

    // True when what the group held back is stored (or nothing was grouped).
    bool end()
    {
        if (!m_storage)
            return true;
        // The move empties the member first, so the later call from the destructor finds no
        // storage and does nothing.
        const auto storage = std::move(m_storage);
        return storage->getManipulationInterface()->endElementGroup();
    }

private:
    std::shared_ptr<Bramlet::AppData::Interfaces::StorageInterface> m_storage;
};

// What one shot's storing carries from stage to stage.
struct ShotStorage::Record
{
    // Filled stage by stage in the order of store(); a stage may rely on what the earlier ones
    // set. It lives for one call, while the entries found on the way stay in ShotStorage for the
    // next shot.
    QString device;
    DacRawDataV1 rawData;
    bool highVoltage = false;
    // 2 for a high-voltage shot, 1 for one of the device's live view.
    int measurementType = 1;
    // The defaults suit a DAC shot. chooseShotEntries replaces the detection mode and the offset
    // flag when the device is in VLF mode.
    CommonDRELM::Analysis::AnalysisFirstPeriodDetectionMode detectionMode =
        CommonDRELM::Analysis::FirstPeriodByZeroCrossings;
    bool offset = true;
    QString test;
    CommonDRELM::Entries::Test::ShotV1Ptr shot;
    // Taken once in storeShotElements and used for raw data, shot, result and test link alike, so
    // the elements of one shot carry the same time.
    quint64 timestamp = 0;
    // A repeat overwrites the last shot; without one it is stored as a new shot.
    bool overwrite = false;
    QString shotIdentifier;
    QString rawDataIdentifier;
    // Null until storeShotElements creates it, so store() may use it only after that stage has
    // succeeded. As the last member it is destroyed first, while the rest of the record still
    // exists.
    std::unique_ptr<ElementGroup> group;
};

// Returns the identifier of the stored shot, or an empty text when a stage failed. The entries are
// chosen from what the raw data contain, and the shot is linked to raw data that must be stored
// before it, so the stages cannot change places.
QString ShotStorage::store(const QString &dataIdentifier)
{
    const auto provider = m_step.getDeviceRequestResponseProvider();
    // The later stages use the repository and the voltage converter without checking them again,
    // so both are tested here.
    if (!provider || !m_step.m_targetVoltageConverter ||
        !Utilities::GetAppDataRepositoryInterface())
        return QString();
    Record record;
    record.device = provider->getDeviceIdentification();
    // 1. The device's entries the shot is made of, then its raw data.
    if (!findShotSources(record.device) || !readShotRawData(dataIdentifier, record))
        return QString();
    // 2. The entries it goes into: the measurement file's or the device's volatile ones.
    if (!chooseShotEntries(record))
        return QString();
    // 3. The shot with its test set, environment and settings, and the PD calibrations.
    if (!makeShot(record))
        return QString();
    // Has to come before storing: storeShotElements copies the raw data, and a calibration factor
    // set after that copy would not reach the stored element.
    applyPdCalibrations(record);
    // 4. Raw data and shot, new or over the last ones, then result and link to the test.
    if (!storeShotElements(record) || !storeShotResult(record))
        return QString();
    // The shot counts as stored once all of it is committed.
    if (!record.group->end()) {
        MODULE_LOG().warning() << "DacRequestDataHandler::saveShotElement() shot="
                               << record.shotIdentifier << " was not stored";
        return QString();
    }
    return record.shotIdentifier;
}

// The raw data and calibration entries are named after the device, so they are fetched again when
// another device is in use. The device entry has one fixed name and is looked up until it is
// found. A missing calibration entry does not stop the shot; the other two are required.
bool ShotStorage::findShotSources(const QString &device)
{
    using namespace CommonDRELM::Entries;
    const auto entries = Utilities::GetAppDataRepositoryInterface()->getDataEntryInterface();
    if (!m_rawDataSourceEntry || m_rawDataSourceEntry->getName() != device)
        m_rawDataSourceEntry = entries->getDataEntryByName(DacRawDataV1::Category(), device);
    if (!m_deviceEntry)
        m_deviceEntry = entries->getDataEntryByName(Device::DacDeviceV1::Category(),
                                                    CommonDRELM::StorageEntryName);
    if (!m_pdCalibrationEntry || m_pdCalibrationEntry->getName() != device)
        m_pdCalibrationEntry =
            entries->getDataEntryByName(Calibration::DacPdCalibrationV1::Category(), device);
    return m_rawDataSourceEntry && m_deviceEntry;
}

bool ShotStorage::readShotRawData(const QString &dataIdentifier, Record &record)
{
    const auto source =
        m_rawDataSourceEntry->getQueryInterface()->getDataElementByUuid(dataIdentifier);
    // The element may no longer exist under this identifier; the shot is then given up before
    // anything has been written.
    if (!source)
        return false;
    record.rawData = ShotStorageRecord<DacRawDataV1>(source->getQueryInterface()->getParsedData());
    if (!record.rawData.isValid())
        return false;
    // The data decide, not the caller: raw data with high voltage go to the entries of the
    // measurement file and get a result, while other data go to volatile entries.
    record.highVoltage = record.rawData.containsHighVoltageData();
    record.measurementType = record.highVoltage ? 2 : 1;
    return true;
}

bool ShotStorage::chooseShotEntries(Record &record)
{
    if (record.highVoltage) {
        // The attributes are consulted for every high-voltage shot, because another measurement
        // file brings other identifiers. Entries kept from the previous shot would send this one
        // into the old file.
        m_shotEntry = entryByIdentifierAttribute(m_shotEntry, QStringLiteral("shot"));
        m_rawDataEntry = entryByIdentifierAttribute(m_rawDataEntry, QStringLiteral("raw_data"));
        QVariant mode;
        const auto context = m_step.getStepExecutionContainer().stepContext;
        if (context)
            context->getData(Ambrisk::StepTypes::Interfaces::StepContextInterface::GlobalScope,
                             QStringLiteral("dac_device_mode"), mode);
        // The mode name comes from the step context, where DacSwitchDeviceToMode puts it. For VLF
        // the first period is searched after the cut-off and the offset flag is cleared.
        if (CommonDRELM::DAC::utils::ConvertStringToDacDeviceMode(mode.toString()) ==
            CommonDRELM::DAC::VlfMeasurementMode) {
            record.detectionMode = CommonDRELM::Analysis::FirstPeriodAfterVlfCutOff;
            record.offset = false;
        }
        // Changes the raw data in place, so it has to happen before they are copied for storing.
        m_step.applyDeviceGatingPhaseRanges(record.rawData);
        m_testShotReferenceEntry = entryByIdentifierAttribute(
            m_testShotReferenceEntry, QStringLiteral("test_shot_reference"));
        m_storedResultEntry =
            entryByIdentifierAttribute(m_storedResultEntry, QStringLiteral("result"));
    } else {
        // The test reference and stored result entries are not touched here and may still be those
        // of an earlier high-voltage shot. That has no effect, as storeShotResult leaves before
        // using them when the measurement type is 1.
        m_shotEntry = volatileDeviceEntry(
            m_shotEntry, CommonDRELM::Entries::Test::ShotV1::Category(), record.device);
        m_rawDataEntry =
            volatileDeviceEntry(m_rawDataEntry, DacRawDataV1::Category(), record.device);
    }
    if (!m_shotEntry)
        return false;
    const qint64 keptShots = ShotStorageKeptShots(*m_step.getDeviceRequestResponseProvider());
    InstallKeptShotsStrategy(m_shotEntry, keptShots);
    if (!m_rawDataEntry)
        return false;
    InstallKeptShotsStrategy(m_rawDataEntry, keptShots);
    return true;
}

bool ShotStorage::makeShot(Record &record)
{
    using namespace CommonDRELM::Entries;
    const auto provider = m_step.getDeviceRequestResponseProvider();
    const auto deviceElement = m_deviceEntry->getQueryInterface()->getDataElementByUuid(
        readDeviceText({QStringLiteral("device_uuid")}));
    // Without an element the helper gets a null pointer and returns a default record; a shot is
    // not made without a valid device.
    Device::DacDeviceV1 deviceRecord = ShotStorageRecord<Device::DacDeviceV1>(
        deviceElement ? deviceElement->getQueryInterface()->getParsedData() : nullptr);
    if (!deviceRecord.isValid())
        return false;
    // The test set reports its inductance after its device element was made: the shot takes the
    // one known now, so that its capacitance is the test set's.
    const double inductance = CommonDRELM::DAC::utils::ExtractDeviceInductanceForSerial(
        deviceRecord.serialNumber(), -1.0);
    // The lookup is given -1.0 as its fallback, so an unknown inductance fails this test and the
    // value in the device record stays. Zero is refused in the same way.
    if (inductance > 0.0)
        deviceRecord.setInductance(inductance);

    Results::Space1D::DacEnvironmentConditionV1 environment;
    const auto condition = [this](const QString &name) {
        return readDeviceText(
            {QStringLiteral("response"), QStringLiteral("environment_status"), name});
    };
    environment.setTemperature(condition(QStringLiteral("temperature")));
    environment.setPressure(condition(QStringLiteral("pressure")));
    environment.setHumidity(condition(QStringLiteral("humidity")));
    record.test = readDeviceText(
        {QStringLiteral("catalog"), QStringLiteral("test"), QStringLiteral("current")});
    // The record shares ownership of the shot, and the reference below works on that same object.
    // The link to the raw data is still missing here; storeShotElements adds it once the
    // identifier is known.
    record.shot = std::make_shared<Test::ShotV1>();
    auto &shot = *record.shot;
    shot.setEnvironment(environment);
    shot.setTargetVoltage(m_step.m_targetVoltageConverter->parseString(
        provider->getResponseForParameter(QStringLiteral("target_voltage")).toString(), 0.0,
        nullptr));
    shot.setGain(provider->getResponseForParameter(QStringLiteral("attenuator_index")).toInt());
    shot.setMeasurementType(record.measurementType);
    shot.setDevice(deviceRecord);
    shot.setCoreName(readDeviceText({QStringLiteral("cable_core_name")}));
    // The test is kept in the record too. When it is empty the shot is still stored, but
    // storeShotResult then writes neither a result nor a link.
    shot.setTestRef(record.test);
    return true;
}

// Live-view shots get the factor 1 and no calibrations. For a high-voltage shot all usable
// calibrations are attached to the shot, but the first one alone supplies the factor in the raw
// data: with factors 2.5 and 3.0 the raw data get 2.5.
void ShotStorage::applyPdCalibrations(Record &record)
{
    double calibrationFactor = 1.0;
    if (record.measurementType != 1) {
        const auto calibrations = pdCalibrations();
        if (!calibrations.isEmpty()) {
            namespace PdNames = CommonDRELM::Entries::Calibration::CalibrationPropertyNames::Pd;
            // A factor that reads as no number keeps 1.
            bool ok = false;
            const double factor =
                calibrations.first().variant(PdNames::PdCalibration).toDouble(&ok);
            if (ok)
                calibrationFactor = factor;
        }
        record.shot->setPdCalibrations(calibrations);
        MODULE_LOG().debug() << "DacRequestDataHandler::saveShotElement() calibrations="
                             << calibrations.size();
    }
    namespace RawDataNames = CommonDRELM::Entries::Results::Space2D::RawDataPropertyNames;
    // Written for every shot, so a factor that came with the source data does not survive.
    record.rawData.setValue(RawDataNames::PdCalibration, calibrationFactor);
}

bool ShotStorage::storeShotElements(Record &record)
{
    record.timestamp = CommonDRELM::GetCurrentDateTimeMSecs();
    const bool repeat = m_step.procedureStatus().value(QStringLiteral("repeat")).toBool();
    // Limited to high-voltage shots, which go to the measurement file; live shots go to volatile
    // entries.
    if (record.highVoltage)
        CompressShotChannels(record.rawData);
    // A copy of the raw data as they are now. The gating ranges and the calibration factor must be
    // in place by this line.
    const auto rawDataValue = QVariant::fromValue(std::make_shared<DacRawDataV1>(record.rawData));
    // The shot holds a link, not the samples: the identifiers of the raw data element and of its
    // entry. It must be set before the shot is written, once the identifier of the raw data is
    // known.
    const auto reference = [&](const QString &identifier) {
        CommonDRELM::Entries::Results::Space2D::DacRawDataReferenceV1 link;
        link.setRawDataRef(identifier);
        link.setRawDataEntryRef(m_rawDataEntry->getUuid());
        record.shot->setRawData(QVariant::fromValue(link));
    };
    const auto repeatedElement = [](const EntryPtr &entry, const QString &identifier) {
        return identifier.isEmpty() ? nullptr
                                    : entry->getQueryInterface()->getDataElementByUuid(identifier);
    };
    const auto lastRawData =
        repeatedElement(m_rawDataEntry, m_lastElementIdentifiers.value(cShotStorageRawDataId));
    const auto lastShot =
        repeatedElement(m_shotEntry, m_lastElementIdentifiers.value(cShotStorageShotId));
    // Both elements must still be found in the current entries. After a change of the measurement
    // file the old identifiers lead nowhere, so a repeat is stored as a new shot there.
    record.overwrite = repeat && lastRawData && lastShot;
    // An overwrite appends nothing to the file's raw data, shot or link entries, and live shots
    // are not in the file, so both get a group without entries. For a new high-voltage shot the
    // raw data entry comes first and fixes the storage; null entries are skipped.
    record.group = std::make_unique<ElementGroup>(record.overwrite || !record.highVoltage
                                                      ? QList<EntryPtr>()
                                                      : QList<EntryPtr>{m_rawDataEntry, m_shotEntry,
                                                                        m_testShotReferenceEntry,
                                                                        m_storedResultEntry});
    // Holds the shared pointer, not a copy of the shot, so the raw data link set further down is
    // part of what gets stored.
    const auto shotValue = QVariant::fromValue(record.shot);
    // Both elements keep their identifiers, so a test link made at the first storing still points
    // to the right shot.
    if (record.overwrite) {
        record.shotIdentifier = m_lastElementIdentifiers.value(cShotStorageShotId);
        record.rawDataIdentifier = m_lastElementIdentifiers.value(cShotStorageRawDataId);
        lastRawData->getManipulationInterface()->updateElement(Bramlet::AppData::parsed,
                                                               rawDataValue, record.timestamp, true,
                                                               Bramlet::Notification::PostUpdate);
        ReleaseShotChannelImages(record.rawData);
        reference(record.rawDataIdentifier);
        lastShot->getManipulationInterface()->updateElement(Bramlet::AppData::parsed, shotValue,
                                                            record.timestamp, true,
                                                            Bramlet::Notification::PostUpdate);
        return true;
    }
    // Raw data go first because the shot needs their identifier for its link.
    record.rawDataIdentifier = m_rawDataEntry->getManipulationInterface()->appendDataElement(
        record.timestamp, Bramlet::AppData::parsed, rawDataValue,
        Bramlet::Notification::PostCreate);
    // A shot whose raw data were not stored is not stored either.
    ReleaseShotChannelImages(record.rawData);
    if (record.rawDataIdentifier.isEmpty())
        return false;
    // Remembered for the next call, where a repeat would overwrite this element.
    m_lastElementIdentifiers.insert(cShotStorageRawDataId, record.rawDataIdentifier);
    reference(record.rawDataIdentifier);
    record.shotIdentifier = m_shotEntry->getManipulationInterface()->appendDataElement(
        record.timestamp, Bramlet::AppData::parsed, shotValue, Bramlet::Notification::PostCreate);
    if (record.shotIdentifier.isEmpty())
        return false;
    m_lastElementIdentifiers.insert(cShotStorageShotId, record.shotIdentifier);
    return true;
}

bool ShotStorage::storeShotResult(Record &record)
{
    using namespace CommonDRELM::Entries;
    // Leaving here counts as success: live shots and shots without a test are complete with raw
    // data and shot alone.
    if (record.measurementType != 2 || record.rawDataIdentifier.isEmpty() ||
        record.shotIdentifier.isEmpty() || record.test.isEmpty())
        return true;
    // Created once and then reused for the later shots. This volatile entry receives the result
    // besides the one in the measurement file.
    if (!m_resultEntry)
        m_resultEntry = CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
            Test::DacResultV1::Category(), Bramlet::AppData::Custom,
            QStringLiteral("%1_%2").arg(Test::DacResultV1::Category(),
                                        Test::DacResultV1::Version()),
            record.device, QString(), Bramlet::AppData::Volatile, 1);
    if (m_resultEntry) {
        MODULE_LOG().debug()
            << "detection mode="
            << (record.detectionMode == CommonDRELM::Analysis::FirstPeriodAfterVlfCutOff ? 1 : 0)
            << " offset=" << (record.offset ? 1 : 0);
        // A local variable is needed because the analysis takes the address of the index.
        const int updateIndex = m_step.getStatisticsUpdateIndex();
        const auto result = Analysis::utils::AnalyzeShot(
            record.shotIdentifier, *record.shot, record.offset, m_step.m_statisticsCalculator,
            &record.timestamp, record.detectionMode, &updateIndex);
        // Without a result both result entries are skipped, but the shot is still linked to its
        // test and counts as stored.
        if (result) {
            m_resultEntry->getManipulationInterface()->appendDataElement(
                record.timestamp, Bramlet::AppData::parsed, QVariant::fromValue(result),
                Bramlet::Notification::AnyCreatePoint);
            // Waited for, so that it joins the shot's group.
            if (m_storedResultEntry)
                m_storedResultEntry->getManipulationInterface()->appendDataElement(
                    record.timestamp, Bramlet::AppData::parsed, QVariant::fromValue(result),
                    Bramlet::Notification::PostCreate);
        }
    }
    // An overwritten shot kept its identifier, so the link from its first storing still fits; a
    // second one would list the shot twice under the test.
    if (!m_testShotReferenceEntry || record.overwrite)
        return true;
    auto link = std::make_shared<Test::TestShotReferenceV1>();
    link->setShotDataRef(record.shotIdentifier);
    link->setTestRef(record.test);
    // The shot counts as stored once its link to the test is stored too: a shot that the
    // analysis lists under no test was never reported.
    if (m_testShotReferenceEntry->getManipulationInterface()
            ->appendDataElement(record.timestamp, Bramlet::AppData::parsed,
                                QVariant::fromValue(link), Bramlet::Notification::PostCreate)
            .isEmpty()) {
        MODULE_LOG().warning() << "DacRequestDataHandler::storeShotResult() the link of shot="
                               << record.shotIdentifier << " to test=" << record.test
                               << " was not stored";
        // Makes store() return an empty identifier, so the caller does not take the shot as
        // stored. Raw data and shot have been appended by now, and their group is ended when the
        // record goes.
        return false;
    }
    return true;
}

// Gathers what applyPdCalibrations attaches to the shot. The order of the list matters, because
// its first element supplies the calibration factor.
QList<CommonDRELM::Entries::Calibration::DacPdCalibrationV1> ShotStorage::pdCalibrations() const
{
    using CommonDRELM::Entries::Calibration::DacPdCalibrationV1;
    QList<DacPdCalibrationV1> calibrations;
    // The entry is optional in findShotSources, so an empty list is a normal outcome and leaves
    // the factor at 1.
    if (!m_pdCalibrationEntry)
        return calibrations;
    for (const auto &element : m_pdCalibrationEntry->getQueryInterface()->getDataElements(
             Bramlet::AppData::ActiveElements,
             Bramlet::AppData::Interfaces::DataEntryQueryInterface::PassThroughFilter())) {
        MODULE_LOG().debug()
            << "DacRequestDataHandler::getPdCalibrations() found saved calibration="
            << element->getUuid();
        const auto calibration =
            ShotStorageRecord<DacPdCalibrationV1>(element->getQueryInterface()->getParsedData());
        // An element whose data cannot be read as a calibration comes back from the helper as a
        // default record. Left in, it could become the first of the list and decide the factor.
        if (!calibration.isDefault())
            calibrations.append(calibration);
    }
    return calibrations;
}

} // namespace Measurement::StepTypes::General
