#include "CommonDRELM/PD/PdReplayDevice.h"

#include <CommonDRELM/CommonHelpers.h>
#include <CommonDRELM/ConfigurationAttributes.h>
#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Devices/PdDeviceChannelContextVisitor.h>
#include <CommonDRELM/Devices/PdDeviceContextVisitor.h>
#include <CommonDRELM/Devices/PdDeviceParameters.h>
#include <CommonDRELM/Entries/Recording/PdReplayActionV1.h>
#include <CommonDRELM/Entries/Recording/PdReplayAnnotationV1.h>
#include <CommonDRELM/Entries/Recording/PdReplayHeaderProperty.h>
#include <CommonDRELM/Entries/Recording/PdReplayHeaderV2.h>
#include <CommonDRELM/Entries/Recording/PdReplayQtUtOverviewV1.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodBlockV1.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodV2.h>
#include <CommonDRELM/Entries/Results/Space2D/QtUtDataV1.h>
#include <CommonDRELM/Entries/Results/Space2D/VoltageScopeV1.h>
#include <CommonDRELM/Evaluation/EvaluationBacklog.h>
#include <CommonDRELM/Evaluation/EvaluationSupport.h>
#include <CommonDRELM/Importer/Legacy/RUDImporter.h>
#include <CommonDRELM/Importer/PdReplayEntryLoader.h>
#include <CommonDRELM/Importer/PdReplayFileLoader.h>
#include <CommonDRELM/Importer/PdReplayImporter.h>
#include <CommonDRELM/PD/Recording/RecordingNames.h>
#include <CommonDRELM/ParsedElementValue.h>

#include <Shared/Helpers/Helpers.h>
#include <Shared/Logging/Log.h>

#include <Utilities/AttributeLists.h>
#include <Utilities/DataEntryMonitor.h>
#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>

#include <QDateTime>
#include <QFileInfo>
#include <QJsonObject>

#include <cmath>
#include <limits>

namespace CommonDRELM::PD {
namespace {

using Entries::Results::Space2D::PeriodBlockV1;
using Entries::Results::Space2D::PeriodV2;
using Entries::Results::Space2D::PeriodV2Ptr;
using Entries::Results::Space2D::VoltageScopeV1;

constexpr int ReplayDeviceStepMs = 50;
// What one step hands on at most, so that the GUI thread stays responsive at any speed.
constexpr int ReplayDeviceMaximumPeriodsPerStep = 500;
// Recorded seconds one step of "as fast as possible" hands on.
constexpr double ReplayDeviceFastSeconds = 10.0;
// How long "as fast as possible" waits for the evaluation to take the last step's periods before
// it hands on more all the same (an evaluation that stopped keeps its count).
constexpr qint64 ReplayDeviceBacklogWaitMs = 10000;
// How long the end of a run waits at least before the device goes inactive, which stops the
// evaluation: longer than an evaluation queue waits before it counts as idle and shows the
// period it held back.
constexpr qint64 ReplayDeviceSettleMs = 250;
// A RUD file answers an empty record with no period: the end is many empty answers in a row.
constexpr int ReplayDeviceEndAnswers = 64;
constexpr int ReplayDeviceEntryCapacity = 200;
// The highest channel index a recording is searched for.
constexpr int ReplayDeviceChannelBound = 64;

template<typename Entry>
std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>
ReplayDeviceEntry(const QString &name)
{
    return DAC::utils::CreateDataEntryWithFullInformation(
        Entry::Category(), Bramlet::AppData::Custom, DataEntryParserKey<Entry>(), name, QString(),
        Bramlet::AppData::Volatile, ReplayDeviceEntryCapacity);
}

Devices::Channels::ChannelInformation ReplayDeviceChannel(const int &index)
{
    return Devices::Channels::ChannelInformation(
        index, Hardware::DefaultCoupling, Hardware::PdFunction, Hardware::ExternSynchronisation,
        Hardware::HardwareDestination(Hardware::HadcSource, index));
}

// Recorded seconds the period covers; 0 when it names no length.
double ReplayDevicePeriodSeconds(const PeriodV2 &period)
{
    const double rate = period.sampleRate();
    const double samples = double(period.endTime() - period.startTime());
    return rate > 0.0 && samples > 0.0 ? samples / rate : 0.0;
}

// Appends the period at the recording's time to the last run of periods when it follows it
// without a gap, else as a new run.
void ReplayDeviceAppendTimed(QVector<PdReplayDevice::TimedPeriods> &taken,
                             const PeriodV2Ptr &period, const double &startMs)
{
    const double endMs = startMs + 1000.0 * ReplayDevicePeriodSeconds(*period);
    if (taken.isEmpty() || std::abs(taken.last().endMs - startMs) > 0.5)
        taken.append({startMs, endMs, {}});
    taken.last().periods.append(period);
    taken.last().endMs = endMs;
}

// Recorded seconds the block's periods cover.
double ReplayDeviceBlockSeconds(const PeriodBlockV1 &block)
{
    double seconds = 0.0;
    for (const PeriodV2Ptr &period : block.periods()) {
        if (period)
            seconds += ReplayDevicePeriodSeconds(*period);
    }
    return seconds;
}

// The loaded recording's entry of the type for the channel, copied into an entry of the name
// with the elements' time stamps; null when the recording has none.
template<typename Entry>
std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>
ReplayDeviceOverviewCopy(const Importer::PdReplayFileLoader &loader, const int &channel,
                         const QString &name)
{
    const auto loaders =
        loader.getEntryMonitorsByClassificationAndChannel(Entry::Category(), channel);
    const auto source =
        loaders.isEmpty() || !loaders.first()
            ? nullptr
            : std::const_pointer_cast<const Importer::PdReplayEntryLoader>(loaders.first())
                  ->getEntry();
    const auto query = source ? source->getQueryInterface() : nullptr;
    if (!query)
        return nullptr;
    using Query = Bramlet::AppData::Interfaces::DataEntryQueryInterface;
    const auto elements = query->getDataElements(
        Bramlet::AppData::AllElements, Query::ConstPostProcessor(Query::TimeStampSorter()));
    auto copy = DAC::utils::CreateDataEntryWithFullInformation(
        Entry::Category(), Bramlet::AppData::Custom, DataEntryParserKey<Entry>(), name, QString(),
        Bramlet::AppData::Volatile, qMax(1, int(elements.size())));
    if (!copy)
        return nullptr;
    for (const auto &element : elements) {
        const auto elementQuery = element ? element->getQueryInterface() : nullptr;
        const auto parsed = elementQuery ? elementQuery->getParsedData() : nullptr;
        if (parsed)
            copy->getManipulationInterface()->appendDataElement(elementQuery->getTimestamp(),
                                                                Bramlet::AppData::parsed, *parsed,
                                                                Bramlet::Notification::PostCreate);
    }
    return copy;
}

// <channel context>/replay/<name>
QString ReplayDevicePositionPath(const Utilities::FrameworkVisitor &framework,
                                 const Devices::PdDeviceChannelContextVisitor &channel,
                                 const char *name)
{
    return ConfigurationAttributes::JoinPath(
        ConfigurationAttributes::AppConfigOf(framework),
        {channel.getChannelContext(Shared::GuiContexts::Modules), QStringLiteral("replay"),
         QString::fromLatin1(name)});
}

} // namespace

PdReplayDevice::PdReplayDevice(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                               const QString &identification, const QString &filePath,
                               const QString &treePath)
    : Utilities::GuiContextVisitor(context)
    , m_identification(identification)
    , m_filePath(filePath)
    , m_treePath(treePath)
    , m_backlog(Evaluation::EvaluationBacklogOf(identification))
{
    m_timer.setInterval(ReplayDeviceStepMs);
    connect(&m_timer, &QTimer::timeout, this, &PdReplayDevice::step);
    if (QFileInfo(filePath).suffix().compare(QLatin1String("pdr"), Qt::CaseInsensitive) != 0) {
        auto rud = std::make_shared<Importer::Legacy::RUDImporter>(filePath);
        m_importer = rud;
        if (!rud->containsValidStructure()) {
            QMetaObject::invokeMethod(
                this,
                [this] { fail(tr("The file %1 holds no readable PD replay.").arg(m_filePath)); },
                Qt::QueuedConnection);
            return;
        }
        if (rud->getDamagedRecordCount() > 0)
            m_message = tr("%1 damaged records of the file were skipped; the other records are "
                           "replayed.")
                            .arg(rud->getDamagedRecordCount());
        m_channels = {ReplayDeviceChannel(0)};
        // The whole recording: the span ends at its last whole second.
        rud->setReplaySpan(0, {0u, std::numeric_limits<unsigned int>::max(), 0});
        QMetaObject::invokeMethod(this, &PdReplayDevice::onLoaded, Qt::QueuedConnection);
        return;
    }
    m_loader = std::make_shared<Importer::PdReplayFileLoader>();
    const auto importer = std::make_shared<Importer::PdReplayImporter>(m_loader);
    m_importer = importer;
    // Queued: the loader may report while this is still being made, before anyone listens.
    connect(
        m_loader.get(), &Importer::PdReplayFileLoader::fileLoadingFinished, this,
        [this] {
            if (!m_loader->buildReplayFileIndex()) {
                fail(tr("The index of the file %1 could not be built.").arg(m_filePath));
                return;
            }
            for (int channel = 0; channel < ReplayDeviceChannelBound; ++channel) {
                if (m_loader->hasChannel(channel))
                    m_channels.append(ReplayDeviceChannel(channel));
            }
            if (m_channels.isEmpty()) {
                fail(tr("The file %1 holds no recorded channel.").arg(m_filePath));
                return;
            }
            onLoaded();
        },
        Qt::QueuedConnection);
    connect(
        m_loader.get(), &Importer::PdReplayFileLoader::fileLoadingFailed, this,
        [this] { fail(tr("The file %1 is no readable PD recording.").arg(m_filePath)); },
        Qt::QueuedConnection);
    if (!m_loader->setFileInformation(QFileInfo(filePath)) || !importer->parseReplayFile())
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_loader->getLoadStatus() != Importer::LoadingFailed)
                    fail(tr("The file %1 cannot be opened for replay.").arg(m_filePath));
            },
            Qt::QueuedConnection);
}

PdReplayDevice::~PdReplayDevice()
{
    m_timer.stop();
    // It waits for its running reports, which append to the overview.
    m_windowMonitor.reset();
    m_activeWatcher.reset();
    m_configurationWatcher.reset();
    m_importer.reset();
    m_loader.reset();
}

QString PdReplayDevice::identification() const
{
    return m_identification;
}

QString PdReplayDevice::treePath() const
{
    return m_treePath;
}

QString PdReplayDevice::filePath() const
{
    return m_filePath;
}

QList<Devices::Channels::ChannelInformation> PdReplayDevice::channels() const
{
    return m_channels;
}

QString PdReplayDevice::message() const
{
    return m_message;
}

void PdReplayDevice::fail(const QString &message)
{
    m_message = message;
    MODULE_LOG().warning() << "PdReplayDevice::fail() " << message;
    Q_EMIT failed(message);
}

QString PdReplayDevice::path(const QStringList &elements) const
{
    return ConfigurationAttributes::JoinPath(ConfigurationAttributes::AppConfigOf(*this),
                                             QStringList{m_treePath} + elements);
}

void PdReplayDevice::write(const QStringList &elements, const QVariant &value)
{
    writePath(path(elements), value);
}

void PdReplayDevice::writePath(const QString &full, const QVariant &value)
{
    ConfigurationAttributes::WriteOrCreate(ConfigurationAttributes::AppConfigOf(*this), full,
                                           value);
}

std::shared_ptr<Entries::Recording::PdReplayHeaderV2> PdReplayDevice::legacyHeader() const
{
    const auto rud = std::dynamic_pointer_cast<Importer::Legacy::RUDImporter>(m_importer);
    if (!rud || !rud->containsValidStructure())
        return nullptr;
    namespace Header = Entries::Recording::PdReplayHeaderProperty;
    auto header = std::make_shared<Entries::Recording::PdReplayHeaderV2>();
    // A recording's start is text; the legacy file's is shown as the date and time it holds.
    header->setVariant(Header::DateTime, rud->getStartTime());
    header->setValue(Header::Description, rud->getComment());
    // The whole seconds of the file as its replay span counts them.
    Shared::Interval<unsigned int> span;
    rud->getReplaySpan(0, span);
    header->setVariant(Header::FileDuration, int(span.upper));
    header->setValue(Header::DeviceSerialNumber, m_identification);
    return header;
}

void PdReplayDevice::publishTree()
{
    write({QStringLiteral("active")}, false);
    write({QStringLiteral("number_of_channels")}, m_channels.size());
    // The replay is a device of its own, whose pages are named after it; a recording's header is
    // shown as that device's (onLoaded); a legacy file's is made of its start and comment.
    const auto header = m_loader ? m_loader->getHeader() : legacyHeader();
    write({QStringLiteral("serial_number")}, m_identification);
    write({QStringLiteral("instance_identification")}, header ? m_identification : QString());
    // The gain steps the recording holds; a legacy file holds one.
    const QString gainRange = QStringLiteral("0") +
                              Utilities::GetApplicationConfigListSeparator(QStringLiteral(";")) +
                              QStringLiteral("0");
    const auto recorded = [&header](const auto &property, const QVariant &fallback) {
        const QVariant value = header ? header->variant(property) : QVariant();
        return value.toString().isEmpty() ? fallback : value;
    };
    namespace Header = Entries::Recording::PdReplayHeaderProperty;
    const QHash<QStringList, QVariant> values{
        {{QStringLiteral("min_max_gain_index")}, recorded(Header::PDMinMaxGainIndex, gainRange)},
        {{QStringLiteral("gain_levels")}, recorded(Header::PDGainLevels, QStringLiteral("0"))},
        {{QStringLiteral("tv_channel"), QStringLiteral("min_max_gain_index")},
         recorded(Header::TVMinMaxGainIndex, gainRange)},
        {{QStringLiteral("tv_channel"), QStringLiteral("gain_levels")},
         recorded(Header::TVGainLevels, QStringLiteral("0"))},
        {{QStringLiteral("tv_channel"), QStringLiteral("attenuator_index")},
         recorded(Header::TVAttenuatorIndex, 0)},
        {{QStringLiteral("attenuator_index")}, 0}};
    const QVector<int> attenuators =
        header ? header->value(Header::PDAttenuatorIndex) : QVector<int>();
    // The device model links every parameter of a device to this tree: each one exists here.
    const auto publish = [this, &values](const QStringList &prefix, const QStringList &elements) {
        const QString full = path(prefix + elements);
        if (!ConfigurationAttributes::AttributeExists(ConfigurationAttributes::AppConfigOf(*this),
                                                      full))
            writePath(full, values.value(elements, QString()));
    };
    for (const QStringList &elements : Devices::GetRequiredPdDeviceParameterList() +
                                           Devices::GetRequiredPdDeviceReadOnlyParameterList())
        publish({}, elements);
    for (int position = 0; position < m_channels.size(); ++position) {
        const QStringList prefix{QStringLiteral("channels"),
                                 QString::number(m_channels.at(position).getChannelIndex())};
        write(prefix + QStringList{QStringLiteral("enabled")}, true);
        // The recorder lists the channels' attenuator steps in the order of its channels.
        write(prefix + QStringList{QStringLiteral("attenuator_index")},
              attenuators.value(position, 0));
        for (const QStringList &elements : Devices::GetRequiredPdChannelParameterList())
            publish(prefix, elements);
    }
}

void PdReplayDevice::onLoaded()
{
    publishTree();
    m_scopeEntry = ReplayDeviceEntry<VoltageScopeV1>(GetDataEntryNameForDevice(m_identification));
    const Devices::PdDeviceContextVisitor device(getContext(), m_identification);
    for (const auto &channel : qAsConst(m_channels)) {
        const int index = channel.getChannelIndex();
        const QString entryName =
            GetDataEntryNameForDeviceChannel(m_identification, QString::number(index));
        m_blockEntries.insert(index, ReplayDeviceEntry<PeriodBlockV1>(entryName));
        // The overview of a recording names its entries after the device that shows it.
        if (!m_loader) {
            followLegacyOverview(entryName);
        } else {
            for (const auto &copy :
                 {ReplayDeviceOverviewCopy<Entries::Recording::PdReplayQtUtOverviewV1>(
                      *m_loader, index, entryName),
                  ReplayDeviceOverviewCopy<Entries::Recording::PdReplayActionV1>(*m_loader, index,
                                                                                 entryName),
                  ReplayDeviceOverviewCopy<Entries::Recording::PdReplayAnnotationV1>(
                      *m_loader, index, entryName)}) {
                if (copy)
                    m_overviewEntries.append(copy);
            }
        }
        Shared::Interval<unsigned int> span;
        m_importer->getReplaySpan(index, span);
        const Devices::PdDeviceChannelContextVisitor visitor(getContext(), m_identification,
                                                             unsigned(index));
        const auto position = [&](const char *name) {
            return ReplayDevicePositionPath(*this, visitor, name);
        };
        writePath(position("start_position"), int(span.lower));
        // A recording lasts as long as its blocks were stored over, the time its replay takes.
        const unsigned int stored = m_loader ? recordedSeconds(index) : 0u;
        writePath(position("end_position"), int(stored > 0 ? stored : span.upper));
        writePath(position("current_position"), int(span.lower));
    }
    // The recording's header as the replay's: the overview page looks it up by the device's
    // instance and serial number, which are the replay's own.
    if (const auto header = m_loader ? m_loader->getHeader() : legacyHeader()) {
        auto shown = std::make_shared<Entries::Recording::PdReplayHeaderV2>(*header);
        shown->setValue(Entries::Recording::PdReplayHeaderProperty::DeviceSerialNumber,
                        m_identification);
        m_headerEntry = DAC::utils::CreateDataEntryWithFullInformation(
            Entries::Recording::PdReplayHeaderV2::Category(), Bramlet::AppData::Custom,
            DataEntryParserKey<Entries::Recording::PdReplayHeaderV2>(),
            m_identification + PD::Recording::cstrHeaderEntryName, QString(),
            Bramlet::AppData::Volatile, 1);
        if (m_headerEntry)
            m_headerEntry->getManipulationInterface()->appendDataElement(
                quint64(QDateTime::currentMSecsSinceEpoch()), Bramlet::AppData::parsed,
                QVariant::fromValue(shown), Bramlet::Notification::PostCreate);
    }
    // The device context is made by the device model, which links "active" to this tree.
    m_activeWatcher = Evaluation::CreateEvaluationWatcher(path({QStringLiteral("active")}));
    m_activeWatcher->connectUpdateHandler<bool>(
        [this](const bool &active) { onActiveChanged(active); });
    m_activeWatcher->setActive(true);
    m_configurationPath =
        device.getDeviceContextPath(Shared::GuiContexts::Modules, QStringLiteral("replay"),
                                    QStringLiteral("replay_configuration"));
    const QString &configuration = m_configurationPath;
    if (!ConfigurationAttributes::AttributeExists(ConfigurationAttributes::AppConfigOf(*this),
                                                  configuration))
        writePath(configuration, QStringLiteral("{}"));
    m_configurationWatcher = Evaluation::CreateEvaluationWatcher(configuration);
    m_configurationWatcher->connectUpdateHandler<QVariant>(
        [this](const QVariant &value) { onConfigurationChanged(value); });
    m_configurationWatcher->setActive(true);
    onConfigurationChanged(ConfigurationAttributes::ReadValue(
        ConfigurationAttributes::AppConfigOf(*this), configuration));
    if (!m_message.isEmpty())
        MODULE_LOG().warning() << "PdReplayDevice::onLoaded() file=" << m_filePath << ": "
                               << m_message;
    Q_EMIT ready();
}

void PdReplayDevice::followLegacyOverview(const QString &entryName)
{
    // Room for the file's points at the shortest update period, 100 ms.
    Shared::Interval<unsigned int> span;
    m_importer->getReplaySpan(m_channels.first().getChannelIndex(), span);
    const auto overview = DAC::utils::CreateDataEntryWithFullInformation(
        Entries::Recording::PdReplayQtUtOverviewV1::Category(), Bramlet::AppData::Custom,
        DataEntryParserKey<Entries::Recording::PdReplayQtUtOverviewV1>(), entryName, QString(),
        Bramlet::AppData::Volatile, int(qMin(10u * (span.upper + 1), 10000000u)));
    if (!overview)
        return;
    m_overviewEntries.append(overview);
    m_windowMonitor = std::make_shared<Utilities::DataEntryMonitor>(QString());
    // A report reads the monitor that makes it: the destructor clears the member while the
    // monitor waits for its running reports.
    m_windowMonitor->initializeEntryMonitor(
        Entries::Results::Space2D::QtUtDataV1::Category(), entryName,
        [this, monitor = m_windowMonitor.get()](const QString &uuid) {
            takeLegacyOverviewPoints(monitor, uuid);
        });
}

void PdReplayDevice::takeLegacyOverviewPoints(Utilities::DataEntryMonitor *monitor,
                                              const QString &uuid)
{
    const auto window = ParsedElementValue<Entries::Results::Space2D::QtUtDataV1>(
        std::as_const(*monitor).getElement(uuid));
    if (!window || m_overviewEntries.isEmpty())
        return;
    const Tools::CircularBuffer<double> voltage = window->voltage();
    const Tools::CircularBuffer<double> qiec = window->qiec();
    const Tools::CircularBuffer<double> time = window->timestamp();
    if (voltage.size() != qiec.size() || voltage.size() != time.size())
        return;
    // Every run starts a new window at the file's start: only points beyond those taken count.
    QMutexLocker locker(&m_overviewMutex);
    for (quint32 index = 0; index < time.size(); ++index) {
        if (time.at(index) <= m_overviewMs)
            continue;
        m_overviewMs = time.at(index);
        Entries::Recording::PdReplayQtUtOverviewV1 point;
        point.setVoltage(voltage.at(index));
        point.setQiec(qiec.at(index));
        point.setTimestamp(m_overviewMs);
        point.setSampleRate(window->sampleRate());
        m_overviewEntries.first()->getManipulationInterface()->appendDataElement(
            quint64(m_overviewMs) + 1, Bramlet::AppData::parsed, QVariant::fromValue(point),
            Bramlet::Notification::PostCreate);
    }
}

void PdReplayDevice::onConfigurationChanged(const QVariant &value)
{
    const QJsonObject configuration = Shared::ConvertVariantToJsonDocument(value).object();
    if (!configuration.contains(QStringLiteral("speed_factor")))
        return;
    m_speedFactor = qMax(0.0, configuration.value(QStringLiteral("speed_factor")).toDouble());
    for (const auto &channel : qAsConst(m_channels))
        m_importer->setReplaySpeedFactor(channel.getChannelIndex(), m_speedFactor);
}

void PdReplayDevice::onActiveChanged(const bool &active)
{
    if (!active) {
        m_timer.stop();
        return;
    }
    if (m_timer.isActive())
        return;
    // The speed in force now, also when its notice is still on its way.
    onConfigurationChanged(ConfigurationAttributes::ReadValue(
        ConfigurationAttributes::AppConfigOf(*this), m_configurationPath));
    // Every run starts at the beginning of the span in force. A legacy file is read from its
    // start again: a span within its first second cannot be set, and the span's seek starts a
    // whole block.
    const auto rud = std::dynamic_pointer_cast<Importer::Legacy::RUDImporter>(m_importer);
    if (rud)
        rud->rewindPlayer();
    for (const auto &channel : qAsConst(m_channels)) {
        const int index = channel.getChannelIndex();
        Shared::Interval<unsigned int> span;
        if (m_importer->getReplaySpan(index, span) && !span.isEmpty() && (!rud || span.lower > 0))
            m_importer->setReplaySpan(index, span);
        m_owed.insert(index, 0.0);
        m_empty.insert(index, 0);
    }
    m_held.clear();
    m_stamps.clear();
    m_origins.clear();
    m_blockUuids.clear();
    m_nextMs.clear();
    m_heldMs.clear();
    m_reachedMs.clear();
    m_ended.clear();
    // After everything an earlier run appended, so that the time stamps keep rising.
    m_runOrigin =
        qMax(quint64(QDateTime::currentMSecsSinceEpoch()), qMax(m_timeStamp, m_scopeTimeStamp) + 1);
    m_replayedSeconds = 0.0;
    m_finishedMs = -1;
    m_clock.start();
    m_lastStepMs = 0;
    m_timer.start();
}

quint64 PdReplayDevice::runTimeStamp(quint64 &last, const double &recordedMs) const
{
    last = qMax(last + 1, m_runOrigin + quint64(qMax(0.0, std::floor(recordedMs))));
    return last;
}

unsigned int PdReplayDevice::recordedSeconds(const int &channel) const
{
    const auto loaders = m_loader->getEntryMonitorsByClassificationAndChannel(
        PD::Recording::cstrPeriodBlockCategory, channel);
    const auto entry =
        loaders.isEmpty() || !loaders.first()
            ? nullptr
            : std::const_pointer_cast<const Importer::PdReplayEntryLoader>(loaders.first())
                  ->getEntry();
    const auto query = entry ? entry->getQueryInterface() : nullptr;
    quint64 first = 0;
    quint64 last = 0;
    if (!query || !query->getTimeStampRange(first, last) || last < first)
        return 0;
    // The first block is stored once its periods are over.
    const auto block = ParsedElementValue<PeriodBlockV1>(query->getDataElementByIndex(0));
    const double storedMs =
        double(last - first) + (block ? 1000.0 * ReplayDeviceBlockSeconds(*block) : 0.0);
    return unsigned(std::floor(storedMs / 1000.0 + 1e-6));
}

void PdReplayDevice::publishVoltageScope(const double &recordedMs)
{
    std::shared_ptr<VoltageScopeV1> scope;
    if (!m_scopeEntry || m_channels.isEmpty() ||
        !m_importer->extractNextVoltageScope(m_channels.first().getChannelIndex(), scope) || !scope)
        return;
    runTimeStamp(m_scopeTimeStamp, recordedMs);
    m_scopeEntry->getManipulationInterface()->appendDataElement(
        m_scopeTimeStamp, Bramlet::AppData::parsed, QVariant::fromValue(*scope),
        Bramlet::Notification::PostCreate);
}

void PdReplayDevice::step()
{
    const qint64 now = m_clock.elapsed();
    // The recording is through: the device stays active until the evaluation has taken its last
    // periods and shown them, or it stopped taking them.
    if (m_finishedMs >= 0) {
        if ((m_backlog->loadAcquire() <= 0 && now - m_finishedMs >= ReplayDeviceSettleMs) ||
            now - m_finishedMs >= ReplayDeviceBacklogWaitMs) {
            m_timer.stop();
            write({QStringLiteral("active")}, false);
        }
        return;
    }
    // As fast as the evaluation takes them: every period is evaluated, none dropped from a full
    // queue.
    if (m_speedFactor <= 0.0 && m_backlog->loadAcquire() > 0 &&
        now - m_lastStepMs < ReplayDeviceBacklogWaitMs)
        return;
    const double budget = m_speedFactor > 0.0 ? double(now - m_lastStepMs) / 1000.0 * m_speedFactor
                                              : ReplayDeviceFastSeconds;
    m_lastStepMs = now;
    m_replayedSeconds += budget;
    bool running = false;
    for (const auto &channel : qAsConst(m_channels))
        running = replayChannel(channel.getChannelIndex(), budget) || running;
    // A RUD file's scopes go with their records' periods.
    if (m_loader)
        publishVoltageScope(m_reachedMs.value(m_channels.first().getChannelIndex()));
    if (!running)
        m_finishedMs = now;
}

bool PdReplayDevice::replayChannel(const int &channel, const double &budgetSeconds)
{
    // A channel that is through waits for the others: asked again, a recording would start
    // from its beginning.
    if (m_ended.contains(channel))
        return false;
    QVector<TimedPeriods> taken;
    const bool more = m_loader ? takeRecordedPeriods(channel, taken)
                               : takeLegacyPeriods(channel, budgetSeconds, taken);
    if (!more)
        m_ended.insert(channel);
    const auto entry = m_blockEntries.value(channel);
    for (const TimedPeriods &run : qAsConst(taken)) {
        if (!entry)
            break;
        PeriodBlockV1 block;
        block.setPeriods(run.periods);
        // The evaluation stamps the block's periods on from its first's recorded start.
        entry->getManipulationInterface()->appendDataElement(
            runTimeStamp(m_timeStamp, run.firstMs), Bramlet::AppData::parsed,
            QVariant::fromValue(block), Bramlet::Notification::PostCreate);
    }
    if (!taken.isEmpty())
        m_reachedMs.insert(channel, taken.last().endMs);
    const Devices::PdDeviceChannelContextVisitor visitor(getContext(), m_identification,
                                                         unsigned(channel));
    const QString positionPath = ReplayDevicePositionPath(*this, visitor, "current_position");
    unsigned int position = 0;
    if (m_loader) {
        // A recording's bar counts the stored time the replay has reached, as its length does.
        if (!taken.isEmpty())
            writePath(positionPath,
                      qMin(int(std::floor(m_reachedMs.value(channel) / 1000.0 + 1e-6)),
                           ConfigurationAttributes::ReadValue(
                               ConfigurationAttributes::AppConfigOf(*this),
                               ReplayDevicePositionPath(*this, visitor, "end_position"))
                               .toInt()));
    } else if (m_importer->getCurrentPosition(channel, position)) {
        writePath(positionPath, int(position));
    }
    return more;
}

bool PdReplayDevice::takeLegacyPeriods(const int &channel, const double &budgetSeconds,
                                       QVector<TimedPeriods> &taken)
{
    double reached = m_reachedMs.value(channel);
    int count = 0;
    double owed = m_owed.value(channel) + budgetSeconds;
    int &empty = m_empty[channel];
    while (owed > 0.0 && count < ReplayDeviceMaximumPeriodsPerStep &&
           empty < ReplayDeviceEndAnswers) {
        PeriodV2Ptr period;
        // A RUD file answers an empty record with no period as well as its end.
        if (!m_importer->extractNextPeriod(channel, period) || !period) {
            ++empty;
            continue;
        }
        empty = 0;
        owed -= ReplayDevicePeriodSeconds(*period);
        ++count;
        ReplayDeviceAppendTimed(taken, period, reached);
        // The scope of the period's record, once per record: also the last record's, which the
        // file no longer gives once its end is reached.
        if (channel == m_channels.first().getChannelIndex())
            publishVoltageScope(reached);
        reached = taken.last().endMs;
    }
    m_owed.insert(channel, m_speedFactor > 0.0 ? qMin(owed, 1.0) : 0.0);
    return empty < ReplayDeviceEndAnswers;
}

bool PdReplayDevice::takeRecordedPeriods(const int &channel, QVector<TimedPeriods> &taken)
{
    for (int count = 0; count < ReplayDeviceMaximumPeriodsPerStep; ++count) {
        PeriodV2Ptr period = m_held.take(channel);
        double startMs = m_heldMs.take(channel);
        if (!period) {
            // A recording answers false once, at its end.
            if (!m_importer->extractNextPeriod(channel, period) || !period)
                return false;
            const auto position = m_loader->getChannelReplayPosition(channel);
            quint64 stamp = 0;
            if (position &&
                m_loader->getPeriodBlockTimeStamp(channel, position->periodBlockUuid, stamp))
                m_stamps.insert(channel, stamp);
            // A block is stored once its periods are over: the replay's clock starts the first
            // block's length before its time stamp.
            if (position && position->periodBlock && !m_origins.contains(channel))
                m_origins.insert(channel,
                                 double(m_stamps.value(channel)) -
                                     1000.0 * ReplayDeviceBlockSeconds(*position->periodBlock));
            // A block's periods follow each other from its start on the recording's time.
            double &next = m_nextMs[channel];
            if (position && position->periodBlock &&
                m_blockUuids.value(channel) != position->periodBlockUuid) {
                m_blockUuids.insert(channel, position->periodBlockUuid);
                next = qMax(next, double(m_stamps.value(channel)) - m_origins.value(channel) -
                                      1000.0 * ReplayDeviceBlockSeconds(*position->periodBlock));
            }
            startMs = next;
            next += 1000.0 * ReplayDevicePeriodSeconds(*period);
        }
        // The periods of a block are due when the replay's clock reaches its stored time.
        const double dueSeconds =
            (double(m_stamps.value(channel)) - m_origins.value(channel)) / 1000.0;
        if (m_speedFactor > 0.0 && dueSeconds > m_replayedSeconds) {
            m_held.insert(channel, period);
            m_heldMs.insert(channel, startMs);
            return true;
        }
        ReplayDeviceAppendTimed(taken, period, startMs);
    }
    return true;
}

} // namespace CommonDRELM::PD
