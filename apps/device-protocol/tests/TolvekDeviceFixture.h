#pragma once

// One module object over a modules path of its own and the fake test set on 127.0.0.1: the ground
// of the cases that drive the module as the connection management does.
#include "ResidentMemory.h"

#include <DacDeviceControl.h>
#include <Protocols/ProtocolVersion2.h>
#include <Protocols/utils/ProtocolTimings.h>
#include <TolvekApplication.h>

#include <CommonDRELM/ConnectionStatus.h>
#include <CommonDRELM/Connections/ConnectionManager.h>
#include <CommonDRELM/Data/ExtendedResponseData.h>
#include <CommonDRELM/Protocols/ProtocolMessageResponse.h>

#include <Shared/Communication/Connections/TcpConnection.h>
#include <Shared/Communication/Protocols/Protocol.h>
#include <Shared/Communication/Protocols/ProtocolMessageFactory.h>
#include <Shared/GuiContexts/GuiContexts.h>

#include <Utilities/ApplicationPlugins/ApplicationPluginInterface.h>

#include <Utilities/CoreLibrary.h>
#include <Utilities/NotificationWrapper.h>

#include <FakeTestSet/FakeTestSet.h>
#include <Testing/Attributes.h>
#include <Testing/LogCapture.h>
#include <Testing/Repositories.h>
#include <Testing/SignalRecorder.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QLibrary>
#include <QPointer>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>

namespace TolvekTests {

using Testing::FakeTestSet;

inline constexpr int cWaitMilliseconds = 10000;
inline const qint64 cDefaultReceiveBuffer = Protocols::utils::MaximumReceiveBufferBytes();

using Testing::AppConfig;

// The document of a message attribute: a reply's text or a failure document.
inline QJsonObject ResponseObject(const QVariant &value)
{
    if (value.userType() == QMetaType::QJsonDocument)
        return value.toJsonDocument().object();
    return QJsonDocument::fromJson(value.toString().toUtf8()).object();
}

// The document of an answer as a watcher of the message attribute hears it.
inline QJsonObject AnswerObject(const QVariant &value)
{
    if (value.userType() == qMetaTypeId<CommonDRELM::Protocols::ProtocolMessageResponse>())
        return ResponseObject(
            value.value<CommonDRELM::Protocols::ProtocolMessageResponse>().response);
    return ResponseObject(value);
}

// One module object over a modules path of its own, and a fake test set.
class TolvekDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(AppConfig()) << "the framework core (Bramlet) is not loaded";
        Protocols::utils::SetIdentificationWindowMilliseconds(cWaitMilliseconds);
        Protocols::utils::SetReplyTimeoutMilliseconds(cWaitMilliseconds);
        context = std::make_shared<Shared::GuiContexts::GuiContexts>();
        context->setGuiContextByType(
            Shared::GuiContexts::Modules,
            {QStringLiteral("tolvek_tests"), Testing::UniqueName(QStringLiteral("modules"))});
        // Owned by the cable-test module in the suite.
        ASSERT_TRUE(
            Testing::CreateAttribute(AppConfig(), modulesPath({"dac", "add_device"}), QVariant()));
        application = std::make_shared<TolvekApplication>(context);
        caseManagers.push_back(
            {managerPath("disconnect"),
             read(managerPath("active_connections"))
                 .value<CommonDRELM::Connections::ActiveConnectionsCounterPtr>()});
    }

    void TearDown() override
    {
        // A link of the case that waits to be opened again would go on after it, and might find
        // a later case's test set on a port used again: every connection of the case is closed.
        for (const auto &manager : caseManagers) {
            if (!manager.counter)
                continue;
            for (const auto &connection : manager.counter->getConnections())
                EXPECT_TRUE(
                    Testing::WriteAttribute(AppConfig(), manager.disconnectPath, connection.first));
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        Protocols::utils::SetIdentificationWindowMilliseconds(10000);
        Protocols::utils::SetReplyTimeoutMilliseconds(5000);
        Protocols::utils::SetMaximumReceiveBufferBytes(cDefaultReceiveBuffer);
        Protocols::utils::SetReopenBackoffMilliseconds(1000, 8000);
    }

    QString modulesPath(const QStringList &elements) const
    {
        return AppConfig()->getPathFromPathElements(
            context->getGuiContextByType(Shared::GuiContexts::Modules) + elements);
    }
    QString managerPath(const QString &name) const
    {
        return modulesPath({"classes", "dac", "dac_drelm_1", name});
    }
    QString connectionPath(const QStringList &elements) const
    {
        return modulesPath(QStringList{"drelm", "connections", connectionId} + elements);
    }
    QString messagePath(const QString &name) const { return connectionPath({"protocol", name}); }
    QVariant read(const QString &path) const { return Testing::ReadAttribute(AppConfig(), path); }

    // Connects to the fake test set through the installed manager; true once the connection is
    // established.
    bool connectTo(FakeTestSet &testSet)
    {
        const auto manager = read(managerPath("connection_manager"))
                                 .value<CommonDRELM::Connections::ConnectionManagerPtr>();
        if (!manager || !testSet.start())
            return false;
        QSignalSpy connected(manager.get(),
                             &CommonDRELM::Connections::ConnectionManager::deviceConnected);
        connectionId = manager->connectToDevice(testSet.url());
        return !connectionId.isEmpty() &&
               (!connected.isEmpty() || connected.wait(cWaitMilliseconds));
    }

    QJsonObject announcement() const
    {
        return read(modulesPath({"dac", "add_device"})).toJsonDocument().object();
    }
    bool waitForAnnouncement() const
    {
        return Testing::WaitUntil([&] { return !announcement().isEmpty(); }, cWaitMilliseconds);
    }
    QString closeReasonText() const
    {
        const QVariant reason = read(connectionPath({"close_reason"}));
        if (reason.userType() != qMetaTypeId<CommonDRELM::ConnectionDisconnectReasons>())
            return QString();
        return QString::number(reason.value<CommonDRELM::ConnectionDisconnectReasons>());
    }
    bool waitForClosure() const
    {
        return Testing::WaitUntil(
            [&] {
                return read(connectionPath({"status"})).toString().endsWith(":disconnected") &&
                       !closeReasonText().isEmpty();
            },
            cWaitMilliseconds);
    }

    // Clears the announcement, so that the next identification shows.
    bool clearAnnouncement() const
    {
        return Testing::WriteAttribute(AppConfig(), modulesPath({"dac", "add_device"}),
                                       QVariant::fromValue(QJsonDocument()));
    }
    // The link went out of step: the connection closed with that reason, was opened again and
    // the test set identified again (the announcement cleared before).
    bool waitForReopenAfterOutOfStep() const
    {
        return Testing::WaitUntil(
            [&] {
                return closeReasonText() == QString::number(CommonDRELM::ClosedOutOfStep) &&
                       read(connectionPath({"status"})).toString().endsWith(":established") &&
                       !announcement().isEmpty();
            },
            cWaitMilliseconds);
    }

    // Writes the request and waits for the next value of the message's attribute, the answer:
    // the attribute may hold a later one by then (a reopened link asks the same test set for its
    // status itself).
    QJsonObject request(const QString &message, const QJsonObject &body = QJsonObject())
    {
        return requestText(message, QString::fromUtf8(QJsonDocument(body).toJson()));
    }
    QJsonObject requestText(const QString &message, const QString &text)
    {
        Utilities::NotificationWrapper watcher(AppConfig(), messagePath(message), true, true);
        Testing::SignalRecorder updates(&watcher,
                                        &Utilities::NotificationWrapper::updateSuccessful);
        AppConfig()->getAttributesManipulationInterface()->writeAttributeValue(
            messagePath(message), text, Bramlet::Notification::PostUpdate);
        if (!Testing::WaitUntil([&] { return !updates.isEmpty(); }, cWaitMilliseconds))
            return QJsonObject();
        return AnswerObject(updates.first().at(1));
    }

    // Asks for the shot undecimated, and waits until get_data holds that many data bytes.
    void requestShot() const
    {
        AppConfig()->getAttributesManipulationInterface()->writeAttributeValue(
            messagePath("get_data"), QStringLiteral(R"({"decimation_factor":1})"),
            Bramlet::Notification::PostUpdate);
    }
    bool waitForShotBytes(const int &bytes, const int &milliseconds = cWaitMilliseconds) const
    {
        return Testing::WaitUntil(
            [&] {
                const auto data = read(messagePath("get_data"))
                                      .value<CommonDRELM::Data::ExtendedResponseDataPtr>();
                return data && data->getDataBytes().size() == bytes;
            },
            milliseconds);
    }

    std::shared_ptr<Shared::GuiContexts::GuiContexts> context;
    std::shared_ptr<TolvekApplication> application;
    QString connectionId;

private:
    // The managers of every SetUp of the case (a table's rows set up again).
    struct CaseManager
    {
        QString disconnectPath;
        CommonDRELM::Connections::ActiveConnectionsCounterPtr counter;
    };
    std::vector<CaseManager> caseManagers;
};

} // namespace TolvekTests
