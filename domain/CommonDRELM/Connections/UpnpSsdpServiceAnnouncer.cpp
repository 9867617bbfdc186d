/*
 * Announces the software through one SSDP announcer whose description is built once, in the
 * constructor. The description is set before the announcer may start, and start() and stop() only
 * log and pass the call on, so a restart uses the same description. With autoStart false, the
 * announcer waits for a call of start().
 */
#include "CommonDRELM/Connections/UpnpSsdpServiceAnnouncer.h"

#include "SsdpDeviceAnnouncer.h"

#include <Shared/Logging/Log.h>

namespace CommonDRELM::Connections {

namespace {

constexpr int UpnpAnnounceIntervalSeconds = 5;
constexpr int UpnpMaxAgeSeconds = 10;

} // namespace

// The shared pointer releases the announcer through deleteLater(), so dropping the last share only
// schedules the deletion for the event loop.
UpnpSsdpServiceAnnouncer::UpnpSsdpServiceAnnouncer(const QString &vendor, const QString &deviceName,
                                                   const QString &version,
                                                   const QStringList &services, const QUrl &url,
                                                   const bool &autoStart, QObject *parent)
    : QObject(parent)
    , m_deviceAnnouncer(
          new SsdpDeviceAnnouncer(this, UpnpAnnounceIntervalSeconds, UpnpMaxAgeSeconds),
          [](SsdpDeviceAnnouncer *announcer) { announcer->deleteLater(); })
    , m_url(url)
{
    MODULE_LOG().debug() << "CommonDRELM::Connections::UpnpSsdpServiceAnnouncer() start announce "
                            "with vendor="
                         << vendor << " deviceName=" << deviceName << " version=" << version
                         << " services='" << services.join(QLatin1Char(';'))
                         << "' url=" << url.toString();

    // The UUID is new for each object, so two objects with equal arguments describe different
    // devices. Each service shares the device's vendor and version.
    SsdpDeviceDescription description(QUuid::createUuid(), vendor, deviceName, version, url);
    for (const QString &service : services)
        description.addService(vendor, service, version);
    m_deviceAnnouncer->setDescription(description);

    if (autoStart)
        start();
}

UpnpSsdpServiceAnnouncer::~UpnpSsdpServiceAnnouncer() = default;

QUrl UpnpSsdpServiceAnnouncer::url() const
{
    return m_url;
}

void UpnpSsdpServiceAnnouncer::start()
{
    MODULE_LOG().debug() << "CommonDRELM::Connections::UpnpSsdpServiceAnnouncer::start()";
    m_deviceAnnouncer->start();
}

void UpnpSsdpServiceAnnouncer::stop()
{
    MODULE_LOG().debug() << "CommonDRELM::Connections::UpnpSsdpServiceAnnouncer::stop()";
    m_deviceAnnouncer->stop();
}

} // namespace CommonDRELM::Connections
