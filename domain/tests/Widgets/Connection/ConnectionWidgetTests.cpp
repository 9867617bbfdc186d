// The connection editors, the status line of one connection, the class and series registry and
// the SSDP finder, driven as an operator would: typed addresses, clicks, activated links.
#include "Devices/DeviceTestSupport.h"
#include "Ssdp/SsdpFixtures.h"

#include <CommonDRELM/ClassSeriesInstance.h>
#include <CommonDRELM/Connections/ActiveConnectionsCounter.h>
#include <CommonDRELM/Connections/ConnectionManager.h>
#include <CommonDRELM/LayoutElements/Connection/UpnpSsdpDeviceClassLocator.h>
#include <CommonDRELM/Widgets/Connection/ConnectionEditorDacApplication.h>
#include <CommonDRELM/Widgets/Connection/ConnectionEditorPdApplication.h>
#include <CommonDRELM/Widgets/Connection/ConnectionEditorPdLegacyReplayApplication.h>
#include <CommonDRELM/Widgets/Connection/ConnectionEditorPdReplayApplication.h>
#include <CommonDRELM/Widgets/Connection/DeviceConnection.h>

#include <Shared/Communication/Connections/TcpConnection.h>

#include <SsdpDeviceDiscovery.h>

#include <Testing/Catalogues.h>
#include <Testing/Helpers.h>
#include <Testing/LogCapture.h>
#include <Testing/Screenshot.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrlQuery>

namespace TrastorTests {
namespace {

using CommonDRELM::ClassSeriesInstance;
using CommonDRELM::Connections::ActiveConnectionsCounter;
using CommonDRELM::Connections::ActiveConnectionsCounterPtr;
using CommonDRELM::Connections::ConnectionManager;
using CommonDRELM::LayoutElements::Connection::UpnpSsdpDeviceClassLocator;
using CommonDRELM::Widgets::Connection::ConnectionEditorDacApplication;
using CommonDRELM::Widgets::Connection::ConnectionEditorPdApplication;
using CommonDRELM::Widgets::Connection::ConnectionEditorPdReplayApplication;
using CommonDRELM::Widgets::Connection::DeviceConnection;
using ConnectionWidgetContext = std::shared_ptr<Shared::GuiContexts::GuiContexts>;

// The tests compare this with the edit's whole style sheet, so it must match the widget's text
// character for character. An accepted address is expected to have an empty style sheet instead.
const char *const ConnectionWidgetInvalidStyle = "QLineEdit { background-color: #e5c6c6; }";

// The transport a device module registers: host, port and time-out of the URL.
Shared::Communication::Connections::ConnectionPtr
ConnectionWidgetTcpTransport(const QVariant &deviceData)
{
    const QUrl url = deviceData.toUrl();
    return std::make_shared<Shared::Communication::Connections::TcpConnection>(
        url.host(), quint16(url.port()),
        QUrlQuery(url).queryItemValue(QStringLiteral("timeout")).toUInt(),
        QAbstractSocket::IPv4Protocol);
}

// Pictures compare by their pixels, whatever format loading gave them.
bool ConnectionWidgetSameImage(const QPixmap &shown, const QString &resource)
{
    // QImage compares images of different formats as unequal, so both sides are brought to one
    // format first. A resource that cannot be loaded gives a null image, which equals only another
    // null image.
    return shown.toImage().convertToFormat(QImage::Format_ARGB32) ==
           QImage(resource).convertToFormat(QImage::Format_ARGB32);
}

// Debug lines reach the log sinks while it lives.
struct ConnectionWidgetDebugLevel
{
    // The level belongs to the whole process, not to this object. Its end sets LOG whatever level
    // was in force before, so two of these must not be nested: the inner one's end would silence
    // debug lines for the outer one.
    ConnectionWidgetDebugLevel()
    {
        Shared::Logging::LogHandler::SetLogLevel(Shared::Logging::DEBUG);
    }
    ~ConnectionWidgetDebugLevel()
    {
        Shared::Logging::LogHandler::SetLogLevel(Shared::Logging::LOG);
    }
};

// Replaces an edit's text as typed keys do (the edit's validator applies).
void ConnectionWidgetType(QLineEdit *edit, const QString &text)
{
    // The old text goes in one step and the new one arrives key by key, so the editor under test
    // re-evaluates after each key and passes through incomplete addresses on the way. Keys the
    // validator rejects are dropped, so the edit may end up with less than the given text.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

QString ConnectionWidgetModules(const ConnectionWidgetContext &context, const QStringList &path)
{
    return ModulesPath(context, path);
}

// The navigation's active page, created showing the page.
QString ConnectionWidgetNavigation(const ConnectionWidgetContext &context, const QString &page)
{
    // The navigation group is set to a unique name in the fixture's SetUp(), so the page read and
    // written here is that of one test. A failed creation is reported with EXPECT because ASSERT
    // cannot be used in a function that returns a value.
    const QString path = JoinPath(context->getGuiContextByType(Shared::GuiContexts::Navigation) +
                                  QStringList{"active"});
    EXPECT_TRUE(CreateAttribute(path, page));
    return path;
}

QString ConnectionWidgetClassPath(const ConnectionWidgetContext &context, const QString &cls,
                                  const QString &series, const QString &name)
{
    // The layout is classes, class, series, name below the modules context, such as classes / dac
    // / dac_drelm_1 / active_connections. The counter, the default time-out and the reconnect
    // request of a series are all found this way.
    return ModulesPath(context, {QStringLiteral("classes"), cls, series, name});
}

QString ConnectionWidgetConnectionPath(const ConnectionWidgetContext &context, const QString &id,
                                       const QString &name)
{
    // Everything recorded about one connection lies under its id: class, series, url, and in some
    // tests close_reason and link_state.
    return ModulesPath(context, {QStringLiteral("drelm"), QStringLiteral("connections"), id, name});
}

// Whether the attribute reads the value within a bounded wait: widgets write with the update point
// of requests to other modules, for which the write may return before the value is stored.
bool ConnectionWidgetEventually(const QString &path, const QVariant &value)
{
    // The wait runs the event loop between the reads, so queued writes and notifications get
    // delivered meanwhile. It returns on the first match, and the 5 seconds are spent only when
    // the value does not come.
    return QTest::qWaitFor([&] { return ReadAttribute(path) == value; }, 5000);
}

// Sets or creates a root attribute.
bool ConnectionWidgetPut(const QString &path, const QVariant &value)
{
    // Root attributes lie outside the context made for each test, so an earlier test in the same
    // process may have left one behind. Creating without looking first would then not be enough to
    // set the value.
    return AttributeExists(path) ? WriteAttribute(path, value) : CreateAttribute(path, value);
}

} // namespace

// A counter published as a manager publishes it, listing connections with their URLs.
class ConnectionWidgetTest : public SsdpSocketTest
{
protected:
    ConnectionWidgetTest() : SsdpSocketTest(false) {}

    void SetUp() override
    {
        // The base class decides whether the test runs here at all. A plain return from SetUp()
        // does not keep the test body from running, and the context is still null then, which is
        // why the test bodies ask ranElsewhere() again before they touch anything.
        SsdpSocketTest::SetUp();
        if (ranElsewhere() || IsSkipped())
            return;
        // A failed ASSERT in SetUp() keeps the test body from running, so no test goes on without
        // the repository that its attributes live in.
        ASSERT_TRUE(ConfigurationRepositoryLoaded());
        context = NewModulesContext(QStringLiteral("connection_widgets"));
        // The page shown is one shared value per navigation group. A name of its own keeps page
        // changes caused by other tests out of the checks that a view stays where it is.
        context->setGuiContextByType(
            Shared::GuiContexts::Navigation,
            {QStringLiteral("trastor_tests"), Testing::UniqueName(QStringLiteral("navigation"))});
    }

    // The manager a device module installs for DAC test sets, with a TCP transport.
    std::shared_ptr<ConnectionManager> installDacManager()
    {
        // The scheme of a connection's URL picks the transport factory, here "dac". The installed
        // manager also publishes the active_connections counter of this series, so a test uses
        // either this method or publishCounter() for dac_drelm_1, not both.
        return ConnectionManager::InstallConnectionManager(
            context, QStringLiteral("dac"), QStringLiteral("dac_drelm_1"),
            {{QStringLiteral("dac"), &ConnectionWidgetTcpTransport}}, nullptr, 30);
    }

    ActiveConnectionsCounterPtr publishCounter(const QString &cls, const QString &series)
    {
        // The attribute holds a shared pointer, so the caller and the widgets that read it work on
        // the same counter. An event sent through the returned pointer therefore reaches an editor
        // made from the context.
        auto counter = std::make_shared<ActiveConnectionsCounter>();
        EXPECT_TRUE(CreateAttribute(
            ConnectionWidgetClassPath(context, cls, series, QStringLiteral("active_connections")),
            QVariant::fromValue(counter)));
        return counter;
    }

    void recordConnection(const QString &id, const QString &cls, const QString &series,
                          const QString &url)
    {
        // These three attributes are a record only: no transport is made and nothing is opened.
        // Tests write them before they send an event for the id or create its DeviceConnection, so
        // that class, series and URL can be read by then.
        EXPECT_TRUE(CreateAttribute(ConnectionWidgetConnectionPath(context, id, "class"), cls));
        EXPECT_TRUE(CreateAttribute(ConnectionWidgetConnectionPath(context, id, "series"), series));
        EXPECT_TRUE(CreateAttribute(ConnectionWidgetConnectionPath(context, id, "url"), url));
    }

    // Null until SetUp() has got past its early return.
    ConnectionWidgetContext context;
};

using DacConnectionEditorTest = ConnectionWidgetTest;
using DeviceConnectionTest = ConnectionWidgetTest;
using ReplayConnectionEditorTest = ConnectionWidgetTest;

TEST_F(DacConnectionEditorTest, ConnectShowsOnlyForValidAddressesNotYetListed)
{
    if (ranElsewhere())
        return;
    const auto counter = publishCounter(QStringLiteral("dac"), QStringLiteral("dac_drelm_1"));
    // The button depends on address and port, not on the whole URL. This URL carries a time-out
    // and the second one recorded below has none, yet both hide the button.
    recordConnection(QStringLiteral("open"), QStringLiteral("dac"), QStringLiteral("dac_drelm_1"),
                     QStringLiteral("dac://10.0.0.7:6000?timeout=5"));
    // A failed connection hides the button as long as the counter lists it.
    counter->onConnectionEvent(CommonDRELM::Failed, QStringLiteral("open"));
    ConnectionEditorDacApplication editor(context, QStringLiteral("dac"),
                                          QStringLiteral("dac_drelm_1"), nullptr);
    auto *ip = editor.findChild<QLineEdit *>(QStringLiteral("edtIpAddress"));
    auto *port = editor.findChild<QLineEdit *>(QStringLiteral("edtPort"));
    auto *button = editor.findChild<QPushButton *>(QStringLiteral("btnConnect"));

    const struct
    {
        const char *name;
        const char *address;
        const char *port;
        bool shown;
        // Colours are left as they were while the button is hidden for a listed connection.
        const char *addressStyle;
    } rows[] = {
        {"listed address and port", "10.0.0.7", "6000", false, nullptr},
        {"listed address with leading zeros", "010.000.0.07", "6000", false, nullptr},
        {"listed address, other port", "10.0.0.7", "6001", true, ""},
        {"address of three components", "10.0.0", "6001", false, ConnectionWidgetInvalidStyle},
        {"completed again", "10.0.0.8", "6000", true, ""},
    };
    // The rows run in order on one editor and build on each other: the last one shows that the
    // colour left by the three-component address goes away again. The port is typed before the
    // address, so the last evaluation sees both texts of the row.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ConnectionWidgetType(port, QLatin1String(row.port));
        ConnectionWidgetType(ip, QLatin1String(row.address));
        EXPECT_EQ(!button->isHidden(), row.shown);
        if (row.addressStyle) {
            EXPECT_EQ(ip->styleSheet(), QLatin1String(row.addressStyle));
        }
    }

    // The counter's change re-evaluates the button at once.
    ConnectionWidgetType(ip, QStringLiteral("10.0.0.9"));
    // The button has to be visible at this point, otherwise the check after the event would hold
    // without the event having done anything.
    ASSERT_FALSE(button->isHidden());
    // The counter's event carries only the id. The URL must be recorded first so that the editor
    // can find the address behind that id when it reacts.
    recordConnection(QStringLiteral("second"), QStringLiteral("dac"), QStringLiteral("dac_drelm_1"),
                     QStringLiteral("dac://10.0.0.9:6000"));
    counter->onConnectionEvent(CommonDRELM::Connecting, QStringLiteral("second"));
    EXPECT_TRUE(button->isHidden());

    // Without a counter nothing may be requested.
    ConnectionEditorDacApplication withoutCounter(context, QStringLiteral("dac"),
                                                  QStringLiteral("other"), nullptr);
    // The series "other" has no active_connections attribute in this context, while dac_drelm_1
    // has one.
    EXPECT_TRUE(withoutCounter.findChild<QPushButton *>(QStringLiteral("btnConnect"))->isHidden());
}

TEST_F(DacConnectionEditorTest, TextsThatWouldAddUrlOptionsAreRefused)
{
    if (ranElsewhere())
        return;
    // A real manager is needed here, as its status signal is what shows whether a request was
    // made. The counter read next is the one it published.
    const auto manager = installDacManager();
    ASSERT_TRUE(manager);
    const auto counter =
        ReadAttribute(ConnectionWidgetClassPath(context, "dac", "dac_drelm_1",
                                                QStringLiteral("active_connections")))
            .value<ActiveConnectionsCounterPtr>();
    ASSERT_TRUE(counter);
    const struct
    {
        const char *name;
        const char *address;
        const char *port;
        const char *timeout;
    } rows[] = {
        {"port with a query", "127.0.0.1", "6000?user=x", "5"},
        {"port with a user part", "127.0.0.1", "6000@evil", "5"},
        {"time-out with a further option", "127.0.0.1", "6000", "5&user=x"},
        {"port out of range", "127.0.0.1", "0", "5"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ConnectionEditorDacApplication editor(context, QStringLiteral("dac"),
                                              QStringLiteral("dac_drelm_1"), nullptr);
        // Texts put in past the validators, then a change of the connections shows the button.
        editor.findChild<QLineEdit *>(QStringLiteral("edtIpAddress"))
            ->setText(QLatin1String(row.address));
        editor.findChild<QLineEdit *>(QStringLiteral("edtPort"))->setText(QLatin1String(row.port));
        editor.findChild<QLineEdit *>(QStringLiteral("edtConnectionTimeout"))
            ->setText(QLatin1String(row.timeout));
        // The id has no recorded URL, so it cannot match the address in the edits. A new name for
        // each row makes every event a change of the counter.
        counter->onConnectionEvent(CommonDRELM::Failed, Testing::UniqueName("unrelated"));
        auto *button = editor.findChild<QPushButton *>(QStringLiteral("btnConnect"));
        // With the button on show, the refusal checked below must come from the click's own
        // examination of the texts and not from a button that was never offered.
        ASSERT_FALSE(button->isHidden());
        // The spy and the log capture start after the counter's event, so what they hold was
        // caused by the click.
        QSignalSpy statuses(manager.get(), &ConnectionManager::deviceConnectStatusChanged);
        Testing::LogCapture capture;

        button->click();
        // A request handed over through the event loop would not have reached the manager yet.
        // Delivering pending events first gives the count of 0 its meaning.
        QCoreApplication::processEvents();

        EXPECT_EQ(statuses.count(), 0);
        EXPECT_TRUE(capture.contains("NetworkConnectionEditor::connectDevice() refused address="));
    }
}

TEST_F(DacConnectionEditorTest, TimeoutComesFromTheManagerOrTheEditorsFallback)
{
    if (ranElsewhere())
        return;
    // The value is stored under the series "configured" before that editor is made. The series
    // "none" used for the other two editors has no such attribute, so they fall back to the number
    // of their own class.
    ASSERT_TRUE(CreateAttribute(
        ConnectionWidgetClassPath(context, "dac", "configured", "default_connection_timeout"), 12));
    const auto timeoutOf = [](QWidget *editor) {
        return editor->findChild<QLineEdit *>(QStringLiteral("edtConnectionTimeout"))->text();
    };
    ConnectionEditorDacApplication configured(context, QStringLiteral("dac"),
                                              QStringLiteral("configured"), nullptr);
    ConnectionEditorDacApplication dac(context, QStringLiteral("dac"), QStringLiteral("none"),
                                       nullptr);
    ConnectionEditorPdApplication pd(context, QStringLiteral("pd"), QStringLiteral("none"),
                                     nullptr);
    // The stored 12 wins over the DAC editor's own 30, and the PD editor's own value is 10. The
    // different numbers show which source each text came from.
    EXPECT_EQ(timeoutOf(&configured), QStringLiteral("12"));
    EXPECT_EQ(timeoutOf(&dac), QStringLiteral("30"));
    EXPECT_EQ(timeoutOf(&pd), QStringLiteral("10"));
    EXPECT_EQ(pd.findChild<QLineEdit *>(QStringLiteral("edtPort"))->text(), QStringLiteral("6000"));
}

// The operator types an address and a port, then switches the language: what was typed stays,
// and each time-out keeps its configured value or its editor's own.
TEST_F(DacConnectionEditorTest, ALanguageChangeKeepsTheTypedAddressPortAndTimeout)
{
    if (ranElsewhere())
        return;
    // The series "typed" has no stored time-out, so the expected 30 and 10 are the editors' own
    // values, which have to survive the rebuilding of the texts as well.
    ConnectionEditorDacApplication dac(context, QStringLiteral("dac"), QStringLiteral("typed"),
                                       nullptr);
    ConnectionEditorPdApplication pd(context, QStringLiteral("pd"), QStringLiteral("typed"),
                                     nullptr);
    for (QWidget *editor : {static_cast<QWidget *>(&dac), static_cast<QWidget *>(&pd)}) {
        editor->show();
        ConnectionWidgetType(editor->findChild<QLineEdit *>(QStringLiteral("edtIpAddress")),
                             QStringLiteral("10.20.30.40"));
        ConnectionWidgetType(editor->findChild<QLineEdit *>(QStringLiteral("edtPort")),
                             QStringLiteral("6123"));
    }
    QEvent languageChange(QEvent::LanguageChange);
    QCoreApplication::sendEvent(qApp, &languageChange);
    // QApplication does not pass a language change on directly but posts it to the top-level
    // widgets. Without this call the texts below would be read before the editors had reacted.
    QCoreApplication::processEvents();
    const QPair<QWidget *, const char *> rows[] = {{&dac, "30"}, {&pd, "10"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.second);
        EXPECT_EQ(row.first->findChild<QLineEdit *>(QStringLiteral("edtIpAddress"))->text(),
                  QStringLiteral("10.20.30.40"));
        EXPECT_EQ(row.first->findChild<QLineEdit *>(QStringLiteral("edtPort"))->text(),
                  QStringLiteral("6123"));
        EXPECT_EQ(row.first->findChild<QLineEdit *>(QStringLiteral("edtConnectionTimeout"))->text(),
                  QLatin1String(row.second));
    }
    EXPECT_TRUE(Testing::SaveScreenshot(pd, QStringLiteral("TrastorTests"),
                                        QStringLiteral("pd-connection-after-language")));
}

// The operator connects to a test set; the editor, made again (the next start), offers that
// address and port. Both edits show the longest texts they take whole.
TEST_F(DacConnectionEditorTest, TheLastAddressConnectedToIsOfferedAgain)
{
    if (ranElsewhere())
        return;
    const auto manager = installDacManager();
    ASSERT_TRUE(manager);
    const QString group = QStringLiteral("ConnectionEditor/dac/dac_drelm_1");
    QSettings().remove(group);
    {
        ConnectionEditorDacApplication editor(context, QStringLiteral("dac"),
                                              QStringLiteral("dac_drelm_1"), nullptr);
        editor.show();
        auto *ip = editor.findChild<QLineEdit *>(QStringLiteral("edtIpAddress"));
        auto *port = editor.findChild<QLineEdit *>(QStringLiteral("edtPort"));
        EXPECT_EQ(ip->text(), QStringLiteral("192.168.0.10"));
        // The edits get their final width from the layout, so the measurement needs the editor to
        // be shown first. The inner width must hold the longest address and the longest port in
        // the edit's own font, whatever font the platform picks.
        for (const auto &field : {qMakePair(ip, QStringLiteral("255.255.255.255")),
                                  qMakePair(port, QStringLiteral("65535"))})
            EXPECT_GE(field.first->contentsRect().width(),
                      field.first->fontMetrics().horizontalAdvance(field.second))
                << field.second.toStdString();
        ConnectionWidgetType(ip, QStringLiteral("127.0.0.2"));
        ConnectionWidgetType(port, QStringLiteral("6555"));
        auto *button = editor.findChild<QPushButton *>(QStringLiteral("btnConnect"));
        ASSERT_FALSE(button->isHidden());
        // This is a real request to the installed manager, but the test does not wait for its
        // outcome: the address is to be offered again whether or not anything answers there.
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(Testing::SaveScreenshot(editor, QStringLiteral("TrastorTests"),
                                            QStringLiteral("dac-connection-editor")));
    }
    // The first editor was destroyed at the end of its block. Its texts can reach this one only
    // through what was stored outside it, as they would after a restart.
    ConnectionEditorDacApplication again(context, QStringLiteral("dac"),
                                         QStringLiteral("dac_drelm_1"), nullptr);
    EXPECT_EQ(again.findChild<QLineEdit *>(QStringLiteral("edtIpAddress"))->text(),
              QStringLiteral("127.0.0.2"));
    EXPECT_EQ(again.findChild<QLineEdit *>(QStringLiteral("edtPort"))->text(),
              QStringLiteral("6555"));
    QSettings().remove(group);
}

TEST(ConnectionEditorDevices, FoundDevicesGetTheirTextAndPicture)
{
    const QHostAddress address(QStringLiteral("192.168.3.4"));
    // The key is split at the bars: "D123|T180 S|x" gives serial D123 and type T180 S, and the
    // third part does not show. The port 7000 is left out of the text too.
    EXPECT_EQ(
        ConnectionEditorDacApplication::DeviceText(QStringLiteral("D123|T180 S|x"), address, 7000),
        QStringLiteral("T180 S device with serial #D123 (IP: 192.168.3.4)"));
    // The second part decides whether the device counts as known. The next case leaves it empty,
    // "P9||1", and gets the "Unknown" text with the same serial and address.
    EXPECT_EQ(ConnectionEditorPdApplication::DeviceText(QStringLiteral("P9|rack|1"), address, -1),
              QStringLiteral("Zelvik device with serial #P9 (IP: 192.168.3.4)"));
    EXPECT_EQ(ConnectionEditorPdApplication::DeviceText(QStringLiteral("P9||1"), address, -1),
              QStringLiteral("Unknown Zelvik device with serial #P9 (IP: 192.168.3.4)"));

    const auto sameImage = [](const QPixmap &shown, const char *resource) {
        return ConnectionWidgetSameImage(shown, QStringLiteral(":/CommonDRELM/Devices/") +
                                                    QLatin1String(resource));
    };
    // For a rack the third part chooses the picture: with 1 it is the one with a display, and
    // without a third part the one without. The pelicase needs no third part.
    EXPECT_TRUE(sameImage(ConnectionEditorPdApplication::DeviceImage(QStringLiteral("P|rack|1")),
                          "pd_detector_rack_with_display.png"));
    EXPECT_TRUE(sameImage(ConnectionEditorPdApplication::DeviceImage(QStringLiteral("P|rack")),
                          "pd_detector_rack_no_display.png"));
    EXPECT_TRUE(sameImage(ConnectionEditorPdApplication::DeviceImage(QStringLiteral("P|pelicase")),
                          "pd_detector_pelicase.png"));
    // The code is compared with its case, so "Rack" is not "rack" and yields no picture at all
    // instead of a default one.
    EXPECT_TRUE(ConnectionEditorPdApplication::DeviceImage(QStringLiteral("P|Rack")).isNull());
    // The longer code wins over the one it contains.
    EXPECT_TRUE(sameImage(ConnectionEditorDacApplication::DeviceImage(QStringLiteral("D|T300")),
                          "dac_device_series5.png"));
    // The code may stand anywhere within the part, as "xT30" shows. That is why T300 has to be
    // looked for before T30: the shorter code is contained in the longer one and would give it the
    // small picture.
    EXPECT_TRUE(sameImage(ConnectionEditorDacApplication::DeviceImage(QStringLiteral("D|xT30")),
                          "dac_device_series1_small.png"));
    EXPECT_TRUE(ConnectionEditorDacApplication::DeviceImage(QStringLiteral("D|t30")).isNull());
}

TEST_F(DeviceConnectionTest, StatusCloseReasonAndLinkFollowTheTables)
{
    if (ranElsewhere())
        return;
    const QString id = QStringLiteral("c1");
    recordConnection(id, QStringLiteral("dac"), QStringLiteral("dac_drelm_1"),
                     QStringLiteral("dac://10.1.2.3:6000?timeout=30"));
    // The attribute is created up front because the rows below only overwrite it.
    ASSERT_TRUE(CreateAttribute(ConnectionWidgetConnectionPath(context, id, "close_reason"), 0));
    // The list decides which serials are shown and in what order. The empty entry between the
    // semicolons is skipped, and C is mapped to another connection, so "B;;A;C" becomes [#B, #A]:
    // list order, not alphabetical.
    ASSERT_TRUE(CreateAttribute(ConnectionWidgetModules(context, {"dac", "devices", "available"}),
                                QStringLiteral("B;;A;C")));
    for (const char *serial : {"A", "B"})
        ASSERT_TRUE(CreateAttribute(
            ConnectionWidgetModules(context, {"drelm", "serial_mapping", serial}), id));
    ASSERT_TRUE(CreateAttribute(ConnectionWidgetModules(context, {"drelm", "serial_mapping", "C"}),
                                QStringLiteral("other")));

    DeviceConnection line(context, id, nullptr);
    auto *information = line.findChild<QLabel *>(QStringLiteral("lblDeviceInformation"));
    auto *link = line.findChild<QLabel *>(QStringLiteral("lblConnectionParameter"));
    auto *details = line.findChild<QWidget *>(QStringLiteral("widgetDisconnectDetails"));
    auto *reason = line.findChild<QLabel *>(QStringLiteral("labelDisconnectReason"));
    // No status has been given to the line yet. It starts as being established, for which it names
    // no serial although two are already mapped to this connection, and it offers no link.
    EXPECT_EQ(information->text(), QStringLiteral("[Unknown Device] Host: 10.1.2.3 Port: 6000 "
                                                  "Status: Establishing connection"));
    EXPECT_TRUE(link->text().isEmpty());

    // A null link means that the link is hidden, and an empty reason means that the whole details
    // part is hidden. The reason belongs to Disconnected alone: code 0 gives the protocol text
    // there but nothing for the established and failed rows. Code 3 removes the link, and an
    // unknown code such as 9 keeps it without a text.
    const struct
    {
        const char *name;
        CommonDRELM::ConnectionStatus status;
        int closeReason;
        const char *line;
        const char *link;
        const char *reason;
    } rows[] = {
        {"established", CommonDRELM::Established, 0,
         "[#B, #A] Host: 10.1.2.3 Port: 6000 Status: Connection established", "Disconnect", ""},
        {"failed", CommonDRELM::Failed, 0,
         "[Unknown Device] Host: 10.1.2.3 Port: 6000 Status: Connection failed", "Connect", ""},
        {"closed: protocol", CommonDRELM::Disconnected, 0,
         "[#B, #A] Host: 10.1.2.3 Port: 6000 Status: Disconnected", "Reconnect",
         "Invalid protocol version received!"},
        {"closed: upgrade", CommonDRELM::Disconnected, 3,
         "[#B, #A] Host: 10.1.2.3 Port: 6000 Status: Disconnected", nullptr,
         "Device upgrade active. Please do not switch off the device!"},
        {"closed: out of step", CommonDRELM::Disconnected, 5,
         "[#B, #A] Host: 10.1.2.3 Port: 6000 Status: Disconnected", "Reconnect",
         "The test set's answers no longer matched the requests: the connection was closed."},
        {"closed: no answer", CommonDRELM::Disconnected, 6,
         "[#B, #A] Host: 10.1.2.3 Port: 6000 Status: Disconnected", "Reconnect",
         "The device stopped answering: the connection was closed."},
        {"closed: unknown code", CommonDRELM::Disconnected, 9,
         "[#B, #A] Host: 10.1.2.3 Port: 6000 Status: Disconnected", "Reconnect", ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The reason is stored and its notification delivered before the status changes, so the
        // line composes its details from this row's code and not from the previous one's.
        ASSERT_TRUE(WriteAttribute(ConnectionWidgetConnectionPath(context, id, "close_reason"),
                                   row.closeReason));
        QCoreApplication::processEvents();
        // Each row starts from another status, so the status always changes.
        line.refreshConnectionStatus(CommonDRELM::Disconnecting);
        line.refreshConnectionStatus(row.status);

        EXPECT_EQ(information->text(), QLatin1String(row.line));
        EXPECT_EQ(link->isHidden(), row.link == nullptr);
        if (row.link) {
            // The caption is looked for between the tag brackets, so it has to be the complete
            // text of the link.
            EXPECT_TRUE(link->text().contains(QStringLiteral(">%1<").arg(row.link)));
        }
        EXPECT_EQ(details->isHidden(), QLatin1String(row.reason).isEmpty());
        if (!details->isHidden()) {
            EXPECT_EQ(reason->text(), QLatin1String(row.reason));
        }
    }

    // The link writes the id into the manager's request; it does nothing while connecting.
    const QString reconnectPath =
        ConnectionWidgetClassPath(context, "dac", "dac_drelm_1", QStringLiteral("reconnect"));
    ASSERT_TRUE(CreateAttribute(reconnectPath, QString()));
    line.refreshConnectionStatus(CommonDRELM::Connecting);
    // Emitting the signal stands for the click on the link. The handler has to check the status
    // itself, because a click may arrive while the connection is already being opened.
    Q_EMIT link->linkActivated(QStringLiteral("."));
    EXPECT_EQ(ReadAttribute(reconnectPath).toString(), QString());
    // After a failure the link offers "Connect" again, and the same activation now has to write
    // the id. That write may be stored late, hence the bounded wait.
    line.refreshConnectionStatus(CommonDRELM::Failed);
    Q_EMIT link->linkActivated(QStringLiteral("."));
    EXPECT_TRUE(ConnectionWidgetEventually(reconnectPath, id));
}

// A test set that comes back over this connection while its old one is still listed keeps the
// device list as it is; only its serial mapping names this connection now.
TEST_F(DeviceConnectionTest, SerialMappedToTheConnectionLaterIsShown)
{
    if (ranElsewhere())
        return;
    const QString id = QStringLiteral("again");
    recordConnection(id, QStringLiteral("dac"), QStringLiteral("dac_drelm_1"),
                     QStringLiteral("dac://10.1.2.4:6000"));
    ASSERT_TRUE(CreateAttribute(ConnectionWidgetModules(context, {"dac", "devices", "available"}),
                                QStringLiteral("A;B")));
    const QString mapping = ConnectionWidgetModules(context, {"drelm", "serial_mapping", "B"});
    // B is in the device list but mapped to "old", and A has no mapping yet. Neither belongs to
    // this connection at first.
    ASSERT_TRUE(CreateAttribute(mapping, QStringLiteral("old")));

    DeviceConnection line(context, id, nullptr);
    line.refreshConnectionStatus(CommonDRELM::Established);
    auto *information = line.findChild<QLabel *>(QStringLiteral("lblDeviceInformation"));
    // "[Unkown]" is what an established or disconnected line shows when no listed serial is mapped
    // to it. "[Unknown Device]" appears while connecting and after a failure. Both are compared
    // literally.
    EXPECT_TRUE(information->text().startsWith(QStringLiteral("[Unkown] ")));

    // The device list is left untouched, so the line can learn of the serial only from the change
    // of the mapping. The wait runs the event loop that delivers it.
    ASSERT_TRUE(WriteAttribute(mapping, id));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return information->text().startsWith(QStringLiteral("[#B] ")); }, 5000))
        << information->text().toStdString();
    // This mapping did not exist when the line was created, so the line must notice new mappings
    // and not just changed ones. A comes before B because the list says "A;B", although B was
    // mapped first.
    ASSERT_TRUE(
        CreateAttribute(ConnectionWidgetModules(context, {"drelm", "serial_mapping", "A"}), id));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return information->text().startsWith(QStringLiteral("[#A, #B] ")); }, 5000))
        << information->text().toStdString();
}

// A replay is open and its page was shown; a test set connects on another connection and the
// view turned to its page: the test set's serial mapping, which every row hears, leaves the view
// there.
TEST_F(DeviceConnectionTest, AnotherConnectionsSerialMappingLeavesTheView)
{
    if (ranElsewhere())
        return;
    const QString navigation = ConnectionWidgetNavigation(context, QStringLiteral("Home"));
    // An established connection turns the view only to an application whose instance is active.
    // Without this the replay would leave the page on Home and the wait below would fail.
    ASSERT_TRUE(ConnectionWidgetPut(
        JoinPath({"applications", "instances", "PartialDischarges", "active"}), true));
    recordConnection(QStringLiteral("shown_replay"), QStringLiteral("pd"),
                     QStringLiteral("pd_replay"), QStringLiteral("pdr:////data/run 3.pdr"));
    recordConnection(QStringLiteral("test_set"), QStringLiteral("dac"),
                     QStringLiteral("dac_drelm_1"), QStringLiteral("dac://10.1.2.5:6000"));
    DeviceConnection replay(context, QStringLiteral("shown_replay"), nullptr);
    replay.refreshConnectionStatus(CommonDRELM::Established);
    // The replay's own page change must be over before the page is set to "DAC" below. If it
    // arrived late, it would look like a reaction to the other connection's mapping.
    EXPECT_TRUE(ConnectionWidgetEventually(navigation, QStringLiteral("PartialDischarges")));

    DeviceConnection testSet(context, QStringLiteral("test_set"), nullptr);
    testSet.refreshConnectionStatus(CommonDRELM::Established);
    ASSERT_TRUE(WriteAttribute(navigation, QStringLiteral("DAC")));
    ASSERT_TRUE(CreateAttribute(ConnectionWidgetModules(context, {"dac", "devices", "available"}),
                                QStringLiteral("S7")));
    ASSERT_TRUE(CreateAttribute(ConnectionWidgetModules(context, {"drelm", "serial_mapping", "S7"}),
                                QStringLiteral("test_set")));
    auto *information = testSet.findChild<QLabel *>(QStringLiteral("lblDeviceInformation"));
    // Once the test set's line shows S7, the mapping has been delivered at least to that line.
    // Only from then on does it make sense to watch whether the replay's line moves the page.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return information->text().startsWith(QStringLiteral("[#S7] ")); }, 5000))
        << information->text().toStdString();
    // The replay's row hears the mapping in its own time.
    EXPECT_FALSE(QTest::qWaitFor(
        [&] { return ReadAttribute(navigation).toString() != QLatin1String("DAC"); }, 1000))
        << ReadAttribute(navigation).toString().toStdString();
}

TEST_F(DeviceConnectionTest, FileConnectionsShowTheirPathAndOnlyStatusChangesNavigate)
{
    if (ranElsewhere())
        return;
    const QString navigation = ConnectionWidgetNavigation(context, QStringLiteral("Home"));
    ASSERT_TRUE(ConnectionWidgetPut(
        JoinPath({"applications", "instances", "ConnectionManager", "active"}), true));
    // The flag of the replay's application is off, so establishing the connection must not leave
    // the page. The connection manager's flag is on, which lets the connecting state turn the view
    // to it.
    ASSERT_TRUE(ConnectionWidgetPut(
        JoinPath({"applications", "instances", "PartialDischarges", "active"}), false));
    recordConnection(QStringLiteral("file"), QStringLiteral("pd"), QStringLiteral("pd_replay"),
                     QStringLiteral("pdr:////data/run 1.pdr"));
    // This URL has the prefix and no file path behind it. The line then shows the machine's host
    // name in place of the path.
    recordConnection(QStringLiteral("root"), QStringLiteral("pd"), QStringLiteral("pd_replay"),
                     QStringLiteral("pdr:///"));

    // Created while connecting: shows the connection manager page.
    DeviceConnection file(context, QStringLiteral("file"), nullptr);
    EXPECT_EQ(file.findChild<QLabel *>(QStringLiteral("lblDeviceInformation"))->text(),
              QStringLiteral("[Unknown Device] File path: /data/run 1.pdr Status: Establishing "
                             "connection"));
    EXPECT_TRUE(ConnectionWidgetEventually(navigation, QStringLiteral("ConnectionManager")));
    // No editor for replays: no link.
    EXPECT_TRUE(file.findChild<QLabel *>(QStringLiteral("lblConnectionParameter"))->isHidden());

    // The application of the established replay is not active: the page stays.
    ASSERT_TRUE(WriteAttribute(navigation, QStringLiteral("Home")));
    file.refreshConnectionStatus(CommonDRELM::Established);
    EXPECT_EQ(ReadAttribute(navigation).toString(), QStringLiteral("Home"));
    EXPECT_EQ(file.findChild<QLabel *>(QStringLiteral("lblDeviceInformation"))->text(),
              QStringLiteral("[Unkown] File path: /data/run 1.pdr Status: Connection established"));

    // A language change rebuilds the texts without navigating.
    file.refreshConnectionStatus(CommonDRELM::Failed);
    ASSERT_TRUE(WriteAttribute(navigation, QStringLiteral("Home")));
    QEvent languageChange(QEvent::LanguageChange);
    QCoreApplication::sendEvent(qApp, &languageChange);
    EXPECT_EQ(ReadAttribute(navigation).toString(), QStringLiteral("Home"));
    EXPECT_EQ(file.findChild<QLabel *>(QStringLiteral("lblDeviceInformation"))->text(),
              QStringLiteral("[Unknown Device] File path: /data/run 1.pdr Status: Connection "
                             "failed"));

    DeviceConnection root(context, QStringLiteral("root"), nullptr);
    root.refreshConnectionStatus(CommonDRELM::Disconnected);
    EXPECT_EQ(root.findChild<QLabel *>(QStringLiteral("lblDeviceInformation"))->text(),
              QStringLiteral("[Unkown] File path: %1 Status: Disconnected")
                  .arg(QSysInfo::machineHostName()));
}

// The page a connection's status turns the view to: an established connection turns to its
// application, unless the program cannot serve the device's data (a PD detector over SSH says so
// on its row and the view stays); a legacy replay that fails to open stays on the replay page,
// which says why.
TEST_F(DeviceConnectionTest, AConnectionsStatusTurnsTheViewOnlyWhereItIsServedOrExplained)
{
    if (ranElsewhere())
        return;
    const QString navigation =
        ConnectionWidgetNavigation(context, QStringLiteral("ConnectionManager"));
    // Both applications are active, so where a row's view stays put, the reason is the
    // connection's series and status and not a missing application.
    for (const char *application : {"ConnectionManager", "PartialDischarges"})
        ASSERT_TRUE(ConnectionWidgetPut(
            JoinPath({"applications", "instances", application, "active"}), true));
    // The column "from" is the page before the status arrives, "page" the one expected after it.
    // The detector stays on the connection manager, the replay leaves it, and the failed legacy
    // replay stays on the page of its application instead of being sent to the connection manager.
    const struct
    {
        const char *id;
        const char *series;
        const char *url;
        CommonDRELM::ConnectionStatus status;
        const char *from;
        const char *line;
        const char *page;
    } rows[] = {
        {"detector", "pd", "ssh://127.0.0.1:6000", CommonDRELM::Established, "ConnectionManager",
         "[Unkown] Host: 127.0.0.1 Port: 6000 Status: connected; live detector data are not "
         "supported",
         "ConnectionManager"},
        {"replay", "pd_replay", "pdr:////data/run 2.pdr", CommonDRELM::Established,
         "ConnectionManager", "[Unkown] File path: /data/run 2.pdr Status: Connection established",
         "PartialDischarges"},
        {"legacy failed", "pd_replay_legacy", "rud:////data/gone.rud", CommonDRELM::Failed,
         "PartialDischarges",
         "[Unknown Device] File path: /data/gone.rud Status: Connection failed",
         "PartialDischarges"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.id);
        // The previous row may have turned the view, as the replay row does, so each row sets its
        // own starting page before its line exists.
        ASSERT_TRUE(WriteAttribute(navigation, QLatin1String(row.from)));
        // The row's name doubles as the connection's id, which is one part of an attribute path.
        // The blank is replaced for that: "legacy failed" becomes "legacy_failed".
        const QString id = QString::fromLatin1(row.id).replace(' ', '_');
        recordConnection(id, QStringLiteral("pd"), QLatin1String(row.series),
                         QLatin1String(row.url));
        DeviceConnection line(context, id, nullptr);
        line.refreshConnectionStatus(row.status);
        EXPECT_EQ(line.findChild<QLabel *>(QStringLiteral("lblDeviceInformation"))->text(),
                  QLatin1String(row.line));
        EXPECT_TRUE(ConnectionWidgetEventually(navigation, QLatin1String(row.page)))
            << ReadAttribute(navigation).toString().toStdString();
    }
}

// The link over a test set's connection closed it and opens it again itself: the connecting and
// the failed attempts of that reopen leave the view on the page shown (a held test's page). Once
// the link has closed it for good, the operator's reconnect turns the view to the connection
// manager again.
TEST_F(DeviceConnectionTest, TheLinksOwnReopenLeavesTheViewOnThePageShown)
{
    if (ranElsewhere())
        return;
    const QString navigation = ConnectionWidgetNavigation(context, QStringLiteral("DAC"));
    for (const char *application : {"ConnectionManager", "DAC"})
        ASSERT_TRUE(ConnectionWidgetPut(
            JoinPath({"applications", "instances", application, "active"}), true));
    const QString id = QStringLiteral("reopened");
    recordConnection(id, QStringLiteral("dac"), QStringLiteral("dac_drelm_1"),
                     QStringLiteral("dac://10.1.2.5:6000"));
    const QString linkState = ConnectionWidgetConnectionPath(context, id, "link_state");
    // The state is in place before the line is made and through all statuses of the first part. It
    // alone distinguishes these attempts from an operator's reconnect, which has the same
    // statuses.
    ASSERT_TRUE(CreateAttribute(linkState, QStringLiteral("reopening")));

    DeviceConnection line(context, id, nullptr);
    // This is the course of one loss and reopen with a failed attempt in between. Establishing
    // turns to the DAC page, which is already shown, so any other page seen afterwards comes from
    // the later statuses.
    for (const CommonDRELM::ConnectionStatus status :
         {CommonDRELM::Established, CommonDRELM::Disconnected, CommonDRELM::Connecting,
          CommonDRELM::Failed, CommonDRELM::Connecting})
        line.refreshConnectionStatus(status);
    // The wait is expected to run out: it ends early only if the page changes. A single read would
    // not do, because the line's write to the navigation can arrive after the call that caused it.
    EXPECT_FALSE(QTest::qWaitFor(
        [&] { return ReadAttribute(navigation).toString() != QLatin1String("DAC"); }, 1000))
        << ReadAttribute(navigation).toString().toStdString();

    ASSERT_TRUE(WriteAttribute(linkState, QStringLiteral("closed")));
    // The line is still at Connecting from the loop above. Going through Disconnected makes the
    // following Connecting a change of status, which is what turns the view.
    line.refreshConnectionStatus(CommonDRELM::Disconnected);
    line.refreshConnectionStatus(CommonDRELM::Connecting);
    EXPECT_TRUE(ConnectionWidgetEventually(navigation, QStringLiteral("ConnectionManager")))
        << ReadAttribute(navigation).toString().toStdString();
}

TEST_F(ReplayConnectionEditorTest, ConnectOffersOnlyExistingFilesNotYetOpen)
{
    if (ranElsewhere())
        return;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString open = folder.filePath(QStringLiteral("open.pdr"));
    const QString other = folder.filePath(QStringLiteral("other.pdr"));
    for (const QString &path : {open, other}) {
        // Opening for writing creates the file, and the destructor closes it again. The files stay
        // empty, since their contents play no part here.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A transport that only fails: the request is what counts here.
    const auto failing = [](const QVariant &) -> Shared::Communication::Connections::ConnectionPtr {
        // The port refuses connections, so a request gets its id and its recorded URL but no
        // replay is ever opened.
        return std::make_shared<Shared::Communication::Connections::TcpConnection>(
            QStringLiteral("127.0.0.1"), Testing::RefusingLoopbackPort(), 1,
            QAbstractSocket::IPv4Protocol);
    };
    // Both schemes lead to the same transport, so the URL checked at the end is what tells which
    // of them the editor used.
    const auto manager = ConnectionManager::InstallConnectionManager(
        context, QStringLiteral("pd"), QStringLiteral("pd_replay"),
        {{QStringLiteral("pdr"), failing}, {QStringLiteral("pdrz"), failing}}, nullptr, 0);
    ASSERT_TRUE(manager);
    const auto counter =
        ReadAttribute(ConnectionWidgetClassPath(context, "pd", "pd_replay", "active_connections"))
            .value<ActiveConnectionsCounterPtr>();
    ASSERT_TRUE(counter);
    // The prefix is put in front of the complete path, the same form the editor's request is
    // expected to have below. The button finds the open file through this record.
    recordConnection(QStringLiteral("r1"), QStringLiteral("pd"), QStringLiteral("pd_replay"),
                     QStringLiteral("pdr:///") + open);
    counter->onConnectionEvent(CommonDRELM::Established, QStringLiteral("r1"));

    ConnectionEditorPdReplayApplication editor(context, QStringLiteral("pd"),
                                               QStringLiteral("pd_replay"), nullptr);
    auto *path = editor.findChild<QLineEdit *>(QStringLiteral("edtFileNamePath"));
    auto *button = editor.findChild<QPushButton *>(QStringLiteral("btnConnect"));
    EXPECT_TRUE(button->isHidden());
    // The button only compares the typed path with those of the open connections. A trailing blank
    // makes it a different path, so the button shows although no such file exists; that is found
    // out at the click.
    const struct
    {
        const char *name;
        QString path;
        bool shown;
    } rows[] = {
        {"open file", open, false},
        {"open file with a trailing blank", open + QLatin1Char(' '), true},
        {"other file", other, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ConnectionWidgetType(path, row.path);
        EXPECT_EQ(!button->isHidden(), row.shown);
    }

    // A file that does not exist is refused with a clear line; an existing one is requested
    // with the first scheme and the path as shown.
    ConnectionWidgetType(path, open + QLatin1Char(' '));
    // The spy stands before both clicks. As its first entry is later expected to carry the URL of
    // the second file, it also proves that the refused click requested nothing.
    QSignalSpy requests(manager.get(), &ConnectionManager::deviceConnectStatusChanged);
    // The level is raised before the capture and the click, so that the refusal reaches the
    // capture even if it is logged as a debug line. It drops back at the end of the test.
    const ConnectionWidgetDebugLevel debug;
    Testing::LogCapture capture;
    button->click();
    EXPECT_TRUE(capture.contains(
        QStringLiteral("ConnectionEditorPdReplayApplication::on_btnConnect_clicked() could not "
                       "open file=%1 ")
            .arg(open)));
    ConnectionWidgetType(path, other);
    button->click();
    // The status may already be reported during the click. Waiting without looking at the count
    // first would then miss that signal and wait for another one.
    ASSERT_TRUE(requests.count() > 0 || requests.wait(5000));
    // The signal's first argument is the id the manager gave the new connection. It is the key to
    // the URL recorded for it.
    const QString id = requests.at(0).at(0).toString();
    EXPECT_EQ(ReadAttribute(ConnectionWidgetConnectionPath(context, id, "url")).toString(),
              QStringLiteral("pdr:///") + other);

    // When the open connection goes, its file may be requested again.
    counter->onConnectionEvent(CommonDRELM::Disconnected, QStringLiteral("r1"));
    ConnectionWidgetType(path, open);
    EXPECT_TRUE(button->isHidden());
}

TEST(ClassSeriesRegistry, TableAnswersEachLookup)
{
    // Class and series have to match as a pair and with their case: "dac" with "pd" and "pd" with
    // "PD" are both unknown. Unknown pairs get the two names joined by a blank as caption, which
    // for two empty names leaves a single blank.
    const struct
    {
        const char *cls;
        const char *series;
        bool valid;
        bool editor;
        const char *application;
        const char *caption;
    } rows[] = {
        {"pd", "pd", true, true, "PartialDischarges", "PD device"},
        {"pd", "pd_replay_legacy", true, false, "PartialDischarges", "PD legacy replay"},
        {"pd", "pd_replay", true, false, "PartialDischarges", "PD Replay"},
        {"pd", "pd_server", true, false, "PartialDischarges", "PD Server"},
        {"dac", "dac_drelm_1", true, true, "DAC", "DAC device"},
        {"dac", "pd", false, false, "", "dac pd"},
        {"pd", "PD", false, false, "", "pd PD"},
        {"tdr", "tdr_1", false, false, "", "tdr tdr_1"},
        {"", "", false, false, "", " "},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.cls) + "/" + row.series);
        const QString cls = QLatin1String(row.cls);
        const QString series = QLatin1String(row.series);
        EXPECT_EQ(ClassSeriesInstance(cls, series).isValid(), row.valid);
        // Having an editor and being opened and closed by hand go together in all rows. Being
        // valid is not enough for either: the replays and the server are known but have no editor.
        EXPECT_EQ(ClassSeriesInstance::HasConnectionEditor(cls, series), row.editor);
        EXPECT_EQ(ClassSeriesInstance::CanManuallyOpenAndCloseConnection(cls, series), row.editor);
        EXPECT_EQ(ClassSeriesInstance::GetApplicationIdentification(cls, series),
                  QLatin1String(row.application));
        EXPECT_EQ(ClassSeriesInstance::GetConnectionEditorButtonCaption(cls, series),
                  QLatin1String(row.caption));
        // Pictures and icons exist exactly for the valid pairs. For an unknown pair the lookups
        // return null objects, which callers have to expect.
        EXPECT_EQ(ClassSeriesInstance::GetPixmapForDevice(cls, series).isNull(), !row.valid);
        EXPECT_EQ(ClassSeriesInstance::GetIconForDevice(cls, series).isNull(), !row.valid);
        EXPECT_EQ(ClassSeriesInstance::GetConnectionIconForDevice(cls, series).isNull(),
                  !row.valid);

        // The button is made without a parent, so the test owns it and has to delete it. An
        // unknown pair still yields a usable button, with the fallback caption and no icon.
        const std::unique_ptr<QToolButton> button(
            ClassSeriesInstance::CreateConnectionEditorSelectButton(cls, series, nullptr));
        EXPECT_EQ(button->text(), QLatin1String(row.caption));
        EXPECT_TRUE(button->isCheckable());
        // The button carries the ids it was asked for as properties, unchanged even for an unknown
        // pair, so that class and series can be read back from the button alone.
        EXPECT_EQ(button->property("class_id").toString(), cls);
        EXPECT_EQ(button->property("series_id").toString(), series);
        EXPECT_EQ(button->property("subStyle").toString(), QStringLiteral("flatStyle"));
        EXPECT_EQ(button->icon().isNull(), !row.valid);
    }
    EXPECT_FALSE(ClassSeriesInstance().isValid());
    // The DAC picture is found although its path has no suffix.
    EXPECT_TRUE(
        ConnectionWidgetSameImage(ClassSeriesInstance::GetPixmapForDevice("dac", "dac_drelm_1"),
                                  QStringLiteral(":/CommonDRELM/Devices/dac_device.png")));

    // The same pair can be given through layout options instead of two arguments. The two keys
    // must be spelled exactly like this to be found.
    const auto options =
        QJsonObject{{"class_identification", "pd"}, {"series_identification", "pd_server"}};
    const ClassSeriesInstance fromOptions(OrientationWithOptions(options));
    EXPECT_EQ(fromOptions.getClassIdentification(), QStringLiteral("pd"));
    EXPECT_EQ(fromOptions.getSeriesIdentification(), QStringLiteral("pd_server"));
    EXPECT_TRUE(fromOptions.isValid());
}

TEST_F(ConnectionWidgetTest, RegistryCreatesEditorsAndReadsTheClassOfConnections)
{
    if (ranElsewhere())
        return;
    // The parent is declared first and owns the editors created below, so they are deleted with it
    // at the end of the test and must not be deleted by hand.
    QWidget parent;
    QPointer<CommonDRELM::Widgets::Connection::ConnectionEditorBase> dac =
        ClassSeriesInstance::CreateConnectionEditor(context, "dac", "dac_drelm_1", &parent);
    ASSERT_TRUE(dac);
    EXPECT_TRUE(qobject_cast<ConnectionEditorDacApplication *>(dac));
    EXPECT_EQ(dac->parent(), &parent);
    EXPECT_EQ(dac->getSeriesIdentification(), QStringLiteral("dac_drelm_1"));
    EXPECT_TRUE(qobject_cast<ConnectionEditorPdApplication *>(
        ClassSeriesInstance::CreateConnectionEditor(context, "pd", "pd", &parent)));
    // A known series without an editor gives a null pointer, so callers must check the result
    // before using it.
    EXPECT_FALSE(ClassSeriesInstance::CreateConnectionEditor(context, "pd", "pd_replay", &parent));

    recordConnection(QStringLiteral("k"), QStringLiteral("pd"), QStringLiteral("pd_server"),
                     QString());
    EXPECT_EQ(ClassSeriesInstance::GetClassIdentification(context, "k"), QStringLiteral("pd"));
    EXPECT_EQ(ClassSeriesInstance::GetSeriesIdentification(context, "k"),
              QStringLiteral("pd_server"));
    // An id that was never recorded reads as an empty class and not as an error.
    EXPECT_EQ(ClassSeriesInstance::GetClassIdentification(context, "missing"), QString());
}

class SsdpLocatorTest : public SsdpSocketTest
{
protected:
    SsdpLocatorTest() : SsdpSocketTest(false) {}

    // The type serves as the key handed to the locator's callbacks, and the service as the class
    // it filters by. Every call draws a new UUID, so two calls with equal arguments still describe
    // two different devices.
    static SsdpDeviceDescription Device(const QString &type, const QString &service,
                                        const QString &location)
    {
        SsdpDeviceDescription device(QUuid::createUuid(), QStringLiteral("example.org"), type,
                                     QStringLiteral("1"), QUrl(location));
        device.addService(QStringLiteral("example.org"), service, QStringLiteral("1"));
        return device;
    }
};

TEST_F(SsdpLocatorTest, ListsReachableDevicesOfItsClassUntilTheyGo)
{
    if (ranElsewhere())
        return;
    QHostAddress local;
    // The announced devices must lie at an address the locator accepts, and the loopback does not
    // count. The locator's own check picks it, so the test works on whatever network the machine
    // has.
    for (const QNetworkInterface &interface : QNetworkInterface::allInterfaces()) {
        if (interface.flags().testFlag(QNetworkInterface::IsLoopBack))
            continue;
        const QHostAddress address = FirstIpv4(interface);
        if (!address.isNull() && UpnpSsdpDeviceClassLocator::IsReachableAddress(address)) {
            local = address;
            break;
        }
    }
    // GTEST_SKIP() leaves the test here, so the address is known to be set in everything that
    // follows.
    if (local.isNull())
        GTEST_SKIP() << "no interface with an IPv4 address besides the loopback";
    const QString host = local.toString();

    // The text callback puts key, address and port into the entry, which lets the checks below
    // read from the list what the locator passed on.
    UpnpSsdpDeviceClassLocator locator(
        QStringLiteral("dac"),
        [](const QString &key, const QHostAddress &address, int port) {
            return QStringLiteral("%1 %2 %3").arg(key, address.toString()).arg(port);
        },
        [](const QString &key) {
            // The key "hidden" gets a null picture, which the locator is expected to take as a
            // reason not to list the device.
            return key == QLatin1String("hidden") ? QPixmap() : QPixmap(8, 8);
        },
        150, nullptr);
    // The locator's own discovery object is a child of it. Emitting that object's signals drives
    // the locator as announcements would, without sending anything over the network.
    auto *discovery = locator.findChild<SsdpDeviceDiscovery *>();
    ASSERT_TRUE(discovery);
    auto *list = locator.findChild<QListWidget *>(QStringLiteral("listLocatedDevices"));
    const auto texts = [list] {
        QStringList shown;
        for (int row = 0; row < list->count(); ++row)
            shown << list->item(row)->text();
        return shown;
    };
    EXPECT_TRUE(locator.isHidden());

    // The announced expiry lies a minute ahead, far beyond the waits below. A device that vanishes
    // earlier has therefore gone by the locator's own time-out.
    const QDateTime later = QDateTime::currentDateTime().addSecs(60);
    const auto first = Device("B-set", "dac", QStringLiteral("http://%1:8080/d.xml").arg(host));
    Q_EMIT discovery->discovered(first, later);
    // The location names no port, which QUrl reports as -1. The locator passes that on and does
    // not put in a default.
    Q_EMIT discovery->discovered(
        Device("A-set", "dac", QStringLiteral("http://%1/d.xml").arg(host)), later);
    // Another device with the same key at the same address, with port 1 instead of 8080. The entry
    // found first stays, and no second one appears.
    Q_EMIT discovery->discovered(Device("B-set", "dac", QStringLiteral("http://%1:1/").arg(host)),
                                 later);
    // The service names another class than the locator's "dac", so the device is left out in spite
    // of its good address.
    Q_EMIT discovery->discovered(Device("C-pd", "zelvik", QStringLiteral("http://%1/").arg(host)),
                                 later);
    // The address is well formed but not one this machine can reach directly, so it is left out.
    Q_EMIT discovery->discovered(Device("far", "dac", QStringLiteral("http://203.0.113.9/")),
                                 later);
    // The host is a name and not an address. The locator lists numeric addresses and does not look
    // names up.
    Q_EMIT discovery->discovered(Device("named", "dac", QStringLiteral("http://set.local/")),
                                 later);
    Q_EMIT discovery->discovered(Device("hidden", "dac", QStringLiteral("http://%1/").arg(host)),
                                 later);
    EXPECT_FALSE(locator.isHidden());
    // Two of the seven devices remain. They are sorted by their text: A-set comes first although
    // B-set was announced before it.
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("A-set %1 -1").arg(host),
                                    QStringLiteral("B-set %1 8080").arg(host)}));

    // A click reports address and port; a selection survives refreshes.
    QList<QPair<QHostAddress, int>> clicked;
    QList<QPair<QHostAddress, int>> doubleClicked;
    QObject::connect(&locator, &UpnpSsdpDeviceClassLocator::deviceClicked,
                     [&clicked](const QHostAddress &ip, int port) {
                         clicked.append({ip, port});
                     });
    QObject::connect(&locator, &UpnpSsdpDeviceClassLocator::deviceDoubleClicked,
                     [&doubleClicked](const QHostAddress &ip, int port) {
                         doubleClicked.append({ip, port});
                     });
    list->item(1)->setSelected(true);
    // The signal is emitted by hand, so the item has to be selected separately beforehand. The
    // address and the port 8080 must come from the device behind the entry.
    Q_EMIT list->itemClicked(list->item(1));
    EXPECT_EQ(clicked, (QList<QPair<QHostAddress, int>>{{local, 8080}}));
    // An update refreshes the list, and the operator's selection must not be lost whenever a
    // device announces itself again.
    Q_EMIT discovery->updated(first, later);
    EXPECT_TRUE(list->item(1)->isSelected());
    Q_EMIT list->itemDoubleClicked(list->item(1));
    EXPECT_EQ(doubleClicked, (QList<QPair<QHostAddress, int>>{{local, 8080}}));
    // A double click clears the selection, unlike the single click and the update above, which
    // leave it alone.
    EXPECT_FALSE(list->item(1)->isSelected());

    // Lost goes at once; a device no longer announced goes after the timeout.
    Q_EMIT discovery->lost(first);
    // The other B-set on port 1 does not move up into the free place: it was passed over when it
    // was announced and is not kept in reserve.
    EXPECT_EQ(texts(), QStringList{QStringLiteral("A-set %1 -1").arg(host)});
    // Nothing announces A-set again, so it runs into the time-out given to the constructor. With
    // the last entry gone the whole locator hides itself, the state it started in.
    ASSERT_TRUE(QTest::qWaitFor([&locator] { return locator.isHidden(); }, 5000));
    EXPECT_EQ(list->count(), 0);
    // Updates never bring a device back.
    Q_EMIT discovery->updated(first, later);
    EXPECT_TRUE(locator.isHidden());
}

// A catalogue row for the locator names its full class as the context.
TEST_F(SsdpLocatorTest, TextsAreTranslatedInTheContextOfTheFullClassName)
{
    if (ranElsewhere())
        return;
    // The translator must exist before the locator is made, since the texts are set during
    // construction. It puts brackets around texts asked for in this context, so a text without
    // them would have been looked up under another class name.
    const Testing::ContextMarkingTranslator marking(
        QStringLiteral("CommonDRELM::LayoutElements::Connection::UpnpSsdpDeviceClassLocator"));
    // The callbacks may stay empty because the test reads just the title and the label and adds no
    // device.
    const UpnpSsdpDeviceClassLocator locator(QStringLiteral("dac"), {}, {}, 10000, nullptr);
    EXPECT_EQ(locator.windowTitle(), QStringLiteral("[Form]"));
    EXPECT_EQ(locator.findChild<QLabel *>(QStringLiteral("lblLocatedDevices"))->text(),
              QStringLiteral("[The following devices were found automatically (double click to "
                             "connect)]"));
}

} // namespace TrastorTests
