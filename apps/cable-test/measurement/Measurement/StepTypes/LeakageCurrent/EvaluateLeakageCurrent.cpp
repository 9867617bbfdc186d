/*
 * Each update reads one current from the device and feeds two curves: the detailed one gets the
 * moving average, the overview the largest magnitude since its last point. Initialisation creates
 * both containers, and updates fail until they exist. For each test a data element per curve is
 * created in the current storage, and the test counts as current only when both succeeded.
 */
#include "Measurement/StepTypes/LeakageCurrent/EvaluateLeakageCurrent.h"

#include <Measurement/StepTypes/utils/PellwickStepTypeSelfRegistration.h>

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/Entries/Test/LeakageCurrentOverTimeV1.h>

namespace Measurement::StepTypes::LeakageCurrent {
namespace {

const utils::PellwickStepTypeSelfRegistration<EvaluateLeakageCurrent>
    EvaluateLeakageCurrentRegistration(QStringLiteral("LeakageCurrent.EvaluateLeakageCurrent"),
                                       utils::RegistrationInstance());

} // namespace

EvaluateLeakageCurrent::EvaluateLeakageCurrent() = default;

EvaluateLeakageCurrent::~EvaluateLeakageCurrent() = default;

qint64 EvaluateLeakageCurrent::defaultDetailedPublishingTime() const
{
    return 500;
}

bool EvaluateLeakageCurrent::customInitialize()
{
    if (!initializeTimeConverter())
        return false;
    const qint64 detailed = getDetailedPublishingTime();
    // With the default of 500 ms the second argument is 60000 / 500 = 120 samples, which is one
    // minute.
    m_detailed =
        std::make_shared<utils::LeakageCurrentTimeDataContainer>(detailed, 60000 / detailed, false);
    m_overview = std::make_shared<utils::LeakageCurrentTimeDataContainer>(
        getOverviewPublishingTime(), 0, true);
    return true;
}

bool EvaluateLeakageCurrent::updateContainers()
{
    if (!getDeviceRequestResponseProvider() || !m_detailed || !m_overview)
        return false;
    const double current =
        readDevice<double>({QStringLiteral("response"), QStringLiteral("device_status"),
                            QStringLiteral("leakage_current")},
                           0.0) *
        1e-6;
    // The extremes take the unsmoothed current, so a short spike that the moving average flattens
    // still reaches the overview.
    updateExtremes(current);
    m_detailed->addSample(m_movingAverage.add(current));
    // The extremes are reset only when the overview reports true for the sample; until then the
    // maximum keeps growing over further updates.
    if (m_overview->addSample(m_extremes.absoluteMaximum()))
        resetExtremes();
    return true;
}

bool EvaluateLeakageCurrent::createDataElements(const QString &test)
{
    using CommonDRELM::Entries::Test::LeakageCurrentOverTimeV1;
    // Cleared first, so that every early return leaves no current test behind.
    m_currentTest.clear();
    if (!getDeviceRequestResponseProvider())
        return false;
    const QString storage = readDevice<QString>(
        {QStringLiteral("catalog"), QStringLiteral("current_dac_storage")}, QString());
    const QString core = readDevice<QString>({QStringLiteral("cable_core_name")}, QString());
    const bool detailed = m_detailed->createNewDataElement(
        storage, LeakageCurrentOverTimeV1::Category() + QStringLiteral("_detailed"),
        CommonDRELM::StorageEntryName, test, core);
    const bool overview = m_overview->createNewDataElement(
        storage, LeakageCurrentOverTimeV1::Category() + QStringLiteral("_overview"),
        CommonDRELM::StorageEntryName, test, core);
    // Both elements have been requested by now, so a failure of the detailed one does not keep the
    // overview from being tried.
    if (!detailed || !overview)
        return false;
    m_currentTest = test;
    return true;
}

} // namespace Measurement::StepTypes::LeakageCurrent
