/*
 * Clicks the update button of the analysis configuration page against a local HTTPS server and
 * checks what the operator sees and what ends up on disk. The parameterized test takes one row per
 * outcome: it stores the server's address and a starting override copy, shows the page, clicks,
 * and waits for the row's log message before it compares label, message box, file and requested
 * path. Server and page share the test's thread, so the server can accept and answer only while
 * events are processed. Host and files are therefore prepared first, then the page is made, then
 * the test waits. A last test covers the page when no update host is stored.
 */
#include "ConfigurationTestSupport.h"

#include <LayoutElements/Configuration/DacAnalysisConfiguration.h>

#include <Testing/LogCapture.h>
#include <Testing/MessageBoxAnswer.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QNetworkProxy>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QToolButton>

namespace ConfigurationTests {

namespace {

using AnalysisPage = LayoutElements::Configuration::DacAnalysisConfiguration;

// Gives an empty array when the file can't be opened. The certificate or key built from it is then
// null, which hasKey() reports, so a missing file stops the test at its first assertion instead of
// showing up as a failed handshake.
QByteArray ParameterUpdateCertificateFile(const char *name)
{
    QFile file(QStringLiteral(CONFIGURATION_TEST_CERTIFICATES) + QLatin1Char('/') +
               QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An HTTPS server on 127.0.0.1 that answers every GET with one body and records the paths asked
// for.
class ParameterUpdateServer : public QTcpServer
{
public:
    ParameterUpdateServer(const QByteArray &body, const char *certificate, const char *key)
        : m_body(body)
        , m_certificate(ParameterUpdateCertificateFile(certificate))
        , m_key(ParameterUpdateCertificateFile(key), QSsl::Rsa)
    {
        // Port 0 lets the system pick a free port, so host() is meaningful only once listening has
        // succeeded.
        listen(QHostAddress::LocalHost, 0);
    }

    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(serverPort()); }
    QStringList paths() const { return m_paths; }
    bool hasKey() const { return !m_certificate.isNull() && !m_key.isNull(); }

protected:
    // Takes over the raw descriptor instead of letting QTcpServer queue a plain socket, because
    // certificate and key must be set before the TLS handshake starts. The pending connection
    // queue therefore stays unused.
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setLocalCertificate(m_certificate);
        socket->setPrivateKey(m_key);
        // The lambda's context is the server, which outlives the socket. The guarded pointer turns
        // null once the socket is deleted, and answer() returns early on null.
        const QPointer<QSslSocket> guarded(socket);
        connect(socket, &QSslSocket::readyRead, this, [this, guarded] { answer(guarded); });
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, qOverload<const QList<QSslError> &>(&QSslSocket::sslErrors), socket,
                [socket](const QList<QSslError> &) { socket->abort(); });
        socket->startServerEncryption();
    }

private:
    // Collects bytes until the blank line that ends the header, since one readyRead may deliver
    // just a part of it. The first line is then split at spaces: "GET /a HTTP/1.1" gives "/a" as
    // element 1.
    void answer(QSslSocket *socket)
    {
        if (!socket)
            return;
        QByteArray &request = m_requests[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> line = request.left(request.indexOf("\r\n")).split(' ');
        m_paths << QString::fromLatin1(line.value(1));
        // Ends the lifetime of what `request` refers to. The path has been copied by now, and
        // nothing below may use the reference.
        m_requests.remove(socket);
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                      QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n" + m_body);
        // Closes after the pending bytes are written, so the body isn't cut off.
        socket->disconnectFromHost();
    }

    QByteArray m_body;
    QSslCertificate m_certificate;
    QSslKey m_key;
    QHash<QSslSocket *, QByteArray> m_requests;
    QStringList m_paths;
};

QByteArray ParameterDefinitions(const int version)
{
    // Written by hand, so that a byte-for-byte copy shows in the stored file.
    return QStringLiteral("{\n  \"version\": %1,\n  \"parameter\": { \"snr\": 2.5 }\n}\n")
        .arg(version)
        .toUtf8();
}

struct UpdateRow
{
    // Also becomes the suffix of the gtest name, so it must be unique among the rows and hold just
    // letters, digits and underscores.
    const char *name;
    QByteArray stored;     // the override copy before the check; empty for none
    QByteArray served;     // the body the server answers with
    bool trusted;          // the server's certificate is signed by the trusted test CA
    // Such a row needs an empty `stored`: writing a copy first would create the folder, and the
    // plain file could then not be opened in its place.
    bool resourcesBlocked; // "resources" is a plain file
    // Null means that the label must keep the text it had before the click.
    const char *label;     // the version label afterwards
    // Empty also matches a missing file, because readOverride() returns an empty array for both.
    QByteArray storedAfter;
    bool box;
    const char *log; // a fragment of a message at the level
    Shared::Logging::LogMessageType level;
};

// Found by gtest through the namespace of UpdateRow; a failure then prints the row's name instead
// of its raw bytes.
void PrintTo(const UpdateRow &row, std::ostream *stream)
{
    *stream << row.name;
}

class AnalysisParameterUpdateTest : public ConfigurationTest,
                                    public ::testing::WithParamInterface<UpdateRow>
{
protected:
    void SetUp() override
    {
        ConfigurationTest::SetUp();
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        // Runs once per process. The default TLS configuration is global, so repeating this for
        // each test would append the same CA again and again.
        static const bool trusted = [] {
            QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
            configuration.setCaCertificates(
                configuration.caCertificates() +
                QSslCertificate::fromData(ParameterUpdateCertificateFile("ca.pem")));
            QSslConfiguration::setDefaultConfiguration(configuration);
            return true;
        }();
        Q_UNUSED(trusted)
        ASSERT_TRUE(Store(path(Shared::GuiContexts::Type(0), {"about", "instance_identification"}),
                          QStringLiteral("site-7")));
    }
    QString overrideFile() const { return AnalysisPage::AnalysisParameterOverrideFile(); }
    bool writeFile(const QString &name, const QByteArray &content) const
    {
        QDir().mkpath(QFileInfo(name).absolutePath());
        QFile file(name);
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    }
    QByteArray readOverride() const
    {
        QFile file(overrideFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_P(AnalysisParameterUpdateTest, StoresOnlyANewerDefinitionAndTellsTheOutcome)
{
    const UpdateRow &row = GetParam();
    ParameterUpdateServer server(row.served, row.trusted ? "server.pem" : "untrusted.pem",
                                 row.trusted ? "server.key" : "untrusted.key");
    ASSERT_TRUE(server.isListening() && server.hasKey());
    ASSERT_TRUE(Store(modulesPath(AnalysisPage::UpdateHostElements()), server.host()));
    if (!row.stored.isEmpty()) {
        ASSERT_TRUE(writeFile(overrideFile(), row.stored));
    }
    if (row.resourcesBlocked) {
        // The stored copy (if any) sits elsewhere: "resources" itself is a file.
        ASSERT_TRUE(writeFile(QFileInfo(overrideFile()).absolutePath(), "not a folder"));
    }
    Testing::LogCapture log;
    auto page = make<AnalysisPage>(QStringLiteral("DacAnalysisConfiguration"));
    ASSERT_TRUE(show(*page, QSize(420, 480)));
    auto *label = child<QLabel>(*page, QStringLiteral("labelAnalysisParameterFileVersion"));
    auto *update =
        child<QToolButton>(*page, QStringLiteral("tbUpdateAnalysisParameterDefinitions"));
    // Read before the click, as the reference for rows without an expected label.
    const QString before = label->text();
    ASSERT_TRUE(update->isEnabled());

    // Has to exist before the click, so that it is ready when the box opens.
    Testing::MessageBoxAnswer box(QStringLiteral("OK"), 10000);
    update->click();
    // No events have run since the click, so the button is disabled by the click itself and not by
    // a later reply.
    EXPECT_FALSE(update->isEnabled());
    const auto logged = [&] {
        for (const auto &message : log.messages())
            if (message.level == row.level && message.text.contains(QLatin1String(row.log)))
                return true;
        return false;
    };
    // Every row names a message, which makes the log the common sign that the check has got far
    // enough to compare results.
    EXPECT_TRUE(Testing::WaitUntil(logged, 10000)) << row.log;
    if (row.label) {
        EXPECT_TRUE(Testing::WaitUntil([&] { return label->text() == QLatin1String(row.label); }))
            << label->text().toStdString();
    } else {
        EXPECT_EQ(label->text(), before);
    }
    EXPECT_EQ(box.answered(), row.box ? 1 : 0);
    if (row.box) {
        EXPECT_TRUE(box.text().startsWith(QStringLiteral("Definitions update finished.")));
    }
    if (!row.resourcesBlocked) {
        EXPECT_EQ(readOverride(), row.storedAfter);
    } else {
        EXPECT_FALSE(QFileInfo(overrideFile()).exists());
    }
    // The list must hold exactly one path, so a repeated request fails too. With the untrusted
    // certificate the recorded paths are not compared.
    if (row.trusted) {
        EXPECT_EQ(server.paths(),
                  QStringList{QStringLiteral("/updates/site-7/dac/dac-analysis-parameter.json")});
    }
    if (QLatin1String(row.name) == QLatin1String("NewerVersionReplacesTheFile"))
        screenshot(*page, QStringLiteral("AnalysisConfigurationUpdated"));
}

const QByteArray cStoredDefinitions = ParameterDefinitions(2019120901);

// The versions sit on the boundaries: 2019120902 replaces 2019120901, an equal version doesn't,
// and without a copy 1 is stored while 0 is not. The sizes in the log fragments follow from the
// bodies: "<html>busy</html>" has 17 bytes, and the definitions with a ten-digit version have 59,
// which with 5 * 1024 * 1024 = 5242880 blanks gives the announced 5242939. Changing the text in
// ParameterDefinitions() changes that last number.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, AnalysisParameterUpdateTest,
    ::testing::Values(
        UpdateRow{"NewerVersionReplacesTheFile", cStoredDefinitions,
                  ParameterDefinitions(2019120902), true, false, "(updated to version 2019120902)",
                  ParameterDefinitions(2019120902), true,
                  "analysis parameter updating from=", Shared::Logging::DEBUG},
        UpdateRow{"WithoutCopyAnyVersionFromOneIsStored", QByteArray(), ParameterDefinitions(1),
                  true, false, "(updated to version 1)", ParameterDefinitions(1), true,
                  "analysis parameter updating from=", Shared::Logging::DEBUG},
        UpdateRow{"SameVersionLeavesTheFile", cStoredDefinitions, cStoredDefinitions, true, false,
                  "(no update found)", cStoredDefinitions, false, " new version=2019120901",
                  Shared::Logging::DEBUG},
        UpdateRow{"VersionZeroIsNotStored", QByteArray(), ParameterDefinitions(0), true, false,
                  "(no update found)", QByteArray(), false, " new version=0",
                  Shared::Logging::DEBUG},
        UpdateRow{"BodyThatIsNoJsonStoresNothing", cStoredDefinitions, "<html>busy</html>", true,
                  false, "(no update found)", cStoredDefinitions, false, " size=17",
                  Shared::Logging::DEBUG},
        UpdateRow{"FailedStoreIsReportedAsFailure", QByteArray(), ParameterDefinitions(2019120902),
                  true, true, "(update failed)", QByteArray(), false, " could not save file",
                  Shared::Logging::WARNING},
        // Definitions are small: a body beyond their bound is refused as it is announced.
        UpdateRow{"OversizedDefinitionsStoreNothing", cStoredDefinitions,
                  ParameterDefinitions(2019120902) + QByteArray(5 * 1024 * 1024, ' '), true, false,
                  nullptr, cStoredDefinitions, false,
                  "error=The announced size of 5242939 bytes is above the limit of 4194304 bytes",
                  Shared::Logging::WARNING},
        UpdateRow{
            "UntrustedCertificateFailsTheDownload", cStoredDefinitions,
            ParameterDefinitions(2019120902), false, false, nullptr, cStoredDefinitions, false,
            "failed to download analysis parameter definitions from=", Shared::Logging::WARNING}),
    [](const ::testing::TestParamInfo<UpdateRow> &info) { return std::string(info.param.name); });

// Uses the parameterized fixture as a plain one, so GetParam() must not be called here. No host is
// stored, yet the version of the stored copy is still shown.
TEST_F(AnalysisParameterUpdateTest, WithoutUpdateHostTheButtonStaysDisabled)
{
    ASSERT_TRUE(writeFile(overrideFile(), cStoredDefinitions));
    auto page = make<AnalysisPage>(QStringLiteral("DacAnalysisConfiguration"));
    ASSERT_TRUE(show(*page, QSize(420, 480)));
    EXPECT_FALSE(child<QToolButton>(*page, QStringLiteral("tbUpdateAnalysisParameterDefinitions"))
                     ->isEnabled());
    auto *label = child<QLabel>(*page, QStringLiteral("labelAnalysisParameterFileVersion"));
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), QStringLiteral("(current version 2019120901)"));
}

} // namespace

} // namespace ConfigurationTests
