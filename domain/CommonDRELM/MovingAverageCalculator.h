#pragma once

#include <QVector>
#include <QtGlobal>

namespace CommonDRELM {

// The mean of the last N values; 0 (not valid) until N values were added.
template<typename T> class MovingAverageCalculator
{
public:
    explicit MovingAverageCalculator(const quint64 &windowSize)
        : m_windowSize(qMax<quint64>(1, windowSize)), m_values(int(m_windowSize), T(0))
    {}
    virtual ~MovingAverageCalculator() = default;

    T add(const T &value, bool *valid = nullptr)
    {
        m_values[int(m_added % m_windowSize)] = value / T(m_windowSize);
        ++m_added;
        if (m_added == 0)
            m_added = m_windowSize;
        if (m_added < m_windowSize) {
            if (valid)
                *valid = false;
            return T(0);
        }
        if (valid)
            *valid = true;
        T sum = T(0);
        for (const T &stored : m_values)
            sum += stored;
        m_lastAverage = sum;
        return sum;
    }

    T lastAverage() const { return m_lastAverage; }

private:
    quint64 m_windowSize;
    quint64 m_added = 0;
    QVector<T> m_values;
    T m_lastAverage = T(0);
};

} // namespace CommonDRELM
