#include "ToolsTestSupport.h"

#include "Testing/ChildProcess.h"
#include "Testing/LogCapture.h"

#include <Shared/Layout/LayoutElementsFactory.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace ToolsTests {
namespace {

const QString ManifestResource = QStringLiteral(":/DeviceUpdates/ManifestFiles/wexlin-test.up");

// A binary resource file (rcc -binary) holding the files below the prefix.
bool MakeResourceFile(const QString &file, const QString &prefix,
                      const QMap<QString, QByteArray> &contents)
{
    QTemporaryDir work;
    QString entries;
    for (auto content = contents.cbegin(); content != contents.cend(); ++content) {
        QFile out(work.filePath(content.key()));
        if (!out.open(QIODevice::WriteOnly) || out.write(content.value()) != content->size())
            return false;
        entries += QStringLiteral("<file>%1</file>").arg(content.key());
    }
    QFile qrc(work.filePath("files.qrc"));
    if (!qrc.open(QIODevice::WriteOnly))
        return false;
    qrc.write(QStringLiteral("<RCC><qresource prefix=\"%1\">%2</qresource></RCC>")
                  .arg(prefix, entries)
                  .toUtf8());
    qrc.close();
    QProcess rcc;
    rcc.start(QStringLiteral(TOOLS_TEST_RCC), {"-binary", qrc.fileName(), "-o", file});
    return rcc.waitForFinished(30000) && rcc.exitCode() == 0 && QFile::exists(file);
}

TEST(Wexlin, OffersTheLayoutElementPairWithNoElements)
{
    using RegisterElements = int (*)(const Shared::Layout::LayoutElementsFactoryPtr &);
    const ToolModule &wexlin = Module(QStringLiteral("Wexlin"));
    ASSERT_TRUE(wexlin.isLoaded());
    const auto registerElements = wexlin.resolve<RegisterElements>("registerLayoutElements");
    const auto unregisterElements = wexlin.resolve<RegisterElements>("unregisterLayoutElements");
    ASSERT_TRUE(registerElements && unregisterElements);
    const auto host = std::make_shared<Shared::Layout::LayoutElementsFactory>();
    EXPECT_EQ(registerElements(host), 0);
    EXPECT_EQ(unregisterElements(host), 0);
}

TEST(Wexlin, RegistersTheDeviceUpdatesFileLeftAvailableUntilItGoes)
{
    ASSERT_TRUE(Testing::AppConfig());
    ASSERT_TRUE(Module(QStringLiteral("Wexlin")).isLoaded());
    QTemporaryDir folder;
    const QString valid = folder.filePath("DeviceUpdates.frf");
    ASSERT_TRUE(
        MakeResourceFile(valid, "/DeviceUpdates/ManifestFiles", {{"wexlin-test.up", "{}"}}));
    const QString lookalike = folder.filePath("x-DeviceUpdates.frf.bak");
    ASSERT_TRUE(QFile::copy(valid, lookalike));
    const QString broken = folder.filePath("sub/deviceupdates.FRF");
    ASSERT_TRUE(QDir().mkpath(folder.filePath("sub")));
    QFile brokenFile(broken);
    ASSERT_TRUE(brokenFile.open(QIODevice::WriteOnly) && brokenFile.write("no resources") > 0);
    brokenFile.close();

    const struct
    {
        const char *name;
        QString loaded;
        QString available;
        bool registered;
    } cases[] = {
        {"available", "", valid, true},
        {"after an unregistrable one", "", broken + ";" + valid, true},
        {"loaded by the main program", folder.filePath("other/DEVICEUPDATES.frf"), valid, false},
        {"a longer name around it", "", lookalike, true},
        {"missing file", "", folder.filePath("gone/DeviceUpdates.frf"), false},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        ASSERT_FALSE(QFile::exists(ManifestResource));
        const auto context = NewContext();
        for (const auto &[list, value] :
             {std::pair<const char *, QString>{"loaded", row.loaded}, {"available", row.available}})
            ASSERT_TRUE(Testing::CreateAttribute(
                Testing::AppConfig(), ContextPath(context, Shared::GuiContexts::Resources, {list}),
                value));
        ApplicationPtr application;
        ASSERT_TRUE(Module(QStringLiteral("Wexlin"))
                        .loadApplication(context, QStringLiteral("Wexlin"), &application));
        EXPECT_EQ(int(application->getApplicationType()), 3);
        EXPECT_FALSE(application->getWidgetByType(Utilities::Main));
        EXPECT_EQ(QFile::exists(ManifestResource), row.registered);
        EXPECT_TRUE(
            Module(QStringLiteral("Wexlin")).unloadApplication(context, QStringLiteral("Wexlin")));
        application.reset();
        EXPECT_FALSE(QFile::exists(ManifestResource));
    }
}

// Child: loads the module with the installation's key folder; prints whether the key pair is
// offered and whether a refusal was logged.
const Testing::ChildMainRegistration
    WexlinKeyChild("wexlin-keys", [](const QStringList &arguments) {
        const TestInstallation installation(arguments.value(0),
                                            {{"SSH/KeyDirectory", arguments.value(1)}});
        const Testing::LogCapture capture;
        QLibrary module(Testing::BuildPath(QStringLiteral("lib/plugins/libWexlin.so")));
        if (!module.load())
            return 2;
        QFile publicKey(QStringLiteral(":/DeviceUpdates/SshKeys/public_key"));
        const QByteArray key = publicKey.open(QIODevice::ReadOnly) ? publicKey.readAll() : "";
        bool leaked = false;
        for (const QString &line : capture.lines())
            leaked =
                leaked || (!key.isEmpty() && line.contains(QString::fromLatin1(key.mid(8, 40))));
        printf("%d %d %d\n", key.startsWith("ssh-rsa ") ? 1 : 0,
               capture.contains("refusing the key pair file=") ? 1 : 0, leaked ? 1 : 0);
        fflush(stdout);
        return 0;
    });

TEST(Wexlin, OffersTheInstallationsKeyPairOnlyFromAFileOfItsOwner)
{
    QTemporaryDir folder;
    const QString keys = folder.filePath("keys");
    QProcess script;
    script.setProcessEnvironment([] {
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert("RCC", TOOLS_TEST_RCC);
        return environment;
    }());
    script.start(QStringLiteral(TOOLS_TEST_KEY_SCRIPT), {keys});
    ASSERT_TRUE(script.waitForFinished(60000));
    ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
    const QByteArray printed = script.readAllStandardOutput();
    EXPECT_TRUE(printed.startsWith("ssh-rsa "));
    const QString pack = keys + "/SshKeys.rcc";
    ASSERT_EQ(int(QFile::permissions(pack) & 0x0077), 0);
    // The same pair as the files that the connection manager and the SSH console read.
    EXPECT_EQ(int(QFile::permissions(keys + "/private_key") & 0x0077), 0);
    QFile publicKey(keys + "/public_key");
    ASSERT_TRUE(publicKey.open(QIODevice::ReadOnly));
    EXPECT_EQ(publicKey.readAll().trimmed(), printed.trimmed());
    QFile privateKey(keys + "/private_key");
    ASSERT_TRUE(privateKey.open(QIODevice::ReadOnly));
    EXPECT_TRUE(privateKey.readAll().contains("PRIVATE KEY"));

    const struct
    {
        const char *name;
        QFile::Permissions permissions;
        QString expected;
    } cases[] = {
        {"owner only", QFile::ReadOwner | QFile::WriteOwner, "1 0 0"},
        {"readable by others",
         QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther, "0 1 0"},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(QFile::setPermissions(pack, row.permissions));
        QProcess child;
        Testing::StartChild(child, "wexlin-keys", {folder.filePath("installation"), keys});
        EXPECT_EQ(Testing::ReadChildLine(child), row.expected);
        EXPECT_TRUE(Testing::WaitForChildEnd(child));
        EXPECT_EQ(child.exitCode(), 0);
    }
}

} // namespace
} // namespace ToolsTests
