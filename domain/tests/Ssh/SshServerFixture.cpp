#include "SshServerFixture.h"

namespace TrastorTests {

void SshServerTest::SetUp()
{
    const QString reason = SshServer::SkipReason();
    if (!reason.isEmpty())
        GTEST_SKIP() << reason.toStdString();
    ASSERT_TRUE(ConfigurationRepositoryLoaded());
    ASSERT_TRUE(server.start(extraServerConfiguration())) << server.error().toStdString();
    QMap<QString, QVariant> settings = installationSettings();
    settings.insert(QStringLiteral("KnownHostsFile"), knownHosts());
    installation = std::make_unique<SshTestInstallation>(
        server.folder() + QStringLiteral("/installation"), settings);
}

} // namespace TrastorTests
