/*
 * Keeps the newest stamped values in a bounded queue and lets each reader fetch what it has not
 * seen yet. The feed stores no readers: each one holds its own serial, and one mutex guards queue
 * and serial together.
 */
#include "CommonDRELM/Evaluation/TimedValueFeed.h"

#include <algorithm>

namespace CommonDRELM::Evaluation {

void TimedValueFeed::append(const quint64 &timeStamp, const double &value)
{
    QMutexLocker locker(&m_mutex);
    m_values.emplace_back(timeStamp, value);
    if (m_values.size() > size_t(Capacity))
        m_values.pop_front();
    // Counts dropped values too, so it can exceed the queue's size.
    ++m_serial;
}

QVector<TimedValueFeed::Value> TimedValueFeed::takeSince(quint64 &serial, const int &limit) const
{
    QMutexLocker locker(&m_mutex);
    // With serial 3, m_serial 10 and limit 5, seven values are newer but the last five are
    // returned. The reader's serial still becomes 10, so the two left out are not offered again.
    const quint64 newer = serial < m_serial ? m_serial - serial : 0;
    const auto count = size_t(std::min<quint64>({newer, m_values.size(), quint64(limit)}));
    serial = m_serial;
    return QVector<Value>(m_values.cend() - std::ptrdiff_t(count), m_values.cend());
}

} // namespace CommonDRELM::Evaluation
