/*
 * Reads and writes SSDP datagrams as a start line plus a table of headers. The constructor parses
 * a datagram into these, kind(), usnKind() and searchTargetKind() classify the result, and the
 * readers with reference parameters extract single values. To send, one of the make methods sets
 * the type and the first headers, chained setters add the rest and toDatagram() produces the
 * bytes. Header names are stored in upper case on every path, so lookups ignore the case of the
 * sender; values stay as received and are trimmed when read.
 */
#include "SsdpMessage.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>

const char SsdpMessage::GroupAddress[] = "239.255.255.250";

namespace {

const char SsdpNotifyLine[] = "NOTIFY * HTTP/1.1";
const char SsdpSearchLine[] = "M-SEARCH * HTTP/1.1";
const char SsdpResponseLine[] = "HTTP/1.1 200 OK";
// The quotation marks belong to the header value; kind() does not accept a search without them.
const char SsdpDiscoverMan[] = "\"ssdp:discover\"";
const char SsdpRootDevice[] = "upnp:rootdevice";
const char SsdpAll[] = "ssdp:all";

QString SsdpUuidText(const QUuid &uuid)
{
    return uuid.toString(QUuid::WithoutBraces);
}

// The domain is converted here for every NT, ST and USN built from it, so callers may pass it with
// periods. The single arg() call fills all places at once, so a percent sign in one value is not
// taken for the place of another.
QString SsdpUrn(const QString &domain, const char *what, const QString &type,
                const QString &version)
{
    return QStringLiteral("urn:%1:%2:%3:%4")
        .arg(SsdpMessage::UrnDomain(domain), QLatin1String(what), type, version);
}

// The values passed by the discovery's search give "OS/0.0 UPnP/1.1 SsdpDeviceDiscovery/1.0".
QString SsdpProductToken(const QString &os, const QString &osVersion, const QString &product,
                         const QString &productVersion)
{
    return QStringLiteral("%1/%2 UPnP/1.1 %3/%4").arg(os, osVersion, product, productVersion);
}

} // namespace

// An unknown start line ends the parsing before any header is stored. The comparison is exact,
// including case and spaces.
SsdpMessage::SsdpMessage(const QByteArray &datagram)
{
    // split returns at least one element even for an empty datagram, so first() is valid.
    const QList<QByteArray> lines = datagram.split('\n');
    // Every line loses its last byte, the carriage return of a CR LF line end.
    QByteArray start = lines.first();
    start.chop(1);
    if (start == SsdpNotifyLine)
        m_type = NotifyType;
    else if (start == SsdpSearchLine)
        m_type = SearchType;
    else if (start == SsdpResponseLine)
        m_type = ResponseType;
    else
        return;

    for (int i = 1; i < lines.size(); ++i) {
        QByteArray line = lines.at(i);
        line.chop(1);
        // The empty line ends the headers; whatever follows is not read.
        if (line.isEmpty())
            break;
        // A line without a colon is kept under the empty name.
        const int colon = line.indexOf(':');
        // Only the first colon divides, as values contain colons too: "nt: upnp:rootdevice"
        // becomes the name NT and the value " upnp:rootdevice", still with its leading space.
        if (colon < 0)
            m_headers.insert(QByteArray(), line);
        else
            m_headers.insert(line.left(colon).toUpper(), line.mid(colon + 1));
    }
}

// Gives an empty array when the type is none of the three, so a message needs one of the make
// methods before it can be sent.
QByteArray SsdpMessage::toDatagram() const
{
    QByteArray datagram;
    switch (m_type) {
    case NotifyType:
        datagram = SsdpNotifyLine;
        break;
    case SearchType:
        datagram = SsdpSearchLine;
        break;
    case ResponseType:
        datagram = SsdpResponseLine;
        break;
    default:
        return datagram;
    }
    datagram += "\r\n";
    for (auto it = m_headers.cbegin(); it != m_headers.cend(); ++it)
        datagram += it.key() + ':' + it.value() + "\r\n";
    // The empty line that closes the headers is also where the parsing constructor stops.
    datagram += "\r\n";
    return datagram;
}

// A missing header and an empty one both give an empty array; hasHeader tells them apart.
QByteArray SsdpMessage::header(const QByteArray &name) const
{
    return m_headers.value(name.toUpper());
}

bool SsdpMessage::hasHeader(const QByteArray &name) const
{
    return m_headers.contains(name.toUpper());
}

// Values go out as Latin-1, matching the fromLatin1 of the readers; characters beyond it are not
// preserved.
void SsdpMessage::setHeader(const QString &name, const QString &value)
{
    m_headers.insert(name.toLatin1().toUpper(), value.toLatin1());
}

void SsdpMessage::setHeader(const char *name, const char *value)
{
    m_headers.insert(QByteArray(name).toUpper(), QByteArray(value));
}

// Responses always give OtherKind, so callers have to look at type() for them. The values are
// compared with their case.
int SsdpMessage::kind() const
{
    if (m_type == SearchType) {
        // A search counts only with the right MAN and an ST header. MX merely selects between the
        // two search kinds; whether it holds a number is left to mx().
        if (header("MAN").trimmed() == SsdpDiscoverMan && hasHeader("ST"))
            return hasHeader("MX") ? SearchWithMxKind : SearchWithoutMxKind;
        return OtherKind;
    }
    if (m_type == NotifyType) {
        const QByteArray nts = header("NTS").trimmed();
        if (nts == "ssdp:alive")
            return AliveKind;
        if (nts == "ssdp:byebye")
            return ByebyeKind;
        if (nts == "ssdp:update")
            return UpdateKind;
    }
    return OtherKind;
}

namespace {

// Skipping empty parts removes the gap of the double colon: "uuid:X::upnp:rootdevice" gives the
// four parts uuid, X, upnp and rootdevice. The part counts and indexes in the USN methods depend
// on this.
QStringList SsdpUsnParts(const SsdpMessage &message)
{
    return QString::fromLatin1(message.header("USN"))
        .trimmed()
        .split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

// Search targets have no double colon, so empty parts are kept: "urn:D:device::1" still has five
// parts, with an empty type, and does not shift the version.
QStringList SsdpSearchTargetParts(const SsdpMessage &message)
{
    return QString::fromLatin1(message.header("ST"))
        .trimmed()
        .split(QLatin1Char(':'), Qt::KeepEmptyParts);
}

} // namespace

// The number of parts separates the forms: two for a bare UUID, four for a root device, seven for
// a URN such as "uuid:X::urn:D:service:T:1", where part 4 tells device from service.
int SsdpMessage::usnKind() const
{
    const QStringList parts = SsdpUsnParts(*this);
    if (parts.size() == 4 && parts.at(3) == QLatin1String("rootdevice"))
        return RootDeviceUsn;
    if (parts.size() == 2 && parts.at(0) == QLatin1String("uuid"))
        return UuidUsn;
    if (parts.size() == 7 && parts.at(2) == QLatin1String("urn")) {
        if (parts.at(4) == QLatin1String("device"))
            return DeviceUsn;
        if (parts.at(4) == QLatin1String("service"))
            return ServiceUsn;
    }
    return OtherUsn;
}

// The two fixed targets are compared as whole strings first; the rest is told apart by its parts,
// as in "urn:D:device:T:1" with the word device at index 2.
int SsdpMessage::searchTargetKind() const
{
    const QString target = QString::fromLatin1(header("ST")).trimmed();
    if (target == QLatin1String(SsdpAll))
        return AllTarget;
    if (target == QLatin1String(SsdpRootDevice))
        return RootDeviceTarget;
    const QStringList parts = SsdpSearchTargetParts(*this);
    if (parts.size() == 2 && parts.at(0) == QLatin1String("uuid"))
        return UuidTarget;
    if (parts.size() == 5 && parts.at(0) == QLatin1String("urn")) {
        if (parts.at(2) == QLatin1String("device"))
            return DeviceTarget;
        if (parts.at(2) == QLatin1String("service"))
            return ServiceTarget;
    }
    return OtherTarget;
}

// Spaces around the equals sign are accepted, so "max-age = 1800" gives 1800. The header must hold
// this one directive: "max-age=1800, x=1" splits into three parts and is refused. When the number
// cannot be read, seconds is set to 0.
bool SsdpMessage::maxAge(int &seconds) const
{
    const QStringList parts =
        QString::fromLatin1(header("CACHE-CONTROL")).split(QLatin1Char('='), Qt::KeepEmptyParts);
    if (parts.size() != 2 || parts.at(0).trimmed().toLower() != QLatin1String("max-age"))
        return false;
    bool ok = false;
    seconds = parts.at(1).trimmed().toInt(&ok);
    return ok;
}

// url is overwritten in either case. A missing header gives an empty URL, which QUrl reports as
// invalid.
bool SsdpMessage::location(QUrl &url) const
{
    url = QUrl(QString::fromLatin1(header("LOCATION")).trimmed(), QUrl::TolerantMode);
    return url.isValid();
}

// Unlike maxAge, leaves seconds unchanged on failure, so a caller can preset a default.
bool SsdpMessage::mx(int &seconds) const
{
    bool ok = false;
    const int value = QString::fromLatin1(header("MX")).trimmed().toInt(&ok);
    if (ok)
        seconds = value;
    return ok;
}

// Reads the bare and the root device form; the seven parts of a URN are left to usnUrn. The last
// part is not examined, so usnKind() has to confirm the root device form first.
bool SsdpMessage::usnUuid(QUuid &uuid) const
{
    const QStringList parts = SsdpUsnParts(*this);
    if ((parts.size() != 2 && parts.size() != 4) || parts.at(0) != QLatin1String("uuid"))
        return false;
    uuid = QUuid(parts.at(1));
    return true;
}

// Serves devices and services alike without looking at part 4; the caller learns from usnKind()
// which it has. The domain comes back as received, with hyphens if it was announced that way.
bool SsdpMessage::usnUrn(QUuid &uuid, QString &domain, QString &type, QString &version) const
{
    const QStringList parts = SsdpUsnParts(*this);
    if (parts.size() != 7 || parts.at(2) != QLatin1String("urn"))
        return false;
    uuid = QUuid(parts.at(1));
    domain = parts.at(3);
    type = parts.at(5);
    version = parts.at(6);
    return true;
}

bool SsdpMessage::searchTargetUuid(QUuid &uuid) const
{
    const QStringList parts = SsdpSearchTargetParts(*this);
    if (parts.size() != 2 || parts.at(0) != QLatin1String("uuid"))
        return false;
    uuid = QUuid(parts.at(1));
    return true;
}

// Indexes are two lower than in usnUrn, because no UUID and its prefix precede the URN. Device or
// service is told by searchTargetKind().
bool SsdpMessage::searchTargetUrn(QString &domain, QString &type, QString &version) const
{
    const QStringList parts = SsdpSearchTargetParts(*this);
    if (parts.size() != 5 || parts.at(0) != QLatin1String("urn"))
        return false;
    domain = parts.at(1);
    type = parts.at(3);
    version = parts.at(4);
    return true;
}

// A notification starts out as alive; other kinds need a call of setNts.
SsdpMessage &SsdpMessage::makeNotify()
{
    m_type = NotifyType;
    setHost(QHostAddress(QLatin1String(GroupAddress)), Port);
    return setNts(AliveNts);
}

SsdpMessage &SsdpMessage::makeSearch()
{
    m_type = SearchType;
    setHeader("MAN", SsdpDiscoverMan);
    return setHost(QHostAddress(QLatin1String(GroupAddress)), Port);
}

// EXT is sent with an empty value, as UPnP requires. Unlike the other two make methods this sets
// no HOST.
SsdpMessage &SsdpMessage::makeResponse()
{
    m_type = ResponseType;
    setHeader("EXT", "");
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The C locale keeps day and month names English on any system. The quotes stop the M of GMT
    // from being read as a month, and the label is true because the time is UTC.
    setHeader(QStringLiteral("DATE"),
              QLocale::c().toString(now, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'")));
    return *this;
}

SsdpMessage &SsdpMessage::setHost(const QHostAddress &address, quint16 port)
{
    setHeader(QStringLiteral("HOST"), QStringLiteral("%1:%2").arg(address.toString()).arg(port));
    return *this;
}

// An unknown kind leaves the NTS header as it was.
SsdpMessage &SsdpMessage::setNts(int kind)
{
    switch (kind) {
    case AliveNts:
        setHeader("NTS", "ssdp:alive");
        break;
    case ByebyeNts:
        setHeader("NTS", "ssdp:byebye");
        break;
    case UpdateNts:
        setHeader("NTS", "ssdp:update");
        break;
    default:
        break;
    }
    return *this;
}

// Written with spaces around the equals sign, which maxAge() trims again.
SsdpMessage &SsdpMessage::setCacheControl(int seconds)
{
    setHeader(QStringLiteral("CACHE-CONTROL"), QStringLiteral("max-age = %1").arg(seconds));
    return *this;
}

SsdpMessage &SsdpMessage::setBootId(int n)
{
    setHeader(QStringLiteral("BOOTID.UPNP.ORG"), QString::number(n));
    return *this;
}

SsdpMessage &SsdpMessage::setConfigId(int n)
{
    setHeader(QStringLiteral("CONFIGID.UPNP.ORG"), QString::number(n));
    return *this;
}

SsdpMessage &SsdpMessage::setMx(int seconds)
{
    setHeader(QStringLiteral("MX"), QString::number(seconds));
    return *this;
}

SsdpMessage &SsdpMessage::setLocation(const QUrl &url)
{
    setHeader(QStringLiteral("LOCATION"), url.toString());
    return *this;
}

SsdpMessage &SsdpMessage::setServer(const QString &os, const QString &osVersion,
                                    const QString &product, const QString &productVersion)
{
    setHeader(QStringLiteral("SERVER"), SsdpProductToken(os, osVersion, product, productVersion));
    return *this;
}

SsdpMessage &SsdpMessage::setUserAgent(const QString &os, const QString &osVersion,
                                       const QString &product, const QString &productVersion)
{
    setHeader(QStringLiteral("USER-AGENT"),
              SsdpProductToken(os, osVersion, product, productVersion));
    return *this;
}

SsdpMessage &SsdpMessage::setNtRootDevice()
{
    setHeader("NT", SsdpRootDevice);
    return *this;
}

SsdpMessage &SsdpMessage::setNtUuid(const QUuid &uuid)
{
    setHeader(QStringLiteral("NT"), QStringLiteral("uuid:") + SsdpUuidText(uuid));
    return *this;
}

SsdpMessage &SsdpMessage::setNtDevice(const QString &domain, const QString &type,
                                      const QString &version)
{
    setHeader(QStringLiteral("NT"), SsdpUrn(domain, "device", type, version));
    return *this;
}

SsdpMessage &SsdpMessage::setNtService(const QString &domain, const QString &type,
                                       const QString &version)
{
    setHeader(QStringLiteral("NT"), SsdpUrn(domain, "service", type, version));
    return *this;
}

SsdpMessage &SsdpMessage::setStRootDevice()
{
    setHeader("ST", SsdpRootDevice);
    return *this;
}

SsdpMessage &SsdpMessage::setStUuid(const QUuid &uuid)
{
    setHeader(QStringLiteral("ST"), QStringLiteral("uuid:") + SsdpUuidText(uuid));
    return *this;
}

SsdpMessage &SsdpMessage::setStDevice(const QString &domain, const QString &type,
                                      const QString &version)
{
    setHeader(QStringLiteral("ST"), SsdpUrn(domain, "device", type, version));
    return *this;
}

SsdpMessage &SsdpMessage::setStService(const QString &domain, const QString &type,
                                       const QString &version)
{
    setHeader(QStringLiteral("ST"), SsdpUrn(domain, "service", type, version));
    return *this;
}

// The double colon and the colon inside "upnp:rootdevice" give the four parts that usnKind()
// expects.
SsdpMessage &SsdpMessage::setUsnRootDevice(const QUuid &uuid)
{
    setHeader(QStringLiteral("USN"),
              QStringLiteral("uuid:%1::%2").arg(SsdpUuidText(uuid), QLatin1String(SsdpRootDevice)));
    return *this;
}

SsdpMessage &SsdpMessage::setUsnUuid(const QUuid &uuid)
{
    setHeader(QStringLiteral("USN"), QStringLiteral("uuid:") + SsdpUuidText(uuid));
    return *this;
}

SsdpMessage &SsdpMessage::setUsnDevice(const QUuid &uuid, const QString &domain,
                                       const QString &type, const QString &version)
{
    setHeader(QStringLiteral("USN"),
              QStringLiteral("uuid:%1::%2")
                  .arg(SsdpUuidText(uuid), SsdpUrn(domain, "device", type, version)));
    return *this;
}

// Yields the seven-part form that usnUrn() takes apart; its domain then reads back in hyphenated
// form.
SsdpMessage &SsdpMessage::setUsnService(const QUuid &uuid, const QString &domain,
                                        const QString &type, const QString &version)
{
    setHeader(QStringLiteral("USN"),
              QStringLiteral("uuid:%1::%2")
                  .arg(SsdpUuidText(uuid), SsdpUrn(domain, "service", type, version)));
    return *this;
}

// Turns "example.org" into "example-org". A domain already in this form is unchanged, so applying
// it twice does no harm, and both sides of a comparison can be passed through it.
QString SsdpMessage::UrnDomain(const QString &domain)
{
    QString urnDomain = domain;
    return urnDomain.replace(QLatin1Char('.'), QLatin1Char('-'));
}
