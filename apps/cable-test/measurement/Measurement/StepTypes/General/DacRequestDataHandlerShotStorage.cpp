// Shot storage of the data request step: raw data, shot record, test link and analysis result.
#include "Measurement/StepTypes/General/DacRequestDataHandler.h"

#include <Measurement/StepTypes/utils/DeviceAttributes.h>
#include <Measurement/StepTypes/utils/NormalDeviates.h>
#include <Measurement/StepTypes/utils/SequenceVariables.h>

#include <Analysis/Calculators/DacMeasurementStatisticsCalculator.h>
#include <Analysis/utils/AnalyzeShot.h>

#include <CommonDRELM/DAC/DacDeviceHardwareMapping.h>
#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/DAC/SignalProcessing.h>
#include <CommonDRELM/DateTimeClock.h>
#include <CommonDRELM/Entries/Device/DacDeviceV1.h>
#include <CommonDRELM/Entries/Results/Space1D/DacEnvironmentConditionV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacRawDataReferenceV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>
#include <CommonDRELM/Entries/Test/DacResultV1.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>
#include <CommonDRELM/Entries/Test/TestShotReferenceV1.h>

#include <Shared/Helpers/Helpers.h>
#include <Shared/Logging/Log.h>

#include <Utilities/Conversion/NamedConverter.h>
#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppData/Interfaces/DataEntryMemoryStrategyInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryStorageInterface.h>
#include <Bramlet/AppData/Interfaces/StorageManipulationInterface.h>

#include <QJsonDocument>
#include <QtConcurrent>

#include <random>

namespace Measurement::StepTypes::General {
namespace {

using CommonDRELM::Entries::Results::Space2D::DacRawDataV1;
using CommonDRELM::Entries::Results::Space2D::SampleData;
using CommonDRELM::Entries::Results::Space2D::SampleInformationV1;

// These two keys index m_lastElementIdentifiers. saveShotElement() writes them after each
// successful append and reads them back when a repeat has to find the elements to overwrite.
const QString cShotStorageShotId = QStringLiteral("shot_id");
const QString cShotStorageRawDataId = QStringLiteral("raw_data_id");

// The record an element holds, by value or behind a shared pointer; default when neither.
template<typename Record> Record ShotStorageRecord(const std::shared_ptr<QVariant> &value)
{
    // A missing value gives a default record instead of an error, so callers test the record
    // itself, with isValid() or isDefault().
    if (!value)
        return Record();
    // The pointer forms are tried first. A variant that holds a null pointer falls through to the
    // next form and ends at the default record.
    if (value->canConvert<std::shared_ptr<Record>>()) {
        if (const auto pointer = value->value<std::shared_ptr<Record>>())
            return *pointer;
    }
    if (value->canConvert<std::shared_ptr<const Record>>()) {
        if (const auto pointer = value->value<std::shared_ptr<const Record>>())
            return *pointer;
    }
    if (value->canConvert<Record>())
        return value->value<Record>();
    return Record();
}

// Makes the stored images of both channels at once, so that the write to the file, which makes
// them otherwise one after the other, finds them made.
void CompressShotChannels(const DacRawDataV1 &rawData)
{
    // The pool task works on its own copy of the voltage channel, so it does not touch rawData
    // while this thread compresses the other channel.
    const SampleInformationV1 tv = rawData.samplesTv();
    QFuture<void> compressingTv = QtConcurrent::run([tv] { tv.compressSamples(); });
    rawData.samplesPd().compressSamples();
    // Without this wait the caller could start the write while the task is still compressing.
    compressingTv.waitForFinished();
}

// Once written the images are not kept beside the plain samples.
void ReleaseShotChannelImages(const DacRawDataV1 &rawData)
{
    // Called in both storage branches right after the raw data write, and before its result is
    // checked, so that a failed append releases the images as well.
    rawData.samplesTv().releaseCompressedSamples();
    rawData.samplesPd().releaseCompressedSamples();
}

// How many shots (and their raw data) an entry keeps loaded (KeptShotsSetting).
qint64 ShotStorageKeptShots(CommonDRELM::Devices::DeviceRequestResponseProvider &provider)
{
    const auto appConfig = provider.getAppConfig();
    if (!appConfig)
        return DacRequestDataHandler::DefaultKeptShots;
    // The lower bound keeps at least the newest shot loaded: a configured 0 or -5 gives 1.
    return qMax<qint64>(1, DacUtils::ReadConfigurationValue<qint64>(
                               appConfig,
                               appConfig->getPathFromPathElements(
                                   {provider.getContext(Shared::GuiContexts::Modules),
                                    QStringLiteral("dac"), QStringLiteral("measurement"),
                                    QString::fromLatin1(DacRequestDataHandler::KeptShotsSetting)}),
                               DacRequestDataHandler::DefaultKeptShots));
}

// The entry must not be null; saveShotElement() checks both entries before it passes them. An
// entry that already has a strategy keeps it, so a changed setting reaches only entries that have
// none yet.
void InstallKeptShotsStrategy(const DacRequestDataHandler::EntryPtr &entry, const qint64 &limit)
{
    const auto strategy = entry->getMemoryStrategyInterface();
    if (strategy && !strategy->hasMemoryStrategy())
        strategy->installMemoryStrategy(
            QStringLiteral("last"),
            QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("limit"), limit}})
                                  .toJson(QJsonDocument::Indented)));
}

// The new elements of a shot's entries in the first entry's file go there in one transaction,
// when the group ends (at the latest when it goes).
class ShotStorageElementGroup
{
public:
    // The first entry with a storage name decides which storage is grouped. Null entries are
    // skipped, and entries of another storage are left out and written on their own: with raw data
    // and shot in A and the link in B, only the first two are grouped. An empty list opens no
    // group.
    explicit ShotStorageElementGroup(const QList<DacRequestDataHandler::EntryPtr> &entries)
    {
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
        // If the storage refuses the group, the pointer is dropped so that end() does not close a
        // group that was never opened. The writes then go through ungrouped and end() reports
        // true.
        if (m_storage && !m_storage->getManipulationInterface()->beginElementGroup(uuids))
            m_storage.reset();
    }
    // A copy would hold the same storage and end the same group a second time.
    ShotStorageElementGroup(const ShotStorageElementGroup &) = delete;
    ShotStorageElementGroup &operator=(const ShotStorageElementGroup &) = delete;
    // The early returns of saveShotElement() reach endElementGroup() through here. Its result is
    // dropped, since the caller has by then already returned an empty identifier.
    ~ShotStorageElementGroup() { end(); }

    // True when what the group held back is stored (or nothing was grouped).
    bool end()
    {
        if (!m_storage)
            return true;
        // Moving the pointer out first leaves m_storage null, so a second call, such as the one
        // from the destructor after an explicit end(), does nothing and returns true.
        const auto storage = std::move(m_storage);
        return storage->getManipulationInterface()->endElementGroup();
    }

private:
    // Set only while a group is open; null means there is nothing left to end.
    std::shared_ptr<Bramlet::AppData::Interfaces::StorageInterface> m_storage;
};

} // namespace

// Reads a value of the current device by its path elements, with an empty string as the default.
QString DacRequestDataHandler::readDeviceText(const QStringList &elements)
{
    return utils::ReadDeviceValue<QString>(getDeviceRequestResponseProvider(), elements, QString());
}

// The catalog is read on every call, so a changed selection is noticed: the cached entry is reused
// only while its uuid still matches. With an empty identifier the result is null and the caller's
// assignment drops the entry it held before.
DacRequestDataHandler::EntryPtr
DacRequestDataHandler::entryByIdentifierAttribute(const EntryPtr &current, const QString &category)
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

// Looks in three places in turn: the cached entry if it bears the device's name, the repository,
// and last a newly created volatile entry. The result is null if there is no repository, and may
// be null if creation fails, so the caller has to check it.
DacRequestDataHandler::EntryPtr
DacRequestDataHandler::volatileDeviceEntry(const EntryPtr &current, const QString &classification,
                                           const QString &deviceIdentification)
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

// Without a provider the object is empty, so "repeat" reads as false and "current_shot" falls back
// to its default.
QJsonObject DacRequestDataHandler::procedureStatus()
{
    const auto provider = getDeviceRequestResponseProvider();
    return provider ? Shared::ConvertVariantToJsonDocument(
                          provider->getResponseForParameter(QStringLiteral("procedure_navigation")))
                          .object()
                    : QJsonObject();
}

// Turns one raw data element of the current device into a stored shot and returns the shot's
// identifier, or an empty string on failure. The raw data are stored first, because the shot holds
// a reference to them; analysis and test link follow, because both need the shot's identifier.
// Returns before the element group is created leave no new elements behind.
QString DacRequestDataHandler::saveShotElement(const QString &dataIdentifier)
{
    using namespace CommonDRELM::Entries;
    const auto provider = getDeviceRequestResponseProvider();
    const auto appData = Utilities::GetAppDataRepositoryInterface();
    if (!provider || !m_targetVoltageConverter || !appData)
        return QString();
    const auto entries = appData->getDataEntryInterface();
    const QString device = provider->getDeviceIdentification();
    // The source and calibration entries are named after the device, so a change of device forces
    // a new lookup. The device entry has a fixed name and is looked up only until it is found.
    if (!m_rawDataSourceEntry || m_rawDataSourceEntry->getName() != device)
        m_rawDataSourceEntry = entries->getDataEntryByName(DacRawDataV1::Category(), device);
    if (!m_deviceEntry)
        m_deviceEntry = entries->getDataEntryByName(Device::DacDeviceV1::Category(),
                                                    CommonDRELM::StorageEntryName);
    if (!m_pdCalibrationEntry || m_pdCalibrationEntry->getName() != device)
        m_pdCalibrationEntry =
            entries->getDataEntryByName(Calibration::DacPdCalibrationV1::Category(), device);
    // The calibration entry is not required here: getPdCalibrations() returns an empty list
    // without it and the factor stays 1.0.
    if (!m_rawDataSourceEntry || !m_deviceEntry)
        return QString();

    const auto source =
        m_rawDataSourceEntry->getQueryInterface()->getDataElementByUuid(dataIdentifier);
    if (!source)
        return QString();
    DacRawDataV1 rawData =
        ShotStorageRecord<DacRawDataV1>(source->getQueryInterface()->getParsedData());
    if (!rawData.isValid())
        return QString();

    // This one flag splits the whole method. High voltage (type 2) uses the catalog's entries,
    // gating, calibration, analysis and the test link; otherwise (type 1) the shot and its raw
    // data go to volatile entries of the device and the other steps are skipped.
    const bool highVoltage = rawData.containsHighVoltageData();
    const int measurementType = highVoltage ? 2 : 1;
    auto detectionMode = CommonDRELM::Analysis::FirstPeriodByZeroCrossings;
    bool offset = true;
    if (highVoltage) {
        m_shotEntry = entryByIdentifierAttribute(m_shotEntry, QStringLiteral("shot"));
        m_rawDataEntry = entryByIdentifierAttribute(m_rawDataEntry, QStringLiteral("raw_data"));
        QVariant mode;
        // Without a step context the mode stays an invalid variant and is converted from an empty
        // string.
        const auto context = getStepExecutionContainer().stepContext;
        if (context)
            context->getData(Ambrisk::StepTypes::Interfaces::StepContextInterface::GlobalScope,
                             QStringLiteral("dac_device_mode"), mode);
        // In VLF mode the analysis looks for the first period after the cut-off instead of using
        // the zero crossings alone, and runs with the offset flag off. Both values are only
        // carried along here and take effect in AnalyzeShot().
        if (CommonDRELM::DAC::utils::ConvertStringToDacDeviceMode(mode.toString()) ==
            CommonDRELM::DAC::VlfMeasurementMode) {
            detectionMode = CommonDRELM::Analysis::FirstPeriodAfterVlfCutOff;
            offset = false;
        }
        // Gating has to come before the raw data are compressed and stored, so that the stored
        // samples are the gated ones.
        applyDeviceGatingPhaseRanges(rawData);
        m_testShotReferenceEntry = entryByIdentifierAttribute(
            m_testShotReferenceEntry, QStringLiteral("test_shot_reference"));
        m_storedResultEntry =
            entryByIdentifierAttribute(m_storedResultEntry, QStringLiteral("result"));
    } else {
        // The test reference and stored result entries are left as they were; they are used only
        // for type 2.
        m_shotEntry = volatileDeviceEntry(m_shotEntry, Test::ShotV1::Category(), device);
        m_rawDataEntry = volatileDeviceEntry(m_rawDataEntry, DacRawDataV1::Category(), device);
    }
    if (!m_shotEntry)
        return QString();
    const qint64 keptShots = ShotStorageKeptShots(*provider);
    InstallKeptShotsStrategy(m_shotEntry, keptShots);
    if (!m_rawDataEntry)
        return QString();
    InstallKeptShotsStrategy(m_rawDataEntry, keptShots);

    const auto deviceElement = m_deviceEntry->getQueryInterface()->getDataElementByUuid(
        readDeviceText({QStringLiteral("device_uuid")}));
    Device::DacDeviceV1 deviceRecord = ShotStorageRecord<Device::DacDeviceV1>(
        deviceElement ? deviceElement->getQueryInterface()->getParsedData() : nullptr);
    // A shot is not stored without a valid device record, since the record is embedded in the shot
    // below.
    if (!deviceRecord.isValid())
        return QString();
    // The test set reports its inductance after its device element was made: the shot takes the
    // one known now, so that its capacitance is the test set's.
    const double inductance = CommonDRELM::DAC::utils::ExtractDeviceInductanceForSerial(
        deviceRecord.get(QStringLiteral("SerialNumber")).toString(), -1.0);
    // The -1.0 passed above stands for "not known"; in that case the inductance already in the
    // record is kept.
    if (inductance > 0.0)
        deviceRecord.set(QStringLiteral("Inductance"), inductance);

    Results::Space1D::DacEnvironmentConditionV1 environment;
    const auto condition = [this](const QString &name) {
        return readDeviceText(
            {QStringLiteral("response"), QStringLiteral("environment_status"), name});
    };
    environment.setTemperature(condition(QStringLiteral("temperature")));
    environment.setPressure(condition(QStringLiteral("pressure")));
    environment.setHumidity(condition(QStringLiteral("humidity")));
    const QString test = readDeviceText(
        {QStringLiteral("catalog"), QStringLiteral("test"), QStringLiteral("current")});
    auto shot = std::make_shared<Test::ShotV1>();
    shot->setEnvironment(environment);
    shot->setTargetVoltage(m_targetVoltageConverter->parseString(
        provider->getResponseForParameter(QStringLiteral("target_voltage")).toString(), 0.0,
        nullptr));
    shot->setGain(provider->getResponseForParameter(QStringLiteral("attenuator_index")).toInt());
    shot->setMeasurementType(measurementType);
    shot->setDevice(deviceRecord);
    shot->setCoreName(readDeviceText({QStringLiteral("cable_core_name")}));
    shot->setTestRef(test);

    // 1.0 is the neutral factor. It remains for type 1, without calibrations, and when the first
    // calibration's value is not a number. Only the first calibration supplies the factor for the
    // raw data, while the shot receives the whole list.
    double calibrationFactor = 1.0;
    if (measurementType != 1) {
        const auto calibrations = getPdCalibrations();
        if (!calibrations.isEmpty()) {
            bool ok = false;
            const double factor =
                calibrations.first().get(QStringLiteral("PdCalibration")).toDouble(&ok);
            if (ok)
                calibrationFactor = factor;
        }
        shot->setPdCalibrations(calibrations);
        MODULE_LOG().debug() << "DacRequestDataHandler::saveShotElement() calibrations="
                             << calibrations.size();
    }
    // Must be set before rawDataValue is made below, because that takes a copy of rawData; a later
    // change would not reach the stored record.
    rawData.setPdCalibration(calibrationFactor);

    // Raw data, shot, results and test link all carry this one timestamp.
    const quint64 timestamp = CommonDRELM::GetCurrentDateTimeMSecs();
    const bool repeat = procedureStatus().value(QStringLiteral("repeat")).toBool();
    QString shotIdentifier;
    QString rawDataIdentifier;
    if (highVoltage)
        CompressShotChannels(rawData);
    const auto rawDataValue = QVariant::fromValue(std::make_shared<DacRawDataV1>(rawData));
    // Run in both branches once the raw data identifier is known and before the shot is written;
    // otherwise the shot would be stored without its reference.
    const auto reference = [&](const QString &identifier) {
        Results::Space2D::DacRawDataReferenceV1 link;
        link.setRawDataRef(identifier);
        link.setRawDataEntryRef(m_rawDataEntry->getUuid());
        shot->setRawData(QVariant::fromValue(link));
    };
    // An empty identifier means that nothing has been stored yet, so no query is made.
    const auto repeatedElement = [](const EntryPtr &entry, const QString &identifier) {
        return identifier.isEmpty() ? nullptr
                                    : entry->getQueryInterface()->getDataElementByUuid(identifier);
    };
    // The remembered identifiers are looked up in the entries chosen for this shot. If either
    // element is not found there, for example because another entry has been selected since, the
    // repeat becomes a new shot.
    const auto lastRawData =
        repeatedElement(m_rawDataEntry, m_lastElementIdentifiers.value(cShotStorageRawDataId));
    const auto lastShot =
        repeatedElement(m_shotEntry, m_lastElementIdentifiers.value(cShotStorageShotId));
    // A repeat overwrites the last shot; without one it is stored as a new shot.
    const bool overwrite = repeat && lastRawData && lastShot;
    // The group must exist before the first append. Raw data come first in the list, so their
    // storage is the one that gets grouped. Overwrites and low voltage shots pass an empty list,
    // for which end() simply returns true.
    ShotStorageElementGroup group(
        overwrite || !highVoltage ? QList<EntryPtr>()
                                  : QList<EntryPtr>{m_rawDataEntry, m_shotEntry,
                                                    m_testShotReferenceEntry, m_storedResultEntry});
    if (overwrite) {
        shotIdentifier = m_lastElementIdentifiers.value(cShotStorageShotId);
        rawDataIdentifier = m_lastElementIdentifiers.value(cShotStorageRawDataId);
        // Updating in place keeps both identifiers, so references to the shot and its raw data
        // stay valid.
        lastRawData->getManipulationInterface()->updateElement(Bramlet::AppData::parsed,
                                                               rawDataValue, timestamp, true,
                                                               Bramlet::Notification::PostUpdate);
        ReleaseShotChannelImages(rawData);
        reference(rawDataIdentifier);
        lastShot->getManipulationInterface()->updateElement(
            Bramlet::AppData::parsed, QVariant::fromValue(shot), timestamp, true,
            Bramlet::Notification::PostUpdate);
    } else {
        // The identifier returned here goes into the shot's reference, which is why the shot
        // cannot be appended first.
        rawDataIdentifier = m_rawDataEntry->getManipulationInterface()->appendDataElement(
            timestamp, Bramlet::AppData::parsed, rawDataValue, Bramlet::Notification::PostCreate);
        // A shot whose raw data were not stored is not stored either.
        ReleaseShotChannelImages(rawData);
        if (rawDataIdentifier.isEmpty())
            return QString();
        m_lastElementIdentifiers.insert(cShotStorageRawDataId, rawDataIdentifier);
        reference(rawDataIdentifier);
        shotIdentifier = m_shotEntry->getManipulationInterface()->appendDataElement(
            timestamp, Bramlet::AppData::parsed, QVariant::fromValue(shot),
            Bramlet::Notification::PostCreate);
        if (shotIdentifier.isEmpty())
            return QString();
        m_lastElementIdentifiers.insert(cShotStorageShotId, shotIdentifier);
    }

    // Without a current test a high voltage shot is stored but neither analysed nor linked.
    if (measurementType == 2 && !rawDataIdentifier.isEmpty() && !shotIdentifier.isEmpty() &&
        !test.isEmpty()) {
        // Created for the first analysed shot and then reused. It is volatile, separate from the
        // stored result entry that the catalog may name.
        if (!m_resultEntry)
            m_resultEntry = CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
                Test::DacResultV1::Category(), Bramlet::AppData::Custom,
                QStringLiteral("%1_%2").arg(Test::DacResultV1::Category(),
                                            Test::DacResultV1::Version()),
                device, QString(), Bramlet::AppData::Volatile, 1);
        if (m_resultEntry) {
            MODULE_LOG().debug()
                << "detection mode="
                << (detectionMode == CommonDRELM::Analysis::FirstPeriodAfterVlfCutOff ? 1 : 0)
                << " offset=" << (offset ? 1 : 0);
            // Fetched before the analysis because the index is checked against the number of
            // samples in the calculator that AnalyzeShot() is handed next.
            const int updateIndex = getStatisticsUpdateIndex();
            const auto result =
                Analysis::utils::AnalyzeShot(shotIdentifier, *shot, offset, m_statisticsCalculator,
                                             &timestamp, detectionMode, &updateIndex);
            // A shot without an analysis result is still kept and linked; only the result elements
            // are left out.
            if (result) {
                m_resultEntry->getManipulationInterface()->appendDataElement(
                    timestamp, Bramlet::AppData::parsed, QVariant::fromValue(result),
                    Bramlet::Notification::AnyCreatePoint);
                // Waited for, so that it joins the shot's group.
                if (m_storedResultEntry)
                    m_storedResultEntry->getManipulationInterface()->appendDataElement(
                        timestamp, Bramlet::AppData::parsed, QVariant::fromValue(result),
                        Bramlet::Notification::PostCreate);
            }
        }
        // An overwritten shot keeps its identifier, so a link stored for it earlier still points
        // to it and a second one would list it twice.
        if (m_testShotReferenceEntry && !overwrite) {
            auto link = std::make_shared<Test::TestShotReferenceV1>();
            link->setShotDataRef(shotIdentifier);
            link->setTestRef(test);
            // The shot counts as stored once its link to the test is stored too: a shot that
            // the analysis lists under no test was never reported.
            if (m_testShotReferenceEntry->getManipulationInterface()
                    ->appendDataElement(timestamp, Bramlet::AppData::parsed,
                                        QVariant::fromValue(link),
                                        Bramlet::Notification::PostCreate)
                    .isEmpty()) {
                MODULE_LOG().warning()
                    << "DacRequestDataHandler::saveShotElement() the link of "
                       "shot="
                    << shotIdentifier << " to test=" << test << " was not stored";
                return QString();
            }
        }
    }
    // The shot counts as stored once all of it is committed.
    if (!group.end()) {
        MODULE_LOG().warning() << "DacRequestDataHandler::saveShotElement() shot=" << shotIdentifier
                               << " was not stored";
        return QString();
    }
    return shotIdentifier;
}

// Replaces the PD samples inside the configured phase ranges with noise. The raw data stay
// untouched if there are no ranges, the samples cannot be read or GateSamples() declines.
void DacRequestDataHandler::applyDeviceGatingPhaseRanges(DacRawDataV1 &rawData)
{
    if (m_gatingPhaseRanges.isEmpty())
        return;
    SampleInformationV1 pd = rawData.samplesPd();
    QVector<SampleData> samples;
    if (!pd.getSampleData(samples))
        return;
    // The crossings come from the voltage channel but are used as indexes into the PD samples,
    // which relies on both channels sharing one sample index.
    const QVector<int> crossings =
        CommonDRELM::DAC::utils::ExtractZeroCrossingsFromSamples(rawData.samplesTv());
    // Seeded anew on each call, so gating the same raw data twice gives different noise.
    std::mt19937 generator{std::random_device{}()};
    utils::NormalDeviates noise(generator, 0.0, 0.5);
    if (!GateSamples(samples, crossings, m_gatingPhaseRanges, noise))
        return;
    // pd is a local object: the changed samples go into it first and then back into rawData.
    // Leaving out the second step would lose the gating.
    pd.setSampleData(samples);
    rawData.setSamplesPd(pd);
}

// Works in place and returns true if it got as far as gating; on false the samples are unchanged.
// The noise comes in as a function, so the result depends on the arguments alone.
bool DacRequestDataHandler::GateSamples(QVector<SampleData> &samples, const QVector<int> &crossings,
                                        const QList<QPair<int, int>> &ranges,
                                        const std::function<double()> &noise)
{
    // One full period spans three zero crossings, so two or fewer leave nothing to gate.
    if (ranges.isEmpty() || crossings.size() <= 2)
        return false;
    QList<QPair<int, int>> periods;
    // Each period runs over two half waves, and the next one starts where it ends: crossings 0,
    // 100, 200, 300, 400 give (0, 200) and (200, 400). With 0, 100, 200, 300 only (0, 200) results
    // and the trailing half wave is not gated.
    for (int first = 0; first + 2 < crossings.size(); first += 2)
        periods.append(qMakePair(crossings.at(first), crossings.at(first + 2)));
    const int count = samples.size();
    // The last crossing is capped to the last valid index. With no samples at all this is at most
    // -1 and the window check below returns false.
    const int last = crossings.last() < count ? crossings.last() : count - 1;
    // The window is the stretch of up to 5000 samples just before last: last = 12000 gives 7000 to
    // 11999, last = 3000 gives 0 to 2999.
    const int window = qMin(last, 5000);
    // The noise needs a window to be taken from.
    if (window <= 0)
        return false;
    const int windowStart = last - window;
    // Keeps computed positions within 0 and last, so that rounding or a late period cannot index
    // outside the samples.
    const auto limited = [last](int index) {
        index = qMin(index, last);
        return index > 0 ? index : 0;
    };
    for (const auto &range : ranges) {
        // The two ends may come in either order and are limited to 0 to 360 degrees: (270, 90)
        // gates 90 to 270. A range therefore does not wrap past 360; one that should needs two
        // pairs.
        int from = qMin(qMin(range.first, range.second), 360);
        int end = qMin(qMax(range.first, range.second), 360);
        if (from < 1)
            from = 0;
        if (end < 1)
            end = 0;
        MODULE_LOG().debug() << "DacRequestDataHandler::applyDeviceGatingPhaseRanges() gating "
                                "periods="
                             << periods.size() << " from=" << from << " end=" << end;
        for (const auto &period : periods) {
            // Degrees are scaled to each period's own length. A period from 1000 to 4600 has 10
            // samples per degree, so 90 to 180 degrees covers the indexes 1900 to 2800.
            const double perDegree = qAbs(period.second - period.first) / 360.0;
            const int first = limited(period.first + qRound(from * perDegree));
            const int stop = limited(period.first + qRound(end * perDegree));
            // The source runs through the window with the index, wrapping at its end.
            int source = first % window;
            // The end index is included, so a range whose two ends are equal still gates one
            // sample in each period.
            for (int index = first; index <= stop; ++index) {
                // Only the value is replaced; whatever else the sample holds is kept. The source
                // index stays below window, so the read ends at last - 1.
                samples[index].value = qRound(samples.at(windowStart + source).value * noise());
                if (++source == window)
                    source = 0;
            }
        }
    }
    return true;
}

// Relies on m_pdCalibrationEntry, which saveShotElement() sets for the current device beforehand.
// Without an entry the list is empty.
QList<CommonDRELM::Entries::Calibration::DacPdCalibrationV1>
DacRequestDataHandler::getPdCalibrations()
{
    using CommonDRELM::Entries::Calibration::DacPdCalibrationV1;
    QList<DacPdCalibrationV1> calibrations;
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
        // An element that holds no calibration record comes back as a default one and is left out
        // here.
        if (!calibration.isDefault())
            calibrations.append(calibration);
    }
    return calibrations;
}

// Gives the index of the sample to replace, or -1 for none. With 3 samples a repeat of index 2
// gives 2, while index 3 gives -1, as does any call that is not a repeat.
int DacRequestDataHandler::StatisticsIndexFor(const bool &repeat, const int &stepIndex,
                                              const int &samples)
{
    // Only a sample the calculator holds can be replaced: the index of its count is none.
    return repeat && stepIndex >= 0 && stepIndex < samples ? stepIndex : -1;
}

// Replacing a sample is possible in simple mode only. A missing provider, a missing configuration
// or a setting that is off gives -1.
int DacRequestDataHandler::getStatisticsUpdateIndex()
{
    const auto provider = getDeviceRequestResponseProvider();
    if (!provider)
        return -1;
    const auto appConfig = provider->getAppConfig();
    const bool simpleMode =
        appConfig &&
        DacUtils::ReadConfigurationValue<bool>(
            appConfig,
            appConfig->getPathFromPathElements(
                {provider->getContext(Shared::GuiContexts::Modules), QStringLiteral("dac"),
                 QStringLiteral("measurement"), QStringLiteral("current_measurment_simple_mode")}),
            false);
    if (!simpleMode)
        return -1;
    const QJsonObject status = procedureStatus();
    const bool repeat = status.value(QStringLiteral("repeat")).toBool();
    // The status counts shots from 1 and the calculator from 0: a repeat of shot 3 with 3 samples
    // gives index 2. A missing value becomes -1, which StatisticsIndexFor() turns down.
    const int stepIndex = status.value(QStringLiteral("current_shot")).toInt(0) - 1;
    // Without a calculator the count is 0, so no index is accepted.
    const int samples = m_statisticsCalculator ? m_statisticsCalculator->getNumberOfSamples() : 0;
    const int used = StatisticsIndexFor(repeat, stepIndex, samples);
    MODULE_LOG().debug() << "DacRequestDataHandler::getStatisticsUpdateIndex() isRepeatRequest="
                         << (repeat ? 1 : 0) << ", currentStepIndex=" << stepIndex
                         << ", number of samples=" << samples << ", used index=" << used;
    return used;
}

} // namespace Measurement::StepTypes::General
