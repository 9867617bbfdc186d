#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Test/DacStatisticsContainerV1.h>
#include <CommonDRELM/Entries/Test/DacTestProcedureEntryV1.h>
#include <CommonDRELM/Entries/Test/TestSummaryPropertyNames.h>
#include <CommonDRELM/Export.h>

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <memory>

namespace Shared::GuiContexts {
class ReaderInterface;
}

namespace CommonDRELM::Entries::Test {

// The summary of one DAC test: result codes, the cable's U0 and topology, the evaluated shots
// and the statistics of the measured quantities, keyed by base name and, for cables with
// several cores, by base name and core (ResultValueTable::DacStatistics()).
class TRASTOR_EXPORT DacTestSummaryV1 : public DataEntry
{
public:
    using StatisticsByName = QMap<QString, DacStatisticsContainerV1>;

    DacTestSummaryV1();
    DacTestSummaryV1(const DacTestSummaryV1 &other);
    DacTestSummaryV1 &operator=(const DacTestSummaryV1 &other);
    ~DacTestSummaryV1() override;

    static QString Category();
    static QString Version();
    static QString Guid();

    // The base names in name order.
    static QStringList GetStatisticsBaseNames();
    // 1.0 for a name that is not a base name.
    static double GetStatisticsDisplayFactorByName(const QString &baseName);
    // The translated "n/a" for a name that is not a base name.
    static QString GetTranslationForStatisticsName(const QString &baseName);

    // The key in "Statistics": the base name for a one-phase cable, the base name followed by
    // the core for the other topologies, empty when the topology is none of them.
    QString getStatisticsNameByCableTopology(const QString &baseName,
                                             const QString &coreName) const;
    // "minimum - maximum (Ø average)", each scaled and formatted as the base name's row says;
    // the translated "n/a" without a valid statistic under the key.
    QString getStatisicsValueString(
        const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &reader,
        const QString &baseName, const QString &coreName) const;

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
