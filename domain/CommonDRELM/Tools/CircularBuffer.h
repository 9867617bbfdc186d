#pragma once

#include <QDataStream>
#include <QMetaType>
#include <QtGlobal>

#include <algorithm>
#include <memory>

namespace CommonDRELM::Tools {

// A ring of a fixed capacity: a push writes the slot at the head and, once the ring is full,
// overwrites the oldest value. Values are counted from 0 at the oldest.
template<typename T> class CircularBuffer
{
public:
    CircularBuffer() = default;
    explicit CircularBuffer(const quint32 capacity)
        : m_values(capacity == 0 ? nullptr : new T[capacity]()), m_capacity(capacity)
    {}
    CircularBuffer(const CircularBuffer &other)
        : m_values(other.m_capacity == 0 ? nullptr : new T[other.m_capacity])
        , m_capacity(other.m_capacity)
        , m_size(other.m_size)
        , m_pushCount(other.m_pushCount)
        , m_head(other.m_head)
    {
        std::copy(other.m_values.get(), other.m_values.get() + m_capacity, m_values.get());
    }
    CircularBuffer &operator=(const CircularBuffer &other)
    {
        if (this != &other) {
            CircularBuffer copy(other);
            std::swap(m_values, copy.m_values);
            m_capacity = copy.m_capacity;
            m_size = copy.m_size;
            m_pushCount = copy.m_pushCount;
            m_head = copy.m_head;
        }
        return *this;
    }
    ~CircularBuffer() = default;

    // A ring without slots takes nothing.
    void push(const T &value)
    {
        if (m_capacity == 0)
            return;
        ++m_pushCount;
        m_size = std::min(m_size + 1, m_capacity);
        m_values[m_head] = value;
        m_head = (m_head + 1) % m_capacity;
    }
    void clear()
    {
        m_size = 0;
        m_pushCount = 0;
        m_head = 0;
    }

    // The value at the index, 0 the oldest; index < size().
    const T &at(const quint32 index) const
    {
        return m_values[(m_capacity + index + m_head - m_size) % m_capacity];
    }
    const T &newest() const { return m_values[(m_capacity + m_head - 1) % m_capacity]; }

    quint32 capacity() const { return m_capacity; }
    quint32 size() const { return m_size; }
    qint32 pushCount() const { return m_pushCount; }
    quint32 head() const { return m_head; }

private:
    std::unique_ptr<T[]> m_values;
    quint32 m_capacity = 0;
    quint32 m_size = 0;
    qint32 m_pushCount = 0;
    quint32 m_head = 0;
};

// A signed 32-bit count, then the values from the oldest. A ring read back is full, as large as
// its values and with its head at 0. A negative count, or one that the remaining bytes cannot
// hold, fails the read (ReadCorruptData) and leaves an empty ring without slots.
QDataStream &operator<<(QDataStream &stream, const CircularBuffer<double> &ring);
QDataStream &operator>>(QDataStream &stream, CircularBuffer<double> &ring);

} // namespace CommonDRELM::Tools

Q_DECLARE_METATYPE(CommonDRELM::Tools::CircularBuffer<double>)
