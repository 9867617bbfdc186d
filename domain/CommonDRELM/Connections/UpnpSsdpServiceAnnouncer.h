#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>

#include <memory>

class SsdpDeviceAnnouncer;

namespace CommonDRELM::Connections {

// Makes this software visible on the local network as a device of the vendor with the named
// services: it announces every 5 seconds with a max-age of 10 seconds, from construction on.
class UpnpSsdpServiceAnnouncer : public QObject
{
    Q_OBJECT

public:
    UpnpSsdpServiceAnnouncer(const QString &vendor, const QString &deviceName,
                             const QString &version, const QStringList &services, const QUrl &url,
                             const bool &autoStart, QObject *parent = nullptr);
    ~UpnpSsdpServiceAnnouncer() override;

    QUrl url() const;

public Q_SLOTS:
    void start();
    void stop();

private:
    std::shared_ptr<SsdpDeviceAnnouncer> m_deviceAnnouncer;
    QUrl m_url;
};

} // namespace CommonDRELM::Connections
