/*
 * Emitting threads reach the shared records through Append(), and the test's thread reads them
 * through the accessors, both under the records' mutex. The accessors return copies, so no
 * reference into the list outlives the lock.
 */
#include "SignalRecorder.h"

#include "Helpers.h"

namespace Testing {

SignalRecorder::~SignalRecorder()
{
    // Stops new emissions; one already in its lambda holds its own share of the records.
    QObject::disconnect(m_connection);
}

void SignalRecorder::Append(Records &records, const Arguments &arguments)
{
    QMutexLocker locker(&records.mutex);
    records.list.append(arguments);
    ++records.received;
}

quint64 SignalRecorder::received() const
{
    QMutexLocker locker(&m_records->mutex);
    return m_records->received;
}

int SignalRecorder::count() const
{
    QMutexLocker locker(&m_records->mutex);
    return m_records->list.size();
}

bool SignalRecorder::isEmpty() const
{
    return count() == 0;
}

SignalRecorder::Arguments SignalRecorder::at(int index) const
{
    QMutexLocker locker(&m_records->mutex);
    return m_records->list.at(index);
}

SignalRecorder::Arguments SignalRecorder::first() const
{
    return at(0);
}

SignalRecorder::Arguments SignalRecorder::last() const
{
    QMutexLocker locker(&m_records->mutex);
    return m_records->list.last();
}

SignalRecorder::Arguments SignalRecorder::takeFirst()
{
    QMutexLocker locker(&m_records->mutex);
    return m_records->list.takeFirst();
}

QList<SignalRecorder::Arguments> SignalRecorder::records() const
{
    QMutexLocker locker(&m_records->mutex);
    return m_records->list;
}

void SignalRecorder::clear()
{
    QMutexLocker locker(&m_records->mutex);
    m_records->list.clear();
}

bool SignalRecorder::wait(int timeoutMs)
{
    // Compares the running total instead of the list's size: after a clear() or takeFirst() the
    // size could fall while a new emission arrives.
    const quint64 before = received();
    return WaitUntil([&] { return received() > before; }, timeoutMs);
}

} // namespace Testing
