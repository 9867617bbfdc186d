/*
 * Drives the connection list, the connection editor and the connection warning through published
 * attributes and checks what they show. The list and the editor react to counters published under
 * a class and series: connection events on a counter become rows of the list, and a class and
 * series becomes a page of the editor's stack. The warning follows the status and close reason of
 * one device's connection and writes back a reconnect request. Changes to attributes may arrive
 * only when events are processed, so tests wait for the first visible effect before they check
 * details.
 */
#include "LayoutElements/PdScreenFixture.h"

#include "Testing/LogCapture.h"

#include <CommonDRELM/Connections/ActiveConnectionsCounter.h>
#include <CommonDRELM/LayoutElements/Connection/ConnectionEditor.h>
#include <CommonDRELM/LayoutElements/Connection/ConnectionList.h>
#include <CommonDRELM/LayoutElements/Connection/ConnectionWarning.h>
#include <CommonDRELM/Widgets/Connection/ConnectionEditorBase.h>
#include <CommonDRELM/Widgets/Connection/DeviceConnection.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace PdScreenTests {
namespace {

using CommonDRELM::Connections::ActiveConnectionsCounter;
using CommonDRELM::Connections::ActiveConnectionsCounterPtr;
using CommonDRELM::LayoutElements::Connection::ConnectionEditor;
using CommonDRELM::LayoutElements::Connection::ConnectionList;
using CommonDRELM::LayoutElements::Connection::ConnectionWarning;
using CommonDRELM::Widgets::Connection::ConnectionEditorBase;
using CommonDRELM::Widgets::Connection::DeviceConnection;

class ConnectionElements : public PdScreen
{
protected:
    // Publishing and removing a counter must use the same path, because the editor takes the class
    // and the series from its elements.
    QString counterPath(const QString &deviceClass, const QString &series) const
    {
        return modules({"classes", deviceClass, series, "active_connections"});
    }
    // A manager's counter published under the class and series.
    ActiveConnectionsCounterPtr publishCounter(const QString &deviceClass, const QString &series)
    {
        auto counter = std::make_shared<ActiveConnectionsCounter>();
        publish({{counterPath(deviceClass, series), QVariant::fromValue(counter)}});
        return counter;
    }
    // Removes a published attribute, as when a manager goes away; the PostDelete flag asks for the
    // notification that elements react to. The result tells whether the deletion succeeded, and
    // the caller asserts it.
    static bool removeAttribute(const QString &path)
    {
        return TrastorTests::AppConfig()->getAttributesManipulationInterface()->deleteAttribute(
            path, Bramlet::Notification::PostDelete);
    }
    // The connection ids of the list's rows, top to bottom, and the status each shows.
    static QStringList rows(const ConnectionList &list)
    {
        QStringList shown;
        // Only direct children are taken, and their order is that of the list's child objects, not
        // of their geometry.
        for (const auto *row :
             list.findChildren<DeviceConnection *>(QString(), Qt::FindDirectChildrenOnly)) {
            const QString information =
                row->findChild<QLabel *>(QStringLiteral("lblDeviceInformation"))->text();
            // The status is everything after the first "Status: " in the label, so a row reads
            // like "c1|Connection established". A label without that marker would leave nothing
            // after the bar.
            shown << row->getConnectionIdentification() + QLatin1Char('|') +
                         information.section(QStringLiteral("Status: "), 1);
        }
        return shown;
    }
    Shared::Layout::Orientation connectionOrientation(const QJsonObject &options) const
    {
        return TrastorTests::OrientationWithOptions(options);
    }
};

TEST_F(ConnectionElements, ListShowsOneRowPerConnectionOfAllCounters)
{
    // The list exists before any counter is published, so this test covers the path by
    // notification; the next one covers counters that are found at construction.
    ConnectionList list(context, connectionOrientation({}));
    list.resize(654, 300);
    list.show();
    auto *none = child<QLabel>(list, "lblNoConnections");
    EXPECT_TRUE(none->isVisible());
    EXPECT_TRUE(rows(list).isEmpty());

    // A value that is no counter is passed over; the counter written later is taken.
    publish({{counterPath("dac", "dac_drelm_1"), QStringLiteral("not a counter")}});
    const auto dac = std::make_shared<ActiveConnectionsCounter>();
    publish({{counterPath("dac", "dac_drelm_1"), QVariant::fromValue(dac)}});
    dac->onConnectionEvent(CommonDRELM::Established, QStringLiteral("c1"));
    // The list may hear of the new counter only when events are processed, hence the wait for its
    // first row.
    ASSERT_TRUE(Testing::WaitUntil([&] { return rows(list).size() == 1; }));
    EXPECT_FALSE(none->isVisible());
    EXPECT_EQ(rows(list), QStringList{"c1|Connection established"});

    // The list already follows this counter, so the changed status is expected at once, without a
    // wait.
    dac->onConnectionEvent(CommonDRELM::Disconnected, QStringLiteral("c1"));
    EXPECT_EQ(rows(list), QStringList{"c1|Disconnected"}) << "the row follows, no second one";

    const auto pd = publishCounter("pd", "pd");
    pd->onConnectionEvent(CommonDRELM::Connecting, QStringLiteral("c2"));
    ASSERT_TRUE(Testing::WaitUntil([&] { return rows(list).size() == 2; }));
    // The same id reported by a second counter updates its one row.
    pd->onConnectionEvent(CommonDRELM::Established, QStringLiteral("c1"));
    // The row of c1 keeps its first place and goes from Disconnected to established, although the
    // event came from the other counter.
    EXPECT_EQ(rows(list), (QStringList{"c1|Connection established", "c2|Establishing connection"}));
    screenshot(list, QStringLiteral("connection-list"));
}

TEST_F(ConnectionElements, ElementsMadeLaterShowTheCountersAlreadyPublished)
{
    // Both the counter and its event precede the elements, so the row and the editors below have
    // to come from what the constructors read. No wait is used for that reason.
    const auto dac = publishCounter("dac", "dac_drelm_1");
    dac->onConnectionEvent(CommonDRELM::Failed, QStringLiteral("c7"));
    // This counter has no connections: it adds nothing to the list but still gives the editor its
    // second page.
    publishCounter("pd", "pd");
    ConnectionList list(context, connectionOrientation({}));
    EXPECT_EQ(rows(list), QStringList{"c7|Connection failed"});
    EXPECT_TRUE(child<QLabel>(list, "lblNoConnections")->isHidden());
    ConnectionEditor editor(context, connectionOrientation({}));
    EXPECT_EQ(child<QStackedWidget>(editor, "swConnectionEditors")->count(), 2);
}

TEST_F(ConnectionElements, EditorPerClassAndSeriesWithSelectButtonsFromTwoOn)
{
    ConnectionEditor element(context, connectionOrientation({}));
    element.resize(749, 400);
    element.show();
    auto *stack = child<QStackedWidget>(element, "swConnectionEditors");
    auto *buttonRow = child<QWidget>(element, "widgetConnectionButtons");
    // The buttons are looked up anew on each call, because they come and go with the editors.
    const auto buttons = [&] { return buttonRow->findChildren<QToolButton *>(); };
    EXPECT_EQ(stack->count(), 0);

    publishCounter("dac", "dac_drelm_1");
    ASSERT_TRUE(Testing::WaitUntil([&] { return stack->count() == 1; }));
    EXPECT_FALSE(buttonRow->isVisible()) << "a single editor is shown alone";

    publishCounter("pd", "pd");
    // Published before the wait, so that the legacy series has its chance to add a page while the
    // test waits for the second one.
    publishCounter("pd", "pd_replay_legacy");
    ASSERT_TRUE(Testing::WaitUntil([&] { return stack->count() == 2; }));
    // A second report for a class and series adds no second editor.
    publishCounter("pd", "pd");
    // A wait for a count of 2 would pass at once and prove nothing, so the event loop runs for 50
    // ms to let an unwanted third editor appear.
    QTest::qWait(50);
    EXPECT_EQ(stack->count(), 2) << "the legacy replay has no editor";
    EXPECT_TRUE(buttonRow->isVisible());
    ASSERT_EQ(buttons().size(), 2);
    // Pages and buttons stand in the order in which the counters were published: dac at 0, pd at
    // 1. The index of a button is therefore used for its page as well.
    auto *dac = qobject_cast<ConnectionEditorBase *>(stack->widget(0));
    auto *pd = qobject_cast<ConnectionEditorBase *>(stack->widget(1));
    ASSERT_TRUE(dac && pd);
    EXPECT_EQ(dac->getSeriesIdentification(), "dac_drelm_1");
    EXPECT_EQ(pd->getSeriesIdentification(), "pd");
    EXPECT_EQ(stack->currentWidget(), dac);
    EXPECT_TRUE(buttons().at(0)->isChecked());
    EXPECT_FALSE(buttons().at(1)->isChecked());
    EXPECT_EQ(buttons().at(1)->text(), "PD device");
    screenshot(element, QStringLiteral("connection-editor-two-devices"));

    buttons().at(1)->click();
    EXPECT_EQ(stack->currentWidget(), pd);
    EXPECT_FALSE(buttons().at(0)->isChecked());
    EXPECT_TRUE(buttons().at(1)->isChecked());

    // The pd editor is the current one when its counter is removed, so this also checks that the
    // stack falls back to the remaining editor.
    ASSERT_TRUE(removeAttribute(counterPath("pd", "pd")));
    ASSERT_TRUE(Testing::WaitUntil([&] { return stack->count() == 1; }));
    EXPECT_EQ(stack->currentWidget(), dac);
    EXPECT_FALSE(buttonRow->isVisible());
    // A button deleted with deleteLater stays a child until its deferred delete is handled. The
    // call handles such events for all objects, after which only the dac button is left, in a row
    // that is now hidden.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(buttons().size(), 1);
}

// The connection page as the operator meets it: the list of connections above the editor, both
// on the screen before the managers and their connections come. Tab goes through the visible
// stops top to bottom and left to right, from the field before the page to the one after it.
TEST_F(ConnectionElements, TabGoesThroughThePageInReadingOrder)
{
    // The page lives on the stack and becomes the parent of the widgets added to its layout, so
    // the plain new calls below need no delete.
    QWidget page;
    auto *layout = new QVBoxLayout(&page);
    auto *before = new QLineEdit();
    before->setObjectName(QStringLiteral("before"));
    layout->addWidget(before);
    layout->addWidget(new ConnectionList(context, connectionOrientation({})));
    auto *editor = new ConnectionEditor(context, connectionOrientation({}));
    layout->addWidget(editor);
    auto *after = new QLineEdit();
    after->setObjectName(QStringLiteral("after"));
    layout->addWidget(after);
    page.resize(800, 700);
    page.show();
    // Without an active window there is no focus widget, and the Tab keys below would have no
    // target.
    QApplication::setActiveWindow(&page);

    const auto dac = publishCounter("dac", "dac_drelm_1");
    publishCounter("pd", "pd");
    auto *stack = child<QStackedWidget>(*editor, "swConnectionEditors");
    ASSERT_TRUE(Testing::WaitUntil([&] { return stack->count() == 2; }));
    dac->onConnectionEvent(CommonDRELM::Failed, QStringLiteral("c1"));
    dac->onConnectionEvent(CommonDRELM::Established, QStringLiteral("c2"));
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return page.findChildren<DeviceConnection *>().size() == 2; }));
    // Lets the layout place the new rows first, because the expected order is computed from the
    // positions on the page.
    QCoreApplication::processEvents();

    // Reading order: a stop wholly above another comes first, side by side the left one.
    QList<QWidget *> expected;
    // A stop accepts Tab focus and is visible and enabled, which leaves out the fields on the
    // hidden page of the editor stack.
    for (QWidget *widget : page.findChildren<QWidget *>()) {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() && widget->isEnabled())
            expected << widget;
    }
    // Widgets have different parents, so their positions are mapped to the page before they are
    // compared.
    const auto placed = [&](const QWidget *widget) {
        return QRect(widget->mapTo(&page, QPoint()), widget->size());
    };
    std::stable_sort(expected.begin(), expected.end(), [&](QWidget *left, QWidget *right) {
        const QRect a = placed(left);
        const QRect b = placed(right);
        // The bottom of a QRect is its last row of pixels: a widget with top 0 and height 30 ends
        // at 29. A neighbour with top 30 comes after it because 29 < 30, while one with top 20
        // overlaps it and is ordered by its left edge.
        if (a.bottom() < b.top() || b.bottom() < a.top())
            return a.top() < b.top();
        return a.left() < b.left();
    });
    // Widgets without an object name are shown by their class name, so that a failed comparison
    // can still be read.
    const auto names = [](const QList<QWidget *> &widgets) {
        QStringList shown;
        for (const QWidget *widget : widgets)
            shown << (widget->objectName().isEmpty()
                          ? QString::fromLatin1(widget->metaObject()->className())
                          : widget->objectName());
        return shown.join(QLatin1Char(','));
    };
    // Keeps the comparison from passing on a page that is nearly empty; the fields before and
    // after the page are part of the count.
    ASSERT_GE(expected.size(), 7) << names(expected).toStdString();

    QList<QWidget *> visited{before};
    before->setFocus(Qt::TabFocusReason);
    // The walk ends at the last field, or three entries past the expected number if focus never
    // gets there. With 7 expected stops it gives up at 10 entries, and the comparison then shows
    // the order taken.
    while (visited.size() < expected.size() + 3 && visited.last() != after) {
        // Each key goes to the widget that has the focus now, so the walk follows the real focus
        // chain step by step.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget();
    }
    EXPECT_EQ(names(visited).toStdString(), names(expected).toStdString());
    screenshot(page, QStringLiteral("connection-page-tab-order"));
}

TEST_F(ConnectionElements, EditorTakesClassAndSeriesFromTheEndOfLongEnoughPaths)
{
    const struct
    {
        // The limits differ: adding takes at least five path elements, removing at least four.
        // Counted from the end, the class and the series are the third and second last elements.
        const char *name;
        QStringList added;
        QStringList removed;
        int editors;
    } rows[] = {
        {"four elements add nothing", {"classes", "pd", "pd", "active_connections"}, {}, 0},
        {"five elements add", {"x", "classes", "pd", "pd", "active_connections"}, {}, 1},
        {"four elements remove",
         {"x", "classes", "pd", "pd", "active_connections"},
         {"classes", "pd", "pd", "active_connections"},
         0},
        {"three elements remove nothing",
         {"x", "classes", "pd", "pd", "active_connections"},
         {"pd", "pd", "active_connections"},
         1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ConnectionEditor element(context, connectionOrientation({}));
        auto *stack = child<QStackedWidget>(element, "swConnectionEditors");
        // The slots are private and therefore called by name. Within one thread the call is
        // direct, so the page count can be checked without a wait.
        QMetaObject::invokeMethod(&element, "onNewClassSeriesAdded",
                                  Q_ARG(QString, TrastorTests::JoinPath(row.added)));
        if (!row.removed.isEmpty())
            QMetaObject::invokeMethod(&element, "onClassSeriesRemoved",
                                      Q_ARG(QString, TrastorTests::JoinPath(row.removed)));
        EXPECT_EQ(stack->count(), row.editors);
    }
}

// Adds a pd device P1 whose connection attribute points to the node of connection abc, which
// starts as established. Tests change the status of that node and watch the warning.
class ConnectionWarningElement : public ConnectionElements
{
protected:
    void SetUp() override
    {
        ConnectionElements::SetUp();
        // The device holds the path of the connection node and not its values; status and close
        // reason are read below that node.
        publish({{device({"connection"}), connection({})},
                 {connection({"status"}), QStringLiteral("1:established")},
                 {reconnectPath(), QString()}});
    }
    QString connection(const QStringList &elements) const
    {
        // With no elements this is the node itself, with {"status"} the status attribute below it.
        // The last element of the node, abc, is the connection id.
        return modules(QStringList{"drelm", "connections", "abc"} + elements);
    }
    QString reconnectPath() const { return modules({"classes", "pd", "pd", "reconnect"}); }
    // The element is returned without being shown, because showing and hiding itself is part of
    // what is tested. The caller owns it.
    std::unique_ptr<ConnectionWarning> warning(const QJsonObject &options) const
    {
        auto element = std::make_unique<ConnectionWarning>(context, connectionOrientation(options));
        element->resize(450, 41);
        return element;
    }
    static QJsonObject pdDevice()
    {
        return {{"class_identification", "pd"},
                {"series_identification", "pd"},
                {"device_identification", "P1"}};
    }
    void setStatus(const char *status) const
    {
        // The set-up writes number 1 and the first call here writes 2, such as "2:disconnected".
        // The number grows on across tests, so two calls never write the same value, even for the
        // same status.
        static int timestamp = 1;
        publish({{connection({"status"}), QStringLiteral("%1:%2").arg(++timestamp).arg(status)}});
    }
};

TEST_F(ConnectionWarningElement, ShownOnCloseWithTheReasonsMessage)
{
    const auto element = warning(pdDevice());
    auto *message = child<QLabel>(*element, "lblWarningMessage");
    auto *button = child<QPushButton>(*element, "btnReconnect");
    EXPECT_TRUE(element->isHidden()) << "the connection is established";
    EXPECT_FALSE(button->isEnabled());

    // Rows in order: a reason without a message keeps the text of the previous close.
    const struct
    {
        const char *name;
        // Invalid for the first row, which writes no close reason. That row has to stay first,
        // because the loop never removes a reason once it is written.
        QVariant reason;
        QString message;
        // Like the text, the visibility of the button carries over: after the upgrade, reason 2
        // changes neither and the button stays hidden until reason 4.
        bool buttonShown;
    } rows[] = {
        {"no reason", QVariant(), "Connection to device lost!", true},
        {"further reason", 2, "Connection to device lost!", true},
        {"invalid protocol version", 0, "Invalid protocol version received!", true},
        {"serial number", 1, "Failed to retrieve device serial number!", true},
        {"upgrade", 3,
         "Device upgrade active. This will take several minutes. Please do not switch off the "
         "device!",
         false},
        {"reason without message after the upgrade", 2,
         "Device upgrade active. This will take several minutes. Please do not switch off the "
         "device!",
         false},
        {"remote host", 4, "The remote host closed the connection!", true},
        {"out of step", 5,
         "The test set's answers no longer matched the requests: the connection was closed.", true},
        {"no answer", 6, "The device stopped answering: the connection was closed.", true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The reason is written before the status, so that it is in place when the element reacts
        // to the close.
        if (row.reason.isValid())
            publish({{connection({"close_reason"}),
                      QVariant::fromValue(
                          CommonDRELM::ConnectionDisconnectReasons(row.reason.toInt()))}});
        setStatus("disconnected");
        ASSERT_TRUE(Testing::WaitUntil([&] { return !element->isHidden(); }));
        EXPECT_EQ(message->text(), row.message);
        EXPECT_EQ(button->isHidden(), !row.buttonShown);
        // Enabled and shown are separate: only the upgrade, reason 3, disables the button. In the
        // row after it the button is enabled again but still hidden.
        EXPECT_EQ(button->isEnabled(), row.reason != QVariant(3));
        if (row.reason == QVariant(3))
            screenshot(*element, QStringLiteral("connection-warning-upgrade"));
        setStatus("connecting");
        // Gives the notification 20 ms to arrive; a check made at once would pass even if
        // connecting did hide the warning.
        QTest::qWait(20);
        EXPECT_FALSE(element->isHidden()) << "connecting changes nothing";
        // Each row ends with an established connection and a hidden warning, so the next one
        // starts from the same state and its wait for the warning has a meaning.
        setStatus("established");
        ASSERT_TRUE(Testing::WaitUntil([&] { return element->isHidden(); }));
        EXPECT_FALSE(button->isEnabled());
    }
}

TEST_F(ConnectionWarningElement, ReconnectWritesTheConnectionIdToTheManager)
{
    const auto element = warning(pdDevice());
    auto *button = child<QPushButton>(*element, "btnReconnect");
    // The close is the last report: reports of the set-up's writes may still arrive before it.
    setStatus("disconnected");
    ASSERT_TRUE(Testing::WaitUntil([&] { return element->isVisible(); }));
    EXPECT_TRUE(button->isEnabled());
    screenshot(*element, QStringLiteral("connection-warning"));
    button->click();
    // The id expected is the last element of the path that the device's connection attribute
    // points to. The write may arrive late, so it is polled.
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return TrastorTests::ReadAttribute(reconnectPath()).toString() == "abc"; }));
}

TEST_F(ConnectionWarningElement, WithoutClassAndSeriesOnlyLogs)
{
    setStatus("disconnected");
    // The capture starts before the element is made, so it covers the messages from construction
    // to the slot call at the end.
    Testing::LogCapture capture;
    // Only the device is named here; class and series are missing, so the element cannot tell
    // which manager to ask for a reconnect.
    const auto element = warning({{"device_identification", "P1"}});
    element->show();
    // QAbstractButton::click() does nothing on a disabled button, so the message expected next
    // also shows that the button is enabled here.
    child<QPushButton>(*element, "btnReconnect")->click();
    EXPECT_TRUE(capture.contains(
        "ConnectionWarning::on_btnReconnect_clicked() invalid class series instance provided"));
    // The private slot is called by name, which tests the reaction to a close without depending on
    // a status notification.
    QMetaObject::invokeMethod(element.get(), "onConnectionClosed");
    EXPECT_TRUE(capture.contains(
        "ConnectionWarning::onConnectionClosed() invalid class series instance provided"));
    EXPECT_EQ(TrastorTests::ReadAttribute(reconnectPath()).toString(), QString());
}

} // namespace
} // namespace PdScreenTests
