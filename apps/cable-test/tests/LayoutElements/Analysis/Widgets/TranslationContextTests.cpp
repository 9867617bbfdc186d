// The analysis widgets ask for their texts in the translation contexts that their catalogue rows
// name, whatever namespace the classes live in.
#include "AnalysisWidgetTestSupport.h"

#include <LayoutElements/Analysis/Widgets/CableCoreWidget.h>
#include <LayoutElements/Analysis/Widgets/CableTopologyWidget.h>
#include <LayoutElements/Analysis/Widgets/DacTestInformationWidget.h>
#include <LayoutElements/Analysis/Widgets/DacTestStatisticsPropertyWidget.h>
#include <LayoutElements/Analysis/Widgets/DacTestStatisticsWidget.h>

#include <Testing/Catalogues.h>

#include <functional>

namespace AnalysisWidgetTests {
namespace {

namespace Widgets = LayoutElements::Analysis::Widgets;

TEST_F(AnalysisWidgetTest, FormsAreTranslatedInTheContextsOfTheirCatalogueRows)
{
    // The test is opened before the table is walked, since the lambdas hand the fixture's context,
    // name and analysis to the widgets when they run.
    open(QStringLiteral("dac_mode"), CableWithCores(1000.0, {Core("L1", {200.0})}));
    const struct
    {
        const char *context;
        // A factory, not a finished widget: construction has to wait until the loop has installed
        // the marking for the row's context, because a form built earlier would already have asked
        // for its texts.
        std::function<std::unique_ptr<QWidget>()> make;
    } rows[] = {
        {"Analysis::Widgets::CableCoreWidget",
         [&] {
             return std::make_unique<Widgets::CableCoreWidget>(context, Core("L1", {200.0}), 1000.0,
                                                               nullptr, true);
         }},
        {"Analysis::Widgets::CableTopologyWidget",
         [&] { return std::make_unique<Widgets::CableTopologyWidget>(context, name, nullptr); }},
        {"Analysis::Widgets::DacTestInformationWidget",
         [&] { return std::make_unique<Widgets::DacTestInformationWidget>(analysis, nullptr); }},
        {"Analysis::Widgets::DacTestStatisticsPropertyWidget",
         [] {
             // This widget takes only a property name and a parent, so its lambda captures nothing
             // from the fixture.
             return std::make_unique<Widgets::DacTestStatisticsPropertyWidget>(
                 QStringLiteral("Frequency"), nullptr);
         }},
        {"Analysis::Widgets::DacTestStatisticsWidget", [&] {
             return std::make_unique<Widgets::DacTestStatisticsWidget>(context, name, nullptr);
         }}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.context);
        // Lives for one row. It is declared before the widget and therefore destroyed after it,
        // and the next row starts without this row's marking.
        const Testing::ContextMarkingTranslator marking(QString::fromLatin1(row.context));
        const auto widget = row.make();
        // The brackets are the mark: a title looked up in another context than the row's would not
        // carry them.
        EXPECT_EQ(widget->windowTitle(), QStringLiteral("[Form]"));
    }
}

} // namespace
} // namespace AnalysisWidgetTests
