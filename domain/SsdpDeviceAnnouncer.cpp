/*
 * Makes a device and its services known over SSDP: it multicasts alive notifications at a fixed
 * interval and answers matching searches by unicast. setDescription() says goodbye for the old
 * description, takes the new one and starts again. announce() and retire() each send the root
 * device first and share multicastDeviceAndServices() for the rest. Incoming searches pass through
 * onMessage() to answersTo(), which builds the answers from the same description, boot id and
 * config id.
 */
#include "SsdpDeviceAnnouncer.h"

#include "SsdpNetwork.h"

#include <QRandomGenerator>
#include <QSysInfo>

namespace {

// Answers to a search with MX are spread over at most this many seconds.
constexpr int SsdpMaximumAnswerWindowSeconds = 5;

} // namespace

// Receivers may forget the device once maxAgeSeconds have passed, so the interval has to be
// shorter than that for it to stay known.
SsdpDeviceAnnouncer::SsdpDeviceAnnouncer(QObject *parent, int intervalSeconds, int maxAgeSeconds)
    : QObject(parent)
    , m_maxAgeSeconds(maxAgeSeconds)
    , m_announceTimer(this)
    , m_network(new SsdpNetwork(static_cast<const QNetworkInterface *>(nullptr), this))
{
    m_announceTimer.setInterval(intervalSeconds * 1000);
    connect(&m_announceTimer, &QTimer::timeout, this, &SsdpDeviceAnnouncer::announce);
}

void SsdpDeviceAnnouncer::setDescription(const SsdpDeviceDescription &description)
{
    // Stopping comes before the assignment because the goodbye must still name the old device. On
    // the first call the timer is not running, so no goodbye is sent.
    stop();
    m_description = description;
    ++m_configId;
    start();
}

void SsdpDeviceAnnouncer::start()
{
    // One connection however often it starts: every search gets one set of answers.
    connect(m_network, &SsdpNetwork::message, this, &SsdpDeviceAnnouncer::onMessage,
            Qt::UniqueConnection);
    // The boot id rises before the first notification, so that notification and the later ones of
    // this run carry the new number.
    ++m_bootId;
    m_announceTimer.start();
    // The timer first fires after a full interval; this call makes the device known at once.
    announce();
}

void SsdpDeviceAnnouncer::stop()
{
    // The running timer doubles as the started flag, so a second stop() sends no second goodbye.
    if (!m_announceTimer.isActive())
        return;
    disconnect(m_network, &SsdpNetwork::message, this, &SsdpDeviceAnnouncer::onMessage);
    m_announceTimer.stop();
    retire();
}

SsdpMessage &SsdpDeviceAnnouncer::setServer(SsdpMessage &message) const
{
    return message.setServer(QSysInfo::productType(), QSysInfo::productVersion(),
                             QSysInfo::machineHostName(), QStringLiteral("1.0"));
}

// Rewrites only NT and USN in the caller's message; the notification type, ids and other headers
// stay as the caller set them. With two services this sends four messages, five with the caller's
// root device.
void SsdpDeviceAnnouncer::multicastDeviceAndServices(SsdpMessage &notification)
{
    const QUuid uuid = m_description.getUuid();
    notification.setNtUuid(uuid).setUsnUuid(uuid);
    m_network->multicast(notification);
    notification
        .setNtDevice(m_description.getDomain(), m_description.getType(), m_description.getVersion())
        .setUsnDevice(uuid, m_description.getDomain(), m_description.getType(),
                      m_description.getVersion());
    m_network->multicast(notification);
    const QList<SsdpUrnRecord> services = m_description.getServices();
    for (const SsdpUrnRecord &service : services) {
        notification.setNtService(service.getDomain(), service.getType(), service.getVersion())
            .setUsnService(uuid, service.getDomain(), service.getType(), service.getVersion());
        m_network->multicast(notification);
    }
}

void SsdpDeviceAnnouncer::announce()
{
    SsdpMessage notification;
    notification.makeNotify()
        .setNts(SsdpMessage::AliveNts)
        .setCacheControl(m_maxAgeSeconds)
        .setBootId(m_bootId)
        .setConfigId(m_configId)
        .setNtRootDevice()
        .setUsnRootDevice(m_description.getUuid())
        .setLocation(m_description.getLocation());
    setServer(notification);
    m_network->multicast(notification);
    multicastDeviceAndServices(notification);
}

// A goodbye carries the ids of the run it ends, but no location, lifetime or server.
void SsdpDeviceAnnouncer::retire()
{
    SsdpMessage notification;
    notification.makeNotify()
        .setNts(SsdpMessage::ByebyeNts)
        .setBootId(m_bootId)
        .setConfigId(m_configId)
        .setNtRootDevice()
        .setUsnRootDevice(m_description.getUuid());
    m_network->multicast(notification);
    multicastDeviceAndServices(notification);
}

QList<SsdpMessage> SsdpDeviceAnnouncer::answersTo(const SsdpMessage &request) const
{
    const QUuid uuid = m_description.getUuid();
    const QString domain = m_description.getDomain();
    const QString type = m_description.getType();
    const QString version = m_description.getVersion();

    // One message serves as the template: each append stores a copy of its current state, so later
    // setters do not alter answers already in the list.
    SsdpMessage answer;
    answer.makeResponse()
        .setCacheControl(m_maxAgeSeconds)
        .setBootId(m_bootId)
        .setConfigId(m_configId)
        .setLocation(m_description.getLocation());
    setServer(answer);

    // Domains compare in the form the announcements write, so a search for what was announced
    // finds it whether the domain was given with periods or hyphens.
    QList<SsdpMessage> answers;
    QUuid requestedUuid;
    QString requestedDomain;
    QString requestedType;
    QString requestedVersion;
    switch (request.searchTargetKind()) {
    // A search for everything gets the root device, the device and each service: four answers with
    // two services.
    case SsdpMessage::AllTarget:
        answers << answer.setStRootDevice().setUsnRootDevice(uuid);
        answers << answer.setStDevice(domain, type, version)
                       .setNtDevice(domain, type, version)
                       .setUsnDevice(uuid, domain, type, version);
        for (const SsdpUrnRecord &service : m_description.getServices())
            answers << answer
                           .setStService(service.getDomain(), service.getType(),
                                         service.getVersion())
                           .setUsnService(uuid, service.getDomain(), service.getType(),
                                          service.getVersion());
        break;
    case SsdpMessage::RootDeviceTarget:
        answers << answer.setStRootDevice().setUsnRootDevice(uuid);
        break;
    case SsdpMessage::UuidTarget:
        // The null check keeps a description without a uuid from matching a search for a null
        // uuid.
        if (request.searchTargetUuid(requestedUuid) && !uuid.isNull() && requestedUuid == uuid)
            answers << answer.setStUuid(uuid).setUsnUuid(uuid);
        break;
    case SsdpMessage::DeviceTarget:
        // Type and version must match exactly. The answer repeats the domain as the search wrote
        // it, so the searcher recognises its own target.
        if (request.searchTargetUrn(requestedDomain, requestedType, requestedVersion) &&
            SsdpMessage::UrnDomain(requestedDomain) == SsdpMessage::UrnDomain(domain) &&
            requestedType == type && requestedVersion == version)
            answers << answer.setStDevice(requestedDomain, requestedType, requestedVersion)
                           .setNtDevice(requestedDomain, requestedType, requestedVersion)
                           .setUsnDevice(uuid, requestedDomain, requestedType, requestedVersion);
        break;
    case SsdpMessage::ServiceTarget:
        if (!request.searchTargetUrn(requestedDomain, requestedType, requestedVersion))
            break;
        for (const SsdpUrnRecord &service : m_description.getServices()) {
            if (SsdpMessage::UrnDomain(service.getDomain()) ==
                    SsdpMessage::UrnDomain(requestedDomain) &&
                service.getType() == requestedType && service.getVersion() == requestedVersion) {
                answers << answer.setStService(requestedDomain, requestedType, requestedVersion)
                               .setUsnService(uuid, requestedDomain, requestedType,
                                              requestedVersion);
                // Leaves only the service loop: a service listed twice is still answered once.
                break;
            }
        }
        break;
    // An unrecognised target leaves the list empty, and onMessage() then sends nothing.
    default:
        break;
    }
    return answers;
}

void SsdpDeviceAnnouncer::onMessage(const QNetworkInterface &, const SsdpMessage &message,
                                    const QHostAddress &sender, quint16 port)
{
    // Other messages on the network, notifications among them, are ignored here.
    const int kind = message.kind();
    if (kind != SsdpMessage::SearchWithoutMxKind && kind != SsdpMessage::SearchWithMxKind)
        return;
    const QList<SsdpMessage> answers = answersTo(message);
    if (answers.isEmpty())
        return;

    // A readable MX of at least one second spreads the answers over a window; anything else
    // sends them at once.
    int mx = 0;
    // The window is divided by the number of answers, which the check above keeps from being zero.
    // An MX of 3 with four answers gives 750 ms; an MX of 120 is cut to 5 and gives 1250 ms.
    const int window = message.mx(mx) && mx >= 1
                           ? qMin(mx, SsdpMaximumAnswerWindowSeconds) * 1000 / answers.size()
                           : 0;
    for (const SsdpMessage &answer : answers) {
        if (window <= 0) {
            m_network->unicast(answer, sender, port);
            continue;
        }
        // The context goes with the announcer, and with it the answers still waiting.
        auto *context = new QObject(this);
        // Each answer draws its own delay from 0 up to, but not including, the window, so they may
        // leave in a different order.
        const int delay = static_cast<int>(QRandomGenerator::global()->bounded(window));
        // The lambda holds copies of the answer, sender and port because it runs after this method
        // has returned. The context is released with deleteLater(), since it is still the receiver
        // of the running call.
        QTimer::singleShot(delay, context, [this, context, answer, sender, port]() {
            m_network->unicast(answer, sender, port);
            context->deleteLater();
        });
    }
}
