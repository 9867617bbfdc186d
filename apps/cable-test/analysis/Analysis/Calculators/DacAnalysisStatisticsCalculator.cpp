#include "DacAnalysisStatisticsCalculator.h"

#include <algorithm>

namespace Analysis::Calculators {

DacAnalysisStatisticsCalculator::DacAnalysisStatisticsCalculator(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &reader, const QString &analysisReference,
    QObject *parent)
    : DacBaseStatisticsCalculator(reader, parent)
    , DacAbstractBaseCalculator(reader, analysisReference)
{}

DacAnalysisStatisticsCalculator::~DacAnalysisStatisticsCalculator() = default;

void DacAnalysisStatisticsCalculator::sortShots(
    QList<CommonDRELM::Entries::Test::DacTestProcedureEntryV1> &procedure)
{
    std::sort(procedure.begin(), procedure.end(), [](const auto &left, const auto &right) {
        return left.get(QStringLiteral("Timestamp")).toULongLong() <
               right.get(QStringLiteral("Timestamp")).toULongLong();
    });
}

bool DacAnalysisStatisticsCalculator::needsUpdate()
{
    const auto context = getAnalysisContext();
    return context && !context->getTestContent().getContentTypes().contains(0);
}

QString DacAnalysisStatisticsCalculator::getTestUuid()
{
    const auto context = getAnalysisContext();
    return context ? context->getTestInformation().getTestUuid() : QString();
}

std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>
DacAnalysisStatisticsCalculator::getTestSummaryEntry()
{
    const auto context = getAnalysisContext();
    return context ? context->getMonitoredEntry(QStringLiteral("test_summary")) : nullptr;
}

CommonDRELM::Entries::Cable::CableV1 DacAnalysisStatisticsCalculator::getCable()
{
    const auto context = getAnalysisContext();
    return context ? context->getTestContent().getCable() : CommonDRELM::Entries::Cable::CableV1();
}

} // namespace Analysis::Calculators
