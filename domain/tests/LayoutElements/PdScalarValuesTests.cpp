// The scalar values element on result entries of the data repository and local attributes.
#include "LayoutElements/PdScreenFixture.h"

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Results/Space1D/FrequencyV1.h>
#include <CommonDRELM/Entries/Results/Space1D/SignalValueV1.h>
#include <CommonDRELM/Entries/Results/Space1D/VoltageV1.h>
#include <CommonDRELM/LayoutElements/PDDeviceScalarValues.h>

#include <Utilities/Widgets/NumericLabel.h>

#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTest>

namespace PdScreenTests {
namespace {

namespace Space1D = CommonDRELM::Entries::Results::Space1D;
using CommonDRELM::LayoutElements::PDDeviceScalarValues;
using Utilities::Widgets::NumericLabel;

// Fixture whose cases each append result entries, show one element bound to their own device and
// channel 1, and wait for its labels to follow. The inherited device(), channel() and evaluation()
// paths name "P1", so these cases build theirs from deviceName instead.
class ScalarValues : public PdScreen
{
protected:
    // The base runs first because it creates the context that modules() resolves paths against.
    void SetUp() override
    {
        PdScreen::SetUp();
        // Entry names are global to the data repository: each case has a device of its own.
        deviceName = Testing::UniqueName(QStringLiteral("SV"));
    }

    // Category and parser key come from the entry type, which lets a signal value entry and a
    // frequency entry carry the same name in one case.
    template<typename Entry>
    std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> entry(const QString &name)
    {
        return CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
            Entry::Category(), Bramlet::AppData::Custom, CommonDRELM::DataEntryParserKey<Entry>(),
            name, QString(), Bramlet::AppData::Volatile, 20);
    }
    // Properties that are not listed keep what a default constructed Entry holds. The type has to
    // be named at the call, as no argument reveals it.
    template<typename Entry>
    void append(const std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> &target,
                const quint64 &timeStamp, const QList<QPair<QString, QVariant>> &properties)
    {
        Entry value;
        for (const auto &property : properties)
            value.set(property.first, property.second);
        // An empty result counts as a failed append. The assertion leaves only this helper: the
        // calling case is marked failed but runs on.
        ASSERT_FALSE(target->getManipulationInterface()
                         ->appendDataElement(timeStamp, Bramlet::AppData::parsed,
                                             QVariant::fromValue(value),
                                             Bramlet::Notification::PostCreate)
                         .isEmpty());
    }
    // For {"enabled"} the path elements are pd, devices, deviceName, channels, 1, enabled.
    QString channelOf(const QStringList &elements) const
    {
        return modules(QStringList{"pd", "devices", deviceName, "channels", "1"} + elements);
    }
    // Shows an element for this case's device, with the evaluation switched on or off beforehand.
    // A case that needs other attributes or entries in place from the start has to make them
    // before this call. The caller owns the element; if its interface is not built in time the
    // case fails, yet the element is still returned.
    std::unique_ptr<PDDeviceScalarValues> shownValues(const bool &enabled)
    {
        publish({{channelOf({"enabled"}), enabled}});
        Shared::Layout::Orientation at = orientation(QStringLiteral("PDDeviceScalarValues"));
        // orientation() is made for "P1"; the instance element set here points to the device of
        // this case.
        at.instanceElement = Shared::Layout::LayoutInstanceElement(
            QStringLiteral("element"), QString(),
            {{"device_identification", deviceName}, {"channel_index", "1"}});
        auto element = std::make_unique<PDDeviceScalarValues>(context, at);
        element->resize(900, 90);
        element->show();
        EXPECT_TRUE(Testing::WaitUntil([&] { return element->isUiInitialized(); }));
        return element;
    }
    // Device "SV7" would give "SV7_#1". Charge and frequency entries use this name, while the
    // voltage entry carries the bare device name, being shared by the device's channels.
    QString channelEntry() const { return deviceName + QStringLiteral("_#1"); }

    QString deviceName;
};

// The entries are filled before the element is shown, so a label that stays at 0 proves that
// nothing was polled, not that there was nothing to read.
TEST_F(ScalarValues, PollsTheLatestValuesOnlyWhileTheEvaluationIsEnabled)
{
    const auto qiec = entry<Space1D::SignalValueV1>(channelEntry());
    const auto frequency = entry<Space1D::FrequencyV1>(channelEntry());
    const auto voltage = entry<Space1D::VoltageV1>(deviceName);
    append<Space1D::SignalValueV1>(qiec, 1000, {{"Value", 12.5}, {"Unit", "pC"}});
    append<Space1D::FrequencyV1>(frequency, 1000, {{"Value", 50.0}, {"Unit", "Hz"}});
    append<Space1D::VoltageV1>(voltage, 1000, {{"Rms", 7.0}, {"Peak", 9.9}, {"Unit", "kV"}});
    const auto element = shownValues(false);
    auto *charge = child<NumericLabel>(*element, "wSignalValue");
    // Three ticks pass without a refresh.
    QTest::qWait(600);
    // That nothing happens cannot be awaited as a condition, hence the fixed wait before this
    // check. The entry already holds 12.5 here.
    EXPECT_EQ(charge->getValue(), 0.0);

    // Nothing is appended after this write: the numbers awaited below must come from the elements
    // stored while the evaluation was off.
    ASSERT_TRUE(TrastorTests::WriteAttribute(channelOf({"enabled"}), true));
    EXPECT_TRUE(Testing::WaitUntil([&] { return charge->getValue() == 12.5; }));
    // 7.0 is the Rms property; 9.9 would mean that the peak was read although no type has been
    // chosen yet.
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return child<NumericLabel>(*element, "wFrequencyValue")->getValue() == 50.0 &&
               child<NumericLabel>(*element, "wVoltageValue")->getValue() == 7.0;
    }));
    EXPECT_EQ(child<NumericLabel>(*element, "wVoltageValue")->getConverter().getIdentification(),
              "DrelmHighVoltageConversion")
        << "a kV value keeps the voltage converter";

    // The peak display reads the same voltage entry from its next element on.
    const auto *peak = child<NumericLabel>(*element, "wVoltageValuePeak");
    ASSERT_TRUE(TrastorTests::WriteAttribute(channelOf({"displayed_voltage_type"}),
                                             QStringLiteral("peak")));
    EXPECT_TRUE(Testing::WaitUntil([&] { return peak->isVisible(); }));
    // Rms and Peak both differ from the first element, so 10.1 can only be the Peak of this one.
    append<Space1D::VoltageV1>(voltage, 2000, {{"Rms", 7.1}, {"Peak", 10.1}, {"Unit", "kV"}});
    EXPECT_TRUE(Testing::WaitUntil([&] { return peak->getValue() == 10.1; }));
    screenshot(*element, QStringLiteral("pd-device-scalar-values"));
}

TEST_F(ScalarValues, UnitOfTheValueChoosesTheConverterWhenItIsKnown)
{
    const auto qiec = entry<Space1D::SignalValueV1>(channelEntry());
    const auto element = shownValues(true);
    auto *charge = child<NumericLabel>(*element, "wSignalValue");
    // The converter before any value has arrived.
    EXPECT_EQ(charge->getConverter().getIdentification(), "DrelmQiecConversion");
    // The steps build on each other. "p.u." switches to the per unit converter and "V" leaves it
    // in place; "pC" switches back and the empty unit again changes nothing. Placing "V" after
    // "p.u." shows that the current converter is kept, not reset to the initial one.
    const struct
    {
        const char *unit;
        double value;
        QString converter;
    } steps[] = {{"p.u.", 0.5, "DrelmPerUnitConversion"},
                 {"V", 0.7, "DrelmPerUnitConversion"},
                 {"pC", 3.0, "DrelmQiecConversion"},
                 {"", 4.0, "DrelmQiecConversion"}};
    quint64 timeStamp = 1000;
    for (const auto &step : steps) {
        SCOPED_TRACE(step.unit);
        // The stamp is raised before use, so the steps run at 2000, 3000, 4000 and 5000. Each
        // value differs from the one before, otherwise the wait below would end on the old number.
        append<Space1D::SignalValueV1>(qiec, timeStamp += 1000,
                                       {{"Value", step.value}, {"Unit", step.unit}});
        EXPECT_TRUE(Testing::WaitUntil([&] { return charge->getValue() == step.value; }));
        // Checked without a wait of its own: the converter has to be in place by the time the new
        // value can be read.
        EXPECT_EQ(charge->getConverter().getIdentification(), step.converter);
    }
}

TEST_F(ScalarValues, ValueNotRenewedForTwoSecondsTurnsGreyAndKeepsItsNumber)
{
    const auto qiec = entry<Space1D::SignalValueV1>(channelEntry());
    const auto element = shownValues(true);
    auto *charge = child<NumericLabel>(*element, "wSignalValue");
    append<Space1D::SignalValueV1>(qiec, 1000, {{"Value", 6.0}, {"Unit", "pC"}});
    EXPECT_TRUE(Testing::WaitUntil([&] { return charge->getValue() == 6.0; }));
    EXPECT_TRUE(charge->label()->isEnabled());
    // Grey means that the label is disabled. The limit has to exceed the two seconds a value stays
    // fresh.
    EXPECT_TRUE(Testing::WaitUntil([&] { return !charge->label()->isEnabled(); }, 4000));
    EXPECT_EQ(charge->getValue(), 6.0) << "an old value is never replaced by 0";

    append<Space1D::SignalValueV1>(qiec, 3000, {{"Value", 8.0}, {"Unit", "pC"}});
    // Number and enabled state are awaited together, since a fresh value must also undo the grey.
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return charge->getValue() == 8.0 && charge->label()->isEnabled(); }));
}

// A latest element whose value is no number shows 0 and is no renewal: the display turns grey.
TEST_F(ScalarValues, ALatestValueThatIsNoNumberShowsZeroAndTurnsGrey)
{
    const auto qiec = entry<Space1D::SignalValueV1>(channelEntry());
    const auto element = shownValues(true);
    auto *charge = child<NumericLabel>(*element, "wSignalValue");
    append<Space1D::SignalValueV1>(qiec, 1000, {{"Value", 6.0}, {"Unit", "pC"}});
    // Fatal on purpose: the label starts at 0, so without having seen 6.0 the wait for 0.0 below
    // would prove nothing.
    ASSERT_TRUE(Testing::WaitUntil([&] { return charge->getValue() == 6.0; }));
    append<Space1D::SignalValueV1>(qiec, 2000, {{"Value", "abc"}, {"Unit", "pC"}});
    EXPECT_TRUE(Testing::WaitUntil([&] { return charge->getValue() == 0.0; }));
    EXPECT_TRUE(Testing::WaitUntil([&] { return !charge->label()->isEnabled(); }, 4000));
    // Turning grey must not bring back 6.0, the last valid number.
    EXPECT_EQ(charge->getValue(), 0.0);
}

// The results of one block's periods share the block's time stamp: each new one is shown.
TEST_F(ScalarValues, ANewValueWithTheStampOfTheShownOneIsShown)
{
    const auto qiec = entry<Space1D::SignalValueV1>(channelEntry());
    const auto element = shownValues(true);
    auto *charge = child<NumericLabel>(*element, "wSignalValue");
    append<Space1D::SignalValueV1>(qiec, 1000, {{"Value", 6.0}, {"Unit", "pC"}});
    ASSERT_TRUE(Testing::WaitUntil([&] { return charge->getValue() == 6.0; }));
    // Same stamp, other value: an element that compared stamps alone would stay at 6.0.
    append<Space1D::SignalValueV1>(qiec, 1000, {{"Value", 7.5}, {"Unit", "pC"}});
    EXPECT_TRUE(Testing::WaitUntil([&] { return charge->getValue() == 7.5; }));
}

TEST_F(ScalarValues, DisplayedTypesAreCreatedFollowedAndChosenInTheMenu)
{
    const auto element = shownValues(false);
    const QString signalType = channelOf({"displayed_signal_type"});
    const QString voltageType = channelOf({"displayed_voltage_type"});
    // Both are made with their defaults before the element is first shown: a default still
    // being made when the first write came would later replace what was chosen meanwhile.
    EXPECT_EQ(TrastorTests::ReadAttribute(signalType), QVariant("qiec"));
    EXPECT_EQ(TrastorTests::ReadAttribute(voltageType), QVariant("rms"));
    auto *chargePages = child<QStackedWidget>(*element, "swSignalValueContainer");
    // "peak" comes before each invalid text so that the return to the QIEC page is a visible
    // change. Both "unknown" and the empty text must also be replaced in the attribute by "qiec".
    const struct
    {
        QString written;
        const char *page;
        QString stored;
    } steps[] = {{"peak", "swPageQmax", "peak"},
                 {"unknown", "swPageQiec", "qiec"},
                 {"peak", "swPageQmax", "peak"},
                 {"", "swPageQiec", "qiec"}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.written.toStdString());
        ASSERT_TRUE(TrastorTests::WriteAttribute(signalType, step.written));
        EXPECT_TRUE(Testing::WaitUntil([&] {
            return chargePages->currentWidget()->objectName() == step.page &&
                   TrastorTests::ReadAttribute(signalType) == QVariant(step.stored);
        })) << chargePages->currentWidget()->objectName().toStdString()
            << " " << TrastorTests::ReadAttribute(signalType).toString().toStdString();
    }

    // The menu of the charge display offers both values by their captions.
    QMenu *choices = nullptr;
    // The title alone may not single out the charge menu, so the number of actions and the first
    // caption are compared too.
    for (QMenu *candidate : element->findChildren<QMenu *>()) {
        if (candidate->title() == "Displayed Value" && candidate->actions().size() == 2 &&
            candidate->actions().first()->text() == "QIEC")
            choices = candidate;
    }
    ASSERT_TRUE(choices);
    EXPECT_EQ(choices->actions().at(1)->text(), "QMAX");
    // The last step left "qiec" stored, so this click is a real change. Page and attribute are
    // then checked without waiting.
    choices->actions().at(1)->trigger();
    EXPECT_EQ(chargePages->currentWidget()->objectName(), "swPageQmax");
    // Stored when the click returns, so that no report handled later reads the type before it.
    EXPECT_EQ(TrastorTests::ReadAttribute(signalType), QVariant("peak"));
}

TEST_F(ScalarValues, SourceAndCouplingShapeTheColumnsAndCaptions)
{
    // Published before the element is shown, so the captions, converter and hidden column can be
    // checked at once. The inherited setUhf() would write to "P1".
    publish({{modules({"pd", "devices", deviceName, "channels", "1", "channel_information"}),
              QStringLiteral("index=1|coupling_type=uhf|function_type=pd|hardware=HADC-1")},
             {modules({"pd", "devices", deviceName, "tv_channel", "synchronisation_source"}),
              QStringLiteral("intern")}});
    const auto element = shownValues(false);
    EXPECT_EQ(child<QLabel>(*element, "lblSignalValueCaption")->text(), "U (peak):");
    EXPECT_EQ(child<QLabel>(*element, "lblSignalQmaxValueCaption")->text(), "U (peak):");
    EXPECT_EQ(child<NumericLabel>(*element, "wSignalValue")->getConverter().getIdentification(),
              "DrelmSignalVoltageConversion");
    auto *voltages = child<QWidget>(*element, "swVoltageValueContainer");
    EXPECT_TRUE(voltages->isHidden());
    // The element starts with "intern", so beginning with "extern" makes each step flip the state.
    // "other" shows the column: only "intern" hides it here.
    for (const auto &[source, hidden] :
         {std::pair<QString, bool>{"extern", false}, std::pair<QString, bool>{"intern", true},
          std::pair<QString, bool>{"other", false}}) {
        ASSERT_TRUE(TrastorTests::WriteAttribute(
            modules({"pd", "devices", deviceName, "tv_channel", "synchronisation_source"}),
            source));
        // isHidden() tells the widget's own state, whereas isVisible() would also depend on its
        // parents.
        EXPECT_TRUE(Testing::WaitUntil([&] { return voltages->isHidden() == hidden; }))
            << source.toStdString();
    }
}

} // namespace
} // namespace PdScreenTests
