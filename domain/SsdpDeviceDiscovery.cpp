/*
 * Turns received SSDP messages into a directory of devices and reports its changes as signals.
 * Each network opened in the constructor feeds onMessage, which only fills the pending and lost
 * batches; the housekeeping timer then runs clearExpired and updateDirectory, where the directory
 * changes and the signals are sent. A root device message opens a pending entry, and the device
 * and service messages that follow complete it before the tick.
 */
#include "SsdpDeviceDiscovery.h"

#include "SsdpNetwork.h"

#include <utility>

namespace {

// The networks have no parent: the event loop deletes them once the discovery lets them go.
std::shared_ptr<SsdpNetwork> MakeDiscoveryNetwork(const QNetworkInterface &interface)
{
    return std::shared_ptr<SsdpNetwork>(new SsdpNetwork(interface, nullptr),
                                        [](SsdpNetwork *network) { network->deleteLater(); });
}

// Only a location with a literal IP address can match. A host name gives a null QHostAddress, so
// its device is refused; names are not resolved.
bool IsInInterfaceSubnet(const QUrl &location, const QNetworkInterface &interface)
{
    const QHostAddress host(location.host(QUrl::FullyDecoded));
    if (host.isNull())
        return false;
    const QList<QNetworkAddressEntry> entries = interface.addressEntries();
    for (const QNetworkAddressEntry &entry : entries)
        if (host.isInSubnet(entry.ip(), entry.prefixLength()))
            return true;
    return false;
}

} // namespace

// The flag is copied, so a later change of the caller's variable has no effect. Interfaces are
// listed once, here: one that appears later gets no network.
SsdpDeviceDiscovery::SsdpDeviceDiscovery(const bool &localSubnetOnly, QObject *parent)
    : QObject(parent)
    , m_localSubnetOnly(localSubnetOnly)
    , m_housekeepingTimer(this)
    , m_searchTimer(this)
{
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        if (!IsSsdpInterface(interface))
            continue;
        m_networks.push_back(MakeDiscoveryNetwork(interface));
        connect(m_networks.back().get(), &SsdpNetwork::message, this,
                &SsdpDeviceDiscovery::onMessage);
    }

    m_searchTimer.setInterval(SearchIntervalMs);
    connect(&m_searchTimer, &QTimer::timeout, this, &SsdpDeviceDiscovery::search);
    m_searchTimer.start();

    // Expired devices join the batch before it is applied.
    m_housekeepingTimer.setInterval(HousekeepingIntervalMs);
    // Qt calls slots in the order of their connection. With these two swapped, an expired device
    // would be reported one tick late.
    connect(&m_housekeepingTimer, &QTimer::timeout, this, &SsdpDeviceDiscovery::clearExpired);
    connect(&m_housekeepingTimer, &QTimer::timeout, this, &SsdpDeviceDiscovery::updateDirectory);
    m_housekeepingTimer.start();

    // Without this call the first search would wait for a whole search interval. It has to follow
    // the loop that fills m_networks.
    search();
}

SsdpDeviceDiscovery::~SsdpDeviceDiscovery() = default;

void SsdpDeviceDiscovery::setIntervals(int housekeepingMs, int searchMs)
{
    // QTimer::start with a period also restarts a running timer, so both periods count from this
    // call.
    m_housekeepingTimer.start(housekeepingMs);
    m_searchTimer.start(searchMs);
}

// Asks for root devices only, because a root device USN is what lets an unknown device into the
// batch. MX lets devices delay their answers by up to 5 seconds, so the answers to one search can
// fall into several batches.
void SsdpDeviceDiscovery::search()
{
    SsdpMessage request;
    request.makeSearch()
        .setMx(5)
        .setUserAgent(QStringLiteral("OS"), QStringLiteral("0.0"),
                      QStringLiteral("SsdpDeviceDiscovery"), QStringLiteral("1.0"))
        .setStRootDevice();
    for (const auto &network : m_networks)
        network->multicast(request);
}

void SsdpDeviceDiscovery::onMessage(const QNetworkInterface &interface, const SsdpMessage &message)
{
    // Responses are sorted out by type first, since kind() reports OtherKind for them. Update
    // notifications and the searches of others end in the default branch.
    if (message.type() == SsdpMessage::ResponseType) {
        handleAlive(interface, message, true);
        return;
    }
    switch (message.kind()) {
    case SsdpMessage::AliveKind:
        handleAlive(interface, message, false);
        break;
    case SsdpMessage::ByebyeKind:
        handleByebye(message);
        break;
    default:
        break;
    }
}

// Announcements are limited by the room that will be left: with 1020 devices, 3 of them leaving
// and 6 newcomers pending, 1023 admits one more and the next is refused. Answers have a limit of
// their own, as they may displace devices.
bool SsdpDeviceDiscovery::admitsNewcomer(bool answeredSearch) const
{
    if (answeredSearch)
        return m_pendingAnswers < MaximumDevices;
    // Devices leaving in this batch make room before it is applied.
    return m_directory.size() - m_pendingLost.size() + m_pendingAnnounced < MaximumDevices;
}

bool SsdpDeviceDiscovery::makeRoom(bool answeredSearch, Entry &evicted)
{
    if (m_directory.size() < MaximumDevices)
        return true;
    if (!answeredSearch)
        return false;
    auto oldest = m_directory.end();
    // A linear search for the smallest heardMs among the entries open to replacement; on a tie the
    // first in UUID order stays chosen. If every entry has answered or renewed, the newcomer gets
    // no place.
    for (auto it = m_directory.begin(); it != m_directory.end(); ++it) {
        if (it->answeredSearch || it->renewed)
            continue;
        if (oldest == m_directory.end() || it->heardMs < oldest->heardMs)
            oldest = it;
    }
    if (oldest == m_directory.end())
        return false;
    // Copied before the erase, which destroys the entry; the caller still needs its description
    // for the lost signal.
    evicted = oldest.value();
    m_directory.erase(oldest);
    return true;
}

// Nothing is recorded unless the message has a readable max-age and location and passes the subnet
// test. The directory is only read here; all changes go to m_pending.
void SsdpDeviceDiscovery::handleAlive(const QNetworkInterface &interface,
                                      const SsdpMessage &message, bool answeredSearch)
{
    int maxAge = 0;
    if (!message.maxAge(maxAge))
        return;
    const QDateTime validUntil = QDateTime::currentDateTimeUtc().addSecs(maxAge);
    QUrl location;
    if (!message.location(location))
        return;
    if (m_localSubnetOnly && !IsInInterfaceSubnet(location, interface))
        return;

    QUuid uuid;
    QString domain;
    QString type;
    QString version;
    switch (message.usnKind()) {
    case SsdpMessage::RootDeviceUsn: {
        if (!message.usnUuid(uuid))
            return;
        // A repeat within one batch, for instance over a second interface, keeps the first
        // location and expiry. Only the answer flag is merged, because it decides whether the
        // device may displace another.
        const auto pending = m_pending.find(uuid);
        if (pending != m_pending.end()) {
            pending->answeredSearch = pending->answeredSearch || answeredSearch;
            return;
        }
        // A device already in the directory has its place, so its renewal is neither limited nor
        // counted.
        if (!m_directory.contains(uuid)) {
            if (!admitsNewcomer(answeredSearch))
                return;
            ++(answeredSearch ? m_pendingAnswers : m_pendingAnnounced);
        }
        m_pending.insert(uuid,
                         {validUntil,
                          SsdpDeviceDescription(uuid, QString(), QString(), QString(), location),
                          QDateTime::currentMSecsSinceEpoch(), answeredSearch});
        break;
    }
    case SsdpMessage::DeviceUsn: {
        if (!message.usnUrn(uuid, domain, type, version))
            return;
        // Type details count only while an entry is pending; without a preceding root device
        // message in this batch they are dropped.
        const auto pending = m_pending.find(uuid);
        if (pending == m_pending.end())
            return;
        pending->description.setDomain(domain);
        pending->description.setType(type);
        pending->description.setVersion(version);
        break;
    }
    case SsdpMessage::ServiceUsn: {
        if (!message.usnUrn(uuid, domain, type, version))
            return;
        const auto pending = m_pending.find(uuid);
        if (pending != m_pending.end()) {
            pending->description.addService(domain, type, version);
            return;
        }
        // A service heard without a pending entry renews a known device: its description is
        // copied, extended and queued. The counters stay as they are, since the device is no
        // newcomer.
        const auto known = m_directory.constFind(uuid);
        if (known == m_directory.cend())
            return;
        SsdpDeviceDescription description = known->description;
        description.addService(domain, type, version);
        m_pending.insert(
            uuid, {validUntil, description, QDateTime::currentMSecsSinceEpoch(), answeredSearch});
        break;
    }
    default:
        break;
    }
}

void SsdpDeviceDiscovery::handleByebye(const SsdpMessage &message)
{
    // The root device byebye stands for the whole device; those for its services are ignored. An
    // unknown device is skipped, so no loss is reported for it.
    QUuid uuid;
    if (message.usnKind() != SsdpMessage::RootDeviceUsn || !message.usnUuid(uuid))
        return;
    const auto known = m_directory.constFind(uuid);
    if (known != m_directory.cend())
        m_pendingLost.insert(uuid, known->description);
}

void SsdpDeviceDiscovery::clearExpired()
{
    // Entries are only queued here, which leaves the map unchanged during the iteration.
    // updateDirectory removes them.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (auto it = m_directory.cbegin(); it != m_directory.cend(); ++it)
        if (it->validUntil < now)
            m_pendingLost.insert(it.key(), it->description);
}

void SsdpDeviceDiscovery::updateDirectory()
{
    // The batch leaves the discovery first: messages handled from a slot start the next one.
    const QMap<QUuid, Entry> pending = std::exchange(m_pending, {});
    const QMap<QUuid, SsdpDeviceDescription> pendingLost = std::exchange(m_pendingLost, {});
    // Both counters describe m_pending and must be reset together with it, or admitsNewcomer would
    // refuse devices for entries already gone.
    m_pendingAnnounced = 0;
    m_pendingAnswers = 0;

    for (auto it = pendingLost.cbegin(); it != pendingLost.cend(); ++it) {
        m_directory.remove(it.key());
        Q_EMIT lost(it.value());
    }
    // Renewals first: a device heard again in this batch is not the one to give up.
    QList<QUuid> newcomers;
    for (auto it = pending.cbegin(); it != pending.cend(); ++it) {
        const auto known = m_directory.find(it.key());
        if (known == m_directory.end()) {
            newcomers << it.key();
            continue;
        }
        // Saved before the assignment below overwrites the entry. Otherwise a device found by a
        // search would lose that mark with its next plain announcement.
        const bool answered = known->answeredSearch;
        *known = it.value();
        known->answeredSearch = known->answeredSearch || answered;
        known->renewed = true;
        Q_EMIT updated(it->description, it->validUntil);
    }
    for (const QUuid &uuid : qAsConst(newcomers)) {
        const auto it = pending.constFind(uuid);
        Entry evicted;
        // A newcomer without a place is dropped without a signal and has to be heard again in a
        // later batch.
        if (!makeRoom(it->answeredSearch, evicted))
            continue;
        // A null UUID means that makeRoom found free space and left evicted untouched. Otherwise
        // the loss is reported before the discovery that caused it.
        if (!evicted.description.getUuid().isNull())
            Q_EMIT lost(evicted.description);
        m_directory.insert(it.key(), it.value());
        Q_EMIT discovered(it->description, it->validUntil);
    }
}
