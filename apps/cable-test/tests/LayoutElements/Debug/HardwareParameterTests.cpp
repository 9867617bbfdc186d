// The hardware-parameter element on a test set connected through the device protocol module:
// requests for one or all parameters and the labels that the stored answers fill.
#include "DebugSetupSupport.h"

#include <LayoutElements/Debug/HardwareParameter.h>
#include <Widgets/RegisterManipulation.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace PellwickDebugSetupTests {
namespace {

using LayoutElements::Debug::HardwareParameter;

// The text is read afresh on each call, so the helper can be used inside a wait.
QString LabelText(const QWidget &element, const char *name)
{
    return Child<QLabel>(element, QLatin1String(name))->text();
}

// Compares the status label with the resource as images. A label without a picture counts as not
// showing the icon.
bool ShowsIcon(const QWidget &element, const QString &icon)
{
    const QPixmap shown =
        Child<QLabel>(element, QStringLiteral("lblStatus"))->pixmap(Qt::ReturnByValue);
    return !shown.isNull() && shown.toImage() == QPixmap(icon).toImage();
}

// Returns the element with its content open, having checked that it starts closed. The checks are
// EXPECT because a fatal assertion cannot be used in a function that returns a value.
std::unique_ptr<HardwareParameter> OpenedElement(const QString &serial)
{
    auto element = ShownElement<HardwareParameter>("HardwareParameter", serial, QSize(760, 260));
    auto *toggle = Child<QPushButton>(*element, QStringLiteral("btnToggle"));
    EXPECT_FALSE(Child<QWidget>(*element, QStringLiteral("widgetContent"))->isVisible());
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_TRUE(Child<QWidget>(*element, QStringLiteral("widgetContent"))->isVisible());
    return element;
}

TEST(HardwareParameterElement, AllRequestsTheEightParametersInOrderAndShowsTheAnswers)
{
    const auto device = ConnectedDevice::Connect();
    ASSERT_TRUE(device);
    const auto element = OpenedElement(device->serial);
    auto *combo = Child<QComboBox>(*element, QStringLiteral("cbRequestId"));
    // One entry for "All" and one for each of the eight parameters, so parameter entries start at
    // index 1.
    ASSERT_EQ(combo->count(), 9);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("All"));
    EXPECT_EQ(combo->itemData(1).toString(), QStringLiteral(R"({"":"adc_resolution"})"));
    EXPECT_EQ(combo->itemText(8), QStringLiteral("Maximum Sample time"));
    // The answers of the connection's own requests are shown from the start.
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return LabelText(*element, "lblGainIndexRange") == QStringLiteral("from 0 to 3"); },
        cDebugWaitMs));
    EXPECT_TRUE(element->findChild<Widgets::RegisterManipulation *>());

    auto &set = *device->testSet;
    // The label shows each bound one lower than the test set holds it: 2 and 6 become "from 1 to
    // 5". This differs from the range awaited above, so the new text can only come from a new
    // answer.
    set.setGainIndexRange(2, 6);
    // Taken right before the click, so the requests that the connection made by itself are not
    // counted.
    const int from = set.receivedFrames().size();
    QTest::mouseClick(Child<QPushButton>(*element, QStringLiteral("btnSend")), Qt::LeftButton);
    // Checked before the first wait after the click: sending puts the icon back to deactivated
    // until an answer sets it.
    EXPECT_TRUE(ShowsIcon(*element, QStringLiteral(":/Pellwick/Resources/deactivated.png")));
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            return PayloadsSince(set, from, Testing::FakeTestSet::GetHardwareParameter).size() == 8;
        },
        cDebugWaitMs));
    // Each request carries a single byte, its identifier. Comparing the whole list checks the
    // values 1 to 8 and their order together.
    QList<QByteArray> expected;
    for (char identifier = 1; identifier <= 8; ++identifier)
        expected << QByteArray(1, identifier);
    EXPECT_EQ(PayloadsSince(set, from, Testing::FakeTestSet::GetHardwareParameter), expected);

    const std::pair<const char *, QString> labels[] = {
        {"lblGainIndexRange", "from 1 to 5"},
        {"lblAdcResolution", "14 bits"},
        {"lblSampleRate", "100 MHz"},
        {"lblMaximumHv", "80 kV"},
        {"lblMaximumSampleTime", QStringLiteral("500 ") + QChar(0x00B5) + QStringLiteral("s")},
        {"lblSoftwareVersion", "2.3.11"},
        {"lblFpgaVersion", "1.7"},
        {"lblFrequencies", "HP: 1 kHz LP: 250 kHz"},
        // The factor of the range's lowest index, 10^(1/2).
        {"lblGainFactor", "3.162278"}};
    // The wait above covers the requests only. The answers fill the labels afterwards, so each
    // label is awaited separately.
    for (const auto &[name, text] : labels) {
        EXPECT_TRUE(
            Testing::WaitUntil([&] { return LabelText(*element, name) == text; }, cDebugWaitMs))
            << name << ": " << LabelText(*element, name).toStdString();
    }
    // The successful answers have turned the icon from deactivated to activated.
    EXPECT_TRUE(ShowsIcon(*element, QStringLiteral(":/Pellwick/Resources/activated.png")));
    Screenshot(*element, QStringLiteral("HardwareParameter"));

    // One parameter: one request with its identifier.
    const int single = set.receivedFrames().size();
    // The entry is found by its text, so the test does not depend on its index. An unknown text
    // would give -1 and clear the selection.
    combo->setCurrentIndex(combo->findText(QStringLiteral("Filter frequencies")));
    QTest::mouseClick(Child<QPushButton>(*element, QStringLiteral("btnSend")), Qt::LeftButton);
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            return !PayloadsSince(set, single, Testing::FakeTestSet::GetHardwareParameter)
                        .isEmpty();
        },
        cDebugWaitMs));
    // The list must hold exactly one payload with the byte 6, so a repetition of all eight
    // requests would fail here.
    EXPECT_EQ(PayloadsSince(set, single, Testing::FakeTestSet::GetHardwareParameter),
              QList<QByteArray>{QByteArray(1, char(6))});
}

TEST(HardwareParameterElement, StoredAnswersChangeOnlyTheLabelsTheyCarryValidly)
{
    const auto device = ConnectedDevice::Connect();
    ASSERT_TRUE(device);
    // The attribute has to be written before the element is made, since this case tests what the
    // element takes over at construction.
    const QString path = MessagePath(*device, QStringLiteral("get_hardware_parameter"));
    // The element takes the stored answer at construction, in place of the set's own.
    ASSERT_TRUE(StoreResponse(
        path,
        {{"status", "success"},
         {"adc_resolution", 20},
         {"gain_index_range", QJsonObject{{"minimum_gain_index", 0}, {"maximum_gain_index", 9}}},
         {"gain_value_factors",
          QJsonObject{{"0", 1.0}, {"1", 2.5}, {"x", 3.0}, {"-1", 4.0}, {"2", 0}}}}));
    // The resolution is read without a wait, because the stored answer is already applied when the
    // element is returned.
    const auto element = OpenedElement(device->serial);
    auto *gain = Child<QSpinBox>(*element, QStringLiteral("sbGainFactorSelection"));
    EXPECT_EQ(LabelText(*element, "lblAdcResolution"), QStringLiteral("20 bits"));

    // Each answer carries a resolution as a marker that it has been handled.
    int marker = 20;
    // Stores a response under the next marker and waits until the resolution label shows it. The
    // first call uses 21 and the second 22, so a text left from an earlier answer cannot end the
    // wait. Without the marker, a check that a label stayed the same could pass before the answer
    // was handled. The object is taken by value, so the insertion does not touch the caller's.
    const auto store = [&](QJsonObject response) {
        response.insert(QStringLiteral("adc_resolution"), ++marker);
        EXPECT_TRUE(StoreResponse(path, response));
        return Testing::WaitUntil(
            [&] {
                return LabelText(*element, "lblAdcResolution") ==
                       QStringLiteral("%1 bits").arg(marker);
            },
            cDebugWaitMs);
    };

    // Index 0 is selected at first and has the factor 1.0. The entries "x" and "-1" in the same
    // answer do not stop the valid ones from being used.
    EXPECT_EQ(LabelText(*element, "lblGainFactor"), QStringLiteral("1.000000"));
    gain->setValue(1);
    EXPECT_EQ(LabelText(*element, "lblGainFactor"), QStringLiteral("2.500000"));
    gain->setValue(2);
    // Index 2 has an entry, but its factor is 0, which is shown as unknown.
    EXPECT_EQ(LabelText(*element, "lblGainFactor"), QStringLiteral("unknown"));

    // Values outside what a label takes, or of the wrong type, leave it as it is.
    const QString sampleRate = LabelText(*element, "lblSampleRate");
    const QString maximumHv = LabelText(*element, "lblMaximumHv");
    const QString maximumTime = LabelText(*element, "lblMaximumSampleTime");
    // Each group breaks a different condition: the range is reversed with 5 above 3, the voltage
    // is 0, the sample time has no prefix and the version is a number instead of a string. The
    // sample frequency of 62.5 is refused as well, while 100 is accepted in the next answer.
    ASSERT_TRUE(store(
        {{"status", "busy"},
         {"adc_sample_frequency", QJsonObject{{"value", 62.5}, {"si_prefix", "M"}}},
         {"gain_index_range", QJsonObject{{"minimum_gain_index", 5}, {"maximum_gain_index", 3}}},
         {"maximum_high_voltage", QJsonObject{{"value", 0}, {"si_prefix", "k"}}},
         {"maximum_sample_time", QJsonObject{{"value", 400}}},
         {"filter_frequencies", QJsonObject{{"high_pass_frequency", 0},
                                            {"low_pass_frequency", 0},
                                            {"si_prefix_high_pass", ""},
                                            {"si_prefix_low_pass", "M"}}},
         {"software_version", QJsonObject{{"fpga", 7}}}}));
    EXPECT_EQ(LabelText(*element, "lblSampleRate"), sampleRate);
    EXPECT_EQ(LabelText(*element, "lblGainIndexRange"), QStringLiteral("from 0 to 9"));
    // The refused range must not reach the spin box either, so its upper limit is still the 9 of
    // the first answer.
    EXPECT_EQ(gain->maximum(), 9);
    EXPECT_EQ(LabelText(*element, "lblMaximumHv"), maximumHv);
    EXPECT_EQ(LabelText(*element, "lblMaximumSampleTime"), maximumTime);
    // A filter frequency of 0 is shown.
    EXPECT_EQ(LabelText(*element, "lblFrequencies"), QStringLiteral("HP: 0 Hz LP: 0 MHz"));
    EXPECT_EQ(LabelText(*element, "lblFpgaVersion"), QStringLiteral("unknown"));
    // The status "busy" is applied even though most values of the same answer are refused.
    EXPECT_TRUE(ShowsIcon(*element, QStringLiteral(":/Pellwick/Resources/activated_red.png")));

    // A new range shows the factor of its lowest index, whatever the spin box keeps.
    gain->setValue(7);
    ASSERT_TRUE(store(
        {{"gain_index_range", QJsonObject{{"minimum_gain_index", 1}, {"maximum_gain_index", 8}}},
         {"adc_sample_frequency", QJsonObject{{"value", 100}, {"si_prefix", "M"}}},
         {"maximum_high_voltage", QJsonObject{{"value", 12.5}, {"si_prefix", "k"}}}}));
    EXPECT_EQ(gain->value(), 7);
    // The new range starts at index 1, whose factor 2.5 comes from the first answer. This answer
    // carries no factors, so the earlier ones are kept, although the spin box stands at 7.
    EXPECT_EQ(LabelText(*element, "lblGainFactor"), QStringLiteral("2.500000"));
    EXPECT_EQ(LabelText(*element, "lblSampleRate"), QStringLiteral("100 MHz"));
    // A fraction is accepted for the voltage, unlike the 0 before.
    EXPECT_EQ(LabelText(*element, "lblMaximumHv"), QStringLiteral("12.5 kV"));
    // Without status the icon stays.
    EXPECT_TRUE(ShowsIcon(*element, QStringLiteral(":/Pellwick/Resources/activated_red.png")));

    // A change of language brings every value label back to "unknown"; the icon stays.
    QEvent languageChange(QEvent::LanguageChange);
    // The last response is still stored, but the labels are not filled from it again before the
    // checks below.
    QCoreApplication::sendEvent(qApp, &languageChange);
    for (const char *name : {"lblAdcResolution", "lblSampleRate", "lblMaximumHv", "lblGainFactor",
                             "lblGainIndexRange", "lblFrequencies", "lblSoftwareVersion"})
        EXPECT_EQ(LabelText(*element, name), QStringLiteral("unknown")) << name;
    EXPECT_TRUE(ShowsIcon(*element, QStringLiteral(":/Pellwick/Resources/activated_red.png")));
}

TEST(HardwareParameterElement, WithoutDeviceEverythingStaysUnknownAndSendingDoesNothing)
{
    // A unique serial number keeps attributes written by other cases from reaching this element.
    const auto element = OpenedElement(Testing::UniqueName(QStringLiteral("DAC-NONE")));
    for (const char *name : {"lblAdcResolution", "lblSampleRate", "lblGainFactor"})
        EXPECT_EQ(LabelText(*element, name), QStringLiteral("unknown")) << name;
    EXPECT_TRUE(ShowsIcon(*element, QStringLiteral(":/Pellwick/Resources/deactivated.png")));
    // With no connection behind the serial number, the click must leave the icon as it was.
    QTest::mouseClick(Child<QPushButton>(*element, QStringLiteral("btnSend")), Qt::LeftButton);
    EXPECT_TRUE(ShowsIcon(*element, QStringLiteral(":/Pellwick/Resources/deactivated.png")));
}

} // namespace
} // namespace PellwickDebugSetupTests
