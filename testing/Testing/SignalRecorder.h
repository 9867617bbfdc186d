#pragma once

#include <QList>
#include <QMetaObject>
#include <QMutex>
#include <QObject>
#include <QVariant>

#include <memory>

namespace Testing {

// Records the arguments of every emission of one signal, as a QSignalSpy does, for signals that
// come from other threads as well (notification pool, worker threads). The emitting thread
// appends and the test's thread reads under one lock; a QSignalSpy appends without one, and a
// read that detaches its list at that moment loses the emission for good.
// An emission still running when the recorder goes writes into records it keeps alive.
class SignalRecorder
{
public:
    using Arguments = QList<QVariant>;

    template<typename Signal>
    SignalRecorder(const typename QtPrivate::FunctionPointer<Signal>::Object *sender, Signal signal)
        : m_records(std::make_shared<Records>())
    {
        m_connection =
            connect(sender, signal, typename QtPrivate::FunctionPointer<Signal>::Arguments());
    }
    ~SignalRecorder();
    SignalRecorder(const SignalRecorder &) = delete;
    SignalRecorder &operator=(const SignalRecorder &) = delete;

    int count() const;
    bool isEmpty() const;
    Arguments at(int index) const;
    Arguments first() const;
    Arguments last() const;
    Arguments takeFirst();
    // A copy of what has been recorded so far, oldest first.
    QList<Arguments> records() const;
    void clear();
    // Processes events until an emission after the call has been recorded, at most timeoutMs;
    // true when one came.
    bool wait(int timeoutMs = 5000);

private:
    struct Records
    {
        mutable QMutex mutex;
        QList<Arguments> list;
        // Every emission since the start, cleared or taken ones too.
        quint64 received = 0;
    };

    // The arguments as QSignalSpy holds them: a QVariant argument is taken as it is.
    template<typename Sender, typename Signal, typename... Args>
    QMetaObject::Connection connect(const Sender *sender, Signal signal, QtPrivate::List<Args...>)
    {
        const std::shared_ptr<Records> records = m_records;
        return QObject::connect(sender, signal, [records](Args... arguments) {
            Append(*records, {QVariant::fromValue(arguments)...});
        });
    }
    static void Append(Records &records, const Arguments &arguments);
    quint64 received() const;

    std::shared_ptr<Records> m_records;
    QMetaObject::Connection m_connection;
};

} // namespace Testing
