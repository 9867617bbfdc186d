// The card of an opened test: title and subtitle from location, devices, date and tester, the rows
// each measure mode shows, durations beyond a day, the cable's voltages and the firmware versions.
#include "AnalysisWidgetTestSupport.h"

#include <LayoutElements/Analysis/Widgets/DacTestInformationWidget.h>

#include <CommonDRELM/Entries/Device/DacDeviceV1.h>

#include <Shared/Widgets/ElidedLabel.h>

#include <Testing/LogCapture.h>

#include <Utilities/Conversion/NamedConverter.h>

#include <QLabel>
#include <QLayout>

#include <cmath>

namespace AnalysisWidgetTests {
namespace {

using LayoutElements::Analysis::Widgets::DacTestInformationWidget;

using AnalysisLayoutTests::StoredTest;

ShotV1 ShotWithVersions(const QString &fpga, const QString &device)
{
    CommonDRELM::Entries::Device::DacDeviceV1 dac;
    dac.set(QStringLiteral("Device_FPGAVersion"), fpga);
    dac.set(QStringLiteral("Device_SoftwareVersion"), device);
    ShotV1 shot = AnalysisLayoutTests::ShotWithGain(11);
    shot.set(QStringLiteral("Device"), QVariant::fromValue(dac));
    return shot;
}

CableV1 CableWithVoltage(const double u0)
{
    CableV1 cable = AnalysisLayoutTests::TestCable(1500.0);
    cable.set(QStringLiteral("U0"), u0);
    return cable;
}

class TestInformationWidgetTest : public AnalysisWidgetTest
{
protected:
    std::unique_ptr<DacTestInformationWidget> shownCard(const QString &mode, StoredTest stored)
    {
        // Each card its own analysis instance.
        stored.mode = mode;
        openStored(stored);
        auto card = std::make_unique<DacTestInformationWidget>(analysis, nullptr);
        card->resize(504, 300);
        card->show();
        return card;
    }
    static QString header(const QWidget &card, const char *objectName)
    {
        const auto *label = card.findChild<Shared::Widgets::ElidedLabel *>(objectName);
        return label ? label->text() : QStringLiteral("<none>");
    }
    // Caption and value of every row, in order.
    static QList<QPair<QString, QString>> rows(const QWidget &card)
    {
        const auto *names = card.findChild<QLayout *>(QStringLiteral("verticalLayoutNames"));
        const auto *values = card.findChild<QLayout *>(QStringLiteral("verticalLayoutValues"));
        QList<QPair<QString, QString>> found;
        for (int index = 0; names && values && index < names->count(); ++index) {
            const auto *caption = qobject_cast<QLabel *>(names->itemAt(index)->widget());
            const auto *value =
                values->itemAt(index)
                    ? qobject_cast<Shared::Widgets::ElidedLabel *>(values->itemAt(index)->widget())
                    : nullptr;
            if (caption && value)
                found << qMakePair(caption->text(), value->text());
        }
        return found;
    }
    static QString row(const QWidget &card, const QString &caption)
    {
        for (const auto &[name, value] : rows(card))
            if (name == caption)
                return value;
        return QStringLiteral("<no row>");
    }
    static QStringList captions(const QWidget &card)
    {
        QStringList names;
        for (const auto &pair : rows(card))
            names << pair.first;
        return names;
    }
    QString converted(const char *specification, const double value) const
    {
        return Utilities::Conversion::NamedConverter(
                   context, QString::fromLatin1(specification),
                   [] { return qApp->property("current_language").value<QLocale>(); },
                   qMakePair(QStringLiteral("bestFit"), QVariant()), std::function<void()>())
            .convertValue(value);
    }
};

TEST_F(TestInformationWidgetTest, CardOfACompleteDacTestNamesPlaceDevicesDateTesterAndValues)
{
    StoredTest stored;
    stored.location = QStringLiteral("Riverside");
    stored.near = QStringLiteral("North yard");
    stored.company = QStringLiteral("Grid Works");
    stored.tester = QStringLiteral("A. Tester");
    stored.devices = QStringList{QStringLiteral("DAC-7"), QStringLiteral("PD-2 ")};
    stored.created = QDateTime(QDate(2026, 3, 4), QTime(9, 30), Qt::UTC);
    stored.start = stored.created;
    stored.end = stored.created.addSecs(3723);
    stored.comment = QStringLiteral("dry weather");
    stored.cable = CableWithVoltage(0.0);
    for (int shot = 0; shot < 12; ++shot)
        stored.shots << ShotWithVersions(QStringLiteral("4.7"), QStringLiteral("3.1.2"));
    const auto card = shownCard(QStringLiteral("dac_mode"), stored);

    EXPECT_EQ(header(*card, "frameHeader"), QStringLiteral("Test in Riverside with DAC-7 PD-2"));
    const QLocale locale = qApp->property("current_language").value<QLocale>();
    EXPECT_EQ(header(*card, "frameDescription"),
              QStringLiteral("On %1 by A. Tester")
                  .arg(stored.created.toLocalTime().toString(
                      locale.dateFormat(QLocale::LongFormat) + ' ' +
                      locale.timeFormat(QLocale::ShortFormat))));
    const QList<QPair<QString, QString>> expected{
        {"Comment", "dry weather"},
        {"Substation Near", "North yard"},
        {"Substation Far", "n/a"},
        {"Duration", "01h 02m 03s"},
        {"Customer", "Grid Works"},
        {"Measurements", "12"},
        {"Cable", "feeder 7 " + converted("DrelmCableLengthConversion", 1500.0)},
        {"Versions", "FPGA: 4.7, Device: 3.1.2"}};
    EXPECT_EQ(rows(*card), expected);
    widgetScreenshot(*card, QStringLiteral("TestInformation"));
}

TEST_F(TestInformationWidgetTest, DurationsKeepCountingHoursBeyondADay)
{
    const struct
    {
        qint64 seconds;
        const char *text;
    } durations[] = {
        {3723, "01h 02m 03s"},
        {((24 + 2) * 60 + 3) * 60 + 4, "26h 03m 04s"},
        {59, "00h 00m 59s"},
        {100 * 3600, "100h 00m 00s"},
    };
    for (const auto &duration : durations) {
        SCOPED_TRACE(duration.text);
        EXPECT_EQ(DacTestInformationWidget::DurationText(duration.seconds),
                  QString::fromLatin1(duration.text));
    }
    // Through the card, with the end before the start.
    StoredTest stored;
    stored.start = QDateTime(QDate(2026, 3, 5), QTime(11, 33, 4), Qt::UTC);
    stored.end = stored.start.addSecs(-(((24 + 2) * 60 + 3) * 60 + 4));
    const auto card = shownCard(QStringLiteral("dac_mode"), stored);
    EXPECT_EQ(row(*card, QStringLiteral("Duration")), QStringLiteral("26h 03m 04s"));
}

TEST_F(TestInformationWidgetTest, CableShowsRmsAndPeakOnlyForATestVoltage)
{
    const double peak = 12000.0;
    const struct
    {
        const char *name;
        CableV1 cable;
        QString text;
    } cables[] = {
        {"no test voltage", CableWithVoltage(0.0),
         "feeder 7 " + converted("DrelmCableLengthConversion", 1500.0)},
        {"test voltage", CableWithVoltage(peak),
         QStringLiteral("feeder 7 (RMS: %1 Peak: %2) %3")
             .arg(converted("DrelmHighVoltageConversion", peak / std::sqrt(2.0)),
                  converted("DrelmHighVoltageConversion", peak),
                  converted("DrelmCableLengthConversion", 1500.0))},
    };
    for (const auto &cable : cables) {
        SCOPED_TRACE(cable.name);
        StoredTest stored;
        stored.cable = cable.cable;
        const auto card = shownCard(QStringLiteral("dac_mode"), stored);
        EXPECT_EQ(row(*card, QStringLiteral("Cable")), cable.text);
    }
    EXPECT_EQ(converted("DrelmHighVoltageConversion", peak / std::sqrt(2.0)),
              converted("DrelmHighVoltageConversion", 8485.2813742385697))
        << "RMS is the peak over the root of two";
    EXPECT_NE(converted("DrelmHighVoltageConversion", peak / std::sqrt(2.0)),
              converted("DrelmHighVoltageConversion", peak));
}

TEST_F(TestInformationWidgetTest, VersionsFallBackForShotsWithoutThem)
{
    const struct
    {
        const char *fpga;
        const char *device;
        const char *text;
    } versions[] = {
        {"", "", "FPGA: < 4.6, Device: < 3.0"},
        {"4.6.1", "", "FPGA: 4.6.1, Device: < 3.0"},
        {"", "3.2", "FPGA: < 4.6, Device: 3.2"},
    };
    for (const auto &version : versions) {
        SCOPED_TRACE(version.text);
        StoredTest stored;
        stored.shots << ShotWithVersions(version.fpga, version.device)
                     << ShotWithVersions(QStringLiteral("9.9"), QStringLiteral("9.9"));
        const auto card = shownCard(QStringLiteral("dac_mode"), stored);
        EXPECT_EQ(row(*card, QStringLiteral("Versions")), QString::fromLatin1(version.text))
            << "the first shot counts";
    }
}

TEST_F(TestInformationWidgetTest, EachMeasureModeShowsItsCountOrDuration)
{
    QList<ShotV1> twelve;
    for (int shot = 0; shot < 12; ++shot)
        twelve << ShotWithVersions(QStringLiteral("4.7"), QStringLiteral("3.1"));
    // 10:00:00 to 10:25:00, over two entries out of order.
    const qint64 ten = QDateTime(QDate(2026, 3, 4), QTime(10, 0), Qt::UTC).toMSecsSinceEpoch();
    const QList<QVector<double>> vlf{{ten + 600000.0, 1e4, ten + 1500000.0, 2e4},
                                     {ten + 0.0, 5e3, ten + 60000.0, 9e3}};
    const struct
    {
        const char *mode;
        QList<ShotV1> shots;
        QList<QVector<double>> vlfSamples;
        QStringList captions;
        const char *count;
    } modes[] = {
        {"dac_mode", twelve, {}, {"Measurements", "Cable", "Versions"}, "12"},
        {"dac_extC_mode", {}, {}, {"Measurements", "Cable"}, "n/a"},
        {"two_side_mode", twelve.mid(0, 3), {}, {"Measurements", "Cable", "Versions"}, "3"},
        {"vlf_mode", {}, vlf, {"Measurement duration", "Cable"}, "00h 25m 00s"},
        {"vlf_mode", {}, {{}}, {"Measurement duration", "Cable"}, "n/a"},
        {"leakage_current_mode", twelve, {}, {"Cable", "Versions"}, nullptr},
    };
    for (const auto &mode : modes) {
        SCOPED_TRACE(mode.mode);
        StoredTest stored;
        stored.shots = mode.shots;
        stored.vlfSamples = mode.vlfSamples;
        const auto card = shownCard(QString::fromLatin1(mode.mode), stored);
        const QStringList common{"Comment", "Substation Near", "Substation Far", "Duration",
                                 "Customer"};
        EXPECT_EQ(captions(*card), common + mode.captions);
        if (mode.count) {
            EXPECT_EQ(rows(*card).value(common.size()).second, QString::fromLatin1(mode.count));
        }
    }
}

TEST_F(TestInformationWidgetTest, MissingMasterDataReadsNotAvailable)
{
    const QDateTime created(QDate(2026, 3, 4), QTime(9, 30), Qt::UTC);
    const struct
    {
        const char *name;
        std::optional<QString> location;
        QStringList devices;
        QString tester;
        QDateTime created;
        const char *title;
        const char *subtitle;
    } cases[] = {
        {"nothing", {}, {}, {}, {}, "Test", "n/a"},
        {"location only", "Riverside", {}, {}, {}, "Test in Riverside", "n/a"},
        {"devices only", {}, {"DAC-7"}, "A. Tester", {}, "Test with DAC-7", "By A. Tester"},
        {"no tester", {}, {" "}, {}, created, "Test", nullptr},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        StoredTest stored;
        stored.location = row.location;
        stored.devices = row.devices;
        stored.tester = row.tester;
        stored.created = row.created;
        const auto card = shownCard(QStringLiteral("dac_mode"), stored);
        EXPECT_EQ(header(*card, "frameHeader"), QString::fromLatin1(row.title));
        if (row.subtitle) {
            EXPECT_EQ(header(*card, "frameDescription"), QString::fromLatin1(row.subtitle));
        } else {
            EXPECT_TRUE(header(*card, "frameDescription").startsWith(QStringLiteral("On ")));
        }
        for (const char *caption : {"Comment", "Substation Near", "Substation Far", "Duration",
                                    "Customer", "Measurements", "Cable"})
            EXPECT_EQ(TestInformationWidgetTest::row(*card, QString::fromLatin1(caption)),
                      QStringLiteral("n/a"))
                << caption;
    }
}

TEST_F(TestInformationWidgetTest, WithoutAnalysisContextStaysEmptyAndSaysWhy)
{
    Testing::LogCapture log;
    DacTestInformationWidget card(nullptr, nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("DacTestInformationWidget::initializeWidget() the "
                                            "analysis context is a nullptr, can not display any "
                                            "information")));
    EXPECT_TRUE(card.findChildren<QWidget *>().isEmpty());
}

} // namespace
} // namespace AnalysisWidgetTests
