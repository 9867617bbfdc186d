// The PD device pages: channel activation from the hardware description, the list of available
// devices, the PD settings page and the open-replay caption.
#include "LayoutElements/PdScreenFixture.h"

#include <CommonDRELM/Devices/Channels/ChannelInformation.h>
#include <CommonDRELM/LayoutElements/LayoutElementsRegistration.h>
#include <CommonDRELM/LayoutElements/PDConfiguration.h>
#include <CommonDRELM/LayoutElements/PDDeviceChannelsActivation.h>
#include <CommonDRELM/LayoutElements/PDDeviceControl.h>
#include <CommonDRELM/LayoutElements/PDOpenWelcome.h>
#include <CommonDRELM/LayoutElements/PDRecordConfiguration.h>
#include <CommonDRELM/Widgets/MultiplexedChannelsStatusForm.h>
#include <CommonDRELM/Widgets/PDDeviceOverview.h>
#include <CommonDRELM/Widgets/SingleChannelStatusForm.h>

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QTest>

namespace PdScreenTests {
namespace {

using CommonDRELM::Devices::Channels::ChannelInformation;
using CommonDRELM::LayoutElements::PDConfiguration;
using CommonDRELM::LayoutElements::PDDeviceChannelsActivation;
using CommonDRELM::LayoutElements::PDDeviceControl;
using CommonDRELM::LayoutElements::PDOpenWelcome;
using CommonDRELM::Widgets::MultiplexedChannelsStatusForm;
using CommonDRELM::Widgets::PDDeviceOverview;
using CommonDRELM::Widgets::SingleChannelStatusForm;
namespace Hardware = CommonDRELM::Hardware;

// Builds one entry of the channel configuration text by letting ChannelInformation write itself,
// so the tests hold no hand-typed copy of the format. The index goes in three times, as channel,
// HADC destination and hardware source, which keeps entries distinct; apart from it, callers vary
// nothing but the multiplexer, and {} passes a default-constructed one.
QString PdChannelText(const int &index, const Hardware::MultiplexerType &multiplexer)
{
    return ChannelInformation(index, Hardware::DefaultCoupling, Hardware::PdFunction,
                              Hardware::ExternSynchronisation,
                              Hardware::HardwareDestination(Hardware::HadcSource, index), QString(),
                              multiplexer, Hardware::HardwareSourceConfiguration(index, 1))
        .getChannelInformationString();
}

class PdDevicePage : public PdScreen
{
protected:
    // Returns the page without showing it, since the forms are built on the first show and the
    // tests look at both states. The orientation text is handed over unchanged, so a test can also
    // pass a word that names no orientation.
    std::unique_ptr<PDDeviceChannelsActivation> activation(const QString &orientationText)
    {
        Shared::Layout::Orientation layout = TrastorTests::OrientationWithOptions(
            {{"device_identification", "P1"}, {"orientation", orientationText}});
        layout.elementName = QStringLiteral("PDDeviceChannelsActivation");
        return std::make_unique<PDDeviceChannelsActivation>(context, layout);
    }
};

TEST_F(PdDevicePage, ChannelConfigurationGivesSingleAndMultiplexedForms)
{
    // Channels 4, 5 and 6 are given this same multiplexer, which is what lets them end up in one
    // common form.
    const Hardware::MultiplexerType multiplexer(QStringLiteral("MX"), 8, 1, 0, 0x70, 0x07);
    // Six entries, of which five are channels. They are out of order and the unreadable one stands
    // in the middle, so the entries after it must still be read. The HADC list names a seventh
    // input that must not count while a channel configuration exists: the expected number stays 5.
    publish({{device({"hardware", "PdChannelConfig"}),
              QStringList{PdChannelText(0, {}), PdChannelText(4, multiplexer),
                          QStringLiteral("not a channel"), PdChannelText(1, {}),
                          PdChannelText(5, multiplexer), PdChannelText(6, multiplexer)}
                  .join(QLatin1Char(';'))},
             {device({"hardware", "AvailableHighSpeedAdcChannels"}), QStringLiteral("HADC-7")}});
    const auto element = activation(QStringLiteral("HORIZONTAL"));
    // Nothing has been read yet: the channels are counted when the page is initialised, not in the
    // constructor.
    EXPECT_EQ(element->getNumberOfChannels(), 0u);
    element->show();
    ASSERT_TRUE(Testing::WaitUntil([&] { return element->isUiInitialized(); }));
    EXPECT_EQ(element->getNumberOfChannels(), 5u);
    // The same number read by name through the Qt property. A missing property would give an
    // invalid QVariant and so 0.
    EXPECT_EQ(element->property("numberOfChannels").toUInt(), 5u);
    auto *layout = element->findChild<QBoxLayout *>(QStringLiteral("channelLayout"));
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->direction(), QBoxLayout::LeftToRight);
    // Channels 0 and 1 take a form each and 4, 5 and 6 share one: 2 + 1 = 3. The assertion stops
    // here on a lower count, because itemAt() would return null below.
    ASSERT_EQ(layout->count(), 3);
    // The single forms come first, although channel 4 stands before channel 1 in the published
    // text.
    EXPECT_TRUE(qobject_cast<SingleChannelStatusForm *>(layout->itemAt(0)->widget()));
    EXPECT_TRUE(qobject_cast<SingleChannelStatusForm *>(layout->itemAt(1)->widget()));
    EXPECT_TRUE(qobject_cast<MultiplexedChannelsStatusForm *>(layout->itemAt(2)->widget()));
    screenshot(*element, QStringLiteral("pd-device-channels-activation"));
}

TEST_F(PdDevicePage, HighSpeedAdcChannelsServeWithoutChannelConfiguration)
{
    // Empty parts at both ends and a name without a number are skipped, so ";HADC-2;HADC-x;"
    // leaves channel 2 alone. PdChannelConfig is not published here, which makes this list the
    // source of the channels.
    publish(
        {{device({"hardware", "AvailableHighSpeedAdcChannels"}), QStringLiteral(";HADC-2;HADC-x;")},
         {device({"channels", "2", "enabled"}), true}});
    // Lower case, an unknown word and an empty text all give the vertical layout. Each pass builds
    // a new page on the same published values.
    for (const char *orientationText : {"vertical", "sideways", ""}) {
        SCOPED_TRACE(orientationText);
        const auto element = activation(QString::fromLatin1(orientationText));
        element->show();
        ASSERT_TRUE(Testing::WaitUntil([&] { return element->isUiInitialized(); }));
        EXPECT_EQ(element->getNumberOfChannels(), 1u);
        auto *layout = element->findChild<QBoxLayout *>(QStringLiteral("channelLayout"));
        EXPECT_EQ(layout->direction(), QBoxLayout::TopToBottom);
        const auto forms = element->findChildren<SingleChannelStatusForm *>();
        ASSERT_EQ(forms.size(), 1);
        // The form follows channel 2's evaluation switch.
        EXPECT_TRUE(forms.first()->findChild<QCheckBox *>()->isChecked());
    }
}

TEST_F(PdDevicePage, DeviceListFollowsTheAvailableDevices)
{
    const QString available = modules({"pd", "devices", "available"});
    publish({{available, QStringLiteral("A;B")}});
    const auto element =
        std::make_unique<PDDeviceControl>(context, TrastorTests::OrientationWithOptions({}));
    // Maps each device to its overview. The map sorts its keys, so the comparisons don't depend on
    // the order of the child widgets, and a QPointer turns null when its overview is destroyed.
    const auto overviews = [&] {
        QMap<QString, QPointer<PDDeviceOverview>> shown;
        for (auto *overview : element->findChildren<PDDeviceOverview *>())
            shown.insert(overview->getDeviceIdentification(), overview);
        return shown;
    };
    // Neither shown nor waited for: the constructor already builds the overviews of the devices
    // listed at that time.
    ASSERT_EQ(overviews().keys(), (QStringList{"A", "B"}));
    const QPointer<PDDeviceOverview> a = overviews().value("A");
    const QPointer<PDDeviceOverview> b = overviews().value("B");

    // One write that removes A, keeps B and adds C.
    ASSERT_TRUE(TrastorTests::WriteAttribute(available, QStringLiteral("B;C")));
    EXPECT_TRUE(Testing::WaitUntil([&] { return a.isNull(); }));
    EXPECT_EQ(overviews().keys(), (QStringList{"B", "C"}));
    // The same pointer as before: the overview of a device that stays is kept, not built anew.
    EXPECT_EQ(overviews().value("B"), b);

    // Empty parts and the repeated C must come down to a single overview.
    ASSERT_TRUE(TrastorTests::WriteAttribute(available, QStringLiteral(";C;;C;")));
    EXPECT_TRUE(Testing::WaitUntil([&] { return b.isNull(); }));
    EXPECT_EQ(overviews().keys(), QStringList{"C"});
    element->resize(640, 480);
    element->show();
    screenshot(*element, QStringLiteral("pd-device-control"));
}

TEST_F(PdDevicePage, SettingsPageBindsTheChannelLayoutSwitch)
{
    const QString setting = modules({"pd", "settings", "synchronize_channel_layout"});
    {
        // The setting is not published yet, so the switch is disabled and unchecked. The block
        // destroys this page before the setting appears; the second page then finds it at
        // creation.
        const auto page = shown<PDConfiguration>(QStringLiteral("PdConfiguration"));
        auto *box = child<QCheckBox>(*page, "cbSwitchViewToEnabledChannel");
        EXPECT_FALSE(box->isEnabled());
        EXPECT_FALSE(box->isChecked());
        EXPECT_TRUE(page->findChild<CommonDRELM::LayoutElements::PDRecordConfiguration *>());
    }
    publish({{setting, true}});
    const auto page = shown<PDConfiguration>(QStringLiteral("PdConfiguration"));
    auto *box = child<QCheckBox>(*page, "cbSwitchViewToEnabledChannel");
    EXPECT_TRUE(box->isEnabled());
    EXPECT_TRUE(box->isChecked());
    // The other direction of the binding: the box was checked from the attribute, and the click
    // must write false back to it.
    ClickIndicator(box);
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return TrastorTests::ReadAttribute(setting) == QVariant(false); }));
    EXPECT_EQ(child<QLabel>(*page, "lblRecordingConfigurationCaption")->text(),
              "Recording configuration");
    screenshot(*page, QStringLiteral("pd-configuration"));
}

TEST_F(PdDevicePage, HostMakesEachPageOfItsIdentifier)
{
    // A factory of the test's own, so that it holds just what the registration puts there.
    const auto host = std::make_shared<Shared::Layout::LayoutElementsFactory>();
    ASSERT_GT(registerLayoutElements(host), 0);
    // Both names are written out because one can't be derived from the other: "DrelmQUDiagram"
    // makes PDQUDiagram, and "PdConfiguration" makes PDConfiguration.
    const struct
    {
        const char *identifier;
        const char *className;
    } rows[] = {
        {"DrelmPatternDiagram", "CommonDRELM::LayoutElements::PDPatternDiagram"},
        {"DrelmPulsesDiagram", "CommonDRELM::LayoutElements::PDPulsesDiagram"},
        {"DrelmQtUtDiagram", "CommonDRELM::LayoutElements::PDQtUtDiagram"},
        {"DrelmQUDiagram", "CommonDRELM::LayoutElements::PDQUDiagram"},
        {"PDPhaseResolved", "CommonDRELM::LayoutElements::PDPhaseResolved"},
        {"PDTimeResolved", "CommonDRELM::LayoutElements::PDTimeResolved"},
        {"PDDeviceChannelsActivation", "CommonDRELM::LayoutElements::PDDeviceChannelsActivation"},
        {"PDDeviceControl", "CommonDRELM::LayoutElements::PDDeviceControl"},
        {"PdConfiguration", "CommonDRELM::LayoutElements::PDConfiguration"},
        {"PDRecordConfiguration", "CommonDRELM::LayoutElements::PDRecordConfiguration"},
        {"PDRecordControl", "CommonDRELM::LayoutElements::PDRecordControl"},
        {"PDOpenWelcome", "CommonDRELM::LayoutElements::PDOpenWelcome"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.identifier);
        const QString identifier = QString::fromLatin1(row.identifier);
        // The test owns the product, so each element is gone at the end of its pass, before the
        // registration is taken back.
        std::unique_ptr<QWidget> element(
            host->createProduct(identifier, context, orientation(identifier)));
        ASSERT_TRUE(element);
        // The meta object names the class actually created, with its namespaces, though the
        // pointer is a plain QWidget.
        EXPECT_STREQ(element->metaObject()->className(), row.className);
    }
    unregisterLayoutElements(host);
}

TEST_F(PdDevicePage, OpenReplayCaptionShowsBeforeTheFirstShow)
{
    // The caption is read before show(), so it has to be set during construction.
    PDOpenWelcome welcome(context, orientation(QStringLiteral("PDOpenWelcome")));
    EXPECT_EQ(child<QLabel>(welcome, "labelCaption")->text(), "Select a new replay file");
    welcome.show();
    screenshot(welcome, QStringLiteral("pd-open-welcome"));
}

} // namespace
} // namespace PdScreenTests
