// The start/stop element: buttons enabled from the device's status bits, requests of
// "start_stop_measurement" that reach the test set, and the page of the debug elements.
#include "DebugSetupSupport.h"

#include <LayoutElements/Debug/HardwareParameter.h>
#include <LayoutElements/Debug/Setup.h>
#include <LayoutElements/Debug/StartStop.h>
#include <LayoutElements/ModeSelection.h>

#include <Utilities/BindingNotificationWrapper.h>

#include <Testing/Catalogues.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace PellwickDebugSetupTests {
namespace {

using LayoutElements::Debug::StartStop;

// Stop, calibration, measurement, manual trigger.
QString EnabledButtons(const QWidget &element)
{
    // One digit per button in the order of the list: "1001" means that stop and manual trigger are
    // enabled and the other two are not. Tests compare the whole string, so the order of names
    // must not change.
    QString enabled;
    for (const char *name : {"btnStop", "btnCalibrate", "btnMeasurement", "btnManualTrigger"})
        enabled += Child<QPushButton>(element, QLatin1String(name))->isEnabled() ? '1' : '0';
    return enabled;
}

// Where the element looks for one status bit of the device with this serial. Writing there
// directly lets tests set bits without a connected test set.
QString StatusBitPath(const QString &serial, const QString &name)
{
    return ModulesPath(
        {"dac", "devices", serial, "response", "device_status", "status_bits", name});
}

TEST(StartStopElement, ButtonsFollowTheStatusBits)
{
    // A serial of its own keeps status bits stored by other tests out of this one.
    const QString serial = Testing::UniqueName(QStringLiteral("DAC-BITS"));
    const QStringList names{"done", "idle", "hv_on", "emergency_break", "key_switch"};
    // The rows fit one rule. Stop is enabled throughout. Manual trigger needs done or idle.
    // Calibration and measurement also need emergency_break and key_switch, and hv_on decides
    // between them: off gives calibration, on gives measurement. For example, idle and hv_on with
    // both safety bits give "1011"; with emergency_break false only "1001" is left.
    const struct
    {
        QList<bool> bits; // done, idle, hv_on, emergency_break, key_switch
        QString enabled;  // stop, calibration, measurement, manual trigger
    } rows[] = {
        {{true, false, false, true, true}, "1101"},  {{false, true, true, true, true}, "1011"},
        {{true, true, true, false, true}, "1001"},   {{false, false, false, true, true}, "1000"},
        {{false, true, false, true, false}, "1001"}, {{false, false, true, true, true}, "1000"},
        {{true, true, false, true, true}, "1101"}};
    for (int index = 0; index < names.size(); ++index)
        ASSERT_TRUE(Write(StatusBitPath(serial, names.at(index)), rows[0].bits.at(index)));
    const auto element = ShownElement<StartStop>("StartStop", serial);
    for (const auto &row : rows) {
        SCOPED_TRACE(row.enabled.toStdString());
        // The bits are written one at a time, so the buttons may pass through other states on the
        // way; the wait accepts only the final one. Neighbouring rows expect different strings, so
        // the state of the row before cannot satisfy it.
        for (int index = 0; index < names.size(); ++index)
            ASSERT_TRUE(Write(StatusBitPath(serial, names.at(index)), row.bits.at(index)));
        EXPECT_TRUE(Testing::WaitUntil([&] { return EnabledButtons(*element) == row.enabled; },
                                       cDebugWaitMs))
            << EnabledButtons(*element).toStdString();
    }
}

TEST(StartStopElement, ButtonsWaitUntilAllFiveStatusBitsExist)
{
    const QString serial = Testing::UniqueName(QStringLiteral("DAC-LATE"));
    // All four are false, so "1000" would already appear if the missing fifth bit were treated as
    // false.
    for (const char *name : {"done", "idle", "hv_on", "emergency_break"})
        ASSERT_TRUE(Write(StatusBitPath(serial, name), false));
    const auto element = ShownElement<StartStop>("StartStop", serial);
    // Several refresh ticks pass without a change while one bit is missing.
    Testing::WaitUntil([] { return false; }, 500);
    // All four buttons are still enabled, which is their state before any evaluation of the bits.
    EXPECT_EQ(EnabledButtons(*element), QStringLiteral("1111"));
    // The fifth bit completes the set. Neither done nor idle is true, so only stop remains
    // enabled.
    ASSERT_TRUE(Write(StatusBitPath(serial, "key_switch"), true));
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return EnabledButtons(*element) == "1000"; }, cDebugWaitMs))
        << EnabledButtons(*element).toStdString();
}

TEST(StartStopElement, ButtonsTakeTheirStyleNameThroughTheTranslationOfTheirContext)
{
    // Installed before the element is created, so that lookups made during construction are marked
    // too.
    const Testing::ContextMarkingTranslator marking(QStringLiteral("StartStop"));
    const auto element =
        ShownElement<StartStop>("StartStop", Testing::UniqueName(QStringLiteral("DAC-STYLE")));
    for (const char *name : {"btnStop", "btnCalibrate", "btnMeasurement", "btnManualTrigger"}) {
        SCOPED_TRACE(name);
        const auto *button = Child<QPushButton>(*element, QLatin1String(name));
        EXPECT_EQ(button->property("subStyle").toString(), QStringLiteral("[flat24IconStyle]"));
        // The measure type must not be translated; otherwise it would change with the operator's
        // language.
        EXPECT_FALSE(button->property("measure_type").toString().startsWith('['));
    }
}

TEST(StartStopElement, ButtonsSendTheirTypeToTheTestSet)
{
    const auto device = ConnectedDevice::Connect();
    ASSERT_TRUE(device);
    const auto element = ShownElement<StartStop>("StartStop", device->serial);
    EXPECT_TRUE(element->findChild<LayoutElements::ModeSelection *>());
    auto &set = *device->testSet;
    // Requests are refused updates of the message's attribute: they carry the written text.
    Utilities::BindingNotificationWrapper requests;
    QStringList written;
    // The lambda writes to the local list by reference. The fifth argument carries the refused
    // value, which is the request text.
    QObject::connect(&requests, &Utilities::BindingNotificationWrapper::updateFailed,
                     [&](const QVariant &, const QString &,
                         const Bramlet::Notification::UpdatePoint &,
                         const Bramlet::Notification::UpdateResult &,
                         const QVariant &value) { written << value.toString(); });
    ASSERT_TRUE(
        requests.addBinding(QVariant(QStringLiteral("request")),
                            MessagePath(*device, QStringLiteral("start_stop_measurement"))));
    // Type bytes of the protocol: stop 0x00, calibration 0x01, measurement 0x02, trigger 0x80.
    const std::pair<const char *, char> rows[] = {{"btnStop", 0x00},
                                                  {"btnManualTrigger", char(0x80)},
                                                  {"btnCalibrate", 0x01},
                                                  {"btnMeasurement", 0x02},
                                                  {"btnStop", 0x00}};
    // Stop is clicked first and last with the same payload; counting the frames before each click
    // keeps the two apart.
    for (const auto &[button, type] : rows) {
        SCOPED_TRACE(button);
        const int from = set.receivedFrames().size();
        // Clicked whatever the status bits say: the buttons are not refreshed without them.
        QTest::mouseClick(Child<QPushButton>(*element, QLatin1String(button)), Qt::LeftButton);
        // An ASSERT, because first() below needs at least one payload.
        ASSERT_TRUE(Testing::WaitUntil(
            [&] {
                return !PayloadsSince(set, from, Testing::FakeTestSet::StartStopMeasurement)
                            .isEmpty();
            },
            cDebugWaitMs));
        EXPECT_EQ(PayloadsSince(set, from, Testing::FakeTestSet::StartStopMeasurement).first(),
                  QByteArray(1, type));
    }
    // The indented form.
    EXPECT_TRUE(Testing::WaitUntil([&] { return written.size() == 5; }, cDebugWaitMs));
    // value(0) gives an empty string if nothing was written, so a failed wait above leads to a
    // failed comparison here and not to an access beyond the list.
    EXPECT_EQ(written.value(0), QStringLiteral("{\n    \"type\": \"stop\"\n}\n"));
}

TEST(DebugSetupPage, LayoutFilePlacesTheElementsOnTheDevice)
{
    LoadConversions();
    const auto device = ConnectedDevice::Connect();
    ASSERT_TRUE(device);
    ASSERT_TRUE(device->keepAlive(true));
    // The elements come from the layout file, so they are looked up by type. Each lookup is
    // asserted, as the pointers are dereferenced below.
    const auto page = DebugSetupPage(device->serial, QSize(1000, 800));
    ASSERT_TRUE(page->findChild<StartStop *>());
    ASSERT_TRUE(page->findChild<LayoutElements::Debug::Setup *>());
    auto *hardware = page->findChild<LayoutElements::Debug::HardwareParameter *>();
    ASSERT_TRUE(hardware);
    QTest::mouseClick(Child<QPushButton>(*hardware, QStringLiteral("btnToggle")), Qt::LeftButton);
    // The idle set: no start without the safety bits, manual trigger and stop possible.
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return EnabledButtons(*page->findChild<StartStop *>()) == "1001"; }, cDebugWaitMs));
    // The version has to appear in the label of the hardware element, which shows that the page
    // handed this element the device's serial as well.
    EXPECT_TRUE(Testing::WaitUntil(
        [&] {
            return Child<QLabel>(*hardware, QStringLiteral("lblSoftwareVersion"))->text() ==
                   QStringLiteral("2.3.11");
        },
        cDebugWaitMs));
    Screenshot(*page, QStringLiteral("DebugSetupPage"));
}

} // namespace
} // namespace PellwickDebugSetupTests
