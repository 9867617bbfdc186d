// The leakage-current result element on a device scripted by the test: the values of the device
// status while the device acquires in the leakage-current mode, and the isolation resistance.
#include "OverTimeTestSupport.h"

#include <LayoutElements/Measurement/DacLeakageCurrentResultWidget.h>

#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/Widgets/LabeledNumericLabel.h>

#include <Shared/GuiContexts/GuiContexts.h>
#include <Shared/Layout/Orientation.h>

#include <Utilities/Widgets/NumericLabel.h>

#include <Utilities/Conversion/SpecificationLoader.h>

#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QTemporaryDir>

namespace PellwickOverTimeTests {
namespace {

using LayoutElements::Measurement::DacLeakageCurrentResultWidget;

// The device status holds the mode as this text, not as the number of the enumerator.
QString LeakageModeText(CommonDRELM::DAC::DacDeviceMode mode)
{
    return CommonDRELM::DAC::utils::ConvertDacDeviceModeToString(mode);
}

// Plays the device by writing its status and acquisition flag under the serial's path; the element
// under test reacts to those writes. Each test starts in the leakage-current mode with zero
// current, zero voltage and no acquisition running.
class LeakageCurrentResult : public LiveViewCase
{
protected:
    LeakageCurrentResult() : LiveViewCase("LEAKAGE") {}
    void SetUp() override
    {
        LiveViewCase::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // checked here before the serial is used for writing.
        if (HasFatalFailure())
            return;
        write({"device_mode"}, LeakageModeText(CommonDRELM::DAC::LeakageCurrentMeasurementMode));
        write({"leakage_current"}, 0.0);
        write({"voltage"}, 0.0);
        ASSERT_TRUE(Write(DevicePath(serial, {"response", "start_acquisition"}), false));
    }
    // Writes one value below response/device_status; the acquisition flag lies beside that node,
    // directly under response, and has its own helper.
    void write(const QStringList &status, const QVariant &value)
    {
        EXPECT_TRUE(
            Write(DevicePath(serial, QStringList{"response", "device_status"} + status), value));
    }
    void acquire(bool running)
    {
        EXPECT_TRUE(Write(DevicePath(serial, {"response", "start_acquisition"}), running));
    }
    std::unique_ptr<DacLeakageCurrentResultWidget> show()
    {
        return MakeElement<DacLeakageCurrentResultWidget>(
            QStringLiteral("DacLeakageCurrentResultWidget"), {{"serial_number", serial}},
            QSize(260, 120));
    }
    // Finds a row by its object name. A missing row records a failure and gives null.
    static Utilities::Widgets::NumericLabel *value(const QWidget &element, const char *row)
    {
        auto *labeled =
            element.findChild<CommonDRELM::Widgets::LabeledNumericLabel *>(QLatin1String(row));
        EXPECT_TRUE(labeled) << row;
        return labeled ? labeled->getValueLabel() : nullptr;
    }
};

TEST_F(LeakageCurrentResult, AcquisitionShowsVoltageCurrentAndIsolationResistance)
{
    const auto element = show();
    ASSERT_TRUE(element);
    EXPECT_FALSE(element->isRefreshing()) << "no refresh before the acquisition is reported";
    EXPECT_EQ(element->findChild<QLabel *>(QStringLiteral("lblCaption"))->text(),
              QStringLiteral("Measurement overview"));

    // Both values are in place before the acquisition is reported, so the first refresh already
    // finds a complete pair.
    write({"leakage_current"}, 2.5);
    write({"voltage"}, 10000.0);
    acquire(true);
    auto *resistance = value(*element, "wIsolationResistance");
    // The current is written in microampere and the voltage in volt: 10000 V / 2.5e-6 A = 4e9 ohm,
    // shown below as 4000.0 MΩ.
    ASSERT_TRUE(Testing::WaitUntil([&] { return qFuzzyCompare(resistance->getValue(), 4e9); }))
        << resistance->getValue();
    EXPECT_EQ(value(*element, "wCurrent")->label()->text(), QStringLiteral("2.50 µA"));
    EXPECT_EQ(value(*element, "wVoltage")->label()->text(), QStringLiteral("10.00 kV"));
    EXPECT_EQ(resistance->label()->text(), QStringLiteral("4000.0 MΩ"));
    LiveViewScreenshot(*element, QStringLiteral("leakage_current_result"));

    // No current: the refresh leaves every row as it was.
    const QString shown = resistance->label()->text();
    write({"leakage_current"}, 0.0);
    write({"voltage"}, 5000.0);
    // Called directly because a row that stays unchanged gives nothing to wait for. Had the
    // refresh taken the new voltage, its row would no longer read 10.00 kV.
    element->onValueUpdate();
    EXPECT_EQ(resistance->label()->text(), shown);
    EXPECT_EQ(value(*element, "wVoltage")->label()->text(), QStringLiteral("10.00 kV"));
}

TEST_F(LeakageCurrentResult, OnlyAReportedAcquisitionInTheLeakageModeRefreshes)
{
    // The acquisition runs already when the element begins to watch: it waits for the next
    // report.
    acquire(true);
    const auto element = show();
    ASSERT_TRUE(element);
    EXPECT_FALSE(element->isRefreshing());
    // The flag is already true, so this write repeats the value: the report itself starts the
    // refresh, not a change from false to true.
    acquire(true);
    EXPECT_TRUE(Testing::WaitUntil([&] { return element->isRefreshing(); }));
    acquire(false);
    EXPECT_TRUE(Testing::WaitUntil([&] { return !element->isRefreshing(); }));

    acquire(true);
    ASSERT_TRUE(Testing::WaitUntil([&] { return element->isRefreshing(); }));
    // The acquisition flag stays true here, so the change of mode alone has to end the refresh.
    write({"device_mode"}, LeakageModeText(CommonDRELM::DAC::DacMeasurementMode));
    EXPECT_TRUE(Testing::WaitUntil([&] { return !element->isRefreshing(); }))
        << "another mode stops the refresh";
}

// A current that clipping turns into 0 (a negative reading where the current's unit range
// begins at 0) shows no isolation resistance rather than an infinite one.
TEST_F(LeakageCurrentResult, CurrentClippedToZeroGivesNoResistance)
{
    QFile conversions(QStringLiteral(PELLWICK_TEST_CONVERSIONS_DIR "/CurrentConversions.json"));
    ASSERT_TRUE(conversions.open(QIODevice::ReadOnly));
    QJsonObject all = QJsonDocument::fromJson(conversions.readAll()).object();
    QJsonObject current = all.value("DrelmCurrentConversion").toObject();
    QJsonObject unit = current.value("unit").toObject();
    // Only the lower limit of the unit range changes; the rest of the conversion is kept as it was
    // read.
    unit.insert("minimum", "0.0");
    current.insert("unit", unit);
    QTemporaryDir folder;
    QFile fromZero(folder.filePath(QStringLiteral("CurrentConversions.json")));
    ASSERT_TRUE(fromZero.open(QIODevice::WriteOnly));
    fromZero.write(QJsonDocument(QJsonObject{{"DrelmCurrentConversion", current}}).toJson());
    // Closing flushes the file, so the loader below reads the complete JSON.
    fromZero.close();
    // A context of its own under a unique name keeps the altered conversion away from the live
    // view context that other tests use. The Modules entry is taken over from that context.
    auto context = std::make_shared<Shared::GuiContexts::GuiContexts>();
    context->setGuiContextByType(Shared::GuiContexts::Type(0),
                                 {QStringLiteral("pellwick_live_view_tests"),
                                  Testing::UniqueName(QStringLiteral("current_from_zero"))});
    context->setGuiContextByType(
        Shared::GuiContexts::Modules,
        LiveViewContext()->getGuiContextByType(Shared::GuiContexts::Modules));
    Utilities::Conversion::SpecificationLoader::LoadSpecificationsFromDirectories(context,
                                                                                  {folder.path()});

    // Built by hand rather than through show(), because the element has to use the context with
    // the altered conversion.
    DacLeakageCurrentResultWidget element(
        context, Shared::Layout::Orientation(
                     QStringLiteral("dac_app"), nullptr, QString(),
                     QStringLiteral("DacLeakageCurrentResultWidget"),
                     Shared::Layout::LayoutSpecificationElement(),
                     Shared::Layout::LayoutInstanceElement(QStringLiteral("element"), QString(),
                                                           QJsonObject{{"serial_number", serial}}),
                     QString()));
    element.show();
    // The rows are looked up by name below, so the element's UI has to be finished first.
    ASSERT_TRUE(Testing::WaitUntil([&] { return element.isUiInitialized(); }));
    write({"voltage"}, 10000.0);
    // An empty resistance text marks the row that is checked by number instead. -2.5 is clipped to
    // 0 and gives "n/a"; 2.5 lies within the range and gives 10000 V / 2.5e-6 A = 4e9 ohm, which
    // also shows that the element recovers from "n/a".
    const struct
    {
        double microampere;
        QString resistance;
    } rows[] = {{-2.5, QStringLiteral("n/a")}, {2.5, QString()}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.microampere);
        write({"leakage_current"}, row.microampere);
        // No acquisition is reported in this test, so the update is triggered by hand after each
        // write.
        element.onValueUpdate();
        auto *resistance = value(element, "wIsolationResistance");
        if (row.resistance.isEmpty()) {
            EXPECT_DOUBLE_EQ(resistance->getValue(), 4e9);
        } else {
            EXPECT_EQ(resistance->label()->text(), row.resistance);
        }
    }
}

} // namespace
} // namespace PellwickOverTimeTests
