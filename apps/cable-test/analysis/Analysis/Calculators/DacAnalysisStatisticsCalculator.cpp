/*
 * Connects the shared statistics calculation to one analysis instance: the overrides supply the
 * test uuid, summary entry and cable from the analysis context, and keep the procedure steps in
 * time order. The context is fetched anew on each call, and each getter has a fallback for when
 * there is none.
 */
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

namespace {

// The one sort key for both sorting and searching; the two have to use the same key for the search
// to work.
quint64 AnalysisStatisticsStepTime(const CommonDRELM::Entries::Test::DacTestProcedureEntryV1 &step)
{
    return step.timestamp();
}

} // namespace

void DacAnalysisStatisticsCalculator::sortShots(
    QList<CommonDRELM::Entries::Test::DacTestProcedureEntryV1> &procedure)
{
    std::sort(procedure.begin(), procedure.end(), [](const auto &left, const auto &right) {
        return AnalysisStatisticsStepTime(left) < AnalysisStatisticsStepTime(right);
    });
}

// Returns the index at which the step has to be inserted to keep the list sorted. The list must
// already be in the order sortShots makes, because the search is binary.
int DacAnalysisStatisticsCalculator::stepPosition(
    const QList<CommonDRELM::Entries::Test::DacTestProcedureEntryV1> &procedure,
    const CommonDRELM::Entries::Test::DacTestProcedureEntryV1 &step) const
{
    // Shots come in by time as a rule: the last step is looked at first.
    const quint64 time = AnalysisStatisticsStepTime(step);
    // A step no older than the last one goes to the end without a search, and so does the first
    // step of an empty list.
    if (procedure.isEmpty() || AnalysisStatisticsStepTime(procedure.last()) <= time)
        return procedure.size();
    // Finds the first later step, so equal times keep their order of arrival: for 10, 20, 20, 30 a
    // new step at 20 gets index 3.
    return int(std::upper_bound(procedure.cbegin(), procedure.cend(), time,
                                [](const quint64 value, const auto &entry) {
                                    return value < AnalysisStatisticsStepTime(entry);
                                }) -
               procedure.cbegin());
}

// False without a context, and also when the content types of the test include 0.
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

// Without a context the result is a default-constructed cable, so callers get an object in either
// case.
CommonDRELM::Entries::Cable::CableV1 DacAnalysisStatisticsCalculator::getCable()
{
    const auto context = getAnalysisContext();
    return context ? context->getTestContent().getCable() : CommonDRELM::Entries::Cable::CableV1();
}

} // namespace Analysis::Calculators
