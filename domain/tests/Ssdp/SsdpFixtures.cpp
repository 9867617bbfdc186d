#include "Ssdp/SsdpFixtures.h"

#include <QCoreApplication>
#include <QProcess>

namespace TrastorTests {
namespace {

const char SsdpInsideVariable[] = "SSDP_TESTS_IN_PRIVATE_NETWORK";
// Exit code of the namespace script when the private network cannot be made.
constexpr int SsdpNoPrivateNetwork = 97;

// A veth pair in a new user and network namespace: ssdp0 carries 10.211.0.1/24; its peer cannot
// multicast, so ssdp0 is the only interface SSDP takes and every datagram is seen once.
const char SsdpPrivateNetworkScript[] =
    "{ ip link set lo up && ip link add ssdp0 type veth peer name ssdp1"
    " && ip link set ssdp1 multicast off && ip addr add 10.211.0.1/24 dev ssdp0"
    " && ip link set ssdp1 up && ip link set ssdp0 up; } >&2 || exit 97; exec \"$0\" \"$@\"";

enum class SsdpChildResult { Passed, Failed, NoPrivateNetwork };

// Runs the current case again in its own process inside a private network.
SsdpChildResult RunInPrivateNetwork(QString &output)
{
    const auto *test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString filter =
        QStringLiteral("--gtest_filter=%1.%2")
            .arg(QString::fromUtf8(test->test_suite_name()), QString::fromUtf8(test->name()));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(SsdpInsideVariable), QStringLiteral("1"));
    // The one case runs whole in the child, whatever shard the parent is.
    environment.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    environment.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral("unshare"),
                {QStringLiteral("--user"), QStringLiteral("--map-root-user"),
                 QStringLiteral("--net"), QStringLiteral("sh"), QStringLiteral("-c"),
                 QString::fromLatin1(SsdpPrivateNetworkScript),
                 QCoreApplication::applicationFilePath(), filter});
    if (!child.waitForStarted(10000)) {
        output = QStringLiteral("unshare cannot be started: ") + child.errorString();
        return SsdpChildResult::NoPrivateNetwork;
    }
    const bool finished = child.waitForFinished(120000);
    output = QString::fromLocal8Bit(child.readAll());
    if (!finished) {
        child.kill();
        child.waitForFinished(5000);
        output += QStringLiteral("\n(no end within 120 s)");
        return SsdpChildResult::Failed;
    }
    if (child.exitStatus() == QProcess::NormalExit &&
        (child.exitCode() == SsdpNoPrivateNetwork || output.contains(QLatin1String("unshare:"))))
        return SsdpChildResult::NoPrivateNetwork;
    const bool passed = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
                        output.contains(QLatin1String("[  PASSED  ] 1 test.")) &&
                        !output.contains(QLatin1String("[  SKIPPED ]"));
    return passed ? SsdpChildResult::Passed : SsdpChildResult::Failed;
}

} // namespace

QNetworkInterface FirstSsdpTestInterface()
{
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces)
        if (IsSsdpInterface(interface))
            return interface;
    return QNetworkInterface();
}

QHostAddress FirstIpv4(const QNetworkInterface &interface)
{
    const QList<QNetworkAddressEntry> entries = interface.addressEntries();
    for (const QNetworkAddressEntry &entry : entries)
        if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
            return entry.ip();
    return QHostAddress();
}

QList<SsdpMessage> MessagesWith(const QSignalSpy &spy, const QByteArray &name,
                                const QByteArray &value)
{
    QList<SsdpMessage> found;
    for (const QList<QVariant> &arguments : spy) {
        const auto message = arguments.at(1).value<SsdpMessage>();
        if (message.header(name).contains(value))
            found << message;
    }
    return found;
}

std::vector<std::string> ServiceTypes(const SsdpDeviceDescription &device)
{
    std::vector<std::string> types;
    for (const SsdpUrnRecord &service : device.getServices())
        types.push_back(service.getType().toStdString());
    return types;
}

std::string Event(const char *what, const SsdpTestDevice &device)
{
    return what + (" " + device.uuid.toString(QUuid::WithoutBraces).toStdString());
}

SsdpDeviceDescription TestDescription(const QString &domain)
{
    SsdpDeviceDescription description(QUuid::createUuid(), domain, QStringLiteral("Tester"),
                                      QStringLiteral("2"),
                                      QUrl(QStringLiteral("http://127.0.0.1:8080/d.xml")));
    description.addService(domain, QStringLiteral("Data"), QStringLiteral("1"));
    description.addService(domain, QStringLiteral("Log"), QStringLiteral("1"));
    return description;
}

std::string HeaderNames(const SsdpMessage &answer)
{
    QByteArray names;
    const QList<QByteArray> lines = answer.toDatagram().split('\n');
    for (const QByteArray &line : lines)
        if (line.contains(':') && !line.startsWith("HTTP"))
            names += line.left(line.indexOf(':')) + ' ';
    return names.trimmed().toStdString();
}

std::vector<std::string> Headers(const QList<SsdpMessage> &messages, const QByteArray &name)
{
    std::vector<std::string> values;
    for (const SsdpMessage &message : messages)
        values.push_back(message.header(name).toStdString());
    return values;
}

QList<SsdpMessage> WithNts(const QList<SsdpMessage> &messages, const QByteArray &nts)
{
    QList<SsdpMessage> found;
    for (const SsdpMessage &message : messages)
        if (message.header("NTS") == nts)
            found << message;
    return found;
}

void SsdpSocketTest::SetUp()
{
    if (qEnvironmentVariableIsSet(SsdpInsideVariable)) {
        // The veth pair reports its carrier (running) a moment after it was set up.
        ASSERT_TRUE(Testing::WaitUntil(
            [] { return IsSsdpInterface(QNetworkInterface::interfaceFromName("ssdp0")); }, 10000))
            << "the private network has no usable ssdp0";
        return;
    }
    QString output;
    switch (RunInPrivateNetwork(output)) {
    case SsdpChildResult::Passed:
        m_ranElsewhere = true;
        return;
    case SsdpChildResult::Failed:
        m_ranElsewhere = true;
        FAIL() << "the case failed in its private network:\n" << output.toStdString();
    case SsdpChildResult::NoPrivateNetwork:
        break;
    }
    if (!m_needsMulticast || FirstSsdpTestInterface().isValid())
        return;
    GTEST_SKIP() << "no multicast: no private network namespace can be made here ("
                 << output.trimmed().toStdString()
                 << ") and no interface is up, running and multicast-capable";
}

} // namespace TrastorTests
