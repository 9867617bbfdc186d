// The analysis views by identifier, as the host's factory makes them from a layout file.
#include "AnalysisViewsTestSupport.h"

#include <Shared/Layout/LayoutElementSelfRegistration.h>

namespace AnalysisViewsTests {
namespace {

using ViewRegistrationTest = AnalysisViewsTest;

// Registers the module's views with a factory of the test's own, makes each one by identifier and
// checks its class, its direct base and its ownership. The same factory is handed back for
// unregistering at the end.
TEST_F(ViewRegistrationTest, HostFactoryCreatesEachViewByItsIdentifier)
{
    open(QStringLiteral("dac_mode"), TestCable(1000.0));
    const auto host = std::make_shared<Shared::Layout::LayoutElementsFactory>();
    EXPECT_GT(Shared::Layout::RegisterModuleLayoutElements(host), 0);
    // The class has a column of its own because it does not follow from the identifier: three
    // pattern identifiers lead to the same DacPatternDiagram.
    const struct
    {
        const char *identifier;
        const char *className;
    } rows[] = {
        {"DacCableTdrCalibrations", "DacCableTdrCalibrations"},
        {"DacDetailsDiagram", "DacDetailsDiagram"},
        {"DacDoubleSideAnalysisOverview", "DacDoubleSideAnalysisOverview"},
        {"DacPatternDiagram", "DacPatternDiagram"},
        {"VlfFallingPatternDiagram", "DacPatternDiagram"},
        {"VlfRisingPatternDiagram", "DacPatternDiagram"},
        {"DacPulsesDiagram", "DacPulsesDiagram"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.identifier);
        const QString id = QString::fromLatin1(row.identifier);
        ASSERT_TRUE(host->getRegisteredProductIdentifier().contains(id));
        std::unique_ptr<QWidget> element(host->createProduct(id, context, orientation(id)));
        ASSERT_TRUE(element);
        EXPECT_EQ(QString::fromLatin1(element->metaObject()->className()),
                  QStringLiteral("LayoutElements::Analysis::") + QLatin1String(row.className));
        // Looks at the direct base in Qt's meta-objects, so a further QObject class declared in
        // between would fail here.
        EXPECT_STREQ(element->metaObject()->superClass()->className(),
                     "Shared::Layout::LayoutElementWidget");
        // The unique_ptr deletes the view, and a parent would claim to do the same.
        EXPECT_EQ(element->parent(), nullptr);
    }
    Shared::Layout::UnregisterModuleLayoutElements(host);
}

} // namespace
} // namespace AnalysisViewsTests
