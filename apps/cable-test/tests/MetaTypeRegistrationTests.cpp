// The meta types of the cable-test module are registered when it loads: threads that make their
// first values at once register no converter twice, and text converters are there before any
// value was made.
#include <CommonDRELM/Entries/Cable/CableCoreV1.h>
#include <CommonDRELM/Entries/Calibration/DacPdCalibrationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacPeakInformationV1.h>
#include <CommonDRELM/Entries/Test/DacStatisticsContainerV1.h>

#include <Testing/FirstContainerValues.h>

#include <QPair>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace PellwickTests {
namespace {

using Testing::AssociativeContainer;
using Testing::PairType;
using Testing::SequentialContainer;

// Both container tests take their types from here, so a type added to this list gets the load-time
// check and the thread check together. Each entry pairs the C++ type, given as template argument,
// with its name as text. The names have no blank after the comma, as Qt normalises type names.
QVector<Testing::ContainerType> PellwickContainerTypes()
{
    return {
        // A sequence template as the measurement logic receives it.
        PairType<QPair<QVariant, QVariantMap>>("QPair<QVariant,QVariantMap>"),
        SequentialContainer<QList<CommonDRELM::Entries::Calibration::DacPdCalibrationV1>>(
            "QList<CommonDRELM::Entries::Calibration::DacPdCalibrationV1>"),
        SequentialContainer<QList<CommonDRELM::Entries::Results::Space2D::DacPeakInformationV1>>(
            "QList<CommonDRELM::Entries::Results::Space2D::DacPeakInformationV1>"),
        SequentialContainer<QList<CommonDRELM::Entries::Cable::CableCoreV1>>(
            "QList<CommonDRELM::Entries::Cable::CableCoreV1>"),
        AssociativeContainer<QMap<QString, CommonDRELM::Entries::Test::DacStatisticsContainerV1>>(
            "QMap<QString,CommonDRELM::Entries::Test::DacStatisticsContainerV1>"),
        SequentialContainer<QVector<double>>("QVector<double>"),
    };
}

TEST(PellwickMetaTypes, ContainerTypesAreRegisteredWithTheirIterationWhenTheModuleLoads)
{
    // The answer lists the names of the types that lack the converter, so one failing run shows
    // all of them at once.
    const QStringList missing =
        Testing::ContainerTypesWithoutIterationConverter(PellwickContainerTypes());
    EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
}

TEST(PellwickMetaTypes, TextConvertersAreRegisteredWhenTheModuleLoads)
{
    // These types are named by text alone, so the test needs none of their headers and makes no
    // value of them itself.
    const QStringList missing = Testing::TypesWithoutConverterTo(
        {"DacUtils::DacRequestControllerData", "DacUtils::DacResponseControllerData",
         "DacUtils::StorageContainerRequest", "DacUtils::StorageContainerRequestPtr",
         "Catalog::Procedure::TranslatableProcedureName"},
        QMetaType::QString);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
}

TEST(PellwickMetaTypes, ThreadsMakingTheirFirstContainerValuesAtOnceRegisterNothingTwice)
{
    // Qt does not stop when a converter for the same pair of types is registered again; it refuses
    // it and writes a warning. The warnings are therefore the only trace of a race between the
    // threads, and the list has to stay empty.
    const QStringList warnings =
        Testing::WarningsOfFirstContainerValuesOnThreads(PellwickContainerTypes(), 16);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}

} // namespace
} // namespace PellwickTests
