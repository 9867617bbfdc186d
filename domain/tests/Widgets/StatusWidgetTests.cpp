// The PD detector panel and its channel forms, the progress circle, the labeled numeric label,
// the save container and the replay header table.
#include "Devices/DeviceTestSupport.h"

#include <CommonDRELM/Devices/Channels/ChannelInformation.h>
#include <CommonDRELM/Entries/Recording/PdReplayHeaderV2.h>
#include <CommonDRELM/Hardware/GenericHardwareInformation.h>
#include <CommonDRELM/Widgets/DeviceUpdateControl.h>
#include <CommonDRELM/Widgets/LabeledNumericLabel.h>
#include <CommonDRELM/Widgets/ModificationContainerWidget.h>
#include <CommonDRELM/Widgets/MultiplexedChannelsStatusForm.h>
#include <CommonDRELM/Widgets/PDDeviceOverview.h>
#include <CommonDRELM/Widgets/PDReplayInformation.h>
#include <CommonDRELM/Widgets/ProgressCircle.h>
#include <CommonDRELM/Widgets/SingleChannelStatusForm.h>

#include <Shared/ProjectInformation/ProjectInformation.h>

#include <Utilities/Conversion/NamedConverter.h>
#include <Utilities/Conversion/SpecificationLoader.h>
#include <Utilities/Widgets/NumericLabel.h>

#include <Testing/Catalogues.h>
#include <Testing/LogCapture.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPixmapCache>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace TrastorTests {
namespace {

using CommonDRELM::Devices::Channels::ChannelInformation;
using CommonDRELM::Widgets::PDDeviceOverview;
using CommonDRELM::Widgets::ProgressCircle;
using StatusWidgetContext = std::shared_ptr<Shared::GuiContexts::GuiContexts>;

// Pictures compare by their pixels, whatever format loading gave them.
bool StatusWidgetSameImage(const QPixmap &shown, const QString &resource)
{
    // QImage compares the format as well as the pixels, so both sides are converted to ARGB32
    // first.
    return shown.toImage().convertToFormat(QImage::Format_ARGB32) ==
           QImage(resource).convertToFormat(QImage::Format_ARGB32);
}

// The resource is given relative to ":/CommonDRELM/", so "activated.png" stands for
// ":/CommonDRELM/activated.png".
bool StatusWidgetShows(const QLabel *label, const char *resource)
{
    return StatusWidgetSameImage(label->pixmap(Qt::ReturnByValue),
                                 QStringLiteral(":/CommonDRELM/") + QLatin1String(resource));
}

// Whether the attribute reads the value within a bounded wait: widgets write with the update point
// of requests to other modules, for which the write may return before the value is stored.
bool StatusWidgetEventually(const QString &path, const QVariant &value)
{
    // The wait keeps the event loop running, so queued writes can be carried out meanwhile. It
    // returns as soon as the value matches and gives false after five seconds.
    return QTest::qWaitFor([&] { return ReadAttribute(path) == value; }, 5000);
}

// The channels differ in index and name alone. The index counts from zero and serves both as
// channel index and as index of the hardware destination, while the forms show it counted from
// one: index 0 reads "Channel 1".
ChannelInformation StatusWidgetChannel(const int &index, const QString &name = QString())
{
    return ChannelInformation(
        index, CommonDRELM::Hardware::DefaultCoupling, CommonDRELM::Hardware::PdFunction,
        CommonDRELM::Hardware::ExternSynchronisation,
        CommonDRELM::Hardware::HardwareDestination(CommonDRELM::Hardware::HadcSource, index), name);
}

} // namespace

// A PD device below a modules context of its own, with the suite's unit conversions.
class StatusWidgetTest : public ::testing::Test
{
protected:
    // The context comes first because the conversions are loaded into it. The application property
    // fixes the language to the C locale, so expected numbers and texts do not depend on the
    // machine.
    void SetUp() override
    {
        ASSERT_TRUE(ConfigurationRepositoryLoaded());
        context = NewModulesContext(QStringLiteral("status_widgets"));
        Utilities::Conversion::SpecificationLoader::LoadSpecificationsFromDirectories(
            context, {QStringLiteral(TRASTOR_TEST_CONVERSIONS_DIR)});
        qApp->setProperty("current_language", QLocale::c());
    }

    // An invalid QVariant removes a dynamic property from a QObject. The application object
    // outlives the test, so the C locale would otherwise reach later tests.
    void TearDown() override { qApp->setProperty("current_language", QVariant()); }

    // Every attribute of the device lies below pd, devices, P1 in the test's context. P1 is also
    // the name the widgets are built with, so both sides meet at the same paths.
    QString device(const QStringList &elements) const
    {
        return ModulesPath(context, QStringList{"pd", "devices", "P1"} + elements);
    }
    // For example channel(3, "enabled") ends in P1, channels, 3, enabled. The index is the
    // zero-based one, not the number shown to the operator.
    QString channel(const int &index, const QString &name) const
    {
        return device({QStringLiteral("channels"), QString::number(index), name});
    }
    // Expected texts come from the converter itself, with the context and locale of the test. The
    // unit and number format of the loaded conversions therefore need not be repeated in the
    // tests.
    QString converted(const QString &converterName, const double &value) const
    {
        return Utilities::Conversion::NamedConverter(
                   context, converterName, [] { return QLocale::c(); },
                   qMakePair(QStringLiteral("bestFit"), QVariant()), {})
            .convertValue(value);
    }

    StatusWidgetContext context;
};

using ChannelStatusFormTest = StatusWidgetTest;
using PdDeviceOverviewTest = StatusWidgetTest;
using LabeledNumericLabelTest = StatusWidgetTest;

TEST(ProgressCircle, PaintsZeroHalfAndBusyFromItsCache)
{
    ProgressCircle circle;
    // The circle takes the shorter side, so its diameter is 100 and its radius 50. The ring then
    // covers 30 to 50 pixels from the centre: an offset of 40 hits it on the right, -40 on the
    // left, and 0 lies in the hole.
    circle.resize(300, 100);
    const QColor sector(110, 190, 235);
    const QColor background(225, 225, 225);
    // The ring lies between 0.6 and 1.0 of the radius of the circle, centred at (150, 50).
    const auto ringAt = [&circle](const int &dx) {
        // grab paints the widget at once although it was never shown, so each call samples the
        // current state.
        return circle.grab().toImage().pixelColor(150 + dx, 50);
    };

    // A new circle is busy: its rotation runs.
    const double start = circle.property("infiniteAnimationValue").toDouble();
    // The animation advances in the event loop. Any change of the value proves that it runs, so no
    // particular angle is expected.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return circle.property("infiniteAnimationValue").toDouble() != start; }, 2000));
    EXPECT_FALSE(circle.grab().isNull());

    QSignalSpy values(&circle, &ProgressCircle::valueChanged);
    QSignalSpy maxima(&circle, &ProgressCircle::maximumChanged);
    circle.setMaximum(10);
    // With a maximum of 10 and a value of 0 the circle is no longer busy and no sector is drawn,
    // so both sides of the ring show the background.
    EXPECT_EQ(ringAt(40), background);
    EXPECT_EQ(ringAt(-40), background);
    EXPECT_EQ(ringAt(0), QColor(Qt::white));

    circle.setValue(5);
    // The same value again is no change: the spy below must have counted one signal, not two.
    circle.setValue(5);
    // The drawn value moves towards the set one by an animation. Sampling pixels before it reaches
    // 5 would hit a smaller sector.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return circle.property("visibleValue").toInt() == 5; }, 2000));
    EXPECT_EQ(values.count(), 1);
    EXPECT_EQ(maxima.count(), 1);
    // Half the circle, clockwise from twelve o'clock: the right half.
    EXPECT_EQ(ringAt(40), sector);
    EXPECT_EQ(ringAt(-40), background);

    // The look is cached under its key, as one 100 x 100 pixmap centred in the widget.
    QPixmap cached;
    // The grabs above painted this state, which put the pixmap into the cache. The key lists
    // rotation, drawn value, maximum, inner and outer radius, width, height and colour. The
    // rotation may stand as 0 or as the current value of the animation, so either key is accepted.
    // A change to the order or format of the key in the widget has to be followed here.
    ASSERT_TRUE(
        QPixmapCache::find(QStringLiteral("0,5,10,0.6,1,300,100,%1").arg(sector.rgb()), &cached) ||
        QPixmapCache::find(QStringLiteral("%1,5,10,0.6,1,300,100,%2")
                               .arg(circle.property("infiniteAnimationValue").toDouble())
                               .arg(sector.rgb()),
                           &cached));
    EXPECT_EQ(cached.size(), QSize(100, 100));

    // A maximum below the value draws the full circle, not more.
    circle.setMaximum(4);
    // 5 of 4 would be more than a full turn. The left side, which was background at 5 of 10, is
    // now covered.
    EXPECT_EQ(ringAt(-40), sector);
}

TEST(ProgressCircle, ClampsItsInputs)
{
    ProgressCircle circle;
    QSignalSpy values(&circle, &ProgressCircle::valueChanged);
    // -3 becomes 0, which the new circle already has, so no change is signalled.
    circle.setValue(-3);
    EXPECT_EQ(circle.value(), 0);
    EXPECT_EQ(values.count(), 0);
    circle.setMaximum(-2);
    EXPECT_EQ(circle.maximum(), 0);

    const struct
    {
        double in;
        double inner;
        double outer;
    } rows[] = {{1.5, 1.0, 1.0}, {-1.0, 0.0, 0.0}, {0.25, 0.25, 0.25}};
    // Both radii are limited to the range 0 to 1, each on its own. In the last row the inner
    // radius becomes 0.25 while the outer one is still 0 from the row before, and it is kept.
    for (const auto &row : rows) {
        circle.setInnerRadius(row.in);
        circle.setOuterRadius(row.in);
        EXPECT_EQ(circle.innerRadius(), row.inner) << row.in;
        EXPECT_EQ(circle.outerRadius(), row.outer) << row.in;
    }
    // Comparisons with NaN are false, so limiting to a range does not replace it. It is checked
    // with isnan because NaN does not even equal itself.
    circle.setInnerRadius(std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(std::isnan(circle.innerRadius()));
}

TEST_F(ChannelStatusFormTest, SingleChannelShowsEnabledAndRequestsItsChoice)
{
    // The rows go from the weakest source of a name to the strongest: a default text, the device's
    // channel_name with the number added, then the name in the description, which is shown
    // unchanged. Index 3 with "PD" gives "PD 4", while "Feeder" wins over "PD". Different indexes
    // keep one row's attribute from reaching the next.
    const struct
    {
        const char *name;
        ChannelInformation channel;
        const char *channelName;
        const char *expected;
    } names[] = {
        {"no name anywhere", StatusWidgetChannel(0), nullptr, "Channel 1"},
        {"name of the device", StatusWidgetChannel(3), "PD", "PD 4"},
        {"name of the description", StatusWidgetChannel(5, QStringLiteral("Feeder")), "PD",
         "Feeder"},
    };
    for (const auto &row : names) {
        SCOPED_TRACE(row.name);
        const int index = row.channel.getChannelIndex();
        // A null name means that the attribute is not created at all, which is a different case
        // from an empty name.
        if (row.channelName) {
            ASSERT_TRUE(
                CreateAttribute(channel(index, "channel_name"), QLatin1String(row.channelName)));
        }
        CommonDRELM::Widgets::SingleChannelStatusForm form(context, QStringLiteral("P1"),
                                                           row.channel, nullptr);
        EXPECT_EQ(form.findChild<QCheckBox *>()->text(), QLatin1String(row.expected));
    }

    // Channel 0 was used above without any attribute. It starts switched off here, and
    // request_enabled is left out on purpose until the second click.
    ASSERT_TRUE(CreateAttribute(channel(0, "enabled"), false));
    CommonDRELM::Widgets::SingleChannelStatusForm form(context, QStringLiteral("P1"),
                                                       StatusWidgetChannel(0), nullptr);
    auto *box = form.findChild<QCheckBox *>();
    auto *icon = form.findChild<QLabel *>(QStringLiteral("lblIconEvaluate"));
    EXPECT_TRUE(box->isEnabled());
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(StatusWidgetShows(icon, "deactivated.png"));

    // Without a request attribute the click writes "enabled" itself, which the form then shows.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    EXPECT_TRUE(StatusWidgetEventually(channel(0, "enabled"), true));
    // The icon follows the attribute through the event loop, so it may change later than the
    // stored value.
    ASSERT_TRUE(QTest::qWaitFor([&] { return StatusWidgetShows(icon, "activated.png"); }, 5000));

    // With one, the click is a request; the box returns to what the device keeps.
    ASSERT_TRUE(CreateAttribute(channel(0, "request_enabled"), true));
    // The box is checked by now, so the click asks for false. The point close to the left edge
    // hits the check mark; the centre of a wide box may lie beyond the part that reacts.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    EXPECT_TRUE(StatusWidgetEventually(channel(0, "request_enabled"), false));
    // No device answers the request in this test, so the kept state is still on although the box
    // was clicked off.
    EXPECT_TRUE(ReadAttribute(channel(0, "enabled")).toBool());
    // The test plays the device and confirms its state by writing the same value again. That is
    // enough for the form to set the box back.
    ASSERT_TRUE(WriteAttribute(channel(0, "enabled"), true));
    ASSERT_TRUE(QTest::qWaitFor([box] { return box->isChecked(); }, 5000));

    // The form built next finds the attribute already there: a replayed device cannot be switched,
    // so its box is disabled.
    ASSERT_TRUE(CreateAttribute(device({"is_replay_device"}), true));
    CommonDRELM::Widgets::SingleChannelStatusForm replay(context, QStringLiteral("P1"),
                                                         StatusWidgetChannel(0), nullptr);
    EXPECT_FALSE(replay.findChild<QCheckBox *>()->isEnabled());
}

TEST_F(ChannelStatusFormTest, MultiplexedChannelsFollowTheEnabledList)
{
    const QString enabled = device({"enabled_pd_channels"});
    ASSERT_TRUE(CreateAttribute(enabled, QString()));
    // Channel 2 gets no request attribute and channel 5 gets one below, so the two ways of
    // switching a channel on or off are both covered by the same form.
    for (const int index : {2, 5})
        ASSERT_TRUE(CreateAttribute(channel(index, "enabled"), false));
    ASSERT_TRUE(CreateAttribute(channel(5, "request_enabled"), false));
    CommonDRELM::Widgets::MultiplexedChannelsStatusForm form(
        context, QStringLiteral("P1"), QStringLiteral("mux"),
        {StatusWidgetChannel(2), StatusWidgetChannel(5, QStringLiteral("Far end"))}, nullptr);
    auto *box = form.findChild<QComboBox *>();
    auto *icon = form.findChild<QLabel *>(QStringLiteral("lblIconEvaluate"));
    // Row 0 is "None" and the channels follow in the order they were passed. Channel 2 therefore
    // has row 1 and channel 5 has row 2, which the table below relies on.
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->itemText(0), QStringLiteral("None"));
    EXPECT_EQ(box->itemText(1), QStringLiteral("Channel 3"));
    EXPECT_EQ(box->itemText(2), QStringLiteral("Far end"));

    // The list holds zero-based channel indexes separated by semicolons. "2;;5" skips the empty
    // part and shows the last channel listed. " 2" is not trimmed and so matches nothing, and 7 is
    // not a channel of this form. Whatever matches nothing selects "None".
    const struct
    {
        const char *text;
        int row;
    } rows[] = {{"2", 1}, {"2;;5", 2}, {" 2", 0}, {"7", 0}, {"", 0}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        ASSERT_TRUE(WriteAttribute(enabled, QLatin1String(row.text)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return box->currentIndex() == row.row; }, 5000));
        EXPECT_EQ(StatusWidgetShows(icon, "activated.png"), row.row != 0);
    }

    // The operator's choice is a request: to the chosen channel, "None" to the one last on.
    box->setCurrentIndex(1);
    // Row 1 is channel 2. It has no request attribute, so the choice is written straight to
    // "enabled".
    EXPECT_TRUE(StatusWidgetEventually(channel(2, "enabled"), true));
    // The device now reports channel 5, which moves the box to row 2 and makes 5 the channel that
    // "None" has to switch off.
    ASSERT_TRUE(WriteAttribute(enabled, QStringLiteral("5")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->currentIndex() == 2; }, 5000));
    // Set to true first, so that the false expected below can only come from the choice of "None".
    ASSERT_TRUE(WriteAttribute(channel(5, "request_enabled"), true));
    box->setCurrentIndex(0);
    EXPECT_TRUE(StatusWidgetEventually(channel(5, "request_enabled"), false));
    // With a request attribute present, "enabled" is left to the device, so it must not have
    // become true at any step.
    EXPECT_FALSE(ReadAttribute(channel(5, "enabled")).toBool());
}

TEST(PdDeviceOverviewImage, PictureFollowsHousingAndDisplay)
{
    using CommonDRELM::Hardware::DeviceDisplays;
    using CommonDRELM::Hardware::HousingType;
    // A row without an image expects the failure. Having the display option is what counts, even
    // with an empty value, and it matters for the rack but not for the pelicase. The housing is
    // compared with its letter case, so "Rack" is unknown.
    const struct
    {
        const char *name;
        QMap<CommonDRELM::Hardware::HardwareOption, QString> options;
        const char *image;
    } rows[] = {
        {"rack with display of any value",
         {{HousingType, "rack"}, {DeviceDisplays, ""}},
         "pd_detector_rack_with_display.png"},
        {"rack", {{HousingType, "rack"}}, "pd_detector_rack_no_display.png"},
        {"pelicase",
         {{HousingType, "pelicase"}, {DeviceDisplays, "1"}},
         "pd_detector_pelicase.png"},
        {"monitoring", {{HousingType, "monitoring"}}, "pd_detector_monitoring.png"},
        {"other letter case", {{HousingType, "Rack"}}, nullptr},
        {"no housing", {}, nullptr},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // A capture per row, so that a message logged for one housing cannot satisfy the check of
        // the next.
        Testing::LogCapture capture;
        const QPixmap pixmap = PDDeviceOverview::GetDevicePixmap(
            std::make_shared<CommonDRELM::Hardware::GenericHardwareInformation>(row.options));
        if (row.image) {
            EXPECT_TRUE(StatusWidgetSameImage(pixmap, QStringLiteral(":/CommonDRELM/Devices/") +
                                                          QLatin1String(row.image)));
        } else {
            // An unknown housing falls back to the unknown type image. That image does not load
            // here, so the pixmap is null and both steps leave a message.
            EXPECT_TRUE(pixmap.isNull());
            EXPECT_TRUE(capture.contains("PDDeviceOverview::GetDevicePixmap() invalid housing "
                                         "type retrieved, use the unknown type image"));
            EXPECT_TRUE(capture.contains(
                "PDDeviceOverview::GetDevicePixmap() could not load image from "
                "file=:/CommonDRELM/Devices/pd_detector_unknown_type.png with housing="));
        }
    }
    // Missing hardware information is accepted and also gives a null pixmap.
    EXPECT_TRUE(PDDeviceOverview::GetDevicePixmap(nullptr).isNull());
}

TEST_F(PdDeviceOverviewTest, PanelShowsTheDeviceAndSwitchesAcquisition)
{
    ASSERT_TRUE(CreateAttribute(device({"serial_number"}), QStringLiteral("P-17")));
    ASSERT_TRUE(CreateAttribute(device({"hardware", "HousingType"}), QStringLiteral("rack")));
    // A filled channel configuration is what leads the panel to its information page; an empty one
    // leads to the error page of the next test. No channel is created below the device, which is
    // why the description says "0 channels".
    ASSERT_TRUE(CreateAttribute(device({"hardware", "PdChannelConfig"}), QStringLiteral("4")));
    ASSERT_TRUE(CreateAttribute(device({"temperature"}), 0.0));
    ASSERT_TRUE(CreateAttribute(device({"active"}), false));
    const auto description = [](QWidget *panel) {
        return panel->findChild<QLabel *>(QStringLiteral("lblDeviceDescription"))->text();
    };

    // A temperature of zero, or as near to it as 1e-13, is left out of the description. Others are
    // rounded to whole numbers with halves going up: 41.5 gives 42, -0.5 gives 0 and -1.5 gives
    // -1. The choice looks at the value before rounding, so -0.5 is still shown, as 0.
    const struct
    {
        double temperature;
        double shown;
        bool withTemperature;
    } temperatures[] = {{0.0, 0.0, false},
                        {1e-13, 0.0, false},
                        {41.5, 42.0, true},
                        {-0.5, 0.0, true},
                        {-1.5, -1.0, true}};
    for (const auto &row : temperatures) {
        SCOPED_TRACE(row.temperature);
        ASSERT_TRUE(WriteAttribute(device({"temperature"}), row.temperature));
        // A new panel per row reads the temperature while it is built, so no wait is needed.
        PDDeviceOverview panel(context, QStringLiteral("P1"), nullptr);
        EXPECT_EQ(description(&panel),
                  row.withTemperature
                      ? QStringLiteral("Device P-17 with 0 channels (CPU Temperature %1)")
                            .arg(converted(QStringLiteral("DrelmTemperatureConversion"), row.shown))
                      : QStringLiteral("Device P-17 with 0 channels"));
    }

    PDDeviceOverview panel(context, QStringLiteral("P1"), nullptr);
    auto *pages = panel.findChild<QStackedWidget *>(QStringLiteral("swDeviceOverview"));
    EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("pageDeviceInformation"));
    auto *button = panel.findChild<QToolButton *>(QStringLiteral("btnStartStop"));
    auto *status = panel.findChild<QLabel *>(QStringLiteral("lblDataAquisitionStatus"));
    // isHidden asks for the button's own state. The panel is never shown, so isVisible would be
    // false for everything in it and prove nothing.
    EXPECT_FALSE(button->isHidden());
    EXPECT_FALSE(button->isChecked());
    EXPECT_EQ(status->text(), QStringLiteral("Data aquisition is disabled"));
    // The device's connection warning, the update control, then the description.
    auto *content = panel.findChild<QVBoxLayout *>(QStringLiteral("verticalLayoutContent"));
    // Compared by the class name in the meta object, which needs no header of that class. The name
    // includes the namespaces, so moving the class changes this text.
    EXPECT_EQ(content->itemAt(0)->widget()->metaObject()->className(),
              QByteArray("CommonDRELM::LayoutElements::Connection::ConnectionWarning"));
    EXPECT_TRUE(
        qobject_cast<CommonDRELM::Widgets::DeviceUpdateControl *>(content->itemAt(1)->widget()));
    EXPECT_EQ(content->itemAt(2)->widget()->objectName(), QStringLiteral("lblDeviceDescription"));

    QTest::mouseClick(button, Qt::LeftButton);
    // The text switches with the click itself, before the attribute is known to be written.
    EXPECT_EQ(button->text(), QStringLiteral("Stop measurement"));
    EXPECT_TRUE(StatusWidgetEventually(device({"active"}), true));
    // Switched off from outside, the panel has to follow: the button is released and both texts
    // return without a click.
    ASSERT_TRUE(WriteAttribute(device({"active"}), false));
    ASSERT_TRUE(QTest::qWaitFor([button] { return !button->isChecked(); }, 5000));
    EXPECT_EQ(status->text(), QStringLiteral("Data aquisition is disabled"));
    EXPECT_EQ(button->text(), QStringLiteral("Start measurement"));

    ASSERT_TRUE(CreateAttribute(device({"is_replay_device"}), true));
    PDDeviceOverview replay(context, QStringLiteral("P1"), nullptr);
    // The replay flag was created before this panel, which then hides the button together with its
    // status text.
    EXPECT_TRUE(replay.findChild<QToolButton *>(QStringLiteral("btnStartStop"))->isHidden());
    EXPECT_TRUE(replay.findChild<QLabel *>(QStringLiteral("lblDataAquisitionStatus"))->isHidden());
}

TEST_F(PdDeviceOverviewTest, MissingChannelConfigurationNamesTheServiceContact)
{
    // The attribute exists but is empty, and that already counts as a missing configuration.
    ASSERT_TRUE(CreateAttribute(device({"hardware", "PdChannelConfig"}), QString()));
    const QString projectPath = JoinPath({QStringLiteral("project_information")});
    // The project information lies outside the context of this test, so its value is kept here and
    // written back at the end.
    const QVariant before = ReadAttribute(projectPath);
    auto information = std::make_shared<Shared::ProjectInformation::ProjectInformation>(
        1, QStringLiteral("Suite"), QStringLiteral("Suite"), QPixmap(), QVersionNumber(1),
        QString(), QString(), QString());
    // Details are asked through functions. Phone gives a number, Company an empty text, and Mail
    // gets no function at all; the last two must both end in an empty label.
    information->setDetailProvider(Shared::ProjectInformation::Phone,
                                   [] { return QStringLiteral("+1 555 0100"); });
    information->setDetailProvider(Shared::ProjectInformation::Company, [] { return QString(); });

    const struct
    {
        const char *name;
        bool published;
        const char *message;
        const char *phone;
    } rows[] = {
        {"with a contact", true,
         "The device could not be initialized (error 1000)!\nPlease contact your local service "
         "partner:",
         "+1 555 0100"},
        {"without one", false,
         "The device could not be initialized (error 1000)!\nPlease contact your local service "
         "contact!",
         ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The row without a contact publishes a null pointer instead of removing the attribute.
        // The explicit pointer type matters because the QVariant stores that type, and both rows
        // must hold the same one.
        const QVariant value = QVariant::fromValue(
            row.published
                ? Shared::ProjectInformation::ProjectInformationInterfaceConstPtr(information)
                : Shared::ProjectInformation::ProjectInformationInterfaceConstPtr());
        // Whether the attribute exists depends on what ran before, and the second row always finds
        // the one from the first. Hence the choice between writing and creating.
        ASSERT_TRUE(AttributeExists(projectPath) ? WriteAttribute(projectPath, value)
                                                 : CreateAttribute(projectPath, value));
        PDDeviceOverview panel(context, QStringLiteral("P1"), nullptr);
        EXPECT_EQ(panel.findChild<QStackedWidget *>()->currentWidget()->objectName(),
                  QStringLiteral("pageInvalidHardwareConfiguration"));
        // With a contact the message ends in a colon, because the details follow in labels of
        // their own. Without one the sentence is complete and the labels stay empty.
        EXPECT_EQ(
            panel.findChild<QLabel *>(QStringLiteral("lblHardwareInformationMissing"))->text(),
            QLatin1String(row.message));
        EXPECT_EQ(panel.findChild<QLabel *>(QStringLiteral("lblPhone"))->text(),
                  QLatin1String(row.phone));
        EXPECT_EQ(panel.findChild<QLabel *>(QStringLiteral("lblCompany"))->text(), QString());
        EXPECT_EQ(panel.findChild<QLabel *>(QStringLiteral("lblMail"))->text(), QString());
    }
    // An invalid value means that there was nothing to put back; the null pointer of the last row
    // then stays in place.
    if (before.isValid())
        WriteAttribute(projectPath, before);
}

TEST_F(LabeledNumericLabelTest, CaptionFollowsTheLanguageAndUnreadableTextShowsZero)
{
    // The caption carries the number of the call, so "U2" proves that the function was asked again
    // and that one language change asks it once.
    int captions = 0;
    CommonDRELM::Widgets::LabeledNumericLabel label;
    EXPECT_TRUE(label.initialize(context, QStringLiteral("NumericValueConversion"),
                                 [&captions] { return QStringLiteral("U%1").arg(++captions); },
                                 {}));
    EXPECT_EQ(label.getCaptionLabel()->text(), QStringLiteral("U1"));
    QEvent languageChange(QEvent::LanguageChange);
    QCoreApplication::sendEvent(qApp, &languageChange);
    EXPECT_EQ(label.getCaptionLabel()->text(), QStringLiteral("U2"));

    label.setValue(QStringLiteral("12.5"));
    EXPECT_DOUBLE_EQ(label.getValueLabel()->getValue(), 12.5);
    label.setValue(QStringLiteral("high"));
    // The text "high" is not a number. The label goes to zero and does not keep the 12.5 shown
    // before.
    EXPECT_DOUBLE_EQ(label.getValueLabel()->getValue(), 0.0);

    CommonDRELM::Widgets::LabeledNumericLabel uncaptioned;
    // Neither a known conversion nor a caption function is given. The call reports failure, and
    // the caption label still exists and is empty.
    EXPECT_FALSE(uncaptioned.initialize(context, QStringLiteral("NoSuchConversion"), {}, {}));
    EXPECT_TRUE(uncaptioned.getCaptionLabel()->text().isEmpty());
}

TEST(ModificationContainerWidget, SaveClosesOnceAndClosingWithoutSaveSaysSo)
{
    CommonDRELM::Widgets::ModificationContainerWidget container;
    EXPECT_FALSE(container.addWidgetToContainer(nullptr));
    // The labels are declared after the container, so they are destroyed first and leave their
    // parent by themselves. In the other order the container would delete its children, which live
    // on the stack.
    QLabel first;
    QLabel second;
    EXPECT_TRUE(container.addWidgetToContainer(&first));
    EXPECT_TRUE(container.addWidgetToContainer(&second));
    // Both widgets share one parent inside the container, so adding the second does not replace
    // the first.
    EXPECT_EQ(first.parentWidget(), second.parentWidget());

    QSignalSpy saved(&container,
                     &CommonDRELM::Widgets::ModificationContainerWidget::saveButtonClicked);
    QSignalSpy unsaved(&container,
                       &CommonDRELM::Widgets::ModificationContainerWidget::closedWithoutSave);
    // The container is shown before each close, and two rounds without Save give two signals. The
    // same window can be used again after closing.
    container.show();
    container.close();
    container.show();
    container.close();
    EXPECT_EQ(unsaved.count(), 2);

    container.show();
    QTest::mouseClick(container.findChild<QPushButton *>(QStringLiteral("btnSave")),
                      Qt::LeftButton);
    // One click saves once and also closes the window.
    EXPECT_EQ(saved.count(), 1);
    EXPECT_FALSE(container.isVisible());
    container.show();
    container.close();
    // Still the 2 from before: neither the close made by Save nor the later one counts as closing
    // without save.
    EXPECT_EQ(unsaved.count(), 2);
    // Closed, not deleted.
    EXPECT_EQ(first.parentWidget()->window(), &container);
}

// A catalogue row for these forms names the widget's full class as its context.
TEST(StatusWidgetForms, TextsAreTranslatedInTheContextOfTheFullClassName)
{
    {
        // The translator puts brackets around texts looked up in the given context, so "[Form]"
        // proves the context used. It has to exist before the widget, which sets its texts while
        // it is built, and the block ends its life before the next one starts.
        const Testing::ContextMarkingTranslator marking(
            QStringLiteral("CommonDRELM::Widgets::LabeledNumericLabel"));
        const CommonDRELM::Widgets::LabeledNumericLabel label;
        EXPECT_EQ(label.windowTitle(), QStringLiteral("[Form]"));
    }
    const Testing::ContextMarkingTranslator marking(
        QStringLiteral("CommonDRELM::Widgets::ModificationContainerWidget"));
    const CommonDRELM::Widgets::ModificationContainerWidget container;
    // The same check on a child: the button's text is looked up under the name of the form, not
    // under that of the button's class.
    EXPECT_EQ(container.findChild<QPushButton *>(QStringLiteral("btnSave"))->text(),
              QStringLiteral("[Save]"));
}

TEST(PdReplayInformation, ListsTheFilledHeaderParametersInEntryOrder)
{
    auto header = std::make_shared<CommonDRELM::Entries::Recording::PdReplayHeaderV2>();
    QStringList shown;
    // Each parameter gets a value made from its own name, such as "DateTime-value", so a value in
    // the wrong row is noticed. Description stays empty and must not get a row.
    for (const QString &name : header->getPropertyNames()) {
        const QVariant value =
            name == QLatin1String("Description") ? QVariant(QString()) : QVariant(name + "-value");
        header->set(name, value);
    }
    const QStringList parameters = {"DateTime",
                                    "Device_SoftwareVersion",
                                    "Device_FPGAVersion",
                                    "Device_SerialNumber",
                                    "Device_ProductClass",
                                    "Device_ProductName",
                                    "TessaroSoftwareVersion"};
    // The expected names are collected in the order of the header's properties, not in that of the
    // list above, because the table follows the header.
    for (const QString &name : header->getPropertyNames())
        if (parameters.contains(name))
            shown << name;

    CommonDRELM::Widgets::PDReplayInformation table(header, nullptr);
    auto *widget = table.findChild<QTableWidget *>();
    // Asserted before the loop, since the cells are read through pointers that exist just for
    // existing rows.
    ASSERT_EQ(widget->rowCount(), 7);
    for (int row = 0; row < shown.size(); ++row) {
        // The first column shows the readable description of the property, the second its value.
        EXPECT_EQ(widget->item(row, 0)->text(), header->getProperty(shown[row]).getDescription());
        EXPECT_EQ(widget->item(row, 1)->text(), shown[row] + "-value");
    }

    // A header on which nothing was set still gives one row, so an untouched header does not mean
    // an empty table.
    CommonDRELM::Widgets::PDReplayInformation empty(
        std::make_shared<CommonDRELM::Entries::Recording::PdReplayHeaderV2>(), nullptr);
    EXPECT_EQ(empty.findChild<QTableWidget *>()->rowCount(), 1);
}

} // namespace TrastorTests
