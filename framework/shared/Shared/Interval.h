#pragma once

#include <QDataStream>
#include <QIODevice>
#include <QMetaType>
#include <QVector>
#include <QtGlobal>

#include <utility>

namespace Shared {

// A range with its two bounds and border flags: bit 0 excludes the lower bound, bit 1 the upper
// one. It holds something when lower <= upper, or lower < upper once a bound is excluded.
template<typename T> struct Interval
{
    enum BorderFlags : qint32 { ExcludeLower = 1, ExcludeUpper = 2 };

    T lower = T();
    T upper = T();
    qint32 borderFlags = 0;

    bool isEmpty() const
    {
        return (borderFlags & (ExcludeLower | ExcludeUpper)) != 0 ? !(lower < upper)
                                                                  : upper < lower;
    }
    T width() const { return isEmpty() ? T() : T(upper - lower); }

    friend bool operator==(const Interval &left, const Interval &right)
    {
        return left.lower == right.lower && left.upper == right.upper &&
               left.borderFlags == right.borderFlags;
    }
    friend bool operator!=(const Interval &left, const Interval &right) { return !(left == right); }
};

using DoubleInterval = Interval<double>;

// Orders two intervals by their lower bounds: first the one starting lower, on equal lower
// bounds the one that includes it.
template<typename T>
std::pair<const Interval<T> &, const Interval<T> &> OrderedByLowerBound(const Interval<T> &left,
                                                                        const Interval<T> &right)
{
    const bool leftFirst =
        left.lower < right.lower ||
        (!(right.lower < left.lower) && (left.borderFlags & Interval<T>::ExcludeLower) == 0);
    if (leftFirst)
        return {left, right};
    return {right, left};
}

// Whether the intervals share a value: the one starting first reaches above the other's lower
// bound, or onto it with both bounds included.
template<typename T> bool IntervalsIntersect(const Interval<T> &left, const Interval<T> &right)
{
    const auto ordered = OrderedByLowerBound(left, right);
    const Interval<T> &first = ordered.first;
    const Interval<T> &second = ordered.second;
    if (second.lower < first.upper)
        return true;
    return !(first.upper < second.lower) && (first.borderFlags & Interval<T>::ExcludeUpper) == 0 &&
           (second.borderFlags & Interval<T>::ExcludeLower) == 0;
}

// The common part of two intersecting intervals: the later lower bound with its flag, the
// smaller upper bound with its flag, excluded when either excludes an equal upper bound.
template<typename T>
Interval<T> IntervalIntersection(const Interval<T> &left, const Interval<T> &right)
{
    const Interval<T> &second = OrderedByLowerBound(left, right).second;
    Interval<T> result;
    result.lower = second.lower;
    result.borderFlags = second.borderFlags & Interval<T>::ExcludeLower;
    if (left.upper < right.upper) {
        result.upper = left.upper;
        result.borderFlags |= left.borderFlags & Interval<T>::ExcludeUpper;
    } else if (right.upper < left.upper) {
        result.upper = right.upper;
        result.borderFlags |= right.borderFlags & Interval<T>::ExcludeUpper;
    } else {
        result.upper = left.upper;
        result.borderFlags |= (left.borderFlags | right.borderFlags) & Interval<T>::ExcludeUpper;
    }
    return result;
}

// Reads a vector written as a 32-bit count and its elements. The vector starts empty and is
// emptied again when an element cannot be read. Outside a transaction the stream's status is
// reset for the read and a status other than Ok that it had before comes back afterwards.
template<typename T, typename ReadElement>
QDataStream &ReadStreamVector(QDataStream &stream, QVector<T> &vector, ReadElement readElement)
{
    vector.clear();
    const bool inTransaction = stream.device() && stream.device()->isTransactionStarted();
    const QDataStream::Status previous = stream.status();
    if (!inTransaction)
        stream.resetStatus();
    quint32 count = 0;
    stream >> count;
    for (quint32 index = 0; index < count && stream.status() == QDataStream::Ok; ++index) {
        T element;
        readElement(stream, element);
        if (stream.status() != QDataStream::Ok) {
            vector.clear();
            break;
        }
        vector.append(std::move(element));
    }
    if (!inTransaction && previous != QDataStream::Ok) {
        stream.resetStatus();
        stream.setStatus(previous);
    }
    return stream;
}

template<typename T, typename WriteElement>
QDataStream &WriteStreamVector(QDataStream &stream, const QVector<T> &vector,
                               WriteElement writeElement)
{
    stream << quint32(vector.size());
    for (const T &element : vector)
        writeElement(stream, element);
    return stream;
}

// Lower (double), upper (double), border flags (qint32): 20 bytes.
inline QDataStream &operator<<(QDataStream &stream, const DoubleInterval &interval)
{
    return stream << interval.lower << interval.upper << interval.borderFlags;
}

inline QDataStream &operator>>(QDataStream &stream, DoubleInterval &interval)
{
    return stream >> interval.lower >> interval.upper >> interval.borderFlags;
}

inline QDataStream &operator<<(QDataStream &stream, const QVector<DoubleInterval> &intervals)
{
    return WriteStreamVector(
        stream, intervals,
        [](QDataStream &out, const DoubleInterval &interval) { out << interval; });
}

inline QDataStream &operator>>(QDataStream &stream, QVector<DoubleInterval> &intervals)
{
    return ReadStreamVector(stream, intervals,
                            [](QDataStream &in, DoubleInterval &interval) { in >> interval; });
}

} // namespace Shared

Q_DECLARE_METATYPE(Shared::DoubleInterval)
