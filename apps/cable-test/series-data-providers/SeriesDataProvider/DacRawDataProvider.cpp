/*
 * Loads the samples of one element into a packed buffer and turns them into points on request.
 * initializeProvider() drops the previous binding and sets up one of two modes by the source name:
 * following the elements of an entry, or following a selection attribute. The slots and the
 * selection handler change which element is held and ask for a refresh when that succeeds; the
 * next getDataSamples() then reads the held element afresh. The correction is multiplied in during
 * the load, so a point needs nothing but the buffer and its index.
 */
#include "SeriesDataProvider/DacRawDataProvider.h"

#include <SeriesDataProvider/utils/PeriodCurve.h>
#include <SeriesDataProvider/utils/StringOption.h>

#include <CommonDRELM/DataEntryProperty.h>
#include <CommonDRELM/Entries/Results/Space2D/RawDataPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>

#include <Utilities/AttributeLists.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>

namespace SeriesDataProvider {
namespace {

const QString cRawDataSource = QStringLiteral("dacrawdata");
const QString cShotDataSource = QStringLiteral("dacshotdata");

// The default is an empty string, which the mode set-ups treat as a missing option.
QString RawDataOption(const DacRawDataProvider &provider, const char *key)
{
    return utils::GetStringOption(provider, QString::fromLatin1(key), QString());
}

// The calibration and hardware correction that a "correction_id" names; another id names none.
struct RawDataCorrectionKeys
{
    const char *id;
    CommonDRELM::EntryPropertyKey<double> calibration;
    CommonDRELM::EntryPropertyKey<double> hardwareCorrection;
};

namespace RawDataCorrectionNames = CommonDRELM::Entries::Results::Space2D::RawDataPropertyNames;
// A further correction needs just one more row here: getDataSamples() compares "correction_id"
// with each id and multiplies the two values of the matching row.
constexpr RawDataCorrectionKeys cRawDataCorrections[] = {
    {"Pd", RawDataCorrectionNames::PdCalibration, RawDataCorrectionNames::PdHardwareCorrection},
    {"Tv", RawDataCorrectionNames::TvCalibration, RawDataCorrectionNames::TvHardwareCorrection},
};

} // namespace

DacRawDataProvider::DacRawDataProvider(const QString &name)
    : QObject(nullptr), SeriesCurveDataProvider(name, true)
{}

DacRawDataProvider::~DacRawDataProvider() = default;

bool DacRawDataProvider::initializeProvider(const QMap<QString, QVariant> &options)
{
    // The old binding goes first, so a second initialization gets no reports meant for the former
    // entry and keeps no switch or selection of the former mode. The correction flag is cleared
    // too, because shot mode sets up no switch that could turn it off.
    m_element.stop();
    m_element.disconnectSlots(this);
    m_correctionSwitch.reset();
    m_shotSelection.reset();
    m_propertyPath.clear();
    m_correctionEnabled = false;
    setOptions(options);
    if (getSource() == cRawDataSource)
        return initializeRawDataMode();
    if (getSource() == cShotDataSource)
        return initializeShotMode();
    return false;
}

bool DacRawDataProvider::initializeRawDataMode()
{
    const QString classification = RawDataOption(*this, "classification");
    const QString name = RawDataOption(*this, "name");
    const QString propertyName = RawDataOption(*this, "property_name");
    if (classification.isEmpty() || name.isEmpty() || propertyName.isEmpty())
        return false;
    // Here the name is a single path step and is not split at separators, unlike in shot mode.
    m_propertyPath = QStringList{propertyName};
    // Connected before the monitor starts: an element added meanwhile is reported to the slots.
    // An awaited entry may hold elements the monitor never reports as added (appended before
    // its handlers were registered): the newest is taken when the monitor has found the entry.
    m_element.connectSlots(this, &DacRawDataProvider::onNewDataElementReceived,
                           &DacRawDataProvider::onDataElementUpdateReceived);
    // Queued, so the slot runs from the event loop after the monitor has finished its own status
    // change.
    connect(m_element.monitor().get(), &Utilities::DataEntryMonitor::loadStatusChanged, this,
            &DacRawDataProvider::onEntryStatusReceived, Qt::QueuedConnection);
    m_element.follow(classification, name);
    m_element.takeNewest();

    // The switch is optional: without a path the correction stays off and the mode is still
    // complete.
    const QString switchPath = RawDataOption(*this, "enable_correction_path");
    if (switchPath.isEmpty())
        return true;
    m_correctionSwitch = std::make_shared<Utilities::NotificationWrapper>(switchPath, true, false);
    m_correctionSwitch->connectUpdateHandler<bool>(
        [this](const bool &enabled) { m_correctionEnabled = enabled; });
    m_correctionSwitch->setActive(true);
    // The handler serves later changes; the value that the attribute already holds is read once
    // here. An unreadable path leaves the correction off.
    QVariant current;
    m_correctionEnabled = utils::ReadConfigurationValue(switchPath, current) && current.toBool();
    return true;
}

bool DacRawDataProvider::initializeShotMode()
{
    const QString classification = RawDataOption(*this, "classification");
    const QString name = RawDataOption(*this, "name");
    const QString propertyPath = RawDataOption(*this, "property_name");
    const QString selectionPath = RawDataOption(*this, "shot_selection_path");
    if (classification.isEmpty() || name.isEmpty() || propertyPath.isEmpty() ||
        selectionPath.isEmpty())
        return false;
    // No element slots are connected in this mode: an added element must not displace the selected
    // shot.
    m_element.follow(classification, name);
    // The property may lie in nested entries. With ";" as the separator, "a;;b" gives the two
    // steps a and b, since empty parts are skipped.
    m_propertyPath = propertyPath.split(
        Utilities::GetApplicationConfigListSeparator(QStringLiteral(";")), Qt::SkipEmptyParts);
    m_shotSelection = std::make_shared<Utilities::NotificationWrapper>(selectionPath, true, false);
    m_shotSelection->connectUpdateHandler<QString>(
        [this](const QString &shotUuid) { refreshShotSelection(shotUuid); });
    m_shotSelection->setActive(true);
    return true;
}

bool DacRawDataProvider::isValid() const
{
    const utils::ElementConstPtr element = m_element.current();
    return element && element->getQueryInterface();
}

quint64 DacRawDataProvider::getLastDataTimeStamp() const
{
    return isValid() ? m_element.timeStamp() : 0;
}

CommonDRELM::DataEntryConstPtr DacRawDataProvider::currentEntry() const
{
    return utils::ElementDataEntry(m_element.current(), QStringLiteral("DrelmAppDataProvider"));
}

int DacRawDataProvider::getDataSamples(QVector<double> &samples,
                                       const Shared::Diagrams::QwtRegion &) const
{
    using CommonDRELM::Entries::Results::Space2D::SampleInformationV1;
    // Cleared before the checks, so that each early return leaves an empty buffer to match its
    // count of 0.
    samples.clear();
    if (!isValid())
        return 0;
    const CommonDRELM::DataEntryConstPtr entry = currentEntry();
    CommonDRELM::DataEntryProperty property;
    if (!entry || !entry->findNestedProperty(m_propertyPath, property))
        return 0;
    const QVariant value = property.getValue();
    const SampleInformationV1 information = value.canConvert<SampleInformationV1>()
                                                ? value.value<SampleInformationV1>()
                                                : SampleInformationV1();
    QVector<CommonDRELM::Entries::Results::Space2D::SampleData> records;
    // An empty record is turned away before its data is asked for.
    if (information.value(
            CommonDRELM::Entries::Results::Space2D::SampleInformationPropertyNames::Count) == 0 ||
        !information.getSampleData(records))
        return 0;

    double factor = 1.0;
    if (m_correctionEnabled) {
        const QString id = RawDataOption(*this, "correction_id");
        // Both start at the neutral 1, so an id without a row leaves the factor at 1. A
        // calibration of 2.0 and a hardware correction of 1.5 give a factor of 3.0.
        double calibration = 1.0;
        double hardwareCorrection = 1.0;
        for (const RawDataCorrectionKeys &keys : cRawDataCorrections) {
            if (id != QLatin1String(keys.id))
                continue;
            utils::ReadEntryDouble(*entry, keys.calibration.name(), calibration);
            utils::ReadEntryDouble(*entry, keys.hardwareCorrection.name(), hardwareCorrection);
        }
        factor = calibration * hardwareCorrection;
    }
    // In the samples' own width, scaled as each point is read.
    samples = utils::PackWindow(records, {0, int(records.size())}, factor, 0.0);
    // The vector holds packed data, so its own size need not be the number of points. Readers go
    // through PackedCount() and PackedValue().
    return utils::PackedCount(samples);
}

QPointF DacRawDataProvider::readSamplePoint(const int &index, const QVector<double> &samples)
{
    return QPointF(index, utils::PackedValue(samples, index));
}

void DacRawDataProvider::onNewDataElementReceived(const QString &uuid)
{
    if (m_element.takeAdded(uuid))
        triggerRefresh();
}

void DacRawDataProvider::onEntryStatusReceived()
{
    // A status change just fills a gap: an element that is already drawn is not replaced by a
    // newer one here.
    if (m_element.current())
        return;
    m_element.takeNewest();
    // Checked again because the entry may still be absent or empty, and then there is nothing new
    // to draw.
    if (m_element.current())
        triggerRefresh();
}

void DacRawDataProvider::onDataElementUpdateReceived(const QString &uuid)
{
    if (m_element.takeUpdated(uuid))
        triggerRefresh();
}

void DacRawDataProvider::refreshShotSelection(const QString &shotUuid)
{
    if (m_element.select(shotUuid))
        triggerRefresh();
}

} // namespace SeriesDataProvider
