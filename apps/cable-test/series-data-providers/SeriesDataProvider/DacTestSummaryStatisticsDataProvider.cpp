/*
 * Draws a test summary either as one statistic of a phase or as one value from each matching
 * procedure step. initializeProvider() fixes the source, the value name and the phase, then picks
 * a summary element; element reports, entry status changes and phase changes later ask for a
 * refresh. A load computes complete points, publishes them in m_points and puts their y values
 * into the sample buffer. readSamplePoint() takes its points from m_points, so it depends on a
 * preceding load and not on the buffer.
 */
#include "SeriesDataProvider/DacTestSummaryStatisticsDataProvider.h"

#include <SeriesDataProvider/utils/StringOption.h>

#include <CommonDRELM/Entries/Test/DacStatisticsContainerV1.h>
#include <CommonDRELM/Entries/Test/DacTestProcedureEntryV1.h>
#include <CommonDRELM/Entries/Test/DacTestSummaryV1.h>
#include <CommonDRELM/Entries/Test/TestSummaryPropertyNames.h>

#include <Shared/Logging/Log.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>

#include <QPointer>

#include <cmath>
#include <map>

namespace SeriesDataProvider {
namespace {

using CommonDRELM::Entries::Test::DacTestSummaryV1;
using CommonDRELM::Entries::Test::DacTestSummaryV1ConstPtr;

const QString cStatisticsSource = QStringLiteral("statisticsdata");
const QString cProcedureSource = QStringLiteral("testproceduredata");

QString SummaryOption(const DacTestSummaryStatisticsDataProvider &provider, const char *key)
{
    return utils::GetStringOption(provider, QString::fromLatin1(key), QString());
}

// The summary an element holds; null when it holds none or an invalid one.
DacTestSummaryV1ConstPtr SummaryOf(const utils::ElementConstPtr &element)
{
    const std::shared_ptr<QVariant> value =
        element ? element->getQueryInterface()->getParsedData() : nullptr;
    if (!value || !value->canConvert<DacTestSummaryV1ConstPtr>())
        return nullptr;
    return value->value<DacTestSummaryV1ConstPtr>();
}

} // namespace

DacTestSummaryStatisticsDataProvider::DacTestSummaryStatisticsDataProvider(const QString &name)
    : QObject(nullptr)
    , SeriesCurveDataProvider(name, true)
    , m_phaseBinding(new Utilities::BindingNotificationWrapper(),
                     [](Utilities::BindingNotificationWrapper *binding) { binding->deleteLater(); })
{
    // Connected once for the provider's lifetime. initializeProvider() stops the monitor but
    // leaves these connections alone, so they must not be made again there.
    m_element.connectSlots(this, &DacTestSummaryStatisticsDataProvider::onNewDataElementReceived,
                           &DacTestSummaryStatisticsDataProvider::onDataElementUpdateReceived);
    connect(m_element.monitor().get(), &Utilities::DataEntryMonitor::loadStatusChanged, this,
            &DacTestSummaryStatisticsDataProvider::onEntryStatusReceived, Qt::QueuedConnection);
}

DacTestSummaryStatisticsDataProvider::~DacTestSummaryStatisticsDataProvider() = default;

bool DacTestSummaryStatisticsDataProvider::initializeProvider(
    const QMap<QString, QVariant> &options)
{
    m_element.stop();
    setOptions(options);
    const QString classification = SummaryOption(*this, "classification");
    const QString name = SummaryOption(*this, "name");
    const QString phasePath = SummaryOption(*this, "phase_selection_path");
    // The fixed phase is an alternative to the path. Either one is enough, and with both the
    // attribute takes precedence while it can be read.
    m_fixedPhase = SummaryOption(*this, "phase_selection");
    if (classification.isEmpty() || name.isEmpty() ||
        (phasePath.isEmpty() && m_fixedPhase.isEmpty())) {
        MODULE_LOG().warning() << "DacTestSummaryStatisticsDataProvider::initializeProvider() "
                                  "invalid options provided="
                               << utils::DebugText(options);
        return false;
    }
    if (getSource() == cStatisticsSource) {
        m_valueName = SummaryOption(*this, "statistics_base_name");
        // A name that is no base name draws nothing.
        m_quantity = DacTestSummaryV1::FindStatisticsQuantity(m_valueName);
        m_summaryProperty = CommonDRELM::Entries::Test::TestSummaryPropertyNames::Statistics.name();
    } else if (getSource() == cProcedureSource) {
        m_valueName = SummaryOption(*this, "property_name");
        m_summaryProperty =
            CommonDRELM::Entries::Test::TestSummaryPropertyNames::TestProcedureLive.name();
    } else {
        return false;
    }
    if (m_valueName.isEmpty())
        return false;
    m_relativeToU0 = utils::GetBoolOption(*this, QStringLiteral("relative_to_u0"));
    m_element.follow(classification, name);

    QVariant phase;
    // A readable attribute decides the phase, even over a fixed one. Otherwise the fixed phase is
    // used and pinned; if that is empty too, nothing is pinned and the first change of the
    // attribute brings the phase.
    if (utils::ConfigurationAttributeExists(phasePath) &&
        utils::ReadConfigurationValue(phasePath, phase)) {
        m_phase = phase.toString();
        m_phaseFixed = false;
    } else {
        m_phase = m_fixedPhase;
        m_phaseFixed = !m_fixedPhase.isEmpty();
    }
    selectSummaryElement();
    // Without a path the phase cannot change, so no binding is needed.
    if (phasePath.isEmpty())
        return true;
    // The binding goes later than the provider: a change it still delivers finds no provider.
    const QPointer<DacTestSummaryStatisticsDataProvider> self(this);
    m_phaseBinding->addBinding<QString>(
        [this, self](const QString &newPhase) {
            // Tested before any member is touched, because the captured this may already be gone.
            if (!self)
                return;
            // A pinned phase is kept whatever the attribute reports, though the report still
            // causes a refresh. When it is not pinned, a report of the phase already in use is
            // ignored.
            if (m_phaseFixed) {
                m_phase = m_fixedPhase;
                triggerRefresh();
            } else if (newPhase != m_phase) {
                m_phase = newPhase;
                triggerRefresh();
            }
        },
        phasePath);
    return true;
}

void DacTestSummaryStatisticsDataProvider::selectSummaryElement()
{
    // Dropped first, so an entry that is absent or closing leaves nothing selected rather than the
    // former summary.
    m_element.drop();
    const auto entry = std::as_const(*m_element.monitor()).getEntry();
    // An entry whose file is closing no longer answers.
    const auto query = entry ? entry->getQueryInterface() : nullptr;
    if (!query)
        return;
    using Query = Bramlet::AppData::Interfaces::DataEntryQueryInterface;
    // The option "name" has two uses: it names the entry that is followed and, here, the test
    // whose summary is preferred.
    const QString testReference = SummaryOption(*this, "name");
    const auto elements = query->getDataElements(
        Bramlet::AppData::AllElements, Query::ConstPostProcessor(Query::PassThroughFilter()));
    // A device's live entry is named by the device and holds the summaries of the tests run on
    // it: without a summary of the named test, a diagram made during a test draws the newest.
    utils::ElementConstPtr newest;
    for (const auto &element : elements) {
        const DacTestSummaryV1ConstPtr summary = SummaryOf(element);
        if (!summary || !summary->isValid())
            continue;
        // The first summary of the named test ends the search, even if a later element is newer.
        if (summary->testRef() == testReference) {
            m_element.select(element->getUuid());
            return;
        }
        // With equal timestamps the later element in the list wins: for 5, 9, 9 the third one is
        // kept.
        if (!newest || element->getQueryInterface()->getTimestamp() >=
                           newest->getQueryInterface()->getTimestamp())
            newest = element;
    }
    if (newest)
        m_element.select(newest->getUuid());
}

bool DacTestSummaryStatisticsDataProvider::isValid() const
{
    return bool(m_element.current());
}

quint64 DacTestSummaryStatisticsDataProvider::getLastDataTimeStamp() const
{
    return m_element.timeStamp();
}

int DacTestSummaryStatisticsDataProvider::getDataSamples(QVector<double> &samples,
                                                         const Shared::Diagrams::QwtRegion &) const
{
    samples.clear();
    const DacTestSummaryV1ConstPtr summary = SummaryOf(m_element.current());
    if (!summary)
        return 0;
    const QVector<QPointF> points = getSource() == cStatisticsSource
                                        ? computeStatisticsPoints(*summary)
                                        : computeProcedurePoints(*summary);
    // The x values cannot be worked out from an index, since they are voltages, ratios or step
    // numbers with gaps between them, so the whole points are kept beside the buffer.
    m_points.set(points);
    samples.reserve(points.size());
    for (const QPointF &point : points)
        samples.append(point.y());
    return samples.size();
}

QVector<QPointF>
DacTestSummaryStatisticsDataProvider::computeStatisticsPoints(const DacTestSummaryV1 &summary) const
{
    QVector<QPointF> points;
    if (!m_quantity)
        return points;
    // A phase without this statistic gives an empty curve, not an error.
    const auto statistic = summary.statistic(*m_quantity, m_phase);
    const QVector<QPointF> raw = statistic ? statistic->samples() : QVector<QPointF>();
    const double u0 = summary.u0();
    // A U0 of practically 0 cannot serve as a divisor, so the points then keep their own x values
    // and are not binned.
    if (m_relativeToU0 && std::abs(u0) > 1e-12) {
        // Per bin its sum and count, in ascending bin order.
        std::map<qint64, std::pair<double, int>> bins;
        for (const QPointF &point : raw) {
            // Points with x below 0.5 are left out of the bins; the unbinned curve keeps them.
            if (point.x() < 0.5)
                continue;
            // A bin is a hundredth of U0 wide. With U0 = 10, x values of 15.02 and 15.07 give
            // 150.2 and 150.7, which both truncate to bin 150 and are drawn at 1.5. A new bin
            // starts with sum 0 and count 0.
            auto &bin = bins[qint64(std::trunc(point.x() * 100.0 / u0))];
            bin.first += point.y();
            ++bin.second;
        }
        // A bin exists only once a point has been added to it, so the count in this mean is at
        // least 1.
        for (const auto &[bin, sum] : bins)
            points.append(QPointF(double(bin) / 100.0, sum.first / sum.second));
    } else {
        points = raw;
    }
    // Applied after the averaging and to both kinds of curve, so binned and plain points share one
    // unit.
    for (QPointF &point : points)
        point.setY(point.y() * m_quantity->displayFactor());
    return points;
}

QVector<QPointF>
DacTestSummaryStatisticsDataProvider::computeProcedurePoints(const DacTestSummaryV1 &summary) const
{
    using CommonDRELM::Entries::Test::DacTestProcedureEntryV1;
    QVector<QPointF> points;
    const QList<DacTestProcedureEntryV1> steps = summary.testProcedureLive();
    double divisor = 1.0;
    // A U0 that does not read as a number reads as 0.
    const double u0 = summary.u0();
    if (m_relativeToU0 && std::abs(u0) > 1e-12)
        divisor = u0;
    // Counts the drawn steps, not the listed ones: if the second of four steps does not read as a
    // number, the others get x = 1, 2 and 3 without a gap.
    int counter = 1;
    for (const DacTestProcedureEntryV1 &step : steps) {
        // An empty phase lets the steps of all phases through.
        if (!m_phase.isEmpty() && step.coreName() != m_phase)
            continue;
        bool read = false;
        const double value = step.get(m_valueName).toDouble(&read);
        if (!read)
            continue;
        points.append(QPointF(counter++, value / divisor));
    }
    return points;
}

QPointF DacTestSummaryStatisticsDataProvider::readSamplePoint(const int &index,
                                                              const QVector<double> &)
{
    // A refresh may have published fewer points than the caller's index expects; such an index
    // gives the origin.
    return m_points.get()->value(index, QPointF(0.0, 0.0));
}

void DacTestSummaryStatisticsDataProvider::onNewDataElementReceived(const QString &uuid)
{
    // An added element is drawn whichever test its summary refers to, without the preference made
    // at initialization. A report of the element already drawn changes nothing.
    if (!m_element.isCurrent(uuid)) {
        m_element.select(uuid);
        triggerRefresh();
    }
}

void DacTestSummaryStatisticsDataProvider::onEntryStatusReceived()
{
    // A new measurement file brings an entry of the same name: nothing of the last file's
    // summary stays drawn.
    const utils::ElementConstPtr drawn = m_element.current();
    // A drawn element that the monitor's entry still holds is kept, so an ordinary status change
    // does not switch the curve.
    if (drawn && std::as_const(*m_element.monitor()).getElement(drawn->getUuid()))
        return;
    selectSummaryElement();
    // Refreshed also when a summary was drawn and no new one was found, because the old curve has
    // to disappear then.
    if (drawn || m_element.current())
        triggerRefresh();
}

void DacTestSummaryStatisticsDataProvider::onDataElementUpdateReceived(const QString &uuid)
{
    if (m_element.takeUpdated(uuid))
        triggerRefresh();
}

} // namespace SeriesDataProvider
