#pragma once

#include <Bramlet/Notification/Examiner.h>
#include <Bramlet/Notification/NotificationPoints.h>

#include <QHash>
#include <QMap>
#include <QVector>

#include <atomic>

namespace Bramlet::Notification {

// The registrations of one kind of change: handles by uuid, and the examiners of each
// registered path (exact paths and "*"/"?" patterns apart) and point.
template<typename Point> class ExaminerRegistration
{
public:
    using Ptr = std::shared_ptr<ExaminerRegistration<Point>>;
    // Accepts a registered point and a requested one.
    using PointPredicate = std::function<bool(const Point &, const Point &)>;

    // Lookup modes of getMatchingExaminers.
    enum LookupMode {
        MatchPatterns = 1,   // patterns are matched against the path (dispatch)
        LiteralPatterns = 2, // a pattern is looked up as its own text
    };

    explicit ExaminerRegistration(const PointPredicate &predicate);
    virtual ~ExaminerRegistration();

    // Joins the handle to the examiner of its path and point, or to a new one.
    bool registerEventHandler(const std::shared_ptr<utils::NotificationHandleProvider> &handle,
                              const Point &point);
    bool unregisterEventHandler(const QString &uuid);
    // Live examiners registered for the path and a point that the predicate accepts: exact
    // entries first, then pattern entries, each in ascending key and point order. Entries
    // whose examiner is gone are removed on the way.
    QVector<Examiner::Ptr> getMatchingExaminers(const QString &path, const Point &point,
                                                const int &lookupMode);
    // Whether an entry (live or not) is registered for the path at any point, a pattern that
    // matches it included: false means no report of that path finds an examiner while the
    // version stays.
    bool hasEntriesFor(const QString &path) const;
    // Counts every registration and unregistration; read it before hasEntriesFor.
    quint64 getVersion() const { return m_version.load(std::memory_order_acquire); }

private:
    using PointMap = QMap<Point, std::weak_ptr<Examiner>>;
    // Exact paths are looked up whole, by hash: a dispatch compares no long shared prefixes.
    // Patterns are walked in key order.
    using ExactPathMap = QHash<QString, PointMap>;
    using PatternPathMap = QMap<QString, PointMap>;
    using StaleEntries = QVector<QPair<QString, Point>>;

    void collectMatches(const QString &key, const PointMap &points, const Point &point,
                        QVector<Examiner::Ptr> &matches, StaleEntries &stale) const;
    template<typename PathMap> static void removeStale(PathMap &paths, const StaleEntries &stale);

    const PointPredicate m_predicate;
    mutable QReadWriteLock m_lock{QReadWriteLock::Recursive};
    // Taken, besides m_lock, to change the path maps, and alone by the look-ups of a dispatch
    // (getMatchingExaminers, hasEntriesFor): a leaf, not recursive, so concurrent look-ups share
    // it without the recursive lock's reader record and its mutex.
    mutable QReadWriteLock m_entriesLock;
    std::atomic<quint64> m_version{0};
    QHash<QString, Examiner::Ptr> m_handles;
    ExactPathMap m_exactPaths;
    PatternPathMap m_patternPaths;
};

extern template class ExaminerRegistration<CreatePoint>;
extern template class ExaminerRegistration<UpdatePoint>;
extern template class ExaminerRegistration<DeletePoint>;

using CreateExaminerRegistration = ExaminerRegistration<CreatePoint>;
using UpdateExaminerRegistration = ExaminerRegistration<UpdatePoint>;
using DeleteExaminerRegistration = ExaminerRegistration<DeletePoint>;

} // namespace Bramlet::Notification
