// A diagram's title, axis titles and series titles in the language the application switches to,
// read from the translations of its specification.
#include "SorvindTestSupport.h"
#include "TestDiagrams.h"

#include <qwt_plot_item.h>

#include <gtest/gtest.h>

namespace SorvindTests {
namespace {

using SorvindTesting::JsonObjectFromText;
using SorvindTesting::PublishedTestRepositories;
using SorvindTesting::WidgetOf;

void SwitchDiagramLanguage(const QVariant &language)
{
    qApp->setProperty("current_language", language);
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(qApp, &change);
}

// The titles of the plot's items that have one: the series' here.
QStringList ItemTitles(const QwtPlot &plot)
{
    QStringList titles;
    for (const QwtPlotItem *item : plot.itemList()) {
        if (!item->title().isEmpty())
            titles << item->title().text();
    }
    return titles;
}

TEST(DiagramLanguage, TitlesFollowTheLanguageTheApplicationSwitchesTo)
{
    ASSERT_TRUE(Testing::AppConfig());
    const QVariant before = qApp->property("current_language");
    const std::shared_ptr<void> restore(nullptr,
                                        [before](void *) { SwitchDiagramLanguage(before); });
    PublishedTestRepositories published;
    const auto diagram = published.create("languages", JsonObjectFromText(R"({
        "title": {"default": "Test Procedure", "de_DE": "Test Prozedur", "zh_CN": "测试步骤"},
        "axis": {"bottom": {"scalings": ["linear"], "provider": ["fixed"],
                            "options": {"fixed_minimum": "0", "fixed_maximum": "10"}},
                 "left": {"scalings": ["linear"], "provider": ["fixed"],
                          "title": {"default": "Length", "de_DE": "Länge", "zh_CN": "长度"},
                          "options": {"fixed_minimum": "0", "fixed_maximum": "100"}}},
        "series": {"s": {"x_axis": "bottom", "y_axis": "left", "data": {"provider": "table"},
                         "title": {"default": "Voltage", "de_DE": "Spannung",
                                   "zh_CN": "电压"}}}
    })"));
    auto *widget = WidgetOf(diagram);
    ASSERT_NE(widget, nullptr);
    const QwtPlot &plot = *widget->getPlot();

    // The diagram's own title has no fallback; axes and series fall back to "default".
    const struct
    {
        const char *locale;
        const char *title;
        const char *axis;
        const char *series;
    } cases[] = {{"de_DE", "Test Prozedur", "Länge", "Spannung"},
                 {"zh_CN", "测试步骤", "长度", "电压"},
                 {"es_ES", "", "Length", "Voltage"}};
    for (const auto &languageCase : cases) {
        SCOPED_TRACE(languageCase.locale);
        SwitchDiagramLanguage(QVariant::fromValue(QLocale(languageCase.locale)));
        EXPECT_EQ(plot.title().text(), QString::fromUtf8(languageCase.title));
        EXPECT_EQ(plot.axisTitle(QwtPlot::yLeft).text(), QString::fromUtf8(languageCase.axis));
        EXPECT_EQ(ItemTitles(plot), QStringList{QString::fromUtf8(languageCase.series)});
    }
}

} // namespace
} // namespace SorvindTests
