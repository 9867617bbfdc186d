/*
 * Holds the constructors and the comparison behind a device description and its service records.
 * Strings are stored and compared exactly as given, with no conversion of the domain.
 */
#include "SsdpDeviceDescription.h"

SsdpUrnRecord::SsdpUrnRecord(const QString &domain, const QString &type, const QString &version)
    : m_domain(domain), m_type(type), m_version(version)
{}

// QList::contains in hasService relies on this operator. A domain written with periods does not
// equal the same one with hyphens.
bool SsdpUrnRecord::operator==(const SsdpUrnRecord &other) const
{
    return m_domain == other.m_domain && m_type == other.m_type && m_version == other.m_version;
}

SsdpDeviceDescription::SsdpDeviceDescription(const QUuid &uuid, const QString &domain,
                                             const QString &type, const QString &version,
                                             const QUrl &location)
    : m_uuid(uuid), m_domain(domain), m_type(type), m_version(version), m_location(location)
{}

void SsdpDeviceDescription::addService(const QString &domain, const QString &type,
                                       const QString &version)
{
    m_services.append(SsdpUrnRecord(domain, type, version));
}

bool SsdpDeviceDescription::hasService(const QString &domain, const QString &type,
                                       const QString &version) const
{
    return m_services.contains(SsdpUrnRecord(domain, type, version));
}
