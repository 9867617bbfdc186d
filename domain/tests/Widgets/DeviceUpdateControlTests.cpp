// The device update control as an operator uses it, against a real OpenSSH server on 127.0.0.1.
// Its manifests are resources, registered for each case from files built with rcc.
#include "Ssh/SshServerFixture.h"

#include <CommonDRELM/Widgets/DeviceUpdateControl.h>

#include "Testing/Screenshot.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QResource>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace TrastorTests {
namespace {

using CommonDRELM::Widgets::DeviceUpdateControl;

const int ControlTestUpdateWaitMs = 60000;

// Manifest files registered below ":/DeviceUpdates/ManifestFiles" while it lives.
class ManifestResources
{
public:
    ManifestResources(const QString &folder, const QMap<QString, QJsonObject> &manifests)
        : m_file(folder + QStringLiteral("/manifests.rcc"))
    {
        QString entries;
        for (auto manifest = manifests.cbegin(); manifest != manifests.cend(); ++manifest) {
            const QString path = folder + QLatin1Char('/') + manifest.key();
            if (!WriteTestFile(path, QJsonDocument(manifest.value()).toJson()))
                return;
            entries += QStringLiteral("<file alias=\"%1\">%2</file>").arg(manifest.key(), path);
        }
        const QString collection = folder + QStringLiteral("/manifests.qrc");
        if (!WriteTestFile(collection,
                           QStringLiteral("<RCC><qresource prefix=\"/DeviceUpdates/"
                                          "ManifestFiles/%1\">%2</qresource></RCC>")
                               .arg(Testing::UniqueName(QStringLiteral("case")), entries)
                               .toUtf8()))
            return;
        QProcess rcc;
        rcc.start(QStringLiteral(TRASTOR_TEST_RCC), {"-binary", collection, "-o", m_file});
        m_registered = rcc.waitForFinished(30000) && rcc.exitCode() == 0 &&
                       QResource::registerResource(m_file);
    }
    ~ManifestResources()
    {
        if (m_registered)
            QResource::unregisterResource(m_file);
    }
    bool registered() const { return m_registered; }

private:
    QString m_file;
    bool m_registered = false;
};

// Answers every message box that opens, recording its title, text and icon.
class MessageBoxAnswerer
{
public:
    struct Box
    {
        QString title;
        QString text;
        QMessageBox::Icon icon;
    };

    MessageBoxAnswerer()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->defaultButton())
                return;
            m_boxes.append({box->windowTitle(), box->text(), box->icon()});
            box->defaultButton()->click();
        });
        m_timer.start(20);
    }
    const QList<Box> &boxes() const { return m_boxes; }

private:
    QTimer m_timer;
    QList<Box> m_boxes;
};

QJsonObject ControlTestManifest(const QString &deviceClass, int priority, const QString &target,
                                const QJsonArray &files, const QStringList &post)
{
    return {{"deviceClass", deviceClass},
            {"priority", priority},
            {"conditions", QJsonObject{{"software", QJsonObject{{"path", "software"},
                                                                {"version", "2.0"},
                                                                {"comparison", "<"},
                                                                {"primary", "true"},
                                                                {"target_version", target}}}}},
            {"copyFileDescriptions", files},
            {"postCommands", QJsonArray::fromStringList(post)}};
}

class DeviceUpdateControlTest : public SshServerTest
{
protected:
    // The login name and the keys come from the installation, not from the caller.
    QMap<QString, QVariant> installationSettings() const override
    {
        return {{"KeyDirectory", keys()}, {"User", SshServer::userName()}};
    }
    QString keys() const { return server.folder() + QStringLiteral("/keys"); }

    void SetUp() override
    {
        SshServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(
            WriteTestFile(keys() + "/public_key", server.clientKeys().publicKey.toLatin1()));
        ASSERT_TRUE(
            WriteTestFile(keys() + "/private_key", server.clientKeys().privateKey.toLatin1()));
        ASSERT_TRUE(
            QFile::setPermissions(keys() + "/private_key", QFile::ReadOwner | QFile::WriteOwner));
        context = NewModulesContext(QStringLiteral("update_control"));
        context->setGuiContextByType(
            static_cast<Shared::GuiContexts::Type>(0),
            {QStringLiteral("trastor_tests"), Testing::UniqueName(QStringLiteral("root"))});
        ASSERT_TRUE(ConfigureSshDevice(context, QStringLiteral("pd"), QStringLiteral("P2")));
        ASSERT_TRUE(CreateAttribute(ModulesPath(context, {"drelm", "connections", "P2", "series"}),
                                    QStringLiteral("S1")));
        ASSERT_TRUE(CreateAttribute(ModulesPath(context, {"pd", "devices", "P2", "software"}),
                                    QStringLiteral("1.0")));
        ASSERT_TRUE(CreateAttribute(suspendPath(), QString()));
        ASSERT_TRUE(CreateAttribute(closePath(), QString()));
        device = server.folder() + QStringLiteral("/device");
        ASSERT_TRUE(QDir().mkpath(device));
        ASSERT_TRUE(WriteTestFile(server.folder() + "/firmware.bin", "new software"));
    }

    QString suspendPath() const { return ModulesPath(context, {"classes", "pd", "S1", "suspend"}); }
    QString closePath() const { return ModulesPath(context, {"main", "current_selection"}); }

    // Two manifests of the class that can update: the one of priority 3 installs 2.0 with the
    // post commands, the one of priority 5 would install 3.0.
    std::unique_ptr<ManifestResources> registerManifests(const QStringList &post)
    {
        const QJsonArray files{QJsonObject{{"source", server.folder() + "/firmware.bin"},
                                           {"destination", device + "/firmware.bin"}}};
        return std::make_unique<ManifestResources>(
            server.folder(), QMap<QString, QJsonObject>{
                                 {"a.up", ControlTestManifest("pd", 5, "3.0", files, post)},
                                 {"b.up", ControlTestManifest("PD", 3, "2.0", files, post)},
                                 {"other.up", ControlTestManifest("dac", 1, "9.0", files, post)}});
    }

    std::unique_ptr<DeviceUpdateControl> control(const QString &deviceClass) const
    {
        return std::make_unique<DeviceUpdateControl>(context, deviceClass, QStringLiteral("P2"),
                                                     QStringLiteral("caller-name"), server.port());
    }

    static QString status(const DeviceUpdateControl &control)
    {
        return control.findChild<QLabel *>(QStringLiteral("lblStatus"))->text();
    }
    static QToolButton *updateButton(const DeviceUpdateControl &control)
    {
        return control.findChild<QToolButton *>(QStringLiteral("btnPerformUpdate"));
    }

    // Clicks "Update" and waits for the end of the update and its message box.
    static bool runUpdate(DeviceUpdateControl &control, const MessageBoxAnswerer &answerer)
    {
        QTest::mouseClick(updateButton(control), Qt::LeftButton);
        return Testing::WaitUntil([&answerer] { return !answerer.boxes().isEmpty(); },
                                  ControlTestUpdateWaitMs);
    }

    std::shared_ptr<Shared::GuiContexts::GuiContexts> context;
    QString device;
};

TEST_F(DeviceUpdateControlTest, OperatorUpdatesTheDeviceAndIsAskedToRestartOnce)
{
    const auto manifests = registerManifests(
        {QStringLiteral("echo '##!1'; echo '##?1'; echo done > %1/post.txt").arg(device)});
    ASSERT_TRUE(manifests->registered());

    // A class without a manifest that can update shows nothing.
    const auto withoutManifest = control(QStringLiteral("other"));
    EXPECT_TRUE(status(*withoutManifest).isEmpty());
    EXPECT_TRUE(updateButton(*withoutManifest)->isHidden());

    auto strip = control(QStringLiteral("pd"));
    strip->show();
    EXPECT_EQ(status(*strip),
              QStringLiteral("Update available. New version: 2.0 Current version: 1.0"));
    ASSERT_TRUE(updateButton(*strip)->isVisible());
    EXPECT_TRUE(Testing::SaveScreenshot(*strip, QStringLiteral("TrastorTests"),
                                        QStringLiteral("device-update-control")));

    QSignalSpy started(strip.get(), &DeviceUpdateControl::updateStarted);
    QSignalSpy finished(strip.get(), &DeviceUpdateControl::updateFinished);
    MessageBoxAnswerer answerer;
    ASSERT_TRUE(runUpdate(*strip, answerer));

    ASSERT_EQ(answerer.boxes().size(), 1);
    EXPECT_EQ(answerer.boxes().at(0).title, QStringLiteral("Update finished."));
    EXPECT_EQ(answerer.boxes().at(0).icon, QMessageBox::Information);
    EXPECT_EQ(answerer.boxes().at(0).text,
              QStringLiteral("Device upgrade finished. Please restart the application and "
                             "reconnect to the device!"));
    EXPECT_TRUE(Testing::WaitUntil([&] { return ReadAttribute(closePath()) == "close"; }));
    EXPECT_EQ(started.size(), 1);
    EXPECT_EQ(finished.size(), 1);
    EXPECT_EQ(ReadAttribute(suspendPath()).toString(), QStringLiteral("P2"));
    EXPECT_EQ(status(*strip), QStringLiteral("Update finished. New version: 2.0"));
    EXPECT_TRUE(strip->findChild<QProgressBar *>(QStringLiteral("pbUpdate"))->isHidden());
    EXPECT_EQ(ReadTestFile(device + "/firmware.bin"), QByteArrayLiteral("new software"));
    EXPECT_TRUE(QFileInfo::exists(device + "/post.txt"));

    // A language change retranslates the texts only: no second box, no second close request.
    ASSERT_TRUE(WriteAttribute(closePath(), QString()));
    QEvent languageChange(QEvent::LanguageChange);
    QCoreApplication::sendEvent(qApp, &languageChange);
    EXPECT_EQ(answerer.boxes().size(), 1);
    EXPECT_EQ(ReadAttribute(closePath()).toString(), QString());
    EXPECT_EQ(status(*strip), QStringLiteral("Update finished. New version: 2.0"));
}

TEST_F(DeviceUpdateControlTest, FailedUpdateEndsInItsOwnStateWithoutRestartRequest)
{
    const auto manifests = registerManifests({QStringLiteral("echo broken >&2; exit 1")});
    ASSERT_TRUE(manifests->registered());
    auto strip = control(QStringLiteral("pd"));
    strip->show();
    MessageBoxAnswerer answerer;
    ASSERT_TRUE(runUpdate(*strip, answerer));

    ASSERT_EQ(answerer.boxes().size(), 1);
    EXPECT_EQ(answerer.boxes().at(0).title, QStringLiteral("Update failed."));
    EXPECT_EQ(answerer.boxes().at(0).icon, QMessageBox::Warning);
    EXPECT_EQ(answerer.boxes().at(0).text,
              QStringLiteral("Device upgrade failed: command 'echo broken >&2; exit 1' failed"));
    EXPECT_EQ(status(*strip),
              QStringLiteral("Update failed: command 'echo broken >&2; exit 1' failed"));
    Testing::SaveScreenshot(*strip, QStringLiteral("TrastorTests"),
                            QStringLiteral("DeviceUpdateControl-failed"));
    EXPECT_TRUE(updateButton(*strip)->isHidden());
    EXPECT_EQ(ReadAttribute(closePath()).toString(), QString());
}

} // namespace
} // namespace TrastorTests
