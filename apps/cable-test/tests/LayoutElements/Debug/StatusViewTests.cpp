// The debug status view: its indicators, the refresh that the connection status starts and
// stops, the voltage statistics and their notation, the current-voltage entry and the diagram.
#include "DebugViewSupport.h"

#include <LayoutElements/Debug/StatusView.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <Utilities/CoreLibrary.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace PellwickDebugViewTests {
namespace {

using LayoutElements::Debug::StatusView;

// Upper limit in milliseconds for waits on background storage and notifications. A wait ends as
// soon as its condition holds, so the full ten seconds pass only when a check is about to fail.
constexpr int cStatusViewWaitMs = 10000;

// Puts the elements below the device's own node: the serial with "connection" gives dac, devices,
// the serial and connection under the modules path.
QString DevicePath(const QString &serial, const QStringList &elements)
{
    return ModulesPath(QStringList{"dac", "devices", serial} + elements);
}

// The elements of the device's current-voltage entry, oldest first.
Bramlet::AppData::Interfaces::DataEntryQueryInterface::ElementList
EntryElements(const QString &serial)
{
    const auto repository = Utilities::GetAppDataRepositoryInterface();
    const auto entry = repository ? repository->getDataEntryInterface()->getDataEntryByName(
                                        QStringLiteral("current_voltage_data"), serial)
                                  : nullptr;
    // A missing repository and an entry that does not exist both arrive here as null. The empty
    // list lets a WaitUntil condition call this before the entry is there.
    if (!entry)
        return {};
    // The sort by time stamp is what makes last() in EntryValues the newest element.
    return entry->getQueryInterface()->getDataElements(
        Bramlet::AppData::AllElements,
        Bramlet::AppData::Interfaces::DataEntryQueryInterface::PostProcessor(
            Bramlet::AppData::Interfaces::DataEntryQueryInterface::TimeStampSorter()));
}

// The values of the newest element of the entry; empty without one.
QVector<double> EntryValues(const QString &serial)
{
    const auto elements = EntryElements(serial);
    if (elements.isEmpty())
        return {};
    const auto value = elements.last()->getQueryInterface()->getParsedData();
    // Null data gives an empty vector, and so does data that does not convert to a vector of
    // doubles. Callers therefore check the size before they index.
    return value ? value->value<QVector<double>>() : QVector<double>();
}

// Runs the view's refresh slot by name. View and test share a thread, so the call is direct and
// the labels can be compared when it returns. The entry is stored in the background and has to be
// awaited separately.
void Refresh(StatusView &view, int times = 1)
{
    // ASSERT_TRUE leaves only this helper: a slot that cannot be invoked marks the test as failed,
    // but the caller goes on with its next line.
    for (int refresh = 0; refresh < times; ++refresh)
        ASSERT_TRUE(QMetaObject::invokeMethod(&view, "onStatusRefresh"));
}

void DoubleClick(QWidget &label)
{
    QTest::mouseDClick(&label, Qt::LeftButton);
}

// Gives a test a view on a device that exists only as repository attributes, under a unique serial
// so that entries of different tests do not mix. The connection starts as connecting, which leaves
// the refresh timer stopped, so the tests decide with Refresh when a sample is taken.
class StatusViewOffline : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(AppConfig());
        serial = Testing::UniqueName(QStringLiteral("DAC-STATUS"));
        // The device's connection attribute holds this path, and the status is a separate
        // attribute below it. Both are written before the view is built, so they are already there
        // when it looks for its connection.
        connection = ModulesPath({"debug_view_connections", serial});
        ASSERT_TRUE(Write(DevicePath(serial, {"connection"}), connection));
        ASSERT_TRUE(Write(connectionStatus(), QStringLiteral("0:connecting")));
        view = ShownElement<StatusView>("StatusView", serial, QSize(640, 360));
        // The element that the view appended is stored in the background; a refresh before
        // that finds nothing to rewrite and the next one takes it.
        ASSERT_TRUE(Testing::WaitUntil([&] { return EntryElements(serial).size() == 1; },
                                       cStatusViewWaitMs));
    }
    QString connectionStatus() const
    {
        return AppConfig()->getPathFromPathElements({connection, "status"});
    }
    // Changes the attribute alone. The tests call Refresh afterwards, before they compare the
    // label.
    bool writeVoltage(double kilovolts)
    {
        return Write(DevicePath(serial, {"response", "device_status", "voltage"}), kilovolts);
    }
    QLabel *label(const char *name) const { return Child<QLabel>(*view, QLatin1String(name)); }

    QString serial;
    QString connection;
    std::unique_ptr<StatusView> view;
};

TEST_F(StatusViewOffline, SixteenIndicatorsStandInFourRowsInBitOrder)
{
    const QStringList names{"idle",
                            "charging",
                            "triggering",
                            "done",
                            "ground",
                            "hv_on",
                            "hv_ready",
                            "key_switch",
                            "emergency_break",
                            "manual_trigger_pressed",
                            "start_button_pressed",
                            "watch_dog",
                            "error",
                            "shut_down",
                            "invalid_config_detected",
                            "reserved"};
    const auto *grid = view->findChild<QGridLayout *>(QStringLiteral("gridLayoutBits"));
    ASSERT_TRUE(grid);
    // Equal counts, together with the lookup by position below, rule out an additional item in the
    // grid.
    ASSERT_EQ(grid->count(), names.size());
    for (int bit = 0; bit < names.size(); ++bit) {
        // Four indicators to a row: bit 6, hv_ready, stands in row 1, column 2.
        QLayoutItem *item = grid->itemAtPosition(bit / 4, bit % 4);
        // An empty cell gives a null item, and a spacer or nested layout gives a null widget.
        ASSERT_TRUE(item && item->widget()) << bit;
        EXPECT_EQ(item->widget()->objectName(), QStringLiteral("statusBit_") + names.at(bit));
    }

    // The device offers no leakage-current mode, also after a language change.
    EXPECT_EQ(label("lblLeakageCurrentValue")->text(), QStringLiteral("n/a"));
    QEvent languageChange(QEvent::LanguageChange);
    QCoreApplication::sendEvent(qApp, &languageChange);
    EXPECT_EQ(label("lblLeakageCurrentValue")->text(), QStringLiteral("n/a"));
    EXPECT_EQ(label("lablStatus")->text(), QStringLiteral("Status bit mask:"));
}

TEST_F(StatusViewOffline, TheConnectionStatusStartsAndStopsTheRefresh)
{
    // Looked up by type alone, so a second QTimer below the view could be returned in its place.
    auto *timer = view->findChild<QTimer *>();
    ASSERT_TRUE(timer);
    // SetUp left the status at "0:connecting", which must not start the timer.
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(timer->interval(), 100);
    // The status attribute of the connection reaches the element.
    ASSERT_TRUE(Write(connectionStatus(), QStringLiteral("1:established")));
    EXPECT_TRUE(Testing::WaitUntil([&] { return timer->isActive(); }, cStatusViewWaitMs));
    ASSERT_TRUE(Write(connectionStatus(), QStringLiteral("1:failed")));
    EXPECT_TRUE(Testing::WaitUntil([&] { return !timer->isActive(); }, cStatusViewWaitMs));

    // What each text does, one after the other.
    const struct
    {
        // The rows build on each other, because a text that is not one number and one status
        // leaves the timer as it was. So "abc" and "a:b:established" expect true after a start,
        // while "established" without a colon expects false after a stop. A lone ":" does stop the
        // refresh. Reordering the rows changes what they expect.
        const char *status;
        bool refreshing;
    } rows[] = {{"1:established", true},
                {"abc", true},
                {"a:b:established", true},
                {"1:failed", false},
                {"established", false},
                {"7:established", true},
                {":", false},
                {"2:established", true},
                {"2:disconnected", false}};
    for (const auto &row : rows) {
        // Calls the slot directly instead of writing the attribute, so the timer can be checked at
        // once without waiting for a notification.
        ASSERT_TRUE(QMetaObject::invokeMethod(view.get(), "onConnectionStatusChanged",
                                              Q_ARG(QString, QString::fromUtf8(row.status))));
        EXPECT_EQ(timer->isActive(), row.refreshing) << row.status;
    }
}

TEST_F(StatusViewOffline, KeepsTheLastThousandSamplesAndTheirStatistics)
{
    // Fixed-point notation for exact texts.
    DoubleClick(*label("lblVoltageValue"));
    // Takes 1001 samples, one more than the view keeps, so that the first one, 0, has to drop out.
    for (int sample = 0; sample <= 1000; ++sample) {
        ASSERT_TRUE(writeVoltage(sample));
        Refresh(*view);
        // Each refresh rewrites the entry's one element; updates in flight may finish in any
        // order, so each is awaited as a refresh 100 ms later would find it.
        ASSERT_TRUE(Testing::WaitUntil(
            [&] {
                // One read is kept for both checks. Separate reads could see different states of
                // the entry while an update is being stored.
                const QVector<double> values = EntryValues(serial);
                return !values.isEmpty() && values.last() == double(sample);
            },
            cStatusViewWaitMs))
            << sample;
    }
    // With 0 gone the buffer holds 1 to 1000: the minimum is 1 and the average (1 + 1000) / 2 =
    // 500.5.
    EXPECT_EQ(label("lblVoltageValue")->text(),
              QStringLiteral("1000.000 kV (min: 1.000 max: 1000.000 avg: 500.500)"));
    // Each sample takes two numbers in the entry, its time and its voltage, so 1000 samples give
    // 2000 values.
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return EntryValues(serial).size() == 2000; }, cStatusViewWaitMs))
        << EntryValues(serial).size();
    const QVector<double> values = EntryValues(serial);
    for (int pair = 0; pair < 1000; ++pair) {
        // Voltages stand at the odd positions: pair 0 holds 1 at position 1, and pair 999 holds
        // 1000 at position 1999.
        ASSERT_EQ(values.at(2 * pair + 1), double(pair + 1)) << pair;
        if (pair > 0) {
            // Times may be equal, since two refreshes can fall into the same time step, but they
            // must not run backwards.
            ASSERT_GE(values.at(2 * pair), values.at(2 * pair - 2)) << pair;
        }
    }
    EXPECT_GT(values.at(0), 1.0e12);
}

TEST_F(StatusViewOffline, PauseDoubleClickAndClearChangeOnlyWhatTheyShould)
{
    // The default notation shortens 12.3456 to 12.3, while the fixed-point one gives 12.346.
    ASSERT_TRUE(writeVoltage(12.3456));
    Refresh(*view);
    EXPECT_EQ(label("lblVoltageValue")->text(),
              QStringLiteral("12.3 kV (min: 12.3 max: 12.3 avg: 12.3)"));
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return EntryValues(serial).size() == 2; }, cStatusViewWaitMs));

    // Paused: no statistics, the entry keeps its samples; the notation follows double clicks.
    auto *pause = Child<QCheckBox>(*view, "cbPause");
    // QTest clicks the centre of a widget by default, but a check box reacts only on its indicator
    // and caption. The point near the left edge hits the indicator.
    QTest::mouseClick(pause, Qt::LeftButton, {}, QPoint(4, pause->height() / 2));
    ASSERT_TRUE(pause->isChecked());
    const QStringList texts{"12.3 kV", "12.346 kV", "12.3 kV"};
    // The double click comes after the comparison, so the texts are checked in default,
    // fixed-point and default notation. The third double click leaves fixed-point on for the
    // resumed part below.
    for (const QString &text : texts) {
        Refresh(*view);
        EXPECT_EQ(label("lblVoltageValue")->text(), text);
        DoubleClick(*label("lblVoltageValue"));
    }
    EXPECT_EQ(EntryValues(serial).size(), 2);

    // Resumed in fixed-point notation on the same buffer.
    QTest::mouseClick(pause, Qt::LeftButton, {}, QPoint(4, pause->height() / 2));
    ASSERT_TRUE(writeVoltage(10.0));
    Refresh(*view);
    // The buffer still holds 12.3456 from before the pause, so the average is (12.3456 + 10) / 2 =
    // 11.1728, shown as 11.173.
    EXPECT_EQ(label("lblVoltageValue")->text(),
              QStringLiteral("10.000 kV (min: 10.000 max: 12.346 avg: 11.173)"));
    // Two samples make four values. Had the three paused refreshes been buffered, there would be
    // ten.
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return EntryValues(serial).size() == 4; }, cStatusViewWaitMs));

    // Cleared: the next refresh starts again.
    QTest::mouseClick(Child<QPushButton>(*view, "btnClear"), Qt::LeftButton);
    // The voltage attribute still holds 10.0, so this refresh samples it again. The earlier
    // maximum of 12.346 must not reappear.
    Refresh(*view);
    EXPECT_EQ(label("lblVoltageValue")->text(),
              QStringLiteral("10.000 kV (min: 10.000 max: 10.000 avg: 10.000)"));
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return EntryValues(serial).size() == 2; }, cStatusViewWaitMs));

    // A missing voltage reads as 0; a missing mask as empty text.
    EXPECT_TRUE(label("lblStatusMask")->text().isEmpty());
    // This serial has no attributes written for it, so the view has neither a voltage nor a
    // connection to read.
    const auto other = ShownElement<StatusView>("StatusView", Testing::UniqueName("DAC-EMPTY"));
    Refresh(*other);
    EXPECT_EQ(Child<QLabel>(*other, "lblVoltageValue")->text(),
              QStringLiteral("0 kV (min: 0 max: 0 avg: 0)"));
}

TEST_F(StatusViewOffline, ShowsTheCurrentVoltageDiagramOfTheModule)
{
    ASSERT_TRUE(DiagramModuleLoaded());
    const auto *diagram = view->findChild<QLayout *>(QStringLiteral("verticalLayoutDiagram"));
    ASSERT_TRUE(diagram);
    // The widget may arrive after the view was built, hence the wait. The count is tested first
    // because itemAt(0) gives null on an empty layout.
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return diagram->count() == 1 && diagram->itemAt(0)->widget(); }, cStatusViewWaitMs));
}

// Runs the whole page against a fake test set, without the fixture: the values come through
// polling and the timer is started by the real connection status, so Refresh is not called.
TEST(StatusView, DebugPageOnATestSet)
{
    ASSERT_TRUE(DiagramModuleLoaded());
    const auto device = ConnectedDevice::Connect();
    ASSERT_TRUE(device);
    // Bits 0 and 6, idle and hv_ready in the indicators' order. The word is set before the
    // keep-alive starts, so its polls report it from the beginning.
    device->testSet->setStatusWord(0x0041);
    ASSERT_TRUE(device->keepAlive(true));
    ASSERT_TRUE(
        Write(device->path({"environment_request_timeout"}), QVariant::fromValue<qint64>(0)));
    const auto page = DebugLayoutPage(device->serial);
    page->resize(1100, 720);
    page->show();
    auto *view = page->findChild<StatusView *>();
    ASSERT_TRUE(view);
    // The connection is established: the view refreshes by itself.
    EXPECT_TRUE(Testing::WaitUntil(
        [&] {
            // The three texts must hold in the same check. The leakage current now carries a unit,
            // where a device without that mode shows "n/a".
            return Child<QLabel>(*view, "lblStatusMask")->text() == QStringLiteral("0x41") &&
                   Child<QLabel>(*view, "lblVoltageValue")->text().startsWith("0 kV (min: 0") &&
                   Child<QLabel>(*view, "lblLeakageCurrentValue")->text().endsWith(" µA");
        },
        cStatusViewWaitMs))
        << Child<QLabel>(*view, "lblStatusMask")->text().toStdString() << " "
        << Child<QLabel>(*view, "lblVoltageValue")->text().toStdString() << " "
        << Child<QLabel>(*view, "lblLeakageCurrentValue")->text().toStdString();
    const auto *diagram = view->findChild<QLayout *>(QStringLiteral("verticalLayoutDiagram"));
    // The layout pointer is tested inside the condition, so a missing layout fails this check
    // without being dereferenced.
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return diagram && diagram->count() == 1; }, cStatusViewWaitMs));
    // Six values are three samples, which takes more than a single refresh by the timer.
    EXPECT_TRUE(Testing::WaitUntil([&] { return EntryValues(device->serial).size() >= 6; },
                                   cStatusViewWaitMs));
    DebugScreenshot(*page, QStringLiteral("DebugView"));
}

} // namespace
} // namespace PellwickDebugViewTests
