#pragma once

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPair>
#include <QString>
#include <QVector>

#include <deque>
#include <memory>

namespace CommonDRELM::Evaluation {

// Values a processor publishes into a single-element entry, each with its time stamp, kept for
// the charge-over-time workers: a burst replaces the entry's element before a worker has read
// it, the feed keeps each value.
class TimedValueFeed
{
public:
    // Time stamp (ms since the epoch) and value.
    using Value = QPair<quint64, double>;

    // The values it keeps at most: a window of the charge-over-time view at its shortest period.
    static constexpr int Capacity = 6000;

    void append(const quint64 &timeStamp, const double &value);
    // The values appended after the one of the serial (0: before all), oldest first and no more
    // than the newest limit; the serial becomes the newest's.
    QVector<Value> takeSince(quint64 &serial, const int &limit) const;

protected:
    // The feed of the name while one is held (made when none is and make is set), one registry
    // per kind of feed.
    template<typename Feed> static std::shared_ptr<Feed> Held(const QString &name, const bool &make)
    {
        static QMutex mutex;
        static QHash<QString, std::weak_ptr<Feed>> feeds;
        QMutexLocker locker(&mutex);
        auto &held = feeds[name];
        auto feed = held.lock();
        if (!feed && make) {
            feed = std::make_shared<Feed>();
            held = feed;
        }
        if (!feed)
            feeds.remove(name);
        return feed;
    }

private:
    mutable QMutex m_mutex;
    std::deque<Value> m_values;
    // The serial of the newest value; the values count from 1.
    quint64 m_serial = 0;
};

} // namespace CommonDRELM::Evaluation
