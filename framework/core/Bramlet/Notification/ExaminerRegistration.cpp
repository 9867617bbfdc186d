#include "ExaminerRegistration.h"

#include <Shared/Helpers/Helpers.h>
#include <Shared/Logging/Log.h>

namespace Bramlet::Notification {

template<typename Point>
ExaminerRegistration<Point>::ExaminerRegistration(const PointPredicate &predicate)
    : m_predicate(predicate)
{}

template<typename Point> ExaminerRegistration<Point>::~ExaminerRegistration() = default;

template<typename Point>
bool ExaminerRegistration<Point>::registerEventHandler(
    const std::shared_ptr<utils::NotificationHandleProvider> &handle, const Point &point)
{
    const auto inner = handle ? handle->getNotificationHandle() : nullptr;
    if (!inner)
        return false;
    const QString path = inner->getPath();

    QWriteLocker locker(&m_lock);
    const auto add = [&](auto &paths) {
        // Only handles of the same path and point share an examiner, so that each handle
        // receives exactly the points it registered for, once per change.
        Examiner::Ptr examiner = paths.value(path).value(point).lock();
        if (!examiner)
            examiner = std::make_shared<Examiner>();
        if (!examiner->addConnection(handle))
            return false;
        m_handles.insert(inner->getUuid(), examiner);
        {
            QWriteLocker entries(&m_entriesLock);
            paths[path].insert(point, examiner);
        }
        m_version.fetch_add(1, std::memory_order_acq_rel);
        return true;
    };
    return Shared::IsWildcardString(path) ? add(m_patternPaths) : add(m_exactPaths);
}

template<typename Point>
bool ExaminerRegistration<Point>::unregisterEventHandler(const QString &uuid)
{
    Examiner::Ptr examiner;
    QWriteLocker locker(&m_lock);
    const auto found = m_handles.find(uuid);
    if (found == m_handles.end())
        return false;
    examiner = found.value();
    m_handles.erase(found);
    m_version.fetch_add(1, std::memory_order_acq_rel);
    if (!examiner) {
        MODULE_LOG().warning()
            << "ExaminerRegistration::unregisterEventHandler() trying to access missing examiner "
            << "for registration uuid=" << uuid;
        return true;
    }
    return examiner->removeConnection(uuid);
}

template<typename Point>
void ExaminerRegistration<Point>::collectMatches(const QString &key, const PointMap &points,
                                                 const Point &point,
                                                 QVector<Examiner::Ptr> &matches,
                                                 StaleEntries &stale) const
{
    for (auto it = points.cbegin(); it != points.cend(); ++it) {
        if (!m_predicate(it.key(), point))
            continue;
        if (Examiner::Ptr examiner = it.value().lock())
            matches.append(std::move(examiner));
        else
            stale.append({key, it.key()});
    }
}

template<typename Point>
template<typename PathMap>
void ExaminerRegistration<Point>::removeStale(PathMap &paths, const StaleEntries &stale)
{
    for (const auto &entry : stale) {
        const auto found = paths.find(entry.first);
        if (found == paths.end())
            continue;
        // A registration made since the lookup may have replaced the entry.
        const auto point = found->find(entry.second);
        if (point != found->end() && point->expired())
            found->erase(point);
    }
}

template<typename Point>
QVector<Examiner::Ptr> ExaminerRegistration<Point>::getMatchingExaminers(const QString &path,
                                                                         const Point &point,
                                                                         const int &lookupMode)
{
    QVector<Examiner::Ptr> matches;
    StaleEntries staleExact;
    StaleEntries stalePatterns;
    {
        QReadLocker locker(&m_entriesLock);
        const auto exact = m_exactPaths.constFind(path);
        if (exact != m_exactPaths.cend())
            collectMatches(path, exact.value(), point, matches, staleExact);
        if (lookupMode == LiteralPatterns) {
            const auto pattern = m_patternPaths.constFind(path);
            if (pattern != m_patternPaths.cend())
                collectMatches(path, pattern.value(), point, matches, stalePatterns);
        } else {
            for (auto it = m_patternPaths.cbegin(); it != m_patternPaths.cend(); ++it) {
                if (Shared::WildcardStringCompare(path.constData(), it.key().constData()))
                    collectMatches(it.key(), it.value(), point, matches, stalePatterns);
            }
        }
    }
    if (!staleExact.isEmpty() || !stalePatterns.isEmpty()) {
        QWriteLocker locker(&m_lock);
        QWriteLocker entries(&m_entriesLock);
        removeStale(m_exactPaths, staleExact);
        removeStale(m_patternPaths, stalePatterns);
    }
    return matches;
}

template<typename Point> bool ExaminerRegistration<Point>::hasEntriesFor(const QString &path) const
{
    QReadLocker locker(&m_entriesLock);
    if (m_exactPaths.contains(path))
        return true;
    for (auto it = m_patternPaths.cbegin(); it != m_patternPaths.cend(); ++it) {
        if (Shared::WildcardStringCompare(path.constData(), it.key().constData()))
            return true;
    }
    return false;
}

template class ExaminerRegistration<CreatePoint>;
template class ExaminerRegistration<UpdatePoint>;
template class ExaminerRegistration<DeletePoint>;

} // namespace Bramlet::Notification
