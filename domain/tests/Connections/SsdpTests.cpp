// SSDP: the datagram format, the network's sockets, the discovery's directory and the
// announcers, with real sockets and, where the machine allows it, real multicast in a private
// network namespace.
#include "Ssdp/SsdpFixtures.h"

#include <CommonDRELM/Connections/UpnpSsdpServiceAnnouncer.h>

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace TrastorTests {
namespace {

// ---------------------------------------------------------------------------------------------
// Messages

struct ParseCase
{
    // The name only labels a failing row through SCOPED_TRACE. It never reaches the parser.
    const char *name;
    QByteArray datagram;
    // The expected type as a bare number: 0 where the start line is not recognised, 1 for NOTIFY,
    // 2 for M-SEARCH and 3 for a 200 OK answer.
    int type;
    // For a notification the kind follows from NTS, for a search from MAN, MX and ST. A recognised
    // type can still have OtherKind, as with a search that has no ST.
    int kind;
    // The stored headers as a notification writes them.
    QByteArray headers;
};

// The stored headers, whatever the type: the message written as a notification, start line off.
QByteArray StoredHeaders(SsdpMessage message)
{
    // The message was passed by value, so the change of type stays in this copy and the caller's
    // message keeps its own. Without the change an unknown message would write nothing, and its
    // headers could not be looked at.
    message.setType(SsdpMessage::NotifyType);
    // The start line is 19 characters long with its CRLF, so the rest begins at the first header.
    // A message that stored no header leaves just the closing "\r\n".
    return message.toDatagram().mid(int(qstrlen("NOTIFY * HTTP/1.1\r\n")));
}

// Bytes that look random but are the same on every run, so a failure can be repeated. Their values
// lie between 0 and 250.
QByteArray Noise(int size)
{
    // Leaving the buffer uninitialised is fine here because the loop writes each byte before the
    // array is returned.
    QByteArray noise(size, Qt::Uninitialized);
    // Each byte is the one before plus 138, modulo 251: 13, 151, 38 and so on. A carriage return
    // (13) is therefore followed by 151 and never by a line feed, so the noise holds no complete
    // line end. At 64 KiB the product stays near 519 million, within int.
    for (int i = 0; i < size; ++i)
        noise[i] = char((i * 7919 + 13) % 251);
    // Returned by value; the table below holds its own array, so nothing refers to this local.
    return noise;
}

// Each row is parsed once and then checked in three ways: type, kind, and the headers written
// back. The written form shows how they are stored: names in upper case and sorted, values byte
// for byte with their blanks, as in "NTS:  ssdp:update ".
TEST(SsdpMessage, ParsesDatagramsIntoTypeKindAndHeaders)
{
    // At 9000 bytes the value alone exceeds 8 KiB (8192), so the row that uses it shows that a
    // long header is not cut.
    const QByteArray pad(9000, 'x');
    // In the row with odd names, two lines share the empty name: "no colon here", which has no
    // colon, and ":empty name". The later one wins, as with other repeated names. The empty name
    // sorts first, then the one starting with a tab, then the letters.
    const ParseCase cases[] = {
        {"alive with blanks after the colons",
         "NOTIFY * HTTP/1.1\r\nHOST: 239.255.255.250:1900\r\nCACHE-CONTROL: max-age=1800\r\n"
         "LOCATION: http://10.0.0.2/d.xml\r\nNT: upnp:rootdevice\r\nNTS: ssdp:alive\r\n"
         "USN: uuid:2fac1234-31f8-11b4-a222-08002b34c003::upnp:rootdevice\r\n\r\n",
         1, SsdpMessage::AliveKind,
         "CACHE-CONTROL: max-age=1800\r\nHOST: 239.255.255.250:1900\r\n"
         "LOCATION: http://10.0.0.2/d.xml\r\nNT: upnp:rootdevice\r\nNTS: ssdp:alive\r\n"
         "USN: uuid:2fac1234-31f8-11b4-a222-08002b34c003::upnp:rootdevice\r\n\r\n"},
        {"byebye", "NOTIFY * HTTP/1.1\r\nNTS:ssdp:byebye\r\n\r\n", 1, SsdpMessage::ByebyeKind,
         "NTS:ssdp:byebye\r\n\r\n"},
        {"update", "NOTIFY * HTTP/1.1\r\nNTS:  ssdp:update \r\n\r\n", 1, SsdpMessage::UpdateKind,
         "NTS:  ssdp:update \r\n\r\n"},
        {"notification without NTS", "NOTIFY * HTTP/1.1\r\nNT:upnp:rootdevice\r\n\r\n", 1,
         SsdpMessage::OtherKind, "NT:upnp:rootdevice\r\n\r\n"},
        {"search with MX",
         "M-SEARCH * HTTP/1.1\r\nHOST:239.255.255.250:1900\r\nMAN: \"ssdp:discover\"\r\n"
         "MX:3\r\nST:ssdp:all\r\n\r\n",
         2, SsdpMessage::SearchWithMxKind,
         "HOST:239.255.255.250:1900\r\nMAN: \"ssdp:discover\"\r\nMX:3\r\nST:ssdp:all\r\n\r\n"},
        {"search without MX", "M-SEARCH * HTTP/1.1\r\nMAN:\"ssdp:discover\"\r\nST:ssdp:all\r\n\r\n",
         2, SsdpMessage::SearchWithoutMxKind, "MAN:\"ssdp:discover\"\r\nST:ssdp:all\r\n\r\n"},
        {"search whose MAN lacks the quotes",
         "M-SEARCH * HTTP/1.1\r\nMAN:ssdp:discover\r\nST:ssdp:all\r\n\r\n", 2,
         SsdpMessage::OtherKind, "MAN:ssdp:discover\r\nST:ssdp:all\r\n\r\n"},
        {"search without ST", "M-SEARCH * HTTP/1.1\r\nMAN:\"ssdp:discover\"\r\nMX:1\r\n\r\n", 2,
         SsdpMessage::OtherKind, "MAN:\"ssdp:discover\"\r\nMX:1\r\n\r\n"},
        {"search answer",
         "HTTP/1.1 200 OK\r\nCACHE-CONTROL:max-age=10\r\nEXT:\r\nST:upnp:rootdevice\r\n\r\n", 3,
         SsdpMessage::OtherKind, "CACHE-CONTROL:max-age=10\r\nEXT:\r\nST:upnp:rootdevice\r\n\r\n"},
        {"lower- and mixed-case names",
         "NOTIFY * HTTP/1.1\r\nnts:ssdp:alive\r\nCache-Control:x\r\n\r\n", 1,
         SsdpMessage::AliveKind, "CACHE-CONTROL:x\r\nNTS:ssdp:alive\r\n\r\n"},
        {"a repeated name keeps the last value", "NOTIFY * HTTP/1.1\r\nNT:a\r\nnt:b\r\n\r\n", 1,
         SsdpMessage::OtherKind, "NT:b\r\n\r\n"},
        {"lines after the empty line are ignored",
         "NOTIFY * HTTP/1.1\r\nNT:a\r\n\r\nNTS:ssdp:alive\r\n\r\n", 1, SsdpMessage::OtherKind,
         "NT:a\r\n\r\n"},
        {"a line without a colon is kept under the empty name",
         "NOTIFY * HTTP/1.1\r\nno colon here\r\nNTS:ssdp:alive\r\n\r\n", 1, SsdpMessage::AliveKind,
         ":no colon here\r\nNTS:ssdp:alive\r\n\r\n"},
        {"names are whatever stands before the colon",
         "NOTIFY * HTTP/1.1\r\nno colon here\r\n:empty name\r\nTWO words:x\r\n\tNT:tab\r\n"
         "NTS:ssdp:alive\r\n\r\n",
         1, SsdpMessage::AliveKind,
         ":empty name\r\n\tNT:tab\r\nNTS:ssdp:alive\r\nTWO WORDS:x\r\n\r\n"},
        {"a header block without its end", "NOTIFY * HTTP/1.1\r\nNTS:ssdp:byebye\r\n", 1,
         SsdpMessage::ByebyeKind, "NTS:ssdp:byebye\r\n\r\n"},
        {"bare line feeds lose the last character", "NOTIFY * HTTP/1.1\nNTS:ssdp:alive\n\n", 0,
         SsdpMessage::OtherKind, "\r\n"},
        {"start line in lower case", "notify * http/1.1\r\nNTS:ssdp:alive\r\n\r\n", 0,
         SsdpMessage::OtherKind, "\r\n"},
        {"empty datagram", "", 0, SsdpMessage::OtherKind, "\r\n"},
        {"garbage", "\x01\xff\r\n:\r\n\r\nNTS:ssdp:alive\r\n", 0, SsdpMessage::OtherKind, "\r\n"},
        {"64 KiB of noise", Noise(64 * 1024), 0, SsdpMessage::OtherKind, "\r\n"},
        {"a notification of more than 8 KiB",
         "NOTIFY * HTTP/1.1\r\nNTS:ssdp:alive\r\nX:" + pad + "\r\n\r\n", 1, SsdpMessage::AliveKind,
         "NTS:ssdp:alive\r\nX:" + pad + "\r\n\r\n"},
    };
    // The rows are independent, so plain EXPECT checks let the remaining rows run after one has
    // failed.
    for (const ParseCase &c : cases) {
        SCOPED_TRACE(c.name);
        const SsdpMessage message(c.datagram);
        EXPECT_EQ(message.type(), c.type);
        EXPECT_EQ(message.kind(), c.kind);
        // Compared as std::string so that a mismatch is printed as text. For unknown datagrams the
        // expected "\r\n" means that no header was stored, even where header-like lines followed
        // the bad start line.
        EXPECT_EQ(StoredHeaders(message).toStdString(), c.headers.toStdString());
        // An unknown message has no start line to write, so its own datagram is empty. That
        // differs from StoredHeaders, which gives it a type first.
        if (c.type == SsdpMessage::UnknownType) {
            EXPECT_TRUE(message.toDatagram().isEmpty());
        }
    }
}

// Lookup ignores case on both sides: the datagram writes "Cache-Control", and two other spellings
// find it.
TEST(SsdpMessage, HeadersAreFoundByNameInAnyCase)
{
    const SsdpMessage message(
        QByteArray("NOTIFY * HTTP/1.1\r\nCache-Control: max-age = 7\r\n\r\n"));
    EXPECT_TRUE(message.hasHeader("cache-control"));
    // The blank after the colon belongs to the value. Readers such as maxAge and location have to
    // cope with it themselves.
    EXPECT_EQ(message.header("CACHE-control").toStdString(), " max-age = 7");
    EXPECT_FALSE(message.hasHeader("NTS"));
    // A missing header reads as an empty value, the same as a header present without one. Only
    // hasHeader tells the two apart.
    EXPECT_TRUE(message.header("NTS").isEmpty());
}

// max-age only from a lone max-age directive; MX as a plain number. The seconds are written
// when the directive matched, even if its number did not parse.
TEST(SsdpMessage, ReadsSecondsFromCacheControlAndMx)
{
    using Reader = bool (SsdpMessage::*)(int &) const;
    // One table serves both readers, since maxAge and mx have the same signature and differ only
    // in the header they look at.
    const struct
    {
        const char *header;
        const char *value;
        // Chosen per row, so the X-OTHER rows can show that each reader ignores a value it could
        // parse when it stands under another name.
        Reader read;
        bool ok;
        // What the output holds after the call. -1 means it was not touched, 0 that max-age was
        // recognised but its number was not. "max-age=5, private" gives 0 because "5, private" is
        // no number; "no-cache, max-age=5" gives -1 because the text before the equals sign is not
        // max-age.
        int seconds;
    } cases[] = {
        {"CACHE-CONTROL", "max-age=1800", &SsdpMessage::maxAge, true, 1800},
        {"CACHE-CONTROL", " MAX-AGE = 10 ", &SsdpMessage::maxAge, true, 10},
        {"CACHE-CONTROL", "max-age=", &SsdpMessage::maxAge, false, 0},
        {"CACHE-CONTROL", "max-age=ten", &SsdpMessage::maxAge, false, 0},
        {"CACHE-CONTROL", "no-cache, max-age=5", &SsdpMessage::maxAge, false, -1},
        {"CACHE-CONTROL", "max-age=5, private", &SsdpMessage::maxAge, false, 0},
        {"CACHE-CONTROL", "max-age=5=6", &SsdpMessage::maxAge, false, -1},
        {"CACHE-CONTROL", "", &SsdpMessage::maxAge, false, -1},
        {"X-OTHER", "max-age=5", &SsdpMessage::maxAge, false, -1},
        {"MX", "3", &SsdpMessage::mx, true, 3},
        {"MX", " 5", &SsdpMessage::mx, true, 5},
        {"MX", "0", &SsdpMessage::mx, true, 0},
        {"MX", "three", &SsdpMessage::mx, false, -1},
        {"MX", "", &SsdpMessage::mx, false, -1},
        {"X-OTHER", "5", &SsdpMessage::mx, false, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.header) + ": " + c.value);
        SsdpMessage message;
        // Set directly on an empty message of no type, so the readers are shown to need nothing
        // but the header.
        message.setHeader(c.header, c.value);
        // None of the rows expects -1 from a successful read, so this start value shows whether
        // the reader wrote anything.
        int seconds = -1;
        // The parentheses around the member access are required, because a call binds more tightly
        // than the pointer-to-member operator.
        EXPECT_EQ((message.*c.read)(seconds), c.ok);
        EXPECT_EQ(seconds, c.seconds);
    }
}

// Three readers look at the same USN and must be chosen by kind: usnUuid serves the root device
// and bare uuid forms, usnUrn the forms that carry a urn. Neither accepts the other's form.
TEST(SsdpMessage, ClassifiesUniqueServiceNames)
{
    const QUuid uuid(QStringLiteral("2fac1234-31f8-11b4-a222-08002b34c003"));
    const struct
    {
        const char *usn;
        int kind;
        // False for device and service names although they contain a uuid; there it comes out of
        // usnUrn together with the urn's parts.
        bool hasUuid;
        // Can be true while the kind is OtherUsn. "urn:a-b-c:thing:Data:1" has all its parts, so
        // it is split, but "thing" is neither a device nor a service. "urn:a:device:Tester" lacks
        // the version and is refused.
        bool hasUrn;
        const char *domain;
        const char *type;
        const char *version;
    } cases[] = {
        {"uuid:2fac1234-31f8-11b4-a222-08002b34c003::upnp:rootdevice", SsdpMessage::RootDeviceUsn,
         true, false, "", "", ""},
        {" uuid:2fac1234-31f8-11b4-a222-08002b34c003 ", SsdpMessage::UuidUsn, true, false, "", "",
         ""},
        {"uuid:2fac1234-31f8-11b4-a222-08002b34c003::urn:a-b-c:device:Tester:2",
         SsdpMessage::DeviceUsn, false, true, "a-b-c", "Tester", "2"},
        {"uuid:2fac1234-31f8-11b4-a222-08002b34c003::urn:a-b-c:service:Data:1",
         SsdpMessage::ServiceUsn, false, true, "a-b-c", "Data", "1"},
        {"uuid:2fac1234-31f8-11b4-a222-08002b34c003::urn:a-b-c:thing:Data:1", SsdpMessage::OtherUsn,
         false, true, "a-b-c", "Data", "1"},
        {"uuid:2fac1234-31f8-11b4-a222-08002b34c003::urn:a:device:Tester", SsdpMessage::OtherUsn,
         false, false, "", "", ""},
        {"upnp:rootdevice", SsdpMessage::OtherUsn, false, false, "", "", ""},
        {"", SsdpMessage::OtherUsn, false, false, "", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.usn);
        SsdpMessage message;
        message.setHeader("USN", c.usn);
        EXPECT_EQ(message.usnKind(), c.kind);
        // A fresh QUuid is null, so the comparison below cannot pass on a value left over from an
        // earlier row.
        QUuid read;
        EXPECT_EQ(message.usnUuid(read), c.hasUuid);
        if (c.hasUuid) {
            EXPECT_EQ(read, uuid);
        }
        QUuid urnUuid;
        // These start empty and are compared even when usnUrn fails, so a refused name must leave
        // all three untouched or empty.
        QString domain, type, version;
        EXPECT_EQ(message.usnUrn(urnUuid, domain, type, version), c.hasUrn);
        if (c.hasUrn) {
            EXPECT_EQ(urnUuid, uuid);
        }
        // The domain is expected as it stands in the header, with hyphens; reading does not turn
        // them back into periods.
        EXPECT_EQ(domain, QLatin1String(c.domain));
        EXPECT_EQ(type, QLatin1String(c.type));
        EXPECT_EQ(version, QLatin1String(c.version));
    }
}

// The kind goes by the form of the target, and case counts: "SSDP:ALL" is not "ssdp:all". Blanks
// around the target are dropped.
TEST(SsdpMessage, ClassifiesSearchTargets)
{
    const struct
    {
        const char *st;
        int kind;
        // A null pointer means that searchTargetUuid must return false. The row "uuid:not-a-uuid"
        // returns true with a null uuid, so a caller must test the uuid itself and not just the
        // result.
        const char *uuid;
        // Domain, type and version joined by bars, or a null pointer where no urn may be read.
        // "|Data|1" stands for an empty domain, which is accepted, while a missing version is not.
        const char *urn;
    } cases[] = {
        {"ssdp:all", SsdpMessage::AllTarget, nullptr, nullptr},
        {" upnp:rootdevice ", SsdpMessage::RootDeviceTarget, nullptr, nullptr},
        {"uuid:2fac1234-31f8-11b4-a222-08002b34c003", SsdpMessage::UuidTarget,
         "2fac1234-31f8-11b4-a222-08002b34c003", nullptr},
        {"uuid:not-a-uuid", SsdpMessage::UuidTarget, "00000000-0000-0000-0000-000000000000",
         nullptr},
        {"urn:a-b:device:Tester:2", SsdpMessage::DeviceTarget, nullptr, "a-b|Tester|2"},
        {"urn:a-b:service:Data:1", SsdpMessage::ServiceTarget, nullptr, "a-b|Data|1"},
        {"urn:a-b:service:Data", SsdpMessage::OtherTarget, nullptr, nullptr},
        {"urn::service:Data:1", SsdpMessage::ServiceTarget, nullptr, "|Data|1"},
        {"SSDP:ALL", SsdpMessage::OtherTarget, nullptr, nullptr},
        {"", SsdpMessage::OtherTarget, nullptr, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.st);
        SsdpMessage message;
        message.setHeader("ST", c.st);
        EXPECT_EQ(message.searchTargetKind(), c.kind);
        QUuid uuid;
        // Checked on every row, so the uuid reader also has to refuse urn and keyword targets.
        EXPECT_EQ(message.searchTargetUuid(uuid), c.uuid != nullptr);
        if (c.uuid) {
            EXPECT_EQ(uuid, QUuid(QString::fromLatin1(c.uuid)));
        }
        QString domain, type, version;
        EXPECT_EQ(message.searchTargetUrn(domain, type, version), c.urn != nullptr);
        if (c.urn) {
            // Joining the three parts compares them in one step. None of the expected parts
            // contains a bar, so the joined text is unambiguous.
            EXPECT_EQ(QStringList({domain, type, version}).join(QLatin1Char('|')),
                      QLatin1String(c.urn));
        }
    }
}

TEST(SsdpMessage, ReadsLocationAsTolerantUrl)
{
    // The rows cover blanks around a good address, an empty value and an IPv6 host whose bracket
    // is never closed.
    const struct
    {
        const char *location;
        bool valid;
    } locations[] = {
        {" http://10.0.0.2:49152/desc.xml ", true}, {"", false}, {"http://[::1", false}};
    for (const auto &c : locations) {
        SCOPED_TRACE(c.location);
        SsdpMessage message;
        message.setHeader("LOCATION", c.location);
        // A valid address that no row expects, so that it can be seen afterwards whether the call
        // replaced it.
        QUrl url(QStringLiteral("http://before"));
        EXPECT_EQ(message.location(url), c.valid);
        if (c.valid) {
            EXPECT_EQ(url.toString(), QString::fromLatin1(c.location).trimmed());
        } else {
            // A failed read overwrites the output too. A caller that wants to keep its old address
            // must read into a separate variable.
            EXPECT_NE(url, QUrl(QStringLiteral("http://before")));
        }
    }
}

// Compares whole datagrams, so order, blanks and line ends are all fixed. The order of the builder
// calls does not matter, because headers are written sorted by name.
TEST(SsdpMessage, WritesBuiltMessagesWithSortedHeadersAndHyphenatedDomains)
{
    // Given in upper case with braces; the datagram must carry it in lower case without them.
    const QUuid uuid(QStringLiteral("{2FAC1234-31F8-11B4-A222-08002B34C003}"));
    SsdpMessage alive;
    // makeNotify brings HOST and the NTS of an alive message with it; neither is set by the calls
    // that follow. The domain "a.b.c" becomes "a-b-c" in both NT and USN.
    alive.makeNotify()
        .setCacheControl(10)
        .setBootId(1)
        .setConfigId(2)
        .setLocation(QUrl(QStringLiteral("http://10.0.0.2:80/d.xml")))
        .setServer(QStringLiteral("linux"), QStringLiteral("6"), QStringLiteral("host"),
                   QStringLiteral("1.0"))
        .setNtService(QStringLiteral("a.b.c"), QStringLiteral("Data"), QStringLiteral("1"))
        .setUsnService(uuid, QStringLiteral("a.b.c"), QStringLiteral("Data"), QStringLiteral("1"));
    // The builder writes "max-age = 10" with blanks around the equals sign, a form that maxAge
    // reads as well. The port 80 given in the address is kept.
    EXPECT_EQ(
        alive.toDatagram(),
        QByteArray("NOTIFY * HTTP/1.1\r\n"
                   "BOOTID.UPNP.ORG:1\r\n"
                   "CACHE-CONTROL:max-age = 10\r\n"
                   "CONFIGID.UPNP.ORG:2\r\n"
                   "HOST:239.255.255.250:1900\r\n"
                   "LOCATION:http://10.0.0.2:80/d.xml\r\n"
                   "NT:urn:a-b-c:service:Data:1\r\n"
                   "NTS:ssdp:alive\r\n"
                   "SERVER:linux/6 UPnP/1.1 host/1.0\r\n"
                   "USN:uuid:2fac1234-31f8-11b4-a222-08002b34c003::urn:a-b-c:service:Data:1\r\n"
                   "\r\n"));

    // A later builder replaces the header; an unknown NTS kind leaves it alone.
    alive.setNtRootDevice().setUsnRootDevice(uuid).setNts(SsdpMessage::ByebyeNts).setNts(7);
    // Parsed from the written bytes, so the checks cover writing and reading together. ByebyeKind
    // shows that the value 7 did not disturb the NTS set just before it.
    const SsdpMessage reread(alive.toDatagram());
    EXPECT_EQ(reread.kind(), SsdpMessage::ByebyeKind);
    EXPECT_EQ(reread.usnKind(), SsdpMessage::RootDeviceUsn);
    EXPECT_EQ(reread.header("NT").toStdString(), "upnp:rootdevice");

    SsdpMessage search;
    // HOST and the quoted MAN come from makeSearch. The quotes matter: a search whose MAN lacks
    // them is parsed as OtherKind.
    search.makeSearch()
        .setMx(5)
        .setUserAgent(QStringLiteral("OS"), QStringLiteral("0.0"),
                      QStringLiteral("SsdpDeviceDiscovery"), QStringLiteral("1.0"))
        .setStDevice(QStringLiteral("x.y"), QStringLiteral("T"), QStringLiteral("2"));
    EXPECT_EQ(search.toDatagram(),
              QByteArray("M-SEARCH * HTTP/1.1\r\nHOST:239.255.255.250:1900\r\n"
                         "MAN:\"ssdp:discover\"\r\nMX:5\r\nST:urn:x-y:device:T:2\r\n"
                         "USER-AGENT:OS/0.0 UPnP/1.1 SsdpDeviceDiscovery/1.0\r\n\r\n"));
}

// DATE must be in English whatever the user's locale is, so the answer is built under a German
// default and then matched against the English names.
TEST(SsdpMessage, AnswerCarriesTheCurrentDateInRfc1123Form)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // A second of slack on either side, since DATE has whole seconds only and the clock may tick
    // between the calls.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    SsdpMessage answer;
    answer.makeResponse();
    const QDateTime after = QDateTime::currentDateTimeUtc().addSecs(1);
    // The default locale is shared by the whole process. It is set to the C locale before any
    // check, so a failing check cannot leave German in force for later tests.
    QLocale::setDefault(QLocale::c());

    EXPECT_EQ(answer.type(), SsdpMessage::ResponseType);
    // EXT has to be present with an empty value, hence the two checks; header alone could not tell
    // it from a missing one.
    EXPECT_TRUE(answer.hasHeader("EXT"));
    EXPECT_TRUE(answer.header("EXT").isEmpty());
    const QString date = QString::fromLatin1(answer.header("DATE"));
    EXPECT_TRUE(QRegularExpression(
                    QStringLiteral("^(Mon|Tue|Wed|Thu|Fri|Sat|Sun), \\d\\d "
                                   "(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) \\d{4} "
                                   "\\d\\d:\\d\\d:\\d\\d GMT$"))
                    .match(date)
                    .hasMatch())
        << date.toStdString();
    // The last four characters, " GMT", are cut off because the format has no field for them. Day
    // and month names are read in the C locale.
    QDateTime parsed =
        QLocale::c().toDateTime(date.chopped(4), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss"));
    // The parsed value counts as local time at first. Setting the time spec keeps the digits and
    // declares them UTC; a conversion would shift them by the local offset.
    parsed.setTimeSpec(Qt::UTC);
    // The lower bound loses its milliseconds like DATE does. A start at 12:00:05.700 gives
    // 12:00:04.700 and then 12:00:04.000, so a DATE of 12:00:05 lies within it.
    EXPECT_GE(parsed, before.addMSecs(-before.time().msec()));
    EXPECT_LE(parsed, after);
}

// Adding a service neither sorts nor removes duplicates: adding Data, Log and Data leaves three
// entries in that order.
TEST(SsdpDeviceDescription, KeepsServicesInOrderAndMatchesThemExactly)
{
    SsdpDeviceDescription device(QUuid::createUuid(), QStringLiteral("a.b"), QStringLiteral("T"),
                                 QStringLiteral("1"), QUrl(QStringLiteral("http://10.0.0.2/")));
    device.addService(QStringLiteral("a.b"), QStringLiteral("Data"), QStringLiteral("1"));
    device.addService(QStringLiteral("a.b"), QStringLiteral("Log"), QStringLiteral("1"));
    device.addService(QStringLiteral("a.b"), QStringLiteral("Data"), QStringLiteral("1"));
    const QList<SsdpUrnRecord> services = device.getServices();
    // An ASSERT, because the next line reads index 1 and a shorter list must end the test first.
    ASSERT_EQ(services.size(), 3);
    EXPECT_EQ(services.at(1).getType(), QStringLiteral("Log"));
    EXPECT_TRUE(
        device.hasService(QStringLiteral("a.b"), QStringLiteral("Log"), QStringLiteral("1")));
    EXPECT_FALSE(
        device.hasService(QStringLiteral("a.b"), QStringLiteral("log"), QStringLiteral("1")));
    // The description compares domains as they were given, so "a-b" does not match "a.b". The
    // hyphens are introduced only when a message is written.
    EXPECT_FALSE(
        device.hasService(QStringLiteral("a-b"), QStringLiteral("Log"), QStringLiteral("1")));
}

// ---------------------------------------------------------------------------------------------
// Network

TEST_F(SsdpMulticast, NetworkDeliversEveryDatagramOfABurst)
{
    // The fixture decides whether the body runs here. The check comes before any socket is opened,
    // so a skipped body leaves nothing behind.
    if (ranElsewhere())
        return;
    // The cast gives the null pointer a type, so that the constructor taking a pointer to an
    // interface is selected.
    SsdpNetwork network(static_cast<const QNetworkInterface *>(nullptr), nullptr);
    // Records every signal with its arguments. Further down, index 0 is read as the interface, 1
    // as the message and 3 as the sender's port.
    QSignalSpy messages(&network, &SsdpNetwork::message);
    SsdpTestSender sender;
    // A new token for each run separates this burst from other traffic on the multicast group.
    const QByteArray token = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    // What had come when control first went back to the event loop after the burst's first
    // datagram: the whole burst was waiting then, and one notification reads all of it.
    int firstPass = -1;
    // firstPass goes through three states: -1 until the datagram with index 0 arrives, 0 while the
    // count is pending, then the count itself.
    QObject::connect(&network, &SsdpNetwork::message, &network,
                     [&](const QNetworkInterface &, const SsdpMessage &message) {
                         // Anything but the first sight of index 0 is passed over, so exactly one
                         // count is queued.
                         if (firstPass >= 0 || message.header("X-INDEX") != "0")
                             return;
                         firstPass = 0;
                         // A queued call runs only after the current read has returned to the
                         // event loop. Counting here directly would see just the messages
                         // delivered so far in the same pass.
                         QMetaObject::invokeMethod(
                             &network,
                             [&] { firstPass = MessagesWith(messages, "X-TOKEN", token).size(); },
                             Qt::QueuedConnection);
                     });

    // A datagram far above the usual size of an announcement comes whole as well.
    const QByteArray pad(9000, 'p');
    // The count covers the notifications that carry X-TOKEN. The large and the malformed datagram
    // lack that header and are checked separately below.
    constexpr int Burst = 40;
    // The loop never enters the event loop, so the network object cannot read until the whole
    // burst has been sent.
    for (int i = 0; i < Burst; ++i) {
        // Sent in the middle of the burst, so that the datagrams after it would be missing if it
        // upset the reading.
        if (i == 10)
            sender.multicast("NOTIFY * HTTP/1.1\r\nX-LARGE:" + token + "\r\nX-PAD:" + pad +
                             "\r\n\r\n");
        // Has no valid start line. It must be reported and must not stop the reading of those
        // behind it.
        if (i == 20)
            sender.multicast("garbage " + token);
        sender.multicast("NOTIFY * HTTP/1.1\r\nX-TOKEN:" + token +
                         "\r\nX-INDEX:" + QByteArray::number(i) + "\r\n\r\n");
    }
    // Waits for the count as well as for the messages, because the queued call may run later than
    // the signals it counts.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return firstPass > 0 && MessagesWith(messages, "X-TOKEN", token).size() == Burst; },
        10000))
        << MessagesWith(messages, "X-TOKEN", token).size() << " of " << Burst;

    // A smaller number would mean that the burst was read over several passes of the event loop.
    EXPECT_EQ(firstPass, Burst);
    const QList<SsdpMessage> received = MessagesWith(messages, "X-TOKEN", token);
    for (int i = 0; i < Burst; ++i)
        EXPECT_EQ(received.at(i).header("X-INDEX"), QByteArray::number(i));
    // The garbage came too, as an unknown message, and so did the large one.
    const QList<SsdpMessage> large = MessagesWith(messages, "X-LARGE", token);
    ASSERT_EQ(large.size(), 1);
    EXPECT_EQ(large.first().header("X-PAD"), pad);
    int unknown = 0;
    // A spy is a list of argument lists, one for each signal, so it can be walked directly.
    for (const QList<QVariant> &arguments : messages) {
        const auto message = arguments.at(1).value<SsdpMessage>();
        // Unknown messages carry no token to filter by, so the sender's port takes its place and
        // leaves foreign datagrams out of the count.
        if (arguments.at(3).value<quint16>() != sender.socket().localPort())
            continue;
        unknown += message.type() == SsdpMessage::UnknownType ? 1 : 0;
        EXPECT_EQ(arguments.at(0).value<QNetworkInterface>().name(),
                  FirstSsdpTestInterface().name());
    }
    // Exactly one: the malformed datagram is reported once, and none of the well-formed ones was
    // misread.
    EXPECT_EQ(unknown, 1);
}

// ---------------------------------------------------------------------------------------------
// Discovery

TEST_F(SsdpLocal, DiscoveryBuildsADeviceFromOneBatchOfAnnouncements)
{
    if (ranElsewhere())
        return;
    SsdpDiscoveryProbe probe;
    SsdpTestDevice device;
    // Taken before feeding, as the lower limit for the moment of arrival from which the expiry is
    // counted.
    const QDateTime before = QDateTime::currentDateTimeUtc();
    probe.feed({device.root(), device.bareUuid(), device.device(), device.service("Data"),
                device.service("Log")});
    ASSERT_TRUE(probe.waitFor(Event("discovered", device)));

    const SsdpDeviceDescription found = probe.lastOf(device);
    EXPECT_EQ(found.getLocation(), device.location);
    // The domain stays as it was announced, with the hyphen.
    EXPECT_EQ(found.getDomain(), QStringLiteral("a-b"));
    EXPECT_EQ(found.getType(), QStringLiteral("Tester"));
    EXPECT_EQ(found.getVersion(), QStringLiteral("2"));
    EXPECT_EQ(ServiceTypes(found), std::vector<std::string>({"Data", "Log"}));
    // validUntils runs parallel to the events, so the index of the device's last event also finds
    // its expiry.
    const QDateTime validUntil = probe.validUntils.at(probe.lastIndexOf(device));
    // Expiry is arrival plus max-age. Arrival lies between the time noted above and now, so adding
    // max-age to both gives the limits without needing the exact moment.
    EXPECT_GE(validUntil, before.addSecs(device.maxAge));
    EXPECT_LE(validUntil, QDateTime::currentDateTimeUtc().addSecs(device.maxAge));

    // A root device alone leaves type and services empty.
    SsdpTestDevice bare;
    probe.feed({bare.root()});
    ASSERT_TRUE(probe.waitFor(Event("discovered", bare)));
    EXPECT_TRUE(probe.lastOf(bare).getType().isEmpty());
    EXPECT_TRUE(probe.lastOf(bare).getServices().isEmpty());
}

// Silence cannot be waited for. The test feeds everything that must be ignored, then a marker
// device that must be found; once the marker shows up, the earlier messages have had their turn
// and the absence of events means something.
TEST_F(SsdpLocal, DiscoveryIgnoresAnnouncementsItCannotPlace)
{
    if (ranElsewhere())
        return;
    SsdpDiscoveryProbe probe;
    SsdpTestDevice known;
    probe.feed({known.root()});
    ASSERT_TRUE(probe.waitFor(Event("discovered", known)));

    // Takes the message by value, so the changed header stays in the copy that is returned.
    const auto withHeader = [](SsdpMessage message, const char *name, const char *value) {
        message.setHeader(name, value);
        return message;
    };
    // One device per case, each with a uuid of its own, so an unexpected event can be traced to
    // the row that caused it.
    SsdpTestDevice orphan, unknownService, noLocation, badLocation, noMaxAge, otherDirective,
        update, onlyUuid, byebyeDevice;
    const struct
    {
        const char *name;
        // A reference to one of the devices declared above, which therefore have to outlive the
        // table.
        const SsdpTestDevice &device;
        QList<SsdpMessage> messages;
    } cases[] = {
        {"device type without its root device", orphan, {orphan.device()}},
        {"service of a device never seen", unknownService, {unknownService.service("Data")}},
        {"missing location", noLocation, {withHeader(noLocation.root(), "LOCATION", "")}},
        {"invalid location",
         badLocation,
         {withHeader(badLocation.root(), "LOCATION", "http://[::1")}},
        {"missing max-age", noMaxAge, {withHeader(noMaxAge.root(), "CACHE-CONTROL", "no-cache")}},
        {"max-age after another directive",
         otherDirective,
         {withHeader(otherDirective.root(), "CACHE-CONTROL", "no-cache, max-age=10")}},
        {"update notification", update, {update.root(SsdpMessage::UpdateNts)}},
        {"bare uuid only", onlyUuid, {onlyUuid.bareUuid()}},
        {"byebye of a device never seen",
         byebyeDevice,
         {byebyeDevice.root(SsdpMessage::ByebyeNts)}},
    };
    // The marker has to be fed last; placed earlier it could be discovered while some of the cases
    // were still waiting.
    SsdpTestDevice marker;
    for (const auto &c : cases)
        probe.feed(c.messages);
    // Neither a byebye of another USN form nor a service renews the known device's type.
    probe.feed({known.device(QStringLiteral("Other"), SsdpMessage::ByebyeNts),
                known.service("Data", SsdpMessage::ByebyeNts), marker.root()});
    ASSERT_TRUE(probe.waitFor(Event("discovered", marker)));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(probe.eventsOf(c.device), Events());
    }
    // Still just the first discovery. A byebye for the device type or for a service does not
    // remove the device; in the next test the root device's byebye does.
    EXPECT_EQ(probe.eventsOf(known), Events({Event("discovered", known)}));
}

// Follows one device through its events, counted as it goes: discovered, updated by the root
// renewal, updated twice by a service, and lost. That makes the five checked after the byebye.
TEST_F(SsdpLocal, DiscoveryReportsRenewalsServicesAndLosses)
{
    if (ranElsewhere())
        return;
    SsdpDiscoveryProbe probe;
    SsdpTestDevice device;
    probe.feed({device.root(), device.device()});
    ASSERT_TRUE(probe.waitFor(Event("discovered", device)));

    // A renewal replaces the entry: a new root device starts with empty type.
    probe.feed({device.root()});
    // Waits for the number of events and not for a name, since "updated" occurs several times and
    // a search for it could match an older one.
    ASSERT_TRUE(Testing::WaitUntil([&] { return probe.eventsOf(device).size() == 2u; }));
    EXPECT_EQ(probe.eventsOf(device).back(), Event("updated", device));
    EXPECT_TRUE(probe.lastOf(device).getType().isEmpty());

    // A service alone builds on the directory's description, and adds itself again each time.
    for (int i = 0; i < 2; ++i) {
        // The first pass leaves the services {Data}, the second {Data, Data}: a service that
        // arrives without its root device is appended to what the directory holds and is not
        // checked for duplicates.
        probe.feed({device.service("Data")});
        ASSERT_TRUE(Testing::WaitUntil([&] { return probe.eventsOf(device).size() == 3u + i; }));
        EXPECT_EQ(probe.eventsOf(device).back(), Event("updated", device));
        EXPECT_EQ(ServiceTypes(probe.lastOf(device)), Repeat(i + 1, std::string("Data")));
    }

    probe.feed({device.root(SsdpMessage::ByebyeNts)});
    ASSERT_TRUE(probe.waitFor(Event("lost", device)));
    EXPECT_EQ(probe.eventsOf(device).size(), 5u);

    // Announced and gone within one batch: the byebye finds nothing in the directory yet.
    SsdpTestDevice brief;
    // Within a batch, losses are settled against the directory as it was before the batch. The
    // byebye therefore has no effect here, and the device is still discovered although its byebye
    // came last.
    probe.feed({brief.root(), brief.root(SsdpMessage::ByebyeNts)});
    ASSERT_TRUE(probe.waitFor(Event("discovered", brief)));

    // Gone and back within one batch: lost first, then discovered anew.
    probe.feed({brief.root(SsdpMessage::ByebyeNts), brief.root()});
    // Three events in all: the discovery from the batch before, then the loss and the new
    // discovery from this one.
    ASSERT_TRUE(Testing::WaitUntil([&] { return probe.eventsOf(brief).size() == 3u; }));
    EXPECT_EQ(probe.eventsOf(brief), Events({Event("discovered", brief), Event("lost", brief),
                                             Event("discovered", brief)}));
}

// A device can leave without a byebye once its max-age has passed. The second device shows that
// one expiry does not take its neighbour along.
TEST_F(SsdpLocal, DiscoveryForgetsADeviceWhoseMaxAgeRanOut)
{
    if (ranElsewhere())
        return;
    SsdpDiscoveryProbe probe;
    SsdpTestDevice shortLived;
    // Expires at the moment of arrival, so the test need not wait. The device is still reported as
    // discovered before it is lost.
    shortLived.maxAge = 0;
    SsdpTestDevice lasting;
    probe.feed({shortLived.root(), lasting.root()});
    ASSERT_TRUE(probe.waitFor(Event("lost", shortLived)));
    EXPECT_EQ(probe.eventsOf(shortLived),
              Events({Event("discovered", shortLived), Event("lost", shortLived)}));
    EXPECT_EQ(probe.eventsOf(lasting), Events({Event("discovered", lasting)}));
}

// The directory takes devices in the order they arrive until it is full, and the rest of the batch
// gives no event. Renewals still work when it is full, and a byebye frees a place.
TEST_F(SsdpLocal, DiscoveryHoldsABoundedNumberOfDevices)
{
    if (ranElsewhere())
        return;
    SsdpDiscoveryProbe probe;
    QList<SsdpTestDevice> flood;
    QList<SsdpMessage> announcements;
    // Ten more than fit, so the limit is really met and not just approached.
    for (int i = 0; i < SsdpDeviceDiscovery::MaximumDevices + 10; ++i) {
        flood << SsdpTestDevice();
        announcements << flood.last().root();
    }
    probe.feed(announcements);
    // One batch takes in what fits.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return probe.events.size() >= SsdpDeviceDiscovery::MaximumDevices; }));
    // Exactly the maximum: the ten surplus devices have produced no event of any sort.
    EXPECT_EQ(probe.events.size(), SsdpDeviceDiscovery::MaximumDevices);

    // Full: a known device is renewed; a new one that only announces itself waits for room and
    // pushes out none.
    SsdpTestDevice late;
    // The newcomer is put first in the batch, so it would take a place before the renewal if one
    // could be had.
    probe.feed({late.root(), flood.first().root()});
    // The renewal comes from the same batch as the newcomer, so once it is seen the newcomer has
    // been dealt with too.
    ASSERT_TRUE(probe.waitFor(Event("updated", flood.first())));
    EXPECT_EQ(probe.eventsOf(late), std::vector<std::string>());
    EXPECT_EQ(probe.events.filter(QStringLiteral("lost")).size(), 0);

    // A device that leaves makes room, within the same batch, for the next announcement.
    const SsdpTestDevice &leaving = flood.at(1);
    // The byebye is handled before the newcomer is added, which makes the free place usable at
    // once.
    probe.feed({leaving.root(SsdpMessage::ByebyeNts), late.root()});
    ASSERT_TRUE(probe.waitFor(Event("discovered", late)));
    EXPECT_EQ(probe.eventsOf(leaving),
              std::vector<std::string>({Event("discovered", leaving), Event("lost", leaving)}));
}

// In a full directory an answer to a search counts for more than an unasked announcement: it may
// take the place of a device that has only announced itself once. A device that has renewed itself
// is not displaced, not even by an answer.
TEST_F(SsdpLocal, AFloodOfAnnouncementsPushesOutNoDeviceThatAnswersASearch)
{
    if (ranElsewhere())
        return;
    SsdpDiscoveryProbe probe;
    // Each call makes devices with new uuids, so a second flood is not mistaken for renewals of
    // the first.
    const auto flood = [&probe] {
        QList<SsdpMessage> announcements;
        for (int i = 0; i < SsdpDeviceDiscovery::MaximumDevices + 10; ++i)
            announcements << SsdpTestDevice().root();
        probe.feed(announcements);
    };
    flood();
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return probe.events.size() >= SsdpDeviceDiscovery::MaximumDevices; }));

    // A device's answer to the discovery's search, in a full directory.
    SsdpTestDevice real;
    SsdpMessage answer;
    // What marks this as an answer is its type, a response with ST, where the flood consists of
    // notifications with NT.
    answer.makeResponse()
        .setCacheControl(real.maxAge)
        .setLocation(real.location)
        .setStRootDevice()
        .setUsnRootDevice(real.uuid);
    probe.feed({answer});
    // The directory was full, so finding this device means that another one had to make way.
    ASSERT_TRUE(probe.waitFor(Event("discovered", real)));

    // Another flood pushes out nobody; the batch it came in renews the device that answered.
    const int before = probe.events.size();
    flood();
    probe.feed({real.root()});
    ASSERT_TRUE(probe.waitFor(Event("updated", real)));
    // The only event allowed is the renewal of the device that answered. A single "discovered" or
    // "lost" from the flood would make the lists differ.
    EXPECT_EQ(probe.events.mid(before),
              QStringList(QString::fromStdString(Event("updated", real))));

    // Once every device has renewed itself, not even an answer to a search takes a place.
    SsdpTestDevice answering;
    SsdpMessage lateAnswer = answer;
    // Copies the earlier answer and replaces its USN, so the message differs only in the device it
    // names.
    lateAnswer.setUsnRootDevice(answering.uuid);
    const int renewed = probe.events.size();
    // The directory's contents are worked out from the events: "discovered" adds a uuid and "lost"
    // removes it. "updated" changes nothing and is passed over.
    QSet<QString> known;
    for (const QString &event : qAsConst(probe.events)) {
        // An event is a word, a blank and the uuid; section from field 1 returns what follows the
        // first blank.
        const QString uuid = event.section(QLatin1Char(' '), 1);
        if (event.startsWith(QLatin1String("discovered")))
            known.insert(uuid);
        else if (event.startsWith(QLatin1String("lost")))
            known.remove(uuid);
    }
    // The last step means something only if the directory is full, so that is made sure of first.
    ASSERT_EQ(known.size(), SsdpDeviceDiscovery::MaximumDevices);
    for (const QString &uuid : qAsConst(known)) {
        SsdpTestDevice device;
        // The default device gets a random uuid. Overwriting it turns the announcement into a
        // renewal of a device already known.
        device.uuid = QUuid(uuid);
        probe.discovery.onMessage(QNetworkInterface::interfaceFromName(QStringLiteral("lo")),
                                  device.root());
    }
    probe.feed({lateAnswer});
    // Every known device must yield one more event. With MaximumDevices entries this waits for
    // that many events past the position noted above.
    ASSERT_TRUE(Testing::WaitUntil([&] { return probe.events.size() >= renewed + known.size(); }));
    EXPECT_EQ(probe.eventsOf(answering), std::vector<std::string>());
    EXPECT_EQ(probe.events.mid(renewed).filter(QStringLiteral("lost")), QStringList());
}

// With the restriction on, a device counts only if its location is an address in the subnet of the
// interface the message came in on, here loopback. A host name is refused, even localhost, and so
// is an IPv6 address outside it.
TEST_F(SsdpLocal, DiscoveryOnTheLocalSubnetTakesOnlyAddressesOfTheArrivalInterface)
{
    if (ranElsewhere())
        return;
    SsdpDiscoveryProbe probe(true);
    const struct
    {
        const char *location;
        bool taken;
    } cases[] = {
        {"http://127.0.0.9:8080/d.xml", true}, {"http://127.255.255.254/", true},
        {"http://192.0.2.1/d.xml", false},     {"http://localhost/d.xml", false},
        {"http://[::2]/d.xml", false},
    };
    QList<SsdpTestDevice> devices;
    for (const auto &c : cases) {
        SsdpTestDevice device;
        device.location = QUrl(QString::fromLatin1(c.location));
        // Added in table order, so the index in this list is also the index of the row that is
        // checked at the end.
        devices << device;
        probe.feed({device.root()});
    }
    // Its own location has to pass the restriction as well, or the wait below would run out.
    SsdpTestDevice marker;
    probe.feed({marker.root()});
    ASSERT_TRUE(probe.waitFor(Event("discovered", marker)));
    for (int i = 0; i < devices.size(); ++i) {
        SCOPED_TRACE(cases[i].location);
        EXPECT_EQ(probe.eventsOf(devices.at(i)).size(), cases[i].taken ? 1u : 0u);
    }
}

// ---------------------------------------------------------------------------------------------
// Announcer answers

TEST_F(SsdpLocal, AnnouncerAnswersEachSearchTargetWithItsAnswers)
{
    if (ranElsewhere())
        return;
    // A period of 60 s keeps the regular announcements out of the way of a short test; 10 is the
    // max-age the answers must carry.
    SsdpDeviceAnnouncer announcer(nullptr, 60, 10);
    const SsdpDeviceDescription description = TestDescription();
    announcer.setDescription(description);
    const std::string uuid = description.getUuid().toString(QUuid::WithoutBraces).toStdString();
    SsdpTestSearcher searcher;

    const std::string root = "uuid:" + uuid + "::upnp:rootdevice";
    const std::string device = "uuid:" + uuid + "::urn:acme-example:device:Tester:2";
    const std::string data = "uuid:" + uuid + "::urn:acme-example:service:Data:1";
    const std::string log = "uuid:" + uuid + "::urn:acme-example:service:Log:1";
    const std::string ownUuid = "uuid:" + uuid;
    const struct
    {
        const char *name;
        SsdpMessage request;
        // Expected in the order they are sent. An empty list means that the announcer has to stay
        // silent.
        std::vector<std::string> usns;
    } cases[] = {
        {"all", searcher.request("ssdp:all"), {root, device, data, log}},
        {"root devices", searcher.request("upnp:rootdevice"), {root}},
        {"own uuid", searcher.request(ownUuid.c_str()), {ownUuid}},
        {"other uuid", searcher.request("uuid:2fac1234-31f8-11b4-a222-08002b34c003"), {}},
        {"device type in announced form",
         searcher.request("urn:acme-example:device:Tester:2"),
         {device}},
        {"device type with the periods",
         searcher.request("urn:acme.example:device:Tester:2"),
         {device}},
        {"device type of another version",
         searcher.request("urn:acme-example:device:Tester:2.0"),
         {}},
        {"device type in another case", searcher.request("urn:acme-example:device:tester:2"), {}},
        {"service in announced form", searcher.request("urn:acme-example:service:Log:1"), {log}},
        {"service not announced", searcher.request("urn:acme-example:service:Video:1"), {}},
        {"unknown target", searcher.request("urn:acme-example:thing:Log:1"), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        searcher.ask(announcer, c.request);
        // Reading at once works because these requests have no MX, and then the answers are sent
        // before the request has been handled.
        const QList<SsdpMessage> answers = searcher.take();
        std::vector<std::string> usns;
        for (const SsdpMessage &answer : answers) {
            usns.push_back(answer.header("USN").toStdString());
            EXPECT_EQ(answer.type(), SsdpMessage::ResponseType);
            EXPECT_EQ(answer.header("CACHE-CONTROL").toStdString(), "max-age = 10");
            EXPECT_EQ(answer.header("BOOTID.UPNP.ORG").toStdString(), "1");
            EXPECT_EQ(answer.header("CONFIGID.UPNP.ORG").toStdString(), "1");
            EXPECT_EQ(answer.header("LOCATION").toStdString(), "http://127.0.0.1:8080/d.xml");
        }
        EXPECT_EQ(usns, c.usns);
        // Comparing through QByteArray compares the text; two char pointers would compare
        // addresses.
        if (QByteArray(c.name) == "all") {
            ASSERT_EQ(answers.size(), 4);
            // There is no NT here. HOST and NTS, which belong to notifications, are missing as
            // well.
            EXPECT_EQ(HeaderNames(answers.at(0)),
                      std::string("BOOTID.UPNP.ORG CACHE-CONTROL CONFIGID.UPNP.ORG DATE EXT "
                                  "LOCATION SERVER ST USN"));
            EXPECT_EQ(answers.at(0).header("ST").toStdString(), "upnp:rootdevice");
            // The service answers keep the device type's NT.
            for (int i = 1; i < 4; ++i)
                EXPECT_EQ(answers.at(i).header("NT").toStdString(),
                          "urn:acme-example:device:Tester:2");
            EXPECT_EQ(answers.at(3).header("ST").toStdString(), "urn:acme-example:service:Log:1");
        }
    }

    // Requests that are no proper search get nothing.
    SsdpMessage unquoted = searcher.request("ssdp:all");
    unquoted.setHeader("MAN", "ssdp:discover");
    SsdpMessage noTarget;
    noTarget.makeSearch();
    // Three requests that fail in different ways: MAN without its quotes, a search without ST, and
    // a notification that is no search at all.
    for (const SsdpMessage &request : {unquoted, noTarget, SsdpTestDevice().root()}) {
        searcher.ask(announcer, request);
        EXPECT_TRUE(searcher.take().isEmpty());
    }
}

// MX decides when the answers go out. Only a positive number spreads them over time; a missing,
// zero, negative or unreadable value makes the announcer answer at once.
TEST_F(SsdpLocal, AnnouncerSpreadsAnswersOnlyOverAUsableMxWindow)
{
    if (ranElsewhere())
        return;
    SsdpDeviceAnnouncer announcer(nullptr, 60, 10);
    announcer.setDescription(TestDescription());
    SsdpTestSearcher searcher;

    // Without a usable MX every answer is out before the request is handled.
    for (const char *mx : {static_cast<const char *>(nullptr), "0", "-3", "soon"}) {
        // A null pointer must not be turned into a std::string, so the case without MX gets a text
        // of its own.
        SCOPED_TRACE(mx ? mx : "no MX");
        searcher.ask(announcer, searcher.request("ssdp:all", mx));
        EXPECT_EQ(searcher.take().size(), 4);
    }

    // With MX 1 they wait for the event loop, each at most a quarter of a second.
    searcher.ask(announcer, searcher.request("ssdp:all", "1"));
    // Nothing may have been sent yet, since the event loop has not run since the request.
    EXPECT_TRUE(searcher.take().isEmpty());
    QList<SsdpMessage> answers;
    // The answers arrive one by one, so each look adds what has come in to those already taken.
    ASSERT_TRUE(Testing::WaitUntil([&] {
        answers += searcher.take();
        return answers.size() == 4;
    }));
    std::vector<std::string> sts = Headers(answers, "ST");
    // The delays may change the order of the answers, so both sides are compared sorted.
    std::sort(sts.begin(), sts.end());
    EXPECT_EQ(sts, std::vector<std::string>({"upnp:rootdevice", "urn:acme-example:device:Tester:2",
                                             "urn:acme-example:service:Data:1",
                                             "urn:acme-example:service:Log:1"}));
}

// Delayed answers belong to their announcer. Destroying it must cancel them, or they would go out
// for a device that no longer exists.
TEST_F(SsdpLocal, DestroyedAnnouncerDropsTheAnswersStillWaiting)
{
    if (ranElsewhere())
        return;
    SsdpTestSearcher searcher;
    // Held by pointer so that it can be destroyed in the middle of the test, while the answers are
    // still waiting.
    auto announcer = std::make_unique<SsdpDeviceAnnouncer>(nullptr, 60, 10);
    announcer->setDescription(TestDescription());
    searcher.ask(*announcer, searcher.request("ssdp:all", "1"));
    announcer.reset();

    // Their window has passed when a later answer from a live announcer arrives.
    SsdpDeviceAnnouncer later(nullptr, 60, 10);
    later.setDescription(TestDescription());
    // As long as the whole MX of 1 s. qWait keeps the event loop running, so a leftover timer
    // would really fire.
    QTest::qWait(1000);
    searcher.ask(later, searcher.request("upnp:rootdevice"));
    const QList<SsdpMessage> answers = searcher.take();
    // Had the four old answers been sent, they would be in the socket ahead of this one and the
    // count would be five.
    ASSERT_EQ(answers.size(), 1);
    EXPECT_EQ(answers.first().header("ST").toStdString(), "upnp:rootdevice");
}

// ---------------------------------------------------------------------------------------------
// Announcer and discovery over multicast

TEST_F(SsdpMulticast, AnnouncerMulticastsAliveAndByebyeSets)
{
    if (ranElsewhere())
        return;
    // Opened before the announcer, whose first set is sent as soon as it has a description.
    SsdpTestListener listener;
    SsdpDeviceAnnouncer announcer(nullptr, 1, 10);
    const SsdpDeviceDescription first = TestDescription();
    const std::string uuid = first.getUuid().toString(QUuid::WithoutBraces).toStdString();
    announcer.setDescription(first);
    // At once, then again a period later.
    ASSERT_TRUE(listener.waitFor(first.getUuid(), 10));
    QList<SsdpMessage> sent = listener.of(first.getUuid()).mid(0, 5);
    EXPECT_EQ(Headers(sent, "NT"),
              std::vector<std::string>(
                  {"upnp:rootdevice", "uuid:" + uuid, "urn:acme-example:device:Tester:2",
                   "urn:acme-example:service:Data:1", "urn:acme-example:service:Log:1"}));
    EXPECT_EQ(Headers(sent, "USN"),
              std::vector<std::string>({"uuid:" + uuid + "::upnp:rootdevice", "uuid:" + uuid,
                                        "uuid:" + uuid + "::urn:acme-example:device:Tester:2",
                                        "uuid:" + uuid + "::urn:acme-example:service:Data:1",
                                        "uuid:" + uuid + "::urn:acme-example:service:Log:1"}));
    for (const SsdpMessage &alive : sent) {
        EXPECT_EQ(HeaderNames(alive), std::string("BOOTID.UPNP.ORG CACHE-CONTROL CONFIGID.UPNP.ORG "
                                                  "HOST LOCATION NT NTS SERVER USN"));
        EXPECT_EQ(alive.kind(), SsdpMessage::AliveKind);
        EXPECT_EQ(alive.header("BOOTID.UPNP.ORG").toStdString(), "1");
        EXPECT_EQ(alive.header("CONFIGID.UPNP.ORG").toStdString(), "1");
    }

    // A new description: byebye for the old set, alive for the new one, both identifiers up.
    const SsdpDeviceDescription second = TestDescription(QStringLiteral("other"));
    announcer.setDescription(second);
    ASSERT_TRUE(listener.waitFor(second.getUuid(), 5));
    // A byebye set mirrors the alive set in number and order. The wait for the new device is
    // enough, as the old one is retired before the new one is announced.
    sent = WithNts(listener.of(first.getUuid()), "ssdp:byebye");
    ASSERT_EQ(sent.size(), 5);
    EXPECT_EQ(Headers(sent, "NT"), Headers(listener.of(first.getUuid()).mid(0, 5), "NT"));
    // The byebyes still carry the identifier the old set was announced with; the raised one starts
    // with the new description.
    EXPECT_EQ(Headers(sent, "BOOTID.UPNP.ORG"), Repeat(5, std::string("1")));
    // A byebye leaves out CACHE-CONTROL, LOCATION and SERVER, which an alive message has.
    EXPECT_EQ(HeaderNames(sent.first()),
              std::string("BOOTID.UPNP.ORG CONFIGID.UPNP.ORG HOST NT NTS USN"));
    sent = listener.of(second.getUuid()).mid(0, 5);
    EXPECT_EQ(Headers(sent, "NTS"), Repeat(5, std::string("ssdp:alive")));
    EXPECT_EQ(Headers(sent, "BOOTID.UPNP.ORG"), Repeat(5, std::string("2")));
    EXPECT_EQ(Headers(sent, "CONFIGID.UPNP.ORG"), Repeat(5, std::string("2")));

    // stop retires once; a second stop sends nothing. The marker's notifications come after
    // anything the stops sent.
    announcer.stop();
    announcer.stop();
    // The marker stands in for a wait: once its five messages are heard, anything sent by the two
    // stops has been heard too.
    SsdpDeviceAnnouncer marker(nullptr, 60, 10);
    const SsdpDeviceDescription markerDescription = TestDescription();
    marker.setDescription(markerDescription);
    ASSERT_TRUE(listener.waitFor(markerDescription.getUuid(), 5));
    sent = WithNts(listener.of(second.getUuid()), "ssdp:byebye");
    // Equal to a single alive set of five, which also proves that the second stop added no further
    // byebyes.
    EXPECT_EQ(Headers(sent, "USN"),
              Headers(WithNts(listener.of(second.getUuid()), "ssdp:alive").mid(0, 5), "USN"));
    EXPECT_EQ(Headers(sent, "BOOTID.UPNP.ORG"), Repeat(5, std::string("2")));
}

TEST_F(SsdpMulticast, DiscoveryFollowsAnAnnouncedDevice)
{
    if (ranElsewhere())
        return;
    // The probe below accepts only addresses in the subnet of the arrival interface, so the
    // device's location has to use the address of that interface.
    const QHostAddress address = FirstIpv4(FirstSsdpTestInterface());
    ASSERT_FALSE(address.isNull());
    SsdpTestListener listener;
    SsdpDiscoveryProbe probe(true);
    SsdpDeviceAnnouncer announcer(nullptr, 1, 10);
    SsdpDeviceDescription description(
        QUuid::createUuid(), QStringLiteral("acme.example"), QStringLiteral("Tester"),
        QStringLiteral("2"), QUrl(QStringLiteral("http://%1:8080/d.xml").arg(address.toString())));
    description.addService(QStringLiteral("acme.example"), QStringLiteral("Data"),
                           QStringLiteral("1"));
    announcer.setDescription(description);
    // Serves only as a key: the probe finds events and descriptions by uuid, so the other fields
    // need not match the announced device.
    SsdpTestDevice device;
    device.uuid = description.getUuid();

    // Complete once an announcement has come in one batch; the first may have been split.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            const SsdpDeviceDescription found = probe.lastOf(device);
            // A set split over two batches gives a device without type or services first. The next
            // set, a period later, completes it, so the wait is for the contents and not for the
            // first event.
            return found.getType() == QStringLiteral("Tester") &&
                   ServiceTypes(found) == std::vector<std::string>({"Data"});
        },
        10000));
    const SsdpDeviceDescription found = probe.lastOf(device);
    EXPECT_EQ(probe.eventsOf(device).front(), Event("discovered", device));
    EXPECT_EQ(found.getDomain(), QStringLiteral("acme-example"));
    EXPECT_EQ(found.getLocation(), description.getLocation());

    // Stopping sends the byebyes, so the loss is reported long before the max-age of 10 s is over.
    announcer.stop();
    ASSERT_TRUE(probe.waitFor(Event("lost", device)));

    // The discovery searched for root devices when it started, and searches again each period.
    const auto searches = [&] {
        QList<SsdpMessage> found;
        for (const SsdpMessage &message : listener.all())
            if (message.header("USER-AGENT").contains("SsdpDeviceDiscovery"))
                found << message;
        return found;
    };
    // A search every 50 ms lets several be counted quickly. The normal interval is put back as
    // soon as enough have been seen.
    probe.discovery.setIntervals(20, 50);
    ASSERT_TRUE(Testing::WaitUntil([&] { return searches().size() >= 3; }));
    probe.discovery.setIntervals(20, SsdpDeviceDiscovery::SearchIntervalMs);
    // The first search was sent when the probe started. It is in the list because the listener was
    // created before the probe.
    EXPECT_EQ(searches().first().toDatagram().toStdString(),
              "M-SEARCH * HTTP/1.1\r\nHOST:239.255.255.250:1900\r\nMAN:\"ssdp:discover\"\r\n"
              "MX:5\r\nST:upnp:rootdevice\r\n"
              "USER-AGENT:OS/0.0 UPnP/1.1 SsdpDeviceDiscovery/1.0\r\n\r\n");
}

// A flood of announcements of ever new devices, 3,000 a second for 4 s, while a real device
// announces itself every second: the device found before the flood stays found throughout.
TEST_F(SsdpMulticast, AFloodOfAnnouncementsLosesNoDeviceThatStillAnnouncesItself)
{
    if (ranElsewhere())
        return;
    const QHostAddress address = FirstIpv4(FirstSsdpTestInterface());
    ASSERT_FALSE(address.isNull());
    // Without the restriction to the local subnet, so that the locations of the flood's devices do
    // not keep them out of the directory.
    SsdpDiscoveryProbe probe;
    // The housekeeping period of the shipped discovery, so that a whole second of flood meets
    // one batch.
    probe.discovery.setIntervals(SsdpDeviceDiscovery::HousekeepingIntervalMs,
                                 SsdpDeviceDiscovery::SearchIntervalMs);
    SsdpDeviceAnnouncer announcer(nullptr, 1, 10);
    const SsdpDeviceDescription description(
        QUuid::createUuid(), QStringLiteral("acme.example"), QStringLiteral("Tester"),
        QStringLiteral("2"), QUrl(QStringLiteral("http://%1:8080/d.xml").arg(address.toString())));
    announcer.setDescription(description);
    SsdpTestDevice real;
    real.uuid = description.getUuid();
    // The device has to be known before the flood starts; it could not count on a place in a
    // directory that is already full.
    ASSERT_TRUE(probe.waitFor(Event("discovered", real)));

    SsdpTestSender sender;
    // 30 datagrams every 10 ms are 3,000 a second, and 400 ticks make 4 s, or 12,000 devices in
    // all.
    constexpr int PerTick = 30;
    constexpr int Ticks = 400;
    int ticks = 0;
    QTimer flood;
    // Sending from a timer returns to the event loop between the portions, so discovery and
    // announcer go on working during the flood.
    QObject::connect(&flood, &QTimer::timeout, [&] {
        for (int i = 0; i < PerTick; ++i)
            sender.multicast(SsdpTestDevice().root().toDatagram());
        if (++ticks == Ticks)
            flood.stop();
    });
    flood.start(10);
    // Allows far more than the planned 4 s, because the timer may fall behind under this load.
    ASSERT_TRUE(Testing::WaitUntil([&] { return ticks == Ticks; }, 30000));
    // Two more batches after the flood's last one.
    const size_t seen = probe.eventsOf(real).size();
    // Each new event of the real device comes from a later batch, so two more show that what the
    // flood left waiting has been processed.
    ASSERT_TRUE(Testing::WaitUntil([&] { return probe.eventsOf(real).size() >= seen + 2; }, 10000));

    const QStringList events = probe.events.filter(real.uuid.toString(QUuid::WithoutBraces));
    // A second discovery would mean that the device had been dropped in between, even if it was
    // found again at once.
    EXPECT_EQ(events.filter(QStringLiteral("discovered")).size(), 1)
        << events.join('\n').toStdString();
    EXPECT_EQ(events.filter(QStringLiteral("lost")).size(), 0) << events.join('\n').toStdString();
    // The flood filled the directory.
    EXPECT_GE(probe.events.filter(QStringLiteral("discovered")).size(),
              SsdpDeviceDiscovery::MaximumDevices);
}

TEST_F(SsdpMulticast, ServiceAnnouncerAnnouncesItselfAndAnswersEverySearchOnce)
{
    if (ranElsewhere())
        return;
    // Created first, so that the very first set is heard; the BOOTID checks below depend on
    // counting from there.
    SsdpTestListener listener;
    // A random file name makes the location unique, and it is the only thing by which the
    // announcer can be recognised at first.
    const QUrl url(QStringLiteral("http://10.211.0.1:8080/%1.xml")
                       .arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    // Started twice, by its description and by autoStart.
    CommonDRELM::Connections::UpnpSsdpServiceAnnouncer announcer(
        QStringLiteral("acme.example"), QStringLiteral("Tester"), QStringLiteral("3"),
        {QStringLiteral("Data")}, url, true);
    EXPECT_EQ(announcer.url(), url);

    // The announcer picks its uuid itself, so the test has to learn it from the traffic.
    QUuid uuid;
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            for (const SsdpMessage &message : listener.all()) {
                QUrl location;
                QString domain, type, version;
                // usnUrn refuses the root device and bare uuid forms, so the first match is a
                // message with a urn. It also fills in the uuid on which everything below relies.
                if (message.location(location) && location == url &&
                    message.usnUrn(uuid, domain, type, version))
                    return true;
            }
            return false;
        },
        10000));
    // Eight messages are two sets of four: root device, uuid, device type and one service.
    ASSERT_TRUE(listener.waitFor(uuid, 8));
    const QByteArray text = uuid.toByteArray(QUuid::WithoutBraces);
    const std::string uuidText = text.toStdString();
    const QList<SsdpMessage> sent = listener.of(uuid);
    EXPECT_EQ(Headers(sent.mid(0, 4), "NT"),
              std::vector<std::string>({"upnp:rootdevice", "uuid:" + uuidText,
                                        "urn:acme-example:device:Tester:3",
                                        "urn:acme-example:service:Data:3"}));
    // Each start sends a set and raises BOOTID, so the two sets carry 1 and 2. CONFIGID stays at 1
    // because the description is the same.
    EXPECT_EQ(Headers(sent.mid(0, 4), "BOOTID.UPNP.ORG"), Repeat(4, std::string("1")));
    EXPECT_EQ(Headers(sent.mid(4, 4), "BOOTID.UPNP.ORG"), Repeat(4, std::string("2")));
    EXPECT_EQ(Headers(sent.mid(0, 8), "CONFIGID.UPNP.ORG"), Repeat(8, std::string("1")));
    EXPECT_EQ(Headers(sent.mid(0, 8), "CACHE-CONTROL"), Repeat(8, std::string("max-age = 10")));

    // Three searches in a row: the answers come in their order, one set each.
    SsdpTestSender searcher;
    for (const QByteArray &target :
         {QByteArray("upnp:rootdevice"), QByteArray("urn:acme-example:device:Tester:3"),
          "uuid:" + text}) {
        // No MX is set, so each search is answered at once and the answers keep the order of the
        // searches.
        SsdpMessage search;
        search.makeSearch().setHeader("ST", target.constData());
        searcher.multicast(search.toDatagram());
    }
    std::vector<std::string> sts;
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            // Answers go back to the socket the search was sent from, so the sender is also the
            // one to read them.
            QUdpSocket &socket = searcher.socket();
            while (socket.hasPendingDatagrams()) {
                // The size is asked for before each read; a buffer that is too small would lose
                // the rest of the datagram.
                QByteArray datagram(int(socket.pendingDatagramSize()), Qt::Uninitialized);
                socket.readDatagram(datagram.data(), datagram.size());
                const SsdpMessage answer(datagram);
                // Other devices may answer a root device search too; only answers with this
                // announcer's uuid count.
                if (answer.header("USN").contains(text))
                    sts.push_back(answer.header("ST").toStdString());
            }
            // The uuid was searched for last, so its answer marks the end. Duplicates of the
            // earlier answers would already be in the list by then.
            return !sts.empty() && sts.back() == "uuid:" + uuidText;
        },
        10000));
    // One answer for each search, although the announcer was started twice: the second start must
    // not leave a second responder behind.
    EXPECT_EQ(sts, std::vector<std::string>({"upnp:rootdevice", "urn:acme-example:device:Tester:3",
                                             "uuid:" + uuidText}));
}

} // namespace
} // namespace TrastorTests
