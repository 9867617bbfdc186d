// The device elements on test sets connected through the device protocol module: the frame's
// paths and device messages, the attenuation selection and the mode selection.
#include "ElementTestSupport.h"

#include <LayoutElements/AttenuationSelection.h>
#include <LayoutElements/ModeSelection.h>
#include <Widgets/DeviceElementFrame.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace PellwickElementTests {
namespace {

using LayoutElements::AttenuationSelection;
using LayoutElements::ModeSelection;
namespace Frame = Widgets::Frame;

// Limit for steps that need an exchange with the fake test set. Waits that stay within the
// repository and the element mostly use WaitUntil's default.
constexpr int cDeviceWaitMs = 10000;

TEST(DeviceElementFrame, ModuleFactoryMakesEachElementUnderItsIdentifiers)
{
    ASSERT_TRUE(AppConfig());
    // Pairs each identifier with the class it must produce. Two identifiers may share a class:
    // AttenuationSelection and CalibrationAttenuationSelection do, as do ConnectionStatusLabel and
    // Status.
    const QPair<QString, QString> rows[] = {
        {"DeviceOverview", "LayoutElements::DeviceOverview"},
        {"AttenuationSelection", "LayoutElements::AttenuationSelection"},
        {"CalibrationAttenuationSelection", "LayoutElements::AttenuationSelection"},
        {"ModeSelection", "LayoutElements::ModeSelection"},
        {"ConnectionStatusLabel", "LayoutElements::ConnectionStatusLabel"},
        {"Status", "LayoutElements::ConnectionStatusLabel"}};
    auto &factory = Shared::Layout::GetModuleLayoutElementsFactory();
    for (const auto &[identifier, className] : rows) {
        // A layout instance without serial number still gives a usable element.
        const QPointer<QWidget> widget = factory.createProduct(
            identifier, ElementContext(), ElementOrientation(identifier, QString()));
        ASSERT_TRUE(widget) << identifier.toStdString();
        // The meta object names the object's own class with its namespace, so a product that is
        // merely a base class or a plain QWidget does not pass.
        EXPECT_EQ(QLatin1String(widget->metaObject()->className()), className);
        // No parent is handed to the factory, so the test deletes the product itself.
        delete widget.data();
    }
}

// A path may be built with "%1" in place of an element and filled in later. This holds only as
// long as the path functions pass the marker through unchanged, which the rows check for the
// device, request, response and context forms.
TEST(DeviceElementFrame, PathTemplatesFilledWithArgEqualTheBuiltPaths)
{
    ASSERT_TRUE(AppConfig());
    // The context is empty; the serial given here is what places the paths below the device.
    const CommonDRELM::Devices::DacDeviceContextVisitor device(ElementContext(), "SN-1");
    const auto modules = Shared::GuiContexts::Modules;
    const QString base = ModulesPath({"dac", "devices", "SN-1"});
    // Joins through the repository, so the expected paths do not depend on the Frame functions
    // under test.
    const auto join = [](const QStringList &elements) {
        return AppConfig()->getPathFromPathElements(elements);
    };
    const struct
    {
        QString built;
        // arg() replaces the lowest-numbered marker wherever it occurs. The comparison works
        // because no other element of these paths, SN-1 included, contains a marker.
        QString filledTemplate;
        QString expected;
    } rows[] = {
        {Frame::getDeviceContextPath(device, modules, "connection"),
         Frame::getDeviceContextPath(device, modules, "%1").arg("connection"),
         join({base, "connection"})},
        {Frame::getDeviceContextPath(device, modules, QStringLiteral("response"),
                                     QStringLiteral("hardware_status"), "extern_input_available"),
         Frame::getDeviceContextPath(device, modules, QStringLiteral("response"), "%1",
                                     "extern_input_available")
             .arg("hardware_status"),
         join({base, "response", "hardware_status", "extern_input_available"})},
        {Frame::getRequestContextPath(device, modules, "start_acquisition"),
         Frame::getRequestContextPath(device, modules, "%1").arg("start_acquisition"),
         join({base, "request", "start_acquisition"})},
        {Frame::getResponseContextPath(device, modules, "device_status", "status_bits", "hv_on"),
         Frame::getResponseContextPath(device, modules, "device_status", "status_bits", "%1")
             .arg("hv_on"),
         join({base, "response", "device_status", "status_bits", "hv_on"})},
        // Without context only the given elements are joined.
        {Frame::ContextPath(nullptr, modules, {"environment_status", "humidity"}),
         Frame::ContextPath(nullptr, modules, {"environment_status", "%1"}).arg("humidity"),
         join({"environment_status", "humidity"})}};
    // Both forms are compared with the same expected path, so a failure tells whether the direct
    // or the filled one is off.
    for (const auto &row : rows) {
        EXPECT_EQ(row.built, row.expected);
        EXPECT_EQ(row.filledTemplate, row.expected);
    }
}

TEST(DeviceElementFrame, ResponsesReachEveryHandlerOfTheMessageAndRequestsReachNone)
{
    const auto device = ConnectedDevice::Connect();
    ASSERT_TRUE(device);
    const CommonDRELM::Devices::DacDeviceContextVisitor visitor(ElementContext(), device->serial);
    const QString path = Frame::ProtocolPath(visitor, QStringLiteral("get_status"));
    // The device's connection attribute holds the path of its connection, and a message lives
    // below that path under protocol. The message path therefore follows the connection and not
    // the device.
    EXPECT_EQ(path, AppConfig()->getPathFromPathElements(
                        {Read(device->path({"connection"})).toString(), "protocol", "get_status"}));
    QObject owner;
    int first = 0;
    int second = 0;
    // Both messages listen on the same path but only the first is sent, so the second counter
    // shows whether an answer reaches a handler that did not ask.
    Frame::ProtocolMessage message(path, &owner, [&] { ++first; });
    Frame::ProtocolMessage other(path, &owner, [&] { ++second; });

    // Connecting may already have asked for the status, so the test compares the difference. The
    // keep-alive stays off here because its polls would add to the count.
    const int polls = device->testSet->receivedCount(Testing::FakeTestSet::GetStatus);
    message.send(QJsonObject());
    ASSERT_TRUE(Testing::WaitUntil([&] { return first == 1 && second == 1; }, cDeviceWaitMs));
    EXPECT_EQ(device->testSet->receivedCount(Testing::FakeTestSet::GetStatus), polls + 1);
    const QJsonObject response = QJsonDocument::fromJson(message.responseText().toUtf8()).object();
    EXPECT_EQ(response.value("status").toString(), QStringLiteral("success"));
    EXPECT_TRUE(response.contains("status_bits"));
    // Nothing more arrives for the one request.
    Testing::WaitUntil([] { return false; }, 200);
    // The condition above cannot hold, so that wait spends its whole 200 ms. A second answer, or a
    // handler run by the request itself, would have raised a counter to 2 by now.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    // Without serial number the element's message names no attribute and never answers.
    const CommonDRELM::Devices::DacDeviceContextVisitor unnamed(ElementContext(), QString());
    // Shares the counter of the first message. Without a serial there is no device whose
    // connection could be looked up, so sending must leave the response text empty.
    Frame::ProtocolMessage nowhere(Frame::ProtocolPath(unnamed, QStringLiteral("get_status")),
                                   &owner, [&] { ++first; });
    nowhere.send(QJsonObject());
    EXPECT_TRUE(nowhere.responseText().isEmpty());
}

// Lists the menu as "object name=caption" in menu order, so one comparison covers names, captions
// and order. A missing button or menu gives an empty list, and the comparison fails without a
// crash.
QStringList ActionNames(const AttenuationSelection &element)
{
    QStringList names;
    const auto *button =
        element.findChild<QToolButton *>(QStringLiteral("tbPredefinedAttenuatorValues"));
    if (!button || !button->menu())
        return names;
    for (const QAction *action : button->menu()->actions())
        names << action->objectName() + QLatin1Char('=') + action->text();
    return names;
}

TEST(AttenuationSelectionElement, MenuFollowsTheReportedGainRange)
{
    const struct
    {
        // The element counts from 0, so a reported 4 to 10 means indices 3 to 9. In the 16-entry
        // table below, index 3 is - 48 dB and index 9 is - 12 dB, which gives seven actions.
        quint8 first; // 1-based, as the test set reports it
        quint8 last;
        QStringList actions;
    } rows[] = {{4,
                 10,
                 {"attenuation-48=- 48 dB", "attenuation-42=- 42 dB", "attenuation-36=- 36 dB",
                  "attenuation-30=- 30 dB", "attenuation-24=- 24 dB", "attenuation-18=- 18 dB",
                  "attenuation-12=- 12 dB"}},
                // No range (minimum not below maximum): the whole table.
                {6,
                 6,
                 {"attenuation-66=- 66 dB", "attenuation-60=- 60 dB", "attenuation-54=- 54 dB",
                  "attenuation-48=- 48 dB", "attenuation-42=- 42 dB", "attenuation-36=- 36 dB",
                  "attenuation-30=- 30 dB", "attenuation-24=- 24 dB", "attenuation-18=- 18 dB",
                  "attenuation-12=- 12 dB", "attenuation-6=- 6 dB", "attenuation0=+ 0 dB",
                  "attenuation4=+ 4 dB", "attenuation10=+ 10 dB", "attenuation16=+ 16 dB",
                  "attenuation22=+ 22 dB"}}};
    // Each row connects a device of its own, because the range is set up while connecting.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.first);
        const auto device = ConnectedDevice::Connect(
            [&](Testing::FakeTestSet &set) { set.setGainIndexRange(row.first, row.last); });
        ASSERT_TRUE(device);
        const auto element =
            ShownElement<AttenuationSelection>("AttenuationSelection", device->serial);
        EXPECT_EQ(ActionNames(*element), row.actions);
    }

    // At the lowest offered index the decrease button proposes that index again.
    const auto device =
        ConnectedDevice::Connect([&](Testing::FakeTestSet &set) { set.setGainIndexRange(4, 10); });
    ASSERT_TRUE(device);
    const auto element = ShownElement<AttenuationSelection>("AttenuationSelection", device->serial);
    // Index 3 is the lowest that the range 4 to 10 offers.
    ASSERT_TRUE(Write(device->path({"response", "attenuator_index"}), 3));
    const auto *edit = Child<QLineEdit>(*element, QStringLiteral("edtCount"));
    // The button steps from the reported index, so the report must have reached the element before
    // the click.
    ASSERT_TRUE(Testing::WaitUntil([&] { return edit->text() == QStringLiteral("- 48 dB"); }));
    // A different value is put in first, so that the 3 awaited below can come only from the click.
    // Without the lower bound the button would ask for index 2, - 54 dB, which is outside the
    // range.
    ASSERT_TRUE(Write(device->path({"request", "attenuator_index"}), 7));
    Child<QToolButton>(*element, QStringLiteral("tbDecrease"))->click();
    ASSERT_TRUE(Testing::WaitUntil([&] {
        return Read(device->path({"request", "attenuator_index"})) == QVariant(3);
    }));
}

// Runs the normal and the calibration variant on one device. Both write the requested index, and
// the calibration variant stores its choice in a second attribute as well.
TEST(AttenuationSelectionElement, ChoiceWritesTheIndexAndTheReportShowsItsAttenuation)
{
    // The range 1 to 16 covers the whole table, so every index from 0 to 15 can be chosen.
    const auto device =
        ConnectedDevice::Connect([](Testing::FakeTestSet &set) { set.setGainIndexRange(1, 16); });
    ASSERT_TRUE(device);
    const QString request = device->path({"request", "attenuator_index"});
    const QString response = device->path({"response", "attenuator_index"});
    const QString calibration = device->path({"cal_attenuator_index"});
    // A marker that differs from the index chosen below: it must survive the normal variant and be
    // replaced by the calibration one. It is written again after each choice.
    ASSERT_TRUE(Write(calibration, 15));

    for (const char *variant : {"AttenuationSelection", "CalibrationAttenuationSelection"}) {
        SCOPED_TRACE(variant);
        // The variant is a plain character pointer, so it is wrapped to compare the text and not
        // the address.
        const bool calibrating = QLatin1String(variant) != QLatin1String("AttenuationSelection");
        const auto element = ShownElement<AttenuationSelection>(variant, device->serial);
        const auto *edit = Child<QLineEdit>(*element, QStringLiteral("edtCount"));
        EXPECT_TRUE(edit->isReadOnly());

        // Counted from - 66 dB at index 0, - 12 dB stands at index 9, the value awaited below.
        auto *action = element->findChild<QAction *>(QStringLiteral("attenuation-12"));
        ASSERT_TRUE(action);
        EXPECT_EQ(action->property("a"), QVariant(9));
        // The second variant would otherwise find the 9 that the first one left, and the wait
        // would succeed without its action doing anything.
        ASSERT_TRUE(Write(request, 0));
        action->trigger();
        ASSERT_TRUE(Testing::WaitUntil([&] { return Read(request) == QVariant(9); }));
        EXPECT_EQ(Read(calibration), QVariant(calibrating ? 9 : 15));
        ASSERT_TRUE(Write(calibration, 15));

        // A report beyond the table shows the last entry: 20 is held at index 15, + 22 dB. Index
        // 11 is + 0 dB and index 0 is - 66 dB.
        for (const auto &[reported, shown] :
             {std::pair<int, const char *>{20, "+ 22 dB"}, {11, "+ 0 dB"}, {0, "- 66 dB"}}) {
            ASSERT_TRUE(Write(response, reported));
            EXPECT_TRUE(Testing::WaitUntil([&] { return edit->text() == QLatin1String(shown); }))
                << reported << " shows " << edit->text().toStdString();
        }
    }
}

TEST(ModeSelectionElement, OperatorChoiceSendsOneRequestAndTheReportedModeIsSelected)
{
    const auto device = ConnectedDevice::Connect([](Testing::FakeTestSet &set) {
        set.setAvailableModes(QByteArray::fromHex("0304000102"));
    });
    ASSERT_TRUE(device);
    ASSERT_TRUE(device->keepAlive(true));
    const QString reported = device->path({"response", "device_status", "device_mode"});
    // The mode arrives with the first status poll. Waiting for it here gives the element built
    // below a reported mode to select from the start.
    ASSERT_TRUE(Testing::WaitUntil([&] { return Read(reported).isValid(); }, cDeviceWaitMs));

    // Counted before the element exists, so a request sent merely by building it or by its first
    // selection would break the before + 1 checks below.
    const int before = device->testSet->receivedCount(Testing::FakeTestSet::SetMeasureMode);
    const auto element = ShownElement<ModeSelection>("ModeSelection", device->serial);
    auto *combo = Child<QComboBox>(*element, QStringLiteral("cbDeviceMode"));
    QStringList entries;
    // Joins the stored mode name and the caption, so that order, names and captions are compared
    // in one step.
    for (int index = 0; index < combo->count(); ++index)
        entries << combo->itemData(index).toString() + QLatin1Char('=') + combo->itemText(index);
    EXPECT_EQ(entries,
              QStringList(
                  {"dac_mode=DAC measurement", "dac_extC_mode=DAC measurement (ext. C mode)",
                   "vlf_mode=Very low frequency mode", "leakage_current_mode=Leakage current mode",
                   "two_side_mode=Double side measurement"}));
    EXPECT_EQ(combo->currentData().toString(), Read(reported).toString());

    // The operator picks the entry by its caption.
    combo->setFocus();
    // findText looks for the exact caption and gives -1 without a match, which would clear the
    // selection; the wait below would then fail.
    combo->setCurrentIndex(combo->findText(QStringLiteral("Very low frequency mode")));
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return device->testSet->measureMode() == 1; }, cDeviceWaitMs));
    // The choice has to go full circle: the request changes the test set's mode, and a later
    // status poll brings that mode back to the attribute.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return Read(reported).toString() == QStringLiteral("vlf_mode"); }, cDeviceWaitMs));
    // Five more polls report the mode again. If selecting a reported mode sent a request, the
    // count would rise with them.
    ASSERT_TRUE(device->waitForStatusPolls(5));
    EXPECT_EQ(device->testSet->receivedCount(Testing::FakeTestSet::SetMeasureMode), before + 1);
    EXPECT_EQ(combo->currentData().toString(), QStringLiteral("vlf_mode"));

    // A mode the device reports by itself is selected without a request.
    device->keepAlive(false);
    // The keep-alive was stopped first, because the next poll would overwrite this value with the
    // test set's own mode.
    ASSERT_TRUE(Write(reported, QStringLiteral("leakage_current_mode")));
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return combo->currentData().toString() == QStringLiteral("leakage_current_mode"); }));
    // A mode without an entry clears the selection, so the previous mode is not left standing as
    // if it were reported.
    ASSERT_TRUE(Write(reported, QStringLiteral("unknown_mode")));
    ASSERT_TRUE(Testing::WaitUntil([&] { return combo->currentIndex() == -1; }));
    Testing::WaitUntil([] { return false; }, 200);
    // Still the operator's single request, after 200 ms in which the two modes written by hand
    // could have caused another.
    EXPECT_EQ(device->testSet->receivedCount(Testing::FakeTestSet::SetMeasureMode), before + 1);
}

} // namespace
} // namespace PellwickElementTests
