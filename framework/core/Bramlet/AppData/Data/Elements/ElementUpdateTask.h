#pragma once

#include <Bramlet/Notification/UpdateTask.h>

namespace Bramlet::AppData::Data::Elements {

class Element;
class ElementUpdateData;

// Changes one element: its activation, time stamp and data. The change set is written to the
// entry's storage first; the element changes in memory only once the storage took it.
class ElementUpdateTask : public Notification::UpdateTask
{
public:
    ElementUpdateTask(const Notification::UpdateExaminerRegistration::Ptr &registration,
                      const NodeWeakPtr &node, const QVariant &value,
                      const Notification::UpdatePoint &waitPoint);
    ~ElementUpdateTask() override;

    Notification::UpdateObserver::ResultType runUpdate() override;
    Notification::UpdateObserver::Ptr getObserver() override;
    // Whether a reported pair ends the writer's wait for the task's wait point.
    bool hasReachedWaitPoint(const Notification::UpdateObserver::ResultType &pair) const
    {
        return Notification::HasReachedWaitPoint(m_waitPoint, pair);
    }

private:
    void handleUpdateNotification(
        const Notification::UpdateObserver::ResultType &pair,
        const Notification::UpdateExaminerRegistration::Ptr &registration) const;
    void notify(const Notification::UpdatePoint &point, const Notification::UpdateResult &result);
    bool updateElement(Element &element, ElementUpdateData &changes);

    const Notification::UpdatePoint m_waitPoint;
    const Notification::UpdateObserver::Ptr m_observer;
};

} // namespace Bramlet::AppData::Data::Elements
