// A diagram's title, axis titles and series titles in the language the application switches to,
// read from the translations of its specification.
#include "SorvindTestSupport.h"
#include "TestDiagrams.h"

#include <qwt_plot_item.h>
#include <qwt_scale_draw.h>
#include <qwt_scale_widget.h>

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

// The label of a tick as the axis draws it: from its scale draw's cache.
struct DiagramLanguageCachedLabel : QwtAbstractScaleDraw
{
    static QString of(const QwtPlot &plot, const int &axis, const double &value)
    {
        const QwtAbstractScaleDraw &draw = *plot.axisScaleDraw(axis);
        return (draw.*(&DiagramLanguageCachedLabel::tickLabel))(plot.axisWidget(axis)->font(),
                                                                value)
            .text();
    }
};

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
                          "options": {"fixed_minimum": "0", "fixed_maximum": "2.5"}}},
        "series": {"s": {"x_axis": "bottom", "y_axis": "left", "data": {"provider": "table"},
                         "title": {"default": "Voltage", "de_DE": "Spannung",
                                   "zh_CN": "电压"}}}
    })"));
    auto *widget = WidgetOf(diagram);
    ASSERT_NE(widget, nullptr);
    const QwtPlot &plot = *widget->getPlot();

    // The diagram's own title has no fallback; axes and series fall back to "default". Tick
    // labels take the number format of each language in turn.
    const struct
    {
        const char *locale;
        const char *title;
        const char *axis;
        const char *series;
        const char *label;
    } cases[] = {{"de_DE", "Test Prozedur", "Länge", "Spannung", "1,5"},
                 {"zh_CN", "测试步骤", "长度", "电压", "1.5"},
                 {"es_ES", "", "Length", "Voltage", "1,5"}};
    for (const auto &languageCase : cases) {
        SCOPED_TRACE(languageCase.locale);
        SwitchDiagramLanguage(QVariant::fromValue(QLocale(languageCase.locale)));
        EXPECT_EQ(plot.title().text(), QString::fromUtf8(languageCase.title));
        EXPECT_EQ(plot.axisTitle(QwtPlot::yLeft).text(), QString::fromUtf8(languageCase.axis));
        EXPECT_EQ(ItemTitles(plot), QStringList{QString::fromUtf8(languageCase.series)});
        EXPECT_EQ(DiagramLanguageCachedLabel::of(plot, QwtPlot::yLeft, 1.5),
                  QString::fromLatin1(languageCase.label));
    }

    // A hidden title stays empty, also in a language it has.
    widget->setOptions({{"title_visible", false}});
    EXPECT_EQ(plot.title().text(), QString());
    SwitchDiagramLanguage(QVariant::fromValue(QLocale("de_DE")));
    EXPECT_EQ(plot.title().text(), QString());
    EXPECT_EQ(plot.axisTitle(QwtPlot::yLeft).text(), QStringLiteral("Länge"));
}

} // namespace
} // namespace SorvindTests
