// The DAC connection editor and the status line of its connection on the main program's road: the
// module library loaded as the main program loads it, the fake test set on 127.0.0.1, the host and
// port typed in as an operator would.
#include "TolvekModuleFixture.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace TolvekEditorTests {
namespace {

// Connects to a fake test set by typing its address into the connection editor, then checks what
// the status line shows against what the repository holds. One test follows a connection through
// establishment, a drop by the test set and a reopening from the line's link; the other lets the
// module close the connection itself and compares the reason shown. In both, connectByTyping()
// yields the connection id, and that id leads to the status line and to the connection's
// attributes. Nearly everything arrives asynchronously, so texts and attributes are mostly polled
// up to a time limit.
TEST_F(DacConnectionEditorTest, TypedHostAndPortConnectAndTheStatusLineFollowsTheConnection)
{
    ASSERT_TRUE(manager());
    FakeTestSet testSet(5);
    ASSERT_TRUE(testSet.start());
    const QString navigationTarget = AppConfig()->getPathFromPathElements(
        {QStringLiteral("applications"), QStringLiteral("instances"), QStringLiteral("DAC"),
         QStringLiteral("active")});
    // The attribute may already exist, and writing and creating are different calls, so its
    // presence decides which of them is used.
    const bool targetExists =
        AppConfig()->getAttributesQueryInterface()->getAttribute(navigationTarget) != nullptr;
    ASSERT_TRUE(targetExists ? Testing::WriteAttribute(AppConfig(), navigationTarget, true)
                             : Testing::CreateAttribute(AppConfig(), navigationTarget, true));

    const QString id = connectByTyping(testSet, QStringLiteral("dac-connection-editor"));
    ASSERT_FALSE(id.isEmpty());

    const auto line = statusLine(id, CommonDRELM::Established);
    auto *information = line->findChild<QLabel *>(QStringLiteral("lblDeviceInformation"));
    auto *link = line->findChild<QLabel *>(QStringLiteral("lblConnectionParameter"));
    auto *details = line->findChild<QWidget *>(QStringLiteral("widgetDisconnectDetails"));
    // The serial number the test set reported, once the module has identified it.
    const QString established =
        QStringLiteral("[#DAC-FAKE-0042] Host: 127.0.0.1 Port: %1 Status: Connection established")
            .arg(testSet.port());
    // The full text is compared, serial number and port included, so the line passes only after
    // identification and not merely once the socket is open.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return information->text() == established; }, cWaitMilliseconds))
        << information->text().toStdString();
    EXPECT_TRUE(link->text().contains(QStringLiteral(">Disconnect<")));
    EXPECT_FALSE(link->isHidden());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return Read(AppConfig()->getPathFromPathElements(
                       context->getGuiContextByType(Shared::GuiContexts::Navigation) +
                       QStringList{QStringLiteral("active")})) == QStringLiteral("DAC");
        },
        cWaitMilliseconds));
    Screenshot(line.get(), QStringLiteral("device-connection-established"));

    // The test set drops the connection: the manager records the remote host as the closer and
    // the line shows that reason.
    QSignalSpy disconnected(manager().get(), &ConnectionManager::deviceDisconnected);
    testSet.disconnectClients();
    ASSERT_TRUE(disconnected.wait(cWaitMilliseconds));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return information->text().endsWith(QStringLiteral("Status: Disconnected")); },
        cWaitMilliseconds))
        << information->text().toStdString();
    // The status attribute is polled on its own, because the label's text does not prove that the
    // repository has been updated too.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return Read(connectionPath(id, QStringLiteral("status")))
                .toString()
                .endsWith(QStringLiteral(":disconnected"));
        },
        cWaitMilliseconds));
    EXPECT_EQ(Read(connectionPath(id, QStringLiteral("close_reason"))),
              QVariant::fromValue(CommonDRELM::ClosedByRemoteHost));
    EXPECT_TRUE(link->text().contains(QStringLiteral(">Reconnect<")));
    EXPECT_FALSE(link->isHidden());
    // The details widget is found once at the start and may be shown later than the text changes,
    // hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !details->isHidden(); }, cWaitMilliseconds));
    EXPECT_EQ(line->findChild<QLabel *>(QStringLiteral("labelDisconnectReason"))->text(),
              QStringLiteral("The remote host closed the connection!"));
    Screenshot(line.get(), QStringLiteral("device-connection-closed"));

    // The link asks the manager to reopen the connection to the test set.
    QSignalSpy connected(manager().get(), &ConnectionManager::deviceConnected);
    Q_EMIT link->linkActivated(QStringLiteral("."));
    // The signal may already have come while linkActivated was being emitted. A bare wait() would
    // then look for a second one and run into its time limit.
    ASSERT_TRUE(connected.count() == 1 || connected.wait(cWaitMilliseconds));
    EXPECT_EQ(connected.at(0).at(0).toString(), id);
    // The same text as at first is expected, so the serial number has to be shown again after the
    // reopening.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return information->text() == established; }, cWaitMilliseconds))
        << information->text().toStdString();
}

TEST_F(DacConnectionEditorTest, ConnectionTheModuleClosesShowsItsReason)
{
    // A failed code of 0 means that no request is made to fail. The first row therefore depends on
    // its version alone, the second on a refused serial number request.
    const struct
    {
        const char *name;
        int version;
        quint8 failed;
        int reason;
        const char *text;
    } rows[] = {
        {"version without protocol", 7, 0, 0, "Invalid protocol version received!"},
        {"serial number request failed", 4, FakeTestSet::GetSerialNumber, 1,
         "Failed to retrieve device serial number!"},
    };
    ASSERT_TRUE(manager());
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        FakeTestSet testSet(row.version);
        if (row.failed)
            testSet.failWith(row.failed, FakeTestSet::Failed);
        ASSERT_TRUE(testSet.start());
        // Created before connecting, since here the module closes the connection without any
        // further step of the test.
        QSignalSpy disconnected(manager().get(), &ConnectionManager::deviceDisconnected);
        const QString id = connectByTyping(testSet);
        ASSERT_FALSE(id.isEmpty());

        ASSERT_TRUE(disconnected.count() == 1 || disconnected.wait(cWaitMilliseconds));

        const auto line = statusLine(id, CommonDRELM::Disconnected);
        auto *reason = line->findChild<QLabel *>(QStringLiteral("labelDisconnectReason"));
        // The stored reason is compared as a number and the label as text, so a wrong mapping
        // between the two shows up as well.
        EXPECT_EQ(Read(connectionPath(id, QStringLiteral("close_reason")))
                      .value<CommonDRELM::ConnectionDisconnectReasons>(),
                  row.reason);
        EXPECT_TRUE(QTest::qWaitFor([&] { return reason->text() == QLatin1String(row.text); },
                                    cWaitMilliseconds))
            << reason->text().toStdString();
        EXPECT_FALSE(
            line->findChild<QWidget *>(QStringLiteral("widgetDisconnectDetails"))->isHidden());
        EXPECT_TRUE(line->findChild<QLabel *>(QStringLiteral("lblDeviceInformation"))
                        ->text()
                        .endsWith(QStringLiteral("Status: Disconnected")));
    }
}

} // namespace
} // namespace TolvekEditorTests
