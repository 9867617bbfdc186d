// The meta types and converters of the program are registered when it starts: threads that make
// their first values at once register no converter twice.
#include "Data/SettingsData.h"
#include "FrameworkGuiApplicationLoader.h"

#include <Testing/FirstContainerValues.h>

#include <gtest/gtest.h>

namespace OstrelTests {
namespace {

// Used by both tests below, so the type checked for its converter is also the one whose first
// values are made on several threads.
QVector<Testing::ContainerType> OstrelContainerTypes()
{
    return {Testing::PairType<QPair<QObject *, QList<QString>>>("QPair<QObject*,QList<QString>>")};
}

TEST(OstrelMetaTypes, ConvertersAreRegisteredWhenTheProgramStarts)
{
    struct Case
    {
        QStringList names;
        int target;
    };
    // A converter works in one direction only, so text and FrameworkStringList need a row each
    // way. The two pointer types are distinct meta types and each needs its own converter from the
    // same source name.
    const QVector<Case> cases = {
        {{"FrameworkGuiApplicationLoader::FrameworkStringList"}, QMetaType::QString},
        {{"QString"}, qMetaTypeId<FrameworkGuiApplicationLoader::FrameworkStringList>()},
        {{"Data::SettingsData"}, qMetaTypeId<Data::SettingsDataPtr>()},
        {{"Data::SettingsData"}, qMetaTypeId<Data::SettingsDataConstPtr>()},
    };
    for (const Case &entry : cases) {
        const QStringList missing = Testing::TypesWithoutConverterTo(entry.names, entry.target);
        EXPECT_TRUE(missing.isEmpty())
            << missing.join(", ").toStdString() << " to " << QMetaType::typeName(entry.target);
    }
    EXPECT_TRUE(Testing::ContainerTypesWithoutIterationConverter(OstrelContainerTypes()).isEmpty());
}

TEST(OstrelMetaTypes, ThreadsMakingTheirFirstPropertySelectionsAtOnceRegisterNothingTwice)
{
    // Qt warns when a converter for the same pair of types is registered a second time, so an
    // empty list of warnings shows that no thread repeated a registration.
    const QStringList warnings =
        Testing::WarningsOfFirstContainerValuesOnThreads(OstrelContainerTypes(), 16);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}

} // namespace
} // namespace OstrelTests
