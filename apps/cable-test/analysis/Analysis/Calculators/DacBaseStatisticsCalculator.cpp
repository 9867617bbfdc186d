/*
 * Turns each analysed shot into a record, derives a procedure step and statistics samples from it,
 * and writes the resulting summary into one data element. calculateStatistics() drives this: it
 * makes the element when there is none, has updateTestSummary() bring the lists in memory up to
 * date, then writes the whole summary. All of this state lives in m_state under m_stateMutex.
 * recalculate() drops it, so the following shot begins a new element.
 */
#include "DacBaseStatisticsCalculator.h"

#include <CommonDRELM/DAC/ShotDataExtraction.h>
#include <CommonDRELM/Entries/Cable/CablePropertyNames.h>
#include <CommonDRELM/Entries/Results/Space1D/EnvironmentPropertyNames.h>
#include <CommonDRELM/Entries/Test/DacStatisticsContainerV1.h>
#include <CommonDRELM/Entries/Test/ResultValueNames.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>

#include <Shared/Logging/Log.h>

#include <QPointF>

#include <algorithm>

namespace Analysis::Calculators {

namespace {

using CommonDRELM::Entries::Test::DacStatisticsContainerV1;
using CommonDRELM::Entries::Test::DacTestProcedureEntryV1;

namespace StatisticsQuantities = CommonDRELM::Entries::Test::ResultValues;
using CommonDRELM::Entries::Test::ResultValueKey;

// Quantities sampled only for shots at a target voltage of at least 0.5, then the ones always
// sampled.
constexpr ResultValueKey StatisticsVoltageBoundQuantities[] = {
    StatisticsQuantities::Capacitance, StatisticsQuantities::DampingFactor,
    StatisticsQuantities::TanDeltaCable, StatisticsQuantities::Frequency};
// Temperature is not among the result's quantities below: collectShotValues() reads it from the
// shot's environment conditions, and it may be absent from a record.
constexpr ResultValueKey StatisticsAlwaysSampledQuantities[] = {StatisticsQuantities::QMax,
                                                                StatisticsQuantities::Temperature,
                                                                StatisticsQuantities::QNoiseLevel};
// The result's quantities, each summarised under its property name.
namespace StatisticsResultNames = CommonDRELM::Entries::Test::TestPropertyNames::Result;
// The target voltage is missing here because it comes from the shot. addRecord() looks values up
// by quantity name, so a quantity that is to be sampled needs its value stored under that same
// name.
const CommonDRELM::EntryPropertyKey<double> StatisticsResultQuantities[] = {
    StatisticsResultNames::QMax,          StatisticsResultNames::Capacitance,
    StatisticsResultNames::DampingFactor, StatisticsResultNames::TanDeltaCable,
    StatisticsResultNames::Frequency,     StatisticsResultNames::QNoiseLevel};

// A value that does not convert to a number becomes 0.0 and is still sampled as such: "1.5" gives
// 1.5, an invalid variant gives 0.0.
double StatisticsValue(const QVariant &value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? number : 0.0;
}

} // namespace

DacBaseStatisticsCalculator::DacBaseStatisticsCalculator(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &reader, QObject *parent)
    : QObject(parent), m_reader(reader)
{}

DacBaseStatisticsCalculator::~DacBaseStatisticsCalculator() = default;

bool DacBaseStatisticsCalculator::calculateStatistics(
    const CommonDRELM::Entries::Test::ShotV1 &shot,
    const CommonDRELM::Entries::Test::DacResultV1Ptr &result, const quint64 &timeStamp,
    const int *index)
{
    // Checked before the state is touched, so a null result neither creates a summary element nor
    // adds a record.
    if (!result)
        return false;
    // Held until the element has been written: a recalculate() or getNumberOfSamples() from
    // another thread waits, while the same thread may lock again because the mutex is recursive.
    QMutexLocker locker(&m_stateMutex);
    // If creation fails the state stays empty, so the next shot tries again. The shot that
    // succeeds gives the element its time stamp.
    if (!m_state.element)
        m_state = createTestSummaryInstance(timeStamp);
    if (!m_state.element) {
        MODULE_LOG().warning() << "DacBaseStatisticsCalculator::calculateStatistics() invalid test "
                                  "container found for test uuid="
                               << getTestUuid();
        return false;
    }
    // A shot that yields no record is skipped and still reported as success. An element created
    // just above then keeps its initial summary.
    if (!updateTestSummary(shot, *result, timeStamp, index))
        return true;
    // Waits until the element holds the summary: the result is the update's, and the element
    // has let go of the lists written before, which the next shot adds to.
    return m_state.element->getManipulationInterface()->updateElement(
        Bramlet::AppData::parsed, QVariant::fromValue(m_state.summary), timeStamp, true,
        Bramlet::Notification::PostUpdate);
}

CommonDRELM::Entries::Test::DacTestSummaryV1
DacBaseStatisticsCalculator::newTestSummary(const QString &testUuid)
{
    CommonDRELM::Entries::Test::DacTestSummaryV1 summary;
    summary.setTestRef(testUuid);
    // getCable() is asked only when needsUpdate() holds; otherwise U0 and topology stay as the
    // default summary has them.
    if (needsUpdate()) {
        namespace CableNames = CommonDRELM::Entries::Cable::CablePropertyNames;
        const CommonDRELM::Entries::Cable::CableV1 cable = getCable();
        summary.setU0(cable.value(CableNames::U0));
        summary.setTopology(cable.value(CableNames::Topology));
    }
    return summary;
}

DacBaseStatisticsCalculator::TestSummaryState
DacBaseStatisticsCalculator::createTestSummaryInstance(const quint64 &timeStamp)
{
    const auto entry = getTestSummaryEntry();
    const QString testUuid = getTestUuid();
    if (!entry) {
        MODULE_LOG().warning()
            << "DacBaseStatisticsCalculator::createTestSummaryInstance() could not get the data "
               "entry of the"
            << " test summary, can not create a new instance for test uuid=" << testUuid;
        return {};
    }
    CommonDRELM::Entries::Test::DacTestSummaryV1 summary = newTestSummary(testUuid);
    // The marker stays for the element's whole life, since later shots replace only the procedure
    // and the statistics of the kept summary.
    if (!needsUpdate())
        summary.setTestResult({QStringLiteral("E:invalid_cable")});
    const QString uuid = entry->getManipulationInterface()->appendDataElement(
        timeStamp, Bramlet::AppData::parsed, QVariant::fromValue(summary),
        Bramlet::Notification::PostCreate);
    const auto element = entry->getQueryInterface()->getDataElementByUuid(uuid);
    if (!element) {
        MODULE_LOG().warning() << "DacBaseStatisticsCalculator::createTestSummaryInstance() the "
                                  "appended data element with uuid="
                               << uuid << " is not available";
        return {};
    }
    // Records and lists start empty with written = 0, so the first shot fills lists[1].
    TestSummaryState state;
    state.element = element;
    state.summary = summary;
    return state;
}

int DacBaseStatisticsCalculator::getNumberOfSamples() const
{
    QMutexLocker locker(&m_stateMutex);
    // Skipped shots are not counted, and replacing a record at its index leaves the number
    // unchanged.
    return m_state.records.size();
}

void DacBaseStatisticsCalculator::recalculate()
{
    QMutexLocker locker(&m_stateMutex);
    // Only the reference to the element is dropped; the element itself is not removed here. Record
    // indexes start again at 0.
    m_state = TestSummaryState();
}

// Keeps the steps in the order of the records. An override needs a matching stepPosition():
// rebuilt lists are sorted here, appended steps are placed there, and both ways have to end in the
// same order.
void DacBaseStatisticsCalculator::sortShots(QList<DacTestProcedureEntryV1> &)
{}

int DacBaseStatisticsCalculator::stepPosition(const QList<DacTestProcedureEntryV1> &procedure,
                                              const DacTestProcedureEntryV1 &) const
{
    return procedure.size();
}

DacBaseStatisticsCalculator::ShotStatisticsRecord DacBaseStatisticsCalculator::collectShotValues(
    const CommonDRELM::Entries::Test::ShotV1 &shot,
    const CommonDRELM::Entries::Test::DacResultV1 &result, const quint64 &timeStamp) const
{
    ShotStatisticsRecord record;
    record.coreName = shot.coreName();
    record.timeStamp = timeStamp;
    record.values.insert(StatisticsResultNames::TargetVoltage.name(), shot.targetVoltage());
    for (const auto &quantity : StatisticsResultQuantities)
        record.values.insert(quantity.name(), StatisticsValue(result.variant(quantity)));
    // A shot without a reading holds no temperature, so it adds no sample.
    double temperature = 0.0;
    if (CommonDRELM::DAC::utils::ExtractEnvironmentConditionValue(
            m_reader, shot,
            CommonDRELM::Entries::Results::Space1D::EnvironmentPropertyNames::Temperature.name(),
            StatisticsQuantities::Temperature.converterName(), temperature))
        record.values.insert(StatisticsQuantities::Temperature.name(), temperature);
    return record;
}

bool DacBaseStatisticsCalculator::updateTestSummary(
    const CommonDRELM::Entries::Test::ShotV1 &shot,
    const CommonDRELM::Entries::Test::DacResultV1 &result, const quint64 &timeStamp,
    const int *index)
{
    const ShotStatisticsRecord record = collectShotValues(shot, result, timeStamp);
    // Rejected before any list changes: a record needs a core name and a time stamp other than 0.
    if (record.coreName.isEmpty() || record.values.isEmpty() || record.timeStamp == 0)
        return false;
    // Switches between the two sets: written 0 gives 1, written 1 gives 0.
    const int next = 1 - m_state.written;
    SummaryLists &lists = m_state.lists[next];
    // With three records, the indexes 0 to 2 replace one; a null index, -1 or 3 appends.
    if (index && *index >= 0 && *index <= m_state.records.size() - 1) {
        *m_state.records[*index] = record;
        // The old record's samples are already merged into the statistics, so the set is rebuilt
        // from empty instead of corrected.
        lists = SummaryLists();
        for (const auto &shotRecord : qAsConst(m_state.records))
            addRecord(lists, *shotRecord, false);
        // The steps were added in record order, so one sort at the end is enough.
        sortShots(lists.procedure);
        lists.records = m_state.records.size();
        // The other lists start again from these, so both keep the same order of steps.
        m_state.lists[m_state.written] = lists;
    } else {
        m_state.records.append(std::make_shared<ShotStatisticsRecord>(record));
        // This set has missed the shots written to the other one. Shot 1 adds record 0 to set 1;
        // shot 2 adds records 0 and 1 to set 0; shot 3 adds records 1 and 2 to set 1. So each set
        // takes in each record once, without copying the other set.
        for (int position = lists.records; position < m_state.records.size(); ++position)
            addRecord(lists, *m_state.records.at(position), true);
        lists.records = m_state.records.size();
    }
    m_state.written = next;
    m_state.summary.setTestProcedureLive(lists.procedure);
    m_state.summary.setStatistics(lists.statistics);
    return true;
}

void DacBaseStatisticsCalculator::addRecord(SummaryLists &lists, const ShotStatisticsRecord &record,
                                            const bool placed) const
{
    const double x = record.values.value(StatisticsResultNames::TargetVoltage.name(), 0.0);
    const double q = record.values.value(StatisticsResultNames::QMax.name(), 0.0);
    const DacTestProcedureEntryV1 step = DacTestProcedureEntryV1::CreateDacTestProcedureEntry(
        record.coreName, x, q, record.timeStamp);
    // Placing a step relies on the list being in order already. A rebuild passes false and sorts
    // afterwards.
    lists.procedure.insert(placed ? stepPosition(lists.procedure, step) : lists.procedure.size(),
                           step);
    const auto sample = [&](const ResultValueKey &quantity) {
        const auto value = record.values.constFind(quantity.name());
        // A quantity the record lacks, such as temperature without a reading, gives no sample
        // rather than a zero.
        if (value == record.values.cend())
            return;
        const QVector<QPointF> point{QPointF(x, *value)};
        for (const QString &name : getStatisticsNames(quantity, record.coreName))
            lists.statistics[name].addSamples(point);
    };
    // A target voltage of 0.5 is sampled and 0.4 is not. Written as a negation, the test also lets
    // a NaN voltage through.
    if (!(x < 0.5))
        for (const ResultValueKey &quantity : StatisticsVoltageBoundQuantities)
            sample(quantity);
    for (const ResultValueKey &quantity : StatisticsAlwaysSampledQuantities)
        sample(quantity);
}

QStringList DacBaseStatisticsCalculator::getStatisticsNames(const ResultValueKey &quantity,
                                                            const QString &coreName) const
{
    // For a cable with several cores, each sample counts for the cable and for its core.
    const QString key = m_state.summary.statisticsKey(quantity, coreName);
    // An empty key means that this quantity and core take part in no statistics.
    if (key.isEmpty())
        return {};
    const QString name = quantity.name();
    // When the key is the plain quantity name there is one statistics container; listing it twice
    // would count the sample twice.
    return key == name ? QStringList{name} : QStringList{name, key};
}

} // namespace Analysis::Calculators
