/*
 * Stands between raw SSDP datagrams and the code that acts on them: bytes come in through the
 * explicit constructor, and toDatagram() gives back the bytes to send. The state is a start-line
 * type and a header map, on which readers and builders both work. A message to send starts from
 * the default constructor, gets its type and headers from the builders and goes to SsdpNetwork,
 * which also hands out the received ones.
 */
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QUrl>
#include <QUuid>

// One SSDP datagram: the start-line type and the header fields, keyed by upper-case name.
// Builders set one header each and return the message so that calls chain; readers classify the
// message and pull fields out of its headers.
// Headers are written in ascending name order; a parsed line without a colon is kept whole under
// the empty name.
class SsdpMessage
{
public:
    enum Type { UnknownType = 0, NotifyType = 1, SearchType = 2, ResponseType = 3 };
    enum Kind {
        OtherKind = 0,
        AliveKind = 1,
        ByebyeKind = 2,
        UpdateKind = 3,
        SearchWithoutMxKind = 4,
        SearchWithMxKind = 5
    };
    enum UsnKind { OtherUsn = 0, RootDeviceUsn = 1, UuidUsn = 2, DeviceUsn = 3, ServiceUsn = 4 };
    // AllTarget pushes the later values up by one against UsnKind: a root device is 1 there and 2
    // here. Both classifiers return plain int, so the compiler does not notice a result compared
    // with the wrong enum.
    enum SearchTargetKind {
        OtherTarget = 0,
        AllTarget = 1,
        RootDeviceTarget = 2,
        UuidTarget = 3,
        DeviceTarget = 4,
        ServiceTarget = 5
    };
    // Counts from 0 where Kind counts from 1 for the same three notices, so the two do not
    // interchange: AliveKind is 1, which as an Nts means ByebyeNts.
    enum Nts { AliveNts = 0, ByebyeNts = 1, UpdateNts = 2 };

    static const char GroupAddress[];
    static constexpr quint16 Port = 1900;

    SsdpMessage() = default;
    // Explicit, so that a byte array passed to SsdpNetwork::multicast() or unicast() does not
    // silently turn into a message.
    explicit SsdpMessage(const QByteArray &datagram);

    QByteArray toDatagram() const;

    int type() const { return m_type; }
    void setType(int type) { m_type = type; }

    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const;
    void setHeader(const QString &name, const QString &value);
    void setHeader(const char *name, const char *value);

    int kind() const;
    int usnKind() const;
    int searchTargetKind() const;
    bool maxAge(int &seconds) const;
    bool location(QUrl &url) const;
    bool mx(int &seconds) const;
    bool usnUuid(QUuid &uuid) const;
    bool usnUrn(QUuid &uuid, QString &domain, QString &type, QString &version) const;
    bool searchTargetUuid(QUuid &uuid) const;
    bool searchTargetUrn(QString &domain, QString &type, QString &version) const;

    SsdpMessage &makeNotify();
    SsdpMessage &makeSearch();
    SsdpMessage &makeResponse();
    SsdpMessage &setHost(const QHostAddress &address, quint16 port);
    SsdpMessage &setNts(int kind);
    SsdpMessage &setCacheControl(int seconds);
    SsdpMessage &setBootId(int n);
    SsdpMessage &setConfigId(int n);
    SsdpMessage &setMx(int seconds);
    SsdpMessage &setLocation(const QUrl &url);
    SsdpMessage &setServer(const QString &os, const QString &osVersion, const QString &product,
                           const QString &productVersion);
    SsdpMessage &setUserAgent(const QString &os, const QString &osVersion, const QString &product,
                              const QString &productVersion);
    SsdpMessage &setNtRootDevice();
    SsdpMessage &setNtUuid(const QUuid &uuid);
    SsdpMessage &setNtDevice(const QString &domain, const QString &type, const QString &version);
    SsdpMessage &setNtService(const QString &domain, const QString &type, const QString &version);
    SsdpMessage &setStRootDevice();
    SsdpMessage &setStUuid(const QUuid &uuid);
    SsdpMessage &setStDevice(const QString &domain, const QString &type, const QString &version);
    SsdpMessage &setStService(const QString &domain, const QString &type, const QString &version);
    SsdpMessage &setUsnRootDevice(const QUuid &uuid);
    SsdpMessage &setUsnUuid(const QUuid &uuid);
    SsdpMessage &setUsnDevice(const QUuid &uuid, const QString &domain, const QString &type,
                              const QString &version);
    SsdpMessage &setUsnService(const QUuid &uuid, const QString &domain, const QString &type,
                               const QString &version);

    // The domain as a URN writes it: every period a hyphen.
    static QString UrnDomain(const QString &domain);

private:
    int m_type = UnknownType;
    // QMap sorts by key, which gives the ascending order on output, and a plain insert under a
    // name already there replaces its value.
    QMap<QByteArray, QByteArray> m_headers;
};

// Lets a message travel in a QVariant and through queued signal connections; it needs the complete
// class, hence its place below it.
Q_DECLARE_METATYPE(SsdpMessage)
