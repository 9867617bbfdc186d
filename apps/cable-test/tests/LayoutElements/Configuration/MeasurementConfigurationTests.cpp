#include "ConfigurationTestSupport.h"

#include <Testing/FormTree.h>

#include <LayoutElements/Configuration/DacMeasurementConfiguration.h>

#include <Utilities/Widgets/NumericLineEdit.h>

#include <QCheckBox>
#include <QCryptographicHash>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace ConfigurationTests {

namespace {

using MeasurementPage = LayoutElements::Configuration::DacMeasurementConfiguration;
using NumericEdit = Utilities::Widgets::NumericLineEdit;

class MeasurementConfigurationTest : public ConfigurationTest
{
protected:
    void SetUp() override
    {
        ConfigurationTest::SetUp();
        // Created by the module at start.
        for (const auto &[name, value] :
             {std::pair<const char *, QVariant>{"current_measurment_simple_mode", true},
              {"softlevel_attenuation_change", 25.0},
              {"hardlevel_attenuation_change", 10.0},
              {"automatic_sequence_time", 30.0}})
            ASSERT_TRUE(Store(measurementPath(QLatin1String(name)), value));
    }

    std::unique_ptr<MeasurementPage> shownPage()
    {
        auto page = make<MeasurementPage>(QStringLiteral("DacMeasurementConfiguration"));
        EXPECT_TRUE(show(*page, QSize(480, 300)));
        return page;
    }

    QString autorangePath() const { return modulesPath(MeasurementPage::AutorangeElements()); }
};

// The page's widgets in their layouts, with their sizes and stretches.
TEST_F(MeasurementConfigurationTest, FormHoldsItsWidgetsInTheirLayouts)
{
    auto page = shownPage();
    const std::vector<Testing::FormObject> rows = {
        {"verticalLayoutContent", "QVBoxLayout",
         "LayoutElements__Configuration__DacMeasurementConfiguration"},
        {"verticalLayoutSimpleMode", "QVBoxLayout", "verticalLayoutContent"},
        {"lblConfiguration", "QLabel", "verticalLayoutSimpleMode"},
        {"wChangeMode", "QWidget", "verticalLayoutSimpleMode"},
        {"verticalLayoutChangeMode", "QVBoxLayout", "wChangeMode"},
        {"pbSimpleMode", "QPushButton", "verticalLayoutChangeMode"},
        {"horizontalLayoutAdvancedMode", "QHBoxLayout", "verticalLayoutChangeMode"},
        {"pbAdvancedMode", "QPushButton", "horizontalLayoutAdvancedMode"},
        {"tbAdvancedModeToolTip", "QToolButton", "horizontalLayoutAdvancedMode"},
        {"verticalLayoutGeneralSettings", "QVBoxLayout", "verticalLayoutContent"},
        {"lblGeneralSettingCaption", "QLabel", "verticalLayoutGeneralSettings"},
        {"chkAutorangeVoltageAxis", "QCheckBox", "verticalLayoutGeneralSettings"},
        {"wSimpleMode", "QWidget", "verticalLayoutContent"},
        {"gridLayoutSimpleMode", "QGridLayout", "wSimpleMode"},
        {"lblSimpleModeSettings", "QLabel", "gridLayoutSimpleMode"},
        {"lblSoftLevelCaption", "QLabel", "gridLayoutSimpleMode"},
        {"wSoftLevelPercentage", "Utilities::Widgets::NumericLineEdit", "gridLayoutSimpleMode"},
        {"pbResetToDefaults", "QToolButton", "gridLayoutSimpleMode"},
        {"lblHardLevelPercentage", "QLabel", "gridLayoutSimpleMode"},
        {"wHardLevelPercentage", "Utilities::Widgets::NumericLineEdit", "gridLayoutSimpleMode"},
        {"lblTimeDuration", "QLabel", "gridLayoutSimpleMode"},
        {"wTimeDuration", "Utilities::Widgets::NumericLineEdit", "gridLayoutSimpleMode"}};
    EXPECT_EQ(Testing::FormObjectsNotHeld(*page, rows).join("; ").toStdString(), "");
    const auto *grid = child<QGridLayout>(*page, QStringLiteral("gridLayoutSimpleMode"));
    const struct
    {
        const char *name;
        int row;
        int column;
    } cells[] = {{"lblSimpleModeSettings", 0, 0},
                 {"wSoftLevelPercentage", 1, 1},
                 {"pbResetToDefaults", 1, 3},
                 {"wHardLevelPercentage", 2, 1},
                 {"wTimeDuration", 3, 1}};
    for (const auto &cell : cells) {
        SCOPED_TRACE(cell.name);
        int row = -1;
        int column = -1;
        int rowSpan = 0;
        int columnSpan = 0;
        grid->getItemPosition(grid->indexOf(child<QWidget>(*page, QLatin1String(cell.name))), &row,
                              &column, &rowSpan, &columnSpan);
        EXPECT_EQ(row, cell.row);
        EXPECT_EQ(column, cell.column);
    }
    EXPECT_EQ(grid->columnStretch(2), 1);
    EXPECT_EQ(child<QToolButton>(*page, QStringLiteral("pbResetToDefaults"))->minimumSize(),
              QSize(150, 24));
    EXPECT_EQ(child<QPushButton>(*page, QStringLiteral("pbSimpleMode"))->maximumWidth(), 300);
}

TEST_F(MeasurementConfigurationTest, RegistersTheAutorangeUnderTheShaOfItsPathAndKeepsItsValue)
{
    const QString attribute = autorangePath();
    ASSERT_FALSE(Exists(attribute));
    auto page = shownPage();
    const QString key = QString::fromLatin1(
        QCryptographicHash::hash(attribute.toUtf8(), QCryptographicHash::Sha512).toHex());
    EXPECT_EQ(key.size(), 128);
    EXPECT_TRUE(Holds(path(Shared::GuiContexts::Settings, {"keys", key}), attribute));
    EXPECT_TRUE(Holds(attribute, true));
    auto *autorange = child<QCheckBox>(*page, QStringLiteral("chkAutorangeVoltageAxis"));
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return autorange->isEnabled() && autorange->isChecked(); }));

    // The operator's choice is written, and a page opened again keeps it.
    autorange->click();
    EXPECT_TRUE(Holds(attribute, false));
    page.reset();
    page = shownPage();
    autorange = child<QCheckBox>(*page, QStringLiteral("chkAutorangeVoltageAxis"));
    EXPECT_TRUE(Testing::WaitUntil([&] { return autorange->isEnabled(); }));
    EXPECT_FALSE(autorange->isChecked());
    EXPECT_EQ(Read(attribute), QVariant(false));
}

TEST_F(MeasurementConfigurationTest, ResetToDefaultStoresTheCycleDefaultsOnly)
{
    ASSERT_TRUE(Store(measurementPath("softlevel_attenuation_change"), 33.0));
    ASSERT_TRUE(Store(measurementPath("hardlevel_attenuation_change"), 20.0));
    ASSERT_TRUE(Store(measurementPath("automatic_sequence_time"), 100.0));
    ASSERT_TRUE(Store(measurementPath("current_measurment_simple_mode"), false));
    auto page = shownPage();
    ASSERT_TRUE(Store(autorangePath(), false));

    child<QToolButton>(*page, QStringLiteral("pbResetToDefaults"))->click();
    EXPECT_TRUE(Holds(measurementPath("softlevel_attenuation_change"), 25.0));
    EXPECT_TRUE(Holds(measurementPath("hardlevel_attenuation_change"), 10.0));
    EXPECT_TRUE(Holds(measurementPath("automatic_sequence_time"), 30.0));
    EXPECT_EQ(Read(measurementPath("current_measurment_simple_mode")), QVariant(false));
    EXPECT_EQ(Read(autorangePath()), QVariant(false));
    // The texts follow the stored values.
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return child<NumericEdit>(*page, QStringLiteral("wTimeDuration"))
            ->getLineEdit()
            ->text()
            .startsWith(QLatin1String("30"));
    }));
}

TEST_F(MeasurementConfigurationTest, ModeButtonsWriteTheFlagAndTheNotificationSwitchesThePage)
{
    auto page = shownPage();
    auto *simple = child<QPushButton>(*page, QStringLiteral("pbSimpleMode"));
    auto *advanced = child<QPushButton>(*page, QStringLiteral("pbAdvancedMode"));
    auto *settings = child<QWidget>(*page, QStringLiteral("wSimpleMode"));
    ASSERT_TRUE(simple->isChecked() && settings->isVisible());
    screenshot(*page, QStringLiteral("MeasurementConfiguration"));

    advanced->click();
    EXPECT_TRUE(Holds(measurementPath("current_measurment_simple_mode"), false));
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return advanced->isChecked() && !simple->isChecked() && !settings->isVisible(); }));

    simple->click();
    EXPECT_TRUE(Holds(measurementPath("current_measurment_simple_mode"), true));
    EXPECT_TRUE(Testing::WaitUntil([&] { return simple->isChecked() && settings->isVisible(); }));

    // A change made elsewhere.
    ASSERT_TRUE(Store(measurementPath("current_measurment_simple_mode"), false));
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return advanced->isChecked() && !settings->isVisible(); }));
}

TEST_F(MeasurementConfigurationTest, AStoredAdvancedModeShowsAdvancedAndAMissingFlagIsWritten)
{
    ASSERT_TRUE(Store(measurementPath("current_measurment_simple_mode"), false));
    auto page = shownPage();
    EXPECT_TRUE(child<QPushButton>(*page, QStringLiteral("pbAdvancedMode"))->isChecked());
    EXPECT_FALSE(child<QWidget>(*page, QStringLiteral("wSimpleMode"))->isVisible());
    page.reset();

    ASSERT_TRUE(AppConfig()->getAttributesManipulationInterface()->deleteAttribute(
        measurementPath("current_measurment_simple_mode"), Bramlet::Notification::PostDelete));
    page = shownPage();
    EXPECT_TRUE(Holds(measurementPath("current_measurment_simple_mode"), true));
}

// Typed values outside an edit's bounds are stored at the bound, never beyond it.
TEST_F(MeasurementConfigurationTest, TypedValuesAreStoredWithinTheFieldsBounds)
{
    struct Row
    {
        const char *edit;
        const char *attribute;
        const char *typed;
        double stored;
    };
    const Row rows[] = {
        {"wTimeDuration", "automatic_sequence_time", "3 s", 5.0},
        {"wTimeDuration", "automatic_sequence_time", "45 s", 45.0},
        {"wSoftLevelPercentage", "softlevel_attenuation_change", "50", 40.0},
        {"wSoftLevelPercentage", "softlevel_attenuation_change", "3", 10.0},
        {"wHardLevelPercentage", "hardlevel_attenuation_change", "30", 25.0},
        {"wHardLevelPercentage", "hardlevel_attenuation_change", "1", 5.0},
    };
    auto page = shownPage();
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.edit) + " " + row.typed);
        auto *edit = child<NumericEdit>(*page, QLatin1String(row.edit));
        QList<double> written;
        const auto connection =
            QObject::connect(edit, &NumericEdit::valueChanged,
                             [&written](const QVariant &value) { written << value.toDouble(); });
        QLineEdit *line = edit->getLineEdit();
        line->setFocus();
        line->selectAll();
        QTest::keyClicks(line, QLatin1String(row.typed));
        QTest::keyClick(line, Qt::Key_Return);
        EXPECT_TRUE(Holds(measurementPath(QLatin1String(row.attribute)), row.stored));
        QObject::disconnect(connection);
        EXPECT_FALSE(written.isEmpty());
        for (const double value : written)
            EXPECT_DOUBLE_EQ(value, row.stored);
    }
}

} // namespace

} // namespace ConfigurationTests
