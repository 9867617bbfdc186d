// The module's analysis layout elements by identifier, and the lists the analysis views share.
#include "AnalysisLayoutTestSupport.h"

#include <LayoutElements/Analysis/AnalysisLayoutConstants.h>

#include <CommonDRELM/Entries/Test/DacTestSummaryV1.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

namespace AnalysisLayoutTests {
namespace {

using AnalysisRegistrationTest = AnalysisLayoutTest;

// Looks each element up by its string identifier, as a layout would, so renaming a class or
// dropping its registration fails here.
TEST_F(AnalysisRegistrationTest, HostFactoryCreatesEachAnalysisElementByItsIdentifier)
{
    open(QStringLiteral("dac_mode"), TestCable(1000.0));
    const auto host = std::make_shared<Shared::Layout::LayoutElementsFactory>();
    // The host factory starts empty, so registration has to come before the lookups below; the
    // return value must be positive.
    EXPECT_GT(Shared::Layout::RegisterModuleLayoutElements(host), 0);
    for (const char *identifier : {"DacAnalysisResultsWidget", "DacLocationMappingDiagram",
                                   "DacReflectionFftDiagram", "DacReflectionHistogramDiagram"}) {
        SCOPED_TRACE(identifier);
        const QString id = QString::fromLatin1(identifier);
        ASSERT_TRUE(host->getRegisteredProductIdentifier().contains(id));
        std::unique_ptr<QWidget> element(host->createProduct(id, context, orientation(id)));
        ASSERT_TRUE(element);
        // Qt reports the namespace-qualified class name, so the id "DacReflectionFftDiagram" must
        // give "LayoutElements::Analysis::DacReflectionFftDiagram". An element class without its
        // own Q_OBJECT would report its base's name instead.
        EXPECT_EQ(QString::fromLatin1(element->metaObject()->className()),
                  QStringLiteral("LayoutElements::Analysis::") + id);
        EXPECT_STREQ(element->metaObject()->superClass()->className(),
                     "Shared::Layout::LayoutElementWidget");
        // With no parent widget, the unique_ptr is the sole owner and deletes the element at the
        // end of each pass.
        EXPECT_EQ(element->parent(), nullptr);
    }
    Shared::Layout::UnregisterModuleLayoutElements(host);
}

TEST(AnalysisLayoutLists, StatisticsPhaseAndCablePropertyNames)
{
    // Reduces keys to their names, keeping order, so they compare directly with a QStringList.
    const auto baseNames = [](const QVector<CommonDRELM::Entries::Test::ResultValueKey> &keys) {
        QStringList names;
        for (const auto &key : keys)
            names.append(key.name());
        return names;
    };
    const QStringList all =
        baseNames(CommonDRELM::Entries::Test::DacTestSummaryV1::StatisticsQuantities());
    // Without this stop, two empty lists would match and the rows using them would prove nothing.
    ASSERT_FALSE(all.isEmpty());
    EXPECT_EQ(all, CommonDRELM::Entries::Test::DacTestSummaryV1::GetStatisticsBaseNames());
    // Modes 1, 2 and 5 expect the full list and mode 3 just three names. Modes 0, 4, 9 and -1
    // expect an empty list, so an unsupported mode yields no statistics.
    const struct
    {
        int mode;
        QStringList names;
    } rows[] = {
        {0, {}}, {1, all}, {2, all}, {3, {"QMax", "Temperature", "QNoiseLevel"}},
        {4, {}}, {5, all}, {9, {}},  {-1, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.mode);
        EXPECT_EQ(baseNames(LayoutElements::Analysis::StatisticsQuantitiesByMeasureMode().value(
                      row.mode)),
                  row.names);
        // The name lookup must agree with the quantity lookup for every mode in the table,
        // including order.
        EXPECT_EQ(LayoutElements::Analysis::StatisticsNamesByMeasureMode().value(row.mode),
                  row.names);
    }
    // Same names and order as the mode 3 row above; change them together.
    EXPECT_EQ(LayoutElements::Analysis::VlfStatisticsNames(),
              (QStringList{"QMax", "Temperature", "QNoiseLevel"}));
    EXPECT_EQ(LayoutElements::Analysis::PhaseNames(), (QStringList{"L1", "L2", "L3"}));
    // List equality is order-sensitive, so reordering the properties fails as surely as removing
    // one.
    EXPECT_EQ(LayoutElements::Analysis::EditableCablePropertyNames(),
              (QStringList{"Name", "Length", "U0", "Velocity", "Topology"}));
}

} // namespace
} // namespace AnalysisLayoutTests
