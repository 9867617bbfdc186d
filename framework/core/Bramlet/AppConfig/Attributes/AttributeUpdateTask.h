#pragma once

#include <Bramlet/AppConfig/Attributes/AttributeReference.h>
#include <Bramlet/Notification/UpdateTask.h>

namespace Bramlet::AppConfig::Attributes {

// Writes a new value into one attribute: runs its validations over the value, writes it,
// reads it back and reports PreCheck, PreUpdate, UpdateFailed and PostUpdate with the old
// and the new value.
class AttributeUpdateTask : public Notification::UpdateTask
{
public:
    AttributeUpdateTask(const Notification::UpdateExaminerRegistration::Ptr &registration,
                        const NodeWeakPtr &node, const QVariant &value,
                        const Notification::UpdatePoint &waitPoint);
    ~AttributeUpdateTask() override;

    Notification::UpdateObserver::ResultType runUpdate() override;
    Notification::UpdateObserver::Ptr getObserver() override;

    void
    handleUpdateNotification(const Notification::UpdateObserver::ResultType &pair,
                             const Notification::UpdateExaminerRegistration::Ptr &registration);

private:
    // Runs the validations in turn; false when one refuses the value.
    bool preCheck(AttributeReference &reference);
    Notification::UpdateResult resultFor(const AttributeReference &reference,
                                         const Notification::UpdateResult &result) const;

    // Held by the task, so that the observer's callback captures only the task: a callback
    // that fits in place takes no allocation.
    const Notification::UpdateExaminerRegistration::Ptr m_registration;
    const Notification::UpdateObserver::Ptr m_observer;
    QVariant m_oldValue;
    // The serial of the value this task stored; 0 until it stored one.
    quint64 m_serial = 0;
};

} // namespace Bramlet::AppConfig::Attributes
