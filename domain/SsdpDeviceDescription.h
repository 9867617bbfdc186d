#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QUrl>
#include <QUuid>

// One service of a device: the service type urn:domain:service:type:version.
class SsdpUrnRecord
{
public:
    SsdpUrnRecord() = default;
    SsdpUrnRecord(const QString &domain, const QString &type, const QString &version);

    QString getDomain() const { return m_domain; }
    QString getType() const { return m_type; }
    QString getVersion() const { return m_version; }

    bool operator==(const SsdpUrnRecord &other) const;

private:
    QString m_domain;
    QString m_type;
    QString m_version;
};

// What is known about one device announced by SSDP. Received values are kept as they arrived.
class SsdpDeviceDescription
{
public:
    SsdpDeviceDescription() = default;
    SsdpDeviceDescription(const QUuid &uuid, const QString &domain, const QString &type,
                          const QString &version, const QUrl &location);

    QUuid getUuid() const { return m_uuid; }
    QString getDomain() const { return m_domain; }
    QString getType() const { return m_type; }
    QString getVersion() const { return m_version; }
    QUrl getLocation() const { return m_location; }
    QList<SsdpUrnRecord> getServices() const { return m_services; }

    void setDomain(const QString &domain) { m_domain = domain; }
    void setType(const QString &type) { m_type = type; }
    void setVersion(const QString &version) { m_version = version; }

    // Appends without looking for an equal record.
    void addService(const QString &domain, const QString &type, const QString &version);
    // Case-sensitive on all three parts.
    bool hasService(const QString &domain, const QString &type, const QString &version) const;

private:
    QUuid m_uuid;
    QString m_domain;
    QString m_type;
    QString m_version;
    QUrl m_location;
    QList<SsdpUrnRecord> m_services;
};

Q_DECLARE_METATYPE(SsdpDeviceDescription)
