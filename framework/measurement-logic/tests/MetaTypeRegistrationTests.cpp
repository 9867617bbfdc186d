// The meta types of the measurement logic are registered when it loads: threads that make their
// first sequence templates at once register no converter twice.
#include <Testing/FirstContainerValues.h>

#include <QPair>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace AmbriskTests {
namespace {

QVector<Testing::ContainerType> AmbriskContainerTypes()
{
    return {Testing::PairType<QPair<QVariant, QVariantMap>>("QPair<QVariant,QVariantMap>")};
}

TEST(AmbriskMetaTypes, SequenceTemplateTypeIsRegisteredWithItsPairFormWhenTheLibraryLoads)
{
    const QStringList missing =
        Testing::ContainerTypesWithoutIterationConverter(AmbriskContainerTypes());
    EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
}

TEST(AmbriskMetaTypes, ThreadsMakingTheirFirstSequenceTemplatesAtOnceRegisterNothingTwice)
{
    const QStringList warnings =
        Testing::WarningsOfFirstContainerValuesOnThreads(AmbriskContainerTypes(), 16);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}

} // namespace
} // namespace AmbriskTests
