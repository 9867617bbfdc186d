/*
 * Runs the analysis configuration page against stored attributes and checks both directions: a
 * click or a new index must reach the attribute, and a stored value must reach the widgets. The
 * attributes under analysisPath() are the state that page and cases share. Values a case wants to
 * find on the page at the start are stored before the page is made, because the page writes
 * defaults for attributes that are missing. What the page shows after a later write is mostly
 * awaited with WaitUntil, as it hears of the write with a delay.
 */
#include "ConfigurationTestSupport.h"

#include <Testing/FormTree.h>

#include <LayoutElements/Configuration/DacAnalysisConfiguration.h>

#include <Utilities/Conversion/NamedConverter.h>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

namespace ConfigurationTests {

namespace {

using AnalysisPage = LayoutElements::Configuration::DacAnalysisConfiguration;

class AnalysisConfigurationTest : public ConfigurationTest
{
protected:
    // Values the page should start with have to be stored before this call. A page that fails to
    // show is reported with EXPECT, since ASSERT cannot be used in a function that returns a
    // value; the caller gets and owns the page in either case.
    std::unique_ptr<AnalysisPage> shownPage()
    {
        auto page = make<AnalysisPage>(QStringLiteral("DacAnalysisConfiguration"));
        EXPECT_TRUE(show(*page, QSize(420, 480)));
        return page;
    }
    QString ratioText(const double ratio) const
    {
        // The expected text comes from a converter with the fixed C locale, so the cases need not
        // spell out how "bestFit" writes a ratio such as 3.25.
        const Utilities::Conversion::NamedConverter converter(
            context, QStringLiteral("NumericFloatingPointValueConversion"),
            [] { return QLocale::c(); }, qMakePair(QStringLiteral("bestFit"), QVariant()),
            std::function<void()>());
        return QStringLiteral("Signal Noise Ratio: %1").arg(converter.convertValue(ratio));
    }
};

// Nothing is stored beforehand, so the values found here are the ones the page has written itself.
TEST_F(AnalysisConfigurationTest, AFreshConfigurationWritesTheDefaultsAndListsTheChoices)
{
    auto page = shownPage();
    EXPECT_TRUE(Holds(analysisPath("current_analysis_simple_mode"), true));
    EXPECT_TRUE(Holds(analysisPath("current_analysis_enable_double_side"), false));
    EXPECT_TRUE(Holds(analysisPath("current_analysis_enable_data_import"), false));
    EXPECT_TRUE(Holds(analysisPath("current_analysis_snr_value"), 2.0));
    EXPECT_TRUE(
        Holds(analysisPath("analysis_reflection_sorting_type"), QStringLiteral("shot_index")));
    // The expected default is an empty text, and a missing attribute could read as empty too. Its
    // existence is therefore checked first.
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return Exists(analysisPath("wavelet_noise_reduction_type")); }));
    EXPECT_EQ(Read(analysisPath("wavelet_noise_reduction_type")).toString(), QString());
    EXPECT_FALSE(
        child<QLabel>(*page, QStringLiteral("labelAnalysisParameterFileVersion"))->isVisible());
    auto *options = child<QWidget>(*page, QStringLiteral("wAdvancedOptions"));
    // Follows from the simple mode that the page has just written as its default.
    EXPECT_TRUE(Testing::WaitUntil([&] { return !options->isVisible(); }));

    auto *wavelet = child<QComboBox>(*page, QStringLiteral("cbWaveletNoiseReduction"));
    // One entry for no filtering and 38 filter orders.
    ASSERT_EQ(wavelet->count(), 39);
    EXPECT_EQ(wavelet->currentIndex(), 0);
    EXPECT_EQ(wavelet->itemText(0), QStringLiteral("Disable wavelet filtering"));
    EXPECT_EQ(wavelet->itemData(0).toString(), QString());
    // Index and order are the same number because entry 0 is the one without a filter: index 7
    // reads "Filter order 7" and holds "db7".
    for (int order = 1; order <= 38; ++order) {
        EXPECT_EQ(wavelet->itemText(order), QStringLiteral("Filter order %1").arg(order));
        EXPECT_EQ(wavelet->itemData(order).toString(), QStringLiteral("db%1").arg(order));
    }
    auto *sorting = child<QComboBox>(*page, QStringLiteral("cbReflectionSorting"));
    ASSERT_EQ(sorting->count(), 2);
    EXPECT_EQ(sorting->itemText(0), QStringLiteral("Sort by location"));
    EXPECT_EQ(sorting->itemText(1), QStringLiteral("Sort by shot index"));
    // The default "shot_index" is the second entry. A list that was merely filled would stand at
    // index 0, so this shows that the selection comes from the attribute.
    EXPECT_TRUE(Testing::WaitUntil([&] { return sorting->currentIndex() == 1; }));
}

// The page's widgets in their layouts, with their sizes and stretches.
TEST_F(AnalysisConfigurationTest, FormHoldsItsWidgetsInTheirLayouts)
{
    auto page = shownPage();
    // Each row gives an object's name, its class and the layout or widget that holds it. For
    // example, wChangeMode lies in verticalLayout and in turn holds verticalLayoutChangeMode.
    const std::vector<Testing::FormObject> rows = {
        {"verticalLayout", "QVBoxLayout", "DacAnalysisConfiguration"},
        {"labelConfiguration", "QLabel", "verticalLayout"},
        {"wChangeMode", "QWidget", "verticalLayout"},
        {"verticalLayoutChangeMode", "QVBoxLayout", "wChangeMode"},
        {"pbSimpleMode", "QPushButton", "verticalLayoutChangeMode"},
        {"horizontalLayoutAdvancedMode", "QHBoxLayout", "verticalLayoutChangeMode"},
        {"pbAdvancedMode", "QPushButton", "horizontalLayoutAdvancedMode"},
        {"tbAdvancedModeToolTip", "QToolButton", "horizontalLayoutAdvancedMode"},
        {"lblGeneralSettingCaption", "QLabel", "verticalLayout"},
        {"chkAutorangeVoltageAxis", "QCheckBox", "verticalLayout"},
        {"wAdvancedOptions", "QWidget", "verticalLayout"},
        {"labelAdvancedAnaylsisOptions", "QLabel", "verticalLayoutAdvancedOptions"},
        {"cbEnableDoubleSide", "QCheckBox", "verticalLayoutAdvancedOptions"},
        {"cbEnableDataImport", "QCheckBox", "verticalLayoutAdvancedOptions"},
        {"labelAdvancedAnaylsisSettings", "QLabel", "verticalLayoutAdvancedOptions"},
        {"cbCompensateAttenuation", "QCheckBox", "verticalLayoutAdvancedOptions"},
        {"wWaveletNoiseReduction", "QWidget", "verticalLayoutAdvancedOptions"},
        {"lblWaveletNoiseReduction", "QLabel", "horizontalLayoutWaveletNoiseReduction"},
        {"cbWaveletNoiseReduction", "QComboBox", "horizontalLayoutWaveletNoiseReduction"},
        {"lblSnr", "QLabel", "horizontalLayoutSnr"},
        {"btnDecrementSnr", "QToolButton", "horizontalLayoutSnr"},
        {"slSnr", "QSlider", "horizontalLayoutSnr"},
        {"btnIncrementSnr", "QToolButton", "horizontalLayoutSnr"},
        {"btnResetDefaults", "QToolButton", "horizontalLayoutSnr"},
        {"lblReflectionSorting", "QLabel", "horizontalLayoutReflectionSorting"},
        {"cbReflectionSorting", "QComboBox", "horizontalLayoutReflectionSorting"},
        {"labelAnalysisParameterFile", "QLabel", "horizontalLayoutAnalysisParameterFile"},
        {"labelAnalysisParameterFileVersion", "QLabel", "horizontalLayoutAnalysisParameterFile"},
        {"tbUpdateAnalysisParameterDefinitions", "QToolButton",
         "horizontalLayoutAnalysisParameterFile"}};
    // Compared as joined text, so a failure lists the rows that do not match and not just their
    // number.
    EXPECT_EQ(Testing::FormObjectsNotHeld(*page, rows).join("; ").toStdString(), "");
    for (const char *mode : {"pbSimpleMode", "pbAdvancedMode"}) {
        SCOPED_TRACE(mode);
        const auto *button = child<QPushButton>(*page, QLatin1String(mode));
        EXPECT_EQ(button->minimumWidth(), 300);
        EXPECT_EQ(button->maximumWidth(), 300);
        // Auto-exclusive buttons switch each other off only if they have the same parent widget.
        // The nested layout of pbAdvancedMode does not change that, since layouts are not parents
        // of widgets.
        EXPECT_TRUE(button->autoExclusive());
    }
    const auto *slider = child<QSlider>(*page, QStringLiteral("slSnr"));
    // The slider counts in tenths, so 0 to 100 covers ratios from 0.0 to 10.0.
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), 100);
}

TEST_F(AnalysisConfigurationTest, TheSliderShowsAndWritesTenthsOfTheRatio)
{
    ASSERT_TRUE(Store(analysisPath("current_analysis_snr_value"), 3.25));
    ASSERT_TRUE(Store(analysisPath("current_analysis_simple_mode"), false));
    auto page = shownPage();
    auto *slider = child<QSlider>(*page, QStringLiteral("slSnr"));
    auto *label = child<QLabel>(*page, QStringLiteral("lblSnr"));
    // 3.25 is 32.5 tenths, which the slider rounds up to 33.
    EXPECT_EQ(slider->value(), 33);
    EXPECT_EQ(label->text(), ratioText(3.25));
    // Showing the value must not write it back: the rounded slider position would turn 3.25 into
    // 3.3.
    EXPECT_EQ(Read(analysisPath("current_analysis_snr_value")), QVariant(3.25));

    // Clicked as an operator clicks: each step stored and shown before the next (the page
    // hears of a write later and shows what the attribute holds by then).
    auto *increment = child<QToolButton>(*page, QStringLiteral("btnIncrementSnr"));
    // The buttons step from the slider's position and not from the stored ratio: the first click
    // goes from 33 to 34 and stores 3.4, not 3.35. Four clicks end at 3.7.
    for (int value = 34; value <= 37; ++value) {
        increment->click();
        ASSERT_TRUE(Holds(analysisPath("current_analysis_snr_value"), value / 10.0)) << value;
        ASSERT_TRUE(Testing::WaitUntil([&] { return slider->value() == value; })) << value;
    }
    EXPECT_TRUE(Testing::WaitUntil([&] { return slider->value() == 37; }));
    EXPECT_EQ(label->text(), ratioText(3.7));

    child<QToolButton>(*page, QStringLiteral("btnResetDefaults"))->click();
    // The same ratio that a fresh configuration gets, 20 on the slider.
    EXPECT_TRUE(Holds(analysisPath("current_analysis_snr_value"), 2.0));
    EXPECT_TRUE(Testing::WaitUntil([&] { return slider->value() == 20; }));

    // The step buttons stop at the slider's ends; a change made elsewhere moves the slider.
    ASSERT_TRUE(Store(analysisPath("current_analysis_snr_value"), 10.0));
    EXPECT_TRUE(Testing::WaitUntil([&] { return slider->value() == 100; }));
    increment->click();
    EXPECT_EQ(slider->value(), 100);
    ASSERT_TRUE(Store(analysisPath("current_analysis_snr_value"), 0.0));
    EXPECT_TRUE(Testing::WaitUntil([&] { return slider->value() == 0; }));
    child<QToolButton>(*page, QStringLiteral("btnDecrementSnr"))->click();
    EXPECT_EQ(slider->value(), 0);
    // A step below the end would have stored -0.1.
    EXPECT_EQ(Read(analysisPath("current_analysis_snr_value")), QVariant(0.0));
}

TEST_F(AnalysisConfigurationTest, ModeAndOptionsAreWrittenByClicksAndShownFromTheAttributes)
{
    ASSERT_TRUE(Store(analysisPath("current_analysis_simple_mode"), false));
    ASSERT_TRUE(Store(analysisPath("wavelet_noise_reduction_type"), QStringLiteral("db7")));
    auto page = shownPage();
    auto *simple = child<QPushButton>(*page, QStringLiteral("pbSimpleMode"));
    auto *advanced = child<QPushButton>(*page, QStringLiteral("pbAdvancedMode"));
    auto *options = child<QWidget>(*page, QStringLiteral("wAdvancedOptions"));
    // The stored false for the simple mode has to win over the default, which is true.
    EXPECT_TRUE(advanced->isChecked());
    EXPECT_TRUE(options->isVisible());
    auto *wavelet = child<QComboBox>(*page, QStringLiteral("cbWaveletNoiseReduction"));
    EXPECT_EQ(wavelet->currentData().toString(), QStringLiteral("db7"));
    screenshot(*page, QStringLiteral("AnalysisConfiguration"));
    // The options the page wrote for their missing attributes, stored before the clicks.
    ASSERT_TRUE(Holds(analysisPath("current_analysis_enable_double_side"), false));
    ASSERT_TRUE(Holds(analysisPath("current_analysis_enable_data_import"), false));
    ASSERT_TRUE(
        Holds(analysisPath("analysis_reflection_sorting_type"), QStringLiteral("shot_index")));

    child<QCheckBox>(*page, QStringLiteral("cbEnableDoubleSide"))->click();
    EXPECT_TRUE(Holds(analysisPath("current_analysis_enable_double_side"), true));
    child<QCheckBox>(*page, QStringLiteral("cbEnableDataImport"))->click();
    EXPECT_TRUE(Holds(analysisPath("current_analysis_enable_data_import"), true));
    // Index 5 is filter order 5. Setting the index from code emits currentIndexChanged() but not
    // activated(), so the page has to react to the former.
    wavelet->setCurrentIndex(5);
    EXPECT_TRUE(Holds(analysisPath("wavelet_noise_reduction_type"), QStringLiteral("db5")));
    auto *sorting = child<QComboBox>(*page, QStringLiteral("cbReflectionSorting"));
    // Index 0 differs from the current entry, "shot_index" at index 1. Setting the same index
    // again would emit nothing.
    sorting->setCurrentIndex(0);
    EXPECT_TRUE(
        Holds(analysisPath("analysis_reflection_sorting_type"), QStringLiteral("location")));

    simple->click();
    EXPECT_TRUE(Holds(analysisPath("current_analysis_simple_mode"), true));
    // Checking one mode button releases the other, and the advanced options disappear with it.
    EXPECT_TRUE(Testing::WaitUntil([&] { return simple->isChecked() && !options->isVisible(); }));

    // Changes made elsewhere; a value no entry holds leaves the combo box without a selection.
    ASSERT_TRUE(Store(analysisPath("current_analysis_enable_double_side"), false));
    ASSERT_TRUE(Store(analysisPath("wavelet_noise_reduction_type"), QStringLiteral("haar")));
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return !child<QCheckBox>(*page, QStringLiteral("cbEnableDoubleSide"))->isChecked() &&
               wavelet->currentIndex() == -1;
    }));
    // Losing the selection must not be taken for a choice by the operator: the unknown value stays
    // stored and is not replaced by an empty text.
    EXPECT_EQ(Read(analysisPath("wavelet_noise_reduction_type")).toString(),
              QStringLiteral("haar"));
}

// Refilling a combo box moves its index, to -1 when it is cleared and to 0 with the first new
// entry. If the page took these moves for choices, "db12" would be overwritten with the empty text
// of entry 0.
TEST_F(AnalysisConfigurationTest, ALanguageChangeRefillsTheListsWithoutWriting)
{
    ASSERT_TRUE(Store(analysisPath("wavelet_noise_reduction_type"), QStringLiteral("db12")));
    ASSERT_TRUE(
        Store(analysisPath("analysis_reflection_sorting_type"), QStringLiteral("shot_index")));
    // Declared before the page, so that it is destroyed after it. The other way round, the host
    // would delete its child and the unique_ptr would delete it a second time.
    QWidget host;
    auto page = make<AnalysisPage>(QStringLiteral("DacAnalysisConfiguration"));
    page->setParent(&host);
    host.resize(420, 480);
    host.show();
    // This case does not use shownPage(), so it waits for the widgets itself before looking them
    // up.
    ASSERT_TRUE(Testing::WaitUntil([&] { return page->isUiInitialized(); }));
    auto *wavelet = child<QComboBox>(*page, QStringLiteral("cbWaveletNoiseReduction"));
    auto *sorting = child<QComboBox>(*page, QStringLiteral("cbReflectionSorting"));

    QEvent change(QEvent::LanguageChange);
    // sendEvent() delivers the event before it returns, so the checks below need no wait.
    QCoreApplication::sendEvent(page.get(), &change);
    // Still 39 and not 78: the old entries are removed before the new ones are added.
    EXPECT_EQ(wavelet->count(), 39);
    EXPECT_EQ(wavelet->currentData().toString(), QStringLiteral("db12"));
    EXPECT_EQ(sorting->currentData().toString(), QStringLiteral("shot_index"));
    EXPECT_EQ(Read(analysisPath("wavelet_noise_reduction_type")).toString(),
              QStringLiteral("db12"));
    EXPECT_EQ(Read(analysisPath("analysis_reflection_sorting_type")).toString(),
              QStringLiteral("shot_index"));
    // Destroys the page while its host still exists; the page takes itself out of the host's
    // children.
    page.reset();
}

} // namespace

} // namespace ConfigurationTests
