/*
 * Ties one entry of a replay storage to a name, a channel and a single load report. The
 * constructor splits the entry name according to the type, so name and channel are settled before
 * any loading. load() then creates the monitor that follows the entry by its uuid, and the
 * monitor's status changes come back through a slot that turns them into at most one loaded
 * signal. Until load() has run there is no monitor, and getEntry gives null.
 */
#include "CommonDRELM/Importer/PdReplayEntryLoader.h"

#include <CommonDRELM/Entries/Recording/PdGlobalNavigationElementV1.h>
#include <CommonDRELM/Entries/Recording/PdReplayActionV1.h>
#include <CommonDRELM/Entries/Recording/PdReplayAnnotationV1.h>
#include <CommonDRELM/Entries/Recording/PdReplayHeaderV2.h>
#include <CommonDRELM/Entries/Recording/PdReplayQtUtOverviewV1.h>
#include <CommonDRELM/Entries/Recording/PdTimeNavigationElementV1.h>
#include <CommonDRELM/PD/Recording/RecordingNames.h>

#include <QStringList>

namespace CommonDRELM::Importer {

PdReplayEntryLoader::PdReplayEntryLoader(const QString &uuid, const QString &classification,
                                         const QString &entryName, const Type &type,
                                         QObject *parent)
    : QObject(parent)
    , m_uuid(uuid)
    , m_classification(classification)
    , m_entryName(entryName)
    , m_type(type)
{
    parseInformationByType();
}

PdReplayEntryLoader::~PdReplayEntryLoader() = default;

// The type decides how much of the entry name is used. DeviceSpecific takes it whole, FileSpecific
// leaves the name empty, and both have channel -1. ChannelSpecific expects a name and a decimal
// number joined by "_#": "Block_#3" gives the name "Block" and channel 3.
void PdReplayEntryLoader::parseInformationByType()
{
    m_name.clear();
    m_channelIndex = -1;
    if (m_type == DeviceSpecific) {
        m_name = m_entryName;
        return;
    }
    if (m_type != ChannelSpecific)
        return;
    const QStringList parts =
        m_entryName.split(QStringLiteral("_#"), Qt::SkipEmptyParts, Qt::CaseSensitive);
    // The split drops empty parts, so "_#3" yields one part and "A_#B_#3" three; both keep the
    // empty name and channel -1.
    if (parts.size() != 2)
        return;
    bool ok = false;
    const int channel = parts.at(1).toInt(&ok, 10);
    if (!ok)
        return;
    // Set only once the number has parsed, so a channel entry has either both values or neither.
    m_name = parts.at(0);
    m_channelIndex = channel;
}

bool PdReplayEntryLoader::load()
{
    // The monitor doubles as the started flag, so a second call gives false even when the first
    // initialisation failed.
    if (m_entryMonitor)
        return false;
    m_entryMonitor = std::make_shared<Utilities::DataEntryMonitor>(m_uuid);
    // Connected before the monitor is initialised, so that a status emitted during the
    // initialisation still reaches the slot.
    connect(m_entryMonitor.get(), &Utilities::DataEntryMonitor::loadStatusChanged, this,
            &PdReplayEntryLoader::onLoadStatusChanged);
    return m_entryMonitor->initializeEntryMonitor(m_uuid, Utilities::DataEntryMonitor::Callback());
}

void PdReplayEntryLoader::onLoadStatusChanged(const Utilities::DataEntryMonitor::LoadStatus &status)
{
    // The monitor may repeat a status, and an entry reads "not loaded" before its load starts;
    // the container counts one report per loader: loaded, or a load that ended unloaded.
    if (status == Utilities::DataEntryMonitor::Loading)
        m_loadingSeen = true;
    if (m_reported || !(status == Utilities::DataEntryMonitor::Loaded ||
                        (status == Utilities::DataEntryMonitor::NotLoaded && m_loadingSeen)))
        return;
    // Set before the signal goes out, so a status arriving while a receiver handles it is dropped.
    // NotLoaded, Loading, NotLoaded gives one loaded(false); Loading, Loaded, Loaded gives one
    // loaded(true).
    m_reported = true;
    Q_EMIT loaded(status == Utilities::DataEntryMonitor::Loaded);
}

Utilities::DataEntryMonitor::EntryPtr PdReplayEntryLoader::getEntry()
{
    return m_entryMonitor ? m_entryMonitor->getEntry() : nullptr;
}

Utilities::DataEntryMonitor::ConstEntryPtr PdReplayEntryLoader::getEntry() const
{
    // The cast selects the monitor's const getEntry, since a shared pointer does not pass its own
    // constness on to the object.
    return m_entryMonitor
               ? std::const_pointer_cast<const Utilities::DataEntryMonitor>(m_entryMonitor)
                     ->getEntry()
               : nullptr;
}

QString PdReplayEntryLoader::getUuid() const
{
    return m_uuid;
}

QString PdReplayEntryLoader::getClassification() const
{
    return m_classification;
}

QString PdReplayEntryLoader::getEntryName() const
{
    return m_entryName;
}

QString PdReplayEntryLoader::getName() const
{
    return m_name;
}

int PdReplayEntryLoader::getChannelIndex() const
{
    return m_channelIndex;
}

PdReplayEntryLoader::Type PdReplayEntryLoader::getType() const
{
    return m_type;
}

// Looks at the three constructor strings only; whether the name could be split or the entry was
// loaded does not count.
bool PdReplayEntryLoader::isValid() const
{
    return !m_uuid.isEmpty() && !m_classification.isEmpty() && !m_entryName.isEmpty();
}

bool PdReplayEntryLoader::isDeviceSpecific() const
{
    return m_type == DeviceSpecific;
}

bool PdReplayEntryLoader::isChannelSpecific() const
{
    return m_type == ChannelSpecific;
}

const QHash<QString, PdReplayEntryLoader::Type> &cReplayEntryTypes()
{
    using Entries::Recording::PdGlobalNavigationElementV1;
    using Entries::Recording::PdReplayActionV1;
    using Entries::Recording::PdReplayAnnotationV1;
    using Entries::Recording::PdReplayHeaderV2;
    using Entries::Recording::PdReplayQtUtOverviewV1;
    using Entries::Recording::PdTimeNavigationElementV1;
    // Built on the first call, when the categories are asked for, and kept until the program ends,
    // so callers may hold the reference.
    static const QHash<QString, PdReplayEntryLoader::Type> types = {
        {PdReplayHeaderV2::Category(), PdReplayEntryLoader::FileSpecific},
        {PdGlobalNavigationElementV1::Category(), PdReplayEntryLoader::DeviceSpecific},
        {PD::Recording::cstrVoltageScopeCategory, PdReplayEntryLoader::DeviceSpecific},
        {PD::Recording::cstrPeriodBlockCategory, PdReplayEntryLoader::ChannelSpecific},
        {PdReplayAnnotationV1::Category(), PdReplayEntryLoader::ChannelSpecific},
        {PdReplayActionV1::Category(), PdReplayEntryLoader::ChannelSpecific},
        {PdReplayQtUtOverviewV1::Category(), PdReplayEntryLoader::ChannelSpecific},
        {PdTimeNavigationElementV1::Category(), PdReplayEntryLoader::ChannelSpecific},
    };
    return types;
}

} // namespace CommonDRELM::Importer
