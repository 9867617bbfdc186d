// The gating of a shot's PD samples, spread over the cores.
//
// The gated samples are numbered in the order the serial walk takes them (range after range,
// period after period, index after index). Their deviates come in blocks of that numbering, each
// block from a Mersenne twister of its own seeded from the call's seed, so that the output is one
// function of the samples and the seed, however many threads share the work. A gated sample
// reads its source from the noise window before the last crossing; the only samples whose
// source can have been gated before them are the ones the window sees written: those writes are
// made first, in their order, and remembered, and every other gated sample, which writes outside
// the window, reads the window as it was at its place in the order.
#include "Measurement/StepTypes/General/DacRequestDataHandler.h"

#include <Measurement/StepTypes/utils/NormalDeviates.h>

#include <CommonDRELM/DAC/SignalProcessing.h>

#include <Shared/Logging/Log.h>

#include <QtConcurrent>

#include <algorithm>
#include <mutex>
#include <random>
#include <vector>

namespace Measurement::StepTypes::General {
namespace {

using CommonDRELM::Entries::Results::Space2D::SampleData;

// Gated samples whose deviates one generator draws.
constexpr qint64 cGatingBlock = 16384;

// The samples one range gates in one period, and the number of the first in the walk's order.
struct GatingRun
{
    int first = 0;
    int last = 0;
    qint64 ordinal = 0;
    // The parts outside the window that no later run writes again, in index order.
    std::vector<std::pair<int, int>> written;
};

// The deviates of the gated samples from a number on, block by block.
class GatingDeviateStream
{
public:
    GatingDeviateStream(const std::vector<quint32> &seeds,
                        const DacRequestDataHandler::GatingNoise &noise)
        : m_seeds(seeds), m_deviates(m_generator, noise.mean, noise.deviation)
    {}

    // The deviate of the gated sample of the number; numbers asked for ascend best.
    double at(const qint64 &ordinal)
    {
        const qint64 block = ordinal / cGatingBlock;
        if (block != m_block || ordinal < m_next) {
            m_generator.seed(m_seeds[size_t(block)]);
            m_block = block;
            m_next = block * cGatingBlock;
        }
        while (m_next < ordinal) {
            m_deviates();
            ++m_next;
        }
        ++m_next;
        return m_deviates();
    }

private:
    const std::vector<quint32> &m_seeds;
    std::mt19937 m_generator;
    utils::NormalDeviates m_deviates;
    qint64 m_block = -1;
    qint64 m_next = 0;
};

// The intervals of [first, last] that none of the sorted, disjoint intervals covers.
std::vector<std::pair<int, int>> GatingUncovered(int first, const int last,
                                                 const std::vector<std::pair<int, int>> &covered)
{
    std::vector<std::pair<int, int>> pieces;
    for (const auto &interval : covered) {
        if (interval.second < first)
            continue;
        if (interval.first > last)
            break;
        if (interval.first > first)
            pieces.emplace_back(first, interval.first - 1);
        first = std::max(first, interval.second + 1);
        if (first > last)
            return pieces;
    }
    if (first <= last)
        pieces.emplace_back(first, last);
    return pieces;
}

void GatingCover(std::vector<std::pair<int, int>> &covered, const std::pair<int, int> &interval)
{
    covered.push_back(interval);
    std::sort(covered.begin(), covered.end());
    std::vector<std::pair<int, int>> merged;
    for (const auto &piece : covered) {
        if (!merged.empty() && piece.first <= merged.back().second + 1)
            merged.back().second = std::max(merged.back().second, piece.second);
        else
            merged.push_back(piece);
    }
    covered.swap(merged);
}

// The window's writes, by window position: what each position held after each write to it.
struct GatingWindowHistory
{
    // Writes of position p are writes[begin[p]] up to writes[begin[p + 1]], in their order.
    std::vector<int> begin;
    std::vector<std::pair<qint64, qint32>> writes;

    // The value at the position before the gated sample of the number, or the original.
    qint32 before(const int &position, const qint64 &ordinal, const qint32 &original) const
    {
        qint32 value = original;
        for (int write = begin[size_t(position)]; write < begin[size_t(position) + 1]; ++write) {
            if (writes[size_t(write)].first >= ordinal)
                break;
            value = writes[size_t(write)].second;
        }
        return value;
    }
};

} // namespace

bool DacRequestDataHandler::GateSamples(QVector<SampleData> &samples, const QVector<int> &crossings,
                                        const QList<QPair<int, int>> &ranges,
                                        const GatingNoise &noise)
{
    if (ranges.isEmpty() || crossings.size() <= 2)
        return false;
    QList<QPair<int, int>> periods;
    for (int first = 0; first + 2 < crossings.size(); first += 2)
        periods.append(qMakePair(crossings.at(first), crossings.at(first + 2)));
    const int count = samples.size();
    const int last = crossings.last() < count ? crossings.last() : count - 1;
    const int window = qMin(last, 5000);
    // The noise needs a window to be taken from.
    if (window <= 0)
        return false;
    const int windowStart = last - window;
    const int windowEnd = last - 1;
    const auto limited = [last](int index) {
        index = qMin(index, last);
        return index > 0 ? index : 0;
    };

    // 1. The runs in the walk's order.
    std::vector<GatingRun> runs;
    qint64 total = 0;
    for (const auto &range : ranges) {
        int from = qMin(qMin(range.first, range.second), 360);
        int end = qMin(qMax(range.first, range.second), 360);
        if (from < 1)
            from = 0;
        if (end < 1)
            end = 0;
        MODULE_LOG().debug() << "DacRequestDataHandler::applyDeviceGatingPhaseRanges() gating "
                                "periods="
                             << periods.size() << " from=" << from << " end=" << end;
        for (const auto &period : periods) {
            const double perDegree = qAbs(period.second - period.first) / 360.0;
            GatingRun run;
            run.first = limited(period.first + qRound(from * perDegree));
            run.last = limited(period.first + qRound(end * perDegree));
            if (run.first > run.last)
                continue;
            run.ordinal = total;
            total += run.last - run.first + 1;
            runs.push_back(std::move(run));
        }
    }
    if (total == 0)
        return true;
    // A sample written twice outside the window keeps its last write only.
    std::vector<std::pair<int, int>> covered{{windowStart, windowEnd}};
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        run->written = GatingUncovered(run->first, run->last, covered);
        GatingCover(covered, {run->first, run->last});
    }

    std::vector<quint32> seeds(size_t((total + cGatingBlock - 1) / cGatingBlock));
    std::mt19937 seeding(noise.seed);
    for (quint32 &seed : seeds)
        seed = quint32(seeding());

    // 2. The writes into the window, in their order, on a copy of the window.
    SampleData *const data = samples.data();
    std::vector<qint32> windowValues(static_cast<size_t>(window));
    for (int position = 0; position < window; ++position)
        windowValues[size_t(position)] = data[windowStart + position].value;
    std::vector<std::tuple<int, qint64, qint32>> windowWrites;
    {
        GatingDeviateStream deviates(seeds, noise);
        for (const auto &run : runs) {
            const int first = std::max(run.first, windowStart);
            const int stop = std::min(run.last, windowEnd);
            for (int index = first; index <= stop; ++index) {
                const qint64 ordinal = run.ordinal + (index - run.first);
                const qint32 value =
                    qRound(windowValues[size_t(index % window)] * deviates.at(ordinal));
                windowValues[size_t(index - windowStart)] = value;
                windowWrites.emplace_back(index - windowStart, ordinal, value);
            }
        }
    }
    GatingWindowHistory history;
    history.begin.assign(size_t(window) + 1, 0);
    for (const auto &write : windowWrites)
        ++history.begin[size_t(std::get<0>(write)) + 1];
    for (int position = 0; position < window; ++position)
        history.begin[size_t(position) + 1] += history.begin[size_t(position)];
    history.writes.resize(windowWrites.size());
    {
        std::vector<int> next(history.begin.begin(), history.begin.end() - 1);
        for (const auto &write : windowWrites)
            history.writes[size_t(next[size_t(std::get<0>(write))]++)] = {std::get<1>(write),
                                                                          std::get<2>(write)};
    }

    // 3. Every other gated sample, block by block on the cores; the window still holds its
    // original samples.
    std::vector<qint64> blocks(seeds.size());
    for (size_t block = 0; block < blocks.size(); ++block)
        blocks[block] = qint64(block);
    // The gated blocks go back under a lock of our own: the end of a blocking map orders the
    // map calls before its return, but through a barrier that race checkers cannot see.
    std::mutex gatedMutex;
    const auto gateBlock = [&](const qint64 &block) {
        GatingDeviateStream deviates(seeds, noise);
        const qint64 begin = block * cGatingBlock;
        const qint64 end = std::min(total, begin + cGatingBlock);
        auto run = std::upper_bound(runs.begin(), runs.end(), begin,
                                    [](const qint64 &ordinal, const GatingRun &candidate) {
                                        return ordinal < candidate.ordinal;
                                    }) -
                   1;
        for (qint64 ordinal = begin; ordinal < end;) {
            const qint64 runEnd = std::min(end, run->ordinal + (run->last - run->first + 1));
            auto piece = run->written.begin();
            for (; ordinal < runEnd; ++ordinal) {
                const double deviate = deviates.at(ordinal);
                const int index = run->first + int(ordinal - run->ordinal);
                while (piece != run->written.end() && piece->second < index)
                    ++piece;
                if (piece == run->written.end() || piece->first > index)
                    continue;
                const int position = index % window;
                const qint32 source =
                    history.before(position, ordinal, data[windowStart + position].value);
                data[index].value = qRound(source * deviate);
            }
            ++run;
        }
        const std::lock_guard<std::mutex> gated(gatedMutex);
    };
    if (blocks.size() == 1)
        gateBlock(0);
    else
        QtConcurrent::blockingMap(blocks, gateBlock);
    const std::lock_guard<std::mutex> gated(gatedMutex);

    // 4. The window's gated samples.
    for (const auto &write : windowWrites)
        data[windowStart + std::get<0>(write)].value = windowValues[size_t(std::get<0>(write))];
    return true;
}

void DacRequestDataHandler::applyDeviceGatingPhaseRanges(
    CommonDRELM::Entries::Results::Space2D::DacRawDataV1 &rawData)
{
    if (m_gatingPhaseRanges.isEmpty())
        return;
    namespace RawDataNames = CommonDRELM::Entries::Results::Space2D::RawDataPropertyNames;
    CommonDRELM::Entries::Results::Space2D::SampleInformationV1 pd =
        rawData.value(RawDataNames::SamplesPd);
    QVector<SampleData> samples;
    if (!pd.getSampleData(samples))
        return;
    const QVector<int> crossings = CommonDRELM::DAC::utils::ExtractZeroCrossingsFromSamples(
        rawData.value(RawDataNames::SamplesTv));
    GatingNoise noise;
    noise.seed = std::random_device{}();
    if (!GateSamples(samples, crossings, m_gatingPhaseRanges, noise))
        return;
    pd.setSampleData(samples);
    rawData.setValue(RawDataNames::SamplesPd, pd);
}

} // namespace Measurement::StepTypes::General
