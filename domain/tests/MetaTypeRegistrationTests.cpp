// The container meta types of the domain library are registered when it loads: threads that
// make their first values at once register no iteration converter twice.
#include <CommonDRELM/ConnectionStatus.h>
#include <CommonDRELM/Connections/ActiveConnectionsCounter.h>
#include <CommonDRELM/Entries/Cable/CableCoreV1.h>
#include <CommonDRELM/Entries/Cable/CableJointV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacAnalysisRequestV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacAnalysisResponseV1.h>
#include <CommonDRELM/Entries/Results/Space2D/PeakData.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodBlockV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleData.h>
#include <CommonDRELM/Entries/Test/DacStatisticsContainerV1.h>
#include <CommonDRELM/Entries/Test/DacTestProcedureEntryV1.h>

#include <Shared/Interval.h>

#include <Testing/FirstContainerValues.h>

#include <QDateTime>
#include <QPoint>
#include <QPointF>

#include <gtest/gtest.h>

namespace TrastorTests {
namespace {

namespace Space2D = CommonDRELM::Entries::Results::Space2D;
using Testing::AssociativeContainer;
using Testing::PairType;
using Testing::SequentialContainer;

QVector<Testing::ContainerType> TrastorContainerTypes()
{
    return {
        SequentialContainer<QVector<Space2D::DacAnalysisResponseV1::ReflectionCandidate>>(
            "QVector<CommonDRELM::Entries::Results::Space2D::DacAnalysisResponseV1::"
            "ReflectionCandidate>"),
        SequentialContainer<QVector<Shared::DoubleInterval>>("QVector<Shared::DoubleInterval>"),
        SequentialContainer<QVector<Space2D::PeakData>>(
            "QVector<CommonDRELM::Entries::Results::Space2D::PeakData>"),
        SequentialContainer<QVector<Space2D::SampleData>>(
            "QVector<CommonDRELM::Entries::Results::Space2D::SampleData>"),
        SequentialContainer<QVector<Space2D::PeriodV2Ptr>>(
            "QVector<CommonDRELM::Entries::Results::Space2D::PeriodV2Ptr>"),
        SequentialContainer<QList<CommonDRELM::Entries::Cable::CableCoreV1>>(
            "QList<CommonDRELM::Entries::Cable::CableCoreV1>"),
        SequentialContainer<QList<CommonDRELM::Entries::Cable::CableJointV1>>(
            "QList<CommonDRELM::Entries::Cable::CableJointV1>"),
        SequentialContainer<QList<CommonDRELM::Entries::Test::DacTestProcedureEntryV1>>(
            "QList<CommonDRELM::Entries::Test::DacTestProcedureEntryV1>"),
        AssociativeContainer<QMap<QString, CommonDRELM::Entries::Test::DacStatisticsContainerV1>>(
            "QMap<QString,CommonDRELM::Entries::Test::DacStatisticsContainerV1>"),
        SequentialContainer<CommonDRELM::Connections::ConnectionStatusList>(
            "CommonDRELM::Connections::ConnectionStatusList"),
        PairType<QPair<QString, CommonDRELM::ConnectionStatus>>(
            "QPair<QString,CommonDRELM::ConnectionStatus>"),
        SequentialContainer<QVector<double>>("QVector<double>"),
        SequentialContainer<QVector<int>>("QVector<int>"),
        SequentialContainer<QVector<bool>>("QVector<bool>"),
        SequentialContainer<QList<double>>("QList<double>"),
        SequentialContainer<QList<uchar>>("QList<uchar>"),
        SequentialContainer<QVector<QPointF>>("QVector<QPointF>"),
        SequentialContainer<QVector<QPoint>>("QVector<QPoint>"),
        SequentialContainer<QVector<QString>>("QVector<QString>"),
        PairType<QPair<int, QString>>("QPair<int,QString>"),
        PairType<QPair<double, double>>("QPair<double,double>"),
        PairType<QPair<QDateTime, QDateTime>>("QPair<QDateTime,QDateTime>"),
    };
}

TEST(TrastorMetaTypes, ContainerTypesAreRegisteredWithTheirIterationWhenTheLibraryLoads)
{
    const QStringList missing =
        Testing::ContainerTypesWithoutIterationConverter(TrastorContainerTypes());
    EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
}

TEST(TrastorMetaTypes, TextConvertersAreRegisteredWhenTheLibraryLoads)
{
    const QStringList missing = Testing::TypesWithoutConverterTo(
        {"CommonDRELM::Data::ExtendedResponseDataPtr",
         "CommonDRELM::Data::ExtendedResponseDataConstPtr",
         "CommonDRELM::Connections::ActiveConnectionsCounterPtr",
         "CommonDRELM::Connections::ActiveConnectionsCounterConstPtr"},
        QMetaType::QString);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
}

TEST(TrastorMetaTypes, ThreadsMakingTheirFirstContainerValuesAtOnceRegisterNothingTwice)
{
    const QStringList warnings =
        Testing::WarningsOfFirstContainerValuesOnThreads(TrastorContainerTypes(), 16);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}

} // namespace
} // namespace TrastorTests
