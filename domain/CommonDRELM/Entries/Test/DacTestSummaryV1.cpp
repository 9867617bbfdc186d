/*
 * Stores a DAC test's summary as named values of a DataEntry and turns its statistics into display
 * text. A lookup starts from a quantity, builds the map key from the quantity's name, the stored
 * topology and the core, and fetches the container under that key. Names, captions and display
 * factors come from one table, ResultValueTable::DacStatistics(). The file also defines how the
 * statistics map is written to and read from a QDataStream.
 */
#include "CommonDRELM/Entries/Test/DacTestSummaryV1.h"

#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Test/DacStatisticsContainerV1.h>
#include <CommonDRELM/Entries/Test/DacTestProcedureEntryV1.h>
#include <CommonDRELM/Entries/Test/ResultValueTable.h>
#include <CommonDRELM/Entries/Test/TestSummaryPropertyNames.h>
#include <CommonDRELM/TrastorMetaTypes_p.h>

#include <QDataStream>
#include <QMap>
#include <QObject>

namespace CommonDRELM::Entries::Test {
namespace {

using DacTestSummaryStatistics = DacTestSummaryV1::StatisticsByName;

// The statistics travel as Qt's map form, a 32-bit count and then the pairs, but from the
// largest key down, as stored summaries have them.
void SaveDacTestSummaryStatistics(QDataStream &stream, const void *data)
{
    const auto &statistics = *static_cast<const DacTestSummaryStatistics *>(data);
    stream << quint32(statistics.size());
    // constEnd() points past the last pair, so the iterator steps back before it is read. A map
    // with keys A and B is written as 2, B, A; an empty one as the count 0 alone.
    for (auto it = statistics.constEnd(); it != statistics.constBegin();) {
        --it;
        // The cast selects the stream operator of DataEntry; the loader casts in the same way, and
        // the two must match.
        stream << it.key() << static_cast<const DataEntry &>(it.value());
    }
}

// A damaged pair empties the map and ends the read.
void LoadDacTestSummaryStatistics(QDataStream &stream, void *data)
{
    auto &statistics = *static_cast<DacTestSummaryStatistics *>(data);
    // Cleared before anything is read, so earlier contents do not mix with the loaded pairs.
    statistics.clear();
    quint32 count = 0;
    stream >> count;
    // The status test ends the loop at the first failed read, so a damaged, huge count does not
    // keep it running past the end of the data.
    for (quint32 index = 0; index < count && stream.status() == QDataStream::Ok; ++index) {
        QString key;
        DacStatisticsContainerV1 value;
        stream >> key >> static_cast<DataEntry &>(value);
        // Tested before the insert, so a half-read pair does not enter the map.
        if (stream.status() != QDataStream::Ok)
            break;
        // QMap sorts by key, so the descending order in the stream does not matter. If a key
        // occurs twice, the later pair replaces the earlier one.
        statistics.insert(key, value);
    }
    // Catches both a failed read of the count, where the loop body does not run, and the break
    // above.
    if (stream.status() != QDataStream::Ok)
        statistics.clear();
}

} // namespace

// The container values travel in raw data under their type names.
void RegisterDacTestSummaryContainerTypes()
{
    // The initializer of a local static runs once, on the first call; later calls do nothing.
    static const bool registered = [] {
        RegisterCountedListStreamOperators<QList<DacTestProcedureEntryV1>,
                                           DataEntryTypeRegistrationDetail::SmallestEntryBytes>();
        // qRegisterMetaType returns the type's id, so the map type is registered before its stream
        // functions are attached to that id.
        QMetaType::registerStreamOperators(qRegisterMetaType<DacTestSummaryStatistics>(),
                                           SaveDacTestSummaryStatistics,
                                           LoadDacTestSummaryStatistics);
        return true;
    }();
    Q_UNUSED(registered)
}

DacTestSummaryV1::DacTestSummaryV1()
    : DataEntry(Guid(), TestSummaryPropertyNames::TestRef, TestSummaryPropertyNames::TestResult,
                TestSummaryPropertyNames::U0, TestSummaryPropertyNames::Topology,
                TestSummaryPropertyNames::TestProcedureLive, TestSummaryPropertyNames::Statistics)
{}

DacTestSummaryV1::DacTestSummaryV1(const DacTestSummaryV1 &other) = default;

DacTestSummaryV1 &DacTestSummaryV1::operator=(const DacTestSummaryV1 &other) = default;

DacTestSummaryV1::~DacTestSummaryV1() = default;

QString DacTestSummaryV1::Category()
{
    return QStringLiteral("drelm_dac_test_summary");
}

QString DacTestSummaryV1::Version()
{
    return QStringLiteral("v1");
}

QString DacTestSummaryV1::Guid()
{
    return QStringLiteral("{A8489611-6BF6-1014-BB12-02057F47A826}");
}

const QVector<DacTestSummaryV1::StatisticsDescription> &DacTestSummaryV1::StatisticsQuantities()
{
    return ResultValueTable::DacStatistics().keys();
}

const DacTestSummaryV1::StatisticsDescription *
DacTestSummaryV1::FindStatisticsQuantity(const QString &baseName)
{
    return ResultValueTable::DacStatistics().find(baseName);
}

QStringList DacTestSummaryV1::GetStatisticsBaseNames()
{
    return ResultValueTable::DacStatistics().names();
}

double DacTestSummaryV1::GetStatisticsDisplayFactorByName(const QString &baseName)
{
    return ResultValueTable::DacStatistics().displayFactor(baseName);
}

QString DacTestSummaryV1::GetTranslationForStatisticsName(const QString &baseName)
{
    return ResultValueTable::DacStatistics().caption(baseName);
}

QString DacTestSummaryV1::getStatisticsNameByCableTopology(const QString &baseName,
                                                           const QString &coreName) const
{
    // The topology is converted anew on each call. Base name Q with core L2 gives QL2 for the
    // three-phase and three-core cases and plain Q for the one-phase ones, where the core is
    // ignored.
    switch (DAC::utils::ConvertModeIdToDacCableTopology(topology())) {
    case DAC::OnePhaseSingleCore:
    case DAC::OnePhaseSingleCoreAlternative:
        return baseName;
    case DAC::ThreePhaseSingleCore:
    case DAC::ThreeCore:
        return baseName + coreName;
    }
    // Reached when the converted topology matches no case. Without a default label, compilers can
    // warn about an enumerator the switch does not handle.
    return QString();
}

QString DacTestSummaryV1::getStatisicsValueString(
    const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &reader,
    const QString &baseName, const QString &coreName) const
{
    const StatisticsDescription *quantity = FindStatisticsQuantity(baseName);
    return quantity ? statisticText(reader, *quantity, coreName) : QObject::tr("n/a");
}

QString DacTestSummaryV1::statisticsKey(const ResultValueKey &quantity,
                                        const QString &coreName) const
{
    return getStatisticsNameByCableTopology(quantity.name(), coreName);
}

std::optional<DacStatisticsContainerV1> DacTestSummaryV1::statistic(const ResultValueKey &quantity,
                                                                    const QString &coreName) const
{
    // statistics() returns the map by value, so it needs a named copy here: the iterator below
    // points into it.
    const DacTestSummaryStatistics byKey = statistics();
    const auto found = byKey.constFind(statisticsKey(quantity, coreName));
    // A stored but invalid container counts as missing, so callers need only one test.
    if (found == byKey.constEnd() || !found->isValid())
        return std::nullopt;
    return *found;
}

QString DacTestSummaryV1::statisticText(
    const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &reader,
    const ResultValueKey &quantity, const QString &coreName) const
{
    // A quantity outside the statistics table gets no lookup, whatever the map holds under its
    // key.
    const std::optional<DacStatisticsContainerV1> found =
        ResultValueTable::DacStatistics().contains(quantity) ? statistic(quantity, coreName)
                                                             : std::nullopt;
    if (!found)
        return QObject::tr("n/a");
    const auto text = [&](const double value) { return quantity.format(reader, value); };
    // The three-argument arg() replaces all placeholders in one pass, so a percent sign in a
    // formatted value is not taken for a placeholder. Minimum 1, maximum 5 and average 3 give "1 -
    // 5 (Ø 3)", before any scaling or unit.
    return QObject::tr("%1 - %2 (Ø %3)")
        .arg(text(found->minimum()), text(found->maximum()), text(found->average()));
}

QStringList DacTestSummaryV1::testResult() const
{
    // The declared empty text holds no result code.
    const QVariant value = variant(TestSummaryPropertyNames::TestResult);
    // Without this test an empty string would convert to a list holding one empty string, and
    // callers would count one result code.
    if (value.userType() == QMetaType::QString && value.toString().isEmpty())
        return {};
    return value.value<QStringList>();
}

void DacTestSummaryV1::setU0(const double u0)
{
    setValue(TestSummaryPropertyNames::U0, u0);
}

// Changes only the topology: statistics already in the map keep their keys, while later lookups
// build keys for the new topology.
void DacTestSummaryV1::setTopology(const quint64 topology)
{
    setValue(TestSummaryPropertyNames::Topology, topology);
}

// The caller gets a copy; changes to it reach the summary only through setStatistics.
DacTestSummaryV1::StatisticsByName DacTestSummaryV1::statistics() const
{
    return value(TestSummaryPropertyNames::Statistics);
}

namespace {
[[maybe_unused]] const DataEntryTypeSelfRegistration<DacTestSummaryV1> DacTestSummaryV1Registration;
} // namespace

} // namespace CommonDRELM::Entries::Test
