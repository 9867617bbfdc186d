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
    // Whether a reported pair ends the writer's wait for the task's wait point.
    bool hasReachedWaitPoint(const Notification::UpdateObserver::ResultType &pair) const
    {
        return Notification::HasReachedWaitPoint(m_waitPoint, pair);
    }

    void
    handleUpdateNotification(const Notification::UpdateObserver::ResultType &pair,
                             const Notification::UpdateExaminerRegistration::Ptr &registration);

private:
    // Held by the task, so that the observer's callback captures only the task: a callback
    // that fits in place takes no allocation.
    const Notification::UpdateExaminerRegistration::Ptr m_registration;
    const Notification::UpdatePoint m_waitPoint;
    const Notification::UpdateObserver::Ptr m_observer;
    QVariant m_oldValue;
    // The serial of the value this task stored; 0 until it stored one.
    quint64 m_serial = 0;
};

// Runs the attribute's validations over the value in turn (they may adjust it); false when one
// refuses it.
bool PreCheckAttributeUpdate(AttributeReference &reference, QVariant &value);

// The steps of a write into the attribute, each point reported to report(pair) in their order:
// what an update task runs, and what a kept path's write runs in place. value is the new value
// (adjusted by the validations, then the one read back), oldValue the one before, serial that of
// the value stored (0 until one is); a report reads them as they are then. The last pair.
template<typename Report>
Notification::UpdateObserver::ResultType RunAttributeUpdate(AttributeReference &reference,
                                                            QVariant &value, QVariant &oldValue,
                                                            quint64 &serial, const Report &report)
{
    using Pair = Notification::UpdateObserver::ResultType;
    const auto resultFor = [&reference](const Notification::UpdateResult &result) {
        return reference.isExpired() ? Notification::UpdateNotProcessed : result;
    };
    if (reference.isExpired()) {
        const Pair missing(Notification::PreCheck, Notification::UpdateNotProcessed);
        report(missing);
        return missing;
    }
    reference.readValue(oldValue, 0);
    if (!PreCheckAttributeUpdate(reference, value)) {
        const Pair rejected(Notification::PreCheck, Notification::UpdateRejected);
        report(rejected);
        return rejected;
    }
    report(Pair(Notification::PreCheck, Notification::UpdateSucceeded));
    report(Pair(Notification::PreUpdate, resultFor(Notification::UpdateSucceeded)));
    // Read back under the same hold of the lock, so that the reported value is the one this
    // write stored; a failed read-back (no read access) keeps the requested value.
    QVariant written = value;
    if (reference.writeStampedValue(value, written, serial)) {
        if (written != value)
            value = written;
        const Pair stored(Notification::PostUpdate, resultFor(Notification::UpdateSucceeded));
        report(stored);
        return stored;
    }
    report(Pair(Notification::UpdateFailed, resultFor(Notification::UpdateError)));
    const Pair failed(Notification::PostUpdate, resultFor(Notification::UpdateError));
    report(failed);
    return failed;
}

} // namespace Bramlet::AppConfig::Attributes
