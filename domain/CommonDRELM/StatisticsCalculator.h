#pragma once

#include <QtGlobal>

#include <cmath>
#include <limits>
#include <type_traits>

namespace CommonDRELM {

// The magnitude of a value; the lowest integer, which has no positive counterpart, gives the
// largest. Element types that are records overload these three in their own namespace.
template<typename T, typename = std::enable_if_t<std::is_arithmetic<T>::value>>
T CalculatorMagnitude(const T value)
{
    if constexpr (std::is_integral<T>::value && std::is_signed<T>::value) {
        if (value == std::numeric_limits<T>::lowest())
            return std::numeric_limits<T>::max();
    }
    return value < T(0) ? T(-value) : value;
}

template<typename T, typename = std::enable_if_t<std::is_arithmetic<T>::value>>
double CalculatorNumber(const T value)
{
    return double(value);
}

template<typename T, typename = std::enable_if_t<std::is_arithmetic<T>::value>>
bool CalculatorLess(const T left, const T right)
{
    return left < right;
}

// The extremes of a sequence and where they are: the minimum and the smallest magnitude start
// at the largest value of T, the maximum and the largest magnitude at the lowest, all indices at
// 0. An extreme moves only to a strictly larger (smaller) value, so of equal values the first
// index stays.
// The magnitude of the lowest integer is the largest one.
template<typename T> class MinMaxCalculator
{
public:
    MinMaxCalculator() = default;
    MinMaxCalculator(const MinMaxCalculator &other) = default;
    MinMaxCalculator &operator=(const MinMaxCalculator &other) = default;
    virtual ~MinMaxCalculator() = default;

    // Takes the value at the index; values come in index order.
    void update(const T &value, const quint64 index)
    {
        if (CalculatorLess(m_maximum, value)) {
            m_maximum = value;
            m_maximumIndex = index;
        }
        const T magnitude = CalculatorMagnitude(value);
        if (CalculatorLess(m_absoluteMaximum, magnitude)) {
            m_absoluteMaximum = magnitude;
            m_absoluteMaximumIndex = index;
        }
        if (CalculatorLess(value, m_minimum)) {
            m_minimum = value;
            m_minimumIndex = index;
        }
        if (CalculatorLess(magnitude, m_absoluteMinimum)) {
            m_absoluteMinimum = magnitude;
            m_absoluteMinimumIndex = index;
        }
    }

    const T &absoluteMinimum() const { return m_absoluteMinimum; }
    const T &absoluteMaximum() const { return m_absoluteMaximum; }
    quint64 absoluteMinimumIndex() const { return m_absoluteMinimumIndex; }
    quint64 absoluteMaximumIndex() const { return m_absoluteMaximumIndex; }
    const T &minimum() const { return m_minimum; }
    const T &maximum() const { return m_maximum; }
    quint64 minimumIndex() const { return m_minimumIndex; }
    quint64 maximumIndex() const { return m_maximumIndex; }

private:
    T m_absoluteMinimum = std::numeric_limits<T>::max();
    T m_absoluteMaximum = std::numeric_limits<T>::lowest();
    quint64 m_absoluteMinimumIndex = 0;
    quint64 m_absoluteMaximumIndex = 0;
    T m_minimum = std::numeric_limits<T>::max();
    T m_maximum = std::numeric_limits<T>::lowest();
    quint64 m_minimumIndex = 0;
    quint64 m_maximumIndex = 0;
};

// The extremes and the mean of a sequence, in one pass.
template<typename T> class StatisticsCalculator
{
public:
    StatisticsCalculator() = default;
    StatisticsCalculator(const StatisticsCalculator &other) = default;
    StatisticsCalculator &operator=(const StatisticsCalculator &other) = default;
    virtual ~StatisticsCalculator() = default;

    // Takes every value of the sequence in index order; the mean adds value / n one by one.
    template<typename Sequence> void calculate(const Sequence &values)
    {
        const quint64 count = quint64(values.size());
        if (count != 0)
            m_weight = 1.0 / double(count);
        quint64 index = 0;
        for (const T &value : values) {
            m_extremes.update(value, index++);
            m_mean += CalculatorNumber(value) * m_weight;
        }
    }

    const MinMaxCalculator<T> &extremes() const { return m_extremes; }
    double mean() const { return m_mean; }

private:
    MinMaxCalculator<T> m_extremes;
    double m_mean = 0.0;
    double m_weight = 1.0;
};

} // namespace CommonDRELM
