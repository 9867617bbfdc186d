#pragma once

// The device protocol module loaded as the main program loads it, with a modules path of its own,
// and the fake test set on 127.0.0.1: the ground of the connection screen tests.
#include <CommonDRELM/ConnectionStatus.h>
#include <CommonDRELM/Connections/ConnectionManager.h>
#include <CommonDRELM/Devices/DeviceRequestDecoder.h>
#include <CommonDRELM/Widgets/Connection/ConnectionEditorDacApplication.h>
#include <CommonDRELM/Widgets/Connection/DeviceConnection.h>

#include <Shared/GuiContexts/GuiContexts.h>

#include <Utilities/ApplicationPlugins/ApplicationPluginInterface.h>
#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppConfig/AccessMode.h>

#include <FakeTestSet/FakeTestSet.h>
#include <Testing/Attributes.h>
#include <Testing/Repositories.h>
#include <Testing/Screenshot.h>

#include <QLabel>
#include <QLibrary>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace TolvekEditorTests {

using CommonDRELM::Connections::ConnectionManager;
using CommonDRELM::Connections::ConnectionManagerPtr;
using Testing::FakeTestSet;
using Application = std::shared_ptr<Utilities::ApplicationPlugins::ApplicationPluginInterface>;
using Context = std::shared_ptr<const Shared::GuiContexts::ReaderInterface>;

inline constexpr int cWaitMilliseconds = 10000;

using Testing::AppConfig;

inline QVariant Read(const QString &path)
{
    return Testing::ReadAttribute(AppConfig(), path);
}

inline void Screenshot(QWidget *widget, const QString &name)
{
    // Wide enough for the status line on one line.
    widget->resize(640, std::max(widget->height(), widget->heightForWidth(640)));
    Testing::SaveScreenshot(*widget, QStringLiteral("TolvekEditorTests"), name);
}

// Replaces an edit's text as typed keys do (the edit's validator applies).
inline void Type(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// The module library loaded and its module object made for a modules path of its own; the cable-
// test module's part, which turns the module's device announcements into the device list and the
// serial mapping, is played by the fixture.
class DacConnectionEditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(AppConfig()) << "the framework core (Bramlet) is not loaded";
        ASSERT_TRUE(library.load()) << library.errorString().toStdString();
        load = reinterpret_cast<int (*)(const Context &, const QString &, Application *)>(
            library.resolve("loadApplicationByIdentification"));
        unload = reinterpret_cast<int (*)(const Context &, const QString &)>(
            library.resolve("unloadApplicationByIdentification"));
        ASSERT_TRUE(load && unload);
        context->setGuiContextByType(Shared::GuiContexts::Modules,
                                     {QStringLiteral("tolvek_editor_tests"),
                                      Testing::UniqueName(QStringLiteral("modules"))});
        context->setGuiContextByType(Shared::GuiContexts::Navigation,
                                     {QStringLiteral("tolvek_editor_tests"),
                                      Testing::UniqueName(QStringLiteral("navigation"))});
        installAnnouncementHandler();
        ASSERT_TRUE(load(context, QStringLiteral("Tolvek"), &application));
        ASSERT_TRUE(application);
    }

    void TearDown() override
    {
        if (!application)
            return;
        application.reset();
        EXPECT_TRUE(unload(context, QStringLiteral("Tolvek")));
    }

    QString modulesPath(const QStringList &elements) const
    {
        return AppConfig()->getPathFromPathElements(
            context->getGuiContextByType(Shared::GuiContexts::Modules) + elements);
    }
    QString connectionPath(const QString &id, const QString &name) const
    {
        return modulesPath({QStringLiteral("drelm"), QStringLiteral("connections"), id, name});
    }

    // As the cable-test module's: the request arrives inside the attribute's write, under its
    // lock; the device's attributes are made after it, since making them takes the repository's.
    void installAnnouncementHandler()
    {
        const auto decoder = std::make_shared<CommonDRELM::Devices::DeviceRequestDecoder>();
        QObject::connect(
            decoder.get(), &CommonDRELM::Devices::DeviceRequestDecoder::deviceRequested, &receiver,
            [this](const QString &device, const QString &, const QString &connection) {
                Testing::CreateAttribute(
                    AppConfig(),
                    modulesPath({QStringLiteral("dac"), QStringLiteral("devices"),
                                 QStringLiteral("available")}),
                    device);
                Testing::CreateAttribute(AppConfig(),
                                         modulesPath({QStringLiteral("drelm"),
                                                      QStringLiteral("serial_mapping"), device}),
                                         connection);
            },
            Qt::QueuedConnection);
        ASSERT_TRUE(AppConfig()->getAttributesManipulationInterface()->createCustomAttribute(
            modulesPath({QStringLiteral("dac"), QStringLiteral("add_device")}), QVariant(), decoder,
            Bramlet::Notification::PostCreate, Bramlet::AppConfig::ReadWriteAccess));
    }

    ConnectionManagerPtr manager() const
    {
        return Read(modulesPath({QStringLiteral("classes"), QStringLiteral("dac"),
                                 QStringLiteral("dac_drelm_1"),
                                 QStringLiteral("connection_manager")}))
            .value<ConnectionManagerPtr>();
    }

    // Types the test set's host and port and a time-out of 5 s into the editor and clicks
    // connect; the id of the established connection, empty when none came up.
    QString connectByTyping(FakeTestSet &testSet, const QString &screenshot = QString())
    {
        CommonDRELM::Widgets::Connection::ConnectionEditorDacApplication editor(
            context, QStringLiteral("dac"), QStringLiteral("dac_drelm_1"), nullptr);
        editor.show();
        auto *button = editor.findChild<QPushButton *>(QStringLiteral("btnConnect"));
        Type(editor.findChild<QLineEdit *>(QStringLiteral("edtIpAddress")),
             QStringLiteral("127.0.0.1"));
        Type(editor.findChild<QLineEdit *>(QStringLiteral("edtPort")),
             QString::number(testSet.port()));
        Type(editor.findChild<QLineEdit *>(QStringLiteral("edtConnectionTimeout")),
             QStringLiteral("5"));
        // The editor offers the last address connected to: the button is there for the new one.
        EXPECT_FALSE(button->isHidden());
        if (!screenshot.isEmpty())
            Screenshot(&editor, screenshot);
        QSignalSpy connected(manager().get(), &ConnectionManager::deviceConnected);
        const auto typed = [&editor] {
            return (editor.findChild<QLineEdit *>(QStringLiteral("edtIpAddress"))->text() + ':' +
                    editor.findChild<QLineEdit *>(QStringLiteral("edtPort"))->text())
                .toStdString();
        };
        EXPECT_FALSE(button->isHidden()) << "nothing to click for " << typed();

        QTest::mouseClick(button, Qt::LeftButton);

        if (!connected.wait(cWaitMilliseconds)) {
            ADD_FAILURE() << "no connection to " << typed() << " within " << cWaitMilliseconds
                          << " ms; connect request read back: "
                          << Read(modulesPath({QStringLiteral("classes"), QStringLiteral("dac"),
                                               QStringLiteral("dac_drelm_1"),
                                               QStringLiteral("connect")}))
                                 .toString()
                                 .toStdString();
            return QString();
        }
        const QString id = connected.at(0).at(0).toString();
        EXPECT_EQ(Read(connectionPath(id, QStringLiteral("url"))).toString(),
                  QStringLiteral("dac://127.0.0.1:%1?timeout=5").arg(testSet.port()));
        // The connection is open: the button stays hidden for its address and port.
        EXPECT_TRUE(button->isHidden());
        return id;
    }

    // The status line of the connection as the connection list makes it: with the status it
    // knows, then following the manager.
    std::unique_ptr<CommonDRELM::Widgets::Connection::DeviceConnection>
    statusLine(const QString &id, CommonDRELM::ConnectionStatus status) const
    {
        auto line = std::make_unique<CommonDRELM::Widgets::Connection::DeviceConnection>(
            context, id, nullptr);
        QObject::connect(manager().get(), &ConnectionManager::deviceConnectStatusChanged,
                         line.get(),
                         [shown = line.get(), id](const QString &connectionId,
                                                  const CommonDRELM::ConnectionStatus &status) {
                             if (connectionId == id)
                                 shown->refreshConnectionStatus(status);
                         });
        line->refreshConnectionStatus(status);
        line->show();
        return line;
    }

    QLibrary library{Testing::BuildPath(QStringLiteral("lib/plugins/libTolvek.so"))};
    int (*load)(const Context &, const QString &, Application *) = nullptr;
    int (*unload)(const Context &, const QString &) = nullptr;
    std::shared_ptr<Shared::GuiContexts::GuiContexts> context =
        std::make_shared<Shared::GuiContexts::GuiContexts>();
    QObject receiver;
    Application application;
};

} // namespace TolvekEditorTests
