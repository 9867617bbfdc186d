/*
 * Checks the figures, presets and external input box of the TDR control against the attributes
 * stored under a device's serial. The first case calls the calculating functions directly; the
 * others store attributes, build a control for the serial and wait until labels, edits or
 * attributes agree. What is stored before the control is built tests what it picks up at the
 * start, and later writes test what it follows. Made-up serials are unique, so values stored by
 * one case do not reach another.
 */
#include "TdrScreenTestSupport.h"

#include <LayoutElements/TDRControl.h>
#include <Widgets/Tdr/TdrFigures.h>

#include <Utilities/Widgets/NumericLineEdit.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace PellwickTdrScreenTests {
namespace {

using LayoutElements::TDRControl;

// The distance counts samples, not metres, and the velocity is in metres per microsecond. The last
// two fields are the label texts expected for them, in UTF-8 because of the micro sign.
struct FigureRow
{
    const char *name;
    qint64 distance;
    double velocity;
    const char *metres;
    const char *microseconds;
};

// Both labels have to match at the same moment, so a wait on this is not satisfied by one new
// figure beside an old one. The control must contain both labels.
bool ShowsFigures(const TDRControl &control, const QString &metres, const QString &microseconds)
{
    return control.findChild<QLabel *>(QStringLiteral("lblDistance"))->text() == metres &&
           control.findChild<QLabel *>(QStringLiteral("lblDistanceTime"))->text() == microseconds;
}

TEST(TdrFigures, SampleFrequencyIsTheReportedOneOnlyOnceReported)
{
    // A value of 1.0 or 0.0 counts as nothing reported and gives the default of 105 MHz, while 100
    // MHz is taken as it is.
    EXPECT_EQ(Widgets::Tdr::SampleFrequencyOf(1.0), 105000000.0);
    EXPECT_EQ(Widgets::Tdr::SampleFrequencyOf(0.0), 105000000.0);
    EXPECT_EQ(Widgets::Tdr::SampleFrequencyOf(100000000.0), 100000000.0);
    // The pulse travels there and back, so half the path is the cable: 1000 samples at 100 MHz
    // last 10 µs, which at 160 m/µs makes 1600 m of travel and a length of 800 m.
    EXPECT_DOUBLE_EQ(Widgets::Tdr::CableLength(1000, 100000000.0, 160.0), 800.0);
    // 210 samples at 105 MHz last 2 µs. A velocity of 100 would make that 100 m; the expected 140
    // m shows that it is raised to 140 m/µs first.
    EXPECT_DOUBLE_EQ(Widgets::Tdr::CableLength(210, 105000000.0, 100.0), 140.0);
}

TEST(TdrControl, FiguresFollowDistanceAndVelocityAtTheDefaultFrequency)
{
    ASSERT_TRUE(PellwickElementTests::AppConfig());
    const QString serial = Testing::UniqueName(QStringLiteral("TDR-NO-DEVICE"));
    PublishTdrAttributes(serial, 160.0, 210);
    const auto control = ShownElement<TDRControl>(QStringLiteral("TDRControl"), serial);
    // At 105 MHz, 1050 samples last 10 µs, and 10 × 168 / 2 gives 840 m. A velocity of zero is not
    // raised to 140 like the 100 of the second row: it sets both figures to zero, even the time,
    // which 210 samples would otherwise make 2 µs.
    const FigureRow rows[] = {{"160 m/us", 210, 160.0, "160.0 m", "2.00 µs"},
                              {"velocity raised to 140", 210, 100.0, "140.0 m", "2.00 µs"},
                              {"1050 samples", 1050, 168.0, "840.0 m", "10.00 µs"},
                              {"zero velocity", 210, 0.0, "0.0 m", "0.00 µs"},
                              {"zero distance", 0, 160.0, "0.0 m", "0.00 µs"}};
    for (const FigureRow &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(Write(TdrPath(serial, QStringLiteral("tdr_velocity")), row.velocity));
        ASSERT_TRUE(Write(TdrPath(serial, QStringLiteral("tdr_current_distance")), row.distance));
        EXPECT_TRUE(Testing::WaitUntil([&] {
            return ShowsFigures(*control, QString::fromUtf8(row.metres),
                                QString::fromUtf8(row.microseconds));
        })) << control->findChild<QLabel *>(QStringLiteral("lblDistance"))->text().toStdString();
    }
}

TEST(TdrControl, FiguresUseTheFrequencyTheDeviceReported)
{
    const auto device = ConnectedDevice::Connect();
    ASSERT_TRUE(device);
    ASSERT_TRUE(Write(TdrPath(device->serial, QStringLiteral("tdr_velocity")), 160.0));
    // Only 100 MHz turns 1000 samples into 10.00 µs and 800.0 m; the default of 105 MHz would show
    // 9.52 µs and 761.9 m.
    ASSERT_TRUE(Write(TdrPath(device->serial, QStringLiteral("tdr_current_distance")), 1000));
    const auto control = ShownElement<TDRControl>(QStringLiteral("TDRControl"), device->serial);
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return ShowsFigures(*control, QStringLiteral("800.0 m"), QString::fromUtf8("10.00 µs"));
    }));
}

TEST(TdrControl, PresetActionsAndTheCurrentCableWriteTheTdrAttributes)
{
    ASSERT_TRUE(PellwickElementTests::AppConfig());
    const QString serial = Testing::UniqueName(QStringLiteral("TDR-PRESETS"));
    // The stored velocity of 150 differs from the 168 expected later, so the first wait cannot be
    // met by the starting value.
    PublishTdrAttributes(serial, 150.0, 0);
    // A length no preset has: every preset's own write is waited for before the next.
    ASSERT_TRUE(Write(TdrPath(serial, QStringLiteral("tdr_estimated_length")), 1234.0));
    // A cable without velocity presets the velocity 168.
    Catalogue::Select(serial, 2000.0, 0.0);
    const auto control = ShownElement<TDRControl>(QStringLiteral("TDRControl"), serial);
    // Each value is stored and shown before the next: the edit's echo of a value writes it again.
    const auto settled = [&](const char *edit, const char *attribute, const double &value) {
        return Testing::WaitUntil([&] {
            // The dot ends the number: without it a text of "5000.0" would already pass for the
            // value 500.
            return Read(TdrPath(serial, QLatin1String(attribute))).toDouble() == value &&
                   control->findChild<Utilities::Widgets::NumericLineEdit *>(QLatin1String(edit))
                       ->getLineEdit()
                       ->text()
                       .startsWith(QString::number(value) + QLatin1Char('.'));
        });
    };
    EXPECT_TRUE(settled("wVelocity", "tdr_velocity", 168.0));

    const struct
    {
        const char *action;
        const char *edit;
        const char *attribute;
        double value;
    } rows[] = {{"length5000", "wEstimatedLength", "tdr_estimated_length", 5000.0},
                {"length500", "wEstimatedLength", "tdr_estimated_length", 500.0},
                {"velocity145", "wVelocity", "tdr_velocity", 145.0},
                {"velocity190", "wVelocity", "tdr_velocity", 190.0}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.action);
        auto *action = control->findChild<QAction *>(QLatin1String(row.action));
        ASSERT_TRUE(action);
        action->trigger();
        EXPECT_TRUE(settled(row.edit, row.attribute, row.value));
    }
}

TEST(TdrControl, ExternInputBoxWritesTheRequestAndFollowsTheResponse)
{
    ASSERT_TRUE(PellwickElementTests::AppConfig());
    const QString without = Testing::UniqueName(QStringLiteral("TDR-NO-EXTERN"));
    PublishTdrAttributes(without, 160.0, 0);
    const auto plain = ShownElement<TDRControl>(QStringLiteral("TDRControl"), without);
    EXPECT_FALSE(Child<QCheckBox>(*plain, QStringLiteral("chkExternCSelection"))->isVisible());

    const QString serial = Testing::UniqueName(QStringLiteral("TDR-EXTERN"));
    PublishTdrAttributes(serial, 160.0, 0);
    ASSERT_TRUE(
        Write(DevicePath(serial, {"response", "hardware_status", "extern_input_available"}), true));
    ASSERT_TRUE(Write(DevicePath(serial, {"response", "use_extern_c_input"}), false));
    ASSERT_TRUE(Write(DevicePath(serial, {"request", "use_extern_c_input"}), false));
    const auto control = ShownElement<TDRControl>(QStringLiteral("TDRControl"), serial);
    auto *box = Child<QCheckBox>(*control, QStringLiteral("chkExternCSelection"));
    ASSERT_TRUE(box->isVisible());
    // A check box reacts only on its indicator and label, so the click goes near the left edge;
    // the middle of a wide box could miss both.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return Read(DevicePath(serial, {"request", "use_extern_c_input"})).toBool();
    }));
    // The click writes the request alone. The response belongs to the device, and nothing has
    // answered here yet.
    EXPECT_FALSE(Read(DevicePath(serial, {"response", "use_extern_c_input"})).toBool());

    // The device's answer sets the box without a click of its own.
    ASSERT_TRUE(Write(DevicePath(serial, {"request", "use_extern_c_input"}), false));
    ASSERT_TRUE(Write(DevicePath(serial, {"response", "use_extern_c_input"}), true));
    EXPECT_TRUE(Testing::WaitUntil([&] { return box->isChecked(); }));
    ASSERT_TRUE(Write(DevicePath(serial, {"response", "use_extern_c_input"}), false));
    EXPECT_TRUE(Testing::WaitUntil([&] { return !box->isChecked(); }));
    // The request was set back to false before the two answers, so a true value here would mean
    // that the box sent an answer back as a request.
    EXPECT_FALSE(Read(DevicePath(serial, {"request", "use_extern_c_input"})).toBool());
}

} // namespace
} // namespace PellwickTdrScreenTests
