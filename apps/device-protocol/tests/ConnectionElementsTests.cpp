// The connection list and the connection warning on the main program's road: the module's
// connection manager opens, loses and reopens a connection to the fake test set on 127.0.0.1.
#include "TolvekModuleFixture.h"

#include <CommonDRELM/LayoutElements/Connection/ConnectionList.h>
#include <CommonDRELM/LayoutElements/Connection/ConnectionWarning.h>

#include <Shared/Layout/Orientation.h>

#include <QJsonObject>
#include <QToolButton>

namespace TolvekEditorTests {
namespace {

using CommonDRELM::LayoutElements::Connection::ConnectionList;
using CommonDRELM::LayoutElements::Connection::ConnectionWarning;

Shared::Layout::Orientation ElementOrientation(const QJsonObject &options)
{
    return Shared::Layout::Orientation(
        QString(), nullptr, QString(), QString(), Shared::Layout::LayoutSpecificationElement(),
        Shared::Layout::LayoutInstanceElement(QStringLiteral("element"), QString(), options),
        QString());
}

// The connection ids of the list's rows and the status each shows.
QStringList ConnectionRows(const ConnectionList &list)
{
    QStringList rows;
    for (const auto *row : list.findChildren<CommonDRELM::Widgets::Connection::DeviceConnection *>(
             QString(), Qt::FindDirectChildrenOnly)) {
        rows << row->getConnectionIdentification() + QLatin1Char('|') +
                    row->findChild<QLabel *>(QStringLiteral("lblDeviceInformation"))
                        ->text()
                        .section(QStringLiteral("Status: "), 1);
    }
    return rows;
}

using ConnectionScreenTest = DacConnectionEditorTest;

TEST_F(ConnectionScreenTest, ListAndWarningFollowAConnectionThroughCloseAndReconnect)
{
    ASSERT_TRUE(manager());
    FakeTestSet testSet(5);
    ASSERT_TRUE(testSet.start());
    ConnectionList list(context, ElementOrientation({}));
    list.resize(640, 200);
    list.show();

    const QString id = connectByTyping(testSet);
    ASSERT_FALSE(id.isEmpty());
    const QStringList established{id + QStringLiteral("|Connection established")};
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return ConnectionRows(list) == established; }, cWaitMilliseconds))
        << ConnectionRows(list).join(QLatin1Char(',')).toStdString();
    Screenshot(&list, QStringLiteral("connection-list-established"));
    // Identified before the test set drops the connection.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return testSet.receivedCount(FakeTestSet::GetHardwareParameter) == 8; },
        cWaitMilliseconds));

    // The device of the connection, as the cable-test module records it.
    const QString serial = QStringLiteral("DAC-FAKE-0042");
    ASSERT_TRUE(Testing::CreateAttribute(
        AppConfig(),
        modulesPath({QStringLiteral("dac"), QStringLiteral("devices"), serial,
                     QStringLiteral("connection")}),
        modulesPath({QStringLiteral("drelm"), QStringLiteral("connections"), id})));
    ConnectionWarning warning(context, ElementOrientation({{"class_identification", "dac"},
                                                           {"series_identification", "dac_drelm_1"},
                                                           {"device_identification", serial}}));
    warning.resize(640, 41);
    EXPECT_TRUE(warning.isHidden()) << "the connection is established";
    auto *message = warning.findChild<QLabel *>(QStringLiteral("lblWarningMessage"));
    auto *reconnect = warning.findChild<QPushButton *>(QStringLiteral("btnReconnect"));
    EXPECT_FALSE(reconnect->isEnabled());

    // The test set drops the connection: the banner and the row say who closed it.
    testSet.disconnectClients();
    const QStringList disconnected{id + QStringLiteral("|Disconnected")};
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return ConnectionRows(list) == disconnected; }, cWaitMilliseconds))
        << ConnectionRows(list).join(QLatin1Char(',')).toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !warning.isHidden(); }, cWaitMilliseconds));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return message->text() == QStringLiteral("The remote host closed the connection!"); },
        cWaitMilliseconds))
        << message->text().toStdString();
    EXPECT_TRUE(reconnect->isEnabled());
    EXPECT_EQ(list.findChild<QLabel *>(QStringLiteral("labelDisconnectReason"))->text(),
              QStringLiteral("The remote host closed the connection!"));
    Screenshot(&warning, QStringLiteral("connection-warning-closed"));
    Screenshot(&list, QStringLiteral("connection-list-closed"));

    // The operator asks for the connection again: the manager reopens it to the test set.
    QSignalSpy connected(manager().get(), &ConnectionManager::deviceConnected);
    QTest::mouseClick(reconnect, Qt::LeftButton);
    ASSERT_TRUE(connected.count() == 1 || connected.wait(cWaitMilliseconds));
    EXPECT_EQ(connected.at(0).at(0).toString(), id);
    EXPECT_TRUE(QTest::qWaitFor([&] { return warning.isHidden(); }, cWaitMilliseconds));
    EXPECT_FALSE(reconnect->isEnabled());
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return ConnectionRows(list) == established; }, cWaitMilliseconds))
        << ConnectionRows(list).join(QLatin1Char(',')).toStdString();
    // The reopened connection is identified again.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return testSet.receivedCount(FakeTestSet::GetHardwareParameter) == 16; },
        cWaitMilliseconds))
        << testSet.receivedCount(FakeTestSet::GetHardwareParameter);
    EXPECT_EQ(testSet.receivedCount(FakeTestSet::GetVersion), 2);
    EXPECT_EQ(testSet.receivedCount(FakeTestSet::GetSerialNumber), 2);
}

// The operator removes a connection the test set dropped: its row and its device leave, the
// address can be connected anew; an open connection cannot be removed.
TEST_F(ConnectionScreenTest, DisconnectedConnectionIsRemovedWithItsDevice)
{
    ASSERT_TRUE(manager());
    FakeTestSet testSet(5);
    ASSERT_TRUE(testSet.start());
    ConnectionList list(context, ElementOrientation({}));
    list.resize(640, 200);
    list.show();
    auto *noConnections = list.findChild<QLabel *>(QStringLiteral("lblNoConnections"));
    EXPECT_FALSE(noConnections->isHidden());

    const QString id = connectByTyping(testSet);
    ASSERT_FALSE(id.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return ConnectionRows(list) == QStringList{id + "|Connection established"}; },
        cWaitMilliseconds));
    const QString available = modulesPath(
        {QStringLiteral("dac"), QStringLiteral("devices"), QStringLiteral("available")});
    // The module announced the test set: the fixture listed it as the cable-test module does.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !Read(available).toString().isEmpty(); }, cWaitMilliseconds));
    const QString serial = Read(available).toString();
    const QString deviceConnection = modulesPath(
        {QStringLiteral("dac"), QStringLiteral("devices"), serial, QStringLiteral("connection")});
    ASSERT_TRUE(Testing::CreateAttribute(
        AppConfig(), deviceConnection,
        modulesPath({QStringLiteral("drelm"), QStringLiteral("connections"), id})));

    auto *remove = list.findChild<QToolButton *>(QStringLiteral("btnRemoveConnection"));
    ASSERT_TRUE(remove);
    EXPECT_TRUE(remove->isHidden()) << "an open connection offers no removal";
    // Asked for all the same, the manager keeps an open connection.
    const QString removePath =
        modulesPath({QStringLiteral("classes"), QStringLiteral("dac"),
                     QStringLiteral("dac_drelm_1"), QStringLiteral("remove")});
    ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), removePath, id));
    QTest::qWait(200);
    EXPECT_TRUE(Read(connectionPath(id, QStringLiteral("url"))).isValid());
    EXPECT_EQ(ConnectionRows(list), QStringList{id + "|Connection established"});

    testSet.disconnectClients();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return ConnectionRows(list) == QStringList{id + "|Disconnected"}; },
                        cWaitMilliseconds))
        << ConnectionRows(list).join(QLatin1Char(',')).toStdString();
    EXPECT_FALSE(remove->isHidden());
    Screenshot(&list, QStringLiteral("connection-list-removable"));

    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ConnectionRows(list).isEmpty(); }, cWaitMilliseconds))
        << ConnectionRows(list).join(QLatin1Char(',')).toStdString();
    EXPECT_FALSE(noConnections->isHidden());
    EXPECT_FALSE(Read(connectionPath(id, QStringLiteral("url"))).isValid());
    EXPECT_FALSE(Read(connectionPath(id, QStringLiteral("connection"))).isValid());
    // The device pages follow the device list; the device goes, its mapping too.
    EXPECT_EQ(Read(available).toString(), QString());
    EXPECT_FALSE(Read(deviceConnection).isValid());
    EXPECT_FALSE(
        Read(modulesPath({QStringLiteral("drelm"), QStringLiteral("serial_mapping"), serial}))
            .isValid());
    const auto counter =
        Read(modulesPath({QStringLiteral("classes"), QStringLiteral("dac"),
                          QStringLiteral("dac_drelm_1"), QStringLiteral("active_connections")}))
            .value<CommonDRELM::Connections::ActiveConnectionsCounterPtr>();
    ASSERT_TRUE(counter);
    EXPECT_TRUE(counter->getConnections().isEmpty());
    Screenshot(&list, QStringLiteral("connection-list-removed"));

    // The same address is offered and connected anew, under a new id.
    const QString again = connectByTyping(testSet);
    EXPECT_FALSE(again.isEmpty());
    EXPECT_NE(again, id);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return ConnectionRows(list) == QStringList{again + "|Connection established"}; },
        cWaitMilliseconds))
        << ConnectionRows(list).join(QLatin1Char(',')).toStdString();
}

} // namespace
} // namespace TolvekEditorTests
