#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Test/DacStatisticsContainerV1.h>
#include <CommonDRELM/Entries/Test/DacTestProcedureEntryV1.h>
#include <CommonDRELM/Entries/Test/ResultValueNames.h>
#include <CommonDRELM/Entries/Test/TestSummaryPropertyNames.h>
#include <CommonDRELM/Export.h>

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <optional>

namespace Shared::GuiContexts {
class ReaderInterface;
}

namespace CommonDRELM::Entries::Test {

// The summary of one DAC test: result codes, the cable's U0 and topology, the evaluated shots
// and the statistics of the measured quantities (ResultValueTable::DacStatistics()), keyed by
// base name and, for cables with several cores, by base name and core.
class TRASTOR_EXPORT DacTestSummaryV1 : public DataEntry
{
public:
    using StatisticsByName = QMap<QString, DacStatisticsContainerV1>;
    // A row of the statistics table: the base name with its converter, caption and display
    // factor.
    using StatisticsDescription = ResultValueKey;

    DacTestSummaryV1();
    DacTestSummaryV1(const DacTestSummaryV1 &other);
    DacTestSummaryV1 &operator=(const DacTestSummaryV1 &other);
    ~DacTestSummaryV1() override;

    static QString Category();
    static QString Version();
    static QString Guid();

    // The quantities the summary keeps statistics of, in base-name order.
    static const QVector<StatisticsDescription> &StatisticsQuantities();
    // The quantity of a base name that comes from outside (a layout, a series specification);
    // null for a name that is not a base name.
    static const StatisticsDescription *FindStatisticsQuantity(const QString &baseName);

    // The base names in table order.
    static QStringList GetStatisticsBaseNames();
    // 1.0 for a name that is not a base name.
    static double GetStatisticsDisplayFactorByName(const QString &baseName);
    // The caption in the language of the call; the translated "n/a" for a name that is not a
    // base name.
    static QString GetTranslationForStatisticsName(const QString &baseName);

    // The key in "Statistics" of any base name: the base name for a one-phase cable, the base
    // name followed by the core for the other topologies, empty when the topology is none of
    // them.
    QString getStatisticsNameByCableTopology(const QString &baseName,
                                             const QString &coreName) const;
    // statisticText of the base name's quantity; the translated "n/a" for a name that is not a
    // base name.
    QString getStatisicsValueString(
        const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &reader,
        const QString &baseName, const QString &coreName) const;

    // The quantity's key in "Statistics" (getStatisticsNameByCableTopology of its name).
    QString statisticsKey(const ResultValueKey &quantity, const QString &coreName) const;
    // The statistic stored under the quantity's key; none without a valid one.
    std::optional<DacStatisticsContainerV1> statistic(const ResultValueKey &quantity,
                                                      const QString &coreName) const;
    // "minimum - maximum (Ø average)", each scaled and formatted as the quantity says; the
    // translated "n/a" without a statistic or for a quantity the summary keeps none of.
    QString statisticText(const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &reader,
                          const ResultValueKey &quantity, const QString &coreName) const;

    QString testRef() const { return value(TestSummaryPropertyNames::TestRef); }
    void setTestRef(const QString &testRef)
    {
        setValue(TestSummaryPropertyNames::TestRef, testRef);
    }
    // Empty while no result code is stored.
    QStringList testResult() const;
    void setTestResult(const QStringList &testResult)
    {
        setValue(TestSummaryPropertyNames::TestResult, testResult);
    }
    double u0() const { return value(TestSummaryPropertyNames::U0); }
    void setU0(double u0);
    quint64 topology() const { return value(TestSummaryPropertyNames::Topology); }
    void setTopology(quint64 topology);
    QList<DacTestProcedureEntryV1> testProcedureLive() const
    {
        return value(TestSummaryPropertyNames::TestProcedureLive);
    }
    void setTestProcedureLive(const QList<DacTestProcedureEntryV1> &procedure)
    {
        setValue(TestSummaryPropertyNames::TestProcedureLive, procedure);
    }
    // An empty map when the value holds another type.
    StatisticsByName statistics() const;
    void setStatistics(const StatisticsByName &statistics)
    {
        setValue(TestSummaryPropertyNames::Statistics, statistics);
    }
};

using DacTestSummaryV1Ptr = std::shared_ptr<DacTestSummaryV1>;
using DacTestSummaryV1ConstPtr = std::shared_ptr<const DacTestSummaryV1>;

} // namespace CommonDRELM::Entries::Test

Q_DECLARE_METATYPE(CommonDRELM::Entries::Test::DacTestSummaryV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Test::DacTestSummaryV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Test::DacTestSummaryV1ConstPtr)
