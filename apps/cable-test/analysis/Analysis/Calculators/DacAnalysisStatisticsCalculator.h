#pragma once

#include "DacAbstractBaseCalculator.h"
#include "DacBaseStatisticsCalculator.h"

namespace Analysis::Calculators {

// The test summary of a test opened for analysis: the context's "test_summary" entry, the
// test's cable; procedure steps by time stamp.
class DacAnalysisStatisticsCalculator : public DacBaseStatisticsCalculator,
                                        public DacAbstractBaseCalculator
{
    Q_OBJECT

public:
    DacAnalysisStatisticsCalculator(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                                    const QString &analysisReference, QObject *parent);
    ~DacAnalysisStatisticsCalculator() override;

    void sortShots(QList<CommonDRELM::Entries::Test::DacTestProcedureEntryV1> &procedure) override;
    // Behind the steps of the same or an earlier time stamp.
    int
    stepPosition(const QList<CommonDRELM::Entries::Test::DacTestProcedureEntryV1> &procedure,
                 const CommonDRELM::Entries::Test::DacTestProcedureEntryV1 &step) const override;
    bool needsUpdate() override;
    QString getTestUuid() override;
    std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>
    getTestSummaryEntry() override;
    CommonDRELM::Entries::Cable::CableV1 getCable() override;
};

} // namespace Analysis::Calculators
